/*
 * Reads what the herd list and the herd window show, and writes the two values edited directly in
 * the list. Names that come from joined tables are replaced by a marker when the join finds
 * nothing, while the lists to choose from share one helper that expects an id and a text. The
 * readings, distribution rows and ration values loaded here are the inputs for the kilogram
 * arithmetic and for the save plan in GuardadoRodeo.
 */
#include "herds/ListaRodeos.h"

#include "herds/GrillaRodeos.h"
#include "herds/Rodeos.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "rations/LecturasRacion.h"
#include "rations/Recetas.h"
#include "schema/Reparaciones.h"

namespace forrax::herds {

namespace {

// Only a null is replaced by the marker; a name stored as empty text is shown empty.
QString oSinNombre(const QVariant& nombre, const char* marcador)
{
    return nombre.isNull() ? QString::fromUtf8(marcador) : nombre.toString();
}

// Columns are read by position: the query must select the id first and the text second.
QVector<Opcion> opciones(db::Conexion& c, const QString& sql, const QVariantList& parametros = {})
{
    const db::Recordset rs = c.query(sql, parametros);
    QVector<Opcion> o;
    o.reserve(rs.RecordCount());
    for (int i = 0; i < rs.RecordCount(); ++i)
        o.push_back({rs.at(i, 0).toLongLong(), rs.at(i, 1).toString()});
    return o;
}

}  // namespace

QVector<RodeoListado> Cargar_Datos(db::Conexion& conexion)
{
    const db::Recordset rs = conexion.query(
        QStringLiteral("SELECT r.id, r.descripcion, c.categoria, a.descripcion AS actividad_nombre, co.descripcion AS "
                       "corral_nombre, r.cabezas, r.prioridad, r.consumo, r.produce_leche, r.entrega, r.id_cat, "
                       "r.actividad, r.corral FROM rodeos r "
                       "LEFT JOIN categorias_hacienda c ON c.id_cat = r.id_cat "
                       "LEFT JOIN actividad a ON a.id = r.actividad "
                       "LEFT JOIN corral co ON co.id_corral = r.corral ORDER BY ") +
        conexion.dialect().numero(QStringLiteral("r.id")));
    // The columns are found by name once, not on every row.
    enum { Id, Descripcion, Categoria, Actividad, Corral, Cabezas, Prioridad, Consumo, Produce, Entrega, IdCat, IdAct, IdCorral };
    // The names below follow the order of the enum, so that col[Cabezas] holds the index of
    // "cabezas". A column added to one must be added at the same place in the other. The joined
    // names carry aliases because the herd's own "descripcion" and "actividad" are read as well.
    QVector<int> col;
    for (const char* nombre : {"id", "descripcion", "categoria", "actividad_nombre", "corral_nombre", "cabezas", "prioridad",
                               "consumo", "produce_leche", "entrega", "id_cat", "actividad", "corral"})
        col.push_back(rs.fieldIndex(QString::fromUtf8(nombre)));
    QVector<RodeoListado> lista;
    lista.reserve(rs.RecordCount());
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const auto campo = [&](int c) -> const QVariant& { return rs.at(i, col[c]); };
        // The values fill RodeoListado by position. Several neighbours have the same type, so
        // swapping two of them would still compile and show the wrong data.
        lista.push_back({campo(Id).toString(), campo(Descripcion).toString(), oSinNombre(campo(Categoria), "No Categorizado"),
                         oSinNombre(campo(Actividad), "Sin Actividad"), oSinNombre(campo(Corral), "Sin Corral asignado"),
                         campo(Cabezas).toLongLong(), campo(Prioridad).toLongLong(), campo(Consumo).toString(),
                         db::comoBool(campo(Produce)), db::comoBool(campo(Entrega)), campo(IdCat).toInt(),
                         campo(IdAct).toInt(), campo(IdCorral).toInt()});
    }
    return lista;
}

QVector<Opcion> categorias(db::Conexion& conexion)
{
    return opciones(conexion, QStringLiteral("SELECT id_cat, categoria FROM categorias_hacienda ORDER BY categoria"));
}

QVector<Opcion> actividades(db::Conexion& conexion)
{
    return opciones(conexion, QStringLiteral("SELECT id, descripcion FROM actividad ORDER BY descripcion"));
}

QVector<Opcion> corrales(db::Conexion& conexion, qint64 idActividad)
{
    // Only the pens of the given activity are offered, so this list has to be loaded again when
    // the activity changes.
    return opciones(conexion,
                    QStringLiteral("SELECT id_corral, descripcion FROM corral WHERE id_actividad = ? ORDER BY descripcion"),
                    {idActividad});
}

QVector<Opcion> escenarios(db::Conexion& conexion)
{
    return opciones(conexion, QStringLiteral("SELECT id, descripcion FROM escenarios ORDER BY descripcion"));
}

QVector<Opcion> turnos(db::Conexion& conexion)
{
    return opciones(conexion, QStringLiteral("SELECT id, descripcion FROM turnos ORDER BY descripcion"));
}

