#pragma once

#include <QString>

struct sqlite3;
#include <QVariant>

namespace forrax::db {

// Registers into a SQLite connection the functions that report SQL written for
// the old engine commonly uses: VAL(text) and NZ(value [, instead]).
void registrarFuncionesSqlite(sqlite3* db);

// The number at the start of a text, read the old way: blanks are skipped
// anywhere, "." is the decimal mark, &H and &O prefixes give hex and octal,
// reading stops at the first other character, and no number gives 0.
double valorNumerico(const QString& text);

}  // namespace forrax::db
