#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QVector>

#include "audit/Prescripciones.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::reports {

// What the missing-trips report lists: the days from `desde` to `hasta`, and of the
// planned trips, those of one scenario (0: all), one recipe and one shift ("" : any).
struct FiltroFaltantes {
    QDate desde{};
    QDate hasta{};
    qint64 escenario = 0;
    QString receta{};
    QString turno{};
};

// A planned trip of a prescription that a reading of the day used, with what the
// readings of that day recorded against it; none when no reading did: a missing trip.
struct ViajeDelDia {
    qint64 prescripcion = 0;
    qint64 viaje = 0;
    QString receta{};
    QString turno{};
    QString escenario{};
    qint64 idEscenario = 0;
    double kgPrescriptos = 0;
    std::optional<double> kgCarga{};
    std::optional<double> kgDescarga{};
    bool oculto = false;  // the same trip under another prescription of the day carries the loads
};

struct DiaFaltantes {
    QDate dia{};
    QVector<ViajeDelDia> viajes{};
    double kgPrescriptos = 0;
    double kgCarga = 0;
    double kgDescarga = 0;
};

// Every day of the range, each with its planned trips, in a fixed number of reads whatever
// the range; the trips that give way come hidden (Totalizar_Dias). A day's totals are those
// of the day's prescription (prescripcionesDelRango), the figures of the start screen's chart
// and of the prescribed against real report: prescribed, the planned trips of the day's
// prescription in the day's scenarios (in the scenario the filter chooses, when it chooses
// one); real, all the day's loads and unloads (those of the trips listed when the filter
// narrows the list); all 0 on a day without a prescription.
QVector<DiaFaltantes> viajesFaltantes(db::Conexion& conexion, const FiltroFaltantes& filtro);

// What the prescription `prescripcion` held for its planned trip `viaje`: feeds, leftover
// feeds, unloads and operators; all empty when the snapshot has no such trip.
audit::ViajePrescripto detalleDelViaje(db::Conexion& conexion, qint64 prescripcion, qint64 viaje);

// In each day, a trip listed under several prescriptions of the day keeps the rows with
// loads: a row without loads gives way to a row with them, or, when none has loads, to the
// first one. Then the day adds up its shown trips: prescribed, loaded and unloaded kilograms.
void Totalizar_Dias(QVector<DiaFaltantes>& dias);

}  // namespace forrax::reports
