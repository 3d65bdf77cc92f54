/*
 * Stores downloaded trips with their loads and unloads, and answers questions about the trips
 * already recorded. A save runs as one transaction that may be repeated: it first reads the stored
 * ids, the frozen compositions and the planned unloads for the whole list, then inserts trip by
 * trip from those lookups, and last fills in the prescribed kilograms. SincroCab works the other
 * way, carrying the head counts of recorded unloads back to the herds. The remaining functions are
 * single reads, among them the next free id for trips made on the desktop.
 */
#include "exchange/Lecturas.h"

#include <QHash>
#include <QSet>

#include "core/Redondeo.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"
#include "schema/Reparaciones.h"

namespace forrax::exchange {

namespace {

// One ingredient of a concentrate; prop is its percentage of the load, and the name stays empty
// when the prescription has no feed row for it.
struct Componente {
    qint64 idAlimento = 0;
    QString nombre{};
    double prop = 0;
};

using Clave = QPair<qint64, qint64>;  // (prescription, concentrate or planned trip)

// Placeholders for an IN list: 3 gives "?,?,?". With 0 the list would be empty, which idsGuardados
// avoids by not querying at all for an empty list.
QString marcas(int n)
{
    QStringList m;
    m.fill(QStringLiteral("?"), n);
    return m.join(QLatin1Char(','));
}

// The ids of the list already stored, a few hundred per query.
QSet<qint64> idsGuardados(db::Conexion& c, const QVector<ViajeLeido>& viajes)
{
    constexpr int kPorConsulta = 500;
    QSet<qint64> guardados;
    // Slices keep the number of bound values per statement limited: 1200 trips make queries of
    // 500, 500 and 200 ids.
    for (int desde = 0; desde < viajes.size(); desde += kPorConsulta) {
        QVariantList ids;
        for (int i = desde; i < std::min<int>(desde + kPorConsulta, viajes.size()); ++i)
            ids << viajes[i].id;
        const db::Recordset rs =
            c.query(QStringLiteral("SELECT id FROM lectura_viajes WHERE id IN (%1)").arg(marcas(ids.size())), ids);
        for (int i = 0; i < rs.RecordCount(); ++i)
            guardados.insert(rs.at(i, 0).toLongLong());
    }
    return guardados;
}

// The compositions of the concentrates as the prescriptions of the list froze them: only
// feeds the snapshot lists as "Concentrado" are broken down, a mix is not.
QHash<Clave, QVector<Componente>> composiciones(db::Conexion& c, const QVector<ViajeLeido>& viajes)
{
    // A set, so that a prescription shared by many trips is queried once. Trips without loads have
    // nothing to break down and are passed over.
    QSet<qint64> prescripciones;
    for (const ViajeLeido& v : viajes)
        if (!v.cargas.isEmpty())
            prescripciones.insert(v.idPres);
    QHash<Clave, QVector<Componente>> resultado;
    for (const qint64 pres : prescripciones) {
        // The feed table is joined twice: "a" is the concentrate itself and filters by type, "n"
        // only supplies the component's name. The second is a LEFT JOIN so that a component
        // without a feed row of its own is still returned. The order of the rows becomes the order
        // of the components in each list.
        const db::Recordset rs = c.query(
            QStringLiteral("SELECT d.id_con, d.id_ali, d.prop, n.nombre FROM prescripcion_detalle_concentrado d "
                           "INNER JOIN prescripcion_alimentos a ON a.id_prescripcion = d.id_prescripcion AND a.id_alim = d.id_con "
                           "LEFT JOIN prescripcion_alimentos n ON n.id_prescripcion = d.id_prescripcion AND n.id_alim = d.id_ali "
                           "WHERE d.id_prescripcion = ? AND a.tipo = 'Concentrado' ORDER BY d.id_con, d.orden"),
            {pres});
        const int con = rs.fieldIndex(QStringLiteral("id_con"));
        const int ali = rs.fieldIndex(QStringLiteral("id_ali"));
        const int nombre = rs.fieldIndex(QStringLiteral("nombre"));
        const int prop = rs.fieldIndex(QStringLiteral("prop"));
        for (int i = 0; i < rs.RecordCount(); ++i)
            resultado[{pres, rs.at(i, con).toLongLong()}]
                << Componente{rs.at(i, ali).toLongLong(), rs.at(i, nombre).toString(), db::comoNumero(rs.at(i, prop))};
    }
    return resultado;
}

// The statements of the rows, the same text for every row, so that the data layer
// prepares each once for the whole save.
const QString kViaje = QStringLiteral(
    "INSERT INTO lectura_viajes (id, turno, id_receta, des_receta, fecha, cab_tot, kg_tot_sug, kg_tot_real, id_prg, "
    "id_pres) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kCarga = QStringLiteral(
    "INSERT INTO lectura_carga (id_viaje, id_alim, descripcion, reservado, kg_sug, kg_real, hora, operario, id_tablet, "
    "nom_tablet, estado) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kComponente = QStringLiteral(
    "INSERT INTO lectura_carga_detalle_conc (Id_Mod, Id_Viaje, Id_conc, id_alim, Nom_Alim, porc, kg_sug, kg_real) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
const QString kDescarga = QStringLiteral(
    "INSERT INTO lectura_descarga (id_viaje, id_rodeo, descripcion, cabezas, categoria, actividad, corral, kg_sug, "
    "kg_real, hora, operario, id_tablet, nom_tablet, gps, estado) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

void insertarCarga(db::Conexion& c, const ViajeLeido& v, const CargaLeida& carga,
                   const QVector<Componente>& componentes)
{
    c.execute(kCarga, {v.id, carga.idAlimento, carga.descripcion, carga.porcCarga, carga.kgSug, carga.kgReal, carga.hora,
                       carga.operario, carga.idTablet, carga.nomTablet, carga.estado});
    // Read before the components are inserted, since another insert could change it; each
    // component row carries it to point back to this load.
    const qint64 idMod = c.lastInsertId().toLongLong();
    // The list is empty for a feed that is not a concentrate, and then the load row stands alone.
    for (const Componente& k : componentes)
        c.execute(kComponente, {idMod, v.id, carga.idAlimento, k.idAlimento, k.nombre, k.prop,
                                kgComponente(carga.kgSug, k.prop), kgComponente(carga.kgReal, k.prop)});
}

void insertarDescarga(db::Conexion& c, const ViajeLeido& v, const DescargaLeida& d)
{
    c.execute(kDescarga, {v.id, d.idRodeo, d.descripcion, d.cabezas, d.categoria, d.actividad, d.corral, d.kgSug,
                          d.kgReal, d.hora, d.operario, d.idTablet, d.nomTablet, d.gps, d.estado});
}

// The planned trips of the list's prescriptions that prescribed unloads: only their
// recorded trips can miss one.
QSet<Clave> conDescargasPrescriptas(db::Conexion& c, const QVector<ViajeLeido>& viajes)
{
    // Unlike in composiciones, trips without loads count too, because their unloads can be missing
    // all the same.
    QSet<qint64> prescripciones;
    for (const ViajeLeido& v : viajes)
        prescripciones.insert(v.idPres);
    QSet<Clave> pares;
    for (const qint64 pres : prescripciones) {
        const db::Recordset rs = c.query(
            QStringLiteral("SELECT DISTINCT id_viaje FROM prescripcion_descarga WHERE id_prescripcion = ?"), {pres});
        for (int i = 0; i < rs.RecordCount(); ++i)
            pares.insert({pres, rs.at(i, 0).toLongLong()});
    }
    return pares;
}

}  // namespace

QString SincroCab(db::Conexion& conexion)
{
    db::Transaccion transaccion(conexion);
    QString informe;
    const db::Recordset rodeos = conexion.query(QStringLiteral("SELECT id, descripcion FROM rodeos"));
    for (int i = 0; i < rodeos.RecordCount(); ++i) {
        const db::Recordset ultima = conexion.query(
            QStringLiteral("SELECT d.cabezas, v.fecha, d.hora FROM lectura_viajes v INNER JOIN lectura_descarga d "
                           "ON v.id = d.id_viaje WHERE d.id_rodeo = ? ORDER BY v.fecha DESC, d.id_mod DESC LIMIT 1"),
            {rodeos.at(i, 0).toString().toLongLong()});
        if (ultima.empty())
            continue;
        // The conversion drops any fraction, so 118.6 would be stored and reported as 118.
        const qint64 cabezas = qint64(db::comoNumero(ultima.at(0, 0)));
        conexion.updateRow(QStringLiteral("rodeos"), QStringLiteral("id"), rodeos.at(i, 0),
                           {{QStringLiteral("cabezas"), cabezas}});
        informe += rodeos.at(i, 1).toString() + QStringLiteral(": %1 Cabezas / FechaHora: ").arg(cabezas) +
                   db::comoFecha(ultima.at(0, 1)).toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
                   db::comoHora(ultima.at(0, 2)).toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("\r\n");
    }
    transaccion.commit();
    return informe;
}

qint64 siguienteIdEscritorio(db::Conexion& conexion)
{
    const QVariant menor =
        conexion.scalarDeSerie(QStringLiteral("viajes_escritorio"), QStringLiteral("SELECT MIN(id) FROM lectura_viajes WHERE id < 0"));
    // MIN over no rows is null, which starts the series; with -7 as the lowest id the next is -8.
    return menor.isNull() ? -1 : menor.toLongLong() - 1;
}

QDate ultimoDiaLeido(db::Conexion& conexion)
{
    return db::comoFecha(conexion.scalar(QStringLiteral("SELECT MAX(fecha) FROM lectura_viajes")));
}

qint64 ultimoViajeLeido(db::Conexion& conexion)
{
    // Desktop trips have ids below zero and so do not hide a tablet's: with 5, 9 and -2 stored the
    // answer is 9.
    return conexion.scalar(QStringLiteral("SELECT MAX(id) FROM lectura_viajes")).toLongLong();
}

QHash<qint64, QString> nombresOperarios(db::Conexion& conexion)
{
    QHash<qint64, QString> nombres;
    const db::Recordset rs = conexion.query(QStringLiteral("SELECT id, apellido, nombre FROM usuario"));
    for (int i = 0; i < rs.RecordCount(); ++i)
        nombres.insert(rs.at(i, 0).toLongLong(), rs.at(i, 1).toString() + QStringLiteral(", ") + rs.at(i, 2).toString());
    return nombres;
}

qint64 kgComponente(double kgCarga, double prop)
{
    // 25 kg at 10 % is 2.5 and gives 3. Each component is rounded by itself, so the parts need not
    // add up to the load: 10 kg in three parts of 33.33 % gives 3 + 3 + 3 = 9.
    return qint64(core::redondear(kgCarga * prop / 100.0, 0));
}

namespace {

// One complete attempt at the save. The counts and the set of stored ids are local and built anew,
// so a repeated attempt carries nothing over from the one before.
ResultadoGrabar grabarUnaVez(db::Conexion& conexion, const QVector<ViajeLeido>& viajes, const OpcionesGrabar& opciones,
                             const AvanceGrabar& avance)
{
    ResultadoGrabar resultado;
    // Opened before the lookups, so that the check for stored ids and the inserts belong to the
    // same transaction. Leaving by an exception skips the commit.
    db::Transaccion transaccion(conexion);
    QSet<qint64> guardados = idsGuardados(conexion, viajes);
    const QHash<Clave, QVector<Componente>> componentes = composiciones(conexion, viajes);
    // With the option off the set stays empty, and the test after the unloads then fails for every
    // trip.
    const QSet<Clave> prescriptas = opciones.informarRodeos ? conDescargasPrescriptas(conexion, viajes) : QSet<Clave>();
    for (const ViajeLeido& v : viajes) {
        // The mark set on the listed trip is enough to skip it; otherwise the ids read at the
        // start decide, together with those added during this loop.
        if (v.guardado || guardados.contains(v.id)) {
            ++resultado.yaGuardados;
            continue;
        }
        // The callback is optional, and calling an empty std::function would throw.
        if (avance)
            avance(resultado.guardados, v.desReceta);
        // The totals are the loads' own, whatever the tablet added up.
        double kgSug = 0;
        double kgReal = 0;
        for (const CargaLeida& carga : v.cargas) {
            kgSug += carga.kgSug;
            kgReal += carga.kgReal;
        }
        conexion.execute(kViaje, {v.id, v.turno, v.idReceta, v.desReceta, v.fecha, v.cabTot, kgSug, kgReal, v.idPrg,
                                  v.idPres});
        // value() returns an empty list for a feed with no composition under this trip's
        // prescription, so a missing key is no error.
        for (const CargaLeida& carga : v.cargas)
            insertarCarga(conexion, v, carga, componentes.value({v.idPres, carga.idAlimento}));
        for (const DescargaLeida& d : v.descargas)
            insertarDescarga(conexion, v, d);
        // Must follow the inserts above: the call receives only ids, so it can tell which herds
        // were left out only from the unloads already stored. Production trips are left as they
        // came.
        if (v.turno != kTurnoProduccion && prescriptas.contains({v.idPres, v.idPrg}))
            schema::Reconstruir_Descargas(conexion, v.id, v.idPrg, v.idPres);
        // Makes a repeated id in the same list count as already stored: of two trips with id 7,
        // the first is inserted and the second skipped.
        guardados.insert(v.id);
        ++resultado.guardados;
    }
    // The prescribed kilograms go with the trips: a trip is never stored without them.
    schema::Completar_Kg_Prescriptos(conexion);
    transaccion.commit();
    return resultado;
}

}  // namespace

ResultadoGrabar grabarViajesLeidos(db::Conexion& conexion, const QVector<ViajeLeido>& viajes,
                                   const OpcionesGrabar& opciones, const AvanceGrabar& avance)
{
    // The lambda wraps the whole attempt, transaction included, so a retry reads the stored ids
    // again before inserting. The progress callback then starts over from 0 as well.
    return db::reintentarTrasBloqueo(conexion, [&] { return grabarUnaVez(conexion, viajes, opciones, avance); });
}

}  // namespace forrax::exchange
