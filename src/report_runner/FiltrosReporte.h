#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "platform/db/Dialect.h"
#include "report_designer/DefinicionReporte.h"

namespace forrax::report_runner {

// The report window shows nine filter rows; a tenth filter of an option is not offered.
inline constexpr int kFilasDeFiltro = 9;
// The prompt of a filter row whose list has choices, and the one entry of an empty list.
inline const QString kSeleccione = QStringLiteral("Seleccione...");
inline const QString kNoExistenDatos = QStringLiteral("No Existen datos");
// The error of a value typed into a numeric filter that is no number.
inline constexpr int kFiltroNoNumerico = 13;

// A text filter puts its value inside the quotes of its condition; a numeric filter puts
// a number after its comparison.
enum class TipoFiltro { Texto, Numerico };

// A filter row of the window, in the order of the option's filters.
struct FiltroDeReporte {
    QString nombre;       // the row's caption
    TipoFiltro tipo = TipoFiltro::Texto;
    QString sqlOpciones;  // the query whose first column lists the choices; empty for none
    bool operator==(const FiltroDeReporte&) const = default;
};

// What fills a gap of a report text.
enum class Hueco {
    Ninguno,  // none: the piece is the author's own text
    Filtro,   // the value of filter row `numero`
    Desde,    // the first day of the date range
    Hasta,    // the last day of the date range
    Columna,  // the value of column `numero` of the row a drill-down is for
};

// A report text is the author's text cut where the chosen values go. The values are
// never written into the author's text and looked for again: a value that holds
// "filtro1", " desde " or "columna2" is only ever the value.
struct Trozo {
    QString texto;
    Hueco hueco = Hueco::Ninguno;
    int numero = 0;
    bool operator==(const Trozo&) const = default;
};
using TextoReporte = std::vector<Trozo>;

// An option made ready to run: its query and drill-down query with their gaps, the filter
// rows the window shows and the caption of its date group (none: the option has no date
// filter).
struct ConsultaPreparada {
    TextoReporte sql;
    TextoReporte subSql;  // empty when the option has no drill-down query
    std::vector<FiltroDeReporte> filtros;
    std::optional<QString> fechas;
};

// Cuts the option's texts where each of its first nine filters' conditions stands (every
// occurrence, in both texts):
//   a "Texto" condition keeps what comes up to its first quote and takes the row's value
//   inside the quotes (rodeo like 'ABC' -> rodeo like '<value>'); a condition without quotes
//   keeps what comes up to its comparison and takes the value as a quoted text;
//   a "Numerico" condition keeps what comes up to the end of its comparison ("<>", ">=",
//   "<=", ">", "<", "=") and takes the number after it (kilos > 100 -> kilos > <number>);
//   a "Fecha" condition keeps what comes up to its first date delimiter ("#" or "'") and
//   takes the first day there, then the last day after " and " when it is a "between"
//   (fecha between #01 01 2020# and #01 31 2020# -> fecha between #<desde># and #<hasta>#).
// Text and numeric filters take the window's rows in order; date filters share the one
// date group, captioned with the last one's name. A condition with no comparison (numeric)
// or no delimiter (date) stays in the text as written; its row or group is still shown.
// In both texts the day count datediff('d', #…#, #…#) takes the date range. In the
// drill-down text every word "columna" followed by a number takes that column's value of
// the row (columna12 is column 12).
ConsultaPreparada prepararConsulta(const report_designer::OpcionReporte& opcion);

// What the user chose: the text of each filter row by row (a row left out, empty or
// showing "Seleccione..." chose nothing) and the date range.
struct ValoresElegidos {
    QStringList filtros;
    QDate desde;
    QDate hasta;
};

// The first numeric filter row whose text is no number as numbers are typed in the program
// (with either mark for the decimal point, or grouped as the locale writes them: "1.234,5"
// is refused where "." is the decimal point); none when every one holds a number or chose
// nothing.
std::optional<int> filtroNoNumerico(const ConsultaPreparada& consulta, const ValoresElegidos& valores);

// The option's query with the chosen values in, in the old program's SQL: it goes to the
// engine through db::ConsultaUsuario (whose translation makes every literal the engine's,
// doubling quotes, and backslashes for the server). A text value goes in as a quoted text,
// a text filter with nothing chosen as "%"; a numeric value only as a number (a typed
// text that is no number raises kFiltroNoNumerico naming the filter), with nothing chosen
// as 0; a day as a date. The column pass runs the same text with nothing chosen.
QString textoConsulta(const ConsultaPreparada& consulta, const ValoresElegidos& valores, const db::Dialect& dialect);

// The drill-down query for one row of the result (its values by column, as the engine
// returned them): "columna"+n takes the row's value n as a literal of its kind (a quoted
// text, a number, a date, Null). Raises an error naming the column when the row has no
// column n. Empty when the option has no drill-down query.
QString textoDetalle(const ConsultaPreparada& consulta, const ValoresElegidos& valores, const QVector<QVariant>& fila,
                     const db::Dialect& dialect);

}  // namespace forrax::report_runner
