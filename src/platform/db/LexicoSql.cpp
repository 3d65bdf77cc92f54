/*
 * Splits an SQL text into words in one pass, then nests them by parentheses. tree() runs tokens()
 * first and hands the flat list to nest(), so a parenthesis inside a quoted text, a comment or a
 * date never counts as grouping. Whatever is left open ends in intraducible(), which throws, so
 * callers get a complete result or none.
 */
#include "platform/db/LexicoSql.h"

#include "platform/base/AppError.h"
#include "platform/db/TraductorAccess.h"

namespace forrax::db::lexico {

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isNamePart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// The end of a quoted part that starts at `from` with `quote`; a doubled quote stays inside.
qsizetype endOfQuoted(const QString& sql, qsizetype from, QChar quote, QString* value)
{
    // Starts past the opening quote and returns the index after the closing one, or -1 if the text
    // runs out. 'a''b' gives the value a'b.
    for (qsizetype i = from + 1; i < sql.size(); ++i) {
        if (sql[i] != quote) {
            *value += sql[i];
            continue;
        }
        // A doubled ] is no escape: [a]] ends at its first ].
        if (i + 1 < sql.size() && sql[i + 1] == quote && quote != QLatin1Char(']')) {
            *value += quote;
            ++i;
            continue;
        }
        return i + 1;
    }
    return -1;
}

// Builds one level per call. The index is shared by reference, so when an inner call returns at
// its ")" the outer loop goes on right after it.
std::vector<Node> nest(const std::vector<Token>& list, size_t& at, bool inside)
{
    std::vector<Node> out;
    while (at < list.size()) {
        const Token& t = list[at++];
        if (t.kind == Tok::Punct && t.text == QLatin1String(")")) {
            if (!inside)
                intraducible(QStringLiteral("un paréntesis \")\" de más"));
            // The ")" is consumed without a node of its own: f(a) becomes the name f and a group
            // holding a, so writing a tree back must add the closing parenthesis.
            return out;
        }
        Node node{t, false, {}};
        if (t.kind == Tok::Punct && t.text == QLatin1String("(")) {
            node.group = true;
            node.children = nest(list, at, true);
        }
        out.push_back(std::move(node));
    }
    // The words ran out before this level met its ")"; the outermost level is the only one that
    // may end this way.
    if (inside)
        intraducible(QStringLiteral("un paréntesis \"(\" sin cerrar"));
    return out;
}

}  // namespace

[[noreturn]] void intraducible(const QString& construccion)
{
    throw AppError(kSqlIntraducible,
                   QStringLiteral("La consulta usa %1, que no se puede traducir al motor de base de datos en uso; "
                                  "no se ejecutó.")
                       .arg(construccion));
}

// Each turn of the loop consumes at least one character and stores the exact slice it covered,
// blanks and comments included, so joining the text of all the words gives back the input.
std::vector<Token> tokens(const QString& sql)
{
    std::vector<Token> out;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql[i];
        const qsizetype start = i;
        QString value;
        Tok kind = Tok::Punct;
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace())
                ++i;
            kind = Tok::Space;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // The line break stays outside the comment and starts the next blank word.
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
            kind = Tok::Comment;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                intraducible(QStringLiteral("un comentario /* sin cerrar"));
            i = end + 2;
            kind = Tok::Comment;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            i = endOfQuoted(sql, i, c, &value);
            if (i < 0)
                intraducible(QStringLiteral("un texto entre comillas sin cerrar"));
            kind = Tok::String;
        } else if (c == QLatin1Char('[') || c == QLatin1Char('`')) {
            i = endOfQuoted(sql, i, c == QLatin1Char('[') ? QLatin1Char(']') : c, &value);
            if (i < 0)
                intraducible(QStringLiteral("un nombre entre %1 sin cerrar").arg(c));
            kind = Tok::QuotedName;
        } else if (c == QLatin1Char('#')) {
            // Everything up to the next # belongs to the date, line breaks included; its form is
            // not checked here.
            const qsizetype end = sql.indexOf(QLatin1Char('#'), i + 1);
            if (end < 0)
                intraducible(QStringLiteral("un # sin cerrar"));
            value = sql.mid(i + 1, end - i - 1);
            i = end + 1;
            kind = Tok::Date;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql[i + 1].isDigit())) {
            // Dots are not counted, so 1.2.3 is a single number word.
            while (i < n && (sql[i].isDigit() || sql[i] == QLatin1Char('.')))
                ++i;
            // The exponent joins the number only when a digit follows, with or without a sign:
            // 1e-3 is one word, while 1e is the number 1 and the name e.
            if (i < n && (sql[i] == QLatin1Char('e') || sql[i] == QLatin1Char('E')) && i + 1 < n &&
                (sql[i + 1].isDigit() || ((sql[i + 1] == QLatin1Char('+') || sql[i + 1] == QLatin1Char('-')) &&
                                          i + 2 < n && sql[i + 2].isDigit()))) {
                i += 2;
                while (i < n && sql[i].isDigit())
                    ++i;
            }
            kind = Tok::Number;
        } else if (isNameStart(c)) {
            while (i < n && isNamePart(sql[i]))
                ++i;
            kind = Tok::Name;
        } else {
            // Two-character operators stay whole, so a<>b gives three words; any other character
            // stands alone.
            const QChar next = i + 1 < n ? sql[i + 1] : QChar();
            const bool pair = (c == QLatin1Char('<') && (next == QLatin1Char('>') || next == QLatin1Char('='))) ||
                              ((c == QLatin1Char('>') || c == QLatin1Char('!')) && next == QLatin1Char('=')) ||
                              (c == QLatin1Char('|') && next == QLatin1Char('|'));
            i += pair ? 2 : 1;
        }
        out.push_back({kind, sql.mid(start, i - start), value});
    }
    return out;
}

std::vector<Node> tree(const QString& sql)
{
    const std::vector<Token> list = tokens(sql);
    size_t at = 0;
    return nest(list, at, false);
}

bool isPunct(const Node& node, const char* text)
{
    // A group carries "(" as its own token, so without the group test it would pass for a bare
    // parenthesis.
    return !node.group && node.token.kind == Tok::Punct && node.token.text == QLatin1String(text);
}

bool isBlank(const Node& node)
{
    return !node.group && (node.token.kind == Tok::Space || node.token.kind == Tok::Comment);
}

}  // namespace forrax::db::lexico
