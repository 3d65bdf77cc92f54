#include "core/Formato.h"

#include <algorithm>
#include <cmath>

#include <QRegularExpression>

#include "platform/base/AppError.h"

namespace forrax::core {

namespace {

// The marks a locale writes numbers with.
struct Marcas {
    explicit Marcas(const QLocale& l)
        : decimal(l.decimalPoint()), grupo(l.groupSeparator()), negativo(l.negativeSign())
    {
    }
    QString decimal;
    QString grupo;
    QString negativo;
};

// The program's locale with its marks, asked of it once: the system locale answers each
// question anew, and files read numbers by the thousand.
struct LocalePrograma {
    explicit LocalePrograma(const QLocale& l)
        : locale(l), marcas(l)
    {
    }
    QLocale locale;
    Marcas marcas;
};

LocalePrograma& programa()
{
    static LocalePrograma p(QLocale::system());
    return p;
}

QLocale& programLocale()
{
    return programa().locale;
}

// The marks of `locale`, those of the program's locale without asking it again.
Marcas marcasDe(const QLocale& locale)
{
    return &locale == &programLocale() ? programa().marcas : Marcas(locale);
}

// Whether the thousands marks of a number stand where the locale writes them: only in the
// whole part, every three digits ("1.234,5" in Spanish, never "1.2345" nor, in C, "1.234,5").
bool gruposEnSuLugar(const QString& texto, const Marcas& marcas)
{
    if (marcas.grupo.isEmpty() || !texto.contains(marcas.grupo))
        return true;
    const qsizetype decimal = texto.indexOf(marcas.decimal);
    if (decimal >= 0 && texto.indexOf(marcas.grupo, decimal) >= 0)
        return false;
    QStringView entero = QStringView(texto).left(decimal < 0 ? texto.size() : decimal);
    if (entero.startsWith(marcas.negativo))
        entero = entero.mid(marcas.negativo.size());
    const QList<QStringView> grupos = entero.split(marcas.grupo);
    if (grupos.front().isEmpty() || grupos.front().size() > 3)
        return false;
    return std::all_of(grupos.begin() + 1, grupos.end(), [](QStringView g) { return g.size() == 3; });
}

// A number in the C form. Plain digits, signs, points and exponents read the same as
// bytes, where Qt spares the checks of every character against its locale that a text
// costs; anything else is read as a text. "nan" and "inf", which Qt reads, are no
// number anyone typed or any file meant: every reader of numbers refuses them here.
double aDouble(const QString& texto, bool* ok)
{
    const bool simple = std::all_of(texto.begin(), texto.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E';
    });
    const double valor = simple ? texto.toLatin1().toDouble(ok) : texto.toDouble(ok);
    if (!std::isfinite(valor)) {
        *ok = false;
        return 0;
    }
    return valor;
}

// The digits of |value| rounded half away from zero to `decimals`, on the shortest
// decimal text that reads back as the same double.
QString roundedDigits(double value, int decimals)
{
    QString text = QString::number(std::fabs(value), 'f', QLocale::FloatingPointShortest);
    int point = text.indexOf(QLatin1Char('.'));
    if (point < 0) {
        point = text.size();
        text += QLatin1Char('.');
    }
    QString whole = text.left(point);
    QString fraction = text.mid(point + 1);
    const bool roundUp = fraction.size() > decimals && fraction.at(decimals) >= QLatin1Char('5');
    fraction = fraction.left(decimals).leftJustified(decimals, QLatin1Char('0'));
    QString digits = whole + fraction;
    if (roundUp) {
        int i = digits.size() - 1;
        while (i >= 0 && digits.at(i) == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
            --i;
        }
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
        else
            digits[i] = QChar(digits.at(i).unicode() + 1);
    }
    const int wholeLength = digits.size() - decimals;
    return decimals > 0 ? digits.left(wholeLength) + QLatin1Char('.') + digits.mid(wholeLength) : digits;
}

QString formatted(double value, int decimals, bool grouped, const QLocale& locale)
{
    if (std::isnan(value) || std::isinf(value))
        return locale.toString(value);
    const QString digits = roundedDigits(value, decimals);
    const int point = digits.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? digits : digits.left(point);
    const QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    if (grouped)
        for (int i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, locale.groupSeparator());
    QString result = whole;
    if (decimals > 0)
        result += locale.decimalPoint() + fraction;
    const bool nonZero = std::any_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    if (value < 0 && nonZero)
        result.prepend(locale.negativeSign());
    return result;
}

}  // namespace

