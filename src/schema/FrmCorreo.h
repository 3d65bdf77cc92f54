/*
 * Declares a dialog that edits the backup mail settings; its fields are filled on construction and
 * written back by the save handler.
 */
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace forrax::schema {

// The mail account through which backups are e-mailed.
class FrmCorreo : public QDialog {
    Q_OBJECT
public:
    explicit FrmCorreo(QWidget* parent = nullptr);

    void CmdGrabar_Click();

    // The dialog owns the widgets as their Qt parent, so nobody else deletes them.
    QLineEdit* TxtServidor = nullptr;
    QSpinBox* TxtPuerto = nullptr;
    QCheckBox* ChSeguridad = nullptr;
    QLineEdit* TxtUsuario = nullptr;
    QLineEdit* TxtClave = nullptr;
    QLineEdit* TxtRemitente = nullptr;
    QLineEdit* TxtDestinatario = nullptr;
    QPushButton* CmdGrabar = nullptr;
    QPushButton* CmdCancelar = nullptr;
};

}  // namespace forrax::schema
