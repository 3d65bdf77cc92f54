/*
 * Works out a herd's kilograms per head and in total from whichever figure is given, and words the
 * warning about herds saved without heads. Typed text passes through leerKg first, so unreadable
 * text ends as no value before any arithmetic. Results depend only on the arguments; nothing is
 * kept between calls.
 */
#include "outflows/ReglasEgresos.h"

#include "core/Formato.h"
#include "core/Redondeo.h"
#include "platform/base/AppError.h"

namespace forrax::outflows {

KgRodeo kgRodeo(double kgCab, qint64 cabezas)
{
    // The total comes from the rounded rate, so the two figures agree: 2.344 for 200 heads becomes
    // 2.34 and 468 kg, not 469.
    const double redondeado = core::redondear(kgCab, 2);
    return {redondeado, core::redondear(redondeado * double(cabezas), 0)};
}

namespace {

// The prompt and the cells of the herd list take a typed "." for the decimal separator.
std::optional<double> leerKg(const QString& tecleado)
{
    return core::leerNumeroTecleado(tecleado, core::MarcaTecleada::PuntoDecimal);
}

}  // namespace

std::optional<KgRodeo> porCabeza(const QString& tecleado, qint64 cabezas)
{
    const std::optional<double> kg = leerKg(tecleado);
    if (!kg)
        return std::nullopt;
    return kgRodeo(*kg, cabezas);
}

std::optional<KgRodeo> porTotal(const QString& tecleado, qint64 cabezas)
{
    const std::optional<double> kg = leerKg(tecleado);
    if (!kg)
        return std::nullopt;
    // Tested after the text, so an unreadable entry gives none even for a herd without heads.
    if (cabezas == 0)
        throw AppError(AppError::kDivisionByZero, QStringLiteral("División por cero"));
    // The typed total is kept, not rebuilt from the rate: 100 kg for 300 heads gives 0.33 per
    // head, though 0.33 times 300 is 99.
    const double kgTotal = core::redondear(*kg, 0);
    return KgRodeo{core::redondear(kgTotal / double(cabezas), 2), kgTotal};
}

std::optional<double> kgCabDeDescarga(double kgReal, double cabezas)
{
    if (cabezas == 0)
        return std::nullopt;
    return core::redondear(kgReal / cabezas, 2);
}

QString mensajeSinCabezas(const QStringList& rodeos)
{
    if (rodeos.size() == 1)
        return QStringLiteral("El rodeo %1 quedó guardado en este egreso con 0 cabezas: no se pueden calcular sus kg "
                              "por cabeza y no se marcó. Márquelo e ingrese sus kg por cabeza si debe seguir en el egreso.")
            .arg(rodeos.first());
    return QStringLiteral("Los rodeos %1 quedaron guardados en este egreso con 0 cabezas: no se pueden calcular sus kg "
                          "por cabeza y no se marcaron. Márquelos e ingrese sus kg por cabeza si deben seguir en el egreso.")
        .arg(rodeos.join(QStringLiteral(", ")));
}

}  // namespace forrax::outflows
