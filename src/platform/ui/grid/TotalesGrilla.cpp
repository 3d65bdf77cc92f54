#include "platform/ui/grid/TotalesGrilla.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include "platform/base/TiposNumericos.h"
#include "platform/ui/grid/DatosGrilla.h"
#include "platform/ui/grid/Fila.h"

namespace forrax::ui {

namespace {

// The number a stored value adds; none for a missing value, an empty or non-numeric
// text, a date, which are skipped and not counted.
std::optional<double> numeroDe(const QVariant& valor, const NumerosTotales& numeros)
{
    if (!valor.isValid() || valor.isNull())
        return std::nullopt;
    if (esTipoNumerico(valor.typeId()))
        return valor.toDouble();
    if (valor.typeId() != QMetaType::QString || !numeros.leer)
        return std::nullopt;
    const QString texto = valor.toString().trimmed();
    return texto.isEmpty() ? std::nullopt : numeros.leer(texto);
}

QVector<int> itemsMarcados(const ReglasTotales& reglas)
{
    QVector<int> items;
    for (int i = 0; i < reglas.marcas.size(); ++i)
        if (reglas.marcas[i] != Marca::Ninguna)
            items.append(i);
    return items;
}

void acumular(const Registro& r, const QVector<int>& marcados, const NumerosTotales& numeros,
              QVector<Acumulado>& items)
{
    for (const int i : marcados) {
        const Item* it = r.item(i);
        if (const std::optional<double> n = it ? numeroDe(it->value(), numeros) : std::nullopt) {
            items[i].suma += *n;
            ++items[i].cantidad;
        }
    }
}

// The total of an item as it shows: its sum, or its average when there is one.
std::optional<double> totalDe(Marca marca, const Acumulado& a)
{
    return marca == Marca::Suma ? std::optional<double>(a.suma) : a.promedio();
}

// The column that shows an item; none when no column does.
Columna* columnaDe(const DatosGrilla& datos, int item)
{
    for (int i = 0; i < datos.columnCount(); ++i)
        if (datos.column(i)->itemIndex() == item)
            return datos.column(i);
    return nullptr;
}

// Works out the calculated items of a total row whose numbers by item are `fila`, and
// hands each one's number to `poner`.
void calcular(const ReglasTotales& reglas, QVector<std::optional<double>> fila,
              const std::function<void(int item, std::optional<double>)>& poner)
{
    for (const ReglasTotales::Calculado& c : reglas.calculados) {
        if (fila.size() <= c.item)
            fila.resize(c.item + 1);
        fila[c.item].reset();
    }
    for (const ReglasTotales::Calculado& c : reglas.calculados) {
        fila[c.item] = c.valor(fila);
        poner(c.item, fila[c.item]);
    }
}

// Works out the calculated items of a group's total row from that row's values; the
// row's texts are read only when there are any to work out.
void calcularEnFila(Registro& total, const ReglasTotales& reglas)
{
    if (reglas.calculados.isEmpty())
        return;
    QVector<std::optional<double>> numeros;
    for (int i = 0; i < total.itemCount(); ++i)
        numeros << numeroDe(total.item(i)->value(), reglas.numeros);
    calcular(reglas, numeros, [&](int item, std::optional<double> n) {
        while (total.itemCount() <= item)
            total.addItem();
        total.item(item)->setValue(n ? QVariant(*n) : QVariant());
        total.item(item)->setCaption(n ? reglas.texto(item, *n) : QString());
    });
}

struct Pasada {
    DatosGrilla& datos;
    const ReglasTotales& reglas;
    QVector<int> marcados;
    int items = 0;     // the cells of a total row
    int etiqueta = 0;  // where "TOTAL GRUPAL" goes; -1 for nowhere
    int totales = 0;

