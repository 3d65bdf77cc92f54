/*
 * Turns mouse and keyboard input on a flat row model into signals, and paints group rows as bands.
 * Each mouse handler finds the index under the pointer, asks impactoEn which zone was hit, and
 * then either consumes the event or passes it to QTreeView. A press on an in-cell button is
 * remembered until the release decides whether it counts. The view does not expand rows itself: it
 * emits expansionPedida and leaves the change to whoever listens. Handlers that emit after other
 * code has run guard against the view's deletion with a QPointer.
 */
#include "platform/ui/grid/ArbolGrilla.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/ModeloGrilla.h"

namespace forrax::ui {

ArbolGrilla::ArbolGrilla(ModeloGrilla& modelo, QWidget* parent)
    : QTreeView(parent), modelo_(modelo), delegado_(modelo)
{
    setModel(&modelo_);
    // The view does not take ownership of the delegate, which is a member here.
    setItemDelegate(&delegado_);
    setRootIsDecorated(false);
    setIndentation(0);
    // The tree's own expanding stays off, since opening a row is asked for through
    // expansionPedida.
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setSortingEnabled(false);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    // Without this the style's minimum would keep a column of width 0 from closing up completely.
    header()->setMinimumSectionSize(0);
}

void ArbolGrilla::cerrarEditor()
{
    if (QWidget* e = delegado_.editorActual(); e && editando())
        emit delegado_.closeEditor(e, QAbstractItemDelegate::RevertModelCache);
}

DelegadoGrilla::Impacto ArbolGrilla::impactoEn(const QModelIndex& index, const QPoint& punto) const
{
    const Fila* f = modelo_.fila(index.row());
    if (!f)
        return {};
    if (f->isGroupRow()) {
        // Must match the position drawRow paints the button at. At depth 2, unscrolled, it covers
        // x from 2 * kSangria up to, but not including, 3 * kSangria.
        const int x = f->depth() * DelegadoGrilla::kSangria - horizontalOffset();
        return punto.x() >= x && punto.x() < x + DelegadoGrilla::kSangria
                   ? DelegadoGrilla::Impacto{DelegadoGrilla::Zona::Glifo, -1}
                   : DelegadoGrilla::Impacto{};
    }
    // The delegate gets the view's own options and the cell's visible rectangle, in the same
    // viewport coordinates as the point.
    QStyleOptionViewItem opt;
    initViewItemOption(&opt);
    opt.rect = visualRect(index);
    return delegado_.impactoEn(opt, index, punto);
}

void ArbolGrilla::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Fila* f = modelo_.fila(index.row());
    if (!f || !f->isGroupRow()) {
        QTreeView::drawRow(painter, option, index);
        return;
    }
    // A group row has no cells: one band with the expand button and the caption.
    const QRect fila(0, option.rect.top(), viewport()->width(), option.rect.height());
    const bool elegida = selectionModel() && selectionModel()->isRowSelected(index.row(), QModelIndex());
    painter->save();
    painter->fillRect(fila, palette().color(elegida ? QPalette::Highlight : QPalette::Button));
    // The band fills the viewport however far it is scrolled, while the button and caption move
    // with the columns.
    const int x = f->depth() * DelegadoGrilla::kSangria - horizontalOffset();
    const QColor texto = palette().color(elegida ? QPalette::HighlightedText : QPalette::ButtonText);
    DelegadoGrilla::dibujarBotonExpandir(painter, QRect(x, fila.top(), DelegadoGrilla::kSangria, fila.height()),
                                         f->isExpanded(), texto);
    QFont negrita = font();
    negrita.setBold(true);
    painter->setFont(negrita);
    painter->setPen(texto);
    painter->drawText(fila.adjusted(x + DelegadoGrilla::kSangria + 2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      f->groupCaption());
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(fila.bottomLeft(), fila.bottomRight());
    painter->restore();
}

// A click on a check box, button or expand button never opens the editor.
bool ArbolGrilla::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // This trigger arrives with the mouse release, whose position tells which part of the cell was
    // hit. Editing started by keys or by code is not filtered here.
    if (trigger == SelectedClicked && event && event->type() == QEvent::MouseButtonRelease) {
        const QPoint punto = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (impactoEn(index, punto).zona != DelegadoGrilla::Zona::Texto)
            return false;
    }
    return QTreeView::edit(index, trigger, event);
}

QModelIndex ArbolGrilla::moveCursor(CursorAction accion, Qt::KeyboardModifiers teclas)
{
    // Walks cells in visual order, so moved columns are followed as the user sees them. With three
    // columns, Tab from visual 2 of row 0 steps to 3, past the end, and goes on at visual 0 of row
    // 1. Other cursor actions, or no current cell, keep the tree's behaviour.
    const QModelIndex actual = currentIndex();
    if ((accion != MoveNext && accion != MovePrevious) || !actual.isValid())
        return QTreeView::moveCursor(accion, teclas);
    const int paso = accion == MoveNext ? 1 : -1;
    const int columnas = header()->count();
    const int filas = modelo_.rowCount();
    int fila = actual.row();
    int visual = header()->visualIndex(actual.column());
    // Bounds the walk to the number of cells in the grid; with no rows or columns it does not run
    // at all.
    for (int n = 0; n < filas * columnas; ++n) {
        visual += paso;
        if (visual < 0 || visual >= columnas) {
            fila += paso;
            if (fila < 0 || fila >= filas)
                break;
            visual = paso > 0 ? 0 : columnas - 1;
        }
        const int columna = header()->logicalIndex(visual);
        const QModelIndex celda = modelo_.index(fila, columna);
        // A check box is ticked, not typed into.
        if (!header()->isSectionHidden(columna) && (celda.flags() & Qt::ItemIsEditable)
            && !celda.data(Qt::CheckStateRole).isValid())
            return celda;
    }
    // No cell in that direction takes an entry: the walk does not wrap around the grid.
    return {};
}

