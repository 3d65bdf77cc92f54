/*
 * Turns due trip templates into stored trips, one for each day still to book. Both public
 * functions go through reservar, which picks the pending templates, works out each one's unloads
 * and then its loads, and writes those same rows once per day under a new id. Plantilla carries
 * the figures between the steps: the unloads fill its heads and kilograms, and the loads and the
 * trip row are taken from them. Moving Actualizado to the booking day keeps a second run from
 * booking the same days again.
 */
#include "exchange/ViajesAutomaticos.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QHash>
#include <QTime>
#include <QVariant>
#include <QVector>

#include "core/Redondeo.h"
#include "exchange/Lecturas.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::exchange {

namespace {

// A row to store for every booked day, its trip id apart.
using Fila = QVariantList;

// The rows are kept without a trip id because the same ones are stored for every day; cabezas and
// kg grow from 0 as leerDescargas reads the unloads.
struct Plantilla {
    QVariant id;
    QVariantList viaje;  // id_receta, des_receta, then id_prg, id_pres, Kg_Tot_Pres
    QDate desde;         // the first day to book
    QVector<Fila> descargas{};
    QVector<Fila> cargas{};
    double cabezas = 0;
    double kg = 0;
};

// Values are bound by position: id, day, heads, kilograms twice, then the five of
// Plantilla::viaje, so a change of columns must be made in reservar and plantillasPendientes too.
const QString kViaje = QStringLiteral(
    "INSERT INTO lectura_viajes (id, turno, fecha, cab_tot, kg_tot_sug, kg_tot_real, id_receta, des_receta, id_prg, "
    "id_pres, Kg_Tot_Pres) VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
// After the trip id, the placeholders take a Fila in the order leerDescargas builds it.
const QString kDescarga = QStringLiteral(
    "INSERT INTO lectura_descarga (id_viaje, id_rodeo, descripcion, categoria, actividad, corral, Kg_Prescriptos, "
    "cabezas, kg_sug, kg_real, hora, operario) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
const QString kCarga = QStringLiteral(
    "INSERT INTO lectura_carga (id_viaje, id_alim, descripcion, reservado, Kg_Prescriptos, kg_sug, kg_real, hora, "
    "operario) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)");

// A template's time of the unload or load, to the minute as the tablets record it.
QVariant horaMinutos(const QVariant& valor)
{
    // Seconds are dropped, not rounded: 07:42:35 becomes 07:42. Without a valid time the column
    // gets a null.
    const QTime hora = db::comoHora(valor);
    return hora.isValid() ? QVariant(QTime(hora.hour(), hora.minute())) : QVariant();
}

double kgEnteros(double kg)
{
    return core::redondear(kg, 0);
}

// The heads of each herd by its id as a number, as the unloads carry it.
QHash<qint64, double> cabezasPorRodeo(db::Conexion& c)
{
    QHash<qint64, double> cabezas;
    // Going through trimmed text lets an id stored with spaces around it match the number an
    // unload carries.
    for (db::Recordset rs = c.query(QStringLiteral("SELECT id, cabezas FROM rodeos")); !rs.eof(); rs.MoveNext())
        cabezas.insert(rs.value(QStringLiteral("id")).toString().trimmed().toLongLong(),
                       std::round(db::comoNumero(rs.value(QStringLiteral("cabezas")))));
    return cabezas;
}

// The unloads with today's heads, each worked out once for every day to book; the
// trip's kilograms are the sum of what the unloads store.
void leerDescargas(db::Conexion& c, Plantilla& p, const QHash<qint64, double>& cabezas)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT id_rodeo, descripcion, categoria, actividad, corral, "
                                              "Kg_Prescriptos, kg_sug, hora FROM Descargas_Automaticos "
                                              "WHERE id_viaje = ? ORDER BY id_mod"),
                               {p.id});
    for (; !rs.eof(); rs.MoveNext()) {
        const QVariant rodeo = rs.value(QStringLiteral("id_rodeo"));
        // A herd missing from rodeos counts as 0 heads: its unload is still stored, with 0 kg.
        const double h = cabezas.value(rodeo.toLongLong(), 0);
        // The template's kg_sug is per head: 2.35 for 45 heads is 105.75, stored as 106. Rounding
        // before adding keeps the trip's total equal to the sum of its rows.
        const double kg = kgEnteros(db::comoNumero(rs.value(QStringLiteral("kg_sug"))) * h);
        p.descargas << Fila{rodeo, rs.value(QStringLiteral("descripcion")), rs.value(QStringLiteral("categoria")),
                            rs.value(QStringLiteral("actividad")), rs.value(QStringLiteral("corral")),
                            rs.value(QStringLiteral("Kg_Prescriptos")), h, kg, kg,
                            horaMinutos(rs.value(QStringLiteral("hora")))};
        p.cabezas += h;
        p.kg += kg;
    }
}