    void recorrer(const Fila& fila);
    void escribir(const GrupoTotalizado& g, Registro& total) const;
};

void Pasada::recorrer(const Fila& fila)
{
    if (!fila.isGroupRow())
        return;
    const QVector<Fila*> hijas = fila.childRows();
    if (!hijas.isEmpty() && hijas.first()->isGroupRow()) {
        // An outer group gets no total of its own; each innermost one does.
        for (const Fila* hija : hijas)
            recorrer(*hija);
        return;
    }
    GrupoTotalizado g;
    g.grupo = &fila;
    g.items.resize(reglas.marcas.size());
    for (const Fila* hija : hijas) {
        const Registro* r = hija->record();
        if (r->isGroupTotal() && r->index() >= 0)
            return;  // the group has its total already
        if (r->isGroupTotal())
            continue;  // taken out of the grid already, still among the rows as built
        acumular(*r, marcados, reglas.numeros, g.items);
        g.primero = g.primero ? g.primero : r;
        g.ultimo = r;
        ++g.filas;
    }
    if (g.filas == 0)
        return;
    Registro& total = *datos.records().add();
    if (reglas.escribir)
        reglas.escribir(g, total);
    else
        escribir(g, total);
    // The group's keys file the total under its group, whatever else it holds; they
    // show nothing, as the group row shows them already.
    for (const Fila* f = &fila; f; f = f->parentRow()) {
        const int item = f->groupColumn()->itemIndex();
        while (total.itemCount() <= item)
            total.addItem();
        total.item(item)->setValue(f->groupKey());
        total.item(item)->setCaption({});
    }
    calcularEnFila(total, reglas);
    for (int i = 0; i < total.itemCount(); ++i) {
        total.item(i)->setBold(true);
        total.item(i)->setForeColor(0);
    }
    total.setGroupTotal(true);
    ++totales;
}

// The marks' total row: the label, each marked item's sum or average and, where the
// label sits in the first item, the group's other values typed back from their text
// (only the first item's when the label sits in the second). Repeated values show
// nothing. A label in a marked first item hides its total; a marked second item keeps
// its total and the row then has no label.
void Pasada::escribir(const GrupoTotalizado& g, Registro& total) const
{
    for (int i = 0; i < items; ++i) {
        Item& celda = *total.addItem();
        const Marca marca = reglas.marca(i);
        if (i == etiqueta && (etiqueta == 0 || marca == Marca::Ninguna)) {
            celda.setValue(kTotalGrupal);
        } else if (marca != Marca::Ninguna) {
            const std::optional<double> t = totalDe(marca, g.items[i]);
            celda.setValue(t ? QVariant(*t) : QVariant());
            celda.setCaption(t ? reglas.texto(i, *t) : QString());
        } else {
            const Item* ultimo = g.ultimo->item(i);
            const QVariant valor = ultimo ? ultimo->value() : QVariant();
            celda.setValue(etiqueta == 0 || i == 0 ? valorRepetido(valor) : valor);
            celda.setCaption({});
        }
    }
}

}  // namespace

Marca marcaDe(const QString& caption)
{
    if (caption.contains(QLatin1Char('\'')))
        return Marca::Suma;
    return caption.contains(QLatin1Char('^')) ? Marca::Promedio : Marca::Ninguna;
}

std::optional<double> Acumulado::promedio() const
{
    return cantidad > 0 ? std::optional<double>(suma / cantidad) : std::nullopt;
}

QString ReglasTotales::texto(int item, double total) const
{
    if (mostrarEn)
        return mostrarEn(item, total);
    return numeros.mostrar ? numeros.mostrar(total) : QString();
}

ReglasTotales ReglasTotales::dePorCaptions(const QStringList& captions, NumerosTotales numeros)
{
    ReglasTotales r;
    for (const QString& c : captions)
        r.marcas.append(marcaDe(c));
    r.numeros = std::move(numeros);
    return r;
}

QVariant valorRepetido(const QVariant& valor)
{
    if (valor.typeId() != QMetaType::QString)
        return valor;
    const QString texto = valor.toString().trimmed();
    if (texto.contains(QLatin1Char('/')) || texto.contains(QLatin1Char(':'))) {
        for (const char* formato : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "d/M/yyyy"}) {
            const QDateTime dt = QDateTime::fromString(texto, QString::fromLatin1(formato));
            if (dt.isValid())
                return dt;
        }
        for (const char* formato : {"HH:mm:ss", "HH:mm", "H:mm"}) {
            const QTime t = QTime::fromString(texto, QString::fromLatin1(formato));
            if (t.isValid())
                return t;
        }
        return valor;  // no date after all: it stays text
    }
    static const QRegularExpression kNumero(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+))"));
    const QRegularExpressionMatch m = kNumero.match(texto);
    const double n = m.hasMatch() ? m.captured(0).toDouble() : 0;
    return n >= 1 ? QVariant(n) : valor;
}

