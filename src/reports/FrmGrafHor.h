#pragma once

#include "reports/VentanaInforme.h"

namespace forrax::reports {

class FrmAuditHora;

// At what time of day one herd was fed on each day of a range: every unload a row of
// the grid and a point of the chart, one series per place of the unload in its day.
class FrmGrafHor : public VentanaInforme {
    Q_OBJECT
public:
    explicit FrmGrafHor(QWidget* parent = nullptr);

    // The herd list, the last fifteen days; nothing loaded yet.
    void Form_Load();
    // Loads the herd chosen now over the days chosen now.
    void Cargar();

    // Opens the comparison of several herds' feeding times.
    QPushButton* CmdRodeos = nullptr;

private:
    void Cargar_Rodeos();
    void CmdRodeos_Click();
};

}  // namespace forrax::reports
