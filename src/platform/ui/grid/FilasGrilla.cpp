/*
 * Builds the tree of rows from records and rules and keeps mostradas_, the flat list of the rows
 * on show. construir() makes a new tree, carrying selection and current row over from the old one,
 * and aplanar() flattens it; anexar() and expandir() change only the stretch affected. raices_
 * owns the rows, while mostradas_ holds bare pointers whose place must equal each row's indice_,
 * so insertions and removals renumber what follows. These changes run between a signal before and
 * one after, which listeners can rely on to follow the list.
 */
#include "platform/ui/grid/FilasGrilla.h"

#include <algorithm>
#include <functional>

#include <QCollator>
#include <QHash>

#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/ListaRegistros.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ValorCelda.h"

namespace forrax::ui {

namespace {

const QVariant kNulo;

const QVariant& valorEn(const Registro& r, int item)
{
    const Item* it = r.item(item);
    return it ? it->value() : kNulo;
}

// True when one of the filtered items holds the text or when a visible child matches, at whatever
// depth, so a parent stays for the sake of a match below it.
bool contiene(const Registro& r, const ReglasFilas& reglas)
{
    for (int i : reglas.itemsDelFiltro) {
        const Item* it = r.item(i);
        if (it && it->text().contains(reglas.filtro, Qt::CaseInsensitive))
            return true;
    }
    if (const ListaRegistros* hijos = r.childrenIfAny()) {
        for (const auto& h : hijos->todos())
            if (h->isVisible() && contiene(*h, reglas))
                return true;
    }
    return false;
}

}  // namespace

// State of one build: the rules, and what was selected or current in the old rows, records by
// address and groups by path. nuevoActual receives the new row that takes over as current.
struct FilasGrilla::Contexto {
    // Names compare without regard to case.
    explicit Contexto(const ReglasFilas& r) : reglas(r) { collator.setCaseSensitivity(Qt::CaseInsensitive); }

    const ReglasFilas& reglas;
    QCollator collator;
    QSet<const Registro*> registrosElegidos;
    QSet<QString> gruposElegidos;
    const Registro* registroActual = nullptr;
    QString grupoActual;
    std::shared_ptr<Fila> nuevoActual;

