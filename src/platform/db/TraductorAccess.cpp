/*
 * Rewrites a query in the old engine's SQL (Access) into SQL for SQLite or MariaDB. The text
 * becomes a tree of nodes; sequence() puts expressions in place of column aliases, items()
 * flattens the nodes into items that carry text, role and kind of value, and render() applies the
 * rules that need neighbours and joins the items. Brackets and function arguments go through
 * sequence() again, so an inner part is finished, and its kind known, before the part around it.
 * What has no faithful form is refused through intraducible() with a Spanish description.
 */
#include "platform/db/TraductorAccess.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTime>

#include "platform/base/AppError.h"
#include "platform/db/LexicoSql.h"

namespace forrax::db {

namespace {

using namespace lexico;

// ---------------------------------------------------------------- literals of the engine

QString textLiteral(const QString& value, Engine engine)
{
    // MariaDB reads a backslash inside a quoted text as an escape, so it is doubled there; SQLite
    // takes it as it is. O'Hara becomes 'O''Hara' on both.
    QString inner = value;
    inner.replace(QLatin1Char('\''), QLatin1String("''"));
    if (engine == Engine::MariaDb)
        inner.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

QString quotedName(const QString& name, Engine engine)
{
    // A quote mark inside the name is doubled, so that the name cannot end early: a"b becomes
    // "a""b" on the local file.
    const QChar quote = engine == Engine::Sqlite ? QLatin1Char('"') : QLatin1Char('`');
    QString inner = name;
    inner.replace(quote, QString(quote) + quote);
    return quote + inner + quote;
}

// "01 31 2020", "1/31/2020", "2020-01-31", each with an optional "10:30[:15] [AM|PM]".
QString dateLiteral(const QString& written, const Dialect& dialect)
{
    // Groups 1 to 3 are the parts of the date, 4 to 6 the time and 7 the half of the day. The
    // order of the first three is settled below, because it depends on which of them has four
    // digits.
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d{1,4})[ /.-]+(\d{1,2})[ /.-]+(\d{1,4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*(am|pm)?)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(written);
    if (!m.hasMatch())
        intraducible(QStringLiteral("la fecha #%1#").arg(written));
    int year = 0;
    int month = 0;
    int day = 0;
    // Four digits in front mean year, month, day. Otherwise the month comes first, whatever the
    // system's own date order: 1/2/2020 is the second of January.
    if (m.captured(1).size() == 4) {
        year = m.captured(1).toInt();
        month = m.captured(2).toInt();
        day = m.captured(3).toInt();
    } else {
        month = m.captured(1).toInt();
        day = m.captured(2).toInt();
        year = m.captured(3).toInt();
        // A year of one or two digits falls between 1930 and 2029: 29 gives 2029 and 30 gives
        // 1930.
        if (m.captured(3).size() <= 2)
            year += year < 30 ? 2000 : 1900;
        // The old engine read a first number that cannot be a month as the day.
        if (month > 12 && day <= 12)
            std::swap(month, day);
    }
    // The pattern admits numbers no calendar has, such as 2/30/2020 or 13/13/2020; they are
    // refused here instead of reaching the engine as a date it would read its own way.
    const QDate date(year, month, day);
    if (!date.isValid())
        intraducible(QStringLiteral("la fecha #%1#").arg(written));
    if (m.captured(4).isEmpty())
        return dialect.fecha(date);
    // On the 12-hour clock 12:15 am becomes 00:15, 12:15 pm stays as it is and 1:05 pm becomes
    // 13:05. An hour that is already past 12 is left alone.
    int hour = m.captured(4).toInt();
    const QString half = m.captured(7).toLower();
    if (half == QLatin1String("pm") && hour < 12)
        hour += 12;
    else if (half == QLatin1String("am") && hour == 12)
        hour = 0;
    // Seconds that were not written are an empty capture, which toInt() reads as 0.
    const QTime time(hour, m.captured(5).toInt(), m.captured(6).toInt());
    if (!time.isValid())
        intraducible(QStringLiteral("la fecha #%1#").arg(written));
    return dialect.Delim_Fecha + date.toString(dialect.Formato_Fecha_SQL) + QLatin1Char(' ') +
           time.toString(QStringLiteral("HH:mm:ss")) + dialect.Delim_Fecha;
}

// ---------------------------------------------------------------- the rewriting

// What a bit of the rewritten text is to the operators around it.
enum class Kind { Operand, Arith, Concat, Boundary, Space };

// The smallest piece that render() moves about. `literal` keeps the content before quoting, which
// the LIKE, number and letter tests need; it is absent from a bracket or a call, even one that
// holds nothing but a quoted text.
struct Item {
    QString text;
    Kind kind;
    std::optional<QString> literal;  // the content of a quoted text
    bool top = false;                // the TOP of "TOP n"
    TipoValor tipo = TipoValor::Desconocido;
    QString columna = {};  // a name that may be a column's, whose kind is asked only when needed
};

// An argument of a function, rewritten, with its content when it is a single quoted text.
struct Arg {
    QString text;
    std::optional<QString> literal;
    TipoValor tipo = TipoValor::Desconocido;
};

// Words that end an operand: "&" chains, "+" joins and comparisons do not reach across them. LEFT
// and RIGHT are here for the joins of tables, and items() takes them as functions when a bracket
// follows. A name missing from this list counts as an operand, so a new keyword of the grammar has
// to be added here.
const QSet<QString>& boundaryWords()
{
    static const QSet<QString> words = {
        QStringLiteral("SELECT"), QStringLiteral("FROM"),    QStringLiteral("WHERE"), QStringLiteral("AND"),
        QStringLiteral("OR"),     QStringLiteral("NOT"),     QStringLiteral("ON"),    QStringLiteral("AS"),
        QStringLiteral("BETWEEN"), QStringLiteral("IS"),     QStringLiteral("IN"),    QStringLiteral("LIKE"),
        QStringLiteral("THEN"),   QStringLiteral("ELSE"),    QStringLiteral("WHEN"),  QStringLiteral("CASE"),
        QStringLiteral("END"),    QStringLiteral("GROUP"),   QStringLiteral("ORDER"), QStringLiteral("BY"),
        QStringLiteral("HAVING"), QStringLiteral("UNION"),   QStringLiteral("ALL"),   QStringLiteral("DISTINCT"),
        QStringLiteral("ASC"),    QStringLiteral("DESC"),    QStringLiteral("JOIN"),  QStringLiteral("INNER"),
        QStringLiteral("LEFT"),   QStringLiteral("RIGHT"),   QStringLiteral("OUTER"), QStringLiteral("LIMIT"),
        QStringLiteral("EXISTS"), QStringLiteral("WITH"),    QStringLiteral("ESCAPE"), QStringLiteral("CROSS"),
        QStringLiteral("OFFSET"), QStringLiteral("XOR")};
    return words;
}

// Functions of the old engine that have no translation here: refused by name rather
// than sent to an engine that has another function of the same name or none.
const QSet<QString>& refusedFunctions()
{
    static const QSet<QString> names = {
        QStringLiteral("DATEADD"),  QStringLiteral("DATEPART"), QStringLiteral("DATESERIAL"), QStringLiteral("DATEVALUE"),
        QStringLiteral("TIMEVALUE"), QStringLiteral("TIMESERIAL"), QStringLiteral("CDATE"),   QStringLiteral("CVDATE"),
        QStringLiteral("SWITCH"),   QStringLiteral("CHOOSE"),   QStringLiteral("DLOOKUP"),    QStringLiteral("DSUM"),
        QStringLiteral("DCOUNT"),   QStringLiteral("DAVG"),     QStringLiteral("DMAX"),       QStringLiteral("DMIN"),
        QStringLiteral("DFIRST"),   QStringLiteral("DLAST"),    QStringLiteral("FIRST"),      QStringLiteral("LAST"),
        QStringLiteral("STDEV"),    QStringLiteral("STDEVP"),   QStringLiteral("VAR"),        QStringLiteral("VARP"),
        QStringLiteral("INSTRREV"), QStringLiteral("STRCOMP"),  QStringLiteral("STRCONV"),    QStringLiteral("WEEKDAY"),
        QStringLiteral("MONTHNAME"), QStringLiteral("WEEKDAYNAME"), QStringLiteral("FIX"),    QStringLiteral("SGN"),
        QStringLiteral("SPACE"),    QStringLiteral("STRING"),   QStringLiteral("CCUR"),       QStringLiteral("CBYTE"),
        QStringLiteral("CBOOL"),    QStringLiteral("CVAR"),     QStringLiteral("ISNUMERIC"),  QStringLiteral("ISDATE"),
        QStringLiteral("EVAL"),     QStringLiteral("PARTITION"), QStringLiteral("SQR"),       QStringLiteral("ATN"),
        QStringLiteral("FORMATNUMBER"), QStringLiteral("FORMATDATETIME"), QStringLiteral("FORMATCURRENCY")};
    return names;
}

// What a function of the old engine gives, from its name and, for a few, its arguments.
TipoValor tipoDeFuncion(const QString& name, const std::vector<Arg>& args)
{
    static const QSet<QString> texts = {
        QStringLiteral("UCASE"), QStringLiteral("LCASE"), QStringLiteral("UPPER"), QStringLiteral("LOWER"),
        QStringLiteral("LEFT"),  QStringLiteral("RIGHT"), QStringLiteral("MID"),   QStringLiteral("CSTR"),
        QStringLiteral("TRIM"),  QStringLiteral("LTRIM"), QStringLiteral("RTRIM"), QStringLiteral("SUBSTR")};
    static const QSet<QString> numbers = {
        QStringLiteral("VAL"),   QStringLiteral("INT"),    QStringLiteral("CINT"),   QStringLiteral("CLNG"),
        QStringLiteral("CDBL"),  QStringLiteral("CSNG"),   QStringLiteral("LEN"),    QStringLiteral("INSTR"),
        QStringLiteral("YEAR"),  QStringLiteral("MONTH"),  QStringLiteral("DAY"),    QStringLiteral("HOUR"),
        QStringLiteral("MINUTE"), QStringLiteral("SECOND"), QStringLiteral("DATEDIFF"), QStringLiteral("ISNULL"),
        QStringLiteral("COUNT"), QStringLiteral("SUM"),    QStringLiteral("AVG"),    QStringLiteral("ROUND"),
        QStringLiteral("ABS")};
    // An argument that was not written has an unknown kind, so the rules below can ask for one
    // without checking how many there are.
    const auto arg = [&](size_t i) { return i < args.size() ? args[i].tipo : TipoValor::Desconocido; };
    if (texts.contains(name))
        return TipoValor::Texto;
    if (numbers.contains(name))
        return TipoValor::Numero;
    if (name == QLatin1String("NOW") || name == QLatin1String("DATE"))
        return TipoValor::Fecha;
    if (name == QLatin1String("MAX") || name == QLatin1String("MIN"))
        return arg(0);
    // The first argument decides when its kind is known, otherwise the replacement does: NZ(x, 0)
    // is a number even if nothing is known about x.
    if (name == QLatin1String("NZ") || name == QLatin1String("COALESCE") || name == QLatin1String("IFNULL"))
        return arg(0) != TipoValor::Desconocido ? arg(0) : arg(1);
    // The two results must agree; IIF(c, 'a', 1) may give either kind and stays unknown, which
    // makes a later "+" on it stricter.
    if (name == QLatin1String("IIF") && arg(1) == arg(2))
        return arg(1);
    return TipoValor::Desconocido;
}

// The node and its next meaningful neighbours, for telling a bare name from a qualified one.
size_t nextMeaningful(const std::vector<Node>& nodes, size_t i)
{
    // Gives nodes.size() when nothing but blanks follows, so callers compare the result with the
    // size before they use it as an index.
    size_t j = i + 1;
    while (j < nodes.size() && isBlank(nodes[j]))
        ++j;
    return j;
}

const Node* previousMeaningful(const std::vector<Node>& nodes, size_t i)
{
    // The index is unsigned: testing before the decrement lets the loop reach node 0 without
    // wrapping round.
    for (size_t j = i; j-- > 0;)
        if (!isBlank(nodes[j]))
            return &nodes[j];
    return nullptr;
}

bool isNamed(const Node& node)
{
    return !node.group && (node.token.kind == Tok::Name || node.token.kind == Tok::QuotedName);
}

QString nameOf(const Node& node)
{
    // Lower case on both sides, when an alias is stored and when it is looked up, so that Total
    // and [TOTAL] are the same name.
    return (node.token.kind == Tok::QuotedName ? node.token.value : node.token.text).toLower();
}

bool startsSelect(const std::vector<Node>& nodes)
{
    // The first node that is not blank decides. A bracket of blanks alone, or one that opens with
    // another bracket, does not count as a query.
    for (const Node& n : nodes)
        if (!isBlank(n))
            return !n.group && n.token.kind == Tok::Name && n.token.text.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0;
    return false;
}

// An alias and where its column's expression lies among the nodes: copied only when named.
using Aliases = QHash<QString, std::pair<size_t, size_t>>;

// A bare name that is an earlier column's alias becomes that column's expression (taken
// from `columns`, the select list) in brackets, inside brackets too but not inside a
// query of its own.
void replaceAliases(std::vector<Node>& nodes, size_t from, size_t to, const Aliases& aliases,
                    const std::vector<Node>& columns)
{
    // One node is swapped for one node, a bracket holding the expression, so the positions in
    // `aliases` and the caller's `to` stay valid throughout. Inserting nodes here would shift
    // them.
    for (size_t i = from; i < to; ++i) {
        Node& node = nodes[i];
        if (node.group) {
            // A query in brackets has names of its own, and its aliases are handled when
            // sequence() reaches it.
            if (!startsSelect(node.children))
                replaceAliases(node.children, 0, node.children.size(), aliases, columns);
            continue;
        }
        if (!isNamed(node))
            continue;
        const auto found = aliases.constFind(nameOf(node));
        if (found == aliases.constEnd())
            continue;
        const Node* before = previousMeaningful(nodes, i);
        const size_t next = nextMeaningful(nodes, i);
        // Left alone: a name qualified on either side of a point, a name right after AS, which is
        // an alias being defined, and a name before a bracket, which is a function being called.
        if ((before && (isPunct(*before, ".") || (before->token.kind == Tok::Name &&
                                                 before->token.text.compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0))) ||
            (next < nodes.size() && (isPunct(nodes[next], ".") || nodes[next].group)))
            continue;
        const auto [begin, end] = found.value();
        // Copied before the assignment, because `columns` is usually the very vector being
        // changed, and because a later column may name the same alias again. The brackets keep the
        // precedence: with a + b AS s, s * 2 becomes (a + b) * 2.
        std::vector<Node> expression(columns.begin() + qsizetype(begin), columns.begin() + qsizetype(end));
        nodes[i] = Node{Token{Tok::Punct, QStringLiteral("("), {}}, true, std::move(expression)};
    }
}

// The old engine lets a column name an earlier column by its alias; the engines do not.
void inlineAliases(std::vector<Node>& nodes)
{
    const auto isKeyword = [](const Node& n, const char* word) {
        return !n.group && n.token.kind == Tok::Name && n.token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    // Each SELECT at this level starts with no aliases, so the halves of a UNION do not see each
    // other's.
    for (size_t s = 0; s < nodes.size(); ++s) {
        if (!isKeyword(nodes[s], "SELECT"))
            continue;
        Aliases aliases;
        size_t begin = s + 1;
        size_t i = begin;
        // Goes one step past the last node, so that a list without FROM closes its last column
        // too. Commas inside brackets belong to group nodes and do not split a column.
        for (; i <= nodes.size(); ++i) {
            const bool end = i == nodes.size() || isKeyword(nodes[i], "FROM") || isKeyword(nodes[i], "UNION");
            if (!end && !isPunct(nodes[i], ","))
                continue;
            // Runs before the column's own alias is stored, so in Precio * 2 AS Precio the inner
            // name stays the table's column. Earlier columns are already rewritten: for a * 2 AS
            // b, b + 1 AS c, c * 3 AS d, the last becomes ((a * 2) + 1) * 3.
            replaceAliases(nodes, begin, i, aliases, nodes);
            // The expression ends just before the AS, so the stored range leaves out the alias and
            // the AS. Names after AS that are neither bare nor quoted store nothing.
            for (size_t k = begin; k < i; ++k) {
                if (!isKeyword(nodes[k], "AS"))
                    continue;
                const size_t alias = nextMeaningful(nodes, k);
                if (alias < i && isNamed(nodes[alias]))
                    aliases.insert(nameOf(nodes[alias]), {begin, k});
                break;
            }
            begin = i + 1;
            if (end)
                break;
        }
        s = i;
    }
}

// Keeps references to the dialect and to the column lookup, so both must outlive it. It has no
// state that changes between calls, which is what lets sequence() be entered again for brackets
// and arguments while an outer call is still running.
class Traductor {
public:
    Traductor(const Dialect& dialect, const TipoDeColumna& tipoDeColumna)
        : d_(dialect), engine_(dialect.engine), tipoDeColumna_(tipoDeColumna)
    {
    }

    // Rewrites the nodes; they are the translator's own, changed and moved from on the way.
    // `tipo`, when given, receives what the whole gives.
    QString sequence(std::vector<Node>& nodes, TipoValor* tipo = nullptr)
    {
        // Aliases go first, while expressions are still nodes: a copied expression is then
        // translated in its new place like any other, and items() may take the nodes apart.
        inlineAliases(nodes);
        return render(items(nodes), tipo);
    }

private:
    bool sqlite() const { return engine_ == Engine::Sqlite; }

    std::vector<Item> items(std::vector<Node>& nodes);
    QString render(std::vector<Item> list, TipoValor* tipo);
    TipoValor tipoDe(const Item& item) const;
    TipoValor tipoDe(const std::vector<Item>& list, size_t from, size_t to) const;
    void sumasOUniones(std::vector<Item>& list) const;
    void comparacionesSinCaso(std::vector<Item>& list) const;
    void clavesSinCaso(std::vector<Item>& list) const;
    bool distingueCaso(const std::vector<Item>& list, size_t a, size_t aEnd, size_t b, size_t bEnd) const;
    QString call(const QString& name, const std::vector<Arg>& args);
    std::vector<Arg> arguments(std::vector<Node>& inside);
    QString datediff(const QString& interval, const QString& a, const QString& b);
    QString format(const Arg& value, const std::optional<Arg>& pattern);
    QString dateFormat(const QString& value, const QString& pattern);
    QString part(const QString& value, const char* sqliteFormat, const char* server);

    const Dialect& d_;
    Engine engine_;
    const TipoDeColumna& tipoDeColumna_;
};

std::vector<Arg> Traductor::arguments(std::vector<Node>& inside)
{
    std::vector<Arg> args;
    std::vector<Node> current;
    const auto close = [&] {
        // The content is kept as a literal when a quoted text is the whole argument, blanks aside;
        // 'd' & x is not one. DateDiff and Format need this to read their interval or pattern at
        // translation time.
        std::vector<Node> meaningful;
        for (const Node& n : current)
            if (!isBlank(n))
                meaningful.push_back(n);
        std::optional<QString> literal;
        if (meaningful.size() == 1 && !meaningful[0].group && meaningful[0].token.kind == Tok::String)
            literal = meaningful[0].token.value;
        TipoValor tipo = TipoValor::Desconocido;
        QString text = sequence(current, &tipo).trimmed();
        args.push_back({std::move(text), literal, tipo});
        current.clear();
    };
    bool any = false;
    for (Node& n : inside) {
        if (isPunct(n, ",")) {
            close();
            continue;
        }
        any = any || !isBlank(n);
        current.push_back(std::move(n));
    }
    // F() and F( ) give no arguments, while F(a,) gives two, the second empty, so that call() can
    // count what was really written.
    if (any || !args.empty())
        close();
    return args;
}

std::vector<Item> Traductor::items(std::vector<Node>& nodes)
{
    std::vector<Item> out;
    for (size_t i = 0; i < nodes.size(); ++i) {
        Node& node = nodes[i];
        if (node.group) {
            // The bracket takes the kind of what it holds, so (a & b) counts as a text for a "+"
            // or a comparison outside it. A whole query in brackets has an unknown kind.
            TipoValor tipo = TipoValor::Desconocido;
            QString inner = sequence(node.children, &tipo);
            out.push_back({QLatin1Char('(') + inner + QLatin1Char(')'), Kind::Operand, {}, false, tipo});
            continue;
        }
        const Token& t = node.token;
        switch (t.kind) {
        case Tok::Space:
            out.push_back({t.text, Kind::Space, {}});
            break;
        case Tok::Comment:
            // MariaDB runs the content of these comments as SQL, so copying them would let text
            // through that was not translated. To SQLite they are plain comments.
            if (engine_ == Engine::MariaDb && (t.text.startsWith(QLatin1String("/*!")) || t.text.startsWith(QLatin1String("/*M!"))))
                intraducible(QStringLiteral("un comentario que el servidor ejecutaría"));
            // A comment to the end of the line keeps its line, whatever is added after it.
            out.push_back({t.text.startsWith(QLatin1String("--")) ? QStringLiteral("-- ") + t.text.mid(2) + QLatin1Char('\n')
                                                                   : t.text,
                           Kind::Space, {}});
            break;
        case Tok::String:
            // The text is written for the engine and the bare content kept beside it, since
            // render() may have to rewrite it as a LIKE pattern.
            out.push_back({textLiteral(t.value, engine_), Kind::Operand, t.value, false, TipoValor::Texto});
            break;
        case Tok::QuotedName:
            out.push_back({quotedName(t.value, engine_), Kind::Operand, {}, false, TipoValor::Desconocido, t.value});
            break;
        case Tok::Date:
            out.push_back({dateLiteral(t.value, d_), Kind::Operand, {}, false, TipoValor::Fecha});
            break;
        case Tok::Number:
            out.push_back({t.text, Kind::Operand, {}, false, TipoValor::Numero});
            break;
        case Tok::Punct: {
            // Tabla!campo becomes Tabla.campo. Both that point and a plain one are operands, so a
            // qualified name is an unbroken run of operand items, which operandBefore() and
            // operandAfter() take as one value. Integer division and powers are refused, as
            // neither has a translation here; signs not named below, commas and comparisons among
            // them, end an operand.
            const QString& p = t.text;
            if (p == QLatin1String("&"))
                out.push_back({p, Kind::Concat, {}});
            else if (p == QLatin1String("\\"))
                intraducible(QStringLiteral("la división entera \\"));
            else if (p == QLatin1String("^"))
                intraducible(QStringLiteral("la potencia ^"));
            else if (p == QLatin1String("!") && i > 0 && i + 1 < nodes.size() && !nodes[i - 1].group &&
                     (nodes[i - 1].token.kind == Tok::Name || nodes[i - 1].token.kind == Tok::QuotedName) &&
                     !nodes[i + 1].group &&
                     (nodes[i + 1].token.kind == Tok::Name || nodes[i + 1].token.kind == Tok::QuotedName))
                out.push_back({QStringLiteral("."), Kind::Operand, {}});
            else if (p == QLatin1String("+") || p == QLatin1String("-") || p == QLatin1String("*") ||
                     p == QLatin1String("/") || p == QLatin1String("%"))
                out.push_back({p, Kind::Arith, {}});
            else if (p == QLatin1String("."))
                out.push_back({p, Kind::Operand, {}});
            else
                out.push_back({p, Kind::Boundary, {}});
            break;
        }
        case Tok::Name: {
            const QString upper = t.text.toUpper();
            const size_t next = nextMeaningful(nodes, i);
            const Node* before = previousMeaningful(nodes, i);
            // After or before a point the word is part of a name: t.Date or t.Left is a field and
            // must not be translated as a function.
            const bool qualified = (before && isPunct(*before, ".")) || (next < nodes.size() && isPunct(nodes[next], "."));
            // A keyword before a bracket, as in IN (…) or AND (…), is not a call; LEFT and RIGHT
            // are the two that can be.
            const bool function = !boundaryWords().contains(upper) || upper == QLatin1String("LEFT") ||
                                  upper == QLatin1String("RIGHT");
            if (!qualified && next < nodes.size() && nodes[next].group && function) {
                const std::vector<Arg> args = arguments(nodes[next].children);
                QString text = call(upper, args);
                // An empty answer from call() means that the engines share the function: its name
                // is kept as written, around arguments that are already translated.
                if (text.isEmpty()) {
                    QStringList texts;
                    for (const Arg& arg : args)
                        texts << arg.text;
                    text = t.text + QLatin1Char('(') + texts.join(QStringLiteral(", ")) + QLatin1Char(')');
                }
                out.push_back({text, Kind::Operand, {}, false, tipoDeFuncion(upper, args)});
                // The bracket was consumed as the arguments; without this jump the loop would
                // write it a second time, from nodes that have been moved from.
                i = next;
            } else if (!qualified && (upper == QLatin1String("TRUE") || upper == QLatin1String("FALSE"))) {
                // The old engine stores true as -1, and so do the values bound to the local file,
                // so Activo = True has to compare with -1, not with 1.
                out.push_back({upper == QLatin1String("TRUE") ? QStringLiteral("-1") : QStringLiteral("0"), Kind::Operand, {},
                               false, TipoValor::Numero});
            } else if (upper == QLatin1String("DISTINCTROW")) {
                // Access's rows distinct over every field of their tables: the rows themselves.
            } else if (upper == QLatin1String("MOD")) {
                out.push_back({QStringLiteral("%"), Kind::Arith, {}});
            } else if (upper == QLatin1String("TRANSFORM") || upper == QLatin1String("PIVOT") ||
                       upper == QLatin1String("PARAMETERS")) {
                intraducible(t.text.toUpper());
            } else if (upper == QLatin1String("TOP")) {
                // TOP n is given back as a LIMIT at the end of the SELECT, by render().
                out.push_back({t.text, Kind::Boundary, {}, true});
            } else if (boundaryWords().contains(upper)) {
                out.push_back({t.text, Kind::Boundary, {}});
            } else {
                // The name goes along as a possible column. In Tabla.campo the last item is the
                // field, and that is the one whose kind tipoDe() looks up.
                out.push_back({t.text, Kind::Operand, {}, false, TipoValor::Desconocido, t.text});
            }
            break;
        }
        }
    }
    return out;
}

// An operand of "&": a Null joins as an empty text, as in the old engine.
QString joined(const QStringList& operands, Engine engine)
{
    // For a & 'x' the server gets CONCAT_WS('', a, 'x'), which skips Nulls, and the local file
    // gets (IFNULL(a, '') || IFNULL('x', '')), because there a single Null would make the whole
    // "||" Null.
    if (engine == Engine::MariaDb)
        return QStringLiteral("CONCAT_WS(''%1)").arg(QStringLiteral(", ") + operands.join(QStringLiteral(", ")));
    QStringList parts;
    for (const QString& o : operands)
        parts << QStringLiteral("IFNULL(%1, '')").arg(o);
    return QLatin1Char('(') + parts.join(QStringLiteral(" || ")) + QLatin1Char(')');
}

// "*" and "?" of the old engine's patterns; "%" and "_" keep their meaning. A mark in
// brackets, "[#]", "[[]", "[*]" or "[?]", is that character itself, which no engine's
// pattern reads otherwise; other classes and "#" (a digit) have no form here.
QString likePattern(const QString& value)
{
    static const QString kMarcas = QStringLiteral("[#*?");
    QString out;
    // 'A*[#]?' becomes 'A%#_': the star and the question mark change, and the bracketed # stands
    // for itself. '[a-z]' is refused.
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char('[') && i + 2 < value.size() && value[i + 2] == QLatin1Char(']') && kMarcas.contains(value[i + 1])) {
            out += value[i + 1];
            i += 2;
        } else if (c == QLatin1Char('[') || c == QLatin1Char('#')) {
            intraducible(QStringLiteral("el patrón de LIKE '%1' (con [ ] o #)").arg(value));
        } else {
            out += c == QLatin1Char('*') ? QLatin1Char('%') : c == QLatin1Char('?') ? QLatin1Char('_') : c;
        }
    }
    return out;
}

// The operand items next to list[op], without a blank between them (a name, Tabla.campo,
// a call), on the side asked; [from, to), empty when an operator or a boundary is there.
std::pair<size_t, size_t> operandBefore(const std::vector<Item>& list, size_t op)
{
    // For t.a + b the items before the "+" are t, the point, a and a blank: the blank is skipped
    // and the range covers the three others. Equal ends mean there is no operand, as before a
    // sign.
    size_t to = op;
    while (to > 0 && list[to - 1].kind == Kind::Space)
        --to;
    size_t from = to;
    while (from > 0 && list[from - 1].kind == Kind::Operand)
        --from;
    return {from, to};
}

std::pair<size_t, size_t> operandAfter(const std::vector<Item>& list, size_t op)
{
    // Mirror of operandBefore(): in a + -b the minus follows at once, so the range is empty, which
    // the caller reads as a signed number.
    size_t from = op + 1;
    while (from < list.size() && list[from].kind == Kind::Space)
        ++from;
    size_t to = from;
    while (to < list.size() && list[to].kind == Kind::Operand)
        ++to;
    return {from, to};
}

bool isArith(const Item& item, const char* ops)
{
    return item.kind == Kind::Arith && QLatin1String(ops).contains(item.text);
}

// A quoted text the old engine reads as a number when it is added to one.
bool readsAsNumber(const Item& item)
{
    // An item without a literal, and a quoted text such as 'A5' or '', do not read as a number; '
    // 12 ' does, since the blanks are trimmed.
    bool number = false;
    if (item.literal)
        item.literal->trimmed().toDouble(&number);
    return number;
}

TipoValor Traductor::tipoDe(const Item& item) const
{
    // The lookup is asked here, with the name in lower case, and not when the item is made, so a
    // query that never needs a column's kind does not pay for it. Without a lookup the kind stays
    // unknown.
    if (item.tipo == TipoValor::Desconocido && !item.columna.isEmpty() && tipoDeColumna_)
        return tipoDeColumna_(item.columna.toLower());
    return item.tipo;
}

// What the items [from, to) give: an "&" chain a text, a sum a number, one operand its own.
TipoValor Traductor::tipoDe(const std::vector<Item>& list, size_t from, size_t to) const
{
    // Operands side by side are parts of one value, so t.campo counts once and takes the kind of
    // its last part. Operands parted by a blank, as in a name followed by another, count as two
    // and give an unknown kind, as a boundary anywhere does. An "&" decides at once, because it
    // binds more loosely than arithmetic.
    bool arith = false;
    int operands = 0;
    size_t last = from;
    for (size_t i = from; i < to; ++i) {
        switch (list[i].kind) {
        case Kind::Concat: return TipoValor::Texto;
        case Kind::Boundary: return TipoValor::Desconocido;
        case Kind::Arith: arith = true; break;
        case Kind::Space: break;
        case Kind::Operand:
            if (i == from || list[i - 1].kind != Kind::Operand)
                ++operands;
            last = i;
            break;
        }
    }
    if (arith)
        return TipoValor::Numero;
    return operands == 1 ? tipoDe(list[last]) : TipoValor::Desconocido;
}

// The old engine's "+" joins two texts and adds anything else; the engines add always.
// Each "+" in turn (left to right, as it binds) becomes a join of its two operands when
// both are texts, stays a sum when one is a number, and is refused where the answer
// would differ: a text and a number, a date, or operands whose kind cannot be told.
void Traductor::sumasOUniones(std::vector<Item>& list) const
{
    for (size_t op = 0; op < list.size(); ++op) {
        if (!isArith(list[op], "+"))
            continue;
        const auto [lFrom, lTo] = operandBefore(list, op);
        const auto [rFrom, rTo] = operandAfter(list, op);
        if (lFrom == lTo)
            continue;  // a sign
        // An operand bound to a product, or to what was added or taken before it, is a number.
        size_t beforeLeft = lFrom;
        // In a * b + c the operand next to the "+" is b alone, but what is added is the product,
        // so the arithmetic sign before b makes that side a number. On the right, a + b * c is
        // settled the same way by the sign after b.
        while (beforeLeft > 0 && list[beforeLeft - 1].kind == Kind::Space)
            --beforeLeft;
        const bool leftNumber = beforeLeft > 0 && list[beforeLeft - 1].kind == Kind::Arith;
        size_t afterRight = rTo;
        while (afterRight < list.size() && list[afterRight].kind == Kind::Space)
            ++afterRight;
        const bool rightNumber = rFrom == rTo || (afterRight < list.size() && isArith(list[afterRight], "*/%"));
        const TipoValor l = leftNumber ? TipoValor::Numero : tipoDe(list[lTo - 1]);
        const TipoValor r = rightNumber ? TipoValor::Numero : tipoDe(list[rTo - 1]);
        if (l == TipoValor::Fecha || r == TipoValor::Fecha)
            intraducible(QStringLiteral("el operador + con una fecha"));
        // The join takes the place of its operands and the loop goes back to it, so it is the left
        // side of the next "+": 'A' + n + 'B' becomes (('A' || n) || 'B'). Unlike "&", these joins
        // leave a Null operand to make the whole Null.
        if (l == TipoValor::Texto && r == TipoValor::Texto) {
            QString a;
            QString b;
            for (size_t k = lFrom; k < lTo; ++k)
                a += list[k].text;
            for (size_t k = rFrom; k < rTo; ++k)
                b += list[k].text;
            const QString joined = sqlite() ? QStringLiteral("(%1 || %2)").arg(a, b) : QStringLiteral("CONCAT(%1, %2)").arg(a, b);
            list[lFrom] = {joined, Kind::Operand, {}, false, TipoValor::Texto};
            list.erase(list.begin() + qsizetype(lFrom + 1), list.begin() + qsizetype(rTo));
            op = lFrom;
            continue;
        }
        // A lone quoted number beside a number stays a sum: '5' + Cantidad is left as written,
        // while 'Lote' + Cantidad is refused.
        const bool leftText = l == TipoValor::Texto && !(lTo - lFrom == 1 && readsAsNumber(list[lFrom]));
        const bool rightText = r == TipoValor::Texto && !(rTo - rFrom == 1 && readsAsNumber(list[rFrom]));
        if ((leftText && r == TipoValor::Numero) || (rightText && l == TipoValor::Numero))
            intraducible(QStringLiteral("el operador + entre un texto y un número"));
        // One side known to be a number is enough to keep the sum, even if the other is unknown.
        // Two unknown sides, or a text and an unknown one, could mean a join or a sum and are
        // refused.
        if (l != TipoValor::Numero && r != TipoValor::Numero)
            intraducible(QStringLiteral("el operador + entre valores que no se sabe si son textos o números "
                                        "(& une textos)"));
    }
}

// Whether a comparison of the items [a, aEnd) with [b, bEnd) answers otherwise without
// regard to case: a text on a side, and on neither a number, a day, or a quoted text
// without letters (a day written as a text), for which the case changes nothing and
// the column's index is kept.
bool Traductor::distingueCaso(const std::vector<Item>& list, size_t a, size_t aEnd, size_t b, size_t bEnd) const
{
    // True for a side that is one quoted text without letters, such as '2020-01-31' or '0012'. An
    // empty side, or one with a second item beside it, gives false.
    const auto sinLetras = [&](size_t from, size_t to) {
        const Item* solo = nullptr;
        for (size_t i = from; i < to; ++i) {
            if (list[i].kind == Kind::Space)
                continue;
            if (solo)
                return false;
            solo = &list[i];
        }
        return solo && solo->literal &&
               std::none_of(solo->literal->begin(), solo->literal->end(), [](QChar c) { return c.isLetter(); });
    };
    // Nombre = 'Ana' needs the collation, and so does a column of unknown kind against 'Ana'. A
    // known number or date on either side rules it out.
    const TipoValor l = tipoDe(list, a, aEnd);
    const TipoValor r = tipoDe(list, b, bEnd);
    const auto other = [](TipoValor t) { return t == TipoValor::Numero || t == TipoValor::Fecha; };
    return (l == TipoValor::Texto || r == TipoValor::Texto) && !other(l) && !other(r) && !sinLetras(a, aEnd) &&
           !sinLetras(b, bEnd);
}

Item collateNocase()
{
    // Marked as a boundary, so that no operand range or "&" chain runs on past it. It carries its
    // own leading blank, because it is put right after the last item that is not blank.
    return Item{QStringLiteral(" COLLATE NOCASE"), Kind::Boundary, {}};
}

bool isWord(const Item& item, const char* word)
{
    return item.kind == Kind::Boundary && item.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Where the items [from, to) end once the blanks at their end are left out.
size_t sinBlancosAlFinal(const std::vector<Item>& list, size_t from, size_t to)
{
    while (to > from && list[to - 1].kind == Kind::Space)
        --to;
    return to;
}

// The old engine compares texts without regard to case, as the server's collation does;
// the local file is told so for each comparison that has a text on a side, for each IN
// whose value on the left is a text (the collation of that value is the one IN uses), and
// for each BETWEEN of a text whose lower bound is not a day written as a text.
void Traductor::comparacionesSinCaso(std::vector<Item>& list) const
{
    static const QSet<QString> comparisons = {QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("!="),
                                              QStringLiteral("<"),  QStringLiteral(">"),  QStringLiteral("<="),
                                              QStringLiteral(">=")};
    // These two positions follow the walk: each boundary that is not a comparison starts a new
    // left side right after itself. The older position is kept for NOT, which is a boundary too
    // and cuts x NOT IN (…) between the value and the IN.
    size_t start = 0;        // where the left side begins
    size_t startBefore = 0;  // where the side before that one began
    for (size_t op = 0; op < list.size(); ++op) {
        if (list[op].kind != Kind::Boundary)
            continue;
        if (!comparisons.contains(list[op].text)) {
            const bool in = isWord(list[op], "IN");
            if (in || isWord(list[op], "BETWEEN")) {
                size_t from = start;
                size_t last = sinBlancosAlFinal(list, from, op);
                // An empty left side right after NOT means that the value stands before the NOT.
                // The collation then goes there, giving x COLLATE NOCASE NOT IN (…).
                if (last == from && from > 0 && isWord(list[from - 1], "NOT")) {  // x NOT IN (…)
                    from = startBefore;
                    last = sinBlancosAlFinal(list, from, last - 1);
                }
                // For BETWEEN the lower bound runs up to its AND; for IN the loop does not move,
                // since the value on the left alone decides.
                size_t lowerEnd = op + 1;
                while (!in && lowerEnd < list.size() && !isWord(list[lowerEnd], "AND"))
                    ++lowerEnd;
                if (in ? tipoDe(list, from, last) == TipoValor::Texto : distingueCaso(list, from, last, op + 1, lowerEnd)) {
                    list.insert(list.begin() + qsizetype(last), collateNocase());
                    // The insertion pushed the keyword one place on; the index follows it, so the
                    // next left side starts after the keyword.
                    ++op;
                }
            }
            startBefore = start;
            start = op + 1;
            continue;
        }
        size_t end = op + 1;
        while (end < list.size() && list[end].kind != Kind::Boundary)
            ++end;
        // The collation follows the right side: Nombre = 'Ana' COLLATE NOCASE. SQLite applies an
        // explicit collation on either operand to the whole comparison.
        if (distingueCaso(list, start, op, op + 1, end)) {
            const size_t last = sinBlancosAlFinal(list, op + 1, end);
            list.insert(list.begin() + qsizetype(last), collateNocase());
            end = last + 1;
        }
        startBefore = start;
        start = op + 1;
        // The walk resumes at the first item after the right side. A collation just inserted is
        // stepped over, so it is not taken for a boundary that starts a new left side.
        op = end - 1;
    }
}

// The old engine sorts and groups texts without regard to case, as the server's
// collation does: on the local file each key of ORDER BY and GROUP BY that is a text
// is told so.
void Traductor::clavesSinCaso(std::vector<Item>& list) const
{
    bool enClaves = false;
    size_t from = 0;  // where the key being read begins
    // Closes the key that ends at `end` and returns where the item that stood there is now: the
    // same place, or one further when a collation was inserted before it. Callers must go on from
    // that place.
    const auto cerrarClave = [&](size_t end) {
        const size_t last = sinBlancosAlFinal(list, from, end);
        if (last == from || tipoDe(list, from, last) != TipoValor::Texto)
            return end;
        list.insert(list.begin() + qsizetype(last), collateNocase());
        return end + 1;
    };
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].kind != Kind::Boundary)
            continue;
        if (enClaves) {
            i = cerrarClave(i);
            // ORDER BY Nombre DESC, Edad closes Nombre at DESC, giving Nombre COLLATE NOCASE DESC.
            // The comma then closes an empty key, which is left alone, and Edad is next. Any other
            // boundary, such as HAVING or LIMIT, ends the list of keys.
            if (list[i].text == QLatin1String(",") || isWord(list[i], "ASC") || isWord(list[i], "DESC")) {
                from = i + 1;
                continue;
            }
            enClaves = false;
        }
        if (isWord(list[i], "BY")) {
            const size_t before = sinBlancosAlFinal(list, 0, i);
            // BY counts only after ORDER or GROUP, with blanks allowed between the two words.
            enClaves = before > 0 && (isWord(list[before - 1], "ORDER") || isWord(list[before - 1], "GROUP"));
            from = i + 1;
        }
    }
    // The last key of the text has no boundary after it to close it in the loop.
    if (enClaves)
        cerrarClave(list.size());
}

