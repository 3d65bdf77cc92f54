#pragma once

#include <QDate>
#include <QString>

namespace forrax::reports {

// The week the start screen shows: the seven days that end the day before `Fecha_Datos_Reales`
// (which is the day after the latest recorded trip, so the latest day is the last one shown).
struct SemanaInicio {
    QDate desde;
    QDate hasta;
    static constexpr int kDias = 7;
};
SemanaInicio semanaInicio(const QDate& fechaDatosReales);

// "desde dd/mm/yyyy hasta dd/mm/yyyy", the tail of the panels' titles.
QString textoSemana(const SemanaInicio& semana);

}  // namespace forrax::reports
