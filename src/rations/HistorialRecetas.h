#pragma once

#include <QtGlobal>

namespace forrax::db {
class Conexion;
}

namespace forrax::rations {

// Copies the ration as stored now, with its lines and their feeds' names ("Eliminado" for
// a feed deleted since), into a new version of the history; its nominal dry matter is
// kept as a whole number. Gives the version's id. A ration that is not there (error 3021)
// and database failures reach the caller, whose save then writes nothing.
qint64 Guarda_Historial(db::Conexion& conexion, qint64 idDieta);

}  // namespace forrax::rations
