#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QVector>

#include "rations/AlimentosRacion.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::rations {

// A ration, or a stored version of one, as the ration list and the history show it.
struct RecetaListada {
    qint64 id = 0;  // the ration; for a version, the version's
    QString descripcion;
    QDate fecha;
    bool calculaKgTc = false;  // "Calcula KGTC": its weight as fed follows its dry matter
    double nominal = 0;
    double precioKgTc = 0;     // price per kilogram as fed
    QVector<FilaIngrediente> lineas;
};

// Every ration by name with its lines (those whose feed still exists), concentrates
// expanded, and its price per kilogram as fed. A fixed number of queries, however many
// rations there are. A concentrate line that cannot be priced from its composition keeps
// the concentrate's own current price; the failures are added to `fallas`.
QVector<RecetaListada> Cargar_Recetas(db::Conexion& conexion, QVector<AppError>& fallas);

// The dry matter of a listed ration as it stands today, in percent, through the one ration
// arithmetic; none when it weighs nothing.
std::optional<double> materiaSecaActual(const RecetaListada& receta);

// The stored versions dated from `desde` to the whole of `hasta` whose name begins with
// `nombre` (its wildcards keep their meaning; empty: every one), by name, each with its
// lines as the ration list shows them. A line whose feed was deleted since shows under
// the name it was stored with. Prices as in Cargar_Recetas.
struct FiltroHistorial {
    QDate desde;
    QDate hasta;
    QString nombre;
};
QVector<RecetaListada> Cargar_H_Recetas(db::Conexion& conexion, const FiltroHistorial& filtro,
                                        QVector<AppError>& fallas);

}  // namespace forrax::rations
