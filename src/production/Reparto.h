#pragma once

#include <QString>
#include <QVector>

#include "production/Ordene.h"
#include "production/Produccion.h"

namespace forrax::production {

// A group of the herd program in a file: its code, heads and litres.
struct Grupo {
    QString codigo;
    double cabezas = 0;
    double litros = 0;
};

// How a file's groups meet the herds' codes.
enum class ReglaReparto {
    // Export lines: a code names the group exactly (letter case counts); each code of a
    // herd takes the first line of that code no herd took yet, so that two herds listing
    // the same code share its lines in order; the lines of a code left over then go to
    // the last herd listing it, so that a code on two lines is summed.
    Exportacion,
    // Workbook columns: codes are numbers ("5" and "05" alike), and a herd takes every
    // column of its codes that no herd took before it.
    Libro,
};

struct Reparto {
    // One line per herd, in the herds' order, also when no group went to it; its heads and
    // litres are whole, the nearest to the sums (halves to the even number).
    QVector<LineaOrdene> lineas;
    // For each group, the herd that took it; empty when none did.
    QVector<QString> rodeoDeGrupo;
};

// Every group goes to one herd at most, never to two.
Reparto repartir(const QVector<RodeoConCodigos>& rodeos, const QVector<Grupo>& grupos, ReglaReparto regla);

// The groups of each code summed into one, in the order the codes first appear.
QVector<Grupo> sumarPorCodigo(const QVector<Grupo>& grupos);
// The groups no herd took, summed by code.
QVector<Grupo> gruposSinRodeo(const QVector<Grupo>& grupos, const Reparto& reparto);

} // namespace forrax::production
