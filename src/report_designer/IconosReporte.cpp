/*
 * Builds the icon list afresh at each call, so that icon number n sits at index n - 1.
 */
#include "report_designer/IconosReporte.h"

#include "platform/ui/IconosPorId.h"
#include "report_designer/GrillasDisenador.h"

namespace forrax::report_designer {

QVector<QIcon> iconosReporte()
{
    QVector<QIcon> iconos;
    for (int n = 1; n <= kIconosReporte; ++n)
        iconos.append(ui::iconoPorId(n));
    return iconos;
}

}  // namespace forrax::report_designer
