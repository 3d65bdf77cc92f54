#pragma once

#include <QDialog>
#include <QVector>

#include "exchange/Mezcladoras.h"

class QGroupBox;
class QLineEdit;
class QPrinter;
class QPushButton;

namespace forrax::ui {
class Columna;
class Fila;
class Item;
class ReportGrid;
struct CambioValor;
}  // namespace forrax::ui

namespace forrax::exchange {

// "Mixers Pertenecientes a su Empresa": the site's mixer wagons, added, edited in
// place and deleted at once, printed, and exchanged with the cloud service.
class FrmMixers : public QDialog {
    Q_OBJECT
public:
    explicit FrmMixers(QWidget* parent = nullptr);

    void Form_Load();
    void cmdagregar_Click();
    void cmdgrabar_Click();
    void CmdDescargar_Click();
    void CmdGua_Click();
    void CmdCan_Click();
    void CmdEnviar_Click();
    // The print preview, or the printout on the printer given.
    void CmdImprimir_Click(QPrinter* printer = nullptr);

    ui::ReportGrid* Report = nullptr;
    QGroupBox* FrAg = nullptr;
    QLineEdit* TxtNom = nullptr;
    QLineEdit* txtdir = nullptr;
    QLineEdit* txtcal = nullptr;
    QLineEdit* txtpeso = nullptr;
    QLineEdit* txttara = nullptr;
    QPushButton* cmdgrabar = nullptr;
    QPushButton* cmdcancelar = nullptr;
    QGroupBox* FrDesFin = nullptr;
    QPushButton* CmdGua = nullptr;
    QPushButton* CmdCan = nullptr;
    QPushButton* cmdagregar = nullptr;
    QPushButton* CmdDescargar = nullptr;
    QPushButton* CmdEnviar = nullptr;
    QPushButton* CmdImprimir = nullptr;
    QPushButton* cmdsalir = nullptr;

private:
    void Cargar_DATOS();
    void columnas(int cuantas);
    void mostrar(const QVector<Mixer>& mixers, bool conBoton);
    QVector<Mixer> mixersDeLaGrilla() const;
    void Report_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio);
    void Report_ItemButtonClick(ui::Fila* fila, ui::Item* item);
};

}  // namespace forrax::exchange
