/*
 * Fills the menu tables of a new database from lists compiled into the program. filasMenu walks
 * the tabs in order and writes a menue row for each, a detalle_menue row for each of its items and
 * a submenu row for each sub-entry. The insert helpers and the maintenance list are shared with
 * the upgrade steps. Rows go in without a look for existing ones, with tab ids fixed at 1 to 7, so
 * the tables must not hold a menu yet.
 */
#include "schema/FilasMenu.h"

#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::schema {

namespace {

const QString kGrupo = QStringLiteral("-");

// An item of a tab: a button, a group break or, when subentradas is set, a button that opens a
// list.
struct Item {
    EntradaMenu entrada;
    const std::vector<EntradaMenu>* subentradas = nullptr;
};

// The id goes to id_menu and is repeated in the menue column of the tab's entries and sub-entries,
// which ties them to it.
struct Pestana {
    int id;
    QString titulo; // "&" marks the access key
    QString clave;
    std::vector<Item> items;
};

Item entrada(const char* nombre, const char* comando, int icono)
{
    return { { QString::fromUtf8(nombre), QString::fromLatin1(comando), icono } };
}

// A break takes a row and a clave like any button.
Item grupo()
{
    return { { kGrupo, QString(), 0 } };
}

// Icon numbers start at 5: the buttons with ids 2, 3 and 5 would run the fixed
// commands "leave the restored backup", "backup now" and "own user data" instead
// of their key. Number 35 is skipped too: id 36 is "Cambiar Puerto" of the
// application menu, and two buttons should not share an id.
const std::vector<Pestana>& pestanas()
{
    static const std::vector<Pestana> todas {
        { 1, QStringLiteral("&Alimentos y Dietas"), QStringLiteral("Alidie"),
            {
                entrada("Alimentos", "carali", 5),
                entrada("Concentrados", "caralicon", 6),
                entrada("Historial de Precios", "hispre", 7),
                grupo(),
                entrada("Dietas", "diet", 8),
            } },
        { 2, QStringLiteral("&Hacienda"), QStringLiteral("Hac"),
            {
                entrada("Rodeos", "hac", 9),
                entrada("Produccion y Cabezas", "cabprod", 10),
                grupo(),
                entrada("Precio de la Leche", "prelec", 11),
            } },
        { 3, QStringLiteral("&Viajes y Tablets"), QStringLiteral("Viatab"),
            {
                entrada("Planificador de Viajes", "pres", 12),
                entrada("Prescripciones Enviadas", "prescripciones", 13),
                grupo(),
                entrada("Descarga de Viajes", "suce", 14),
                entrada("Auditoria de Viajes", "consprop", 15),
            } },
        { 4, QStringLiteral("&Stock"), QStringLiteral("Stock"),
            {
                entrada("Ingreso por Compra", "compra", 16),
                entrada("Ingreso por Produccion", "produccion", 17),
                entrada("Recuento de Stock", "recuento", 18),
                grupo(),
                entrada("Salida de Stock", "merma", 19),
                entrada("Egreso por Alimentacion", "egxali", 20),
                grupo(),
                entrada("Movimientos por Alimento", "consmov", 21),
                entrada("Proyeccion de Stock", "proy", 22),
            } },
        // The upgrade appends its entries to this tab, and the ribbon adds the
        // user-defined reports to the tab with exactly this caption.
        { 5, kTituloConsultas, kClaveConsultas,
            {
                entrada("Consumo por Rodeo", "coxcor", 23),
                entrada("Reporte Dinamico de Consumos", "reportd", 24),
            } },
        { 6, QStringLiteral("He&rramientas"), QStringLiteral("Herr"),
            {
                { { kMantenimientoDeTablas, QString(), 25 }, &subentradasMantenimiento() },
                entrada("Notas", "nota", 33),
                grupo(),
                entrada("Usuarios", "creus", 34),
                entrada("Tipos de Usuario y Permisos", "creper", 36),
                entrada("Cambiar Usuario", "cu", 37),
                grupo(),
                entrada("Crear Backup", "creback", 38),
                entrada("Recuperar Backup", "recback", 39),
                grupo(),
                // The key does nothing when chosen; the caption promises no more.
                entrada("Cerrar Menu", "cc", 40),
                entrada("Salir", "sal", 41),
            } },
        { 7, QStringLiteral("A&yuda"), QStringLiteral("Ayu"),
            {
                entrada("Contenido de la Ayuda", "cont", 42),
                entrada("Soporte Tecnico", "ayu", 43),
            } },
    };
    return todas;
}

} // namespace

