#pragma once

#include <QStringList>
#include <QVector>

#include "platform/ui/grid/TotalesGrilla.h"
#include "reports/Celda.h"

class QDateEdit;
class QWidget;

namespace forrax::ui {
class ReportGrid;
}

namespace forrax::reports {

// A report's column: its width and whether its numbers align right.
struct ColumnaReporte {
    int ancho = 50;
    bool derecha = false;
};

// Fills a report grid anew: one column per caption, the rows' cells (each value with its
// text), grouped by `columnaGrupo` with a total row per group and the footer's grand
// totals by the marks; numbers in the totals "#,##0.00".
void llenarAgrupado(ui::ReportGrid& grilla, const QStringList& titulos, const QVector<ColumnaReporte>& columnas,
                    const QVector<QVector<Celda>>& filas, QVector<ui::Marca> marcas, int columnaGrupo);


}  // namespace forrax::reports
