#pragma once

#include <optional>

#include <QString>
#include <QVector>

namespace forrax {
class AppError;
}

namespace forrax::db {
class Conexion;
}

namespace forrax::feeds {

// One component of a concentrate as its composition grid shows and edits it. Empty
// cells are kept apart from zeros: a row without an as-fed proportion is not the same
// as one whose proportion is 0 when it is saved.
struct FilaDetalle {
    qint64 idAlimento = 0;                // 0 while no feed is chosen
    QString nombre;
    std::optional<double> proporcion;     // as fed (TC): a percentage when derived from the dry matter, else as typed
    std::optional<double> kgMateriaSeca;  // Kg MS
    double precio = 0;                    // per kilogram, the component's own composition applied
    double materiaSeca = 0;               // the component's, a fraction of its weight as fed
    std::optional<double> kgTalCual;      // H: the as-fed kilograms that carry the Kg MS; none when never derived
    int orden = 0;                        // 1..n in the order shown
};

struct AlimentoBuscado {
    QString descripcion;
    double ms = 0;
};

// A feed's name and dry matter; "No Existe" and 0 when there is no such feed.
AlimentoBuscado Buscar_Ali(db::Conexion& conexion, qint64 idAlimento);

// The price per kilogram of a feed with its composition applied: its components at their
// current prices, weighted by their proportions, plus its own % Adicionado, to three
// decimals; a feed without components has its current price. Only one level is expanded,
// so a concentrate that contains itself cannot make it loop. Proportions adding up to 0
// have no price: error 11, division by zero.
double Buscar_Precio_C(db::Conexion& conexion, qint64 idAlimento);
// The same from a composition already read, each component with its proportion and its
// current price, for readers that price many concentrates at once.
double precioComposicion(const QVector<FilaDetalle>& componentes, double precioPropio, double adicionado);

// Prices the row's feed with Buscar_Precio_C. When that fails the row keeps the price it
// had and the failure is added to `fallas`, for the window to show.
void preciarFila(db::Conexion& conexion, FilaDetalle& fila, QVector<AppError>& fallas);

// A stored composition in its order, each component priced by preciarFila (0 when its
// price fails) and given its H, 0 when it has no Kg MS or no dry matter.
QVector<FilaDetalle> Buscar_Det(db::Conexion& conexion, qint64 idConcentrado, QVector<AppError>& fallas);

// Price × as-fed proportion; 0 without a proportion.
double costo(const FilaDetalle& fila);

// The rows that have an H get as-fed proportions that are their percentage of the H
// total; the other rows keep theirs. Nothing changes while the H total is 0.
void proporcionesDesdeKgMs(QVector<FilaDetalle>& filas);

// A new as-fed proportion: the Kg MS follow it in the same ratio, and are 0 when the row
// had no proportion, or 0, to scale from.
void cambiarProporcion(FilaDetalle& fila, double valor);

// New Kg MS in a row: its H is derived (0 when the component has no dry matter) and the
// as-fed proportions follow the dry matter.
void cambiarKgMateriaSeca(QVector<FilaDetalle>& filas, int fila, double valor);

struct TotalesComposicion {
    double proporcion = 0;
    double kgMateriaSeca = 0;
    double costo = 0;
};

// Over the rows that have a feed.
TotalesComposicion totales(const QVector<FilaDetalle>& filas);

// Cost over as-fed proportion, plus `adicionado` percent; nullopt when the proportions add up to 0.
std::optional<double> precioPorKilo(const TotalesComposicion& totales, double adicionado);

// The price of a stored concentrate from its loaded composition; 0 when it cannot be computed.
double precioConcentrado(const QVector<FilaDetalle>& filas, double adicionado);

// The concentrate's dry matter from its components' dry matter as stored now, weighted
// by their as-fed proportions; 0 when the proportions add up to 0.
double materiaSecaAlGuardar(db::Conexion& conexion, const QVector<FilaDetalle>& filas);

}  // namespace forrax::feeds
