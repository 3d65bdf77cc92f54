#include "rations/ReglasRecetas.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "core/Formato.h"
#include "core/Redondeo.h"
#include "platform/base/AppError.h"

namespace forrax::rations {

namespace {

constexpr int kDivisionPorCero = 11;

// A quantity typed into a cell, where "." is the decimal point whatever the locale.
struct Tecleado {
    double valor = 0;    // as typed; an empty cell is 0
    double enCelda = 0;  // to two decimals, as the cell's format shows it: the edit computes with this
    QString texto{};     // the text the cell keeps, with the locale's decimal separator
};

// The quantity, or the refusal of a text that is no number or of negative kilograms.
std::variant<Tecleado, ResultadoEdicion> leer(const QString& tecleado)
{
    Tecleado t;
    if (!tecleado.trimmed().isEmpty()) {
        const std::optional<double> valor = core::leerNumeroTecleado(tecleado, core::MarcaTecleada::PuntoDecimal);
        if (!valor || !std::isfinite(*valor))
            return ResultadoEdicion{.cancelar = true, .noEsNumero = true};
        if (*valor < 0)
            return ResultadoEdicion{.mensaje = QString::fromUtf8(kKilosNegativos), .cancelar = true};
        t.valor = *valor;
    }
    t.enCelda = core::redondear(t.valor, 2);
    t.texto = tecleado;
    if (core::Separador_Decimal() == QLatin1String(",") && !t.texto.contains(QLatin1Char(',')))
        t.texto.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

// After the edit's computation the line keeps the quantity as typed for every later one,
// unless the computation moved it (the water balanced to the nominal).
void conservar(double& cantidad, QString& texto, const Tecleado& t)
{
    if (cantidad != t.enCelda)
        return;
    cantidad = t.valor;
    texto = t.texto;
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
    l.kgMsTecleado.clear();
    l.kgTcTecleado.clear();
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
    const auto leido = leer(tecleado);
    if (const auto* rechazo = std::get_if<ResultadoEdicion>(&leido))
        return *rechazo;
    const Tecleado& t = std::get<Tecleado>(leido);
    LineaReceta& l = lineas[fila];
    if (t.enCelda != 0 && l.calculo.ms == 0) {
        vaciarCantidades(l);
        return {QStringLiteral("El Alimento seleccionado no posee materia seca, no puede ingresar un valor en tal columna"),
                {}, true, {}};
    }
    l.calculo.kgMs = t.enCelda;
    ResultadoEdicion r = recalcularReceta(lineas, nominal);
    conservar(lineas[fila].calculo.kgMs, lineas[fila].kgMsTecleado, t);
    return r;
}

ResultadoEdicion escribirKgTc(QVector<LineaReceta>& lineas, int fila, const QString& tecleado, double nominal)
{
    const auto leido = leer(tecleado);
    if (const auto* rechazo = std::get_if<ResultadoEdicion>(&leido))
        return *rechazo;
    const Tecleado& t = std::get<Tecleado>(leido);
    LineaReceta& l = lineas[fila];
    l.calculo.kgTc = t.enCelda;
    l.calculo.kgMs = core::redondear(t.valor * l.calculo.ms, 2);
    l.kgMsTecleado.clear();
    l.conKgTc = true;
    ResultadoEdicion r = computar(lineas, [nominal](QVector<LineaReceta>& n) { return repartirYAjustar(n, nominal); });
    conservar(lineas[fila].calculo.kgTc, lineas[fila].kgTcTecleado, t);
    return r;
}

ResultadoEdicion recalcularReceta(QVector<LineaReceta>& lineas, double nominal)
{
    return computar(lineas, [nominal](QVector<LineaReceta>& n) { return calcular(n, nominal); });
}

ResultadoEdicion cargarReceta(QVector<LineaReceta>& lineas, bool calculaKgTc, double nominal)
{
    if (calculaKgTc)
        return recalcularReceta(lineas, nominal);
    return computar(lineas, [nominal](QVector<LineaReceta>& n) { return Ajustar_MS_Nominal(n, nominal); });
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
