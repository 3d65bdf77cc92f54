#pragma once

#include <optional>

#include <QString>
#include <QVariant>
#include <QVector>

namespace forrax::db {
class Conexion;
}

namespace forrax::herds {

// What a list row carries besides its name.
enum class Extra { Ninguno, Numero, Actividad };

// A table the one-table list editors may edit: its key, its name column and the one
// further column some of them show.
struct TablaLista {
    QString nombre;
    QString clave;
    QString descripcion;
    QString columnaExtra;  // empty when Extra::Ninguno
    Extra extra = Extra::Ninguno;
    // What the editor's title calls the list when the table's name is no plain word; empty:
    // the name the editor was opened on.
    QString titulo{};
};

// The table the next list editor edits. Only the tables of a fixed list are editable,
// named in any case ("Escenarios", "categorias_Hacienda", "Corral"); any other name
// raises error 3265, so no caller's text ever reaches the SQL.
const TablaLista& Tabla_Agregar(const QString& nombre);

// One row of a list: `id` none for a row not yet stored; `extra` the daily gain or the
// activity id, null when none.
struct FilaLista {
    std::optional<qint64> id;
    QString descripcion;
    QVariant extra;

    bool operator==(const FilaLista&) const = default;
};

// Every row of the table, in the order the database gives them.
QVector<FilaLista> Cargar_Lista(db::Conexion& conexion, const TablaLista& tabla);

// Why a stored row may not be deleted: scenario 1, which the charts and the pricing of
// leftovers read, or a row that herds, pens, bunk readings or planned trips still use.
// Empty when it may go.
QString motivoParaNoEliminar(db::Conexion& conexion, const TablaLista& tabla, qint64 id);

// The activities for a pen's drop-down list, by name.
QVector<FilaLista> Cargar_Actividades(db::Conexion& conexion);

// Writes one editing session in one transaction: the stored rows deleted (checked again,
// error 3200 when one is in use), the new rows with a name added (the database gives
// their ids), the stored rows rewritten. A shift's new name goes to the planned trips that
// carried its old one. Two shifts of the same name are refused with error 380 before
// anything is written, since trips know a shift only by its name.
void Grabar_Lista(db::Conexion& conexion, const TablaLista& tabla, const QVector<FilaLista>& filas,
                  const QVector<qint64>& eliminadas);

}  // namespace forrax::herds
