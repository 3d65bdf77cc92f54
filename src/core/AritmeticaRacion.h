#pragma once

#include <optional>

#include <QVector>

namespace forrax::core {

// The one ration arithmetic of the program: the ration window, the stored rations of
// the feed catalogue, the herds, the trip planner and the outflows all compute a
// ration's lines, totals, dry matter and water balance here.
//
// All kilograms are per head; shares run from 0 to 100.
struct LineaRacion {
    qint64 idAlimento = 0;  // 0: no feed chosen yet
    bool conAlimento = false;  // a feed is set on the line ("Tipo" "A")
    double kgMs = 0;    // kilograms of dry matter
    double porcMs = 0;  // share of the ration's dry matter
    double kgTc = 0;    // kilograms as fed; for water, as entered or balanced, never derived
    double porcTc = 0;  // share of the ration's weight as fed
    double ms = 0;      // the feed's dry matter as a fraction, to two decimals
};

inline constexpr qint64 kAguaRacion = 1;  // water: no dry matter, its weight as fed is set directly

bool esAgua(const LineaRacion& linea);

struct TotalesRacion {
    double kgMs = 0;
    double porcMs = 0;
    double kgTc = 0;
    double porcTc = 0;
};

// What bringing a ration to its nominal dry matter gave.
struct BalanceRacion {
    TotalesRacion totales{};
    // The ration's dry matter in percent, two decimals; none when it weighs nothing as fed.
    std::optional<double> msActual{};
    bool alcanzaNominal = false;  // within 0.05 kg as fed of the nominal: it shows as the nominal
    bool aguaCambiada = false;
};

// A line's kilograms as fed from its dry matter, to three decimals; water's as it holds
// them. A line with no dry-matter kilograms weighs nothing; one with dry-matter kilograms
// whose feed has no dry matter raises error 11 (division by zero).
double kgTalCual(const LineaRacion& linea);

// The totals of the lines as they hold them, shares included.
TotalesRacion sumar(const QVector<LineaRacion>& lineas);

// Every line's kilograms as fed from its dry matter and both of its shares, to three
// decimals, with the totals. All or nothing: on error 11 every line stays as it was.
TotalesRacion recalcular(QVector<LineaRacion>& lineas);

// Only the shares, from the kilograms the lines hold (a weight as fed typed by hand
// is kept), with the totals.
TotalesRacion repartir(QVector<LineaRacion>& lineas);

// When a nominal dry matter (percent) above 0 is set and the ration weighs something, the
// first water line takes the kilograms as fed that bring the ration to it, never going
// below 0, and the lines are computed again. Lines and totals are expected as computed;
// error 11 as for recalcular, with every line as it was.
BalanceRacion ajustarMsNominal(QVector<LineaRacion>& lineas, double nominal);

// recalcular, then ajustarMsNominal: what every change of a line or of the nominal runs.
BalanceRacion calcular(QVector<LineaRacion>& lineas, double nominal);

// The ration's dry matter in percent, two decimals, from its totals; none when it weighs nothing.
std::optional<double> materiaSecaActual(const TotalesRacion& totales);

}  // namespace forrax::core
