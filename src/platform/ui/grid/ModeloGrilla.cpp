/*
 * Translates Qt's model calls into look-ups on the displayed rows and the columns, keeping no copy
 * of either. The constructor ties the signals sent around row and column changes to Qt's matching
 * begin and end calls, which is how views learn of them. A view's request turns its index into a
 * Fila and a Columna, and DatosGrilla gives the item for that pair, whose fields answer by role.
 */
#include "platform/ui/grid/ModeloGrilla.h"

#include <QBrush>
#include <QColor>

#include "platform/ui/grid/DatosGrilla.h"

namespace forrax::ui {

QColor colorDeBgr(quint32 bgr)
{
    // Red is in the lowest byte: 0xFF8000 gives red 0, green 128, blue 255.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

ModeloGrilla::ModeloGrilla(DatosGrilla& datos, FilasGrilla& filas, QObject* parent)
    : QAbstractItemModel(parent), datos_(datos), filas_(filas)
{
    negrita_.setBold(true);
    // Qt needs the begin call before the counts change and the end call after, so these slots must
    // run directly, inside the emission, and each first signal needs its second.
    connect(&filas_, &FilasGrilla::antesDeReconstruir, this, [this] { beginResetModel(); });
    connect(&filas_, &FilasGrilla::reconstruidas, this, [this] { endResetModel(); });
    // Qt takes the first and last row, both included: 3 rows from row 4 are 4 to 6. A count of 0
    // would give a last row before the first.
    connect(&filas_, &FilasGrilla::antesDeInsertar, this,
            [this](int primera, int cuantas) { beginInsertRows({}, primera, primera + cuantas - 1); });
    connect(&filas_, &FilasGrilla::insertadas, this, [this] { endInsertRows(); });
    connect(&filas_, &FilasGrilla::antesDeQuitar, this,
            [this](int primera, int cuantas) { beginRemoveRows({}, primera, primera + cuantas - 1); });
    connect(&filas_, &FilasGrilla::quitadas, this, [this] { endRemoveRows(); });
    connect(&datos_, &DatosGrilla::antesDeAgregarColumna, this, [this](int i) { beginInsertColumns({}, i, i); });
    connect(&datos_, &DatosGrilla::columnaAgregada, this, [this] { endInsertColumns(); });
    // Dropping every column is a new model for the views.
    connect(&datos_, &DatosGrilla::antesDeQuitarColumnas, this, [this] { beginResetModel(); });
    connect(&datos_, &DatosGrilla::columnasQuitadas, this, [this] { endResetModel(); });
    connect(&datos_, &DatosGrilla::columnaCambiada, this,
            [this](int i) { emit headerDataChanged(Qt::Horizontal, i, i); });
}

QIcon ModeloGrilla::icono(int numero) const
{
    // Number 1 is iconos_[0]; with 5 icons, 0 and 6 both give an empty icon.
    return numero >= 1 && numero <= iconos_.size() ? iconos_[numero - 1] : QIcon();
}

Fila* ModeloGrilla::fila(int row) const
{
    return filas_.at(row);
}

Columna* ModeloGrilla::columna(int column) const
{
    return datos_.column(column);
}

Item* ModeloGrilla::item(const QModelIndex& index) const
{
    return datos_.itemEn(fila(index.row()), columna(index.column()));
}

QModelIndex ModeloGrilla::index(int row, int column, const QModelIndex& parent) const
{
    // The model is flat, so nothing lies under a valid parent.
    if (parent.isValid() || row < 0 || row >= filas_.count() || column < 0 || column >= datos_.columnCount())
        return {};
    // The index carries no pointer to its Fila: the row is looked up again at each call, so an
    // index kept too long cannot lead to a destroyed row.
    return createIndex(row, column);
}

QModelIndex ModeloGrilla::parent(const QModelIndex&) const
{
    return {};
}

int ModeloGrilla::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : filas_.count();
}

int ModeloGrilla::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : datos_.columnCount();
}

bool ModeloGrilla::hasChildren(const QModelIndex& parent) const
{
    return !parent.isValid() && filas_.count() > 0;
}

QVariant ModeloGrilla::data(const QModelIndex& index, int role) const
{
    // An invalid index has row -1, for which the look-up gives null and the answer is empty.
    const Fila* f = fila(index.row());
    if (!f)
        return {};
    // Group rows are answered here, before any item is sought: the caption shows in column 0 and
    // other columns and roles stay empty.
    if (f->isGroupRow())
        return role == Qt::DisplayRole && index.column() == 0 ? QVariant(f->groupCaption()) : QVariant();
    const Columna* c = columna(index.column());
    const Item* it = datos_.itemEn(f, c);
    if (!it)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return it->text();
    case Qt::EditRole:
        return it->value();
    case Qt::BackgroundRole:
        // The test is whether a colour was set, not its value, so black (0) is painted like any
        // other.
        return it->backColor() ? QVariant(QBrush(colorDeBgr(*it->backColor()))) : QVariant();
    case Qt::ForegroundRole:
        return it->foreColor() ? QVariant(QBrush(colorDeBgr(*it->foreColor()))) : QVariant();
    case Qt::FontRole:
        return it->isBold() ? QVariant(negrita_) : QVariant();
    case Qt::TextAlignmentRole:
        // The cell's own alignment wins over the column's; vertical centring is added to either.
        return QVariant::fromValue(it->alignment().value_or(c->alignment()) | Qt::AlignVCenter);
    case Qt::DecorationRole:
        return it->iconNumber() ? QVariant(icono(it->iconNumber())) : QVariant();
    case Qt::CheckStateRole:
        // An empty answer, unlike Qt::Unchecked, tells Qt's delegates to draw no box at all.
        return it->hasCheckBox() ? QVariant(it->isChecked() ? Qt::Checked : Qt::Unchecked) : QVariant();
    default:
        return {};
    }
}

QVariant ModeloGrilla::headerData(int section, Qt::Orientation orientation, int role) const
{
    const Columna* c = orientation == Qt::Horizontal ? columna(section) : nullptr;
    if (!c)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return c->caption();
    case Qt::ToolTipRole:  // the whole name of a column too narrow for it
        return c->caption();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(c->headerAlignment() | Qt::AlignVCenter);
    case Qt::DecorationRole:
        return c->iconNumber() ? QVariant(icono(c->iconNumber())) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags ModeloGrilla::flags(const QModelIndex& index) const
{
    const Fila* f = fila(index.row());
    if (!f)
        return Qt::NoItemFlags;
    // ItemNeverHasChildren spares views from asking about children for each row.
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (datos_.esEditable(f, columna(index.column())))
        fl |= Qt::ItemIsEditable;
    return fl;
}

}  // namespace forrax::ui
