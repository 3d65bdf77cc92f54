#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace forrax::db {
class Conexion;
}

namespace forrax::reports {

// What the comparison of prescribed and loaded kilograms reads.
struct FiltroPrescriptoReal {
    QDate desde{};
    QDate hasta{};
    QString receta{};  // matched with LIKE, as typed; empty for every recipe
    bool porFecha = false;
};

// The kilograms of one feed under one recipe: of one day when compared by day, of the
// whole range otherwise (`dia` then null).
struct FilaPrescriptoReal {
    QDate dia{};
    QString receta{};
    QString alimento{};
    double prescriptos = 0;
    double reales = 0;
};

}  // namespace forrax::reports

// A row moves as its bytes: a month's report sorts and copies thousands of them.
Q_DECLARE_TYPEINFO(forrax::reports::FilaPrescriptoReal, Q_RELOCATABLE_TYPE);

namespace forrax::reports {

// Real minus prescribed in whole kilograms, and that difference in percent of the
// prescribed kilograms (0 when nothing was prescribed).
qint64 diferenciaKg(double prescriptos, double reales);
double porcentajeDiferencia(double prescriptos, double reales);

// The recipes the prescriptions sent, for the recipe filter.
QStringList recetasPrescriptas(db::Conexion& conexion);

// For every day of the range, the kilograms of each feed the day's prescription prescribes
// for the day (its scenarios as prescripcionPorDia decides), against what the wagons loaded
// that day, per recipe and feed (summed over the range unless compared by day); a day
// without a prescription counts nothing. Ordered by day, recipe and feed. A fixed number of
// statements whatever the range.
QVector<FilaPrescriptoReal> prescriptoVsReal(db::Conexion& conexion, const FiltroPrescriptoReal& filtro);

// What the comparison shows: its rows, and the prescribed kilograms of each day of the
// range from `desde` on (kilosPrescriptosPorDia, the recipe filter applied): what a day's
// total prescribes, the figure of the start screen's chart and of the missing trips. The
// day's feed rows need not add up to it: a feed of a fixed quantity per head goes by the
// heads, not by the trip's kilograms.
struct PrescriptoVsReal {
    QDate desde{};
    QVector<FilaPrescriptoReal> filas{};
    QVector<double> prescriptosPorDia{};
};
// Both, the days' prescriptions read once.
PrescriptoVsReal leerPrescriptoVsReal(db::Conexion& conexion, const FiltroPrescriptoReal& filtro);

// A day's totals, for the chart of the days.
struct TotalDia {
    double prescriptos = 0;
    double reales = 0;
};
// One total per day of the range, `prescriptos` the days' prescribed kilograms and the
// real kilograms what the day's rows add up to: 0 on a day without rows before the last day
// that has some, none after it.
QVector<std::optional<TotalDia>> totalesPorDia(const QDate& desde, const QDate& hasta,
                                               const QVector<FilaPrescriptoReal>& filas,
                                               const QVector<double>& prescriptos);

}  // namespace forrax::reports
