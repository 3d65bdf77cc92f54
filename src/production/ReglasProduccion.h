#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include "production/ListaProduccion.h"
#include "production/Produccion.h"

namespace forrax::production {

enum class CeldaOrdene { Cabezas, Litros };

// A number typed in a heads or litres cell, read by the program's one reader with a "."
// always the decimal point. Both columns hold whole numbers: heads with a fraction are
// refused, litres with one are rounded to the nearest whole litre, and the user is told.
// A text that is no number, an emptied cell too, counts as 0.
enum class LecturaCantidad { Aceptada, Redondeada, Rechazada };
struct CantidadOrdene {
    qint64 valor = 0;
    LecturaCantidad lectura = LecturaCantidad::Aceptada;
};
CantidadOrdene cantidadTecleada(CeldaOrdene celda, const QString& texto);
// What the user is told of litres rounded to `valor`.
QString avisoLitrosRedondeados(qint64 valor);

// A herd's row after a value was typed in one of its cells: the other cell, when
// never entered, becomes 0.
RodeoOrdene conValor(RodeoOrdene rodeo, CeldaOrdene celda, qint64 valor);

struct TotalesOrdene {
    qint64 cabezas = 0;
    qint64 litros = 0;
    double promedio = 0;
};
TotalesOrdene totalesOrdene(const QVector<RodeoOrdene>& rodeos);
// The lines of a milking as entered: each herd with its heads and litres.
QVector<LineaOrdene> lineasDeRodeos(const QVector<RodeoOrdene>& rodeos);

// Why a milking cannot be stored yet, or nothing when it can: it needs a shift and a
// value in some herd.
std::optional<QString> faltaParaGuardar(const QString& turno, const QVector<RodeoOrdene>& rodeos);

// The chart of litres per head per day: one label per day from the first listed day
// to the last, and one series per activity in order of first appearance, 0 on the
// days it has no milking before its last one, empty after it.
struct SerieProduccion {
    QString actividad{};
    QVector<std::optional<double>> valores{};
};
struct GraficoProduccion {
    QDate desde{};
    QDate hasta{};
    QVector<SerieProduccion> series{};
};
GraficoProduccion graficoProduccion(const QVector<DiaActividad>& dias);

}  // namespace forrax::production
