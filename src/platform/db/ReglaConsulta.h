#pragma once

#include <QString>

#include "platform/db/ConnectionSettings.h"

namespace forrax::db {

// The error of a user's text that the read-only path refuses: it would write, holds more
// than one statement, or reaches past the farm's own data.
inline constexpr int kSoloLectura = 3001;

// The one rule of what a user's query may reach, checked on the text exactly as the
// engine of `engine` reads it (see lexicoMotor): one statement that starts with SELECT or
// WITH, with at most a closing ";"; no word that writes or locks (INSERT, DELETE, INTO,
// FOR UPDATE, LOCK…); no variable, parameter or ":=" assignment; no comment that the
// server would run; only the functions of functionPermitida(); and only tables of the
// farm's database, named bare or qualified with `base` (on the local file "main").
// A refused text raises AppError(kSoloLectura) saying, in Spanish, what was refused and why.
void comprobarConsulta(const QString& sql, Engine engine, const QString& base);

// Whether a user's query may call the function `name` (any letter case): the aggregates,
// text, date and number functions that reports and the translation of the old program's
// SQL use, and those the data layer adds to the local file (VAL, NZ). Functions that take
// locks, wait, read files or tell about the server (GET_LOCK, SLEEP, LOAD_FILE, USER…)
// are not among them.
bool funcionPermitida(const QString& name);

// The same statement made to give no row, so that its columns are learned without
// reading its rows: its own LIMIT, or a new one at its end, made LIMIT 0.
QString sinFilas(const QString& sql, Engine engine);

// Refuses a user's text with `motivo`, the whole message.
[[noreturn]] void rechazar(const QString& motivo);
// Refuses a user's text that is not one statement that only reads.
[[noreturn]] void rechazarNoLectura();
// Refuses a user's text because it calls `funcion`, which the message names.
[[noreturn]] void rechazarFuncion(const QString& funcion);

} // namespace forrax::db