// The items as text: "+" joins, comparisons of texts, LIKE patterns, "&" chains and TOP n.
QString Traductor::render(std::vector<Item> list, TipoValor* tipo)
{
    // The sums go first on both engines, because a join made here turns its operands into one
    // text, and the comparisons, the keys and the kind of the whole depend on that.
    sumasOUniones(list);
    if (sqlite()) {
        comparacionesSinCaso(list);
        clavesSinCaso(list);
    }
    // Read while the "&" items are still separate, since a Concat item is what tells tipoDe() that
    // the result is a text.
    if (tipo)
        *tipo = tipoDe(list, 0, list.size());

    // TOP n
    QString limit;
    // SELECT TOP 5 a FROM t loses the word and the number, both turned into blanks, and gets LIMIT
    // 5 at its end. A TOP of a query in brackets is handled by that query's own render(), so its
    // LIMIT stays inside the brackets.
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].top)
            continue;
        size_t j = i + 1;
        while (j < list.size() && list[j].kind == Kind::Space)
            ++j;
        bool whole = false;
        // toLongLong() fails for a fraction, a name, a bracket or a number that does not fit, and
        // all of these are refused.
        if (j < list.size())
            list[j].text.toLongLong(&whole);
        if (!whole)
            intraducible(QStringLiteral("TOP sin un número entero de filas"));
        size_t k = j + 1;
        while (k < list.size() && list[k].kind == Kind::Space)
            ++k;
        if (k < list.size() && list[k].text.compare(QLatin1String("PERCENT"), Qt::CaseInsensitive) == 0)
            intraducible(QStringLiteral("TOP … PERCENT"));
        limit = list[j].text;
        list[i].text.clear();
        list[i].kind = Kind::Space;
        list[j].text.clear();
        list[j].kind = Kind::Space;
    }
    // A LIMIT at the end of a UNION would cut the rows of both halves, not those of the SELECT
    // that had the TOP, and two LIMITs cannot stand together.
    if (!limit.isEmpty())
        for (const Item& item : list)
            if (item.kind == Kind::Boundary && (item.text.compare(QLatin1String("UNION"), Qt::CaseInsensitive) == 0 ||
                                                item.text.compare(QLatin1String("LIMIT"), Qt::CaseInsensitive) == 0))
                intraducible(QStringLiteral("TOP junto con UNION o LIMIT"));

    // LIKE patterns: every quoted text of the operand after LIKE.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].kind != Kind::Boundary || list[i].text.compare(QLatin1String("LIKE"), Qt::CaseInsensitive) != 0)
            continue;
        // Goes on to the next boundary, so in LIKE 'A*' & x & '*' both quoted pieces are
        // rewritten. Each is quoted again from its bare content; quoting item.text would double
        // the escapes.
        for (size_t j = i + 1; j < list.size() && list[j].kind != Kind::Boundary; ++j)
            if (list[j].literal)
                list[j].text = textLiteral(likePattern(*list[j].literal), engine_);
    }

    const auto text = [&](size_t from, size_t to) {
        // "&" chains within [from, to): their operands run between boundaries.
        QString out;
        size_t i = from;
        while (i < to) {
            if (list[i].kind == Kind::Boundary) {
                out += list[i].text;
                ++i;
                continue;
            }
            // Takes the run of items up to the next boundary and notes whether an "&" is in it; a
            // run without one is copied as it stands.
            size_t end = i;
            bool chain = false;
            while (end < to && list[end].kind != Kind::Boundary) {
                chain = chain || list[end].kind == Kind::Concat;
                ++end;
            }
            if (!chain) {
                for (size_t k = i; k < end; ++k)
                    out += list[k].text;
            } else {
                // Starts with one empty operand, and each "&" opens another. Everything else is
                // added to the last one, so a & b + 1 has the operands a and b + 1, as "+" binds
                // tighter.
                QStringList operands(1);
                QString lead;
                QString trail;
                for (size_t k = i; k < end; ++k) {
                    if (list[k].kind == Kind::Concat)
                        operands << QString();
                    else
                        operands.last() += list[k].text;
                }
                // An operand still empty after trimming means an "&" at the start or end of the
                // run, or two in a row.
                for (QString& o : operands) {
                    o = o.trimmed();
                    if (o.isEmpty())
                        intraducible(QStringLiteral("un & sin algo a cada lado"));
                }
                // The outer blanks were trimmed from the operands; they are put back around the
                // join so that it does not stick to the keywords beside it, as in SELECT a & b
                // FROM.
                if (list[i].kind == Kind::Space)
                    lead = list[i].text;
                if (list[end - 1].kind == Kind::Space)
                    trail = list[end - 1].text;
                out += lead + joined(operands, engine_) + trail;
            }
            i = end;
        }
        return out;
    };
    QString out = text(0, list.size());
    if (!limit.isEmpty()) {
        // The LIMIT goes before closing blanks and ";", since after the ";" it would be outside
        // the statement.
        qsizetype end = out.size();
        while (end > 0 && (out[end - 1].isSpace() || out[end - 1] == QLatin1Char(';')))
            --end;
        out.insert(end, QStringLiteral(" LIMIT ") + limit);
    }
    return out;
}

