#pragma once

#include <QString>
#include <QVector>

#include "platform/db/ConnectionSettings.h"

namespace forrax::core {

// The connection settings file "seteos_conexion.ini" of the program's folder.
// The password of the server is kept in it, readable by the owner alone.
struct ConfiguracionConexion {
    QString Tipo_Conexion = QStringLiteral("Acces");
    QString Servidor_BD = QStringLiteral("127.0.0.1");
    int Puerto_BD = 3306;
    QString Base_BD = QStringLiteral("forrax");
    QString Usuario_BD;
    QString Pass_BD;
    // The server's account for the reports and the SQL test window, one that may only
    // read the farm's database; empty: they run on Usuario_BD's account.
    QString Usuario_Reportes;
    QString Pass_Reportes;
    // "Forzar:Si" lets a local file that another computer seems to hold open be opened anyway.
    bool Forzar = false;

    static ConfiguracionConexion leer(const QString& carpeta);
    void grabar(const QString& carpeta) const;

    // Where to connect: `ruta` is the local database file, `base` the server's database.
    db::ConnectionSettings ajustes(const QString& ruta, const QString& base) const;
};

// One company of "conexion.txt": a line "name;database" (the file of the local
// engine, the database name on the server), or a bare path in a single-company install.
struct EntradaEmpresa {
    QString nombre;
    QString base;
};

// The companies of "conexion.txt"; the file is created naming the default local
// database of the program's folder when it is missing.
QVector<EntradaEmpresa> leerEmpresas(const QString& carpeta);
void grabarEmpresas(const QString& carpeta, const QVector<EntradaEmpresa>& empresas);
QString rutaBaseLocalPredeterminada(const QString& carpeta);
// Points the company whose database is `anterior` (the first one when none is) at `nueva`.
void cambiarBaseEmpresa(const QString& carpeta, const QString& anterior, const QString& nueva);

// "Uniempresa" or "multiempresa", from "Seteos_Principal.ini" (key "Modo").
QString leerModoEmpresa(const QString& carpeta);
bool esMultiempresa(const QString& modo);

// The supplier's contact line ("Contacto" in "Seteos_Principal.ini"), shown in the
// status bar and when help is not available.
QString leerContacto(const QString& carpeta);
// The web map that shows a recorded position ("Mapa" in "Seteos_Principal.ini"); the
// position goes in its query parameter "q".
QString leerMapa(const QString& carpeta);

}  // namespace forrax::core
