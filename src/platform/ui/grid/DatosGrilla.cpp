/*
 * Keeps a grid's columns, records and orders together and turns them into displayed rows on
 * demand. Adding, moving and clearing columns is announced by signals at once, while sort keys,
 * groups, filter and records only wait until populate() gathers them into a ReglasFilas and has
 * filas_ build the rows. Columns stay in collection order in columnas_, and posiciones_ lists
 * their indices from left to right, so a move leaves the indices themselves unchanged. vista()
 * reads the rows already built and does not populate first.
 */
#include "platform/ui/grid/DatosGrilla.h"

namespace forrax::ui {

namespace {

// A group row returns early with its caption, level and bold flag, since it has no record to
// dereference. In the Valores detail a record row fills its values alone.
FilaMostrada mostrar(const Fila& fila, DetalleVista detalle)
{
    FilaMostrada m;
    m.esGrupo = fila.isGroupRow();
    m.nivel = fila.depth();
    if (m.esGrupo) {
        m.caption = fila.groupCaption();
        m.negrita = true;
        return m;
    }
    const Registro& r = *fila.record();
    const int n = r.itemCount();
    m.valores.reserve(n);
    if (detalle == DetalleVista::Valores) {
        for (int i = 0; i < n; ++i)
            m.valores.append(r.item(i)->value());
        return m;
    }
    m.textos.reserve(n);
    m.negritas.reserve(n);
    m.fondos.reserve(n);
    m.colores.reserve(n);
    m.alineaciones.reserve(n);
    m.casillas.reserve(n);
    m.botones.reserve(n);
    for (int i = 0; i < n; ++i) {
        const Item& it = *r.item(i);
        m.valores.append(it.value());
        m.textos.append(it.text());
        m.negritas.append(it.isBold());
        m.negrita = m.negrita || it.isBold();
        m.fondos.append(it.backColor() ? qint64(*it.backColor()) : -1);
        m.colores.append(it.foreColor() ? qint64(*it.foreColor()) : -1);
        m.alineaciones.append(it.alignment().value_or(Qt::Alignment()));
        // -1 means no check box, 0 unticked and 1 ticked.
        m.casillas.append(it.hasCheckBox() ? qint8(it.isChecked()) : qint8(-1));
        m.botones.append(!it.buttons().isEmpty());
    }
    return m;
}

}  // namespace

DatosGrilla::DatosGrilla(QObject* parent) : QObject(parent) {}

DatosGrilla::~DatosGrilla()
{
    // Columns are shared, so one may outlive the grid through a caller's pointer; its back pointer
    // must not dangle.
    for (const auto& c : columnas_)
        c->dueno_ = nullptr;
}

Columna* DatosGrilla::addColumn(int itemIndex, const QString& caption, int width, bool resizable)
{
    // The index is the column's place in columnas_, taken before the insertion: with three columns
    // the new one gets 3, and it also goes last in the display order.
    const int index = columnCount();
    emit antesDeAgregarColumna(index);
    columnas_.push_back(std::make_shared<Columna>(this, index, itemIndex, caption, qMax(0, width), resizable));
    posiciones_.append(index);
    emit columnaAgregada(index);
    return columnas_.back().get();
}

Columna* DatosGrilla::column(int index) const
{
    return columnaCompartida(index).get();
}

std::shared_ptr<Columna> DatosGrilla::columnaCompartida(int index) const
{
    return index >= 0 && index < columnCount() ? columnas_[std::size_t(index)] : nullptr;
}

Columna* DatosGrilla::findColumn(const QString& caption) const
{
    for (const auto& c : columnas_)
        if (c->caption() == caption)
            return c.get();
    return nullptr;
}

QVector<Columna*> DatosGrilla::columnsInDisplayOrder() const
{
    QVector<Columna*> cols;
    for (int i : posiciones_)
        cols.append(columnas_[std::size_t(i)].get());
    return cols;
}

void DatosGrilla::clearColumns()
{
    const int n = columnCount();
    emit antesDeQuitarColumnas(n);
    // Cut loose before the lists drop them, because a column still held elsewhere would go on
    // passing for one of this grid's.
    for (const auto& c : columnas_)
        c->dueno_ = nullptr;
    columnas_.clear();
    posiciones_.clear();
    orden_.clear();
    grupos_.clear();
    arbol_.reset();
    emit columnasQuitadas();
}

void DatosGrilla::setTreeColumn(Columna* columna)
{
    arbol_ = compartida(columna);
    emit posicionesCambiadas();
}

void DatosGrilla::mover(Columna* columna, int posicion)
{
    // The index leaves the list first, so the bound is the shortened size: moving column 0 of [0,
    // 1, 2] to 5 leaves [1, 2], is held to 2 and ends as [1, 2, 0].
    posiciones_.removeOne(columna->index());
    posiciones_.insert(qBound(0, posicion, int(posiciones_.size())), columna->index());
    emit posicionesCambiadas();
}

// Turns a caller's raw pointer into the owning one, or null for a null or foreign column: the
// orders then skip it, and setTreeColumn ends with no tree column. The lookup relies on a column's
// index matching its place in columnas_.
std::shared_ptr<Columna> DatosGrilla::compartida(Columna* columna) const
{
    return columna && columna->dueno_ == this ? columnas_[std::size_t(columna->index())] : nullptr;
}

void DatosGrilla::clearRecords()
{
    registros_.clear();
    resumen_.clear();
}

void DatosGrilla::setFooterVisible(bool on)
{
    pieVisible_ = on;
    emit pieCambiado();
}

void DatosGrilla::addSortColumn(Columna* columna)
{
    if (auto c = compartida(columna))
        orden_.append({c, c->sortAscending()});
}

void DatosGrilla::addSortColumn(Columna* columna, bool ascending)
{
    if (columna)
        columna->setSortAscending(ascending);
    addSortColumn(columna);
}

QVector<Columna*> DatosGrilla::sortOrder() const
{
    QVector<Columna*> cols;
    for (const ClaveOrden& k : orden_)
        cols.append(k.columna.get());
    return cols;
}

void DatosGrilla::addGroupColumn(Columna* columna)
{
    if (auto c = compartida(columna)) {
        grupos_.append({c, c->sortAscending()});
        c->setVisible(false);
    }
}

void DatosGrilla::addGroupColumn(Columna* columna, bool ascending)
{
    if (columna)
        columna->setSortAscending(ascending);
    addGroupColumn(columna);
}

void DatosGrilla::removeGroupColumn(Columna* columna)
{
    // Comparing sizes keeps a column that was not grouped from being shown, and a null pointer,
    // which matches no key, from being used.
    const auto antes = grupos_.size();
    grupos_.removeIf([columna](const ClaveOrden& k) { return k.columna.get() == columna; });
    if (grupos_.size() != antes)
        columna->setVisible(true);
}

QVector<Columna*> DatosGrilla::groupOrder() const
{
    QVector<Columna*> cols;
    for (const ClaveOrden& k : grupos_)
        cols.append(k.columna.get());
    return cols;
}

void DatosGrilla::populate()
{
    ReglasFilas reglas;
    reglas.orden = orden_;
    reglas.grupos = grupos_;
    reglas.filtro = filtro_;
    reglas.resumenGrupo = resumenGrupo_;
    // Only visible columns are searched, so text in a grouped column does not match while
    // addGroupColumn keeps it hidden.
    if (!filtro_.isEmpty())
        for (const auto& c : columnas_)
            if (c->isVisible())
                reglas.itemsDelFiltro.append(c->itemIndex());
    filas_.construir(registros_, reglas);
    // Summary rows get empty rules: they are neither sorted, grouped nor filtered.
    filasResumen_.construir(resumen_, ReglasFilas());
}

void DatosGrilla::populateAppended(int primero)
{
    // The rules set now are tested here, and anexar tests those of the last populate. A filter
    // cleared since then passes here, yet anexar refuses, and the full populate brings the
    // filtered records back.
    if (!orden_.isEmpty() || !grupos_.isEmpty() || !filtro_.isEmpty() || !filas_.anexar(registros_, primero))
        populate();
}

Item* DatosGrilla::itemEn(const Fila* fila, const Columna* columna) const
{
    return fila && columna && fila->record() ? fila->record()->item(columna->itemIndex()) : nullptr;
}

bool DatosGrilla::esEditable(const Fila* fila, const Columna* columna) const
{
    if (!permiteEditar_)  // asked for every row a view lays out
        return false;
    const Item* it = itemEn(fila, columna);
    // The item's own setting, if it has one, wins over the column's.
    return it && it->editableOverride().value_or(columna->isEditable());
}

// permiteEditar_ plays no part here, so boxes can be ticked in a grid closed to text edits.
bool DatosGrilla::esMarcable(const Fila* fila, const Columna* columna) const
{
    const Item* it = itemEn(fila, columna);
    return it && it->hasCheckBox() && it->editableOverride().value_or(columna->isEditable());
}

VistaGrilla DatosGrilla::vista(DetalleVista detalle) const
{
    VistaGrilla v;
    for (const auto& c : columnas_) {
        ColumnaMostrada m;
        m.caption = c->caption();
        m.itemIndex = c->itemIndex();
        m.ancho = c->width();
        m.alineacion = c->alignment();
        m.visible = c->isVisible();
        // Columns come in collection order and carry their display place: with posiciones_ [2, 0,
        // 1], column 0 gets 1.
        m.posicion = posicionDe(c.get());
        m.alineacionCabecera = c->headerAlignment();
        m.alineacionPie = c->footerAlignment();
        v.columnas.append(m);
        if (pieVisible_)
            v.pie.append(c->footerText());
    }
    v.filas.reserve(filas_.count());
    for (int i = 0; i < filas_.count(); ++i)
        v.filas.append(mostrar(*filas_.at(i), detalle));
    for (int i = 0; i < filasResumen_.count(); ++i)
        v.resumen.append(mostrar(*filasResumen_.at(i), detalle));
    return v;
}

}  // namespace forrax::ui
