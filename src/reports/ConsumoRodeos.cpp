/*
 * Shares what each trip loaded among its unloads and adds the shares up by herd, day and feed.
 * leerConsumo first reads all the loads of the range into a hash by trip, with each trip's total,
 * and then streams the unloads and looks up the trip of each one. Sorted maps gather the results,
 * so herds, days and feeds come out in order without sorting in SQL. The other two public
 * functions list the herds and operators that have unloads.
 */
#include "reports/ConsumoRodeos.h"

#include <utility>

#include <QMap>

#include "platform/db/Conexion.h"
#include "platform/db/Cursor.h"
#include "platform/db/Recordset.h"

namespace forrax::reports {

namespace {

// For 3 it gives "?, ?, ?". For 0 it gives an empty text, which would leave an empty IN list;
// leerConsumo returns before that can happen.
QString marcadores(qsizetype cantidad)
{
    return QStringList(cantidad, QStringLiteral("?")).join(QStringLiteral(", "));
}

// The kilograms read, real or suggested.
QString columnaKilos(const FiltroConsumo& f)
{
    return f.real ? QStringLiteral("kg_real") : QStringLiteral("kg_sug");
}

// One load of a trip: the feed as the tablet named it, its kilograms and the feed's dry matter.
struct CargaViaje {
    QString alimento;
    double kilos = 0;
    double ms = 0;
};

// What a trip loaded, and the sum of it that each unload's share is taken of.
struct ViajeCargado {
    // repartido turns true when the first unload of the trip is shared out, so that its feeds are
    // listed once.
    QVector<CargaViaje> cargas;
    double total = 0;
    bool repartido = false;
};

// The loads of every trip of the range, by trip.
QHash<qint64, ViajeCargado> cargasDelRango(db::Conexion& c, const FiltroConsumo& f, const QVariantList& rango)
{
    // The left join keeps a load whose feed is not in alimentos: its kilograms still belong to the
    // trip's total, and dropping them would enlarge the shares of the other feeds. The operator
    // filter is not applied to loads, because the whole trip is what gets shared.
    db::Cursor rs = c.stream(QStringLiteral("SELECT c.id_viaje AS id_viaje, c.descripcion AS alimento, c.%1 AS kilos, "
                                            "a.ms AS ms FROM lectura_viajes v JOIN lectura_carga c ON c.id_viaje = v.id "
                                            "LEFT JOIN alimentos a ON a.id = c.id_alim WHERE v.fecha >= ? AND v.fecha < ?")
                                 .arg(columnaKilos(f)),
                             rango);
    const int iViaje = rs.fieldIndex(QStringLiteral("id_viaje"));
    const int iAlimento = rs.fieldIndex(QStringLiteral("alimento"));
    const int iKilos = rs.fieldIndex(QStringLiteral("kilos"));
    const int iMs = rs.fieldIndex(QStringLiteral("ms"));
    QHash<qint64, ViajeCargado> viajes;
    while (rs.next()) {
        ViajeCargado& v = viajes[rs.value(iViaje).toLongLong()];
        const CargaViaje carga{rs.value(iAlimento).toString(), db::comoNumero(rs.value(iKilos)),
                               db::comoNumero(rs.value(iMs))};
        v.total += carga.kilos;
        v.cargas.append(carga);
    }
    return viajes;
}

// The unloads of the range to the filter's herds, by the filter's operator when it names one.
db::Cursor descargasDelRango(db::Conexion& c, const FiltroConsumo& f, QVariantList params)
{
    // params arrives by value with the two dates of the range and grows here in the order of the
    // question marks: dates, herds, operator.
    QString sql = QStringLiteral("SELECT d.id_viaje AS id_viaje, v.fecha AS fecha, d.descripcion AS rodeo, d.%1 AS kilos, "
                                 "d.cabezas AS cabezas FROM lectura_viajes v JOIN lectura_descarga d ON d.id_viaje = v.id "
                                 "WHERE v.fecha >= ? AND v.fecha < ? AND d.descripcion IN (%2)")
                      .arg(columnaKilos(f), marcadores(f.rodeos.size()));
    for (const QString& r : f.rodeos)
        params << r;
    if (f.operario != 0) {
        sql += QStringLiteral(" AND d.operario = ?");
        params << f.operario;
    }
    return c.stream(sql, params);
}

// Production by herd name. When a name repeats in rodeos, the last row read wins; a name that is
// absent reads as 0 in leerConsumo.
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
    // An operator can have been dispatched under several names; MAX settles on one of them, so
    // each id has a single row.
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
    const QVariantList rango{f.desde, f.hasta.addDays(1)};
    const QHash<QString, double> produccion = produccionDe(c, f.rodeos);
    // The loads must be complete before the first unload is read, since a share needs the total of
    // the whole trip.
    QHash<qint64, ViajeCargado> viajes = cargasDelRango(c, f, rango);
    db::Cursor rs = descargasDelRango(c, f, rango);

