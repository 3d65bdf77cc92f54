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
    return {c[col_lecturas::Escenario].toLongLong(), c[col_lecturas::IdRodeo], c[col_lecturas::Rodeo],
            c[col_lecturas::Actividad], core::leerNumeroTecleado(c[col_lecturas::KgCab]),
            core::leerNumeroTecleado(c[col_lecturas::Lectura])};
}

}  // namespace forrax::herds
