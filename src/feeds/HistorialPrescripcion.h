#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QVector>

namespace forrax::db {
class Conexion;
}

namespace forrax::feeds {

// What the prescriptions sent to the mixer wagons recorded of a feed ("Alimento") or of
// a site mix ("Mezcla").
enum class TipoHistorial { Alimento, Mezcla };

struct FilaHistorial {
    qint64 prescripcion = 0;
    QDate fecha;
    double precio = 0;
    double ms = 0;
    QString nombre;  // the name the feed had when sent
};

// The price and dry matter recorded in each prescription sent from `desde` to `hasta`
// (whole days, both included), newest first.
QVector<FilaHistorial> historialPrescripciones(db::Conexion& conexion, qint64 idAlimento, TipoHistorial tipo,
                                               const QDate& desde, const QDate& hasta);

// Overwrites the recorded price and/or dry matter of all those prescriptions in one
// transaction; a value left out is not touched.
void corregirHistorial(db::Conexion& conexion, qint64 idAlimento, TipoHistorial tipo, const QDate& desde,
                       const QDate& hasta, std::optional<double> precio, std::optional<double> ms);

}  // namespace forrax::feeds
