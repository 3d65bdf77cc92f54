#pragma once

#include <QDate>
#include <QString>
#include <QVector>

#include "reports/SemanaInicio.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::reports {

// Which chart the start screen draws, from the company setting: "PCD" (or empty) the daily
// comparison of prescribed, loaded and unloaded kilograms; anything else prescribed
// against real.
enum class ModoGrafico { Comparativo, PrescriptoReal };
ModoGrafico modoGrafico(const QString& ajuste);

// One day of the week's chart. `prescripto` is the recorded trips' prescribed total in the
// daily comparison and the prescription in force in the other chart; `carga` is what was
// loaded (the "real" side of the second chart).
struct DiaGrafico {
    QDate fecha;
    double prescripto = 0;
    double carga = 0;
    double descarga = 0;
};

// The seven days of the week in order, a day without data at 0; a fixed number of grouped
// queries whatever the number of trips.
QVector<DiaGrafico> semanaGraficada(db::Conexion& conexion, const SemanaInicio& semana, ModoGrafico modo);

// The daily comparison: per day the prescribed total of the recorded trips, the kilograms
// they loaded and those they unloaded.
QVector<DiaGrafico> comparativoSemana(db::Conexion& conexion, const SemanaInicio& semana);

// Prescribed against real: per day the day's prescribed kilograms (kilosPrescriptosPorDia:
// the same figure as the prescribed against real report's and the missing trips' day) against
// the kilograms loaded; a day without a prescription stays at 0.
QVector<DiaGrafico> prescriptoRealSemana(db::Conexion& conexion, const SemanaInicio& semana);

}  // namespace forrax::reports
