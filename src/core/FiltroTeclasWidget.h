#pragma once

#include <functional>

class QWidget;

namespace forrax::core {

// Passes every character typed into the box through Solo_Numeros or Solo_Letras.
// Editing keys that type no character (arrows, Delete, Ctrl+C) are not filtered.
void aplicarSoloNumeros(QWidget* box);
// The same for a number with decimals, on the program's decimal separator.
void aplicarSoloNumerosDecimal(QWidget* box);
// Any key filter: 0 drops the key; another code types that character instead.
void aplicarFiltroTeclas(QWidget* box, std::function<int(int)> filtro);
void aplicarSoloLetras(QWidget* box);

}  // namespace forrax::core
