/*
 * Completes recorded trips from the prescriptions they were sent with, and passes a herd's
 * priority on to its planned unloads. A recorded trip in lectura_viajes points to its plan with
 * id_pres and id_prg, which match id_prescripcion and id_viaje in the prescription tables. In
 * lectura_carga and lectura_descarga, id_viaje is instead the id of the recorded trip, so the two
 * trip numbers must not be mixed. No function here opens a transaction.
 */
#include "schema/Reparaciones.h"

#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/SqliteFunctions.h"

namespace forrax::schema {

namespace {

// Production trips are recorded with the shift 99 and have no prescription.
const QString kNoEsProduccion = QStringLiteral("(turno IS NULL OR turno <> 99)");

}  // namespace

// The plan is looked up with idPres and idPrg, while rows are checked and written under idViaje.
void Reconstruir_Descargas(db::Conexion& conexion, qint64 idViaje, qint64 idPrg, qint64 idPres)
{
    // Both queries give their columns in the same order, so the loop can read either result by
    // position.
    const QString desdeFoto = QStringLiteral(
        "SELECT d.id_corral, d.nom_corral, d.kilos, r.cabezas, r.Id_Cat, r.actividad, r.corral "
        "FROM prescripcion_descarga d, prescripcion_rodeos r "
        "WHERE d.id_prescripcion = ? AND d.id_viaje = ? AND r.Id_Prescripcion = d.id_prescripcion AND r.Id = d.id_corral");
    const QString desdeRodeos = QStringLiteral(
        "SELECT d.id_corral, d.nom_corral, d.kilos, r.cabezas, r.id_cat, r.actividad, r.corral "
        "FROM prescripcion_descarga d, rodeos r "
        "WHERE d.id_prescripcion = ? AND d.id_viaje = ? AND r.id = d.id_corral");
    // The herds as stored with the prescription come first. The current herds are used when that
    // gives no row at all, not to complete a partial result.
    db::Recordset rodeos = conexion.query(desdeFoto, {idPres, idPrg});
    if (rodeos.empty())
        rodeos = conexion.query(desdeRodeos, {idPres, idPrg});

    for (int i = 0; i < rodeos.RecordCount(); ++i) {
        const double idRodeo = db::valorNumerico(rodeos.at(i, 0).toString());
        // Counted inside the loop, so a second call adds nothing, and a herd that the plan names
        // twice gets one row: the second pass finds the row just inserted.
        const int existentes = conexion
                                   .scalar(QStringLiteral("SELECT COUNT(*) FROM lectura_descarga WHERE id_viaje = ? AND id_rodeo = ?"),
                                           {idViaje, idRodeo})
                                   .toInt();
        if (existentes > 0)
            continue;
        db::NuevaFila fila = conexion.newRow(QStringLiteral("lectura_descarga"));
        fila.set(QStringLiteral("id_viaje"), idViaje);
        fila.set(QStringLiteral("id_rodeo"), idRodeo);
        fila.set(QStringLiteral("descripcion"), rodeos.at(i, 1));
        fila.set(QStringLiteral("cabezas"), rodeos.at(i, 3));
        fila.set(QStringLiteral("categoria"), rodeos.at(i, 4));
        fila.set(QStringLiteral("actividad"), rodeos.at(i, 5));
        fila.set(QStringLiteral("corral"), rodeos.at(i, 6));
        fila.set(QStringLiteral("kg_sug"), 0);
        fila.set(QStringLiteral("kg_real"), 0);
        fila.set(QStringLiteral("hora"), 0);
        fila.set(QStringLiteral("operario"), 0);
        // Column 2 is the planned kilos, the one amount known for an unload that was not recorded;
        // the other amounts stay 0.
        fila.set(QStringLiteral("Kg_Prescriptos"), rodeos.at(i, 2));
        fila.set(QStringLiteral("estado"), QStringLiteral("E"));
        fila.insert();
    }
}

// Values other than 0 are kept. A row left at 0 is looked up again at the next run, so a repeated
// call is harmless.
void Completar_Kg_Prescriptos(db::Conexion& conexion)
{
    // MAX reduces several plan rows to one value and gives NULL when there are none, which
    // COALESCE turns into 0: 1200 and 1250 give 1250, no row gives 0.
    conexion.execute(QStringLiteral(
        "UPDATE lectura_viajes SET Kg_Tot_Pres = COALESCE((SELECT MAX(p.kilos) FROM prescripcion_viajes p "
        "WHERE p.id_prescripcion = lectura_viajes.id_pres AND p.id_viaje = lectura_viajes.id_prg), 0) "
        "WHERE (Kg_Tot_Pres IS NULL OR Kg_Tot_Pres = 0) AND ") + kNoEsProduccion);
    // Production trips have no plan to look up, so just their NULLs become 0 and a recorded amount
    // stays.
    conexion.execute(QStringLiteral("UPDATE lectura_viajes SET Kg_Tot_Pres = 0 WHERE turno = 99 AND Kg_Tot_Pres IS NULL"));
    // A load has no plan numbers of its own and reaches them through its trip; loads of production
    // trips are left as they are, NULL included.
    conexion.execute(QStringLiteral(
        "UPDATE lectura_carga SET Kg_Prescriptos = COALESCE((SELECT MAX(d.kilos) FROM prescripcion_detalle_alimentos d, "
        "lectura_viajes v WHERE v.id = lectura_carga.id_viaje AND d.id_prescripcion = v.id_pres "
        "AND d.id_viaje = v.id_prg AND d.id_alimento = lectura_carga.id_alim), 0) "
        "WHERE (Kg_Prescriptos IS NULL OR Kg_Prescriptos = 0) AND id_viaje IN (SELECT id FROM lectura_viajes WHERE ") +
        kNoEsProduccion + QLatin1Char(')'));
    // The plan's id_corral goes through the dialect's number conversion before it is compared with
    // id_rodeo. Inside the SQL text, d is the plan table, not this variable.
    const db::Dialect& d = conexion.dialect();
    conexion.execute(QStringLiteral(
        "UPDATE lectura_descarga SET Kg_Prescriptos = COALESCE((SELECT MAX(d.kilos) FROM prescripcion_descarga d, "
        "lectura_viajes v WHERE v.id = lectura_descarga.id_viaje AND d.id_prescripcion = v.id_pres "
        "AND d.id_viaje = v.id_prg AND %1 = lectura_descarga.id_rodeo), 0) "
        "WHERE (Kg_Prescriptos IS NULL OR Kg_Prescriptos = 0) AND id_viaje IN (SELECT id FROM lectura_viajes WHERE ")
                         .arg(d.numero(QStringLiteral("d.id_corral"))) +
                     kNoEsProduccion + QLatin1Char(')'));
}

// Touches the herd's rows in every planned trip; a herd without any changes nothing and raises no
// error.
void Reordena_Rodeos(db::Conexion& conexion, const QString& idRodeo, int prioridad)
{
    conexion.execute(QStringLiteral("UPDATE viajes_descarga SET orden = ? WHERE id_corral = ?"), {prioridad, idRodeo});
}

}  // namespace forrax::schema
