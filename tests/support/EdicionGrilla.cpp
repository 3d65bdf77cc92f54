/*
 * Drives a shown grid with synthesized Qt mouse and key events, so that the grid's own handlers do
 * the work. Cell positions come from visualRect in viewport coordinates, which is why clicks go to
 * the viewport and not to the view. The editing helpers wait up to a second for isEditing() and
 * report by bool; the mouse helpers return nothing, so a test checks their outcome on the grid
 * itself.
 */
#include "support/EdicionGrilla.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeView>

#include "platform/ui/grid/CajaAgrupar.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/ReportGrid.h"
#include "support/Raton.h"

namespace forrax::test {

bool escribirEnCelda(ui::ReportGrid& grilla, ui::Fila* fila, ui::Columna* columna, const QString& texto)
{
    grilla.editCell(fila, columna);
    // qWaitFor runs the event loop, so an editor that opens through a queued event still counts; a
    // cell that refuses costs the full 1000 ms.
    if (!QTest::qWaitFor([&grilla] { return grilla.isEditing(); }, 1000))
        return false;
    return escribirEnEditor(grilla, texto);
}

bool escribirEnEditor(ui::ReportGrid& grilla, const QString& texto, Qt::Key tecla)
{
    // The open editor has the focus; editors closed earlier linger until deleted.
    QWidget* foco = QApplication::focusWidget();
    if (!grilla.isEditing() || !foco || !grilla.vistaFilas()->isAncestorOf(foco))
        return false;
    // In an editable combo box the focus may sit on the inner line edit, so the parent is tried
    // too. A plain line edit leaves `lista` null.
    auto* lista = qobject_cast<QComboBox*>(foco);
    if (!lista)
        lista = qobject_cast<QComboBox*>(foco->parentWidget());
    auto* editor = lista ? lista->lineEdit() : qobject_cast<QLineEdit*>(foco);
    QWidget* destino = editor;
    // Without a line edit the entry is chosen, not typed. findText gives -1 for an unknown text,
    // which clears the selection, and the key is still sent.
    if (lista && !lista->isEditable()) {
        lista->setCurrentIndex(lista->findText(texto));
        destino = lista;
    } else if (editor) {
        // insert() deletes the selection first, so the new text replaces the old instead of
        // joining it.
        editor->selectAll();
        editor->insert(texto);
    }
    if (!destino)
        return false;
    QTest::keyClick(destino, tecla);
    // Any key other than Tab is expected to end the edit, so the wait is then for isEditing() to
    // turn false.
    const bool siguiente = tecla == Qt::Key_Tab;
    return QTest::qWaitFor([&grilla, siguiente] { return grilla.isEditing() == siguiente; }, 1000);
}

void clicEnCasilla(ui::ReportGrid& grilla, int fila, int columna)
{
    // A grid just shown takes its place once the pending layout events are through.
    QApplication::processEvents();
    QTreeView* v = grilla.vistaFilas();
    QStyleOptionViewItem opt;
    opt.initFrom(v);
    opt.rect = v->visualRect(v->model()->index(fila, columna));
    // The tree column keeps its expand button at the left of the content.
    const ui::Columna* arbol = grilla.datos().treeColumn();
    // The indent grows with the depth: at depth 1 the content starts (1 + 1) * kSangria further
    // right. With no tree column set, column 0 takes that part.
    if (arbol ? arbol->index() == columna : columna == 0)
        opt.rect.setLeft(opt.rect.left() + (grilla.row(fila)->depth() + 1) * ui::DelegadoGrilla::kSangria);
    // The style reserves room for a check box only when this feature is set, and places it within
    // opt.rect, so the indent has to be applied before.
    opt.features = QStyleOptionViewItem::HasCheckIndicator;
    const QPoint punto = v->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, v).center();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, punto);
}

void clicEnBoton(ui::ReportGrid& grilla, int fila, int columna)
{
    QApplication::processEvents();
    QTreeView* v = grilla.vistaFilas();
    const QRect r = v->visualRect(v->model()->index(fila, columna));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 8, r.center().y()));
}

namespace {

// A place on the row's last cell, away from the tree column's expand button: near the
// cell's left edge, clear of the buttons a cell shows at its right.
QPoint lugarDeFila(const ui::ReportGrid& grilla, int fila)
{
    QApplication::processEvents();
    QTreeView* v = grilla.vistaFilas();
    const QRect celda = v->visualRect(v->model()->index(fila, v->model()->columnCount() - 1));
    // A cell narrower than 8 pixels uses half its width, which keeps the point inside: a width of
    // 6 gives 3.
    return {celda.left() + std::min(4, celda.width() / 2), celda.center().y()};
}

}  // namespace

void clicEnFila(ui::ReportGrid& grilla, int fila, Qt::KeyboardModifiers teclas)
{
    QTest::mouseClick(grilla.vistaFilas()->viewport(), Qt::LeftButton, teclas, lugarDeFila(grilla, fila));
}

void dobleClicEnFila(ui::ReportGrid& grilla, int fila)
{
    dobleClic(grilla.vistaFilas()->viewport(), lugarDeFila(grilla, fila));
}

void agruparArrastrando(ui::ReportGrid& grilla, ui::Columna* columna)
{
    QHeaderView* cabecera = grilla.vistaFilas()->header();
    QWidget* v = cabecera->viewport();
    const QPoint inicio(cabecera->sectionViewportPosition(columna->index()) + 20, cabecera->height() / 2);
    QTest::mousePress(v, Qt::LeftButton, {}, inicio);
    QWidget* caja = grilla.cajaAgrupar();
    // Press, move and release all go to the header's viewport, as in a real drag, where the
    // pressed widget keeps the mouse. The box's centre is therefore translated through global
    // coordinates into the viewport's own.
    const QPoint fin = v->mapFromGlobal(caja->mapToGlobal(caja->rect().center()));
    // A move has no button of its own but carries the left one as held, which tells a drag from
    // hovering.
    QMouseEvent mover(QEvent::MouseMove, fin, v->mapToGlobal(fin), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(v, &mover);
    QTest::mouseRelease(v, Qt::LeftButton, {}, fin);
}

void clicEnCabecera(const ui::ReportGrid& grilla, int columna)
{
    QHeaderView* cabecera = grilla.vistaFilas()->header();
    QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {},
                      QPoint(cabecera->sectionViewportPosition(columna) + 5, cabecera->height() / 2));
}

}  // namespace forrax::test
