#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace forrax::core {

struct Empresa;

// The control panel ("Tablero de Control"): the company settings and option flags,
// the cloud service test, opening a backup and the archive and purge of old data.
class FrmTablero : public QDialog {
    Q_OBJECT
public:
    explicit FrmTablero(QWidget* parent = nullptr);

    void Form_Load();
    void CmdGrabar_Click();
    void CmdProbar_Click();
    void CmdAbrirBackup_Click();
    void CmdProceder_Click();

    QTabWidget* Pestanas = nullptr;
    // Empresa
    QLineEdit* TxtNombre = nullptr;
    QLineEdit* TxtDireccion = nullptr;
    QLineEdit* TxtTelefono = nullptr;
    QLineEdit* TxtMail = nullptr;
    // Stock
    QCheckBox* ChFIFO = nullptr;
    QCheckBox* ChPredet = nullptr;
    QLineEdit* TxtSinStock = nullptr;
    QLineEdit* TxtMuyBajo = nullptr;
    QLineEdit* TxtBajo = nullptr;
    QLineEdit* TxtOk = nullptr;
    QCheckBox* ChAlarmaStock = nullptr;
    QRadioButton* OpReal = nullptr;
    QRadioButton* OpPrescripcion = nullptr;
    // Puntajes
    QCheckBox* ChPuntajeOp = nullptr;
    QCheckBox* ChHorarios = nullptr;
    QCheckBox* ChKilos = nullptr;
    QCheckBox* ChAlarmaGrafico = nullptr;
    QLineEdit* TxtBien = nullptr;
    QLineEdit* TxtRegular1 = nullptr;
    QLineEdit* TxtRegular2 = nullptr;
    QLineEdit* TxtMal = nullptr;
    QComboBox* CmbGrafico = nullptr;
    // Backup
    QCheckBox* ChBackup = nullptr;
    QLineEdit* TxtDiasBackup = nullptr;
    QCheckBox* ChNoReparar = nullptr;
    QPushButton* CmdAbrirBackup = nullptr;
    QDateEdit* DtHasta = nullptr;
    QPushButton* CmdProceder = nullptr;
    // Datos Remotos
    QRadioButton* OpODBC = nullptr;
    QRadioButton* OpWEB = nullptr;
    QLineEdit* TxtServidor = nullptr;
    QLineEdit* TxtCliente = nullptr;
    QLineEdit* TxtPassCliente = nullptr;
    QLineEdit* TxtNomBd = nullptr;
    QLineEdit* TxtUsBd = nullptr;
    QLineEdit* TxtPassBd = nullptr;
    QPushButton* CmdProbar = nullptr;
    QCheckBox* ChDescargaAuto = nullptr;
    QLineEdit* TxtMinutos = nullptr;
    QCheckBox* ChActCabNube = nullptr;
    QCheckBox* ChNoInformar = nullptr;
    QCheckBox* ChSincProd = nullptr;
    QCheckBox* ChDelpro = nullptr;
    QLineEdit* TxtRutaDelpro = nullptr;
    QLineEdit* TxtArchivoDelpro = nullptr;
    QLineEdit* TxtHoraDelpro = nullptr;
    QComboBox* CmbTipoDelpro = nullptr;
    QLineEdit* TxtDelimCampo = nullptr;
    QLineEdit* TxtDelimDecimal = nullptr;
    QCheckBox* ChActCabDelpro = nullptr;
    // Opciones
    QCheckBox* ChActualizaLectura = nullptr;
    QCheckBox* ChConfirmacion = nullptr;
    QCheckBox* ChOpcion1 = nullptr;

    QPushButton* CmdGrabar = nullptr;
    QPushButton* CmdSalir = nullptr;

private:
    void mostrar(const Empresa& e);
    // The settings as the boxes hold them; false (after a message) when a number box holds no number.
    bool leer(Empresa& e);
    void habilitar();
};

}  // namespace forrax::core
