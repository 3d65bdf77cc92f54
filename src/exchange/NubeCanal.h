#pragma once

#include <memory>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "exchange/NubeSql.h"
#include "platform/net/ClienteHttp.h"

namespace forrax::db {
class Conexion;
struct ConnectionSettings;
}  // namespace forrax::db

namespace forrax::core {
struct AjustesNube;
struct Empresa;
}  // namespace forrax::core

namespace forrax::util {
class JsonValor;
}

namespace forrax::exchange {

// The number the failures of the exchanges with the cloud carry.
inline constexpr int kErrorNube = 1005;

// One row the service answered: column name to value, as text.
using FilaNube = QHash<QString, QString>;

// A JSON object as such a row: numbers as their digits, true and false as "1" and
// "0", null and nested values as empty text.
FilaNube filaDeJson(const util::JsonValor& objeto);

// The rows of a web-script reply: a JSON array of objects (or a lone object); a reply
// holding no "{" holds no row. A web page instead of data, or JSON cut short or
// malformed, raises AppError with a message saying so, before anything is used.
QList<FilaNube> filasDeRespuesta(const QByteArray& respuesta);

// The way to the cloud service for one exchange: a database connection of its own
// (ODBC), or the address of a web script that runs the SQL text of a request's body
// and answers rows as JSON. Released when the exchange ends.
class CanalNube {
public:
    explicit CanalNube(const db::ConnectionSettings& base);
    CanalNube(QUrl script, net::Proxy via, net::CuentaProxy credenciales = {});
    ~CanalNube();
    CanalNube(CanalNube&&) noexcept;
    CanalNube& operator=(CanalNube&&) noexcept;

    ModoNube modo() const { return base_ ? ModoNube::Odbc : ModoNube::Web; }
    // The bounds of each request to the web script.
    void setLimites(const net::LimitesHttp& limites) { limites_ = limites; }

    // Whether the service knows the client id with that password.
    bool clienteValido(qint64 idCliente, const QString& password);
    QList<FilaNube> consultar(const QString& sql);
    // True when the statement took effect. Over the web a status other than 200 is a
    // refusal (false); over the database a refusal raises AppError.
    bool ejecutar(const QString& sql);
    // The statements all together or none of them: one transaction on the database,
    // one request over the web, whose script runs a body of several statements
    // (separated by ";" and a line break) as one transaction.
    bool ejecutarJuntas(const QStringList& sentencias);

private:
    net::RespuestaHttp pedir(const QString& sql);

    std::unique_ptr<db::Conexion> base_;
    QUrl script_;
    net::Proxy via_ = net::Proxy::DelSistema;
    net::CuentaProxy credenciales_;
    net::LimitesHttp limites_;
};

// The client id of the company settings, digits only; AppError otherwise, since it is
// written into statements as a number.
qint64 idCliente(const core::Empresa& empresa);

// The service's own database or web script ("http://" + host + "/" + script + "?").
CanalNube canalServicio(ModoNube modo, const core::AjustesNube& ajustes, net::Proxy via = net::Proxy::DelSistema,
                        const net::CuentaProxy& credenciales = {});
// The client's own database, or its web script at "http://" + `Servidor_Remoto`.
CanalNube canalCliente(ModoNube modo, const core::Empresa& empresa, const core::AjustesNube& ajustes,
                       net::Proxy via = net::Proxy::DelSistema);

// The internet check before an exchange nobody asked for: false when the service's
// host plainly cannot be reached from this machine now.
bool nubeAlcanzable(const core::AjustesNube& ajustes);

// The service did not know the client id with the client's password.
struct ClienteRechazado {};
// The check every exchange of the client's data begins with; throws ClienteRechazado.
void comprobarCliente(CanalNube& servicio, qint64 idCliente, const QString& password);

// The message of a failed client check, the same for every exchange.
inline const QString kClienteInvalido = QStringLiteral("Los datos de usuario o password remotos, no son correctos");

}  // namespace forrax::exchange
