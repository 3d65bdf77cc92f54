#pragma once

#include <QVector>

#include "reports/VentanaInforme.h"
#include "reports/ViajesFaltantes.h"

class QCheckBox;

namespace forrax::ui {
class Fila;
}

namespace forrax::reports {

// "Viajes Faltantes": for every day of a range, the planned trips of the prescriptions
// that the day's readings used, beside what the wagons loaded and unloaded for them;
// a trip without readings is a missing trip. The days' totals show in a chart too, whose
// points open that day's unloads against the suggested ones.
class FrmViaFalt : public VentanaInforme {
    Q_OBJECT
public:
    explicit FrmViaFalt(QWidget* parent = nullptr);

    // The last week of readings, the filter lists filled, the grid empty.
    void Form_Load();
    void Cargar();
    // A day's point of the chart: that day's unloads against the suggested ones, in the
    // dynamic report.
    void Chart_ClickHotSpot(int punto);
    // A trip's row: what its prescription held for it, once, under the row.
    void Report_RowDblClick(ui::Fila* fila);

    QComboBox* CmbEscenario = nullptr;
    QComboBox* CmbTurno = nullptr;
    QComboBox* CmbDieta = nullptr;
    QCheckBox* ChExp = nullptr;

protected:
    // The grid prints under "Prescripciones", with its range.
    QString encabezado() const override;

private:
    void Cargar_Escenarios();
    void Cargar_Turnos();
    void Cargar_ReceFil();
    FiltroFaltantes filtro() const;

    QVector<DiaFaltantes> dias_;
    bool llenando_ = false;  // the lists are being filled: their changes load nothing
};

}  // namespace forrax::reports
