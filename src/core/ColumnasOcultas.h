#pragma once

#include <QString>
#include <QStringList>

namespace forrax::core {

// A window's view settings: a text file in the program's folder with the caption of
// each hidden column on a line of its own (CR LF). An empty file hides nothing.

// The captions listed; a missing file is created empty.
QStringList leerColumnasOcultas(const QString& archivo);
// Writes the file anew with these captions, in order.
void guardarColumnasOcultas(const QString& archivo, const QStringList& ocultas);

}  // namespace forrax::core
