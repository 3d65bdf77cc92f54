#include "support/ProgramaDePrueba.h"

#include <QDir>

#include "core/Acceso.h"
#include "core/Globales.h"

namespace forrax::test {

void abrirProgramaDePrueba(const QString& carpeta)
{
    core::Globales& g = core::globales();
    g.carpeta = carpeta;
    g.configuracion = {};
    g.Ruta_BD = QDir(carpeta).filePath(QStringLiteral("forrax.db"));
    g.Ruta_Backup.clear();
    g.login = {};
    core::abrirBase(g.conexion, g.configuracion.ajustes(g.Ruta_BD, {}), true);
}

}  // namespace forrax::test
