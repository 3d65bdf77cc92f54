/*
 * Gives the list editors' further column its caption and cell text, and finds the id behind an
 * activity's name.
 */
#include "herds/GrillaListas.h"

#include "core/Formato.h"

namespace forrax::herds {

QString tituloExtra(Extra extra)
{
    return extra == Extra::Numero ? QStringLiteral("Engorde/dia") : QStringLiteral("Actividad");
}

QString textoExtra(Extra extra, const QVariant& valor, const QVector<FilaLista>& actividades)
{
    if (extra == Extra::Numero)
        return valor.isNull() ? QString() : core::formatoNumero(valor.toDouble(), 2);
    // Without the null test a null value would convert to 0 and match an activity with id 0.
    for (const FilaLista& a : actividades)
        if (!valor.isNull() && a.id == valor.toLongLong())
            return a.descripcion;
    return QStringLiteral("Sin Actividad");
}

QVariant idDeActividad(const QString& nombre, const QVector<FilaLista>& actividades)
{
    for (const FilaLista& a : actividades)
        if (a.descripcion == nombre)
            return *a.id;
    return {};
}

}  // namespace forrax::herds
