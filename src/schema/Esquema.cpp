/*
 * Answers questions about the schema from one in-memory list of tables, which the first lookup
 * fills through agregarTablas. Table and column names match in any letter case.
 */
#include "schema/Esquema.h"

#include <stdexcept>

#include "schema/tablas/Tablas.h"

namespace forrax::schema {

const Columna* Tabla::columna(const QString& buscada) const
{
    for (const Columna& c : columnas)
        if (c.nombre.compare(buscada, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const std::vector<Tabla>& tablas()
{
    // Built once and not changed afterwards, so references and pointers into it stay valid.
    static const std::vector<Tabla> todas = [] {
        std::vector<Tabla> lista;
        agregarTablas(lista);
        return lista;
    }();
    return todas;
}

QSet<QString> columnasDeDias()
{
    QSet<QString> dias;
    QSet<QString> otras;
    for (const Tabla& t : tablas())
        for (const Columna& c : t.columnas) {
            const bool dia = c.tipo == Tipo::Fecha || c.tipo == Tipo::FechaHora || c.tipo == Tipo::Hora;
            (dia ? dias : otras).insert(c.nombre.toLower());
        }
    // A name declared as Fecha in one table and Texto in another is in both sets, so the
    // subtraction drops it.
    return dias - otras;
}

const Tabla& tabla(const QString& nombre)
{
    for (const Tabla& t : tablas())
        if (t.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return t;
    throw std::out_of_range("unknown table " + nombre.toStdString());
}

}  // namespace forrax::schema