// Icons 26 to 32 fill the gap between the parent's 25 and the 33 of Notas, so another sub-entry
// needs a number used nowhere else. The upgrade recognises an old sub-entry by its command or its
// caption; changing both at once gives it a new id, and the user types' restrictions on the old id
// no longer reach it.
const std::vector<EntradaMenu>& subentradasMantenimiento()
{
    static const std::vector<EntradaMenu> lista {
        { QStringLiteral("Sobrantes"), QStringLiteral("sobrantes"), 26 },
        { QStringLiteral("Turnos"), QStringLiteral("turnos"), 27 },
        { QStringLiteral("Escenarios"), QStringLiteral("escenarios"), 28 },
        { QStringLiteral("Categorias de Hacienda"), QStringLiteral("categorias"), 29 },
        { QStringLiteral("Actividades"), QStringLiteral("actividades"), 30 },
        { QStringLiteral("Corrales"), QStringLiteral("corrales"), 31 },
        { QStringLiteral("Mixers"), QStringLiteral("mixers"), 32 },
    };
    return lista;
}

void insertarEntrada(db::Conexion& conexion, int menue, int clave, const EntradaMenu& entrada, bool conSubentradas)
{
    // -1 is the yes value of submenu, the same one the upgrade writes when it rewrites a list. A
    // null command is replaced by an empty string, so group breaks and drop-down entries pass text
    // for comando.
    conexion.execute(QStringLiteral("INSERT INTO detalle_menue (menue, clave, nombre, descripcion, id_ico, submenu, "
                                    "comando) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        { menue, clave, entrada.nombre, QStringLiteral(""), entrada.icono, conSubentradas ? -1 : 0,
            entrada.comando.isNull() ? QStringLiteral("") : entrada.comando });
}

void insertarSubentrada(db::Conexion& conexion, int menue, int clave, int idSubmenu, const EntradaMenu& subentrada)
{
    conexion.execute(QStringLiteral("INSERT INTO submenu (menue, clave, nombre, descripcion, id_ico, id_submenu, "
                                    "comando) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        { menue, clave, subentrada.nombre, QStringLiteral(""), subentrada.icono, idSubmenu, subentrada.comando });
}

void filasMenu(db::Conexion& conexion)
{
    db::Transaccion transaccion(conexion);
    // Does not restart at a new tab: restrictions name an entry by its clave, and the upgrade
    // takes MAX(clave) + 1 for an added one. The first tab uses 1 to 5, its break being 4, so
    // Rodeos gets 6.
    int clave = 0;
    // Raised before use, so the first sub-entry gets 1; id 0 stands for restrictions on whole
    // entries.
    int idSubmenu = 0;
    for (const Pestana& p : pestanas()) {
        conexion.execute(QStringLiteral("INSERT INTO menue (id_menu, Descripción_Menue, clave) VALUES (?, ?, ?)"),
            { p.id, p.titulo, p.clave });
        for (const Item& item : p.items) {
            ++clave;
            insertarEntrada(conexion, p.id, clave, item.entrada, item.subentradas != nullptr);
            // Sub-entries carry the parent's clave: Sobrantes to Mixers go in under 26, with ids 1
            // to 7.
            if (item.subentradas)
                for (const EntradaMenu& sub : *item.subentradas)
                    insertarSubentrada(conexion, p.id, clave, ++idSubmenu, sub);
        }
    }
    transaccion.commit();
}

} // namespace forrax::schema
