/*
 * Decides whether an SQL text may run as a report, throwing an AppError at the first rule it
 * breaks. comprobarConsulta cuts the text into words as the engine would, drops blanks and
 * comments, and passes one list through three checks in turn: a single SELECT without refused
 * words, only listed functions, and only tables of the expected database. Keywords are looked for
 * among unquoted names alone, so a quoted name or a text that spells one is not mistaken for it.
 * sinFilas stands apart: it checks nothing and rewrites a query so that it returns no rows.
 */
#include "platform/db/ReglaConsulta.h"

#include <vector>

#include <QSet>
#include <QStringList>

#include "platform/base/AppError.h"
#include "platform/db/LexicoMotor.h"

namespace forrax::db {

namespace {

using lexicoMotor::Kind;
using lexicoMotor::Word;

// Has no full stop because it is continued: rechazarNoLectura adds the stop, and checkWords adds a
// comma and the reason.
const QString kUnaSelect
    = QStringLiteral("El reporte sólo puede leer datos: la consulta debe ser una sola instrucción SELECT");

// Names must be given in capitals: words are turned to upper case before the lookup, and the set
// compares exactly.
QSet<QString> upperSet(std::initializer_list<const char*> names)
{
    QSet<QString> out;
    for (const char* name : names)
        out.insert(QString::fromLatin1(name));
    return out;
}

// What is looked up is any name before a bracket, not just true functions. CAST(x AS
// DECIMAL(10,2)) asks for both CAST and DECIMAL, which is why types are listed. A name added here
// is allowed on both engines.
const QSet<QString>& allowedFunctions()
{
    static const QSet<QString> names = upperSet({ // aggregates and window functions
        "COUNT", "SUM", "AVG", "MIN", "MAX", "TOTAL", "GROUP_CONCAT", "STD", "STDDEV", "STDDEV_POP", "STDDEV_SAMP",
        "VARIANCE", "VAR_POP", "VAR_SAMP", "ROW_NUMBER", "RANK", "DENSE_RANK", "NTILE", "LAG", "LEAD", "FIRST_VALUE",
        "LAST_VALUE", "NTH_VALUE", "PERCENT_RANK", "CUME_DIST",
        // choices and conversions, with the types a conversion names
        "COALESCE", "IFNULL", "NULLIF", "IF", "IIF", "ISNULL", "GREATEST", "LEAST", "CAST", "CONVERT", "CHAR",
        "VARCHAR", "NCHAR", "DECIMAL", "NUMERIC", "DOUBLE", "FLOAT", "REAL", "INT", "INTEGER", "SIGNED", "UNSIGNED",
        "TEXT", "BINARY", "ROW", "LIKE", "GLOB",
        // texts
        "CONCAT", "CONCAT_WS", "LENGTH", "CHAR_LENGTH", "CHARACTER_LENGTH", "LOWER", "UPPER", "LCASE", "UCASE",
        "SUBSTR", "SUBSTRING", "SUBSTRING_INDEX", "LEFT", "RIGHT", "MID", "TRIM", "LTRIM", "RTRIM", "REPLACE", "INSTR",
        "LOCATE", "POSITION", "LPAD", "RPAD", "REVERSE", "FORMAT", "PRINTF", "ASCII", "UNICODE", "STRCMP", "FIELD",
        "ELT", "FIND_IN_SET", "QUOTE",
        // numbers
        "ABS", "ROUND", "FLOOR", "CEIL", "CEILING", "MOD", "POWER", "POW", "SQRT", "EXP", "LN", "LOG", "LOG10", "LOG2",
        "SIGN", "PI", "TRUNCATE",
        // dates and times
        "NOW", "CURDATE", "CURRENT_DATE", "CURTIME", "CURRENT_TIME", "CURRENT_TIMESTAMP", "DATE", "TIME", "DATETIME",
        "TIMESTAMP", "JULIANDAY", "STRFTIME", "YEAR", "MONTH", "DAY", "DAYOFMONTH", "DAYOFWEEK", "DAYOFYEAR", "WEEKDAY",
        "WEEK", "WEEKOFYEAR", "YEARWEEK", "QUARTER", "HOUR", "MINUTE", "SECOND", "MONTHNAME", "DAYNAME", "DATE_FORMAT",
        "DATE_ADD", "DATE_SUB", "ADDDATE", "SUBDATE", "DATEDIFF", "TIMEDIFF", "TIMESTAMPDIFF", "TIMESTAMPADD",
        "TO_DAYS", "FROM_DAYS", "TO_SECONDS", "LAST_DAY", "MAKEDATE", "STR_TO_DATE", "EXTRACT", "TIME_TO_SEC",
        "SEC_TO_TIME", "ADDTIME", "SUBTIME", "UNIX_TIMESTAMP", "FROM_UNIXTIME",
        // the old program's functions the data layer adds to the local file
        "VAL", "NZ" });
    return names;
}

// Words that write, lock, or start another statement; INTO covers INTO OUTFILE and
// INTO @variable, UPDATE and SHARE the locking reads FOR UPDATE and FOR SHARE. REPLACE and
// TRUNCATE are functions inside a query: as statements they are refused for not being a
// SELECT, and TRUNCATE TABLE for its TABLE.
const QSet<QString>& refusedWords()
{
    // Compared with whole unquoted words anywhere in the query. A column called set passes when
    // quoted and is refused when bare.
    static const QSet<QString> names = upperSet({ "INSERT", "UPDATE", "DELETE", "MERGE", "CREATE", "DROP", "ALTER",
        "RENAME", "GRANT", "REVOKE", "PRAGMA", "ATTACH", "DETACH", "VACUUM", "REINDEX", "ANALYZE",
        "OPTIMIZE", "REPAIR", "INTO", "LOCK", "UNLOCK", "SHARE", "SET", "CALL", "DO", "HANDLER", "PROCEDURE", "TABLE",
        "LOAD", "EXECUTE", "PREPARE", "DEALLOCATE", "KILL", "FLUSH", "RESET", "SHUTDOWN", "INSTALL", "UNINSTALL",
        "RETURNING", "BEGIN", "START", "COMMIT", "ROLLBACK", "SAVEPOINT", "RELEASE", "XA" });
    return names;
}

// Words a bracket may follow without calling a function.
const QSet<QString>& wordsBeforeBracket()
{
    // A keyword missing here would be taken for a function and refused: without IN, "x IN (1, 2)"
    // would fail. A word added here is no longer looked up as a function.
    static const QSet<QString> names = upperSet({ "SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "XOR", "IN", "EXISTS",
        "ANY", "SOME", "ALL", "ON", "USING", "AS", "JOIN", "BY", "HAVING", "WHEN", "THEN", "ELSE", "CASE", "END",
        "BETWEEN", "RLIKE", "REGEXP", "IS", "UNION", "INTERSECT", "EXCEPT", "DISTINCT", "DISTINCTROW", "OVER",
        "PARTITION", "INDEX", "KEY", "WITH", "RECURSIVE", "MATERIALIZED", "LIMIT", "OFFSET", "INTERVAL", "DIV",
        "ESCAPE", "WINDOW", "VALUES", "LATERAL", "NULL" });
    return names;
}

// Words after which a list of tables has ended.
const QSet<QString>& endOfTables()
{
    // After these a comma no longer brings a table, as in ORDER BY a, b. ON is left out on purpose
    // of the list's meaning: in "FROM a JOIN b ON a.x = b.x, c" the comma still brings the table
    // c.
    static const QSet<QString> names = upperSet({ "SELECT", "WHERE", "GROUP", "HAVING", "ORDER", "LIMIT", "UNION",
        "INTERSECT", "EXCEPT", "WINDOW", "FOR", "OFFSET" });
    return names;
}

bool isPunct(const Word& w, const char* text)
{
    return w.kind == Kind::Punct && w.text == QLatin1String(text);
}

bool isKeyword(const Word& w, const char* upper)
{
    return w.kind == Kind::Name && w.text.compare(QLatin1String(upper), Qt::CaseInsensitive) == 0;
}

bool isNamed(const Word& w)
{
    return w.kind == Kind::Name || w.kind == Kind::QuotedName;
}

// A quoted name goes by its value, so it compares equal to the same name written bare.
QString nameOf(const Word& w)
{
    return w.kind == Kind::QuotedName ? w.value : w.text;
}

// The words the engine acts on: no blanks, no comments, no closing ";".
std::vector<Word> meaningful(const QString& sql, Engine engine)
{
    std::vector<Word> out;
    for (Word& w : lexicoMotor::words(sql, engine)) {
        if (w.kind == Kind::Space || w.kind == Kind::Comment)
            continue;
        if (w.kind == Kind::ExecutableComment)
            rechazar(QStringLiteral("La consulta tiene un comentario que el servidor ejecutaría (%1…): un reporte no "
                                    "puede usarlo.")
                         .arg(w.text.left(w.text.startsWith(QLatin1String("/*M")) ? 4 : 3)));
        out.push_back(std::move(w));
    }
    // Only one closing ";" is dropped. With "SELECT 1;;" the other stays in the list and
    // checkWords refuses it.
    if (!out.empty() && isPunct(out.back(), ";"))
        out.pop_back();
    return out;
}

// Where the bracket opened at `open` closes; the end when it does not.
size_t closing(const std::vector<Word>& m, size_t open)
{
    // The bracket at open brings the depth to 1, and the ")" that brings it back to 0 is the
    // answer: in "( a ( b ) c )" the inner pair goes to 2 and back to 1. Callers must allow for
    // m.size() as the result.
    int depth = 0;
    for (size_t i = open; i < m.size(); ++i) {
        if (isPunct(m[i], "("))
            ++depth;
        else if (isPunct(m[i], ")") && --depth == 0)
            return i;
    }
    return m.size();
}

void checkWords(const std::vector<Word>& m)
{
    for (const Word& w : m) {
        if (w.kind == Kind::Variable)
            rechazar(QStringLiteral("La consulta usa %1, una variable o un parámetro, que un reporte no puede usar.")
                         .arg(w.text));
        if (isPunct(w, ":="))
            rechazar(QStringLiteral("La consulta usa la asignación \":=\", que un reporte no puede usar."));
        if (isPunct(w, ";"))
            rechazar(kUnaSelect + QStringLiteral(", y después del \";\" sigue otra instrucción."));
        if (isPunct(w, "{") || isPunct(w, "}"))
            rechazar(QStringLiteral("La consulta usa \"%1\", que un reporte no puede usar.").arg(w.text));
        // Searched at every depth and not just at the start, since a WITH can lead into a DELETE.
        if (w.kind == Kind::Name && refusedWords().contains(w.text.toUpper()))
            rechazar(kUnaSelect + QStringLiteral(", y usa %1.").arg(w.text.toUpper()));
    }
    // Opening brackets are passed over so that "(SELECT 1) UNION (SELECT 2)" is accepted. An empty
    // text, or one of brackets alone, runs off the end and is refused.
    size_t first = 0;
    while (first < m.size() && isPunct(m[first], "("))
        ++first;
    if (first == m.size() || !(isKeyword(m[first], "SELECT") || isKeyword(m[first], "WITH")))
        rechazarNoLectura();
}

// Whether a bracket after the word holds a function's arguments.
bool callsFunction(const Word& w)
{
    // A quoted word counts as a function even when it spells a keyword, because quoting takes the
    // keyword's meaning away.
    return isNamed(w) && !(w.kind == Kind::Name && wordsBeforeBracket().contains(w.text.toUpper()));
}

void checkFunctions(const std::vector<Word>& m)
{
    // Written as i + 1 < size because size - 1 would wrap round on an empty list.
    for (size_t i = 0; i + 1 < m.size(); ++i) {
        const Word& w = m[i];
        if (!isPunct(m[i + 1], "(") || !callsFunction(w))
            continue;
        // The names of a common table expression's columns: name (a, b) AS [[NOT] MATERIALIZED] (SELECT …).
        const size_t close = closing(m, i + 1);
        if (close + 2 < m.size() && isKeyword(m[close + 1], "AS")
            && (isPunct(m[close + 2], "(") || isKeyword(m[close + 2], "MATERIALIZED")
                || isKeyword(m[close + 2], "NOT")))
            continue;
        // Comes before the list is consulted, so a stored function is not let through because its
        // last part matches a listed name.
        if (i >= 2 && isPunct(m[i - 1], ".") && isNamed(m[i - 2]))
            rechazar(
                QStringLiteral("La consulta usa la función %1.%2, guardada en una base de datos: un reporte no puede "
                               "usarla.")
                    .arg(nameOf(m[i - 2]), nameOf(w)));
        if (!funcionPermitida(nameOf(w)))
            rechazarFuncion(nameOf(w));
    }
}

// Where the tables of each FROM stand, a qualified name must be one of the farm's
// database; so must the first part of a name in three parts (base.tabla.columna).
class TableCheck {
public:
    TableCheck(const std::vector<Word>& m, QString base)
        : m_(m)
        , base_(std::move(base))
    {
    }

