#include "rations/ReglasRecetas.h"

#include <algorithm>

#include "core/Formato.h"
#include "core/Redondeo.h"
#include "platform/base/AppError.h"

namespace forrax::rations {

namespace {

constexpr int kDivisionPorCero = 11;

double numero(const QString& tecleado)
{
    return core::redondear(core::leerNumeroTecleado(tecleado).value_or(0), 2);
}

// Runs a computation of the lines; a line whose feed has no dry matter stops it with a
// clear warning, and every line stays as it was.
template <typename Paso>
ResultadoEdicion computar(QVector<LineaReceta>& lineas, Paso paso)
{
    QVector<LineaReceta> nuevas = lineas;
    try {
        ResultadoEdicion r;
        r.balance = paso(nuevas);
        lineas = std::move(nuevas);
        return r;
    } catch (const AppError& e) {
        if (e.number() != kDivisionPorCero)
            throw;
    }
    QString sinMs;
    for (const LineaReceta& l : lineas)
        if (!core::esAgua(l.calculo) && l.calculo.ms == 0 && l.calculo.kgMs != 0 && sinMs.isEmpty())
            sinMs = l.nombre;
    return {QStringLiteral("El Alimento %1 no posee materia seca, no se puede calcular la receta").arg(sinMs), {}, true, {}};
}

void vaciarCantidades(LineaReceta& l)
{
    l.calculo.kgMs = l.calculo.porcMs = l.calculo.kgTc = l.calculo.porcTc = 0;
    l.conKgTc = true;
}

}  // namespace

ResultadoEdicion elegirAlimento(QVector<LineaReceta>& lineas, int fila, qint64 id, const QString& nombre, double ms,
                                double nominal)
{
    for (int i = 0; i < lineas.size(); ++i)
        if (i != fila && lineas[i].calculo.conAlimento && lineas[i].nombre == nombre) {
            const bool fijo = lineas[fila].fijo;
            lineas[fila] = LineaReceta{};
            lineas[fila].fijo = fijo;
            lineas[fila].conKgTc = false;
            return {QStringLiteral("Ya existe este alimento en la grilla"), QStringLiteral("Alimento ya esta agregado"),
                    true, {}};
        }
    LineaReceta& l = lineas[fila];
    l.calculo.idAlimento = id;
    l.calculo.conAlimento = true;
    l.calculo.ms = core::esAgua(l.calculo) ? 0 : ms;
    l.nombre = nombre;
    if (l.calculo.kgMs == 0) {
        if (!(nominal >= 1 && core::esAgua(l.calculo)))
            return {};
        vaciarCantidades(l);
    }
    return recalcularReceta(lineas, nominal);
}

ResultadoEdicion escribirKgMs(QVector<LineaReceta>& lineas, int fila, const QString& tecleado, double nominal)
{
    LineaReceta& l = lineas[fila];
    const double valor = numero(tecleado);
    if (valor != 0 && l.calculo.ms == 0) {
        vaciarCantidades(l);
        return {QStringLiteral("El Alimento seleccionado no posee materia seca, no puede ingresar un valor en tal columna"),
                {}, true, {}};
    }
    l.calculo.kgMs = valor;
    return recalcularReceta(lineas, nominal);
}

ResultadoEdicion escribirKgTc(QVector<LineaReceta>& lineas, int fila, const QString& tecleado, double nominal)
{
    LineaReceta& l = lineas[fila];
    l.calculo.kgTc = numero(tecleado);
    l.calculo.kgMs = core::redondear(l.calculo.kgTc * l.calculo.ms, 2);
    l.conKgTc = true;
    return computar(lineas, [nominal](QVector<LineaReceta>& n) { return repartirYAjustar(n, nominal); });
}

ResultadoEdicion recalcularReceta(QVector<LineaReceta>& lineas, double nominal)
{
    return computar(lineas, [nominal](QVector<LineaReceta>& n) { return calcular(n, nominal); });
}

ResultadoEdicion cargarReceta(QVector<LineaReceta>& lineas, bool calculaKgTc, double nominal)
{
    if (calculaKgTc)
        return recalcularReceta(lineas, nominal);
    return computar(lineas, [nominal](QVector<LineaReceta>& n) { return ajustar(n, nominal); });
}

QVector<int> moverLineas(QVector<LineaReceta>& lineas, const QVector<int>& elegidas, bool arriba)
{
    QVector<int> orden = elegidas;
    std::sort(orden.begin(), orden.end());
    if (!arriba)
        std::reverse(orden.begin(), orden.end());
    QVector<int> movidas;
    for (int i : orden) {
        const int destino = arriba ? i - 1 : i + 1;
        if (destino < 0 || destino >= lineas.size() || movidas.contains(destino)) {
            movidas << i;
            continue;
        }
        lineas.swapItemsAt(i, destino);
        movidas << destino;
    }
    std::sort(movidas.begin(), movidas.end());
    return movidas;
}

}  // namespace forrax::rations
