#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

#include "stock/Celda.h"
#include "stock/LibroStock.h"

namespace forrax::stock {

// How the stock ledger's grid shows a ledger.

// The columns, by item; the last ones depend on the view.
namespace col_libro {
inline constexpr int Id = 0;
inline constexpr int Tipo = 1;
inline constexpr int Fecha = 2;
inline constexpr int Numero = 3;
inline constexpr int Descripcion = 4;
inline constexpr int Ingreso = 5;
inline constexpr int Egreso = 6;
inline constexpr int Saldo = 7;        // one feed
inline constexpr int ImporteTodos = 7;  // all feeds
inline constexpr int ImporteUno = 8;    // one feed
}  // namespace col_libro

struct ColumnaLibro {
    int item = 0;
    QString caption{};
    int ancho = 0;
    bool derecha = false;
    bool visible = true;
};
QVector<ColumnaLibro> columnasLibro(bool porAlimento);

// Every cell painted so in a load of a mix's production.
inline constexpr quint32 kColorComposicion = 0xC0C0C0;

QVector<Celda> celdasLibro(const FilaLibro& fila, bool porAlimento);

// The footers of the one-feed view: total in, total out and the final balance.
QString pieKilos(double kilos);

}  // namespace forrax::stock
