#pragma once

#include <QHash>
#include <QVariantList>
#include <QVector>

#include "core/AritmeticaRacion.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::core {

// A stored ration (its lines in detalle_dieta) computed with the ration arithmetic
// (AritmeticaRacion) from its stored kilograms of dry matter and its feeds' current dry
// matter; water's kilograms as fed are stored and never derived. Bringing the ration to
// its nominal dry matter moves the first water line; nothing is written until guardar().
class CalculoRacion {
public:
    // Reads the ration's lines in their order. Database failures reach the caller.
    CalculoRacion(db::Conexion& conexion, qint64 idDieta);

    // Computes with this dry matter for a feed instead of the stored one (rounded as stored ones are).
    void fijarMateriaSeca(qint64 idAlimento, double ms);

    // The ration's dry matter in percent, two decimals. When the nominal dry matter and
    // the weight as fed are above 0 and differ by 0.05 kg as fed or more, the first water
    // line first takes the difference (never going below 0). A ration that weighs nothing
    // as fed has the nominal value. A line with dry matter whose feed has none raises error 11.
    double balancear(double nominal);
    bool aguaCambiada() const { return aguaCambiada_; }

    // Rewrites the ration's lines as they stand, with the water line's kilograms as fed.
    // With `recalcularTodas`, every other line's kilograms as fed and every line's share of
    // the weight as fed are written as computed too.
    void guardar(bool recalcularTodas);

private:
    // The lines with their dry matter looked up now, water's weight as fed as held.
    QVector<LineaRacion> lineasCalculables();
    double materiaSeca(qint64 idAlimento);

    db::Conexion& conexion_;
    qint64 idDieta_;
    QVector<QVariantList> campos_;  // every column of each line, in the table's order
    QVector<LineaRacion> lineas_;   // as stored; water's kilograms as fed as balanced
    int posicionCtc_ = -1;
    int posicionPtc_ = -1;
    QHash<qint64, double> materiasSecas_;
    bool aguaCambiada_ = false;
};

}  // namespace forrax::core
