#pragma once

#include <QDate>
#include <QDialog>
#include <QSize>
#include <QString>
#include <QVector>

#include "reports/PrescriptoReal.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPrinter;
class QPushButton;
class QTabWidget;

namespace forrax::chart {
class ChartView;
}
namespace forrax::ui {
class ReportGrid;
}

namespace forrax::reports {

// The size of a report's chart on paper: the window's less its frame, never so small
// that its texts crowd.
QSize tamanoImpreso(const QSize& ventana);

// The kilograms prescribed for every recipe and feed against those the wagons loaded,
// over a range of days or day by day, with the chart of the days.
class Frminfter : public QDialog {
    Q_OBJECT
public:
    explicit Frminfter(QWidget* parent = nullptr);

    // The recipe list, this month up to today; nothing loaded yet.
    void Form_Load();
    // Loads the range, the recipe and the grouping as chosen now.
    void Cargar();
    // The one day, compared by day: what a point of the start screen's chart opens.
    void cargarDia(const QDate& dia);
    // The tab in front: the grid with its header and footers, or the chart on a
    // landscape sheet.
    void Imprimir(QPrinter& printer);

    QGroupBox* FrFiltro = nullptr;
    QLabel* LblFiltro = nullptr;
    QComboBox* CmbFiltro = nullptr;
    QCheckBox* ChFec = nullptr;
    QPushButton* CmdVer = nullptr;
    QDateEdit* DTdesde = nullptr;
    QDateEdit* DThasta = nullptr;
    QTabWidget* Tabb = nullptr;
    ui::ReportGrid* Report = nullptr;
    chart::ChartView* Chart = nullptr;
    QPushButton* CmdExportar = nullptr;
    QPushButton* CmdImprimir = nullptr;
    QPushButton* cmdsalir = nullptr;

private:
    void Cargar_Recetas();
    void ChFec_Click();
    void CmdExportar_Click();
    void CmdImprimir_Click();
    QString encabezado() const;

    QString archivoExportado_;
};

}  // namespace forrax::reports
