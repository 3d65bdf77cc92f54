#pragma once

#include <QDate>
#include <QString>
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

}  // namespace forrax::audit
