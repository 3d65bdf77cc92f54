#pragma once

namespace forrax::db {
class Conexion;
}

namespace forrax::schema {

// Makes a new, empty database usable: every table of the schema and the rows a
// first start needs (schema version, user types, company settings, option flags).
// No user is created: the first administrator is made at the first login.
void crearBase(db::Conexion& conexion);

}  // namespace forrax::schema
