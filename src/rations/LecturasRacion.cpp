/*
 * Works out the dry matter per head of the rations and, from it, the mean for the herds a given
 * ration is planned for. Actualizar_Lecturas takes the totals from kgMsPorRacion, adds them up
 * over the unloads per scenario and herd, and then updates the readings of the herds that eat that
 * ration.
 */
#include "rations/LecturasRacion.h"

#include <QHash>
#include <QMap>
#include <QString>

#include "platform/db/Conexion.h"

namespace forrax::rations {

namespace {

struct Rodeo {
    double suma = 0;
    int descargas = 0;
    bool comeLaRacion = false;
};

}  // namespace

QHash<qint64, double> kgMsPorRacion(db::Conexion& conexion)
{
    const db::Recordset totales = conexion.query(QStringLiteral(
        "SELECT d.id_dieta, SUM(d.cantidad) FROM detalle_dieta d INNER JOIN dietas r ON r.id_dieta = d.id_dieta "
        "GROUP BY d.id_dieta"));
    QHash<qint64, double> totalPorRacion;
    for (int i = 0; i < totales.RecordCount(); ++i)
        totalPorRacion.insert(totales.at(i, 0).toLongLong(), db::comoNumero(totales.at(i, 1)));
    return totalPorRacion;
}

void Actualizar_Lecturas(db::Conexion& conexion, qint64 idDieta)
{
    const QHash<qint64, double> totalPorRacion = kgMsPorRacion(conexion);

    const db::Recordset descargas = conexion.query(QStringLiteral(
        "SELECT v.escenario, d.id_corral, v.receta FROM viajes v INNER JOIN viajes_descarga d ON d.id_via = v.id "
        "INNER JOIN escenarios e ON e.id = v.escenario"));
    QMap<std::pair<qint64, QString>, Rodeo> rodeos;  // by scenario and herd
    for (int i = 0; i < descargas.RecordCount(); ++i) {
        Rodeo& r = rodeos[{descargas.at(i, 0).toLongLong(), descargas.at(i, 1).toString()}];
        const qint64 receta = descargas.at(i, 2).toLongLong();
        // Unloads of other rations count as well: with totals of 8 and 10 in two unloads the mean
        // is 18 / 2 = 9.
        r.suma += totalPorRacion.value(receta);
        ++r.descargas;
        r.comeLaRacion = r.comeLaRacion || receta == idDieta;
    }
    for (auto it = rodeos.cbegin(); it != rodeos.cend(); ++it)
        if (it->comeLaRacion)
            conexion.execute(QStringLiteral("UPDATE lectura_comederos SET kgcab = ? WHERE id_cor = ? AND escenario = ?"),
                             {it->suma / it->descargas, it.key().second, it.key().first});
}

}  // namespace forrax::rations
