#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

class QLabel;

namespace forrax::ui {

// A tip shown at a point on request: an optional title with an icon above the
// text, in the colours asked for, plain or as a balloon with rounded corners.
class GloboAyuda : public QFrame {
    Q_OBJECT
public:
    enum Icono { Ninguno = 0, Informacion = 1, Advertencia = 2, Error = 3 };

    struct Aspecto {
        QString titulo;
        int icono = Ninguno;
        bool globo = false;
        QColor colorTexto;  // black when invalid
        QColor colorFondo;  // the tooltip colour when invalid
    };

    GloboAyuda(const QString& texto, const Aspecto& aspecto);

    QString titulo() const;
    QString texto() const;
    bool esGlobo() const { return globo_; }

    // Shows the tip with its top left corner at a point of the screen after the
    // delay, and hides it after the display time (0: until it is closed).
    void mostrar(const QPoint& punto, int demoraMs, int duracionMs);

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    QLabel* titulo_ = nullptr;
    QLabel* texto_ = nullptr;
    bool globo_ = false;
};

}  // namespace forrax::ui
