#pragma once

#include <QDate>
#include <QString>

namespace forrax::db {
class Conexion;
}

namespace forrax::reports {

// The week the start screen shows: the seven days that end the day before `Fecha_Datos_Reales`
// (which is the day after the latest recorded trip, so the latest day is the last one shown).
struct SemanaInicio {
    QDate desde;
    QDate hasta;
    static constexpr int kDias = 7;
};
SemanaInicio semanaInicio(const QDate& fechaDatosReales);

// The range a report opens on, by the start screen's rule, so that a first "Cargar" shows
// something: the seven days that end on `ultimoDia`, the latest day with data (today when
// there is none).
SemanaInicio semanaHasta(const QDate& ultimoDia);
// The same for the reports of the trips: ending on the latest day with a recorded trip.
SemanaInicio semanaDeLosViajes(db::Conexion& conexion);

// Whether any trip was recorded between the two days, both included; a report of a range
// without any says so (kSinViajes) instead of listing what nothing was measured against.
bool hayViajes(db::Conexion& conexion, const QDate& desde, const QDate& hasta);
inline const QString kSinViajes = QStringLiteral("No hay viajes en el rango elegido");

// "desde dd/mm/yyyy hasta dd/mm/yyyy", the tail of the panels' titles.
QString textoSemana(const SemanaInicio& semana);

}  // namespace forrax::reports
