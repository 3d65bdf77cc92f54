#pragma once

#include <optional>

#include <QString>
#include <QVector>

namespace forrax::herds {

// The messages of a herd's heads and priority out of their range.
inline constexpr const char* kCabezasFueraDeRango = "Las cabezas deben ser un numero entero, de 0 en adelante";
inline constexpr const char* kPrioridadFueraDeRango = "La prioridad de descarga debe ser un numero entero de 1 a 32767";
// A herd changed that is no longer stored.
inline constexpr const char* kRodeoNoEncontrado = "No se puede modificar el rodeo, no se a encontrado el Id";

// A herd's bunk reading under one scenario: kilograms of dry matter per head and the
// reading in percent.
struct LecturaRodeo {
    qint64 escenario = 0;
    double kgcab = 0;
    double porc = 100;
};

// One row of a herd's distribution: the trip it wants (time, scenario, shift, ration)
// and the share of the herd's feeding that trip brings.
struct FilaDistribucion {
    QString hora{};           // "HH:mm"
    qint64 escenario = 0;   // 0: none chosen
    QString turno{};
    qint64 receta = 0;      // 0: none chosen
    QString nombreReceta{};   // copied into a new trip
    std::optional<double> porc{};  // "% Receta"; none: the row is not saved
    double kg = 0;          // "Kg Totales"; 0: the row is not saved
    qint64 idVia = 0;       // the trip the row was saved to; 0 for a new row
    bool agrupa = false; // the unload's grouping flag, shown only
};

// A herd as the herd window saves it.
struct RodeoEditado {
    QString id{};
    QString idAnterior{};  // the id it had when the edit began; empty while adding
    int idCategoria = 0;
    QString descripcion{};
    bool produceLeche = false;
    QString consumo{};
    bool entrega = false;
    qint64 cabezas = 0;
    int actividad = 0;
    int corral = 0;
    qint64 prioridad = 1;
    QVector<LecturaRodeo> lecturas{};
    QVector<FilaDistribucion> distribucion{};
};

// A herd's final kilograms of dry matter per head under a reading.
double kgFinal(const LecturaRodeo& lectura);

// The kilograms as fed that bring `porc` percent of the herd's daily dry matter (its heads
// by its final kilograms per head, to two decimals) in a ration of `msReceta` percent dry
// matter; 0 for a ration that weighs nothing as fed.
double kgTotales(double cabezas, double kgFinalCabeza, double porc, double msReceta);

// The share that brings `kgDeseados` where `porc` percent brings `kg`: typed kilograms
// turned back into the share. The share stays as it is when it brings nothing.
double porcentajeParaKg(double porc, double kg, double kgDeseados);

// Whether a distribution row is written; an unsaved row keeps its stored unload as it is.
bool seGuarda(const FilaDistribucion& fila);

// The message that refuses a save which would leave the row unwritten: it has no share,
// or it brings 0 kilograms.
QString filaPerdida(const FilaDistribucion& fila);

// The record's own checks: a name, an id and a category; none when they pass.
std::optional<QString> motivoDelRegistro(const RodeoEditado& rodeo);
// Why the herd cannot be saved as it stands; none when it can. Besides the record's own
// checks, negative heads, a priority out of 1 to 32767 and a new distribution row that was
// begun (a share, a scenario or a ration) but would not be written are refused.
std::optional<QString> motivoParaNoGuardar(const RodeoEditado& rodeo);

// The rows of the trip tables the save looks at.
struct ViajePlaneado {
    qint64 id = 0;
    QString hora{};  // "HH:mm"
    QString turno{};
    qint64 receta = 0;
    qint64 escenario = 0;
    bool libre = false;
};
struct DescargaPlaneada {
    qint64 idVia = 0;
    QString rodeo{};
    double porc = 0;
    int orden = 0;
};
struct TablasViajes {
    QVector<ViajePlaneado> viajes{};
    QVector<DescargaPlaneada> descargas{};
};

// What saving a herd's distribution writes to the trip tables.
struct ViajeNuevo {
    int fila = 0;  // the distribution row it is made for
    qint64 sobrantesDe = 0;  // the trip this row left empty, whose leftovers move here; 0: none
};
struct DescargaNueva {
    qint64 idVia = 0;
    int fila = 0;
};
struct PorcentajeCambiado {
    qint64 idVia = 0;
    int fila = 0;
};
struct PlanGuardado {
    // Per distribution row: the existing trip it ends on, or 0 when a new trip is made for it.
    QVector<qint64> destino{};
    QVector<qint64> descargasQuitadas{};      // trips the herd stops unloading from
    QVector<PorcentajeCambiado> porcentajes{};  // unloads kept, their share rewritten
    QVector<DescargaNueva> descargasNuevas{};   // the herd joins a trip of another herd
    QVector<ViajeNuevo> viajesNuevos{};         // each with the mixer operators and the herd's unload
    QVector<qint64> viajesVaciados{};           // left without unloads by this save, not free: deleted
    // Rows not written (no share or no kilograms) that were changed since they were stored:
    // saving would lose the change, so the save is refused.
    QVector<int> filasPerdidas{};
};

// The plan for saving `rodeo`'s distribution over the trip tables as they stand, with the
// herd's unloads already under its new id. A row whose trip still has its time, ration,
// shift and scenario keeps it; any other row joins a trip of the same four on which the
// herd does not unload yet, or gets a new one. The herd's unloads that no row names go.
// Only trips this save empties are deleted: free trips and trips that had no unload
// before (planned by hand) stay.
PlanGuardado planGuardado(const RodeoEditado& rodeo, const TablasViajes& tablas);

}  // namespace forrax::herds
