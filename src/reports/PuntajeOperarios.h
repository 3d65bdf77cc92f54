#pragma once

#include <QString>
#include <QVector>

#include "reports/SemanaInicio.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::reports {

// An operator's loading score over the week: how close his loads of scored feeds came to
// what the tablet suggested, made stricter by each feed's strictness.
struct PuntajeOperario {
    qint64 id = 0;
    QString nombre;     // "first name, last name"
    qint64 cargas = 0;  // the loads that count
    double puntaje = 0; // their average strict score; 0 without loads
};

// Every operator with his score over the week, in one grouped query whatever the number of
// operators and loads. A load counts when its feed has a strictness, its real kilograms are
// not 0 and its suggestion is above 0. Per load, plain P = (1 - |(S - R) / S|) x 10 and strict
// Q = (P - (10 - k)) / k x 10 from the kilograms as stored; the average is taken of each
// load's Q rounded to one decimal, on every engine.
QVector<PuntajeOperario> puntajesOperarios(db::Conexion& conexion, const SemanaInicio& semana);

// The score as the panel shows it, "#,##0.0".
QString textoPuntaje(double puntaje);

}  // namespace forrax::reports
