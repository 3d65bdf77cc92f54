#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "report_runner/ColumnasReporte.h"

namespace forrax::report_runner {

// The chart types of a report window, in the order its list offers them.
inline const QStringList kTiposDeGrafico = {QStringLiteral("Lineas"), QStringLiteral("Barras"), QStringLiteral("Torta")};

// What a report's chart shows: one label per place and, per value column chosen, one
// value per label.
struct DatosGrafico {
    QStringList etiquetas;
    std::vector<QDate> dias;  // the day of each label when the places are days, else empty
    std::vector<QVector<double>> valores;  // by chosen column, one per label
};

// The chart of a result: its places come from the category column (the grouping column,
// or the first column when nothing is grouped). When that column's name holds "fecha",
// the places are the days of the window's range, each with the rows of its day (0 for a
// day without rows). Otherwise, grouped, one place per value in the order of the grid's
// groups (numbers and days by value, then texts); not grouped, one place per run of
// consecutive rows with the same value. A place of a day is named as the grid shows it. A
// place's value sums its rows' values of the column, or averages them for an averaged
// column; a value that is no number counts as none. An expression column's is the value
// its group's total row shows: the expression worked out over the place's totals.
DatosGrafico datosGrafico(const std::vector<ColumnaReporte>& columnas, const QVector<QVector<QVariant>>& filas,
                          std::optional<int> agrupada, const std::vector<int>& series, const QDate& desde,
                          const QDate& hasta);

}  // namespace forrax::report_runner
