#pragma once

#include <QDialog>

#include "stock/ProyeccionStock.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace forrax::ui {
class Columna;
class Fila;
class Item;
class ReportGrid;
struct CambioValor;
}  // namespace forrax::ui

namespace forrax::stock {

// "Proyeccion de Stock": each feed's daily consumption, from the latest prescription or
// the latest day of recorded loads, with its stock now, the consumption and stock
// projected to a date, the days its stock lasts and the alarm colours. Modal.
class FrmProyStk : public QDialog {
    Q_OBJECT
public:
    explicit FrmProyStk(QWidget* parent = nullptr);

    void Form_Load();
    void Cargar_Alimentos();
    void Cargar_Recetas();
    void Cargar_Escenarios();
    void Cargar_a_Proy();
    void Proyectar();
    void CmdExportar_Click();
    void CmdImprimir_Click();
    // Prints the projection on a printer the caller has set up.
    void Imprimir(QPrinter& printer);

    qint64 Escenario_Elegido = 0;
    double Dias_Proyeccion = 1;

    QGroupBox* FrRec = nullptr;
    QComboBox* CmbEscenario = nullptr;
    ui::ReportGrid* ReportRe = nullptr;
    QGroupBox* FrPre = nullptr;
    QCheckBox* ChInc = nullptr;
    QPushButton* PushButton1 = nullptr;
    QDateEdit* DT = nullptr;
    QRadioButton* OptTeo = nullptr;
    QRadioButton* OptReal = nullptr;
    QLabel* Lbl = nullptr;
    ui::ReportGrid* Report = nullptr;
    QGroupBox* FrDesglose = nullptr;
    ui::ReportGrid* ReportCon = nullptr;
    QPushButton* PushButton2 = nullptr;
    QPushButton* CmdExportar = nullptr;
    QPushButton* CmdImprimir = nullptr;
    QPushButton* cmdsalir = nullptr;

private:
    void construirGrillas();
    void elegirBase();
    void recargar();
    void mostrarFilas();
    void Cargar_ConsumosxCon();
    void Report_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio);
    void Report_ItemButtonClick(ui::Fila* fila, ui::Columna* columna);
    bool fechaAceptada();

    QVector<FilaProyeccion> filas_;
    QVector<ComponenteConsumo> componentes_;
    QString titulo_ = QStringLiteral("Consumo");
    double totalConsumo_ = 0;
    double totalProyectado_ = 0;
    QDate fechaAnterior_;
    bool baseReal_ = false;  // the basis loaded: the recorded loads rather than the prescription
};

}  // namespace forrax::stock
