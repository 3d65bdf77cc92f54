#pragma once

#include <QString>

namespace forrax::core {

// The look of the program, kept in the program's folder: the skin number in
// "Seteos.ini" and the colour scheme on the first line of "Colores.txt".
struct Apariencia {
    int Estilo_Visual = 1;       // skin 0 to 4; any other value: no skin
    QString Tipo = QStringLiteral("Standar");
    int Esquema_Colores = 1;     // 2 = white text on grey; any other value: the system's colours
};

// Reads both files; "Seteos.ini" is made with "Colores:1" and "Tipo:Standar" when
// missing, and a missing "Colores.txt" gives scheme 1.
Apariencia Seteos(const QString& carpeta);
// Writes "Seteos.ini" with the skin and makes "Colores.txt" anew with the scheme.
void Guardar_Seteos(const QString& carpeta, const Apariencia& apariencia);

}  // namespace forrax::core
