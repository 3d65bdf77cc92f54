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

// Archives and then deletes the data dated up to `hasta` (the whole of that day):
// ration history, stock vouchers, sent prescriptions and recorded trips, each with
// the rows that hang from them. The rows are first written to a ".ZL" archive in
// `carpeta` and read back to check it; then they are deleted in one transaction,
// children before parents. On any failure the database stays as it was and no
// archive is left.
ResultadoDepuracion depurarHasta(db::Conexion& conexion, const QDate& hasta, const QString& carpeta);

// The rows an archive holds, by table, as written (for checking and for reading back).
QMap<QString, QList<QStringList>> leerArchivoDepuracion(const QString& archivo);

}  // namespace forrax::schema
