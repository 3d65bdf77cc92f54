#pragma once

#include <functional>

#include <QString>

#include "platform/db/Dialect.h"

namespace forrax::db {

// The error of a text written in the old program's SQL that cannot be made into the
// engine's: its description names the construct.
inline constexpr int kSqlIntraducible = 3075;

// What a value is to the old engine's "+", which joins two texts and adds otherwise.
enum class TipoValor { Desconocido, Numero, Texto, Fecha };

// The kind of the values a column of that name holds in the database's tables
// (Desconocido when none has it, or tables disagree).
using TipoDeColumna = std::function<TipoValor(const QString& columna)>;

// Rewrites a text written in the old program's SQL (the dialect of its Access
// database, in which stored and downloaded report definitions are written) into the
// SQL of the engine of `dialect`, so that it gives the same rows and the same column
// names there:
//   #mm dd yyyy#, #mm/dd/yyyy# and #yyyy-mm-dd# dates (with an optional time; a first
//   number above 12 is the day, as the old engine read it);
//   DateDiff with the intervals "yyyy", "q", "m", "y", "d", "w", "ww", "h", "n", "s",
//   and the server's own two-argument datediff;
//   IIf, Nz, Val (blanks inside the number skipped), IsNull, Int, CInt and CLng (a
//   half to the even neighbour), CDbl, CSng, CStr, Year, Month, Day, Hour, Minute,
//   Second, Now(), Date(), UCase, LCase, Len, Left, Right, Mid, InStr;
//   Format with number patterns ("#,##0", "0.00", "0.0%", Fixed, Standard, Percent)
//   and date patterns (dd, d, mm, m, yyyy, yy, hh, h, nn, ss, Short Date);
//   "&" (a Null joins as an empty text), "+" between two texts (a join; a Null gives
//   Null), "=", "<>", "<", ">", "<=", ">=", IN and BETWEEN with a text on a side, and
//   the text keys of ORDER BY and GROUP BY (without regard to case), True / False (-1 / 0), [names], texts in double quotes, LIKE with "*" and
//   "?", TOP n, DISTINCTROW, Mod, Tabla!campo, and a column alias used again in a later
//   column of the same SELECT.
// Quoted texts, quoted names and comments are never rewritten inside. A construct it
// cannot translate raises AppError(kSqlIntraducible) naming it: nothing is run
// half-translated. "+" is told a join from a sum by its operands: texts, numbers and
// functions by what they give, columns by `tipoDeColumna`; a "+" between a text and a
// number, with a date, or whose operands it cannot tell is refused.
QString traducirAccess(const QString& sql, const Dialect& dialect, const TipoDeColumna& tipoDeColumna = {});

}  // namespace forrax::db
