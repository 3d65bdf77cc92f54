#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace forrax::db {
class Conexion;
}

namespace forrax::audit {

// One correction of a recorded value, as the history keeps it.
struct Modificacion {
    QDate fecha;
    QString hora;
    QString usuario;
    QString descripcion;
    QString valorAnterior;
    QString valorInsertado;
};

// The corrections of the row `idTabla` of `tabla` ("lectura_carga" or
// "lectura_descarga"), newest first.
QVector<Modificacion> historialModificaciones(db::Conexion& conexion, const QString& tabla, qint64 idTabla);

// "dd/MM/yyyy", a blank and the stored time: how the history shows when it was made.
QString fechaHora(const Modificacion& m);

// A stored value in the program's number format, with the decimals it was stored
// with ("1000.4" shows "1.000,4" in Spanish); a text that is no number shows as stored.
QString valorHistorial(const QString& guardado);

// The cells of a history row: when, who, what, the value before and the value after.
QStringList celdasHistorial(const Modificacion& m);

}  // namespace forrax::audit
