#pragma once

#include <optional>
#include <variant>

#include <QHash>
#include <QString>
#include <QVector>

#include "herds/Rechazo.h"

namespace forrax::herds {

// The columns of the herd list, by item.
namespace col_rodeos {
inline constexpr int Id = 0;
inline constexpr int Nombre = 1;
inline constexpr int Categoria = 2;
inline constexpr int Actividad = 3;
inline constexpr int Corral = 4;
inline constexpr int Cabezas = 5;
inline constexpr int Prioridad = 6;
inline constexpr int Codigo = 7;
inline constexpr int Produce = 8;
inline constexpr int Entrega = 9;
inline constexpr int IdCat = 10;
inline constexpr int IdAct = 11;
inline constexpr int IdCorr = 12;
}  // namespace col_rodeos

// The columns of the herd's bunk readings, by item.
namespace col_lecturas {
inline constexpr int Rodeo = 0;
inline constexpr int Escenario = 1;
inline constexpr int KgCab = 2;
inline constexpr int Lectura = 3;
inline constexpr int Final = 4;
inline constexpr int IdEscenario = 5;  // under the delete button
inline constexpr int Insertar = 6;
}  // namespace col_lecturas

// The columns of the herd's trip distribution, by item.
namespace col_dist {
inline constexpr int Hora = 0;
inline constexpr int Escenario = 1;
inline constexpr int Turno = 2;
inline constexpr int Receta = 3;
inline constexpr int Porc = 4;
inline constexpr int Kg = 5;
inline constexpr int Quitar = 6;
inline constexpr int Insertar = 7;
inline constexpr int Agrupa = 8;
inline constexpr int IdVia = 9;
inline constexpr int IdEscenario = 10;  // items without a column: the ids of the choices
inline constexpr int IdReceta = 11;
inline constexpr int Cantidad = 12;
}  // namespace col_dist


// A time typed into the distribution as up to four digits: "45" is 00:45, "930" 09:30,
// "1230" 12:30; a colon may be typed; an hour cleared stays empty. Either the time "HH:mm"
// (empty for none) or the message that refuses it.
std::variant<QString, Rechazo> leerHora(const QString& tecleado);

// What the trips of one scenario bring to the herd: the shares and kilograms of its rows
// added up. One per scenario, in the order the scenarios first appear.
struct ResumenEscenario {
    QString escenario{};
    double porc = 0;
    double kg = 0;
};
QVector<ResumenEscenario> resumirPorEscenario(const QVector<ResumenEscenario>& filas);

// A number typed into the herd list's heads or priority, "." being the decimal point:
// heads are a whole number from 0, a priority a whole number from 1 to 32767. Either the
// number or the message that refuses the text.
std::variant<qint64, Rechazo> valorDeLista(int columna, const QString& tecleado);
// The heads typed into the herd's record: as in the list, an empty box being 0.
std::variant<qint64, Rechazo> cabezasDelRegistro(const QString& tecleado);

// A distribution row's scenario and ration, as the readings' recalculation reads them.
struct RacionEnEscenario {
    qint64 escenario = 0;
    qint64 receta = 0;
};

// The kilograms of dry matter per head that the rations give in each scenario of the
// distribution: the mean over its rows of their rations' kilograms (`kgPorRacion`, a
// ration missing there counting 0).
QHash<qint64, double> kgCabezaPorEscenario(const QVector<RacionEnEscenario>& filas,
                                           const QHash<qint64, double>& kgPorRacion);

}  // namespace forrax::herds
