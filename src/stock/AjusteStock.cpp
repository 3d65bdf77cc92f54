/*
 * Gathers each catalogue feed's balance into one count voucher and passes that step to the purge.
 * Grabar_Ajuste reads the catalogue, turns each non-zero balance into a line, then adds up,
 * numbers and saves the voucher. depurarConAjuste hands it over as a callback, which works on the
 * connection the purge gives it.
 */
#include "stock/AjusteStock.h"

#include "core/Formato.h"
#include "core/Redondeo.h"
#include "feeds/Comprobar_Stock.h"
#include "platform/db/Conexion.h"
#include "platform/db/Recordset.h"
#include "stock/GrillaVales.h"
#include "stock/Vales.h"

namespace forrax::stock {

namespace {

// Voucher quantities are kept to four decimals.
constexpr int kDecimalesKg = 4;

// The balance of one feed before the day, counted the way its kind is counted.
std::optional<LineaVale> saldo(db::Conexion& c, const db::Recordset& alimento, const QDate& dia)
{
    const qint64 id = alimento[QStringLiteral("id")].toLongLong();
    const QString descripcion = alimento[QStringLiteral("descripcion")].toString();
    const bool mezcla =
        feeds::esMezclaPropia(db::comoBool(alimento[QStringLiteral("concentrado")]), db::comoBool(alimento[QStringLiteral("mezcla")]));
    const feeds::ResultadoStock r = feeds::Comprobar_Stock(
        c, mezcla ? feeds::ModoStock::Mezcla : feeds::ModoStock::Alimento, id, false, core::formatoFecha(dia));
    // Rounded before the zero test, so a residue of 0.00004 kg gives no line, while a negative
    // balance still gets one.
    const double kg = core::redondear(r.stock_resultado, kDecimalesKg);
    if (kg == 0)
        return std::nullopt;
    return LineaVale{id, descripcion, kg, r.precio_promedio, kg * r.precio_promedio};
}

}  // namespace

std::optional<qint64> Grabar_Ajuste(db::Conexion& conexion, const QDate& dia)
{
    Vale vale{.clase = ClaseVale::Recuento,
              .descripcion = QString::fromLatin1(kAjustePorBackup) + core::formatoFecha(dia),
              .fecha = dia};
    double kg = 0, importe = 0;
    db::Recordset alimentos =
        conexion.query(QStringLiteral("SELECT id, descripcion, concentrado, mezcla FROM alimentos ORDER BY descripcion"));
    for (; !alimentos.eof(); alimentos.MoveNext()) {
        const std::optional<LineaVale> linea = saldo(conexion, alimentos, dia);
        if (!linea)
            continue;
        vale.lineas.append(*linea);
        kg += linea->cantidad;
        importe += linea->total;
    }
    // Tested before a number is asked for, so an empty count neither takes a number nor writes a
    // voucher.
    if (vale.lineas.isEmpty())
        return std::nullopt;
    vale.numero = proximoNumero(conexion, vale.clase);
    vale.numeroPropuesto = true;
    const PiesVale p = pies(kg, importe);
    vale.totKg = p.kg;
    vale.totPre = p.importe;
    return grabarVale(conexion, vale, false);
}

schema::ResultadoDepuracion depurarConAjuste(db::Conexion& conexion, const QDate& hasta, const QString& carpeta)
{
    // The returned id is dropped: a day with no balances is a normal outcome, and the purge goes
    // on without a voucher.
    return schema::depurarHasta(conexion, hasta, carpeta,
                                [](db::Conexion& c, const QDate& dia) { Grabar_Ajuste(c, dia); });
}

}  // namespace forrax::stock
