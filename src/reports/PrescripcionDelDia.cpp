/*
 * Decides which prescription and scenarios count for each day of a range, and reads the prescribed
 * kilograms that follow from that choice. `prescripcionesDelRango` gathers the ids, the recorded
 * trips and the scenarios, and hands them to `prescripcionPorDia`, which applies the rule without
 * touching the database. Its result goes to the two readers of kilograms, which query by the
 * distinct prescriptions. Place in the list stands for the date: entry i is the day `desde` plus
 * i, so no day may be left out.
 */
#include "reports/PrescripcionDelDia.h"

#include <algorithm>

#include <QStringList>

#include "platform/db/Conexion.h"
#include "platform/db/Cursor.h"
#include "platform/db/Recordset.h"

namespace forrax::reports {

namespace {

// One placeholder per value to bind: 3 gives "?, ?, ?".
QString marcadores(qsizetype cuantos)
{
    return QStringList(cuantos, QStringLiteral("?")).join(QStringLiteral(", "));
}

// The prescriptions the days take, each once, in increasing order.
QVariantList idsDe(const QVector<PrescripcionDelDia>& dias)
{
    QVector<qint64> ids;
    for (const PrescripcionDelDia& d : dias)
        if (d.prescripcion != 0)
            ids << d.prescripcion;
    // std::unique drops only neighbours that are equal, so the sort has to come first: 9, 7, 0, 9
    // ends as 7, 9, the 0 being left out above.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return {ids.begin(), ids.end()};
}

// The condition that keeps the planned trips of the days' prescriptions (`p` the alias of
// prescripcion_viajes), of the recipe when one is given; its values go to `params`.
QString deLosDias(const QVector<PrescripcionDelDia>& dias, const QString& receta, QVariantList& params)
{
    // Values bind by position: the ids go in first because their placeholders come first in the
    // condition, and the recipe after them. Whatever `params` held before is replaced.
    params = idsDe(dias);
    QString condicion = QStringLiteral("p.id_prescripcion IN (%1)").arg(marcadores(params.size()));
    if (!receta.isEmpty()) {
        condicion += QStringLiteral(" AND p.descripcion LIKE ?");
        params << receta;
    }
    return condicion;
}

}  // namespace

QVector<PrescripcionDelDia> prescripcionPorDia(const QDate& desde, const QDate& hasta,
                                               const QVector<std::pair<QDate, qint64>>& enRango, qint64 anterior,
                                               const QHash<QDate, QVector<Recorrido>>& recorridos,
                                               const QHash<qint64, qint64>& primerEscenario)
{
    QHash<QDate, std::pair<qint64, qint64>> delDia;  // day -> its lowest and highest id
    for (const auto& [dia, id] : enRango) {
        auto it = delDia.find(dia);
        if (it == delDia.end())
            delDia.insert(dia, {id, id});
        else
            *it = {std::min(it->first, id), std::max(it->second, id)};
    }
    QVector<PrescripcionDelDia> elegidas;
    qint64 antes = anterior;  // the highest id of the days before the one at hand
    // An invalid `desde` gives an empty list, and so does a `hasta` before it.
    for (QDate d = desde; d.isValid() && d <= hasta; d = d.addDays(1)) {
        const std::pair<qint64, qint64> propias = delDia.value(d, {0, 0});
        const qint64 enVigor = propias.first != 0 ? propias.first : antes;
        // Raised only after `enVigor` is taken, so the day's highest id serves the days after it.
        // With `anterior` 8, and 12 and 15 sent on Tuesday, 8 is in force on Monday, 12 on
        // Tuesday, and 15 on Wednesday if that day has none of its own.
        antes = std::max(antes, propias.second);
        PrescripcionDelDia dia;
        // Trips tagged with a prescription on a day none was in force yet (sent later, or
        // since cleared away) count nothing either.
        if (enVigor == 0) {
            // The empty entry is still appended, to keep the following days at their index.
            elegidas << dia;
            continue;
        }
        const QVector<Recorrido> suyos = recorridos.value(d);
        // Of trips recorded under 9 and 7 the day takes 7. The choice is known only once all its
        // trips are seen, so the scenarios are collected in a second pass, which leaves out those
        // followed under 9.
        for (const Recorrido& r : suyos)
            if (r.prescripcion != 0 && (dia.prescripcion == 0 || r.prescripcion < dia.prescripcion))
                dia.prescripcion = r.prescripcion;
        if (dia.prescripcion == 0)
            dia.prescripcion = enVigor;
        for (const Recorrido& r : suyos)
            if (r.prescripcion == dia.prescripcion && r.escenario != Recorrido::kSinViajePlaneado)
                dia.escenarios.insert(r.escenario);
        // Reached with no scenario when the day had no trips, or when none of them matched a
        // planned trip. A prescription without planned trips has no first scenario either: its set
        // stays empty and the day adds up to 0.
        if (dia.prescripcion != 0 && dia.escenarios.isEmpty() && primerEscenario.contains(dia.prescripcion))
            dia.escenarios.insert(primerEscenario.value(dia.prescripcion));
        elegidas << dia;
    }
    return elegidas;
}

QVector<PrescripcionDelDia> prescripcionesDelRango(db::Conexion& c, const QDate& desde, const QDate& hasta)
{
    QVector<std::pair<QDate, qint64>> enRango;
    // The upper bound is the day after `hasta`, excluded, so that a `fecha` with a time on the
    // last day still falls in the range.
    db::Cursor enviadas = c.stream(QStringLiteral("SELECT fecha, id FROM prescripcion WHERE fecha >= ? AND fecha < ?"),
                                   {desde, hasta.addDays(1)});
    while (enviadas.next())
        enRango.append({db::comoFecha(enviadas.value(0)), enviadas.value(1).toLongLong()});
    // MAX over no rows is NULL, which toLongLong turns into 0, the value that means none.
    const qint64 anterior = c.scalar(QStringLiteral("SELECT MAX(id) FROM prescripcion WHERE fecha < ?"), {desde}).toLongLong();

    // The planned trips the day's recorded trips followed, one row per day, prescription and
    // planned trip.
    QVector<std::pair<QDate, std::pair<qint64, qint64>>> seguidos;
    db::Cursor leidos = c.stream(QStringLiteral("SELECT fecha, id_pres, id_prg FROM lectura_viajes "
                                                "WHERE fecha >= ? AND fecha < ? AND id_pres <> 0 GROUP BY fecha, id_pres, id_prg"),
                                 {desde, hasta.addDays(1)});
    while (leidos.next())
        seguidos.append({db::comoFecha(leidos.value(0)), {leidos.value(1).toLongLong(), leidos.value(2).toLongLong()}});

    // The scenario of every planned trip of the prescriptions a day may take (those of the
    // range, the one before it, and those trips were recorded under), and each one's first.
    QVector<PrescripcionDelDia> candidatas;
    for (const auto& [dia, id] : std::as_const(enRango))
        candidatas.append(PrescripcionDelDia{id, {}});
    // The candidates are wrapped as days only because `idsDe` takes that type; it also drops an
    // `anterior` of 0 and the repeated ids.
    candidatas.append(PrescripcionDelDia{anterior, {}});
    for (const auto& [dia, seguido] : std::as_const(seguidos))
        candidatas.append(PrescripcionDelDia{seguido.first, {}});
    QHash<std::pair<qint64, qint64>, qint64> escenarioDe;
    QHash<qint64, qint64> primerEscenario;
    const QVariantList ids = idsDe(candidatas);
    if (!ids.isEmpty()) {
        db::Cursor planeados = c.stream(QStringLiteral("SELECT id_prescripcion, id_viaje, COALESCE(id_escenario, 0) "
                                                       "FROM prescripcion_viajes WHERE id_prescripcion IN (%1)")
                                            .arg(marcadores(ids.size())),
                                        ids);
        while (planeados.next()) {
            const qint64 pres = planeados.value(0).toLongLong();
            const qint64 escenario = planeados.value(2).toLongLong();
            escenarioDe.insert({pres, planeados.value(1).toLongLong()}, escenario);
            // The first scenario is the one with the lowest id. Planned trips without a scenario
            // were read as 0, so with scenarios 2, 0 and 1 the first is 0.
            const auto primero = primerEscenario.find(pres);
            if (primero == primerEscenario.end())
                primerEscenario.insert(pres, escenario);
            else
                *primero = std::min(*primero, escenario);
        }
    }
    QHash<QDate, QVector<Recorrido>> recorridos;
    // A trip whose pair of prescription and planned trip was not found gets -1, not 0, since 0 is
    // a scenario here. It still counts in choosing the day's prescription but adds no scenario.
    for (const auto& [dia, seguido] : std::as_const(seguidos))
        recorridos[dia].append({seguido.first, escenarioDe.value(seguido, Recorrido::kSinViajePlaneado)});
    return prescripcionPorDia(desde, hasta, enRango, anterior, recorridos, primerEscenario);
}

QVector<double> kilosPrescriptosPorDia(db::Conexion& c, const QVector<PrescripcionDelDia>& dias, const QString& receta)
{
    QVector<double> kilos(dias.size(), 0);
    QVariantList params;
    const QString condicion = deLosDias(dias, receta, params);
    if (params.isEmpty())
        return kilos;
    QHash<std::pair<qint64, qint64>, double> porEscenario;  // (prescription, scenario) -> kilograms
    db::Cursor rs = c.stream(QStringLiteral("SELECT p.id_prescripcion, COALESCE(p.id_escenario, 0), SUM(p.kilos) "
                                            "FROM prescripcion_viajes p WHERE %1 "
                                            "GROUP BY p.id_prescripcion, p.id_escenario")
                                 .arg(condicion),
                             params);
    // Added rather than assigned: the query groups by the raw column, so a NULL scenario and a 0
    // come as two rows that share the key 0.
    while (rs.next())
        porEscenario[{rs.value(0).toLongLong(), rs.value(1).toLongLong()}] += db::comoNumero(rs.value(2));
    // If prescription 7 holds 400 kg in scenario 1 and 300 kg in scenario 2, a day with only
    // scenario 1 gets 400 and a day with both gets 700. Days that share a prescription each get
    // its full figure, and a pair the recipe filter left out adds 0.
    for (int i = 0; i < dias.size(); ++i)
        for (const qint64 escenario : dias[i].escenarios)
            kilos[i] += porEscenario.value({dias[i].prescripcion, escenario});
    return kilos;
}

// Returns the lines of all the scenarios of each prescription, not just those a day counts: days
// may share a prescription and differ in scenarios, so `lineasDelDia` picks them day by day. A
// prescription without matching lines has no entry in the hash.
QHash<qint64, QVector<LineaPrescripta>> lineasPrescriptas(db::Conexion& c, const QVector<PrescripcionDelDia>& dias,
                                                          const QString& receta)
{
    QHash<qint64, QVector<LineaPrescripta>> lineas;
    QVariantList params;
    const QString condicion = deLosDias(dias, receta, params);
    if (params.isEmpty())
        return lineas;
    const QString sql = QStringLiteral("SELECT p.id_prescripcion AS pres, COALESCE(p.id_escenario, 0) AS escenario, "
                                       "p.descripcion AS receta, d.alimento AS alimento, SUM(d.kilos) AS kilos "
                                       "FROM prescripcion_viajes p JOIN prescripcion_detalle_alimentos d "
                                       "ON d.id_prescripcion = p.id_prescripcion AND d.id_viaje = p.id_viaje "
                                       "WHERE %1 GROUP BY p.id_prescripcion, p.id_escenario, p.descripcion, d.alimento")
                                .arg(condicion);
    db::Cursor rs = c.stream(sql, params);
    // The positions are looked up by alias once, before the loop, so the order of the selected
    // columns can change but their aliases cannot.
    const int pres = rs.fieldIndex(QStringLiteral("pres"));
    const int escenario = rs.fieldIndex(QStringLiteral("escenario"));
    const int recetaLeida = rs.fieldIndex(QStringLiteral("receta"));
    const int alimento = rs.fieldIndex(QStringLiteral("alimento"));
    const int kilos = rs.fieldIndex(QStringLiteral("kilos"));
    while (rs.next())
        lineas[rs.value(pres).toLongLong()].append({rs.value(escenario).toLongLong(), rs.value(recetaLeida).toString(),
                                                    rs.value(alimento).toString(), db::comoNumero(rs.value(kilos))});
    return lineas;
}

}  // namespace forrax::reports
