#pragma once

#include <QHash>
#include <QVariantList>
#include <QVector>

namespace forrax::db {
class Conexion;
}

namespace forrax::core {

// A stored ration (its lines in detalle_dieta) computed the way every reader of a stored
// ration computes it: a line's kilograms as fed per head are its kilograms of dry matter
// over its feed's dry matter, to three decimals, except water's, which are stored and
// never derived. Bringing the ration to its nominal dry matter moves the first water
// line; nothing is written until guardar().
class CalculoRacion {
public:
    static constexpr qint64 kAgua = 1;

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
    struct Linea {
        QVariantList campos;  // every column, in the table's order
        qint64 idAlimento = 0;
        double cantidad = 0;  // kg of dry matter per head
        double ctc = 0;       // kg as fed per head, as stored (or as balanced, for water)
    };
    struct Totales {
        double materiaSeca = 0;
        double talCual = 0;
    };

    bool esAgua(const Linea& linea) const { return linea.idAlimento == kAgua; }
    double materiaSeca(qint64 idAlimento);
    double kilosTalCual(const Linea& linea);
    Totales totales();

    db::Conexion& conexion_;
    qint64 idDieta_;
    QVector<Linea> lineas_;
    int posicionCtc_ = -1;
    int posicionPtc_ = -1;
    QHash<qint64, double> materiasSecas_;
    bool aguaCambiada_ = false;
};

}  // namespace forrax::core
