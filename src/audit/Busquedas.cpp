/*
 * Finds the names to show for the numbers in recorded trips. The constructor reads the shift and
 * scenario texts and the sent operators of the selected trips in two queries, and later lookups
 * use those tables first. Users, categories, activities and pens are queried on first request and
 * then kept by id, misses included, so a name changed in the database does not show until a new
 * object is made.
 */
#include "audit/Busquedas.h"

#include "platform/db/Conexion.h"

namespace forrax::audit {

namespace {
const QString kSinAsignar = QStringLiteral("Sin Asignar");

// Both constructor queries have to select the prescription first and the trip second, because the
// key is read by position.
ViajePlaneado planeadoEn(const db::Recordset& rs, int fila)
{
    return {rs.at(fila, 0).toLongLong(), rs.at(fila, 1).toLongLong()};
}
}  // namespace

Busquedas::Busquedas(db::Conexion& conexion, const QString& viajes, const QVariantList& valores) : c_(conexion)
{
    // The condition is joined into the SQL as text, so it has to use the alias v, and its
    // placeholders have to match `valores` in number and order. Both queries take the same pair.
    // Grouping leaves one row per planned trip.
    const db::Recordset textos = c_.query(
        QStringLiteral("SELECT v.id_pres, v.id_prg, MIN(pv.turno), MIN(pv.escenario) FROM lectura_viajes v "
                       "JOIN prescripcion_viajes pv ON pv.id_prescripcion = v.id_pres AND pv.id_viaje = v.id_prg "
                       "WHERE ") +
            viajes + QStringLiteral(" GROUP BY v.id_pres, v.id_prg"),
        valores);
    for (int i = 0; i < textos.RecordCount(); ++i)
        textos_.insert(planeadoEn(textos, i), {textos.at(i, 2).toString(), textos.at(i, 3).toString()});

    // A planned trip recorded twice brings its operators twice; the first name of each stays.
    const db::Recordset operarios = c_.query(
        QStringLiteral("SELECT po.id_prescripcion, po.id_viaje, po.id_ope, po.nom_ope FROM lectura_viajes v "
                       "JOIN prescripcion_operarios po ON po.id_prescripcion = v.id_pres AND po.id_viaje = v.id_prg "
                       "WHERE ") +
            viajes,
        valores);
    for (int i = 0; i < operarios.RecordCount(); ++i) {
        const OperarioEnviado enviado{planeadoEn(operarios, i), operarios.at(i, 2).toLongLong()};
        if (!operarios_.contains(enviado))
            operarios_.insert(enviado, operarios.at(i, 3).toString());
    }
}

QString Busquedas::operario(const ViajePlaneado& planeado, qint64 idUsuario)
{
    // The name sent with the prescription wins over the user's present one, so a later change to
    // the user does not alter what these trips show.
    const auto hallado = operarios_.constFind({planeado, idUsuario});
    return hallado != operarios_.constEnd() ? *hallado : usuario(idUsuario);
}

QString Busquedas::usuario(qint64 id)
{
    const auto hallado = usuarios_.constFind(id);
    if (hallado != usuarios_.constEnd())
        return *hallado;
    const db::Recordset rs = c_.query(QStringLiteral("SELECT apellido, nombre FROM usuario WHERE id = ?"), {id});
    const QString nombre = rs.empty() ? QStringLiteral("Anonimo")
                                      : rs[QStringLiteral("apellido")].toString() + QStringLiteral(", ") +
                                            rs[QStringLiteral("nombre")].toString();
    // "Anonimo" is kept as well, so an unknown user costs one query and not one per row.
    usuarios_.insert(id, nombre);
    return nombre;
}

QString Busquedas::categoria(qint64 id)
{
    return descripcion(categorias_, QStringLiteral("SELECT categoria FROM categorias_hacienda WHERE id_cat = ?"), id);
}

QString Busquedas::actividad(qint64 id)
{
    return descripcion(actividades_, QStringLiteral("SELECT descripcion FROM actividad WHERE id = ?"), id);
}

QString Busquedas::corral(qint64 id)
{
    return descripcion(corrales_, QStringLiteral("SELECT descripcion FROM corral WHERE id_corral = ?"), id);
}

// The cache is keyed by id alone, so each statement needs a cache of its own; sharing one would
// mix, say, pen 3 with activity 3. "Sin Asignar" stands only for a missing row: a row with an
// empty description gives an empty text.
QString Busquedas::descripcion(QHash<qint64, QString>& cache, const QString& sql, qint64 id)
{
    const auto hallado = cache.constFind(id);
    if (hallado != cache.constEnd())
        return *hallado;
    const db::Recordset rs = c_.query(sql, {id});
    const QString texto = rs.empty() ? kSinAsignar : rs.value(0).toString();
    cache.insert(id, texto);
    return texto;
}

}  // namespace forrax::audit
