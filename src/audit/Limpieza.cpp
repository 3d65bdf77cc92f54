/*
 * Finds repeated trips and carries out the corrections a user makes to recorded trips: deleting,
 * moving to another day and linking to another prescription. Each correction runs in a transaction
 * of its own that is committed as the last step, so its steps take effect together. After single
 * loads or unloads are deleted, the stored totals of their trips are summed again; after a link,
 * the prescribed kilograms are cleared and filled anew. The remaining functions check what the
 * user may do and what was typed.
 */
#include "audit/Limpieza.h"

#include <cmath>
#include <limits>

#include <QSet>

#include "core/Formato.h"
#include "core/Redondeo.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"
#include "schema/Reparaciones.h"

namespace forrax::audit {

namespace {

// What the view shows of a trip in the compared columns; missing prescribed kilograms
// show an empty cell, which only another empty cell equals.
QString claveDuplicado(const ViajeAuditado& v)
{
    // Rounded as the view shows them, so 999.6 and 1000.4 both become "1000" and count as equal.
    const auto kg = [](double valor) { return QString::number(core::redondear(valor, 0), 'f', 0); };
    const QString prescriptos = v.kgTotPres.isNull() ? QString() : kg(db::comoNumero(v.kgTotPres));
    // The separator keeps neighbouring fields from running together: without it, 12 and 3 would
    // give the same key as 1 and 23.
    return QStringList{v.fecha.toString(Qt::ISODate), v.escenario, v.turno, v.receta, prescriptos, kg(v.kgCargados),
                       kg(v.kgDescargados)}
        .join(QChar(0x1f));
}

int eliminarPorClave(db::Conexion& c, const QString& tabla, const QString& clave, const QVector<qint64>& ids)
{
    // Table and column names cannot be bound as values, so they are put into the text; the callers
    // here pass fixed names only. The ids are bound.
    int eliminadas = 0;
    for (const qint64 id : ids)
        eliminadas += c.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tabla, clave), {id});
    return eliminadas;
}

// The trips whose loads or unloads are about to go, read before they go.
QSet<qint64> viajesDe(db::Conexion& c, const QString& tabla, const QVector<qint64>& claves)
{
    // A set, because several chosen rows may belong to one trip, which needs summing only once.
    QSet<qint64> viajes;
    for (const qint64 clave : claves) {
        const QVariant viaje = c.scalar(QStringLiteral("SELECT id_viaje FROM %1 WHERE id_mod = ?").arg(tabla), {clave});
        if (!viaje.isNull())
            viajes.insert(viaje.toLongLong());
    }
    return viajes;
}

// A trip's real kilograms and heads are the sums of its loads and unloads.
void sumarDeNuevo(db::Conexion& c, const QSet<qint64>& viajes)
{
    // SUM over no rows is null, so COALESCE writes 0 for a trip that lost its last load or unload.
    // The trip id is bound three times, once per question mark.
    for (const qint64 viaje : viajes)
        c.execute(QStringLiteral("UPDATE lectura_viajes SET "
                                 "kg_tot_real = COALESCE((SELECT SUM(kg_real) FROM lectura_carga WHERE id_viaje = ?), 0), "
                                 "cab_tot = COALESCE((SELECT SUM(cabezas) FROM lectura_descarga WHERE id_viaje = ?), 0) "
                                 "WHERE id = ?"),
                  {viaje, viaje, viaje});
}

}  // namespace

QVector<qint64> viajesDuplicados(const QVector<ViajeAuditado>& viajes)
{
    QVector<qint64> duplicados;
    QSet<QString> vistos;
    // The order of the view decides which trip stays: for keys A, B, A, A the ids of the third and
    // fourth are returned.
    for (const ViajeAuditado& v : viajes) {
        const QString clave = claveDuplicado(v);
        if (vistos.contains(clave))
            duplicados.append(v.id);
        else
            vistos.insert(clave);
    }
    return duplicados;
}

