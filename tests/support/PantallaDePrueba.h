#pragma once

#include <QApplication>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

class QWidget;

namespace forrax::test {

// The smallest screen the program is used on: 1366×768 less a 40-pixel taskbar.
inline const QSize kPantallaChica(1366, 728);

// Makes the offscreen platform show one screen of that size, described in a file of
// `carpeta`; to be called before the application object exists. False when the
// description could not be written.
bool usarPantalla(const QTemporaryDir& carpeta, QSize tamano);

// What the user of a shown window cannot reach without maximising it: the window
// standing out of its screen's work area, a control outside the window or cut by a
// panel it sits in, squeezed below the size it needs, or a tab bar too narrow for its
// tabs. Each as "what: where". What scrolls inside a view counts as reachable.
QStringList fueraDeAlcance(const QWidget& ventana);

// A test program's main whose windows open on one offscreen screen of `tamano`.
template <typename Prueba>
int ejecutarEnPantalla(QSize tamano, int argc, char** argv)
{
    QTemporaryDir carpeta;
    if (!usarPantalla(carpeta, tamano))
        return 1;
    QApplication app(argc, argv);
    Prueba prueba;
    return QTest::qExec(&prueba, argc, argv);
}

}  // namespace forrax::test
