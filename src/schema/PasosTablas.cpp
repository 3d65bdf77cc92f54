/*
 * Turns the schema list that tablas() returns into upgrade steps, where a step is a number, a
 * caption, a test for whether its result is already there and an action that produces it. A table
 * is created in the form it has at its own step, and columns of later steps are appended by steps
 * of their own through agregarColumna. The index steps compare the list with the database's
 * catalogue, once to test and again to act. Steps and results hold references into the schema
 * list, so that list must outlive them.
 */
#include "schema/PasosTablas.h"

#include <algorithm>

#include <QSet>

#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"
#include "schema/Ddl.h"

namespace forrax::schema {

namespace {

// After the last step of the older program's list and the backup date (63).
constexpr int kPasoIndices = 64;

// Names are lowered here and again where they are looked up, so case makes no difference. The set
// does not keep the table of an index, so a name found on one table counts as taken for all of
// them.
QSet<QString> indicesExistentes(db::Conexion& conexion)
{
    // STATISTICS has a row for each column of an index, hence the DISTINCT.
    const db::Recordset rs = conexion.query(
        conexion.engine() == db::Engine::Sqlite
            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'")
            : QStringLiteral("SELECT DISTINCT INDEX_NAME FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()"));
    QSet<QString> nombres;
    for (int i = 0; i < rs.RecordCount(); ++i)
        nombres.insert(rs.at(i, 0).toString().toLower());
    return nombres;
}

// Opens no transaction of its own; the statements run one after another and the first error goes
// to the caller.
void crearEnPaso(db::Conexion& conexion, const Tabla& tabla, int paso)
{
    for (const QString& statement : ddlTabla(tablaEnPaso(tabla, paso), conexion.engine()))
        conexion.execute(statement);
}

// SQLite cannot append a key column: the table is made anew with it and the rows
// are copied over, numbered by the new key in their old order.
void reconstruirConClave(db::Conexion& conexion, const Tabla& tabla, const Columna& columna)
{
    // Read while the old table is untouched: these are the columns that can be copied, and the new
    // key is not among them.
    const QStringList anteriores = conexion.columns(tabla.nombre);
    Tabla nueva = tablaEnPaso(tabla, columna.paso);
    const QString nombre = tabla.nombre;
    nueva.nombre = nombre + QStringLiteral("_nueva");
    // SQLite index names are unique in the whole database and the old table still holds its own,
    // so the indexes wait until that table is gone.
    nueva.indices.clear();
    // Rows of other tables that point at this one must not go with the old table.
    conexion.execute(QStringLiteral("PRAGMA foreign_keys=OFF"));
    try {
        db::Transaccion transaccion(conexion);
        for (const QString& statement : ddlTabla(nueva, conexion.engine()))
            conexion.execute(statement);
        const QString lista = anteriores.join(QStringLiteral(", "));
        // The key is left out of the column list, so SQLite assigns it as rows arrive: old rowids
        // 2, 5 and 9 become keys 1, 2 and 3.
        conexion.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid").arg(nueva.nombre, lista, nombre));
        conexion.execute(QStringLiteral("DROP TABLE %1").arg(nombre));
        conexion.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(nueva.nombre, nombre));
        for (const QString& statement : ddlIndices(tablaEnPaso(tabla, columna.paso)))
            conexion.execute(statement);
        transaccion.commit();
    } catch (...) {
        conexion.execute(QStringLiteral("PRAGMA foreign_keys=ON"));
        throw;
    }
    conexion.execute(QStringLiteral("PRAGMA foreign_keys=ON"));
}

// Creates the indexes of the schema list marked with `marca` that the database lacks.
Paso pasoIndices(int marca, int numero, const QString& descripcion)
{
    // Test and action both ask indicesFaltantes afresh, so an index made in the meantime is not
    // created twice. The mark is captured by value because the functions outlive this call.
    return {numero, descripcion, [marca](db::Conexion& c) { return indicesFaltantes(c, marca).isEmpty(); },
            [marca](db::Conexion& c) {
                for (const auto& [tabla, indice] : indicesFaltantes(c, marca))
                    c.execute(ddlIndice(*tabla, indice));
            }};
}

}  // namespace

// A missing table counts as lacking the column, so its columns are not asked for.
bool tieneColumna(db::Conexion& conexion, const QString& tabla, const QString& columna)
{
    if (!conexion.tableExists(tabla))
        return false;
    const QStringList columnas = conexion.columns(tabla);
    return columnas.contains(columna, Qt::CaseInsensitive);
}

