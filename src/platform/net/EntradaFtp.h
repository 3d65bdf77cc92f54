#pragma once

#include <QDateTime>
#include <QString>

namespace forrax::net {

// One entry of a remote folder as the server lists it.
struct EntradaFtp {
    QString nombre;
    bool carpeta = false;
    qint64 tamano = 0;
    QDateTime modificado;  // invalid when the listing gives no date
};

}  // namespace forrax::net
