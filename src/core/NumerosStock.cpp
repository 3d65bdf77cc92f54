/*
 * Proposes the next number for a stock voucher and checks whether a number is already taken. Both
 * work on Movimientos_Stock, where a nonzero flag column marks the kind of voucher. The proposal
 * follows the most recent voucher, and the check warns the user itself before it returns true.
 */
#include "core/NumerosStock.h"

#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/db/Conexion.h"

namespace forrax::core {

namespace {

constexpr int kTiposNoCoinciden = 13;
constexpr int kUsoNoValidoDeNull = 94;

// Reads the value through its text, so " 0012 " gives 12. Null is tested first, because its empty
// text would otherwise be reported as a type mismatch.
qint64 numeroEntero(const QVariant& valor)
{
    if (valor.isNull())
        throw AppError(kUsoNoValidoDeNull, QStringLiteral("Uso no válido de Null"));
    bool ok = false;
    const qint64 numero = valor.toString().trimmed().toLongLong(&ok);
    if (!ok)
        throw AppError(kTiposNoCoinciden, QStringLiteral("Tipos no coinciden"));
    return numero;
}

}  // namespace

QString Buscar_Numeros_Stock(db::Conexion& conexion, bool recuento, bool produccion)
{
    // A count wins when both flags are set.
    const QString filtro = recuento     ? QStringLiteral(" AND Recuento <> 0")
                           : produccion ? QStringLiteral(" AND Produccion <> 0")
                                        : QString();
    // Vouchers of the same moment: the one stored last.
    const db::Recordset rs = conexion.query(
        QStringLiteral("SELECT N_Operacion FROM Movimientos_Stock WHERE id > 0%1 ORDER BY Fecha DESC, id DESC").arg(filtro));
    if (rs.empty())
        return QStringLiteral("1");
    // Follows the latest voucher, not the highest number: if the latest holds 7 and an older one
    // 20, the result is 8.
    return QString::number(numeroEntero(rs[0]) + 1);
}

bool Comprobar_Numeros_Stock(db::Conexion& conexion, const QString& numero, bool compra, bool recuento,
                             bool produccion)
{
    QString columna;
    // Completes "Ya existe un", gender included: "a compra" gives "Ya existe una compra", "
    // recuento" gives "Ya existe un recuento".
    QString clase;
    if (compra) {
        columna = QStringLiteral("Compra");
        clase = QStringLiteral("a compra");
    } else if (recuento) {
        columna = QStringLiteral("Recuento");
        clase = QStringLiteral(" recuento");
    } else if (produccion) {
        columna = QStringLiteral("Produccion");
        clase = QStringLiteral("a produccion");
    } else {
        return false;
    }
    // A column name cannot be a bound parameter, so it is put into the text from the constants
    // above; the number is bound.
    const QVariant existe = conexion.scalar(
        QStringLiteral("SELECT id FROM Movimientos_Stock WHERE N_Operacion = ? AND %1 <> 0").arg(columna), {numero});
    if (existe.isNull())
        return false;
    dialogs().warning(QStringLiteral("Ya existe un") + clase + QStringLiteral(" con el mismo numero"),
                      QStringLiteral("ya existe esta numeracion"));
    return true;
}

}  // namespace forrax::core
