#include "stock/Vales.h"

#include <QHash>
#include <QVariant>

#include "core/Guardar_Precio_Alimento.h"
#include "core/Modificar_Concentrados.h"
#include "core/NumerosStock.h"
#include "core/Redondeo.h"
#include "feeds/Comprobar_Stock.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/NuevaFila.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaccion.h"

namespace forrax::stock {

namespace {

// The lock voucher saves take turns on.
const QString kSerieVales = QStringLiteral("Movimientos_Stock");

constexpr int kSi = -1;
constexpr int kNo = 0;

bool esCompra(ClaseVale c) { return c == ClaseVale::Compra; }
bool esRecuento(ClaseVale c) { return c == ClaseVale::Recuento || c == ClaseVale::EgresoRecuento; }
bool esProduccion(ClaseVale c) { return c == ClaseVale::Produccion; }

// The header's columns the voucher's kind writes. An outflow leaves the inflow kind
// flags as they are (the column defaults for a new one).
db::ColumnValues cabecera(const Vale& v)
{
    db::ColumnValues columnas{{QStringLiteral("Descripcion"), v.descripcion},
                              {QStringLiteral("N_Operacion"), v.numero},
                              {QStringLiteral("Fecha"), v.fecha},
                              {QStringLiteral("TotKg"), v.totKg},
                              {QStringLiteral("TotPre"), v.totPre}};
    if (v.clase == ClaseVale::EgresoRecuento) {
        columnas.append({QStringLiteral("Egreso"), kSi});
        columnas.append({QStringLiteral("Recuento"), kSi});
        return columnas;
    }
    columnas.append({QStringLiteral("Ingreso"), kSi});
    columnas.append({QStringLiteral("Compra"), esCompra(v.clase) ? kSi : kNo});
    columnas.append({QStringLiteral("Recuento"), esRecuento(v.clase) ? kSi : kNo});
    columnas.append({QStringLiteral("Produccion"), esProduccion(v.clase) ? kSi : kNo});
    return columnas;
}

// A stored voucher keeps its purchase lots when they move with its lines (`conservarLotes`).
qint64 escribirCabecera(db::Conexion& c, const Vale& v, bool conservarLotes = false)
{
    if (v.id != 0) {
        c.execute(QStringLiteral("DELETE FROM detalle_Movimiento_Stock WHERE id = ?"), {v.id});
        if (!conservarLotes)
            c.execute(QStringLiteral("DELETE FROM stock_compra WHERE id_compra = ?"), {v.id});
        if (c.updateRow(QStringLiteral("Movimientos_Stock"), QStringLiteral("id"), v.id, cabecera(v)) == 0)
            throw AppError(AppError::kItemNotFound,
                           QStringLiteral("El comprobante ya no existe: fue eliminado mientras se editaba."));
        return v.id;
    }
    db::NuevaFila fila = c.newRow(QStringLiteral("Movimientos_Stock"));
    for (const auto& [columna, valor] : cabecera(v))
        fila.set(columna, valor);
    return fila.insert().toLongLong();
}

// The number a new voucher is stored with: a proposed number found taken in its series
// (another workstation stored a voucher with it since it was proposed) moves on to the
// next free one; a number the user typed stays as typed.
QString numeroLibre(db::Conexion& c, const Vale& v)
{
    const QString columna = esRecuento(v.clase) ? QStringLiteral("Recuento")
                            : esProduccion(v.clase) ? QStringLiteral("Produccion")
                                                    : QString();
    bool ok = false;
    qint64 numero = v.numero.toLongLong(&ok);
    if (v.id != 0 || !v.numeroPropuesto || columna.isEmpty() || !ok)
        return v.numero;
    const QString sql = QStringLiteral("SELECT id FROM Movimientos_Stock WHERE N_Operacion = ? AND %1 <> 0 LIMIT 1").arg(columna);
    QString texto = v.numero;
    while (!c.scalarDeSerie(kSerieVales, sql, {texto}).isNull())
        texto = QString::number(++numero).rightJustified(v.numero.size(), QLatin1Char('0'));
    return texto;
}

// The kilograms the feed's open lots wait for, one after the other: each lot's remainder
// counts from the moment the lot before it comes due.
double pendienteDeLotes(db::Conexion& c, qint64 idAlimento)
{
    return db::comoNumero(
        c.scalar(QStringLiteral("SELECT SUM(restante) FROM stock_compra WHERE id_alim = ? AND restante > 0"), {idAlimento}));
}

// First in, first out: the feed's lots move to its stock so far; with stock left, the
// line waits as a lot behind it and behind the lots still open, otherwise its price is
// the feed's price from the voucher's day on. Kilograms coming in are not consumption:
// every open lot's reference level becomes the stock once the line's kilograms are in,
// so that what is consumed after the save counts from there.
void loteOPrecio(db::Conexion& c, qint64 idVale, const QDate& fecha, const LineaVale& l)
{
    // A failure here ends the save with its own kind: a conflict with another workstation
    // runs the whole save again.
    const double s = feeds::Comprobar_Stock(c, feeds::ModoStock::Fifo, l.idAlimento, true).stock_resultado;
    if (s > 0) {
        // The stock ahead of the line that no open lot waits for already. Lots written by
        // earlier versions may claim the whole stock; the line then waits for all of it.
        const double delante = s - pendienteDeLotes(c, l.idAlimento);
        db::NuevaFila lote = c.newRow(QStringLiteral("stock_compra"));
        lote.set(QStringLiteral("id_compra"), idVale);
        lote.set(QStringLiteral("id_alim"), l.idAlimento);
        lote.set(QStringLiteral("FECHA_COMPRA"), fecha);
        lote.set(QStringLiteral("STK_FECHA"), s + l.cantidad);
        lote.set(QStringLiteral("STOCK_COMPRA"), l.cantidad);
        lote.set(QStringLiteral("restante"), delante > 0 ? delante : s);
        lote.set(QStringLiteral("precio_uni"), l.precioUni);
        lote.insert();
    } else {
        core::Guardar_Precio_Alimento(c, l.idAlimento, l.precioUni, fecha);
        core::Modificar_Concentrados(c, l.idAlimento);
    }
    c.execute(QStringLiteral("UPDATE stock_compra SET STK_FECHA = ? WHERE id_alim = ? AND restante > 0"),
              {s + l.cantidad, l.idAlimento});
}

bool esAjuste(db::Conexion& c, const Vale& v)
{
    const QString prefijo = QString::fromLatin1(kAjustePorBackup);
    if (v.descripcion.startsWith(prefijo))
        return true;
    return v.id != 0 &&
           c.scalar(QStringLiteral("SELECT Descripcion FROM Movimientos_Stock WHERE id = ?"), {v.id}).toString().startsWith(prefijo);
}

void escribirLinea(db::Conexion& c, qint64 idVale, const LineaVale& l)
{
    db::NuevaFila fila = c.newRow(QStringLiteral("detalle_Movimiento_Stock"));
    fila.set(QStringLiteral("id"), idVale);
    fila.set(QStringLiteral("Id_Alim"), l.idAlimento);
    fila.set(QStringLiteral("Cantidad"), l.cantidad);
    fila.set(QStringLiteral("Precio_Uni"), l.precioUni);
    fila.set(QStringLiteral("Total"), l.total);
    fila.set(QStringLiteral("Nombre"), l.nombre);
    fila.insert();
}

}  // namespace

QVector<AlimentoVale> alimentosVale(db::Conexion& conexion)
{
    db::Recordset rs = conexion.query(QStringLiteral("SELECT id, descripcion FROM alimentos ORDER BY descripcion"));
    QVector<AlimentoVale> lista;
    for (; !rs.eof(); rs.MoveNext())
        lista.append({rs[QStringLiteral("id")].toLongLong(), rs[QStringLiteral("descripcion")].toString()});
    return lista;
}

std::optional<qint64> idAlimentoVale(db::Conexion& conexion, const QString& descripcion)
{
    const QVariant id = conexion.scalar(QStringLiteral("SELECT id FROM alimentos WHERE descripcion = ?"), {descripcion});
    if (id.isNull())
        return std::nullopt;
    return id.toLongLong();
}

QString proximoNumero(db::Conexion& conexion, ClaseVale clase)
{
    return core::Buscar_Numeros_Stock(conexion, esRecuento(clase), esProduccion(clase)).rightJustified(8, QLatin1Char('0'));
}

bool numeroRepetido(db::Conexion& conexion, const QString& numero, ClaseVale clase)
{
    return core::Comprobar_Numeros_Stock(conexion, numero, esCompra(clase), esRecuento(clase), esProduccion(clase));
}

std::optional<Vale> leerVale(db::Conexion& conexion, qint64 id)
{
    const db::Recordset cab = conexion.query(
        QStringLiteral("SELECT Descripcion, N_Operacion, Fecha, Egreso, Compra, Recuento, Produccion, TotKg, TotPre "
                       "FROM Movimientos_Stock WHERE id = ?"),
        {id});
    if (cab.empty())
        return std::nullopt;
    Vale v{.id = id,
           .numero = cab[QStringLiteral("N_Operacion")].toString(),
           .descripcion = cab[QStringLiteral("Descripcion")].toString(),
           .fecha = db::comoFecha(cab[QStringLiteral("Fecha")]),
           .totKg = cab[QStringLiteral("TotKg")].toString(),
           .totPre = cab[QStringLiteral("TotPre")].toString()};
    if (db::comoBool(cab[QStringLiteral("Egreso")]))
        v.clase = ClaseVale::EgresoRecuento;
    else if (db::comoBool(cab[QStringLiteral("Compra")]))
        v.clase = ClaseVale::Compra;
    else if (!db::comoBool(cab[QStringLiteral("Recuento")]) && db::comoBool(cab[QStringLiteral("Produccion")]))
        v.clase = ClaseVale::Produccion;
    db::Recordset rs = conexion.query(
        QStringLiteral("SELECT Id_Alim, Nombre, Cantidad, Precio_Uni, Total FROM detalle_Movimiento_Stock WHERE id = ?"), {id});
    for (; !rs.eof(); rs.MoveNext())
        v.lineas.append({rs[QStringLiteral("Id_Alim")].toLongLong(), rs[QStringLiteral("Nombre")].toString(),
                         db::comoNumero(rs[QStringLiteral("Cantidad")]), db::comoNumero(rs[QStringLiteral("Precio_Uni")]),
                         db::comoNumero(rs[QStringLiteral("Total")])});
    return v;
}

namespace {

// Kilograms the voucher brings in, by feed (an outflow's count as taken out).
QHash<qint64, double> kilosPorAlimento(const Vale& v)
{
    QHash<qint64, double> kilos;
    for (const LineaVale& l : v.lineas)
        if (l.idAlimento != 0)
            kilos[l.idAlimento] += v.clase == ClaseVale::EgresoRecuento ? -l.cantidad : l.cantidad;
    return kilos;
}

// A stored inflow voucher saved again keeps its place in the feed's first-in-first-out
// turn: its kilograms change by `cambio`, and no lot reads the change as use. While the
// voucher still waits as a lot, that lot takes the change and so does what the lot after
// it waits for; otherwise its kilograms are ahead of every open lot, and the first one
// waits `cambio` more (less kilograms ahead count as used up, by the stock's own step).
void moverLotes(db::Conexion& c, qint64 idVale, qint64 idAlimento, double cambio, double kilos, const LineaVale& linea)
{
    const db::Recordset lotes = c.query(QStringLiteral("SELECT id, id_compra, restante FROM stock_compra "
                                                       "WHERE id_alim = ? AND restante > 0 ORDER BY id"),
                                        {idAlimento});
    int ultimoPropio = -1;
    double esperaPropia = 0;
    for (int i = 0; i < lotes.RecordCount(); ++i)
        if (lotes.at(i, 1).toLongLong() == idVale) {
            ultimoPropio = i;
            esperaPropia += db::comoNumero(lotes.at(i, 2));
        }
    if (ultimoPropio < 0 && cambio < 0)
        return;
    int siguiente = ultimoPropio + 1;
    while (siguiente < lotes.RecordCount() && lotes.at(siguiente, 1).toLongLong() == idVale)
        ++siguiente;
    double espera = cambio;
    if (ultimoPropio >= 0) {
        if (kilos > 0) {
            c.execute(QStringLiteral("UPDATE stock_compra SET STOCK_COMPRA = STOCK_COMPRA + ?, precio_uni = ? WHERE id = ?"),
                      {cambio, linea.precioUni, lotes.at(ultimoPropio, 0)});
        } else {
            // The voucher no longer brings the feed: the lot after it waits for what its lots waited for.
            c.execute(QStringLiteral("DELETE FROM stock_compra WHERE id_compra = ? AND id_alim = ?"), {idVale, idAlimento});
            espera += esperaPropia;
        }
    }
    if (siguiente < lotes.RecordCount())
        c.execute(QStringLiteral("UPDATE stock_compra SET restante = restante + ? WHERE id = ?"),
                  {espera, lotes.at(siguiente, 0)});
    c.execute(QStringLiteral("UPDATE stock_compra SET STK_FECHA = STK_FECHA + ? WHERE id_alim = ? AND restante > 0"),
              {cambio, idAlimento});
}

// A stored inflow voucher saved again with first in, first out: the lots move to the
// stock as it stands with the stored lines, the lines are written again, and each feed's
// lots move by the change alone (`moverLotes`). A feed the voucher did not bring before
// comes in as a new line does.
qint64 reescribirConLotes(db::Conexion& conexion, const Vale& v)
{
    const std::optional<Vale> anterior = leerVale(conexion, v.id);
    const QHash<qint64, double> antes = anterior ? kilosPorAlimento(*anterior) : QHash<qint64, double>();
    const QHash<qint64, double> ahora = kilosPorAlimento(v);
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        feeds::Comprobar_Stock(conexion, feeds::ModoStock::Fifo, it.key(), true);
    const qint64 id = escribirCabecera(conexion, v, true);
    QHash<qint64, LineaVale> ultimas;
    for (const LineaVale& linea : v.lineas) {
        if (linea.idAlimento != 0 && !antes.contains(linea.idAlimento))
            loteOPrecio(conexion, id, v.fecha, linea);
        escribirLinea(conexion, id, linea);
        ultimas.insert(linea.idAlimento, linea);
    }
    for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
        const double kilos = ahora.value(it.key());
        moverLotes(conexion, id, it.key(), kilos - it.value(), kilos, ultimas.value(it.key()));
        feeds::Comprobar_Stock(conexion, feeds::ModoStock::Fifo, it.key(), true);
    }
    return id;
}

qint64 grabarUnaVez(db::Conexion& conexion, const Vale& vale, bool usarFifo)
{
    db::Transaccion transaccion(conexion);
    // First of all, so that every read below sees the vouchers and lots stored before.
    conexion.bloquearSerie(kSerieVales);
    Vale v = vale;
    v.numero = numeroLibre(conexion, vale);
    const bool conLotes = usarFifo && v.clase != ClaseVale::EgresoRecuento && !esAjuste(conexion, v);
    if (conLotes && v.id != 0) {
        const qint64 id = reescribirConLotes(conexion, v);
        transaccion.commit();
        return id;
    }
    const qint64 id = escribirCabecera(conexion, v);
    for (const LineaVale& linea : v.lineas) {
        if (conLotes && linea.idAlimento != 0)
            loteOPrecio(conexion, id, v.fecha, linea);
        escribirLinea(conexion, id, linea);
    }
    transaccion.commit();
    return id;
}

}  // namespace

