#pragma once

#include <initializer_list>

#include "schema/Esquema.h"

// Short forms for writing the tables of the schema list:
//     texto("descripcion"), enteroLargo("Total").enPaso(9).rellenar("0")
namespace forrax::schema::col {

struct C : Columna {
    // The upgrade step that appends the column.
    C enPaso(int step) const
    {
        C c = *this;
        c.paso = step;
        return c;
    }
    // The value the step writes into the rows that were already there.
    C rellenar(const QString& value) const
    {
        C c = *this;
        c.relleno = value;
        return c;
    }
    C porDefecto(const QString& value) const
    {
        C c = *this;
        c.defecto = value;
        return c;
    }
};

inline C columna(const char* nombre, Tipo tipo, int tamano = 0)
{
    C c;
    c.nombre = QString::fromUtf8(nombre);
    c.tipo = tipo;
    c.tamano = tamano;
    return c;
}

inline C contador(const char* n) { return columna(n, Tipo::Contador); }
inline C entero(const char* n) { return columna(n, Tipo::Entero); }
inline C enteroLargo(const char* n) { return columna(n, Tipo::EnteroLargo); }
inline C siNo(const char* n) { return columna(n, Tipo::SiNo); }
inline C moneda(const char* n) { return columna(n, Tipo::Moneda); }
inline C doble(const char* n) { return columna(n, Tipo::Doble); }
inline C texto(const char* n, int tamano = 255) { return columna(n, Tipo::Texto, tamano); }
inline C memo(const char* n) { return columna(n, Tipo::Memo); }
inline C fecha(const char* n) { return columna(n, Tipo::Fecha); }
inline C fechaHora(const char* n) { return columna(n, Tipo::FechaHora); }
inline C hora(const char* n) { return columna(n, Tipo::Hora); }

inline QStringList nombres(std::initializer_list<const char*> lista)
{
    QStringList l;
    for (const char* n : lista)
        l << QString::fromUtf8(n);
    return l;
}

// indice("ix_viajes_fecha", {"fecha"})
inline Indice indice(const char* nombre, std::initializer_list<const char*> columnas, bool unico = false)
{
    return {QString::fromUtf8(nombre), nombres(columnas), unico};
}

// A child's columns that point at a parent's key; deleting or renumbering the parent
// carries to the children.
inline ClaveForanea foranea(std::initializer_list<const char*> columnas, const char* padre,
                            std::initializer_list<const char*> columnasPadre, const char* nombre = "")
{
    return {nombres(columnas), QString::fromUtf8(padre), nombres(columnasPadre), true, QString::fromUtf8(nombre)};
}

}  // namespace forrax::schema::col
