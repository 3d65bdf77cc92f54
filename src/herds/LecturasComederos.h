#pragma once

#include <optional>
#include <variant>

#include <QString>
#include <QVector>

#include "herds/Rechazo.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::herds {

struct Escenario {
    qint64 id = 0;
    QString descripcion;
};

// The bunk reading of a herd under a scenario: the planned kilograms of dry matter per
// head and the reading in percent, none when never set.
struct LecturaComedero {
    qint64 escenario = 0;
    QString idRodeo;
    QString rodeo;      // "Inexistente" when no herd has the id
    QString actividad;  // "Sin Actividad" when none
    std::optional<double> kgcab;
    std::optional<double> porc;
};

// The kilograms per head that the herd finally gets: kgcab × porc / 100.
double kgFinal(const LecturaComedero& lectura);

// The scenarios by name.
QVector<Escenario> Cargar_Escenarios(db::Conexion& conexion);
// The readings of a scenario, by the number the herd id holds.
QVector<LecturaComedero> Cargar_Lecturas(db::Conexion& conexion, qint64 escenario);
// Writes a reading's two values to its row; false, with nothing written, when the row
// is no longer stored (the herd was saved without that scenario, or deleted, meanwhile).
bool Grabar_Lectura(db::Conexion& conexion, const LecturaComedero& lectura);
// Folds the readings into the plan, in one transaction: each final becomes the planned
// kilograms per head and the reading 100 %.
void Actualizar_Kgms(db::Conexion& conexion, const QVector<LecturaComedero>& lecturas);

// Which of a reading's three values was typed.
enum class ValorLectura { KgCab, Lectura, Final };
// The reading after a value typed in one of its cells: a planned amount keeps the reading
// (100 % when none), a reading keeps the planned amount, a final gives the reading that
// yields it (with no planned amount yet, the final becomes the plan at 100 %).
// A "." typed is the decimal point, as the cells turn it into the decimal separator.
// A text that is not a number, or a value below 0, is refused.
std::variant<LecturaComedero, Rechazo> editarLectura(LecturaComedero lectura, ValorLectura valor, const QString& texto);

}  // namespace forrax::herds
