#include "stock/ReglasProyeccion.h"

#include <cmath>

#include "core/Empresa.h"
#include "core/Redondeo.h"

namespace forrax::stock {

namespace {
// The program's own rule: a month of stock or less is very low.
constexpr qint64 kDiasMuyBajo = 30;
// The program's own rule: under a fifth more than a day's use is short.
constexpr double kMargen = 0.2;

// Days of stock as a number, for the limits given in days; a stock without use lasts for ever.
double diasDeStock(double v, double x)
{
    return x > 0 ? v / x : HUGE_VAL;
}
}  // namespace

LimitesAlarma limitesAlarma(const core::Empresa& empresa)
{
    return {empresa.Alarma_Stock_Predet, empresa.Dias_Sin_Stock, empresa.Dias_Stock_Muy_Bajo, empresa.Dias_Stock_Bajo,
            empresa.Dias_Stock_OK};
}

bool fechaProyeccionAceptada(const QDate& fecha, const QDate& hoy)
{
    return fecha >= hoy;
}

double Dias_Proyeccion(const QDate& fecha, const QDate& hoy)
{
    return double(hoy.daysTo(fecha) + 1);
}

quint32 colorStock(double v, double x, const LimitesAlarma& limites)
{
    if (limites.predeterminados) {
        // The limits count days of stock, so the kilograms are turned into days first.
        const double dias = diasDeStock(v, x);
        if (v <= 0 || dias <= limites.sinStock)
            return kRojo;
        if (dias <= limites.muyBajo)
            return kNaranja;
        if (dias < limites.ok)
            return kOliva;
        return kVerde;
    }
    if (v > 0 && v < x)
        return kNaranja;
    if (v <= 0)
        return kRojo;
    if (v < std::trunc(x * kMargen + x))
        return kOliva;
    return kVerde;
}

Proyeccion proyectarFila(double stock, double consumoDiario, double diasProyeccion, const LimitesAlarma& limites)
{
    Proyeccion p;
    p.stock = stock;
    p.consumoProyectado = core::redondear(consumoDiario * diasProyeccion, 0);
    p.stockProyectado = stock - p.consumoProyectado;
    p.colorStock = colorStock(stock, consumoDiario, limites);
    p.colorProyectado = colorStock(p.stockProyectado, consumoDiario, limites);

    // The stock as shown, in whole kilograms.
    const double mostrado = core::redondear(stock, 0);
    const bool sinStock = mostrado <= 0 ||
                          (limites.predeterminados && diasDeStock(mostrado, consumoDiario) <= limites.sinStock);
    if (sinStock) {
        p.textoDias = QStringLiteral("Sin Stock");
        p.colorDias = kRojo;
    } else if (consumoDiario <= 0) {
        p.textoDias = QStringLiteral("Sin Consumo");
        p.colorDias = kVerde;
    } else {
        p.dias = qint64(core::redondear(mostrado / consumoDiario, 0));
        p.textoDias = QString::number(*p.dias) + QStringLiteral(" Días");
        p.colorDias = kNegro;
    }
    p.nivel = sinStock ? kSinStock : consumoDiario <= 0 ? kSuficiente : nivelAlarma(p.dias, limites);
    return p;
}

int nivelAlarma(std::optional<qint64> dias, const LimitesAlarma& limites)
{
    if (!dias)
        return kSinStock;
    const double n = double(*dias);
    if (!limites.predeterminados)
        return *dias <= kDiasMuyBajo ? kMuyBajo : kSuficiente;
    if (n <= limites.sinStock)
        return kSinStock;
    if (n <= limites.muyBajo)
        return kMuyBajo;
    if (n <= limites.bajo)
        return kBajo;
    if (n >= limites.ok)
        return kSuficiente;
    return kBajo;
}

bool ocultaEnAlarma(const QString& alimento, const LimitesAlarma& limites)
{
    return limites.predeterminados && alimento == QStringLiteral("Agua");
}

}  // namespace forrax::stock
