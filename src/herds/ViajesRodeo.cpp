/*
 * Builds the list of planned trips with the kilograms each herd receives. One query returns a row
 * per unload, sorted so that a trip's unloads follow one another, and a single pass groups them
 * into trips. Readings and the rations' dry matter are put into hashes beforehand, so that each
 * row finds its factors by key.
 */
#include "herds/ViajesRodeo.h"

#include <QHash>

#include "core/Redondeo.h"
#include "herds/GuardadoRodeo.h"
#include "herds/Rodeos.h"
#include "platform/db/Conexion.h"

namespace forrax::herds {

namespace {

// The final kilograms of dry matter per head of every reading, by herd and scenario,
// to two decimals as the list shows them.
QHash<QPair<QString, qint64>, double> kgPorLectura(db::Conexion& c)
{
    const db::Recordset rs = c.query(QStringLiteral("SELECT id_cor, escenario, kgcab, porc FROM lectura_comederos"));
    QHash<QPair<QString, qint64>, double> kg;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const auto campo = [&](const char* nombre) { return rs.at(i, rs.fieldIndex(QString::fromUtf8(nombre))); };
        const LecturaRodeo l{campo("escenario").toLongLong(), db::comoNumero(campo("kgcab")),
                             db::comoNumero(campo("porc"))};
        // A later reading for the same herd and scenario replaces an earlier one in the hash.
        kg.insert({campo("id_cor").toString(), l.escenario}, core::redondear(kgFinal(l), 2));
    }
    return kg;
}

}  // namespace

QVector<ViajeListado> Cargar_Viajes(db::Conexion& conexion, const std::optional<QString>& idRodeo,
                                    const QVector<ValorReceta>& recetas)
{
    // Ordered by trip after the time, so that two trips leaving at one time never mix.
    QString sql = QStringLiteral(
        "SELECT d.id_via, d.id_corral, d.porc, v.hora, v.descripcion AS receta, v.turno, v.receta AS id_receta, "
        "v.escenario, e.descripcion AS escenario_nombre, r.descripcion AS rodeo, r.cabezas "
        "FROM viajes_descarga d INNER JOIN viajes v ON v.id = d.id_via INNER JOIN rodeos r ON r.id = d.id_corral "
        "LEFT JOIN escenarios e ON e.id = v.escenario ");
    QVariantList parametros;
    if (idRodeo) {
        // The filter picks trips, not unloads, so the other herds on a chosen trip are still
        // listed and counted in its total.
        sql += QStringLiteral("WHERE d.id_via IN (SELECT id_via FROM viajes_descarga WHERE id_corral = ?) ");
        parametros << *idRodeo;
    }
    sql += QStringLiteral("ORDER BY v.hora, d.id_via, d.orden");
    const db::Recordset rs = conexion.query(sql, parametros);
    const QHash<QPair<QString, qint64>, double> kgCabeza = kgPorLectura(conexion);
    QHash<qint64, double> ms;
    for (const ValorReceta& v : recetas)
        ms.insert(v.id, v.ms);

    QVector<ViajeListado> viajes;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const auto campo = [&](const char* nombre) { return rs.at(i, rs.fieldIndex(QString::fromUtf8(nombre))); };
        const qint64 id = campo("id_via").toLongLong();
        // Comparing with the last trip is enough only because the sort keeps equal id_via
        // together; another order would list a trip twice.
        if (viajes.isEmpty() || viajes.last().id != id) {
            // The left join keeps trips whose scenario was deleted and gives a null name for them.
            const QVariant escenario = campo("escenario_nombre");
            viajes.push_back({.id = id,
                              .hora = textoHora(campo("hora")),
                              .receta = campo("receta").toString(),
                              .escenario = escenario.isNull() ? QStringLiteral("Inexistente") : escenario.toString(),
                              .turno = campo("turno").toString()});
        }
        ViajeListado& v = viajes.last();
        const double porc = db::comoNumero(campo("porc"));
        // A herd without a reading under the trip's scenario gets the hash's default of 0.
        const double kgFinalCabeza = kgCabeza.value({campo("id_corral").toString(), campo("escenario").toLongLong()});
        const double kg = core::redondear(
            kgTotales(db::comoNumero(campo("cabezas")), kgFinalCabeza, porc, ms.value(campo("id_receta").toLongLong())),
            0);
        v.descargas.push_back({campo("rodeo").toString(), porc, kg});
        // The total adds the rounded figures, so it agrees with the lines shown: 1200.4 and 300.4
        // appear as 1200 and 300 and add up to 1500, although the exact sum would round to 1501.
        v.kg += kg;
    }
    return viajes;
}

}  // namespace forrax::herds
