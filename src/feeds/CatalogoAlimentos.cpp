/*
 * Reads, stores and deletes the feeds of the catalogue. Loading joins the feed rows with prices,
 * stock and purchase lots, each fetched once for all feeds and matched by feed id. Saving and
 * deleting walk their list inside one transaction that is committed only at the end, so any
 * earlier return leaves the database as it was. A save also carries each change on to the rations
 * and concentrates that depend on the feed, which is why the steps for one feed run in a fixed
 * order.
 */
#include "feeds/CatalogoAlimentos.h"

#include <QHash>

#include "core/Guardar_Precio_Alimento.h"
#include "core/Modificar_Concentrados.h"
#include "core/Recalcular_Dietas.h"
#include "core/Verificar_Eliminacion.h"
#include "feeds/Comprobar_Stock.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::feeds {

namespace {

// The price as stored: the catalogue shows it to three decimals, and concentrates and
// rations priced from it would drift by a thousandth if it were rounded here.
PrecioActual precioDeFila(const QVariant& fecha, const QVariant& precio)
{
    return {db::comoFecha(fecha), db::comoNumero(precio)};
}

// Reads all lots in one query and groups them by feed; ordering by id keeps each feed's lots in
// the order they were entered.
QHash<qint64, QVector<LoteCompra>> lotesDeCompra(db::Conexion& conexion)
{
    const db::Recordset rs = conexion.query(QStringLiteral(
        "SELECT id_alim, FECHA_COMPRA, STOCK_COMPRA, restante, precio_uni FROM stock_compra ORDER BY id"));
    QHash<qint64, QVector<LoteCompra>> lotes;
    for (int i = 0; i < rs.RecordCount(); ++i)
        lotes[rs.at(i, 0).toLongLong()].append({db::comoFecha(rs.at(i, 1)), db::comoNumero(rs.at(i, 2)),
                                                db::comoNumero(rs.at(i, 3)), db::comoNumero(rs.at(i, 4))});
    return lotes;
}

// What the catalogue writes of a feed; the other columns belong to other windows.
db::ColumnValues valoresAlimento(const FilaAlimento& fila)
{
    db::ColumnValues valores{{QStringLiteral("descripcion"), fila.descripcion}, {QStringLiteral("ms"), fila.ms}};
    for (int n = 0; n < kNutrientes; ++n)
        valores.append({columnasNutrientes()[n], fila.nutrientes[std::size_t(n)]});
    // These go into new and existing rows alike. Cargar_Alimentos lists only rows whose alimento
    // is not 0, so a feed saved without that value could be missing from the catalogue.
    valores.append({{QStringLiteral("cod_mixer"), 0},
                    {QStringLiteral("Consumo"), fila.consumo},
                    {QStringLiteral("alimento"), -1},
                    {QStringLiteral("rigurosidad"), fila.rigurosidad}});
    return valores;
}

// Writes the feed's row and gives its id and its dry matter before the change (none
// for a new feed).
std::pair<qint64, std::optional<double>> escribirAlimento(db::Conexion& conexion, const FilaAlimento& fila)
{
    const QString tabla = QStringLiteral("alimentos");
    // Id 0 means the feed has no row yet; the id the insert returns is the one the price and the
    // concentrates are then stored under.
    if (fila.id == 0) {
        db::NuevaFila nueva = conexion.newRow(tabla);
        for (const auto& [columna, valor] : valoresAlimento(fila))
            nueva.set(columna, valor);
        return {nueva.insert().toLongLong(), std::nullopt};
    }
    // The first field of the stored row; a feed deleted meanwhile stops the save.
    const double msAnterior =
        db::comoNumero(conexion.query(QStringLiteral("SELECT ms FROM alimentos WHERE id = ?"), {fila.id})[0]);
    // Must come after the read of ms above, or the old and new values would always match and the
    // rations would not be recalculated.
    conexion.updateRow(tabla, QStringLiteral("id"), fila.id, valoresAlimento(fila));
    return {fila.id, msAnterior};
}

}  // namespace

const QStringList& columnasNutrientes()
{
    // The names go into the SELECT and are paired by position with the nutrientes arrays. Loops
    // index this list up to kNutrientes, so both must change together.
    static const QStringList columnas{"PB", "PB_DEG", "PB_BY", "FDA", "FDN", "EE", "TND",
                                      "ED", "EM", "ENI", "ENm", "Ca", "P", "Mg"};
    return columnas;
}

PrecioActual Buscar_Precio(db::Conexion& conexion, qint64 idAlimento)
{
    const db::Recordset rs = conexion.query(
        QStringLiteral("SELECT fecha, precio FROM precio_x_alimento WHERE id_ali = ? AND vigente <> 0 ORDER BY id_pre"),
        {idAlimento});
    // With several rows marked as current, the one with the lowest id_pre is taken.
    if (rs.empty())
        return {QDate::currentDate(), 0};
    return precioDeFila(rs[0], rs[1]);
}

