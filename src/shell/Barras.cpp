/*
 * Builds the texts of the main window's bars: the database in use, a date written out in Spanish,
 * and how recent the recorded trips are. The first comes from the global settings alone, while the
 * last needs a query on the connection it is given.
 */
#include "shell/Barras.h"

#include <QLocale>

#include "core/Formato.h"
#include "core/Globales.h"
#include "platform/db/Conexion.h"

namespace forrax::shell {

BarraMensajes barraMensajes(const core::Globales& g)
{
    BarraMensajes barra;
    if (db::ConnectionSettings::engineFor(g.configuracion.Tipo_Conexion) != db::Engine::Sqlite) {
        // The server is backed up on the server: no backup buttons.
        barra.texto = QStringLiteral("Base de Datos Mysql - Servidor: ") + g.configuracion.Servidor_BD +
                      QStringLiteral(" Base: ") + g.configuracion.Base_BD;
        return barra;
    }
    // A backup path wins over the normal one, and the branches exclude each other, so the two
    // buttons are never offered together.
    if (!g.Ruta_Backup.isEmpty()) {
        barra.texto = QStringLiteral("Base de Datos: ") + g.Ruta_Backup;
        barra.salirDelBackup = true;
    } else {
        barra.texto = QStringLiteral("Base de Datos: ") + g.Ruta_BD;
        barra.crearBackup = !g.Ruta_BD.contains(QLatin1String("BD_TMP"));
    }
    return barra;
}

QString fechaLarga(const QDate& fecha)
{
    return QLocale(QLocale::Spanish).toString(fecha, QStringLiteral("dddd d 'de' MMMM 'de' yyyy"));
}

DatosReales datosReales(db::Conexion& conexion, const QDate& hoy)
{
    // MAX over an empty table yields NULL, which has no valid date and leads to the "no records"
    // answer.
    const QDate ultima = db::comoFecha(conexion.scalar(QStringLiteral("SELECT MAX(fecha) FROM lectura_viajes")));
    if (!ultima.isValid())
        return {QStringLiteral("No existen registros de datos reales"), hoy};
    // The range ends one day past the newest trip: a last trip on 14 March gives 15 March.
    return {QStringLiteral("Datos reales actualizados al ") + core::formatoFecha(ultima), ultima.addDays(1)};
}

}  // namespace forrax::shell
