#pragma once

#include <QString>

namespace forrax::core {

// Key filters of the entry boxes: each returns the key code unchanged when it may
// be typed and 0 when it is dropped. Enter (13) and Backspace (8) always pass.

// Digits and "-/,." only; a dropped key shows "Solo Puede Ingresar Numeros".
int Solo_Numeros(int keyCode);
// The same message, for a number cell that refuses the text typed.
void avisarSoloNumeros();
// Solo_Numeros for a number with decimals: a "." typed where the decimal separator is ","
// becomes ",".
int Solo_Numeros_Decimal(int keyCode, const QString& separadorDecimal);
// Letters (with ñ and Ñ), the comma and a blank only; dropped without a message.
int Solo_Letras(int keyCode);

}  // namespace forrax::core
