#include "audit/Puntuacion.h"

#include <cmath>

#include "core/Calcular_Puntaje.h"
#include "core/Empresa.h"
#include "core/Redondeo.h"

namespace forrax::audit {

Umbrales umbralesEnVigor(const core::Empresa& empresa)
{
    if (!empresa.Mostrar_Alarma_Grafico)
        return {};
    return {empresa.Puntaje_Bien, empresa.Puntaje_Regular1, empresa.Puntaje_Regular2, empresa.Puntaje_Mal};
}

namespace {

// The score to the one decimal the grid shows. Away from a half, as nearly every score
// is, the tenths counted in binary give that decimal; near one only the shown text can
// tell which way it went (6.949999999999999 is 69.5 tenths in binary, yet shows "6.9").
double puntajeMostrado(double puntaje)
{
    const double decimas = puntaje * 10;
    if (std::fabs(decimas - std::floor(decimas) - 0.5) > 1e-6)
        return std::round(decimas) / 10;
    return core::redondear(puntaje, 1);
}

}  // namespace

Estado estadoDePuntaje(double puntaje, const Umbrales& umbrales)
{
    if (std::trunc(puntaje) == 0)
        return Estado::Mal;
    // The score exactly as the grid shows it, so that a row never shows one band's
    // score with another band's state.
    const double s = puntajeMostrado(puntaje);
    if (s >= umbrales.bien)
        return Estado::Bien;
    if (s >= umbrales.regular1 && s <= umbrales.regular2)
        return Estado::Regular;
    if (s <= umbrales.mal)
        return Estado::Mal;
    return Estado::Ninguno;
}

QString nombreEstado(Estado estado)
{
    switch (estado) {
        case Estado::Bien:
            return QStringLiteral("Bien");
        case Estado::Regular:
            return QStringLiteral("Regular");
        case Estado::Mal:
            return QStringLiteral("Mal");
        case Estado::Ninguno:
            break;
    }
    return {};
}

double puntajeCarga(double real, double sugerido, double rigurosidad)
{
    return core::Calcular_Puntaje(real, sugerido, true, rigurosidad).puntaje;
}

double puntajeDescarga(double real, double sugerido)
{
    return core::Calcular_Puntaje(real, sugerido, false, 0).puntaje;
}

double diferenciaKg(double real, double sugerido)
{
    return std::round(real - sugerido);
}

double diferenciaPorcentual(double real, double sugerido)
{
    return sugerido > 0 ? diferenciaKg(real, sugerido) / sugerido * 100 : 0;
}

int iconoOrigen(const QString& codigo)
{
    static const QList<std::pair<QString, int>> iconos{
        {QStringLiteral("M"), 10}, {QStringLiteral("L"), 13}, {QStringLiteral("S"), 11},   {QStringLiteral("I"), 12},
        {QStringLiteral("X"), 14}, {QStringLiteral("E"), 15}, {QStringLiteral("modif"), 2}};
    for (const auto& [texto, icono] : iconos)
        if (texto == codigo)
            return icono;
    return 9;
}

}  // namespace forrax::audit
