#pragma once

#include <QString>
#include <QVector>

namespace forrax::db {
class Conexion;
}

namespace forrax::exchange {

// A mixer wagon of the site's registry. The three numbers are kept as the text typed:
// nothing computes with them.
struct Mixer {
    qint64 id = 0;  // 0 for a wagon not stored yet
    QString dirCaja{};  // Bluetooth address of its weighing box
    QString nombre{};
    QString calibracion{};
    QString pesoCon{};
    QString tara{};
};

// The fields of a wagon that the registry edits in place.
enum class CampoMixer { Nombre, DirCaja, Calibracion, PesoCon, Tara };

QVector<Mixer> leerMixers(db::Conexion& conexion);
// Stores a new wagon and returns the id the database gave it.
qint64 agregarMixer(db::Conexion& conexion, const Mixer& mixer);
void cambiarMixer(db::Conexion& conexion, qint64 id, CampoMixer campo, const QString& valor);
void borrarMixer(db::Conexion& conexion, qint64 id);
// Puts the given wagons in place of every stored one, all or nothing.
void reemplazarMixers(db::Conexion& conexion, const QVector<Mixer>& mixers);

}  // namespace forrax::exchange
