#pragma once

#include <QAbstractItemModel>
#include <QFont>
#include <QIcon>
#include <QVector>

namespace forrax::ui {

class Columna;
class DatosGrilla;
class Fila;
class FilasGrilla;
class Item;

// The displayed rows as a flat Qt model: model row i is displayed row i and model
// column j is the column of collection index j. It answers from the rows already
// built, so a view asks only for the rows it paints. Expansion and grouping are
// drawn by the view and its delegate.
class ModeloGrilla : public QAbstractItemModel {
    Q_OBJECT
public:
    ModeloGrilla(DatosGrilla& datos, FilasGrilla& filas, QObject* parent = nullptr);

    void setIconos(const QVector<QIcon>& iconos) { iconos_ = iconos; }
    QIcon icono(int numero) const;  // numbers start at 1; any other gives no icon

    Fila* fila(int row) const;
    Columna* columna(int column) const;
    Item* item(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    DatosGrilla& datos_;
    FilasGrilla& filas_;
    QVector<QIcon> iconos_;
    QFont negrita_;
};

// A Windows BGR integer (&HBBGGRR) as a colour.
QColor colorDeBgr(quint32 bgr);

}  // namespace forrax::ui
