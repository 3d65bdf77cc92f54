#pragma once

#include <QDate>

namespace forrax::db {
class Conexion;
}

namespace forrax::test {

// A small recorded farm for the feeding reports. Herds "Lote 4" (production 2,000) and
// "Lote D'Angelo"; feeds Maiz (dry matter 0.8) and Silo (0.4); the operator `perez`,
// named "Juancito" by the dispatched trips.
// - 10 March, trip 1: loads Maiz 600 real / 500 suggested and Silo 400 / 500; unloads
//   700 / 600 to Lote 4 (100 heads, by perez) and 300 / 400 to Lote D'Angelo (50 heads).
// - 10 March, trip 2: loads Maiz 200 real and nothing suggested; unloads 200 real to Lote 4.
// - 11 March, trip 3: loads Silo 500 real, nothing suggested; unloads 500 to Lote 4, by perez.
// - 20 March, trip 4: Maiz 100 to Lote 4, outside the days the tests report.
struct GranjaConsumo {
    explicit GranjaConsumo(db::Conexion& c);

    qint64 maiz = 0;
    qint64 silo = 0;
    qint64 perez = 0;
    static QDate desde() { return {2026, 3, 10}; }
    static QDate hasta() { return {2026, 3, 11}; }
};

}  // namespace forrax::test
