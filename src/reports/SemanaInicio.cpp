#include "reports/SemanaInicio.h"

#include "core/Formato.h"

namespace forrax::reports {

SemanaInicio semanaInicio(const QDate& fechaDatosReales)
{
    const QDate base = fechaDatosReales.isValid() ? fechaDatosReales : QDate::currentDate();
    return {base.addDays(-SemanaInicio::kDias), base.addDays(-1)};
}

QString textoSemana(const SemanaInicio& semana)
{
    return QStringLiteral("desde ") + core::formatoFecha(semana.desde) + QStringLiteral(" hasta ") +
           core::formatoFecha(semana.hasta);
}

}  // namespace forrax::reports
