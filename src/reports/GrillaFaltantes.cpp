/*
 * Builds the missing-trips grid as a tree, days holding trips and trips holding their
 * prescription's detail, and the chart of the same days. llenarFaltantes remakes the columns
 * through columnasFaltantes and then adds the rows; agregarDetalle hangs its sections under a
 * single trip. Items are matched to columns by position, so day and trip rows must add them in the
 * order of col_faltantes, with blanks where there is nothing to show. The day totals come ready in
 * DiaFaltantes and are not summed here.
 */
#include "reports/GrillaFaltantes.h"

#include "core/Formato.h"
#include "platform/chart/ChartDesign.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::reports {

namespace {

// Its three bytes are equal, so it is the same grey read as RGB or as BGR.
constexpr quint32 kGrisDia = 0xE0E0E0;

struct DefColumna {
    int item;
    const char* caption;
    int ancho;
    Qt::Alignment alineacion;
};

const DefColumna kColumnas[] = {
    {col_faltantes::Fecha, "Fecha / Prescripcion", 50, Qt::AlignLeft},
    {col_faltantes::Viaje, "Viaje", 50, Qt::AlignLeft},
    {col_faltantes::Receta, "Receta", 100, Qt::AlignLeft},
    {col_faltantes::Turno, "Turno", 50, Qt::AlignRight},
    {col_faltantes::Escenario, "Escenario", 50, Qt::AlignRight},
    {col_faltantes::KgPrescriptos, "Kg Prescriptos", 100, Qt::AlignRight},
    {col_faltantes::KgCarga, "Kg Reales (Carga)", 100, Qt::AlignRight},
    {col_faltantes::KgDescarga, "Kg Reales (Descarga)", 100, Qt::AlignRight},
    {col_faltantes::IdEscenario, "id escenario", 10, Qt::AlignRight},
};

// A kilogram cell: the number as its value, shown "#,##0"; empty when there is none.
void kilos(ui::Registro& r, std::optional<double> kg)
{
    // Without kilograms an empty text is still added, because leaving the item out would move the
    // following ones a column to the left.
    ui::Item* item = r.addItem(kg ? QVariant(*kg) : QVariant(QString()));
    if (kg)
        item->setCaption(core::formatoNumero(*kg, 0));
}

// A section of a trip's detail: its header row, bold on its colour (BGR), then its rows.
void seccion(ui::Registro& viaje, const QStringList& cabecera, quint32 color, const QVector<QVector<QVariant>>& filas)
{
    // The header is added even when `filas` is empty, so a section without data still shows its
    // headings.
    ui::Registro* titulo = viaje.children().add();
    for (const QString& texto : cabecera) {
        ui::Item* item = titulo->addItem(texto);
        item->setBold(true);
        item->setBackColor(color);
    }
    for (const QVector<QVariant>& fila : filas)
        viaje.children().add()->addItems(fila);
}

QString porcentaje(double x)
{
    return core::formatoNumero(x, 2);
}

QString kg(double x)
{
    return core::formatoNumero(x, 0);
}

}  // namespace

// Appends without looking at what the row already holds: a second call on the same trip would add
// the four sections again, so the caller has to prevent it. Percentages and kilograms go in as
// formatted text, save the leftovers' percentage, which is passed as it comes.
void agregarDetalle(ui::Registro& viaje, const audit::ViajePrescripto& d)
{
    QVector<QVector<QVariant>> filas;
    for (const audit::AlimentoPrescripto& a : d.alimentos)
        filas.append({a.id, a.nombre, porcentaje(a.porcentaje), kg(a.kilos)});
    // BGR keeps red in the lowest byte: 0xC0C0FF is red FF, green C0 and blue C0, a pale red. The
    // sections after it are pale blue, yellow and green.
    seccion(viaje, {"Id_Alimento", "Alimentos", "Porcentaje", "Kilos"}, 0xC0C0FF, filas);
    filas.clear();
    for (const audit::SobrantePrescripto& s : d.sobrantes)
        filas.append({s.id, s.nombre, s.porcentaje});
    seccion(viaje, {"id_sobrante", "Sobrante", "Porcentaje"}, 0xFFC0C0, filas);
    filas.clear();
    for (const audit::DescargaPrescripta& c : d.descargas)
        filas.append({c.idCorral, c.corral, porcentaje(c.porcentaje), kg(c.kilos)});
    seccion(viaje, {"Id_Corral", "Corral", "Porcentaje", "Kilos"}, 0xC0FFFF, filas);
    filas.clear();
    for (const audit::OperarioPrescripto& o : d.operarios)
        filas.append({o.id, o.nombre});
    seccion(viaje, {"Id_op", "Operarios"}, 0xC0FFC0, filas);
}

