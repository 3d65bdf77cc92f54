#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace forrax::schema {

// The backups window: in mode 0 it makes a backup of the local database into the
// chosen folder; in mode 1 it opens one of the backups in place of the live
// database, which stays untouched until the user leaves the backup.
class frmMantenimiento : public QDialog {
    Q_OBJECT
public:
    explicit frmMantenimiento(QWidget* parent = nullptr);

    int Modo = 0;  // set before Form_Load: 0 make a backup, 1 open a backup

    void Form_Load();
    void CmdExaminar_Click();
    void CmdBackup_Click();
    void CmdAbrir_Click();
    void CmdCorreo_Click();

    QLabel* LblTitulo = nullptr;
    QLineEdit* TxtCarpeta = nullptr;
    QPushButton* CmdExaminar = nullptr;
    QCheckBox* ChCompactar = nullptr;
    QCheckBox* ChEnviar = nullptr;
    QPushButton* CmdCorreo = nullptr;
    QPushButton* CmdBackup = nullptr;
    QListWidget* LstBackups = nullptr;
    QPushButton* CmdAbrir = nullptr;
    QPushButton* CmdSalir = nullptr;

private:
    void Listar_Backups();
    void Mostrar_Correo();
};

}  // namespace forrax::schema
