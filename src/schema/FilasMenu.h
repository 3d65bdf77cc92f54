#pragma once

#include <vector>

#include <QString>

namespace forrax::db {
class Conexion;
}

namespace forrax::schema {

// One button of the ribbon as the menu tables keep it. The ribbon gives the button
// the id icono + 1, and the dispatcher looks at that id before the command key, so
// icon numbers stay clear of the ids of the program's fixed commands.
struct EntradaMenu {
    QString nombre;
    QString comando; // "" for a group break ("-") and for an entry with sub-entries
    int icono = 0;
};

// Captions and tab keys the upgrade looks for in databases of every age.
inline const QString kTituloConsultas = QStringLiteral("C&onsultas y Listados");
inline const QString kClaveConsultas = QStringLiteral("Conlis");
inline const QString kMantenimientoDeTablas = QStringLiteral("Mantenimiento de Tablas");

// The one-table lists under "Mantenimiento de Tablas", in the order they are shown.
// A new database gets them from filasMenu, an older one from the upgrade.
const std::vector<EntradaMenu>& subentradasMantenimiento();

// The tabs, entries and sub-entries of a new database. The entries the upgrade adds
// are left to the upgrade, which a new database runs like an old one.
void filasMenu(db::Conexion& conexion);

// One row of detalle_menue; conSubentradas marks an entry that opens a drop-down list.
void insertarEntrada(db::Conexion& conexion, int menue, int clave, const EntradaMenu& entrada, bool conSubentradas);
// One row of submenu, under the entry (menue, clave).
void insertarSubentrada(db::Conexion& conexion, int menue, int clave, int idSubmenu, const EntradaMenu& subentrada);

} // namespace forrax::schema
