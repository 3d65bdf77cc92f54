#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

class QTcpServer;

namespace forrax::test {

// A mail server on 127.0.0.1 for the tests: it speaks enough SMTP to take a
// message, keeps what it received, and refuses recipients whose address starts
// with "rechazar". It runs on a thread of its own, so that a client that blocks
// the test's thread still gets its answers.
class SmtpSink {
public:
    struct Recibido {
        QString usuario;  // from AUTH PLAIN, "" without login
        QString password;
        QString remitente;
        QStringList destinatarios;
        QByteArray datos;
    };

    SmtpSink();
    ~SmtpSink();

    int port() const { return port_; }
    QList<Recibido> recibidos() const;

private:
    friend class SmtpSession;
    void guardar(const Recibido& r);

    QThread thread_;
    QTcpServer* server_ = nullptr;
    int port_ = 0;
    mutable QMutex mutex_;
    QList<Recibido> recibidos_;
};

}  // namespace forrax::test
