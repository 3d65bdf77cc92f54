#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace forrax::core {

struct ConfiguracionConexion;

// The connection-settings manager: the engine, the local database file or the
// server with its database and account; a connection can be tried before saving.
class FrmConexion : public QDialog {
    Q_OBJECT
public:
    explicit FrmConexion(QWidget* parent = nullptr);

    void CmdProbar_Click();
    void CmdGrabar_Click();
    void CmdExaminar_Click();

    // The local database file saved for the company in use.
    QString rutaElegida() const;

    QComboBox* CmbMotor = nullptr;
    QLineEdit* TxtRuta = nullptr;
    QLineEdit* TxtServidor = nullptr;
    QSpinBox* TxtPuerto = nullptr;
    QLineEdit* TxtBase = nullptr;
    QLineEdit* TxtUsuario = nullptr;
    QLineEdit* TxtClave = nullptr;
    QCheckBox* ChForzar = nullptr;
    QPushButton* CmdExaminar = nullptr;
    QPushButton* CmdProbar = nullptr;
    QPushButton* CmdGrabar = nullptr;
    QPushButton* CmdCancelar = nullptr;

private:
    ConfiguracionConexion configuracion() const;
    void habilitar();
};

}  // namespace forrax::core
