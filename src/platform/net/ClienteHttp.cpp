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
}

QByteArray obtenerHttp(const QUrl& url, const CuentaProxy& proxy, int milisegundos)
{
    if (!url.isValid() || url.host().isEmpty())
        throw AppError(kErrorHttp, QStringLiteral("La dirección \"%1\" no es válida.").arg(url.toDisplayString()));
    QNetworkAccessManager red;
    red.setProxy(QNetworkProxy::DefaultProxy);
    QObject::connect(&red, &QNetworkAccessManager::proxyAuthenticationRequired, &red,
                     [proxy](const QNetworkProxy&, QAuthenticator* auth) {
                         auth->setUser(proxy.usuario);
                         auth->setPassword(proxy.password);
                     });
    QNetworkRequest pedido(url);
    pedido.setTransferTimeout(milisegundos);
    QNetworkReply* respuesta = red.get(pedido);
    QEventLoop espera;
    QObject::connect(respuesta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    espera.exec();
    const QByteArray cuerpo = respuesta->readAll();
    const QNetworkReply::NetworkError error = respuesta->error();
    const QString razon = respuesta->errorString();
    delete respuesta;
    if (error != QNetworkReply::NoError)
        throw AppError(kErrorHttp, QStringLiteral("No se pudo consultar %1: %2").arg(url.host(), razon));
    return cuerpo;
}

}  // namespace forrax::net
