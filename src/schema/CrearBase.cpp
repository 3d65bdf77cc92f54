#include "schema/CrearBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ProgramVersion.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"
#include "schema/Actualizacion.h"
#include "schema/FilasMenu.h"
#include "schema/PasosTablas.h"

namespace forrax::schema {

namespace {

void borrarArchivoLocal(const QString& ruta)
{
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(ruta + suffix);
}

void filasBase(db::Conexion& conexion)
{
    conexion.execute(QStringLiteral("INSERT INTO Tipo_de_Usuario (id_tipo_usuario, nombre_tipo) VALUES (?, ?)"),
                     {1, QStringLiteral("Administrador")});
    conexion.execute(QStringLiteral("INSERT INTO Tipo_de_Usuario (id_tipo_usuario, nombre_tipo) VALUES (?, ?)"),
                     {2, QStringLiteral("Operario")});
    conexion.execute(QStringLiteral("INSERT INTO configuraciones (opcion1, mostrar_confirmacion) VALUES (?, ?)"),
                     {false, true});
    // Every price row is recorded in kilograms (unit 3).
    conexion.execute(QStringLiteral("INSERT INTO medidas (id, descripcion) VALUES (?, ?)"), {3, QStringLiteral("Kilogramos")});
    // Water is feed 1 in every database: rations balance their dry matter with it, and
    // the catalogue keeps its name and lets it go without dry matter.
    conexion.execute(QStringLiteral("INSERT INTO alimentos (id, descripcion, ms, cod_mixer, alimento, concentrado, mezcla, "
                                    "sobrante) VALUES (1, 'Agua', 0, 0, -1, 0, 0, 0)"));

    // Thresholds as the audit's own scale; stock alarm in days; backups weekly.
    const QString vacio = QLatin1String("");
    const QVariantList empresa{
        QStringLiteral("Mi Empresa"), vacio, vacio, vacio,
        0.0, 3.0, 7.0, 15.0,
        false, true, true, true, false, false, 7, true,
        9.0, 5.0, 8.9, 4.9,
        vacio, vacio, vacio,
        QStringLiteral("WEB"), false, 0.0, false, true, false, false,
        vacio, vacio, vacio, QStringLiteral("delpro"), QStringLiteral(";"), QStringLiteral(","),
        QStringLiteral("PCD"), false, false, true,
        vacio, vacio, vacio, false, false};
    db::NuevaFila fila = conexion.newRow(QStringLiteral("mi_empresa"));
    for (int i = 0; i < empresa.size(); ++i)
        fila.set(i, empresa[i]);
    fila.insert();
}

// A database with tables but without the table of the schema version belongs to
// another program. It is looked at through a connection that writes nothing, so
// that it is refused exactly as it was found.
void comprobarBasePropia(const db::ConnectionSettings& ajustes)
{
    db::ConnectionSettings vistazo = ajustes;
    vistazo.readOnly = true;
    vistazo.createIfMissing = false;
    db::Conexion conexion;
    conexion.open(vistazo);
    const QStringList tablas = conexion.database().tables();
    conexion.close();
    if (tablas.isEmpty() || tablas.contains(QStringLiteral("Version"), Qt::CaseInsensitive))
        return;
    throw AppError(5, QStringLiteral("No es una base de datos de %1: no se modificó nada.").arg(QString::fromLatin1(kProgramTitle)),
                   DbErrorKind::Connection);
}

}  // namespace

void crearBase(db::Conexion& conexion)
{
    crearTablasBase(conexion);
    {
        db::Transaccion transaccion(conexion);
        filasBase(conexion);
        filasMenu(conexion);
        transaccion.commit();
    }
    // A new database takes the same road as an old one to the current schema.
    const ResultadoActualizacion resultado = Comprobar_Tablas(conexion);
    if (!resultado.ok())
        throw AppError(AppError::kDatabaseError, resultado.fallas.join(QLatin1Char('\n')));
}

void abrirBase(db::Conexion& conexion, const db::ConnectionSettings& ajustes, bool crearSiFalta)
{
    const bool nueva = ajustes.engine == db::Engine::Sqlite && !QFileInfo::exists(ajustes.path);
    if (!nueva)
        comprobarBasePropia(ajustes);
    if (nueva && crearSiFalta)
        QDir().mkpath(QFileInfo(ajustes.path).absolutePath());
    db::ConnectionSettings s = ajustes;
    s.createIfMissing = crearSiFalta;
    conexion.open(s);
    try {
        if (conexion.database().tables().isEmpty())
            crearBase(conexion);
    } catch (...) {
        conexion.close();
        if (nueva)
            borrarArchivoLocal(ajustes.path);
        throw;
    }
}

}  // namespace forrax::schema
