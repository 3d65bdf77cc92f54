#pragma once

#include <optional>

#include <QVector>

namespace forrax::core {

// One component of a concentrate's composition.
struct FilaComposicion {
    qint64 idAlimento = 0;             // 0 = no feed chosen
    double proporcion = 0;             // as-fed proportion (TC)
    double kgMateriaSeca = 0;          // kilograms of dry matter (Kg MS)
    double materiaSeca = 0;            // the component's dry matter, a fraction of its weight as fed
    std::optional<double> kgTalCual;   // H: the as-fed kilograms that carry the dry matter; none when never derived
};

// H of a row read from the database: its kilograms of dry matter over its dry matter, 0
// when the component has no dry matter.
double kgTalCualGuardado(const FilaComposicion& fila);

// The rows that have an H get as-fed proportions that are their percentage of the H
// total, to two decimals; the other rows keep theirs. Nothing changes while the H total is 0.
void proporcionesDesdeMateriaSeca(QVector<FilaComposicion>& filas);

// The concentrate's dry matter: its components' dry matter weighted by their as-fed
// proportions. nullopt when the proportions add up to 0.
std::optional<double> materiaSecaConcentrado(const QVector<FilaComposicion>& filas);

}  // namespace forrax::core
