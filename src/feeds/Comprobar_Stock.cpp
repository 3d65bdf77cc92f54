#include "feeds/Comprobar_Stock.h"

#include <QDate>
#include <QHash>
#include <QVariant>
#include <QVariantList>

#include "core/Formato.h"
#include "core/Guardar_Precio_Alimento.h"
#include "core/Redondeo.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::feeds {

namespace {

constexpr int kTiposNoCoinciden = 13;
constexpr int kUsoNoValidoDeNull = 94;
constexpr int kTurnoProduccion = 99;
// Voucher quantities are kept to four decimals; lots are compared at that precision so
// that the float residue of a sum neither leaves a lot open with nothing in it nor
// closes one that still has its last gram.
constexpr int kDecimalesKg = 4;

// The optional conditions of every sum: the feed and the day before which things count.
struct Filtro {
    qint64 idAlimento = 0;
    std::optional<QDate> corte;

    QString sql(const QString& columnaAlimento, const QString& columnaFecha, QVariantList& params) const
    {
        QString texto;
        if (idAlimento > 0) {
            texto += QStringLiteral(" AND %1 = ?").arg(columnaAlimento);
            params << idAlimento;
        }
        // A bound day compares as its first instant on both engines, so a voucher with a
        // time on the day before counts and one at midnight of the cut day does not.
        if (corte) {
            texto += QStringLiteral(" AND %1 < ?").arg(columnaFecha);
            params << *corte;
        }
        return texto;
    }
};

std::optional<double> suma(db::Conexion& conexion, const QString& sql, const QVariantList& params)
{
    const QVariant valor = conexion.scalar(sql, params);
    if (valor.isNull())
        return std::nullopt;
    return db::comoNumero(valor);
}

// Entries with their weighted mean unit price, less exits.
ResultadoStock movimientosDeVales(db::Conexion& conexion, const Filtro& filtro)
{
    ResultadoStock r;
    QVariantList params;
    const QString condicion = filtro.sql(QStringLiteral("d.id_alim"), QStringLiteral("m.Fecha"), params);
    const db::Recordset ingresos = conexion.query(
        QStringLiteral("SELECT SUM(d.Cantidad), SUM(d.Cantidad * d.Precio_Uni), "
                       "SUM(CASE WHEN d.Precio_Uni IS NULL THEN 0 ELSE d.Cantidad END) "
                       "FROM Movimientos_Stock m, detalle_Movimiento_Stock d WHERE m.id = d.id AND m.Ingreso <> 0") +
            condicion,
        params);
    if (!ingresos.empty()) {
        r.stock_resultado = db::comoNumero(ingresos[0]);
        const double kilosConPrecio = db::comoNumero(ingresos[2]);
        if (kilosConPrecio != 0)
            r.precio_promedio = db::comoNumero(ingresos[1]) / kilosConPrecio;
    }
    const std::optional<double> egresos = suma(
        conexion,
        QStringLiteral("SELECT SUM(d.Cantidad) FROM Movimientos_Stock m, detalle_Movimiento_Stock d "
                       "WHERE m.id = d.id AND m.Egreso <> 0") +
            condicion,
        params);
    r.stock_resultado -= egresos.value_or(0);
    return r;
}

double produccionPropia(db::Conexion& conexion, qint64 idMezcla, const Filtro& filtro)
{
    QVariantList params{idMezcla, kTurnoProduccion};
    const QString condicion = Filtro{0, filtro.corte}.sql({}, QStringLiteral("fecha"), params);
    return suma(conexion,
                QStringLiteral("SELECT SUM(kg_tot_real) FROM lectura_viajes WHERE id_receta = ? AND turno = ?") +
                    condicion,
                params)
        .value_or(0);
}

double consumoReal(db::Conexion& conexion, const Filtro& filtro)
{
    QVariantList params;
    const QString condicion = filtro.sql(QStringLiteral("d.id_alim"), QStringLiteral("p.fecha"), params);
    return suma(conexion,
                QStringLiteral("SELECT SUM(d.kg_real) FROM lectura_carga d, lectura_viajes p WHERE p.id = d.id_viaje") +
                    condicion,
                params)
        .value_or(0);
}

// Takes the fall of the stock below the oldest open lot's reference level from the open
// lots in order, and leaves the stock as the reference level of the oldest lot still open.
void consumirLotes(db::Conexion& conexion, qint64 idAlimento, double stock, ResultadoStock& resultado)
{
    db::Transaccion transaccion(conexion);
    const db::Recordset lotes = conexion.query(
        QStringLiteral("SELECT id, STK_FECHA, restante, precio_uni FROM stock_compra "
                       "WHERE id_alim = ? AND restante > 0 ORDER BY id"),
        {idAlimento});
    if (!lotes.empty()) {
        if (lotes[1].isNull())
            throw AppError(kUsoNoValidoDeNull, QStringLiteral("Uso no válido de Null"));
        const double referencia = db::comoNumero(lotes[1]);
        // Sums of the same rows in another order may differ in their last bits.
        if (core::redondear(referencia - stock, kDecimalesKg) != 0) {
            double pendiente = core::redondear(referencia - stock, kDecimalesKg);
            for (int fila = 0; fila < lotes.RecordCount(); ++fila) {
                const QVariant id = lotes.at(fila, 0);
                const double quedan =
                    pendiente > 0 ? core::redondear(db::comoNumero(lotes.at(fila, 2)) - pendiente, kDecimalesKg)
                                  : db::comoNumero(lotes.at(fila, 2));
                if (quedan > 0) {
                    conexion.execute(QStringLiteral("UPDATE stock_compra SET restante = ?, STK_FECHA = ? WHERE id = ?"),
                                     {quedan, stock, id});
                    break;
                }
                const double precio = db::comoNumero(lotes.at(fila, 3));
                core::Guardar_Precio_Alimento(conexion, idAlimento, precio, QDate::currentDate());
                conexion.execute(QStringLiteral("DELETE FROM stock_compra WHERE id = ?"), {id});
                resultado.precio_promedio = precio;
                pendiente = -quedan;
            }
        }
    }
    // Earlier versions of the program could leave a lot below zero; it holds nothing.
    conexion.execute(QStringLiteral("DELETE FROM stock_compra WHERE id_alim = ? AND restante < 0"), {idAlimento});
    transaccion.commit();
}

bool esMezclaDelCatalogo(db::Conexion& conexion, qint64 idAlimento)
{
    const db::Recordset rs =
        conexion.query(QStringLiteral("SELECT concentrado, mezcla FROM alimentos WHERE id = ?"), {idAlimento});
    return !rs.empty() && esMezclaPropia(db::comoBool(rs[QStringLiteral("concentrado")]),
                                         db::comoBool(rs[QStringLiteral("mezcla")]));
}

// Adds each feed's sum of a grouped query ("SELECT id, SUM(...) ... GROUP BY id") times `signo`.
void sumarPorAlimento(db::Conexion& conexion, const QString& sql, double signo, QHash<qint64, double>& stock)
{
    const db::Recordset rs = conexion.query(sql);
    for (int i = 0; i < rs.RecordCount(); ++i)
        stock[rs.at(i, 0).toLongLong()] += signo * db::comoNumero(rs.at(i, 1));
}

}  // namespace