void columnasFaltantes(ui::ReportGrid& grilla)
{
    grilla.clearRecords();
    grilla.clearColumns();
    for (const DefColumna& d : kColumnas) {
        ui::Columna* c = grilla.addColumn(d.item, QString::fromUtf8(d.caption), d.ancho, d.item != col_faltantes::IdEscenario);
        c->setAlignment(d.alineacion);
    }
    // The column has to exist before it can be looked up, so the tree column is set after the
    // loop.
    grilla.setTreeColumn(grilla.column(col_faltantes::Fecha));
    grilla.populate();
}

void llenarFaltantes(ui::ReportGrid& grilla, const QVector<DiaFaltantes>& dias, bool expandir)
{
    columnasFaltantes(grilla);
    for (const DiaFaltantes& d : dias) {
        ui::Registro* dia = grilla.records().add();
        // The four blanks fill Viaje to Escenario, so that the kilograms land in items 5 to 7.
        dia->addItems({d.dia, QString(), QString(), QString(), QString()});
        for (const double kg : {d.kgPrescriptos, d.kgCarga, d.kgDescarga})
            kilos(*dia, kg);
        // Runs once the day has its eight items; an item added later would miss the grey and the
        // bold.
        for (int i = 0; i < dia->itemCount(); ++i) {
            dia->item(i)->setBackColor(kGrisDia);
            dia->item(i)->setBold(true);
        }
        dia->setExpanded(expandir);
        for (const ViajeDelDia& v : d.viajes) {
            ui::Registro* viaje = dia->children().add();
            // Five items here and three of kilograms make `idEscenario` item 8, as its column
            // expects.
            viaje->addItems({v.prescripcion, v.viaje, v.receta, v.turno, v.escenario});
            kilos(*viaje, v.kgPrescriptos);
            kilos(*viaje, v.kgCarga);
            kilos(*viaje, v.kgDescarga);
            viaje->addItem(v.idEscenario);
            // A trip marked `oculto` still gets its row, so the day's children match `d.viajes`
            // one for one.
            viaje->setVisible(!v.oculto);
        }
    }
    grilla.populate();
}

chart::ChartDesign graficoFaltantes(const QVector<DiaFaltantes>& dias, const QString& comparado)
{
    chart::ChartDesign design;
    design.title = QStringLiteral("Comparativo por: ") + comparado;
    design.y.title = QStringLiteral("Comparativo según lo seleccionado");
    design.locale = core::localePrograma();
    // QColor reads these as RGB, unlike the BGR colours of the grid's sections: blue, red and
    // green, in that order.
    design.series = {{.name = QStringLiteral("Kg Prescriptos"), .color = QColor(0x0000FF)},
                   {.name = QStringLiteral("Kg Reales (Carga)"), .color = QColor(0xFF0000)},
                   {.name = QStringLiteral("Kg Reales (Descarga)"), .color = QColor(0x00FF00)}};
    for (int i = 0; i < dias.size(); ++i) {
        // Label i and point i of each series belong to dias[i]. The x is the position and not the
        // date, so the days are evenly spaced whatever the gaps between them.
        design.labels << core::formatoFecha(dias[i].dia);
        design.series[0].points.append({.x = double(i), .y = dias[i].kgPrescriptos});
        design.series[1].points.append({.x = double(i), .y = dias[i].kgCarga});
        design.series[2].points.append({.x = double(i), .y = dias[i].kgDescarga});
    }
    return design;
}

}  // namespace forrax::reports
