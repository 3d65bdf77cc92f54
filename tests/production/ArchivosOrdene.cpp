/*
 * Writes export files for the tests and reads stored milkings back in a form that compares easily.
 * A milking is read with one query for its header and another for its lines, which become short
 * strings.
 */
#include "ArchivosOrdene.h"

#include <QDir>
#include <QFile>

#include "platform/db/Conexion.h"

namespace forrax::test {

QString escribirExportacion(const QString& carpeta, const QString& nombre, const QStringList& lineas)
{
    QDir().mkpath(carpeta);
    const QString ruta = QDir(carpeta).filePath(nombre);
    QFile archivo(ruta);
    // Replaces a file of the same name. Text mode is not asked for, so the line ends written below
    // stay the same on every platform.
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(ruta));
    for (const QString& linea : lineas)
        archivo.write(linea.toUtf8() + "\r\n");
    return ruta;
}

QVector<OrdeneGuardado> ordenesGuardados(db::Conexion& conexion)
{
    QVector<OrdeneGuardado> ordenes;
    const db::Recordset rs = conexion.query(
        QStringLiteral("SELECT Id, Fecha, Usuario, Turno, Total_Cabezas, Total_Litros, Actualizado, Proceso, Id_Remoto "
                       "FROM Produccion_Lactea ORDER BY Id"));
    for (int i = 0; i < rs.RecordCount(); ++i) {
        // Values go in by position: the SELECT's column order and the order of the struct's fields
        // must change together.
        OrdeneGuardado o { rs.at(i, 0).toLongLong(), db::comoFecha(rs.at(i, 1)), rs.at(i, 2).toString(),
            rs.at(i, 3).toString(), rs.at(i, 4).toLongLong(), rs.at(i, 5).toLongLong(), rs.at(i, 6).toInt(),
            rs.at(i, 7).toString(), rs.at(i, 8).isNull(), {} };
        const db::Recordset l = conexion.query(
            QStringLiteral("SELECT Rodeo, Cabezas, Litros FROM Detalle_Produccion_Lactea WHERE Id = ? ORDER BY Rodeo"),
            { o.id });
        // Herd 7 with 80 heads and 1600 litres becomes "7:80:1600"; a null number reads as 0.
        for (int j = 0; j < l.RecordCount(); ++j)
            o.lineas << QStringLiteral("%1:%2:%3")
                            .arg(l.at(j, 0).toString())
                            .arg(l.at(j, 1).toLongLong())
                            .arg(l.at(j, 2).toLongLong());
        ordenes << o;
    }
    return ordenes;
}

int filasDe(db::Conexion& conexion, const QString& tabla)
{
    // A table name cannot be a bound parameter, so it goes into the statement's text.
    return conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).toInt();
}

} // namespace forrax::test
