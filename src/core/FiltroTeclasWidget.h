#pragma once

class QWidget;

namespace forrax::core {

// Passes every character typed into the box through Solo_Numeros or Solo_Letras.
// Editing keys that type no character (arrows, Delete, Ctrl+C) are not filtered.
void aplicarSoloNumeros(QWidget* box);
void aplicarSoloLetras(QWidget* box);

}  // namespace forrax::core
