#pragma once

#include <QApplication>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

namespace forrax::test {

// A 1366×768 screen less a 40-pixel taskbar, the smallest the program is used on.
inline constexpr QSize kPantallaChica(1366, 728);

// Makes the offscreen platform show one screen of `tamano`, described in a file of
// `carpeta`; false when the file cannot be written. Before the application object.
bool usarPantalla(const QTemporaryDir& carpeta, QSize tamano);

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
