/*
 * Declares the users window with its widgets, click handlers and edit state public, so other code
 * can drive it directly. After construction, Form_Load has to run before the window is used. The
 * private helpers fill the list and keep the buttons and boxes consistent with the state.
 */
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace forrax::ui {
class ReportGrid;
}

namespace forrax::shell {

// The users window ("A.B.M Usuario"): finds a user by DNI, adds, modifies and
// deletes users, lists them all, and makes the anonymous operator.
class frmCrearUsuario : public QDialog {
    Q_OBJECT
public:
    explicit frmCrearUsuario(QWidget* parent = nullptr);

    void Form_Load();
    void CmdBuscar_Click();
    void CmdAp_Click();
    void CmdMp_Click();
    void cmdGP_Click();
    void CmdEp_Click();
    void CmdCp_Click();
    void CmdVer_Click();
    void cmdAnonimo_Click();

    int Modo_Edicion = 2;  // 1 adding, 0 modifying, 2 idle
    // Id of the user last found or saved, -1 while a new one is typed. "Grabar" uses it to update
    // the right row and to leave that row out of the duplicate DNI check.
    int Id_Usuario_Actual = -1;

    QLineEdit* TxtDni = nullptr;
    QLineEdit* txtApellido = nullptr;
    QLineEdit* TxtNombre = nullptr;
    QLineEdit* txtCalle = nullptr;
    QLineEdit* Tel = nullptr;
    QComboBox* CmbTipo = nullptr;
    QLineEdit* TxtNick = nullptr;
    QLineEdit* TxtClave = nullptr;
    QLineEdit* Txtclave2 = nullptr;
    QCheckBox* ChOp = nullptr;
    QCheckBox* ChDef = nullptr;
    QGroupBox* FrDatos = nullptr;
    QGroupBox* FrPerfiles = nullptr;
    QPushButton* CmdBuscar = nullptr;
    QPushButton* CmdAp = nullptr;
    QPushButton* CmdMp = nullptr;
    QPushButton* CmdEp = nullptr;
    QPushButton* cmdGP = nullptr;
    QPushButton* CmdCp = nullptr;
    QPushButton* CmdSp = nullptr;
    QPushButton* CmdVer = nullptr;
    // Panel with the users list and the anonymous operator's notice and button; hidden until asked
    // for.
    QWidget* frtod = nullptr;
    ui::ReportGrid* ListCli = nullptr;
    QLabel* LblNotif = nullptr;
    QPushButton* cmdAnonimo = nullptr;
    QPushButton* CmdSAl = nullptr;

public slots:
    // Leaving closes the user opened by "Modificar".
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Listar_Usuarios();
    void Mostrar_Tipo_Usuario(int idTipo);
    void estado(bool buscar, bool agregar, bool modificar, bool eliminar, bool grabar, bool marcos);
    void vaciar();
    int Id_Tipo_Elegido() const;
};

}  // namespace forrax::shell
