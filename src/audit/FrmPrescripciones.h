#pragma once

#include <QDialog>
#include <QVector>

#include "audit/Prescripciones.h"

class QDateEdit;
class QGroupBox;
class QPrinter;
class QPushButton;

namespace forrax::ui {
class ReportGrid;
}

namespace forrax::audit {

// "Prescripciones Enviadas": the prescriptions sent to the wagons between two days,
// each with its trips and their feeds, leftovers, unloads and operators; ticked ones
// go to a workbook. Nothing here writes to the database.
class FrmPrescripciones : public QDialog {
    Q_OBJECT
public:
    explicit FrmPrescripciones(QWidget* parent = nullptr);

    // The last seven days up to today, loaded at once.
    void Form_Load();
    void Cargar();
    void CmdExportar_Click();
    void CmdImprimir_Click();
    // The printout, on the printer given or, without one, in the print preview.
    void imprimir(QPrinter* printer = nullptr);

    // Where the workbook of the export is written before it opens.
    static QString archivoExportacion();

    QGroupBox* FrFechas = nullptr;
    QDateEdit* DTdesde = nullptr;
    QDateEdit* DThasta = nullptr;
    QPushButton* CmdVer = nullptr;
    ui::ReportGrid* Report = nullptr;
    QPushButton* CmdExportar = nullptr;
    QPushButton* CmdImprimir = nullptr;
    QPushButton* cmdsalir = nullptr;

private:
    QVector<PrescripcionEnviada> cargadas_;  // in the grid's order
};

}  // namespace forrax::audit
