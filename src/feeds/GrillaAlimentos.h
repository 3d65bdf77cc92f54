#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include "feeds/CatalogoAlimentos.h"

namespace forrax::feeds {

// The columns of the feed grid, by number.
namespace col_alimentos {
inline constexpr int Id = 0;
inline constexpr int Descripcion = 1;
inline constexpr int Precio = 2;
inline constexpr int Stock = 3;
inline constexpr int Ms = 4;
inline constexpr int PrimerNutriente = 5;
inline constexpr int UltimoNutriente = 18;
inline constexpr int CodMixer = 19;
inline constexpr int CodConsumo = 20;
inline constexpr int Graba = 21;
inline constexpr int FechaModificacion = 22;
inline constexpr int Rigurosidad = 23;
inline constexpr int Cantidad = 24;
}  // namespace col_alimentos

struct ColumnaAlimentos {
    QString caption;
    int ancho = 0;
    bool redimensionable = false;
    bool editable = false;
    bool derecha = false;
};

// The grid's 24 columns in order.
const QVector<ColumnaAlimentos>& columnasGrilla();

// The cells of a feed as loaded, of a row added by the user, and the child rows of the
// purchase lots (a header row first; none without lots).
QStringList celdasAlimento(const AlimentoCatalogo& alimento);
QStringList celdasNuevas();
QVector<QStringList> celdasLotes(const QVector<LoteCompra>& lotes);
inline constexpr quint32 kFondoEncabezadoLotes = 0xE0E0E0;  // BGR light grey

// Whether a row must be written at the next save.
bool marcadaParaGrabar(const QStringList& celdas);
// What a row's cells store, read in the program's number format. The price applies
// from the row's chosen day, or from today when none was chosen.
FilaAlimento filaDesdeCeldas(const QStringList& celdas);

}  // namespace forrax::feeds
