/*
 * Turns audited kilograms into the data of a comparison chart, without drawing anything. The
 * totalesPorDia overloads reduce trips, loads, unloads or grid groups to one TotalDia per date
 * through a shared summing template. graficoPorDia spreads those totals over a date range, while
 * graficoPorGrupo takes the groups directly. Both start from the same empty chart and append one
 * label and one entry per series for a point, so labels and values stay aligned by index.
 */
#include "audit/GraficoAuditoria.h"

#include <array>

#include <QMap>

#include "core/Formato.h"
#include "core/Redondeo.h"
#include "platform/db/Recordset.h"

namespace forrax::audit {

namespace {

// Reads the date from the row itself, so `cifras` may leave `dia` unset in what it returns. The
// map creates a zeroed total the first time a date is seen and keeps its keys sorted, which is why
// the result comes out in date order whatever the order of `filas`.
template <typename Fila, typename Cifras>
QVector<TotalDia> sumarPorDia(const QVector<Fila>& filas, Cifras cifras)
{
    QMap<QDate, TotalDia> porDia;
    for (const Fila& f : filas) {
        TotalDia& t = porDia[f.fecha];
        t.dia = f.fecha;
        const TotalDia c = cifras(f);
        t.prescriptos += c.prescriptos;
        t.segundo += c.segundo;
        t.tercero += c.tercero;
    }
    return QVector<TotalDia>(porDia.cbegin(), porDia.cend());
}

// The chart's title and its three series, still without values.
DatosGrafico graficoVacio(Vista vista, const QString& tituloEjeX, const QStringList& filtros)
{
    DatosGrafico g;
    g.titulo = tituloGrafico(filtros);
    g.tituloEjeX = tituloEjeX;
    const bool viajes = vista == Vista::Viajes;
    g.series = {{QStringLiteral("Kg Prescriptos"), 0x0000FF, {}},
                {viajes ? QStringLiteral("Kg Carga") : QStringLiteral("Kg Sugeridos"), 0xFF0000, {}},
                {viajes ? QStringLiteral("Kg Descarga") : QStringLiteral("Kg Reales"), 0x00FF00, {}}};
    return g;
}

using Cifras = std::array<double, 3>;

// A point of each series, in whole kilograms as the totals show them, or none.
void agregarPunto(DatosGrafico& g, const std::optional<Cifras>& cifras)
{
    // A missing point is still appended to all three series; skipping it would shift later values
    // under the wrong labels.
    for (int s = 0; s < 3; ++s)
        g.series[s].valores.append(cifras ? std::optional<double>(core::redondear((*cifras)[s], 0)) : std::nullopt);
}

}  // namespace

QVector<TotalDia> totalesPorDia(const QVector<ViajeAuditado>& viajes)
{
    return sumarPorDia(viajes, [](const ViajeAuditado& v) {
        return TotalDia{{}, db::comoNumero(v.kgTotPres), v.kgCargados, v.kgDescargados};
    });
}

QVector<TotalDia> totalesPorDia(const QVector<CargaAuditada>& cargas)
{
    return sumarPorDia(cargas, [](const CargaAuditada& c) {
        return TotalDia{{}, db::comoNumero(c.kgPrescriptos), c.kgSug, c.kgReal};
    });
}

QVector<TotalDia> totalesPorDia(const QVector<DescargaAuditada>& descargas)
{
    return sumarPorDia(descargas, [](const DescargaAuditada& d) {
        return TotalDia{{}, db::comoNumero(d.kgPrescriptos), d.kgSug, d.kgReal};
    });
}

QVector<TotalDia> totalesPorDia(const QVector<TotalGrupo>& grupos)
{
    return sumarPorDia(grupos, [](const TotalGrupo& g) { return TotalDia{{}, g.prescriptos, g.segundo, g.tercero}; });
}

QString tituloGrafico(const QStringList& filtros)
{
    QString titulo = QStringLiteral("Comparativo por: ");
    bool alguno = false;
    for (const QString& filtro : filtros) {
        if (filtro.isEmpty() || filtro == QLatin1String("Todos..."))
            continue;
        titulo += QStringLiteral(" - ") + filtro;
        alguno = true;
    }
    return alguno ? titulo : QStringLiteral("Comparativo");
}

DatosGrafico graficoPorDia(const QDate& desde, const QDate& hasta, Vista vista,
                           const QVector<TotalDia>& totales, const QStringList& filtros)
{
    DatosGrafico g = graficoVacio(vista, QStringLiteral("Fecha"), filtros);
    QMap<QDate, TotalDia> porDia;
    // A repeated day replaces the earlier one here instead of adding to it, so `totales` must
    // already hold one entry per day.
    for (const TotalDia& t : totales)
        if (t.dia >= desde && t.dia <= hasta)
            porDia.insert(t.dia, t);
    // With days 1 to 5 and totals on 1 and 3, day 2 gets zeros and days 4 and 5 get no value.
    // Without totals, the day before `desde` makes all the points empty.
    const QDate ultimo = porDia.isEmpty() ? desde.addDays(-1) : porDia.lastKey();
    for (QDate d = desde; d <= hasta; d = d.addDays(1)) {
        g.dias.append(d);
        g.etiquetas.append(core::formatoFecha(d));
        const TotalDia t = porDia.value(d);
        agregarPunto(g, d <= ultimo ? std::optional(Cifras{t.prescriptos, t.segundo, t.tercero}) : std::nullopt);
    }
    return g;
}

DatosGrafico graficoPorGrupo(Vista vista, const QString& tituloEjeX, const QVector<TotalGrupo>& grupos,
                             const QStringList& filtros)
{
    DatosGrafico g = graficoVacio(vista, tituloEjeX, filtros);
    for (const TotalGrupo& t : grupos) {
        g.etiquetas.append(t.etiqueta);
        agregarPunto(g, Cifras{t.prescriptos, t.segundo, t.tercero});
    }
    return g;
}

QString textoPunto(const QString& serie, const QString& etiqueta, double valor)
{
    // The three texts go in with a single arg call, so a "%1" inside a series name or label is not
    // substituted again.
    return QStringLiteral("[%1] Día %2: %3").arg(serie, etiqueta, core::Format(valor, QStringLiteral("#,##0")));
}

}  // namespace forrax::audit
