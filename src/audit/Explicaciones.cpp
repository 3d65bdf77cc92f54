/*
 * Turns the origin code of a recorded event into the Spanish sentence shown to the user. The free
 * mode code is settled first because its text depends on the view; the other codes share one table
 * for all views. A code found in neither gives nullopt.
 */
#include "audit/Explicaciones.h"

namespace forrax::audit {

std::optional<QString> explicacionOrigen(Vista vista, const QString& codigo)
{
    // The free mode's text has always been spelt two ways, and the loads view has none.
    if (codigo == QLatin1String("L")) {
        if (vista == Vista::Cargas)
            return std::nullopt;
        return vista == Vista::Viajes ? QStringLiteral("El suceso fue grabado a través del ''MODO LIBRE''")
                                      : QStringLiteral("El suceso fue grabado a travez del ''MODO LIBRE''");
    }
    // The empty code is an entry in its own right, for events the tablet recorded by itself, and a
    // null QString matches it too.
    static const QList<std::pair<QString, QString>> textos{
        {QString(), QStringLiteral("El suceso fue generado por los procesos automaticos de la tablet")},
        {QStringLiteral("M"), QStringLiteral("El suceso fue grabado presionando el boton GRABAR por el operario")},
        {QStringLiteral("I"), QStringLiteral("El suceso fue grabado presionando el boton IGNORAR por el operario")},
        {QStringLiteral("X"), QStringLiteral("El Suceso fue Abortado por el Usuario")},
        {QStringLiteral("E"), QStringLiteral("Este rodeo fue quitado de la racion antes de preparar el viaje")},
        {QStringLiteral("S"), QStringLiteral("El suceso fue grabado presionando el boton GRABAR POR UN LAPSO DE 1 "
                                             "SEGUNDO, EL CUAL REGISTRA EL VALOR SUGERIDO por el operario")}};
    // The comparison is exact and case-sensitive, so "M" is found but "m" is not. The "modif" mark
    // of a desktop correction has no entry and gives nullopt.
    for (const auto& [texto, mensaje] : textos)
        if (texto == codigo)
            return mensaje;
    return std::nullopt;
}

}  // namespace forrax::audit
