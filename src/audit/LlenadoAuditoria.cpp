/*
 * Turns the audit's column and row descriptions into live grid columns and records. Each row in
 * each view is written by escribirFila, which appends cells in the order of the FilaAuditoria, so
 * that order has to agree with the columns laid down by columnasAuditoriaEn. In the trips view a
 * trip is a top-level record and its details are child records; the other two views add flat
 * records. The filling functions only append and do not clear records the grid already holds.
 */
#include "audit/LlenadoAuditoria.h"

#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/ListaRegistros.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::audit {

namespace {

// The colour is set last because escribirFila creates the items; before it runs there is nothing
// to paint.
void hija(ui::Registro& viaje, const FilaAuditoria& fila, quint32 color)
{
    ui::Registro* r = viaje.children().add();
    escribirFila(*r, fila);
    for (int i = 0; i < r->itemCount(); ++i)
        r->item(i)->setBackColor(color);
}

}  // namespace

void columnasAuditoriaEn(ui::ReportGrid& grilla, Vista vista)
{
    const QVector<ColumnaAuditoria> columnas = columnasAuditoria(vista);
    for (int i = 0; i < columnas.size(); ++i) {
        const ColumnaAuditoria& c = columnas[i];
        ui::Columna* col = grilla.addColumn(i, c.caption, c.ancho, c.redimensionable);
        col->setVisible(c.visible);
        col->setEditable(c.editable);
        if (c.derecha) {
            col->setAlignment(Qt::AlignRight);
            col->setFooterAlignment(Qt::AlignRight);
        }
    }
    grilla.setTreeColumn(grilla.column(0));
    // The column that gets its own display position is the next to last for Cargas and the last
    // for the other views: with 10 columns, index 8 or index 9.
    grilla.column(columnas.size() - (vista == Vista::Cargas ? 2 : 1))->setDisplayPosition(posicionPuntos(vista));
}

void escribirFila(ui::Registro& registro, const FilaAuditoria& fila)
{
    for (const CeldaAuditoria& c : fila) {
        ui::Item* item = registro.addItem(c.valor);
        if (!c.texto.isEmpty())
            item->setCaption(c.texto);
        if (c.icono != 0)  // a cell without icon keeps no looks of its own
            item->setIconNumber(c.icono);
        if (c.boton)
            item->addButton({c.boton, c.boton});
    }
}

void llenarViajes(ui::ReportGrid& grilla, const QVector<ViajeAuditado>& viajes)
{
    const FilaAuditoria titulos = filaTitulos();
    for (const ViajeAuditado& v : viajes) {
        ui::Registro* r = grilla.records().add();
        escribirFila(*r, filaViaje(v));
        // The same headings row is repeated under each trip, ahead of its loads and unloads, so a
        // trip without either still gets one child record.
        hija(*r, titulos, kColorTitulos);
        for (const CargaAuditada& c : v.cargas)
            hija(*r, filaCargaDeViaje(c), kColorCarga);
        for (const DescargaAuditada& d : v.descargas)
            hija(*r, filaDescargaDeViaje(d), kColorDescarga);
    }
}

void llenarCargas(ui::ReportGrid& grilla, const QVector<CargaAuditada>& cargas)
{
    for (const CargaAuditada& c : cargas)
        escribirFila(*grilla.records().add(), filaCarga(c));
}

void llenarDescargas(ui::ReportGrid& grilla, const QVector<DescargaAuditada>& descargas)
{
    for (const DescargaAuditada& d : descargas)
        escribirFila(*grilla.records().add(), filaDescarga(d));
}

}  // namespace forrax::audit
