#include "support/ServidorHttp.h"

#include <QTcpSocket>

namespace forrax::test {

namespace {

QByteArray respuestaHttp(const QByteArray& cuerpo, int estado)
{
    return "HTTP/1.1 " + QByteArray::number(estado) + (estado == 200 ? " OK" : " Error") +
           "\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " + QByteArray::number(cuerpo.size()) +
           "\r\n\r\n" + cuerpo;
}

}  // namespace

ServidorHttp::ServidorHttp(QByteArray cuerpo, int estado)
    : respuesta_(respuestaHttp(cuerpo, estado)), servidor_([this](QTcpSocket* socket) { atender(socket); })
{
}

void ServidorHttp::atender(QTcpSocket* socket)
{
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

QList<QByteArray> ServidorHttp::pedidos() const
{
    QMutexLocker lock(&mutex_);
    return pedidos_;
}

}  // namespace forrax::test
