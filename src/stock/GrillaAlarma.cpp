/*
 * Turns the computed alarm rows into a two-level grid, with feeds on top and their purchase lots
 * as child records. The grid is emptied and rebuilt on each call, and populate() at the end shows
 * the result.
 */
#include "stock/GrillaAlarma.h"

#include <QApplication>
#include <QStyle>

#include "core/FormatoTipos.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::stock {

namespace {

constexpr quint32 kColorEncabezado = 0xE0E0E0;

void agregarLotes(ui::Registro& feed, const QVector<LoteAlarma>& lotes)
{
    // A feed without lots gets no heading either; one with two lots gets three child records, the
    // heading first.
    if (lotes.isEmpty())
        return;
    ui::Registro* encabezado = feed.children().add();
    encabezado->addItems({QStringLiteral("Cantidad Restante"), QStringLiteral("Proximo Precio")});
    for (int i = 0; i < encabezado->itemCount(); ++i)
        encabezado->item(i)->setBackColor(kColorEncabezado);
    for (const LoteAlarma& l : lotes)
        feed.children().add()->addItems({core::formatoKg(l.restante), core::formatoPrecioKg(l.precio)});
}

}  // namespace

void llenarAlarmaStock(ui::ReportGrid& grilla, const QVector<FilaAlarma>& filas)
{
    QStyle* estilo = QApplication::style();
    // In the order of the levels: sufficient, very low, no stock, low.
    grilla.setIcons({estilo->standardIcon(QStyle::SP_DialogApplyButton), estilo->standardIcon(QStyle::SP_MessageBoxCritical),
                     estilo->standardIcon(QStyle::SP_BrowserStop), estilo->standardIcon(QStyle::SP_MessageBoxWarning)});
    grilla.clearRecords();
    grilla.clearColumns();
    // The tree column is the one under which the lots unfold.
    grilla.setTreeColumn(grilla.addColumn(0, QStringLiteral("Alimento"), 100));
    grilla.addColumn(1, QStringLiteral("Dias"), 50)->setAlignment(Qt::AlignRight);
    for (const FilaAlarma& f : filas) {
        ui::Registro* r = grilla.records().add();
        r->addItems({f.nombre, f.dias});
        // The level is used directly as the icon number, counted from 1, so level 2 shows the
        // second icon of the list above.
        r->item(0)->setIconNumber(f.nivel);
        // A hidden feed still gets its record and lots, which keeps the records in the same order
        // and number as filas.
        r->setVisible(!f.oculta);
        agregarLotes(*r, f.lotes);
    }
    grilla.populate();
}

}  // namespace forrax::stock
