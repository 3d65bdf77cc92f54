#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

#include "feeds/CatalogoAlimentos.h"
#include "feeds/ComposicionConcentrado.h"
#include "platform/base/AppError.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::rations {

// A row under a ration in the ration list or in the history: one of its lines or, under
// a concentrate, one of the concentrate's components.
struct FilaIngrediente {
    qint64 idAlimento = 0;
    QString nombre;
    double cantidad = 0;  // kg of dry matter per head for a line; the proportion for a component
    double kgTc = 0;      // kg as fed per head; components carry none of their own
    double ms = 0;        // the feed's dry matter as a fraction, to two decimals
    double precio = 0;    // per kg as fed for a line; a component's share of its concentrate's price
    QVector<FilaIngrediente> componentes;
};

// What a ration's lines weigh as fed and cost, summed while its rows are made.
struct CostoRacion {
    double kgTc = 0;
    double precio = 0;
    // Price per kilogram as fed; 0 when the ration weighs nothing.
    double precioPorKilo() const { return kgTc > 0 ? precio / kgTc : 0; }
};

// The feeds, their current prices and the concentrates' compositions, read in three
// queries whatever the number of rations shown with them. The prices that could not be
// worked out while rows were made are kept, for the window to show once they are all made.
class AlimentosRacion {
public:
    static AlimentosRacion leer(db::Conexion& conexion);

    // The feed's name; "No Existe" when there is no such feed.
    QString nombre(qint64 id) const;
    // The feed's dry matter to two decimals; 0 when there is none.
    double ms(qint64 id) const;
    bool existe(qint64 id) const { return alimentos_.contains(id); }
    bool esConcentrado(qint64 id) const;
    // The price per kilogram as fed: a concentrate's from its composition (the one
    // pricing of the concentrates), any other feed's current price, 0 without one. A
    // concentrate whose proportions add up to 0 has no such price: it keeps its own
    // current price and the failure is kept in fallasPrecio().
    double precio(qint64 id);

    // The row of a ration line of `cantidad` kg of dry matter and `ctc` kg as fed; a
    // concentrate brings its components under it, expanded again where they are
    // concentrates, except one already above it (a composition that contains itself
    // stops there). Only the line itself weighs and costs: its components are its
    // price's make-up. When the ration follows dry matter its weight as fed shows as
    // derived from it, unless the feed has no dry matter to derive it from.
    FilaIngrediente Insertar_Alim(qint64 id, double cantidad, double ctc, bool calculaKgTc, CostoRacion& costo);

    const QVector<AppError>& fallasPrecio() const { return fallasPrecio_; }

private:
    struct Alimento {
        QString descripcion;
        double ms = 0;
        bool concentrado = false;
        double adicionado = 0;
    };

    QVector<FilaIngrediente> componentes(qint64 idConcentrado, QSet<qint64>& camino) const;

    QHash<qint64, Alimento> alimentos_;
    QHash<qint64, feeds::PrecioActual> precios_;
    QHash<qint64, QVector<feeds::FilaDetalle>> composiciones_;  // in their order
    QVector<AppError> fallasPrecio_;
};

}  // namespace forrax::rations
