#pragma once

#include <optional>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

namespace forrax::db {
class Conexion;
}

namespace forrax::production {

// The cloud action a milking waits for, or where it came from.
inline const QString kAgregar = QStringLiteral("AGREGAR");
inline const QString kModificar = QStringLiteral("MODIFICAR");
inline const QString kEliminar = QStringLiteral("ELIMINAR");
inline const QString kDescargado = QStringLiteral("DESCARGADO");
// A row without data or lines that keeps the highest cloud id seen here after the
// milking that held it was deleted while its cloud copy stays: the download asks the
// cloud for what lies above the highest cloud id held here and would bring it back.
inline const QString kBorrado = QStringLiteral("BORRADO");

// One herd's line of a milking; a cell never entered has no value.
struct LineaOrdene {
    QString rodeo {};
    std::optional<qint64> cabezas {};
    std::optional<qint64> litros {};
};

// One milking as stored, with its state towards the cloud.
struct Ordene {
    qint64 id = 0;
    QDate fecha {};
    QString usuario {};
    QString turno {};
    qint64 totalCabezas = 0;
    qint64 totalLitros = 0;
    bool actualizado = false;
    QString proceso {};
    std::optional<qint64> idRemoto {};
    QVector<LineaOrdene> lineas {};
    // For an imported export: its name and last change, stored with a new milking.
    QString archivo {};
    QDateTime fechaArchivo {};
};

// A herd as the entry grid lists it.
struct RodeoOrdene {
    QString id {};
    QString descripcion {};
    QString actividad {}; // its activity's description
    std::optional<qint64> cabezas {};
    std::optional<qint64> litros {};
};

struct Actividad {
    qint64 id = 0;
    QString descripcion {};
};

// The pending action a modified milking keeps: one the cloud holds up to date becomes
// "MODIFICAR"; one still waiting keeps what it waits for, so a milking never sent is
// still inserted once, and one to delete is still deleted.
QString procesoTrasModificar(bool actualizado, const QString& proceso);

// A new milking of these lines (id 0), its totals their sums.
Ordene nuevoOrdene(const QDate& fecha, const QString& usuario, const QString& turno, QVector<LineaOrdene> lineas);

// Stores a milking and its lines in one transaction, a level of the caller's when one is
// open (an import stores all of a file's milkings in the file's): a new one (id 0) waits to be
// added to the cloud; a stored one is rewritten with its lines replaced, its pending
// action by procesoTrasModificar. Only lines with a value are stored. Returns the id.
qint64 guardarOrdene(db::Conexion& c, const Ordene& ordene);

// Replaces the milking's lines with those that have a value, inside the caller's transaction.
void escribirLineas(db::Conexion& c, qint64 id, const QVector<LineaOrdene>& lineas);

// Deletes the milkings in one transaction: while the cloud is kept in step they are
// only marked for deletion, for the upload to take them out of both places; otherwise
// they go at once with their lines, their cloud copies stay, and the highest cloud id
// seen is kept so that the download does not bring a copy back.
void eliminarOrdenes(db::Conexion& c, const QList<qint64>& ids, bool sincronizar);

// Deletes the milkings with their lines, inside the caller's transaction.
void borrarOrdenes(db::Conexion& c, const QList<qint64>& ids);

// The highest cloud id held here, a milking's or the mark a deleted one left; none when
// no row has one.
std::optional<qint64> idRemotoMayor(db::Conexion& c);

// The milking with its lines; none when there is no such milking.
std::optional<Ordene> leerOrdene(db::Conexion& c, qint64 id);

// The milk-producing herds of an activity (0: all), by id, for a new milking.
QVector<RodeoOrdene> rodeosParaOrdene(db::Conexion& c, qint64 actividad);
// The herds of a stored milking with its heads and litres, herd ids compared as numbers.
QVector<RodeoOrdene> rodeosDeOrdene(db::Conexion& c, qint64 id);

// The boxes' lists: the shifts and users stored, the activities by description.
QStringList turnosGuardados(db::Conexion& c);
QStringList usuariosGuardados(db::Conexion& c);
QVector<Actividad> actividades(db::Conexion& c);

} // namespace forrax::production
