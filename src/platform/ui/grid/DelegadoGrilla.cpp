/*
 * Draws grid cells, tells what a point in one hits and runs their in-place editors. zonas() splits
 * a cell into expand glyph, button rectangles and content, and painting, hit testing, tips and
 * editor placement share that split, so the drawn parts and the clickable ones agree. An edit goes
 * from createEditor through setEditorData to commitData, which leads the view to setModelData and
 * the alConfirmar hook, and then to closeEditor. An open editor is known by its kEditor mark;
 * closing clears it, so a late focus loss in a framed field does not end the same edit twice.
 */
#include "platform/ui/grid/DelegadoGrilla.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QHelpEvent>
#include <QToolTip>

#include "platform/ui/NombresEnteros.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/ModeloGrilla.h"

namespace forrax::ui {

namespace {

// Marks an open editor; cleared as it closes, since a closed editor lingers until
// deleted and its text box may still lose the focus.
const char* const kEditor = "forraxEditorGrilla";
const char* const kCampo = "forraxCampoGrilla";  // the text box inside a frame with a button

// The editor the view knows: a text box or list, or the frame around it and its button.
QWidget* editorDe(QObject* o)
{
    // The object itself is tested first, then its parents, so a text box inside a frame leads to
    // the frame. Once the mark is cleared the result is null, which eventFilter takes as a closed
    // editor.
    for (QObject* p = o; p; p = p->parent())
        if (p->property(kEditor).toBool())
            return qobject_cast<QWidget*>(p);
    return nullptr;
}

QString textoDe(QWidget* editor)
{
    // The list is looked for first, because an editable QComboBox contains a QLineEdit of its own
    // that the second search would find.
    if (auto* combo = qobject_cast<QComboBox*>(editor) ? qobject_cast<QComboBox*>(editor)
                                                        : editor->findChild<QComboBox*>())
        return combo->currentText();
    auto* linea = qobject_cast<QLineEdit*>(editor) ? qobject_cast<QLineEdit*>(editor) : editor->findChild<QLineEdit*>();
    return linea ? linea->text() : QString();
}

int anchoBoton(const BotonItem& boton)
{
    return boton.ancho > 0 ? boton.ancho : 22;
}

}  // namespace

DelegadoGrilla::DelegadoGrilla(ModeloGrilla& modelo, QObject* parent) : QStyledItemDelegate(parent), modelo_(modelo)
{
    // Connected before any view, so the mark is gone before the view closes the editor.
    connect(this, &QAbstractItemDelegate::closeEditor, this, [](QWidget* editor) {
        if (editor)
            editor->setProperty(kEditor, false);
    });
}

void DelegadoGrilla::setApretado(const QModelIndex& index, int boton)
{
    // The persistent index follows the cell as rows are inserted or removed, so the sunken look
    // stays on the right button.
    apretado_ = index;
    botonApretado_ = boton;
}

// Takes the glyph from the left, then each button in turn from the side it is aligned to, and
// leaves the rest as content. In a tree cell from x 100 to 219 at depth 2, the glyph covers 132 to
// 147 and content starts at 148; a right-hand button 22 wide then covers 198 to 219 and content
// ends at 197.
DelegadoGrilla::Zonas DelegadoGrilla::zonas(const QRect& celda, const QModelIndex& index) const
{
    Zonas z;
    QRect resto = celda;
    if (index.column() == columnaArbol_) {
        const Fila* f = modelo_.fila(index.row());
        const int x = celda.left() + (f ? f->depth() : 0) * kSangria;
        z.glifo = QRect(x, celda.top(), kSangria, celda.height());
        // Held to the right edge, so a cell too narrow for its depth keeps one pixel of content
        // instead of a negative width.
        resto.setLeft(qMin(celda.right(), x + kSangria));
    }
    if (const Item* it = modelo_.item(index)) {
        for (const BotonItem& b : it->buttons()) {
            // Later buttons shrink to the room left, down to an empty rectangle that contains no
            // point and so cannot be hit.
            const int ancho = qMin(anchoBoton(b), resto.width());
            QRect r(0, celda.top() + 1, ancho, celda.height() - 2);
            if (b.alineacion & Qt::AlignLeft) {
                r.moveLeft(resto.left());
                resto.setLeft(r.right() + 1);
            } else {
                r.moveRight(resto.right());
                resto.setRight(r.left() - 1);
            }
            z.botones.append(r);
        }
    }
    z.contenido = resto;
    return z;
}

DelegadoGrilla::Impacto DelegadoGrilla::impactoEn(const QStyleOptionViewItem& opcion, const QModelIndex& index,
                                                  const QPoint& punto) const
{
    const Zonas z = zonas(opcion.rect, index);
    const Fila* f = modelo_.fila(index.row());
    if (z.glifo.contains(punto) && f && f->hasChildren())
        return {Zona::Glifo, -1};
    for (int i = 0; i < z.botones.size(); ++i)
        if (z.botones[i].contains(punto))
            return {Zona::Boton, i};
    QStyleOptionViewItem opt = opcion;
    initStyleOption(&opt, index);
    // The style places the check box within the content rectangle, as it does in paint, so the hit
    // area matches the drawn one.
    opt.rect = z.contenido;
    if (opt.features & QStyleOptionViewItem::HasCheckIndicator) {
        const QWidget* w = opcion.widget;
        QStyle* st = w ? w->style() : QApplication::style();
        if (st->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, w).contains(punto))
            return {Zona::Casilla, -1};
    }
    return {};
}

