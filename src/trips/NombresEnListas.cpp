/*
 * Fits the columns of a list to its width, giving priority to the one that holds names.
 * `nombresEnteros` attaches one helper object to the list, or finds the one already there, and
 * shares the width out at once. From then on the helper filters the events of the rows' viewport:
 * a resize shares the width again and a tooltip request may show a cut name.
 */
#include "trips/NombresEnListas.h"

#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>
#include <QTreeView>

#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::trips {

namespace {

// The helper is found again by this name. Its class has no `Q_OBJECT`, so `findChild` could not
// tell it from other child objects by type alone.
const char* const kNombreReparto = "repartoNombres";

// Shares the list's width among its columns, the name first, whenever the list is
// filled or resized, and shows a cut name whole when the pointer rests on it.
class RepartoNombres : public QObject {
public:
    // The list becomes the parent and so deletes the helper, which keeps the reference to the list
    // valid for as long as it is used.
    RepartoNombres(ui::ReportGrid& lista, int columna)
        : QObject(&lista), lista_(lista), columna_(columna)
    {
        setObjectName(QString::fromLatin1(kNombreReparto));
        lista.vistaFilas()->viewport()->installEventFilter(this);
    }

    void setColumna(int columna) { columna_ = columna; }

    void repartir()
    {
        QTreeView* vista = lista_.vistaFilas();
        const int ancho = vista->viewport()->width();
        ui::Columna* nombre = lista_.column(columna_);
        if (ancho <= 0 || !nombre || !nombre->isVisible())
            return;
        QVector<std::pair<ui::Columna*, int>> otras;
        int necesitanOtras = 0;
        for (int i = 0; i < lista_.columnCount(); ++i) {
            ui::Columna* c = lista_.column(i);
            // Hidden and zero-width columns are left alone. Widths set below are at least 1, so a
            // squeezed column is not taken for one of these the next time.
            if (c == nombre || !c->isVisible() || c->width() <= 0)
                continue;
            const int necesita = qMax(1, necesidad(i));
            otras << std::pair{c, necesita};
            necesitanOtras += necesita;
        }
        const int paraNombre = necesidad(columna_);
        // the others keep at least a sliver each; the name takes what it needs of the rest
        const int resto = ancho - paraNombre;
        // With 400 pixels, a name that needs 250 and others that need 100 and 200, 150 are left
        // for 300, so the scale is 0.5 and the others get 50 and 100. The scale never exceeds 1:
        // spare width is not handed out. If the name leaves too little, one pixel per column
        // stands in for the rest.
        const double escala =
            resto >= necesitanOtras || necesitanOtras == 0 ? 1.0 : qMax(resto, int(otras.size())) / double(necesitanOtras);
        nombre->setWidth(qMax(1, paraNombre));
        for (const auto& [c, necesita] : otras)
            c->setWidth(qMax(1, int(necesita * escala)));
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // Setting widths may itself resize the viewport; the flag keeps such a nested event from
        // starting another round. The event is still passed on, so the view handles its own
        // resize.
        if (evento->type() == QEvent::Resize && !repartiendo_) {
            repartiendo_ = true;
            repartir();
            repartiendo_ = false;
        } else if (evento->type() == QEvent::ToolTip) {
            return mostrarNombre(*static_cast<QHelpEvent*>(evento));
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    int necesidad(int columna) const
    {
        const QTreeView* vista = lista_.vistaFilas();
        // `QTreeView` makes `sizeHintForColumn` protected while its base class has it public,
        // hence the call through the base pointer.
        const QAbstractItemView* celdas = vista;  // what the column's rows show
        return qMax(celdas->sizeHintForColumn(columna), vista->header()->sectionSizeHint(columna));
    }

    bool mostrarNombre(const QHelpEvent& ayuda)
    {
        QTreeView* vista = lista_.vistaFilas();
        const QModelIndex celda = vista->indexAt(ayuda.pos());
        const QString texto = celda.data(Qt::DisplayRole).toString();
        const QRect lugar = vista->visualRect(celda);
        // Outside any cell the index is invalid, its text is empty and no tip is shown. Returning
        // true consumes the event, so the view does not answer it as well.
        if (celda.column() == columna_ && !texto.isEmpty() && vista->sizeHintForIndex(celda).width() > lugar.width()) {
            QToolTip::showText(ayuda.globalPos(), texto, vista->viewport(), lugar);
            return true;
        }
        QToolTip::hideText();
        return false;
    }

    ui::ReportGrid& lista_;
    int columna_;
    bool repartiendo_ = false;
};

}  // namespace

void nombresEnteros(ui::ReportGrid& lista, int columnaNombre)
{
    auto* reparto = lista.findChild<RepartoNombres*>(QString::fromLatin1(kNombreReparto), Qt::FindDirectChildrenOnly);
    if (!reparto)
        reparto = new RepartoNombres(lista, columnaNombre);
    // An existing helper may have been made for another column, so the column is set on every call
    // before the width is shared.
    reparto->setColumna(columnaNombre);
    reparto->repartir();
}

}  // namespace forrax::trips
