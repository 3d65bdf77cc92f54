#pragma once

#include <QHash>
#include <QString>
#include <QVector>

#include "exchange/NubeSql.h"
#include "trips/Viajes.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::exchange {

class CanalNube;

// A ration of the trips sent, and one of its feed lines: the tablets receive only
// the rations the plan uses.
struct RecetaEnviada {
    qint64 id = 0;
    QString nombre{};
    QString ms{};  // dry matter in percent, with a point; empty when unknown
};
struct LineaRecetaEnviada {
    qint64 idReceta = 0;
    qint64 idAlimento = 0;
    QString nombre{};
    double porcentaje = 0;
    int orden = 0;
};

// The planned trips as the service's four plan tables take them, and the distinct
// rations and ration lines they use.
struct ViajesNube {
    QVector<InsercionNube> tablas{};  // prg_viajes_feed, prg_descarga_feed, sobrantes, operarios_viajes_feed
    QVector<RecetaEnviada> recetas{};
    QVector<LineaRecetaEnviada> lineas{};
};

// The trips in the order the planner lists them (each one's `orden` on the service is
// its position, from 0), sent with the prescription snapshot `idPres`. `msRecetas`
// holds the dry matter of the rations, in percent, by ration id.
ViajesNube viajesParaNube(const QVector<trips::Viaje>& viajes, const QString& cliente, qint64 idPres,
                          const QHash<qint64, double>& msRecetas);

// The ten sets of master data the tablets need, read from the local database, in
// their sending order: herds, activities, rations, ration lines, operators, feeds with
// their prices, concentrates, concentrate lines, scenarios and bunk readings.
QVector<InsercionNube> maestrosParaNube(db::Conexion& conexion, const QString& cliente, qint64 idPres,
                                        const ViajesNube& viajes);

enum class EnvioPlan { Enviado, ClienteRechazado, Rechazado };

// Checks the client on the service, then replaces the client's plan: the fourteen
// deletes and every insert that has rows go together, so a plan the service refuses
// leaves the previous one in place. Over the database a refusal raises AppError.
EnvioPlan enviarPlan(CanalNube& servicio, CanalNube& cliente, qint64 idCliente, const QString& password,
                     const QVector<InsercionNube>& inserciones);

}  // namespace forrax::exchange
