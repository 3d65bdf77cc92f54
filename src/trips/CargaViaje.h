#pragma once

#include <optional>

#include <QString>
#include <QVector>

#include "rations/AlimentosRacion.h"
#include "trips/Viajes.h"

namespace forrax::trips {

// The trip load calculation: what a mixer wagon loads for the herds it feeds. Pure
// functions over plain values; the planner's editor, its saved-trip list and the
// composing of a trip all work through them.

inline const QString kMensajeCalculo =
    QStringLiteral("no se puede realizar el calculo, revise los datos seleccionados en ESCENARIO, RECETAS Y RODEOS");
inline const QString kMensajeSinCabezas = QStringLiteral("Uno de los rodeos seleccionados no tiene cabezas");
inline const QString kMensajeSinEscenario = QStringLiteral("Uno de los rodeos seleccionados no posee el escenario seleccionado");
inline const QString kMensajePorcentajeFueraDeRango = QStringLiteral("El porcentaje debe estar entre 0 y 100");

// A herd's bunk reading under a scenario as kilograms of dry matter per head: `kgcab` x
// `porc` / 100, to two decimals as the herd list shows it.
double kgCabLectura(double kgcab, double porcLectura);

// A ticked herd as the calculation sees it.
struct RodeoCarga {
    qint64 cabezas = 0;
    std::optional<double> kgCab{};  // dry matter per head under the trip's scenario; none without a reading
    std::optional<double> porc{};   // its share of the load; none until given
};

// The herd's kilograms of dry matter per day, whole kilograms as the herd list shows
// them; 0 without a reading under the scenario.
double totalMsRodeo(const RodeoCarga& rodeo);

struct Carga {
    QVector<double> kgPorRodeo{};  // whole kilograms as fed, one per herd given
    double kg = 0;                 // the trip's kilograms: the sum of the herds'
    double porc = 0;               // the sum of the shares
    qint64 cabezas = 0;
};

// The kilograms as fed of each ticked herd, total x share / the ration's dry matter in
// percent, rounded to whole kilograms (halves away from zero), and their sums. None
// (kMensajeCalculo) when a herd is ticked and there is no ration, the ration has no dry
// matter or a herd has no share; no herds ticked always gives 0.
std::optional<Carga> calcularCarga(std::optional<double> msRacion, const QVector<RodeoCarga>& tildados);

// A share of a herd or a leftover, or why it is refused.
struct PorcentajeLeido {
    std::optional<double> porc{};
    QString motivo{};         // why there is none; empty when nothing needs telling
    bool noEsNumero = false;  // what was typed is no number: the number boxes' own message tells it
};
// A share lies between 0 and 100 %; any other is refused (kMensajePorcentajeFueraDeRango),
// so that a number read a thousand times too large never becomes a share.
PorcentajeLeido porcentajeEnRango(double porc);

// Kilograms typed for a herd turned back into its share: a herd without a share (or at
// 0) is first taken at 100 %, then the share becomes typed x share / the herd's present
// kilograms, to two decimals, within the range of a share.
PorcentajeLeido porcentajePorKg(const RodeoCarga& rodeo, std::optional<double> msRacion, double kgDeseados);

// Ticking a herd that has no share asks for it; unticking never asks.
bool pidePorcentaje(bool tildando, const RodeoCarga& rodeo);
// The share typed at that prompt, read as the program shows numbers. A cancelled or
// empty prompt gives none silently, an answer that is not a number or is out of range
// none with its reason; the herd then stays unticked.
PorcentajeLeido porcentajeRespondido(const std::optional<QString>& respuesta);

// A line of the trip's ration, per head.
struct LineaCarga {
    qint64 idAlimento = 0;
    QString nombre{};
    double kgMs = 0;  // kilograms of dry matter per head
    double kgTc = 0;  // kilograms as fed per head
    double ms = 0;    // the feed's dry matter as a fraction
    double precio = 0;
    bool concentrado = false;  // it has components to show under it
    bool fijo = false;  // a fixed quantity per head, whatever the trip's load
    QVector<rations::FilaIngrediente> componentes{};  // a concentrate's, each with its own below
};

// What the trip loads of each line: a fixed line heads x its kilograms (its share of
// the load, 0 for a trip of no kilograms), every other line its share of the ration's
// weight as fed of the trip's kilograms. Kilograms of dry matter follow the unrounded
// kilograms as fed. A ration that weighs nothing loads nothing.
QVector<AlimentoViaje> alimentosDelViaje(const QVector<LineaCarga>& lineas, double kgViaje, qint64 cabezas);
// What a trip waiting to be saved shows of each line: every line, a fixed one too, its
// share of the ration's weight as fed of the trip's kilograms.
QVector<AlimentoViaje> alimentosEnEspera(QVector<LineaCarga> lineas, double kgViaje);

// A leftover's kilograms as fed: the trip's dry matter (kilograms x the ration's dry
// matter in percent / 100) as the leftover's weight, times its share. 0 for a leftover
// without dry matter.
double kgSobrante(const SobranteViaje& sobrante, double kgViaje, double msRacion);

// Whether a trip of these kilograms is a free one: its whole kilograms are 0.
bool esLibre(double kgViaje);

// What is still unplanned of each herd under each scenario: 100 % less the shares of
// the trips given, one entry per herd and scenario name in the order first met (saved
// trips first, then those waiting); it may go below 0. Unloads to herds that no longer
// exist are left out.
struct Restante {
    QString idRodeo{};
    QString nombre{};
    QString escenario{};
    double porc = 0;
};
QVector<Restante> restantes(const QVector<Viaje>& guardados, const QVector<Viaje>& enEspera);

// The herds a new trip would leave planned above 100 % under its scenario, counting the
// trips given before it, each with what is then left of it (below 0). A share planned
// to the hundredth, as the lists show it, is no excess.
QVector<Restante> excedidos(const QVector<Viaje>& guardados, const QVector<Viaje>& enEspera, const Viaje& nuevo);
// The question put to the user before planning those herds above 100 %.
QString preguntaExcedidos(const QVector<Restante>& excedidos);
inline const QString kTituloExcedidos = QStringLiteral("Descarga mayor al 100 %");

}  // namespace forrax::trips
