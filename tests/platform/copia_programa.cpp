// Another copy of the program on the same local database, in a process of its own:
// opens the database file, runs the statement given (if any), saves one row to the table
// "guardados", prints how many rows the table then holds, and closes. Arguments: the
// database file, the text to save and, optionally, the statement.
#include <cstdio>

#include <QCoreApplication>

#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"

using namespace forrax;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 && args.size() != 4) {
        std::fprintf(stderr, "uso: copia_programa <base> <texto> [sentencia]\n");
        return 2;
    }
    try {
        db::ConnectionSettings ajustes;
        ajustes.engine = db::Engine::Sqlite;
        ajustes.path = args.at(1);
        db::Conexion conexion;
        conexion.open(ajustes);
        if (args.size() == 4)
            conexion.execute(args.at(3));
        conexion.execute(QStringLiteral("INSERT INTO guardados (texto) VALUES (?)"), {args.at(2)});
        std::printf("%d\n", conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM guardados")).toInt());
        conexion.close();
        return 0;
    } catch (const AppError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.description()));
        return 1;
    }
}
