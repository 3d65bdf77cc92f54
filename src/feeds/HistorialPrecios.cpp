/*
 * Lists, corrects and deletes the price rows of a feed in `precio_x_alimento`, and makes the texts
 * that its list, price box and printout show. A row is addressed by `id_pre`; the two operations
 * that change one first look up its feed through it and give up before writing when the row is
 * gone. Writes run inside a transaction that takes effect only at `commit`. Text typed for a
 * correction passes through `leerCorreccion`, whose result `corregirPrecio` stores.
 */
#include "feeds/HistorialPrecios.h"

#include "core/Formato.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::feeds {

namespace {

// Written to `vigente` to mark the current price. The update that clears the flag tests for any
// non-zero value, so rows marked with another number are cleared too.
constexpr int kVigente = -1;
const QString kSangria = QStringLiteral("                ");

}  // namespace

QVector<EntradaAlimento> alimentosDelHistorial(db::Conexion& conexion)
{
    const db::Recordset rs = conexion.query(QStringLiteral("SELECT id, descripcion FROM alimentos ORDER BY descripcion"));
    QVector<EntradaAlimento> entradas;
    entradas.reserve(rs.RecordCount());
    for (int i = 0; i < rs.RecordCount(); ++i)
        entradas.append({rs.at(i, 0).toLongLong(), rs.at(i, 1).toString()});
    return entradas;
}

QString Buscar_Med(db::Conexion& conexion, const QVariant& idMedida)
{
    // A null here means either that no unit has this id or that the unit has no description; both
    // show the same text.
    const QVariant descripcion =
        conexion.scalar(QStringLiteral("SELECT descripcion FROM medidas WHERE id = ? ORDER BY descripcion"), {idMedida});
    return descripcion.isNull() ? QStringLiteral("No Definido") : descripcion.toString();
}

QVector<FilaPrecio> preciosDelAlimento(db::Conexion& conexion, qint64 idAlimento, const std::optional<Periodo>& periodo)
{
    // The text and `parametros` grow together: each "?" added needs its value appended in the same
    // order.
    QString sql = QStringLiteral("SELECT id_pre, fecha, id_medida, precio, vigente FROM precio_x_alimento WHERE id_ali = ?");
    QVariantList parametros{idAlimento};
    if (periodo) {
        // Up to the start of the next day, so that the last day counts whole.
        sql += QStringLiteral(" AND fecha >= ? AND fecha < ?");
        // With `hasta` on 31/03 the bound is `fecha` < 01/04, so a price stored at 31/03 18:30 is
        // listed.
        parametros << periodo->desde << periodo->hasta.addDays(1);
    }
    // `id_pre` settles the order of prices that share a date, so the list comes out the same each
    // time.
    sql += QStringLiteral(" ORDER BY fecha, id_pre");
    const db::Recordset rs = conexion.query(sql, parametros);
    QVector<FilaPrecio> filas;
    filas.reserve(rs.RecordCount());
    // The unit is looked up row by row instead of joined, so a price whose unit no longer exists
    // is still listed, with the fallback text.
    for (int i = 0; i < rs.RecordCount(); ++i)
        filas.append({rs.at(i, 0).toLongLong(), db::comoFecha(rs.at(i, 1)), Buscar_Med(conexion, rs.at(i, 2)),
                      db::comoNumero(rs.at(i, 3)), db::comoBool(rs.at(i, 4))});
    return filas;
}

bool establecerVigente(db::Conexion& conexion, qint64 idPre)
{
    db::Transaccion transaccion(conexion);
    const QVariant idAlimento =
        conexion.scalar(QStringLiteral("SELECT id_ali FROM precio_x_alimento WHERE id_pre = ?"), {idPre});
    // Nothing has been written yet at this point, so leaving without a commit loses nothing.
    if (idAlimento.isNull())
        return false;
    // Rows written elsewhere may have left more than one current price: all of them go.
    conexion.execute(QStringLiteral("UPDATE precio_x_alimento SET vigente = 0 WHERE id_ali = ? AND vigente <> 0"),
                     {idAlimento});
    // Must follow the clearing update, which covers this row as well: in the opposite order the
    // new mark would be wiped at once.
    conexion.execute(QStringLiteral("UPDATE precio_x_alimento SET vigente = ? WHERE id_pre = ?"), {kVigente, idPre});
    transaccion.commit();
    return true;
}

