#pragma once

#include <QStringList>

#include "herds/LecturasComederos.h"

namespace forrax::herds {

// The items of the bunk-reading grid.
namespace col_comederos {
inline constexpr int Escenario = 0;
inline constexpr int IdRodeo = 1;
inline constexpr int Rodeo = 2;
inline constexpr int KgCab = 3;
inline constexpr int Lectura = 4;
inline constexpr int Final = 5;
inline constexpr int Actividad = 6;
}  // namespace col_comederos

// A reading's cells in item order, the numbers as "#,##0.00" (empty when never set).
QStringList celdasLectura(const LecturaComedero& lectura);
// The reading a row's cells show.
LecturaComedero lecturaDeCeldas(const QStringList& celdas);

}  // namespace forrax::herds