QString Traductor::part(const QString& value, const char* sqliteFormat, const char* server)
{
    // strftime() gives a text such as '03'; the cast makes it 3, as the server's MONTH() returns.
    // The two-argument arg() replaces both marks in one pass, so a "%" inside the value or the
    // format is not taken for a mark.
    if (sqlite())
        return QStringLiteral("CAST(strftime('%1', %2) AS INTEGER)").arg(QLatin1String(sqliteFormat), value);
    return QStringLiteral("%1(%2)").arg(QLatin1String(server), value);
}

QString Traductor::datediff(const QString& interval, const QString& a, const QString& b)
{
    const QString i = interval.toLower();
    // date() drops the time of day, so the result counts midnights passed: from 23:00 to 01:00 of
    // the next day is 1. As with the other intervals, it is `b` minus `a`.
    const auto days = [&] {
        return sqlite() ? QStringLiteral("CAST(julianday(date(%2)) - julianday(date(%1)) AS INTEGER)").arg(a, b)
                        : QStringLiteral("DATEDIFF(%2, %1)").arg(a, b);
    };
    const auto seconds = [&](const QString& x) {
        return sqlite() ? QStringLiteral("CAST(strftime('%s', %1) AS INTEGER)").arg(x)
                        : QStringLiteral("TO_SECONDS(%1)").arg(x);
    };
    // Counts the hour or minute marks crossed, not the whole units elapsed: each moment is divided
    // before the subtraction, so 10:59 to 11:01 is 1 hour. SQLite divides two integers as
    // integers; the server needs DIV for that.
    const auto boundaries = [&](int span) {
        const QString div = sqlite() ? QStringLiteral(" / ") : QStringLiteral(" DIV ");
        return QStringLiteral("(%1%3%4 - %2%3%4)").arg(seconds(b), seconds(a), div, QString::number(span));
    };
    // Numbers the months, or the quarters, in one running count so that a change of year needs no
    // special case. December 2019 is 2019 * 12 + 12 = 24240 and January 2020 is 24241, one apart.
    // The quarter is (month + 2) / 3 as integers: 1 for January, 2 for April, 4 for December.
    const auto months = [&](const QString& x, int per) {
        const QString year = part(x, "%Y", "YEAR");
        const QString month = part(x, "%m", "MONTH");
        return per == 12 ? QStringLiteral("(%1 * 12 + %2)").arg(year, month)
                         : QStringLiteral("(%1 * 4 + (%2 + 2)%3 3)").arg(year, month, sqlite() ? QStringLiteral(" /") : QStringLiteral(" DIV"));
    };
    if (i == QLatin1String("d") || i == QLatin1String("y"))
        return days();
    if (i == QLatin1String("yyyy"))
        return QStringLiteral("(%1 - %2)").arg(part(b, "%Y", "YEAR"), part(a, "%Y", "YEAR"));
    if (i == QLatin1String("m"))
        return QStringLiteral("(%1 - %2)").arg(months(b, 12), months(a, 12));
    if (i == QLatin1String("q"))
        return QStringLiteral("(%1 - %2)").arg(months(b, 4), months(a, 4));
    // Whole spans of seven days, wherever they start: 13 days give 1. "ww" below counts calendar
    // weeks instead.
    if (i == QLatin1String("w"))
        return sqlite() ? QStringLiteral("(%1 / 7)").arg(days()) : QStringLiteral("(%1 DIV 7)").arg(days());
    if (i == QLatin1String("ww")) {
        // Sundays passed: each date taken back to the Sunday that starts its week.
        const auto sunday = [&](const QString& x) {
            // SQLite numbers Sunday as 0 and the server as 1, hence the + 1 there. From Saturday
            // 2020-02-01 to Sunday 2020-02-02, the weeks start on January 26 and February 2, which
            // are 7 days apart, so the result is 1.
            return sqlite() ? QStringLiteral("(julianday(date(%1)) - CAST(strftime('%w', %1) AS INTEGER))").arg(x)
                            : QStringLiteral("(TO_DAYS(%1) - DAYOFWEEK(%1) + 1)").arg(x);
        };
        return sqlite() ? QStringLiteral("CAST((%1 - %2) / 7 AS INTEGER)").arg(sunday(b), sunday(a))
                        : QStringLiteral("((%1 - %2) DIV 7)").arg(sunday(b), sunday(a));
    }
    if (i == QLatin1String("h"))
        return boundaries(3600);
    if (i == QLatin1String("n"))
        return boundaries(60);
    if (i == QLatin1String("s"))
        return boundaries(1);
    intraducible(QStringLiteral("DateDiff con el intervalo '%1'").arg(interval));
}