Correccion leerCorreccion(const QString& fecha, const QString& precio, const std::optional<Periodo>& planillas)
{
    const std::optional<QDate> dia = core::leerFecha(fecha);
    const std::optional<double> valor = core::leerNumeroTecleado(precio, core::MarcaTecleada::PuntoDecimal);
    // Both texts must be readable before a `Correccion` exists, so a bad price cannot let the date
    // through on its own.
    if (!dia || !valor)
        throw AppError(13, QStringLiteral("No coinciden los tipos"));
    return {*dia, *valor, planillas};
}

bool corregirPrecio(db::Conexion& conexion, qint64 idPre, const Correccion& correccion)
{
    db::Transaccion transaccion(conexion);
    const QVariant idAlimento =
        conexion.scalar(QStringLiteral("SELECT id_ali FROM precio_x_alimento WHERE id_pre = ?"), {idPre});
    if (idAlimento.isNull())
        return false;
    conexion.execute(QStringLiteral("UPDATE precio_x_alimento SET fecha = ?, precio = ? WHERE id_pre = ?"),
                     {correccion.fecha, correccion.precio, idPre});
    // The sheets are chosen by their own period, not by the corrected row's date, and the feed id
    // comes from the row. The same transaction holds both updates, so row and sheets cannot end up
    // with different outcomes.
    if (const std::optional<Periodo>& p = correccion.planillas)
        conexion.execute(QStringLiteral("UPDATE detalle_planilla SET precio = ? WHERE id_alim = ? AND id_planilla IN "
                                        "(SELECT id_planilla FROM planilla_Mixer WHERE fecha >= ? AND fecha < ?)"),
                         {correccion.precio, idAlimento, p->desde, p->hasta.addDays(1)});
    transaccion.commit();
    return true;
}

void eliminarPrecios(db::Conexion& conexion, const QVector<qint64>& ids)
{
    db::Transaccion transaccion(conexion);
    // An id that matches no row deletes nothing and does not stop the rest.
    for (qint64 id : ids)
        conexion.execute(QStringLiteral("DELETE FROM precio_x_alimento WHERE id_pre = ?"), {id});
    transaccion.commit();
}

QString textoPrecio(double precio)
{
    return core::formatoNumero(precio, 3);
}

QString textoVigente(bool vigente)
{
    return vigente ? QStringLiteral("Vigente Actualmente") : QStringLiteral("No");
}

QString precioAlSalir(const QString& texto)
{
    const std::optional<double> valor = core::leerNumeroTecleado(texto, core::MarcaTecleada::PuntoDecimal);
    // Unreadable text is returned untouched; `leerCorreccion` reads it with the same rules and
    // raises the error there.
    return valor ? core::Format(*valor, QStringLiteral("0.000")) : texto;
}

TitulosImpresion titulosImpresion(const QString& alimento, const std::optional<Periodo>& periodo, const QDate& hoy,
                                  const QString& usuario)
{
    TitulosImpresion t;
    t.encabezado1 = kSangria + QStringLiteral("Historial de Precios del Alimento: ") + alimento;
    // Without a period the second title line stays empty.
    if (periodo)
        t.encabezado2 = kSangria + QStringLiteral("Entre las Fechas: ") + core::formatoFecha(periodo->desde) +
                        QStringLiteral(" y ") + core::formatoFecha(periodo->hasta);
    t.pie = kSangria + core::impresoPor(hoy, usuario);
    return t;
}

}  // namespace forrax::feeds
