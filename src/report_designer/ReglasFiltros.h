#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "report_designer/DefinicionReporte.h"

namespace forrax::report_designer {

// The filters of an option as the designer edits them: up to ten rows, each a filter's
// name, type, replacement text (the piece of the option's SQL the chosen value takes the
// place of) and the SQL that loads its choices, in the order of their order numbers.

struct FilaFiltro {
    QString nombre;
    QString tipo;
    QString reemplazo;
    QString sql;
    QString orden;  // a whole number from 1, as typed
    friend bool operator==(const FilaFiltro&, const FilaFiltro&) = default;
};

// The filter types the report runner knows, as offered.
const QStringList& tiposFiltro();

// Ten blank rows numbered 1 to 10: a new option's filters.
QVector<FilaFiltro> filtrosVacios();

// Moves the selected rows one place up or down, from the top down: a row takes its
// neighbour's place and number and the neighbour takes the row's, the first row never
// goes up nor the last down; an empty number counts as the number of rows. The rows come
// back sorted by their numbers, as shown.
QVector<FilaFiltro> moverFiltros(QVector<FilaFiltro> filas, const QVector<bool>& elegidas, bool arriba);

// Whether a typed value is kept in a cell of the filter grid: the type is one of
// tiposFiltro(), the order number a whole number from 1; the other cells take any text.
enum class CeldaFiltro { Nombre, Tipo, Reemplazo, Sql, Orden };
bool aceptaValorFiltro(CeldaFiltro celda, const QString& valor);

// The part of an option's SQL the author picks a replacement text from: what follows its
// first word "where" (any case, as a word of its own) less the one character after it.
struct TextoParaReemplazo {
    enum class Estado { Listo, SinWhere, SinTexto };
    Estado estado = Estado::Listo;
    QString texto;
};
TextoParaReemplazo textoParaReemplazo(const QString& sql);

// The type proposed for a picked replacement text: "Fecha" for a date written between
// "#" or a quoted date, "Texto" for another quoted text, "Numerico" otherwise.
QString tipoPropuesto(const QString& seleccion);

}  // namespace forrax::report_designer
