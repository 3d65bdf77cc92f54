/*
 * Loads the trips a filter selects, with their unloads, leftovers and operators. One statement
 * reads the trips in listing order and a hash notes each one's position; porViaje then reads each
 * kind of child row in slices of ids and hands the rows to a callback, which appends them to the
 * trip at that position. The positions hold only while the list is neither reordered nor
 * shortened. Names come from left joins, so a reference to a deleted record still gives a row. The
 * feeds and the weights of a trip are not filled in here.
 */
#include "trips/LecturaViajes.h"

#include <algorithm>

#include <QHash>

#include "platform/db/Conexion.h"

namespace forrax::trips {

namespace {

// The WHERE clause over `viajes v` for the filter, with its bound values.
struct Condicion {
    QString sql;
    QVariantList valores;
};

Condicion condicion(const FiltroViajes& f)
{
    // This first test lets each further one start with AND, and it leaves out rows whose id is
    // zero or negative.
    Condicion c{QStringLiteral("v.id > 0"), {}};
    // Text and value are added together, which keeps the values in the order of the question marks
    // they bind to.
    const auto y = [&c](const QString& texto, const QVariant& valor) {
        c.sql += QStringLiteral(" AND ") + texto;
        c.valores << valor;
    };
    // With both limits, from the 3rd to the 5th becomes on or after the 3rd and before the 6th.
    if (f.desde)
        y(QStringLiteral("v.fecha >= ?"), *f.desde);
    if (f.hasta)  // the whole last day, whatever time a date carries
        y(QStringLiteral("v.fecha < ?"), f.hasta->addDays(1));
    if (f.descripcion)
        y(QStringLiteral("v.descripcion = ?"), *f.descripcion);
    if (f.turno)
        y(QStringLiteral("v.turno = ?"), *f.turno);
    if (f.escenario)
        y(QStringLiteral("v.escenario = ?"), *f.escenario);
    // EXISTS keeps a trip to one row even when it unloads twice to the herd; a join would repeat
    // it.
    if (f.rodeo)
        y(QStringLiteral("EXISTS (SELECT 1 FROM viajes_descarga r WHERE r.id_via = v.id AND r.id_corral = ?)"), *f.rodeo);
    return c;
}

QString nombreActual(const QVariant& valor)
{
    // Null when the left join found no ration or scenario, or found one without a description.
    return valor.isNull() ? kEliminada : valor.toString();
}

// Trips whose child rows one statement reads: the ids go in as bound values, few enough
// for either engine's limit on them.
constexpr int kIdsPorLectura = 500;

// Reads child rows of the listed trips, a slice of ids at a time through the index on
// the trip column, and hands each row to `fila`.
template <typename Fila>
void porViaje(db::Conexion& conexion, const QString& select, const QString& columnaViaje, const QString& orden,
              const QVector<Viaje>& viajes, const QHash<qint64, int>& indice, Fila fila)
{
    // 1200 trips take three statements, of 500, 500 and 200 ids. A trip's id falls in one slice,
    // so its child rows keep the order the statement asks for.
    for (int desde = 0; desde < viajes.size(); desde += kIdsPorLectura) {
        QVariantList ids;
        for (int i = desde; i < std::min<int>(desde + kIdsPorLectura, viajes.size()); ++i)
            ids << viajes[i].id;
        QStringList marcas(ids.size(), QStringLiteral("?"));
        // `select` has to stop before any WHERE and must name the trip's column viaje, which is
        // looked up below.
        const db::Recordset rs = conexion.query(select + QStringLiteral(" WHERE ") + columnaViaje + QStringLiteral(" IN (") +
                                                    marcas.join(QLatin1Char(',')) + QStringLiteral(") ORDER BY ") + orden,
                                                ids);
        const int viaje = rs.fieldIndex(QStringLiteral("viaje"));
        // The IN list holds only ids of `viajes`, so the lookup finds the position; an id absent
        // from the hash would give 0, the first trip.
        for (int i = 0; i < rs.RecordCount(); ++i)
            fila(indice.value(rs.at(i, viaje).toLongLong()), rs, i);
    }
}

}  // namespace

QVector<Viaje> leerViajes(db::Conexion& conexion, const FiltroViajes& filtro)
{
    const Condicion c = condicion(filtro);
    // The left joins keep a trip whose ration or scenario is gone. The hour and then the id settle
    // the listing of trips with equal order on one day.
    const db::Recordset rs = conexion.query(
        QStringLiteral("SELECT v.id, v.descripcion, v.fecha, v.hora, v.turno, v.receta, v.orden, v.escenario, v.libre, "
                       "d.descripcion AS receta_actual, e.descripcion AS escenario_actual FROM viajes v "
                       "LEFT JOIN dietas d ON d.id_dieta = v.receta LEFT JOIN escenarios e ON e.id = v.escenario WHERE ") +
            c.sql + QStringLiteral(" ORDER BY v.fecha, v.orden, v.hora, v.id"),
        c.valores);
    QVector<Viaje> viajes;
    viajes.reserve(rs.RecordCount());
    QHash<qint64, int> indice;
    const auto col = [&rs](const char* nombre) { return rs.fieldIndex(QString::fromLatin1(nombre)); };
    const int id = col("id"), descripcion = col("descripcion"), fecha = col("fecha"), hora = col("hora"),
              turno = col("turno"), receta = col("receta"), orden = col("orden"), escenario = col("escenario"),
              libre = col("libre"), recetaActual = col("receta_actual"), escenarioActual = col("escenario_actual");
    for (int i = 0; i < rs.RecordCount(); ++i) {
        Viaje v;
        v.id = rs.at(i, id).toLongLong();
        v.descripcion = rs.at(i, descripcion).toString();
        v.fecha = db::comoFecha(rs.at(i, fecha));
        v.hora = db::comoHora(rs.at(i, hora));
        v.turno = rs.at(i, turno).toString();
        v.idReceta = rs.at(i, receta).toLongLong();
        v.receta = nombreActual(rs.at(i, recetaActual));
        v.orden = rs.at(i, orden).toInt();
        v.idEscenario = rs.at(i, escenario).toLongLong();
        v.escenario = nombreActual(rs.at(i, escenarioActual));
        v.libre = db::comoBool(rs.at(i, libre));
        // Taken before the append, so the size is the position the trip is about to get: 0 for the
        // first.
        indice.insert(v.id, viajes.size());
        viajes << v;
    }
    if (viajes.isEmpty())
        return viajes;

    // r.id is selected to tell whether the herd still exists: null there sets rodeoExiste to
    // false, while id_corral keeps the herd's id from the unload itself.
    porViaje(conexion,
             QStringLiteral("SELECT d.id_via AS viaje, d.id_corral, d.porc, d.orden, d.agrupa, r.id AS rodeo, "
                            "r.descripcion, r.cabezas FROM viajes_descarga d LEFT JOIN rodeos r ON r.id = d.id_corral"),
             QStringLiteral("d.id_via"), QStringLiteral("d.id_via, d.orden"), viajes, indice,
             [&viajes](int v, const db::Recordset& r, int i) {
                 const int orden = r.at(i, r.fieldIndex(QStringLiteral("orden"))).toInt();
                 viajes[v].descargas << DescargaViaje{.idRodeo = r.at(i, r.fieldIndex(QStringLiteral("id_corral"))).toString(),
                                                      .nombre = r.at(i, r.fieldIndex(QStringLiteral("descripcion"))).toString(),
                                                      .rodeoExiste = !r.at(i, r.fieldIndex(QStringLiteral("rodeo"))).isNull(),
                                                      .porc = db::comoNumero(r.at(i, r.fieldIndex(QStringLiteral("porc")))),
                                                      .orden = orden,
                                                      .ordenGuardado = orden,
                                                      .agrupa = db::comoBool(r.at(i, r.fieldIndex(QStringLiteral("agrupa")))),
                                                      .cabezas = r.at(i, r.fieldIndex(QStringLiteral("cabezas"))).toLongLong()};
             });
    // The dry matter comes from the feed's current record, not from the trip. The statement orders
    // by trip alone, so the leftovers within a trip have no fixed order.
    porViaje(conexion,
             QStringLiteral("SELECT s.id_viaje AS viaje, s.id_sob, s.porc, a.descripcion, a.ms FROM viajes_sobrantes s "
                            "LEFT JOIN alimentos a ON a.id = s.id_sob"),
             QStringLiteral("s.id_viaje"), QStringLiteral("s.id_viaje"), viajes, indice,
             [&viajes](int v, const db::Recordset& r, int i) {
                 viajes[v].sobrantes << SobranteViaje{.idAlimento = r.at(i, r.fieldIndex(QStringLiteral("id_sob"))).toLongLong(),
                                                      .nombre = r.at(i, r.fieldIndex(QStringLiteral("descripcion"))).toString(),
                                                      .porc = db::comoNumero(r.at(i, r.fieldIndex(QStringLiteral("porc")))),
                                                      .ms = db::comoNumero(r.at(i, r.fieldIndex(QStringLiteral("ms"))))};
             });
    // Sorted by surname and then name, the same parts the operator's text is joined from.
    porViaje(conexion,
             QStringLiteral("SELECT o.id_viaje AS viaje, o.id_ope, u.apellido, u.nombre FROM viajes_operarios o "
                            "LEFT JOIN usuario u ON u.id = o.id_ope"),
             QStringLiteral("o.id_viaje"), QStringLiteral("o.id_viaje, u.apellido, u.nombre"), viajes, indice,
             [&viajes](int v, const db::Recordset& r, int i) {
                 const QString apellido = r.at(i, r.fieldIndex(QStringLiteral("apellido"))).toString();
                 const QString nombre = r.at(i, r.fieldIndex(QStringLiteral("nombre"))).toString();
                 viajes[v].operarios << OperarioViaje{.idUsuario = r.at(i, r.fieldIndex(QStringLiteral("id_ope"))).toLongLong(),
                                                      .nombre = apellido + QStringLiteral(", ") + nombre};
             });
    return viajes;
}

}  // namespace forrax::trips
