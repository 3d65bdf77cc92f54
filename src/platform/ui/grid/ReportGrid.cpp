#include "platform/ui/grid/ReportGrid.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/base/RepartoAnchos.h"
#include "platform/ui/grid/ArbolGrilla.h"
#include "platform/ui/grid/CajaAgrupar.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/ModeloGrilla.h"
#include "platform/ui/grid/PieGrilla.h"

namespace forrax::ui {

namespace {

constexpr int kBordeAsa = 4;  // pixels next to a section edge where the header resizes instead
constexpr int kFilasPreferidas = 15;  // rows a grid asks room for
constexpr int kFilasMedidas = 200;    // rows measured for a column's width
constexpr int kEsperaTotales = 300;   // ms after a change of grouping before the group totals
constexpr int kAnchoTabla = 50;       // a table column's width, in the grid's units

}  // namespace

ReportGrid::ReportGrid(QWidget* parent) : QWidget(parent)
{
    // While the rows are rebuilt the view drops and moves its selection by itself;
    // these guards run before the models react, so those echoes are not taken as
    // the user's.
    FilasGrilla& filas = datos_.filas();
    const auto guardar = [this] { sincronizando_ = true; };
    connect(&filas, &FilasGrilla::antesDeReconstruir, this, guardar);
    connect(&filas, &FilasGrilla::antesDeInsertar, this, guardar);
    connect(&filas, &FilasGrilla::antesDeQuitar, this, guardar);
    connect(&datos_, &DatosGrilla::antesDeQuitarColumnas, this, guardar);

    modelo_ = new ModeloGrilla(datos_, filas, this);
    modeloResumen_ = new ModeloGrilla(datos_, datos_.filasResumen(), this);
    caja_ = new CajaAgrupar(this);
    arbol_ = new ArbolGrilla(*modelo_, this);
    resumen_ = new ArbolGrilla(*modeloResumen_, this);
    pie_ = new PieGrilla(datos_, *arbol_->header(), this);

    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    capa->addWidget(caja_);
    capa->addWidget(arbol_, 1);
    capa->addWidget(resumen_);
    capa->addWidget(pie_);

    caja_->hide();
    pie_->hide();
    resumen_->hide();
    resumen_->setHeaderHidden(true);
    resumen_->setSelectionMode(QAbstractItemView::NoSelection);
    resumen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resumen_->setFocusPolicy(Qt::NoFocus);
    resumen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    resumen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    temporizador_ = new QTimer(this);
    temporizador_->setSingleShot(true);
    temporizador_->setInterval(kEsperaTotales);
    connect(temporizador_, &QTimer::timeout, this, &ReportGrid::updateGroupTotals);

    conectar();
}

ReportGrid::~ReportGrid()
{
    // The views and models read the grid's data: they go before it.
    delete pie_;
    delete arbol_;
    delete resumen_;
    delete modelo_;
    delete modeloResumen_;
}

void ReportGrid::conectar()
{
    FilasGrilla& filas = datos_.filas();
    connect(&filas, &FilasGrilla::reconstruidas, this, [this] { aplicarSeleccion(); });
    connect(&filas, &FilasGrilla::insertadas, this, [this] {
        // Rows added after the last one move no selected row and come unselected.
        if (anexando_)
            sincronizando_ = false;
        else
            aplicarSeleccion();
    });
    connect(&filas, &FilasGrilla::quitadas, this, [this] { sincronizando_ = false; });
    connect(&filas, &FilasGrilla::hijosPedidos, this, &ReportGrid::childrenRequested);
    connect(&datos_, &DatosGrilla::columnasQuitadas, this, [this] {
        aplicarSeleccion();
        ajustarColumnas();
    });
    connect(&filas, &FilasGrilla::seleccionFijada, this, [this](int i, bool elegida) {
        sincronizando_ = true;
        arbol_->selectionModel()->select(modelo_->index(i, 0), (elegida ? QItemSelectionModel::Select
                                                                           : QItemSelectionModel::Deselect)
                                                                   | QItemSelectionModel::Rows);
        sincronizando_ = false;
    });
    connect(&filas, &FilasGrilla::seleccionLimpiada, this, [this] {
        sincronizando_ = true;
        arbol_->selectionModel()->clearSelection();
        sincronizando_ = false;
    });
    connect(&filas, &FilasGrilla::actualFijada, this, [this](int i) {
        sincronizando_ = true;
        arbol_->selectionModel()->setCurrentIndex(modelo_->index(i, 0), QItemSelectionModel::NoUpdate);
        sincronizando_ = false;
    });

    QItemSelectionModel* seleccion = arbol_->selectionModel();
    connect(seleccion, &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& elegidas, const QItemSelection& dejadas) {
                if (sincronizando_)
                    return;
                for (const QItemSelectionRange& r : dejadas)
                    for (int i = r.top(); i <= r.bottom(); ++i)
                        datos_.filas().marcarSeleccion(i, false);
                for (const QItemSelectionRange& r : elegidas)
                    for (int i = r.top(); i <= r.bottom(); ++i)
                        datos_.filas().marcarSeleccion(i, true);
                emit selectionChanged();
            });
    connect(seleccion, &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& actual) {
        if (!sincronizando_)
            datos_.filas().marcarActual(actual.row());
    });

    connect(&datos_, &DatosGrilla::columnaAgregada, this, [this] { ajustarColumnas(); });
    connect(&datos_, &DatosGrilla::columnaCambiada, this, [this] { ajustarColumnas(); });
    connect(&datos_, &DatosGrilla::posicionesCambiadas, this, [this] { ajustarColumnas(); });
    connect(&datos_, &DatosGrilla::pieCambiado, this, [this] {
        pie_->setVisible(datos_.isFooterVisible());
        pie_->update();
    });
    // What the rows show is measured once for all the layouts that follow, until it changes.
    const auto olvidarAnchos = [this] { anchosMedidos_.clear(); };
    connect(modelo_, &QAbstractItemModel::modelReset, this, olvidarAnchos);
    connect(modelo_, &QAbstractItemModel::layoutChanged, this, olvidarAnchos);
    connect(modelo_, &QAbstractItemModel::rowsInserted, this, olvidarAnchos);
    connect(modelo_, &QAbstractItemModel::rowsRemoved, this, olvidarAnchos);
    connect(modelo_, &QAbstractItemModel::dataChanged, this, olvidarAnchos);

    QHeaderView* cabecera = arbol_->header();
    connect(cabecera, &QHeaderView::sectionResized, this, [this](int i, int, int ancho) {
        Columna* c = datos_.column(i);
        if (ajustando_ || !c)
            return;
        // The user's width, in the grid's units, so that the proportions hold on.
        int suma = 0;
        for (int k = 0; k < datos_.columnCount(); ++k)
            if (datos_.column(k)->isVisible())
                suma += datos_.column(k)->width();
        const int total = arbol_->viewport()->width();
        ajustando_ = true;
        c->setWidth(suma > 0 && total > 0 ? int(qint64(ancho) * suma / total) : ancho);
        resumen_->header()->resizeSection(i, ancho);
        ajustando_ = false;
        pie_->update();
    });
    cabecera->setResizeContentsPrecision(kFilasMedidas);
    cabecera->setSectionsClickable(true);  // windows sort or act on a click on a column's caption
    connect(cabecera, &QHeaderView::sectionClicked, this, [this](int i) {
        if (auto c = datos_.columnaCompartida(i))
            emit columnClicked(c.get());
    });
    cabecera->viewport()->installEventFilter(this);
    arbol_->viewport()->installEventFilter(this);
    connect(arbol_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int x) {
        resumen_->horizontalScrollBar()->setValue(x);
        pie_->update();
    });
    connect(caja_, &CajaAgrupar::sacada, this, [this](int posicion) { desagruparPorUsuario(posicion); });

    connect(arbol_, &ArbolGrilla::expansionPedida, this, [this](int i) {
        if (auto f = datos_.filas().compartida(i))
            f->setExpanded(!f->isExpanded());
    });
    connect(arbol_, &ArbolGrilla::botonPulsado, this, [this](int i, int columna, int boton) {
        const Celda c = celda(i, columna);
        if (c.item)
            emit itemButtonClicked(c.fila.get(), c.columna.get(), c.item, boton);
    });
    connect(arbol_, &ArbolGrilla::clicSoltado, this, &ReportGrid::alSoltarClic);
    connect(arbol_, &ArbolGrilla::dobleClic, this, [this](int i, int columna) {
        const Celda c = celda(i, columna);
        if (c.fila)
            emit rowDoubleClicked(c.fila.get(), c.columna.get(), c.item);
    });
    connect(arbol_, &ArbolGrilla::teclaPulsada, this, &ReportGrid::keyPressed);
    connect(arbol_, &ArbolGrilla::teclaSoltada, this, &ReportGrid::keyReleased);

    DelegadoGrilla& delegado = arbol_->delegado();
    delegado.alComenzar = [this](const QModelIndex& index) { return comenzarEdicion(index); };
    delegado.alConfirmar = [this](const QModelIndex& index, const QString& texto) { confirmarEdicion(index, texto); };
    delegado.alBotonEditor = [this](const QModelIndex& index) {
        const Celda c = celda(index.row(), index.column());
        if (c.item)
            emit editButtonClicked(c.fila.get(), c.columna.get(), c.item);
    };
}

