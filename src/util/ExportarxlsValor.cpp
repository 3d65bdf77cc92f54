/*
 * Turns one grid value into the value a sheet cell stores. valorExportado chooses by type: nulls
 * become empty, numbers become doubles, booleans, dates and times pass through, and texts go to
 * deTexto. That tries numero, fecha and hora in turn and keeps the text when all three decline.
 * The parsers eat a view from its front and answer nullopt for "not this form", so an odd text is
 * an ordinary outcome, not an error.
 */
#include "util/ExportarxlsValor.h"

#include <charconv>
#include <optional>
#include <string>

#include <QDate>
#include <QDateTime>
#include <QStringView>
#include <QTime>

#include "platform/base/AppError.h"
#include "platform/base/TiposNumericos.h"

namespace forrax::util {

namespace {

// ASCII digits alone: QChar::isDigit also accepts other scripts, whose codes would spoil the cast
// to char and the subtraction of u'0' below.
bool esDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool consumir(QStringView& texto, QStringView prefijo)
{
    // Every text starts with an empty prefix, so without this test a locale with no currency
    // symbol would count as having found one.
    if (prefijo.isEmpty() || !texto.startsWith(prefijo))
        return false;
    texto = texto.mid(prefijo.size()).trimmed();
    return true;
}

// A number in the locale's form, read as the spreadsheet stores it.
std::optional<double> numero(QStringView texto, const SeparadoresNumero& sep)
{
    texto = texto.trimmed();
    bool negativo = false;
    bool conSigno = false;
    bool conMoneda = false;
    // Two turns accept sign and symbol in either order, "-$5" or "$-5", each once at most. In
    // "--5" the second sign stays, stops the digit loop and makes the text no number.
    for (int i = 0; i < 2; ++i) {
        if (!conSigno && (texto.startsWith(u'-') || texto.startsWith(u'+'))) {
            negativo = texto.front() == u'-';
            conSigno = true;
            texto = texto.mid(1).trimmed();
        } else if (!conMoneda && consumir(texto, sep.moneda)) {
            conMoneda = true;
        }
    }
    if (!conMoneda && !sep.moneda.isEmpty() && texto.endsWith(sep.moneda))
        texto = texto.chopped(sep.moneda.size()).trimmed();

    // from_chars ignores the locale and wants "." as the decimal mark, so the number is rebuilt in
    // that form: with "." for thousands and "," for decimals, "-1.234,50" becomes "-1234.50". A
    // leading "+" is left out because from_chars refuses it.
    std::string ascii;
    ascii.reserve(std::size_t(texto.size()) + 1);
    if (negativo)
        ascii += '-';
    qsizetype i = 0;
    int enteros = 0;
    int tramo = 0;  // digits since the last thousands separator
    bool agrupado = false;
    while (i < texto.size()) {
        if (esDigito(texto[i])) {
            ascii += char(texto[i].unicode());
            ++enteros;
            ++tramo;
            ++i;
        } else if (!sep.miles.isEmpty() && texto.mid(i).startsWith(sep.miles)) {
            // Thousands come in whole groups of three: "1.5" is no number where "," is the decimal mark.
            if (tramo == 0 || tramo > 3 || (agrupado && tramo != 3))
                return std::nullopt;
            agrupado = true;
            tramo = 0;
            i += sep.miles.size();
        } else {
            break;
        }
    }
    // No separator follows the last group, so the loop could not check it: "1.23" with "." for
    // thousands ends here with a run of 2 and is refused.
    if (agrupado && tramo != 3)
        return std::nullopt;
    // Leading zeros mark a code ("007"), which the number would lose.
    if (enteros > 1 && texto.front() == u'0')
        return std::nullopt;
    int decimales = 0;
    if (i < texto.size() && texto.mid(i).startsWith(sep.decimal)) {
        i += sep.decimal.size();
        ascii += '.';
        while (i < texto.size() && esDigito(texto[i])) {
            ascii += char(texto[i].unicode());
            ++decimales;
            ++i;
        }
    }
    // Anything left over refuses the text. Digits may be absent on one side of the decimal mark
    // but not both: ",5" gives 0.5 and "5," gives 5, while "," alone is no number.
    if (i != texto.size() || enteros + decimales == 0)
        return std::nullopt;
    double valor = 0;
    const char* inicio = ascii.data();
    // A value beyond the range of a double fails here too, and the cell keeps its text.
    if (std::from_chars(inicio, inicio + ascii.size(), valor).ec != std::errc())
        return std::nullopt;
    return valor;
}

// A run of 1 to `maximo` digits (exactly `maximo` when `exacto`) at the start of the text.
std::optional<int> digitos(QStringView& texto, int maximo, bool exacto)
{
    int valor = 0;
    int n = 0;
    while (n < texto.size() && n < maximo && esDigito(texto[n])) {
        valor = valor * 10 + (texto[n].unicode() - u'0');
        ++n;
    }
    // A digit right after the run refuses it, so "123/" is not read as 12 with a stray 3. On
    // refusal `texto` has not moved.
    if (n == 0 || (exacto && n != maximo) || (n < texto.size() && esDigito(texto[n])))
        return std::nullopt;
    texto = texto.mid(n);
    return valor;
}

// Unlike consumir, this skips no blanks, so "1 / 2 / 2024" stays a text.
bool separador(QStringView& texto, char16_t c)
{
    if (!texto.startsWith(c))
        return false;
    texto = texto.mid(1);
    return true;
}

// H:mm or H:mm:ss, the whole text.
std::optional<QTime> hora(QStringView texto)
{
    const auto h = digitos(texto, 2, false);
    if (!h || !separador(texto, u':'))
        return std::nullopt;
    const auto m = digitos(texto, 2, true);
    if (!m)
        return std::nullopt;
    // Zero stands for seconds not written; once a second colon is there, two digits must follow,
    // so "12:30:" is refused.
    std::optional<int> s = 0;
    if (separador(texto, u':'))
        s = digitos(texto, 2, true);
    if (!s || !texto.isEmpty())
        return std::nullopt;
    const QTime t(*h, *m, *s);
    return t.isValid() ? std::optional<QTime>(t) : std::nullopt;
}

// d/M/yyyy or yyyy-MM-dd, optionally followed by a time of day, which is dropped.
std::optional<QDate> fecha(QStringView texto)
{
    std::optional<int> d, m, y;
    if (texto.contains(u'/')) {
        // Each call takes its piece off the front, so the order of the conditions is the order of
        // the parts: "1/2/2024" gives d = 1, m = 2, y = 2024.
        d = digitos(texto, 2, false);
        if (!d || !separador(texto, u'/') || !(m = digitos(texto, 2, false)) || !separador(texto, u'/')
            || !(y = digitos(texto, 4, true)))
            return std::nullopt;
    } else {
        y = digitos(texto, 4, true);
        if (!y || !separador(texto, u'-') || !(m = digitos(texto, 2, true)) || !separador(texto, u'-')
            || !(d = digitos(texto, 2, true)))
            return std::nullopt;
    }
    if (!texto.isEmpty()) {
        if (!separador(texto, u' ') && !separador(texto, u'T'))
            return std::nullopt;
        // The time is dropped but must still be valid: "01/02/2024 abc" stays a text instead of
        // losing its ending.
        if (!hora(texto.trimmed()))
            return std::nullopt;
    }
    const QDate f(*y, *m, *d);
    // Digits in the right places may still name no day: "31/02/2024" is refused here.
    return f.isValid() ? std::optional<QDate>(f) : std::nullopt;
}

QVariant deTexto(const QString& texto, const SeparadoresNumero& sep)
{
    if (texto.isEmpty())
        return {};
    if (const auto n = numero(texto, sep))
        return *n;
    const QStringView limpio = QStringView(texto).trimmed();
    if (const auto f = fecha(limpio))
        return *f;
    if (const auto h = hora(limpio))
        return *h;
    // The original goes back with its outer blanks; trimming served the parsers.
    return texto;
}

}  // namespace

QVariant valorExportado(const QVariant& valor, const SeparadoresNumero& separadores)
{
    // Tested before the type, as a null of a numeric type would otherwise come out as 0.
    if (valor.isNull())
        return {};
    if (esTipoNumerico(valor.typeId()))
        return valor.toDouble();
    switch (valor.typeId()) {
    case QMetaType::QString:
        return deTexto(valor.toString(), separadores);
    case QMetaType::Bool:
    case QMetaType::QDate:
    case QMetaType::QTime:
        return valor;
    case QMetaType::QDateTime:
        return valor.toDateTime().date();  // a date's time of day is dropped, as for its text
    default:
        if (!valor.canConvert<QString>())
            throw AppError(13, QStringLiteral("Tipos no coinciden"));
        return deTexto(valor.toString(), separadores);
    }
}

}  // namespace forrax::util