void DelegadoGrilla::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* w = option.widget;
    QStyle* st = w ? w->style() : QApplication::style();
    const Zonas z = zonas(option.rect, index);

    // The cell is drawn in two passes. The first covers the full rectangle with background and
    // focus but no text, icon or check box; the second draws those within the content zone,
    // without the background brush and focus frame, which would otherwise repeat inside the cell.
    QStyleOptionViewItem fondo = opt;
    fondo.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration
                        | QStyleOptionViewItem::HasCheckIndicator);
    fondo.text.clear();
    fondo.icon = QIcon();
    st->drawControl(QStyle::CE_ItemViewItem, &fondo, painter, w);

    QStyleOptionViewItem contenido = opt;
    contenido.rect = z.contenido;
    contenido.backgroundBrush = Qt::NoBrush;
    contenido.state &= ~QStyle::State_HasFocus;
    st->drawControl(QStyle::CE_ItemViewItem, &contenido, painter, w);

    const Fila* f = modelo_.fila(index.row());
    if (z.glifo.isValid() && f && f->hasChildren()) {
        const bool elegida = opt.state & QStyle::State_Selected;
        dibujarBotonExpandir(painter, z.glifo, f->isExpanded(),
                             opt.palette.color(elegida ? QPalette::HighlightedText : QPalette::Text));
    }
    if (const Item* it = modelo_.item(index)) {
        // zonas adds one rectangle per button in the item's order, so the same i picks both.
        for (int i = 0; i < z.botones.size(); ++i) {
            const BotonItem& b = it->buttons()[i];
            const bool apretado = apretado_ == index && botonApretado_ == i;
            QStyleOptionButton boton;
            boton.rect = z.botones[i];
            boton.palette = opt.palette;
            boton.state = QStyle::State_Enabled | (apretado ? QStyle::State_Sunken : QStyle::State_Raised);
            boton.icon = modelo_.icono(apretado && b.iconoApretado ? b.iconoApretado : b.iconoNormal);
            boton.iconSize = QSize(16, 16);
            st->drawControl(QStyle::CE_PushButton, &boton, painter, w);
        }
    }
    if (lineas_) {
        painter->save();
        painter->setPen(opt.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }
}

void DelegadoGrilla::dibujarBotonExpandir(QPainter* painter, const QRect& lugar, bool abierta, const QColor& color)
{
    const QPointF centro = QRectF(lugar).center();
    // The half-size stays at 4 unless the place is small: 16 by 20 gives min(4, 16 / 3) = 4, while
    // 9 by 20 gives 3.
    const qreal r = qMin(qreal(4), qMin(lugar.width(), lugar.height()) / 3.0);
    QPolygonF triangulo;
    if (abierta)
        triangulo << centro + QPointF(-r, -r / 2) << centro + QPointF(r, -r / 2) << centro + QPointF(0, r / 2 + 1);
    else
        triangulo << centro + QPointF(-r / 2, -r) << centro + QPointF(r / 2 + 1, 0) << centro + QPointF(-r / 2, r);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    painter->drawPolygon(triangulo);
    painter->restore();
}

QSize DelegadoGrilla::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize tamano = QStyledItemDelegate::sizeHint(option, index);
    if (index.column() == columnaArbol_) {
        const Fila* f = modelo_.fila(index.row());
        // One level more than the depth makes room for the glyph itself: depth 2 adds 3 * 16 = 48
        // pixels.
        tamano.rwidth() += ((f ? f->depth() : 0) + 1) * kSangria;
    }
    if (const Item* it = modelo_.item(index))
        for (const BotonItem& b : it->buttons())
            tamano.rwidth() += anchoBoton(b);
    return tamano;
}

