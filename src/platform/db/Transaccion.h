#pragma once

namespace forrax::db {

class Conexion;

// Opens a transaction level and rolls it back on leaving the scope unless
// commit() was called, so that a multi-row save is all or nothing.
class Transaccion {
public:
    explicit Transaccion(Conexion& conexion);
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

    void commit();

private:
    Conexion& conexion_;
    bool open_ = true;
};

}  // namespace forrax::db
