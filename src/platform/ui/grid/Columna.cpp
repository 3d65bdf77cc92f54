/*
 * Stores a column's settings and tells the owning DatosGrilla when one that affects the display
 * changes. The setters here save the value first and then emit, even if it is the same value,
 * through avisar for the columns or avisarPie for the footer. Display order is not stored in the
 * column: it is read from and changed through the owner.
 */
#include "platform/ui/grid/Columna.h"

#include "platform/ui/grid/DatosGrilla.h"

namespace forrax::ui {

Columna::Columna(DatosGrilla* dueno, int index, int itemIndex, const QString& caption, int width, bool resizable)
    : dueno_(dueno), index_(index), itemIndex_(itemIndex), caption_(caption), width_(width), resizable_(resizable)
{
}

int Columna::displayPosition() const
{
    // A column without an owner has no place in the header.
    return dueno_ ? dueno_->posicionDe(this) : -1;
}

void Columna::setDisplayPosition(int posicion)
{
    if (dueno_)
        dueno_->mover(this, posicion);
}

void Columna::setCaption(const QString& caption)
{
    caption_ = caption;
    avisar();
}

void Columna::setWidth(int width)
{
    // Negative widths become 0, so -5 is stored as 0.
    width_ = qMax(0, width);
    avisar();
}

void Columna::setResizable(bool resizable)
{
    resizable_ = resizable;
    avisar();
}

void Columna::setVisible(bool visible)
{
    visible_ = visible;
    avisar();
}

void Columna::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    avisar();
}

void Columna::setHeaderAlignment(Qt::Alignment alignment)
{
    headerAlignment_ = alignment;
    avisar();
}

void Columna::setFooterText(const QString& text)
{
    footerText_ = text;
    avisarPie();
}

void Columna::setFooterAlignment(Qt::Alignment alignment)
{
    footerAlignment_ = alignment;
    avisarPie();
}

void Columna::setIconNumber(int number)
{
    iconNumber_ = number;
    avisar();
}

void Columna::avisar()
{
    // Listeners get the creation-order index, not the position in the header.
    if (dueno_)
        emit dueno_->columnaCambiada(index_);
}

// A footer is drawn under the columns: its text changes neither their widths nor order.
void Columna::avisarPie()
{
    if (dueno_)
        emit dueno_->pieCambiado();
}

}  // namespace forrax::ui
