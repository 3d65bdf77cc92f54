#pragma once

namespace forrax::db {
class Conexion;
}

namespace forrax::schema {

// Makes a new, empty database usable: the tables of the base schema, the rows a
// first start needs (user types, company settings, option flags, the menu), then
// the schema upgrade, which brings it to the program's version as it does an old one.
// No user is created: the first administrator is made at the first login.
void crearBase(db::Conexion& conexion);

}  // namespace forrax::schema
