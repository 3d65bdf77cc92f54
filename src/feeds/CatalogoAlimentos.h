#pragma once

#include <array>
#include <optional>

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace forrax::db {
class Conexion;
}

namespace forrax::feeds {

inline constexpr qint64 kAgua = 1;  // water: always there, never renamed nor deleted
inline constexpr int kNutrientes = 14;

// The stored columns of the nutrients, in the order of AlimentoCatalogo::nutrientes;
// the grid shows them under the same names.
const QStringList& columnasNutrientes();

struct PrecioActual {
    QDate fecha;
    double precio = 0;
};

// The feed's current price as stored; today and 0 when it has none.
PrecioActual Buscar_Precio(db::Conexion& conexion, qint64 idAlimento);
// The current price of every feed that has one, as Buscar_Precio gives it, in one query.
QHash<qint64, PrecioActual> preciosActuales(db::Conexion& conexion);

struct LoteCompra {
    QDate fecha;
    double comprado = 0;
    double restante = 0;
    double precioUnitario = 0;
};

// A feed as the catalogue shows it; the stored values as they are (null included).
struct AlimentoCatalogo {
    qint64 id = 0;
    QString descripcion;
    double precio = 0;
    double stock = 0;
    QVariant ms;
    std::array<QVariant, kNutrientes> nutrientes;
    QVariant consumo;
    QVariant rigurosidad;
    QVector<LoteCompra> lotes;  // in the order they were bought
};

// Every feed of the catalogue by name, with its current price, its stock and its purchase
// lots. The price is read before the stock: with first-in-first-out on, computing the
// stock may use a lot up and record its price, which then shows at the next load.
QVector<AlimentoCatalogo> Cargar_Alimentos(db::Conexion& conexion, bool usarFifo);

// A feed to store, as the grid holds it.
struct FilaAlimento {
    qint64 id = 0;  // 0 for a new feed
    QString descripcion;
    double ms = 0;  // 0: none
    std::array<double, kNutrientes> nutrientes{};
    QString consumo;
    int rigurosidad = 0;
    double precio = 0;
    QDate fechaPrecio;  // the day the price applies from
};

struct ResultadoGuardar {
    QString sinMateriaSeca;  // the feed that stopped the save, when one did
    QVector<qint64> ids;     // the stored feeds' ids, in the order given
};

// Stores the feeds in one transaction: each one's row, its price as current from its
// day, the rations that use it when its dry matter changed, and the concentrates that
// contain it. A feed other than water without dry matter stops the save and nothing
// is stored. Database failures undo everything and reach the caller.
ResultadoGuardar guardarAlimentos(db::Conexion& conexion, const QVector<FilaAlimento>& filas);

// One feed the user chose to delete; `soloLote` when only one of its purchase lots was
// chosen, which cannot be deleted.
struct SeleccionBorrado {
    qint64 id = 0;
    QString descripcion;
    bool soloLote = false;
};

struct Rechazo {
    QString texto;
    QString titulo;
};

struct ResultadoBorrado {
    QVector<Rechazo> rechazados;     // feeds still in use: the others are deleted
    std::optional<Rechazo> detenido;  // a choice that stops the whole delete: nothing is deleted
};

// Deletes the chosen feeds in one transaction, in order. Water or a purchase lot stops
// and undoes the whole delete; a feed a ration or a concentrate uses is kept with its
// reason. Database failures undo everything and reach the caller.
ResultadoBorrado eliminarAlimentos(db::Conexion& conexion, const QVector<SeleccionBorrado>& seleccion);

}  // namespace forrax::feeds
