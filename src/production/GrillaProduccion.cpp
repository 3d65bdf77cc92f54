/*
 * Moves the milking data in and out of two report grids. For the list, a tree is built from day
 * and activity down to herd and milking, and a row is later turned back into the milking ids below
 * it. For the entry, herds become editable rows whose items hold the raw numbers while captions
 * hold the formatted text, so the same rows can be read back as herds. The grid is the only state
 * between calls: its columns must have been laid out by the matching fill function before any
 * other function here addresses an item by its column constant.
 */
#include "production/GrillaProduccion.h"

#include <QApplication>
#include <QStyle>

#include "core/Formato.h"
#include "platform/ui/grid/ReportGrid.h"

namespace forrax::production {

namespace {

constexpr quint32 kFondoDia = 14737632;      // light grey
constexpr quint32 kFondoOrdene = 12640511;   // light orange

QString entero(double v)
{
    return core::formatoNumero(v, 0);
}

// Litres go first and heads second in litrosPorCabeza; both are doubles, so swapped arguments
// would still compile.
QString promedio(double litros, double cabezas)
{
    return core::formatoNumero(litrosPorCabeza(litros, cabezas), 1);
}

// A missing amount gives an empty text while a stored 0 is formatted as a number, so the user can
// tell "not entered" from "none".
QString cantidad(const std::optional<qint64>& v)
{
    return v ? entero(double(*v)) : QString();
}

ui::Columna* columnaNumero(ui::ReportGrid& g, int item, const QString& titulo, int ancho, bool editable = false)
{
    ui::Columna* c = g.addColumn(item, titulo, ancho);
    c->setAlignment(Qt::AlignRight);
    c->setHeaderAlignment(Qt::AlignRight);
    c->setFooterAlignment(Qt::AlignRight);
    c->setEditable(editable);
    return c;
}

// Colours the items the row has at the moment of the call, so it must come after addItems; on a
// row still without items the loop does nothing.
void fondo(ui::Registro& r, quint32 color)
{
    for (int i = 0; i < r.itemCount(); ++i)
        r.item(i)->setBackColor(color);
}

// Adds the third level of the tree. These rows are the ones given an id in the Id item, which is
// what ordenesDeRegistro relies on to tell a milking from a day or herd row.
void agregarOrdenes(ui::Registro& rodeo, const RodeoDelDia& r)
{
    for (const OrdeneLista& o : r.ordenes) {
        ui::Registro* fila = rodeo.children().add();
        fila->addItems({o.id, QString(), o.turno, entero(double(o.cabezas)), entero(double(o.litros)),
                        promedio(double(o.litros), double(o.cabezas)), o.usuario, o.actualizado});
        fondo(*fila, kFondoOrdene);
        ui::Item* estado = fila->item(col_lista::Update);
        // The item keeps the cloud flag as its value; the caption is emptied so that the icon
        // button alone stands for it instead of the flag's text.
        estado->setCaption(QString());
        const int icono = o.actualizado ? kIconoActualizado : kIconoPendiente;
        estado->addButton({icono, icono});
    }
}

}  // namespace

void iconosProduccion(ui::ReportGrid& grilla)
{
    QStyle* s = QApplication::style();
    // The icons follow the order of kIconoActualizado, kIconoPendiente and kIconoQuitar, so a new
    // or moved icon has to be changed in both places.
    grilla.setIcons({s->standardIcon(QStyle::SP_DialogApplyButton), s->standardIcon(QStyle::SP_BrowserReload),
                     s->standardIcon(QStyle::SP_DialogCloseButton)});
}

// Walks the tree depth first and sets rows below a closed parent too, so opening a day by hand
// later shows its herds in the state set here. It does not refresh the grid; the callers do that
// with populate().
void expandirRegistros(ui::ListaRegistros& lista, bool expandir)
{
    for (const auto& r : lista.todos()) {
        r->setExpanded(expandir);
        if (r->childrenIfAny())
            expandirRegistros(r->children(), expandir);
    }
}

// Columns and records are both dropped first, so the function can be called again on a grid in
// use. Rows are added in the order of the column constants, because addItems takes its values by
// position.
void llenarLista(ui::ReportGrid& g, const ListaOrdenes& lista, bool expandir)
{
    g.clearColumns();
    g.clearRecords();
    iconosProduccion(g);
    g.addColumn(col_lista::Id, QStringLiteral("ID"), 30, false);
    g.addColumn(col_lista::Fecha, QStringLiteral("Fecha"), 50);
    g.addColumn(col_lista::Nombre, QStringLiteral("Actividad/Rodeo/Turno"), 100);
    columnaNumero(g, col_lista::Cabezas, QStringLiteral("Cabezas"), 60);
    columnaNumero(g, col_lista::Litros, QStringLiteral("Litros"), 60);
    columnaNumero(g, col_lista::Promedio, QStringLiteral("Promedio"), 60);
    g.addColumn(col_lista::Operario, QStringLiteral("Operario"), 60);
    g.addColumn(col_lista::Update, QStringLiteral("Update"), 22, false)->setAlignment(Qt::AlignRight);
    g.setTreeColumn(g.column(col_lista::Fecha));
    // Newest day first; a day's activities in the order listed.
    for (qsizetype i = lista.dias.size() - 1; i >= 0;) {
        qsizetype primero = i;
        while (primero > 0 && lista.dias[primero - 1].fecha == lista.dias[i].fecha)
            --primero;
        for (qsizetype k = primero; k <= i; ++k) {
            const DiaActividad& d = lista.dias[k];
            ui::Registro* dia = g.records().add();
            // The average comes from the day's own totals, not from the averages of its herds,
            // which would give a small herd the same weight as a large one.
            dia->addItems({QString(), core::formatoFecha(d.fecha), d.actividad, entero(double(d.cabezas)),
                           entero(d.litros), promedio(d.litros, double(d.cabezas)), QString(), QString()});
            fondo(*dia, kFondoDia);
            for (const RodeoDelDia& r : d.rodeos) {
                ui::Registro* rodeo = dia->children().add();
                rodeo->addItems({QString(), QString(), r.descripcion, entero(double(r.cabezas)), entero(r.litros),
                                 promedio(r.litros, double(r.cabezas)), QString(), QString()});
                agregarOrdenes(*rodeo, r);
            }
        }
        i = primero - 1;
    }
    // Done once the whole tree exists, since it reaches only rows already added.
    expandirRegistros(g.records(), expandir);
    g.column(col_lista::Nombre)->setFooterText(QStringLiteral("Total Global"));
    g.column(col_lista::Cabezas)->setFooterText(entero(lista.pie.cabezas));
    g.column(col_lista::Litros)->setFooterText(entero(lista.pie.litros));
    g.column(col_lista::Promedio)->setFooterText(core::formatoNumero(lista.pie.promedio, 1));
    g.setFooterVisible(true);
    g.populate();
}

void expandirLista(ui::ReportGrid& g, bool expandir)
{
    expandirRegistros(g.records(), expandir);
    g.populate();
}

// A row with an id answers for itself; one without gathers the ids of its children, so a day row
// goes through its herds to their milkings. A row with neither gives an empty list, and an id
// found under several herds is returned once for each.
QList<qint64> ordenesDeRegistro(const ui::Registro& registro)
{
    const QVariant id = registro.item(col_lista::Id)->value();
    if (!id.toString().isEmpty())
        return {id.toLongLong()};
    QList<qint64> ids;
    if (const ui::ListaRegistros* hijos = registro.childrenIfAny())
        for (const auto& h : hijos->todos())
            ids += ordenesDeRegistro(*h);
    return ids;
}

void llenarEntrada(ui::ReportGrid& g, const QVector<RodeoOrdene>& rodeos)
{
    g.clearColumns();
    g.clearRecords();
    // The grouping is cleared along with the columns, as the Actividad column is added to it again
    // below on each fill.
    g.clearGroupOrder();
    iconosProduccion(g);
    g.addColumn(col_entrada::IdRodeo, QStringLiteral("id rodeo"), 20);
    g.addColumn(col_entrada::Rodeo, QStringLiteral("Rodeo"), 80);
    columnaNumero(g, col_entrada::Cabezas, QStringLiteral("Cabezas"), 50, true);
    columnaNumero(g, col_entrada::Litros, QStringLiteral("Litros"), 50, true);
    columnaNumero(g, col_entrada::Promedio, QStringLiteral("Promedio"), 50);
    g.addColumn(col_entrada::Actividad, QStringLiteral("Actividad"), 80)->setVisible(false);
    g.addColumn(col_entrada::Eliminar, QStringLiteral("Eliminar"), 20, false);
    for (const RodeoOrdene& r : rodeos) {
        ui::Registro* fila = g.records().add();
        // The three amounts start as null placeholders to keep the positions right; mostrarRodeo
        // then sets their values and captions, the same way it does for later changes.
        fila->addItems({r.id, r.descripcion, QVariant(), QVariant(), QVariant(), r.actividad, QString()});
        mostrarRodeo(*fila, r);
        fila->item(col_entrada::Eliminar)->addButton({kIconoQuitar, kIconoQuitar});
    }
    g.addGroupColumn(g.column(col_entrada::Actividad));
    g.setAllowEdit(true);
    g.setFooterVisible(true);
    g.populate();
}

RodeoOrdene rodeoDeRegistro(const ui::Registro& r)
{
    // A null value stays absent rather than turning into 0, so a herd left blank can still be told
    // from one entered with zero.
    const auto valor = [&r](int item) -> std::optional<qint64> {
        const QVariant v = r.item(item)->value();
        return v.isNull() ? std::nullopt : std::optional<qint64>(v.toLongLong());
    };
    return {.id = r.item(col_entrada::IdRodeo)->value().toString(),
            .descripcion = r.item(col_entrada::Rodeo)->text(),
            .actividad = r.item(col_entrada::Actividad)->text(),
            .cabezas = valor(col_entrada::Cabezas),
            .litros = valor(col_entrada::Litros)};
}

// The numbers stay the items' values; the cells show them formatted.
void mostrarRodeo(ui::Registro& r, const RodeoOrdene& rodeo)
{
    const auto mostrar = [&r](int item, const QVariant& valor, const QString& texto) {
        r.item(item)->setValue(valor);
        r.item(item)->setCaption(texto);
    };
    // The reverse of the reading in rodeoDeRegistro: an absent amount is written as a null
    // QVariant, so a herd survives the trip through the grid with its blanks intact.
    const auto comoVariante = [](const std::optional<qint64>& v) { return v ? QVariant(*v) : QVariant(); };
    mostrar(col_entrada::Cabezas, comoVariante(rodeo.cabezas), cantidad(rodeo.cabezas));
    mostrar(col_entrada::Litros, comoVariante(rodeo.litros), cantidad(rodeo.litros));
    // Tests whether the amounts are present, not whether they are above zero. With 40 heads and no
    // litres the average is worked out from 0 and 40; with neither, the cell is left blank.
    const bool conValores = rodeo.cabezas || rodeo.litros;
    const double media = litrosPorCabeza(double(rodeo.litros.value_or(0)), double(rodeo.cabezas.value_or(0)));
    mostrar(col_entrada::Promedio, conValores ? QVariant(media) : QVariant(),
            conValores ? core::formatoNumero(media, 1) : QString());
}

QVector<RodeoOrdene> rodeosDeEntrada(const ui::ReportGrid& g)
{
    QVector<RodeoOrdene> rodeos;
    for (const auto& r : g.records().todos())
        rodeos.append(rodeoDeRegistro(*r));
    return rodeos;
}

// Rows are hidden, not removed, so figures typed for another activity stay in the grid and
// rodeosDeEntrada still returns them. The comparison is exact, including case.
void filtrarEntrada(ui::ReportGrid& g, const QString& actividad)
{
    for (const auto& r : g.records().todos())
        r->setVisible(actividad.isEmpty() || r->item(col_entrada::Actividad)->text() == actividad);
    g.populate();
}

// Writes only the footer, from totals the caller has worked out; nothing is summed here, so it has
// to be called again after the amounts change.
void pieEntrada(ui::ReportGrid& g, const TotalesOrdene& t)
{
    g.column(col_entrada::Cabezas)->setFooterText(entero(double(t.cabezas)));
    g.column(col_entrada::Litros)->setFooterText(entero(double(t.litros)));
    g.column(col_entrada::Promedio)->setFooterText(core::formatoNumero(t.promedio, 1));
    g.redraw();
}

}  // namespace forrax::production
