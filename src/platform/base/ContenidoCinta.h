#pragma once

#include <QString>
#include <QVector>

namespace forrax::ui {

// What a ribbon shows, as data: every button carries an id, a caption and a command key.
// Kept free of widgets so that the logic that builds it from the menu tables needs none.
struct BotonCinta {
    int id = 0;
    QString caption;
    QString clave;
    qint64 referencia = 0;      // what the command acts on, when one key serves many (a report's id)
    QVector<BotonCinta> lista;  // not empty: the button opens this list
    bool nuevoGrupo = false;    // in a menu: a separator before it
    bool dosLineas = false;     // on the ribbon its caption, a name the user chose, wraps on two lines
};

struct GrupoCinta {
    int id = 0;
    QString caption;
    QVector<BotonCinta> botones;
};

struct PestanaCinta {
    int id = 0;
    QString caption;
    QVector<GrupoCinta> grupos;
};

struct ContenidoCinta {
    int iconoAplicacion = 0;
    QVector<BotonCinta> menuAplicacion;
    QVector<BotonCinta> filaSuperior;
    QVector<PestanaCinta> pestanas;
};

}  // namespace forrax::ui
