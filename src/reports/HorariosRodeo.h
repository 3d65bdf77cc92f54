#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>

namespace forrax::db {
class Conexion;
}

namespace forrax::reports {

// One unload of a herd: its day, its place among the herd's unloads of that day
// (from 1, in order of time) and its time.
struct Descarga {
    QDate dia{};
    int viaje = 0;
    QTime hora{};
};

// The unloads of a herd, in order of day and time, each with its place in its day.
QVector<Descarga> numerarPorDia(const QVector<std::pair<QDate, QTime>>& descargas);
// The highest place of the unloads; 0 for none.
int maximoViajes(const QVector<Descarga>& descargas);
// "HHMM", as the grid shows an unload's time.
QString textoHora(const QTime& hora);

// The distinct descriptions of a table (a name of the program's own), in order.
QStringList descripciones(db::Conexion& conexion, const QString& tabla);

// The herds the tablets unloaded to, by the name stored with the unload, in order.
QStringList rodeosDescargados(db::Conexion& conexion);

// The unloads of each herd named, from `desde` to `hasta`, in order of day and time;
// one statement for all the herds. A herd without unloads gets an empty list.
QVector<QVector<Descarga>> horariosDeRodeos(db::Conexion& conexion, const QDate& desde, const QDate& hasta,
                                            const QStringList& rodeos);

}  // namespace forrax::reports
