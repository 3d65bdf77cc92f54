#include "schema/tablas/TablasReportes.h"

#include "schema/tablas/Columnas.h"

namespace forrax::schema {

using namespace col;

namespace {

// Deleting a report deletes everything stored under it.
ClaveForanea deReporte(const char* columna, const char* nombre)
{
    return foranea({columna}, "reportes", {"Id"}, nombre);
}

// Ten filter slots of four columns each, at positions 4 to 43.
std::vector<Columna> columnasDeOpcion()
{
    std::vector<Columna> c{enteroLargo("id"), texto("Opcion"), texto("Nombre"), memo("SQLdb")};
    for (int n = 1; n <= 10; ++n) {
        const QByteArray s = QByteArray::number(n);
        c.push_back(texto(("Filtro" + s).constData()));
        c.push_back(texto(("Tipo" + s).constData()));
        c.push_back(memo(("reemplazo" + s).constData()));
        c.push_back(memo(("SQL" + s).constData()));
    }
    c.push_back(memo("subSqlDb").enPaso(52));
    return c;
}

}  // namespace

void agregarTablasReportes(std::vector<Tabla>& lista)
{
    // `Hijo` is the parent report's id, null at the top level.
    lista.push_back({QStringLiteral("reportes"),
                     {contador("Id"), texto("Nombre"), texto("Icono"), enteroLargo("Hijo").enPaso(50)},
                     {QStringLiteral("Id")}, {}, {}, 49});

    // The detail tables are read and written by position and have no key of their own.
    lista.push_back({QStringLiteral("detalle_reporte"), columnasDeOpcion(), {},
                     {indice("ix_detalle_reporte_id", {"id", "Opcion"})},
                     {deReporte("id", "Relation2")},
                     51});

    lista.push_back({QStringLiteral("detalle_reporte_grafico"),
                     {enteroLargo("Id"), enteroLargo("Opcion"), texto("Tipo_Grafico"), texto("Eje"), texto("Campo")},
                     {},
                     {indice("ix_detalle_reporte_grafico_id", {"Id", "Opcion"})},
                     {deReporte("Id", "Relation7")},
                     53});

    // `orden` numbers the rows as they were written, which is the order of the
    // option's query columns.
    lista.push_back({QStringLiteral("detalle_reporte_agrupa"),
                     {enteroLargo("Id"), enteroLargo("Opcion"), texto("campo"), texto("operacion"),
                      contador("orden").enPaso(55)},
                     {QStringLiteral("orden")},
                     {indice("ix_detalle_reporte_agrupa_id", {"Id", "Opcion"})},
                     {deReporte("Id", "Relation8")},
                     54});

    lista.push_back({QStringLiteral("detalle_reporte_totaliza"),
                     {enteroLargo("Id"), enteroLargo("Opcion"), enteroLargo("Id_Campo"), texto("campo"),
                      texto("operacion")},
                     {},
                     {indice("ix_detalle_reporte_totaliza_id", {"Id", "Opcion"})},
                     {deReporte("Id", "Relation10")},
                     56});

    // Emptied before every backup; nothing reads its rows, so only a key is kept.
    lista.push_back({QStringLiteral("imprimir"), {contador("id")}, {QStringLiteral("id")}, {}, {}, 0});
}

}  // namespace forrax::schema
