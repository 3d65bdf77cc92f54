/*
 * Carries a change of dry matter up through the concentrates built on a feed. The composition rows
 * are loaded as a graph, walked from the feed towards its containers, and the concentrates found
 * are put in an order with components first. Each one is then recomputed from the database, inside
 * a single transaction. The order matters because every recomputation reads the dry matter that
 * the earlier ones have just stored.
 */
#include "core/Modificar_Concentrados.h"

#include <algorithm>
#include <functional>

#include <QMultiHash>
#include <QSet>
#include <QVector>

#include "core/CalculoConcentrado.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::core {

namespace {

// Which concentrate holds which component, over the concentrates that exist.
struct Composiciones {
    QMultiHash<qint64, qint64> componentes;   // concentrate -> component
    QMultiHash<qint64, qint64> contenedores;  // component -> concentrate
};

Composiciones leerComposiciones(db::Conexion& conexion)
{
    // The inner join leaves out rows whose concentrate is gone from alimentos, and DISTINCT keeps
    // a component listed twice from giving the same pair twice.
    Composiciones c;
    const db::Recordset rs = conexion.query(QStringLiteral(
        "SELECT DISTINCT det.id_con, det.id_ali FROM detalle_concentrado det INNER JOIN alimentos a ON a.id = det.id_con"));
    for (int fila = 0; fila < rs.RecordCount(); ++fila) {
        const auto concentrado = qint64(db::comoNumero(rs.at(fila, 0)));
        const auto componente = qint64(db::comoNumero(rs.at(fila, 1)));
        c.componentes.insert(concentrado, componente);
        c.contenedores.insert(componente, concentrado);
    }
    return c;
}

// The concentrates to recompute, each after the ones among them that it contains.
QVector<qint64> concentradosAfectados(db::Conexion& conexion, qint64 idAlimento)
{
    const Composiciones composiciones = leerComposiciones(conexion);

    QSet<qint64> afectados;
    // Walks upwards from the feed. If feed 1 is in concentrate 5 and 5 is in 8, the list goes 1,
    // 5, 8 and the set ends as {5, 8}; the feed itself enters the set only when a cycle leads back
    // to it.
    QVector<qint64> pendientes{idAlimento};
    while (!pendientes.isEmpty()) {
        const qint64 componente = pendientes.takeLast();
        for (qint64 contenedor : composiciones.contenedores.values(componente))
            if (!afectados.contains(contenedor)) {
                afectados.insert(contenedor);
                pendientes << contenedor;
            }
    }
    // Mixes join the set whether or not they hold the feed. Those without composition rows stay
    // out, so their stored dry matter is not touched.
    const db::Recordset mezclas = conexion.query(
        QStringLiteral("SELECT id FROM alimentos WHERE mezcla <> 0 AND id IN (SELECT id_con FROM detalle_concentrado)"));
    for (int fila = 0; fila < mezclas.RecordCount(); ++fila)
        afectados.insert(qint64(db::comoNumero(mezclas.at(fila, 0))));

    QVector<qint64> orden;
    QSet<qint64> vistos;
    // Components first; a cycle is cut where it closes.
    std::function<void(qint64)> visitar = [&](qint64 id) {
        if (vistos.contains(id))
            return;
        // Marked before its components are visited: a cycle that comes back to this id then
        // returns at once instead of recursing without end.
        vistos.insert(id);
        for (qint64 componente : composiciones.componentes.values(id))
            if (afectados.contains(componente))
                visitar(componente);
        // Appended after its components, so if 8 contains 5 the order is 5, 8 even when the walk
        // starts at 8.
        orden << id;
    };
    QList<qint64> raices = afectados.values();
    // A QSet has no fixed order; sorting the starting points makes the result the same on each
    // run.
    std::sort(raices.begin(), raices.end());
    for (qint64 id : raices)
        visitar(id);
    return orden;
}

// The LEFT JOIN keeps rows whose component no longer exists in alimentos. Without them the delete
// and insert below would drop those rows from the composition.
void recomponer(db::Conexion& conexion, qint64 idConcentrado)
{
    // The composition's own columns come first; the component's dry matter is the last one.
    const db::Recordset rs = conexion.query(
        QStringLiteral("SELECT det.*, a.ms FROM detalle_concentrado det LEFT JOIN alimentos a ON a.id = det.id_ali "
                       "WHERE det.id_con = ? ORDER BY det.orden"),
        {idConcentrado});
    // Leaves out the joined a.ms, so this is both the number of columns of detalle_concentrado and
    // the position of a.ms in the row.
    const int columnas = rs.fieldCount() - 1;
    const int posicionAlimento = rs.fieldIndex(QStringLiteral("id_ali"));
    const int posicionProporcion = rs.fieldIndex(QStringLiteral("prop"));
    const int posicionKgMs = rs.fieldIndex(QStringLiteral("prop_ms"));

    QVector<FilaComposicion> filas;
    for (int fila = 0; fila < rs.RecordCount(); ++fila) {
        FilaComposicion f;
        f.idAlimento = qint64(db::comoNumero(rs.at(fila, posicionAlimento)));
        f.proporcion = db::comoNumero(rs.at(fila, posicionProporcion));
        f.kgMateriaSeca = db::comoNumero(rs.at(fila, posicionKgMs));
        f.materiaSeca = db::comoNumero(rs.at(fila, columnas));
        // Comes after the other fields are filled, because the whole row is handed over for the
        // calculation.
        if (f.kgMateriaSeca != 0)
            f.kgTalCual = kgTalCualGuardado(f);
        filas << f;
    }
    // Kept because the next call changes the proportions in place, and the comparison needs the
    // old ones.
    const QVector<FilaComposicion> antes = filas;
    proporcionesDesdeMateriaSeca(filas);

    bool cambio = false;
    for (int i = 0; i < filas.size(); ++i)
        cambio = cambio || filas[i].proporcion != antes[i].proporcion;
    if (cambio) {
        // The rows are rewritten from the recordset read before this delete. Every column goes
        // back by position with its old value, except the proportion.
        conexion.execute(QStringLiteral("DELETE FROM detalle_concentrado WHERE id_con = ?"), {idConcentrado});
        for (int fila = 0; fila < rs.RecordCount(); ++fila) {
            db::NuevaFila nueva = conexion.newRow(QStringLiteral("detalle_concentrado"));
            for (int c = 0; c < columnas; ++c)
                nueva.set(c, c == posicionProporcion ? QVariant(filas[fila].proporcion) : rs.at(fila, c));
            nueva.insert();
        }
    }
    // Runs even when no proportion changed, since a component's dry matter may have. When no value
    // can be worked out, the stored one stays.
    if (const std::optional<double> ms = materiaSecaConcentrado(filas))
        conexion.execute(QStringLiteral("UPDATE alimentos SET ms = ? WHERE id = ?"), {*ms, idConcentrado});
}

}  // namespace

void Modificar_Concentrados(db::Conexion& conexion, qint64 idAlimento)
{
    db::Transaccion transaccion(conexion);
    for (qint64 id : concentradosAfectados(conexion, idAlimento))
        recomponer(conexion, id);
    transaccion.commit();
}

}  // namespace forrax::core
