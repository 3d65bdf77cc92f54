#include "reports/ConsultaLibre.h"

#include <cmath>

#include "core/Formato.h"

namespace forrax::reports {

QString& SQL_Reporte()
{
    static QString texto;
    return texto;
}

QString textoDeValor(const QVariant& valor)
{
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: {
        const double x = valor.toDouble();
        return core::formatoNumero(x, x == std::trunc(x) ? 0 : 2);
    }
    default:
        return valor.toString();
    }
}

TablaConsulta leerConsulta(db::Conexion& conexion, const QString& sql, int tope)
{
    db::ConsultaUsuario consulta(conexion, {.textoAccess = false, .topeFilas = tope});
    return consulta.leer(sql);
}

}  // namespace forrax::reports
