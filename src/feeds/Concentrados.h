#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QString>
#include <QVector>

#include "feeds/CatalogoAlimentos.h"
#include "feeds/ComposicionConcentrado.h"
#include "platform/base/AppError.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::feeds {

// A concentrate or site mix: its row of `alimentos` and its composition.
struct Concentrado {
    qint64 id = 0;  // 0 for one not saved yet
    QString descripcion;
    double adicionado = 0;  // % added to the price
    QDate fechaModificacion;
    QString consumo;  // the code for exporting
    double ms = 0;
    bool mezcla = false;
    QString observacion;
    double total = 0;  // kilograms as fed to prepare
    double stock = 0;
    double precio = 0;  // per kilogram, from the composition and the % added
    QVector<FilaDetalle> componentes;
    QVector<AppError> fallasPrecio;  // components whose price failed: they are priced 0
};

// Every concentrate by name, with its composition, its price and its stock (a site mix's
// counts what was mixed on site). `avance` is called after each one with the number done.
QVector<Concentrado> Cargar_Conc(db::Conexion& conexion, bool usarFifo,
                                 const std::function<void(int hechos, int total)>& avance = {});

// One concentrate with its composition and its price, without its stock; none when it is gone.
std::optional<Concentrado> leerConcentrado(db::Conexion& conexion, qint64 id);

// The feeds a composition may hold (the catalogue's and the concentrates), by name.
struct AlimentoElegible {
    qint64 id = 0;
    QString descripcion;
};
QVector<AlimentoElegible> alimentosElegibles(db::Conexion& conexion);

// The component through which the concentrate would contain itself, directly or through
// other concentrates; empty when none does.
QString componenteCircular(db::Conexion& conexion, qint64 id, const QVector<FilaDetalle>& filas);

// Stores the concentrate dated today, with its dry matter from its components, and replaces
// its composition by the rows that have a feed; all or nothing. A "Total" whose whole part is
// not positive is stored as 0. Gives the concentrate's id. A row with a feed and no as-fed
// proportion stops the save (error 13); database failures reach the caller.
qint64 guardarConcentrado(db::Conexion& conexion, const Concentrado& concentrado);

// Deletes the concentrate and its composition, all or nothing, unless a ration or another
// concentrate holds it: then nothing is deleted and the reason is given.
std::optional<Rechazo> eliminarConcentrado(db::Conexion& conexion, qint64 id);

}  // namespace forrax::feeds
