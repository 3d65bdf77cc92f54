#pragma once

#include <QString>

namespace forrax::test {

// What the program run by tst_dos_puestos saves, and how often: each of the two copies
// saves `kGuardadosPorPuesto` of each kind at the same time as the other, on one database.
inline constexpr int kGuardadosPorPuesto = 60;
// The tablet trips of a copy take ids from its number times this.
inline constexpr qint64 kIdsPorPuesto = 1000000;
// Kilograms of each voucher line, of each tablet load as read and after its correction.
inline constexpr double kKgVale = 10;
inline constexpr double kKgCarga = 5;
inline constexpr double kKgCorregido = 6;

}  // namespace forrax::test
