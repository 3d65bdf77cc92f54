/*
 * Finds and wakes another running copy through a local socket whose name is derived from the data
 * folder. A later copy connects to that name and writes a short message; the listening copy turns
 * it into activationRequested. Look for another copy before calling listen, which removes a socket
 * holding the name when it cannot take it.
 */
#include "platform/net/SingleInstance.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

namespace forrax::net {

namespace {
constexpr int kTimeoutMs = 1000;
const QByteArray kActivate = "activar\n";
}

SingleInstance::SingleInstance(const QString& dataFolder, QObject* parent)
    : QObject(parent)
{
    // Sixteen hex digits give a short name without path separators. The text of the path is
    // hashed, so both copies must spell the folder alike.
    const QByteArray hash = QCryptographicHash::hash(dataFolder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    name_ = QStringLiteral("forrax-") + QString::fromLatin1(hash);
}

bool SingleInstance::otherRunning() const
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    return socket.waitForConnected(kTimeoutMs);
}

bool SingleInstance::activateOther() const
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(kTimeoutMs))
        return false;
    socket.write(kActivate);
    // write only queues the bytes; this wait sends them before the socket is destroyed on return.
    return socket.waitForBytesWritten(kTimeoutMs);
}

void SingleInstance::listen()
{
    if (server_)
        return;
    server_ = new QLocalServer(this);
    // Must precede listen, which creates the socket with access for the same user only.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_)) {
        // A socket left by a copy that ended without closing it.
        QLocalServer::removeServer(name_);
        server_->listen(name_);
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections.
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            auto read = [this, socket] {
                if (socket->readAll().contains(kActivate.trimmed()))
                    emit activationRequested();
            };
            connect(socket, &QLocalSocket::readyRead, this, read);
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            if (socket->bytesAvailable() > 0)  // what arrived before the connection was taken
                read();
        }
    });
}

}  // namespace forrax::net
