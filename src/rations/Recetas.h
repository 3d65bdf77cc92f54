#pragma once

#include <optional>

#include <QHash>
#include <QString>
#include <QVector>

#include "core/AritmeticaRacion.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::rations {

// A line of the ration being edited.
struct LineaReceta {
    core::LineaRacion calculo{};
    QString nombre{};
    bool conKgTc = true;  // false while its weight as fed was never given nor computed
    bool fijo = false;    // "Fijo": the trip planner leaves the line as it is
    // A quantity as the user typed it, shown so while the line holds it; empty: shown as
    // its number. A computation that changes the quantity drops it.
    QString kgMsTecleado{};
    QString kgTcTecleado{};
};

// What the ration's own row says of it; a ration gone meanwhile reads as a new one.
struct CabeceraReceta {
    bool calculaKgTc = false;
    double nominal = 0;
    bool delpro = false;
};
CabeceraReceta leerCabecera(db::Conexion& conexion, qint64 idDieta);

// The ration's stored lines in their order, with their feeds' names ("No Existe" for a
// feed deleted since) and dry matter to two decimals; water carries no dry matter.
QVector<LineaReceta> lineasGuardadas(db::Conexion& conexion, qint64 idDieta);
// The same for every ration at once, by ration.
QHash<qint64, QVector<LineaReceta>> lineasGuardadasDeTodas(db::Conexion& conexion);

// The totals of the lines as they hold them.
core::TotalesRacion totales(const QVector<LineaReceta>& lineas);

// Runs the ration arithmetic on the lines: recalcular, repartir or ajustarMsNominal of
// AritmeticaRacion, all or nothing (error 11 leaves every line as it was).
core::BalanceRacion calcular(QVector<LineaReceta>& lineas, double nominal);
core::BalanceRacion repartirYAjustar(QVector<LineaReceta>& lineas, double nominal);
// The ration's actual dry matter and, with a nominal set, the water that brings it there.
core::BalanceRacion Ajustar_MS_Nominal(QVector<LineaReceta>& lineas, double nominal);

// A ration as the window saves it.
struct RecetaEditada {
    qint64 id = 0;  // 0: a new ration
    QString descripcion{};
    bool calculaKgTc = true;
    double nominal = 0;
    bool delpro = false;
    QVector<LineaReceta> lineas{};  // in the grid's order
};

// Whether a line is stored: it names a feed and has a weight as fed.
bool seGuarda(const LineaReceta& linea);

// Why the ration cannot be saved as it stands (shown under "Guardar Receta"); none when it can.
std::optional<QString> motivoParaNoGuardar(const RecetaEditada& receta);

// Stores the ration dated today in one transaction: a modified ration's previous version
// into the history first, its row, its lines, and, with `actualizarLecturas`, the bunk
// readings of the herds it feeds. Gives its id. A history that cannot be written, a ration
// deleted meanwhile (error 3021) or any database failure undoes all of it and reaches the caller.
qint64 guardarReceta(db::Conexion& conexion, const RecetaEditada& receta, bool actualizarLecturas);

// Deletes the ration with its lines, all or nothing, unless a planned trip or a herd's
// distribution uses it: then nothing is deleted and the reason is given.
std::optional<QString> eliminarReceta(db::Conexion& conexion, qint64 idDieta);

}  // namespace forrax::rations
