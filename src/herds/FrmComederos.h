/*
 * Declares the bunk reading window, whose grid, combo and buttons are public while loading and
 * editing stay private. Form_Load has to run before use, as it chooses the scenario and fills the
 * grid.
 */
#pragma once

#include <QDialog>

class QComboBox;
class QPrinter;
class QPushButton;

namespace forrax::ui {
class Columna;
class Fila;
class Item;
class ReportGrid;
struct CambioValor;
}  // namespace forrax::ui

namespace forrax::util {
class ImpresionGrilla;
}

namespace forrax::herds {

// "Lectura de Comederos": the bunk readings of one scenario, each edit written at once.
class FrmComederos : public QDialog {
    Q_OBJECT
public:
    explicit FrmComederos(QWidget* parent = nullptr);

    void Form_Load();
    void CmdVer_Click();
    void CmdImprimir_Click();
    void cmdLectores_Click();
    void Imprimir(QPrinter& printer);

    QComboBox* CmbEscenario = nullptr;
    ui::ReportGrid* Report = nullptr;
    QPushButton* CmdImprimir = nullptr;
    QPushButton* CmdVer = nullptr;
    QPushButton* cmdLectores = nullptr;
    QPushButton* cmdsalir = nullptr;

private:
    void Cargar_Escenarios();
    void Cargar_DATOS();
    void report_ValueChanging(ui::Fila* fila, ui::Columna* columna, ui::CambioValor& cambio);
    void Report_KeyUp(int tecla);
    void prepararImpresion(util::ImpresionGrilla& impresion) const;

    // 0 stands for no scenario chosen yet; ids come from the combo's data.
    qint64 Escenario_Actual = 0;
    // Column last opened for editing, which Enter opens again on the next row.
    int ColumnaActual = 0;
};

}  // namespace forrax::herds