void fijarLocalePrograma(const QLocale& locale)
{
    programa() = LocalePrograma(locale);
}

const QLocale& localePrograma()
{
    return programLocale();
}

QString Separador_Decimal()
{
    return programa().marcas.decimal;
}

QString formatoNumero(double value, int decimals, const QLocale& locale)
{
    return formatted(value, decimals, true, locale);
}

QString Format(double value, const QString& pattern, const QLocale& locale)
{
    const int point = pattern.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : int(pattern.size() - point - 1);
    return formatted(value, decimals, pattern.contains(QLatin1Char(',')), locale);
}

std::optional<double> leerNumero(const QString& text, const QLocale& locale)
{
    QString plain = text.trimmed();
    if (plain.isEmpty())
        return std::nullopt;
    const Marcas marcas = marcasDe(locale);
    if (!gruposEnSuLugar(plain, marcas))
        return std::nullopt;
    plain.remove(marcas.grupo);
    if (marcas.decimal.size() == 1)
        plain.replace(marcas.decimal.front(), u'.');
    else
        plain.replace(marcas.decimal, QStringLiteral("."));
    if (plain.startsWith(marcas.negativo))
        plain.replace(0, marcas.negativo.size(), QStringLiteral("-"));
    bool ok = false;
    const double value = aDouble(plain, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<double> leerNumeroTecleado(const QString& text, MarcaTecleada marca)
{
    // Users type "." or "," for the decimal point whatever the locale: a lone mark of the
    // other kind is the decimal point, unless it groups thousands as the program shows
    // whole numbers ("1.440" minutes in Spanish, "1,440" in C). A group of thousands
    // starts with 1 to 9: "0.125" is never 125.
    QString numero = text.trimmed();
    const QLocale& locale = localePrograma();
    const QString& decimal = programa().marcas.decimal;
    const QChar otro = decimal == QLatin1String(",") ? QLatin1Char('.') : QLatin1Char(',');
    const bool puntoDecimal = marca == MarcaTecleada::PuntoDecimal && otro == QLatin1Char('.');
    // Built only for a text that needs it: files read numbers by the thousand.
    const auto agrupaMiles = [&] {
        const QRegularExpression miles(QStringLiteral("^-?[1-9]\\d{0,2}(%1\\d{3})+$")
                                           .arg(QRegularExpression::escape(programa().marcas.grupo)));
        return miles.match(numero).hasMatch();
    };
    if (!numero.contains(decimal) && numero.count(otro) == 1 && (puntoDecimal || !agrupaMiles()))
        numero.replace(otro, decimal);
    return leerNumero(numero, locale);
}

qint64 enteroBancario(double value)
{
    // Past the whole numbers a double can be cast to, the cast is undefined: a value no
    // caller can store is refused as the old program refused it, with an overflow.
    const double entero = std::nearbyint(value);
    if (!(entero >= -0x1p63 && entero < 0x1p63))
        throw AppError(6, QStringLiteral("Desbordamiento"));
    return qint64(entero);
}

QString formatoFecha(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

std::optional<QDate> leerFecha(const QString& text)
{
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("d/M/yyyy"));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString impresoPor(const QDate& hoy, const QString& usuario)
{
    return QStringLiteral("Impreso el dia ") +
           QLocale(QLocale::Spanish).toString(hoy, QStringLiteral("dddd dd 'de' MMMM 'de' yyyy")) +
           QStringLiteral(" por el usuario: ") + usuario;
}

}  // namespace forrax::core
