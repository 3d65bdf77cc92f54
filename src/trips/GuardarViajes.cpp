/*
 * Writes trips and their child rows to the database: adding, replacing, deleting and renumbering,
 * each inside one transaction that takes effect at its commit. The trip's own columns come from
 * one list shared by the insert and the update, and one helper writes the unloads, leftovers and
 * operators under the trip's id. Replacing a trip deletes those child rows and writes them anew,
 * so what must survive is read beforehand. moverViajes touches no database: it only works out a
 * new list order, of the kind guardarOrden stores.
 */
#include "trips/GuardarViajes.h"

#include <algorithm>

#include <QHash>

#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::trips {

namespace {

constexpr int kSinRegistroActual = 3021;

// Flags are stored as -1 and 0, so a statement that tests for 1 would not find a true one.
int siNo(bool valor)
{
    return valor ? -1 : 0;
}

QString horaGuardada(const QTime& hora)
{
    return hora.toString(QStringLiteral("HH:mm"));
}

// The columns a trip's row takes from the trip, id and order aside.
db::ColumnValues columnasViaje(const Viaje& v)
{
    return {{QStringLiteral("descripcion"), v.descripcion}, {QStringLiteral("fecha"), v.fecha},
            {QStringLiteral("hora"), horaGuardada(v.hora)},  {QStringLiteral("turno"), v.turno},
            {QStringLiteral("receta"), v.idReceta},          {QStringLiteral("escenario"), v.idEscenario},
            {QStringLiteral("libre"), siNo(v.libre)}};
}

// Runs inside the caller's transaction. The unloads name their trip id_via, the other two tables
// id_viaje.
void borrarHijos(db::Conexion& c, qint64 id)
{
    c.execute(QStringLiteral("DELETE FROM viajes_operarios WHERE id_viaje = ?"), {id});
    c.execute(QStringLiteral("DELETE FROM viajes_sobrantes WHERE id_viaje = ?"), {id});
    c.execute(QStringLiteral("DELETE FROM viajes_descarga WHERE id_via = ?"), {id});
}

// Writes the trip's unloads, leftovers and operators under `id`; an unload takes the
// grouping flag `agrupa` holds for its herd, the trip's own otherwise.
void escribirHijos(db::Conexion& c, qint64 id, const Viaje& v, const QHash<QString, bool>& agrupa = {})
{
    for (const DescargaViaje& d : v.descargas) {
        db::NuevaFila fila = c.newRow(QStringLiteral("viajes_descarga"));
        fila.set(QStringLiteral("id_via"), id);
        fila.set(QStringLiteral("id_corral"), d.idRodeo);
        fila.set(QStringLiteral("porc"), d.porc);
        fila.set(QStringLiteral("orden"), d.orden);
        fila.set(QStringLiteral("agrupa"), siNo(agrupa.value(d.idRodeo, d.agrupa)));
        fila.insert();
    }
    for (const SobranteViaje& s : v.sobrantes) {
        db::NuevaFila fila = c.newRow(QStringLiteral("viajes_sobrantes"));
        fila.set(QStringLiteral("id_viaje"), id);
        fila.set(QStringLiteral("id_sob"), s.idAlimento);
        fila.set(QStringLiteral("porc"), s.porc);
        fila.insert();
    }
    for (const OperarioViaje& o : v.operarios) {
        db::NuevaFila fila = c.newRow(QStringLiteral("viajes_operarios"));
        fila.set(QStringLiteral("id_viaje"), id);
        fila.set(QStringLiteral("id_ope"), o.idUsuario);
        fila.insert();
    }
}

}  // namespace

