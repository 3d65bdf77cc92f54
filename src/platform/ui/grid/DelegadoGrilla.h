#pragma once

#include <functional>

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

namespace forrax::ui {

class ModeloGrilla;

// Paints a grid cell (tree indentation and expand button, look of the item, check
// box, icon, in-cell buttons) and makes its in-place editor: a text box, or a
// drop-down list for a column with entries or a drop-down button, with the column's
// editor button beside it. The widget decides what an edit means through the hooks.
class DelegadoGrilla : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kSangria = 16;  // pixels per tree level, and the width of the expand button

    enum class Zona { Texto, Glifo, Casilla, Boton };
    struct Impacto {
        Zona zona = Zona::Texto;
        int boton = -1;
    };

    DelegadoGrilla(ModeloGrilla& modelo, QObject* parent = nullptr);

    // The column (collection index) that shows the expand button; -1 for none.
    void setColumnaArbol(int columna) { columnaArbol_ = columna; }
    void setLineas(bool on) { lineas_ = on; }
    void setApretado(const QModelIndex& index, int boton);

    // The expand button of a row: a triangle pointing right, or down once the row is
    // open. Drawn here rather than by the style, which draws nothing for it under some
    // style sheets.
    static void dibujarBotonExpandir(QPainter* painter, const QRect& lugar, bool abierta, const QColor& color);

    // What a point of a cell is over; `opcion` carries the cell's rectangle.
    Impacto impactoEn(const QStyleOptionViewItem& opcion, const QModelIndex& index, const QPoint& punto) const;
    QWidget* editorActual() const { return editor_; }

    // Called as an editor opens; false keeps it closed.
    std::function<bool(const QModelIndex&)> alComenzar;
    // The text the user confirmed.
    std::function<void(const QModelIndex&, const QString&)> alConfirmar;
    std::function<void(const QModelIndex&)> alBotonEditor;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The text's room plus the indentation, expand button and in-cell buttons beside it.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    // A cell whose text is cut shows it whole as its tip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    struct Zonas {
        QRect glifo;
        QRect contenido;
        QVector<QRect> botones;
    };
    Zonas zonas(const QRect& celda, const QModelIndex& index) const;

    ModeloGrilla& modelo_;
    int columnaArbol_ = -1;
    bool lineas_ = false;
    QPersistentModelIndex apretado_;
    int botonApretado_ = -1;
    mutable QPointer<QWidget> editor_;
};

}  // namespace forrax::ui
