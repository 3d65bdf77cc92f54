/*
 * Each connection gets a session that reads the client line by line and answers as it goes. Two
 * flags tell whether the next line is a command, a login response or message text. When the text
 * ends, the gathered message is copied into the sink's list under the mutex, from where
 * recibidos() hands copies to the test's thread.
 */
#include "support/SmtpSink.h"

#include <QTcpSocket>

namespace forrax::test {

// One client's conversation.
class SmtpSession : public QObject {
public:
    // The socket is the session's parent, so the deleteLater() on disconnection frees both; that
    // is why the sink keeps no pointer to the session it creates.
    SmtpSession(QTcpSocket* socket, SmtpSink* sink)
        : QObject(socket), socket_(socket), sink_(sink)
    {
        connect(socket, &QTcpSocket::readyRead, this, [this] { leer(); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // In SMTP the server speaks first: a client waits for this greeting before its first
        // command.
        responder("220 sink ESMTP");
    }

private:
    void responder(const QByteArray& linea) { socket_->write(linea + "\r\n"); }

    void leer()
    {
        // One readyRead can bring several lines, so all the complete ones are handled now; a
        // partial line stays in the socket's buffer.
        while (socket_->canReadLine()) {
            QByteArray linea = socket_->readLine();
            // canReadLine() has assured a final newline, so there is always one byte to cut, or
            // two: "QUIT\r\n" becomes "QUIT".
            linea.chop(linea.endsWith("\r\n") ? 2 : 1);
            if (enDatos_) {
                if (linea == ".") {
                    enDatos_ = false;
                    sink_->guardar(actual_);
                    // Another message may follow on the same connection. Recipients and text would
                    // pile up, so they are emptied; the login stays valid, and the next MAIL
                    // overwrites the sender.
                    actual_.destinatarios.clear();
                    actual_.datos.clear();
                    responder("250 queued");
                } else {
                    actual_.datos += linea + "\r\n";
                }
                continue;
            }
            if (esperandoAuth_) {
                esperandoAuth_ = false;
                autenticar(linea);
                continue;
            }
            orden(linea);
        }
    }

    void autenticar(const QByteArray& base64)
    {
        // The PLAIN response is three fields parted by zero bytes: "\0ana\0clave" splits into "",
        // "ana" and "clave". value() gives an empty text for a missing field, so any response is
        // accepted.
        const QList<QByteArray> partes = QByteArray::fromBase64(base64).split('\0');
        actual_.usuario = QString::fromUtf8(partes.value(1));
        actual_.password = QString::fromUtf8(partes.value(2));
        responder("235 ok");
    }

    void orden(const QByteArray& linea)
    {
        // Without a space the whole line is the verb. "mail FROM:<x>" gives "MAIL" and the rest
        // "FROM:<x>".
        const QByteArray verbo = linea.left(linea.indexOf(' ') < 0 ? linea.size() : linea.indexOf(' ')).toUpper();
        const QByteArray resto = linea.mid(verbo.size()).trimmed();
        if (verbo == "EHLO" || verbo == "HELO") {
            responder("250-sink");
            responder("250-AUTH PLAIN");
            responder("250 OK");
        } else if (verbo == "AUTH") {
            // The client may send its login on the AUTH line or wait for the 334; in the second
            // case the flag makes leer() take the next line as the login, not as a command.
            const QByteArray inicial = resto.mid(5).trimmed();  // after "PLAIN"
            if (inicial.isEmpty()) {
                esperandoAuth_ = true;
                responder("334 ");
            } else {
                autenticar(inicial);
            }
        } else if (verbo == "MAIL") {
            actual_.remitente = QString::fromUtf8(resto.mid(resto.indexOf(':') + 1)).trimmed();
            responder("250 ok");
        } else if (verbo == "RCPT") {
            const QString destino = QString::fromUtf8(resto.mid(resto.indexOf(':') + 1)).trimmed();
            // The angle brackets are kept in the address, hence the "<" in the prefix. A refused
            // recipient is not stored, but the session goes on and the message can still be taken
            // for the others.
            if (destino.startsWith(QLatin1String("<rechazar"))) {
                responder("550 5.1.1 mailbox unavailable");
                return;
            }
            actual_.destinatarios << destino;
            responder("250 ok");
        } else if (verbo == "DATA") {
            enDatos_ = true;
            responder("354 go ahead");
        } else if (verbo == "QUIT") {
            responder("221 bye");
            socket_->disconnectFromHost();
        } else if (verbo == "RSET" || verbo == "NOOP") {
            responder("250 ok");
        } else {
            responder("502 not implemented");
        }
    }

    QTcpSocket* socket_;
    SmtpSink* sink_;
    SmtpSink::Recibido actual_;
    bool enDatos_ = false;
    bool esperandoAuth_ = false;
};

SmtpSink::SmtpSink()
    : servidor_([this](QTcpSocket* socket) { new SmtpSession(socket, this); })
{
}

QList<SmtpSink::Recibido> SmtpSink::recibidos() const
{
    QMutexLocker lock(&mutex_);
    return recibidos_;
}

void SmtpSink::guardar(const Recibido& r)
{
    QMutexLocker lock(&mutex_);
    recibidos_.append(r);
}

}  // namespace forrax::test
