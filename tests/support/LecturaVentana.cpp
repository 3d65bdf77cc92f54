/*
 * Measures the widgets of a window and reports, as texts, what does not fit. valoresCortados finds
 * the visible line edits, drop-downs, grids and charts and hands each to its own check, which
 * compares the pixels a text needs with those it has and adds a line to a shared list.
 * partesChicas looks at the size of the parts instead, counting whole rows with filasVisibles. An
 * empty list means nothing was found. The widths come from the current layout, so the window must
 * be laid out before it is measured.
 */
#include "support/LecturaVentana.h"

#include <QAbstractAxis>
#include <QChart>
#include <QComboBox>
#include <QGraphicsLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTreeView>

#include "core/Formato.h"
#include "platform/chart/ChartView.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/PieGrilla.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::test {

namespace {

constexpr int kGraficoAncho = 360;
constexpr int kGraficoAlto = 220;
constexpr int kGrillaAncho = 160;
constexpr int kGrillaFilas = 4;

QString nombre(const QWidget& w)
{
    return QString::fromLatin1(w.metaObject()->className()) +
           (w.objectName().isEmpty() ? QString() : QLatin1Char(' ') + w.objectName());
}

QString cortado(const QString& que, const QString& texto, int necesita, int tiene)
{
    return QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(que, texto).arg(necesita).arg(tiene);
}

// The room a line edit gives its text: its width less its frame, its text margins and
// the two pixels Qt keeps on each side.
int anchoDeTexto(const QLineEdit& caja)
{
    // The frame is taken off both sides. A box 100 px wide with a 2 px frame and no margins leaves
    // 100 - 4 - 4 = 92 px for its text.
    const int marco = caja.hasFrame() ? caja.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &caja) : 0;
    const QMargins margenes = caja.textMargins() + caja.contentsMargins();
    return caja.width() - 2 * marco - margenes.left() - margenes.right() - 4;
}

void revisarCaja(const QLineEdit& caja, QStringList& cortados)
{
    // In the other echo modes the box does not simply show its text, so the width of text() would
    // say nothing about what is seen.
    if (caja.echoMode() != QLineEdit::Normal || caja.text().isEmpty())
        return;
    const int necesita = caja.fontMetrics().horizontalAdvance(caja.text());
    const int tiene = anchoDeTexto(caja);
    if (necesita > tiene)
        cortados << cortado(nombre(caja), caja.text(), necesita, tiene);
}

void revisarLista(const QComboBox& lista, QStringList& cortados)
{
    if (lista.isEditable() || lista.currentText().isEmpty())
        return;  // the text box of an editable drop-down is a line edit of its own
    // QComboBox keeps its own initStyleOption protected, so the option is filled by hand. The
    // style needs the frame and the editable flag to place the text field beside the arrow.
    QStyleOptionComboBox opcion;
    opcion.initFrom(&lista);
    opcion.editable = false;
    opcion.frame = lista.hasFrame();
    opcion.currentText = lista.currentText();
    opcion.currentIcon = lista.itemIcon(lista.currentIndex());
    opcion.iconSize = lista.iconSize();
    int tiene = lista.style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, &lista).width();
    // The icon shares the field with the text, so its width and a 4 px gap are taken off first.
    if (!opcion.currentIcon.isNull())
        tiene -= opcion.iconSize.width() + 4;
    const int necesita = lista.fontMetrics().horizontalAdvance(lista.currentText()) + 2;
    if (necesita > tiene)
        cortados << cortado(nombre(lista), lista.currentText(), necesita, tiene);
}

bool esNumero(const QString& texto)
{
    // The signs go before the number is read, and the second trim drops the space they leave: "$
    // 12" becomes " 12" and then "12".
    QString limpio = texto.trimmed();
    for (const QString& signo : {QStringLiteral("%"), QStringLiteral("$")})
        limpio.remove(signo);
    return core::leerNumero(limpio.trimmed()).has_value();
}

