#pragma once

#include <QHash>
#include <QString>
#include <QTime>
#include <QVector>

#include "exchange/ViajesLeidos.h"
#include "trips/GrillaViajes.h"

namespace forrax::exchange {

// How the download window shows the recorded trips: a row per trip, and under it a
// row per load ("Carga") and per unload ("Descarga"), every row with the same sixteen
// items, several hidden, as the trip grid of the planner lays them out.

namespace col_sucesos {
inline constexpr int Id = 0;
inline constexpr int Fecha = 1;
inline constexpr int Receta = 2;
inline constexpr int Cabezas = 3;
inline constexpr int KgSug = 4;
inline constexpr int KgReal = 5;
inline constexpr int Gps = 14;
inline constexpr int Suceso = 15;
inline constexpr int Cantidad = 16;
}  // namespace col_sucesos

inline const QString kCarga = QStringLiteral("Carga");
inline const QString kDescarga = QStringLiteral("Descarga");
inline const QString kAnonimo = QStringLiteral("ANONIMO");

QVector<trips::ColumnaViajes> columnasSucesos();

// The trip's rows; `operarios` names each operator id ("apellido, nombre"), an id it
// lacks shows as "ANONIMO".
trips::ViajeEnGrilla viajeLeidoEnGrilla(const ViajeLeido& viaje, const QHash<qint64, QString>& operarios);

// The wait window's text while a trip's loads and unloads are fetched:
// "Descargando 05/03/2024 - Engorde ... ESPERE".
QString textoDescargando(const ViajeLeido& viaje);

// How long a download took from its start to its end, both times of day; one that ran
// past midnight still counts only the time it took.
QTime duracionDescarga(const QTime& inicio, const QTime& fin);
// The status line after a download: "se descargaron 3 viajes en 00:01:15".
QString textoDescargados(int viajes, const QTime& duracion);
// What the status line adds for the unloads that came without heads, which are stored as
// 0 heads: "; descargas sin cabezas (se guardan con 0): Novillos (viaje 11)"; empty for none.
QString textoSinCabezas(const QVector<ViajeLeido>& viajes);

}  // namespace forrax::exchange
