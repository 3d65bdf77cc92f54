#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <QVector>

namespace forrax::db {
class Conexion;
}

namespace forrax::audit {

// The recorded values the audit lets the user correct.
enum class Correccion { KgCarga, CabezasDescarga, KgDescarga };

// The origin code of a value corrected on the desktop.
inline const QString kOrigenModificado = QStringLiteral("modif");

// Who corrects and when, as the history keeps it.
struct Autor {
    QString usuario;  // "surname, first name"
    QDateTime cuando = QDateTime::currentDateTime();
};

// Why a typed value cannot be stored by the correction, or nullopt when it can:
// kilograms are never negative, and heads are whole and never negative.
std::optional<QString> valorFueraDeRango(Correccion correccion, double valor);

// Writes a new value into the recorded load or unload `idMod`, marks it "modif",
// appends its history row (the stored value before and after) and brings the trip's
// stored total in step, all or nothing. Returns the value stored before.
double corregir(db::Conexion& conexion, Correccion correccion, qint64 idMod, double nuevo, const Autor& autor);

// Completes the real kilograms of the loads (or unloads) `idMods` with their own
// suggestion, each as one correction, all of them or none. Returns the suggestions
// written, in the order given.
QVector<double> completarConSugeridos(db::Conexion& conexion, bool descargas, const QVector<qint64>& idMods,
                                      const Autor& autor);

}  // namespace forrax::audit
