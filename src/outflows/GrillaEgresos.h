#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "herds/ListaRodeos.h"
#include "outflows/Egresos.h"

namespace forrax::outflows {

// The grids of the outflow window, by item. Every cell holds the text it shows.

// The ration list: a ration, its lines under it, a concentrate's components under its line.
namespace col_receta {
inline constexpr int Id = 0;
inline constexpr int Nombre = 1;
inline constexpr int FechaTc = 2;  // the ration's date; a line's kilograms as fed per head
inline constexpr int Ms = 3;       // the ration's dry matter; a line's kilograms of dry matter per head
inline constexpr int Total = 4;
}  // namespace col_receta

// The herd list.
namespace col_rodeo {
inline constexpr int Id = 0;
inline constexpr int Descripcion = 1;
inline constexpr int Cabezas = 2;
inline constexpr int KgCab = 3;
inline constexpr int KgTotal = 4;
inline constexpr int Total = 5;
}  // namespace col_rodeo

// The outflow grid: a block's row, then its "ALIMENTOS" and "RODEOS" sections.
namespace col_egreso {
inline constexpr int Id = 0;        // block: date; feed and herd: its id
inline constexpr int Nombre = 1;    // block: time; feed and herd: its name
inline constexpr int Detalle = 2;   // block: "Egreso por Alimentacion"; feed: share; herd: per head
inline constexpr int Kg = 3;        // block: kind; feed: kilograms as fed; herd: its kilograms
inline constexpr int KgMs = 4;      // block: ration; feed: kilograms of dry matter
inline constexpr int Ms = 5;        // block: kilograms; feed: dry matter
inline constexpr int Cabezas = 6;   // block and herd: heads
inline constexpr int Total = 7;
}  // namespace col_egreso

// The list of outflows: a template, or a manual outflow, its loads and its unloads
// under it. Only a template's row holds an id, the one its editing and deleting take.
namespace col_auto {
inline constexpr int Id = 0;
inline constexpr int Egreso = 1;   // its kind
inline constexpr int Fecha = 2;
inline constexpr int Hora = 3;
inline constexpr int Receta = 4;
inline constexpr int Nombre = 5;   // a feed or a herd
inline constexpr int Kg = 6;
inline constexpr int Cabezas = 7;  // a load's share
inline constexpr int Total = 8;
}  // namespace col_auto

struct ColumnaEgreso {
    int item = 0;
    QString caption{};
    int ancho = 0;
    bool editable = false;
    bool derecha = false;
    QString pie{};  // the footer's text
};
const QVector<ColumnaEgreso>& columnasRecetas();
const QVector<ColumnaEgreso>& columnasRodeos();
const QVector<ColumnaEgreso>& columnasEgresos();
const QVector<ColumnaEgreso>& columnasAutomaticos();

QStringList celdasReceta(const RecetaEgreso& receta);
QStringList celdasIngrediente(const rations::FilaIngrediente& linea);
QStringList celdasComponente(const rations::FilaIngrediente& componente);
// Kilograms per head and the herd's kilograms stay empty until given.
QStringList celdasRodeo(const herds::RodeoListado& rodeo);

inline const QString kAlimentos = QStringLiteral("ALIMENTOS");
inline const QString kRodeos = QStringLiteral("RODEOS");
inline constexpr quint32 kFondoAlimentos = 0xC0FFC0;  // BGR
inline constexpr quint32 kFondoRodeos = 0xC0C0FF;

QStringList celdasBloque(const BloqueEgreso& bloque);
QStringList encabezadoAlimentos();
QStringList encabezadoRodeos();
QStringList celdasAlimento(const trips::AlimentoViaje& alimento);
QStringList celdasRodeoBloque(const RodeoBloque& rodeo);

QStringList celdasAutomatico(const ViajeAutomatico& viaje);
QStringList celdasCarga(const CargaAutomatica& carga);
QStringList celdasDescarga(const DescargaAutomatica& descarga);

}  // namespace forrax::outflows
