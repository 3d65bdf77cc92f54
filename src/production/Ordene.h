#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace forrax::db {
class Conexion;
}

namespace forrax::production {

// A herd's line of a milking: its heads and its litres.
struct LineaOrdene {
    QString rodeo;
    qint64 cabezas = 0;
    qint64 litros = 0;
};

// A milking to be stored as a new record, waiting for its first upload to the cloud.
struct Ordene {
    QDate fecha;
    QString usuario;
    QString turno;
    QVector<LineaOrdene> lineas;
};

// Stores the milking with its lines and their totals in one transaction; returns its id.
qint64 grabarOrdene(db::Conexion& conexion, const Ordene& ordene);

// A herd that takes imported production, with the codes of its groups in the herd program.
struct RodeoConCodigos {
    QString id;
    QStringList codigos;
};
// The herds whose import codes are not empty, by id: the codes are `consumo` cut at every
// "," and trimmed.
QVector<RodeoConCodigos> rodeosConCodigos(db::Conexion& conexion);

} // namespace forrax::production
