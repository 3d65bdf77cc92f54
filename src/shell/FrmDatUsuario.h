#pragma once

#include <QDialog>

#include "shell/Usuarios.h"

class QLineEdit;

namespace forrax::shell {

// The logged-in user's own data ("Datos de Usuario Logueado"): surname, first name,
// DNI, address, phone and nick. A change is saved when the window closes, once
// confirmed and once the user has typed his password again.
class FrmDatUsuario : public QDialog {
    Q_OBJECT
public:
    explicit FrmDatUsuario(QWidget* parent = nullptr);

    // Shows the row of the logged-in user, unchanged.
    void Form_Load();

    QLineEdit* txtApellido = nullptr;
    QLineEdit* TxtNombre = nullptr;
    QLineEdit* TxtDni = nullptr;
    QLineEdit* txtCalle = nullptr;
    QLineEdit* Tel = nullptr;
    QLineEdit* TxtNick = nullptr;

public slots:
    // Every way of closing comes here; a change is saved first, and a change that
    // cannot be saved keeps the window open with what was typed.
    void reject() override;

private:
    bool guardarAlSalir();
    bool guardar(double dni);
    void dniExistente();

    Usuario usuario_;
    bool cambiado_ = false;
    bool dniCambiado_ = false;
};

}  // namespace forrax::shell
