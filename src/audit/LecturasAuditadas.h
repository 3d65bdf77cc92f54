#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <QVector>

#include "audit/Puntuacion.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::audit {

// What the audit lists: the recorded trips of whole days from `desde` to `hasta`.
// An empty text or an absent id sets no condition.
struct FiltroAuditoria {
    QDate desde{};
    QDate hasta{};
    QString receta{};                  // the ration name recorded with the trip
    std::optional<qint64> operario{};  // loads and unloads made by this user
    std::optional<qint64> rodeo{};     // unloads to this herd (trips that unload to it)
    QString alimento{};                // loads of this feed name, in the loads view
    QString turno{};                   // the prescription's shift text; "-" for a mix made on site
    QString escenario{};               // the prescription's scenario text; "-" likewise
};

// The parts of a recorded load or unload that both have.
struct Lectura {
    qint64 viaje = 0;
    QDate fecha;
    QTime hora;
    QString descripcion;     // the feed or herd as recorded
    QVariant kgPrescriptos;  // null when the trip had no prescribed kilograms
    double kgSug = 0;
    double kgReal = 0;
    QString operario;  // the operator's name
    qint64 idMod = 0;  // the row's key
    QString origen;    // the recorded origin code
    QString turno;
    QString escenario;
    double puntaje = 0;
    Estado estado = Estado::Ninguno;
};

struct CargaAuditada : Lectura {
    QString receta;
    qint64 idAlimento = 0;
    double rigurosidad = 10;  // the strictness the score was made with
};

struct DescargaAuditada : Lectura {
    qint64 idRodeo = 0;
    double cabezas = 0;
    QString categoria;
    QString actividad;
    QString corral;
    QString gps;
};

struct ViajeAuditado {
    qint64 id = 0;
    QDate fecha;
    QString escenario;
    QString turno;
    QString receta;
    QVariant kgTotPres;
    QVector<CargaAuditada> cargas;
    QVector<DescargaAuditada> descargas;
    double kgCargados = 0;
    double kgDescargados = 0;
    double puntajePromedio = 0;  // of its loads and unloads; 0 when it has none
    double puntajeMinimo = 10;   // a trip is as good as its worst load or unload
    Estado estado = Estado::Ninguno;
};

// The three views of a period, each read in a few queries whatever its size. The
// shift and scenario filters apply to the prescription's texts.
QVector<CargaAuditada> cargasAuditadas(db::Conexion& conexion, const FiltroAuditoria& filtro, const Umbrales& umbrales);
QVector<DescargaAuditada> descargasAuditadas(db::Conexion& conexion, const FiltroAuditoria& filtro,
                                             const Umbrales& umbrales);
// Trips with their loads and unloads. With an operator chosen, only that operator's
// loads and unloads are listed, and a trip left with no kilograms is dropped.
QVector<ViajeAuditado> viajesAuditados(db::Conexion& conexion, const FiltroAuditoria& filtro, const Umbrales& umbrales);

}  // namespace forrax::audit
