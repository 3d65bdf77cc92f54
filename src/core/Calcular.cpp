/*
 * Balances a stored ration through CalculoRacion and writes it back only when the balancing moved
 * its water line.
 */
#include "core/Calcular.h"

#include "core/CalculoRacion.h"

namespace forrax::core {

double Calcular(db::Conexion& conexion, qint64 idDieta, double nominal)
{
    CalculoRacion racion(conexion, idDieta);
    const double real = racion.balancear(nominal);
    if (racion.aguaCambiada())
        racion.guardar(false);
    return real;
}

}  // namespace forrax::core
