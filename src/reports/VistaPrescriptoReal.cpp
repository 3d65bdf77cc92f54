/*
 * Shows prescribed against real kilograms as a grid with group totals and a footer, and as a chart
 * with two series. The grid's cells and its group totals pass through escribirKilos, so difference
 * and percent are always worked out from the pair of sums at hand and never added up. Prescribed
 * totals of whole days come from prescriptosPorDia instead of the rows, both in a day's group and
 * in the footer. The total rules are handed to the grid as callbacks, which keep their own copies
 * of the day figures.
 */
#include "reports/VistaPrescriptoReal.h"

#include <cmath>

#include "core/Formato.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/ListaRegistros.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::reports {

namespace {

// One grid column: the record item it reads, its heading and its width. The headings are also the
// keys by which the footer code finds the columns, so a change here must be made there too.
struct ColumnaInfter {
    int item;
    const char* caption;
    int ancho;
};
constexpr ColumnaInfter kColumnas[] = {
    {col_infter::Fecha, "Fecha", 50},
    {col_infter::Receta, "Receta", 100},
    {col_infter::Alimento, "Alimento", 100},
    {col_infter::Prescriptos, "Kilos Prescriptos", 40},
    {col_infter::Reales, "Kilos Reales", 40},
    {col_infter::Diferencia, "Diferencia", 40},
    {col_infter::Porcentaje, "% Diferencia", 40},
};

// Kilograms in whole units, percents with two decimals.
QString textoKg(double valor)
{
    return core::formatoNumero(valor, 0);
}

QString textoPorcentaje(double valor)
{
    return core::formatoNumero(valor, 2);
}

// Sets the number as the cell's value and the formatted text as its caption, so that rounding for
// display does not alter the value.
void numero(ui::Item& celda, double valor, const QString& texto)
{
    celda.setValue(valor);
    celda.setCaption(texto);
}

// The kilograms of a row and their difference, in its cells.
void escribirKilos(ui::Registro& r, double prescriptos, double reales)
{
    numero(*r.item(col_infter::Prescriptos), prescriptos, textoKg(prescriptos));
    numero(*r.item(col_infter::Reales), reales, textoKg(reales));
    // The difference comes as a whole number of kilograms, while the percent below is taken from
    // the unrounded pair and not from this difference.
    const qint64 diferencia = diferenciaKg(prescriptos, reales);
    numero(*r.item(col_infter::Diferencia), double(diferencia), textoKg(double(diferencia)));
    const double porcentaje = porcentajeDiferencia(prescriptos, reales);
    numero(*r.item(col_infter::Porcentaje), porcentaje, textoPorcentaje(porcentaje));
}

// Group keys are the values of the cells: dates in the "Fecha" column, text in the recipe and feed
// columns. Dates need the program's format to read like the captions.
QString textoClave(const QVariant& clave)
{
    return clave.typeId() == QMetaType::QDate ? core::formatoFecha(clave.toDate()) : clave.toString();
}

// Where a group's total says what it totals: the recipe, else the feed, else the day,
// whichever the grid shows and does not group by.
int itemEtiqueta(const ui::ReportGrid& grilla)
{
    // An item without a column leaves `libre` false and is passed over, as is one the grid groups
    // by. Grouped by recipe, for instance, the label goes to the feed column.
    for (const int item : {col_infter::Receta, col_infter::Alimento, col_infter::Fecha}) {
        bool libre = false;
        for (int i = 0; i < grilla.columnCount(); ++i)
            if (grilla.column(i)->itemIndex() == item)
                libre = !grilla.groupOrder().contains(grilla.column(i));
        if (libre)
            return item;
    }
    // Every candidate is hidden or grouped by; the caller then writes the total without a label.
    return -1;
}

}  // namespace

