#pragma once

#include <QtGlobal>

namespace forrax::db {

class Conexion;

// Opens a transaction level and rolls it back on leaving the scope unless
// commit() was called, so that a multi-row save is all or nothing. The guard ends
// only the level it opened: when the engine has undone the transaction meanwhile,
// leaving the scope touches nothing, and commit() fails, since nothing was saved.
class Transaccion {
public:
    explicit Transaccion(Conexion& conexion);
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

    void commit();

private:
    // Whether the connection's levels still include the one this guard opened.
    bool propio() const;

    Conexion& conexion_;
    quint64 transaccion_ = 0;
    int nivel_ = 0;
    bool open_ = true;
};

}  // namespace forrax::db