    // Walks the words once with a stack of levels, one for each open bracket. In "SELECT a FROM t,
    // otra.u WHERE x = 1", FROM expects a table, t meets that, the comma expects another, otra.u
    // is compared with the base, and WHERE ends the list.
    void run()
    {
        // The first level is the statement itself and is never popped, so levels.back() is valid
        // even with a ")" too many.
        std::vector<Level> levels(1);
        for (size_t i = 0; i < m_.size(); ++i) {
            const Word& w = m_[i];
            if (isPunct(w, "(")) {
                // Tables in brackets, unless a query of its own starts there.
                Level inner;
                if (levels.back().expect) {
                    const bool query
                        = i + 1 < m_.size() && (isKeyword(m_[i + 1], "SELECT") || isKeyword(m_[i + 1], "WITH"));
                    // "FROM (a JOIN b)" goes on reading tables inside the bracket; "FROM (SELECT
                    // …)" starts afresh and waits for its own FROM.
                    inner.tables = inner.expect = !query;
                    // The bracket has taken the table's place, so an alias after it is not read as
                    // a table.
                    levels.back().expect = false;
                } else {
                    inner.call = i > 0 && callsFunction(m_[i - 1]);
                }
                levels.push_back(inner);
                continue;
            }
            if (isPunct(w, ")")) {
                if (levels.size() > 1)
                    levels.pop_back();
                continue;
            }
            Level& level = levels.back();
            if (isPunct(w, ",")) {
                // In a list of tables the comma expects one more; in a list of columns tables is
                // false and nothing changes.
                level.expect = level.tables;
                continue;
            }
            // Done for names in any place, because a name in three parts can stand in the SELECT
            // list or a condition as well as after FROM.
            if (isNamed(w))
                checkQualified(i);
            if (w.kind == Kind::Name) {
                const QString upper = w.text.toUpper();
                // A query written directly inside a name's brackets has a FROM that does bring
                // tables, unlike the one in EXTRACT.
                if (upper == QLatin1String("SELECT"))
                    level.call = false;
                if (upper == QLatin1String("FROM") && level.call)
                    continue; // EXTRACT(YEAR FROM fecha), TRIM(' ' FROM nombre)
                if (upper == QLatin1String("FROM") || upper == QLatin1String("JOIN")
                    || upper == QLatin1String("STRAIGHT_JOIN")) {
                    level.tables = level.expect = true;
                    continue;
                }
                if (endOfTables().contains(upper)) {
                    level.tables = level.expect = false;
                    continue;
                }
            }
            if (level.expect && isNamed(w)) {
                if (i + 2 < m_.size() && isPunct(m_[i + 1], ".") && isNamed(m_[i + 2]))
                    checkBase(w, m_[i + 2]);
                // Cleared after the first name, so in "FROM t x" the alias x is not taken for a
                // table.
                level.expect = false;
            }
        }
    }

private:
    struct Level {
        bool tables = false; // inside a list of tables
        bool expect = false; // a table comes next
        bool call = false; // the arguments of a function
    };

