// A folder run over the herd program's exports that dies at one commit of its local
// database, just before the commit or just after it, as a kill or a power cut stops the
// program. Arguments: the database file, the folder, the number of the commit (from 1)
// and "antes" or "despues". Ends with 0 when the run reached its end first.
#include <unistd.h>

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDriver>

#include "platform/db/Conexion.h"
#include "production/ImportacionCarpeta.h"

using namespace forrax;

namespace {

int commitsHastaMorir = 0;

void contarCommit()
{
    if (--commitsHastaMorir == 0)
        ::_exit(9);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    db::ConnectionSettings base;
    base.engine = db::Engine::Sqlite;
    base.path = args.at(1);
    db::Conexion c;
    c.open(base);
    commitsHastaMorir = args.at(3).toInt();
    sqlite3* sqlite = *static_cast<sqlite3* const*>(c.database().driver()->handle().data());
    if (args.at(4) == QLatin1String("antes"))
        sqlite3_commit_hook(sqlite, [](void*) { contarCommit(); return 0; }, nullptr);
    else
        // Called once a commit is in the file's log, before anything else runs.
        sqlite3_wal_hook(sqlite, [](void*, sqlite3*, const char*, int) { contarCommit(); return SQLITE_OK; }, nullptr);
    production::Abrir_Sincro(c,
        { QStringLiteral("delpro"), args.at(2), QStringLiteral("prod"), QStringLiteral(";"), QStringLiteral("."), false },
        QDateTime(QDate(2026, 12, 17), QTime(10, 30, 5)));
    return 0;
}
