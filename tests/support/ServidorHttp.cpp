/*
 * The whole reply is built once, in the constructor, and the same bytes serve every connection.
 * The server's thread runs atender(), whose handler notes the request line, writes the reply and
 * disconnects. The list of requests is shared with the test's thread, so both sides take the
 * mutex.
 */
#include "support/ServidorHttp.h"

#include <QTcpSocket>
#include <QThread>

namespace forrax::test {

namespace {

QByteArray respuestaHttp(const QByteArray& cuerpo, int estado)
{
    // Content-Length counts the bytes of the body: "hola" with 200 gives "HTTP/1.1 200 OK" and a
    // length of 4.
    return "HTTP/1.1 " + QByteArray::number(estado) + (estado == 200 ? " OK" : " Error") +
           "\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " + QByteArray::number(cuerpo.size()) +
           "\r\n\r\n" + cuerpo;
}

}  // namespace

ServidorHttp::ServidorHttp(QByteArray cuerpo, int estado, int pausaMs)
    : respuesta_(respuestaHttp(cuerpo, estado)), pausaMs_(pausaMs),
      servidor_([this](QTcpSocket* socket) { atender(socket); })
{
}

void ServidorHttp::atender(QTcpSocket* socket)
{
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        // A request line may arrive in parts; what has come stays buffered until a later readyRead
        // completes it.
        if (!socket->canReadLine())
            return;
        {
            // The lock ends with this block, so pedidos() is not held up while the reply trickles
            // out.
            QMutexLocker lock(&mutex_);
            pedidos_.append(socket->readLine().trimmed());
        }
        socket->readAll();
        if (pausaMs_ == 0) {
            socket->write(respuesta_);
        } else {
            for (const char byte : std::as_const(respuesta_)) {
                socket->write(&byte, 1);
                // The loop does not return to the event loop between bytes, so each one has to be
                // pushed out here.
                socket->waitForBytesWritten(5000);
                if (socket->state() != QAbstractSocket::ConnectedState)
                    return;  // the client dropped the connection
                QThread::msleep(pausaMs_);
            }
        }
        socket->disconnectFromHost();
    });
}

QList<QByteArray> ServidorHttp::pedidos() const
{
    QMutexLocker lock(&mutex_);
    return pedidos_;
}

}  // namespace forrax::test
