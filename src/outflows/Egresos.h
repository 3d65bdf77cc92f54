#pragma once

#include <optional>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVector>

#include "exchange/Prescripcion.h"
#include "platform/base/AppError.h"
#include "rations/ListaRecetas.h"
#include "stock/ConsumoProyeccion.h"
#include "stock/Vales.h"
#include "trips/Viajes.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::outflows {

// Feed that left stock by a feeding no mixer wagon recorded: a ration given to some
// herds with kilograms per head, booked once as a trip made on the desktop or every
// day from a template.

inline const QString kEgresoManual = QStringLiteral("Egreso Manual");
inline const QString kEgresoAutomatizado = QStringLiteral("Egreso Automatizado");
inline const QString kEgresoPorAlimentacion = stock::kTurnoEgreso;

// A ration as the outflow window lists it, with its dry matter in percent worked out by
// the one ration arithmetic (none when it weighs nothing).
struct RecetaEgreso {
    rations::RecetaListada receta{};
    std::optional<double> ms{};
};

// Every ration by name, its lines priced as the ration list prices them.
QVector<RecetaEgreso> leerRecetasEgreso(db::Conexion& conexion, QVector<AppError>& fallasPrecio);

// A herd fed by an outflow.
struct RodeoBloque {
    QString idRodeo{};
    QString nombre{};
    qint64 cabezas = 0;
    double kgCab = 0;    // kilograms as fed per head, as entered
    double kgTotal = 0;  // the herd's kilograms, whole
    qint64 orden = 0;    // its unloading order
    int categoria = 0;
    int actividad = 0;
    int corral = 0;
};

// One outflow as the window prepares it: its feeds with their share of the load and
// kilograms as fed (unrounded; stored to whole kilograms), and its herds.
struct BloqueEgreso {
    QDate fecha{};
    QTime hora{};
    bool automatico = false;
    qint64 idReceta = 0;
    QString receta{};
    std::optional<double> msReceta{};  // percent; none when the ration weighs nothing
    QVector<trips::AlimentoViaje> alimentos{};
    QVector<RodeoBloque> rodeos{};

    double kgTotal() const;
    qint64 cabezas() const;
};

struct Composicion {
    std::optional<BloqueEgreso> bloque{};
    QString motivo{};  // why there is none, to show the user
};

inline const QString kMensajeSinReceta = QStringLiteral("Debe seleccionar una receta");
inline const QString kMensajeSinRodeo = QStringLiteral("Debe seleccionar un Rodeo por lo menos");

// The block of a ration and the herds given: each feed its share of the ration's weight
// as fed per head, and that share of the herds' kilograms. Herds without kilograms are
// left out. No ration or no kilograms give no block, and the reason to tell the user; a
// ration that weighs nothing cannot be shared out and raises error 11.
Composicion componerBloque(const RecetaEgreso* receta, const QVector<RodeoBloque>& rodeos, const QDate& fecha,
                           const QTime& hora, bool automatico);

// What the blocks take from stock, feed by feed, in whole kilograms: each block once,
// the day it stands for.
QVector<stock::SalidaStock> salidasDeStock(const QVector<BloqueEgreso>& bloques);

// The prescription snapshot of a save, which its trips and templates refer to: the
// blocks, numbered by their place from 1, as the trips of a sending, through the one
// routine that stores every snapshot. A ration whose dry matter is not known is kept
// without one. Joins the caller's transaction.
exchange::PrescripcionGuardada Grabar_Prescripcion(db::Conexion& conexion, const QVector<BloqueEgreso>& bloques,
                                                   const QDateTime& momento);

struct ResultadoEgresos {
    qint64 idPrescripcion = 0;
    qint64 ultimoAutomatico = 0;  // the last template written; 0 when none
    QVector<AppError> fallasPrecio{};
};

// Stores the blocks in one transaction with the prescription snapshot they refer to:
// a manual block as a trip made on the desktop with its loads and unloads, an automated
// one as a daily template whose last booked day is the day before the save, booked at
// once for the days due through the save's day (none before its date). `reemplaza`,
// when given, is a template that the blocks replace: it goes, and the new templates
// keep its last booked day, so that no day is booked twice. Any failure stores nothing.
ResultadoEgresos grabarEgresos(db::Conexion& conexion, const QVector<BloqueEgreso>& bloques,
                               std::optional<qint64> reemplaza, const QDateTime& momento = QDateTime::currentDateTime());

// An outflow as the window's list shows it: a template, or the trip a manual outflow
// made on the desktop.
struct CargaAutomatica {
    QString alimento{};
    double porc = 0;
    double kg = 0;
};
struct DescargaAutomatica {
    qint64 idRodeo = 0;
    QString rodeo{};
    double cabezas = 0;
    double kgCab = 0;
    double kgTotal = 0;
    QTime hora{};
};
struct ViajeAutomatico {
    qint64 id = 0;
    bool manual = false;
    qint64 idReceta = 0;
    QString receta{};
    QDate fecha{};
    QTime hora{};
    double cabezas = 0;
    double kg = 0;
    QDate actualizado{};
    QVector<CargaAutomatica> cargas{};
    QVector<DescargaAutomatica> descargas{};
};

// Every template with its loads and unloads, in the order they were written.
QVector<ViajeAutomatico> Cargar_Viajes_Automaticos(db::Conexion& conexion);
std::optional<ViajeAutomatico> leerViajeAutomatico(db::Conexion& conexion, qint64 id);
// The manual outflows saved from `desde` on, by date, with their loads and unloads.
QVector<ViajeAutomatico> egresosManuales(db::Conexion& conexion, const QDate& desde);

// Deletes the templates with their loads and unloads in one transaction; the trips
// already booked from them stay.
void eliminarViajesAutomaticos(db::Conexion& conexion, const QVector<qint64>& ids);

}  // namespace forrax::outflows
