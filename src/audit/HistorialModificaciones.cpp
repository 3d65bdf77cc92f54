#include "audit/HistorialModificaciones.h"

#include "core/Formato.h"
#include "platform/db/Conexion.h"

namespace forrax::audit {

QVector<Modificacion> historialModificaciones(db::Conexion& conexion, const QString& tabla, qint64 idTabla)
{
    // The day keeps no time of its own; the row key puts one day's corrections in the
    // order they were made, newest first too.
    db::Recordset rs = conexion.query(
        QStringLiteral("SELECT fecha, hora, usuario, descripcion, val_ant, val_act FROM historial_modificaciones "
                       "WHERE Tabla = ? AND Id_Tabla = ? ORDER BY fecha DESC, Id DESC"),
        {tabla, idTabla});
    QVector<Modificacion> filas;
    for (; !rs.eof(); rs.MoveNext())
        filas << Modificacion{db::comoFecha(rs[QStringLiteral("fecha")]), rs[QStringLiteral("hora")].toString(),
                              rs[QStringLiteral("usuario")].toString(), rs[QStringLiteral("descripcion")].toString(),
                              rs[QStringLiteral("val_ant")].toString(), rs[QStringLiteral("val_act")].toString()};
    return filas;
}

QString fechaHora(const Modificacion& m)
{
    return m.fecha.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + m.hora;
}

QString valorHistorial(const QString& guardado)
{
    // The history keeps numbers as the C locale writes them.
    bool numero = false;
    const double valor = QLocale::c().toDouble(guardado.trimmed(), &numero);
    if (!numero)
        return guardado;
    const QString corto = QString::number(valor, 'f', QLocale::FloatingPointShortest);
    const qsizetype punto = corto.indexOf(QLatin1Char('.'));
    return core::formatoNumero(valor, punto < 0 ? 0 : int(corto.size() - punto - 1));
}

QStringList celdasHistorial(const Modificacion& m)
{
    return {fechaHora(m), m.usuario, m.descripcion, valorHistorial(m.valorAnterior), valorHistorial(m.valorInsertado)};
}

}  // namespace forrax::audit
