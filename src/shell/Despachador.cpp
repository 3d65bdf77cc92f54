#include "shell/Despachador.h"

namespace forrax::shell {

void Despachador::porId(int id, Accion accion, bool luegoClave, bool soloSinClave)
{
    ids_.insert(id, {std::move(accion), luegoClave, soloSinClave});
}

void Despachador::porClave(const QString& clave, Accion accion)
{
    claves_.insert(clave.toLower(), std::move(accion));
}

bool Despachador::tieneClave(const QString& clave) const
{
    return claves_.contains(clave.toLower());
}

QVector<Despachador::Accion> Despachador::acciones(const Comando& comando) const
{
    QVector<Accion> lista;
    // A user-defined report's entry goes by its key alone: its id is the icon its author
    // chose, and must not run the program's own command of that number.
    const auto id = comando.referencia ? ids_.constEnd() : ids_.constFind(comando.id);
    if (id != ids_.constEnd()) {
        if (id->accion && (!id->soloSinClave || comando.clave.isEmpty()))
            lista << id->accion;
        // An id that ends here ends here with or without its action: its key is never looked up.
        if (!id->luegoClave)
            return lista;
    }
    const auto clave = claves_.constFind(comando.clave.toLower());
    if (clave != claves_.constEnd() && *clave)
        lista << *clave;
    return lista;
}

void Despachador::ejecutar(const Comando& comando) const
{
    // Copies: an action may register commands again.
    for (const Accion& accion : acciones(comando))
        accion(comando);
}

bool Despachador::atiende(const Comando& comando) const
{
    return !acciones(comando).isEmpty();
}

}  // namespace forrax::shell