    void ordenar(std::vector<std::shared_ptr<Registro>>& registros) const
    {
        if (reglas.orden.isEmpty())
            return;
        // The first key that tells two records apart decides, in its own direction. With no
        // difference the answer is false both ways, and the stable sort keeps the order the
        // records came in.
        std::stable_sort(registros.begin(), registros.end(), [this](const auto& a, const auto& b) {
            for (const ClaveOrden& k : reglas.orden) {
                const int item = k.columna->itemIndex();
                const int c = ValorCelda::comparar(valorEn(*a, item), valorEn(*b, item), collator);
                if (c != 0)
                    return k.ascendente ? c < 0 : c > 0;
            }
            return false;
        });
    }
};

FilasGrilla::FilasGrilla(QObject* parent) : QObject(parent) {}

void FilasGrilla::recorrer(const std::vector<std::shared_ptr<Fila>>& filas, const std::function<void(Fila&)>& f)
{
    for (const auto& fila : filas) {
        f(*fila);
        recorrer(fila->hijos_, f);
    }
}

FilasGrilla::~FilasGrilla()
{
    retirar();
}

void FilasGrilla::construir(const ListaRegistros& registros, const ReglasFilas& reglas)
{
    // Kept because expandir and anexar build later rows by the rules of this populate; ctx refers
    // to the copy.
    reglas_ = reglas;
    Contexto ctx(reglas_);
    // The whole tree is walked, so a selection under a collapsed row survives too.
    recorrer(raices_, [&ctx](Fila& f) {
        if (!f.seleccionada_)
            return;
        if (f.registro_)
            ctx.registrosElegidos.insert(f.registro_.get());
        else
            ctx.gruposElegidos.insert(f.ruta_);
    });
    if (actual_) {
        ctx.registroActual = actual_->registro_.get();
        ctx.grupoActual = actual_->ruta_;
    }

    std::vector<std::shared_ptr<Registro>> arriba;
    arriba.reserve(registros.todos().size());
    // The filter decides on top-level records only; a kept record brings its visible children,
    // matching or not.
    for (const auto& r : registros.todos())
        if (r->isVisible() && (reglas.filtro.isEmpty() || contiene(*r, reglas)))
            arriba.push_back(r);
    ctx.ordenar(arriba);
    // Whatever the order, a group's total closes its group.
    std::stable_partition(arriba.begin(), arriba.end(), [](const auto& r) { return !r->isGroupTotal(); });

    std::vector<std::shared_ptr<Fila>> nuevas;
    nuevas.reserve(arriba.size());
    agrupar(arriba, 0, nullptr, QString(), 0, nuevas, ctx);

    emit antesDeReconstruir();
    retirar();
    // viejas keeps the replaced rows alive until this method returns, past the final signal, so a
    // handler may still touch an old row.
    const std::vector<std::shared_ptr<Fila>> viejas = std::exchange(raices_, std::move(nuevas));
    actual_ = ctx.nuevoActual;
    aplanar();
    emit reconstruidas();
}

bool FilasGrilla::anexar(const ListaRegistros& registros, int primero)
{
    // The rules of the last populate are tested: with sorting, groups or a filter a new record may
    // belong elsewhere or nowhere, and false tells the caller to rebuild.
    if (!reglas_.orden.isEmpty() || !reglas_.grupos.isEmpty() || !reglas_.filtro.isEmpty())
        return false;
    Contexto ctx(reglas_);
    std::vector<Fila*> nuevas;
    // primero counts hidden records as well. A negative value starts at 0, and one past the end
    // adds nothing.
    for (int i = std::max(0, primero); i < registros.count(); ++i) {
        const std::shared_ptr<Registro>& r = registros.todos()[std::size_t(i)];
        if (!r->isVisible())
            continue;
        raices_.push_back(filaDe(r, nullptr, 0, ctx));
        agregarMostrada(raices_.back().get(), nuevas);
    }
    if (nuevas.empty())
        return true;
    // With 10 rows shown and 3 new ones the signal carries (10, 3), and the new rows are numbered
    // 10 to 12. Children of expanded records count among the new ones.
    const int primera = count();
    emit antesDeInsertar(primera, int(nuevas.size()));
    mostradas_.insert(mostradas_.end(), nuevas.begin(), nuevas.end());
    renumerarDesde(primera);
    emit insertadas();
    return true;
}

void FilasGrilla::agrupar(const std::vector<std::shared_ptr<Registro>>& registros, int nivelGrupo,
                          const std::shared_ptr<Fila>& padre, const QString& ruta, int nivel,
                          std::vector<std::shared_ptr<Fila>>& destino, Contexto& ctx)
{
    // Each call handles one grouping level and recurses into its groups; past the last level the
    // records become rows.
    if (nivelGrupo >= ctx.reglas.grupos.size()) {
        for (const auto& r : registros)
            destino.push_back(filaDe(r, padre, nivel, ctx));
        return;
    }
    struct Cubeta {
        QVariant clave;
        QString ruta;
        std::vector<std::shared_ptr<Registro>> registros;
    };
    const ClaveOrden& grupo = ctx.reglas.grupos[nivelGrupo];
    const int item = grupo.columna->itemIndex();
    // A group's path adds a separator, the column index and the key at each level: key A of column
    // 2 at the top gives the separator and 2=A. The outer path in front keeps equal keys under
    // different groups apart.
    const QString prefijo = ruta + QChar(0x1f) + QString::number(grupo.columna->index()) + QLatin1Char('=');
    std::vector<Cubeta> cubetas;
    // Maps a key to a position, not a pointer, since cubetas may move its elements as it grows.
    // The sort below makes the positions stale, so the map serves only while filling.
    QHash<QString, std::size_t> porClave;
    for (const auto& r : registros) {
        const QVariant& v = valorEn(*r, item);
        const QString clave = ValorCelda::claveGrupo(v);
        auto it = porClave.find(clave);
        if (it == porClave.end()) {
            it = porClave.insert(clave, cubetas.size());
            cubetas.push_back({v, prefijo + clave, {}});
        }
        cubetas[*it].registros.push_back(r);
    }
    std::stable_sort(cubetas.begin(), cubetas.end(), [&](const Cubeta& a, const Cubeta& b) {
        const int c = ValorCelda::comparar(a.clave, b.clave, ctx.collator);
        return grupo.ascendente ? c < 0 : c > 0;
    });
    for (Cubeta& c : cubetas) {
        auto fila = std::make_shared<Fila>();
        fila->dueno_ = this;
        fila->columnaGrupo_ = grupo.columna;
        fila->clave_ = c.clave;
        fila->caption_ = grupo.columna->caption() + QStringLiteral(": ") + ValorCelda::texto(c.clave);
        if (ctx.reglas.resumenGrupo) {
            QVector<const Registro*> delGrupo;
            delGrupo.reserve(qsizetype(c.registros.size()));
            // Totals are left out of the summary: for three records and their total, resumenGrupo
            // receives three.
            for (const auto& r : c.registros)
                if (!r->isGroupTotal())
                    delGrupo.append(r.get());
            const QString resumen = ctx.reglas.resumenGrupo(delGrupo);
            if (!resumen.isEmpty())
                fila->caption_ += QStringLiteral("  ") + resumen;
        }
        fila->ruta_ = c.ruta;
        fila->padre_ = padre;
        fila->nivel_ = nivel;
        // Groups start open; only the collapsed paths are remembered from one populate to the
        // next.
        fila->expandida_ = !gruposPlegados_.contains(c.ruta);
        fila->seleccionada_ = ctx.gruposElegidos.contains(c.ruta);
        if (ctx.registroActual == nullptr && !ctx.grupoActual.isEmpty() && ctx.grupoActual == c.ruta)
            ctx.nuevoActual = fila;
        agrupar(c.registros, nivelGrupo + 1, fila, c.ruta, nivel + 1, fila->hijos_, ctx);
        destino.push_back(std::move(fila));
    }
}

// Builds the row and, through agregarHijos, its whole subtree even when collapsed, so that
// expanding it later needs only the flat list changed. Expansion comes from the record, selection
// and current row from ctx.
std::shared_ptr<Fila> FilasGrilla::filaDe(const std::shared_ptr<Registro>& registro, const std::shared_ptr<Fila>& padre,
                                          int nivel, Contexto& ctx)
{
    auto fila = std::make_shared<Fila>();
    fila->dueno_ = this;
    fila->registro_ = registro;
    fila->padre_ = padre;
    fila->nivel_ = nivel;
    fila->expandida_ = registro->isExpanded();
    fila->seleccionada_ = !ctx.registrosElegidos.isEmpty() && ctx.registrosElegidos.contains(registro.get());
    if (ctx.registroActual == registro.get())
        ctx.nuevoActual = fila;
    agregarHijos(fila, ctx);
    return fila;
}

void FilasGrilla::agregarHijos(const std::shared_ptr<Fila>& fila, Contexto& ctx)
{
    const ListaRegistros* hijos = fila->registro_->childrenIfAny();
    if (!hijos)
        return;
    std::vector<std::shared_ptr<Registro>> visibles;
    for (const auto& h : hijos->todos())
        if (h->isVisible())
            visibles.push_back(h);
    ctx.ordenar(visibles);
    fila->hijos_.reserve(visibles.size());
    for (const auto& h : visibles)
        fila->hijos_.push_back(filaDe(h, fila, fila->nivel_ + 1, ctx));
}

void FilasGrilla::aplanar()
{
    mostradas_.clear();
    mostradas_.reserve(raices_.size());
    for (const auto& r : raices_)
        agregarMostrada(r.get(), mostradas_);
    renumerarDesde(0);
}

void FilasGrilla::agregarMostrada(Fila* fila, std::vector<Fila*>& destino) const
{
    destino.push_back(fila);
    // Rows below a collapsed one are left out of the list, though they stay in the tree.
    if (fila->expandida_)
        for (const auto& h : fila->hijos_)
            agregarMostrada(h.get(), destino);
}

void FilasGrilla::renumerarDesde(int posicion)
{
    for (int i = posicion; i < count(); ++i)
        mostradas_[std::size_t(i)]->indice_ = i;
}

// Rows of the list being replaced keep their records but no longer answer to it.
void FilasGrilla::retirar()
{
    recorrer(raices_, [](Fila& f) {
        f.dueno_ = nullptr;
        f.indice_ = -1;
    });
    mostradas_.clear();
}

std::shared_ptr<Fila> FilasGrilla::compartida(int i) const
{
    Fila* f = at(i);
    return f ? f->shared_from_this() : nullptr;
}

QVector<std::shared_ptr<Fila>> FilasGrilla::todas() const
{
    QVector<std::shared_ptr<Fila>> filas;
    filas.reserve(count());
    for (Fila* f : mostradas_)
        filas.append(f->shared_from_this());
    return filas;
}

// A selected row inside a collapsed one keeps its flag but is not returned.
QVector<std::shared_ptr<Fila>> FilasGrilla::seleccionadas() const
{
    QVector<std::shared_ptr<Fila>> filas;
    for (Fila* f : mostradas_)
        if (f->seleccionada_)
            filas.append(f->shared_from_this());
    return filas;
}

void FilasGrilla::limpiarSeleccion()
{
    recorrer(raices_, [](Fila& f) { f.seleccionada_ = false; });
    emit seleccionLimpiada();
}

void FilasGrilla::fijarActual(Fila* fila)
{
    // A row from a replaced list has no owner and is ignored.
    if (fila && fila->dueno_ != this)
        return;
    actual_ = fila ? fila->shared_from_this() : nullptr;
    emit actualFijada(fila ? fila->indice_ : -1);
}

void FilasGrilla::marcarSeleccion(int indice, bool seleccionada)
{
    if (Fila* f = at(indice))
        f->seleccionada_ = seleccionada;
}

void FilasGrilla::marcarActual(int indice)
{
    actual_ = compartida(indice);
}

void FilasGrilla::seleccionar(Fila* fila, bool seleccionada)
{
    fila->seleccionada_ = seleccionada;
    if (fila->indice_ >= 0)
        emit seleccionFijada(fila->indice_, seleccionada);
}

void FilasGrilla::expandir(Fila* fila, bool expandir)
{
    if (fila->expandida_ == expandir)
        return;
    if (expandir && fila->registro_ && fila->registro_->childrenPending()) {
        // Asked once: a handler that fails leaves the record without children.
        fila->registro_->setChildrenPending(false);
        // The handler may populate and drop the last other reference to this row, which is still
        // read right after the signal.
        const std::shared_ptr<Fila> sujeta = fila->shared_from_this();
        emit hijosPedidos(fila->registro_.get());
        if (fila->dueno_ != this || fila->expandida_)  // the handler rebuilt or expanded the rows
            return;
        Contexto ctx(reglas_);
        fila->hijos_.clear();
        agregarHijos(sujeta, ctx);
    }
    fila->expandida_ = expandir;
    // The state is also stored outside the row, in the record or in gruposPlegados_, because the
    // next populate makes new rows from it.
    if (fila->registro_)
        fila->registro_->setExpanded(expandir);
    else if (expandir)
        gruposPlegados_.remove(fila->ruta_);
    else
        gruposPlegados_.insert(fila->ruta_);
    // With the row itself not displayed, or without children, the flat list stays as it is.
    if (fila->indice_ < 0 || fila->hijos_.empty())
        return;

    const int primera = fila->indice_ + 1;
    if (expandir) {
        std::vector<Fila*> nuevas;
        for (const auto& h : fila->hijos_)
            agregarMostrada(h.get(), nuevas);
        emit antesDeInsertar(primera, int(nuevas.size()));
        mostradas_.insert(mostradas_.begin() + primera, nuevas.begin(), nuevas.end());
        renumerarDesde(primera);
        emit insertadas();
    } else {
        // The shown descendants are the run of deeper rows that follows. With row 4 at level 0 and
        // levels 1, 2, 1, 0 after it, ultima stops at 8 and three rows go.
        int ultima = primera;
        while (ultima < count() && mostradas_[std::size_t(ultima)]->nivel_ > fila->nivel_)
            ++ultima;
        emit antesDeQuitar(primera, ultima - primera);
        for (int i = primera; i < ultima; ++i)
            mostradas_[std::size_t(i)]->indice_ = -1;
        mostradas_.erase(mostradas_.begin() + primera, mostradas_.begin() + ultima);
        renumerarDesde(primera);
        emit quitadas();
    }
}

}  // namespace forrax::ui
