/*
 * Turns the audit's figures into a line chart, shows it in a widget and prints it. Dibujar_Grafico
 * keeps the days of the figures beside the drawn design; a double click goes back through the
 * point's x, the index of its label, to the day at that index and hands it to the callback. The
 * days and the drawn chart must therefore come from the same DatosGrafico.
 */
#include "audit/FrmGrafico.h"

#include <cmath>

#include <QVBoxLayout>

#include "core/Formato.h"
#include "platform/base/AppError.h"
#include "platform/chart/ChartPrint.h"
#include "platform/ui/WindowErrors.h"

namespace forrax::audit {

namespace {

constexpr int kTiposNoCoinciden = 13;

}  // namespace

chart::ChartDesign disenoDelGrafico(const DatosGrafico& datos)
{
    chart::ChartDesign design;
    design.title = datos.titulo;
    design.labels = datos.etiquetas;
    design.x.title = datos.tituloEjeX;
    design.y.title = QStringLiteral("Comparativo según lo seleccionado");
    design.locale = core::localePrograma();
    for (const SerieGrafico& s : datos.series) {
        // A missing value adds no point, yet x stays the label's index: values at 0 and 2 alone
        // give points 0 and 1 with x 0.0 and 2.0. That is why the click handler reads x, not the
        // point's position.
        chart::Series serie { .name = s.nombre, .color = QColor(QRgb(s.colorRgb)) };
        for (int i = 0; i < s.valores.size(); ++i)
            if (s.valores[i])
                serie.points.append(
                    { double(i), *s.valores[i], textoPunto(s.nombre, datos.etiquetas.value(i), *s.valores[i]) });
        design.series.append(serie);
    }
    return design;
}

FrmGrafico::FrmGrafico(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmGrafico"));
    Chart = new chart::ChartView(this);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(Chart);
    connect(Chart, &chart::ChartView::pointDoubleClicked, this, [this](chart::PointRef p) {
        Chart_DblClickHotSpot(int(std::lround(Chart->design().series.at(p.series).points.at(p.point).x)));
    });
}

std::function<void(const QDate&)>& FrmGrafico::abrirDia()
{
    // One callback shared by all the charts, empty until it is set, hence the test before the
    // call.
    static std::function<void(const QDate&)> abrir;
    return abrir;
}

void FrmGrafico::Dibujar_Grafico(const DatosGrafico& datos)
{
    dias_ = datos.dias;
    Chart->draw(disenoDelGrafico(datos));
}

void FrmGrafico::Chart_DblClickHotSpot(int punto)
{
    if (punto < 0 || punto >= dias_.size()) {
        // A group's label is no day to open. The box names the audit window, whose chart this is.
        ui::WindowErrors(QStringLiteral("FrmAuditoria"), QStringLiteral("Error"))
            .show(AppError(kTiposNoCoinciden, QStringLiteral("Tipos no coinciden")),
                  QStringLiteral("Chart_DblClickHotSpot"));
        return;
    }
    if (abrirDia())
        abrirDia()(dias_[punto]);
}

void FrmGrafico::Imprimir(QPrinter& printer)
{
    chart::printChart(printer, Chart->design(), Chart->viewport()->size());
}

} // namespace forrax::audit
