#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

#include "report_designer/NubeReportes.h"

namespace forrax::report_designer {

// The columns of the designer's grids, by number, with their captions and widths.
struct ColumnaGrilla {
    QString caption;
    int ancho = 0;
    bool editable = false;
    bool visible = true;
};

// The report tree: each top-level report a row, its sub-reports its child rows.
namespace col_arbol {
inline constexpr int Id = 0;
inline constexpr int Nombre = 1;
inline constexpr int Ico = 2;
inline constexpr int Subir = 3;
}  // namespace col_arbol
const QVector<ColumnaGrilla>& columnasArbol();

// The server panel's list of the cloud store: each top-level report a row with its tick
// and its delete button, its sub-reports its child rows. Every row carries its client.
namespace col_nube {
inline constexpr int Id = 0;
inline constexpr int Nombre = 1;
inline constexpr int Ico = 2;
inline constexpr int Cliente = 3;
inline constexpr int Sel = 4;
inline constexpr int IdCliente = 5;
inline constexpr int Elim = 6;
}  // namespace col_nube
const QVector<ColumnaGrilla>& columnasNube();
// The cells of a listed report, in column order.
QVector<QVariant> celdasNube(const ReporteEnNube& reporte);

// An option's filters.
namespace col_filtros {
inline constexpr int Cod = 0;
inline constexpr int Nombre = 1;
inline constexpr int Tipo = 2;
inline constexpr int Reemplazo = 3;
inline constexpr int Sql = 4;
inline constexpr int Elim = 5;
inline constexpr int Orden = 6;
}  // namespace col_filtros
const QVector<ColumnaGrilla>& columnasFiltros();

// An option's totals list: the value columns of its query.
namespace col_totales {
inline constexpr int Seleccion = 0;
inline constexpr int Campo = 1;
inline constexpr int Calculo = 2;
}  // namespace col_totales
const QVector<ColumnaGrilla>& columnasTotales();

// The grouping grid has a column per query column and these two rows.
namespace fila_agrupa {
inline constexpr int Agrupa = 0;
inline constexpr int Operacion = 1;
}  // namespace fila_agrupa
inline constexpr int kAnchoColumnaAgrupa = 50;

// The icons of the filter rows' buttons, numbers in the report icon list.
inline constexpr int kIconoReemplazo = 2;
inline constexpr int kIconoSqlCarga = 45;
inline constexpr int kIconoEliminar = 76;
// How many pictures the report icon list holds; a report's icon is a number from 1 to it.
inline constexpr int kIconosReporte = 81;

}  // namespace forrax::report_designer
