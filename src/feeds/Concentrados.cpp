/*
 * Reads, saves and deletes concentrates, each a row of `alimentos` with its composition in
 * `detalle_concentrado`. The reads go through leerConcentrados, which prices a row from its
 * components; Cargar_Conc then adds the stock with further queries for each concentrate. Saving
 * and deleting each run in one transaction, so the row and its composition change together.
 * componenteCircular only reads and is not part of the save, so a caller that wants the check
 * makes it first.
 */
#include "feeds/Concentrados.h"

#include <cmath>

#include <QSet>

#include "core/Formato.h"
#include "core/Verificar_Eliminacion.h"
#include "feeds/Comprobar_Stock.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::feeds {

namespace {

constexpr int kTiposNoCoinciden = 13;
constexpr int kSinRegistroActual = 3021;

// The concentrates that `condicion` picks, by name, each with its composition and price.
QVector<Concentrado> leerConcentrados(db::Conexion& conexion, const QString& condicion, const QVariantList& valores)
{
    // The text of `condicion` goes straight into the SQL, so it must be a fixed fragment; what
    // varies is bound through `valores`. The loop below reads the columns by position, so a change
    // in the SELECT list must be matched there.
    const db::Recordset rs = conexion.query(
        QStringLiteral("SELECT id, descripcion, adicionado, fec_mod, Consumo, MS, Mezcla, Observacion, Total "
                       "FROM alimentos WHERE ") + condicion + QStringLiteral(" ORDER BY descripcion"),
        valores);
    QVector<Concentrado> lista;
    lista.reserve(rs.RecordCount());
    for (int i = 0; i < rs.RecordCount(); ++i) {
        Concentrado c;
        c.id = rs.at(i, 0).toLongLong();
        c.descripcion = rs.at(i, 1).toString();
        c.adicionado = db::comoNumero(rs.at(i, 2));
        c.fechaModificacion = db::comoFecha(rs.at(i, 3));
        c.consumo = rs.at(i, 4).toString();
        c.ms = db::comoNumero(rs.at(i, 5));
        c.mezcla = db::comoBool(rs.at(i, 6));
        c.observacion = rs.at(i, 7).toString();
        c.total = db::comoNumero(rs.at(i, 8));
        // The composition has to be read before the price, which is worked out from it and from
        // the % added.
        c.componentes = Buscar_Det(conexion, c.id, c.fallasPrecio);
        c.precio = precioConcentrado(c.componentes, c.adicionado);
        lista << c;
    }
    return lista;
}

// Whether the composition of `desde`, followed through every concentrate in it, reaches `buscado`.
bool contiene(db::Conexion& conexion, qint64 desde, qint64 buscado)
{
    // Marking what was already expanded ends the walk even if the stored compositions hold a loop,
    // and looks up a component shared by several concentrates once.
    QSet<qint64> vistos;
    QVector<qint64> pendientes{desde};
    while (!pendientes.isEmpty()) {
        const qint64 id = pendientes.takeLast();
        // Tested as each id is taken, the starting one included, so a concentrate listed directly
        // in itself is found without a query. Looking for 5 from 8, where 8 holds 9 and 9 holds 5,
        // takes 8, 9 and then 5.
        if (id == buscado)
            return true;
        if (vistos.contains(id))
            continue;
        vistos.insert(id);
        const db::Recordset rs =
            conexion.query(QStringLiteral("SELECT id_ali FROM detalle_concentrado WHERE id_con = ?"), {id});
        for (int i = 0; i < rs.RecordCount(); ++i)
            pendientes << rs.at(i, 0).toLongLong();
    }
    return false;
}

// Writes the row of `alimentos` alone and gives its id; the composition is left to
// guardarConcentrado, whose transaction covers both. A load of 0.9 has a whole part of 0 and is
// stored as 0, not rounded up to 1.
qint64 escribirConcentrado(db::Conexion& conexion, const Concentrado& c)
{
    // Only the whole part of the load decides whether there is one.
    const qint64 total = std::trunc(c.total) <= 0 ? 0 : core::enteroBancario(c.total);
    // One list serves the insert and the update, so both write the same columns. The dry matter is
    // worked out again from the components and `c.ms` is not used. Flags are written as -1 or 0,
    // and the queries test them with <> 0.
    const db::ColumnValues campos = {
        {QStringLiteral("descripcion"), c.descripcion},
        {QStringLiteral("adicionado"), c.adicionado},
        {QStringLiteral("fec_mod"), QDate::currentDate()},
        {QStringLiteral("Consumo"), c.consumo},
        {QStringLiteral("ms"), materiaSecaAlGuardar(conexion, c.componentes)},
        {QStringLiteral("concentrado"), -1},
        {QStringLiteral("mezcla"), c.mezcla ? -1 : 0},
        {QStringLiteral("Observacion"), c.observacion},
        {QStringLiteral("Total"), total},
    };
    if (c.id == 0) {
        db::NuevaFila nueva = conexion.newRow(QStringLiteral("alimentos"));
        for (const auto& [columna, valor] : campos)
            nueva.set(columna, valor);
        return nueva.insert().toLongLong();
    }
    // Another user may have deleted it meanwhile.
    if (conexion.updateRow(QStringLiteral("alimentos"), QStringLiteral("id"), c.id, campos) == 0)
        throw AppError(kSinRegistroActual, QStringLiteral("No hay registro actual (BOF o EOF es verdadero)."));
    return c.id;
}

}  // namespace

