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
    QString archivo;           // the ".ZL" archive of the deleted rows; under its working name
                               // when it could not take its own, which the next start gives it
    QMap<QString, int> filas;  // rows deleted, by table
    int total() const;
};

// Writes the stock-adjustment voucher dated `dia` (the day after the purged ones) that
// carries each feed's balance over the purge. The stock vouchers live above the schema,
// so the caller passes it in.
using AjusteDepuracion = std::function<void(db::Conexion&, const QDate& dia)>;

// The purge of the data dated up to `hasta` (the whole of that day): ration history,
// stock vouchers, sent prescriptions and recorded trips, each with the rows that hang
// from them. In one transaction: the stock adjustment first, then the rows are
// written to a ".ZL" archive in `carpeta` under its working name and read back to
// check it, then deleted, children before parents, with the event that names the
// archive. The archive takes its name only after the commit; on any failure the
// database stays as it was and no archive is left. Either every feed keeps its stock
// and the old data goes, archived, or nothing changes. The folder is held for the
// purge (see TrabajoEnCarpeta), and what killed work left in it is cleared first.
ResultadoDepuracion depurarHasta(db::Conexion& conexion, const QDate& hasta, const QString& carpeta,
                                 const AjusteDepuracion& ajuste);

// The rows an archive holds, by table, as written (for checking and for reading back).
QMap<QString, QList<QStringList>> leerArchivoDepuracion(const QString& archivo);

}  // namespace forrax::schema
