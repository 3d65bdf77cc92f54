/*
 * Stores a dated copy of the plan and of the master data behind it, so that later changes to
 * feeds, prices or herds do not alter what was sent. The header row is inserted first because its
 * new id marks every other row. Trips and priced feeds are then written row by row from memory,
 * while compositions, herds and bunk readings are copied inside the database with INSERT ...
 * SELECT. It all runs in one transaction that is committed at the end.
 */
#include "exchange/Prescripcion.h"

#include "feeds/CatalogoAlimentos.h"
#include "feeds/ComposicionConcentrado.h"
#include "exchange/Filas.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"
#include "trips/PrecioSobrante.h"

namespace forrax::exchange {

namespace {

// Sorted newest first, so the first row is the latest price. With no price stored the result is 0
// and the snapshot goes on.
double precioLecheVigente(db::Conexion& c)
{
    const db::Recordset rs = c.query(QStringLiteral("SELECT Precio FROM Precio_Leche ORDER BY Fecha DESC"));
    return rs.empty() ? 0 : db::comoNumero(rs.at(0, 0));
}

void guardarViaje(db::Conexion& c, qint64 id, const trips::Viaje& v, const QHash<qint64, double>& msRecetas)
{
    // The hour is stored as text with hours and minutes; seconds are dropped, so 07:05:40 becomes
    // 07:05.
    db::ColumnValues fila{{QStringLiteral("id_prescripcion"), id}, {QStringLiteral("id_viaje"), v.id},
                          {QStringLiteral("descripcion"), v.receta}, {QStringLiteral("fecha"), v.fecha},
                          {QStringLiteral("hora"), v.hora.toString(QStringLiteral("HH:mm"))},
                          {QStringLiteral("turno"), v.turno}, {QStringLiteral("receta"), v.idReceta},
                          {QStringLiteral("escenario"), v.escenario}, {QStringLiteral("id_escenario"), v.idEscenario},
                          {QStringLiteral("kilos"), v.kg}};
    // An unknown dry matter leaves the column out of the insert instead of writing a 0 that could
    // pass for a real value.
    if (const auto ms = msRecetas.constFind(v.idReceta); ms != msRecetas.constEnd())
        fila.append({QStringLiteral("ms_receta"), *ms});
    insertarFila(c, QStringLiteral("prescripcion_viajes"), fila);

    for (const trips::AlimentoViaje& a : v.alimentos) {
        insertarFila(c, QStringLiteral("prescripcion_detalle_alimentos"),
                     {{QStringLiteral("id_prescripcion"), id}, {QStringLiteral("id_viaje"), v.id},
                      {QStringLiteral("id_alimento"), a.idAlimento}, {QStringLiteral("alimento"), a.nombre},
                      {QStringLiteral("porc"), a.porcCarga}, {QStringLiteral("kilos"), a.kgTc}});
    }
    for (const trips::SobranteViaje& s : v.sobrantes) {
        insertarFila(c, QStringLiteral("prescripcion_sobrantes"),
                     {{QStringLiteral("id_prescripcion"), id}, {QStringLiteral("id_viaje"), v.id},
                      {QStringLiteral("id_sobrante"), s.idAlimento}, {QStringLiteral("nom_sobrante"), s.nombre},
                      {QStringLiteral("porc"), s.porc}});
    }
    // The herds the trip unloads to today, as the plan lists them.
    for (const trips::DescargaViaje& d : v.descargas) {
        // The same test that picks the unloads for the tablets, so the snapshot and the rows sent
        // agree.
        if (!trips::descargaHoy(d))
            continue;
        insertarFila(c, QStringLiteral("prescripcion_descarga"),
                     {{QStringLiteral("id_prescripcion"), id}, {QStringLiteral("id_viaje"), v.id},
                      {QStringLiteral("id_corral"), d.idRodeo}, {QStringLiteral("nom_corral"), d.nombre},
                      {QStringLiteral("porc"), d.porc}, {QStringLiteral("kilos"), d.kgTc}});
    }
    for (const trips::OperarioViaje& o : v.operarios) {
        insertarFila(c, QStringLiteral("prescripcion_operarios"),
                     {{QStringLiteral("id_prescripcion"), id}, {QStringLiteral("id_viaje"), v.id},
                      {QStringLiteral("id_ope"), o.idUsuario}, {QStringLiteral("nom_ope"), o.nombre}});
    }
}

// A feed that cannot be priced is kept at 0 and reported with the others.
template <typename Buscar>
double precioOFalla(QVector<AppError>& fallas, Buscar buscar)
{
    // Only an AppError is turned into a price of 0. Any other exception passes through and ends
    // the snapshot.
    try {
        return buscar();
    } catch (const AppError& error) {
        fallas << error;
        return 0;
    }
}

// Writes one row for every feed in the table, used by the plan or not, with its type and price.
// Failed price searches are added to fallas and the loop carries on, so one feed without a price
// does not lose the snapshot.
void guardarCatalogo(db::Conexion& c, qint64 id, QVector<AppError>& fallas)
{
    const QHash<qint64, feeds::PrecioActual> actuales = feeds::preciosActuales(c);
    const db::Recordset rs = c.query(QStringLiteral(
        "SELECT id, descripcion, ms, alimento, mezcla, concentrado, sobrante FROM alimentos ORDER BY id"));
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const qint64 alim = rs.at(i, 0).toLongLong();
        QString tipo;
        double precio = 0;
        // The first flag that matches decides. A feed marked both mezcla and concentrado is stored
        // as "Mezcla", and one marked alimento is "Alimento" whatever else it has. With none of
        // the flags the row is still kept, with an empty type and the price 0.
        if (db::comoBool(rs.at(i, 3))) {
            tipo = QStringLiteral("Alimento");
            // Plain feeds use the prices read before the loop; this lookup is not wrapped by
            // precioOFalla, unlike the two searches below.
            precio = actuales.value(alim).precio;
        } else if (db::comoBool(rs.at(i, 4)) || db::comoBool(rs.at(i, 5))) {
            tipo = db::comoBool(rs.at(i, 4)) ? QStringLiteral("Mezcla") : QStringLiteral("Concentrado");
            precio = precioOFalla(fallas, [&c, alim] { return feeds::Buscar_Precio_C(c, alim); });
        } else if (db::comoBool(rs.at(i, 6))) {
            tipo = QStringLiteral("Sobrante");
            precio = precioOFalla(fallas, [&c, alim] { return trips::Buscar_Precio_Sobrante(c, alim); });
        }
        insertarFila(c, QStringLiteral("prescripcion_alimentos"),
                     {{QStringLiteral("id_prescripcion"), id}, {QStringLiteral("id_alim"), alim},
                      {QStringLiteral("nombre"), rs.at(i, 1)}, {QStringLiteral("tipo"), tipo},
                      {QStringLiteral("precio"), precio}, {QStringLiteral("ms"), rs.at(i, 2)}});
    }
}

}  // namespace