QHash<qint64, double> sumarStockDeAlimentos(db::Conexion& conexion, bool usarFifo)
{
    QHash<qint64, double> stock;
    const QString vales = QStringLiteral("SELECT d.id_alim, SUM(d.Cantidad) FROM Movimientos_Stock m, "
                                         "detalle_Movimiento_Stock d WHERE m.id = d.id AND m.%1 <> 0 GROUP BY d.id_alim");
    sumarPorAlimento(conexion, vales.arg(QStringLiteral("Ingreso")), 1, stock);
    sumarPorAlimento(conexion, vales.arg(QStringLiteral("Egreso")), -1, stock);
    // Only the loads of stored trips count. Every load is summed from the index by feed
    // and the loads of trips no longer stored are given back, so that each trip is
    // looked up once rather than once per load.
    sumarPorAlimento(conexion, QStringLiteral("SELECT id_alim, SUM(kg_real) FROM lectura_carga GROUP BY id_alim"),
                     -1, stock);
    // The production of the mixes made on the farm (`esMezclaPropia`).
    sumarPorAlimento(conexion,
                     QStringLiteral("SELECT v.id_receta, SUM(v.kg_tot_real) FROM lectura_viajes v, alimentos a "
                                    "WHERE v.turno = %1 AND a.id = v.id_receta AND a.concentrado <> 0 AND a.mezcla <> 0 "
                                    "GROUP BY v.id_receta")
                         .arg(kTurnoProduccion),
                     1, stock);
    sumarPorAlimento(conexion,
                     QStringLiteral("SELECT d.id_alim, SUM(d.kg_real) FROM lectura_carga d WHERE d.id_viaje IS NULL "
                                    "OR d.id_viaje IN (SELECT t.id_viaje FROM (SELECT DISTINCT id_viaje FROM lectura_carga) t "
                                    "WHERE NOT EXISTS (SELECT 1 FROM lectura_viajes p WHERE p.id = t.id_viaje)) "
                                    "GROUP BY d.id_alim"),
                     1, stock);
    if (usarFifo) {
        const db::Recordset conLotes = conexion.query(
            QStringLiteral("SELECT DISTINCT id_alim FROM stock_compra WHERE id_alim > 0"));
        for (int i = 0; i < conLotes.RecordCount(); ++i) {
            const qint64 id = conLotes.at(i, 0).toLongLong();
            ResultadoStock resultado;
            consumirLotes(conexion, id, stock.value(id), resultado);
        }
    }
    return stock;
}

ResultadoStock Comprobar_Stock(db::Conexion& conexion, ModoStock modo, qint64 idAlimento, bool usarFifo,
                               const QString& fecha_corte, bool sin_consumo)
{
    Filtro filtro{idAlimento, std::nullopt};
    if (!fecha_corte.trimmed().isEmpty()) {
        filtro.corte = core::leerFecha(fecha_corte);
        if (!filtro.corte)
            throw AppError(kTiposNoCoinciden, QStringLiteral("Tipos no coinciden"));
    }

    ResultadoStock resultado = movimientosDeVales(conexion, filtro);
    const bool mezcla = idAlimento > 0 && (modo == ModoStock::Mezcla ||
                                           (modo == ModoStock::Fifo && esMezclaDelCatalogo(conexion, idAlimento)));
    if (mezcla)
        resultado.stock_resultado += produccionPropia(conexion, idAlimento, filtro);
    if (!sin_consumo)
        resultado.stock_resultado -= consumoReal(conexion, filtro);

    if (usarFifo && modo == ModoStock::Fifo && idAlimento > 0)
        consumirLotes(conexion, idAlimento, resultado.stock_resultado, resultado);
    return resultado;
}

}  // namespace forrax::feeds
