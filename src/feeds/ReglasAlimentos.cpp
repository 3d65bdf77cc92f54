/*
 * Decides what happens to a value typed into the feed grid, without touching the grid: the answer
 * goes back as a `ResultadoCelda`. `Report_ValueChanging` picks the rule by column, and
 * `loteElegidoAntes` supplies part of what its `enLotes` argument stands for.
 */
#include "feeds/ReglasAlimentos.h"

#include <cmath>

#include "core/Formato.h"
#include "feeds/GrillaAlimentos.h"

namespace forrax::feeds {

namespace {

ResultadoCelda rechazo(const QString& mensaje, const QString& titulo, bool marcar)
{
    ResultadoCelda r;
    r.rechazar = true;
    r.marcar = marcar;
    r.mensaje = mensaje;
    r.titulo = titulo;
    return r;
}

ResultadoCelda numero(int columna, const QString& nuevo)
{
    std::optional<double> valor = core::leerNumeroTecleado(nuevo, core::MarcaTecleada::PuntoDecimal);
    if (!valor || !std::isfinite(*valor))
        return rechazo(QStringLiteral("Solo puede ingresar numeros"), {}, true);
    // Typing 45 stores 0.45 and 150 becomes 1.5, which is refused. Exactly 1 is left alone and
    // means 100 %.
    if (columna == col_alimentos::Ms && *valor > 1) {
        *valor /= 100;  // typed as a percentage
        if (*valor > 1)
            return rechazo(QStringLiteral("La Materia Seca no puede ser mayor al 100 %"), {}, true);
    }
    ResultadoCelda r;
    r.valor = core::formatoNumero(*valor, 3);
    return r;
}

ResultadoCelda rigurosidad(const QString& nuevo)
{
    const std::optional<double> valor = core::leerNumeroTecleado(nuevo);
    // Decimals are cut before the range check, so 7.9 becomes 7. The finite check protects the
    // conversion to `int` further down.
    const double entero = valor ? std::trunc(*valor) : 0;
    if (!valor || !std::isfinite(entero) || entero > 10 || entero < 0)
        return rechazo(QStringLiteral("Solo puede ingresar valores de 0 a 10 siendo el 0 el valor de descarte, 1 el "
                                      "valor mas riguroso y 10 el valor menos riguroso"),
                       {}, true);
    ResultadoCelda r;
    r.valor = QString::number(int(entero));
    return r;
}

}  // namespace

bool loteElegidoAntes(const QVector<SeleccionAlimento>& filas)
{
    for (const SeleccionAlimento& fila : filas) {
        // Tested before the lots, so a selected feed ends the search even when one of its own lots
        // is selected too.
        if (fila.elegida)
            return false;
        if (fila.loteElegido)
            return true;
    }
    return false;
}

ResultadoCelda Report_ValueChanging(int columna, bool enLotes, bool esAgua, const QString& nuevo)
{
    using namespace col_alimentos;
    // Comes first because lot rows refuse every column; `marcar` is false as there is nothing to
    // save.
    if (enLotes)
        return rechazo(QStringLiteral("No se pueden modificar estos datos"), QStringLiteral("Modificar"), false);
    // The range also takes in stock and dry matter, which lie between the price and the nutrients.
    if (columna >= Precio && columna <= UltimoNutriente)
        return numero(columna, nuevo);
    if (columna == Rigurosidad)
        return rigurosidad(nuevo);
    if (columna == Descripcion && esAgua)
        return rechazo(QStringLiteral("No se puede modificar la descripcion del agua"), {}, false);
    ResultadoCelda r;
    r.valor = nuevo;
    if (columna == Descripcion)
        r.valor.remove(QLatin1Char(','));
    return r;
}

}  // namespace forrax::feeds
