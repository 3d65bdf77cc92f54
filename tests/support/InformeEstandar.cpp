#include "support/InformeEstandar.h"

#include <QRegularExpression>

#include "platform/base/InformeError.h"
#include "support/ScriptedDialogs.h"

namespace forrax::test {

LineasDeSucesos::LineasDeSucesos()
{
    anotarErroresEn([this](const QString& linea) { lineas << linea; });
}

LineasDeSucesos::~LineasDeSucesos()
{
    anotarErroresEn({});
}

QString faltaEnInforme(const ScriptedDialogs& dialogs, const LineasDeSucesos& sucesos, const QString& ventana,
                       const QString& rutina)
{
    QList<ScriptedDialogs::Shown> criticas;
    for (const ScriptedDialogs::Shown& caja : dialogs.shown)
        if (caja.icon == MsgIcon::Critical)
            criticas << caja;
    if (criticas.size() != 1)
        return QStringLiteral("%1 cajas de error en lugar de una").arg(criticas.size());
    const ScriptedDialogs::Shown& caja = criticas.first();
    const QString donde = rutina.isEmpty() ? QStringLiteral(" en Formulario ") + ventana
                                           : QStringLiteral(" en procedimiento %1 de Formulario %2").arg(rutina, ventana);
    const QRegularExpression forma(QStringLiteral("^Error -?\\d+ \\((.+)\\)") + QRegularExpression::escape(donde) +
                                   QLatin1Char('$'), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = forma.match(caja.text);
    if (!m.hasMatch())
        return QStringLiteral("fuera de la forma estándar: ") + caja.text;
    // The engine's own words come after the Spanish sentence, never first.
    static const QRegularExpression motorPrimero(
        QStringLiteral("^(no such |Table '|Unknown |Query execution|database |near \"|Lost connection)"));
    if (motorPrimero.match(m.captured(1)).hasMatch())
        return QStringLiteral("empieza con las palabras del motor: ") + caja.text;
    if (caja.underWaitCursor || caja.underWaitWindow)
        return QStringLiteral("mostrada bajo la espera: ") + caja.text;
    if (!sucesos.lineas.contains(caja.text))
        return QStringLiteral("sin su línea en el registro de sucesos: ") + caja.text;
    return {};
}

}  // namespace forrax::test
