/*
 * Gives a SQLite connection the functions VAL and NZ through C callbacks, which read their
 * arguments and answer through the sqlite3_context. VAL reads a text with valorNumerico() and
 * hands back an integer when the number is whole. registrarFuncionesSqlite() has to run on a
 * connection before a statement that names these functions is prepared on it.
 */
#include "platform/db/SqliteFunctions.h"

#include <cmath>

#include <sqlite3.h>


#include "platform/base/AppError.h"

namespace forrax::db {

namespace {

void setNumber(sqlite3_context* context, double value)
{
    // A whole result goes back as an integer, so that VAL('12') gives 12 and not 12.0; below
    // 9.0e15 a double holds whole numbers exactly, so the conversion loses nothing.
    if (std::floor(value) == value && std::fabs(value) < 9.0e15)
        sqlite3_result_int64(context, sqlite3_int64(value));
    else
        sqlite3_result_double(context, value);
}

void val(sqlite3_context* context, int, sqlite3_value** argv)
{
    // A value that is already a number keeps its own type and skips the reading of text; a Null
    // stays Null instead of becoming 0.
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(context);
        return;
    case SQLITE_INTEGER:
        sqlite3_result_int64(context, sqlite3_value_int64(argv[0]));
        return;
    case SQLITE_FLOAT:
        sqlite3_result_double(context, sqlite3_value_double(argv[0]));
        return;
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        setNumber(context, valorNumerico(QString::fromUtf8(text ? text : "")));
    }
    }
}

void nz(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        sqlite3_result_value(context, argv[0]);
    else if (argc > 1)
        sqlite3_result_value(context, argv[1]);
    else
        sqlite3_result_text(context, "", 0, SQLITE_STATIC);
}

}  // namespace

double valorNumerico(const QString& text)
{
    QString compact;
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            compact += c;

    if (compact.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) ||
        compact.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
        const bool hex = compact.at(1).toUpper() == QLatin1Char('H');
        const QString digits = hex ? QStringLiteral("0123456789ABCDEF") : QStringLiteral("01234567");
        qint64 value = 0;
        // &H1Fz gives 31: 1, then 1 * 16 + 15, and the z ends the reading.
        for (int i = 2; i < compact.size() && digits.contains(compact.at(i).toUpper()); ++i)
            value = value * (hex ? 16 : 8) + digits.indexOf(compact.at(i).toUpper());
        return double(value);
    }

    int end = 0;
    if (end < compact.size() && (compact[end] == QLatin1Char('+') || compact[end] == QLatin1Char('-')))
        ++end;
    int digits = 0;
    while (end < compact.size() && compact[end].isDigit()) {
        ++end;
        ++digits;
    }
    if (end < compact.size() && compact[end] == QLatin1Char('.')) {
        ++end;
        while (end < compact.size() && compact[end].isDigit()) {
            ++end;
            ++digits;
        }
    }
    // Digits on both sides of the point count together, so ".5" and "5." are numbers, while a lone
    // sign or point gives 0.
    if (digits == 0)
        return 0.0;
    // An exponent counts only with a digit after it: 1D3 becomes 1E3 and gives 1000, while 2E+
    // stops before the E and gives 2.
    if (end < compact.size() && (compact[end].toUpper() == QLatin1Char('E') || compact[end].toUpper() == QLatin1Char('D'))) {
        int exponentEnd = end + 1;
        if (exponentEnd < compact.size() && (compact[exponentEnd] == QLatin1Char('+') || compact[exponentEnd] == QLatin1Char('-')))
            ++exponentEnd;
        const int exponentDigitsStart = exponentEnd;
        while (exponentEnd < compact.size() && compact[exponentEnd].isDigit())
            ++exponentEnd;
        if (exponentEnd > exponentDigitsStart) {
            compact[end] = QLatin1Char('E');
            end = exponentEnd;
        }
    }
    return compact.left(end).toDouble();
}

void registrarFuncionesSqlite(sqlite3* sqlite)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // NZ is registered for one and for two arguments, so SQLite itself refuses other counts and
    // nz() may read argv[0] without a check.
    if (sqlite3_create_function(sqlite, "VAL", 1, flags, nullptr, val, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_create_function(sqlite, "NZ", 1, flags, nullptr, nz, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_create_function(sqlite, "NZ", 2, flags, nullptr, nz, nullptr, nullptr) != SQLITE_OK)
        throw AppError(AppError::kDatabaseError, QString::fromUtf8(sqlite3_errmsg(sqlite)));
}

}  // namespace forrax::db
