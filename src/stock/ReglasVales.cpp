/*
 * Normalises voucher numbers, checks a voucher before it is saved, and judges and recalculates the
 * cells of its lines. The cell functions all read text through leerNumeroCelda: rechazoCelda
 * refuses what does not read, while calcularFila and filaEnRango take it as 0. Refusals come back
 * as values, an empty optional meaning nothing stands in the way.
 */
#include "stock/ReglasVales.h"

#include "core/Formato.h"
#include "core/FormatoTipos.h"
#include "stock/GrillaVales.h"
#include "stock/NumeroCelda.h"

namespace forrax::stock {

namespace {

// Parsing drops leading zeros and the padding restores them, so "345_____" with eight digits gives
// "00000345"; text that does not parse becomes zeros alone.
QString parte(QString texto, int digitos)
{
    texto.remove(QLatin1Char('_')).remove(QLatin1Char('-'));
    bool ok = false;
    const qulonglong numero = texto.trimmed().toULongLong(&ok);
    return (ok ? QString::number(numero) : QString()).rightJustified(digitos, QLatin1Char('0'));
}

}  // namespace

QString normalizarNumero(const QString& texto, bool compra)
{
    const QString segunda = parte(texto.right(8), 8);
    if (!compra)
        return segunda;
    return parte(texto.left(4), 4) + QLatin1Char('-') + segunda;
}

std::optional<AvisoVale> comprobarVale(int lineas, const QString& numero, const QString& rotuloNumero,
                                       const QString& descripcion)
{
    if (lineas == 0)
        return AvisoVale{QStringLiteral("Debe ingresar los detalles de la compra"), QStringLiteral("Sin Detalles")};
    // normalizarNumero turns an untouched purchase mask into zeros, so the blank mask and the
    // zeros both count as no number.
    if (numero == QLatin1String("0000-00000000") || numero == QLatin1String("____-________"))
        return AvisoVale{QStringLiteral("Debe ingresar el ") + rotuloNumero, QStringLiteral("Sin ") + rotuloNumero,
                         AvisoVale::Foco::Numero};
    if (descripcion.isEmpty())
        return AvisoVale{QStringLiteral("Debe ingresar una descripcion por el ingreso"),
                         QStringLiteral("Sin Descripcion de Ingreso"), AvisoVale::Foco::Descripcion};
    return std::nullopt;
}

std::optional<QString> rechazoCelda(int item, const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    const bool kilos = item == col_vale::Cantidad;
    const std::optional<double> valor = leerNumeroCelda(texto);
    if (!valor)
        return kilos ? QStringLiteral("La cantidad debe ser un número de kilos") : QStringLiteral("El precio unitario debe ser un número");
    if (*valor < 0)
        return kilos ? QStringLiteral("La cantidad no puede ser negativa") : QStringLiteral("El precio unitario no puede ser negativo");
    return std::nullopt;
}

QString preguntaStockNegativo(const QVector<StockRestante>& alimentos)
{
    QString texto = QStringLiteral("Este egreso deja el stock por debajo de cero:\n");
    for (const StockRestante& a : alimentos)
        texto += QStringLiteral("\n") + a.alimento + QStringLiteral(": ") + core::formatoKg(a.kilos, 2);
    return texto + QStringLiteral("\n\n¿Desea grabarlo de todos modos?");
}

FilaCalculada calcularFila(const QString& cantidad, const QString& precio)
{
    const double q = leerNumeroCelda(cantidad).value_or(0);
    const double p = leerNumeroCelda(precio).value_or(0);
    // The total multiplies the values as read, not their two-decimal texts: 0.333 and 3 show as
    // 0.33 and 3.00 with a total of 1.00.
    return {core::formatoNumero(q, 2), core::formatoNumero(p, 2), core::formatoNumero(q * p, 2)};
}

bool filaEnRango(const QString& cantidad, const QString& precio)
{
    const double q = leerNumeroCelda(cantidad).value_or(0);
    const double p = leerNumeroCelda(precio).value_or(0);
    // Two factors in range can still have a product out of range, so it is tested too.
    return numeroCeldaEnRango(q) && numeroCeldaEnRango(p) && numeroCeldaEnRango(q * p);
}

}  // namespace forrax::stock
