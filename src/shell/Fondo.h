#pragma once

#include <QString>

namespace forrax::shell {

// The custom background of the main window: "logo.bmp" of the program's folder.
QString rutaLogo(const QString& carpeta);
// Copies the chosen picture over it; throws AppError 53 when the picture is not
// there, another number when it cannot be copied.
void Copiar_Logo(const QString& origen, const QString& carpeta);
// Deletes it, so that the program's own background comes back.
void Restaurar_Fondo(const QString& carpeta);

}  // namespace forrax::shell