PrescripcionGuardada Guardar_Prescripciones(db::Conexion& conexion, const QVector<trips::Viaje>& viajes,
                                            const QHash<qint64, double>& msRecetas, const QDateTime& momento)
{
    PrescripcionGuardada resultado;
    // Opened before the first insert, so that a failure anywhere below takes the header row away
    // with the rest.
    db::Transaccion transaccion(conexion);
    // insertarFila gives back the key of the new row; the rows written below repeat it as their
    // prescription id.
    const qint64 id = insertarFila(conexion, QStringLiteral("prescripcion"),
                                   {{QStringLiteral("fecha"), momento.date()}, {QStringLiteral("hora"), momento.time()},
                                    {QStringLiteral("precio_leche"), precioLecheVigente(conexion)}})
                          .toLongLong();

    for (const trips::Viaje& v : viajes)
        guardarViaje(conexion, id, v, msRecetas);

    // Composition lines whose component is no longer a feed are not kept.
    conexion.execute(QStringLiteral(
                         "INSERT INTO prescripcion_detalle_concentrado (id_prescripcion, id_con, id_ali, prop, orden) "
                         "SELECT ?, d.id_con, d.id_ali, d.prop, d.orden FROM detalle_concentrado d "
                         "INNER JOIN alimentos a ON a.id = d.id_ali"),
                     {id});
    // Price failures go straight into the result, so the caller can learn of them although the
    // snapshot succeeds.
    guardarCatalogo(conexion, id, resultado.fallasPrecio);
    // Copied by the database itself, so the herds are stored as they stand in this transaction,
    // not as the plan saw them when it was loaded.
    conexion.execute(QStringLiteral(
                         "INSERT INTO Prescripcion_Rodeos (Id_Prescripcion, Id, Id_Cat, Descripcion, produce, consumo, "
                         "entrega, cabezas, produccion, actividad, corral) "
                         "SELECT ?, id, id_cat, descripcion, produce_leche, consumo, entrega, cabezas, produccion, "
                         "actividad, corral FROM rodeos"),
                     {id});
    // Lectura is worked out during the copy: a kgcab of 12 with a porc of 110 gives 13.2.
    conexion.execute(QStringLiteral(
                         "INSERT INTO Prescripcion_lectura_Comederos (Id_Prescripcion, Id_Rod, Id_Esc, Kgcab, Porc, Lectura) "
                         "SELECT ?, id_cor, escenario, kgcab, porc, kgcab * porc / 100 FROM lectura_comederos"),
                     {id});
    // Has to stay after the last insert, since rows written after it would fall outside the
    // transaction.
    transaccion.commit();
    resultado.id = id;
    return resultado;
}

}  // namespace forrax::exchange