QVector<LecturaRodeo> lecturasDe(db::Conexion& conexion, const QString& idRodeo)
{
    const db::Recordset rs =
        conexion.query(QStringLiteral("SELECT escenario, kgcab, porc FROM lectura_comederos WHERE id_cor = ?"), {idRodeo});
    QVector<LecturaRodeo> l;
    for (int i = 0; i < rs.RecordCount(); ++i)
        l.push_back({rs.at(i, 0).toLongLong(), db::comoNumero(rs.at(i, 1)), db::comoNumero(rs.at(i, 2))});
    return l;
}

QVector<FilaDistribucion> distribucionDe(db::Conexion& conexion, const QString& idRodeo)
{
    const db::Recordset rs = conexion.query(
        QStringLiteral("SELECT d.porc, v.receta, di.descripcion, v.turno, v.escenario, v.hora, d.id_via, d.agrupa "
                       "FROM viajes_descarga d INNER JOIN viajes v ON d.id_via = v.id "
                       "INNER JOIN dietas di ON di.id_dieta = v.receta WHERE d.id_corral = ? ORDER BY v.hora, v.id"),
        {idRodeo});
    QVector<FilaDistribucion> filas;
    // kg is left at 0, which seGuarda takes as a row that is not written. It has to be worked out
    // from the heads, the scenario's reading and the ration's dry matter before these rows are
    // used for a save.
    for (int i = 0; i < rs.RecordCount(); ++i)
        filas.push_back({.hora = textoHora(rs.at(i, 5)), .escenario = rs.at(i, 4).toLongLong(), .turno = rs.at(i, 3).toString(),
                         .receta = rs.at(i, 1).toLongLong(), .nombreReceta = rs.at(i, 2).toString(),
                         .porc = db::comoNumero(rs.at(i, 0)), .kg = 0, .idVia = rs.at(i, 6).toLongLong(),
                         .agrupa = db::comoBool(rs.at(i, 7))});
    return filas;
}

QVector<LecturaRodeo> lecturasDesdeRaciones(db::Conexion& conexion, QVector<LecturaRodeo> lecturas,
                                            const QVector<FilaDistribucion>& distribucion)
{
    // Only the scenario and the ration of each row count here; its share plays no part in what is
    // passed on.
    QVector<RacionEnEscenario> filas;
    for (const FilaDistribucion& f : distribucion)
        filas.push_back({f.escenario, f.receta});
    const QHash<qint64, double> kg = kgCabezaPorEscenario(filas, rations::kgMsPorRacion(conexion));
    // Scenario 0 means none chosen, so rows without a scenario cannot alter a reading. Only kgcab
    // is replaced: the percentage stays, and the final kilograms change in proportion.
    for (LecturaRodeo& l : lecturas)
        if (l.escenario != 0 && kg.contains(l.escenario))
            l.kgcab = kg.value(l.escenario);
    return lecturas;
}

QVector<ValorReceta> Cargar_Recetas(db::Conexion& conexion)
{
    const db::Recordset rs =
        conexion.query(QStringLiteral("SELECT id_dieta, descripcion, nominal FROM dietas ORDER BY descripcion"));
    // The lines of all rations are loaded together, which avoids a query for each ration in the
    // loop. A ration with no stored lines gets an empty list from the lookup below.
    QHash<qint64, QVector<rations::LineaReceta>> lineas = rations::lineasGuardadasDeTodas(conexion);
    QVector<ValorReceta> valores;
    valores.reserve(rs.RecordCount());
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const qint64 id = rs.at(i, 0).toLongLong();
        // A ration that cannot be calculated keeps 0, for which kgTotales returns 0 kg instead of
        // dividing by it. The error is caught inside the loop, so one such ration does not stop
        // the others from being listed.
        double ms = 0;
        try {
            ms = rations::calcular(lineas[id], db::comoNumero(rs.at(i, 2))).msActual.value_or(0);
        } catch (const AppError&) {
            // A line whose feed has no dry matter cannot be weighed as fed: the ration gives no kilograms.
        }
        valores.push_back({id, rs.at(i, 1).toString(), ms});
    }
    return valores;
}

qint64 prioridadPropuesta(db::Conexion& conexion)
{
    // MAX over an empty table is null, which COALESCE turns into 0, so the first herd gets 1; with
    // a highest priority of 7 the proposal is 8.
    return conexion.scalar(QStringLiteral("SELECT COALESCE(MAX(prioridad), 0) + 1 FROM rodeos")).toLongLong();
}

bool guardarCabezas(db::Conexion& conexion, const QString& idRodeo, qint64 cabezas)
{
    // The number of rows updated tells whether the herd was still there.
    return conexion.updateRow(QStringLiteral("rodeos"), QStringLiteral("id"), idRodeo,
                              {{QStringLiteral("cabezas"), cabezas}}) > 0;
}

bool guardarPrioridad(db::Conexion& conexion, const QString& idRodeo, qint64 prioridad)
{
    // The herd row goes first: when it is no longer stored, the function returns before the order
    // of any planned unload is touched.
    if (conexion.updateRow(QStringLiteral("rodeos"), QStringLiteral("id"), idRodeo,
                           {{QStringLiteral("prioridad"), prioridad}}) == 0)
        return false;
    schema::Reordena_Rodeos(conexion, idRodeo, int(prioridad));
    return true;
}

}  // namespace forrax::herds
