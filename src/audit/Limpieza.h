#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QVector>

#include "audit/LecturasAuditadas.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::audit {

// The trips of a view that repeat an earlier one: same date, scenario, shift, ration
// and the same prescribed, loaded and unloaded kilograms as the view shows them
// (whole kilograms). The first of each set stays; the ids of the others are returned
// in the view's order.
QVector<qint64> viajesDuplicados(const QVector<ViajeAuditado>& viajes);

// What the user chose to delete: whole trips, and single loads and unloads by their key.
struct SeleccionLecturas {
    QVector<qint64> viajes{};
    QVector<qint64> cargas{};
    QVector<qint64> descargas{};
};

// The rows deleted from each table.
struct Eliminadas {
    int viajes = 0;
    int cargas = 0;
    int descargas = 0;
};

// Deletes the chosen rows in one transaction: a trip with its loads and unloads (a
// load's concentrate lines go with it), so that nothing is left pointing at a trip
// that is gone. A trip that keeps some of its rows gets its real kilograms and heads
// added up again from what is left. On a failure nothing is deleted.
Eliminadas eliminarLecturas(db::Conexion& conexion, const SeleccionLecturas& seleccion);

// Moves the trips to the day `fecha` (a bare date), in one transaction; returns the
// trips moved. Their loads and unloads keep their own times.
int moverViajes(db::Conexion& conexion, const QVector<qint64>& viajes, const QDate& fecha);

// Links the trips to the prescription `idPres`, each to the planned trip of the same
// ration name (the lowest number when there are several; the trip keeps its planned
// trip number when there is none), and fills their prescribed kilograms again from
// it. The back-fill also fills every other trip, load and unload of the database
// that has none. One transaction; returns the trips re-linked.
int vincularPrescripcion(db::Conexion& conexion, const QVector<qint64>& viajes, qint64 idPres);

// The prescription the trip was recorded under: nullopt when the trip is gone, 0 when
// it names none, so that such a trip can still be linked to one.
std::optional<qint64> prescripcionDelViaje(db::Conexion& conexion, qint64 viaje);

// Whether users of the type may link trips to another prescription: those whose
// profile keeps the sent prescriptions, the list where the ids are looked up.
bool puedeCambiarPrescripcion(db::Conexion& conexion, int tipoUsuario);

// A prescription id as the user typed it: a whole number above 0; nullopt otherwise.
std::optional<qint64> leerIdPrescripcion(const QString& texto);

}  // namespace forrax::audit
