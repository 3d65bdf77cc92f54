#pragma once

#include <QString>

namespace forrax::test {

// Sets the program's shared state as a start-up and login leave it, on the default
// local database of `carpeta` (made when missing), with no user logged in; the
// caller fills in the login it needs.
void abrirProgramaDePrueba(const QString& carpeta);
// The same on a new database (the one an earlier test left in `carpeta` goes; the new one
// is a copy of the test program's template), with the numbers of Spanish (Argentina):
// decimal comma and grouping point.
void abrirProgramaNuevo(const QString& carpeta);

}  // namespace forrax::test
