#include "platform/ui/grid/SelectorColumnas.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/grid/ReportGrid.h"

namespace forrax::ui {

SelectorColumnas::SelectorColumnas(ReportGrid& grilla, QWidget* parent)
    : QFrame(parent)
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
    connect(cerrar, &QPushButton::clicked, this, &QWidget::hide);
    connect(List, &QListWidget::itemChanged, this, &SelectorColumnas::alCambiarMarca);
}

void SelectorColumnas::llenar()
{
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

void SelectorColumnas::alCambiarMarca(QListWidgetItem*)
{
    if (cargando_)
        return;
    for (int i = 0; i < List->count(); ++i)
        if (Columna* columna = grilla_.findColumn(List->item(i)->text()))
            columna->setVisible(List->item(i)->checkState() == Qt::Checked);
    emit cambiado();
}

}  // namespace forrax::ui