    // Herds and days in order, whatever order the engine gave them in.
    QMap<QString, QMap<QDate, DiaConsumo>> porRodeo;
    // Used as a sorted set of feed names; the bool means nothing.
    QMap<QString, bool> alimentos;
    const int iViaje = rs.fieldIndex(QStringLiteral("id_viaje"));
    const int iFecha = rs.fieldIndex(QStringLiteral("fecha"));
    const int iRodeo = rs.fieldIndex(QStringLiteral("rodeo"));
    const int iKilos = rs.fieldIndex(QStringLiteral("kilos"));
    const int iCabezas = rs.fieldIndex(QStringLiteral("cabezas"));
    while (rs.next()) {
        const auto viaje = viajes.find(rs.value(iViaje).toLongLong());
        // An unload of a trip without loads has nothing to share, and a total of 0 would be a
        // division by zero. The skip comes before the day is created, so such unloads add no empty
        // day.
        if (viaje == viajes.end() || viaje->total == 0)
            continue;
        const QString rodeo = rs.value(iRodeo).toString();
        const QDate fecha = db::comoFecha(rs.value(iFecha));
        DiaConsumo& dia = porRodeo[rodeo][fecha];
        dia.fecha = fecha;
        // The heads of a day are the highest of its unloads, not their sum: two unloads to the
        // same herd with 118 and 120 heads give 120.
        dia.cabezas = qMax(dia.cabezas, db::comoNumero(rs.value(iCabezas)));
        dia.produccion = produccion.value(rodeo);
        const double descarga = db::comoNumero(rs.value(iKilos));
        for (const CargaViaje& carga : viaje->cargas) {
            // With loads of 600 and 400 the total is 1000, and an unload of 250 receives 150 of
            // the first feed and 100 of the second, which add up to the 250 again.
            const double kilos = carga.kilos * descarga / viaje->total;
            // ms is a plain factor on the kilograms: 0.5 turns 150 into 75.
            const double kilosMs = kilos * carga.ms;
            // Added rather than set, because a feed can be loaded more than once in a trip and a
            // herd can be fed by several trips in a day.
            dia.kilos[carga.alimento] += kilos;
            dia.kilosMs[carga.alimento] += kilosMs;
            dia.totalKilos += kilos;
            dia.totalKilosMs += kilosMs;
        }
        // exchange returns the earlier value, so only the first shared unload of a trip adds its
        // feeds; later ones would repeat the same names. Feeds of trips with no unload to the
        // chosen herds never enter the list.
        if (!std::exchange(viaje->repartido, true))
            for (const CargaViaje& carga : viaje->cargas)
                alimentos.insert(carga.alimento, true);
    }
    consumo.alimentos = alimentos.keys();
    // The inner map is ordered by date, so copying its values gives the days in order.
    for (auto r = porRodeo.cbegin(); r != porRodeo.cend(); ++r)
        consumo.rodeos.append({r.key(), QVector<DiaConsumo>(r.value().cbegin(), r.value().cend())});
    return consumo;
}

}  // namespace forrax::reports
