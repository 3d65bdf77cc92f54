/*
 * Builds the trip sheet in memory and sums it up by herd. Feeds get their columns as they are met,
 * so the first pass over the trips leaves rows of different lengths, and a second pass brings them
 * to full width and adds up the day. `totalesPorRodeo` relies on that equal width when it reads a
 * finished sheet.
 */
#include "trips/PlanillaViajes.h"

#include <QHash>

#include "core/Formato.h"
#include "core/Redondeo.h"

namespace forrax::trips {

namespace {

// A herd's whole kilograms of a feed: the feed's whole kilograms times its share, halves to even.
double parteDe(double kgAlimento, double porcRodeo)
{
    // Rounds twice: 100.5 kg at 25 % becomes 100 and then 25, while 50 kg at 25 % gives 12.5 and
    // so 12.
    return double(core::enteroBancario(double(core::enteroBancario(kgAlimento)) * porcRodeo / 100));
}

}  // namespace

PlanillaViajes planillaViajes(const QVector<Viaje>& viajes)
{
    PlanillaViajes p;
    QHash<qint64, int> columna;  // feed id -> its column
    for (const Viaje& v : viajes) {
        ViajePlanilla fila{v.hora.toString(QStringLiteral("HH:mm")), v.receta, v.escenario, v.kg, {}, {}};
        for (const AlimentoViaje& a : v.alimentos) {
            if (!columna.contains(a.idAlimento)) {
                columna.insert(a.idAlimento, p.alimentos.size());
                p.alimentos << a.nombre;
            }
            const int c = columna.value(a.idAlimento);
            fila.porAlimento.resize(p.alimentos.size());
            // Adds instead of assigning, so a feed that appears twice in a trip is summed. A feed
            // the trip does not load stays without a value, which is not the same as 0.
            fila.porAlimento[c] = fila.porAlimento[c].value_or(0) + a.kgTc;
        }
        fila.porAlimento.resize(p.alimentos.size());
        const double kgViaje = double(core::enteroBancario(v.kg));
        for (const DescargaViaje& d : v.descargas) {
            if (!descargaHoy(d))
                continue;
            // a trip of no whole kilograms gives its herds no part of it
            const double parte = kgViaje > 0 ? d.kgTc * 100 / kgViaje : 0;
            // `parte` is a percentage: 250 kg of a trip of 999.6, rounded to 1000, is 25. The row
            // keeps the unload's kilograms unrounded.
            RodeoPlanilla r{d.cabezas, d.nombre, d.kgTc, {}};
            for (const std::optional<double>& kg : fila.porAlimento)
                r.porAlimento << (kg ? std::optional<double>(parteDe(*kg, parte)) : std::nullopt);
            fila.rodeos << r;
        }
        p.viajes << fila;
    }
    // Only now is the number of feeds final. The totals add the kilograms as loaded, not the
    // rounded parts of the herds.
    p.totales.fill(0, p.alimentos.size());
    for (ViajePlanilla& v : p.viajes) {
        v.porAlimento.resize(p.alimentos.size());
        for (RodeoPlanilla& r : v.rodeos)
            r.porAlimento.resize(p.alimentos.size());
        for (int c = 0; c < p.alimentos.size(); ++c)
            p.totales[c] += v.porAlimento[c].value_or(0);
    }
    return p;
}

QVector<TotalRodeo> totalesPorRodeo(const PlanillaViajes& p)
{
    QVector<TotalRodeo> totales;
    // Herds are matched by name, as the sheet's rows carry no id.
    QHash<QString, int> indice;
    QVector<QVector<double>> sumas;
    for (const ViajePlanilla& v : p.viajes)
        for (const RodeoPlanilla& r : v.rodeos) {
            if (!indice.contains(r.nombre)) {
                indice.insert(r.nombre, totales.size());
                totales << TotalRodeo{r.nombre, r.cabezas, {}, 0};
                sumas << QVector<double>(p.alimentos.size(), 0);
            }
            // Taken after the append above, which may move the elements of `sumas`.
            QVector<double>& suma = sumas[indice.value(r.nombre)];
            for (int c = 0; c < p.alimentos.size(); ++c)
                suma[c] += r.porAlimento[c].value_or(0);
        }
    for (int i = 0; i < totales.size(); ++i) {
        TotalRodeo& t = totales[i];
        for (double kg : sumas[i]) {
            const double porCabeza = t.cabezas > 0 ? core::redondear(kg / double(t.cabezas), 2) : 0;
            t.porCabeza << porCabeza;
            // Adds the rounded figure so that the total agrees with the columns shown: 250 kg for
            // 120 heads counts as 2.08. The rounding after the loop removes the binary residue of
            // the sum.
            t.total += porCabeza;
        }
        t.total = core::redondear(t.total, 2);
    }
    return totales;
}

}  // namespace forrax::trips
