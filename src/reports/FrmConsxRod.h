#pragma once

#include <QDialog>

#include "reports/ConsumoRodeos.h"
#include "reports/ReglasConsumo.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QListWidget;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace forrax::ui {
class ReportGrid;
}

namespace forrax::reports {

// "Consumo por Rodeo": what each ticked herd received of each feed per day over a date
// range, real or suggested, optionally only from one operator's unloads; the days
// grouped under their herd with the herd's totals. Modal.
class FrmConsxRod : public QDialog {
    Q_OBJECT
public:
    explicit FrmConsxRod(QWidget* parent = nullptr);

    void Form_Load();
    void Cargar_Rodeos();
    void Cargar_Operarios();
    void Cargar();
    void CmdExportar_Click();
    void CmdImprimir_Click();
    // Prints the report on a printer the caller has set up.
    void Imprimir(QPrinter& printer);

    qint64 Operario_Sel = 0;

    QGroupBox* FrRodeos = nullptr;
    QListWidget* ListRodeos = nullptr;
    QDateEdit* DTdesde = nullptr;
    QDateEdit* DThasta = nullptr;
    QComboBox* CmbOperario = nullptr;
    QRadioButton* OptSug = nullptr;
    QRadioButton* OptRea = nullptr;
    QCheckBox* ChMAt = nullptr;
    QCheckBox* ChTot = nullptr;
    QPushButton* CmdVer = nullptr;
    QPushButton* CmdExportar = nullptr;
    QPushButton* CmdImprimir = nullptr;
    QPushButton* cmdsalir = nullptr;
    ui::ReportGrid* Report = nullptr;

private:
    FiltroConsumo filtro() const;
    VistaConsumo vista() const;
    void mostrar();

    ConsumoPorRodeo consumo_;
    QString ultimoExportado_;  // the workbook the user named last, proposed again
};

}  // namespace forrax::reports
