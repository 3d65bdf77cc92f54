#pragma once

#include <QString>

#include "platform/db/Dialect.h"

namespace forrax::db {

// The error of a text written in the old program's SQL that cannot be made into the
// engine's: its description names the construct.
inline constexpr int kSqlIntraducible = 3075;

// Rewrites a text written in the old program's SQL (the dialect of its Access
// database, in which stored and downloaded report definitions are written) into the
// SQL of the engine of `dialect`, so that it gives the same rows and the same column
// names there:
//   #mm dd yyyy#, #mm/dd/yyyy# and #yyyy-mm-dd# dates (with an optional time; a first
//   number above 12 is the day, as the old engine read it);
//   DateDiff with the intervals "yyyy", "q", "m", "y", "d", "w", "ww", "h", "n", "s",
//   and the server's own two-argument datediff;
//   IIf, Nz, Val, IsNull, Int, CInt, CLng, CDbl, CSng, CStr, Year, Month, Day, Hour,
//   Minute, Second, Now(), Date(), UCase, LCase, Len, Left, Right, Mid, InStr;
//   Format with number patterns ("#,##0", "0.00", "0.0%", Fixed, Standard, Percent)
//   and date patterns (dd, d, mm, m, yyyy, yy, hh, h, nn, ss, Short Date);
//   "&" (a Null joins as an empty text), True / False (-1 / 0), [names], texts in
//   double quotes, LIKE with "*" and "?", TOP n, DISTINCTROW, Mod, Tabla!campo, and
//   a column alias used again in a later column of the same SELECT.
// Quoted texts, quoted names and comments are never rewritten inside. A construct it
// cannot translate raises AppError(kSqlIntraducible) naming it: nothing is run
// half-translated.
QString traducirAccess(const QString& sql, const Dialect& dialect);

}  // namespace forrax::db
