/*
 * Turns a stored report option into the form the designer edits, and the edited form back into a
 * definition to store. On the way in, fresh lists are built from the query's columns and the
 * stored chart, totals and grouping are laid over them by column name, so a stored row whose
 * column is gone finds nothing to mark. When the query cannot give the columns, their names are
 * gathered from the stored rows instead. On the way out the lists are written as rows again.
 */
#include "report_designer/EdicionReporte.h"

#include <algorithm>

namespace forrax::report_designer {

namespace {

const QString kEjeX = QStringLiteral("X");
const QString kEjeY = QStringLiteral("Y");
const QString kAgrupa = QStringLiteral("agrupa");

ListasOpcion listasGuardadas(const OpcionReporte& o, const QStringList& columnas)
{
    ListasOpcion l = listasDeColumnas(columnas);
    for (const FilaGrafico& g : o.grafico) {
        // The chart type is repeated on the chart rows, so the last non-empty one decides.
        if (!g.tipoGrafico.isEmpty())
            l.tipoGrafico = g.tipoGrafico;
        // A stored X column that is missing or is a value column leaves the choice made by
        // listasDeColumnas.
        if (g.eje == kEjeX && columnas.contains(g.campo) && !esColumnaDeValor(g.campo))
            l.columnaX = g.campo;
        for (FilaTotales& t : l.totales)
            if (g.eje == kEjeY && t.campo == g.campo)
                t.serie = true;
    }
    for (const FilaTotaliza& s : o.totaliza)
        for (FilaTotales& t : l.totales)
            if (t.campo == s.campo)
                t.calculo = s.operacion;
    for (const FilaAgrupa& a : o.agrupa)
        for (ColumnaAgrupa& c : l.agrupa)
            if (c.campo == a.campo) {
                // The stored operation is either the grouping mark or the column's calculation,
                // and a single marked column turns grouping on.
                c.agrupa = a.operacion == kAgrupa;
                c.operacion = c.agrupa ? QString() : a.operacion;
                l.agrupar = l.agrupar || c.agrupa;
            }
    return l;
}

}  // namespace

QStringList columnasGuardadas(const OpcionReporte& o)
{
    QStringList columnas;
    for (const FilaAgrupa& a : o.agrupa)
        columnas << a.campo;
    if (!columnas.isEmpty())
        return columnas;
    for (const FilaGrafico& g : o.grafico)
        if (g.eje == kEjeX)
            columnas << g.campo;
    std::vector<FilaTotaliza> totales = o.totaliza;
    // Ascending order keeps a later insert from shifting an earlier one. With X column Mes, Costo
    // at 2 and Venta at 1, the result is Mes, Venta, Costo; a position past the end is clamped to
    // it.
    std::stable_sort(totales.begin(), totales.end(), [](const FilaTotaliza& a, const FilaTotaliza& b) { return a.idCampo < b.idCampo; });
    for (const FilaTotaliza& t : totales)
        if (!columnas.contains(t.campo))
            columnas.insert(qBound(0, t.idCampo, int(columnas.size())), t.campo);
    return columnas;
}

OpcionEditada opcionParaEditar(const OpcionReporte& o, const QStringList& columnas)
{
    OpcionEditada e;
    e.nombre = o.nombre;
    e.sql = o.sql;
    e.subSql = o.subSql;
    for (int n = 0; n < kFiltrosPorOpcion; ++n) {
        const FiltroOpcion& f = o.filtros[std::size_t(n)];
        e.filtros[n] = {f.nombre, f.tipo, f.reemplazo, f.sql, QString::number(n + 1)};
    }
    e.listas = listasGuardadas(o, columnas);
    return e;
}

DefinicionReporte definicionEditada(const QString& nombre, int icono, const OpcionesEditadas& opciones)
{
    DefinicionReporte d;
    d.nombre = nombre;
    d.icono = icono;
    for (std::size_t i = 0; i < opciones.size(); ++i) {
        const OpcionEditada& e = opciones[i];
        OpcionReporte& o = d.opciones[i];
        o.guardada = !e.sql.isEmpty();
        if (o.guardada) {
            o.nombre = e.nombre;
            o.sql = e.sql;
            o.subSql = e.subSql;
            // The shown rows may be fewer than the slots; slots past their end keep their
            // defaults.
            for (int j = 0; j < e.filtros.size() && j < kFiltrosPorOpcion; ++j)
                o.filtros[std::size_t(j)] = {e.filtros[j].nombre, e.filtros[j].tipo, e.filtros[j].reemplazo, e.filtros[j].sql};
        }
        const ListasOpcion& l = e.listas;
        if (!l.columnaX.isEmpty())
            o.grafico.push_back({l.tipoGrafico, kEjeX, l.columnaX});
        for (const FilaTotales& t : l.totales) {
            if (t.serie)
                o.grafico.push_back({l.tipoGrafico, kEjeY, t.campo});
            o.totaliza.push_back({t.posicion, t.campo, t.calculo});
        }
        if (l.agrupar)
            for (const ColumnaAgrupa& c : l.agrupa)
                o.agrupa.push_back({c.campo, operacionAgrupa(c)});
    }
    return d;
}

}  // namespace forrax::report_designer
