#include "support/ProgramaDePrueba.h"

#include <QDir>
#include <QLocale>

#include "core/Formato.h"
#include "core/Globales.h"
#include "schema/CrearBase.h"
#include "support/SchemaTemplate.h"

namespace forrax::test {

void abrirProgramaDePrueba(const QString& carpeta)
{
    core::Globales& g = core::globales();
    g.carpeta = carpeta;
    g.configuracion = {};
    g.Ruta_BD = QDir(carpeta).filePath(QStringLiteral("forrax.db"));
    g.Ruta_Backup.clear();
    g.login = {};
    schema::abrirBase(g.conexion, g.configuracion.ajustes(g.Ruta_BD, {}), true);
}

void abrirProgramaNuevo(const QString& carpeta)
{
    core::fijarLocalePrograma(QLocale(QStringLiteral("es_AR")));
    copySqliteTemplate(QDir(carpeta).filePath(QStringLiteral("forrax.db")));
    abrirProgramaDePrueba(carpeta);
}

}  // namespace forrax::test
