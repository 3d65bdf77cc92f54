/*
 * Describes the columns of the ration grids and turns lines, rations and ingredients into the
 * cells that fill them. For the ingredient grid the conversion runs both ways: celdasLinea writes
 * a line into cells and lineaDesdeCeldas reads it back, so hidden columns, empty values and the
 * text of a quantity all carry part of the line's state. The two must therefore change together.
 * The list and the history share one set of columns, in which ration rows and ingredient rows use
 * the same positions for different things.
 */
#include "rations/GrillaRecetas.h"

#include "core/Formato.h"
#include "core/FormatoTipos.h"

namespace forrax::rations {

const QVector<ColumnaReceta>& columnasLineas()
{
    using namespace col_lineas;
    // Cod, Tipo, Orden and Fijo are hidden but needed: the first two give lineaDesdeCeldas the
    // feed, Orden holds the sort order and Fijo the check box.
    static const QVector<ColumnaReceta> columnas{
        {Cod, QStringLiteral("cod"), 0, false, true, false, false},
        {Alimento, QStringLiteral("Alimento"), 80, true, false, true, true, QStringLiteral("Sumatorias")},
        {KgMs, QStringLiteral("KgMS/Cab"), 50, true, true, true},
        {PorcMs, QStringLiteral("% MS"), 50, true, true},
        {KgTc, QStringLiteral("KgTC/Cab"), 50, true, true, true},
        {PorcTc, QStringLiteral("% TC"), 50, true, true},
        {Tipo, QStringLiteral("Tipo"), 0, false, false, false, false},
        {Ms, QStringLiteral("MS"), 30, false},
        {Quitar, QString(), 10},
        {Insertar, QString(), 10},
        {Orden, QStringLiteral("orden"), 10, true, false, false, false},
        {Fijo, QStringLiteral("Fijo"), 18, true, false, true, false},
    };
    return columnas;
}

const QVector<ColumnaReceta>& columnasLista()
{
    using namespace col_lista;
    // The footer texts name what an ingredient row shows in that column, so "KG MS" stands under
    // the date column, where celdasIngrediente puts the quantity.
    static const QVector<ColumnaReceta> columnas{
        {Id, QStringLiteral("ID"), 30, false, false, false, false},
        {Nombre, QStringLiteral("Nombre"), 100, true, false, false, true, QStringLiteral("Alimento")},
        {Fecha, QStringLiteral("Fecha Modificacion"), 60, true, false, false, true, QStringLiteral("KG MS")},
        {CalculaKgTc, QStringLiteral("Calcula KGTC"), 60, true, false, false, true, QStringLiteral("Kg TC")},
        {MsNominal, QStringLiteral("MS Nominal"), 60, true, true},
        {Precio, QStringLiteral("Precio/Kg/TC"), 60, true, true},
        {Borrar, QString(), 20, false},
        {Abrir, QString(), 20, false},
    };
    return columnas;
}

const QVector<ColumnaReceta>& columnasHistorial()
{
    static const QVector<ColumnaReceta> columnas = columnasLista().mid(0, col_lista::CantidadHistorial);
    return columnas;
}

QString dosDecimales(double valor)
{
    return core::formatoNumero(valor, 2);
}

QVector<Celda> celdasLinea(const LineaReceta& linea, int orden)
{
    using namespace col_lineas;
    QVector<Celda> c(Cantidad);
    const core::LineaRacion& l = linea.calculo;
    c[Orden] = {orden, QString::number(orden)};
    // A blank line leaves its other cells null, and reading them back gives id 0 and no "A", hence
    // a blank line again.
    if (!l.conAlimento && l.idAlimento == 0)
        return c;
    c[Cod] = {l.idAlimento, QString::number(l.idAlimento)};
    c[Alimento] = {linea.nombre, linea.nombre};
    c[Tipo] = {QStringLiteral("A"), QStringLiteral("A")};
    c[Ms] = {l.ms, dosDecimales(l.ms)};
    const auto numero = [](double v, const QString& tecleado = {}) {
        return Celda{v, tecleado.isEmpty() ? dosDecimales(v) : tecleado};
    };
    c[KgMs] = numero(l.kgMs, linea.kgMsTecleado);
    c[PorcMs] = numero(l.porcMs);
    // The two cells stay null when the line has no as-fed weight: that is how lineaDesdeCeldas
    // tells a missing weight from one of 0.
    if (linea.conKgTc) {
        c[KgTc] = numero(l.kgTc, linea.kgTcTecleado);
        c[PorcTc] = numero(l.porcTc);
    }
    return c;
}

LineaReceta lineaDesdeCeldas(const QVector<Celda>& c, bool fijo)
{
    using namespace col_lineas;
    const auto valor = [&c](int i) { return c.value(i).valor; };
    // A quantity whose text is not its number's own was typed so.
    const auto tecleado = [&c](int i) {
        // A quantity typed as 2.5 differs from its own text 2.50 and comes back as typed; typed as
        // 2.50 it comes back as not typed, and looks the same in the grid either way.
        const Celda& celda = c.value(i);
        return celda.valor.isNull() || celda.texto == dosDecimales(celda.valor.toDouble()) ? QString() : celda.texto;
    };
    LineaReceta l;
    l.calculo.idAlimento = valor(Cod).toLongLong();
    l.calculo.conAlimento = valor(Tipo).toString() == QStringLiteral("A");
    l.calculo.kgMs = valor(KgMs).toDouble();
    l.calculo.porcMs = valor(PorcMs).toDouble();
    l.calculo.kgTc = valor(KgTc).toDouble();
    l.calculo.porcTc = valor(PorcTc).toDouble();
    l.calculo.ms = valor(Ms).toDouble();
    l.nombre = valor(Alimento).toString();
    l.conKgTc = !valor(KgTc).isNull();
    l.fijo = fijo;
    l.kgMsTecleado = tecleado(KgMs);
    l.kgTcTecleado = tecleado(KgTc);
    return l;
}

QVector<QString> piesTotales(const core::TotalesRacion& t)
{
    return {core::formatoNumero(t.kgMs, 2) + QStringLiteral(" Kg"), QStringLiteral("% ") + core::formatoNumero(t.porcMs, 2),
            core::formatoNumero(t.kgTc, 2) + QStringLiteral(" Kg"), QStringLiteral("% ") + core::formatoNumero(t.porcTc, 2)};
}

QVector<QString> celdasReceta(const RecetaListada& r, bool conBotones)
{
    // The cells follow the positions of col_lista, so the mark added below falls on Borrar and the
    // empty text on Abrir.
    QVector<QString> c{QString::number(r.id), r.descripcion, core::formatoFecha(r.fecha),
                       r.calculaKgTc ? QStringLiteral("SI") : QStringLiteral("NO"), dosDecimales(r.nominal),
                       core::formatoPrecioKg(r.precioKgTc)};
    if (conBotones)
        c << QString::fromLatin1(kMarcaReceta) << QString();
    return c;
}

QVector<QString> celdasIngrediente(const FilaIngrediente& f, bool conBotones)
{
    QVector<QString> c{QString::number(f.idAlimento), f.nombre,       dosDecimales(f.cantidad),
                       dosDecimales(f.kgTc),          dosDecimales(f.ms), core::formatoPrecioKg(f.precio)};
    if (conBotones)
        c << QString() << QString();
    return c;
}

}  // namespace forrax::rations
