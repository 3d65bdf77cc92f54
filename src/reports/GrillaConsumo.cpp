/*
 * Lays out the consumption per herd and day, for the grid and for an export table. filaDia works
 * out a day's row for both, so their figures agree for the same view; filasConsumo keeps the cells
 * with their texts, while tablaExportacion takes just the values. The feed columns follow the
 * order of `consumo.alimentos` in the headings and in the rows alike.
 */
#include "reports/GrillaConsumo.h"

#include <optional>

#include "core/Formato.h"
#include "platform/db/Recordset.h"

namespace forrax::reports {

namespace {

// A missing value gives an empty cell, which is not the same as 0. The value keeps its full
// precision; only the text is rounded.
Celda numero(std::optional<double> valor, int decimales, const QString& sufijo = {})
{
    if (!valor)
        return {};
    return {*valor, core::formatoNumero(*valor, decimales) + sufijo};
}

QVector<Celda> filaDia(const QString& rodeo, const DiaConsumo& dia, const QStringList& alimentos,
                              VistaConsumo vista)
{
    using namespace col_consumo;
    QVector<Celda> fila(PrimerAlimento + alimentos.size());
    fila[Corral] = {rodeo, rodeo};
    fila[Fecha] = {dia.fecha, core::formatoFecha(dia.fecha)};
    fila[Cabezas] = numero(dia.cabezas, 0);
    const double promedio = promedioProduccion(dia.produccion, dia.cabezas);
    fila[Promedio] = numero(promedio, 1);
    // Figures per head can be missing. The conversion is worked out only when `ms` exists, so its
    // cell stays empty whenever KgsMs does.
    const std::optional<double> tc = porCabeza(dia.totalKilos, dia.cabezas);
    const std::optional<double> ms = porCabeza(dia.totalKilosMs, dia.cabezas);
    fila[KgsTc] = numero(tc, 1);
    fila[KgsMs] = numero(ms, 1);
    fila[PorcMs] = numero(porcentajeMs(dia.totalKilos, dia.totalKilosMs), 1, QStringLiteral(" %"));
    fila[Conversion] = numero(ms ? conversion(promedio, *ms) : std::nullopt, 3);
    for (int i = 0; i < alimentos.size(); ++i) {
        const QString& a = alimentos.at(i);
        // A feed the day does not list leaves its cell empty instead of showing 0. Only these feed
        // cells depend on `vista`.
        if (dia.kilos.contains(a))
            fila[PrimerAlimento + i] = numero(celdaAlimento(dia.kilos.value(a), dia.kilosMs.value(a), dia.cabezas, vista), 1);
    }
    return fila;
}

}  // namespace

QStringList titulosConsumo(const ConsumoPorRodeo& consumo)
{
    return QStringList{QStringLiteral("Corral"),     QStringLiteral("Fecha"),      QStringLiteral("Cabezas"),
                       QStringLiteral("Promedio"),   QStringLiteral("Kgs TC/cab"), QStringLiteral("Kgs MS/cab"),
                       QStringLiteral("% MS TMR"),   QStringLiteral("CONVERSION")} +
           consumo.alimentos;
}

QVector<QVector<Celda>> filasConsumo(const ConsumoPorRodeo& consumo, VistaConsumo vista)
{
    QVector<QVector<Celda>> filas;
    for (const RodeoConsumo& r : consumo.rodeos)
        for (const DiaConsumo& dia : r.dias)
            filas.append(filaDia(r.rodeo, dia, consumo.alimentos, vista));
    return filas;
}

db::Recordset tablaExportacion(const ConsumoPorRodeo& consumo, VistaConsumo vista)
{
    const QStringList titulos = titulosConsumo(consumo);
    // One flat list, row after row, so each row must add exactly as many values as there are
    // headings. With 3 feeds that is 11: a herd row is its name and 10 empties, a day row one
    // empty and 10 values. One value too many or too few would shift everything after it.
    std::vector<QVariant> valores;
    for (const RodeoConsumo& r : consumo.rodeos) {
        valores.push_back(r.rodeo);
        valores.insert(valores.end(), titulos.size() - 1, QVariant());
        for (const DiaConsumo& dia : r.dias) {
            const QVector<Celda> fila = filaDia(r.rodeo, dia, consumo.alimentos, vista);
            valores.push_back(QVariant());
            for (int i = col_consumo::Fecha; i < fila.size(); ++i)
                valores.push_back(fila[i].valor);
        }
    }
    return db::Recordset(titulos, std::move(valores));
}

}  // namespace forrax::reports
