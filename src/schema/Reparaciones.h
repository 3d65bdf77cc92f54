#pragma once

#include <QString>

namespace forrax::db {
class Conexion;
}

namespace forrax::schema {

// Adds to a recorded trip the unloads ("E") of the herds its prescription named
// and the tablet did not record, with the prescribed kilograms. Runs inside the
// caller's transaction; errors reach the caller.
void Reconstruir_Descargas(db::Conexion& conexion, qint64 idViaje, qint64 idPrg, qint64 idPres);

// Fills the prescribed kilograms of recorded trips, loads and unloads that have
// none, from the prescription each trip was sent with (0 when it has none).
void Completar_Kg_Prescriptos(db::Conexion& conexion);

// Sets the unloading order of a herd's planned unloads to its priority; a failure
// goes up to the window that asked, and changes nothing.
void Reordena_Rodeos(db::Conexion& conexion, const QString& idRodeo, int prioridad);

}  // namespace forrax::schema
