#pragma once

#include <QDate>
#include <QString>

#include "platform/db/ConnectionSettings.h"

namespace forrax::db {

// The SQL texts that differ between the engines, as the SQL of every window builds them.
struct Dialect {
    Engine engine = Engine::Sqlite;
    QString Delim_Fecha;        // put before and after a date literal
    QString Formato_Fecha_SQL;  // the pattern of a date literal
    QString Conv_Numero_Ini;    // opens the numeric conversion of a text
    QString Conv_Numero_Fin;    // closes it

    static Dialect forEngine(Engine engine);

    // A date as a literal of this engine's SQL: '2026-12-16'.
    QString fecha(const QDate& date) const;
    // The numeric conversion of an expression: CAST(id AS REAL).
    QString numero(const QString& expression) const;
};

}  // namespace forrax::db
