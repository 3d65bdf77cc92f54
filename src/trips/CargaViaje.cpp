/*
 * Works out a trip's kilograms from its herds, splits them over the ration's lines and finds the
 * herds planned above 100 %. Dry matter per head becomes a herd total in totalMsRodeo, which
 * calcularCarga turns into kilograms as fed; porcentajePorKg runs that same calculation to get
 * back from kilograms to a share. Separately, excedidos adds the new trip to the others and lets
 * restantes do the subtraction. Results depend on the arguments alone.
 */
#include "trips/CargaViaje.h"

#include <algorithm>
#include <cmath>

#include <QHash>

#include "core/Formato.h"
#include "core/Redondeo.h"

namespace forrax::trips {

double kgCabLectura(double kgcab, double porcLectura)
{
    return core::redondear(kgcab * porcLectura / 100, 2);
}

double totalMsRodeo(const RodeoCarga& rodeo)
{
    if (!rodeo.kgCab)
        return 0;
    // Kilograms per head are rounded before the multiplication: 150 heads at 8.456 give 150 x 8.46
    // = 1269, not 1268.
    return core::redondear(static_cast<double>(rodeo.cabezas) * core::redondear(*rodeo.kgCab, 2), 0);
}

std::optional<Carga> calcularCarga(std::optional<double> msRacion, const QVector<RodeoCarga>& tildados)
{
    Carga carga;
    // Tested before the ration, so that no herds give a zero load even without a ration.
    if (tildados.isEmpty())
        return carga;
    if (!msRacion || *msRacion == 0)
        return std::nullopt;
    for (const RodeoCarga& r : tildados) {
        if (!r.porc)
            return std::nullopt;
        // product first, then the division, as the herd list always worked it out
        const double kg = core::redondear(totalMsRodeo(r) * *r.porc / *msRacion, 0);
        // With 1269 kg of dry matter, a share of 50 and a ration at 45 %, this is 1269 x 50 / 45 =
        // 1410. The trip adds up the rounded figures, so it matches the herds' sum.
        carga.kgPorRodeo << kg;
        carga.kg += kg;
        carga.porc += *r.porc;
        carga.cabezas += r.cabezas;
    }
    return carga;
}

PorcentajeLeido porcentajeEnRango(double porc)
{
    if (porc < 0 || porc > 100)
        return {std::nullopt, kMensajePorcentajeFueraDeRango};
    return {porc, {}};
}

PorcentajeLeido porcentajePorKg(const RodeoCarga& rodeo, std::optional<double> msRacion, double kgDeseados)
{
    RodeoCarga r = rodeo;
    // The share needs a nonzero starting point to scale from. If 100 % loads 2820 kg, typing 705
    // gives 705 x 100 / 2820 = 25 %.
    if (!r.porc || *r.porc == 0)
        r.porc = 100.0;
    const std::optional<Carga> actual = calcularCarga(msRacion, {r});
    if (!actual)
        return {std::nullopt, kMensajeCalculo};
    const double kgActuales = actual->kgPorRodeo.front();
    // Zero kilograms cannot be divided by; the missing heads are reported ahead of a missing
    // reading.
    if (kgActuales == 0) {
        if (r.cabezas == 0)
            return {std::nullopt, kMensajeSinCabezas};
        return {std::nullopt, r.kgCab ? kMensajeCalculo : kMensajeSinEscenario};
    }
    return porcentajeEnRango(core::redondear(kgDeseados * *r.porc / kgActuales, 2));
}

bool pidePorcentaje(bool tildando, const RodeoCarga& rodeo)
{
    return tildando && !rodeo.porc;
}

PorcentajeLeido porcentajeRespondido(const std::optional<QString>& respuesta)
{
    if (!respuesta || respuesta->trimmed().isEmpty())
        return {};
    const std::optional<double> porc = core::leerNumeroTecleado(*respuesta);
    return porc ? porcentajeEnRango(*porc) : PorcentajeLeido{.noEsNumero = true};
}

QVector<AlimentoViaje> alimentosDelViaje(const QVector<LineaCarga>& lineas, double kgViaje, qint64 cabezas)
{
    // Fixed lines count in this weight too, so they lower the share of the others: 4 kg out of 20
    // is 20 %, or 1000 kg of a 5000 kg trip.
    double kgRacion = 0;
    for (const LineaCarga& l : lineas)
        kgRacion += l.kgTc;
    QVector<AlimentoViaje> alimentos;
    alimentos.reserve(lineas.size());
    for (const LineaCarga& l : lineas) {
        AlimentoViaje a{.idAlimento = l.idAlimento, .nombre = l.nombre, .ms = l.ms, .precio = l.precio,
                        .concentrado = l.concentrado};
        if (l.fijo) {
            a.kgTc = static_cast<double>(cabezas) * l.kgTc;
            a.porcCarga = kgViaje > 0 ? a.kgTc * 100 / kgViaje : 0;
        } else if (kgRacion > 0) {
            a.porcCarga = l.kgTc * 100 / kgRacion;
            a.kgTc = kgViaje * a.porcCarga / 100;
        }
        a.kgMs = a.kgTc * l.ms;
        alimentos << a;
    }
    return alimentos;
}

QVector<AlimentoViaje> alimentosEnEspera(QVector<LineaCarga> lineas, double kgViaje)
{
    // The lines are taken by value, so clearing the flag leaves the caller's untouched; with none
    // fixed, the 0 heads passed below are not used.
    for (LineaCarga& l : lineas)
        l.fijo = false;
    return alimentosDelViaje(lineas, kgViaje, 0);
}

double kgSobrante(const SobranteViaje& sobrante, double kgViaje, double msRacion)
{
    if (sobrante.ms == 0)
        return 0;
    return kgViaje * (msRacion / 100) / sobrante.ms * sobrante.porc / 100;
}

bool esLibre(double kgViaje)
{
    return std::trunc(kgViaje) == 0;
}

QVector<Restante> restantes(const QVector<Viaje>& guardados, const QVector<Viaje>& enEspera)
{
    QVector<Restante> lista;
    QHash<QPair<QString, QString>, int> indice;
    const auto sumar = [&](const QVector<Viaje>& viajes) {
        for (const Viaje& v : viajes)
            for (const DescargaViaje& d : v.descargas) {
                if (!d.rodeoExiste)
                    continue;
                // The index holds each pair's position in the list, which keeps the order first
                // met. Shares of 60 and 50 for one pair leave 100 - 60 - 50 = -10.
                const QPair<QString, QString> clave{d.idRodeo, v.escenario};
                const auto it = indice.constFind(clave);
                if (it != indice.cend()) {
                    lista[*it].porc -= d.porc;
                } else {
                    indice.insert(clave, lista.size());
                    lista << Restante{d.idRodeo, d.nombre, v.escenario, 100 - d.porc};
                }
            }
    };
    sumar(guardados);
    sumar(enEspera);
    return lista;
}

QVector<Restante> excedidos(const QVector<Viaje>& guardados, const QVector<Viaje>& enEspera, const Viaje& nuevo)
{
    constexpr double kCentesimo = 0.005;
    QVector<Restante> excedidos;
    for (const Restante& r : restantes(guardados, enEspera + QVector<Viaje>{nuevo})) {
        // A herd already above 100 % through other trips is left out unless the new trip unloads
        // to it under the same scenario.
        const bool delNuevo = r.escenario == nuevo.escenario &&
                              std::any_of(nuevo.descargas.begin(), nuevo.descargas.end(),
                                          [&r](const DescargaViaje& d) { return d.idRodeo == r.idRodeo; });
        if (delNuevo && r.porc < -kCentesimo)
            excedidos << r;
    }
    return excedidos;
}

QString preguntaExcedidos(const QVector<Restante>& excedidos)
{
    QString texto = QStringLiteral("Con este viaje, estos rodeos quedan planificados por encima del 100 %:\n");
    // What is left is negative here, so 100 less it gives the planned share: -10 shows as 110.
    for (const Restante& r : excedidos)
        texto += QStringLiteral("\n%1 (escenario %2): %3 %").arg(r.nombre, r.escenario, core::formatoNumero(100 - r.porc, 2));
    return texto + QStringLiteral("\n\n¿Desea continuar de todos modos?");
}

}  // namespace forrax::trips
