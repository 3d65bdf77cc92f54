#include "support/ServidorHttp.h"

#include <QMetaObject>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>

namespace forrax::test {

ServidorHttp::ServidorHttp(QByteArray cuerpo, int estado)
{
    respuesta_ = "HTTP/1.1 " + QByteArray::number(estado) + (estado == 200 ? " OK" : " Error") +
                 "\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " + QByteArray::number(cuerpo.size()) +
                 "\r\n\r\n" + cuerpo;
    thread_.start();
    QSemaphore listo;
    auto* contexto = new QObject;
    contexto->moveToThread(&thread_);
    QMetaObject::invokeMethod(contexto, [this, &listo, contexto] {
        server_ = new QTcpServer(contexto);
        server_->listen(QHostAddress::LocalHost, 0);
        port_ = server_->serverPort();
        QObject::connect(server_, &QTcpServer::newConnection, server_, [this] {
            while (QTcpSocket* socket = server_->nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->canReadLine())
                        return;
                    {
                        QMutexLocker lock(&mutex_);
                        pedidos_.append(socket->readLine().trimmed());
                    }
                    socket->readAll();
                    socket->write(respuesta_);
                    socket->disconnectFromHost();
                });
            }
        });
        listo.release();
    });
    listo.acquire();
    QObject::connect(&thread_, &QThread::finished, contexto, &QObject::deleteLater);
}

ServidorHttp::~ServidorHttp()
{
    thread_.quit();
    thread_.wait();
}

QList<QByteArray> ServidorHttp::pedidos() const
{
    QMutexLocker lock(&mutex_);
    return pedidos_;
}

}  // namespace forrax::test
