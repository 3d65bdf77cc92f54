#pragma once

#include <vector>

#include <QSet>
#include <QString>
#include <QStringList>

namespace forrax::schema {

// The kinds of column the tables use, named after the words the old database used.
enum class Tipo { Contador, Entero, EnteroLargo, SiNo, Moneda, Doble, Texto, Memo, Fecha, FechaHora, Hora };

struct Columna {
    QString nombre;
    Tipo tipo = Tipo::Texto;
    int tamano = 255;   // texts only
    QString defecto;    // SQL text of the default value; yes/no columns default to 0
    int paso = 0;       // the upgrade step that appends the column; 0 = base table
    QString relleno;    // SQL value the step writes into the rows that existed before it ("" = none)
};

// The step that indexes the trip readings by what the feeding reports filter on: the
// day with its prescription and planned trip, and the operator of a load.
constexpr int kPasoIndicesInformes = 67;

struct Indice {
    QString nombre;
    QStringList columnas;
    bool unico = false;
    int paso = 0;  // the upgrade step that adds the index to an older database; 0 = the general index step

    Indice enPaso(int step) const
    {
        Indice i = *this;
        i.paso = step;
        return i;
    }
};

struct ClaveForanea {
    QStringList columnas;
    QString tablaPadre;
    QStringList columnasPadre;
    bool cascada = true;  // deleting or renumbering the parent carries to the children
    QString nombre;       // the relation's name ("Relation12"), "" when it has none
};

// A table of the database: its columns in the order readers by position rely on.
struct Tabla {
    QString nombre;
    std::vector<Columna> columnas;
    QStringList clavePrimaria;
    std::vector<Indice> indices;
    std::vector<ClaveForanea> foraneas;
    int paso = 0;  // the upgrade step that creates the table; 0 = base table

    const Columna* columna(const QString& nombre) const;
};

// Every table of the database, parents before children.
const std::vector<Tabla>& tablas();
const Tabla& tabla(const QString& nombre);
// The names (in lower case) of the columns that hold days or times in every table that has one
// of that name.
QSet<QString> columnasDeDias();

}  // namespace forrax::schema
