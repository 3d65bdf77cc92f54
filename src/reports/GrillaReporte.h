#pragma once

#include <functional>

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
// totals by the marks; numbers in the totals as `mostrarTotal` writes them, "#,##0.00"
// when none is given.
void llenarAgrupado(ui::ReportGrid& grilla, const QStringList& titulos, const QVector<ColumnaReporte>& columnas,
                    const QVector<QVector<Celda>>& filas, QVector<ui::Marca> marcas, int columnaGrupo,
                    std::function<QString(double)> mostrarTotal = {});


}  // namespace forrax::reports
