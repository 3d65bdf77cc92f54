/*
 * Pastes a report by reading its stored definition and saving it again as a new one, inside a
 * single transaction.
 */
#include "report_designer/CopiaReportes.h"

#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"
#include "report_designer/AlmacenReportes.h"

namespace forrax::report_designer {

std::optional<qint64> pegarReporte(db::Conexion& conexion, qint64 origen, std::optional<qint64> padre)
{
    return db::reintentarTrasBloqueo(conexion, [&]() -> std::optional<qint64> {
        db::Transaccion transaccion(conexion);
        std::optional<DefinicionReporte> copia = leerReporte(conexion, origen);
        if (!copia)
            return std::nullopt;
        // Overrides the parent read from the source; the copied id can stay, since
        // guardarComoNuevo does not read it.
        copia->hijo = padre;
        const qint64 id = guardarComoNuevo(conexion, *copia);
        transaccion.commit();
        return id;
    });
}

}  // namespace forrax::report_designer