// The texts of a grid's column wider than the column, as "text needs N px, has M";
// with `numeros` false, those that are numbers are left out.
QStringList cortadasEnColumna(const ui::ReportGrid& grilla, int columna, bool numeros)
{
    QStringList cortadas;
    const QTreeView* vista = grilla.vistaFilas();
    const int tiene = vista->header()->sectionSize(columna);
    // A hidden or zero-width column shows no text that could be cut.
    if (vista->header()->isSectionHidden(columna) || tiene <= 0)
        return cortadas;
    // The limit keeps long grids quick to check; a cut text after the first 200 rows is not
    // reported.
    const int filas = qMin(grilla.rowCount(), 200);
    for (int f = 0; f < filas; ++f) {
        if (grilla.row(f)->isGroupRow())
            continue;
        // Row f of the grid and top-level row f of the view's model are taken as the same row.
        const QModelIndex celda = vista->model()->index(f, columna);
        const QString texto = celda.data().toString();
        if (texto.isEmpty() || (!numeros && esNumero(texto)))
            continue;
        // The size hint comes from the cell's delegate, so it counts the margins around the text
        // as well as the text.
        const int necesita = vista->sizeHintForIndex(celda).width();
        if (necesita > tiene)
            cortadas << cortado(QStringLiteral("column \"%1\"").arg(grilla.column(columna)->caption()), texto, necesita, tiene);
    }
    return cortadas;
}

// The first cut text of each column of a grid that shows no number.
// The width the widest of a column's first cells needs; a group's caption spans its row.
int anchoDeCeldas(const ui::ReportGrid& grilla, int columna)
{
    // Number cells count here too, unlike in the check for cut texts, because the column must have
    // room for them before a narrow caption can be blamed. The result is 0 when there are no plain
    // rows.
    const QTreeView* vista = grilla.vistaFilas();
    int ancho = 0;
    for (int f = 0; f < qMin(grilla.rowCount(), 200); ++f)
        if (!grilla.row(f)->isGroupRow())
            ancho = qMax(ancho, vista->sizeHintForIndex(vista->model()->index(f, columna)).width());
    return ancho;
}

// Every caption and footer text whole, where the grid's width holds them all side by side
// with the cells. A footer text keeps 3 px of its section free on each side.
void revisarTitulos(const ui::ReportGrid& grilla, QStringList& cortados)
{
    const QTreeView& vista = *grilla.vistaFilas();
    const QHeaderView& cabecera = *vista.header();
    const ui::PieGrilla* pie = grilla.findChild<ui::PieGrilla*>();
    // Gives the width a column's footer needs, or 0 when the grid has no footer on show or the
    // column no text in it, so that it drops out of the qMax below.
    const auto pieDe = [&](int c) {
        const QString& texto = grilla.column(c)->footerText();
        return pie && pie->isVisibleTo(&grilla) && !texto.isEmpty() ? pie->fontMetrics().horizontalAdvance(texto) + 6 : 0;
    };
    const auto mostrada = [&](int c) { return !cabecera.isSectionHidden(c) && cabecera.sectionSize(c) > 0; };
    // Adds up what each shown column needs for the widest of its caption, footer and cells. A
    // caption of 80 px, a footer of 60 and cells of 120 add 120.
    int todos = 0;
    for (int c = 0; c < cabecera.count(); ++c)
        if (mostrada(c))
            todos += qMax(qMax(cabecera.sectionSizeHint(c), pieDe(c)), anchoDeCeldas(grilla, c));
    // When the sum is over the viewport, no sharing of the width could show everything, so a
    // narrow caption is no finding. Two columns needing 120 and 90 px in a 200 px viewport end
    // here.
    if (todos > vista.viewport()->width())
        return;
    for (int c = 0; c < cabecera.count(); ++c) {
        if (!mostrada(c))
            continue;
        const int tiene = cabecera.sectionSize(c);
        // There was room for all, so a section below its hint means the width was shared out
        // badly. Caption and footer are tested apart and one column can give both lines.
        if (tiene < cabecera.sectionSizeHint(c))
            cortados << cortado(nombre(grilla) + QStringLiteral(" caption"),
                                vista.model()->headerData(c, Qt::Horizontal).toString(), cabecera.sectionSizeHint(c), tiene);
        if (tiene < pieDe(c))
            cortados << cortado(nombre(grilla) + QStringLiteral(" footer"), grilla.column(c)->footerText(), pieDe(c), tiene);
    }
}

void revisarGrilla(const ui::ReportGrid& grilla, QStringList& cortados)
{
    // One line for each column is enough to point at it, so the rest of its cut cells are dropped;
    // mid gives an empty list when there are none.
    for (int c = 0; c < grilla.columnCount(); ++c)
        cortados << cortadasEnColumna(grilla, c, false).mid(0, 1);
    revisarTitulos(grilla, cortados);
}

