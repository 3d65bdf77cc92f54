#pragma once

#include <QDialog>

class QDateEdit;
class QListWidget;
class QPushButton;

namespace forrax::chart {
class ChartView;
}

namespace forrax::reports {

// At what time of day up to ten herds were fed on each day of a range: one series per
// herd on one chart.
class FrmAuditHora : public QDialog {
    Q_OBJECT
public:
    // The most herds one chart compares.
    static constexpr int kMaxRodeos = 10;

    explicit FrmAuditHora(QWidget* parent = nullptr);

    // The herd list, the last seven days; no chart yet.
    void Form_Load();
    // Draws the herds selected now over the days chosen now.
    void createChart();

    QDateEdit* DTdesde = nullptr;
    QDateEdit* DThasta = nullptr;
    QListWidget* CmbRodeos = nullptr;
    QPushButton* CmdVer = nullptr;
    QPushButton* cmdsalir = nullptr;
    chart::ChartView* Chart = nullptr;
};

}  // namespace forrax::reports
