#pragma once

#include <functional>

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

// Writes the stock-adjustment voucher dated `dia` (the day after the purged ones) that
// carries each feed's balance over the purge. The stock vouchers live above the schema,
// so the caller passes it in.
using AjusteDepuracion = std::function<void(db::Conexion&, const QDate& dia)>;

// The purge of the data dated up to `hasta`: the stock adjustment first, then the archive
// and the deletion below, all in one transaction, so that either every feed keeps its
// stock and the old data goes, or nothing changes.
ResultadoDepuracion depurarHasta(db::Conexion& conexion, const QDate& hasta, const QString& carpeta,
                                 const AjusteDepuracion& ajuste);

// The purge's own work, inside a caller's transaction that has written the stock
// adjustment: archives and then deletes the data dated up to `hasta` (the whole of that
// day): ration history, stock vouchers, sent prescriptions and recorded trips, each
// with the rows that hang from them. The rows are first written to a ".ZL" archive in
// `carpeta` and read back to check it; then they are deleted in one transaction,
// children before parents. On any failure the database stays as it was and no
// archive is left.
ResultadoDepuracion archivarYBorrarHasta(db::Conexion& conexion, const QDate& hasta, const QString& carpeta);

// The rows an archive holds, by table, as written (for checking and for reading back).
QMap<QString, QList<QStringList>> leerArchivoDepuracion(const QString& archivo);

}  // namespace forrax::schema
