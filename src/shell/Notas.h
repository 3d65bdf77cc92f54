#pragma once

#include <QDate>
#include <QString>
#include <QVector>

namespace forrax::db {
class Conexion;
}

namespace forrax::shell {

// A dated reminder note of `notas`. Notes belong to no user and no other table.
struct Nota {
    qint64 id = 0;
    QDate fecha;
    QString nota;
};

// The notes dated from `desde` to `hasta`, both days whole, newest first; with a
// filter, only those whose text contains it.
QVector<Nota> leerNotas(db::Conexion& conexion, const QDate& desde, const QDate& hasta, const QString& filtro = {});
// Adds a note and returns the id the database gave it.
qint64 agregarNota(db::Conexion& conexion, const QDate& fecha, const QString& texto);
// Rewrites a note's date and text; a note that is no longer there raises 3265.
void modificarNota(db::Conexion& conexion, qint64 id, const QDate& fecha, const QString& texto);
void eliminarNota(db::Conexion& conexion, qint64 id);

// The period the list opens on: the last three months up to today.
struct PeriodoNotas {
    QDate desde;
    QDate hasta;
};
PeriodoNotas periodoInicial(const QDate& hoy);

// The texts of the printed list.
struct TitulosNotas {
    QString encabezado;
    QString pie;
};
TitulosNotas titulosNotas(const QDate& hoy, const QString& usuario);

}  // namespace forrax::shell
