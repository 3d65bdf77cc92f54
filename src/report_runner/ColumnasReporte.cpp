#include "report_runner/ColumnasReporte.h"

namespace forrax::report_runner {

QString sinMarcas(QString campo)
{
    return campo.remove(QLatin1Char('\'')).remove(QLatin1Char('^'));
}

std::vector<ColumnaReporte> columnasReporte(const QStringList& campos, const report_designer::OpcionReporte& opcion)
{
    std::vector<ColumnaReporte> columnas;
    for (const QString& campo : campos) {
        ColumnaReporte c;
        c.campo = campo;
        c.titulo = sinMarcas(campo);
        if (campo.contains(QLatin1Char('\'')))
            c.tipo = TipoColumna::Suma;
        else if (campo.contains(QLatin1Char('^')))
            c.tipo = TipoColumna::Promedio;
        else
            c.oculta = campo.contains(QLatin1Char('~'));
        for (const report_designer::FilaTotaliza& t : opcion.totaliza) {
            if (t.campo != campo)
                continue;
            // The designer's automatic totals are stored beside the runner's expressions.
            const QString operacion = t.operacion.trimmed();
            if (operacion == kOperacionSuma)
                c.tipo = TipoColumna::Suma;
            else if (operacion == kOperacionPromedia)
                c.tipo = TipoColumna::Promedio;
            else if (!operacion.isEmpty()) {
                c.tipo = TipoColumna::Ecuacion;
                c.ecuacion = t.operacion;
            }
            break;
        }
        columnas.push_back(c);
    }
    return columnas;
}

}  // namespace forrax::report_runner
