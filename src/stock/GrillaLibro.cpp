/*
 * Describes the stock ledger's columns and turns each ledger row into cells that pair a raw value
 * with its display text. The same porAlimento flag must go to columnasLibro and celdasLibro,
 * because item 7 is the balance in the one-feed view and the amount in the view of all feeds.
 */
#include "stock/GrillaLibro.h"

#include <QDate>
#include <QTime>

#include "core/Formato.h"
#include "core/FormatoTipos.h"

namespace forrax::stock {

namespace {

// An invalid value gives an empty cell, while a zero is a real quantity and is formatted.
Celda kilos(const QVariant& valor)
{
    if (!valor.isValid())
        return {};
    return {valor, core::Format(valor.toDouble(), QStringLiteral("#,##0"))};
}

Celda importe(const QVariant& valor)
{
    if (!valor.isValid())
        return {};
    return {valor, core::formatoPesos(valor.toDouble())};
}

// The column may hold a date or a time of day, so the text follows the type stored in the variant;
// other types are shown as their plain string.
Celda fecha(const QVariant& valor)
{
    if (valor.typeId() == QMetaType::QDate)
        return {valor, core::formatoFecha(valor.toDate())};
    if (valor.typeId() == QMetaType::QTime)
        return {valor, valor.toTime().toString(QStringLiteral("HH:mm"))};
    return {valor, valor.toString()};
}

}  // namespace

QVector<ColumnaLibro> columnasLibro(bool porAlimento)
{
    QVector<ColumnaLibro> c{{col_libro::Id, QStringLiteral("Id"), 40, false, false},
                            {col_libro::Tipo, QStringLiteral("Tipo"), 60},
                            {col_libro::Fecha, QStringLiteral("Fecha"), 40},
                            {col_libro::Numero, QStringLiteral("Numreo"), 60},
                            {col_libro::Descripcion, QStringLiteral("Descripcion"), 60},
                            {col_libro::Ingreso, QStringLiteral("Ingreso Kg"), 40, true},
                            {col_libro::Egreso, QStringLiteral("Egreso Kg"), 40, true}};
    // One feed gives nine columns, with the balance as item 7 and the amount as item 8; all feeds
    // give eight, with the amount as item 7.
    if (porAlimento)
        c.append({{col_libro::Saldo, QStringLiteral("Saldo "), 40, true}, {col_libro::ImporteUno, QStringLiteral("Importe $"), 40, true}});
    else
        c.append({col_libro::ImporteTodos, QStringLiteral("Importe $"), 40, true});
    return c;
}

QVector<Celda> celdasLibro(const FilaLibro& f, bool porAlimento)
{
    // Sized from the last item of the view, 9 or 8 cells, so each col_libro constant of that view
    // is a valid index.
    QVector<Celda> c(porAlimento ? col_libro::ImporteUno + 1 : col_libro::ImporteTodos + 1);
    // The previous-balance row is no stored movement, so it carries no id.
    c[col_libro::Id] = f.tipo == TipoFila::SaldoAnterior ? Celda{} : Celda{f.id, QString::number(f.id)};
    c[col_libro::Tipo] = {f.tipoTexto, f.tipoTexto};
    c[col_libro::Fecha] = fecha(f.fecha);
    c[col_libro::Numero] = {f.numero, f.numero};
    c[col_libro::Descripcion] = {f.descripcion, f.descripcion};
    c[col_libro::Ingreso] = kilos(f.ingreso);
    c[col_libro::Egreso] = kilos(f.egreso);
    if (porAlimento) {
        // A row without a balance leaves the cell blank.
        if (f.saldo)
            c[col_libro::Saldo] = kilos(*f.saldo);
        c[col_libro::ImporteUno] = importe(f.importe);
    } else {
        c[col_libro::ImporteTodos] = importe(f.importe);
    }
    return c;
}

QString pieKilos(double kilos)
{
    // Same pattern as the kilo cells, so the footers line up with the figures above them.
    return core::Format(kilos, QStringLiteral("#,##0"));
}

}  // namespace forrax::stock
