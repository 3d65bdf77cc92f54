/*
 * Saves changed expressions by reading the report's definition, altering one option's totaliza in
 * memory and writing the definition back, all within one transaction.
 */
#include "report_runner/EcuacionesReporte.h"

#include <optional>

#include "platform/base/AppError.h"
#include "platform/db/Transaccion.h"
#include "report_designer/AlmacenReportes.h"

namespace forrax::report_runner {

namespace {

constexpr int kLlamadaNoValida = 5;
constexpr int kSinRegistroActual = 3021;

}  // namespace

void guardarEcuaciones(db::Conexion& conexion, qint64 idReporte, int opcion, const std::vector<CambioEcuacion>& cambios)
{
    // Options count from 0 but the message from 1, so -1 is reported as option 0.
    if (opcion < 0 || opcion >= report_designer::kOpcionesPorReporte)
        throw AppError(kLlamadaNoValida, QStringLiteral("Un reporte no tiene la opción %1.").arg(opcion + 1));
    if (cambios.empty())
        return;
    // The read stays inside the retried block, so a new attempt applies the changes to a fresh
    // definition.
    db::reintentarTrasBloqueo(conexion, [&] {
        db::Transaccion transaccion(conexion);
        std::optional<report_designer::DefinicionReporte> d = report_designer::leerReporte(conexion, idReporte);
        if (!d)
            throw AppError(kSinRegistroActual, QStringLiteral("El reporte ya no existe: otro puesto lo eliminó, y sus cálculos no se guardaron."));
        escribirEcuaciones(d->opciones[std::size_t(opcion)].totaliza, cambios);
        report_designer::actualizarReporte(conexion, *d);
        transaccion.commit();
    });
}

}  // namespace forrax::report_runner
