#include "core/Formato.h"

#include <algorithm>
#include <cmath>

#include <QRegularExpression>

namespace forrax::core {

namespace {

QLocale& programLocale()
{
    static QLocale locale = QLocale::system();
    return locale;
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
    programLocale() = locale;
}

const QLocale& localePrograma()
{
    return programLocale();
}

QString Separador_Decimal()
{
    return programLocale().decimalPoint();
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
    plain.remove(locale.groupSeparator());
    plain.replace(locale.decimalPoint(), QStringLiteral("."));
    if (plain.startsWith(locale.negativeSign()))
        plain.replace(0, locale.negativeSign().size(), QStringLiteral("-"));
    bool ok = false;
    const double value = plain.toDouble(&ok);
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
    const QString decimal = locale.decimalPoint();
    const QChar otro = decimal == QLatin1String(",") ? QLatin1Char('.') : QLatin1Char(',');
    const bool puntoDecimal = marca == MarcaTecleada::PuntoDecimal && otro == QLatin1Char('.');
    // Built only for a text that needs it: files read numbers by the thousand.
    const auto agrupaMiles = [&] {
        const QRegularExpression miles(QStringLiteral("^-?[1-9]\\d{0,2}(%1\\d{3})+$")
                                           .arg(QRegularExpression::escape(locale.groupSeparator())));
        return miles.match(numero).hasMatch();
    };
    if (!numero.contains(decimal) && numero.count(otro) == 1 && (puntoDecimal || !agrupaMiles()))
        numero.replace(otro, decimal);
    return leerNumero(numero, locale);
}

qint64 enteroBancario(double value)
{
    return qint64(std::nearbyint(value));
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
