#pragma once

#include <QString>

namespace forrax::db {
class Conexion;
}

namespace forrax::test {

// The program's schema and first rows, made once per test program and engine by the
// program's own routine (the whole upgrade included), then copied into each test
// database: a copy costs a fraction of running the upgrade again for every test row.

// Writes a copy of the local database file to `path`.
void copySqliteTemplate(const QString& path);
// Fills the new, empty server database of `target` with the template's tables and
// rows. Each table is made from the template's own definition, so that foreign keys
// and their cascades come along, and the counters of numbered keys go on where the
// template's stopped.
void copyMariaDbTemplate(db::Conexion& target);

}  // namespace forrax::test