void llenarPrescriptoReal(ui::ReportGrid& grilla, const PrescriptoVsReal& datos, bool porFecha)
{
    const QVector<FilaPrescriptoReal>& filas = datos.filas;
    grilla.clearColumns();
    grilla.clearRecords();
    grilla.clearGroupOrder();
    for (const ColumnaInfter& c : kColumnas) {
        // Only the column is left out when not comparing by day. The records keep their "Fecha"
        // item, so the col_infter indexes stay the same in both modes.
        if (c.item == col_infter::Fecha && !porFecha)
            continue;
        ui::Columna* columna = grilla.addColumn(c.item, QString::fromUtf8(c.caption), c.ancho);
        // Relies on the order of the enum: from Prescriptos onwards the items are numbers.
        if (c.item >= col_infter::Prescriptos)
            columna->setAlignment(Qt::AlignRight);
    }
    grilla.records().reserve(int(filas.size()));
    for (const FilaPrescriptoReal& f : filas) {
        ui::Registro& r = *grilla.records().add();
        // All seven items must exist before any is reached by its index, even the "Fecha" one that
        // stays empty over a range.
        for (int i = 0; i < col_infter::Cantidad; ++i)
            r.addItem();
        if (porFecha) {
            r.item(col_infter::Fecha)->setValue(f.dia);
            r.item(col_infter::Fecha)->setCaption(core::formatoFecha(f.dia));
        }
        r.item(col_infter::Receta)->setValue(f.receta);
        r.item(col_infter::Alimento)->setValue(f.alimento);
        escribirKilos(r, f.prescriptos, f.reales);
    }

    // The kilograms add up; a total's difference and percent follow from its sums.
    ui::ReglasTotales reglas;
    // One mark per item, none by default; only the two kilogram items are summed.
    reglas.marcas = QVector<ui::Marca>(col_infter::Cantidad, ui::Marca::Ninguna);
    reglas.marcas[col_infter::Prescriptos] = ui::Marca::Suma;
    reglas.marcas[col_infter::Reales] = ui::Marca::Suma;
    // Writer and reader of numbers go together: the first is the same whole-kilogram format the
    // cells use, the second parses text back to a number.
    reglas.numeros.mostrar = textoKg;
    reglas.numeros.leer = [](const QString& t) { return core::leerNumeroTecleado(t); };
    // The rules live on in the grid after this function returns, so the day figures and their
    // start are captured by value. The grid itself is captured by reference because its columns
    // and grouping are looked up when a total is written.
    reglas.escribir = [&grilla, desde = datos.desde, dias = datos.prescriptosPorDia](const ui::GrupoTotalizado& g,
                                                                                      ui::Registro& total) {
        for (int i = 0; i < col_infter::Cantidad; ++i)
            total.addItem();
        if (const int etiqueta = itemEtiqueta(grilla); etiqueta >= 0)
            total.item(etiqueta)->setValue(QStringLiteral("%1 - %2").arg(ui::kTotalGrupal, textoClave(g.grupo->groupKey())));
        // A day's group, not a day within another group, prescribes the day's kilograms.
        const ui::Columna* columna = g.grupo->groupColumn();
        // Only an outermost group by date stands for the whole day; a day inside a recipe group
        // covers part of it and uses the sum of its rows. The day's figure is found by its
        // distance from `desde`: the third day of the range reads position 2.
        const bool unDia = g.grupo->depth() == 0 && columna && columna->itemIndex() == col_infter::Fecha;
        const double prescriptos = unDia ? dias.value(desde.daysTo(g.grupo->groupKey().toDate()))
                                         : g.items[col_infter::Prescriptos].suma;
        escribirKilos(total, prescriptos, g.items[col_infter::Reales].suma);
    };
    // Over the range each row already sums its days: its groups get no totals.
    reglas.alAgrupar = porFecha;
    grilla.setTotals(std::move(reglas));

    // The footer's prescribed total adds the days' own figures, while the real total adds the
    // rows.
    double prescriptos = 0;
    for (const double kilos : datos.prescriptosPorDia)
        prescriptos += kilos;
    double reales = 0;
    for (const FilaPrescriptoReal& f : filas)
        reales += f.reales;
    grilla.setFooterVisible(true);
    // Must come before the footer texts below, which replace what the grid worked out. "Kilos
    // Reales" is not among them and keeps the grid's own total.
    grilla.updateFooterTotals();
    // This column exists only when comparing by day, hence the check; the columns looked up below
    // are added in both modes.
    if (ui::Columna* fecha = grilla.findColumn(QStringLiteral("Fecha")))
        fecha->setFooterText({});
    grilla.findColumn(QStringLiteral("Receta"))->setFooterText(QStringLiteral("Consumo total"));
    const qint64 diferencia = diferenciaKg(prescriptos, reales);
    // These three cannot be left to a plain sum of the column: the prescribed total comes from the
    // days, and the other two follow from both totals.
    for (const auto& [caption, texto] :
         {std::pair{QStringLiteral("Kilos Prescriptos"), textoKg(prescriptos)},
          std::pair{QStringLiteral("Diferencia"), textoKg(double(diferencia))},
          std::pair{QStringLiteral("% Diferencia"), textoPorcentaje(porcentajeDiferencia(prescriptos, reales))}}) {
        ui::Columna* c = grilla.findColumn(caption);
        c->setFooterText(texto);
        c->setFooterAlignment(Qt::AlignRight);
    }
    grilla.populate();
}

chart::ChartDesign graficoPrescriptoReal(const QDate& hasta, const PrescriptoVsReal& datos)
{
    const QDate& desde = datos.desde;
    chart::ChartDesign design;
    design.title = QStringLiteral("Comparativo - Desde: %1 Hasta: %2").arg(core::formatoFecha(desde), core::formatoFecha(hasta));
    design.x.title = QStringLiteral("Fecha");
    design.y.title = QStringLiteral("Escala en Kilos");
    design.locale = core::localePrograma();
    chart::Series prescriptos{.name = QStringLiteral("Kilos Prescriptos"), .color = QColor(QRgb(0x0000FF))};
    chart::Series reales{.name = QStringLiteral("Kilos Reales"), .color = QColor(QRgb(0xFF0000))};
    const QVector<std::optional<TotalDia>> totales = totalesPorDia(desde, hasta, datos.filas, datos.prescriptosPorDia);
    // A day without a total keeps its label but adds no point, so the later days stay at their own
    // x.
    for (int i = 0; i < totales.size(); ++i) {
        design.labels << core::formatoFecha(desde.addDays(i));
        if (!totales[i])
            continue;
        // Points carry whole kilograms: 1249.5 is drawn at 1250.
        prescriptos.points.append({double(i), double(std::llround(totales[i]->prescriptos))});
        reales.points.append({double(i), double(std::llround(totales[i]->reales))});
    }
    design.series = {prescriptos, reales};
    return design;
}

}  // namespace forrax::reports
