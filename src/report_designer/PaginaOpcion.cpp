/*
 * Builds the tab where one report option is edited, and moves that option between plain lists and
 * the widgets on screen. The constructor creates the widgets, lays them out, gives the filter and
 * totals grids their columns, and only then connects the signals. After that, mostrarFiltros and
 * mostrarListas fill the widgets, while filtros, filtrosElegidos and listas read them back. No
 * second copy of the data is kept, so the widgets hold the current state and a read returns
 * whatever the user has left in them. Edits pass through a veto before the grid accepts them, and
 * accepted changes go out as cambiado.
 */
#include "report_designer/PaginaOpcion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/ui/grid/BotonItem.h"
#include "platform/ui/grid/CambioValor.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "report_designer/ColumnasDeGrilla.h"
#include "report_designer/GrillasDisenador.h"
#include "report_designer/IconosReporte.h"

namespace forrax::report_designer {

namespace {

// Caps the height of the totals grid, not the number of its records.
constexpr int kFilasTotales = 6;

// The same string is passed for both arguments of the choice, so the text picked is also the text
// that texto() reads back later.
void ofrecer(ui::Columna* columna, const QStringList& opciones)
{
    for (const QString& o : opciones)
        columna->addChoice(o, o);
    columna->setDropDownButton(true);
}

// A record may lack an item at this index, which reads as an empty string. The record itself must
// not be null.
QString texto(const ui::Registro* r, int i)
{
    return r->item(i) ? r->item(i)->text() : QString();
}

}  // namespace

// Order matters in here: the columns are set up before the heights are measured from the grids,
// and the type combo is filled before its signal is connected.
PaginaOpcion::PaginaOpcion(QWidget* parent)
    : QWidget(parent)
{
    TxtNomOp = new QLineEdit(this);
    CmdProbar1 = new QPushButton(QStringLiteral("SQL"), this);
    CmdProbar1->setObjectName(QStringLiteral("CmdProbar1"));
    ReportF1 = new ui::ReportGrid(this);
    CmdUp = new QPushButton(QStringLiteral("▲"), this);
    CmdDown = new QPushButton(QStringLiteral("▼"), this);
    ReportA = new ui::ReportGrid(this);
    CHAgru = new QCheckBox(QStringLiteral("Agrupar filas cuando se repitan las siguientes columnas:"), this);
    ReportY = new ui::ReportGrid(this);
    CmbTipo = new QComboBox(this);
    CmbTipo->addItems(tiposGrafico());
    CmbOrd = new QComboBox(this);
    CmdProbar2 = new QPushButton(QStringLiteral("SQL"), this);
    CmdProbar2->setObjectName(QStringLiteral("CmdProbar2"));

    auto* nombre = new QHBoxLayout;
    nombre->addWidget(new QLabel(QStringLiteral("Nombre de Opcion:"), this));
    nombre->addWidget(TxtNomOp, 1);
    nombre->addWidget(new QLabel(QStringLiteral("Conulta SQL de la Opcion"), this));
    nombre->addWidget(CmdProbar1);

    auto* marcoFiltros = new QGroupBox(QStringLiteral("Filtros"), this);
    auto* filtros = new QHBoxLayout(marcoFiltros);
    filtros->addWidget(ReportF1, 1);
    auto* flechas = new QVBoxLayout;
    flechas->addWidget(CmdUp);
    flechas->addWidget(CmdDown);
    flechas->addStretch();
    filtros->addLayout(flechas);

    auto* marcoAgrupa = new QGroupBox(this);
    auto* agrupa = new QVBoxLayout(marcoAgrupa);
    agrupa->addWidget(CHAgru);
    agrupa->addWidget(ReportA);

    auto* marcoTotales = new QGroupBox(QStringLiteral("Totalizar Automaticamente:"), this);
    (new QVBoxLayout(marcoTotales))->addWidget(ReportY);

    auto* marcoGrafico = new QGroupBox(QStringLiteral("Graficar por las columnas seleccionadas"), this);
    auto* grafico = new QGridLayout(marcoGrafico);
    grafico->addWidget(new QLabel(QStringLiteral("Tipo de Grafico:"), this), 0, 0);
    grafico->addWidget(CmbTipo, 0, 1);
    grafico->addWidget(new QLabel(QStringLiteral("Columna X:"), this), 1, 0);
    grafico->addWidget(CmbOrd, 1, 1);
    grafico->addWidget(new QLabel(QStringLiteral("Columna Y: las marcadas en la lista de totales"), this), 2, 0, 1, 2);

    auto* marcoSub = new QGroupBox(QStringLiteral("Sub Consulta"), this);
    auto* sub = new QVBoxLayout(marcoSub);
    auto* ayuda = new QLabel(QStringLiteral("Al hacer doble clic sobre un ítem de la grilla, se mostrarán registros anidados a "
                                            "esta a través de la siguiente consulta SQL a proporcionar"),
                             this);
    ayuda->setWordWrap(true);
    sub->addWidget(ayuda, 1);
    sub->addWidget(CmdProbar2, 0, Qt::AlignRight);

    // Side by side, so that the filters above keep the height of all their rows.
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(marcoTotales, 1);
    // Top alignment keeps the chart box at its own height instead of stretching it to match its
    // neighbours.
    abajo->addWidget(marcoGrafico, 1, Qt::AlignTop);
    abajo->addWidget(marcoSub, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nombre);
    layout->addWidget(marcoFiltros);
    layout->addWidget(marcoAgrupa);
    layout->addLayout(abajo, 1);

    // Only the filter grid gets the icon list, as it is the one whose cells carry buttons.
    const QVector<QIcon> iconos = iconosReporte();
    ReportF1->setIcons(iconos);
    ReportF1->setAllowEdit(true);
    armarFiltros();
    ReportF1->setMinimumHeight(ReportF1->heightForRows(kFiltrosPorOpcion));  // every filter row in sight
    ReportY->setAllowEdit(true);
    armarTotales();
    // The row of the totals is laid out by the height its parts ask for (the sub-query's hint
    // wraps): asking for no more than a few rows, the totals leave the filters theirs.
    ReportY->setMaximumHeight(ReportY->heightForRows(kFilasTotales));
    ReportA->setAllowEdit(true);
    // Its two rows, the ticks and the operations, and room for a scroll bar under many columns.
    ReportA->setFixedHeight(ReportA->heightForRows(fila_agrupa::Operacion + 1) + ReportA->style()->pixelMetric(QStyle::PM_ScrollBarExtent));

    // Runs before a new filter value is stored, and setting cancel refuses it. The rule depends on
    // the column: Tipo and Orden have their own, and an edit in any other column is judged as a
    // Nombre.
    connect(ReportF1, &ui::ReportGrid::valueChanging, this,
            [](ui::Fila*, ui::Columna* columna, ui::Item*, ui::CambioValor& cambio) {
                const int i = columna->itemIndex();
                const CeldaFiltro celda = i == col_filtros::Tipo    ? CeldaFiltro::Tipo
                                          : i == col_filtros::Orden ? CeldaFiltro::Orden
                                                                    : CeldaFiltro::Nombre;
                cambio.cancel = !aceptaValorFiltro(celda, cambio.newValue.toString());
            });
    // Shared by the totals and grouping grids. The column is not looked at, so a value typed into
    // either grid must pass as an operation.
    const auto totalAceptado = [](ui::Fila*, ui::Columna*, ui::Item*, ui::CambioValor& cambio) {
        cambio.cancel = !aceptaOperacion(cambio.newValue.toString());
    };
    connect(ReportY, &ui::ReportGrid::valueChanging, this, totalAceptado);
    connect(ReportA, &ui::ReportGrid::valueChanging, this, totalAceptado);
    connect(ReportF1, &ui::ReportGrid::itemButtonClicked, this,
            [this](ui::Fila* fila, ui::Columna* columna, ui::Item*, int) { emit botonFiltro(fila->index(), columna->itemIndex()); });
    // Ticking a grouping column also turns grouping on. This is connected before the loop below,
    // and Qt calls slots in connection order, so a directly connected listener that calls listas()
    // on cambiado already finds agrupar true.
    connect(ReportA, &ui::ReportGrid::itemChecked, this, [this] {
        CHAgru->setChecked(true);
        emit cambiado();
    });
    for (ui::ReportGrid* g : {ReportF1, ReportA, ReportY}) {
        connect(g, &ui::ReportGrid::valueChanged, this, &PaginaOpcion::cambiado);
        connect(g, &ui::ReportGrid::itemChecked, this, &PaginaOpcion::cambiado);
    }
    // textEdited, clicked and activated answer to the user, not to setText, setChecked or
    // setCurrentIndex, so filling these widgets from code does not report a change through them.
    connect(TxtNomOp, &QLineEdit::textEdited, this, &PaginaOpcion::cambiado);
    connect(CHAgru, &QCheckBox::clicked, this, &PaginaOpcion::cambiado);
    connect(CmbTipo, &QComboBox::activated, this, &PaginaOpcion::cambiado);
    connect(CmbOrd, &QComboBox::activated, this, &PaginaOpcion::cambiado);
}

// The columns must exist before the type column can be looked up and given its choices.
void PaginaOpcion::armarFiltros()
{
    agregarColumnas(*ReportF1, columnasFiltros());
    ofrecer(ReportF1->column(col_filtros::Tipo), tiposFiltro());
}

void PaginaOpcion::armarTotales()
{
    agregarColumnas(*ReportY, columnasTotales());
    ofrecer(ReportY->column(col_totales::Calculo), operaciones());
}

void PaginaOpcion::mostrarFiltros(const QVector<FilaFiltro>& filas)
{
    ReportF1->clearRecords();
    struct Boton {
        int columna;
        int icono;
    };
    static constexpr Boton botones[] = {{col_filtros::Reemplazo, kIconoReemplazo},
                                        {col_filtros::Sql, kIconoSqlCarga},
                                        {col_filtros::Elim, kIconoEliminar}};
    for (const FilaFiltro& f : filas) {
        ui::Registro* r = ReportF1->records().add();
        // Values are placed by position, so this list has to follow the column indices of
        // col_filtros, including the two cells left empty.
        r->addItems({QString(), f.nombre, f.tipo, f.reemplazo, f.sql, QString(), f.orden});
        for (const Boton& b : botones)
            r->item(b.columna)->addButton({.iconoNormal = b.icono, .iconoApretado = b.icono});
    }
    // Drops any sorting left on the grid so that the rows appear in the order of the list
    // received, the order filtros() will then return.
    ReportF1->clearSortOrder();
    ReportF1->populate();
}

// Walks the rows as displayed, not the records as added, so a reordering on screen carries into
// the result. Rows without a record are skipped.
QVector<FilaFiltro> PaginaOpcion::filtros() const
{
    QVector<FilaFiltro> filas;
    for (int i = 0; i < ReportF1->rowCount(); ++i)
        if (const ui::Registro* r = ReportF1->row(i)->record())
            filas.append({texto(r, col_filtros::Nombre), texto(r, col_filtros::Tipo), texto(r, col_filtros::Reemplazo),
                          texto(r, col_filtros::Sql), texto(r, col_filtros::Orden)});
    return filas;
}

// Gives one entry per displayed row, even for a row without a record, which filtros() leaves out.
// The two lists match index by index only while every row has its record.
QVector<bool> PaginaOpcion::filtrosElegidos() const
{
    QVector<bool> elegidos;
    for (int i = 0; i < ReportF1->rowCount(); ++i)
        elegidos.append(ReportF1->row(i)->isSelected());
    return elegidos;
}

void PaginaOpcion::mostrarListas(const ListasOpcion& l)
{
    CmbOrd->clear();
    // The position travels as the item's data, from which listas() recovers it.
    for (const ColumnaCategoria& c : l.categorias)
        CmbOrd->addItem(c.nombre, c.posicion);
    // findText gives -1 for a name that is not in the list, which leaves the combo with nothing
    // selected; listas() then returns an empty columnaX rather than the old name.
    CmbOrd->setCurrentIndex(CmbOrd->findText(l.columnaX));
    CmbTipo->setCurrentIndex(CmbTipo->findText(l.tipoGrafico));
    CHAgru->setChecked(l.agrupar);

    ReportY->clearRecords();
    for (const FilaTotales& f : l.totales) {
        ui::Registro* r = ReportY->records().add();
        // The position is stored as the value of the check box cell, and listas() reads it back
        // from there with toInt().
        r->addItems({f.posicion, f.campo, f.calculo});
        r->item(col_totales::Seleccion)->setHasCheckBox(true);
        r->item(col_totales::Seleccion)->setChecked(f.serie);
    }
    ReportY->populate();

    // The columns of this grid depend on the option, so they are rebuilt on every call. Column k
    // shows item k of both records, which ties each caption to its tick and its operation.
    ReportA->clearColumns();
    ReportA->clearRecords();
    for (int k = 0; k < l.agrupa.size(); ++k) {
        ui::Columna* c = ReportA->addColumn(k, l.agrupa[k].campo, kAnchoColumnaAgrupa, true);
        c->setEditable(true);
        ofrecer(c, operaciones());
        const AspectoColumna aspecto = aspectoEnAgrupa(l.agrupa[k].campo);
        c->setAlignment(aspecto == AspectoColumna::Derecha ? Qt::AlignRight : Qt::AlignLeft);
        // A hidden column is still added, so the indices of the columns after it do not shift.
        c->setVisible(aspecto != AspectoColumna::Oculta);
    }
    // The ticks go in first and the operations second, the order fila_agrupa expects. With three
    // columns, each of the two records gets three items. With no columns, no record is added.
    if (!l.agrupa.isEmpty()) {
        ui::Registro* ticks = ReportA->records().add();
        ui::Registro* ops = ReportA->records().add();
        for (const ColumnaAgrupa& c : l.agrupa) {
            ui::Item* tick = ticks->addItem(QString());
            tick->setHasCheckBox(true);
            tick->setChecked(c.agrupa);
            // The whole column is editable for the sake of the operations row, so the tick cell
            // has to opt out.
            tick->setEditableOverride(false);
            ops->addItem(c.operacion);
        }
    }
    ReportA->populate();
}

// The reverse of mostrarListas. Totals are read from the records rather than the displayed rows,
// so they keep the order in which they were added.
ListasOpcion PaginaOpcion::listas() const
{
    ListasOpcion l;
    for (int i = 0; i < CmbOrd->count(); ++i)
        l.categorias.append({CmbOrd->itemText(i), CmbOrd->itemData(i).toInt()});
    l.columnaX = CmbOrd->currentText();
    l.tipoGrafico = CmbTipo->currentText();
    l.agrupar = CHAgru->isChecked();
    for (int i = 0; i < ReportY->records().count(); ++i) {
        const ui::Registro* r = ReportY->records().at(i);
        l.totales.append({r->item(col_totales::Seleccion)->value().toInt(), texto(r, col_totales::Campo),
                          r->item(col_totales::Seleccion)->isChecked(), texto(r, col_totales::Calculo)});
    }
    // Both records are tested before use, because an option without grouping columns has neither.
    const ui::Registro* ticks = ReportA->records().at(fila_agrupa::Agrupa);
    const ui::Registro* ops = ReportA->records().at(fila_agrupa::Operacion);
    for (int k = 0; k < ReportA->columnCount(); ++k)
        l.agrupa.append({ReportA->column(k)->caption(), ticks && ticks->item(k)->isChecked(), ops ? texto(ops, k) : QString()});
    return l;
}

}  // namespace forrax::report_designer
