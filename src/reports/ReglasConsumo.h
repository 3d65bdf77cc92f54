#pragma once

#include <optional>

namespace forrax::reports {

// How the feed columns of the consumption per herd show a herd's day: dry matter or as
// fed, the herd's whole kilograms or kilograms per head.
struct VistaConsumo {
    bool materiaSeca = false;
    bool totales = false;
};

// A feed's cell from the herd's kilograms of the day, as fed and as dry matter. Per head
// with no heads recorded there is nothing to show.
std::optional<double> celdaAlimento(double kilos, double kilosMs, double cabezas, VistaConsumo vista);

// Kilograms per head; none without heads.
std::optional<double> porCabeza(double kilos, double cabezas);

// The herd's production per head, to one decimal; 0 without heads.
double promedioProduccion(double produccion, double cabezas);

// Dry matter in percent of the as-fed kilograms; none when nothing was fed.
std::optional<double> porcentajeMs(double kilosTc, double kilosMs);

// Production per head over dry matter per head; none when either is 0.
std::optional<double> conversion(double promedio, double kilosMsPorCabeza);

}  // namespace forrax::reports
