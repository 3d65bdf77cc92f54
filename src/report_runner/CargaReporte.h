#pragma once

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "platform/db/ConsultaUsuario.h"
#include "platform/db/Dialect.h"
#include "report_designer/DefinicionReporte.h"
#include "report_runner/AgrupaReporte.h"
#include "report_runner/ColumnasReporte.h"
#include "report_runner/FiltrosReporte.h"

namespace forrax::report_runner {

// The first entry of the grouping list: the result is not grouped.
inline const QString kSinAgrupar = QStringLiteral("Sin Agrupar");

// An option button of the report window: the option's number (0 to 2) and its caption.
struct BotonOpcion {
    int numero = 0;
    QString nombre;
    bool operator==(const BotonOpcion&) const = default;
};

// The options a report offers: those stored with a name, in order.
std::vector<BotonOpcion> opcionesVisibles(const report_designer::DefinicionReporte& reporte);

// The option a window opens on: the saved one when the report offers it, else the first
// offered; none when the report offers no option.
std::optional<int> opcionInicial(const std::vector<BotonOpcion>& opciones, std::optional<int> guardada);

// A filter row's choice list: its entries and the text the row shows.
struct ListaFiltro {
    QStringList entradas;
    QString texto;
    bool operator==(const ListaFiltro&) const = default;
};

// The list of a filter row from the values its choice query gave: the values with the
// prompt "Seleccione...", or the single entry "No Existen datos" when there are none.
ListaFiltro listaDeFiltro(const QStringList& valores);

// The values of a filter's choice query: its first column, as text, in order.
QStringList valoresDeFiltro(db::ConsultaUsuario& consulta, const QString& sql);

// The folder of the data folder that holds the report windows' settings files, apart from
// the program's own settings, so that no report's name can stand for one of them.
inline const QString kCarpetaSeteosReportes = QStringLiteral("Seteos_Reportes");

// The settings file of a report window: in that folder, named after the window's caption
// with every character a file name cannot hold (a path separator, a reserved character
// of either system, a control character, a leading dot, a trailing dot or blank) replaced
// by "_", "_" before a device's name ("CON", "LPT1"), cut to a length any system takes.
QString archivoDeSeteos(const QString& carpeta, const QString& titulo);

// The option saved in a settings file: its first line "op0", "op1" or "op2"; none for
// anything else or an empty file. A missing file is created empty (and its folder); one
// that is there but cannot be read raises AppError 75.
std::optional<int> leerSeteos(const QString& ruta);

// Writes the option into the settings file ("op0" … "op2" and a line break; empty for none).
void guardarSeteos(const QString& ruta, std::optional<int> opcion);

// The rows of a listing whose expression column could not be worked out (a division by
// zero, an empty column): that cell stays empty and the row is listed. By column: its
// caption, how many rows, and why the first of them could not.
struct CeldasSinValor {
    QString columna;
    int filas = 0;
    QString motivo;
    bool operator==(const CeldasSinValor&) const = default;
};

// What a window says once a listing is read: a line for each such column; empty when
// every cell had its value.
QString avisoSinValor(const std::vector<CeldasSinValor>& celdas);

// A report's result as the grid shows it.
struct ResultadoReporte {
    std::vector<ColumnaReporte> columnas;
    QVector<QVector<QVariant>> filas;
    bool recortada = false;  // the query gave more rows than the grid keeps
    std::vector<CeldasSinValor> sinValor;  // in column order
};

// The drill-down rows of one row of the result (its values as the engine returned them),
// read on the read-only path; none when the option has no drill-down query.
QVector<QVector<QVariant>> filasDeDetalle(db::ConsultaUsuario& consulta, const ConsultaPreparada& preparada,
                                          const ValoresElegidos& valores, const QVector<QVariant>& fila,
                                          const db::Dialect& dialect);

// An option run on the read-only path with the chosen values, its rows read a part at a
// time, so that a window shows the first ones while the rest is still read: merged by
// the option's grouping rows when it has any, each expression column worked out. While
// it reads, its consulta's session runs nothing else (see db::LecturaUsuario).
class LecturaReporte {
public:
    // Runs the query; raises the engine's error.
    LecturaReporte(db::ConsultaUsuario& consulta, const report_designer::OpcionReporte& opcion,
                   const ConsultaPreparada& preparada, const ValoresElegidos& valores, const db::Dialect& dialect);

    const std::vector<ColumnaReporte>& columnas() const { return columnas_; }
    // Each row has drill-down rows to read when it is opened: the option has a drill-down
    // query and its rows are not merged.
    bool conDetalle() const { return conDetalle_; }
    // The report's next rows from at most `cuantas` more rows of the query (a merged row
    // comes when its group ends); raises the engine's error. An expression cell that
    // cannot be worked out for its row stays empty and counts in sinValor().
    QVector<QVector<QVariant>> siguientes(int cuantas);
    // Every row has been handed over.
    bool terminada() const { return terminada_; }
    bool recortada() const { return lectura_.recortada(); }
    // The expression cells left empty so far, in column order.
    std::vector<CeldasSinValor> sinValor() const;

private:
    db::LecturaUsuario lectura_;
    std::vector<ColumnaReporte> columnas_;
    std::shared_ptr<std::map<int, CeldasSinValor>> sinValor_;  // by column; shared with evaluar_
    Evaluador evaluar_;
    FilasAgrupadas fusion_;
    bool conDetalle_ = false;
    bool terminada_ = false;
};

// Runs an option on the read-only path with the chosen values and reads all its rows as
// LecturaReporte gives them. Raises the engine's error.
ResultadoReporte ejecutarReporte(db::ConsultaUsuario& consulta, const report_designer::OpcionReporte& opcion,
                                 const ConsultaPreparada& preparada, const ValoresElegidos& valores,
                                 const db::Dialect& dialect);

// The columns of an option's result before it runs: the column pass runs its query with
// nothing chosen and reads only the description of the result.
std::vector<ColumnaReporte> columnasDeOpcion(db::ConsultaUsuario& consulta, const report_designer::OpcionReporte& opcion,
                                             const ConsultaPreparada& preparada, const ValoresElegidos& valores,
                                             const db::Dialect& dialect);

// The grid's captions for the columns: a summed column's name ends in "'", an averaged
// one's in "^", so that the grid totals them.
QStringList captionsDeGrilla(const std::vector<ColumnaReporte>& columnas);

// A filter row as the print title names it: its label and what it shows.
struct FiltroElegido {
    QString nombre;
    QString texto;
};

// The title a printout of the grid carries: the report's name; with the date group shown,
// " - Desde: " and " Hasta: " with the range's days; then a line for each filter row that
// chose something (neither empty nor "Seleccione..."): its label, a blank and its value.
QString tituloDeImpresion(const QString& reporte, const std::optional<std::pair<QDate, QDate>>& fechas,
                          const std::vector<FiltroElegido>& filtros);

// The day a row of the result drills into: the value of the first column named "fecha"
// (in any letter case) read as a date, or `hoy` when no column is so named. Raises an
// error when the row's value there is no date.
QDate diaDeFila(const QStringList& titulos, const QVector<QVariant>& fila, const QDate& hoy);

}  // namespace forrax::report_runner
