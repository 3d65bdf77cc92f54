#include "schema/CrearBase.h"

#include "ProgramVersion.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"
#include "schema/Ddl.h"
#include "schema/Esquema.h"

namespace forrax::schema {

namespace {

void filasBase(db::Conexion& conexion)
{
    conexion.execute(QStringLiteral("INSERT INTO Version (version) VALUES (?)"), {QString::fromLatin1(kVersionText)});
    conexion.execute(QStringLiteral("INSERT INTO Tipo_de_Usuario (id_tipo_usuario, nombre_tipo) VALUES (?, ?)"),
                     {1, QStringLiteral("Administrador")});
    conexion.execute(QStringLiteral("INSERT INTO Tipo_de_Usuario (id_tipo_usuario, nombre_tipo) VALUES (?, ?)"),
                     {2, QStringLiteral("Operario")});
    conexion.execute(QStringLiteral("INSERT INTO configuraciones (opcion1, mostrar_confirmacion) VALUES (?, ?)"),
                     {false, true});

    // Thresholds as the audit's own scale; stock alarm in days; backups weekly.
    const QVariantList empresa{
        QStringLiteral("Mi Empresa"), QString(), QString(), QString(),
        0.0, 3.0, 7.0, 15.0,
        false, true, true, true, false, false, 7, true,
        9.0, 5.0, 8.9, 4.9,
        QString(), QString(), QString(),
        QStringLiteral("WEB"), false, 0.0, false, true, false, false,
        QString(), QString(), QString(), QStringLiteral("delpro"), QStringLiteral(";"), QStringLiteral(","),
        QStringLiteral("PCD"), false, false, true,
        QString(), QString(), QString(), false, false};
    db::NuevaFila fila = conexion.nuevaFila(QStringLiteral("mi_empresa"));
    for (int i = 0; i < empresa.size(); ++i)
        fila.set(i, empresa[i]);
    fila.Update();
}

}  // namespace

void crearBase(db::Conexion& conexion)
{
    for (const Tabla& t : tablas())
        for (const QString& statement : ddlTabla(t, conexion.engine()))
            conexion.execute(statement);
    db::Transaccion transaccion(conexion);
    filasBase(conexion);
    transaccion.commit();
}

}  // namespace forrax::schema
