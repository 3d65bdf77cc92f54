#pragma once

#include <functional>
#include <vector>

#include <QString>

namespace forrax::db {
class Conexion;
}

namespace forrax::schema {

// One numbered step of the schema upgrade: a probe that tells whether its change
// is already in place, and the change. Steps are idempotent: a step whose probe
// says done is skipped, so the whole list can run on any older database.
struct Paso {
    int numero = 0;
    QString descripcion;
    std::function<bool(db::Conexion&)> hecho;
    std::function<void(db::Conexion&)> aplicar;
};

}  // namespace forrax::schema