QHash<qint64, PrecioActual> preciosActuales(db::Conexion& conexion)
{
    const db::Recordset rs = conexion.query(
        QStringLiteral("SELECT id_ali, fecha, precio FROM precio_x_alimento WHERE vigente <> 0 ORDER BY id_pre"));
    QHash<qint64, PrecioActual> precios;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const qint64 id = rs.at(i, 0).toLongLong();
        // Keeps the first row of each feed, the same one Buscar_Precio picks; a plain insert would
        // leave the last.
        if (!precios.contains(id))
            precios.insert(id, precioDeFila(rs.at(i, 1), rs.at(i, 2)));
    }
    return precios;
}

QVector<AlimentoCatalogo> Cargar_Alimentos(db::Conexion& conexion, bool usarFifo)
{
    db::Recordset rs = conexion.query(QStringLiteral("SELECT id, descripcion, ms, %1, Consumo, rigurosidad FROM alimentos "
                                                     "WHERE alimento <> 0 ORDER BY descripcion")
                                          .arg(columnasNutrientes().join(QStringLiteral(", "))));
    const QHash<qint64, PrecioActual> precios = preciosActuales(conexion);
    const QHash<qint64, double> stock = sumarStockDeAlimentos(conexion, usarFifo);
    QVector<AlimentoCatalogo> alimentos;
    alimentos.reserve(rs.RecordCount());
    for (; !rs.eof(); rs.MoveNext()) {
        AlimentoCatalogo a;
        a.id = rs[QStringLiteral("id")].toLongLong();
        a.descripcion = rs[QStringLiteral("descripcion")].toString();
        // A feed without a current price is not in the hash and gets a default PrecioActual, so it
        // shows 0.
        a.precio = precios.value(a.id).precio;
        a.stock = stock.value(a.id);
        a.ms = rs[QStringLiteral("ms")];
        for (int n = 0; n < kNutrientes; ++n)
            a.nutrientes[std::size_t(n)] = rs[columnasNutrientes()[n]];
        a.consumo = rs[QStringLiteral("Consumo")];
        a.rigurosidad = rs[QStringLiteral("rigurosidad")];
        alimentos.append(a);
    }
    // Read after the stock: using a lot up changes the lots.
    const QHash<qint64, QVector<LoteCompra>> lotes = lotesDeCompra(conexion);
    for (AlimentoCatalogo& a : alimentos)
        a.lotes = lotes.value(a.id);
    return alimentos;
}

ResultadoGuardar guardarAlimentos(db::Conexion& conexion, const QVector<FilaAlimento>& filas)
{
    ResultadoGuardar resultado;
    db::Transaccion transaccion(conexion);
    for (const FilaAlimento& fila : filas) {
        // Tested before this feed is written, but feeds earlier in the list already are: with the
        // third one lacking dry matter, the first two are undone as well. The ids are cleared
        // because those rows will not exist.
        if (fila.id != kAgua && fila.ms == 0) {
            resultado.sinMateriaSeca = fila.descripcion;
            resultado.ids.clear();
            return resultado;  // the guard undoes what was written
        }
        const auto [id, msAnterior] = escribirAlimento(conexion, fila);
        // A new feed has no earlier dry matter and skips this; an existing one touches the rations
        // only when the value differs.
        if (msAnterior && *msAnterior != fila.ms)
            core::Recalcular_Dietas(conexion, fila.ms, id);
        core::Guardar_Precio_Alimento(conexion, id, fila.precio, fila.fechaPrecio);
        // Runs after the row and the price are written, so whatever it reads of this feed is
        // already the new data.
        core::Modificar_Concentrados(conexion, id);
        resultado.ids.append(id);
    }
    transaccion.commit();
    return resultado;
}

ResultadoBorrado eliminarAlimentos(db::Conexion& conexion, const QVector<SeleccionBorrado>& seleccion)
{
    ResultadoBorrado resultado;
    db::Transaccion transaccion(conexion);
    // Of three feeds with the second in use, the first and third are deleted; if the third is
    // water, the first is kept too. Rejections gathered before a stop stay in the result.
    for (const SeleccionBorrado& s : seleccion) {
        if (s.soloLote) {
            resultado.detenido = Rechazo{QStringLiteral("No se puede eliminar esto"), QStringLiteral("Eliminar")};
            return resultado;
        }
        if (s.id == kAgua) {
            resultado.detenido = Rechazo{QStringLiteral("No se puede eliminar el Agua"), QStringLiteral("Eliminar")};
            return resultado;
        }
        const QString motivo = core::Verificar_Eliminacion(conexion, s.id, core::TipoEliminacion::Alimento);
        // An empty reason means that nothing holds the feed; otherwise it is reported and the loop
        // goes on with the next one.
        if (!motivo.isEmpty()) {
            resultado.rechazados.append({motivo, QStringLiteral("No se puede eliminar el alimento ") + s.descripcion});
            continue;
        }
        conexion.execute(QStringLiteral("DELETE FROM alimentos WHERE id = ?"), {s.id});
    }
    transaccion.commit();
    return resultado;
}

}  // namespace forrax::feeds
