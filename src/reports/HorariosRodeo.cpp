/*
 * Lists when each herd was unloaded, numbering a day's unloads as trips from 1. horariosDeRodeos
 * reads all the herds in one query ordered by herd, day and time, splits the rows into one list
 * per herd and hands each to numerarPorDia, which relies on that order. The result has one list
 * per requested herd, in the order asked, possibly empty.
 */
#include "reports/HorariosRodeo.h"

#include <algorithm>

#include <QHash>

#include "platform/db/Conexion.h"

namespace forrax::reports {

// Compares only with the previous entry, so a day's unloads must be adjacent: three on one day and
// two on the next give 1, 2, 3, 1, 2.
QVector<Descarga> numerarPorDia(const QVector<std::pair<QDate, QTime>>& descargas)
{
    QVector<Descarga> numeradas;
    numeradas.reserve(descargas.size());
    for (const auto& [dia, hora] : descargas) {
        const bool mismoDia = !numeradas.isEmpty() && numeradas.last().dia == dia;
        numeradas.append({dia, mismoDia ? numeradas.last().viaje + 1 : 1, hora});
    }
    return numeradas;
}

int maximoViajes(const QVector<Descarga>& descargas)
{
    int maximo = 0;
    for (const Descarga& d : descargas)
        maximo = std::max(maximo, d.viaje);
    return maximo;
}

// 7:05 gives "0705"; an invalid time gives an empty text.
QString textoHora(const QTime& hora)
{
    return hora.isValid() ? hora.toString(QStringLiteral("HHmm")) : QString();
}

QStringList descripciones(db::Conexion& c, const QString& tabla)
{
    QStringList textos;
    // A placeholder cannot stand for a table name, hence the text substitution; `tabla` must be a
    // name fixed in code.
    for (db::Recordset rs = c.query(QStringLiteral("SELECT DISTINCT descripcion FROM %1 WHERE descripcion IS NOT NULL "
                                                   "ORDER BY descripcion")
                                        .arg(tabla));
         !rs.eof(); rs.MoveNext())
        textos << rs[QStringLiteral("descripcion")].toString();
    return textos;
}

QStringList rodeosDescargados(db::Conexion& c)
{
    return descripciones(c, QStringLiteral("lectura_descarga"));
}

QVector<QVector<Descarga>> horariosDeRodeos(db::Conexion& c, const QDate& desde, const QDate& hasta,
                                            const QStringList& rodeos)
{
    QVector<QVector<std::pair<QDate, QTime>>> porRodeo(rodeos.size());
    // An IN list without values is not standard SQL, so no herds means no query and an empty
    // result.
    if (!rodeos.isEmpty()) {
        // The upper bound is the day after `hasta`, itself excluded, so the last day counts whole
        // even if the date carries a time.
        QVariantList params{desde, hasta.addDays(1)};
        for (const QString& r : rodeos)
            params << r;
        db::Recordset rs = c.query(
            QStringLiteral("SELECT d.descripcion AS rodeo, v.fecha AS fecha, d.hora AS hora FROM lectura_viajes v "
                           "JOIN lectura_descarga d ON d.id_viaje = v.id WHERE v.fecha >= ? AND v.fecha < ? "
                           "AND d.descripcion IN (%1) ORDER BY d.descripcion, v.fecha, d.hora")
                .arg(QStringList(rodeos.size(), QStringLiteral("?")).join(QLatin1Char(','))),
            params);
        QHash<QString, int> lugar;
        // Filled backwards so that a repeated name keeps its first place: with A, B, A the rows of
        // A go to list 0 and list 2 stays empty.
        for (int i = rodeos.size() - 1; i >= 0; --i)
            lugar.insert(rodeos[i], i);
        for (; !rs.eof(); rs.MoveNext())
            porRodeo[lugar.value(rs[QStringLiteral("rodeo")].toString())].append(
                {db::comoFecha(rs[QStringLiteral("fecha")]), db::comoHora(rs[QStringLiteral("hora")])});
    }
    QVector<QVector<Descarga>> horarios;
    for (const auto& descargas : porRodeo)
        horarios << numerarPorDia(descargas);
    return horarios;
}

}  // namespace forrax::reports
