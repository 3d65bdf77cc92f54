/*
 * Builds the text of one SELECT that compares prescribed and real unloads per activity and herd
 * for one day. It runs nothing: the connection only tells how to quote aliases and write dates.
 * All values go into the text itself, as the statement is handed on without parameters.
 */
#include "reports/DescargaDelDia.h"

#include "platform/db/Conexion.h"

namespace forrax::reports {

QString sqlDescargaDelDia(db::Conexion& conexion, const QDate& dia, qint64 escenario)
{
    const bool sqlite = conexion.engine() == db::Engine::Sqlite;
    // The aliases end in an apostrophe, so they cannot stand unquoted: SQLite gets double quotes,
    // the other case backticks.
    const auto alias = [sqlite](const char* nombre) {
        return sqlite ? QStringLiteral("\"%1\"").arg(QString::fromUtf8(nombre)) : QStringLiteral("`%1`").arg(QString::fromUtf8(nombre));
    };
    const QString desde = conexion.dialect().fecha(dia);
    const QString hasta = conexion.dialect().fecha(dia.addDays(1));
    // The loads of each trip of the day added up first, so that each unload counts once in
    // the herd's average head count, however many loads its trip had.
    const QString cargas = QStringLiteral("SELECT id_viaje, SUM(kg_prescriptos) AS kgp, SUM(kg_real) AS kgr FROM lectura_carga "
                                          "WHERE id_viaje IN (SELECT id FROM lectura_viajes WHERE fecha >= %1 AND fecha < %2) "
                                          "GROUP BY id_viaje")
                               .arg(desde, hasta);
    // If a trip's loads add up to 1000 prescribed and an unload has 300 of a trip total of 600,
    // its share is 500.
    const QString prescripto = QStringLiteral("SUM(c.kgp * d.kg_prescriptos / v.kg_tot_pres)");
    const QString real = QStringLiteral("SUM(c.kgr * d.kg_real / v.kg_tot_real)");
    // The difference repeats both sums in full, because a SELECT cannot refer to its own aliases.
    QString sql = QStringLiteral("SELECT a.descripcion AS Actividad, d.descripcion AS Rodeo, AVG(d.cabezas) AS Cabezas, "
                                 "%1 AS %2, %3 AS %4, %3 - %1 AS %5 "
                                 "FROM lectura_viajes v JOIN (%6) c ON c.id_viaje = v.id "
                                 "JOIN lectura_descarga d ON d.id_viaje = v.id JOIN actividad a ON a.id = d.actividad "
                                 "JOIN categorias_hacienda ca ON ca.id_cat = d.categoria ")
                      .arg(prescripto, alias("Prescripto'"), real, alias("Real'"), alias("Diferencia'"), cargas);
    // Joined only for a scenario, since this inner join would otherwise drop the trips without a
    // planned one.
    if (escenario != 0)
        sql += QStringLiteral("JOIN prescripcion_viajes p ON p.id_prescripcion = v.id_pres AND p.id_viaje = v.id_prg ");
    // The totals are divisors in the shares above, so trips with a 0 in either are left out.
    sql += QStringLiteral("WHERE v.fecha >= %1 AND v.fecha < %2 AND v.kg_tot_real <> 0 AND v.kg_tot_pres <> 0 ").arg(desde, hasta);
    if (escenario != 0)
        sql += QStringLiteral("AND p.id_escenario = %1 ").arg(escenario);
    return sql + QStringLiteral("GROUP BY a.descripcion, d.descripcion ORDER BY a.descripcion, d.descripcion");
}

}  // namespace forrax::reports
