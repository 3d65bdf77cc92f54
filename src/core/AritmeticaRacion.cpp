/*
 * Turns ration lines into shares, as-fed kilograms and totals, and moves the water line to bring
 * the ration to a nominal dry matter. calcular recomputes the lines first, then hands them to
 * ajustarMsNominal, which recomputes them after each change of water. No state is shared: lines
 * travel by reference, and the functions that change them and can throw work on a copy moved back
 * at the end, so a failure leaves the caller's lines untouched.
 */
#include "core/AritmeticaRacion.h"

#include <algorithm>
#include <cmath>

#include "core/Redondeo.h"
#include "platform/base/AppError.h"

namespace forrax::core {

namespace {

constexpr int kDivisionPorCero = 11;

// A share in percent to three decimals; nothing of nothing is 0.
double porcentaje(double parte, double total)
{
    return total == 0 ? 0.0 : redondear(parte / total * 100, 3);
}

// Needs t.kgTc complete before the call. The total adds up rounded shares, so three equal lines
// give 3 * 33.333 = 99.999, not 100.
void repartirTalCual(QVector<LineaRacion>& lineas, TotalesRacion& t)
{
    t.porcTc = 0;
    for (LineaRacion& linea : lineas) {
        linea.porcTc = porcentaje(linea.kgTc, t.kgTc);
        t.porcTc += linea.porcTc;
    }
}

}  // namespace

bool esAgua(const LineaRacion& linea)
{
    return linea.idAlimento == kAguaRacion;
}

double kgTalCual(const LineaRacion& linea)
{
    if (esAgua(linea))
        return linea.kgTc;
    if (linea.ms == 0) {
        if (linea.kgMs == 0)
            return 0;
        throw AppError(kDivisionPorCero, QStringLiteral("División por cero"));
    }
    // 4.4 kg of dry matter at a fraction of 0.88 gives 5 kg as fed.
    return redondear(linea.kgMs / linea.ms, 3);
}

TotalesRacion sumar(const QVector<LineaRacion>& lineas)
{
    TotalesRacion t;
    for (const LineaRacion& linea : lineas) {
        t.kgMs += linea.kgMs;
        t.porcMs += linea.porcMs;
        t.kgTc += linea.kgTc;
        t.porcTc += linea.porcTc;
    }
    return t;
}

TotalesRacion recalcular(QVector<LineaRacion>& lineas)
{
    QVector<LineaRacion> nuevas = lineas;
    TotalesRacion t;
    // The dry-matter total comes first, since each share below divides by it.
    for (const LineaRacion& linea : nuevas)
        t.kgMs += linea.kgMs;
    for (LineaRacion& linea : nuevas) {
        // Water keeps the porcMs it holds and adds nothing to the total share.
        if (!esAgua(linea)) {
            linea.porcMs = porcentaje(linea.kgMs, t.kgMs);
            t.porcMs += linea.porcMs;
        }
        linea.kgTc = kgTalCual(linea);
        t.kgTc += linea.kgTc;
    }
    repartirTalCual(nuevas, t);
    lineas = std::move(nuevas);
    return t;
}

TotalesRacion repartir(QVector<LineaRacion>& lineas)
{
    TotalesRacion t;
    for (const LineaRacion& linea : lineas) {
        t.kgMs += linea.kgMs;
        t.kgTc += linea.kgTc;
    }
    for (LineaRacion& linea : lineas) {
        linea.porcMs = porcentaje(linea.kgMs, t.kgMs);
        t.porcMs += linea.porcMs;
    }
    repartirTalCual(lineas, t);
    return t;
}

std::optional<double> materiaSecaActual(const TotalesRacion& totales)
{
    if (totales.kgTc == 0)
        return std::nullopt;
    return redondear(totales.kgMs / totales.kgTc * 100, 2);
}

BalanceRacion ajustarMsNominal(QVector<LineaRacion>& lineas, double nominal)
{
    QVector<LineaRacion> nuevas = lineas;
    BalanceRacion b;
    // Each pass either ends or moves the water line; after a move the difference is below
    // 0.005 kg, and a water line held at 0 is not moved again, so this ends in two or three passes.
    for (;;) {
        // Summed again on each pass, so that the balance returned describes the lines after the
        // last move of water.
        b.totales = sumar(nuevas);
        b.msActual = materiaSecaActual(b.totales);
        if (!(nominal > 0 && b.totales.kgTc > 0))
            break;
        // 10 kg of dry matter at a nominal of 50 needs 10 / 50 * 100 = 20 kg as fed; with 18 kg
        // present, water takes 2 more.
        const double objetivo = redondear(b.totales.kgMs / nominal * 100, 5);
        const double diferencia = redondear(objetivo - b.totales.kgTc, 5);
        if (redondear(std::fabs(diferencia), 1) == 0) {
            b.alcanzaNominal = true;
            break;
        }
        const auto agua = std::find_if(nuevas.begin(), nuevas.end(), [](const LineaRacion& l) { return esAgua(l); });
        if (agua == nuevas.end())
            break;
        const double kilos = std::max(0.0, redondear(agua->kgTc + diferencia, 2));
        if (kilos == agua->kgTc)
            break;  // the water is at 0 and the nominal still cannot be met
        agua->kgTc = kilos;
        b.aguaCambiada = true;
        // Moving water changes the as-fed total, and with it the shares that divide by it.
        recalcular(nuevas);
    }
    lineas = std::move(nuevas);
    return b;
}

BalanceRacion calcular(QVector<LineaRacion>& lineas, double nominal)
{
    QVector<LineaRacion> nuevas = lineas;
    recalcular(nuevas);
    BalanceRacion b = ajustarMsNominal(nuevas, nominal);
    lineas = std::move(nuevas);
    return b;
}

}  // namespace forrax::core
