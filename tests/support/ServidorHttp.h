#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QThread>

class QTcpServer;

namespace forrax::test {

// A web server on 127.0.0.1 for the tests: it answers every request with the
// status and body given, and keeps the request lines it received. It runs on a
// thread of its own, so that a client that waits on the test's thread is answered.
class ServidorHttp {
public:
    explicit ServidorHttp(QByteArray cuerpo, int estado = 200);
    ~ServidorHttp();

    int port() const { return port_; }
    QList<QByteArray> pedidos() const;

private:
    QThread thread_;
    QTcpServer* server_ = nullptr;
    int port_ = 0;
    QByteArray respuesta_;
    mutable QMutex mutex_;
    QList<QByteArray> pedidos_;
};

}  // namespace forrax::test
