/*
 * Carries edited expressions back into an option: columnasEcuacion lists the columns with their
 * current expressions, validarEcuaciones compares and checks the typed texts, and
 * escribirEcuaciones stores the resulting changes. A column's position in that list ties the steps
 * together: it indexes the typed texts, is the number an expression refers to, and goes into each
 * change as its column.
 */
#include "report_runner/ReglasEcuacion.h"

#include <algorithm>

#include "platform/base/AppError.h"
#include "report_runner/EcuacionColumna.h"

namespace forrax::report_runner {

using report_designer::FilaTotaliza;

namespace {

// Why a changed text cannot be stored for column j; none when it can.
std::optional<QString> errorDe(int j, const std::vector<ColumnaEcuacion>& columnas, const QString& texto)
{
    const QString columna = textoColumnaEditor(j, columnas[std::size_t(j)].titulo);
    try {
        const EcuacionColumna ecuacion(texto);
        // Positions count from 0, so with three columns (2) is the last one accepted and (3) is
        // refused.
        for (const int m : ecuacion.columnas())
            if (std::size_t(m) >= columnas.size())
                return QStringLiteral("%1: la expresión \"%2\" usa la columna (%3), que el reporte no tiene.").arg(columna, texto).arg(m);
    } catch (const AppError& error) {
        return columna + QStringLiteral(": ") + error.description();
    }
    return std::nullopt;
}

// The editor's text of column j, or its expression when the editor gave none.
QString calculoDe(const std::vector<ColumnaEcuacion>& columnas, const QStringList& calculos, std::size_t j)
{
    return j < std::size_t(calculos.size()) ? calculos[qsizetype(j)].trimmed() : columnas[j].expresion;
}

}  // namespace

QString textoColumnaEditor(int j, const QString& titulo)
{
    return QStringLiteral("(%1) %2").arg(j).arg(titulo);
}

std::vector<ColumnaEcuacion> columnasEcuacion(const std::vector<ColumnaReporte>& columnas,
                                              const report_designer::OpcionReporte& opcion)
{
    QStringList campos;
    for (const ColumnaReporte& c : columnas)
        campos << c.campo;
    std::vector<ColumnaEcuacion> out;
    // Summed and averaged columns get an empty expression, so a text left blank for them is no
    // change and their operation stays.
    for (const ColumnaReporte& c : columnasReporte(campos, opcion))
        out.push_back({c.campo, c.titulo, c.tipo == TipoColumna::Ecuacion ? c.ecuacion.trimmed() : QString()});
    return out;
}

bool ecuacionesEditadas(const std::vector<ColumnaEcuacion>& columnas, const QStringList& calculos)
{
    for (std::size_t j = 0; j < columnas.size(); ++j)
        if (calculoDe(columnas, calculos, j) != columnas[j].expresion)
            return true;
    return false;
}

Validacion validarEcuaciones(const std::vector<ColumnaEcuacion>& columnas, const QStringList& calculos)
{
    Validacion v;
    for (std::size_t j = 0; j < columnas.size(); ++j) {
        const ColumnaEcuacion& c = columnas[j];
        const QString texto = calculoDe(columnas, calculos, j);
        v.expresiones << texto;
        // An unchanged expression passes unchecked. A cleared text is a change, but needs no check
        // either.
        if (texto == c.expresion)
            continue;
        if (!texto.isEmpty() && !v.error)
            v.error = errorDe(int(j), columnas, texto);
        v.cambios.push_back({int(j), c.campo, texto});
    }
    // One bad expression withholds the changes of the other columns too.
    if (v.error)
        v.cambios.clear();
    return v;
}

void escribirEcuaciones(std::vector<FilaTotaliza>& totaliza, const std::vector<CambioEcuacion>& cambios)
{
    for (const CambioEcuacion& c : cambios) {
        const auto deCampo = [&](const FilaTotaliza& f) { return f.campo == c.campo; };
        // The same field may fill several columns, so a row that also matches the position is
        // preferred; failing that, the field's first row is taken.
        auto fila = std::find_if(totaliza.begin(), totaliza.end(), [&](const FilaTotaliza& f) { return deCampo(f) && f.idCampo == c.columna; });
        if (fila == totaliza.end())
            fila = std::find_if(totaliza.begin(), totaliza.end(), deCampo);
        // An empty expression blanks the row's operation but keeps the row. A new row goes before
        // the first one with a higher position: with rows 0, 2 and 5, column 3 lands between 2 and
        // 5.
        if (fila != totaliza.end())
            fila->operacion = c.expresion;
        else if (!c.expresion.isEmpty())
            totaliza.insert(std::find_if(totaliza.begin(), totaliza.end(), [&](const FilaTotaliza& f) { return f.idCampo > c.columna; }),
                            {c.columna, c.campo, c.expresion});
    }
}

}  // namespace forrax::report_runner
