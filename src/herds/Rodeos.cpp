/*
 * Saves and deletes herds together with the rows that depend on them. A save checks its input,
 * opens a transaction, writes the herd's row, replaces its bunk readings, reads the trip tables
 * into plain structs, lets planGuardado decide over them and has aplicar carry the plan out. That
 * order matters: the trips are looked up by the herd's new id, which the write of its row has
 * already passed on to its unloads. Saves and deletions share borrarSiVacio, which drops the trips
 * they leave without unloads.
 */
#include "herds/Rodeos.h"

#include <QTime>

#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::herds {

namespace {

bool existeRodeo(db::Conexion& c, const QString& id)
{
    // A stored herd gives its own id back, so a null scalar means that no row matched.
    return !c.scalar(QStringLiteral("SELECT id FROM rodeos WHERE id = ?"), {id}).isNull();
}

// Both the insert and the update write this one list of columns. Since it includes the id, the
// update can also rename the herd.
db::ColumnValues columnasRodeo(const RodeoEditado& r)
{
    return {{QStringLiteral("id"), r.id},
            {QStringLiteral("id_cat"), r.idCategoria},
            {QStringLiteral("descripcion"), r.descripcion},
            {QStringLiteral("produce_leche"), r.produceLeche},
            {QStringLiteral("consumo"), r.consumo},
            {QStringLiteral("entrega"), r.entrega},
            {QStringLiteral("cabezas"), r.cabezas},
            {QStringLiteral("actividad"), r.actividad},
            {QStringLiteral("corral"), r.corral},
            {QStringLiteral("prioridad"), r.prioridad}};
}

// Writes the herd's row; a changed id takes the rows that hold the old one along.
std::optional<QString> escribirRodeo(db::Conexion& c, const RodeoEditado& r)
{
    const bool agregando = r.idAnterior.isEmpty();
    if (!agregando && !existeRodeo(c, r.idAnterior))
        return QString::fromUtf8(kRodeoNoEncontrado);
    // The id is tested only when it is new to this herd; otherwise an ordinary save would find the
    // herd's own row and be refused. Renaming 12 to 15 tests 15, saving 12 as 12 tests nothing.
    if ((agregando || r.id != r.idAnterior) && existeRodeo(c, r.id))
        return QStringLiteral("Ya existe un rodeo con el Id ") + r.id;
    if (agregando) {
        db::NuevaFila fila = c.newRow(QStringLiteral("rodeos"));
        for (const auto& [columna, valor] : columnasRodeo(r))
            fila.set(columna, valor);
        fila.insert();
        return std::nullopt;
    }
    // The row is found by its old id, while the columns already carry the new one.
    c.updateRow(QStringLiteral("rodeos"), QStringLiteral("id"), r.idAnterior, columnasRodeo(r));
    // Unloads and leftover links move to the new id. The readings under the old id are just
    // deleted, because escribirLecturas writes the edited ones under the new id right afterwards.
    if (r.id != r.idAnterior) {
        c.execute(QStringLiteral("UPDATE viajes_descarga SET id_corral = ? WHERE id_corral = ?"), {r.id, r.idAnterior});
        c.execute(QStringLiteral("UPDATE sobrantes_x_rodeos SET id_rodeo = ? WHERE id_rodeo = ?"), {r.id, r.idAnterior});
        c.execute(QStringLiteral("DELETE FROM lectura_comederos WHERE id_cor = ?"), {r.idAnterior});
    }
    return std::nullopt;
}

void escribirLecturas(db::Conexion& c, const RodeoEditado& r)
{
    // Replacing instead of comparing means that a reading missing from r.lecturas disappears, and
    // an empty list leaves the herd with none.
    c.execute(QStringLiteral("DELETE FROM lectura_comederos WHERE id_cor = ?"), {r.id});
    for (const LecturaRodeo& l : r.lecturas)
        c.execute(QStringLiteral("INSERT INTO lectura_comederos (id_cor, escenario, kgcab, porc) VALUES (?, ?, ?, ?)"),
                  {r.id, l.escenario, l.kgcab, l.porc});
}

void agregarDescarga(db::Conexion& c, qint64 idVia, const QString& rodeo, double porc, qint64 orden)
{
    c.execute(QStringLiteral("INSERT INTO viajes_descarga (id_via, id_corral, porc, orden, agrupa) VALUES (?, ?, ?, ?, ?)"),
              {idVia, rodeo, porc, orden, true});
}

// A trip for the row, with every mixer operator and the herd as its first unload.
qint64 nuevoViaje(db::Conexion& c, const RodeoEditado& r, const FilaDistribucion& f, const QDate& hoy)
{
    db::NuevaFila viaje = c.newRow(QStringLiteral("viajes"));
    viaje.set(QStringLiteral("descripcion"), f.nombreReceta);
    viaje.set(QStringLiteral("fecha"), hoy);
    viaje.set(QStringLiteral("hora"), QTime::fromString(f.hora, QStringLiteral("HH:mm")));
    viaje.set(QStringLiteral("turno"), f.turno);
    viaje.set(QStringLiteral("receta"), f.receta);
    viaje.set(QStringLiteral("orden"), 1);
    viaje.set(QStringLiteral("escenario"), f.escenario);
    viaje.set(QStringLiteral("libre"), false);
    const qint64 id = viaje.insert().toLongLong();
    // One statement adds a row for each user flagged as operator; with no such user the trip gets
    // none.
    c.execute(QStringLiteral("INSERT INTO viajes_operarios (id_viaje, id_ope) SELECT ?, id FROM usuario WHERE operario <> 0"),
              {id});
    // The trip has just been created, so the herd takes order 1; a herd that joins an existing
    // trip gets its prioridad instead. The row's porc must hold a value by now.
    agregarDescarga(c, id, r.id, *f.porc, 1);
    return id;
}

// Deletes the trip when nothing unloads from it any more and it is not a free trip;
// its operators and leftovers go with it.
void borrarSiVacio(db::Conexion& c, qint64 idVia)
{
    // The conditions are part of the DELETE, so a call for a trip that still has unloads, is free
    // or no longer exists changes nothing.
    c.execute(QStringLiteral("DELETE FROM viajes WHERE id = ? AND libre = 0 AND NOT EXISTS "
                             "(SELECT 1 FROM viajes_descarga d WHERE d.id_via = viajes.id)"),
              {idVia});
}

QVector<qint64> aplicar(db::Conexion& c, const RodeoEditado& r, const PlanGuardado& plan, const QDate& hoy)
{
    // Starts from the trip the plan gives each row. The entries of rows that need a new trip are
    // filled in below, once the insert has returned its id.
    QVector<qint64> viajes = plan.destino;
    for (qint64 idVia : plan.descargasQuitadas)
        c.execute(QStringLiteral("DELETE FROM viajes_descarga WHERE id_via = ? AND id_corral = ?"), {idVia, r.id});
    for (const PorcentajeCambiado& p : plan.porcentajes)
        c.execute(QStringLiteral("UPDATE viajes_descarga SET porc = ? WHERE id_via = ? AND id_corral = ?"),
                  {*r.distribucion[p.fila].porc, p.idVia, r.id});
    for (const DescargaNueva& d : plan.descargasNuevas)
        agregarDescarga(c, d.idVia, r.id, *r.distribucion[d.fila].porc, r.prioridad);
    for (const ViajeNuevo& n : plan.viajesNuevos) {
        viajes[n.fila] = nuevoViaje(c, r, r.distribucion[n.fila], hoy);
        // Leftovers have to move while the old trip still exists, because borrarSiVacio below
        // would take them along with it. A sobrantesDe of 0 means there is no trip to take them
        // from.
        if (n.sobrantesDe != 0)
            c.execute(QStringLiteral("UPDATE viajes_sobrantes SET id_viaje = ? WHERE id_viaje = ?"),
                      {viajes[n.fila], n.sobrantesDe});
    }
    // This comes last, since whether a trip is empty is known only after the unloads above have
    // been removed and added.
    for (qint64 idVia : plan.viajesVaciados)
        borrarSiVacio(c, idVia);
    return viajes;
}

QString marcas(qsizetype n)
{
    // For n = 3 this gives "?, ?, ?". Callers avoid n = 0, which would leave an empty IN list.
    QStringList m;
    m.fill(QStringLiteral("?"), n);
    return m.join(QStringLiteral(", "));
}

}  // namespace