QString Traductor::dateFormat(const QString& value, const QString& pattern)
{
    // Elements of the pattern: a field of the date or a character kept as it is.
    struct Element {
        QString field;  // yyyy yy mm m dd d hh h nn ss, or empty for a kept character
        QChar kept;
    };
    std::vector<Element> elements;
    const QString p = pattern.toLower();
    // Says whether an "m" means minutes: in "dd/mm/yyyy hh:mm" the first is the month and the
    // second, after the hours, the minutes. Separators and the "m" itself leave it as it is; a
    // day, year, minute or second field clears it.
    bool afterHour = false;
    for (qsizetype i = 0; i < p.size();) {
        const QChar c = p[i];
        // A run of the same letter is one field, and its length picks the form: "d" without a
        // leading zero, "dd" with one. Lengths without an entry here, such as the "mmm" of a
        // month's name, are refused with the rest.
        qsizetype run = 1;
        while (i + run < p.size() && p[i + run] == c)
            ++run;
        QString field;
        if (c == QLatin1Char('y') && (run == 4 || run == 2))
            field = QString(run, c);
        else if ((c == QLatin1Char('d') || c == QLatin1Char('m') || c == QLatin1Char('h')) && run <= 2)
            field = QString(run, c);
        else if ((c == QLatin1Char('n') || c == QLatin1Char('s')) && run == 2)
            field = QString(run, c);
        else if (QStringLiteral("/-:. ,").contains(c)) {
            for (qsizetype k = 0; k < run; ++k)
                elements.push_back({QString(), c});
            i += run;
            continue;
        } else
            intraducible(QStringLiteral("Format con el formato '%1'").arg(pattern));
        if (c == QLatin1Char('m') && afterHour)
            field = QStringLiteral("nn");
        if (c == QLatin1Char('h'))
            afterHour = true;
        else if (c != QLatin1Char('m'))
            afterHour = false;
        elements.push_back({field, QChar()});
        i += run;
    }
    if (!sqlite()) {
        // Each field accepted above must have an entry here, since a missing one would vanish from
        // the result without a message.
        static const QHash<QString, QString> server = {
            {QStringLiteral("yyyy"), QStringLiteral("%Y")}, {QStringLiteral("yy"), QStringLiteral("%y")},
            {QStringLiteral("mm"), QStringLiteral("%m")},   {QStringLiteral("m"), QStringLiteral("%c")},
            {QStringLiteral("dd"), QStringLiteral("%d")},   {QStringLiteral("d"), QStringLiteral("%e")},
            {QStringLiteral("hh"), QStringLiteral("%H")},   {QStringLiteral("h"), QStringLiteral("%k")},
            {QStringLiteral("nn"), QStringLiteral("%i")},   {QStringLiteral("ss"), QStringLiteral("%s")}};
        QString f;
        for (const Element& element : elements)
            f += element.field.isEmpty() ? QString(element.kept) : server.value(element.field);
        return QStringLiteral("DATE_FORMAT(%1, %2)").arg(value, textLiteral(f, engine_));
    }
    // Fields that strftime() gives in the wanted form. The others (yy, m, d, h) are cut or
    // converted in pieces of their own below.
    static const QHash<QString, QString> local = {
        {QStringLiteral("yyyy"), QStringLiteral("%Y")}, {QStringLiteral("mm"), QStringLiteral("%m")},
        {QStringLiteral("dd"), QStringLiteral("%d")},   {QStringLiteral("hh"), QStringLiteral("%H")},
        {QStringLiteral("nn"), QStringLiteral("%M")},   {QStringLiteral("ss"), QStringLiteral("%S")}};
    QStringList parts;
    QString run;
    // Writes the fields and separators gathered so far as one strftime() call. The pattern
    // d/mm/yyyy gives the day cast to a number and back to text, joined by "||" with
    // strftime('/%m/%Y', …).
    const auto flush = [&] {
        if (!run.isEmpty())
            parts << QStringLiteral("strftime(%1, %2)").arg(textLiteral(run, engine_), value);
        run.clear();
    };
    for (const Element& element : elements) {
        if (element.field.isEmpty()) {
            run += element.kept;
        } else if (local.contains(element.field)) {
            run += local.value(element.field);
        } else {
            flush();
            if (element.field == QLatin1String("yy"))
                parts << QStringLiteral("substr(strftime('%Y', %1), 3)").arg(value);
            else
                parts << QStringLiteral("CAST(CAST(strftime('%1', %2) AS INTEGER) AS TEXT)")
                             .arg(element.field == QLatin1String("d")   ? QStringLiteral("%d")
                                  : element.field == QLatin1String("m") ? QStringLiteral("%m")
                                                                      : QStringLiteral("%H"),
                                  value);
        }
    }
    flush();
    return parts.size() == 1 ? parts[0] : QLatin1Char('(') + parts.join(QStringLiteral(" || ")) + QLatin1Char(')');
}

