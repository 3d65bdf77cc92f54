#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

#include "core/AritmeticaRacion.h"
#include "rations/ListaRecetas.h"
#include "rations/Recetas.h"

namespace forrax::rations {

// The columns of the ingredient grid, by item.
namespace col_lineas {
inline constexpr int Cod = 0;
inline constexpr int Alimento = 1;
inline constexpr int KgMs = 2;
inline constexpr int PorcMs = 3;
inline constexpr int KgTc = 4;
inline constexpr int PorcTc = 5;
inline constexpr int Tipo = 6;
inline constexpr int Ms = 7;
inline constexpr int Quitar = 8;
inline constexpr int Insertar = 9;
inline constexpr int Orden = 10;
inline constexpr int Fijo = 11;
inline constexpr int Cantidad = 12;
}  // namespace col_lineas

// The columns of the ration list and of the history, by item.
namespace col_lista {
inline constexpr int Id = 0;
inline constexpr int Nombre = 1;
inline constexpr int Fecha = 2;  // for an ingredient: its quantity
inline constexpr int CalculaKgTc = 3;  // for an ingredient: its weight as fed
inline constexpr int MsNominal = 4;    // for an ingredient: its dry matter
inline constexpr int Precio = 5;
inline constexpr int Borrar = 6;
inline constexpr int Abrir = 7;
inline constexpr int Cantidad = 8;
inline constexpr int CantidadHistorial = 5;
}  // namespace col_lista

inline constexpr char kMarcaReceta[] = "d";  // item Borrar of a ration row

struct ColumnaReceta {
    int item = 0;
    QString caption{};
    int ancho = 0;
    bool redimensionable = true;
    bool derecha = false;
    bool editable = false;
    bool visible = true;
    QString pie{};
};

const QVector<ColumnaReceta>& columnasLineas();
const QVector<ColumnaReceta>& columnasLista();
const QVector<ColumnaReceta>& columnasHistorial();

// A cell: the value code reads back and the text it shows.
struct Celda {
    QVariant valor;
    QString texto;
};

// The cells of a line of the ingredient grid (the check box of "Fijo" apart), and the line
// they hold. A blank line shows nothing but its order; a quantity typed shows as typed.
QVector<Celda> celdasLinea(const LineaReceta& linea, int orden);
LineaReceta lineaDesdeCeldas(const QVector<Celda>& celdas, bool fijo);

// The footer of the ingredient grid under "KgMS/Cab", "% MS", "KgTC/Cab" and "% TC".
QVector<QString> piesTotales(const core::TotalesRacion& totales);

// The cells of a ration (or version) row and of an ingredient row under it.
QVector<QString> celdasReceta(const RecetaListada& receta, bool conBotones);
QVector<QString> celdasIngrediente(const FilaIngrediente& fila, bool conBotones);

// A number as the grids show it, "#,##0.00".
QString dosDecimales(double valor);

}  // namespace forrax::rations