QString textoHora(const QVariant& valor)
{
    // A time or date-time value is formatted; anything else is cut to five characters as text, so
    // "06:30:00" becomes "06:30".
    if (valor.typeId() == QMetaType::QTime || valor.typeId() == QMetaType::QDateTime)
        return valor.toTime().toString(QStringLiteral("HH:mm"));
    return valor.toString().left(5);
}

TablasViajes leerTablasViajes(db::Conexion& conexion, const RodeoEditado& rodeo)
{
    // The herd's own trips, and those of the rations its rows name: the only trips a row
    // can keep, join or empty. Read a row at a time into the plan's structs.
    const QString suyos = QStringLiteral("SELECT id_via FROM viajes_descarga WHERE id_corral = ?");
    QVariantList recetas;
    // Each ration is bound once however many rows name it, and rows that seGuarda turns down add
    // none.
    for (const FilaDistribucion& f : rodeo.distribucion)
        if (seGuarda(f) && !recetas.contains(f.receta))
            recetas << f.receta;
    QString sql = QStringLiteral("SELECT id, hora, turno, receta, escenario, libre FROM viajes WHERE id IN (%1)").arg(suyos);
    if (!recetas.isEmpty())
        sql += QStringLiteral(" OR receta IN (%1)").arg(marcas(recetas.size()));
    TablasViajes t;
    // The herd's id is bound before the rations, matching the order of the placeholders in the
    // SQL.
    db::Cursor viajes = conexion.stream(sql + QStringLiteral(" ORDER BY id"), QVariantList{rodeo.id} + recetas);
    while (viajes.next())
        t.viajes.push_back({viajes.value(0).toLongLong(), textoHora(viajes.value(1)), viajes.value(2).toString(),
                            viajes.value(3).toLongLong(), viajes.value(4).toLongLong(), db::comoBool(viajes.value(5))});
    // Every unload of the herd's trips, to tell which trips the save leaves empty.
    db::Cursor descargas = conexion.stream(
        QStringLiteral("SELECT id_via, id_corral, porc, orden FROM viajes_descarga WHERE id_via IN (%1) ORDER BY id_via")
            .arg(suyos),
        {rodeo.id});
    while (descargas.next())
        t.descargas.push_back({descargas.value(0).toLongLong(), descargas.value(1).toString(),
                               db::comoNumero(descargas.value(2)), descargas.value(3).toInt()});
    return t;
}