ReportGrid::Celda ReportGrid::celda(int fila, int columna) const
{
    Celda c{datos_.filas().compartida(fila), datos_.columnaCompartida(columna), nullptr};
    c.item = datos_.itemEn(c.fila.get(), c.columna.get());
    return c;
}

void ReportGrid::setIcons(const QVector<QIcon>& iconos)
{
    iconos_ = iconos;
    modelo_->setIconos(iconos_);
    modeloResumen_->setIconos(iconos_);
    redraw();
}

void ReportGrid::appendIcons(const QVector<QIcon>& iconos)
{
    setIcons(iconos_ + iconos);
}

void ReportGrid::setMultipleSelection(bool on)
{
    arbol_->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void ReportGrid::setGroupByBoxVisible(bool on)
{
    caja_->setVisible(on);
    actualizarCaja();
}

// Solid lines between the cells.
void ReportGrid::applyStandardLook()
{
    arbol_->delegado().setLineas(true);
    resumen_->delegado().setLineas(true);
    redraw();
}

Fila* ReportGrid::chosenRow() const
{
    Fila* foco = focusedRow();
    if (foco && foco->record() && foco->isSelected())
        return foco;
    for (const auto& fila : selectedRows())
        if (fila->record())
            return fila.get();
    return nullptr;
}

void ReportGrid::sortByToggling(Columna* columna)
{
    const QVector<Columna*> orden = sortOrder();
    const bool ascendente = !(orden.size() == 1 && orden.first() == columna && columna->sortAscending());
    clearSortOrder();
    addSortColumn(columna, ascendente);
    populate();
}

void ReportGrid::populate()
{
    datos_.populate();
    actualizarCaja();
    ajustarResumen();
    ajustarAnchos();  // the columns make room for what the new rows show
    pie_->update();
    updateGeometry();
}

// The size asked for stays that of the first rows: measuring again as the list grows
// would cost more than the rows.
void ReportGrid::populateAppended(int primero)
{
    anexando_ = true;
    datos_.populateAppended(primero);
    anexando_ = false;
    pie_->update();
}

void ReportGrid::setTotals(ReglasTotales reglas)
{
    totales_ = std::move(reglas);
    hayTotales_ = true;
}

void ReportGrid::updateFooterTotals()
{
    TotalesGrilla::escribirPie(datos_, totales_);
    pie_->update();
}

void ReportGrid::scheduleGroupTotals()
{
    temporizador_->start();
}

void ReportGrid::updateGroupTotals()
{
    temporizador_->stop();
    TotalesGrilla::quitar(datos_);
    // The rows as built still hold the old totals: the pass passes over them.
    TotalesGrilla::agregar(datos_, totales_);
    populate();
    emit groupTotalsUpdated();
}

void ReportGrid::loadTable(const QStringList& captions, const QVector<QVector<QVariant>>& filas,
                           NumerosTotales numeros)
{
    clearColumns();
    clearRecords();
    datos_.populate();  // the old rows leave before the new columns are laid out over them
    setTotals(ReglasTotales::dePorCaptions(captions, std::move(numeros)));
    for (int i = 0; i < captions.size(); ++i) {
        Columna* c = addColumn(i, captions[i], kAnchoTabla);
        if (marcaDe(captions[i]) != Marca::Ninguna)
            c->setAlignment(Qt::AlignRight);
    }
    records().reserve(int(filas.size()));
    for (const QVector<QVariant>& valores : filas)
        records().add()->addItems(valores);
    setFooterVisible(true);
    updateFooterTotals();
    populate();
}

QSize ReportGrid::sizeHint() const
{
    int unidades = 0;
    const QVector<Columna*> orden = datos_.columnsInDisplayOrder();
    for (const Columna* c : orden)
        if (c->isVisible())
            unidades += c->width();
    // A column gets its share of the width: the total must give each one at least what its
    // rows need. Their captions are shown whole besides: each column gets what its caption
    // needs before the rest is shared.
    int ancho = unidades;
    int conTitulos = 0;
    for (const Columna* c : orden) {
        if (!c->isVisible() || c->width() <= 0)
            continue;
        const int necesita = anchoDeFilas(c->index());
        ancho = qMax(ancho, int(qint64(necesita) * unidades / c->width()));
        conTitulos += std::max(necesita, anchoDelTitulo(c->index()));
    }
    ancho = qMax(ancho, conTitulos);
    ancho += 2 * arbol_->frameWidth() + arbol_->verticalScrollBar()->sizeHint().width();

    return {ancho, heightForRows(kFilasPreferidas)};
}

int ReportGrid::heightForRows(int filas) const
{
    const int fila = qMax(arbol_->sizeHintForRow(0), fontMetrics().height() + 4);
    int alto = arbol_->header()->sizeHint().height() + filas * fila + 2 * arbol_->frameWidth();
    for (const QWidget* w : {static_cast<const QWidget*>(caja_), static_cast<const QWidget*>(resumen_),
                             static_cast<const QWidget*>(pie_)})
        if (!w->isHidden())
            alto += w->sizeHint().height();
    return alto;
}

void ReportGrid::redraw()
{
    arbol_->viewport()->update();
    arbol_->header()->viewport()->update();
    resumen_->viewport()->update();
    caja_->update();
    pie_->update();
}

void ReportGrid::ensureVisible(Fila* fila)
{
    if (fila && fila->index() >= 0)
        arbol_->scrollTo(modelo_->index(fila->index(), 0));
}

void ReportGrid::editCell(Fila* fila, Columna* columna)
{
    if (!fila || fila->index() < 0 || !datos_.esEditable(fila, columna))
        return;
    const QModelIndex index = modelo_->index(fila->index(), columna->index());
    datos_.filas().marcarActual(fila->index());
    sincronizando_ = true;
    arbol_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    sincronizando_ = false;
    arbol_->setFocus();
    arbol_->edit(index);
}

void ReportGrid::endEdit()
{
    arbol_->cerrarEditor();
}

bool ReportGrid::isEditing() const
{
    return arbol_->editando();
}

QTreeView* ReportGrid::vistaFilas() const
{
    return arbol_;
}

bool ReportGrid::comenzarEdicion(const QModelIndex& index)
{
    const Celda c = celda(index.row(), index.column());
    if (!datos_.esEditable(c.fila.get(), c.columna.get()))
        return false;
    QPointer<ReportGrid> vivo(this);
    emit editStarted(c.fila.get(), c.columna.get(), c.item);
    // The handler may have rebuilt the grid under the cell.
    return vivo && c.fila->index() == index.row() && datos_.esEditable(c.fila.get(), c.columna.get());
}

// The handler sees the new value first and may rewrite or refuse it; the cell takes
// the value as the handler left it, even when the handler wrote the cell itself.
void ReportGrid::confirmarEdicion(const QModelIndex& index, const QString& texto)
{
    const Celda c = celda(index.row(), index.column());
    if (!c.item || texto == c.item->text())
        return;
    CambioValor cambio{texto, false};
    QPointer<ReportGrid> vivo(this);
    emit valueChanging(c.fila.get(), c.columna.get(), c.item, cambio);
    if (!vivo || cambio.cancel)
        return;
    c.item->setValue(cambio.newValue);
    redraw();
    emit valueChanged(c.fila.get(), c.columna.get(), c.item);
}

// After a click the selection has already changed; then the check box, the click
// and the mouse release are reported, in that order.
void ReportGrid::alSoltarClic(int fila, int columna, DelegadoGrilla::Zona zona, Qt::MouseButton boton,
                              Qt::KeyboardModifiers teclas, QPoint punto)
{
    const Celda c = celda(fila, columna);
    QPointer<ReportGrid> vivo(this);
    if (c.fila && boton == Qt::LeftButton) {
        if (zona == DelegadoGrilla::Zona::Casilla && datos_.esMarcable(c.fila.get(), c.columna.get())) {
            c.item->setChecked(!c.item->isChecked());
            redraw();
            emit itemChecked(c.fila.get(), c.columna.get(), c.item);
            if (!vivo)
                return;
        }
        emit itemClicked(c.fila.get(), c.columna.get(), c.item);
        if (!vivo)
            return;
    }
    emit mouseReleased(boton, teclas, punto);
}

void ReportGrid::aplicarSeleccion()
{
    sincronizando_ = true;
    const FilasGrilla& filas = datos_.filas();
    const int ultimaColumna = modelo_->columnCount() - 1;
    QItemSelection seleccion;
    if (ultimaColumna >= 0) {
        int inicio = -1;
        for (int i = 0; i <= filas.count(); ++i) {
            const bool elegida = i < filas.count() && filas.at(i)->isSelected();
            if (elegida && inicio < 0)
                inicio = i;
            if (!elegida && inicio >= 0) {
                seleccion.select(modelo_->index(inicio, 0), modelo_->index(i - 1, ultimaColumna));
                inicio = -1;
            }
        }
    }
    QItemSelectionModel* modelo = arbol_->selectionModel();
    modelo->select(seleccion, QItemSelectionModel::ClearAndSelect);
    const Fila* actual = filas.actual();
    modelo->setCurrentIndex(actual ? modelo_->index(actual->index(), 0) : QModelIndex(), QItemSelectionModel::NoUpdate);
    sincronizando_ = false;
}

void ReportGrid::ajustarColumnas()
{
    if (ajustando_)
        return;
    ajustando_ = true;
    anchosMedidos_.clear();  // a column's format or the expand buttons' column may have changed
    QHeaderView* cabecera = arbol_->header();
    const QVector<Columna*> orden = datos_.columnsInDisplayOrder();
    int columnaArbol = datos_.treeColumn() ? datos_.treeColumn()->index() : -1;
    for (int pos = 0; pos < orden.size(); ++pos) {
        const int i = orden[pos]->index();
        cabecera->moveSection(cabecera->visualIndex(i), pos);
        cabecera->setSectionHidden(i, !orden[pos]->isVisible());
        cabecera->setSectionResizeMode(i, orden[pos]->isResizable() ? QHeaderView::Interactive : QHeaderView::Fixed);
        // Without a tree column chosen, the first column the user can see shows the expand buttons.
        if (columnaArbol < 0 && orden[pos]->isVisible() && orden[pos]->width() > 0)
            columnaArbol = i;
    }
    arbol_->delegado().setColumnaArbol(columnaArbol);
    resumen_->delegado().setColumnaArbol(columnaArbol);
    ajustando_ = false;
    ajustarAnchos();
    updateGeometry();
}

// The shown columns share the view's width in proportion to their widths, but each
// gets what its rows and its caption show where the width holds them all; else what its
// rows show where the width holds that; where it does not, the names and dates (columns
// not aligned right) keep theirs and the numbers give way.
QVector<int> ReportGrid::anchosDeColumnas(const QVector<Columna*>& visibles) const
{
    const int total = arbol_->viewport()->width();
    QVector<double> proporciones;
    QVector<double> conTitulos;
    QVector<double> necesarios;
    QVector<double> nombres;
    for (const Columna* c : visibles) {
        proporciones << c->width();
        const double necesita = c->width() > 0 ? anchoDeFilas(c->index()) : 0;
        necesarios << necesita;
        conTitulos << (c->width() > 0 ? std::max(necesita, double(anchoDelTitulo(c->index()))) : 0.0);
        nombres << (c->alignment().testFlag(Qt::AlignRight) ? 0.0 : necesita);
    }
    const auto suma = [](const QVector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); };
    const QVector<double> minimos = suma(conTitulos) <= total   ? conTitulos
                                    : suma(necesarios) <= total ? necesarios
                                    : suma(nombres) <= total    ? nombres
                                                                : QVector<double>(visibles.size(), 0.0);
    // While every column's share holds what it shows, the shares stand as they are, the
    // last column taking what the rounding leaves.
    const double unidades = suma(proporciones);
    QVector<int> enteros;
    int resto = total;
    for (int k = 0; k < visibles.size(); ++k) {
        const int parte = k == visibles.size() - 1 ? std::max(0, resto)
                          : unidades > 0           ? int(proporciones[k] * total / unidades)
                                                   : 0;
        enteros << parte;
        resto -= parte;
    }
    bool caben = true;
    for (int k = 0; k < visibles.size(); ++k)
        caben = caben && enteros[k] >= minimos[k];
    if (caben)
        return enteros;
    const QVector<double> anchos = repartirAnchos(proporciones, minimos, total);
    // Whole pixels that add up to the view's width: each edge where its sum falls.
    enteros.clear();
    double borde = 0;
    int anterior = 0;
    for (double a : anchos) {
        borde += a;
        const int siguiente = int(std::lround(borde));
        enteros << std::max(0, siguiente - anterior);
        anterior = siguiente;
    }
    return enteros;
}

