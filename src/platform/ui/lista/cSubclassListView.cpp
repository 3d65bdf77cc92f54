/*
 * Joins a grid to the skinned header, the tip and an edit cycle driven by double-clicks. A mouse
 * press reaches eventFilter, which records the cell under it; a requested double-click then goes
 * through BeforeEdit to Iniciar_Edicion, which takes hold of the grid's editor in caja_. While
 * caja_ is set, keys and text changes are passed on as signals, and the value goes through
 * AfterEdit when it is committed. alCerrarEditor lets go of the text box and, after an accepted
 * edit, moves the current cell on. fila_ and columna_ are shared by all these steps, so their
 * order matters.
 */
#include "platform/ui/lista/cSubclassListView.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeView>

#include "platform/ui/grid/DelegadoGrilla.h"
#include "platform/ui/grid/ReportGrid.h"
#include "platform/ui/lista/EncabezadoPiel.h"
#include "platform/ui/lista/GloboAyuda.h"

namespace forrax::ui {

cSubclassListView::cSubclassListView(QObject* parent) : QObject(parent), estilo_(new EncabezadoPiel)
{
    // QWidget::setStyle does not take ownership, so the style is made a child of this object.
    estilo_->setParent(this);
}

cSubclassListView::~cSubclassListView()
{
    Destroy();
    // The header may outlive this object, so it gives up the style before the style is deleted
    // with its parent. A style set by someone else meanwhile is left alone.
    if (QHeaderView* h = cabecera(); h && h->style() == estilo_)
        h->setStyle(nullptr);
}

// Null before a grid is attached and again once the grid is destroyed, since lista_ is a QPointer;
// cabecera() follows it.
QTreeView* cSubclassListView::vista() const
{
    return lista_ ? lista_->vistaFilas() : nullptr;
}

QHeaderView* cSubclassListView::cabecera() const
{
    return vista() ? vista()->header() : nullptr;
}

void cSubclassListView::SubClassListView(ReportGrid* lista)
{
    if (lista_ || !lista)
        return;
    lista_ = lista;
    lista->applyStandardLook();
    QTreeView* v = vista();
    // Only a double-click asked for by the program opens the editor.
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->viewport()->installEventFilter(this);
    QHeaderView* h = cabecera();
    h->setAttribute(Qt::WA_Hover);
    h->setStyle(estilo_);
    h->viewport()->installEventFilter(this);

    connect(lista, &ReportGrid::rowDoubleClicked, this, &cSubclassListView::alDobleClic);
    connect(lista, &ReportGrid::valueChanging, this, [this](Fila*, Columna*, Item*, CambioValor& cambio) {
        // Without a text box in hand the change does not come from an edit started here, and it
        // passes untouched.
        if (!caja_)
            return;
        QString texto = cambio.newValue.toString();
        bool cancel = false;
        emit AfterEdit(columna_, cancel, texto);
        cambio.newValue = texto;
        // A refusal already made by an earlier handler stands. rechazado_ keeps only the answer of
        // AfterEdit, for alCerrarEditor to read when the editor closes.
        cambio.cancel = cambio.cancel || cancel;
        rechazado_ = cancel;
    });
    connect(v->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                // RevertModelCache is the hint of an abandoned edit; any other hint counts as
                // confirmed.
                alCerrarEditor(hint != QAbstractItemDelegate::RevertModelCache);
            });
}

QPixmap cSubclassListView::SkinPicture() const
{
    return estilo_->piel;
}

void cSubclassListView::setSkinPicture(const QPixmap& piel)
{
    estilo_->piel = piel;
    // The header measures its height anew when told that its style changed.
    if (QHeaderView* h = cabecera()) {
        QEvent cambio(QEvent::StyleChange);
        QCoreApplication::sendEvent(h->viewport(), &cambio);
    }
    RefreshColData();
}

bool cSubclassListView::IconAlingmentRight() const
{
    return estilo_->iconoDerecha;
}

void cSubclassListView::setIconAlingmentRight(bool derecha)
{
    estilo_->iconoDerecha = derecha;
    RefreshColData();
}

