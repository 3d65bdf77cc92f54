#pragma once

#include <optional>

#include <QString>

namespace forrax::stock {

// A number typed into a number cell of the stock windows. These cells turn a typed "."
// into the decimal separator, so "1.500" is one and a half in every locale; a text shown
// by the grid ("1.500,00") reads as it shows. nullopt when the text is not a number.
std::optional<double> leerNumeroCelda(const QString& texto);

// Whether a number fits the kilograms, prices and amounts the stock keeps: fifteen whole
// digits, what a currency column holds on both engines.
bool numeroCeldaEnRango(double valor);

}  // namespace forrax::stock
