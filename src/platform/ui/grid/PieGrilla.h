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
    // The width the column's footer text shows whole in; 0 without one or while hidden.
    int anchoDe(int columna) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DatosGrilla& datos_;
    QHeaderView& cabecera_;
};

}  // namespace forrax::ui