int itemEtiqueta(int itemAgrupado)
{
    return itemAgrupado == 0 ? 1 : 0;
}

namespace TotalesGrilla {

QVector<Acumulado> general(const DatosGrilla& datos, const ReglasTotales& reglas)
{
    const QVector<int> marcados = itemsMarcados(reglas);
    QVector<Acumulado> items(reglas.marcas.size());
    for (const auto& r : datos.records().todos())
        if (!r->isGroupTotal())
            acumular(*r, marcados, reglas.numeros, items);
    return items;
}

void escribirPie(DatosGrilla& datos, const ReglasTotales& reglas)
{
    const QVector<Acumulado> items = general(datos, reglas);
    // The label goes under the first column that shows: a column the rows are grouped by
    // shows no cells, and its footer would print nowhere.
    const QVector<Columna*> agrupadas = datos.groupOrder();
    Columna* etiqueta = nullptr;
    for (int i = 0; i < datos.columnCount(); ++i) {
        Columna* c = datos.column(i);
        if (!etiqueta && c->isVisible() && c->width() > 0 && !agrupadas.contains(c))
            etiqueta = c;
        else if (c->footerText() == kTotalGeneral)
            c->setFooterText(QString());
    }
    if (!etiqueta)
        etiqueta = datos.column(0);
    if (etiqueta)
        etiqueta->setFooterText(kTotalGeneral);
    const auto mostrar = [&](Columna* c, std::optional<double> t) {
        c->setFooterText(t ? reglas.texto(c->itemIndex(), *t) : QString());
        c->setFooterAlignment(Qt::AlignRight);
    };
    QVector<std::optional<double>> totales(items.size());
    for (int i = 0; i < items.size(); ++i)
        if (const Marca marca = reglas.marca(i); marca == Marca::Promedio && reglas.divisoresPie.contains(i))
            totales[i] = items[i].cantidad > 0 ? std::optional<double>(items[i].suma / reglas.divisoresPie.value(i)) : std::nullopt;
        else if (marca != Marca::Ninguna)
            totales[i] = totalDe(marca, items[i]);
    for (int i = 0; i < datos.columnCount(); ++i) {
        Columna* c = datos.column(i);
        if (reglas.marca(c->itemIndex()) != Marca::Ninguna)
            mostrar(c, totales[c->itemIndex()]);
    }
    calcular(reglas, totales, [&](int item, std::optional<double> t) {
        if (Columna* c = columnaDe(datos, item))
            mostrar(c, t);
    });
}

void quitar(DatosGrilla& datos)
{
    datos.records().removeIf([](const Registro& r) { return r.isGroupTotal(); });
}

int agregar(DatosGrilla& datos, const ReglasTotales& reglas)
{
    const QVector<Columna*> grupos = datos.groupOrder();
    if (grupos.isEmpty())
        return 0;
    Pasada p{datos, reglas, itemsMarcados(reglas)};
    p.items = int(reglas.marcas.size());
    for (int i = 0; i < datos.columnCount(); ++i)
        p.items = qMax(p.items, datos.column(i)->itemIndex() + 1);
    p.etiqueta = itemEtiqueta(grupos.last()->itemIndex());
    if (Columna* c = columnaDe(datos, p.etiqueta); !c || grupos.contains(c)) {
        // The label's own item holds a group key: it goes to the first plain column shown.
        p.etiqueta = -1;
        for (const Columna* c : datos.columnsInDisplayOrder())
            if (c->isVisible() && reglas.marca(c->itemIndex()) == Marca::Ninguna) {
                p.etiqueta = c->itemIndex();
                break;
            }
    }
    for (const auto& raiz : datos.filas().raices())
        p.recorrer(*raiz);
    return p.totales;
}

}  // namespace TotalesGrilla

}  // namespace forrax::ui
