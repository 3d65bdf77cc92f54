#include "audit/FrmGrafico.h"

#include <cmath>

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QFont>
#include <QLineSeries>
#include <QPen>
#include <QPrinter>
#include <QToolTip>
#include <QValueAxis>
#include <QVBoxLayout>

#include "platform/ui/IconosPorId.h"
#include "util/ImpresionHoja.h"
#include "util/ImpresionTrabajo.h"

namespace forrax::audit {

namespace {

QColor rgb(quint32 color)
{
    return QColor(QRgb(color));
}

// Where the printed sheet puts the chart and the logo, in twips.
constexpr double kGraficoX = 500;
constexpr double kGraficoY = 1500;
constexpr double kLogoX = 14000;
constexpr double kLogoY = 20;
constexpr int kIconoLogo = 5;  // the logo among the main window's images

}  // namespace

FrmGrafico::FrmGrafico(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmGrafico"));
    Chart = new QChartView(this);
    Chart->setRenderHint(QPainter::Antialiasing);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(Chart);
}

std::function<void(const QDate&)>& FrmGrafico::abrirDia()
{
    static std::function<void(const QDate&)> abrir;
    return abrir;
}

void FrmGrafico::Dibujar_Grafico(const DatosGrafico& datos)
{
    etiquetas_ = datos.etiquetas;
    dias_ = datos.dias;
    auto* chart = new QChart;
    chart->setBackgroundBrush(rgb(0xEEEEFF));
    chart->setBackgroundPen(QPen(Qt::black));
    chart->setPlotAreaBackgroundBrush(Qt::white);
    chart->setPlotAreaBackgroundVisible(true);
    chart->setTitle(datos.titulo);
    QFont titulo(QStringLiteral("Liberation Serif"), 15);
    titulo.setBold(true);
    titulo.setItalic(true);
    chart->setTitleFont(titulo);
    chart->legend()->setAlignment(Qt::AlignTop);
    QFont leyenda(QStringLiteral("Liberation Sans"), 9);
    leyenda.setBold(true);
    chart->legend()->setFont(leyenda);

    auto* ejeX = new QBarCategoryAxis;
    ejeX->append(etiquetasDelEje(datos.etiquetas));
    ejeX->setTitleText(datos.tituloEjeX);
    auto* ejeY = new QValueAxis;
    ejeY->setTitleText(QStringLiteral("Comparativo según lo seleccionado"));
    ejeY->setLabelFormat(QStringLiteral("%.0f"));
    for (QAbstractAxis* eje : {static_cast<QAbstractAxis*>(ejeX), static_cast<QAbstractAxis*>(ejeY)}) {
        eje->setGridLineColor(rgb(0xCCCCCC));
        chart->addAxis(eje, eje == ejeX ? Qt::AlignBottom : Qt::AlignLeft);
    }

    double maximo = 0;
    for (const SerieGrafico& s : datos.series) {
        auto* serie = new QLineSeries;
        serie->setName(s.nombre);
        serie->setPen(QPen(rgb(s.colorRgb), 3));
        serie->setPointsVisible(true);
        for (int i = 0; i < s.valores.size(); ++i)
            if (s.valores[i]) {
                serie->append(i, *s.valores[i]);
                maximo = std::max(maximo, *s.valores[i]);
            }
        chart->addSeries(serie);
        serie->attachAxis(ejeX);
        serie->attachAxis(ejeY);
        const QString nombre = s.nombre;
        connect(serie, &QLineSeries::hovered, this, [this, nombre](const QPointF& punto, bool encima) {
            const int i = int(std::lround(punto.x()));
            if (encima && i >= 0 && i < etiquetas_.size())
                QToolTip::showText(QCursor::pos(), textoPunto(nombre, etiquetas_[i], punto.y()), Chart);
        });
        connect(serie, &QLineSeries::doubleClicked, this,
                [this](const QPointF& punto) { Chart_DblClickHotSpot(int(std::lround(punto.x()))); });
    }
    ejeY->setRange(0, maximo > 0 ? maximo * 1.1 : 1);

    QChart* anterior = Chart->chart();
    Chart->setChart(chart);
    delete anterior;
}

void FrmGrafico::Chart_DblClickHotSpot(int punto)
{
    if (abrirDia() && punto >= 0 && punto < dias_.size())
        abrirDia()(dias_[punto]);
}

void FrmGrafico::Imprimir(QPrinter& printer)
{
    printer.setPageOrientation(QPageLayout::Landscape);
    util::ImpresionTrabajo trabajo(printer);
    util::ImpresionHoja hoja(trabajo.painter());
    // The chart keeps its proportions and takes what the sheet has below the logo.
    const QSizeF hueco(hoja.ScaleWidth() - 2 * kGraficoX, hoja.ScaleHeight() - kGraficoY - kGraficoX);
    const QSizeF tamano = QSizeF(Chart->viewport()->size()).scaled(hueco, Qt::KeepAspectRatio);
    const QRectF destino(hoja.aPixelesX(kGraficoX), hoja.aPixelesY(kGraficoY), hoja.aPixelesX(tamano.width()),
                         hoja.aPixelesY(tamano.height()));
    Chart->render(&trabajo.painter(), destino, Chart->viewport()->rect(), Qt::IgnoreAspectRatio);
    hoja.PaintPicture(ui::iconoPorId(kIconoLogo).pixmap(64, 64), kLogoX, kLogoY);
    trabajo.terminar();
}

}  // namespace forrax::audit
