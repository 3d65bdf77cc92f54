#pragma once

#include <memory>

#include <QString>

#include "platform/db/Conexion.h"

namespace forrax::test {

class TestDatabase;

// Sets the program's shared state as a start-up and login leave it, on the default
// local database of `carpeta` (made when missing), with no user logged in; the
// caller fills in the login it needs.
void abrirProgramaDePrueba(const QString& carpeta);
// The same on a new database (the one an earlier test left in `carpeta` goes; the new one
// is a copy of the test program's template), with the numbers of Spanish (Argentina):
// decimal comma and grouping point.
void abrirProgramaNuevo(const QString& carpeta);

// The program's connection on `engine` (after abrirProgramaNuevo: the program's local
// file as it is, or a server database with the program's schema), with a table
// "visitas" of two names, each with a day (DATE "dia") and a moment (DATETIME
// "momento"), stored as the program stores them: Ana on 03/01/2024 at midnight, Bea on
// 28/12/2023 at 07:45:10.
class ProgramaConVisitas {
public:
    explicit ProgramaConVisitas(db::Engine engine);
    ~ProgramaConVisitas();

private:
    std::unique_ptr<TestDatabase> base_;
};

}  // namespace forrax::test
