#pragma once

#include <QImage>
#include <QMdiArea>

namespace forrax::ui {

// The work area of the main window: the windows open over a background picture
// stretched to its size, or over the program's own background when there is none.
class AreaTrabajo : public QMdiArea {
    Q_OBJECT
public:
    explicit AreaTrabajo(QWidget* parent = nullptr);

    void setImagen(const QImage& imagen);
    bool tieneImagen() const { return !imagen_.isNull(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void pintarFondo();

    QImage imagen_;
};

}  // namespace forrax::ui