// The chart's title within the chart, and every label of its axes whole.
void revisarGrafico(const chart::ChartView& grafico, QStringList& cortados)
{
    QChart& c = *grafico.chart();
    qreal izquierda = 0;
    qreal arriba = 0;
    qreal derecha = 0;
    qreal abajo = 0;
    c.layout()->getContentsMargins(&izquierda, &arriba, &derecha, &abajo);
    // The title's room is the chart's width less the chart's own margins and those of its layout,
    // on both sides.
    const int tiene = int(c.size().width() - c.margins().left() - c.margins().right() - izquierda - derecha);
    const int necesita = QFontMetrics(c.titleFont()).horizontalAdvance(c.title());
    if (!c.title().isEmpty() && necesita > tiene)
        cortados << cortado(nombre(grafico) + QStringLiteral(" title"), c.title(), necesita, tiene);
    // The axis itself tells whether it shortened a label, so no widths are compared and the line
    // names the axis by its title.
    for (const QAbstractAxis* eje : c.axes())
        if (eje->isVisible() && eje->labelsVisible() && eje->labelsTruncated())
            cortados << QStringLiteral("%1: labels of the axis \"%2\" cut").arg(nombre(grafico), eje->titleText());
}

}  // namespace

QStringList celdasCortadas(const ui::ReportGrid& grilla, int columna)
{
    return cortadasEnColumna(grilla, columna, true);
}

QStringList valoresCortados(const QWidget& ventana)
{
    // isVisibleTo leaves out what is hidden inside the window, such as the pages of a tab that are
    // not in front. findChildren goes down through all levels, which is how the line edits inside
    // spin boxes and editable drop-downs are reached.
    QStringList cortados;
    for (const QLineEdit* caja : ventana.findChildren<QLineEdit*>())
        if (caja->isVisibleTo(&ventana))
            revisarCaja(*caja, cortados);
    for (const QComboBox* lista : ventana.findChildren<QComboBox*>())
        if (lista->isVisibleTo(&ventana))
            revisarLista(*lista, cortados);
    for (const ui::ReportGrid* grilla : ventana.findChildren<ui::ReportGrid*>())
        if (grilla->isVisibleTo(&ventana))
            revisarGrilla(*grilla, cortados);
    for (const chart::ChartView* grafico : ventana.findChildren<chart::ChartView*>())
        if (grafico->isVisibleTo(&ventana) && grafico->chart())
            revisarGrafico(*grafico, cortados);
    return cortados;
}

int filasVisibles(const QWidget& vista)
{
    // Counts whole rows that fit, whether or not there is data to fill them: a 95 px viewport with
    // 20 px rows gives 4. sizeHintForRow answers -1 for an empty view, and the font's height then
    // stands in, which also keeps the divisor above zero. A widget of another kind gives 0.
    if (const auto* arbol = qobject_cast<const QTreeView*>(&vista)) {
        const int fila = qMax(arbol->sizeHintForRow(0), arbol->fontMetrics().height() + 4);
        return arbol->viewport()->height() / fila;
    }
    if (const auto* lista = qobject_cast<const QListWidget*>(&vista)) {
        const int fila = qMax(lista->sizeHintForRow(0), lista->fontMetrics().height() + 2);
        return lista->viewport()->height() / fila;
    }
    return 0;
}

QStringList partesChicas(const QWidget& ventana)
{
    QStringList chicas;
    const auto chica = [&chicas](const QString& que, const QSize& tamano, const QString& necesita) {
        chicas << QStringLiteral("%1: %2x%3, needs %4").arg(que).arg(tamano.width()).arg(tamano.height()).arg(necesita);
    };
    // Either side below its limit is enough: a chart of 400x200 is reported for its height.
    for (const chart::ChartView* grafico : ventana.findChildren<chart::ChartView*>())
        if (grafico->isVisibleTo(&ventana) && (grafico->width() < kGraficoAncho || grafico->height() < kGraficoAlto))
            chica(nombre(*grafico), grafico->size(), QStringLiteral("%1x%2").arg(kGraficoAncho).arg(kGraficoAlto));
    // Grids are measured by their inner view and lists by themselves, so one loop can test both. A
    // grid without columns is left out, having nothing to show yet.
    QList<const QWidget*> vistas;
    for (const ui::ReportGrid* grilla : ventana.findChildren<ui::ReportGrid*>())
        if (grilla->isVisibleTo(&ventana) && grilla->columnCount() > 0)
            vistas << grilla->vistaFilas();
    for (const QListWidget* lista : ventana.findChildren<QListWidget*>())
        if (lista->isVisibleTo(&ventana))
            vistas << lista;
    for (const QWidget* vista : vistas)
        if (vista->width() < kGrillaAncho || filasVisibles(*vista) < kGrillaFilas)
            chica(nombre(*vista->parentWidget()) + QStringLiteral(" rows"), vista->size(),
                  QStringLiteral("%1 px and %2 rows").arg(kGrillaAncho).arg(kGrillaFilas));
    return chicas;
}

}  // namespace forrax::test
