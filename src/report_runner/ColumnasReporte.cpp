/*
 * Turns a report's field names, with the marks they carry, and the option's stored totals rows
 * into column descriptions for the grid. columnasReporte first sets a column's kind from its
 * marks, then lets calculoDe judge the matching totals row, which can replace that kind. Two
 * separate helpers read a day out of a result value and count the days an average is spread over.
 */
#include "report_runner/ColumnasReporte.h"

#include "core/Formato.h"

namespace forrax::report_runner {

QDate diaDeValor(const QVariant& valor)
{
    if (valor.metaType().id() == QMetaType::QDate)
        return valor.toDate();
    const QString t = valor.toString();
    // Ten characters are the day of an ISO moment: "2026-12-18T07:30:00" is cut to "2026-12-18".
    return core::leerFecha(t).value_or(QDate::fromString(t.left(10), Qt::ISODate));
}

QString sinMarcas(QString campo)
{
    return campo.remove(QLatin1Char('\'')).remove(QLatin1Char('^'));
}

CalculoColumna calculoDe(const QString& operacion)
{
    if (operacion.trimmed().isEmpty())
        return CalculoColumna::Ninguno;
    if (operacion == kOperacionSuma)
        return CalculoColumna::Suma;
    if (operacion == kOperacionPromedia)
        return CalculoColumna::Promedio;
    return CalculoColumna::Ecuacion;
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
            switch (calculoDe(t.operacion.trimmed())) {
            case CalculoColumna::Suma:
                c.tipo = TipoColumna::Suma;
                break;
            case CalculoColumna::Promedio:
                c.tipo = TipoColumna::Promedio;
                break;
            case CalculoColumna::Ecuacion:
                c.tipo = TipoColumna::Ecuacion;
                c.ecuacion = t.operacion;
                break;
            case CalculoColumna::Ninguno:
                break;
            }
            // The first totals row with this name decides; a later duplicate is not looked at.
            break;
        }
        columnas.push_back(c);
    }
    return columnas;
}

std::optional<int> diasDelPromedio(const ColumnaReporte& columna, const QDate& desde, const QDate& hasta)
{
    // Both ends count: 1 to 31 March is 30 + 1 = 31 days. daysTo gives 0 for an invalid date,
    // which would pass as one day, hence the isValid tests.
    const qint64 dias = desde.daysTo(hasta) + 1;
    if (columna.tipo != TipoColumna::Promedio || !columna.titulo.contains(u'-') || !desde.isValid() || !hasta.isValid() || dias < 1)
        return std::nullopt;
    return int(dias);
}

}  // namespace forrax::report_runner