Eliminadas eliminarLecturas(db::Conexion& conexion, const SeleccionLecturas& seleccion)
{
    db::Transaccion t(conexion);
    // The trip ids must be collected before the deletes, as they are read from the very rows that
    // are about to go.
    QSet<qint64> tocados = viajesDe(conexion, QStringLiteral("lectura_carga"), seleccion.cargas)
                               .unite(viajesDe(conexion, QStringLiteral("lectura_descarga"), seleccion.descargas));
    Eliminadas e;
    // A load chosen by its key and also through its trip is counted once, since the second DELETE
    // no longer finds it.
    e.cargas = eliminarPorClave(conexion, QStringLiteral("lectura_carga"), QStringLiteral("id_mod"), seleccion.cargas) +
               eliminarPorClave(conexion, QStringLiteral("lectura_carga"), QStringLiteral("id_viaje"), seleccion.viajes);
    e.descargas =
        eliminarPorClave(conexion, QStringLiteral("lectura_descarga"), QStringLiteral("id_mod"), seleccion.descargas) +
        eliminarPorClave(conexion, QStringLiteral("lectura_descarga"), QStringLiteral("id_viaje"), seleccion.viajes);
    // The trips go after their loads and unloads, so at no step does a row point at a missing
    // trip.
    e.viajes = eliminarPorClave(conexion, QStringLiteral("lectura_viajes"), QStringLiteral("id"), seleccion.viajes);
    // Trips deleted whole have no totals left to correct.
    for (const qint64 viaje : seleccion.viajes)
        tocados.remove(viaje);
    sumarDeNuevo(conexion, tocados);
    t.commit();
    return e;
}

int moverViajes(db::Conexion& conexion, const QVector<qint64>& viajes, const QDate& fecha)
{
    db::Transaccion t(conexion);
    int movidos = 0;
    for (const qint64 viaje : viajes)
        movidos += conexion.updateRow(QStringLiteral("lectura_viajes"), QStringLiteral("id"), viaje,
                                      {{QStringLiteral("fecha"), fecha}});
    t.commit();
    return movidos;
}

int vincularPrescripcion(db::Conexion& conexion, const QVector<qint64>& viajes, qint64 idPres)
{
    db::Transaccion t(conexion);
    int vinculados = 0;
    for (const qint64 viaje : viajes) {
        // Ration names are matched as the server matches them, without regard to case.
        const QVariant planeado = conexion.scalar(
            QStringLiteral("SELECT MIN(p.id_viaje) FROM prescripcion_viajes p, lectura_viajes v "
                           "WHERE v.id = ? AND p.id_prescripcion = ? AND LOWER(p.descripcion) = LOWER(v.des_receta)"),
            {viaje, idPres});
        // Zero marks the prescribed kilograms as missing, so that the back-fill after the loop
        // takes them from the new prescription instead of leaving the old figures.
        db::ColumnValues columnas = {{QStringLiteral("id_pres"), idPres}, {QStringLiteral("Kg_Tot_Pres"), 0}};
        // MIN gives null when no planned trip has the ration, which reads as 0 and leaves id_prg
        // untouched. With planned trips 2 and 5 of the same ration, the trip is linked to 2.
        if (planeado.toLongLong() > 0)
            columnas.append({QStringLiteral("id_prg"), planeado});
        vinculados += conexion.updateRow(QStringLiteral("lectura_viajes"), QStringLiteral("id"), viaje, columnas);
        for (const QString& tabla : {QStringLiteral("lectura_carga"), QStringLiteral("lectura_descarga")})
            conexion.execute(QStringLiteral("UPDATE %1 SET Kg_Prescriptos = 0 WHERE id_viaje = ?").arg(tabla), {viaje});
    }
    // Runs once, after all trips are linked and cleared, and before the commit, so that the zeros
    // are never stored without the refill.
    schema::Completar_Kg_Prescriptos(conexion);
    t.commit();
    return vinculados;
}

std::optional<qint64> prescripcionDelViaje(db::Conexion& conexion, qint64 viaje)
{
    db::Recordset rs = conexion.query(QStringLiteral("SELECT id_pres FROM lectura_viajes WHERE id = ?"), {viaje});
    if (rs.eof())
        return std::nullopt;
    // A null id_pres converts to 0, which keeps a trip without prescription distinct from a trip
    // that is gone.
    return rs[QStringLiteral("id_pres")].toLongLong();
}

bool puedeCambiarPrescripcion(db::Conexion& conexion, int tipoUsuario)
{
    // A row in DetallePerfil takes the menu entry away instead of granting it, so a user type with
    // no matching rows may change the prescription.
    const QVariant restricciones = conexion.scalar(
        QStringLiteral("SELECT COUNT(*) FROM DetallePerfil p INNER JOIN detalle_menue d ON d.clave = p.id_Detalle_menu "
                       "WHERE p.Id_Tipo_Usuario = ? AND d.comando = ?"),
        {tipoUsuario, QStringLiteral("prescripciones")});
    return restricciones.toLongLong() == 0;
}

std::optional<qint64> leerIdPrescripcion(const QString& texto)
{
    const std::optional<double> numero = core::leerNumeroTecleado(texto);
    // The absent number is tested first, as the other tests read its value. 0 and 2.5 are refused,
    // 12 passes, and the upper limit of 2147483647 keeps the id within 32 bits.
    if (!numero || *numero < 1 || *numero != std::floor(*numero) || *numero > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint64(*numero);
}

}  // namespace forrax::audit