// The column must be absent. A counter on SQLite leaves through the rebuild, which also makes the
// table's indexes, so the fill and index statements below serve the other cases.
void agregarColumna(db::Conexion& conexion, const Tabla& tabla, const Columna& columna)
{
    if (columna.tipo == Tipo::Contador && conexion.engine() == db::Engine::Sqlite) {
        reconstruirConClave(conexion, tabla, columna);
        return;
    }
    db::Transaccion transaccion(conexion);
    // MySQL accepts an auto-increment column only if it is a key, so both go into one ALTER TABLE.
    if (columna.tipo == Tipo::Contador)
        conexion.execute(ddlAgregarColumna(tabla, columna, conexion.engine()) +
                         QStringLiteral(", ADD PRIMARY KEY (%1)").arg(columna.nombre));
    else
        conexion.execute(ddlAgregarColumna(tabla, columna, conexion.engine()));
    // The fill value is pasted in as an SQL expression, so a text must carry its own quotes. It is
    // written to every row of the table.
    if (!columna.relleno.isEmpty())
        conexion.execute(QStringLiteral("UPDATE %1 SET %2 = %3").arg(tabla.nombre, columna.nombre, columna.relleno));
    for (const QString& statement : ddlIndicesDeColumna(tabla, columna.nombre, columna.paso))
        conexion.execute(statement);
    transaccion.commit();
}

// A base table that exists is left as it is, even when columns are missing from it.
void crearTablasBase(db::Conexion& conexion)
{
    for (const Tabla& t : tablas())
        if (t.paso == 0 && !conexion.tableExists(t.nombre))
            crearEnPaso(conexion, t, 0);
}

// The returned pointers aim into the schema list, while the index descriptions are copies.
QVector<std::pair<const Tabla*, Indice>> indicesFaltantes(db::Conexion& conexion, std::optional<int> paso)
{
    const QSet<QString> existentes = indicesExistentes(conexion);
    QVector<std::pair<const Tabla*, Indice>> faltantes;
    for (const Tabla& t : tablas()) {
        if (!conexion.tableExists(t.nombre))
            continue;
        const QStringList columnas = conexion.columns(t.nombre);
        for (const Indice& indice : t.indices) {
            // An index waits until all its columns exist: one on two columns is not reported while
            // the table has just the first. An index step therefore counts as done when the
            // indexes still absent cannot be built yet.
            const bool completo = std::all_of(indice.columnas.cbegin(), indice.columnas.cend(), [&](const QString& col) {
                return columnas.contains(col, Qt::CaseInsensitive);
            });
            if (completo && (!paso || indice.paso == *paso) && !existentes.contains(indice.nombre.toLower()))
                faltantes.append({&t, indice});
        }
    }
    return faltantes;
}

std::vector<Paso> pasosDeTablas()
{
    // Steps are gathered in the order of the schema list, not by number.
    std::vector<Paso> pasos;
    for (const Tabla& t : tablas()) {
        if (t.paso > 0)
            pasos.push_back({t.paso, QStringLiteral("Crear la tabla %1").arg(t.nombre),
                             [&t](db::Conexion& c) { return c.tableExists(t.nombre); },
                             [&t](db::Conexion& c) { crearEnPaso(c, t, t.paso); }});
        for (const Columna& col : t.columnas) {
            // The creation already brings these columns. For a table of step 10 with columns of
            // steps 0, 10 and 12, a single column step remains, number 12.
            if (col.paso <= t.paso)
                continue;
            pasos.push_back({col.paso, QStringLiteral("Agregar la columna %1 a %2").arg(col.nombre, t.nombre),
                             [&t, &col](db::Conexion& c) { return tieneColumna(c, t.nombre, col.nombre); },
                             [&t, &col](db::Conexion& c) { agregarColumna(c, t, col); }});
        }
    }
    // Indexes marked 0 are made by step 64; for the reports' indexes the mark and the step number
    // are the same.
    pasos.push_back(pasoIndices(0, kPasoIndices, QStringLiteral("Crear los índices de consulta")));
    pasos.push_back(pasoIndices(kPasoIndicesInformes, kPasoIndicesInformes,
                                QStringLiteral("Crear los índices de los informes de viajes")));
    return pasos;
}

}  // namespace forrax::schema
