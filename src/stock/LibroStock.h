#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

namespace forrax::db {
class Conexion;
}

namespace forrax::stock {

// What a row of the stock ledger stands for.
enum class TipoFila {
    Vale,           // a voucher with its lines beneath (all feeds)
    Linea,          // a voucher line
    Mezcla,         // a production trip of the mix (shift 99)
    Composicion,    // a load of such a trip
    Consumo,        // a load of the feed in any recorded trip
    SaldoAnterior,  // the stock before the first date
};

struct FilaLibro {
    TipoFila tipo = TipoFila::Linea;
    qint64 id = 0;                   // the voucher's, or the trip's
    QString tipoTexto{};             // "COMPRA", "MEZCLA", ... empty for a line beneath its voucher
    QVariant fecha{};                // a date; the load's time in a composition row
    QString numero{};
    QString descripcion{};
    QVariant ingreso{};              // kilograms; none when the row moves none in
    QVariant egreso{};
    QVariant importe{};
    std::optional<double> saldo{};
    double cantidad = 0;             // a line's stored quantity, by which it is found again
    QVector<FilaLibro> hijos{};
};

struct ConsultaLibro {
    QDate desde;
    QDate hasta;           // included whole
    qint64 alimento = 0;   // 0: every feed
    bool consumos = false; // the previous balance and the consumption (one feed)
};

struct Libro {
    bool porAlimento = false;
    QVector<FilaLibro> filas{};  // in date order for one feed, as read for all
    double totalIngreso = 0;
    double totalEgreso = 0;
    double saldo = 0;
};

// The ledger between two dates. For one feed: its previous balance (with the
// consumption), its voucher lines, its own production when it is a mix made on the
// farm and, with the consumption, its recorded loads, in date order with a running
// balance. For all feeds: every voucher with its lines. `avance` is told of each row read.
// A failure, the previous balance's included, goes up to the window.
Libro Cargar(db::Conexion& conexion, const ConsultaLibro& consulta, const std::function<void()>& avance = {});

// Deletes ledger rows in one transaction: a line goes by its voucher, name and
// quantity, and its voucher's totals are summed again (the voucher goes when it keeps
// no line); a voucher row goes with its lines. Other rows are not vouchers' and are
// left alone. Raises the database's failure with nothing deleted.
void eliminarFilas(db::Conexion& conexion, const QVector<FilaLibro>& filas);

}  // namespace forrax::stock
