/*
 * Describes a single screen in a temporary JSON file and names it in QT_QPA_PLATFORM, which Qt
 * reads when the application object is built.
 */
#include "support/Pantalla.h"

#include <QFile>

namespace forrax::test {

PantallaDePrueba::PantallaDePrueba(QSize tamano)
{
    const QString config = carpeta_.filePath(QStringLiteral("pantalla.json"));
    QFile archivo(config);
    if (!archivo.open(QIODevice::WriteOnly))
        qFatal("no se pudo escribir %s", qPrintable(config));
    archivo.write(QStringLiteral(R"({"screens": [{"name": "pantalla", "x": 0, "y": 0, "width": %1, "height": %2}]})")
                      .arg(tamano.width())
                      .arg(tamano.height())
                      .toUtf8());
    // Closing writes out the buffered text, so Qt finds the whole file.
    archivo.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
}

}  // namespace forrax::test