QColor cSubclassListView::TextNormalColor() const
{
    return estilo_->colorNormal;
}

void cSubclassListView::setTextNormalColor(const QColor& color)
{
    estilo_->colorNormal = color;
    RefreshColData();
}

QColor cSubclassListView::TextResalteColor() const
{
    return estilo_->colorResalte;
}

void cSubclassListView::setTextResalteColor(const QColor& color)
{
    estilo_->colorResalte = color;
    RefreshColData();
}

bool cSubclassListView::HedersFontBlod() const
{
    return estilo_->negrita;
}

void cSubclassListView::setHedersFontBlod(bool negrita)
{
    estilo_->negrita = negrita;
    RefreshColData();
}

void cSubclassListView::SowToolTipText(const QString& titulo, const QString& texto, int icono, int estilo,
                                       const QColor& colorTexto, const QColor& colorFondo, int autoPopMs, int demoraMs)
{
    if (!lista_)
        return;
    // The former tip is closed first, so a new request replaces it.
    Destroy();
    globo_ = new GloboAyuda(texto, {titulo, icono, estilo == 1, colorTexto, colorFondo});
    // punto_ is in viewport coordinates and the tip is a window of its own, hence the mapping to
    // the screen. Before the first click the point is the viewport's top left corner.
    globo_->mostrar(vista()->viewport()->mapToGlobal(punto_), demoraMs, autoPopMs);
}

void cSubclassListView::Destroy()
{
    // Closing deletes the tip, and the QPointer then becomes null by itself.
    if (globo_)
        globo_->close();
}

void cSubclassListView::RefreshColData()
{
    if (lista_)
        lista_->redraw();
}

QString cSubclassListView::GetListviewColumn(int columna) const
{
    if (!lista_ || columna < 0 || columna >= lista_->columnCount())
        return {};
    return lista_->column(columna)->caption();
}

void cSubclassListView::SetPropertyTextBoxEdit(const QColor& fondo, const QColor& texto)
{
    if (!lista_)
        return;
    fondoCaja_ = fondo;
    textoCaja_ = texto;
}

int cSubclassListView::GetScrollListViewWidth() const
{
    const QScrollBar* barra = vista() ? vista()->verticalScrollBar() : nullptr;
    return barra && barra->isVisible() ? barra->width() : 0;
}

bool cSubclassListView::eventFilter(QObject* objeto, QEvent* evento)
{
    if (caja_ && objeto == caja_ && evento->type() == QEvent::KeyPress)
        return filtrarTecla(evento);
    if (vista() && objeto == vista()->viewport()) {
        const QEvent::Type tipo = evento->type();
        if (tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonDblClick) {
            Destroy();
            // The open edit has to end before the new cell is recorded. AfterEdit reports
            // columna_, which must still be the edited column, and a confirmed edit moves the
            // current cell; probing last lets the clicked cell win.
            Terminar_Edicion();
            probarCelda(static_cast<QMouseEvent*>(evento)->position().toPoint());
        } else if (tipo == QEvent::Enter) {
            Destroy();
        }
    } else if (cabecera() && objeto == cabecera()->viewport() && evento->type() == QEvent::Leave) {
        Destroy();
    }
    // The events are only watched, so the grid still handles its clicks.
    return false;
}

void cSubclassListView::probarCelda(const QPoint& punto)
{
    const QModelIndex index = vista()->indexAt(punto);
    fila_ = index.isValid() ? index.row() : -1;
    columna_ = index.isValid() ? index.column() : -1;
    punto_ = punto;
}

void cSubclassListView::alDobleClic()
{
    if (!Edicion_Solicitada)
        return;
    // The flag is static, so one request serves whichever instance gets the next double-click. It
    // is cleared before BeforeEdit, so a cancelled edit uses up the request too, and a handler may
    // set it again for the following one.
    Edicion_Solicitada = false;
    bool cancel = false;
    emit BeforeEdit(columna_, cancel);
    if (!cancel)
        Iniciar_Edicion();
}

