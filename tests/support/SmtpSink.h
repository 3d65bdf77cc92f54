#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include "support/ServidorEnHilo.h"

namespace forrax::test {

// A mail server on 127.0.0.1 for the tests: it speaks enough SMTP to take a
// message, keeps what it received, and refuses recipients whose address starts
// with "rechazar".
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

    int port() const { return servidor_.port(); }
    QList<Recibido> recibidos() const;

private:
    friend class SmtpSession;
    void guardar(const Recibido& r);

    mutable QMutex mutex_;
    QList<Recibido> recibidos_;
    ServidorEnHilo servidor_;  // last: its thread stops before the members it uses go
};

}  // namespace forrax::test
