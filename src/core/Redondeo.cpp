/*
 * Rounds by way of text: two decimals format with "0.00" and the result is parsed back.
 */
#include "core/Redondeo.h"

#include <cmath>

#include <QLocale>
#include <QString>

#include "core/Formato.h"

namespace forrax::core {

double redondear(double valor, int decimales)
{
    if (!std::isfinite(valor))
        return valor;
    const QString patron = decimales > 0 ? QStringLiteral("0.") + QString(decimales, QLatin1Char('0')) : QStringLiteral("0");
    return Format(valor, patron, QLocale::c()).toDouble();
}

}  // namespace forrax::core
