#pragma once

#include <stdexcept>

#include <sqlite3.h>

#include <QString>

// SQLite's own interface, for the plain inserts a benchmark measures the program against.
inline void ejecutar(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

inline sqlite3_stmt* preparar(sqlite3* db, const char* sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    return s;
}

// Runs a prepared statement once and makes it ready for the next values.
inline void paso(sqlite3_stmt* s)
{
    sqlite3_step(s);
    sqlite3_reset(s);
}

// A second connection to the benchmark's database file, as durable as the program's.
inline sqlite3* abrirDirecto(const QString& ruta)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(ruta.toUtf8().constData(), &db) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    ejecutar(db, "PRAGMA synchronous=FULL");
    return db;
}
