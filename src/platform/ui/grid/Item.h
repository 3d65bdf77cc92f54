#pragma once

#include <memory>
#include <optional>

#include <QString>
#include <QVariant>
#include <QVector>

#include "platform/ui/grid/BotonItem.h"

namespace forrax::ui {

class Registro;

// One cell of a record: a typed value and, apart from it, the text it shows, with
// its look, check box and buttons. Changes made by code raise no notification and
// show at the next redraw. Colours are Windows BGR integers (&HBBGGRR) and read
// back exactly as set.
class Item {
public:
    Item(Registro* registro, int index, const QVariant& value);
    ~Item();

    int index() const { return index_; }
    Registro* record() const { return registro_; }

    const QVariant& value() const { return value_; }
    void setValue(const QVariant& value);  // the cell shows the value's text again
    // The caption when one is set, otherwise the value's text.
    QString text() const;
    void setCaption(const QString& caption);  // the shown text only; the value stays

    std::optional<quint32> backColor() const;
    void setBackColor(quint32 bgr);
    std::optional<quint32> foreColor() const;
    void setForeColor(quint32 bgr);
    bool isBold() const { return aspecto_ && aspecto_->bold; }
    void setBold(bool bold);
    std::optional<Qt::Alignment> alignment() const;  // none: the column's
    void setAlignment(Qt::Alignment alignment);
    int iconNumber() const { return aspecto_ ? aspecto_->icon : 0; }
    void setIconNumber(int number);  // 0 for none

    bool hasCheckBox() const { return aspecto_ && aspecto_->checkBox; }
    void setHasCheckBox(bool on);
    bool isChecked() const { return aspecto_ && aspecto_->checked; }
    void setChecked(bool checked);
    // Locks (false) or opens (true) this cell regardless of its column.
    std::optional<bool> editableOverride() const;
    void setEditableOverride(std::optional<bool> editable);

    int addButton(const BotonItem& boton);  // gives the button's number in the cell
    const QVector<BotonItem>& buttons() const;
    void removeButtons();

private:
    // The look is rare next to the values, so it lives apart and only when set.
    struct Aspecto {
        std::optional<quint32> back, fore;
        std::optional<Qt::Alignment> alignment;
        std::optional<bool> editable;
        QVector<BotonItem> buttons;
        int icon = 0;
        bool bold = false;
        bool checkBox = false;
        bool checked = false;
    };
    Aspecto& aspecto();

    Registro* registro_;
    QVariant value_;
    QString caption_;
    std::unique_ptr<Aspecto> aspecto_;
    int index_;
    bool hasCaption_ = false;
};

}  // namespace forrax::ui
