#pragma once

#include <optional>

#include <QString>
#include <QVector>

#include "core/AritmeticaRacion.h"
#include "rations/Recetas.h"

namespace forrax::rations {

// What an edit of the ingredient grid did.
struct ResultadoEdicion {
    QString mensaje{};  // a warning to show when not empty
    QString titulo{};   // its title; empty: the program's own
    bool cancelar = false;  // the edit was refused
    // The lines were computed again: the totals and the ration's dry matter to show.
    std::optional<core::BalanceRacion> balance{};
    bool noEsNumero = false;  // refused as a text that is no number: the number filter's message tells it
};

// Kilograms typed below 0, which no line can weigh.
inline constexpr const char* kKilosNegativos = "Los kilos no pueden ser negativos";

// The feed chosen for a line: one that another line already has is refused and empties
// the edited line (its order and "Fijo" stay); otherwise the line takes it with its dry
// matter. Water chosen with no dry-matter kilograms while a nominal of 1 % or more is
// set is balanced at once; a line with dry-matter kilograms computes the ration.
ResultadoEdicion elegirAlimento(QVector<LineaReceta>& lineas, int fila, qint64 id, const QString& nombre, double ms,
                                double nominal);

// Quantities typed into the grid are read with "." as the decimal point in any locale (the
// cell turns a typed "." into the decimal separator); an empty cell is 0. A text that is no
// number, or negative kilograms, are refused and leave every line as it was. The edit
// computes with the quantity to two decimals, as the cell's format shows it; the line then
// keeps it as typed for every later computation.

// Kilograms of dry matter typed: every line's weight as fed follows. A line whose feed has
// no dry matter takes none: it is refused with a warning and its four quantities become 0.
ResultadoEdicion escribirKgMs(QVector<LineaReceta>& lineas, int fila, const QString& tecleado, double nominal);

// Kilograms as fed typed: the line's dry matter follows them; the other lines keep their
// weights and only the shares change.
ResultadoEdicion escribirKgTc(QVector<LineaReceta>& lineas, int fila, const QString& tecleado, double nominal);

// Computes the ration after a line was deleted or the nominal dry matter changed.
ResultadoEdicion recalcularReceta(QVector<LineaReceta>& lineas, double nominal);

// A stored ration just loaded: following dry matter, its weights as fed are derived
// afresh; otherwise they show as stored. Either way it is then brought to its nominal.
ResultadoEdicion cargarReceta(QVector<LineaReceta>& lineas, bool calculaKgTc, double nominal);

// The lines whose positions are chosen move one place up (or down), in grid order; the
// first cannot go up nor the last down. Gives the chosen positions afterwards.
QVector<int> moverLineas(QVector<LineaReceta>& lineas, const QVector<int>& elegidas, bool arriba);

}  // namespace forrax::rations
