#pragma once

#include <initializer_list>

#include <QString>
#include <QVector>

#include "herds/GrillaRodeos.h"
#include "herds/GuardadoRodeo.h"
#include "herds/LecturasComederos.h"
#include "herds/ListaRodeos.h"

namespace forrax::ui {
class Columna;
class Registro;
class ReportGrid;
class WindowErrors;
}  // namespace forrax::ui

// What the files of the herd window share in building and reading its grids.
namespace forrax::herds::frm_rodeos {

const ui::WindowErrors& errores();

// Tells why a typed value is refused: its message, or the number filter's for a text
// that is no number.
void avisar(const Rechazo& rechazo, const QString& titulo = {});

inline constexpr int kIconoQuitar = 1;
inline constexpr int kIconoInsertar = 2;

struct DefColumna {
    int item;
    const char* caption;
    int ancho;
    bool editable = false;
    bool derecha = false;
    bool visible = true;
};

// Empties the grid and gives it these columns.
void armarColumnas(ui::ReportGrid& g, std::initializer_list<DefColumna> columnas);

void llenarOpciones(ui::Columna* columna, const QVector<Opcion>& opciones);

// The id of the choice the cell now shows; 0 when the text is none of them.
qint64 idElegido(const ui::Columna* columna, const QString& texto);

// The caption of the choice with this id; "Inexistente" when none has it.
QString nombreDe(const ui::Columna* columna, qint64 id);

// The number a cell shows; 0 when it shows none.
double numero(const ui::Registro* r, int item);

QString dos(double valor);

// The bunk reading a row of the readings grid shows.
LecturaRodeo lecturaDe(const ui::Registro* r);
// The same with an empty number cell as no value, as an edit of the row reads it.
LecturaComedero lecturaEditada(const ui::Registro* r);
// Shows the reading's planned kilograms, reading and final kilograms in its row.
void mostrarLectura(ui::Registro* r, const LecturaComedero& lectura);
// Whether the row's scenario and both its numbers are filled in: only such a row is saved.
bool lecturaCompleta(const ui::Registro* r);

QVector<ui::Registro*> registros(const ui::ReportGrid& g);

}  // namespace forrax::herds::frm_rodeos
