#pragma once

#include <QWidget>

class QHeaderView;

namespace forrax::ui {

class DatosGrilla;

// The footer row: each shown column's footer text under its header section.
class PieGrilla : public QWidget {
    Q_OBJECT
public:
    PieGrilla(DatosGrilla& datos, QHeaderView& cabecera, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DatosGrilla& datos_;
    QHeaderView& cabecera_;
};

}  // namespace forrax::ui
