/*
 * Writes a snapshot of a ration into the history tables on the caller's connection. It reads the
 * ration first and throws if there is none, then inserts the version row, whose new id links the
 * line rows copied by a single INSERT from a SELECT. No transaction is opened here, so keeping the
 * two inserts together is up to the caller.
 */
#include "rations/HistorialRecetas.h"

#include "core/Formato.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"

namespace forrax::rations {

namespace {
constexpr int kSinRegistroActual = 3021;
}

qint64 Guarda_Historial(db::Conexion& conexion, qint64 idDieta)
{
    const db::Recordset rs = conexion.query(
        QStringLiteral("SELECT id_dieta, descripcion, fecha, ms, nominal FROM dietas WHERE id_dieta = ?"), {idDieta});
    if (rs.empty())
        throw AppError(kSinRegistroActual, QStringLiteral("No hay registro actual (BOF o EOF es verdadero)."));
    db::NuevaFila version = conexion.newRow(QStringLiteral("H_dietas"));
    version.set(QStringLiteral("Id_Dieta"), idDieta);
    version.set(QStringLiteral("Descripcion"), rs[1]);
    version.set(QStringLiteral("Fecha"), rs[2]);
    version.set(QStringLiteral("Ms"), db::comoBool(rs[3]) ? -1 : 0);
    version.set(QStringLiteral("Nominal"), core::enteroBancario(db::comoNumero(rs[4])));
    const qint64 id = version.insert().toLongLong();
    // The left join keeps lines whose feed is gone; an inner join would drop them from the
    // version.
    conexion.execute(
        QStringLiteral("INSERT INTO Detalle_H_dieta (ID, Id_Dieta, DesAli, Id_Alim, Cantidad, Porc, orden, CTC, PTC) "
                       "SELECT ?, d.id_dieta, COALESCE(a.descripcion, ?), d.id_alim, d.cantidad, d.porc, d.orden, "
                       "d.ctc, d.ptc FROM detalle_dieta d LEFT JOIN alimentos a ON a.id = d.id_alim "
                       "WHERE d.id_dieta = ?"),
        {id, QStringLiteral("Eliminado"), idDieta});
    return id;
}

}  // namespace forrax::rations
