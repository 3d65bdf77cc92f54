/*
 * Gives a cell's variant its display text, its order and its grouping key. Sorting and grouping go
 * through escala, which turns numbers, booleans, dates and times into one double, while the text
 * is picked by stored type. Nulls are settled first in the three public functions, so the later
 * branches can count on a real value.
 */
#include "platform/ui/grid/ValorCelda.h"

#include <optional>

#include <QCollator>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include "platform/base/TiposNumericos.h"

namespace forrax::ui::ValorCelda {

namespace {

// Day zero of the scale: 1/1/1900 becomes 2, and earlier dates become negative.
const QDate kDiaCero(1899, 12, 30);

bool esNumero(QMetaType::Type t)
{
    return esTipoNumerico(t) || t == QMetaType::Bool;
}

bool esEntero(QMetaType::Type t)
{
    return esNumero(t) && t != QMetaType::Double && t != QMetaType::Float && t != QMetaType::Bool;
}

// Numbers and dates as one number; nothing for texts and nulls.
std::optional<double> escala(const QVariant& v)
{
    const auto t = QMetaType::Type(v.typeId());
    if (t == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;  // the program's own booleans are -1 and 0
    if (esNumero(t))
        return v.toDouble();
    if (t == QMetaType::QDate)
        return double(kDiaCero.daysTo(v.toDate()));
    if (t == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        // The time is added as a fraction of a day: 1/1/1900 06:00 gives 2 + 21600000 / 86400000 =
        // 2.25.
        return double(kDiaCero.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
    }
    if (t == QMetaType::QTime)
        return v.toTime().msecsSinceStartOfDay() / 86400000.0;
    return std::nullopt;
}

// A database null arrives as a typed variant without a value.
bool esNulo(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

}  // namespace

QString texto(const QVariant& valor, const QLocale& locale)
{
    if (esNulo(valor))
        return {};
    const auto t = QMetaType::Type(valor.typeId());
    if (t == QMetaType::QString)
        return valor.toString();
    if (t == QMetaType::Bool)
        return valor.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    // Integers skip the double format below, whose 15 significant digits would round a longer
    // number.
    if (esEntero(t))
        return valor.toString();
    if (esNumero(t)) {
        QLocale l = locale;
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l.toString(valor.toDouble(), 'g', 15);
    }
    if (t == QMetaType::QDate)
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (t == QMetaType::QDateTime) {
        const QDateTime dt = valor.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    if (t == QMetaType::QTime)
        return valor.toTime().toString(QStringLiteral("HH:mm:ss"));
    return valor.toString();
}

int comparar(const QVariant& a, const QVariant& b, const QCollator& collator)
{
    const bool nulA = esNulo(a), nulB = esNulo(b);
    // A null against a value gives 0 - 1 = -1, and two nulls give 0.
    if (nulA || nulB)
        return int(nulB) - int(nulA);
    const std::optional<double> na = escala(a), nb = escala(b);
    if (na && nb)
        return *na < *nb ? -1 : (*nb < *na ? 1 : 0);
    if (na || nb)
        return na ? -1 : 1;
    const int c = collator.compare(a.toString(), b.toString());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QString claveGrupo(const QVariant& valor)
{
    if (esNulo(valor))
        return {};
    const auto t = QMetaType::Type(valor.typeId());
    if (esNumero(t))
        return QStringLiteral("n") + QString::number(*escala(valor), 'g', 17);
    // The prefix keeps kinds apart that share a scale: the number 2 gives "n2" and 1/1/1900 gives
    // "d2", though comparar finds them equal. 17 digits tell any two doubles apart.
    if (t == QMetaType::QDate || t == QMetaType::QDateTime)
        return QStringLiteral("d") + QString::number(*escala(valor), 'g', 17);
    if (t == QMetaType::QTime)
        return QStringLiteral("h") + QString::number(*escala(valor), 'g', 17);
    // An empty text that is not null gives "t", so it does not join the nulls' empty key.
    return QStringLiteral("t") + valor.toString();
}

}  // namespace forrax::ui::ValorCelda
