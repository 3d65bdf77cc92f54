/*
 * Composes outflows of feed from a ration and a set of herds, stores them and reads them back.
 * componerBloque builds a block, and grabarEgresos writes a list of blocks in one transaction:
 * first the prescription snapshot, then templates for automatic blocks and desktop trips for
 * manual ones, all carrying the snapshot's id. A block's position in the list, counted from 1,
 * ties each stored outflow to its trip in the snapshot. Both kinds are read back into
 * ViajeAutomatico, with completar adding loads, unloads and time.
 */
#include "outflows/Egresos.h"

#include <QHash>

#include "core/Redondeo.h"
#include "exchange/Filas.h"
#include "exchange/Lecturas.h"
#include "exchange/ViajesAutomaticos.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"
#include "trips/CargaViaje.h"

namespace forrax::outflows {

namespace {

double kgEnteros(double kg) { return core::redondear(kg, 0); }
double dosDecimales(double v) { return core::redondear(v, 2); }

// The block as the prescription snapshot keeps it: its position in the save as the
// trip's number, the kind of outflow where a planned trip names its scenario, and each
// herd's kilograms per head where a planned unload keeps its share.
trips::Viaje viajePrescripto(const BloqueEgreso& b, qint64 numero)
{
    // condicionManuales later recognises manual outflows by the value put into escenario here, so
    // the two have to stay in step.
    trips::Viaje v{.id = numero, .descripcion = b.receta, .fecha = b.fecha, .hora = b.hora,
                   .turno = kEgresoPorAlimentacion, .idReceta = b.idReceta, .receta = b.receta,
                   .idEscenario = 0, .escenario = b.automatico ? kEgresoAutomatizado : kEgresoManual,
                   .kg = b.kgTotal()};
    // Loads are copied and rounded to whole kilograms, with shares to two decimals.
    // viajeEscritorio and grabarPlantilla round the same way, so the snapshot agrees with the
    // stored outflow: 123.6 kg is 124 in all of them.
    for (trips::AlimentoViaje a : b.alimentos) {
        a.porcCarga = dosDecimales(a.porcCarga);
        a.kgTc = kgEnteros(a.kgTc);
        v.alimentos << a;
    }
    for (const RodeoBloque& r : b.rodeos)
        v.descargas << trips::DescargaViaje{.idRodeo = r.idRodeo, .nombre = r.nombre, .porc = r.kgCab,
                                            .orden = int(r.orden), .cabezas = r.cabezas, .kgTc = r.kgTotal};
    return v;
}

exchange::ViajeLeido viajeEscritorio(const BloqueEgreso& b, qint64 id, qint64 numero, qint64 idPres)
{
    // Nothing is weighed for a manual outflow, so suggested and real kilograms are the same
    // figure. idPrg and idPres together point to the trip in the snapshot.
    exchange::ViajeLeido v{.id = id, .turno = 0, .idReceta = b.idReceta, .desReceta = b.receta, .fecha = b.fecha,
                           .cabTot = double(b.cabezas()), .kgTotSug = b.kgTotal(), .kgTotReal = b.kgTotal(),
                           .idPrg = numero, .idPres = idPres};
    for (const trips::AlimentoViaje& a : b.alimentos)
        v.cargas << exchange::CargaLeida{.idAlimento = a.idAlimento, .descripcion = a.nombre, .kgSug = kgEnteros(a.kgTc),
                                         .kgReal = kgEnteros(a.kgTc), .hora = b.hora,
                                         .porcCarga = dosDecimales(a.porcCarga)};
    for (const RodeoBloque& r : b.rodeos)
        v.descargas << exchange::DescargaLeida{.idRodeo = r.idRodeo.toLongLong(), .descripcion = r.nombre,
                                               .cabezas = double(r.cabezas), .categoria = r.categoria,
                                               .actividad = r.actividad, .corral = r.corral, .kgSug = r.kgTotal,
                                               .kgReal = r.kgTotal, .hora = b.hora};
    return v;
}

qint64 grabarPlantilla(db::Conexion& c, const BloqueEgreso& b, qint64 numero, qint64 idPres, const QDate& actualizado)
{
    // The insert returns the template's id, which the load and unload rows below need, so the
    // header row has to be written first.
    const qint64 id = exchange::insertarFila(
                          c, QStringLiteral("Viajes_Automaticos"),
                          {{QStringLiteral("turno"), 0}, {QStringLiteral("id_receta"), b.idReceta},
                           {QStringLiteral("des_receta"), b.receta}, {QStringLiteral("fecha"), b.fecha},
                           {QStringLiteral("cab_tot"), b.cabezas()}, {QStringLiteral("kg_tot_sug"), b.kgTotal()},
                           {QStringLiteral("kg_tot_real"), b.kgTotal()}, {QStringLiteral("id_prg"), numero},
                           {QStringLiteral("id_pres"), idPres}, {QStringLiteral("Kg_Tot_Pres"), b.kgTotal()},
                           {QStringLiteral("Actualizado"), actualizado}})
                          .toLongLong();
    // The load's share goes into the column reservado, from which completar reads it back.
    for (const trips::AlimentoViaje& a : b.alimentos) {
        const double kg = kgEnteros(a.kgTc);
        exchange::insertarFila(c, QStringLiteral("Cargas_Automaticos"),
                               {{QStringLiteral("id_viaje"), id}, {QStringLiteral("id_alim"), a.idAlimento},
                                {QStringLiteral("descripcion"), a.nombre},
                                {QStringLiteral("reservado"), dosDecimales(a.porcCarga)},
                                {QStringLiteral("kg_sug"), kg}, {QStringLiteral("kg_real"), kg},
                                {QStringLiteral("hora"), b.hora}, {QStringLiteral("Kg_Prescriptos"), kg}});
    }
    // The booking multiplies the kilograms per head by the herd's heads on the day booked.
    for (const RodeoBloque& r : b.rodeos)
        exchange::insertarFila(c, QStringLiteral("Descargas_Automaticos"),
                               {{QStringLiteral("id_viaje"), id}, {QStringLiteral("id_rodeo"), r.idRodeo.toLongLong()},
                                {QStringLiteral("descripcion"), r.nombre}, {QStringLiteral("cabezas"), r.cabezas},
                                {QStringLiteral("categoria"), r.categoria}, {QStringLiteral("actividad"), r.actividad},
                                {QStringLiteral("corral"), r.corral}, {QStringLiteral("kg_sug"), r.kgCab},
                                {QStringLiteral("kg_real"), r.kgTotal}, {QStringLiteral("hora"), b.hora},
                                {QStringLiteral("Kg_Prescriptos"), r.kgTotal}});
    return id;
}

ViajeAutomatico viajeAutomatico(const db::Recordset& rs, int i)
{
    // Columns are found by name, so any query used here has to supply all of these names, if need
    // be through aliases as egresosManuales does. The time is not set here; completar fills it in.
    const auto campo = [&](const char* nombre) { return rs.at(i, rs.fieldIndex(QString::fromUtf8(nombre))); };
    return {.id = campo("Id").toLongLong(), .idReceta = campo("id_receta").toLongLong(),
            .receta = campo("des_receta").toString(), .fecha = db::comoFecha(campo("fecha")),
            .cabezas = db::comoNumero(campo("cab_tot")), .kg = db::comoNumero(campo("kg_tot_real")),
            .actualizado = db::comoFecha(campo("Actualizado"))};
}

const QString kSelectViajes = QStringLiteral(
    "SELECT Id, id_receta, des_receta, fecha, cab_tot, kg_tot_real, Actualizado FROM Viajes_Automaticos");

// Where the outflows listed are read: the templates, or the trips that manual outflows
// made on the desktop; the loads and unloads of the trips the condition picks.
struct FuenteEgresos {
    QString cargas;
    QString descargas;
    QString condicion{};  // on `id_viaje`; empty: every row
    QVariantList params{};
};

// Loads and unloads of the outflows given, by outflow, in the order written; each
// outflow is timed as its first load or unload.
void completar(db::Conexion& c, QVector<ViajeAutomatico>& viajes, const FuenteEgresos& fuente)
{
    // Maps each outflow's id to its position in the list, so that rows can be handed out in one
    // pass instead of a query per outflow.
    QHash<qint64, int> indice;
    for (int i = 0; i < viajes.size(); ++i)
        indice.insert(viajes[i].id, i);
    // The same condition and parameters serve both queries below. An empty condition leaves the
    // WHERE out and reads the whole table.
    const QString donde = fuente.condicion.isEmpty() ? QString() : QStringLiteral(" WHERE id_viaje IN (") + fuente.condicion + QLatin1Char(')');
    const db::Recordset cargas = c.query(QStringLiteral("SELECT id_viaje, descripcion, reservado, kg_real, hora FROM ") + fuente.cargas +
                                             donde + QStringLiteral(" ORDER BY id_viaje, id_mod"),
                                         fuente.params);
    // Rows whose outflow is not in the list are skipped.
    for (int i = 0; i < cargas.RecordCount(); ++i)
        if (const auto v = indice.constFind(cargas.at(i, 0).toLongLong()); v != indice.constEnd()) {
            viajes[*v].cargas << CargaAutomatica{cargas.at(i, 1).toString(), db::comoNumero(cargas.at(i, 2)),
                                                 db::comoNumero(cargas.at(i, 3))};
            // Only the first valid time is taken. Loads are read before unloads, so an unload sets
            // the time only when no load has given one.
            if (!viajes[*v].hora.isValid())
                viajes[*v].hora = db::comoHora(cargas.at(i, 4));
        }
    const db::Recordset descargas = c.query(
        QStringLiteral("SELECT id_viaje, id_rodeo, descripcion, cabezas, kg_sug, kg_real, hora FROM ") + fuente.descargas + donde +
            QStringLiteral(" ORDER BY id_viaje, id_mod"),
        fuente.params);
    for (int i = 0; i < descargas.RecordCount(); ++i)
        if (const auto v = indice.constFind(descargas.at(i, 0).toLongLong()); v != indice.constEnd()) {
            viajes[*v].descargas << DescargaAutomatica{descargas.at(i, 1).toLongLong(), descargas.at(i, 2).toString(),
                                                       db::comoNumero(descargas.at(i, 3)),
                                                       db::comoNumero(descargas.at(i, 4)),
                                                       db::comoNumero(descargas.at(i, 5)),
                                                       db::comoHora(descargas.at(i, 6))};
            if (!viajes[*v].hora.isValid())
                viajes[*v].hora = viajes[*v].descargas.last().hora;
        }
}

// With no condition this reads the loads and unloads of all templates; leerViajeAutomatico borrows
// just the table names and adds its own condition.
const FuenteEgresos kPlantillas{QStringLiteral("Cargas_Automaticos"), QStringLiteral("Descargas_Automaticos")};

// The desktop trips of manual outflows whose snapshot was written from `desde` on.
QString condicionManuales()
{
    // Desktop trips have negative ids. The two placeholders are the starting date and then the
    // kind of outflow, and the caller's parameters must keep that order. The snapshot row is
    // matched by prescription and by position, the pair that viajeEscritorio stores as idPres and
    // idPrg.
    return QStringLiteral("SELECT v.id FROM lectura_viajes v WHERE v.id < 0 AND EXISTS (SELECT 1 FROM prescripcion p, "
                          "prescripcion_viajes pv WHERE p.id = v.id_pres AND p.fecha >= ? AND pv.id_prescripcion = p.id "
                          "AND pv.id_viaje = v.id_prg AND pv.escenario = ?)");
}

}  // namespace

QVector<RecetaEgreso> leerRecetasEgreso(db::Conexion& conexion, QVector<AppError>& fallasPrecio)
{
    QVector<RecetaEgreso> recetas;
    for (rations::RecetaListada& r : rations::Cargar_Recetas(conexion, fallasPrecio)) {
        // The dry matter is worked out before r is moved into the result, because a moved-from
        // ration can no longer be relied on.
        const std::optional<double> ms = rations::materiaSecaActual(r);
        recetas << RecetaEgreso{std::move(r), ms};
    }
    return recetas;
}

double BloqueEgreso::kgTotal() const
{
    double kg = 0;
    for (const RodeoBloque& r : rodeos)
        kg += r.kgTotal;
    return kg;
}

qint64 BloqueEgreso::cabezas() const
{
    qint64 n = 0;
    for (const RodeoBloque& r : rodeos)
        n += r.cabezas;
    return n;
}

// Returns either a reason for refusing or a finished block. Herds without kilograms are dropped
// first, so the total and the head count used for the feeds cover only herds that receive
// something.
Composicion componerBloque(const RecetaEgreso* receta, const QVector<RodeoBloque>& rodeos, const QDate& fecha,
                           const QTime& hora, bool automatico)
{
    // A null pointer stands for no ration chosen and is answered with a message, not an exception.
    if (!receta)
        return {.motivo = kMensajeSinReceta};
    // Outflows are timed to the minute.
    BloqueEgreso b{.fecha = fecha, .hora = QTime(hora.hour(), hora.minute()), .automatico = automatico, .idReceta = receta->receta.id,
                   .receta = receta->receta.descripcion, .msReceta = receta->ms};
    for (const RodeoBloque& r : rodeos)
        if (r.kgTotal != 0)
            b.rodeos << r;
    // This also catches an empty list of herds, whose sum is 0.
    if (b.kgTotal() == 0)
        return {.motivo = kMensajeSinRodeo};
    // Every line, a concentrate as one feed, loads its share of the ration's weight as fed.
    QVector<trips::LineaCarga> lineas;
    double kgRacion = 0;
    for (const rations::FilaIngrediente& f : receta->receta.lineas) {
        lineas << trips::LineaCarga{.idAlimento = f.idAlimento, .nombre = f.nombre, .kgTc = f.kgTc, .ms = f.ms,
                                    .precio = f.precio, .concentrado = !f.componentes.isEmpty()};
        kgRacion += f.kgTc;
    }
    // A line's share is its weight over the ration's, which has no value when the lines weigh 0 in
    // total. A ration without lines divides nothing and passes with no feeds.
    if (!lineas.isEmpty() && kgRacion == 0)
        throw AppError(AppError::kDivisionByZero, QStringLiteral("División por cero"));
    // The kilograms and heads come from b, after the herds without kilograms have been left out,
    // and not from the rodeos passed in.
    b.alimentos = trips::alimentosDelViaje(lineas, b.kgTotal(), b.cabezas());
    return {.bloque = b};
}

QVector<stock::SalidaStock> salidasDeStock(const QVector<BloqueEgreso>& bloques)
{
    QVector<stock::SalidaStock> salidas;
    // Each feed of each block gives its own entry, so a feed used in two blocks appears twice. The
    // kilograms are rounded per entry, as in the stored loads.
    for (const BloqueEgreso& b : bloques)
        for (const trips::AlimentoViaje& a : b.alimentos)
            salidas << stock::SalidaStock{a.idAlimento, a.nombre, kgEnteros(a.kgTc)};
    return salidas;
}

exchange::PrescripcionGuardada Grabar_Prescripcion(db::Conexion& conexion, const QVector<BloqueEgreso>& bloques,
                                                   const QDateTime& momento)
{
    QVector<trips::Viaje> prescriptos;
    QHash<qint64, double> msRecetas;
    for (int i = 0; i < bloques.size(); ++i) {
        // Numbers start at 1, and grabarEgresos passes the same i + 1 on with each outflow.
        // Skipping or reordering blocks in only one of the two loops would link outflows to the
        // wrong snapshot trip.
        prescriptos << viajePrescripto(bloques[i], i + 1);
        // A ration without a known dry matter is left out of the map instead of being entered as
        // 0.
        if (bloques[i].msReceta)
            msRecetas.insert(bloques[i].idReceta, *bloques[i].msReceta);
    }
    return exchange::Guardar_Prescripciones(conexion, prescriptos, msRecetas, momento);
}

ResultadoEgresos grabarEgresos(db::Conexion& conexion, const QVector<BloqueEgreso>& bloques,
                               std::optional<qint64> reemplaza, const QDateTime& momento)
{
    ResultadoEgresos resultado;
    db::Transaccion transaccion(conexion);
    // A new template starts marked with the day before the save: saved on a Tuesday, it carries
    // Monday.
    QDate actualizado = momento.date().addDays(-1);
    if (reemplaza) {
        // The replaced template has to be read before it is deleted, so that the new ones inherit
        // its mark and do not start afresh. If it is already gone, the day before the save stands.
        if (const std::optional<ViajeAutomatico> viejo = leerViajeAutomatico(conexion, *reemplaza))
            actualizado = viejo->actualizado;
        conexion.execute(QStringLiteral("DELETE FROM Viajes_Automaticos WHERE Id = ?"), {*reemplaza});
    }

    // Written before any outflow, because each of them stores the prescription's id.
    const exchange::PrescripcionGuardada prescripcion = Grabar_Prescripcion(conexion, bloques, momento);
    resultado.idPrescripcion = prescripcion.id;
    resultado.fallasPrecio = prescripcion.fallasPrecio;

    QVector<exchange::ViajeLeido> manuales;
    QVector<qint64> plantillas;
    // Ids of desktop trips run downwards, one for each manual block: starting at -5, two manual
    // blocks take -5 and -6. Automatic blocks use none.
    qint64 idEscritorio = exchange::siguienteIdEscritorio(conexion);
    for (int i = 0; i < bloques.size(); ++i) {
        if (bloques[i].automatico)
            plantillas << grabarPlantilla(conexion, bloques[i], i + 1, prescripcion.id, actualizado);
        else
            manuales << viajeEscritorio(bloques[i], idEscritorio--, i + 1, prescripcion.id);
    }
    // Manual trips are gathered in the loop and written together here, whereas the templates were
    // inserted one by one to obtain their ids.
    exchange::grabarViajesLeidos(conexion, manuales, {});
    // The day's booking may have run before the save: the new templates book their days
    // due now, after the trips above have taken their ids.
    exchange::reservarPlantillas(conexion, momento.date(), plantillas);
    // Without an automatic block ultimoAutomatico keeps its initial state.
    if (!plantillas.isEmpty())
        resultado.ultimoAutomatico = plantillas.last();
    transaccion.commit();
    return resultado;
}

QVector<ViajeAutomatico> Cargar_Viajes_Automaticos(db::Conexion& conexion)
{
    const db::Recordset rs = conexion.query(kSelectViajes + QStringLiteral(" ORDER BY Id"));
    QVector<ViajeAutomatico> viajes;
    for (int i = 0; i < rs.RecordCount(); ++i)
        viajes << viajeAutomatico(rs, i);
    completar(conexion, viajes, kPlantillas);
    return viajes;
}

QVector<ViajeAutomatico> egresosManuales(db::Conexion& conexion, const QDate& desde)
{
    // The parameters follow the placeholders in condicionManuales: the date first, then the kind
    // of outflow.
    const FuenteEgresos fuente{QStringLiteral("lectura_carga"), QStringLiteral("lectura_descarga"), condicionManuales(),
                               {desde, kEgresoManual}};
    // The aliases give the columns the names viajeAutomatico looks up, with a null Actualizado
    // because these trips have no such mark. As ids run downwards, id DESC lists the trips of one
    // day in the order they were numbered, -5 before -6.
    const db::Recordset rs = conexion.query(
        QStringLiteral("SELECT id AS Id, id_receta, des_receta, fecha, cab_tot, kg_tot_real, NULL AS Actualizado "
                       "FROM lectura_viajes WHERE id IN (") +
            fuente.condicion + QStringLiteral(") ORDER BY fecha, id DESC"),
        fuente.params);
    QVector<ViajeAutomatico> viajes;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        viajes << viajeAutomatico(rs, i);
        // Set here because viajeAutomatico fills both kinds and cannot tell them apart.
        viajes.last().manual = true;
    }
    completar(conexion, viajes, fuente);
    return viajes;
}

std::optional<ViajeAutomatico> leerViajeAutomatico(db::Conexion& conexion, qint64 id)
{
    const db::Recordset rs = conexion.query(kSelectViajes + QStringLiteral(" WHERE Id = ?"), {id});
    if (rs.empty())
        return std::nullopt;
    QVector<ViajeAutomatico> viajes{viajeAutomatico(rs, 0)};
    // The bare placeholder turns the condition into "id_viaje IN (?)", so only this template's
    // loads and unloads are read.
    completar(conexion, viajes, {kPlantillas.cargas, kPlantillas.descargas, QStringLiteral("?"), {id}});
    return viajes.front();
}

void eliminarViajesAutomaticos(db::Conexion& conexion, const QVector<qint64>& ids)
{
    // One transaction covers the whole list, so a failure on one id does not leave the others half
    // deleted. An id that matches no row changes nothing.
    db::Transaccion transaccion(conexion);
    for (const qint64 id : ids)
        conexion.execute(QStringLiteral("DELETE FROM Viajes_Automaticos WHERE Id = ?"), {id});
    transaccion.commit();
}

}  // namespace forrax::outflows
