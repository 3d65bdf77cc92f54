/*
 * Keeps the user types and the ribbon entries withheld from each, and holds the rules of the
 * window that edits them. Tabs and their catalogues are read from the menu tables; entries picked
 * there are added to a restricted list in memory by restringir or restringirTodas. That list
 * reaches the database only through agregarTipo or modificarTipo, which check the name first and
 * then write the type and its restrictions in one transaction. The last functions work out which
 * buttons and boxes are enabled, without touching the database.
 */
#include "shell/TiposUsuario.h"

#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::shell {

namespace {

constexpr int kArgumentoInvalido = 5;

// The "-" entries only split the ribbon's groups: there is nothing to withhold.
bool esSeparador(const QString& nombre)
{
    return nombre.trimmed() == QLatin1String("-");
}

// An entry is identified by `clave` and `sub` together; name, icon and tab do not count. Entry 7
// with sub 0 and its sub-entry 7 with sub 2 are therefore different and can be restricted
// separately.
bool mismaEntrada(const EntradaPerfil& a, const EntradaPerfil& b)
{
    return a.clave == b.clave && a.sub == b.sub;
}

bool estaRestringida(const QVector<EntradaPerfil>& restringidas, const EntradaPerfil& entrada)
{
    for (const EntradaPerfil& r : restringidas)
        if (mismaEntrada(r, entrada))
            return true;
    return false;
}

// Entry rows and sub-entry rows share the layout: 1 clave, 2 name, 4 icon number.
EntradaPerfil entradaDe(const db::Recordset& rs, int fila, int sub)
{
    // `pestana` stays empty here; restringir and restringirTodas fill it in when the entry moves
    // to the restricted list.
    EntradaPerfil e;
    e.clave = rs.at(fila, 1).toInt();
    e.sub = sub;
    e.icono = rs.at(fila, 4).toInt() + 1;
    e.nombre = rs.at(fila, 2).toString();
    return e;
}

// A tab's caption as the lists show it: "&" marks the ribbon's access key, "&&" a real "&".
QString sinAtajo(const QString& caption)
{
    QString texto;
    // A "&" is dropped and the character after it copied unseen, which is what turns "&&" into one
    // "&": "C&onsultas" gives "Consultas" and "A && B" gives "A & B". A "&" at the very end has
    // nothing to mark and is kept.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        texto += caption[i];
    }
    return texto;
}

void checkNombreTipo(const QString& nombre)
{
    const QString rechazo = rechazoNombreTipo(nombre);
    if (!rechazo.isEmpty())
        throw AppError(kArgumentoInvalido, rechazo);
}

const QString kMayorTipo = QStringLiteral("SELECT MAX(id_tipo_usuario) FROM Tipo_de_Usuario");

int tipoSiguiente(const QVariant& mayor)
{
    // MAX over an empty table is NULL, which gives 0; a highest id of 7 gives 8.
    return mayor.isNull() ? 0 : mayor.toInt() + 1;
}

void insertarRestricciones(db::Conexion& conexion, int id, const QVector<EntradaPerfil>& restringidas)
{
    // Only the type, `clave` and `sub` are stored, by column position; restriccionesTipo reads
    // names, icons and tabs back from the menu tables. It opens no transaction of its own, so it
    // must run inside the caller's.
    for (const EntradaPerfil& e : restringidas) {
        db::NuevaFila fila = conexion.newRow(QStringLiteral("DetallePerfil"));
        fila.set(0, id);
        fila.set(1, e.clave);
        fila.set(2, e.sub);
        fila.insert();
    }
}

} // namespace

QVector<TipoUsuario> Listar_Tipos(db::Conexion& conexion)
{
    const db::Recordset rs = conexion.query(
        QStringLiteral("SELECT id_tipo_usuario, nombre_tipo FROM Tipo_de_Usuario ORDER BY nombre_tipo"));
    QVector<TipoUsuario> tipos;
    for (int i = 0; i < rs.RecordCount(); ++i)
        tipos.append({ rs.at(i, 0).toInt(), rs.at(i, 1).toString() });
    return tipos;
}

std::optional<TipoUsuario> buscarTipo(db::Conexion& conexion, int id)
{
    const db::Recordset rs = conexion.query(
        QStringLiteral("SELECT id_tipo_usuario, nombre_tipo FROM Tipo_de_Usuario WHERE id_tipo_usuario = ?"), { id });
    if (rs.empty())
        return std::nullopt;
    return TipoUsuario { rs.at(0, 0).toInt(), rs.at(0, 1).toString() };
}

