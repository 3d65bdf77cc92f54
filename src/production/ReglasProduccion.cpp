/*
 * Holds the rules of the milking entry grid and the chart's data, computed from the arguments
 * without touching the database. A typed text goes through cantidadTecleada, and conValor puts the
 * number in the herd's row. totalesOrdene, faltaParaGuardar and lineasDeRodeos then work on those
 * rows.
 */
#include "production/ReglasProduccion.h"

#include <algorithm>
#include <cmath>

#include "core/Formato.h"

namespace forrax::production {

CantidadOrdene cantidadTecleada(CeldaOrdene celda, const QString& texto)
{
    const std::optional<double> v = core::leerNumeroTecleado(texto.trimmed(), core::MarcaTecleada::PuntoDecimal);
    // Below 1e15 a double holds every whole number exactly, so llround cannot overflow and the
    // comparison below is reliable. Anything else yields 0, accepted. "12.5" gives 13 litres
    // rounded, but is refused as heads.
    if (!v || !std::isfinite(*v) || std::abs(*v) >= 1e15)
        return {};
    const qint64 entero = std::llround(*v);
    if (double(entero) == *v)
        return {entero, LecturaCantidad::Aceptada};
    if (celda == CeldaOrdene::Cabezas)
        return {0, LecturaCantidad::Rechazada};
    return {entero, LecturaCantidad::Redondeada};
}

QString avisoLitrosRedondeados(qint64 valor)
{
    return QStringLiteral("Los litros se registran en números enteros: se tomaron %1 litros.")
        .arg(core::formatoNumero(double(valor), 0));
}

RodeoOrdene conValor(RodeoOrdene rodeo, CeldaOrdene celda, qint64 valor)
{
    std::optional<qint64>& editada = celda == CeldaOrdene::Cabezas ? rodeo.cabezas : rodeo.litros;
    std::optional<qint64>& otra = celda == CeldaOrdene::Cabezas ? rodeo.litros : rodeo.cabezas;
    editada = valor;
    // A 0 counts as entered, so the row passes faltaParaGuardar and its line is stored.
    if (!otra)
        otra = 0;
    return rodeo;
}

TotalesOrdene totalesOrdene(const QVector<RodeoOrdene>& rodeos)
{
    TotalesOrdene t;
    for (const RodeoOrdene& r : rodeos) {
        t.cabezas += r.cabezas.value_or(0);
        t.litros += r.litros.value_or(0);
    }
    // The average is taken from the sums: 200 litres from 10 heads and 300 from 30 give 500 / 40 =
    // 12.5, not the 15 that averaging both herds would give.
    t.promedio = litrosPorCabeza(double(t.litros), double(t.cabezas));
    return t;
}

QVector<LineaOrdene> lineasDeRodeos(const QVector<RodeoOrdene>& rodeos)
{
    QVector<LineaOrdene> lineas;
    lineas.reserve(rodeos.size());
    for (const RodeoOrdene& r : rodeos)
        lineas.append({r.id, r.cabezas, r.litros});
    return lineas;
}

std::optional<QString> faltaParaGuardar(const QString& turno, const QVector<RodeoOrdene>& rodeos)
{
    if (turno.isEmpty())
        return QStringLiteral("El campo Turno no puede estar en blanco");
    if (std::none_of(rodeos.cbegin(), rodeos.cend(), [](const RodeoOrdene& r) { return r.cabezas || r.litros; }))
        return QStringLiteral("Ingrese las cabezas o los litros de algún rodeo antes de guardar el ordeñe.");
    return std::nullopt;
}

GraficoProduccion graficoProduccion(const QVector<DiaActividad>& dias)
{
    GraficoProduccion g;
    if (dias.isEmpty())
        return g;
    g.desde = dias.first().fecha;
    g.hasta = dias.last().fecha;
    // Both ends count, so the 3rd to the 7th make 5 slots. `dias` must come sorted by date, or the
    // index below could fall outside them.
    const qint64 n = g.desde.daysTo(g.hasta) + 1;
    for (const DiaActividad& d : dias) {
        auto s = std::find_if(g.series.begin(), g.series.end(),
                              [&d](const SerieProduccion& x) { return x.actividad == d.actividad; });
        if (s == g.series.end()) {
            g.series.append({d.actividad, QVector<std::optional<double>>(n)});
            s = g.series.end() - 1;
        }
        // With values at 0 and now at 3, slots 2 and 1 become 0 and the loop stops at the filled
        // slot 0.
        const qint64 dia = g.desde.daysTo(d.fecha);
        // The days before this one that had no milking of the activity show 0.
        for (qint64 k = dia - 1; k >= 0 && !s->valores[k]; --k)
            s->valores[k] = 0.0;
        s->valores[dia] = std::round(litrosPorCabeza(d.litros, double(d.cabezas)) * 10) / 10;
    }
    return g;
}

}  // namespace forrax::production
