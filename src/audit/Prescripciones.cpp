/*
 * Reads prescriptions and assembles them in memory as a tree: prescription, planned trips, and the
 * details of each trip. Both public functions only supply a condition to leerPrescripciones, which
 * queries the prescriptions first and then each detail table once for the whole selection. Rows
 * are matched to their parents through two hashes, one by prescription id and one by prescription
 * and trip. The order of steps matters: prescriptions, then all trips, then the pointers to the
 * trips, then the details that use those pointers.
 */
#include "audit/Prescripciones.h"

#include <QHash>

#include "platform/db/Conexion.h"

namespace forrax::audit {

namespace {

// The details of the prescriptions that `condicion` chooses from `prescripcion`, read
// in one query per table.
class Detalles {
public:
    // The condition is wrapped as a subquery, so its column names refer to `prescripcion` even
    // when a detail table has columns of the same name.
    Detalles(db::Conexion& c, const QString& condicion, const QVariantList& valores)
        : c_(c), condicion_(QStringLiteral(" IN (SELECT id FROM prescripcion WHERE %1)").arg(condicion)),
          valores_(valores)
    {
    }

    // The rows of the chosen prescriptions; in the detail tables the first two fields
    // are the prescription and the planned trip.
    db::Recordset leer(const QString& campos, const QString& tablas, const QString& columnaPrescripcion,
                       const QString& orden = {})
    {
        // For the condition "id = ?" the trips query ends in "WHERE id_prescripcion IN (SELECT id
        // FROM prescripcion WHERE id = ?)". The condition appears once in the statement, so the
        // same bound values serve each query unchanged.
        return c_.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(campos, tablas, columnaPrescripcion) +
                            condicion_ + orden,
                        valores_);
    }

private:
    db::Conexion& c_;
    QString condicion_;
    QVariantList valores_;
};

QString clave(const QVariant& prescripcion, const QVariant& viaje)
{
    // The slash keeps pairs apart that would otherwise run together: prescription 1 with trip 23
    // gives "1/23", prescription 12 with trip 3 gives "12/3". Converting both to integers makes
    // the key the same whatever type the engine returned.
    return QStringLiteral("%1/%2").arg(prescripcion.toLongLong()).arg(viaje.toLongLong());
}

// A time of day, whether the engine gives it alone or on a day.
QTime hora(const QVariant& valor)
{
    // A value that does not convert to a time by itself is read as a date with a time, and only
    // its time part is kept.
    const QTime sola = valor.toTime();
    return sola.isValid() ? sola : db::comoFechaHora(valor).time();
}

// The prescriptions that `condicion` (on `prescripcion`, with bound `valores`) chooses,
// newest first, with their details.
QVector<PrescripcionEnviada> leerPrescripciones(db::Conexion& conexion, const QString& condicion,
                                                const QVariantList& valores)
{
    QVector<PrescripcionEnviada> lista;
    QHash<qint64, int> porId;
    const db::Recordset p = conexion.query(
        QStringLiteral("SELECT id, fecha, hora, precio_leche FROM prescripcion WHERE %1 "
                       "ORDER BY fecha DESC, hora DESC")
            .arg(condicion),
        valores);
    for (int i = 0; i < p.RecordCount(); ++i) {
        PrescripcionEnviada e;
        e.id = p.at(i, 0).toLongLong();
        e.fecha = db::comoFecha(p.at(i, 1));
        e.hora = hora(p.at(i, 2));
        e.precioLeche = db::comoNumero(p.at(i, 3));
        // A position is stored rather than a pointer because the list is still growing and an
        // append may move its elements. The size before the append is the index the new element
        // will have.
        porId.insert(e.id, int(lista.size()));
        lista.append(e);
    }
    // With nothing chosen, the detail queries are not run.
    if (lista.isEmpty())
        return lista;

    Detalles d(conexion, condicion, valores);
    // These feeds belong to the prescription itself and not to a trip, so they are attached by
    // prescription id alone.
    const db::Recordset alimentos =
        d.leer(QStringLiteral("id_prescripcion, nombre"), QStringLiteral("prescripcion_alimentos"),
               QStringLiteral("id_prescripcion"));
    for (int i = 0; i < alimentos.RecordCount(); ++i)
        lista[porId.value(alimentos.at(i, 0).toLongLong())].alimentosEnviados.append(alimentos.at(i, 1).toString());

    // Where each planned trip sits, to hang its details under it.
    QHash<QString, ViajePrescripto*> viajes;
    // Ordering by trip number alone is enough although several prescriptions may be mixed in the
    // result: rows 7/1, 8/1, 7/2 still leave prescription 7 with trips 1 and 2 in order, since
    // each row is appended to its own prescription.
    const db::Recordset v =
        d.leer(QStringLiteral("id_prescripcion, id_viaje, descripcion, fecha, turno, escenario, kilos"),
               QStringLiteral("prescripcion_viajes"), QStringLiteral("id_prescripcion"),
               QStringLiteral(" ORDER BY id_viaje"));
    for (int i = 0; i < v.RecordCount(); ++i) {
        ViajePrescripto viaje;
        viaje.numero = v.at(i, 1).toLongLong();
        viaje.receta = v.at(i, 2).toString();
        viaje.modificado = db::comoFecha(v.at(i, 3));
        viaje.turno = v.at(i, 4).toString();
        viaje.escenario = v.at(i, 5).toString();
        viaje.kilos = db::comoNumero(v.at(i, 6));
        lista[porId.value(v.at(i, 0).toLongLong())].viajes.append(viaje);
    }
    // Pointers are taken once every trip is in place, so that none moves afterwards.
    for (PrescripcionEnviada& e : lista)
        for (ViajePrescripto& viaje : e.viajes)
            viajes.insert(clave(e.id, viaje.numero), &viaje);
    // Gives null for a detail row whose trip was not read, and the loops below skip such rows. It
    // takes the prescription and the trip from fields 0 and 1, so the detail queries must keep
    // those two first.
    const auto viajeDe = [&](const db::Recordset& rs, int fila) {
        return viajes.value(clave(rs.at(fila, 0), rs.at(fila, 1)));
    };

    // No order is requested for the details of a trip, here or in the queries below; they keep the
    // order in which the engine returns them. Appending to a trip's own lists does not move the
    // trip, so the stored pointers stay valid.
    const db::Recordset a =
        d.leer(QStringLiteral("id_prescripcion, id_viaje, id_alimento, alimento, porc, kilos"),
               QStringLiteral("prescripcion_detalle_alimentos"), QStringLiteral("id_prescripcion"));
    for (int i = 0; i < a.RecordCount(); ++i)
        if (ViajePrescripto* viaje = viajeDe(a, i))
            viaje->alimentos.append({a.at(i, 2).toLongLong(), a.at(i, 3).toString(), db::comoNumero(a.at(i, 4)),
                                     db::comoNumero(a.at(i, 5))});

    const db::Recordset s =
        d.leer(QStringLiteral("id_prescripcion, id_viaje, id_sobrante, nom_sobrante, porc"),
               QStringLiteral("prescripcion_sobrantes"), QStringLiteral("id_prescripcion"));
    for (int i = 0; i < s.RecordCount(); ++i)
        if (ViajePrescripto* viaje = viajeDe(s, i))
            viaje->sobrantes.append({s.at(i, 2).toLongLong(), s.at(i, 3).toString(), db::comoNumero(s.at(i, 4))});

    // The left join keeps an unload without a matching herd row, with a null `cabezas`. That field
    // is stored as the raw variant, because turning it into a number would lose the difference
    // between null and 0. The prescription column needs its "d." prefix, as both tables have one
    // of that name.
    const db::Recordset u = d.leer(
        QStringLiteral("d.id_prescripcion, d.id_viaje, d.id_corral, d.nom_corral, d.porc, d.kilos, r.cabezas"),
        QStringLiteral("prescripcion_descarga d LEFT JOIN Prescripcion_Rodeos r "
                       "ON r.Id_Prescripcion = d.id_prescripcion AND r.Id = d.id_corral"),
        QStringLiteral("d.id_prescripcion"));
    for (int i = 0; i < u.RecordCount(); ++i)
        if (ViajePrescripto* viaje = viajeDe(u, i))
            viaje->descargas.append({u.at(i, 2).toString(), u.at(i, 3).toString(), db::comoNumero(u.at(i, 4)),
                                     db::comoNumero(u.at(i, 5)), u.at(i, 6)});

    const db::Recordset o =
        d.leer(QStringLiteral("id_prescripcion, id_viaje, id_ope, nom_ope"),
               QStringLiteral("prescripcion_operarios"), QStringLiteral("id_prescripcion"));
    for (int i = 0; i < o.RecordCount(); ++i)
        if (ViajePrescripto* viaje = viajeDe(o, i))
            viaje->operarios.append({o.at(i, 2).toLongLong(), o.at(i, 3).toString()});
    return lista;
}

}  // namespace

QVector<PrescripcionEnviada> prescripcionesEnviadas(db::Conexion& conexion, const QDate& desde, const QDate& hasta)
{
    // The upper bound is the day after `hasta`, excluded, so a date stored with a time still
    // counts: for 1 to 31 March the values are 1 March and 1 April, and 31 March at 18:00 is
    // included.
    return leerPrescripciones(conexion, QStringLiteral("fecha >= ? AND fecha < ?"), {desde, hasta.addDays(1)});
}

std::optional<PrescripcionEnviada> prescripcionEnviada(db::Conexion& conexion, qint64 id)
{
    const QVector<PrescripcionEnviada> una = leerPrescripciones(conexion, QStringLiteral("id = ?"), {id});
    if (una.isEmpty())
        return std::nullopt;
    return una.first();
}

}  // namespace forrax::audit
