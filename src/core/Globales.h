#pragma once

#include <QString>

#include "core/ConfiguracionConexion.h"
#include "core/Empresa.h"
#include "platform/db/Conexion.h"

namespace forrax::core {

// Who is logged in.
struct EstadoLogin {
    int Id_Usuario = 0;
    QString Nick_Usuario;
    int Tipo_Usuario = 0;
    double Dni_Usuario = 0;
    QString Nombre_Usuario;  // "surname, first name"
};

// The state the whole program shares from start-up to exit.
struct Globales {
    db::Conexion conexion;  // the one connection, open from login to exit
    QString carpeta;        // the program's folder
    ConfiguracionConexion configuracion;
    QString Ruta_BD;        // the local database file in use
    QString Ruta_Backup;    // a restored backup in use, "" for the normal database
    QString Modo_Empresa = QStringLiteral("Uniempresa");
    EstadoLogin login;
    Empresa empresa;  // the company settings, read when the main window loads
    // 1 while the change-of-user command shows the login window.
    int Cambio_Usuario = 0;
    // The login window's "check for updates" box.
    bool Buscar_Actualizaciones = false;
    // 0 when the start screen's stock alarm must be computed again.
    int Alarma_Stock_Lista = 0;
    // The feed or mix whose price and dry-matter history was listed last; the feed
    // price history window opens on it.
    qint64 Id_Alimento_Historial = 0;
};

Globales& globales();
inline db::Conexion& conexion() { return globales().conexion; }

}  // namespace forrax::core
