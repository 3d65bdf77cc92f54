#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <QVector>

#include "trips/Viajes.h"

namespace forrax::trips {

// The trip sheet of a day's plan: each trip with the kilograms of every feed it loads,
// and under it the herds it unloads to with their part of each feed.

struct RodeoPlanilla {
    qint64 cabezas = 0;
    QString nombre{};
    double kg = 0;
    QVector<std::optional<double>> porAlimento{};  // whole kilograms; none where the trip loads no such feed
};

struct ViajePlanilla {
    QString hora{};
    QString receta{};
    QString escenario{};  // two trips of one ration at one time differ by it
    double kg = 0;
    QVector<std::optional<double>> porAlimento{};  // one per feed of the sheet
    QVector<RodeoPlanilla> rodeos{};
};

struct PlanillaViajes {
    QStringList alimentos{};  // in the order first met
    QVector<ViajePlanilla> viajes{};
    QVector<double> totales{};  // the day's kilograms of each feed
};

// The trips in the order given. A herd's part of a feed is the feed's whole kilograms in
// the herd's share of the trip's whole kilograms, rounded half to even.
PlanillaViajes planillaViajes(const QVector<Viaje>& viajes);

// Each herd once, in the order first met, with the heads of its first trip, its
// kilograms of each feed per head over all the trips, and their sum; a herd without
// heads shows 0 per head.
struct TotalRodeo {
    QString nombre{};
    qint64 cabezas = 0;
    QVector<double> porCabeza{};  // to two decimals
    double total = 0;             // the sum of the values shown
};
QVector<TotalRodeo> totalesPorRodeo(const PlanillaViajes& planilla);

}  // namespace forrax::trips
