#pragma once

#include <optional>

#include <QString>
#include <QVector>

namespace forrax::db {
class Conexion;
}

namespace forrax::shell {

// A user type (profile) of `Tipo_de_Usuario`.
struct TipoUsuario {
    int id = 0;
    QString nombre;
};

// A ribbon tab, as the user-types window offers it.
struct PestanaMenu {
    int id = 0;
    QString descripcion;
};

// A ribbon entry or sub-entry: in a tab's catalogue, or restricted for a type. A
// sub-entry is named by the `clave` of the entry that holds it and its own id in
// `sub`; a plain entry has `sub` 0.
struct EntradaPerfil {
    int clave = 0;
    int sub = 0;
    int icono = 0; // the icon id: the menu's 0-based icon number + 1
    QString pestana; // the tab's caption, in the restricted list
    QString nombre;
};

// The types by name.
QVector<TipoUsuario> Listar_Tipos(db::Conexion& conexion);
std::optional<TipoUsuario> buscarTipo(db::Conexion& conexion, int id);
// The id typed in the type box; nullopt when the text is not a whole number.
std::optional<int> leerIdTipo(const QString& texto);
// The id a new type gets: the highest + 1, 0 for the first type.
int proximoTipo(db::Conexion& conexion);

// The ribbon's tabs in id order, their captions without the access-key marks.
QVector<PestanaMenu> pestanasMenu(db::Conexion& conexion);
// A tab's catalogue: its plain entries (not the "-" that split its groups), then
// the sub-entries of its entries.
QVector<EntradaPerfil> entradasPestana(db::Conexion& conexion, int idMenu);
// The entries and sub-entries the type may not use, with their tabs.
QVector<EntradaPerfil> restriccionesTipo(db::Conexion& conexion, int idTipo);

// Why a type's name cannot be saved, empty when it can: a type needs a name.
QString rechazoNombreTipo(const QString& nombre);

// Stores a new type with its restricted list, all or nothing, and returns its id,
// taken inside the same transaction so that two stations cannot share one. A name
// refused by rechazoNombreTipo raises error 5 and stores nothing, here and below.
int agregarTipo(db::Conexion& conexion, const QString& nombre, const QVector<EntradaPerfil>& restringidas);
// Renames the type and replaces its restricted list by the one given, all or
// nothing: a failure leaves the name and the old restrictions as they were.
void modificarTipo(db::Conexion& conexion, int id, const QString& nombre, const QVector<EntradaPerfil>& restringidas);

// Moving entries to the restricted list. An entry is there already when one with
// the same `clave` and `sub` is; each call returns the message to show, empty
// when the entries were added.
inline const QString kTituloInformacion = QStringLiteral("INFORMACION");
QString restringir(QVector<EntradaPerfil>& restringidas, EntradaPerfil entrada, const QString& pestana);
// All of them, or none when any of them is there already.
QString restringirTodas(
    QVector<EntradaPerfil>& restringidas, const QVector<EntradaPerfil>& entradas, const QString& pestana);

// The four moving buttons, from the sizes of the catalogue and the restricted list.
struct BotonesMover {
    bool restringirUna = false;
    bool restringirTodas = false;
    bool habilitarUna = false;
    bool habilitarTodas = false;
};
BotonesMover Habilitar_Botones(int enCatalogo, int restringidas);

// What the A.B.M buttons, the two frames and the id box are left as after each
// action; a field without a value stays as it was.
enum class AccionAbm { Agregar, AgregarPrimero, TipoEncontrado, Modificar, Grabado, Cancelado };
struct EstadoAbm {
    std::optional<bool> agregar, modificar, grabar, cancelar, marcos, tipo;
};
EstadoAbm estadoTras(AccionAbm accion);

} // namespace forrax::shell