// The width the first rows of a column show, measured cell by cell: the view's own
// measure lays its rows out, which the widths must not do while they are set.
int ReportGrid::anchoDeFilas(int columna) const
{
    if (const auto medido = anchosMedidos_.constFind(columna); medido != anchosMedidos_.cend())
        return *medido;
    int ancho = 0;
    const int filas = std::min(modelo_->rowCount(), kFilasMedidas);
    for (int f = 0; f < filas; ++f)
        if (!modelo_->fila(f)->isGroupRow())  // a group's caption spans the whole row
            ancho = std::max(ancho, arbol_->sizeHintForIndex(modelo_->index(f, columna)).width());
    anchosMedidos_.insert(columna, ancho);
    return ancho;
}

// The width the column's caption, and its footer text, show whole in.
int ReportGrid::anchoDelTitulo(int columna) const
{
    return std::max(arbol_->header()->sectionSizeHint(columna), pie_->anchoDe(columna));
}

void ReportGrid::ajustarAnchos()
{
    if (ajustando_)
        return;
    ajustando_ = true;
    QHeaderView* cabecera = arbol_->header();
    QHeaderView* otra = resumen_->header();
    const QVector<Columna*> orden = datos_.columnsInDisplayOrder();
    QVector<Columna*> visibles;
    for (Columna* c : orden)
        if (c->isVisible())
            visibles << c;
    const QVector<int> anchos = anchosDeColumnas(visibles);
    for (int k = 0; k < visibles.size(); ++k)
        cabecera->resizeSection(visibles[k]->index(), anchos[k]);
    for (Columna* c : orden) {
        otra->moveSection(otra->visualIndex(c->index()), cabecera->visualIndex(c->index()));
        otra->setSectionHidden(c->index(), cabecera->isSectionHidden(c->index()));
        otra->resizeSection(c->index(), cabecera->sectionSize(c->index()));
    }
    ajustando_ = false;
    pie_->update();
}