std::optional<int> leerIdTipo(const QString& texto)
{
    bool ok = false;
    // The flag tells a typed 0, which is a valid id, from text that cannot be converted, such as
    // an empty box or a number too large for an int. Spaces around the number are accepted.
    const int id = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(id) : std::nullopt;
}

int proximoTipo(db::Conexion& conexion)
{
    // This reserves nothing: agregarTipo works the id out again when it saves, so the stored id
    // can differ if another type was added in between.
    return tipoSiguiente(conexion.scalar(kMayorTipo));
}

QVector<PestanaMenu> pestanasMenu(db::Conexion& conexion)
{
    const db::Recordset rs = conexion.query(QStringLiteral("SELECT * FROM menue ORDER BY id_menu"));
    QVector<PestanaMenu> pestanas;
    for (int i = 0; i < rs.RecordCount(); ++i)
        pestanas.append({ rs.at(i, 0).toInt(), sinAtajo(rs.at(i, 1).toString()) });
    return pestanas;
}

QVector<EntradaPerfil> entradasPestana(db::Conexion& conexion, int idMenu)
{
    QVector<EntradaPerfil> entradas;
    // Rows with a `submenu` other than 0 are left out here; the second query brings the
    // sub-entries themselves.
    const db::Recordset planas = conexion.query(
        QStringLiteral("SELECT * FROM detalle_menue WHERE menue = ? AND submenu = 0 ORDER BY clave"), { idMenu });
    for (int i = 0; i < planas.RecordCount(); ++i)
        if (!esSeparador(planas.at(i, 2).toString()))
            entradas.append(entradaDe(planas, i, 0));
    const db::Recordset subs = conexion.query(
        QStringLiteral("SELECT * FROM submenu WHERE menue = ? ORDER BY clave, id_submenu"), { idMenu });
    // Column 5 holds the sub-entry's own id, which goes with the `clave` of the entry above it.
    for (int i = 0; i < subs.RecordCount(); ++i)
        entradas.append(entradaDe(subs, i, subs.at(i, 5).toInt()));
    return entradas;
}

// A sub-entry shows its own name and icon, as it did when it was restricted.
// Restrictions whose entry is gone from the menu are not listed, and a save drops them.
QVector<EntradaPerfil> restriccionesTipo(db::Conexion& conexion, int idTipo)
{
    // The inner joins drop restrictions whose entry or tab is gone. The join to submenu is a left
    // one because a plain entry, with id_sub 0, matches nothing there and must still be listed.
    const db::Recordset rs = conexion.query(
        QStringLiteral(
            "SELECT P.id_Detalle_menu, P.id_sub, M.Descripción_Menue, D.nombre, D.id_ico, S.nombre, S.id_ico "
            "FROM DetallePerfil P "
            "INNER JOIN detalle_menue D ON D.clave = P.id_Detalle_menu "
            "INNER JOIN menue M ON M.id_menu = D.menue "
            "LEFT JOIN submenu S ON S.menue = D.menue AND S.clave = P.id_Detalle_menu "
            "AND S.id_submenu = P.id_sub AND P.id_sub <> 0 "
            "WHERE P.Id_Tipo_Usuario = ? ORDER BY D.menue, P.id_Detalle_menu, P.id_sub"),
        { idTipo });
    QVector<EntradaPerfil> restringidas;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        EntradaPerfil e;
        e.clave = rs.at(i, 0).toInt();
        e.sub = rs.at(i, 1).toInt();
        e.pestana = sinAtajo(rs.at(i, 2).toString());
        const bool esSub = e.sub != 0;
        e.nombre = rs.at(i, esSub ? 5 : 3).toString();
        // A sub-entry without an icon number takes that of the entry holding it: with S.id_ico
        // NULL and D.id_ico 4 the icon is 5.
        e.icono = (esSub && !rs.at(i, 6).isNull() ? rs.at(i, 6) : rs.at(i, 4)).toInt() + 1;
        restringidas.append(e);
    }
    return restringidas;
}

