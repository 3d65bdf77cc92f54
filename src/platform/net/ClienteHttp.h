#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace forrax::net {

// A proxy account, answered when a proxy on the way asks for one.
struct CuentaProxy {
    QString usuario;
    QString password;
};

// A plain GET that waits for its reply while the event loop runs, as the program's
// work does on the interface thread. Throws AppError when the server cannot be
// reached, answers with an HTTP error or takes longer than the timeout.
QByteArray obtenerHttp(const QUrl& url, const CuentaProxy& proxy = {}, int milisegundos = 15000);

}  // namespace forrax::net
