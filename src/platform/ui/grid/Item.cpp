/*
 * Holds a cell's value, its optional caption and its optional look. Setters of the look go through
 * aspecto(), which creates the block on first use, while getters answer with a default when there
 * is none, so reading a cell never allocates one.
 */
#include "platform/ui/grid/Item.h"

#include "platform/ui/grid/ValorCelda.h"

namespace forrax::ui {

Item::Item(Registro* registro, int index, const QVariant& value) : registro_(registro), value_(value), index_(index) {}

Item::~Item() = default;

void Item::setValue(const QVariant& value)
{
    value_ = value;
    // Since the caption goes with the old value, a caller that wants both must set the value
    // first.
    caption_.clear();
    hasCaption_ = false;
}

QString Item::text() const
{
    // The flag decides, not the caption's content: an empty caption blanks the cell while the
    // value stays.
    return hasCaption_ ? caption_ : ValorCelda::texto(value_);
}

void Item::setCaption(const QString& caption)
{
    caption_ = caption;
    hasCaption_ = true;
}

std::optional<quint32> Item::backColor() const
{
    return aspecto_ ? aspecto_->back : std::nullopt;
}

void Item::setBackColor(quint32 bgr)
{
    aspecto().back = bgr;
}

std::optional<quint32> Item::foreColor() const
{
    return aspecto_ ? aspecto_->fore : std::nullopt;
}

void Item::setForeColor(quint32 bgr)
{
    aspecto().fore = bgr;
}

void Item::setBold(bool bold)
{
    aspecto().bold = bold;
}

std::optional<Qt::Alignment> Item::alignment() const
{
    return aspecto_ ? aspecto_->alignment : std::nullopt;
}

void Item::setAlignment(Qt::Alignment alignment)
{
    aspecto().alignment = alignment;
}

void Item::setIconNumber(int number)
{
    aspecto().icon = number;
}

void Item::setHasCheckBox(bool on)
{
    aspecto().checkBox = on;
}

void Item::setChecked(bool checked)
{
    aspecto().checked = checked;
}

std::optional<bool> Item::editableOverride() const
{
    return aspecto_ ? aspecto_->editable : std::nullopt;
}

void Item::setEditableOverride(std::optional<bool> editable)
{
    aspecto().editable = editable;
}

int Item::addButton(const BotonItem& boton)
{
    aspecto().buttons.append(boton);
    // The number is the position in the list, so the first button gets 0, and removeButtons()
    // starts the count again.
    return int(aspecto_->buttons.size()) - 1;
}

const QVector<BotonItem>& Item::buttons() const
{
    // The returned reference must outlive the call, hence one shared empty list for cells without
    // a look.
    static const QVector<BotonItem> ninguno;
    return aspecto_ ? aspecto_->buttons : ninguno;
}

void Item::removeButtons()
{
    if (aspecto_)
        aspecto_->buttons.clear();
}

Item::Aspecto& Item::aspecto()
{
    if (!aspecto_)
        aspecto_ = std::make_unique<Aspecto>();
    return *aspecto_;
}

}  // namespace forrax::ui
