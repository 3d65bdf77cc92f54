#pragma once

#include <QComboBox>

namespace forrax::ui {

// A colour chooser: a list of colours, each with its swatch and name. Colours are
// Windows colour values (&HBBGGRR) as signed 32-bit numbers, as settings files keep them.
class ComboColor : public QComboBox {
    Q_OBJECT
public:
    explicit ComboColor(QWidget* parent = nullptr);

    qint32 color() const;
    // Chooses the colour, adding it to the list when the list lacks it.
    void setColor(qint32 bgr);

signals:
    // The chosen colour, whoever chose it.
    void colorChanged(qint32 bgr);
};

}  // namespace forrax::ui