QVector<Concentrado> Cargar_Conc(db::Conexion& conexion, bool usarFifo,
                                 const std::function<void(int hechos, int total)>& avance)
{
    QVector<Concentrado> lista = leerConcentrados(conexion, QStringLiteral("concentrado <> 0"), {});
    for (int i = 0; i < lista.size(); ++i) {
        Concentrado& c = lista[i];
        // Neither mode used here is ModoStock::Fifo, so this call moves no purchase lot even when
        // `usarFifo` is true.
        c.stock = Comprobar_Stock(conexion, c.mezcla ? ModoStock::Mezcla : ModoStock::Alimento, c.id, usarFifo)
                      .stock_resultado;
        // The callback is optional, and calling an empty std::function would throw.
        if (avance)
            avance(i + 1, int(lista.size()));
    }
    return lista;
}

std::optional<Concentrado> leerConcentrado(db::Conexion& conexion, qint64 id)
{
    // The id alone picks the row; whether it is marked as a concentrate is not tested.
    const QVector<Concentrado> lista = leerConcentrados(conexion, QStringLiteral("id = ?"), {id});
    if (lista.isEmpty())
        return std::nullopt;
    return lista.first();
}

QVector<AlimentoElegible> alimentosElegibles(db::Conexion& conexion)
{
    const db::Recordset rs = conexion.query(QStringLiteral(
        "SELECT id, descripcion FROM alimentos WHERE concentrado <> 0 OR alimento <> 0 ORDER BY descripcion"));
    QVector<AlimentoElegible> lista;
    lista.reserve(rs.RecordCount());
    for (int i = 0; i < rs.RecordCount(); ++i)
        lista << AlimentoElegible{rs.at(i, 0).toLongLong(), rs.at(i, 1).toString()};
    return lista;
}

QString componenteCircular(db::Conexion& conexion, qint64 id, const QVector<FilaDetalle>& filas)
{
    // A concentrate without an id is not stored yet, so no stored composition can hold it.
    if (id == 0)
        return {};
    // The first level comes from the rows being edited, saved or not, and the levels below from
    // the stored compositions.
    for (const FilaDetalle& fila : filas)
        if (fila.idAlimento != 0 && contiene(conexion, fila.idAlimento, id))
            return fila.nombre;
    return {};
}

qint64 guardarConcentrado(db::Conexion& conexion, const Concentrado& concentrado)
{
    db::Transaccion transaccion(conexion);
    const qint64 id = escribirConcentrado(conexion, concentrado);
    // The composition is replaced whole, so rows taken out of the grid vanish without being
    // compared with the stored ones. For a new concentrate this deletes nothing.
    conexion.execute(QStringLiteral("DELETE FROM detalle_concentrado WHERE id_con = ?"), {id});
    for (const FilaDetalle& fila : concentrado.componentes) {
        // Blank rows are skipped but the others keep their number, so a blank second row of three
        // leaves 1 and 3 stored.
        if (fila.idAlimento == 0)
            continue;
        // By now the row is written and the old composition deleted; leaving before the commit is
        // what undoes both.
        if (!fila.proporcion)
            throw AppError(kTiposNoCoinciden, QStringLiteral("%1 no tiene Proporcion TC").arg(fila.nombre));
        db::NuevaFila nueva = conexion.newRow(QStringLiteral("detalle_concentrado"));
        nueva.set(QStringLiteral("id_con"), id);
        nueva.set(QStringLiteral("id_ali"), fila.idAlimento);
        nueva.set(QStringLiteral("prop"), *fila.proporcion);
        nueva.set(QStringLiteral("orden"), fila.orden);
        nueva.set(QStringLiteral("prop_ms"), fila.kgMateriaSeca.value_or(0));
        nueva.insert();
    }
    transaccion.commit();
    return id;
}

std::optional<Rechazo> eliminarConcentrado(db::Conexion& conexion, qint64 id)
{
    db::Transaccion transaccion(conexion);
    const QString motivo = core::Verificar_Eliminacion(conexion, id, core::TipoEliminacion::Concentrado);
    if (!motivo.isEmpty())
        return Rechazo{motivo, QStringLiteral("No se puede eliminar el Concentrado ") +
                                   conexion.scalar(QStringLiteral("SELECT descripcion FROM alimentos WHERE id = ?"), {id})
                                       .toString()};
    // The composition goes first, so its rows at no point refer to a concentrate that is gone.
    conexion.execute(QStringLiteral("DELETE FROM detalle_concentrado WHERE id_con = ?"), {id});
    conexion.execute(QStringLiteral("DELETE FROM alimentos WHERE id = ?"), {id});
    transaccion.commit();
    return std::nullopt;
}

}  // namespace forrax::feeds
