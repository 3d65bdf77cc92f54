#include "support/PantallaDePrueba.h"

#include <QFile>

namespace forrax::test {

bool usarPantalla(const QTemporaryDir& carpeta, QSize tamano)
{
    const QString config = carpeta.filePath(QStringLiteral("pantalla.json"));
    QFile archivo(config);
    if (!archivo.open(QIODevice::WriteOnly))
        return false;
    archivo.write(QStringLiteral(R"({"screens": [{"name": "pantalla", "x": 0, "y": 0, "width": %1, "height": %2}]})")
                      .arg(tamano.width())
                      .arg(tamano.height())
                      .toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
    return true;
}

}  // namespace forrax::test
