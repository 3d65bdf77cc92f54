#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

#include "feeds/Comprobar_Stock.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::stock {

// What the stock windows need of a feed of the catalogue: its kind, which decides how
// its stock is counted, and its dry matter.
struct ClaseAlimento {
    bool alimento = false;
    bool concentrado = false;
    bool mezcla = false;
    QVariant ms{};

    // A concentrate mixed on the farm: its own production trips are an entry.
    bool esMezcla() const { return feeds::esMezclaPropia(concentrado, mezcla); }
    bool esConcentrado() const { return !alimento && concentrado; }
};

// Every feed of the catalogue by id, in one read.
QHash<qint64, ClaseAlimento> clasesAlimentos(db::Conexion& conexion);

// A choice of a list: an id with its name.
struct Opcion {
    qint64 id = 0;
    QString nombre{};
};
// The feeds of the catalogue by description: all of them, or only the plain feeds and
// the concentrates.
QVector<Opcion> listaAlimentos(db::Conexion& conexion, bool soloAlimentosYConcentrados);

}  // namespace forrax::stock