void ReportGrid::ajustarResumen()
{
    const int filas = modeloResumen_->rowCount();
    resumen_->setVisible(filas > 0);
    if (filas > 0)
        resumen_->setFixedHeight(filas * resumen_->sizeHintForRow(0) + 2 * resumen_->frameWidth());
}

void ReportGrid::actualizarCaja()
{
    QStringList captions;
    for (const Columna* c : datos_.groupOrder())
        captions.append(c->caption());
    caja_->setColumnas(captions);
}

void ReportGrid::groupBy(Columna* columna)
{
    if (!columna || datos_.groupOrder().contains(columna))
        return;
    datos_.addGroupColumn(columna);
    populate();
    if (hayTotales_ && totales_.alAgrupar)
        scheduleGroupTotals();
}

void ReportGrid::agruparPorUsuario(Columna* columna)
{
    if (!columna || datos_.groupOrder().contains(columna))
        return;
    const std::shared_ptr<Columna> sujeta = datos_.columnaCompartida(columna->index());
    groupBy(columna);
    emit columnOrderChanged(columna, kAgregadaAlAgrupamiento);
}

void ReportGrid::desagruparPorUsuario(int posicion)
{
    Columna* columna = datos_.groupOrder().value(posicion);
    if (!columna)
        return;
    const std::shared_ptr<Columna> sujeta = datos_.columnaCompartida(columna->index());
    datos_.removeGroupColumn(columna);
    populate();
    if (hayTotales_ && totales_.alAgrupar)
        scheduleGroupTotals();
    emit columnOrderChanged(columna, kQuitadaDelAgrupamiento);
}

