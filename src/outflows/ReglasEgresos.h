#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace forrax::outflows {

// What a herd of the outflow window is given: kilograms as fed per head, to two
// decimals, and the herd's whole kilograms.
struct KgRodeo {
    double kgCab = 0;
    double kgTotal = 0;
};

// The herd's kilograms of so many kilograms per head, to two decimals.
KgRodeo kgRodeo(double kgCab, qint64 cabezas);

// Kilograms per head typed (at the prompt or in the cell), with either decimal mark ("."
// is always one there, "1.500" is 1.5): the herd's kilograms follow its heads. None when
// the text is no number.
// Kilograms a herd cannot be given.
inline const QString kMensajeKgNegativos = QStringLiteral("Los kilos de un rodeo no pueden ser negativos");

std::optional<KgRodeo> porCabeza(const QString& tecleado, qint64 cabezas);

// The herd's kilograms typed, read as above: the kilograms per head follow. None when
// the text is no number; error 11 for a herd without heads, whose kilograms per head
// cannot be told.
std::optional<KgRodeo> porTotal(const QString& tecleado, qint64 cabezas);

// The kilograms per head a template's unload gave its herd: its kilograms over its heads.
// None for an unload without heads.
std::optional<double> kgCabDeDescarga(double kgReal, double cabezas);

// What the user is told of the herds of a template brought back to be changed whose
// unloads have no heads: they are left unticked.
QString mensajeSinCabezas(const QStringList& rodeos);

}  // namespace forrax::outflows
