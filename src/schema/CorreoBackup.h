#pragma once

#include <QString>

#include "platform/net/Correo.h"

namespace forrax::schema {

// Where backups are e-mailed: "Seteos_Correo.ini" of the program's folder, which
// holds the mail account's password and so is readable by its owner only.
struct AjustesCorreo {
    net::ServidorCorreo servidor;
    QString remitente;
    QString destinatario;

    bool completo() const;
};

AjustesCorreo leerAjustesCorreo(const QString& carpetaDatos);
void guardarAjustesCorreo(const QString& carpetaDatos, const AjustesCorreo& ajustes);

// Sends a backup file by e-mail, named after the company; throws AppError on failure.
void enviarBackupPorCorreo(const AjustesCorreo& ajustes, const QString& backup, const QString& empresa);

}  // namespace forrax::schema
