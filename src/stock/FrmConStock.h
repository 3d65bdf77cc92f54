#pragma once

#include <functional>

#include <QDialog>
#include <QHash>

#include "stock/LibroStock.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QPrinter;
class QPushButton;

namespace forrax::ui {
class Columna;
class Fila;
class Item;
class Registro;
class ReportGrid;
}  // namespace forrax::ui

namespace forrax::stock {

// "Consulta de Stock": the stock movements between two dates, of all feeds or of one
// with its balance; lines and vouchers can be deleted, a voucher reopened, the ledger
// exported and printed. Modal.
class FrmConStock : public QDialog {
    Q_OBJECT
public:
    explicit FrmConStock(QWidget* parent = nullptr);

    void Form_Load();
    void Cargar();
    void CmdEliminar_Click();
    void CmdExportar_Click();
    void CmdImprimir_Click();
    // Prints the ledger on a printer the caller has set up.
    void Imprimir(QPrinter& printer);

    // Opens a voucher in its voucher window for modification (the inflow window when
    // `ingreso`) and returns when that window has closed; set by the window's command.
    std::function<void(qint64 idMovimiento, bool ingreso)> AbrirVale;

    QGroupBox* FrFiltro = nullptr;
    QDateEdit* DTdesde = nullptr;
    QDateEdit* DThasta = nullptr;
    QCheckBox* ChAlim = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QComboBox* CmbAlimentos = nullptr;
    QCheckBox* ChConsu = nullptr;
    QCheckBox* ChExp = nullptr;
    QPushButton* CmdVer = nullptr;
    ui::ReportGrid* Report = nullptr;
    QPushButton* cmdEliminar = nullptr;
    QPushButton* CmdExportar = nullptr;
    QPushButton* CmdImprimir = nullptr;
    QPushButton* cmdsalir = nullptr;

private:
    void Cargar_Alimentos();
    void mostrar(const Libro& libro);
    void agregar(ui::Registro* registro, const FilaLibro& fila, bool porAlimento);
    void Report_RowDblClick(ui::Fila* fila);
    void expandir();

    QHash<const ui::Registro*, FilaLibro> filas_;  // what each grid record stands for
    QString archivoExportado_;
};

}  // namespace forrax::stock