void leerCargas(db::Conexion& c, Plantilla& p)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT id_alim, descripcion, reservado, Kg_Prescriptos, hora "
                                              "FROM Cargas_Automaticos WHERE id_viaje = ? ORDER BY id_mod"),
                               {p.id});
    for (; !rs.eof(); rs.MoveNext()) {
        const QVariant porc = rs.value(QStringLiteral("reservado"));
        // A percentage of the trip's total: 30 of 106 kg is 31.8, stored as 32. Each load is
        // rounded alone, so the loads may add up to slightly more or less than the trip.
        const double kg = kgEnteros(db::comoNumero(porc) * p.kg / 100);
        p.cargas << Fila{rs.value(QStringLiteral("id_alim")), rs.value(QStringLiteral("descripcion")), porc,
                         rs.value(QStringLiteral("Kg_Prescriptos")), kg, kg,
                         horaMinutos(rs.value(QStringLiteral("hora")))};
    }
}

// The templates with a day to book, in the order they were made: those of `ids`, or
// every one when none is given. A template's first day is the day after the last one
// booked, never a day before its own date.
QVector<Plantilla> plantillasPendientes(db::Conexion& c, const QDate& hoy, const std::optional<QVector<qint64>>& ids)
{
    QString sql = QStringLiteral("SELECT Id, id_receta, des_receta, fecha, id_prg, id_pres, Kg_Tot_Pres, Actualizado "
                                 "FROM Viajes_Automaticos WHERE Actualizado IS NOT NULL");
    QVariantList params;
    if (ids) {
        // An empty list asks for no template; without this return the query would carry an empty
        // IN ().
        if (ids->isEmpty())
            return {};
        QStringList marcas;
        for (const qint64 id : *ids) {
            marcas << QStringLiteral("?");
            params << id;
        }
        sql += QStringLiteral(" AND Id IN (%1)").arg(marcas.join(QLatin1Char(',')));
    }
    QVector<Plantilla> pendientes;
    for (db::Recordset rs = c.query(sql + QStringLiteral(" ORDER BY Id"), params); !rs.eof(); rs.MoveNext()) {
        const QDate inicio = db::comoFecha(rs.value(QStringLiteral("fecha")));
        const QDate actualizado = db::comoFecha(rs.value(QStringLiteral("Actualizado")));
        // What passes this test has at least one day to book, since neither bound of its first day
        // is after hoy.
        if (!actualizado.isValid() || actualizado >= hoy || (inicio.isValid() && inicio > hoy))
            continue;
        // With Actualizado on day 10 and hoy on day 13 the days are 11, 12 and 13; a fecha on day
        // 12 leaves 12 and 13.
        const QDate desde = actualizado.addDays(1);
        pendientes << Plantilla{.id = rs.value(QStringLiteral("Id")),
                                .viaje = {rs.value(QStringLiteral("id_receta")), rs.value(QStringLiteral("des_receta")),
                                          rs.value(QStringLiteral("id_prg")), rs.value(QStringLiteral("id_pres")),
                                          rs.value(QStringLiteral("Kg_Tot_Pres"))},
                                .desde = inicio.isValid() ? std::max(desde, inicio) : desde};
    }
    return pendientes;
}

int reservar(db::Conexion& conexion, const QDate& hoy, const std::optional<QVector<qint64>>& ids)
{
    // Opened first, so that the starting id and the heads are read in the same transaction as the
    // rows built from them.
    db::Transaccion transaccion(conexion);
    qint64 id = siguienteIdEscritorio(conexion);
    const QHash<qint64, double> cabezas = cabezasPorRodeo(conexion);
    int reservados = 0;
    for (Plantilla& p : plantillasPendientes(conexion, hoy, ids)) {
        leerDescargas(conexion, p, cabezas);
        // Must follow leerDescargas: the loads are shares of p.kg, which is 0 until the unloads
        // are read.
        leerCargas(conexion, p);
        // The id is not reset between templates: from -5, a template with three days takes -5, -6
        // and -7, and the next one starts at -8.
        for (QDate dia = p.desde; dia <= hoy; dia = dia.addDays(1), --id, ++reservados) {
            conexion.execute(kViaje, QVariantList{id, dia, p.cabezas, p.kg, p.kg} + p.viaje);
            for (const Fila& d : p.descargas)
                conexion.execute(kDescarga, QVariantList{id} + d);
            for (const Fila& k : p.cargas)
                conexion.execute(kCarga, QVariantList{id} + k);
        }
        conexion.updateRow(QStringLiteral("Viajes_Automaticos"), QStringLiteral("Id"), p.id,
                           {{QStringLiteral("Actualizado"), QDateTime(hoy, QTime(0, 0))}});
    }
    transaccion.commit();
    return reservados;
}

}  // namespace

int reservarViajesAutomaticos(db::Conexion& conexion, const QDate& hoy)
{
    return reservar(conexion, hoy, std::nullopt);
}

int reservarPlantillas(db::Conexion& conexion, const QDate& hoy, const QVector<qint64>& plantillas)
{
    return reservar(conexion, hoy, plantillas);
}

}  // namespace forrax::exchange
