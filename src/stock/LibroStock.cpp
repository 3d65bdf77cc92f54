/*
 * Builds the stock ledger by appending rows from several readers to one list, then ordering and
 * balancing them. For one feed the order of steps matters: the previous balance, vouchers,
 * production and consumption are read, sorted by date, and only then given a running balance. For
 * all feeds the vouchers come grouped with their lines and carry no balance. Deletion works from
 * the same rows, finding what to remove by the id, name and quantity they kept when read.
 */
#include "stock/LibroStock.h"

#include <algorithm>

#include <QHash>

#include "core/Formato.h"
#include "feeds/Comprobar_Stock.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"
#include "stock/ClasesAlimento.h"

namespace forrax::stock {

namespace {

constexpr int kTurnoProduccion = 99;

// Calling an empty std::function throws, and Cargar's default argument is one, so the readers
// report progress through here.
void avanzar(const std::function<void()>& avance)
{
    if (avance)
        avance();
}

// The first flag set wins, in the order purchase, production, count; a voucher with none of them
// gets an empty text.
QString tipoDeVale(const db::Cursor& c)
{
    if (db::comoBool(c.value(QStringLiteral("Compra"))))
        return QStringLiteral("COMPRA");
    if (db::comoBool(c.value(QStringLiteral("Produccion"))))
        return QStringLiteral("PRODUCCION");
    if (db::comoBool(c.value(QStringLiteral("Recuento"))))
        return QStringLiteral("RECUENTO");
    return {};
}

// The voucher lines of the period, of one feed or of all, in date order.
void leerVales(db::Conexion& conexion, const ConsultaLibro& q, Libro& libro, const std::function<void()>& avance)
{
    // The upper bound is the day after the last date and is excluded, so with 31 March as the last
    // date a voucher saved that day at 18:00 still meets Fecha < 1 April.
    QVariantList params{q.desde, q.hasta.addDays(1)};
    QString sql = QStringLiteral(
        "SELECT m.id, m.Compra, m.Produccion, m.Recuento, m.Fecha, m.N_Operacion, m.Descripcion, m.Ingreso, m.Egreso, "
        "d.Nombre, d.Cantidad, d.Total FROM Movimientos_Stock m, detalle_Movimiento_Stock d "
        "WHERE m.id = d.id AND m.Fecha >= ? AND m.Fecha < ?");
    if (libro.porAlimento) {
        sql += QStringLiteral(" AND d.Id_Alim = ?");
        params << q.alimento;
    }
    // Ordering by m.id within a date keeps the lines of one voucher together, which the grouping
    // below depends on.
    db::Cursor c = conexion.stream(sql + QStringLiteral(" ORDER BY m.Fecha, m.id, d.Nombre, d.Cantidad"), params);
    while (c.next()) {
        const qint64 id = c.value(QStringLiteral("id")).toLongLong();
        const bool ingreso = db::comoBool(c.value(QStringLiteral("Ingreso")));
        const bool egreso = db::comoBool(c.value(QStringLiteral("Egreso")));
        FilaLibro linea;
        linea.id = id;
        linea.descripcion = c.value(QStringLiteral("Nombre")).toString();
        linea.cantidad = db::comoNumero(c.value(QStringLiteral("Cantidad")));
        // A voucher flagged neither way leaves both figures invalid, and saldar then carries the
        // balance over unchanged.
        if (ingreso)
            linea.ingreso = linea.cantidad;
        if (egreso)
            linea.egreso = linea.cantidad;
        linea.importe = db::comoNumero(c.value(QStringLiteral("Total")));
        const QString tipo = tipoDeVale(c);
        const QDate fecha = db::comoFecha(c.value(QStringLiteral("Fecha")));
        const QString numero = c.value(QStringLiteral("N_Operacion")).toString();
        if (libro.porAlimento) {
            linea.tipoTexto = tipo;
            linea.fecha = fecha;
            linea.numero = numero;
            libro.filas.append(linea);
        } else {
            // Only the last row is compared, so a change of id opens a new voucher. Its figures
            // start invalid and read as 0, so incoming lines of 100 and 250 kg bring ingreso to
            // 350. The voucher is appended before the reference to it is taken, as growing the
            // vector could move the rows.
            if (libro.filas.isEmpty() || libro.filas.last().id != id) {
                libro.filas.append({TipoFila::Vale, id, tipo, fecha, numero, c.value(QStringLiteral("Descripcion")).toString()});
            }
            // The voucher's totals are its lines' sums: the totals stored with it are
            // text in the form of the workstation that saved it.
            FilaLibro& vale = libro.filas.last();
            if (ingreso)
                vale.ingreso = vale.ingreso.toDouble() + linea.cantidad;
            if (egreso)
                vale.egreso = vale.egreso.toDouble() + linea.cantidad;
            vale.importe = vale.importe.toDouble() + linea.importe.toDouble();
            vale.hijos.append(linea);
        }
        avanzar(avance);
    }
}

// The production trips of a mix made on the farm, each with its loads beneath.
void leerProduccion(db::Conexion& conexion, const ConsultaLibro& q, Libro& libro, const std::function<void()>& avance)
{
    // Both queries share this condition and these parameters, so the loads read first belong to
    // the same trips read afterwards. The feed's id is matched against the trip's recipe.
    const QVariantList params{q.desde, q.hasta.addDays(1), q.alimento, kTurnoProduccion};
    const QString periodo = QStringLiteral("v.fecha >= ? AND v.fecha < ? AND v.id_receta = ? AND v.turno = ?");
    // Loads are gathered by trip in one pass, which spares a query for each trip.
    QHash<qint64, QVector<FilaLibro>> cargas;
    db::Cursor c = conexion.stream(QStringLiteral("SELECT c.id_viaje, c.descripcion, c.kg_real, c.hora FROM lectura_carga c, "
                                                  "lectura_viajes v WHERE c.id_viaje = v.id AND ") +
                                       periodo + QStringLiteral(" ORDER BY c.id_viaje, c.hora, c.id_mod"),
                                   params);
    while (c.next()) {
        const qint64 viaje = c.value(QStringLiteral("id_viaje")).toLongLong();
        // A load's kilograms are set as ingreso, but the row ends up beneath its trip, and saldar
        // walks only the top rows. The balance therefore counts the trip's total once and not its
        // loads again.
        FilaLibro carga{TipoFila::Composicion, viaje, QStringLiteral("COMPOSICION"), c.value(QStringLiteral("hora")).toTime(), {},
                        c.value(QStringLiteral("descripcion")).toString(), db::comoNumero(c.value(QStringLiteral("kg_real")))};
        cargas[viaje].append(carga);
    }
    db::Cursor v = conexion.stream(QStringLiteral("SELECT v.id, v.fecha, v.des_receta, v.kg_tot_real FROM lectura_viajes v WHERE ") +
                                       periodo + QStringLiteral(" ORDER BY v.fecha, v.id"),
                                   params);
    while (v.next()) {
        const qint64 id = v.value(QStringLiteral("id")).toLongLong();
        FilaLibro viaje{TipoFila::Mezcla, id, QStringLiteral("MEZCLA"), db::comoFecha(v.value(QStringLiteral("fecha"))), {},
                        v.value(QStringLiteral("des_receta")).toString(), db::comoNumero(v.value(QStringLiteral("kg_tot_real")))};
        // A trip without loads gets an empty list here.
        viaje.hijos = cargas.value(id);
        libro.filas.append(viaje);
        avanzar(avance);
    }
}

// What the mixer wagons loaded of the feed.
void leerConsumo(db::Conexion& conexion, const ConsultaLibro& q, Libro& libro, const std::function<void()>& avance)
{
    // Here c.id_alim picks the feed as an ingredient of whatever was mixed, whereas leerProduccion
    // picks trips by the recipe they made. That is why these kilograms go out and those come in.
    db::Cursor c = conexion.stream(QStringLiteral("SELECT v.id, v.fecha, c.descripcion, c.kg_real FROM lectura_viajes v, lectura_carga c "
                                                  "WHERE v.id = c.id_viaje AND v.fecha >= ? AND v.fecha < ? AND c.id_alim = ? "
                                                  "ORDER BY v.fecha"),
                                   {q.desde, q.hasta.addDays(1), q.alimento});
    while (c.next()) {
        FilaLibro f{TipoFila::Consumo, c.value(QStringLiteral("id")).toLongLong(), QStringLiteral("CONSUMO"),
                    db::comoFecha(c.value(QStringLiteral("fecha"))), {}, c.value(QStringLiteral("descripcion")).toString()};
        f.egreso = db::comoNumero(c.value(QStringLiteral("kg_real")));
        libro.filas.append(f);
        avanzar(avance);
    }
}

// The stock before the first date, counted as the feed's kind asks; it never moves a
// purchase lot, as a past balance is no reason to.
double saldoAnterior(db::Conexion& conexion, const ConsultaLibro& q, const ClaseAlimento& clase)
{
    // A feed that is neither an alimento nor a concentrate has no way of being counted, so its
    // ledger starts from 0 without calling Comprobar_Stock.
    std::optional<feeds::ModoStock> modo;
    if (clase.alimento || clase.esConcentrado())
        modo = clase.esMezcla() ? feeds::ModoStock::Mezcla : feeds::ModoStock::Alimento;
    if (!modo)
        return 0.0;
    return feeds::Comprobar_Stock(conexion, *modo, q.alimento, false, core::formatoFecha(q.desde)).stock_resultado;
}

// Expects the rows already sorted, with any previous balance first. From a balance of 1000, a
// purchase of 500 and a load of 200 give 1500 and then 1300. The totals become 500 and 200, as the
// previous balance sets the start but is not a movement of the period.
void saldar(Libro& libro)
{
    double saldo = libro.filas.isEmpty() || libro.filas.first().tipo != TipoFila::SaldoAnterior
                       ? 0
                       : libro.filas.first().saldo.value_or(0);
    for (FilaLibro& f : libro.filas) {
        if (f.tipo == TipoFila::SaldoAnterior)
            continue;
        // An invalid ingreso, not a zero one, is what marks a row as going out.
        if (f.ingreso.isValid()) {
            saldo += f.ingreso.toDouble();
            libro.totalIngreso += f.ingreso.toDouble();
        } else {
            saldo -= f.egreso.toDouble();
            libro.totalEgreso += f.egreso.toDouble();
        }
        f.saldo = saldo;
    }
    libro.saldo = saldo;
}

}  // namespace

Libro Cargar(db::Conexion& conexion, const ConsultaLibro& q, const std::function<void()>& avance)
{
    Libro libro;
    libro.porAlimento = q.alimento != 0;
    // The voucher rows keep the order of the query, and neither saldo nor the totals are worked
    // out, since kilograms of different feeds are not added together here.
    if (!libro.porAlimento) {
        leerVales(conexion, q, libro, avance);
        return libro;
    }
    const ClaseAlimento clase = clasesAlimentos(conexion).value(q.alimento);
    if (q.consumos) {
        FilaLibro f{TipoFila::SaldoAnterior, 0, QStringLiteral("Saldo anterior a las fechas")};
        f.saldo = saldoAnterior(conexion, q, clase);
        libro.filas.append(f);
    }
    leerVales(conexion, q, libro, avance);
    if (clase.esMezcla())
        leerProduccion(conexion, q, libro, avance);
    if (q.consumos)
        leerConsumo(conexion, q, libro, avance);
    // The previous balance has no date and stays first; rows of one day keep the order read.
    std::stable_sort(libro.filas.begin(), libro.filas.end(), [](const FilaLibro& a, const FilaLibro& b) {
        // The balance row has an invalid date, so it is decided before dates are compared.
        // Requiring that the other row is not a balance makes a row never come before itself,
        // which the sort needs. Within a day the stable sort leaves vouchers first, then
        // production, then consumption.
        if (a.tipo == TipoFila::SaldoAnterior || b.tipo == TipoFila::SaldoAnterior)
            return a.tipo == TipoFila::SaldoAnterior && b.tipo != TipoFila::SaldoAnterior;
        return a.fecha.toDate() < b.fecha.toDate();
    });
    saldar(libro);
    return libro;
}

void eliminarFilas(db::Conexion& conexion, const QVector<FilaLibro>& filas)
{
    db::Transaccion transaccion(conexion);
    for (const FilaLibro& f : filas) {
        if (f.tipo == TipoFila::Vale) {
            // The lines go before their voucher, so no line is left pointing at a voucher already
            // deleted.
            conexion.execute(QStringLiteral("DELETE FROM detalle_Movimiento_Stock WHERE id = ?"), {f.id});
            conexion.execute(QStringLiteral("DELETE FROM Movimientos_Stock WHERE id = ?"), {f.id});
        } else if (f.tipo == TipoFila::Linea) {
            conexion.execute(QStringLiteral("DELETE FROM detalle_Movimiento_Stock WHERE id = ? AND Nombre = ? AND Cantidad = ?"),
                             {f.id, f.descripcion, f.cantidad});
            // SUM over no rows gives one row holding null, which tells an emptied voucher from one
            // whose lines add up to 0. Taking the 250 kg line from a voucher of 100 and 250 stores
            // "100.00" in TotKg. If the voucher itself was deleted earlier in the same list, the
            // sum is null too and the second delete finds nothing.
            const db::Recordset sumas = conexion.query(
                QStringLiteral("SELECT SUM(Cantidad), SUM(Total) FROM detalle_Movimiento_Stock WHERE id = ?"), {f.id});
            if (sumas[0].isNull())
                conexion.execute(QStringLiteral("DELETE FROM Movimientos_Stock WHERE id = ?"), {f.id});
            else
                conexion.updateRow(QStringLiteral("Movimientos_Stock"), QStringLiteral("id"), f.id,
                                   {{QStringLiteral("TotKg"), core::Format(db::comoNumero(sumas[0]), QStringLiteral("0.00"))},
                                    {QStringLiteral("TotPre"), core::Format(db::comoNumero(sumas[1]), QStringLiteral("0.00"))}});
        }
    }
    transaccion.commit();
}

}  // namespace forrax::stock
