/*
 * Holds the fixed column layouts of the designer's grids and turns a cloud report into a row of
 * cells. Each layout is a local static, built at the first call and then handed out by constant
 * reference. A column's number is its place in the layout, so the order here must match the col_
 * constants of the header, and celdasNube must follow columnasNube.
 */
#include "report_designer/GrillasDisenador.h"

namespace forrax::report_designer {

const QVector<ColumnaGrilla>& columnasArbol()
{
    static const QVector<ColumnaGrilla> c{{QStringLiteral("ID"), 27, false, true},
                                          {QStringLiteral("Nombre"), 100, false, true},
                                          {QStringLiteral("ICO"), 0, false, false},
                                          {QStringLiteral("Subir"), 20, false, true}};
    return c;
}

const QVector<ColumnaGrilla>& columnasNube()
{
    // The column without a caption is number 5, IdCliente: it stays hidden and carries the client
    // half of the report's key. The delete column starts hidden too, until F5 shows it.
    static const QVector<ColumnaGrilla> c{{QStringLiteral("ID"), 27, false, true},
                                          {QStringLiteral("Nombre"), 100, false, true},
                                          {QStringLiteral("ICO"), 0, false, false},
                                          {QStringLiteral("Cliente"), 100, false, true},
                                          {QStringLiteral("Sel"), 18, true, true},
                                          {QString(), 28, false, false},
                                          {QStringLiteral("elim"), 22, false, false}};
    return c;
}

QVector<QVariant> celdasNube(const ReporteEnNube& reporte)
{
    // The empty texts hold the places of the tick and the delete button. Without the first one the
    // client id would land in cell 4 instead of 5, where claveDe reads it.
    return {reporte.id, reporte.nombre, reporte.icono, reporte.empresa, QString(), reporte.idCliente, QString()};
}

const QVector<ColumnaGrilla>& columnasFiltros()
{
    // Shares of the grid's width that leave each caption whole at the designer's width.
    static const QVector<ColumnaGrilla> c{{QStringLiteral("cod"), 0, false, false},
                                          {QStringLiteral("Nombre"), 70, true, true},
                                          {QStringLiteral("Tipo"), 35, true, true},
                                          {QStringLiteral("Texto de Reemplazo"), 50, true, true},
                                          {QStringLiteral("SQL de Carga"), 35, true, true},
                                          {QStringLiteral("Elim"), 15, false, true},
                                          {QStringLiteral("orden"), 20, true, true}};
    return c;
}

const QVector<ColumnaGrilla>& columnasTotales()
{
    static const QVector<ColumnaGrilla> c{{QStringLiteral("Seleccion"), 10, false, true},
                                          {QStringLiteral("Campo"), 50, false, true},
                                          {QStringLiteral("Calculo"), 50, true, true}};
    return c;
}

}  // namespace forrax::report_designer
