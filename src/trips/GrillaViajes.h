#pragma once

#include <vector>

#include <QString>
#include <QVariant>
#include <QVector>

#include "trips/ListasPlanificador.h"
#include "trips/Viajes.h"

namespace forrax::trips {

// How the planner's trip grids show a trip: its row, then its four sections, each a
// heading row that repeats the section's titles and the detail rows under it.

// The columns of the saved-trip grid, by item.
namespace col_guardados {
inline constexpr int Id = 0;
inline constexpr int Fecha = 1;
inline constexpr int Hora = 2;
inline constexpr int Turno = 3;
inline constexpr int Escenario = 4;
inline constexpr int Receta = 5;
inline constexpr int Kg = 6;
inline constexpr int IdEscenario = 7;
inline constexpr int IdReceta = 8;
inline constexpr int Orden = 9;
inline constexpr int MsReceta = 10;
}  // namespace col_guardados

// The columns of the grid of trips waiting to be saved, by item.
namespace col_espera {
inline constexpr int Fecha = 0;
inline constexpr int Receta = 4;
inline constexpr int Kg = 5;
inline constexpr int Quitar = 6;
}  // namespace col_espera

struct ColumnaViajes {
    QString caption;
    int ancho = 0;
    bool visible = true;
    bool derecha = false;
    bool editable = false;
    QString pie{};  // the footer's text
};
QVector<ColumnaViajes> columnasGuardados();
QVector<ColumnaViajes> columnasEspera();

inline constexpr quint32 kColorViaje = 0xE0E0E0;

struct FilaViaje {
    QVector<QVariant> celdas{};
    quint32 color = 0;     // 0: none
    int celdasColor = 0;   // how many leading cells take the colour and bold
    QVector<int> derecha{};  // cells aligned right
    std::vector<FilaViaje> hijos{};  // rows under it, to any depth
};

struct ViajeEnGrilla {
    FilaViaje fila{};
    QVector<FilaViaje> hijos{};
};

// A saved trip; `orden` is its place in the listing, `hijo` the running number its child
// rows continue from (it comes back advanced). The ration's dry matter shows when known.
ViajeEnGrilla viajeGuardado(const Viaje& viaje, int orden, int& hijo, std::optional<double> msReceta);
// A trip waiting to be saved; its child rows carry no running number.
ViajeEnGrilla viajeEnEspera(const Viaje& viaje);

QString textoKg(double kg);
// What a group of saved trips shows on its group row: how many they are ("1 viajes" too,
// as the program has always said it) and the kilograms they carry together.
QString resumenViajes(int viajes, double kg);

// The editor's lists and the remaining shares, by item.
namespace col_recetas {
inline constexpr int Id = 0;
inline constexpr int Nombre = 1;
inline constexpr int KgMs = 2;     // for a ration: the date of its last change
inline constexpr int KgTc = 3;     // for a ration: whether its weight as fed follows its dry matter
inline constexpr int MsReal = 4;   // for a line: the feed's dry matter
inline constexpr int Precio = 5;
inline constexpr int Tipo = 6;
inline constexpr int Fijo = 7;     // for a ration: how many of its lines are fixed
}  // namespace col_recetas
namespace col_rodeos {
inline constexpr int Id = 0;
inline constexpr int Nombre = 1;
inline constexpr int Cabezas = 2;
inline constexpr int KgCab = 3;
inline constexpr int Porc = 4;
inline constexpr int Total = 5;
inline constexpr int Kg = 6;
inline constexpr int Orden = 7;
}  // namespace col_rodeos
namespace col_sobrantes {
inline constexpr int Id = 0;
inline constexpr int Nombre = 1;
inline constexpr int Porc = 2;
inline constexpr int Ms = 3;
}  // namespace col_sobrantes
namespace col_restantes {
inline constexpr int Nombre = 1;
inline constexpr int Escenario = 2;
}  // namespace col_restantes
namespace col_operarios {
inline constexpr int Nombre = 1;
}  // namespace col_operarios
QVector<ColumnaViajes> columnasRecetas();
QVector<ColumnaViajes> columnasRodeos();
QVector<ColumnaViajes> columnasSobrantes();
QVector<ColumnaViajes> columnasOperarios();
QVector<ColumnaViajes> columnasRestantes();

// A ration of the editor's list with its lines under it and, under a concentrate's line,
// its components, each concentrate among them with its own.
ViajeEnGrilla recetaEnLista(const RecetaPlan& receta);
// What a herd shows under a scenario: its kilograms of dry matter per head, or
// "¿Escenario?" without a reading, and its day's total.
QString textoKgCab(const RodeoPlan& rodeo, qint64 escenario);
QString textoTotal(const RodeoPlan& rodeo, qint64 escenario);
// The share sum as the herd list's footer shows it.
QString textoSumaPorc(double porc);
QString dosDecimales(double valor);

}  // namespace forrax::trips
