/*
 * Rebuilds a report grid from captions, column shapes and cells. The order counts: the old
 * grouping, columns and rows go first, the rules for totals are set before any total is updated,
 * and the group column is looked up only once the columns exist.
 */
#include "reports/GrillaReporte.h"

#include <QDateEdit>

#include "core/Formato.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::reports {

void llenarAgrupado(ui::ReportGrid& grilla, const QStringList& titulos, const QVector<ColumnaReporte>& columnas,
                    const QVector<QVector<Celda>>& filas, QVector<ui::Marca> marcas, int columnaGrupo,
                    std::function<QString(double)> mostrarTotal)
{
    grilla.clearGroupOrder();
    grilla.clearColumns();
    grilla.clearRecords();
    ui::ReglasTotales reglas;
    reglas.marcas = std::move(marcas);
    reglas.numeros.mostrar = std::move(mostrarTotal);
    // Calling an empty std::function throws, so a default is put in when the caller gives none.
    if (!reglas.numeros.mostrar)
        reglas.numeros.mostrar = [](double n) { return core::formatoNumero(n, 2); };
    reglas.numeros.leer = [](const QString& t) { return core::leerNumero(t); };
    grilla.setTotals(std::move(reglas));
    for (int i = 0; i < titulos.size(); ++i) {
        // Past the end of `columnas`, value(i) gives a default ColumnaReporte: with 6 captions and
        // 4 shapes, the last two columns are 50 wide and not right-aligned.
        const ColumnaReporte forma = columnas.value(i);
        ui::Columna* c = grilla.addColumn(i, titulos[i], forma.ancho);
        if (forma.derecha)
            c->setAlignment(Qt::AlignRight);
    }
    grilla.records().reserve(int(filas.size()));
    for (const QVector<Celda>& fila : filas) {
        ui::Registro* r = grilla.records().add();
        for (const Celda& celda : fila)
            r->addItem(celda.valor)->setCaption(celda.texto);
    }
    grilla.addGroupColumn(grilla.column(columnaGrupo));
    grilla.setFooterVisible(true);
    grilla.updateFooterTotals();
    grilla.populate();
    grilla.updateGroupTotals();
}

}  // namespace forrax::reports
