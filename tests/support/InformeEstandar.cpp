/*
 * Compares what a window told the user with what went to the event log, and answers with the first
 * difference as a text. A LineasDeSucesos has to be alive before the error happens, as it collects
 * lines from its construction on. faltaEnInforme then reads those lines beside the boxes a
 * ScriptedDialogs recorded, and stops at the first check that fails.
 */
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
    // The function set in the constructor holds `this`, so it is replaced by an empty one before
    // `lineas` goes.
    anotarErroresEn({});
}

QString faltaEnInforme(const ScriptedDialogs& dialogs, const LineasDeSucesos& sucesos, const QString& ventana,
                       const QString& rutina, MsgIcon icono)
{
    QList<ScriptedDialogs::Shown> cajas;
    for (const ScriptedDialogs::Shown& caja : dialogs.shown)
        if (caja.icon == icono)
            cajas << caja;
    const bool critica = icono == MsgIcon::Critical;
    if (cajas.size() != 1)
        return QStringLiteral("%1 cajas de %2 en lugar de una")
            .arg(cajas.size())
            .arg(critica ? QStringLiteral("error") : QStringLiteral("aviso"));
    const ScriptedDialogs::Shown& caja = cajas.first();
    if (caja.underWaitCursor || caja.underWaitWindow)
        return QStringLiteral("mostrada bajo la espera: ") + caja.text;
    // A warning says it in the program's own words; the standard text is the log's.
    if (!critica && sucesos.lineas.size() != 1)
        return QStringLiteral("%1 líneas en el registro de sucesos en lugar de una").arg(sucesos.lineas.size());
    // The size checks above make sure there is a first line to take for a warning.
    const QString texto = critica ? caja.text : sucesos.lineas.first();
    const QString donde = rutina.isEmpty() ? QStringLiteral(" en Formulario ") + ventana
                                           : QStringLiteral(" en procedimiento %1 de Formulario %2").arg(rutina, ventana);
    // "Error 52 (Sin acceso) en Formulario Rodeos" matches with "Sin acceso" captured. The
    // window's name is escaped so that its signs count as plain text, and the dot takes line
    // breaks because a message may span several lines.
    const QRegularExpression forma(QStringLiteral("^Error -?\\d+ \\((.+)\\)") + QRegularExpression::escape(donde) +
                                   QLatin1Char('$'), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch())
        return QStringLiteral("fuera de la forma estándar: ") + texto;
    // The engine's own words come after the Spanish sentence, never first.
    static const QRegularExpression motorPrimero(
        QStringLiteral("^(no such |Table '|Unknown |Query execution|database |near \"|Lost connection)"));
    if (motorPrimero.match(m.captured(1)).hasMatch())
        return QStringLiteral("empieza con las palabras del motor: ") + texto;
    // This decides for a critical box; a warning's text was itself taken from the log.
    if (!sucesos.lineas.contains(texto))
        return QStringLiteral("sin su línea en el registro de sucesos: ") + texto;
    return {};
}

}  // namespace forrax::test
