#pragma once

#include <QDialog>

class QPushButton;

namespace forrax::ui {
class ReportGrid;
}

namespace forrax::reports {

// "Reporte Dinamico": the rows of the statement in SQL_Reporte, one column per field
// with the field's name as caption, the marked columns totalled in the footer; the
// user may group the grid and print it. The opener sets SQL_Reporte and, if it likes,
// the caption, then calls Form_Load and shows the window.
class FrmReportD : public QDialog {
    Q_OBJECT
public:
    explicit FrmReportD(QWidget* parent = nullptr);

    void Form_Load();
    // Fills the grid with the rows of `sql` and writes the grand totals.
    void ConsumoxRodeo(const QString& sql);
    void CmdImprimir_Click();

    ui::ReportGrid* Report = nullptr;
    QPushButton* CmdImprimir = nullptr;
    QPushButton* cmdsalir = nullptr;
};

}  // namespace forrax::reports
