#include "platform/db/LexicoMotor.h"

#include "platform/db/ReglaConsulta.h"

namespace forrax::db::lexicoMotor {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The blanks both engines skip between words: the ASCII ones only.
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
        || c == QLatin1Char('\f') || c == QLatin1Char('\v');
}

// A character of a name: both engines take every character past ASCII as one.
bool isNamePart(QChar c)
{
    return isAsciiLetter(c) || isDigit(c) || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() >= 0x80;
}

// A run of name characters that starts with a digit is a number when it reads as one
// (12, 0x1F, 0b101, 1e5); otherwise the server takes it as a name.
bool isNumber(const QString& run)
{
    const QString lower = run.toLower();
    if (lower.size() > 2 && (lower.startsWith(QLatin1String("0x")) || lower.startsWith(QLatin1String("0b")))) {
        const QString digits
            = lower.startsWith(QLatin1String("0x")) ? QStringLiteral("0123456789abcdef") : QStringLiteral("01");
        for (qsizetype i = 2; i < lower.size(); ++i)
            if (!digits.contains(lower[i]))
                return false;
        return true;
    }
    bool exponent = false;
    for (qsizetype i = 0; i < lower.size(); ++i) {
        if (isDigit(lower[i]))
            continue;
        if (lower[i] != QLatin1Char('e') || exponent || i == 0)
            return false;
        exponent = true;
    }
    return true;
}

// The end of a quoted part that starts at `from`; a doubled quote stays inside, and on
// the server a backslash takes the next character into a text whatever it is.
qsizetype endOfQuoted(const QString& sql, qsizetype from, QChar quote, bool backslash, QString* value)
{
    const QChar close = quote == QLatin1Char('[') ? QLatin1Char(']') : quote;
    for (qsizetype i = from + 1; i < sql.size(); ++i) {
        if (backslash && sql[i] == QLatin1Char('\\') && i + 1 < sql.size()) {
            *value += sql[i + 1];
            ++i;
            continue;
        }
        if (sql[i] != close) {
            *value += sql[i];
            continue;
        }
        if (close != QLatin1Char(']') && i + 1 < sql.size() && sql[i + 1] == close) {
            *value += close;
            ++i;
            continue;
        }
        return i + 1;
    }
    return -1;
}

// The end of a word that starts with a digit: its name characters, decimal points and
// the sign of an exponent (1.5e-3).
qsizetype endOfNumber(const QString& sql, qsizetype i)
{
    const qsizetype start = i;
    for (; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (isNamePart(c) || c == QLatin1Char('.'))
            continue;
        const bool sign = c == QLatin1Char('+') || c == QLatin1Char('-');
        const QChar before = sql[i - 1];
        if (!sign || (before != QLatin1Char('e') && before != QLatin1Char('E')) || i + 1 >= sql.size()
            || !isDigit(sql[i + 1]))
            break;
        for (qsizetype k = start; k < i - 1; ++k)
            if (!isDigit(sql[k]) && sql[k] != QLatin1Char('.'))
                return i;
    }
    return i;
}

qsizetype endOfLine(const QString& sql, qsizetype from)
{
    const qsizetype end = sql.indexOf(QLatin1Char('\n'), from);
    return end < 0 ? sql.size() : end;
}

// "--" starts a comment on the server only when a blank or a control character (or the
// end of the text) follows it: "--1" is minus minus one there.
bool serverDashComment(const QString& sql, qsizetype i)
{
    if (i + 2 >= sql.size())
        return true;
    const char16_t next = sql[i + 2].unicode();
    return next <= 0x20 || next == 0x7f;
}

// Whether the last word is a name written right before this point (a dot here qualifies it).
bool afterName(const std::vector<Word>& out)
{
    return !out.empty() && (out.back().kind == Kind::Name || out.back().kind == Kind::QuotedName);
}

// Whether the last word is the dot of a qualified name, written right before this point.
bool afterDot(const std::vector<Word>& out)
{
    return out.size() >= 2 && out.back().kind == Kind::Punct && out.back().text == QLatin1String(".")
        && (out[out.size() - 2].kind == Kind::Name || out[out.size() - 2].kind == Kind::QuotedName);
}

} // namespace

