/*
 * Reads the current rations or the stored versions with their lines, and prices them. Both loaders
 * run one query for the headings and one for the lines, group the lines by owner in memory and
 * hand the two to recetas, which builds the list in the order of the first query. The queries must
 * keep the column positions that receta and lineasPorDueno read by number. Feeds are read once per
 * load, and price failures go to the caller beside the list.
 */
#include "rations/ListaRecetas.h"

#include <QHash>

#include "core/AritmeticaRacion.h"
#include "platform/db/Conexion.h"

namespace forrax::rations {

namespace {

struct LineaLeida {
    qint64 idAlimento = 0;
    double cantidad = 0;
    double ctc = 0;
    QString nombreGuardado;
};

// The lines of every ration (or version) read, keyed by its id, in their order. The
// query gives the owner's id, the feed, the dry-matter and as-fed kilograms and, where
// kept, the feed's name when stored.
QHash<qint64, QVector<LineaLeida>> lineasPorDueno(db::Conexion& conexion, const QString& sql, const QVariantList& valores)
{
    const db::Recordset rs = conexion.query(sql, valores);
    QHash<qint64, QVector<LineaLeida>> lineas;
    // Rows are appended as they come, so the order of the lines rests on the ORDER BY of the
    // query. A query with four columns leaves the stored name empty.
    for (int i = 0; i < rs.RecordCount(); ++i)
        lineas[rs.at(i, 0).toLongLong()].append({rs.at(i, 1).toLongLong(), db::comoNumero(rs.at(i, 2)),
                                                 db::comoNumero(rs.at(i, 3)),
                                                 rs.fieldCount() > 4 ? rs.at(i, 4).toString() : QString()});
    return lineas;
}

// The ration or version of a row (id, name, date, calculation flag, nominal), with its lines.
RecetaListada receta(const db::Recordset& rs, int fila, const QVector<LineaLeida>& lineas, AlimentosRacion& alimentos)
{
    RecetaListada r{rs.at(fila, 0).toLongLong(), rs.at(fila, 1).toString(), db::comoFecha(rs.at(fila, 2)),
                    db::comoBool(rs.at(fila, 3)), db::comoNumero(rs.at(fila, 4)), 0, {}};
    CostoRacion costo;
    for (const LineaLeida& l : lineas) {
        FilaIngrediente f = alimentos.Insertar_Alim(l.idAlimento, l.cantidad, l.ctc, r.calculaKgTc, costo);
        // The name stored with the version is used just for a feed that no longer exists;
        // otherwise the one from Insertar_Alim stands.
        if (!alimentos.existe(l.idAlimento) && !l.nombreGuardado.isEmpty())
            f.nombre = l.nombreGuardado;
        r.lineas << f;
    }
    // costo is handed to Insertar_Alim with each line, so the price is taken after the last one.
    r.precioKgTc = costo.precioPorKilo();
    return r;
}

// Every ration (or version) of the rows, with its lines, expanded and priced.
QVector<RecetaListada> recetas(db::Conexion& conexion, const db::Recordset& rs,
                               const QHash<qint64, QVector<LineaLeida>>& lineas, QVector<AppError>& fallas)
{
    AlimentosRacion alimentos = AlimentosRacion::leer(conexion);
    QVector<RecetaListada> lista;
    lista.reserve(rs.RecordCount());
    for (int i = 0; i < rs.RecordCount(); ++i)
        lista << receta(rs, i, lineas.value(rs.at(i, 0).toLongLong()), alimentos);
    // Taken after the loop, when the lines of all the rows have gone through alimentos.
    fallas << alimentos.fallasPrecio();
    return lista;
}

}  // namespace

QVector<RecetaListada> Cargar_Recetas(db::Conexion& conexion, QVector<AppError>& fallas)
{
    const db::Recordset rs = conexion.query(
        QStringLiteral("SELECT id_dieta, descripcion, fecha, ms, nominal FROM dietas ORDER BY descripcion"));
    // Lines whose feed no longer exists are left out.
    const auto lineas = lineasPorDueno(
        conexion,
        QStringLiteral("SELECT d.id_dieta, d.id_alim, d.cantidad, d.ctc FROM detalle_dieta d "
                       "INNER JOIN alimentos a ON a.id = d.id_alim ORDER BY d.id_dieta, d.orden"),
        {});
    // A ration without lines is still listed, with none, because the headings come from their own
    // query.
    return recetas(conexion, rs, lineas, fallas);
}

// Works from the lines already loaded, without going to the database; an empty result is passed on
// to the caller.
std::optional<double> materiaSecaActual(const RecetaListada& receta)
{
    QVector<core::LineaRacion> lineas;
    for (const FilaIngrediente& f : receta.lineas)
        lineas << core::LineaRacion{.idAlimento = f.idAlimento, .conAlimento = true, .kgMs = f.cantidad,
                                    .kgTc = f.kgTc, .ms = f.ms};
    return core::materiaSecaActual(core::sumar(lineas));
}

QVector<RecetaListada> Cargar_H_Recetas(db::Conexion& conexion, const FiltroHistorial& filtro,
                                        QVector<AppError>& fallas)
{
    QString condicion = QStringLiteral(" WHERE v.Fecha >= ? AND v.Fecha < ?");
    // The end day counts in full: with hasta 3 May the bound is below 4 May, so a version dated 3
    // May at 18:00 is found.
    QVariantList valores{filtro.desde, filtro.hasta.addDays(1)};
    if (!filtro.nombre.isEmpty()) {
        condicion += QStringLiteral(" AND v.Descripcion LIKE ?");
        valores << filtro.nombre + QLatin1Char('%');
    }
    const db::Recordset rs = conexion.query(
        QStringLiteral("SELECT v.Id, v.Descripcion, v.Fecha, v.Ms, v.Nominal FROM H_dietas v") + condicion +
            QStringLiteral(" ORDER BY v.Descripcion, v.Id"),
        valores);
    // The same condition and values serve both queries, which is why both name the versions' table
    // v; lines of versions outside the filter are not read.
    const auto lineas = lineasPorDueno(
        conexion,
        QStringLiteral("SELECT h.ID, h.Id_Alim, h.Cantidad, h.CTC, h.DesAli FROM Detalle_H_dieta h "
                       "INNER JOIN H_dietas v ON v.Id = h.ID") +
            condicion + QStringLiteral(" ORDER BY h.ID, h.orden"),
        valores);
    return recetas(conexion, rs, lineas, fallas);
}

}  // namespace forrax::rations