void agregarViajes(db::Conexion& conexion, QVector<Viaje>& viajes)
{
    db::Transaccion transaccion(conexion);
    // Ids and orders are set on a copy, so a failure halfway does not leave the caller's trips
    // with ids that were never stored.
    QVector<Viaje> guardados = viajes;
    QHash<QDate, int> ultimoOrden;
    for (Viaje& v : guardados) {
        auto it = ultimoOrden.find(v.fecha);
        // The day's highest order is read once, at the first trip of that day, and then counted up
        // in memory: with 4 as the highest, two new trips get 5 and 6. A day without trips reads
        // 0, so its first gets 1.
        if (it == ultimoOrden.end())
            it = ultimoOrden.insert(
                v.fecha, conexion
                             .scalarDeSerie(QStringLiteral("viajes"),
                                            QStringLiteral("SELECT COALESCE(MAX(orden), 0) FROM viajes WHERE fecha >= ? AND fecha < ?"),
                                            {v.fecha, v.fecha.addDays(1)})
                             .toInt());
        v.orden = ++*it;
        db::NuevaFila fila = conexion.newRow(QStringLiteral("viajes"));
        for (const auto& [columna, valor] : columnasViaje(v))
            fila.set(columna, valor);
        fila.set(QStringLiteral("orden"), v.orden);
        // The child rows need the id that the insert returns, so the trip's row goes in first.
        v.id = fila.insert().toLongLong();
        escribirHijos(conexion, v.id, v);
    }
    transaccion.commit();
    viajes = guardados;
}

void modificarViaje(db::Conexion& conexion, const Viaje& viaje)
{
    db::Transaccion transaccion(conexion);
    // No row updated means that the trip is gone; the throw comes before its child rows are
    // touched.
    if (conexion.updateRow(QStringLiteral("viajes"), QStringLiteral("id"), viaje.id, columnasViaje(viaje)) == 0)
        throw AppError(kSinRegistroActual, QStringLiteral("No hay registro actual (BOF o EOF es verdadero)."));
    QHash<QString, bool> agrupa;
    // Read before borrarHijos removes these rows. If a herd appears twice, the flag of the row
    // read last counts.
    const db::Recordset previas =
        conexion.query(QStringLiteral("SELECT id_corral, agrupa FROM viajes_descarga WHERE id_via = ?"), {viaje.id});
    for (int i = 0; i < previas.RecordCount(); ++i)
        agrupa.insert(previas.at(i, 0).toString(), db::comoBool(previas.at(i, 1)));
    borrarHijos(conexion, viaje.id);
    escribirHijos(conexion, viaje.id, viaje, agrupa);
    transaccion.commit();
}

void eliminarViajes(db::Conexion& conexion, const QVector<qint64>& ids)
{
    db::Transaccion transaccion(conexion);
    for (const qint64 id : ids) {
        borrarHijos(conexion, id);
        conexion.execute(QStringLiteral("DELETE FROM viajes WHERE id = ?"), {id});
    }
    transaccion.commit();
}

void guardarOrden(db::Conexion& conexion, const QVector<qint64>& idsEnOrden)
{
    db::Transaccion transaccion(conexion);
    QVector<int> lugares;
    lugares.reserve(idsEnOrden.size());
    for (const qint64 id : idsEnOrden)
        lugares << conexion.scalar(QStringLiteral("SELECT orden FROM viajes WHERE id = ?"), {id}).toInt();
    // Sorted, the numbers held are dealt out again in the listed order. Trips holding 5, 3, 3 give
    // 3, 3, 5, and the loop below raises a repeat to one above its predecessor: 3, 4, 5.
    std::sort(lugares.begin(), lugares.end());
    for (int i = 1; i < lugares.size(); ++i)
        lugares[i] = std::max(lugares[i], lugares[i - 1] + 1);
    for (int i = 0; i < idsEnOrden.size(); ++i)
        conexion.updateRow(QStringLiteral("viajes"), QStringLiteral("id"), idsEnOrden[i],
                           {{QStringLiteral("orden"), lugares[i]}});
    transaccion.commit();
}

QVector<qint64> moverViajes(const QVector<qint64>& ids, const QSet<qint64>& seleccion, int paso)
{
    QVector<qint64> lista = ids;
    const int n = static_cast<int>(lista.size());
    // the far end first, so that neighbouring selected trips move together
    for (int k = 0; k < n; ++k) {
        // Moving B and C down in A B C D visits D, C, B: C swaps with D, then B with D, giving A D
        // B C. Started from the top, B would be met again after its swap and move twice.
        const int i = paso > 0 ? n - 1 - k : k;
        if (!seleccion.contains(lista[i]))
            continue;
        const int j = i + paso;
        // Gives back the list as received, without any swap already made.
        if (j < 0 || j >= n)
            return ids;
        std::swap(lista[i], lista[j]);
    }
    return lista;
}

}  // namespace forrax::trips
