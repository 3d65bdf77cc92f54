/*
 * Edits five small lookup tables through one set of functions, each table described by a
 * TablaLista that gives its columns and its optional extra value. A caller gets the description
 * from Tabla_Agregar, loads the rows with Cargar_Lista and hands the edited rows and the deleted
 * ids to Grabar_Lista, which saves them in one transaction. Shifts need their own path throughout,
 * because trips refer to them by name and not by id.
 */
#include "herds/ListasSimples.h"

#include <array>

#include <QSet>

#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::herds {

namespace {

constexpr int kEnUso = 3200;  // the engine's number for a row that related rows still need

// Table and column names are placed directly into the SQL text, and this fixed list is where they
// come from. It is static, so the references that Tabla_Agregar returns stay valid.
const std::array<TablaLista, 5>& tablas()
{
    static const std::array<TablaLista, 5> lista{{
        {QStringLiteral("turnos"), QStringLiteral("id"), QStringLiteral("descripcion"), {}, Extra::Ninguno},
        {QStringLiteral("escenarios"), QStringLiteral("id"), QStringLiteral("descripcion"), {}, Extra::Ninguno},
        {QStringLiteral("actividad"), QStringLiteral("id"), QStringLiteral("descripcion"), {}, Extra::Ninguno},
        {QStringLiteral("categorias_hacienda"), QStringLiteral("id_cat"), QStringLiteral("categoria"),
         QStringLiteral("ganancia_diaria"), Extra::Numero, QStringLiteral("Categorias de Hacienda")},
        {QStringLiteral("corral"), QStringLiteral("id_corral"), QStringLiteral("descripcion"),
         QStringLiteral("id_actividad"), Extra::Actividad},
    }};
    return lista;
}

bool esTurnos(const TablaLista& tabla)
{
    return tabla.nombre == QLatin1String("turnos");
}

// Where a row of each table is used: the using table's column, what the user is told.
struct Uso {
    const char* tabla;
    const char* columna;
    const char* lugar;
};

QVector<Uso> usos(const TablaLista& tabla)
{
    if (tabla.nombre == QLatin1String("escenarios"))
        return {{"lectura_comederos", "escenario", "las lecturas de comederos"},
                {"viajes", "escenario", "los viajes planificados"}};
    if (tabla.nombre == QLatin1String("actividad"))
        return {{"rodeos", "actividad", "los rodeos"}, {"corral", "id_actividad", "los corrales"}};
    if (tabla.nombre == QLatin1String("categorias_hacienda"))
        return {{"rodeos", "id_cat", "los rodeos"}};
    if (tabla.nombre == QLatin1String("corral"))
        return {{"rodeos", "corral", "los rodeos"}};
    // Shifts end up here with no uses, since trips hold their name and not their id;
    // motivoParaNoEliminar looks for those itself.
    return {};
}

QVariant valorExtra(const TablaLista& tabla, const QVariant& extra)
{
    // An empty cell becomes a null value and not 0, so "not given" stays distinct from a typed
    // zero.
    if (extra.isNull() || extra.toString().isEmpty())
        return {};
    return tabla.extra == Extra::Actividad ? QVariant(extra.toLongLong()) : QVariant(extra.toDouble());
}

// Two shifts with one name could not be told apart in the trips. The comparison is exact, so
// "Noche" and "noche" count as different names, and rows without a name are left out of it.
void refusarTurnosRepetidos(const QVector<FilaLista>& filas)
{
    QSet<QString> nombres;
    for (const FilaLista& f : filas) {
        if (f.descripcion.isEmpty())
            continue;
        if (nombres.contains(f.descripcion))
            throw AppError(AppError::kInvalidPropertyValue,
                           QStringLiteral("Ya existe un turno llamado \"%1\"").arg(f.descripcion));
        nombres.insert(f.descripcion);
    }
}

}  // namespace

