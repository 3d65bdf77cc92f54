/*
 * Lays out the expression editor's grid: fixed column descriptions, and one row of text cells per
 * result column, built from its position, title and expression.
 */
#include "report_runner/EcuacionGrilla.h"

namespace forrax::report_runner {

const QVector<report_designer::ColumnaGrilla>& columnasEditorEcuacion()
{
    static const QVector<report_designer::ColumnaGrilla> c{{QStringLiteral("Columna"), 50, false, true},
                                                           {QStringLiteral("Calculo"), 50, true, true}};
    return c;
}

QVector<QStringList> filasEditorEcuacion(const std::vector<ColumnaEcuacion>& columnas)
{
    QVector<QStringList> filas;
    for (std::size_t j = 0; j < columnas.size(); ++j) {
        // Sized from the column list, so the col_ecuacion indexes below need both columns there.
        QStringList celdas(columnasEditorEcuacion().size());
        celdas[col_ecuacion::Columna] = textoColumnaEditor(int(j), columnas[j].titulo);
        celdas[col_ecuacion::Calculo] = columnas[j].expresion;
        filas << celdas;
    }
    return filas;
}

}  // namespace forrax::report_runner
