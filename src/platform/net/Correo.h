#pragma once

#include <QString>
#include <QStringList>

namespace forrax::net {

// An SMTP server and the account that sends through it.
struct ServidorCorreo {
    QString host;
    int port = 587;
    QString usuario;   // "" when the server takes mail without logging in
    QString password;
    bool tls = true;   // STARTTLS is required; off only for a server on this machine
};

struct Mensaje {
    QString remitente;
    QStringList destinatarios;
    QString asunto;
    QString texto;
    QString adjunto;  // a file to attach, "" for none
};

// Sends the message; throws AppError with the server's reason when it is refused.
// The password never appears in the error.
void enviarCorreo(const ServidorCorreo& servidor, const Mensaje& mensaje);

}  // namespace forrax::net