int agregarTipo(db::Conexion& conexion, const QString& nombre, const QVector<EntradaPerfil>& restringidas)
{
    // The name is checked before the transaction opens, so a refused one never reaches the
    // database.
    checkNombreTipo(nombre);
    db::Transaccion transaccion(conexion);
    const int id = tipoSiguiente(conexion.scalarDeSerie(QStringLiteral("Tipo_de_Usuario"), kMayorTipo));
    db::NuevaFila fila = conexion.newRow(QStringLiteral("Tipo_de_Usuario"));
    fila.set(0, id);
    fila.set(1, nombre);
    fila.insert();
    insertarRestricciones(conexion, id, restringidas);
    transaccion.commit();
    return id;
}

void modificarTipo(db::Conexion& conexion, int id, const QString& nombre, const QVector<EntradaPerfil>& restringidas)
{
    checkNombreTipo(nombre);
    db::Transaccion transaccion(conexion);
    // An UPDATE of a missing id changes no row and raises no error, so without this check the
    // inserts below would store restrictions for a type that does not exist.
    if (!buscarTipo(conexion, id))
        throw AppError(AppError::kItemNotFound, QStringLiteral("El Perfil no existe"));
    conexion.execute(
        QStringLiteral("UPDATE Tipo_de_Usuario SET nombre_tipo = ? WHERE id_tipo_usuario = ?"), { nombre, id });
    // The old rows go first because the list given is the complete one; keeping them would store
    // unchanged restrictions twice. An empty list leaves the type with no restrictions.
    conexion.execute(QStringLiteral("DELETE FROM DetallePerfil WHERE Id_Tipo_Usuario = ?"), { id });
    insertarRestricciones(conexion, id, restringidas);
    transaccion.commit();
}

QString rechazoNombreTipo(const QString& nombre)
{
    return nombre.trimmed().isEmpty() ? QStringLiteral("Debe ingresar la Descripción del Tipo de Usuario") : QString();
}

QString restringir(QVector<EntradaPerfil>& restringidas, EntradaPerfil entrada, const QString& pestana)
{
    if (estaRestringida(restringidas, entrada))
        return QStringLiteral(" ") + entrada.nombre + QStringLiteral(", ya esta agregada");
    // `entrada` is a copy, so setting the tab does not alter the caller's catalogue entry.
    entrada.pestana = pestana;
    restringidas.append(entrada);
    return {};
}

QString restringirTodas(
    QVector<EntradaPerfil>& restringidas, const QVector<EntradaPerfil>& entradas, const QString& pestana)
{
    // The whole catalogue is checked before anything is appended, so a refusal leaves the
    // restricted list untouched.
    for (const EntradaPerfil& e : entradas)
        if (estaRestringida(restringidas, e))
            return QStringLiteral("Al menos un Detalle ya esta agregada, debera agregar los menu uno a uno");
    for (EntradaPerfil e : entradas) {
        e.pestana = pestana;
        restringidas.append(e);
    }
    return {};
}

BotonesMover Habilitar_Botones(int enCatalogo, int restringidas)
{
    // Restricting all needs at least two entries in the catalogue, while the buttons that go back
    // need just one restricted entry. With 1 in the catalogue and none restricted, only the first
    // button is enabled.
    return { enCatalogo > 0, enCatalogo > 1, restringidas > 0, restringidas > 0 };
}

EstadoAbm estadoTras(AccionAbm accion)
{
    // The values follow the field order of EstadoAbm: agregar, modificar, grabar, cancelar,
    // marcos, tipo. A {} is an empty optional, not false: AgregarPrimero turns grabar on and the
    // id box off and leaves the other four alone.
    switch (accion) {
    case AccionAbm::Agregar:
        return { false, false, true, true, true, false };
    case AccionAbm::AgregarPrimero:
        return { {}, {}, true, {}, {}, false };
    case AccionAbm::TipoEncontrado:
        return { {}, true, {}, {}, {}, {} };
    case AccionAbm::Modificar:
        // The box keeps the type being modified: the save writes that type.
        return { false, false, true, true, true, false };
    // Saving and cancelling end in the same resting state: modificar stays off until
    // TipoEncontrado turns it on again.
    case AccionAbm::Grabado:
    case AccionAbm::Cancelado:
        return { true, false, false, true, false, true };
    }
    // Reached only by a value outside the enum; with every field empty, nothing changes.
    return {};
}

} // namespace forrax::shell
