#pragma once

#include <QSize>
#include <QTemporaryDir>

namespace forrax::test {

// The work area of the smallest screen the program is used on: 1366×768 less a 40-pixel taskbar.
inline constexpr QSize kPantallaChica(1366, 728);

// Gives a test program's windows an offscreen screen of that size: made before the
// application object, and kept while it lives.
class PantallaDePrueba {
public:
    explicit PantallaDePrueba(QSize tamano = kPantallaChica);

private:
    QTemporaryDir carpeta_;
};

}  // namespace forrax::test
