#pragma once

#include <optional>

#include <QString>
#include <QVector>

namespace forrax::db {
class Conexion;
}

namespace forrax::herds {

struct RodeoSobrante {
    QString id;
    QString descripcion;
};

// A leftover feed (a row of the feed table with its leftover flag) and the herds it
// comes from. `id` none for one not yet stored.
struct Sobrante {
    std::optional<qint64> id;
    QString descripcion;
    double ms = 1;
    QVector<RodeoSobrante> rodeos;
};

// The leftovers, each with the herds linked to it that still exist.
QVector<Sobrante> Cargar_Sobrantes(db::Conexion& conexion);
// Every herd, by the number its id holds.
QVector<RodeoSobrante> Cargar_Rodeos(db::Conexion& conexion);

// A leftover's dry matter typed, "." being the decimal point: none when it is not a
// number or is zero.
std::optional<double> msDeSobrante(const QString& texto);
inline const QString kMsEnCero = QStringLiteral("Los sobrantes no pueden tener MS en cero, debe definir este campo");

// Why a stored leftover may not be deleted: planned trips load it. Empty when it may go.
QString motivoParaNoEliminarSobrante(db::Conexion& conexion, qint64 id);

// Writes one editing session in one transaction: the leftovers deleted with their herd
// links (error 3200 when a trip loads one), the new ones with a name added, the stored
// ones rewritten, and the herd links of each saved leftover replaced. A dry matter of
// zero is refused with error 380 before anything is written.
void Grabar_Sobrantes(db::Conexion& conexion, const QVector<Sobrante>& sobrantes, const QVector<qint64>& eliminados);

}  // namespace forrax::herds
