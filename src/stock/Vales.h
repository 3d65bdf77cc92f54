#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QVector>

#include "stock/ReglasVales.h"

namespace forrax::db {
class Conexion;
}

namespace forrax::stock {

// How the description of the purge's count voucher, which carries every feed's stock over
// to the day after the purge, begins.
inline constexpr char kAjustePorBackup[] = "Ajuste por Backup al ";

// The kinds of stock voucher. Inflow and outflow counts share one number series.
enum class ClaseVale { Compra, Recuento, Produccion, EgresoRecuento };

struct LineaVale {
    qint64 idAlimento = 0;
    QString nombre{};  // the feed's description when the line was entered
    double cantidad = 0;
    double precioUni = 0;
    double total = 0;
};

struct Vale {
    qint64 id = 0;  // 0: a voucher not stored yet
    ClaseVale clase = ClaseVale::Recuento;
    QString numero{};
    // The number is the one proximoNumero proposed, not one the user typed: a new voucher
    // whose number another workstation stored meanwhile takes the next free one of its series.
    bool numeroPropuesto = false;
    QString descripcion{};
    QDate fecha{};
    QString totKg{};   // the totals as the window shows them
    QString totPre{};
    QVector<LineaVale> lineas{};
};

struct AlimentoVale {
    qint64 id = 0;
    QString descripcion{};
};

// Every row of the feed table, by description: what a voucher line may name.
QVector<AlimentoVale> alimentosVale(db::Conexion& conexion);
// The feed with exactly that description; nullopt when there is none (it was just deleted).
std::optional<qint64> idAlimentoVale(db::Conexion& conexion, const QString& descripcion);

// The next number of the kind's series, "00000000" formatted; stored numbers that do not
// read are an error of the window that asked.
QString proximoNumero(db::Conexion& conexion, ClaseVale clase);
// Whether a voucher of the kind already has the number; the user is told when one does.
bool numeroRepetido(db::Conexion& conexion, const QString& numero, ClaseVale clase);

// A stored voucher with its lines in their order; nullopt when there is no such voucher.
// A voucher that is not an outflow reads as the inflow kind its flags say.
std::optional<Vale> leerVale(db::Conexion& conexion, qint64 id);

// Kilograms of a feed that leave stock.
struct SalidaStock {
    qint64 idAlimento = 0;
    QString nombre{};
    double kilos = 0;
};
// The feeds whose stock the kilograms given leave below zero, in the order first given,
// with the stock they leave. The stock is today's without moving the purchase lots.
QVector<StockRestante> stockNegativoTras(db::Conexion& conexion, const QVector<SalidaStock>& salidas);
// The same for an outflow voucher about to be stored; a stored voucher being changed
// counts without its old lines. None for an inflow voucher.
QVector<StockRestante> stockNegativoTrasEgreso(db::Conexion& conexion, const Vale& vale);

// Stores the voucher with its lines in one transaction (a stored one is rewritten in
// place: its lines and purchase lots go first) and returns its id. With `usarFifo` every
// line of an inflow voucher moves the feed's lots and then, while the feed still has
// stock, leaves a purchase lot with its kilograms and price, or else makes its price the
// feed's current one and recomputes the concentrates that contain it. An outflow voucher
// stores its header and lines only, and so does the purge's adjustment (a new one, or a
// stored one saved again, whatever its description now): it carries stock over, it buys
// nothing. Any failure leaves the database as it was. Workstations saving vouchers at the
// same time take turns, each reading the numbers and lots the one before it stored.
qint64 grabarVale(db::Conexion& conexion, const Vale& vale, bool usarFifo);

}  // namespace forrax::stock