// The view's width sets the columns' widths; a header dragged onto the group-by box
// groups by its column.
bool ReportGrid::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == arbol_->viewport() && evento->type() == QEvent::Resize) {
        ajustarAnchos();
        return false;
    }
    QHeaderView* cabecera = arbol_->header();
    if (objeto != cabecera->viewport())
        return false;
    const auto* raton = dynamic_cast<QMouseEvent*>(evento);
    if (!raton)
        return false;
    const QPoint punto = raton->position().toPoint();
    switch (evento->type()) {
    case QEvent::MouseButtonPress: {
        const int i = cabecera->logicalIndexAt(punto);
        const int x = punto.x() - cabecera->sectionViewportPosition(i);
        const bool enAsa = i >= 0 && (x < kBordeAsa || x > cabecera->sectionSize(i) - kBordeAsa);
        columnaArrastrada_ = raton->button() == Qt::LeftButton && !enAsa ? i : -1;
        inicioArrastre_ = punto;
        arrastrando_ = false;
        return false;
    }
    case QEvent::MouseMove:
        if (columnaArrastrada_ >= 0 && caja_->isVisible() && (raton->buttons() & Qt::LeftButton)
            && (punto - inicioArrastre_).manhattanLength() >= QApplication::startDragDistance()) {
            if (!arrastrando_)
                cabecera->viewport()->setCursor(Qt::ClosedHandCursor);
            arrastrando_ = true;
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease: {
        const bool solto = std::exchange(arrastrando_, false);
        const int columna = std::exchange(columnaArrastrada_, -1);
        if (solto) {
            cabecera->viewport()->unsetCursor();
            const QPoint enCaja = caja_->mapFromGlobal(cabecera->viewport()->mapToGlobal(punto));
            if (caja_->rect().contains(enCaja))
                agruparPorUsuario(datos_.column(columna));
        }
        return false;
    }
    default:
        return false;
    }
}

}  // namespace forrax::ui
