#include "reports/DescargaDelDia.h"

#include "platform/db/Conexion.h"

namespace forrax::reports {

QString sqlDescargaDelDia(db::Conexion& conexion, const QDate& dia, qint64 escenario)
{
    const bool sqlite = conexion.engine() == db::Engine::Sqlite;
    const auto alias = [sqlite](const char* nombre) {
        return sqlite ? QStringLiteral("\"%1\"").arg(QString::fromUtf8(nombre)) : QStringLiteral("`%1`").arg(QString::fromUtf8(nombre));
    };
    const QString prescripto = QStringLiteral("SUM(c.kg_prescriptos * d.kg_prescriptos / v.kg_tot_pres)");
    const QString real = QStringLiteral("SUM(c.kg_real * d.kg_real / v.kg_tot_real)");
    QString sql = QStringLiteral("SELECT a.descripcion AS Actividad, d.descripcion AS Rodeo, AVG(d.cabezas) AS Cabezas, "
                                 "%1 AS %2, %3 AS %4, %3 - %1 AS %5 "
                                 "FROM lectura_viajes v JOIN lectura_carga c ON c.id_viaje = v.id "
                                 "JOIN lectura_descarga d ON d.id_viaje = v.id JOIN actividad a ON a.id = d.actividad "
                                 "JOIN categorias_hacienda ca ON ca.id_cat = d.categoria ")
                      .arg(prescripto, alias("Prescripto'"), real, alias("Real'"), alias("Diferencia'"));
    if (escenario != 0)
        sql += QStringLiteral("JOIN prescripcion_viajes p ON p.id_prescripcion = v.id_pres AND p.id_viaje = v.id_prg ");
    sql += QStringLiteral("WHERE v.fecha >= %1 AND v.fecha < %2 AND v.kg_tot_real <> 0 AND v.kg_tot_pres <> 0 ")
               .arg(conexion.dialect().fecha(dia), conexion.dialect().fecha(dia.addDays(1)));
    if (escenario != 0)
        sql += QStringLiteral("AND p.id_escenario = %1 ").arg(escenario);
    return sql + QStringLiteral("GROUP BY a.descripcion, d.descripcion ORDER BY a.descripcion, d.descripcion");
}

}  // namespace forrax::reports
