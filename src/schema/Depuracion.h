#pragma once

#include <QDate>
#include <QMap>
#include <QString>

namespace forrax::db {
class Conexion;
}

namespace forrax::schema {

struct ResultadoDepuracion {
    QString archivo;           // the ".ZL" archive of the deleted rows
    QMap<QString, int> filas;  // rows deleted, by table
    int total() const;
};

// The purge of the data dated up to `hasta`. Deleting the stock vouchers changes every
// feed's stock unless a stock-adjustment voucher carries each balance over first, and
// the program cannot write that voucher yet: so this refuses with a message that says
// why, and deletes and archives nothing.
ResultadoDepuracion depurarHasta(db::Conexion& conexion, const QDate& hasta, const QString& carpeta);

// The purge's own work, for a caller that has already written the stock-adjustment
// voucher: archives and then deletes the data dated up to `hasta` (the whole of that
// day): ration history, stock vouchers, sent prescriptions and recorded trips, each
// with the rows that hang from them. The rows are first written to a ".ZL" archive in
// `carpeta` and read back to check it; then they are deleted in one transaction,
// children before parents. On any failure the database stays as it was and no
// archive is left.
ResultadoDepuracion archivarYBorrarHasta(db::Conexion& conexion, const QDate& hasta, const QString& carpeta);

// The rows an archive holds, by table, as written (for checking and for reading back).
QMap<QString, QList<QStringList>> leerArchivoDepuracion(const QString& archivo);

}  // namespace forrax::schema
