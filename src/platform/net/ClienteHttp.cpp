/*
 * Makes one HTTP request and blocks the caller in a local event loop until it ends or passes a
 * limit. Both public functions go through pedir(), which throws for a bad address or a passed
 * limit and otherwise hands back the reply together with Qt's error. They differ in judging that
 * error: obtenerHttp() throws on any, while pedirHttp() returns complete replies whatever their
 * status.
 */
#include "platform/net/ClienteHttp.h"

#include <algorithm>

#include <QAuthenticator>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTimer>

#include "platform/base/AppError.h"
#include "platform/net/Limites.h"

namespace forrax::net {

namespace {

constexpr int kErrorHttp = 1002;

struct Resultado {
    RespuestaHttp respuesta;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString razon;
};

[[noreturn]] void noSePudo(const QUrl& url, const QString& razon)
{
    throw AppError(kErrorHttp, QStringLiteral("No se pudo consultar %1: %2").arg(url.host(), razon));
}

Resultado pedir(const QUrl& url, const QByteArray* cuerpo, Proxy via, const CuentaProxy& proxy,
                const LimitesHttp& limites)
{
    if (!url.isValid() || url.host().isEmpty())
        throw AppError(kErrorHttp, QStringLiteral("La dirección \"%1\" no es válida.").arg(url.toDisplayString()));
    QNetworkAccessManager red;
    red.setProxy(via == Proxy::Directo ? QNetworkProxy(QNetworkProxy::NoProxy) : QNetworkProxy(QNetworkProxy::DefaultProxy));
    QObject::connect(&red, &QNetworkAccessManager::proxyAuthenticationRequired, &red,
                     [proxy](const QNetworkProxy&, QAuthenticator* auth) {
                         auth->setUser(proxy.usuario);
                         auth->setPassword(proxy.password);
                     });
    QNetworkRequest pedido(url);
    // Counts time without data and starts over whenever some arrives; when it runs out, the reply
    // ends with an error of its own and corte stays empty.
    pedido.setTransferTimeout(limites.silencioMs);
    // Only a null pointer selects the plain GET; an empty body still goes through the custom
    // request.
    QNetworkReply* respuesta = cuerpo ? red.sendCustomRequest(pedido, "GET", *cuerpo) : red.get(pedido);
    QString corte;  // why the reply was cut off, when a bound was passed
    auto cortar = [&](const QString& porque) {
        if (corte.isEmpty()) {
            // Set before abort(), which emits finished() and may bring further signals; the first
            // reason is the one reported.
            corte = porque;
            respuesta->abort();
        }
    };
    QObject::connect(respuesta, &QNetworkReply::downloadProgress, respuesta, [&](qint64 recibidos, qint64 anunciados) {
        // The announced size counts too, so an oversized reply is cut before it arrives in full.
        // It is -1 when unknown, and then the bytes received decide.
        if (std::max(recibidos, anunciados) > limites.bytes)
            cortar(QStringLiteral("la respuesta pasa de %1").arg(textoTamano(limites.bytes)));
    });
    QTimer total;
    total.setSingleShot(true);
    QObject::connect(&total, &QTimer::timeout, respuesta, [&] {
        cortar(QStringLiteral("no terminó de responder en %1").arg(textoDuracion(limites.totalMs)));
    });
    // Bounds the whole exchange, which a server sending a little at a time could otherwise prolong
    // without ever falling silent.
    total.start(limites.totalMs);
    QEventLoop espera;
    QObject::connect(respuesta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    // The timer and the reply's signals are served in here, as are the thread's other events, so
    // other code may run before this returns.
    espera.exec();
    if (!corte.isEmpty()) {
        // Deleted first because noSePudo() throws and nothing after it would run.
        delete respuesta;
        noSePudo(url, corte);
    }
    Resultado r;
    r.respuesta.cuerpo = respuesta->readAll();
    r.respuesta.estado = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.error = respuesta->error();
    r.razon = respuesta->errorString();
    delete respuesta;
    return r;
}

}  // namespace

QByteArray obtenerHttp(const QUrl& url, const CuentaProxy& proxy, const LimitesHttp& limites)
{
    // Qt reports statuses such as 404 and 500 as errors as well, so those throw here.
    const Resultado r = pedir(url, nullptr, Proxy::DelSistema, proxy, limites);
    if (r.error != QNetworkReply::NoError)
        noSePudo(url, r.razon);
    return r.respuesta.cuerpo;
}

RespuestaHttp pedirHttp(const QUrl& url, const QByteArray& cuerpo, Proxy via, const CuentaProxy& proxy,
                        const LimitesHttp& limites)
{
    const Resultado r = pedir(url, &cuerpo, via, proxy, limites);
    // A whole reply with a status came from the server: the caller judges the status.
    // A reply lost or cut short on the way (network and proxy errors, numbered below
    // the content errors) says nothing of what the server did, whatever status it began with.
    if (r.error != QNetworkReply::NoError && (r.respuesta.estado == 0 || r.error < QNetworkReply::ContentAccessDenied))
        noSePudo(url, r.razon);
    // A 404 or a 500 gets here, as their errors (203 and 401) are not below ContentAccessDenied
    // (201). A connection closed midway (2) throws even after a 200, and so does a proxy's 407
    // (105).
    return r.respuesta;
}

}  // namespace forrax::net
