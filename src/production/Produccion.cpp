/*
 * Stores, reads and deletes milkings: the header row goes in Produccion_Lactea, the herd lines in
 * Detalle_Produccion_Lactea. guardarOrdene inserts or rewrites depending on the id, and both ways
 * end in agregarLineas, which skips lines without a value. eliminarOrdenes either marks rows or
 * removes them through borrarOrdenes. The columns Actualizado, Proceso and Id_Remoto carry the
 * state towards the cloud from one call to the next, so each change of a milking has to keep them
 * in step. The remaining functions read rows for the entry grid and its boxes.
 */
#include "production/Produccion.h"

#include "platform/db/Conexion.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaccion.h"

namespace forrax::production {

namespace {

// No value becomes an empty QVariant, which keeps a cell never entered apart from a 0 that was
// typed; opcional turns a null back into no value.
QVariant valorOpcional(const std::optional<qint64>& v)
{
    return v ? QVariant(*v) : QVariant();
}

std::optional<qint64> opcional(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional<qint64>(qint64(db::comoNumero(v)));
}

// Herds with their activity's description and, for a stored milking, its heads and litres.
QVector<RodeoOrdene> rodeos(db::Recordset rs)
{
    QVector<RodeoOrdene> lista;
    lista.reserve(rs.RecordCount());
    // Only rodeosDeOrdene selects heads and litres. For rodeosParaOrdene the columns are absent,
    // so both cells start without a value rather than at 0.
    const bool conValores = rs.hasField(QStringLiteral("cabezas"));
    for (; !rs.eof(); rs.MoveNext()) {
        const QVariant actividad = rs[QStringLiteral("actividad")];
        lista.append({ .id = rs[QStringLiteral("id")].toString(),
            .descripcion = rs[QStringLiteral("descripcion")].toString(),
            .actividad = actividad.isNull() ? QStringLiteral("Sin Actividad") : actividad.toString(),
            .cabezas = conValores ? opcional(rs[QStringLiteral("cabezas")]) : std::nullopt,
            .litros = conValores ? opcional(rs[QStringLiteral("litros")]) : std::nullopt });
    }
    return lista;
}

QStringList textos(const db::Recordset& rs)
{
    QStringList lista;
    for (int i = 0; i < rs.RecordCount(); ++i)
        lista << rs.at(i, 0).toString();
    return lista;
}

// The values a column of the milkings holds, each once.
QStringList guardados(db::Conexion& c, const QString& columna)
{
    // COALESCE keeps rows whose Proceso is NULL, since a plain comparison with NULL would drop
    // them. The BORRADO row is left out because it has no shift or user to offer. The column name
    // goes into the text unescaped, so callers pass fixed names.
    return textos(c.query(
        QStringLiteral("SELECT DISTINCT %1 FROM Produccion_Lactea WHERE COALESCE(Proceso, '') <> ?").arg(columna),
        { kBorrado }));
}

// The lines with a value, added to the milking by one statement for up to 64 of them: an
// import adds lines by the thousand, and a farm's milkings have as many lines as it has
// herds, so the engine keeps the statement prepared from one milking to the next.
void agregarLineas(db::Conexion& c, qint64 id, const QVector<LineaOrdene>& lineas)
{
    constexpr int kPorSentencia = 64;
    QVariantList valores;
    QString sql;
    const auto agregar = [&] {
        // The check avoids an INSERT with nothing after VALUES, which the last call would
        // otherwise send when no line has a value or when their count is an exact multiple of 64.
        if (!valores.isEmpty())
            c.execute(QStringLiteral("INSERT INTO Detalle_Produccion_Lactea (Id, Rodeo, Cabezas, Litros) VALUES ")
                    + sql,
                valores);
        valores.clear();
        sql.clear();
    };
    for (const LineaOrdene& l : lineas) {
        if (!l.cabezas && !l.litros)
            continue;
        sql += sql.isEmpty() ? QStringLiteral("(?, ?, ?, ?)") : QStringLiteral(", (?, ?, ?, ?)");
        valores << id << l.rodeo << valorOpcional(l.cabezas) << valorOpcional(l.litros);
        // Each line binds four values, so a batch is sent at 256 of them: 130 lines go out as 64,
        // 64 and, by the call after the loop, 2.
        if (valores.size() == 4 * kPorSentencia)
            agregar();
    }
    agregar();
}

} // namespace

void escribirLineas(db::Conexion& c, qint64 id, const QVector<LineaOrdene>& lineas)
{
    // Everything is deleted first, so a herd whose two cells no longer hold a value loses its
    // stored line instead of keeping the old one.
    c.execute(QStringLiteral("DELETE FROM Detalle_Produccion_Lactea WHERE Id = ?"), { id });
    agregarLineas(c, id, lineas);
}

QString procesoTrasModificar(bool actualizado, const QString& proceso)
{
    return actualizado ? kModificar : proceso;
}

std::optional<qint64> idRemotoMayor(db::Conexion& c)
{
    // MAX over no rows, or over NULLs alone, still returns one row holding NULL, which opcional
    // turns into none. The BORRADO row counts here like any other.
    return opcional(c.scalar(QStringLiteral("SELECT MAX(Id_Remoto) FROM Produccion_Lactea")));
}

Ordene nuevoOrdene(const QDate& fecha, const QString& usuario, const QString& turno, QVector<LineaOrdene> lineas)
{
    Ordene o { .fecha = fecha, .usuario = usuario, .turno = turno };
    for (const LineaOrdene& l : lineas) {
        o.totalCabezas += l.cabezas.value_or(0);
        o.totalLitros += l.litros.value_or(0);
    }
    // The lines are moved only after the loop has summed them.
    o.lineas = std::move(lineas);
    return o;
}

namespace {

// A new milking, waiting to be added to the cloud, with its lines (there are none to replace).
qint64 agregarOrdene(db::Conexion& c, const Ordene& o)
{
    c.execute(QStringLiteral("INSERT INTO Produccion_Lactea (Fecha, Usuario, Turno, Total_Cabezas, Total_Litros, "
                             "Actualizado, Proceso, Archivo, Fecha_Archivo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        { o.fecha, o.usuario, o.turno, o.totalCabezas, o.totalLitros, false, kAgregar,
            o.archivo.isEmpty() ? QVariant() : QVariant(o.archivo),
            o.fechaArchivo.isValid() ? QVariant(o.fechaArchivo) : QVariant() });
    // Read before the lines are inserted, because their INSERT goes to another table and could
    // change what the connection reports as its last id.
    const qint64 id = c.lastInsertId().toLongLong();
    agregarLineas(c, id, o.lineas);
    return id;
}

// A stored milking rewritten, its lines replaced.
void reescribirOrdene(db::Conexion& c, const Ordene& o)
{
    // The old state has to be read before the update, which sets Actualizado to false. A row with
    // Actualizado true and DESCARGADO becomes MODIFICAR, while one still waiting with AGREGAR
    // stays AGREGAR.
    const db::Recordset rs
        = c.query(QStringLiteral("SELECT Actualizado, Proceso FROM Produccion_Lactea WHERE Id = ?"), { o.id });
    if (rs.empty())
        throw AppError(3021, QStringLiteral("El ordeñe ya no existe."));
    // Archivo and Fecha_Archivo are not among the columns written, so a milking that came from a
    // file keeps them through later edits.
    c.updateRow(QStringLiteral("Produccion_Lactea"), QStringLiteral("Id"), o.id,
        { { QStringLiteral("Fecha"), o.fecha }, { QStringLiteral("Usuario"), o.usuario },
            { QStringLiteral("Turno"), o.turno }, { QStringLiteral("Total_Cabezas"), o.totalCabezas },
            { QStringLiteral("Total_Litros"), o.totalLitros }, { QStringLiteral("Actualizado"), false },
            { QStringLiteral("Proceso"), procesoTrasModificar(db::comoBool(rs[0]), rs[1].toString()) } });
    escribirLineas(c, o.id, o.lineas);
}

} // namespace

qint64 guardarOrdene(db::Conexion& c, const Ordene& o)
{
    // The body opens its own transaction and leaves `o` untouched, working on a copy of the id, so
    // a repeated run starts from the same input.
    return db::reintentarTrasBloqueo(c, [&] {
        db::Transaccion t(c);
        qint64 id = o.id;
        if (id == 0)
            id = agregarOrdene(c, o);
        else
            reescribirOrdene(c, o);
        t.commit();
        return id;
    });
}

void borrarOrdenes(db::Conexion& c, const QList<qint64>& ids)
{
    for (qint64 id : ids) {
        // The lines go first, so that no engine's setting of the cascade can leave one behind.
        c.execute(QStringLiteral("DELETE FROM Detalle_Produccion_Lactea WHERE Id = ?"), { id });
        c.execute(QStringLiteral("DELETE FROM Produccion_Lactea WHERE Id = ?"), { id });
    }
}

void eliminarOrdenes(db::Conexion& c, const QList<qint64>& ids, bool sincronizar)
{
    db::reintentarTrasBloqueo(c, [&] {
        db::Transaccion t(c);
        if (sincronizar) {
            // Marking leaves the row and its lines in place, Id_Remoto included. Clearing
            // Actualizado turns the deletion into a pending action.
            for (qint64 id : ids)
                c.execute(QStringLiteral("UPDATE Produccion_Lactea SET Actualizado = ?, Proceso = ? WHERE Id = ?"),
                    { false, kEliminar, id });
        } else {
            // Taken before the rows go, since afterwards the highest id may be lost. With cloud
            // ids 40 and 57, deleting 57 leaves 40 and a mark with 57 is written; deleting 40
            // later finds 57 still held by the mark, so nothing more is needed.
            const std::optional<qint64> vista = idRemotoMayor(c);
            borrarOrdenes(c, ids);
            // An empty optional compares below any value, so the mark is also written when the
            // last row with a cloud id was deleted. The older mark is removed first, which leaves
            // a single one with the higher id.
            if (vista && idRemotoMayor(c) < vista) {
                c.execute(QStringLiteral("DELETE FROM Produccion_Lactea WHERE Proceso = ?"), { kBorrado });
                db::NuevaFila fila = c.newRow(QStringLiteral("Produccion_Lactea"));
                fila.set(QStringLiteral("Total_Cabezas"), 0);
                fila.set(QStringLiteral("Total_Litros"), 0);
                fila.set(QStringLiteral("Actualizado"), true);
                fila.set(QStringLiteral("Proceso"), kBorrado);
                fila.set(QStringLiteral("Id_Remoto"), *vista);
                fila.insert();
            }
        }
        t.commit();
    });
}

std::optional<Ordene> leerOrdene(db::Conexion& c, qint64 id)
{
    // The totals come from the stored columns, not from adding up the lines. The file name and its
    // date are not read, so they stay empty in the result.
    const db::Recordset rs
        = c.query(QStringLiteral("SELECT Id, Fecha, Usuario, Turno, Total_Cabezas, Total_Litros, "
                                 "Actualizado, Proceso, Id_Remoto FROM Produccion_Lactea WHERE Id = ?"),
            { id });
    if (rs.empty())
        return std::nullopt;
    Ordene o { .id = id,
        .fecha = db::comoFecha(rs[QStringLiteral("Fecha")]),
        .usuario = rs[QStringLiteral("Usuario")].toString(),
        .turno = rs[QStringLiteral("Turno")].toString(),
        .totalCabezas = qint64(db::comoNumero(rs[QStringLiteral("Total_Cabezas")])),
        .totalLitros = qint64(db::comoNumero(rs[QStringLiteral("Total_Litros")])),
        .actualizado = db::comoBool(rs[QStringLiteral("Actualizado")]),
        .proceso = rs[QStringLiteral("Proceso")].toString(),
        .idRemoto = opcional(rs[QStringLiteral("Id_Remoto")]) };
    const db::Recordset lineas
        = c.query(QStringLiteral("SELECT Rodeo, Cabezas, Litros FROM Detalle_Produccion_Lactea WHERE Id = ?"), { id });
    for (int i = 0; i < lineas.RecordCount(); ++i)
        o.lineas.append({ lineas.at(i, 0).toString(), opcional(lineas.at(i, 1)), opcional(lineas.at(i, 2)) });
    return o;
}

QVector<RodeoOrdene> rodeosParaOrdene(db::Conexion& c, qint64 actividad)
{
    QString sql
        = QStringLiteral("SELECT r.id AS id, r.descripcion AS descripcion, a.descripcion AS actividad FROM rodeos r "
                         "LEFT JOIN actividad a ON a.id = r.actividad WHERE r.produce_leche <> 0");
    QVariantList valores;
    // With 0 no condition is added, so herds without an activity are listed too and shown as "Sin
    // Actividad".
    if (actividad != 0) {
        sql += QStringLiteral(" AND r.actividad = ?");
        valores << actividad;
    }
    // In the herd list's order: by the number the id spells.
    return rodeos(c.query(sql + QStringLiteral(" ORDER BY %1").arg(c.dialect().numero(QStringLiteral("r.id"))), valores));
}

QVector<RodeoOrdene> rodeosDeOrdene(db::Conexion& c, qint64 id)
{
    const db::Dialect& d = c.dialect();
    // Comparing numbers lets a line stored for "05" find herd "5". The inner join drops lines
    // whose herd is no longer in rodeos, although leerOrdene still returns them. Unlike
    // rodeosParaOrdene it does not ask for produce_leche, so a herd that stopped producing still
    // appears in its old milkings.
    return rodeos(c.query(QStringLiteral("SELECT r.id AS id, r.descripcion AS descripcion, a.descripcion AS actividad, "
                                         "d.Cabezas AS cabezas, d.Litros AS litros "
                                         "FROM Detalle_Produccion_Lactea d JOIN rodeos r ON %1 = %2 "
                                         "LEFT JOIN actividad a ON a.id = r.actividad WHERE d.Id = ? ORDER BY %2")
                              .arg(d.numero(QStringLiteral("d.Rodeo")), d.numero(QStringLiteral("r.id"))),
        { id }));
}

QStringList turnosGuardados(db::Conexion& c)
{
    return guardados(c, QStringLiteral("Turno"));
}

QStringList usuariosGuardados(db::Conexion& c)
{
    return guardados(c, QStringLiteral("Usuario"));
}

QVector<Actividad> actividades(db::Conexion& c)
{
    const db::Recordset rs = c.query(QStringLiteral("SELECT id, descripcion FROM actividad ORDER BY descripcion"));
    QVector<Actividad> lista;
    for (int i = 0; i < rs.RecordCount(); ++i)
        lista.append({ qint64(db::comoNumero(rs.at(i, 0))), rs.at(i, 1).toString() });
    return lista;
}

} // namespace forrax::production
