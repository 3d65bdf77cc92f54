#pragma once

#include <functional>

#include <QString>
#include <QUrl>

namespace forrax::util {

// How the program opens a web address: with the desktop's browser. Tests put their own.
std::function<void(const QUrl&)>& abrirDireccion();

// The map button of an unload: the installation's web map ("Mapa") at the recorded
// position, or the message "No se registro la posicion satelital" when none was recorded.
void abrirMapa(const QString& gps);

}  // namespace forrax::util
