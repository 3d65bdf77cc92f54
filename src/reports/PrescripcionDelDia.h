#pragma once

#include <utility>

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

namespace forrax::db {
class Conexion;
}

namespace forrax::reports {

// A trip recorded on a day under a prescription: that prescription and the scenario of the
// planned trip it followed there (kSinViajePlaneado when the prescription has no such trip).
struct Recorrido {
    static constexpr qint64 kSinViajePlaneado = -1;
    qint64 prescripcion = 0;
    qint64 escenario = kSinViajePlaneado;
};

// Where a day's prescribed kilograms come from. A day without a prescription counts nothing,
// neither prescribed nor real kilograms.
struct PrescripcionDelDia {
    qint64 prescripcion = 0;  // 0: none
    QSet<qint64> escenarios;  // the scenarios whose planned trips count
    bool operator==(const PrescripcionDelDia&) const = default;
};

// The one rule by which the start screen's chart, the missing trips and the prescribed
// against real report take a day's prescription, so that they show the same figures:
// - the prescription the day's trips were recorded under (the lowest id when they were
//   recorded under several), in the scenarios of the planned trips they followed there;
// - when no trip of the day was recorded under one, the prescription in force: the day's own
//   with the lowest id, else the one with the highest id of an earlier day;
// - a prescription none of whose planned trips was followed counts its first scenario: the
//   scenarios are alternatives of one feeding, never all fed;
// - no prescription at all when none is in force, whatever the day's trips were tagged with.
// `enRango` holds the prescriptions sent in the range as (day, id), `anterior` the highest id
// sent before it (0: none), `recorridos` the trips recorded under a prescription by day, and
// `primerEscenario` the first scenario of each prescription.
QVector<PrescripcionDelDia> prescripcionPorDia(const QDate& desde, const QDate& hasta,
                                               const QVector<std::pair<QDate, qint64>>& enRango, qint64 anterior,
                                               const QHash<QDate, QVector<Recorrido>>& recorridos,
                                               const QHash<qint64, qint64>& primerEscenario);

// The same, read from the database in a fixed number of statements whatever the range.
QVector<PrescripcionDelDia> prescripcionesDelRango(db::Conexion& conexion, const QDate& desde, const QDate& hasta);

// The day's prescribed kilograms, of each day of `dias`: the kilograms of the planned trips
// of the day's prescription in the day's scenarios, each trip as planned (its `kilos`), the
// figure every report gives for the day. A trip's feed lines need not weigh as much: a feed of
// a fixed quantity per head goes by the heads, not by the trip's kilograms. `receta`, when
// given, is matched with LIKE as typed. One statement.
QVector<double> kilosPrescriptosPorDia(db::Conexion& conexion, const QVector<PrescripcionDelDia>& dias,
                                       const QString& receta = {});

// The kilograms of one feed that a prescription's planned trips of one scenario and one
// recipe hold.
struct LineaPrescripta {
    qint64 escenario = 0;
    QString receta;
    QString alimento;
    double kilos = 0;
};

// The lines of the days' prescriptions, by prescription; `receta`, when given, is matched
// with LIKE as typed. One statement.
QHash<qint64, QVector<LineaPrescripta>> lineasPrescriptas(db::Conexion& conexion, const QVector<PrescripcionDelDia>& dias,
                                                          const QString& receta = {});

// What the day's prescription holds for the day: `hacer` takes each of its lines of the
// day's scenarios.
template <typename Hacer>
void lineasDelDia(const PrescripcionDelDia& dia, const QHash<qint64, QVector<LineaPrescripta>>& lineas, Hacer hacer)
{
    const auto suyas = dia.prescripcion == 0 ? lineas.cend() : lineas.constFind(dia.prescripcion);
    if (suyas == lineas.cend())
        return;
    for (const LineaPrescripta& l : *suyas)
        if (dia.escenarios.contains(l.escenario))
            hacer(l);
}

}  // namespace forrax::reports
