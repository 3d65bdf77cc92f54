#pragma once

#include <QDialog>
#include <QVector>

#include "reports/PestanasInforme.h"
#include "reports/ViajesFaltantes.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QToolButton;

namespace forrax::chart {
class ChartView;
struct PointRef;
}
namespace forrax::ui {
class Fila;
class ReportGrid;
}

namespace forrax::reports {

// "Viajes Faltantes": for every day of a range, the planned trips of the prescriptions
// that the day's readings used, beside what the wagons loaded and unloaded for them;
// a trip without readings is a missing trip. The days' totals show in a chart too, whose
// points open that day's unloads against the suggested ones.
class FrmViaFalt : public QDialog {
    Q_OBJECT
public:
    explicit FrmViaFalt(QWidget* parent = nullptr);

    // The last week of readings, the filter lists filled, the grid empty.
    void Form_Load();
    void Cargar();
    void CmdExportar_Click();
    void CmdImprimir_Click();
    // A day's point of the chart: that day's unloads against the suggested ones, in the
    // dynamic report.
    void Chart_ClickHotSpot(int punto);
    // A trip's row: what its prescription held for it, once, under the row.
    void Report_RowDblClick(ui::Fila* fila);

    QGroupBox* FrFiltro = nullptr;
    QToolButton* cmdcer = nullptr;  // folds the filter panel away, to give the grid the width
    QComboBox* CmbEscenario = nullptr;
    QComboBox* CmbTurno = nullptr;
    QComboBox* CmbDieta = nullptr;
    QPushButton* CmdVer = nullptr;
    QDateEdit* DTdesde = nullptr;
    QDateEdit* DThasta = nullptr;
    QCheckBox* ChExp = nullptr;
    PestanasInforme* Tabb = nullptr;
    ui::ReportGrid* Report = nullptr;
    chart::ChartView* Chart = nullptr;
    QPushButton* CmdExportar = nullptr;
    QPushButton* CmdImprimir = nullptr;
    QPushButton* cmdsalir = nullptr;

private:
    void Cargar_Escenarios();
    void Cargar_Turnos();
    void Cargar_ReceFil();
    void ChExp_Click();
    FiltroFaltantes filtro() const;

    QVector<DiaFaltantes> dias_;
    QString ultimoExportado_;
    bool llenando_ = false;  // the lists are being filled: their changes load nothing
};

}  // namespace forrax::reports