const TablaLista& Tabla_Agregar(const QString& nombre)
{
    for (const TablaLista& t : tablas())
        if (t.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return t;
    throw AppError(AppError::kItemNotFound, QStringLiteral("La tabla \"%1\" no se puede editar").arg(nombre));
}

QVector<FilaLista> Cargar_Lista(db::Conexion& conexion, const TablaLista& tabla)
{
    QString columnas = tabla.clave + QStringLiteral(", ") + tabla.descripcion;
    // The third column is in the query only when the table has an extra value, which is why the
    // loop below tests the same condition before reading index 2.
    if (tabla.extra != Extra::Ninguno)
        columnas += QStringLiteral(", ") + tabla.columnaExtra;
    const db::Recordset rs = conexion.query(QStringLiteral("SELECT %1 FROM %2").arg(columnas, tabla.nombre));
    QVector<FilaLista> filas;
    filas.reserve(rs.RecordCount());
    for (int i = 0; i < rs.RecordCount(); ++i)
        filas.append({rs.at(i, 0).toLongLong(), rs.at(i, 1).toString(),
                      tabla.extra == Extra::Ninguno ? QVariant() : rs.at(i, 2)});
    return filas;
}

QString motivoParaNoEliminar(db::Conexion& conexion, const TablaLista& tabla, qint64 id)
{
    // This holds whether or not the scenario is in use, so it comes before the counts.
    if (tabla.nombre == QLatin1String("escenarios") && id == 1)
        return QStringLiteral("El escenario 1 no se puede eliminar: lo usan los gráficos y el precio de los sobrantes");
    if (esTurnos(tabla)) {
        const QVariant nombre =
            conexion.scalar(QStringLiteral("SELECT descripcion FROM turnos WHERE id = ?"), {id});
        // A null name means that the shift is not stored or has no name, so there is nothing to
        // look for in the trips.
        if (!nombre.isNull() &&
            conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM viajes WHERE turno = ?"), {nombre}).toLongLong() > 0)
            return QStringLiteral("No se puede eliminar: el registro está en uso en los viajes planificados");
        return {};
    }
    for (const Uso& u : usos(tabla)) {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                .arg(QLatin1String(u.tabla), QLatin1String(u.columna));
        // The first use found decides the message; a scenario used by both readings and trips is
        // reported for the readings.
        if (conexion.scalar(sql, {id}).toLongLong() > 0)
            return QStringLiteral("No se puede eliminar: el registro está en uso en ") + QLatin1String(u.lugar);
    }
    return {};
}

QVector<FilaLista> Cargar_Actividades(db::Conexion& conexion)
{
    const db::Recordset rs =
        conexion.query(QStringLiteral("SELECT id, descripcion FROM actividad ORDER BY descripcion"));
    QVector<FilaLista> filas;
    for (int i = 0; i < rs.RecordCount(); ++i)
        filas.append({rs.at(i, 0).toLongLong(), rs.at(i, 1).toString(), {}});
    return filas;
}

void Grabar_Lista(db::Conexion& conexion, const TablaLista& tabla, const QVector<FilaLista>& filas,
                  const QVector<qint64>& eliminadas)
{
    // Names are checked before the transaction begins, so a repeated one is refused before
    // anything is written.
    if (esTurnos(tabla))
        refusarTurnosRepetidos(filas);
    db::Transaccion transaccion(conexion);
    for (const qint64 id : eliminadas) {
        // Each deletion is checked again at the moment of saving, since the row may have come into
        // use after the user removed it from the list. A refusal throws before the commit, which
        // also covers the deletions already made in this loop.
        const QString motivo = motivoParaNoEliminar(conexion, tabla, id);
        if (!motivo.isEmpty())
            throw AppError(kEnUso, motivo);
        conexion.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tabla.nombre, tabla.clave), {id});
    }
    // The trips of each renamed shift are found before any is renamed, so that shifts
    // that swap names keep their own trips.
    QVector<std::pair<QString, QVector<qint64>>> viajesRenombrados;
    if (esTurnos(tabla)) {
        for (const FilaLista& f : filas) {
            if (!f.id)
                continue;
            // The old name has to be read here, because the loop that writes the rows below
            // replaces it.
            const QVariant viejo = conexion.scalar(QStringLiteral("SELECT descripcion FROM turnos WHERE id = ?"), {*f.id});
            if (viejo.isNull() || viejo.toString() == f.descripcion)
                continue;
            const db::Recordset rs = conexion.query(QStringLiteral("SELECT id FROM viajes WHERE turno = ?"), {viejo});
            QVector<qint64> ids;
            for (int i = 0; i < rs.RecordCount(); ++i)
                ids.append(rs.at(i, 0).toLongLong());
            // If shifts 1 "A" and 2 "B" swap names, with trip 10 on "A" and trip 11 on "B", this
            // holds B for trip 10 and A for trip 11. Updating by name instead would first turn A
            // into B and then move both trips to A.
            viajesRenombrados.append({f.descripcion, ids});
        }
    }
    for (const FilaLista& f : filas) {
        const QVariant extra = valorExtra(tabla, f.extra);
        // A row with an id is updated even when its name was cleared, while a new row without a
        // name is dropped silently.
        if (f.id) {
            db::ColumnValues columnas{{tabla.descripcion, f.descripcion}};
            if (tabla.extra != Extra::Ninguno)
                columnas.append({tabla.columnaExtra, extra});
            conexion.updateRow(tabla.nombre, tabla.clave, *f.id, columnas);
        } else if (!f.descripcion.isEmpty()) {
            db::NuevaFila nueva = conexion.newRow(tabla.nombre);
            nueva.set(tabla.descripcion, f.descripcion);
            if (tabla.extra != Extra::Ninguno)
                nueva.set(tabla.columnaExtra, extra);
            nueva.insert();
        }
    }
    // Trips are updated by the ids collected earlier, so the names now in the tables no longer
    // matter.
    for (const auto& [nombre, ids] : viajesRenombrados)
        for (const qint64 id : ids)
            conexion.execute(QStringLiteral("UPDATE viajes SET turno = ? WHERE id = ?"), {nombre, id});
    transaccion.commit();
}

}  // namespace forrax::herds
