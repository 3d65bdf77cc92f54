#include "report_runner/ConsultaReporte.h"

#include <QRegularExpression>

#include "platform/base/InformeError.h"

namespace forrax::report_runner {

namespace {

// The error of the old platform's numbers too large for their type.
constexpr int kDesborde = 6;

// The program's own texts: they send the user to the trip audit, or to the milk
// production of the chosen days.
const QString kFueraDeRango = QStringLiteral(
    "No se puede mostrar el reporte con los parametros seleccionados, consulte la auditoria de viajes");
const QString kTiposNoCoinciden = QStringLiteral(
    "No se puede mostrar el reporte con los parametros seleccionados, Si esta combinando informacion desde Cabezas y "
    "Produccion, revise que exista produccion entre las fechas seleccionadas");

bool dice(const QString& texto, const char* patron)
{
    return QRegularExpression(QString::fromUtf8(patron), QRegularExpression::CaseInsensitiveOption).match(texto).hasMatch();
}

}  // namespace

ErrorDeListado errorDeListado(const AppError& error)
{
    const QString& d = error.description();
    // SQLite: "integer overflow"; the server: 1264 "Out of range value", 1690 "… value is out of range".
    if (error.number() == kDesborde || dice(d, R"(integer overflow|out of range)"))
        return {ClaseError::FueraDeRango, kFueraDeRango, {}, true};
    // SQLite: "datatype mismatch"; the server: 1292 "Truncated incorrect … value", 1366/1292 "Incorrect … value".
    if (dice(d, R"(datatype mismatch|truncated incorrect|incorrect \w+ value)"))
        return {ClaseError::TiposNoCoinciden, kTiposNoCoinciden, {}, true};
    return {ClaseError::Otro, textoError(error, QStringLiteral("FrmReportes"), kRutinaListado),
            QStringLiteral("Error en Listar_Reporte "), false};
}

}  // namespace forrax::report_runner