QString Traductor::format(const Arg& value, const std::optional<Arg>& pattern)
{
    // Without a pattern the value is just turned into text, with the type name each engine's CAST
    // accepts.
    if (!pattern)
        return sqlite() ? QStringLiteral("CAST(%1 AS TEXT)").arg(value.text) : QStringLiteral("CAST(%1 AS CHAR)").arg(value.text);
    bool isNumber = false;
    // An unquoted whole number as the second argument is the server's way of asking for decimals;
    // a quoted '0' keeps its quotes in `text`, so it does not pass for one and goes on as a
    // pattern.
    const int decimals = pattern->text.toInt(&isNumber);
    if (isNumber && !pattern->literal)  // the server's own Format(x, decimals)
        return QStringLiteral("ROUND(%1, %2)").arg(value.text, QString::number(decimals));
    if (!pattern->literal)
        intraducible(QStringLiteral("Format con un formato que no es un texto fijo"));
    // Names of formats are replaced by the pattern they are given here and then follow the same
    // path as a written one; "general number" leaves the value untouched.
    QString f = pattern->literal->trimmed();
    const QString named = f.toLower();
    if (named == QLatin1String("general number"))
        return value.text;
    if (named == QLatin1String("fixed") || named == QLatin1String("standard"))
        f = QStringLiteral("0.00");
    else if (named == QLatin1String("percent"))
        f = QStringLiteral("0.00%");
    else if (named == QLatin1String("short date"))
        return dateFormat(value.text, QStringLiteral("dd/mm/yyyy"));
    // Group 2 holds the places after the point and group 3 the percent sign: "#,##0.00" has two
    // places, "0" has none. What does not fit is tried as a date pattern, which refuses what it
    // does not know.
    static const QRegularExpression numeric(QStringLiteral(R"(^[#,0]*[#0](\.([#0]+))?(%?)$)"));
    const QRegularExpressionMatch m = numeric.match(f);
    if (!m.hasMatch())
        return dateFormat(value.text, f);
    // A number is handed back as a number, rounded as the pattern shows it; the
    // windows group its thousands.
    const QString places = QString::number(m.captured(2).size());
    if (m.captured(3).isEmpty())
        return QStringLiteral("ROUND(%1, %2)").arg(value.text, places);
    // A percentage becomes a text, unlike the other numbers: 0.1234 with "0.00%" gives 12.34%. As
    // Format may give a number or a text, tipoDeFuncion() leaves its kind unknown.
    const QString rounded = QStringLiteral("ROUND((%1) * 100, %2)").arg(value.text, places);
    return sqlite() ? QStringLiteral("(%1 || '%')").arg(rounded) : QStringLiteral("CONCAT(%1, '%')").arg(rounded);
}

