/*
 * Works out, on data already in memory, whether an edited herd can be saved and what the save
 * changes in the trip tables. motivoParaNoGuardar gives the first reason to refuse, and
 * planGuardado turns the distribution rows into a plan of trip ids and row indexes without writing
 * anything itself. Both rely on seGuarda, so a row's kilograms must be up to date before either is
 * called. The plan is built in two passes over the rows, first the trips the herd keeps and then
 * the rows still without one, with the removal of old unloads in between.
 */
#include "herds/GuardadoRodeo.h"

#include <algorithm>

#include <QHash>
#include <QSet>

#include "core/Redondeo.h"

namespace forrax::herds {

namespace {

bool mismoViaje(const ViajePlaneado& v, const FilaDistribucion& f)
{
    return v.hora == f.hora && v.receta == f.receta && v.turno == f.turno && v.escenario == f.escenario;
}

// The trips the herd unloads from, and how many unloads every trip has.
struct Ocupacion {
    QSet<qint64> delRodeo;
    QHash<qint64, int> descargas;
};

Ocupacion ocupacion(const QString& rodeo, const TablasViajes& tablas)
{
    Ocupacion o;
    for (const DescargaPlaneada& d : tablas.descargas) {
        ++o.descargas[d.idVia];
        if (d.rodeo == rodeo)
            o.delRodeo.insert(d.idVia);
    }
    return o;
}

}  // namespace

double kgFinal(const LecturaRodeo& lectura)
{
    return lectura.kgcab * lectura.porc / 100;
}

double kgTotales(double cabezas, double kgFinalCabeza, double porc, double msReceta)
{
    if (msReceta <= 0)
        return 0;
    // Both porc and msReceta are percentages, so their hundreds cancel out. With 100 heads at 9.5
    // kg, a 40 % share and a ration of 50 % dry matter, this gives 950 * 40 / 50 = 760 kg as fed.
    return core::redondear(cabezas * kgFinalCabeza, 2) * porc / msReceta;
}

double porcentajeParaKg(double porc, double kg, double kgDeseados)
{
    return kg != 0 ? porc * kgDeseados / kg : porc;
}

bool seGuarda(const FilaDistribucion& fila)
{
    // A share of 0 counts as present here; it is the kilograms that then rule the row out.
    return fila.porc.has_value() && fila.kg != 0;
}

QString filaPerdida(const FilaDistribucion& fila)
{
    const QString cual = fila.hora.isEmpty() ? QStringLiteral("Una distribucion de alimentos")
                                             : QStringLiteral("La distribucion de alimentos de las ") + fila.hora;
    // The second message is only true for a row that has a share, so the missing share is tested
    // first. Callers are expected to have found seGuarda false.
    if (!fila.porc)
        return cual + QStringLiteral(" no tiene % Receta, no se guardaran los cambios");
    return cual + QStringLiteral(" da 0 Kg Totales (revise las cabezas y la lectura de comederos de su escenario), "
                                 "no se guardaran los cambios");
}

std::optional<QString> motivoDelRegistro(const RodeoEditado& rodeo)
{
    if (rodeo.descripcion.trimmed().isEmpty())
        return QStringLiteral("El campo Descripcion no puede ser nulo");
    if (rodeo.id.trimmed().isEmpty())
        return QStringLiteral("El campo id Corral no puede ser nulo");
    if (rodeo.idCategoria == 0)
        return QStringLiteral("Seleccione una categoria");
    return std::nullopt;
}

std::optional<QString> motivoParaNoGuardar(const RodeoEditado& rodeo)
{
    if (auto motivo = motivoDelRegistro(rodeo))
        return motivo;
    if (rodeo.cabezas < 0)
        return QString::fromUtf8(kCabezasFueraDeRango);
    if (rodeo.prioridad < 1 || rodeo.prioridad > 32767)
        return QString::fromUtf8(kPrioridadFueraDeRango);
    for (const FilaDistribucion& f : rodeo.distribucion) {
        // A new row the user began but that would not be written would be lost without a word.
        const bool comenzada = f.porc.has_value() || f.escenario != 0 || f.receta != 0;
        // A stored row that will not be written passes here without complaint; planGuardado lists
        // it in filasPerdidas if it was changed.
        if (!seGuarda(f) && !(f.idVia == 0 && comenzada))
            continue;
        if (f.escenario == 0)
            return QStringLiteral("No selecciono escenario para una distribucion de alimentos, no se guardaran los cambios");
        if (f.receta == 0)
            return QStringLiteral("No selecciono Receta para una distribucion de alimentos, no se guardaran los cambios");
        if (!seGuarda(f))
            return filaPerdida(f);
    }
    return std::nullopt;
}

PlanGuardado planGuardado(const RodeoEditado& rodeo, const TablasViajes& tablas)
{
    Ocupacion o = ocupacion(rodeo.id, tablas);
    const QVector<FilaDistribucion>& filas = rodeo.distribucion;
    PlanGuardado plan;
    // 0 means that no existing trip has been found yet; the second pass over the rows relies on it
    // to pick the ones still to place.
    plan.destino.fill(0, filas.size());

    // Trips the herd keeps: named by a row, saved or not, whose trip is still the one it wants.
    QSet<qint64> usados;
    for (int i = 0; i < filas.size(); ++i) {
        const FilaDistribucion& f = filas[i];
        // A trip can be kept by one row only. A second row naming the same trip falls through to
        // the second pass, where it joins another trip or gets a new one.
        if (f.idVia == 0 || !o.delRodeo.contains(f.idVia) || usados.contains(f.idVia))
            continue;
        const auto viaje = std::find_if(tablas.viajes.cbegin(), tablas.viajes.cend(),
                                        [&](const ViajePlaneado& v) { return v.id == f.idVia; });
        if (!seGuarda(f)) {
            // An unsaved row keeps its unload as stored; a change made to it would be lost.
            const auto descarga = std::find_if(tablas.descargas.cbegin(), tablas.descargas.cend(),
                                               [&](const DescargaPlaneada& d) {
                                                   return d.idVia == f.idVia && d.rodeo == rodeo.id;
                                               });
            // Shares are compared to two decimals, so 33.333 against a stored 33.33 is no change.
            // A row without a share is reported only when its trip data differ.
            if ((viaje != tablas.viajes.cend() && !mismoViaje(*viaje, f)) ||
                (f.porc && descarga != tablas.descargas.cend() &&
                 core::redondear(*f.porc, 2) != core::redondear(descarga->porc, 2)))
                plan.filasPerdidas.push_back(i);
            // Marking the trip as used keeps its unload out of descargasQuitadas, and with no
            // entry in porcentajes the stored share is not rewritten.
            usados.insert(f.idVia);
            plan.destino[i] = f.idVia;
        } else if (viaje != tablas.viajes.cend() && mismoViaje(*viaje, f)) {
            usados.insert(f.idVia);
            plan.destino[i] = f.idVia;
            plan.porcentajes.push_back({f.idVia, i});
        }
    }
    // Every other unload of the herd goes; a trip it leaves without unloads is emptied by this save.
    QSet<qint64> vaciados;
    for (qint64 idVia : std::as_const(o.delRodeo)) {
        if (usados.contains(idVia))
            continue;
        plan.descargasQuitadas.push_back(idVia);
        // A trip with two unloads drops to 1 and stays for the other herd; one with a single
        // unload drops to 0 and is emptied.
        if (--o.descargas[idVia] == 0)
            vaciados.insert(idVia);
    }
    // QSet iterates in no fixed order; sorting makes the same input give the same plan.
    std::sort(plan.descargasQuitadas.begin(), plan.descargasQuitadas.end());

    for (int i = 0; i < filas.size(); ++i) {
        const FilaDistribucion& f = filas[i];
        if (!seGuarda(f) || plan.destino[i] != 0)
            continue;
        // Trips emptied above are not candidates, free ones included. Marking the chosen trip as
        // used sends a second row with the same four values to a different trip.
        const auto compartido = std::find_if(tablas.viajes.cbegin(), tablas.viajes.cend(), [&](const ViajePlaneado& v) {
            return mismoViaje(v, f) && !usados.contains(v.id) && !vaciados.contains(v.id);
        });
        if (compartido != tablas.viajes.cend()) {
            usados.insert(compartido->id);
            plan.destino[i] = compartido->id;
            plan.descargasNuevas.push_back({compartido->id, i});
            continue;
        }
        // The leftovers planned on the trip this row left behind go with it to its new trip.
        const qint64 anterior = f.idVia != 0 && vaciados.contains(f.idVia) ? f.idVia : 0;
        plan.viajesNuevos.push_back({i, anterior});
    }

    for (const ViajePlaneado& v : tablas.viajes)
        if (vaciados.contains(v.id) && !v.libre)
            plan.viajesVaciados.push_back(v.id);
    return plan;
}

}  // namespace forrax::herds
