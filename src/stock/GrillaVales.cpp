/*
 * Turns voucher lines into the texts of grid cells and back, and works out the footers from those
 * same texts. The constants of col_vale index both the column table and each list of cells, so the
 * texts must be laid out in exactly that order. Loading is lenient and saving strict: a bad number
 * stops a save but merely adds nothing to a footer.
 */
#include "stock/GrillaVales.h"

#include <optional>

#include "core/Formato.h"
#include "core/FormatoTipos.h"
#include "platform/base/AppError.h"

namespace forrax::stock {

namespace {

constexpr int kTiposNoCoinciden = 13;
constexpr int kUsoNoValidoDeNull = 94;

double numeroDeCelda(const QStringList& celdas, int columna, int numero, const QString& que)
{
    const std::optional<double> valor = core::leerNumeroTecleado(celdas.value(columna));
    if (!valor)
        throw AppError(kTiposNoCoinciden, QStringLiteral("%1 de la línea %2 no es un número").arg(que).arg(numero));
    return *valor;
}

}  // namespace

const QVector<ColumnaVale>& columnasVale()
{
    static const QVector<ColumnaVale> columnas{
        {col_vale::Cantidad, QStringLiteral("Cantidad"), 40, true},
        {col_vale::Descripcion, QStringLiteral("Descripción"), 100, true, false},
        {col_vale::PrecioUni, QStringLiteral("Precio Unitario"), 50, true},
        {col_vale::PrecioTotal, QStringLiteral("Precio Total"), 50},
        {col_vale::Quitar, QString(), 10},
        {col_vale::Insertar, QString(), 10},
        {col_vale::Id, QStringLiteral("id"), 10, false, true, false},
    };
    return columnas;
}

QStringList celdasLinea(const LineaVale& l)
{
    // The two empty texts hold the places of Quitar and Insertar, without which the id would land
    // in the wrong column.
    return {core::formatoNumero(l.cantidad, 2), l.nombre, core::formatoNumero(l.precioUni, 2),
            core::formatoNumero(l.total, 2),    QString(), QString(),
            QString::number(l.idAlimento)};
}

LineaVale lineaDesdeCeldas(const QStringList& celdas, int numero)
{
    bool ok = false;
    const qint64 id = celdas.value(col_vale::Id).toLongLong(&ok);
    // An empty id cell fails the conversion, so a blank line is refused here before its numbers
    // are read.
    if (!ok || id == 0)
        throw AppError(kUsoNoValidoDeNull, QStringLiteral("La línea %1 no tiene alimento").arg(numero));
    return {id, celdas.value(col_vale::Descripcion),
            numeroDeCelda(celdas, col_vale::Cantidad, numero, QStringLiteral("La cantidad")),
            numeroDeCelda(celdas, col_vale::PrecioUni, numero, QStringLiteral("El precio unitario")),
            numeroDeCelda(celdas, col_vale::PrecioTotal, numero, QStringLiteral("El precio total"))};
}

PiesVale totalizar(const QVector<QStringList>& lineas)
{
    double kg = 0, importe = 0;
    for (const QStringList& l : lineas) {
        kg += core::leerNumeroTecleado(l.value(col_vale::Cantidad)).value_or(0);
        importe += core::leerNumeroTecleado(l.value(col_vale::PrecioTotal)).value_or(0);
    }
    return pies(kg, importe);
}

PiesVale pies(double kg, double importe)
{
    // The average is weighted: 100 kg for 25000 and 300 kg for 105000 give 130000 / 400 = 325, not
    // the 300 halfway between both prices. The test for zero avoids dividing by it.
    return {core::formatoKg(kg, 2), kg == 0 ? QString() : core::formatoPrecioKg(importe / kg), core::formatoPesos(importe)};
}

}  // namespace forrax::stock
