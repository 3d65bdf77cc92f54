#pragma once

#include <QtGlobal>

namespace forrax::db {
class Conexion;
}

namespace forrax::test {

// Operators at work for the bonus: Perez loads and unloads on 10 and 11 March 2026,
// Gomez does nothing, Alvarez is no operator. Loads: Maiz (strictness 10) exact, Bien;
// Silo (strictness 5) 10 % short, plain 9 and strict 8, Regular; Soja (no strictness) not
// scored; Maiz 70 % short, Mal; Maiz with nothing real, not scored. Unloads: exact, Bien;
// 20 % short, Regular; nothing suggested, not scored. A trip on 20 March lies outside.
struct GranjaBonificacion {
    explicit GranjaBonificacion(db::Conexion& c);

    qint64 perez = 0;
    qint64 gomez = 0;
};

}  // namespace forrax::test
