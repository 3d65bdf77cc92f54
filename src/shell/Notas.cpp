/*
 * Reads, adds, changes and deletes rows of the `notas` table, and supplies the opening period and
 * the printed titles for a list of them. The functions share no state: the database ones work on
 * the connection they are given. Adding and changing a note run in a transaction committed as the
 * last step, while deleting is a single statement.
 */
#include "shell/Notas.h"

#include "core/Formato.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::shell {

QVector<Nota> leerNotas(db::Conexion& conexion, const QDate& desde, const QDate& hasta, const QString& filtro)
{
    QString sql = QStringLiteral("SELECT id, fecha, nota FROM notas WHERE ");
    QVariantList parametros;
    if (!filtro.isEmpty()) {
        // The condition and its parameter go in together and ahead of the dates, because the ?
        // marks are filled in order.
        sql += QStringLiteral("nota LIKE ? AND ");
        parametros << QStringLiteral("%") + filtro + QStringLiteral("%");
    }
    // Up to the start of the next day, so that the last day counts whole.
    sql += QStringLiteral("fecha >= ? AND fecha < ? ORDER BY fecha DESC, id DESC");
    // With `hasta` 31 March the limit is before 1 April, so a note of 31 March at 18:00 is still
    // read.
    parametros << desde << hasta.addDays(1);
    db::Recordset rs = conexion.query(sql, parametros);
    QVector<Nota> notas;
    notas.reserve(rs.RecordCount());
    for (; !rs.eof(); rs.MoveNext())
        notas.append({rs[QStringLiteral("id")].toLongLong(), db::comoFecha(rs[QStringLiteral("fecha")]),
                      rs[QStringLiteral("nota")].toString()});
    return notas;
}

qint64 agregarNota(db::Conexion& conexion, const QDate& fecha, const QString& texto)
{
    db::Transaccion transaccion(conexion);
    db::NuevaFila fila = conexion.newRow(QStringLiteral("notas"));
    fila.set(QStringLiteral("fecha"), fecha);
    fila.set(QStringLiteral("nota"), texto);
    const qint64 id = fila.insert().toLongLong();
    transaccion.commit();
    return id;
}

void modificarNota(db::Conexion& conexion, qint64 id, const QDate& fecha, const QString& texto)
{
    db::Transaccion transaccion(conexion);
    // No row changed means the id is gone; the throw then leaves before the commit.
    if (conexion.updateRow(QStringLiteral("notas"), QStringLiteral("id"), id,
                           {{QStringLiteral("fecha"), fecha}, {QStringLiteral("nota"), texto}}) == 0)
        throw AppError(AppError::kItemNotFound, QStringLiteral("La Nota ya no existe"));
    transaccion.commit();
}

void eliminarNota(db::Conexion& conexion, qint64 id)
{
    // An id that is no longer there matches no row and raises nothing, unlike in modificarNota.
    conexion.execute(QStringLiteral("DELETE FROM notas WHERE id = ?"), {id});
}

PeriodoNotas periodoInicial(const QDate& hoy)
{
    // addMonths falls back to the month's last day when needed: 31 May gives 28 or 29 February.
    return {hoy.addMonths(-3), hoy};
}

TitulosNotas titulosNotas(const QDate& hoy, const QString& usuario)
{
    return {QStringLiteral("                     Notas Registradas"),
            QStringLiteral("                      ") + core::impresoPor(hoy, usuario)};
}

}  // namespace forrax::shell
