/*
 * Picks the SQL fragments for an engine and wraps values in them: outside Sqlite, numero("total")
 * gives CAST( total AS DECIMAL ).
 */
#include "platform/db/Dialect.h"

namespace forrax::db {

Dialect Dialect::forEngine(Engine engine)
{
    if (engine == Engine::Sqlite)
        return {engine, QStringLiteral("'"), QStringLiteral("yyyy-MM-dd"), QStringLiteral("CAST("), QStringLiteral(" AS REAL)")};
    return {engine, QStringLiteral("'"), QStringLiteral("yyyy-MM-dd"), QStringLiteral("CAST( "), QStringLiteral(" AS DECIMAL )")};
}

QString Dialect::fecha(const QDate& date) const
{
    // An invalid date formats as an empty string, leaving just the two delimiters.
    return Delim_Fecha + date.toString(Formato_Fecha_SQL) + Delim_Fecha;
}

QString Dialect::numero(const QString& expression) const
{
    return Conv_Numero_Ini + expression + Conv_Numero_Fin;
}

}  // namespace forrax::db
