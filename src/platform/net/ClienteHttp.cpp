#include "platform/net/ClienteHttp.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTimer>

#include "platform/base/AppError.h"

namespace forrax::net {

namespace {

constexpr int kErrorHttp = 1002;

struct Resultado {
    RespuestaHttp respuesta;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString razon;
};

Resultado pedir(const QUrl& url, const QByteArray* cuerpo, Proxy via, const CuentaProxy& proxy, int milisegundos)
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
    pedido.setTransferTimeout(milisegundos);
    QNetworkReply* respuesta = cuerpo ? red.sendCustomRequest(pedido, "GET", *cuerpo) : red.get(pedido);
    QEventLoop espera;
    QObject::connect(respuesta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    espera.exec();
    Resultado r;
    r.respuesta.cuerpo = respuesta->readAll();
    r.respuesta.estado = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.error = respuesta->error();
    r.razon = respuesta->errorString();
    delete respuesta;
    return r;
}

[[noreturn]] void noSePudo(const QUrl& url, const QString& razon)
{
    throw AppError(kErrorHttp, QStringLiteral("No se pudo consultar %1: %2").arg(url.host(), razon));
}

}  // namespace

QByteArray obtenerHttp(const QUrl& url, const CuentaProxy& proxy, int milisegundos)
{
    const Resultado r = pedir(url, nullptr, Proxy::DelSistema, proxy, milisegundos);
    if (r.error != QNetworkReply::NoError)
        noSePudo(url, r.razon);
    return r.respuesta.cuerpo;
}

RespuestaHttp pedirHttp(const QUrl& url, const QByteArray& cuerpo, Proxy via, const CuentaProxy& proxy, int milisegundos)
{
    const Resultado r = pedir(url, &cuerpo, via, proxy, milisegundos);
    // A whole reply with a status came from the server: the caller judges the status.
    // A reply lost or cut short on the way (network and proxy errors, numbered below
    // the content errors) says nothing of what the server did, whatever status it began with.
    if (r.error != QNetworkReply::NoError && (r.respuesta.estado == 0 || r.error < QNetworkReply::ContentAccessDenied))
        noSePudo(url, r.razon);
    return r.respuesta;
}

}  // namespace forrax::net
