#pragma once

#include <QFrame>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace forrax::ui {

// A panel of the start screen: a caption, a close button and a place for its content.
class PanelInicio : public QFrame {
    Q_OBJECT
public:
    PanelInicio(const QString& titulo, QWidget* parent = nullptr);

    QVBoxLayout* contenido() const { return contenido_; }
    QToolButton* botonCerrar() const { return cerrar_; }
    QString titulo() const;
    void setTitulo(const QString& titulo);

signals:
    void cerrado();

private:
    QVBoxLayout* contenido_ = nullptr;
    QLabel* titulo_;
    QToolButton* cerrar_;
};

}  // namespace forrax::ui
