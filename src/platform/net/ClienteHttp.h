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

// How a request reaches its server: through the machine's proxy settings, or straight.
enum class Proxy { DelSistema, Directo };

struct RespuestaHttp {
    int estado = 0;  // the HTTP status
    QByteArray cuerpo;
};

// A GET that carries a body, as the cloud web script takes its SQL text, waiting like
// obtenerHttp. An HTTP status of any kind is an answer and is returned; only a server
// that cannot be reached or does not answer in time throws AppError.
RespuestaHttp pedirHttp(const QUrl& url, const QByteArray& cuerpo, Proxy via, const CuentaProxy& proxy = {},
                        int milisegundos = 30000);

}  // namespace forrax::net
