#pragma once

#include <optional>

#include <QString>
#include <QVariant>
#include <QVector>

#include "exchange/Mezcladoras.h"

namespace forrax::exchange {

// The columns of the mixer registry, by number.
namespace col_mixers {
inline constexpr int Id = 0;
inline constexpr int Nombre = 1;
inline constexpr int DirCaja = 2;
inline constexpr int Calibracion = 3;
inline constexpr int PesoCon = 4;
inline constexpr int Tara = 5;
inline constexpr int Eliminar = 6;  // the registry's, not the downloaded rows'
}  // namespace col_mixers

struct ColumnaMixers {
    QString caption;
    int ancho = 0;
    bool editable = false;
    bool derecha = false;
};

// The seven columns of the registry; a download shows the first six.
const QVector<ColumnaMixers>& columnasMixers();

// A wagon's cells up to "Tara", and a wagon read back from them.
QVector<QVariant> celdasMixer(const Mixer& mixer);
Mixer mixerDeCeldas(const QVector<QString>& celdas);

// How the grid shows a number of a wagon, stored as text with a point for the decimals
// (the tablets and the cloud read it so): with the program's separators and the decimals
// it was stored with, "0.998" reading "0,998" in Spanish. A text that is no number shows
// as it is.
QString textoNumeroMixer(const QString& guardado);
// Whether the column holds one of those numbers.
bool esNumeroMixer(int columna);

// The field an in-place edit of the column writes; none for the id and the button.
std::optional<CampoMixer> campoDeColumna(int columna);

// What an edited cell keeps: the numbers take a point for a comma.
QString valorEditado(CampoMixer campo, const QString& valor);

// Key filters of the add panel: calibration takes a number with a point (a comma
// typed becomes a point); known weight and tare take no point or comma at all.
int teclaCalibracion(int codigo);
int teclaPesoOTara(int codigo);

// Every field of a new wagon must be filled in before it is stored.
bool mixerCompleto(const Mixer& mixer);

// Whether a value can be stored in a field: the calibration, the known weight and the
// tare are numbers, with a point for the decimals, and none of them can be negative.
// An empty value is left to the caller (the grid stores it, the add panel asks for it).
enum class ValorMixer { Valido, NoEsNumero, Negativo };
ValorMixer revisarValor(CampoMixer campo, const QString& valor);
// What the user is told of a negative value in a field.
QString textoNegativo(CampoMixer campo);

}  // namespace forrax::exchange
