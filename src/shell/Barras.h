#pragma once

#include <QDate>
#include <QString>

namespace forrax::core {
struct Globales;
}
namespace forrax::db {
class Conexion;
}

namespace forrax::shell {

// What the message bar says of the database in use, and which of its two buttons it offers.
struct BarraMensajes {
    QString texto;
    bool salirDelBackup = false;  // id 2: back to the normal database
    bool crearBackup = false;     // id 3: a backup now
};
BarraMensajes barraMensajes(const core::Globales& g);

// "martes 15 de diciembre de 2026".
QString fechaLarga(const QDate& fecha);

// The status pane of the real data: the day of the newest recorded trip.
struct DatosReales {
    QString texto;
    QDate Fecha_Datos_Reales;  // the default end of the charts' and filters' ranges
};
DatosReales datosReales(db::Conexion& conexion, const QDate& hoy = QDate::currentDate());

}  // namespace forrax::shell
