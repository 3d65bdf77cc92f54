#pragma once

#include <optional>

#include <QtGlobal>

namespace forrax::db {
class Conexion;
}

namespace forrax::report_designer {

// Copy and paste of reports in the designer's tree. Stores, in one transaction, a copy of
// the report `origen` as it stands now (name, icon, options with their filters and
// drill-down queries, chart, grouping and totals; not its sub-reports) under `padre`, or
// at the top level; returns the copy's new id, or none, storing nothing, when `origen` is
// no longer stored.
std::optional<qint64> pegarReporte(db::Conexion& conexion, qint64 origen, std::optional<qint64> padre);

}  // namespace forrax::report_designer
