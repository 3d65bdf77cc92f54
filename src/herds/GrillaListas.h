#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

#include "herds/ListasSimples.h"

namespace forrax::herds {

// The items of a list editor's rows; the further column shows third.
namespace col_listas {
inline constexpr int Id = 0;
inline constexpr int Descripcion = 1;
inline constexpr int Agregar = 2;
inline constexpr int Eliminar = 3;
inline constexpr int Extra = 4;
inline constexpr int ValorExtra = 5;  // the daily gain or the activity id, in no column
}  // namespace col_listas

// The items of the leftover editor's rows; a leftover's herds are its child rows (id, name).
namespace col_sobrantes {
inline constexpr int Id = 0;
inline constexpr int Descripcion = 1;
inline constexpr int Ms = 2;
inline constexpr int Agregar = 3;
inline constexpr int Eliminar = 4;
inline constexpr int Rodeos = 5;
}  // namespace col_sobrantes

// The caption of the further column: "Engorde/dia" or "Actividad".
QString tituloExtra(Extra extra);
// What the further cell shows: the daily gain as "#,##0.00" (empty when none), or the
// activity's name, "Sin Actividad" when no activity has the id.
QString textoExtra(Extra extra, const QVariant& valor, const QVector<FilaLista>& actividades);
// The id of the first activity of that name; null when none.
QVariant idDeActividad(const QString& nombre, const QVector<FilaLista>& actividades);

}  // namespace forrax::herds
