#pragma once

#include <memory>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

#include "core/Nube.h"
#include "exchange/NubeSql.h"
#include "platform/db/Conexion.h"
#include "platform/db/ConnectionSettings.h"
#include "support/ServidorEnHilo.h"
#include "support/TestDatabase.h"

class QTcpSocket;

namespace forrax::test {

// The cloud service for the tests: a database of its own on the test MariaDB server,
// holding the service's clients, mixer wagons, plan and milk tables, and a web script on
// 127.0.0.1 that runs the SQL text of each request's body on that database. A query
// is answered with its rows as a JSON array of objects; a statement with "OK"; a body
// of several statements (separated by ";" and a line break) runs as one transaction;
// a refused statement answers status 500. It can be made to cut its replies short.
class NubeDePrueba {
public:
    NubeDePrueba();
    ~NubeDePrueba();
    NubeDePrueba(const NubeDePrueba&) = delete;
    NubeDePrueba& operator=(const NubeDePrueba&) = delete;

    // The service settings of an installation that reaches this service the given way.
    core::AjustesNube ajustes(exchange::ModoNube modo) const;
    // The address of the script without "http://", as `Servidor_Remoto` holds it.
    QString script() const;
    db::ConnectionSettings base() const { return base_; }
    // A connection of the test's thread to the service's database, to look at it.
    db::Conexion& conexion();

    void agregarCliente(qint64 id, const QString& password);
    // The program's company reaches this service the way `conexionNube` says, as the
    // company settings say it, with the client 15 and its password "clave".
    void conectarEmpresa(const QString& conexionNube);
    // The bodies the script received, in order.
    QList<QByteArray> cuerpos() const;
    // From now on the script runs a body that holds `texto` and cuts its reply short; an
    // empty text ends that.
    void cortarRespuestas(const QString& texto);

    // From now on the script waits `ms` before it runs a body that holds `texto`; an empty
    // text ends that.
    void demorarRespuestas(const QString& texto, int ms);

    // A fault of the script at the request numbered `pedido` (from 1, counting every
    // request the script receives): refused with status 500 without running, or run
    // and its reply cut short.
    enum class Falla { Rechazo, Corte };
    void fallar(int pedido, Falla falla);

private:
    void atender(QTcpSocket* socket);
    QByteArray responder(const QByteArray& cuerpo);

    QString nombre_;
    db::ConnectionSettings base_;
    std::unique_ptr<db::Conexion> conexion_;
    mutable QMutex mutex_;
    QList<QByteArray> cuerpos_;
    QString corte_;
    QString demora_;
    int demoraMs_ = 0;
    QHash<int, Falla> fallas_;
    ServidorEnHilo servidor_;  // last: its thread stops before the members it uses go
};

}  // namespace forrax::test

// The test cloud lives on the MariaDB test server. A macro, because QSKIP only leaves
// the function it stands in: a helper function would let the test run on.
#define SALTAR_SIN_NUBE()                                                           \
    do {                                                                            \
        if (!forrax::test::enginesUnderTest().contains(forrax::db::Engine::MariaDb)) \
            QSKIP("no MariaDB test server");                                        \
    } while (false)
