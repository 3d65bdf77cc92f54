#pragma once

#include "platform/db/ConnectionSettings.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::schema {

// Makes a new, empty database usable: the tables of the base schema, the rows a
// first start needs (user types, company settings, option flags, the menu), then
// the schema upgrade, which brings it to the program's version as it does an old one.
// No user is created: the first administrator is made at the first login.
void crearBase(db::Conexion& conexion);

// Opens the database the settings name. A local file that does not exist is made
// only when `crearSiFalta` is set; a database without any table gets the new
// database's tables and rows. A local file left half made is removed. A database of
// another program (tables, but not the schema version's) is refused untouched.
void abrirBase(db::Conexion& conexion, const db::ConnectionSettings& ajustes, bool crearSiFalta);

}  // namespace forrax::schema
