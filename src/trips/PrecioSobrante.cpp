/*
 * Prices a leftover as the mean price per kilogram of a ration fed to a herd it is linked to. The
 * search goes from leftover to herd, from herd to a trip in the scenario `kEscenarioBase`, and
 * from that trip to its ration; if no herd or trip is found, the price is 0. The trip chosen is
 * the one with the lowest id whose ration has at least one feed with a current price.
 */
#include "trips/PrecioSobrante.h"

#include "feeds/CatalogoAlimentos.h"
#include "feeds/ComposicionConcentrado.h"
#include "platform/db/Conexion.h"

namespace forrax::trips {

double Buscar_Precio_Sobrante(db::Conexion& conexion, qint64 idSobrante)
{
    const db::Recordset rodeo = conexion.query(
        QStringLiteral("SELECT id_rodeo FROM sobrantes_x_rodeos WHERE id_sobrante = ?"), {idSobrante});
    if (rodeo.empty())
        return 0;
    // Each trip counts once however many times it unloads to the herd.
    const db::Recordset viaje = conexion.query(
        QStringLiteral("SELECT v.receta FROM viajes v "
                       "WHERE v.escenario = ? "
                       "AND EXISTS (SELECT 1 FROM viajes_descarga d WHERE d.id_via = v.id AND d.id_corral = ?) "
                       "AND EXISTS (SELECT 1 FROM detalle_dieta dd JOIN alimentos a ON a.id = dd.id_alim "
                       "            JOIN precio_x_alimento p ON p.id_ali = a.id "
                       "            WHERE dd.id_dieta = v.receta AND a.alimento <> 0 AND p.vigente <> 0) "
                       "ORDER BY v.id LIMIT 1"),
        {kEscenarioBase, rodeo[QStringLiteral("id_rodeo")].toString()});
    if (viaje.empty())
        return 0;
    db::Recordset lineas = conexion.query(
        QStringLiteral("SELECT dd.id_alim, dd.ctc, a.alimento, a.concentrado FROM detalle_dieta dd "
                       "JOIN alimentos a ON a.id = dd.id_alim WHERE dd.id_dieta = ?"),
        {viaje[QStringLiteral("receta")]});
    const QHash<qint64, feeds::PrecioActual> precios = feeds::preciosActuales(conexion);
    double costo = 0;
    double kg = 0;
    for (; !lineas.eof(); lineas.MoveNext()) {
        const qint64 alimento = lineas[QStringLiteral("id_alim")].toLongLong();
        double precio = 0;
        // The concentrate test comes first, so a line marked both ways is priced as a concentrate.
        // A line with no price to use is skipped together with its kilograms, so it does not pull
        // the mean down.
        if (db::comoBool(lineas[QStringLiteral("concentrado")]))
            precio = feeds::Buscar_Precio_C(conexion, alimento);
        else if (db::comoBool(lineas[QStringLiteral("alimento")]) && precios.contains(alimento))
            precio = precios.value(alimento).precio;
        else
            continue;
        const double ctc = db::comoNumero(lineas[QStringLiteral("ctc")]);
        costo += ctc * precio;
        kg += ctc;
    }
    // A mean weighted by `ctc`: 10 at a price of 2 and 30 at 4 give 140 / 40 = 3.5. Without any
    // weight counted, the result is 0 and the division is avoided.
    return kg > 0 ? costo / kg : 0;
}

}  // namespace forrax::trips
