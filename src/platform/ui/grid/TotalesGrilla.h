#pragma once

#include <functional>
#include <optional>

#include <QMap>
#include <QString>
#include <QVariant>
#include <QVector>

namespace forrax::ui {

class Columna;
class DatosGrilla;
class Fila;
class Registro;

inline const QString kTotalGeneral = QStringLiteral("TOTAL GENERAL");
inline const QString kTotalGrupal = QStringLiteral("TOTAL GRUPAL");

// How a column takes part in the totals.
enum class Marca { Ninguna, Suma, Promedio };

// The mark a report query gives a column in its alias: "'" sums it, "^" averages it;
// with both it is summed.
Marca marcaDe(const QString& caption);

// The numbers of one item over some records: their sum and how many there were.
struct Acumulado {
    double suma = 0;
    int cantidad = 0;
    // None when nothing was added up.
    std::optional<double> promedio() const;
};

// How the totals read and show numbers: the program's own reader and "#,##0.00".
struct NumerosTotales {
    std::function<QString(double)> mostrar;
    // A value stored as text ("1.234" from a query that formatted it); none when it is no number.
    std::function<std::optional<double>(const QString&)> leer;
};

// What one innermost group adds up to, read from the stored values of its records.
struct GrupoTotalizado {
    const Fila* grupo = nullptr;  // the group's row; valid while the totals are written
    QVector<Acumulado> items;     // by item index; only the marked items add up
    int filas = 0;                // the group's records
    const Registro* primero = nullptr;
    const Registro* ultimo = nullptr;
};

// What a grid totals: the mark of each item and how numbers read and show. A window
// whose group totals are more than sums and averages writes the total row itself.
struct ReglasTotales {
    QVector<Marca> marcas;  // by item index; items past the end are plain
    NumerosTotales numeros;
    // When set, the cells of each group's total row (bold and filed under its group by
    // the grid); otherwise the marks' sums and averages under "TOTAL GRUPAL".
    std::function<void(const GrupoTotalizado& grupo, Registro& total)> escribir;
    // Whether a change of grouping by the user makes the totals again by itself; a
    // window that decides first asks for them with ReportGrid::scheduleGroupTotals().
    bool alAgrupar = true;
    // An item worked out from the other numbers of its total row instead of added up, such
    // as a report's column of arithmetic over other columns: in the footer from the grand
    // totals, in a group's total row from that row's values. It gets the row's numbers by
    // item (none where an item holds no number, and for the calculated items not worked
    // out yet: they go in the order listed) and gives its own, none for an empty cell.
    struct Calculado {
        int item = 0;
        std::function<std::optional<double>(const QVector<std::optional<double>>& fila)> valor;
    };
    QVector<Calculado> calculados;
    // An averaged item whose footer divides its sum by a number of its own (such as the days
    // of a report's range) instead of by how many values it had; nothing with no values.
    QMap<int, double> divisoresPie;
    // How a total shows under the column of an item, where a window gives its columns
    // formats of their own; unset, every total shows as `numeros.mostrar` writes it.
    std::function<QString(int item, double total)> mostrarEn;

    Marca marca(int item) const { return marcas.value(item, Marca::Ninguna); }
    // The text of a total of an item, empty when there is no way to show it.
    QString texto(int item, double total) const;
    // The marks of captions such as "Real'" and "Promedio^", by column order.
    static ReglasTotales dePorCaptions(const QStringList& captions, NumerosTotales numeros);
};

// A repeated value of a total row as its group's text gives it: a text with "/" or ":"
// is a date or a time; a text whose leading number (read with a decimal point) is 1 or
// more is that number ("3 kg" is 3); any other text stays as it is ("0,5", "Corral 4").
QVariant valorRepetido(const QVariant& valor);

// The item that carries "TOTAL GRUPAL" in a total row of the marks: the first, unless
// the group's key lies there (the item last added to the grouping), then the second.
int itemEtiqueta(int itemAgrupado);

// The totals of a grid, one pass over its records each.
namespace TotalesGrilla {

// What the top-level records add up to, by item (group totals left out).
QVector<Acumulado> general(const DatosGrilla& datos, const ReglasTotales& reglas);
// The footer row: "TOTAL GENERAL" under the first column and every marked column's
// sum or average, right-aligned; an average over no value shows empty. Then the
// calculated items from those totals, right-aligned.
void escribirPie(DatosGrilla& datos, const ReglasTotales& reglas);

// Drops the group totals the grid holds; the rows show it at the next populate.
void quitar(DatosGrilla& datos);
// Appends a total row to every innermost group of the rows as built that has none
// (one pass over the rows, one record per group, in display order), its calculated
// items worked out last, and gives how many it added. The caller populates the grid
// again, which files each total at the end of its group.
int agregar(DatosGrilla& datos, const ReglasTotales& reglas);

}  // namespace TotalesGrilla

}  // namespace forrax::ui
