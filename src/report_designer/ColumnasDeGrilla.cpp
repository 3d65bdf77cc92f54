/*
 * Turns a list of column descriptions into grid columns through one shared loop; a tree grid also
 * marks one of them as its tree.
 */
#include "report_designer/ColumnasDeGrilla.h"

#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::report_designer {

namespace {

void agregar(ui::ReportGrid& grilla, const QVector<ColumnaGrilla>& columnas, int soloRedimensionable)
{
    for (int i = 0; i < columnas.size(); ++i) {
        // A negative index lets every column resize; with 2, only column 2 does.
        const bool redimensionable = soloRedimensionable < 0 || i == soloRedimensionable;
        ui::Columna* c = grilla.addColumn(i, columnas[i].caption, columnas[i].ancho, redimensionable);
        c->setEditable(columnas[i].editable);
        c->setVisible(columnas[i].visible);
    }
}

}  // namespace

void agregarColumnas(ui::ReportGrid& grilla, const QVector<ColumnaGrilla>& columnas)
{
    agregar(grilla, columnas, -1);
}

void agregarColumnasDeArbol(ui::ReportGrid& grilla, const QVector<ColumnaGrilla>& columnas, int arbol)
{
    agregar(grilla, columnas, arbol);
    // This comes after the loop because the column has to be added before it is looked up.
    grilla.setTreeColumn(grilla.column(arbol));
}

}  // namespace forrax::report_designer