void cSubclassListView::Iniciar_Edicion()
{
    if (!lista_ || fila_ < 0 || columna_ < 0)
        return;
    lista_->editCell(lista_->row(fila_), lista_->column(columna_));
    auto* delegado = qobject_cast<DelegadoGrilla*>(vista()->itemDelegate());
    // The grid may decline to open the cell, so the editor is taken only if editing really began.
    QWidget* editor = delegado && lista_->isEditing() ? delegado->editorActual() : nullptr;
    if (!editor)
        return;
    // The editor may be the text box itself or a widget that contains one. With neither, caja_
    // stays null and the edit runs without this class's signals or the move to the next cell.
    caja_ = qobject_cast<QLineEdit*>(editor);
    if (!caja_)
        caja_ = editor->findChild<QLineEdit*>();
    if (!caja_)
        return;
    QPalette colores = caja_->palette();
    if (fondoCaja_.isValid())
        colores.setColor(QPalette::Base, fondoCaja_);
    if (textoCaja_.isValid())
        colores.setColor(QPalette::Text, textoCaja_);
    caja_->setPalette(colores);
    caja_->installEventFilter(this);
    connect(caja_, &QLineEdit::textChanged, this, [this](const QString& texto) { emit Change(columna_, texto); });
}

// A click elsewhere confirms what was typed, as leaving the editor does.
void cSubclassListView::Terminar_Edicion()
{
    auto* delegado = vista() ? qobject_cast<DelegadoGrilla*>(vista()->itemDelegate()) : nullptr;
    QWidget* editor = delegado ? delegado->editorActual() : nullptr;
    if (!caja_ || !editor)
        return;
    // The commit comes before the close, because closing clears caja_ and the valueChanging
    // handler ignores changes without it.
    emit delegado->commitData(editor);
    emit delegado->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void cSubclassListView::alCerrarEditor(bool confirmado)
{
    if (!caja_)
        return;
    caja_->removeEventFilter(this);
    disconnect(caja_, &QLineEdit::textChanged, this, nullptr);
    caja_ = nullptr;
    // Copied and cleared together, so that a refusal does not carry over to the next edit.
    const bool rechazado = rechazado_;
    rechazado_ = false;
    if (confirmado && !rechazado)
        avanzar();
}

// The current cell moves one column right in the order shown, from the last
// column to the first of the next row, and from the last row back to the first.
void cSubclassListView::avanzar()
{
    const QHeaderView* h = cabecera();
    const auto visibleDesde = [h](int visual) {
        for (int v = visual; v < h->count(); ++v)
            if (!h->isSectionHidden(h->logicalIndex(v)))
                return h->logicalIndex(v);
        return -1;
    };
    // The search goes by visual position and skips hidden sections. With columns shown in the
    // order 2, 0, 1, column 0 leads to 1, and column 1 leads to 2 on the next row.
    const int siguiente = visibleDesde(h->visualIndex(columna_) + 1);
    if (siguiente >= 0) {
        columna_ = siguiente;
        return;
    }
    columna_ = visibleDesde(0);
    // With 5 rows, row 4 is followed by row 0.
    fila_ = fila_ + 1 < lista_->rowCount() ? fila_ + 1 : 0;
}

bool cSubclassListView::filtrarTecla(QEvent* evento)
{
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    const int k = tecla->key();
    // Escape, both Enter keys and Backspace go straight to the editor, as do keys without
    // printable text, so KeyPress is not emitted for them.
    const bool propia = k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Backspace;
    if (propia || tecla->text().isEmpty() || !tecla->text().at(0).isPrint())
        return false;
    const int original = tecla->text().at(0).unicode();
    int codigo = original;
    bool cancel = false;
    emit KeyPress(columna_, cancel, codigo);
    if (cancel)
        return true;
    // If a handler turns 97 into 65, "A" is inserted at the cursor and the typed "a" is swallowed
    // by returning true. An unchanged code returns false, and the text box types the character
    // itself.
    if (codigo != original) {
        caja_->insert(QString(QChar(codigo)));
        return true;
    }
    return false;
}

}  // namespace forrax::ui
