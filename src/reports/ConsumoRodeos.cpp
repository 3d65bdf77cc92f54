#include "reports/ConsumoRodeos.h"

#include <QMap>

#include "platform/db/Conexion.h"
#include "platform/db/Recordset.h"

namespace forrax::reports {

namespace {

QString marcadores(qsizetype cantidad)
{
    return QStringList(cantidad, QStringLiteral("?")).join(QStringLiteral(", "));
}

// A date as either engine returns it: a date, or the ISO text of the local file.
QDate fechaDe(const QVariant& valor)
{
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate();
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime().date();
    return QDate::fromString(valor.toString().left(10), Qt::ISODate);
}

// The consumption query for real or suggested kilograms: the trips' load totals first,
// so that no trip whose loads add up to 0 is divided by.
QString consulta(const FiltroConsumo& f)
{
    const QString kg = f.real ? QStringLiteral("kg_real") : QStringLiteral("kg_sug");
    QString sql = QStringLiteral(
                      "SELECT d.descripcion AS rodeo, v.fecha AS fecha, c.descripcion AS alimento, "
                      "SUM(c.%1 * d.%1 / t.total) AS kilos, "
                      "SUM(c.%1 * d.%1 / t.total * COALESCE(a.ms, 0)) AS kilos_ms, "
                      "MAX(d.cabezas) AS cabezas "
                      "FROM lectura_viajes v "
                      "JOIN (SELECT c2.id_viaje AS id_viaje, SUM(c2.%1) AS total FROM lectura_carga c2 "
                      "JOIN lectura_viajes v2 ON v2.id = c2.id_viaje WHERE v2.fecha >= ? AND v2.fecha < ? "
                      "GROUP BY c2.id_viaje) t ON t.id_viaje = v.id "
                      "JOIN lectura_carga c ON c.id_viaje = v.id "
                      "JOIN lectura_descarga d ON d.id_viaje = v.id "
                      "LEFT JOIN alimentos a ON a.id = c.id_alim "
                      "WHERE v.fecha >= ? AND v.fecha < ? AND t.total <> 0 AND d.descripcion IN (%2)")
                      .arg(kg, marcadores(f.rodeos.size()));
    if (f.operario != 0)
        sql += QStringLiteral(" AND d.operario = ?");
    return sql + QStringLiteral(" GROUP BY d.descripcion, v.fecha, c.descripcion");
}

QHash<QString, double> produccionDe(db::Conexion& c, const QStringList& rodeos)
{
    QVariantList params;
    for (const QString& r : rodeos)
        params << r;
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT descripcion, produccion FROM rodeos WHERE descripcion IN (%1)").arg(marcadores(rodeos.size())),
        params);
    QHash<QString, double> produccion;
    for (int i = 0; i < rs.RecordCount(); ++i)
        produccion.insert(rs.at(i, 0).toString(), rs.at(i, 1).toDouble());
    return produccion;
}

}  // namespace

QStringList rodeosConDescargas(db::Conexion& c)
{
    const db::Recordset rs = c.query(QStringLiteral(
        "SELECT DISTINCT descripcion FROM lectura_descarga WHERE descripcion IS NOT NULL ORDER BY descripcion"));
    QStringList rodeos;
    for (int i = 0; i < rs.RecordCount(); ++i)
        rodeos << rs.at(i, 0).toString();
    return rodeos;
}

QVector<OperarioDescarga> operariosConDescargas(db::Conexion& c)
{
    const db::Recordset ids = c.query(QStringLiteral(
        "SELECT DISTINCT operario FROM lectura_descarga WHERE operario IS NOT NULL AND operario <> 0 ORDER BY operario"));
    const db::Recordset nombres = c.query(QStringLiteral(
        "SELECT id_ope, MAX(nom_ope) AS nombre FROM prescripcion_operarios GROUP BY id_ope"));
    QHash<qint64, QString> porId;
    for (int i = 0; i < nombres.RecordCount(); ++i)
        porId.insert(nombres.at(i, 0).toLongLong(), nombres.at(i, 1).toString());
    QVector<OperarioDescarga> operarios;
    for (int i = 0; i < ids.RecordCount(); ++i) {
        const qint64 id = ids.at(i, 0).toLongLong();
        operarios.append({id, porId.value(id, QStringLiteral("Desconocido"))});
    }
    return operarios;
}

ConsumoPorRodeo leerConsumo(db::Conexion& c, const FiltroConsumo& f)
{
    ConsumoPorRodeo consumo;
    if (f.rodeos.isEmpty())
        return consumo;
    const QDate finDelRango = f.hasta.addDays(1);
    QVariantList params{f.desde, finDelRango, f.desde, finDelRango};
    for (const QString& r : f.rodeos)
        params << r;
    if (f.operario != 0)
        params << f.operario;
    const db::Recordset rs = c.query(consulta(f), params);
    const QHash<QString, double> produccion = produccionDe(c, f.rodeos);

    // Herds and days in order, whatever order the engine grouped them in.
    QMap<QString, QMap<QDate, DiaConsumo>> porRodeo;
    QMap<QString, bool> alimentos;
    const int iRodeo = rs.fieldIndex(QStringLiteral("rodeo"));
    const int iFecha = rs.fieldIndex(QStringLiteral("fecha"));
    const int iAlimento = rs.fieldIndex(QStringLiteral("alimento"));
    const int iKilos = rs.fieldIndex(QStringLiteral("kilos"));
    const int iKilosMs = rs.fieldIndex(QStringLiteral("kilos_ms"));
    const int iCabezas = rs.fieldIndex(QStringLiteral("cabezas"));
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const QString rodeo = rs.at(i, iRodeo).toString();
        const QDate fecha = fechaDe(rs.at(i, iFecha));
        const QString alimento = rs.at(i, iAlimento).toString();
        DiaConsumo& dia = porRodeo[rodeo][fecha];
        dia.fecha = fecha;
        dia.cabezas = qMax(dia.cabezas, rs.at(i, iCabezas).toDouble());
        dia.produccion = produccion.value(rodeo);
        const double kilos = rs.at(i, iKilos).toDouble();
        const double kilosMs = rs.at(i, iKilosMs).toDouble();
        dia.kilos[alimento] += kilos;
        dia.kilosMs[alimento] += kilosMs;
        dia.totalKilos += kilos;
        dia.totalKilosMs += kilosMs;
        alimentos.insert(alimento, true);
    }
    consumo.alimentos = alimentos.keys();
    for (auto r = porRodeo.cbegin(); r != porRodeo.cend(); ++r)
        consumo.rodeos.append({r.key(), QVector<DiaConsumo>(r.value().cbegin(), r.value().cend())});
    return consumo;
}

}  // namespace forrax::reports