// A function of the old engine in the engine's SQL; empty for one both engines share.
QString Traductor::call(const QString& name, const std::vector<Arg>& args)
{
    // Has to come before a(i), which reads the argument without checking that it is there.
    const auto count = [&](size_t least, size_t most) {
        if (args.size() < least || args.size() > most)
            intraducible(QStringLiteral("%1 con %2 argumentos").arg(name, QString::number(args.size())));
    };
    const auto a = [&](size_t i) { return args[i].text; };
    // Refused before anything else, so that a name on that list cannot fall through to the end and
    // be sent as a shared function.
    if (refusedFunctions().contains(name))
        intraducible(QStringLiteral("la función %1").arg(name));
    if (name == QLatin1String("IIF")) {
        count(3, 3);
        return QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(a(0), a(1), a(2));
    }
    if (name == QLatin1String("NZ")) {
        count(1, 2);
        // With one argument a Null becomes an empty text, as the NZ registered on the local file
        // does.
        return QStringLiteral("COALESCE(%1, %2)").arg(a(0), args.size() == 2 ? a(1) : QStringLiteral("''"));
    }
    if (name == QLatin1String("VAL")) {
        count(1, 1);
        // The old engine's Val skips blanks, tabs and line ends inside the number too.
        return sqlite() ? QStringLiteral("VAL(%1)").arg(a(0))
                        : QStringLiteral("CAST(REPLACE(REPLACE(REPLACE(REPLACE(%1, ' ', ''), '\\t', ''), '\\n', ''), "
                                         "'\\r', '') AS DOUBLE)")
                              .arg(a(0));
    }
    if (name == QLatin1String("ISNULL")) {
        count(1, 1);
        // Gives -1 and 0, like True and False, so IsNull(x) = True holds. The inner brackets keep
        // an argument with operators whole before the IS NULL.
        return QStringLiteral("(CASE WHEN (%1) IS NULL THEN -1 ELSE 0 END)").arg(a(0));
    }
    if (name == QLatin1String("FORMAT")) {
        count(1, 2);
        return format(args[0], args.size() == 2 ? std::optional<Arg>(args[1]) : std::nullopt);
    }
    if (name == QLatin1String("DATEDIFF")) {
        count(2, 3);
        // The server's form puts the later date first and datediff() wants the earlier one first,
        // so the arguments change places.
        if (args.size() == 2)  // the server's own datediff(later, earlier)
            return datediff(QStringLiteral("d"), a(1), a(0));
        // The interval chooses which SQL is written, so it has to be known now and cannot come
        // from a column.
        if (!args[0].literal)
            intraducible(QStringLiteral("DateDiff con un intervalo que no es un texto fijo"));
        return datediff(*args[0].literal, a(1), a(2));
    }
    // The first of each pair is the function's name, the same in the old engine and on the server;
    // the second is the strftime() field that stands for it on the local file.
    const std::pair<const char*, const char*> parts[] = {{"YEAR", "%Y"},   {"MONTH", "%m"},  {"DAY", "%d"},
                                                         {"HOUR", "%H"},   {"MINUTE", "%M"}, {"SECOND", "%S"}};
    for (const auto& [word, local] : parts)
        if (name == QLatin1String(word)) {
            count(1, 1);
            return part(a(0), local, word);
        }
    // Only the forms without arguments are the old engine's clock; DATE(x) goes to the end and is
    // kept as written.
    if (name == QLatin1String("NOW") && args.empty())
        return sqlite() ? QStringLiteral("datetime('now', 'localtime')") : QStringLiteral("NOW()");
    if (name == QLatin1String("DATE") && args.empty())
        return sqlite() ? QStringLiteral("date('now', 'localtime')") : QStringLiteral("CURDATE()");
    if (name == QLatin1String("INT")) {
        count(1, 1);
        // Int() goes down, while the cast cuts towards zero, so 1 is taken off when the value lies
        // below its cut: -2.5 is cut to -2, and -2.5 < -2 counts 1, giving -3. For 2.5 nothing is
        // taken off.
        return sqlite() ? QStringLiteral("(CAST(%1 AS INTEGER) - ((%1) < CAST(%1 AS INTEGER)))").arg(a(0))
                        : QStringLiteral("FLOOR(%1)").arg(a(0));
    }
    if (name == QLatin1String("CINT") || name == QLatin1String("CLNG")) {
        count(1, 1);
        // The old engine takes a half to the even neighbour; ROUND takes it away from zero
        // (or, on the server for a floating value, to the even one already): an odd
        // result of an exact half is taken one step back towards zero.
        const QString whole = sqlite() ? QStringLiteral("CAST(%1 AS INTEGER)") : QStringLiteral("TRUNCATE(%1, 0)");
        // For 2.5: ROUND gives 3, the part cut off is 0.5 and 3 is odd, so SIGN takes 1 away and
        // leaves 2. For 3.5 the result 4 is even and stays, and -2.5 goes from -3 to -2.
        return QStringLiteral("CAST(ROUND(%1) - CASE WHEN ABS((%1) - %2) = 0.5 AND ROUND(%1) % 2 <> 0 "
                              "THEN SIGN(%1) ELSE 0 END AS %3)")
            .arg(a(0), whole.arg(a(0)), sqlite() ? QStringLiteral("INTEGER") : QStringLiteral("SIGNED"));
    }
    if (name == QLatin1String("CDBL") || name == QLatin1String("CSNG")) {
        count(1, 1);
        return QStringLiteral("CAST(%1 AS %2)").arg(a(0), sqlite() ? QStringLiteral("REAL") : QStringLiteral("DOUBLE"));
    }
    if (name == QLatin1String("CSTR")) {
        count(1, 1);
        return QStringLiteral("CAST(%1 AS %2)").arg(a(0), sqlite() ? QStringLiteral("TEXT") : QStringLiteral("CHAR"));
    }
    if (name == QLatin1String("UCASE") || name == QLatin1String("LCASE")) {
        count(1, 1);
        return QStringLiteral("%1(%2)").arg(name == QLatin1String("UCASE") ? QStringLiteral("UPPER") : QStringLiteral("LOWER"), a(0));
    }
    if (name == QLatin1String("LEN")) {
        count(1, 1);
        // The server's LENGTH counts bytes, which would make an "ñ" two; CHAR_LENGTH counts
        // characters, as SQLite's LENGTH does for a text.
        return QStringLiteral("%1(%2)").arg(sqlite() ? QStringLiteral("LENGTH") : QStringLiteral("CHAR_LENGTH"), a(0));
    }
    if (name == QLatin1String("LEFT") && sqlite()) {
        count(2, 2);
        return QStringLiteral("SUBSTR(%1, 1, %2)").arg(a(0), a(1));
    }
    if (name == QLatin1String("RIGHT") && sqlite()) {
        count(2, 2);
        // A negative start counts from the end, so Right('finca', 2) gives 'ca'. A count of 0
        // needs the CASE, because a start of 0 would give the whole text instead of none.
        return QStringLiteral("(CASE WHEN (%2) > 0 THEN SUBSTR(%1, -(%2)) ELSE '' END)").arg(a(0), a(1));
    }
    if (name == QLatin1String("MID")) {
        count(2, 3);
        return args.size() == 2 ? QStringLiteral("SUBSTR(%1, %2)").arg(a(0), a(1))
                                : QStringLiteral("SUBSTR(%1, %2, %3)").arg(a(0), a(1), a(2));
    }
    if (name == QLatin1String("INSTR") && args.size() == 3) {
        if (!sqlite())
            return QStringLiteral("LOCATE(%3, %2, %1)").arg(a(0), a(1), a(2));
        // Searches the rest of the text from the start asked and turns the place back into one of
        // the whole: InStr(3, 'banana', 'a') finds 2 in 'nana', and 2 + 3 - 1 is 4. A 0 stays 0,
        // for not found.
        const QString inRest = QStringLiteral("INSTR(SUBSTR(%2, %1), %3)").arg(a(0), a(1), a(2));
        return QStringLiteral("(CASE WHEN %1 > 0 THEN %1 + (%2) - 1 ELSE 0 END)").arg(inRest, a(0));
    }
    // Functions that end here unrefused are sent under their own name, so a function that the two
    // engines treat differently needs a case above.
    return {};
}

}  // namespace

QString traducirAccess(const QString& sql, const Dialect& dialect, const TipoDeColumna& tipoDeColumna)
{
    Traductor traductor(dialect, tipoDeColumna);
    // Kept in a variable of its own because sequence() changes the nodes and moves parts out of
    // them; afterwards they are of no further use.
    std::vector<Node> nodes = tree(sql);
    return traductor.sequence(nodes);
}

}  // namespace forrax::db
