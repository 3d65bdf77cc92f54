#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QTime>
#include <QVector>

namespace forrax::db {
class Conexion;
}

namespace forrax::production {

// The parlour ration (the ration flagged for the herd program's parlour, with a single
// feed) as the latest prescription that has a trip of it sent it.
struct RacionFosa {
    qint64 racion = 0;
    qint64 alimento = 0;
    QString nombreAlimento;
    qint64 prescripcion = 0;
    qint64 viaje = 0; // the prescribed trip's number
    int turno = 0;
    QString descripcion; // the prescribed trip's
    QTime hora; // the prescribed trip's start
};

// What the search of the parlour ration found: nothing to book when no ration is flagged,
// a warning when the prescriptions lack it, the ration otherwise.
struct BusquedaFosa {
    std::optional<RacionFosa> racion;
    QString aviso;
};
BusquedaFosa buscarRacionFosa(db::Conexion& conexion);

// A group's share of the parlour ration: the herd that took it, its heads and kilograms.
struct FilaFosa {
    QString rodeo;
    double cabezas = 0;
    double kg = 0;
};

// Books the parlour ration a milking's groups ate as a recorded trip of the computer (the
// next negative id), one unload per group and one load of the parlour feed, all of them
// from "Fosa Delpro", in one transaction; returns the trip's id. Each unload's kilograms
// are rounded on their own (halves away from zero), the trip's total as it grows (halves
// to the even number).
qint64 Dar_Viaje_Fosa(
    db::Conexion& conexion, const QDate& fecha, const RacionFosa& racion, const QVector<FilaFosa>& filas);

} // namespace forrax::production
