/*
 * Turns the column names of a query into the lists an option is designed with, and carries earlier
 * choices over when the columns change. listasDeColumnas makes the blank lists;
 * conservarElecciones starts from those and copies choices in by name, so positions come from the
 * new columns and not from the old ones.
 */
#include "report_designer/ReglasDisenador.h"

#include "report_designer/DefinicionReporte.h"

namespace forrax::report_designer {

const QStringList& tiposGrafico()
{
    static const QStringList tipos{QStringLiteral("Lineas"), QStringLiteral("Barras"), QStringLiteral("Torta")};
    return tipos;
}

const QStringList& operaciones()
{
    static const QStringList ops{QStringLiteral("Suma"), QStringLiteral("Promedia")};
    return ops;
}

AspectoColumna aspectoEnAgrupa(const QString& nombre)
{
    // The right-aligned marks are tested first: a name holding both "'" and "~" is shown, not
    // hidden.
    if (nombre.contains(QLatin1Char('\'')) || nombre.contains(QLatin1Char('^')))
        return AspectoColumna::Derecha;
    return nombre.contains(QLatin1Char('~')) ? AspectoColumna::Oculta : AspectoColumna::Izquierda;
}

ListasOpcion listasDeColumnas(const QStringList& columnas)
{
    ListasOpcion l;
    l.tipoGrafico = tiposGrafico().first();
    for (int k = 0; k < columnas.size(); ++k) {
        // A column goes either to the totals or to the categories, and in both cases to the
        // grouping grid; k is its zero-based place in the result.
        if (esColumnaDeValor(columnas[k]))
            l.totales.append({k, columnas[k], false, {}});
        else
            l.categorias.append({columnas[k], k});
        l.agrupa.append({columnas[k], false, {}});
    }
    return l;
}

ListasOpcion conservarElecciones(const ListasOpcion& anteriores, const QStringList& columnas)
{
    ListasOpcion l = listasDeColumnas(columnas);
    for (ColumnaAgrupa& c : l.agrupa)
        for (const ColumnaAgrupa& antes : anteriores.agrupa)
            if (antes.campo == c.campo) {
                // The search goes on after a match, so among earlier columns of the same name the
                // last one's choices stay.
                c.agrupa = antes.agrupa;
                c.operacion = antes.operacion;
            }
    for (FilaTotales& f : l.totales)
        for (const FilaTotales& antes : anteriores.totales)
            if (antes.campo == f.campo) {
                f.serie = antes.serie;
                f.calculo = antes.calculo;
            }
    for (const ColumnaCategoria& c : l.categorias)
        if (c.nombre == anteriores.columnaX)
            l.columnaX = c.nombre;
    // An earlier type that is not on offer, an empty one included, leaves the first type set by
    // listasDeColumnas.
    if (tiposGrafico().contains(anteriores.tipoGrafico))
        l.tipoGrafico = anteriores.tipoGrafico;
    l.agrupar = anteriores.agrupar;
    return l;
}

bool aceptaOperacion(const QString& valor)
{
    return valor.isEmpty() || operaciones().contains(valor);
}

QString operacionAgrupa(const ColumnaAgrupa& columna)
{
    // The tick wins over an operation the same row may still hold.
    if (columna.agrupa)
        return QStringLiteral("agrupa");
    return columna.operacion.isEmpty() ? QStringLiteral("Suma") : columna.operacion;
}

}  // namespace forrax::report_designer