QWidget* DelegadoGrilla::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // The hook may refuse before any widget exists; without a hook nothing is refused here. A null
    // result leaves the view without an editor.
    if (alComenzar && !alComenzar(index))
        return nullptr;
    const Columna* c = modelo_.columna(index.column());
    if (!c)
        return nullptr;
    // The editor's signals end the edit as the view's own keys would.
    auto* self = const_cast<DelegadoGrilla*>(this);
    QWidget* campo = nullptr;
    QWidget* marco = c->hasEditButton() ? new QWidget(parent) : nullptr;
    QWidget* padre = marco ? marco : parent;
    if (c->hasDropDownButton() || !c->choices().isEmpty()) {
        auto* combo = new QComboBox(padre);
        // Typed text need not match an entry, and NoInsert keeps it from being added to the list.
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        for (const OpcionLista& o : c->choices())
            combo->addItem(o.caption);
        nombresEnteros(*combo);
        // The signals must name the widget handed to the view, which is the frame when there is
        // one.
        QWidget* editor = marco ? marco : combo;
        connect(combo, &QComboBox::activated, self, [self, editor] {
            // Commit comes before close, since closing clears the mark and lets the view drop the
            // editor with its text.
            emit self->commitData(editor);
            emit self->closeEditor(editor, QAbstractItemDelegate::NoHint);
        });
        campo = combo;
    } else {
        auto* linea = new QLineEdit(padre);
        linea->setFrame(false);
        campo = linea;
    }
    if (marco) {
        auto* fila = new QHBoxLayout(marco);
        fila->setContentsMargins(0, 0, 0, 0);
        fila->setSpacing(0);
        fila->addWidget(campo, 1);
        auto* boton = new QToolButton(marco);
        boton->setText(QStringLiteral("..."));
        boton->setFocusPolicy(Qt::NoFocus);
        fila->addWidget(boton);
        marco->setFocusProxy(campo);
        campo->setProperty(kCampo, true);
        // The view filters events for the frame it was handed, while keys and focus changes happen
        // in the field inside it.
        campo->installEventFilter(self);
        // The lambda outlives this call, and the persistent index turns invalid if the row goes
        // while the edit is open.
        const QPersistentModelIndex celda(index);
        connect(boton, &QToolButton::clicked, self, [self, celda] {
            if (self->alBotonEditor && celda.isValid())
                self->alBotonEditor(celda);
        });
    }
    QWidget* editor = marco ? marco : campo;
    editor->setProperty(kEditor, true);
    editor_ = editor;
    return editor;
}

void DelegadoGrilla::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const Item* it = modelo_.item(index);
    const QString texto = it ? it->text() : QString();
    if (auto* combo = qobject_cast<QComboBox*>(editor) ? qobject_cast<QComboBox*>(editor)
                                                        : editor->findChild<QComboBox*>())
        combo->setEditText(texto);
    else if (auto* linea = qobject_cast<QLineEdit*>(editor) ? qobject_cast<QLineEdit*>(editor)
                                                             : editor->findChild<QLineEdit*>())
        linea->setText(texto);
}

void DelegadoGrilla::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    if (alConfirmar)
        alConfirmar(index, textoDe(editor));
}

void DelegadoGrilla::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    QRect r = option.rect;
    // Leaves the expand button uncovered but lies over the in-cell buttons: at depth 1 in a cell
    // starting at 0, the glyph covers 16 to 31 and the editor starts at 32.
    if (index.column() == columnaArbol_)
        r.setLeft(zonas(option.rect, index).glifo.right() + 1);
    editor->setGeometry(r);
}

bool DelegadoGrilla::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !index.data(Qt::ToolTipRole).isNull())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Room is the content zone less 8 pixels: in a zone of 100, text 93 wide gets the tip and text
    // 92 wide does not.
    const int room = zonas(option.rect, index).contenido.width() - 8;
    if (opt.text.isEmpty() || opt.fontMetrics.horizontalAdvance(opt.text) <= room)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QToolTip::showText(event->globalPos(), opt.text, view);
    return true;
}

// Enter commits at once, so that the key release that follows reaches the grid after
// the change was stored; the editor of a frame with a button is its text box.
bool DelegadoGrilla::eventFilter(QObject* object, QEvent* event)
{
    QWidget* editor = editorDe(object);
    // No mark means the edit has ended. A framed field then gets its events untouched, so a late
    // focus loss commits nothing.
    if (!editor)
        return object->property(kCampo).toBool() ? false : QStyledItemDelegate::eventFilter(object, event);
    if (!editor->isVisible())
        return false;
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        // While the list is dropped down, Enter belongs to it and must pick an entry rather than
        // end the edit.
        const auto* combo = qobject_cast<QComboBox*>(object);
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !(combo && combo->view()->isVisible())) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            return true;
        }
        // A lone editor's Escape is left to the base class; in a frame the key comes from the
        // inner field, so the close is sent for the frame.
        if (tecla == Qt::Key_Escape && object != editor) {
            emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut && object != editor) {
        // Focus that moves to a dialog opened by the editor button leaves the edit open.
        const QWidget* ahora = QApplication::focusWidget();
        if (QApplication::activeModalWidget() || (ahora && editor->isAncestorOf(ahora)))
            return false;
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        return false;
    }
    // The base class acts on the widget it is given, so it gets the frame rather than the inner
    // field.
    return QStyledItemDelegate::eventFilter(editor, event);
}

}  // namespace forrax::ui