void ArbolGrilla::mousePressEvent(QMouseEvent* event)
{
    const QPoint punto = event->position().toPoint();
    const QModelIndex index = indexAt(punto);
    if (index.isValid() && event->button() == Qt::LeftButton) {
        const DelegadoGrilla::Impacto i = impactoEn(index, punto);
        if (i.zona == DelegadoGrilla::Zona::Glifo) {
            // The press stops here, so it does not select the row. The release that follows still
            // reaches clicSoltado, as no button is held.
            emit expansionPedida(index.row());
            return;
        }
        if (i.zona == DelegadoGrilla::Zona::Boton) {
            // Kept as a persistent index, which follows the cell if rows are inserted or removed
            // before the release.
            apretado_ = index;
            botonApretado_ = i.boton;
            delegado_.setApretado(index, i.boton);
            viewport()->update(visualRect(index));
            return;
        }
    }
    QTreeView::mousePressEvent(event);
}

void ArbolGrilla::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint punto = event->position().toPoint();
    const QModelIndex index = indexAt(punto);
    const DelegadoGrilla::Impacto i = index.isValid() ? impactoEn(index, punto) : DelegadoGrilla::Impacto{};
    if (botonApretado_ >= 0) {
        // The held state is copied and cleared before the signal goes out, so a handler finds no
        // button pressed. Only a release on the same button of the same cell counts; let go
        // elsewhere, the press is dropped, and either way clicSoltado is not emitted.
        const QModelIndex apretado = apretado_;
        const int boton = botonApretado_;
        apretado_ = QModelIndex();
        botonApretado_ = -1;
        delegado_.setApretado({}, -1);
        viewport()->update();
        if (index.isValid() && index == apretado && i.zona == DelegadoGrilla::Zona::Boton && i.boton == boton)
            emit botonPulsado(index.row(), index.column(), boton);
        return;
    }
    // Row and column are taken as plain numbers first, since what the base handler sets off may
    // change the model or delete the view. An invalid index gives -1 for both.
    const int fila = index.isValid() ? index.row() : -1;
    const int columna = index.column();
    QPointer<ArbolGrilla> vivo(this);
    QTreeView::mouseReleaseEvent(event);
    if (vivo)
        emit clicSoltado(fila, columna, i.zona, event->button(), event->modifiers(), punto);
}

void ArbolGrilla::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint punto = event->position().toPoint();
    const QModelIndex index = indexAt(punto);
    if (index.isValid() && event->button() == Qt::LeftButton) {
        const DelegadoGrilla::Impacto i = impactoEn(index, punto);
        if (i.zona == DelegadoGrilla::Zona::Glifo) {
            emit expansionPedida(index.row());
            return;
        }
        // The first click of the pair has already been through press and release, so the second
        // one presses nothing.
        if (i.zona == DelegadoGrilla::Zona::Boton)
            return;
        // A double click on a row that has rows under it opens or closes it, then means what the window makes of it.
        if (const Fila* f = modelo_.fila(index.row()); f && f->hasChildren())
            emit expansionPedida(index.row());
    }
    const int fila = index.isValid() ? index.row() : -1;
    const int columna = index.column();
    QPointer<ArbolGrilla> vivo(this);
    QTreeView::mouseDoubleClickEvent(event);
    if (vivo && fila >= 0)
        emit dobleClic(fila, columna);
}

// Right opens the current row and Left closes it, when it has rows under it; the
// window hears every key first.
void ArbolGrilla::keyPressEvent(QKeyEvent* event)
{
    // A listener may close the window on a key, which would delete this view before the rest runs.
    QPointer<ArbolGrilla> vivo(this);
    emit teclaPulsada(event->key(), event->modifiers());
    if (!vivo)
        return;
    const bool derecha = event->key() == Qt::Key_Right;
    if ((derecha || event->key() == Qt::Key_Left) && event->modifiers() == Qt::NoModifier && !editando()) {
        const int fila = currentIndex().row();
        const Fila* f = modelo_.fila(fila);
        // Right acts on a closed row and Left on an open one. In the other cases, such as Right on
        // an open row, the key goes on to the tree.
        if (f && f->hasChildren() && f->isExpanded() != derecha) {
            emit expansionPedida(fila);
            return;
        }
    }
    QTreeView::keyPressEvent(event);
}

void ArbolGrilla::keyReleaseEvent(QKeyEvent* event)
{
    QTreeView::keyReleaseEvent(event);
    emit teclaSoltada(event->key(), event->modifiers());
}

}  // namespace forrax::ui
