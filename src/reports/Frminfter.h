#pragma once

#include <QDate>

#include "reports/VentanaInforme.h"

class QCheckBox;

namespace forrax::reports {

// The kilograms prescribed for every recipe and feed against those the wagons loaded,
// over a range of days or day by day, with the chart of the days.
class Frminfter : public VentanaInforme {
    Q_OBJECT
public:
    explicit Frminfter(QWidget* parent = nullptr);

    // The recipe list, the week up to the latest day with trips; nothing loaded yet.
    void Form_Load();
    // Loads the range, the recipe and the grouping as chosen now.
    void Cargar();
    // The one day, compared by day: what a point of the start screen's chart opens.
    void cargarDia(const QDate& dia);

    QCheckBox* ChFec = nullptr;

private:
    void Cargar_Recetas();
    void ChFec_Click();
};

}  // namespace forrax::reports
