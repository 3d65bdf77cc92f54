/*
 * Turns a bunk reading into the cells of its grid row and back. The final kilograms are worked out
 * for display and ignored when reading.
 */
#include "herds/GrillaLecturas.h"

#include "core/Formato.h"

namespace forrax::herds {

namespace {

QString texto(const std::optional<double>& v)
{
    return v ? core::formatoNumero(*v, 2) : QString();
}

}  // namespace

QStringList celdasLectura(const LecturaComedero& l)
{
    return {QString::number(l.escenario), l.idRodeo, l.rodeo, texto(l.kgcab), texto(l.porc),
            core::formatoNumero(kgFinal(l), 2), l.actividad};
}

LecturaComedero lecturaDeCeldas(const QStringList& c)
{
    // Expects the seven cells of celdasLectura, as Actividad is read at index 6.
    return {c[col_comederos::Escenario].toLongLong(), c[col_comederos::IdRodeo], c[col_comederos::Rodeo],
            c[col_comederos::Actividad], core::leerNumeroTecleado(c[col_comederos::KgCab]),
            core::leerNumeroTecleado(c[col_comederos::Lectura])};
}

}  // namespace forrax::herds
