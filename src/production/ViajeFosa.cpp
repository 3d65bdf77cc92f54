/*
 * Finds the prescribed trip that feeds the milking pit and records a pit feeding as a finished
 * trip. The search goes from the ration flagged for the pit to a trip that prescribes it and then
 * to that trip's ingredient, and it stops with an explanatory text when either of the last two is
 * missing. The ration it fills in is what the writing step takes, together with the rows per herd,
 * to store a header, one unload per row and a single load, all under one new id and in one
 * transaction.
 */
#include "production/ViajeFosa.h"

#include <cmath>

#include "core/Formato.h"
#include "exchange/Lecturas.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::production {

namespace {

const QString kFosa = QStringLiteral("Fosa Delpro");

// The defaults are also what an id missing from rodeos yields, so its unload is still written,
// with this description and zeros.
struct Rodeo {
    QString descripcion = QStringLiteral("sin descripcion");
    qint64 categoria = 0;
    qint64 actividad = 0;
    qint64 corral = 0;
};

Rodeo Buscar_Nom(db::Conexion& conexion, const QString& id)
{
    const db::Recordset rs = conexion.query(
        QStringLiteral("SELECT descripcion, id_cat, actividad, corral FROM rodeos WHERE id = ?"), { id });
    if (rs.RecordCount() == 0)
        return {};
    // Positional: the values must keep the order of the struct's fields.
    return { rs.at(0, rs.fieldIndex(QStringLiteral("descripcion"))).toString(),
        rs.at(0, rs.fieldIndex(QStringLiteral("id_cat"))).toLongLong(),
        rs.at(0, rs.fieldIndex(QStringLiteral("actividad"))).toLongLong(),
        rs.at(0, rs.fieldIndex(QStringLiteral("corral"))).toLongLong() };
}

} // namespace

BusquedaFosa buscarRacionFosa(db::Conexion& conexion)
{
    // With several flagged rations, the one with the lowest id_dieta is taken.
    const QVariant racion
        = conexion.scalar(QStringLiteral("SELECT id_dieta FROM dietas WHERE delpro = -1 ORDER BY id_dieta"));
    // No flagged ration gives an empty result with no text, unlike the two failures below.
    if (racion.isNull())
        return {};
    // Row 0 is the trip with the lowest id_viaje in the highest id_prescripcion that uses the
    // ration.
    const db::Recordset viaje = conexion.query(
        QStringLiteral("SELECT id_prescripcion, id_viaje, descripcion, hora, turno FROM prescripcion_viajes "
                       "WHERE receta = ? ORDER BY id_prescripcion DESC, id_viaje"),
        { racion });
    if (viaje.RecordCount() == 0)
        return { std::nullopt,
            QStringLiteral("No se pudo importar la lectura de racion en fosa por no estar presente la "
                           "receta en una prescripcion") };
    RacionFosa r;
    r.racion = racion.toLongLong();
    r.prescripcion = viaje.at(0, viaje.fieldIndex(QStringLiteral("id_prescripcion"))).toLongLong();
    r.viaje = viaje.at(0, viaje.fieldIndex(QStringLiteral("id_viaje"))).toLongLong();
    r.descripcion = viaje.at(0, viaje.fieldIndex(QStringLiteral("descripcion"))).toString();
    const QString hora = viaje.at(0, viaje.fieldIndex(QStringLiteral("hora"))).toString();
    // Five characters drop the seconds: "14:30:00" is read as 14:30.
    r.hora = QTime::fromString(hora.left(5), QStringLiteral("H:mm"));
    const std::optional<double> turno
        = core::leerNumeroTecleado(viaje.at(0, viaje.fieldIndex(QStringLiteral("turno"))).toString());
    // A shift that does not read as a number is stored as 0.
    r.turno = turno ? int(core::enteroBancario(*turno)) : 0;
    const db::Recordset alimento
        = conexion.query(QStringLiteral("SELECT id_alimento, alimento FROM prescripcion_detalle_alimentos "
                                        "WHERE id_prescripcion = ? AND id_viaje = ?"),
            { r.prescripcion, r.viaje });
    if (alimento.RecordCount() == 0)
        return { std::nullopt,
            QStringLiteral("No se pudo importar la lectura de racion en fosa por no estar presente en "
                           "una prescripcion el alimento de fosa") };
    r.alimento = alimento.at(0, alimento.fieldIndex(QStringLiteral("id_alimento"))).toLongLong();
    r.nombreAlimento = alimento.at(0, alimento.fieldIndex(QStringLiteral("alimento"))).toString();
    return { r, {} };
}

qint64 Dar_Viaje_Fosa(
    db::Conexion& conexion, const QDate& fecha, const RacionFosa& racion, const QVector<FilaFosa>& filas)
{
    double cabezas = 0;
    qint64 kg = 0;
    for (const FilaFosa& f : filas) {
        cabezas += f.cabezas;
        // The running total is made whole after every row, not once at the end: 10.4 and 10.4 give
        // 10, then 20.
        kg = core::enteroBancario(double(kg) + f.kg);
    }
    db::Transaccion t(conexion);
    const qint64 id = exchange::siguienteIdEscritorio(conexion);
    conexion.execute(
        QStringLiteral("INSERT INTO lectura_viajes (id, turno, id_receta, des_receta, fecha, cab_tot, kg_tot_sug, "
                       "kg_tot_real, id_prg, id_pres, Kg_Tot_Pres) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
        { id, racion.turno, racion.racion, racion.descripcion, fecha, cabezas, kg, kg, racion.viaje,
            racion.prescripcion });
    for (const FilaFosa& f : filas) {
        const Rodeo rodeo = Buscar_Nom(conexion, f.rodeo);
        // Each row is rounded on its own, halves away from zero (12.5 becomes 13), so the unloads
        // need not add up to the header's total.
        const double kgDescarga = std::round(f.kg);
        conexion.execute(
            QStringLiteral("INSERT INTO lectura_descarga (id_viaje, id_rodeo, descripcion, cabezas, categoria, "
                           "actividad, corral, kg_sug, kg_real, hora, operario, id_tablet, nom_tablet, "
                           "Kg_Prescriptos) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0)"),
            { id, f.rodeo.toLongLong(), rodeo.descripcion, f.cabezas, rodeo.categoria, rodeo.actividad, rodeo.corral,
                kgDescarga, kgDescarga, racion.hora, kFosa, kFosa });
    }
    // The load carries the same total as the header; with no rows, both are still written with 0
    // kg.
    conexion.execute(
        QStringLiteral("INSERT INTO lectura_carga (id_viaje, id_alim, descripcion, reservado, kg_sug, kg_real, "
                       "hora, operario, id_tablet, nom_tablet, Kg_Prescriptos) "
                       "VALUES (?, ?, ?, 0, ?, ?, ?, 0, ?, ?, 0)"),
        { id, racion.alimento, racion.nombreAlimento, kg, kg, racion.hora, kFosa, kFosa });
    t.commit();
    return id;
}

} // namespace forrax::production