    // Wants five words in a row: name, dot, name, dot, name. Two parts are left alone, since
    // outside a list of tables the first is a table or an alias. The test for a dot before stops a
    // longer name from being read from its middle.
    void checkQualified(size_t i)
    {
        if (i + 4 < m_.size() && isPunct(m_[i + 1], ".") && isNamed(m_[i + 2]) && isPunct(m_[i + 3], ".")
            && isNamed(m_[i + 4]) && !(i > 0 && isPunct(m_[i - 1], ".")))
            checkBase(m_[i], m_[i + 2]);
    }

    void checkBase(const Word& base, const Word& table) const
    {
        if (nameOf(base).compare(base_, Qt::CaseInsensitive) != 0)
            rechazar(QStringLiteral("La consulta lee %1.%2, de otra base de datos: un reporte sólo puede leer las "
                                    "tablas de la base de datos de la empresa.")
                         .arg(nameOf(base), nameOf(table)));
    }

    // Held by reference, so the list of words must outlive the check.
    const std::vector<Word>& m_;
    QString base_;
};

} // namespace

// Every refusal in this code is thrown from here with the same error code, so the callers above
// count on it not returning.
void rechazar(const QString& motivo)
{
    throw AppError(kSoloLectura, motivo);
}

void rechazarNoLectura()
{
    rechazar(kUnaSelect + QLatin1Char('.'));
}

void rechazarFuncion(const QString& funcion)
{
    rechazar(
        QStringLiteral("La consulta usa la función %1, que un reporte no puede usar: sólo se permiten las funciones "
                       "de cálculo, de texto y de fechas.")
            .arg(funcion));
}

bool funcionPermitida(const QString& name)
{
    return allowedFunctions().contains(name.toUpper());
}

void comprobarConsulta(const QString& sql, Engine engine, const QString& base)
{
    const std::vector<Word> m = meaningful(sql, engine);
    checkWords(m);
    checkFunctions(m);
    // SQLite calls the file a connection opened "main", so the name passed in as base counts only
    // for the server.
    TableCheck(m, engine == Engine::Sqlite ? QStringLiteral("main") : base).run();
}

// "SELECT a FROM t LIMIT 5;" is cut at 16, where LIMIT starts, and becomes "SELECT a FROM t LIMIT
// 0". Without a LIMIT, "SELECT a FROM t;" is cut at 15, before the ";", and gets the new one on
// its own line.
QString sinFilas(const QString& sql, Engine engine)
{
    // Only a LIMIT outside brackets is replaced; one in a subquery belongs to that subquery and
    // stays.
    int depth = 0;
    qsizetype limit = -1; // where the statement's own LIMIT starts
    qsizetype end = 0; // past the last word that is not a closing ";"
    // The position in the text, kept by adding up word lengths. It holds only because blanks and
    // comments are counted too, so the list from meaningful() would not do here.
    qsizetype at = 0;
    for (const Word& w : lexicoMotor::words(sql, engine)) {
        if (isPunct(w, "("))
            ++depth;
        else if (isPunct(w, ")"))
            --depth;
        else if (depth == 0 && isKeyword(w, "LIMIT"))
            limit = at;
        at += w.text.size();
        if (w.kind != Kind::Space && w.kind != Kind::Comment && !isPunct(w, ";"))
            end = at;
    }
    // Cutting at LIMIT also removes an OFFSET after it. In the other case the line break keeps
    // LIMIT from joining the last word.
    return (limit >= 0 ? sql.left(limit) : sql.left(end) + QLatin1Char('\n')) + QStringLiteral("LIMIT 0");
}

} // namespace forrax::db
