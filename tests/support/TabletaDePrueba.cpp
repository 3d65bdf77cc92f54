/*
 * The server's thread adds what it reads to one buffer under the mutex, and the test's thread
 * looks at copies of it, once or by polling. A read that begins with the request for trips also
 * sets off the reply, written piece by piece inside the same handler.
 */
#include "support/TabletaDePrueba.h"

#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

namespace forrax::test {

TabletaDePrueba::TabletaDePrueba(QList<QByteArray> respuesta, bool cortar, int pausaMs)
    : respuesta_(std::move(respuesta))
    , cortar_(cortar)
    , pausaMs_(pausaMs)
    , servidor_([this](QTcpSocket* socket) { atender(socket); })
{
}

QByteArray TabletaDePrueba::recibido() const
{
    QMutexLocker lock(&mutex_);
    return recibido_;
}

QList<QByteArray> TabletaDePrueba::enPiezas(const QByteArray& texto, qsizetype tamano)
{
    QList<QByteArray> piezas;
    // mid() stops at the end of the text, so the last piece may be shorter: "abcde" by 2 gives
    // "ab", "cd", "e". `tamano` must be above zero for the loop to advance.
    for (qsizetype i = 0; i < texto.size(); i += tamano)
        piezas << texto.mid(i, tamano);
    return piezas;
}

bool TabletaDePrueba::esperarRecibido(const QByteArray& final, int ms) const
{
    // Each poll takes a fresh copy under the lock; the result is false when `ms` runs out first.
    return QTest::qWaitFor([&] { return recibido().endsWith(final); }, ms);
}

void TabletaDePrueba::atender(QTcpSocket* socket)
{
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        const QByteArray bytes = socket->readAll();
        {
            QMutexLocker lock(&mutex_);
            // Stored before the reply is written, so a test that has the reply also finds its
            // request in recibido().
            recibido_ += bytes;
        }
        if (!bytes.startsWith("Mandame los viajes entre: "))
            return;
        for (const QByteArray& pieza : respuesta_) {
            socket->write(pieza);
            // Pushes the piece out before the pause; left in the socket's buffer, several pieces
            // could go out together.
            socket->waitForBytesWritten(5000);
            if (socket->state() != QAbstractSocket::ConnectedState)
                return;  // the desktop dropped the connection
            QThread::msleep(pausaMs_);
        }
        if (cortar_)
            socket->disconnectFromHost();
    });
}

}  // namespace forrax::test
