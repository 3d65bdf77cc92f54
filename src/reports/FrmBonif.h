#pragma once

#include <optional>

#include <QDialog>

#include "reports/Bonificacion.h"
#include "reports/PestanasInforme.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPrinter;
class QPushButton;

namespace forrax::chart {
class ChartView;
}
namespace forrax::ui {
class ReportGrid;
}

namespace forrax::reports {

// "Bonificacion Operarios": over a date range, each operator's trips and his scored loads
// and unloads by class, and what they earn at the six amounts typed, which the window
// keeps for the next time. Modal.
class FrmBonif : public QDialog {
    Q_OBJECT
public:
    explicit FrmBonif(QWidget* parent = nullptr);

    void Form_Load();
    void Cargar();
    void CmdExportar_Click();
    void CmdImprimir_Click();
    // Prints the results on a printer the caller has set up.
    void Imprimir(QPrinter& printer);

    QGroupBox* FrFechas = nullptr;
    QDateEdit* DTdesde = nullptr;
    QDateEdit* DThasta = nullptr;
    QComboBox* CmbOperario = nullptr;
    QLineEdit* TxtBienC = nullptr;
    QLineEdit* TxtRegC = nullptr;
    QLineEdit* TxtMalC = nullptr;
    QLineEdit* TxtBienD = nullptr;
    QLineEdit* TxtRegD = nullptr;
    QLineEdit* TxtMalD = nullptr;
    QPushButton* CmdVer = nullptr;
    QCheckBox* ChExp = nullptr;
    PestanasInforme* Tabs = nullptr;
    ui::ReportGrid* Report = nullptr;
    chart::ChartView* Chart = nullptr;
    QPushButton* CmdExportar = nullptr;
    QPushButton* CmdImprimir = nullptr;
    QPushButton* cmdsalir = nullptr;

private:
    // The six boxes as typed; none, after saying which one is wrong, when one holds no number.
    std::optional<ImportesBonificacion> importesTecleados();
    void expandir();
    void dibujar(const QVector<ResultadoOperario>& resultado, const ImportesBonificacion& importes);

    QString ultimoExportado_;  // the workbook the user named last, proposed again
};

}  // namespace forrax::reports
