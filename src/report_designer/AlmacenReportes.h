#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "report_designer/DefinicionReporte.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::report_designer {

// The store of user-defined reports: what the designer, the report runner, the ribbon and
// the exchanges (text files, copies, the cloud) read and write. Every save is one
// transaction (it joins the caller's when one is open), so that no other workstation ever
// sees a report with only part of its rows. A name, filter name or type, or a chart,
// grouping or totals text longer than 255 characters is refused, naming it, before
// anything is written.

// The order of the top-level reports: the designer lists them by name, the ribbon by id.
// Sub-reports always come by name. Names are compared without regard to case, alike on
// both engines; reports of the same name come by id.
enum class OrdenReportes { PorNombre, PorId };

// The two levels the lists show: the top-level reports and their direct sub-reports.
std::vector<RamaReporte> arbolReportes(db::Conexion& conexion, OrdenReportes orden);
// The direct sub-reports of a report, by name.
std::vector<EntradaReporte> subreportes(db::Conexion& conexion, qint64 id);

// A report with every detail; none when no report has that id. A report without its rows
// of options reads with its options not stored.
std::optional<DefinicionReporte> leerReporte(db::Conexion& conexion, qint64 id);
// The report the runner opens for a ribbon entry: the one of that exact name, the lowest id
// when several share it.
std::optional<qint64> buscarReportePorNombre(db::Conexion& conexion, const QString& nombre);
// Whether another report (not `salvo`) already has that exact name.
bool nombreUsado(db::Conexion& conexion, const QString& nombre, std::optional<qint64> salvo = std::nullopt);

// Stores the definition as a new report under a new id (its `id` is not read), below
// `definicion.hijo` or at the top level, with every detail, and the given sub-reports under
// it, each under a new id of its own; returns the new report's id. The designer's new
// reports, the text-file import, paste and the cloud download all store through here.
// Reports have two levels: a parent that is a sub-report, or no longer stored, is refused.
qint64 guardarComoNuevo(db::Conexion& conexion, const DefinicionReporte& definicion,
                        const std::vector<DefinicionReporte>& subreportesNuevos = {});
// Writes the report's name and icon (its parent stays) and replaces all its details by the
// definition's. Raises an error, writing nothing, when the report is no longer stored.
void actualizarReporte(db::Conexion& conexion, const DefinicionReporte& definicion);
// Deletes the report, every report below it (at any depth, for reports stored by older
// versions under a sub-report), and all their details.
void eliminarReporte(db::Conexion& conexion, qint64 id);

}  // namespace forrax::report_designer