std::vector<Word> words(const QString& sql, Engine engine)
{
    const bool server = engine == Engine::MariaDb;
    std::vector<Word> out;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    const auto at = [&](qsizetype k) { return k < n ? sql[k] : QChar(); };
    while (i < n) {
        const QChar c = sql[i];
        const qsizetype start = i;
        QString value;
        Kind kind = Kind::Punct;
        if (isBlank(c)) {
            while (i < n && isBlank(sql[i]))
                ++i;
            kind = Kind::Space;
        } else if ((c == QLatin1Char('-') && at(i + 1) == QLatin1Char('-') && (!server || serverDashComment(sql, i)))
            || (server && c == QLatin1Char('#'))) {
            i = endOfLine(sql, i);
            kind = Kind::Comment;
        } else if (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            const QChar mark = at(i + 2);
            // Such a comment is only a comment on the local file, but a report that holds
            // one would run it on a server: it is told apart on both engines.
            const bool runs = mark == QLatin1Char('!') || mark == QLatin1Char('+')
                || (mark == QLatin1Char('M') && at(i + 3) == QLatin1Char('!'));
            if (end < 0 && (server || runs))
                rechazar(QStringLiteral("La consulta tiene un comentario /* sin cerrar."));
            i = end < 0 ? n : end + 2;
            kind = runs ? Kind::ExecutableComment : Kind::Comment;
        } else if (c == QLatin1Char('\'') || (server && c == QLatin1Char('"'))) {
            i = endOfQuoted(sql, i, c, server, &value);
            if (i < 0)
                rechazar(QStringLiteral("La consulta tiene un texto entre comillas sin cerrar."));
            kind = Kind::String;
        } else if (c == QLatin1Char('`') || (!server && (c == QLatin1Char('"') || c == QLatin1Char('[')))) {
            i = endOfQuoted(sql, i, c, false, &value);
            if (i < 0)
                rechazar(QStringLiteral("La consulta tiene un nombre entre %1 sin cerrar.").arg(c));
            kind = Kind::QuotedName;
        } else if (c == QLatin1Char('@') || c == QLatin1Char('?')
            || (!server
                && (c == QLatin1Char('$') || c == QLatin1Char('#')
                    || (c == QLatin1Char(':') && isNamePart(at(i + 1)))))) {
            ++i;
            while (i < n && (isNamePart(sql[i]) || sql[i] == QLatin1Char('@')))
                ++i;
            kind = Kind::Variable;
        } else if (afterDot(out) && isNamePart(c)) {
            // The part after the dot of a qualified name is a name, digits first or not.
            while (i < n && isNamePart(sql[i]))
                ++i;
            kind = Kind::Name;
        } else if (isDigit(c) || (c == QLatin1Char('.') && isDigit(at(i + 1)) && !afterName(out))) {
            i = endOfNumber(sql, i);
            QString run = sql.mid(start, i - start);
            run.remove(QLatin1Char('.'));
            run.remove(QLatin1Char('+'));
            run.remove(QLatin1Char('-'));
            kind = isNumber(run) ? Kind::Number : Kind::Name;
        } else if (isNamePart(c) && (server || c != QLatin1Char('$'))) {
            while (i < n && isNamePart(sql[i]))
                ++i;
            kind = Kind::Name;
        } else {
            const QChar next = at(i + 1);
            const bool pair = (c == QLatin1Char(':') && next == QLatin1Char('='))
                || (c == QLatin1Char('<') && (next == QLatin1Char('>') || next == QLatin1Char('=')))
                || ((c == QLatin1Char('>') || c == QLatin1Char('!')) && next == QLatin1Char('='))
                || (c == QLatin1Char('|') && next == QLatin1Char('|'));
            i += pair ? 2 : 1;
        }
        out.push_back({ kind, sql.mid(start, i - start), value });
    }
    return out;
}

} // namespace forrax::db::lexicoMotor