QVector<StockRestante> stockNegativoTras(db::Conexion& conexion, const QVector<SalidaStock>& salidas)
{
    // Nothing is stored yet: the lots stay where they are.
    QHash<qint64, double> stock = feeds::sumarStockDeAlimentos(conexion, false);
    QVector<qint64> orden;
    QHash<qint64, QString> nombres;
    for (const SalidaStock& s : salidas) {
        // Only what leaves is told about; a feed given back is no worse off.
        if (s.kilos > 0 && !orden.contains(s.idAlimento))
            orden << s.idAlimento;
        nombres.insert(s.idAlimento, s.nombre);
        stock[s.idAlimento] -= s.kilos;
    }
    QVector<StockRestante> negativos;
    for (const qint64 id : orden)
        if (core::redondear(stock.value(id), 3) < 0)
            negativos << StockRestante{nombres.value(id), stock.value(id)};
    return negativos;
}

QVector<StockRestante> stockNegativoTrasEgreso(db::Conexion& conexion, const Vale& vale)
{
    if (vale.clase != ClaseVale::EgresoRecuento)
        return {};
    QVector<SalidaStock> salidas;
    // The stored voucher being changed gives its kilograms back first.
    if (vale.id != 0)
        if (const std::optional<Vale> guardado = leerVale(conexion, vale.id); guardado && guardado->clase == ClaseVale::EgresoRecuento)
            for (const LineaVale& l : guardado->lineas)
                salidas << SalidaStock{l.idAlimento, l.nombre, -l.cantidad};
    for (const LineaVale& l : vale.lineas)
        salidas << SalidaStock{l.idAlimento, l.nombre, l.cantidad};
    return stockNegativoTras(conexion, salidas);
}

qint64 grabarVale(db::Conexion& conexion, const Vale& vale, bool usarFifo)
{
    return db::reintentarTrasBloqueo(conexion, [&] { return grabarUnaVez(conexion, vale, usarFifo); });
}

}  // namespace forrax::stock
