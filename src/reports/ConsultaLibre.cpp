/*
 * Turns report values into text and runs a report's statement through db::ConsultaUsuario with a
 * limit on its rows. The statement waits in one string shared by the whole program, which has to
 * be set before it is read.
 */
#include "reports/ConsultaLibre.h"

#include <cmath>

#include <QDateTime>

#include "core/Formato.h"
#include "platform/db/Recordset.h"

namespace forrax::reports {

QString& SQL_Reporte()
{
    // Returned by reference, so an assignment through the function changes the text for every
    // later caller.
    static QString texto;
    return texto;
}

QString textoDeValor(const QVariant& leido)
{
    const QVariant valor = db::fechaComoEnServidor(leido);
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: {
        const double x = valor.toDouble();
        // A Double of 1500 shows no decimals, while 1500.5 shows two.
        return core::formatoNumero(x, x == std::trunc(x) ? 0 : 2);
    }
    case QMetaType::QDate:
        return core::formatoFecha(valor.toDate());
    case QMetaType::QDateTime: {
        const QDateTime momento = valor.toDateTime();
        const QString dia = core::formatoFecha(momento.date());
        // A time of exactly midnight counts as no time and shows the day alone.
        return momento.time() == QTime(0, 0) ? dia : dia + u' ' + momento.time().toString(QStringLiteral("HH:mm:ss"));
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
