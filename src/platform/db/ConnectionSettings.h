#pragma once

#include <QString>

namespace forrax::db {

// The local database file (SQLite) or the database server (MariaDB / MySQL).
enum class Engine { Sqlite, MariaDb };

// Where a connection goes; made from the connection settings file.
struct ConnectionSettings {
    Engine engine = Engine::Sqlite;
    QString path;  // the local database file
    QString host;
    int port = 3306;
    QString database;
    QString user;
    QString password;
    // The server's account for the queries users write (reports, the SQL test window),
    // when the farm keeps one that may only read; empty: they run on `user`'s account.
    QString reportsUser;
    QString reportsPassword;
    // How long a save waits for another workstation to finish taking numbers of a series.
    int seriesWaitSeconds = 30;
    // A local file that does not exist is created only when this is set.
    bool createIfMissing = false;
    // A local file opened only to be looked at: nothing in it or beside it is written.
    bool readOnly = false;

    // "Acces" in the settings selects the local file; any other word the server.
    static Engine engineFor(const QString& tipoConexion)
    {
        return tipoConexion.trimmed().compare(QLatin1String("Acces"), Qt::CaseInsensitive) == 0 ? Engine::Sqlite
                                                                                                 : Engine::MariaDb;
    }
};

}  // namespace forrax::db
