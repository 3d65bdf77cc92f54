#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>

#include "support/ServidorEnHilo.h"

class QTcpSocket;

namespace forrax::test {

// A web server on 127.0.0.1 for the tests: it answers every request with the
// status and body given, and keeps the request lines it received. With a pause it
// trickles the body, a byte after each pause, until the client drops the connection.
class ServidorHttp {
public:
    explicit ServidorHttp(QByteArray cuerpo, int estado = 200, int pausaMs = 0);

    int port() const { return servidor_.port(); }
    QList<QByteArray> pedidos() const;

private:
    void atender(QTcpSocket* socket);

    QByteArray respuesta_;
    int pausaMs_;
    mutable QMutex mutex_;
    QList<QByteArray> pedidos_;
    ServidorEnHilo servidor_;  // last: its thread stops before the members it uses go
};

}  // namespace forrax::test
