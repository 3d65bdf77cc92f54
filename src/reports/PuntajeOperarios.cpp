/*
 * Works out each operator's average load score for a week. The database does the per-load
 * arithmetic and hands back a count and a sum per operator, and the loop here divides one by the
 * other. The average is stored unrounded; rounding for display happens only when textoPuntaje
 * formats it.
 */
#include "reports/PuntajeOperarios.h"

#include "core/Formato.h"
#include "platform/db/Conexion.h"
#include "platform/db/Recordset.h"

namespace forrax::reports {

namespace {

// The loads of the week that count, summed per operator, each load's score with one decimal
// as the operator is told it; the operators without any keep 0.
const QString kPuntajes = QStringLiteral(
    "SELECT u.id AS id, u.nombre AS nombre, u.apellido AS apellido, COALESCE(s.cargas, 0) AS cargas, "
    "COALESCE(s.suma, 0) AS suma "
    "FROM usuario u LEFT JOIN ("
    " SELECT c.operario AS operario, COUNT(*) AS cargas, "
    " SUM(ROUND(((1 - ABS((c.kg_sug - c.kg_real) / c.kg_sug)) * 10 - (10 - a.rigurosidad)) / a.rigurosidad * 10, 1)) AS suma"
    " FROM lectura_viajes v JOIN lectura_carga c ON c.id_viaje = v.id JOIN alimentos a ON a.id = c.id_alim"
    " WHERE v.fecha BETWEEN ? AND ? AND c.kg_real <> 0 AND c.kg_sug > 0 AND a.rigurosidad > 0"
    " GROUP BY c.operario) s ON s.operario = u.id "
    "WHERE u.operario = -1 ORDER BY u.nombre, u.apellido, u.id");

}  // namespace

QVector<PuntajeOperario> puntajesOperarios(db::Conexion& conexion, const SemanaInicio& semana)
{
    const db::Recordset rs = conexion.query(kPuntajes, {semana.desde, semana.hasta});
    QVector<PuntajeOperario> lista;
    lista.reserve(rs.RecordCount());
    // One row per operator, already ordered by name by the query, so the list keeps that order.
    for (int i = 0; i < rs.RecordCount(); ++i) {
        PuntajeOperario p;
        p.id = rs.at(i, rs.fieldIndex(QStringLiteral("id"))).toLongLong();
        p.nombre = rs.at(i, rs.fieldIndex(QStringLiteral("nombre"))).toString() + QStringLiteral(", ") +
                   rs.at(i, rs.fieldIndex(QStringLiteral("apellido"))).toString();
        p.cargas = rs.at(i, rs.fieldIndex(QStringLiteral("cargas"))).toLongLong();
        // Without this test an operator with no counted loads would give 0 / 0; he keeps the
        // default 0 instead. Example with strictness 5 and 100 kg suggested: 95 kg real gives P
        // 9.5 and Q 9.0, 90 kg gives P 9.0 and Q 8.0, so 17.0 / 2 = 8.5. A load far off its
        // suggestion has a negative Q and pulls the average down.
        if (p.cargas > 0)
            p.puntaje = rs.at(i, rs.fieldIndex(QStringLiteral("suma"))).toDouble() / double(p.cargas);
        lista.append(p);
    }
    return lista;
}

QString textoPuntaje(double puntaje)
{
    return core::Format(puntaje, QStringLiteral("#,##0.0"));
}

}  // namespace forrax::reports
