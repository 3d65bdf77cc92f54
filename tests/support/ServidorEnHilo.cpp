/*
 * Runs a TCP server on a free local port in a thread of its own, so a test can block while its
 * connections are served. The given function is called in that thread, once for each socket.
 */
#include "support/ServidorEnHilo.h"

#include <QMetaObject>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>

namespace forrax::test {

ServidorEnHilo::ServidorEnHilo(std::function<void(QTcpSocket*)> alConectar)
{
    thread_.start();
    QSemaphore listo;
    auto* contexto = new QObject;
    // Functions invoked on contexto now run in the new thread, where the server and its sockets
    // must be created.
    contexto->moveToThread(&thread_);
    QMetaObject::invokeMethod(contexto, [this, &listo, contexto, alConectar = std::move(alConectar)] {
        auto* server = new QTcpServer(contexto);
        server->listen(QHostAddress::LocalHost, 0);
        port_ = server->serverPort();
        QObject::connect(server, &QTcpServer::newConnection, server, [server, alConectar] {
            while (QTcpSocket* socket = server->nextPendingConnection())
                alConectar(socket);
        });
        listo.release();
    });
    // Waits until port_ is set; the lambda also uses listo, which lives on this stack.
    listo.acquire();
    // Deletes contexto, and the server as its child, when the thread ends.
    QObject::connect(&thread_, &QThread::finished, contexto, &QObject::deleteLater);
}

ServidorEnHilo::~ServidorEnHilo()
{
    thread_.quit();
    thread_.wait();
}

}  // namespace forrax::test
