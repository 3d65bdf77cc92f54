#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

namespace forrax::report_designer {

// A report has three options (the designer's tabs "Opcion 1" to "Opcion 3", numbered 0 to 2)
// and each option ten filter slots.
inline constexpr int kOpcionesPorReporte = 3;
inline constexpr int kFiltrosPorOpcion = 10;

// One filter slot of an option. Its four texts always travel together.
struct FiltroOpcion {
    QString nombre;     // empty: the slot is not in use
    QString tipo;       // "Fecha", "Texto" or "Numerico"
    QString reemplazo;  // the text of the option's SQL that the chosen value replaces
    QString sql;        // the SQL that lists the filter's choices

    bool enUso() const { return !nombre.isEmpty(); }
    bool operator==(const FiltroOpcion&) const = default;
};

// A row of an option's chart: the chart type, "X" (the categories) or "Y" (a series), and
// the column of the option's query it names.
struct FilaGrafico {
    QString tipoGrafico;  // "Lineas", "Barras" or "Torta"
    QString eje;
    QString campo;

    bool operator==(const FilaGrafico&) const = default;
};

// A column of an option's grouping: "agrupa" groups the rows by its values, otherwise the
// way it is totalled in a group ("Suma", "Promedia").
struct FilaAgrupa {
    QString campo;
    QString operacion;

    bool operator==(const FilaAgrupa&) const = default;
};

// The automatic total of one value column: its position in the query's result (from 0),
// its name and "Suma", "Promedia", empty for none, or an expression of the report runner.
struct FilaTotaliza {
    int idCampo = 0;
    QString campo;
    QString operacion;

    bool operator==(const FilaTotaliza&) const = default;
};

// One option of a report. `guardada` says whether the option has its row of texts (the
// designer stores only the options that have an SQL text); its chart, grouping and totals
// rows are kept whatever it says.
struct OpcionReporte {
    bool guardada = false;
    QString nombre;
    QString sql;
    std::array<FiltroOpcion, kFiltrosPorOpcion> filtros;
    QString subSql;  // the drill-down query, run for the rows under a double-clicked row
    std::vector<FilaGrafico> grafico;
    std::vector<FilaAgrupa> agrupa;  // in the order of the query's columns
    std::vector<FilaTotaliza> totaliza;

    bool operator==(const OpcionReporte&) const = default;
};

// A whole report definition as stored.
struct DefinicionReporte {
    qint64 id = 0;  // 0 for a report not stored yet
    QString nombre;
    int icono = 0;               // the 1-based position of its icon in the designer's list
    std::optional<qint64> hijo;  // the parent report's id; none for a top-level report
    std::array<OpcionReporte, kOpcionesPorReporte> opciones;  // by option number

    bool operator==(const DefinicionReporte&) const = default;
};

// A report as the lists show it.
struct EntradaReporte {
    qint64 id = 0;
    QString nombre;
    int icono = 0;
    std::optional<qint64> hijo;

    bool operator==(const EntradaReporte&) const = default;
};

// A top-level report with its direct sub-reports, by name.
struct RamaReporte {
    EntradaReporte reporte;
    std::vector<EntradaReporte> subreportes;
};

// A column of a report query whose alias holds "'", "^" or "~" is a value column: it is
// offered for totals and as a chart series; every other column is a category column.
bool esColumnaDeValor(const QString& columna);

}  // namespace forrax::report_designer
