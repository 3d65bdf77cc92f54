#pragma once

#include <QPersistentModelIndex>
#include <QTreeView>

#include "platform/ui/grid/DelegadoGrilla.h"

namespace forrax::ui {

class ModeloGrilla;

// The view of a grid: a QTreeView over the flat row model that paints group rows
// across the whole width and tells apart where a click lands (expand button, check
// box, in-cell button, the rest of a cell). What a click means is the grid's.
class ArbolGrilla : public QTreeView {
    Q_OBJECT
public:
    ArbolGrilla(ModeloGrilla& modelo, QWidget* parent = nullptr);

    using QTreeView::edit;
    using QTreeView::sizeHintForColumn;
    DelegadoGrilla& delegado() { return delegado_; }
    void cerrarEditor();  // without storing what was typed
    bool editando() const { return state() == QAbstractItemView::EditingState; }

signals:
    // The user asked to open or close a row: its expand button, a double click or an arrow key.
    void expansionPedida(int fila);
    void botonPulsado(int fila, int columna, int boton);
    // A mouse button released over the view; fila -1 outside the rows.
    void clicSoltado(int fila, int columna, forrax::ui::DelegadoGrilla::Zona zona, Qt::MouseButton boton,
                     Qt::KeyboardModifiers teclas, QPoint punto);
    void dobleClic(int fila, int columna);
    void teclaPulsada(int tecla, Qt::KeyboardModifiers teclas);
    void teclaSoltada(int tecla, Qt::KeyboardModifiers teclas);

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    // Tab and Shift+Tab go across the row to the next cell that takes an entry, then on
    // to the next row, as in a sheet; the tree view would go down the column.
    QModelIndex moveCursor(CursorAction accion, Qt::KeyboardModifiers teclas) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    DelegadoGrilla::Impacto impactoEn(const QModelIndex& index, const QPoint& punto) const;

    ModeloGrilla& modelo_;
    DelegadoGrilla delegado_;
    QPersistentModelIndex apretado_;
    int botonApretado_ = -1;
};

}  // namespace forrax::ui
