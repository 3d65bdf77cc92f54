#pragma once

#include <QStringList>
#include <QVector>

#include "reports/Bonificacion.h"
#include "reports/Celda.h"

namespace forrax::reports {

// The columns of the operators' bonus.
namespace col_bonificacion {
constexpr int Operario = 0;
constexpr int Tipo = 1;
constexpr int Cantidad = 2;
constexpr int Descripcion = 3;
constexpr int Proporcion = 4;
constexpr int Precio = 5;
}  // namespace col_bonificacion

QStringList titulosBonificacion();

// How each operator is named in the list, the grid and the chart: his name, and where
// another operator has the same one, his id after it ("Perez Juan (12)"), so that two
// operators never make one group nor read alike.
QStringList rotulosOperarios(const QVector<OperarioBonificacion>& operarios);
QStringList rotulosOperarios(const QVector<ResultadoOperario>& resultado);

// For each operator, his loads and then his unloads: a row with his trips ("12 Viajes")
// and, when he has scored ones, "100,00%" ("0,00%" otherwise), then a row per class with
// its count, share and what it earns. His name (rotulosOperarios) on every row, so that
// the grid groups them under him and his group total is his bonus.
QVector<QVector<Celda>> filasBonificacion(const QVector<ResultadoOperario>& resultado,
                                          const ImportesBonificacion& importes);

}  // namespace forrax::reports
