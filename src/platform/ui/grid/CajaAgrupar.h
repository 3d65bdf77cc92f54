#pragma once

#include <QStringList>
#include <QWidget>

namespace forrax::ui {

// The group-by box above a grid: one box per grouping column, in grouping order.
// The grid drops column headers on it; a box dragged out of it is reported.
class CajaAgrupar : public QWidget {
    Q_OBJECT
public:
    explicit CajaAgrupar(QWidget* parent = nullptr);

    void setColumnas(const QStringList& captions);
    QRect rectDe(int posicion) const;  // where a grouping column's box is drawn

    QSize sizeHint() const override;

signals:
    void sacada(int posicion);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int posicionEn(const QPoint& punto) const;

    QStringList captions_;
    int apretada_ = -1;
};

}  // namespace forrax::ui
