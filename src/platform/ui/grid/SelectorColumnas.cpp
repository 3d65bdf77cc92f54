/*
 * Fills a checkable list from the grid's columns, writes ticks back to the grid and places the
 * popup on screen. Call llenar() before abrirJunto(), which measures the items already listed and
 * does not refresh them. From then on the list drives the grid, with captions as the only link
 * between an item and its column.
 */
#include "platform/ui/grid/SelectorColumnas.h"

#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/ui/grid/ReportGrid.h"

namespace forrax::ui {

// Keeps a reference to the grid, which must outlive the popup.
SelectorColumnas::SelectorColumnas(ReportGrid& grilla, QWidget* parent)
    : QFrame(parent, Qt::Popup)
    , grilla_(grilla)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    List = new QListWidget(this);
    cerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(List);
    layout->addWidget(cerrar, 0, Qt::AlignRight);
    connect(cerrar, &QPushButton::clicked, this, &QWidget::close);
    connect(List, &QListWidget::itemChanged, this, &SelectorColumnas::alCambiarMarca);
}

void SelectorColumnas::llenar()
{
    // Setting flags or a tick on a listed item emits itemChanged. Unguarded, setFlags() would
    // report an item still without a tick and hide its column before isVisible() is read.
    cargando_ = true;
    List->clear();
    for (int i = 0; i < grilla_.columnCount(); ++i) {
        const Columna* columna = grilla_.column(i);
        auto* item = new QListWidgetItem(columna->caption(), List);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(columna->isVisible() ? Qt::Checked : Qt::Unchecked);
    }
    cargando_ = false;
}

QStringList SelectorColumnas::sinMarcar() const
{
    QStringList captions;
    for (int i = 0; i < List->count(); ++i)
        if (List->item(i)->checkState() != Qt::Checked)
            captions.append(List->item(i)->text());
    return captions;
}

void SelectorColumnas::abrirJunto(const QWidget& boton)
{
    const QRect pantalla = boton.screen()->availableGeometry();
    // Every caption in full, and every row when the screen has room for them.
    const int filas = qMax(1, List->count());
    // An empty list gives -1 as its row hint, so the font height stands in.
    const int alto = filas * qMax(List->sizeHintForRow(0), fontMetrics().height());
    const int ancho = qMax(List->sizeHintForColumn(0), cerrar->sizeHint().width());
    List->setMinimumSize(ancho + List->verticalScrollBar()->sizeHint().width() + 2 * List->frameWidth(),
                         qMin(alto, pantalla.height() * 3 / 4) + 2 * List->frameWidth());
    adjustSize();
    // Bounding the size keeps the upper limits passed to qBound below from falling under the lower
    // ones.
    const QSize tamano = size().boundedTo(pantalla.size());
    resize(tamano);
    // Right edges aligned, just under the button; moved back inside the screen when it would leave it.
    QPoint punto = boton.mapToGlobal(QPoint(boton.width() - tamano.width(), boton.height()));
    if (punto.y() + tamano.height() > pantalla.bottom())
        punto.setY(boton.mapToGlobal(QPoint()).y() - tamano.height());
    // QRect::right() is the last pixel inside: with pixels 0 to 1919 and a width of 300, the
    // largest x is 1620.
    punto.setX(qBound(pantalla.left(), punto.x(), pantalla.right() - tamano.width() + 1));
    punto.setY(qBound(pantalla.top(), punto.y(), pantalla.bottom() - tamano.height() + 1));
    move(punto);
    show();
    List->setFocus();
}

void SelectorColumnas::alCambiarMarca(QListWidgetItem*)
{
    if (cargando_)
        return;
    // Every tick is applied again, whichever changed; captions the grid no longer finds are
    // skipped.
    for (int i = 0; i < List->count(); ++i)
        if (Columna* columna = grilla_.findColumn(List->item(i)->text()))
            columna->setVisible(List->item(i)->checkState() == Qt::Checked);
    emit cambiado();
}

}  // namespace forrax::ui