ResultadoGuardado guardarRodeo(db::Conexion& conexion, const RodeoEditado& rodeo, const QDate& hoy)
{
    if (auto motivo = motivoParaNoGuardar(rodeo))
        return {motivo, {}};
    db::Transaccion transaccion(conexion);
    // From here on a refusal returns without reaching commit, which is what keeps the writes
    // already made from being stored.
    if (auto motivo = escribirRodeo(conexion, rodeo))
        return {motivo, {}};
    escribirLecturas(conexion, rodeo);
    const PlanGuardado plan = planGuardado(rodeo, leerTablasViajes(conexion, rodeo));
    // A single lost row refuses the whole save, and the reason names only the first one.
    if (!plan.filasPerdidas.isEmpty())
        return {filaPerdida(rodeo.distribucion[plan.filasPerdidas.first()]), {}};
    ResultadoGuardado resultado{std::nullopt, aplicar(conexion, rodeo, plan, hoy)};
    transaccion.commit();
    return resultado;
}

void eliminarRodeos(db::Conexion& conexion, const QStringList& ids)
{
    if (ids.isEmpty())
        return;
    const QString en = QStringLiteral(" IN (") + marcas(ids.size()) + QStringLiteral(")");
    QVariantList parametros(ids.cbegin(), ids.cend());
    db::Transaccion transaccion(conexion);
    // The trips are collected before the unloads go, since it is through the unloads that a herd's
    // trips are found.
    const db::Recordset viajes =
        conexion.query(QStringLiteral("SELECT DISTINCT id_via FROM viajes_descarga WHERE id_corral") + en, parametros);
    conexion.execute(QStringLiteral("DELETE FROM viajes_descarga WHERE id_corral") + en, parametros);
    conexion.execute(QStringLiteral("DELETE FROM lectura_comederos WHERE id_cor") + en, parametros);
    conexion.execute(QStringLiteral("DELETE FROM sobrantes_x_rodeos WHERE id_rodeo") + en, parametros);
    conexion.execute(QStringLiteral("DELETE FROM rodeos WHERE id") + en, parametros);
    // A trip on which a herd outside ids still unloads keeps that unload and therefore stays.
    for (int i = 0; i < viajes.RecordCount(); ++i)
        borrarSiVacio(conexion, viajes.at(i, 0).toLongLong());
    transaccion.commit();
}

}  // namespace forrax::herds
