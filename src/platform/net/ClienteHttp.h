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

// The bounds of one request. The silence starts again with every byte that arrives,
// so the whole time and the size bound a server that trickles its reply or sends
// without end; no reply of the cloud service comes near them.
struct LimitesHttp {
    int silencioMs = 30 * 1000;
    int totalMs = 5 * 60 * 1000;
    qint64 bytes = 64 * 1024 * 1024;
};

// A plain GET that waits for its reply while the event loop runs, as the program's
// work does on the interface thread. Throws AppError when the server cannot be
// reached, answers with an HTTP error or passes one of the bounds.
QByteArray obtenerHttp(const QUrl& url, const CuentaProxy& proxy = {},
                       const LimitesHttp& limites = {.silencioMs = 15000});

// How a request reaches its server: through the machine's proxy settings, or straight.
enum class Proxy { DelSistema, Directo };

struct RespuestaHttp {
    int estado = 0;  // the HTTP status
    QByteArray cuerpo;
};

// A GET that carries a body, as the cloud web script takes its SQL text, waiting like
// obtenerHttp. An HTTP status of any kind is an answer and is returned; only a server
// that cannot be reached or passes one of the bounds throws AppError.
RespuestaHttp pedirHttp(const QUrl& url, const QByteArray& cuerpo, Proxy via, const CuentaProxy& proxy = {},
                        const LimitesHttp& limites = {});

}  // namespace forrax::net
