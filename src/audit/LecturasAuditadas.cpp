/*
 * Reads the recorded loads, unloads and trips of a period and scores them for the audit. The
 * filter becomes SQL conditions with bound values, except shift and scenario, whose texts come
 * from Busquedas and are compared row by row after the query. Loads and unloads go through
 * leerFilas, which hands each accepted row to leerCarga or leerDescarga. viajesAuditados reads the
 * trips first, then all their loads and unloads, joins them in memory by trip id and only then
 * works out totals, average and state.
 */
#include "audit/LecturasAuditadas.h"

#include <QHash>
#include <QStringList>

#include "audit/Busquedas.h"
#include "platform/db/Conexion.h"

namespace forrax::audit {

namespace {

// The conditions of a view's query, each with its bound value.
struct Condiciones {
    // Both lists grow together in agregar: the values are bound by position, so the n-th value
    // must belong to the n-th question mark of texto().
    QStringList sql;
    QVariantList valores;

    void agregar(const QString& condicion, const QVariant& valor)
    {
        sql << condicion;
        valores << valor;
    }
    QString texto() const { return sql.join(QStringLiteral(" AND ")); }
};

// Whole days: from the start of the first to the end of the last, whatever time of
// day a trip's date may carry.
Condiciones condicionesDeViaje(const FiltroAuditoria& filtro)
{
    // These conditions name only the alias v, so they fit the trip query as well as the joined
    // load and unload queries. The two dates are always set, so texto() is never empty after
    // WHERE.
    Condiciones c;
    c.agregar(QStringLiteral("v.fecha >= ?"), filtro.desde);
    // With `hasta` on 3 March the bound is 4 March, exclusive: a trip dated 3 March at 18:00 still
    // counts, which a `<=` against the bare date would leave out.
    c.agregar(QStringLiteral("v.fecha < ?"), filtro.hasta.addDays(1));
    if (!filtro.receta.isEmpty())
        c.agregar(QStringLiteral("v.des_receta = ?"), filtro.receta);
    return c;
}

ViajePlaneado planeado(const db::Recordset& rs)
{
    return {rs[QStringLiteral("id_pres")].toLongLong(), rs[QStringLiteral("id_prg")].toLongLong()};
}

// Shift and scenario as the filters and the grid see them: "-" for the production
// trip of a mix made on site, which has no prescription.
std::pair<QString, QString> turnoYEscenario(const db::Recordset& rs, const Busquedas& busquedas)
{
    // Tested before the lookup, since there is no prescription to look the texts up in. The "-" is
    // also what a filter must hold to find these trips.
    if (rs[QStringLiteral("turno")].toInt() == 99)
        return {QStringLiteral("-"), QStringLiteral("-")};
    const TextosPlaneados textos = busquedas.textos(planeado(rs));
    return {textos.turno, textos.escenario};
}

bool pasaTurnoYEscenario(const FiltroAuditoria& filtro, const QString& turno, const QString& escenario)
{
    // An empty filter text lets every row pass; otherwise the texts must be equal to the letter,
    // case included.
    return (filtro.escenario.isEmpty() || filtro.escenario == escenario) &&
           (filtro.turno.isEmpty() || filtro.turno == turno);
}

// The columns a load and an unload share, read from the current row.
void leerComun(const db::Recordset& rs, Busquedas& busquedas, Lectura& l)
{
    l.viaje = rs[QStringLiteral("viaje")].toLongLong();
    l.fecha = db::comoFecha(rs[QStringLiteral("fecha")]);
    l.hora = db::comoHora(rs[QStringLiteral("hora")]);
    l.descripcion = rs[QStringLiteral("descripcion")].toString();
    // Null is kept apart from 0, so that a row without prescribed kilograms is not shown as one
    // prescribed at zero.
    const QVariant& prescriptos = rs[QStringLiteral("Kg_Prescriptos")];
    l.kgPrescriptos = prescriptos.isNull() ? QVariant() : QVariant(db::comoNumero(prescriptos));
    l.kgSug = db::comoNumero(rs[QStringLiteral("kg_sug")]);
    l.kgReal = db::comoNumero(rs[QStringLiteral("kg_real")]);
    // The name is looked up by the planned trip together with the user id, not by the id alone.
    l.operario = busquedas.operario(planeado(rs), rs[QStringLiteral("operario")].toLongLong());
    l.idMod = rs[QStringLiteral("id_mod")].toLongLong();
    l.origen = rs[QStringLiteral("estado")].toString();
    std::tie(l.turno, l.escenario) = turnoYEscenario(rs, busquedas);
}

CargaAuditada leerCarga(const db::Recordset& rs, Busquedas& busquedas, const Umbrales& umbrales)
{
    CargaAuditada c;
    // Must come first: the score below is made from the kgReal and kgSug that it fills in.
    leerComun(rs, busquedas, c);
    c.receta = rs[QStringLiteral("des_receta")].toString();
    c.idAlimento = rs[QStringLiteral("id_alim")].toLongLong();
    // A feed no longer in the catalogue, or without a strictness, is judged plainly.
    const QVariant& rigurosidad = rs[QStringLiteral("rigurosidad")];
    c.rigurosidad = rigurosidad.isNull() ? 10 : db::comoNumero(rigurosidad);
    // The score is kept with the strictness used, and the state is derived from that same score,
    // so the three agree in the row.
    c.puntaje = puntajeCarga(c.kgReal, c.kgSug, c.rigurosidad);
    c.estado = estadoDePuntaje(c.puntaje, umbrales);
    return c;
}

DescargaAuditada leerDescarga(const db::Recordset& rs, Busquedas& busquedas, const Umbrales& umbrales)
{
    DescargaAuditada d;
    leerComun(rs, busquedas, d);
    d.idRodeo = rs[QStringLiteral("id_rodeo")].toLongLong();
    d.cabezas = db::comoNumero(rs[QStringLiteral("cabezas")]);
    d.categoria = busquedas.categoria(rs[QStringLiteral("categoria")].toLongLong());
    d.actividad = busquedas.actividad(rs[QStringLiteral("actividad")].toLongLong());
    d.corral = busquedas.corral(rs[QStringLiteral("corral")].toLongLong());
    d.gps = rs[QStringLiteral("gps")].toString();
    // Unlike a load, an unload has no strictness: its score depends on the real and suggested
    // kilograms alone.
    d.puntaje = puntajeDescarga(d.kgReal, d.kgSug);
    d.estado = estadoDePuntaje(d.puntaje, umbrales);
    return d;
}

// The pieces are joined as they stand, so the two shared ones end in a comma and a blank and the
// last one of a query does not. The readers fetch columns by these names, `viaje` being an alias
// for v.id; a column renamed here must be renamed there too.
const QString kColumnasViaje = QStringLiteral("v.id AS viaje, v.fecha, v.des_receta, v.id_prg, v.id_pres, v.turno, ");
const QString kColumnasLectura =
    QStringLiteral("x.hora, x.descripcion, x.Kg_Prescriptos, x.kg_sug, x.kg_real, x.operario, x.id_mod, x.estado, ");
const QString kColumnasCarga = QStringLiteral("x.id_alim, a.rigurosidad");
const QString kColumnasDescarga = QStringLiteral("x.id_rodeo, x.cabezas, x.categoria, x.actividad, x.corral, x.gps");

QString consultaCargas(const QString& condiciones, const QString& orden)
{
    // The LEFT JOIN keeps loads whose feed is not in alimentos; their rigurosidad then comes as
    // null, which leerCarga replaces. Only `condiciones` and `orden` vary, and the user's values
    // are bound, not written into the text.
    return QStringLiteral("SELECT ") + kColumnasViaje + kColumnasLectura + kColumnasCarga +
           QStringLiteral(
               " FROM lectura_viajes v JOIN lectura_carga x ON x.id_viaje = v.id "
               "LEFT JOIN alimentos a ON a.id = x.id_alim WHERE ") +
           condiciones + QStringLiteral(" ORDER BY ") + orden;
}

QString consultaDescargas(const QString& condiciones, const QString& orden)
{
    return QStringLiteral("SELECT ") + kColumnasViaje + kColumnasLectura + kColumnasDescarga +
           QStringLiteral(" FROM lectura_viajes v JOIN lectura_descarga x ON x.id_viaje = v.id WHERE ") + condiciones +
           QStringLiteral(" ORDER BY ") + orden;
}

// The loads or unloads of the query that pass the shift and scenario filters, their
// names looked up in `busquedas`.
template <typename Fila, typename Leer>
QVector<Fila> leerFilas(db::Conexion& conexion, const QString& sql, const Condiciones& c, Busquedas& busquedas,
                        const FiltroAuditoria& filtro, Leer leer)
{
    QVector<Fila> filas;
    for (db::Recordset rs = conexion.query(sql, c.valores); !rs.eof(); rs.MoveNext()) {
        // The texts are worked out before the row is read in full, so that a row the filter
        // rejects costs only this lookup. `leer` gets them again through leerComun for the rows
        // that stay.
        const auto [turno, escenario] = turnoYEscenario(rs, busquedas);
        if (pasaTurnoYEscenario(filtro, turno, escenario))
            filas << leer(rs, busquedas);
    }
    return filas;
}

Busquedas busquedasDe(db::Conexion& conexion, const Condiciones& deViajes)
{
    // Takes the trip conditions and not those on x, an alias that exists only in the load and
    // unload queries.
    return Busquedas(conexion, deViajes.texto(), deViajes.valores);
}

void agregarOperario(Condiciones& c, const FiltroAuditoria& filtro)
{
    // Both joined queries call their second table x, so this condition serves loads and unloads
    // alike. It cannot go into the trip query, which has no x.
    if (filtro.operario)
        c.agregar(QStringLiteral("x.operario = ?"), *filtro.operario);
}

}  // namespace

QVector<CargaAuditada> cargasAuditadas(db::Conexion& conexion, const FiltroAuditoria& filtro, const Umbrales& umbrales)
{
    // Kept without the feed and operator conditions for the lookups, while the copy `c` takes them
    // for the loads. The herd filter has no effect in this view.
    const Condiciones deViajes = condicionesDeViaje(filtro);
    Condiciones c = deViajes;
    if (!filtro.alimento.isEmpty())
        c.agregar(QStringLiteral("x.descripcion = ?"), filtro.alimento);
    agregarOperario(c, filtro);
    Busquedas busquedas = busquedasDe(conexion, deViajes);
    return leerFilas<CargaAuditada>(
        conexion, consultaCargas(c.texto(), QStringLiteral("v.fecha, v.id, x.hora, x.id_mod")), c, busquedas, filtro,
        [&](const db::Recordset& rs, Busquedas& b) { return leerCarga(rs, b, umbrales); });
}

QVector<DescargaAuditada> descargasAuditadas(db::Conexion& conexion, const FiltroAuditoria& filtro,
                                             const Umbrales& umbrales)
{
    const Condiciones deViajes = condicionesDeViaje(filtro);
    Condiciones c = deViajes;
    // The herd narrows the unloads themselves here, whereas viajesAuditados uses it to choose
    // trips. The feed filter is not applied to unloads.
    if (filtro.rodeo)
        c.agregar(QStringLiteral("x.id_rodeo = ?"), *filtro.rodeo);
    agregarOperario(c, filtro);
    Busquedas busquedas = busquedasDe(conexion, deViajes);
    return leerFilas<DescargaAuditada>(
        conexion, consultaDescargas(c.texto(), QStringLiteral("v.fecha, v.id, x.hora, x.id_mod")), c, busquedas,
        filtro, [&](const db::Recordset& rs, Busquedas& b) { return leerDescarga(rs, b, umbrales); });
}

namespace {

// Adds a load's or unload's score to its trip's figures.
void contarPuntaje(ViajeAuditado& v, double puntaje, double& suma, int& cuenta)
{
    suma += puntaje;
    ++cuenta;
    // Scores 9, 4 and 8 give a sum of 21 and a count of 3, so the average is 7, but the minimum of
    // 4 is what decides the trip's state.
    v.puntajeMinimo = std::min(v.puntajeMinimo, puntaje);
}

}  // namespace

QVector<ViajeAuditado> viajesAuditados(db::Conexion& conexion, const FiltroAuditoria& filtro, const Umbrales& umbrales)
{
    // The herd condition added below chooses whole trips: one that unloaded to the herd is listed
    // with its unloads to other herds as well.
    Condiciones c = condicionesDeViaje(filtro);
    // A trip is listed once, however many times it unloaded to the herd.
    if (filtro.rodeo)
        c.agregar(
            QStringLiteral("EXISTS (SELECT 1 FROM lectura_descarga r WHERE r.id_viaje = v.id AND r.id_rodeo = ?)"),
            *filtro.rodeo);
    const QString sqlViajes = QStringLiteral("SELECT ") + kColumnasViaje +
                              QStringLiteral("v.kg_tot_pres FROM lectura_viajes v WHERE ") + c.texto() +
                              QStringLiteral(" ORDER BY v.fecha, v.id");
    Busquedas busquedas = busquedasDe(conexion, c);
    QVector<ViajeAuditado> viajes;
    // Trip id to index in `viajes`. The indexes hold because nothing is removed or reordered there
    // until the loads and unloads have been handed out.
    QHash<qint64, int> posicion;
    for (db::Recordset rs = conexion.query(sqlViajes, c.valores); !rs.eof(); rs.MoveNext()) {
        ViajeAuditado v;
        std::tie(v.turno, v.escenario) = turnoYEscenario(rs, busquedas);
        // A trip skipped here gets no entry in `posicion`, and that is how its loads and unloads
        // are left out further down.
        if (!pasaTurnoYEscenario(filtro, v.turno, v.escenario))
            continue;
        v.id = rs[QStringLiteral("viaje")].toLongLong();
        v.fecha = db::comoFecha(rs[QStringLiteral("fecha")]);
        v.receta = rs[QStringLiteral("des_receta")].toString();
        const QVariant& pres = rs[QStringLiteral("kg_tot_pres")];
        v.kgTotPres = pres.isNull() ? QVariant() : QVariant(db::comoNumero(pres));
        posicion.insert(v.id, int(viajes.size()));
        viajes << v;
    }

    // The loads and unloads of all those trips in one query each, in the order they were recorded.
    Condiciones hijas = c;
    // Added to a copy once the trips are read. The trips are thus chosen without regard to the
    // operator, and those left with no kilograms are dropped at the end.
    agregarOperario(hijas, filtro);
    const QString orden = QStringLiteral("v.id, x.id_mod");
    // The empty filter switches off the shift and scenario test, already made on the trips. The
    // query can still bring loads of trips that failed it, so those not found in `posicion` are
    // passed over.
    for (CargaAuditada& carga :
         leerFilas<CargaAuditada>(conexion, consultaCargas(hijas.texto(), orden), hijas, busquedas, {},
                                  [&](const db::Recordset& rs, Busquedas& b) { return leerCarga(rs, b, umbrales); }))
        if (const auto p = posicion.constFind(carga.viaje); p != posicion.constEnd())
            viajes[*p].cargas << std::move(carga);
    for (DescargaAuditada& descarga : leerFilas<DescargaAuditada>(
             conexion, consultaDescargas(hijas.texto(), orden), hijas, busquedas, {},
             [&](const db::Recordset& rs, Busquedas& b) { return leerDescarga(rs, b, umbrales); }))
        if (const auto p = posicion.constFind(descarga.viaje); p != posicion.constEnd())
            viajes[*p].descargas << std::move(descarga);

    QVector<ViajeAuditado> resultado;
    for (ViajeAuditado& v : viajes) {
        // Sum and count start again for each trip and cover loads and unloads together, so the
        // average weighs every row the same, whatever its kilograms.
        double suma = 0;
        int cuenta = 0;
        for (const CargaAuditada& carga : v.cargas) {
            v.kgCargados += carga.kgReal;
            contarPuntaje(v, carga.puntaje, suma, cuenta);
        }
        for (const DescargaAuditada& descarga : v.descargas) {
            v.kgDescargados += descarga.kgReal;
            contarPuntaje(v, descarga.puntaje, suma, cuenta);
        }
        // A trip with no rows gets an average of 0 but keeps its initial minimum of 10, and its
        // state is taken from that 10.
        v.puntajePromedio = cuenta > 0 ? suma / cuenta : 0;
        v.estado = estadoDePuntaje(v.puntajeMinimo, umbrales);
        // With an operator chosen, a trip whose remaining rows all hold 0 kilograms goes too, not
        // just one without rows. With no operator chosen, empty trips stay in the list.
        if (filtro.operario && v.kgCargados == 0 && v.kgDescargados == 0)
            continue;
        resultado << std::move(v);
    }
    return resultado;
}

}  // namespace forrax::audit
