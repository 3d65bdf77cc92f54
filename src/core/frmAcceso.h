#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace forrax::core {

// The login window: opens the database the connection settings name, refuses a
// database of a newer program, lists the users and logs one in. On a database
// whose only user is the anonymous operator it asks for the first administrator instead.
class frmAcceso : public QDialog {
    Q_OBJECT
public:
    explicit frmAcceso(QWidget* parent = nullptr);

    // Opens the connection (unless the user is only being changed) and fills the users.
    void Form_Load();
    // Opens the database again; false (after a message) when it cannot be used.
    bool Conectar();

    void CmdAceptar_Click();
    void CmdCrear_Click();
    void CmdConexion_Click();

    // Controls the tests drive, as the user would.
    QComboBox* CmbUsuario = nullptr;
    QLineEdit* TxtClave = nullptr;
    QCheckBox* ChActualizar = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdSalir = nullptr;
    QPushButton* CmdConexion = nullptr;
    QLineEdit* TxtNuevoNick = nullptr;
    QLineEdit* TxtNuevaClave = nullptr;
    QLineEdit* TxtRepetirClave = nullptr;
    QLineEdit* TxtApellido = nullptr;
    QLineEdit* TxtNombre = nullptr;
    QPushButton* CmdCrear = nullptr;
    QStackedWidget* Paginas = nullptr;
    QLabel* LblEmpresa = nullptr;

    bool conectada() const { return conectada_; }
    bool pidePrimerAdministrador() const;

private:
    void Cargar_Usuarios();
    bool abrir();
    bool ingresar(const QString& nick, const QString& clave);

    bool conectada_ = false;
};

}  // namespace forrax::core
