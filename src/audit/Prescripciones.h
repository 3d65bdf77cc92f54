#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVector>

namespace forrax::db {
class Conexion;
}

namespace forrax::audit {

// A prescription as the dispatcher stored it when it sent the trips to the wagons.
struct AlimentoPrescripto {
    qint64 id = 0;
    QString nombre;
    double porcentaje = 0;
    double kilos = 0;
};

struct SobrantePrescripto {
    qint64 id = 0;
    QString nombre;
    double porcentaje = 0;
};

struct DescargaPrescripta {
    QString idCorral;  // the herd's id
    QString corral;    // the herd's name
    double porcentaje = 0;
    double kilos = 0;
    QVariant cabezas;  // the herd's heads at the dispatch; null when the herd was not recorded
};

struct OperarioPrescripto {
    qint64 id = 0;
    QString nombre;
};

struct ViajePrescripto {
    qint64 numero = 0;
    QString receta;
    QDate modificado;  // the planned trip's date of last change
    QString turno;
    QString escenario;
    double kilos = 0;
    QVector<AlimentoPrescripto> alimentos;
    QVector<SobrantePrescripto> sobrantes;
    QVector<DescargaPrescripta> descargas;
    QVector<OperarioPrescripto> operarios;
};

struct PrescripcionEnviada {
    qint64 id = 0;
    QDate fecha;
    QTime hora;
    double precioLeche = 0;
    QStringList alimentosEnviados;  // every feed of the catalogue at the dispatch, used or not
    QVector<ViajePrescripto> viajes;
};

// The prescriptions sent from `desde` to `hasta`, both days included, newest first,
// each with its planned trips and their details, read in a few queries whatever the
// range. Every prescribed unload is listed, also one whose herd the dispatch did not
// record.
QVector<PrescripcionEnviada> prescripcionesEnviadas(db::Conexion& conexion, const QDate& desde, const QDate& hasta);

// The prescription `id` with its planned trips and their details; nullopt when there
// is no such prescription.
std::optional<PrescripcionEnviada> prescripcionEnviada(db::Conexion& conexion, qint64 id);

}  // namespace forrax::audit
