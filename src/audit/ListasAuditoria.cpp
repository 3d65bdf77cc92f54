/*
 * Fills the choices of the audit's filters from the database and interprets the one chosen. The
 * list functions differ only in their query and in when the entry for all is offered; `lista` does
 * the reading for them. Most options carry just their text, while operators also carry their id.
 */
#include "audit/ListasAuditoria.h"

#include "platform/db/Conexion.h"

namespace forrax::audit {

namespace {

// Siempre offers the entry for all even when the table is empty; ConFilas leaves an empty list
// empty.
enum class Todos { Siempre, ConFilas };

QVector<OpcionFiltro> lista(db::Conexion& c, const QString& sql, const QString& texto, Todos todos,
                            const QString& dato = {})
{
    QVector<OpcionFiltro> opciones;
    // Without a `dato` column the option's data is null, so the text is all there is to filter by.
    for (db::Recordset rs = c.query(sql); !rs.eof(); rs.MoveNext())
        opciones << OpcionFiltro{rs[texto].toString(), dato.isEmpty() ? QVariant() : rs[dato]};
    if (todos == Todos::Siempre || !opciones.isEmpty())
        opciones.prepend({kTodos});
    return opciones;
}

}  // namespace

QVector<OpcionFiltro> listaRodeos(db::Conexion& c)
{
    return lista(c, QStringLiteral("SELECT descripcion FROM rodeos ORDER BY descripcion"),
                 QStringLiteral("descripcion"), Todos::Siempre);
}

QVector<OpcionFiltro> listaRecetas(db::Conexion& c)
{
    // Taken from the recorded trips and not from a catalogue, so each name offered matches at
    // least one trip.
    return lista(c, QStringLiteral("SELECT DISTINCT des_receta FROM lectura_viajes ORDER BY des_receta"),
                 QStringLiteral("des_receta"), Todos::ConFilas);
}

QVector<OpcionFiltro> listaTurnos(db::Conexion& c)
{
    return lista(c, QStringLiteral("SELECT descripcion FROM turnos ORDER BY descripcion"),
                 QStringLiteral("descripcion"), Todos::Siempre);
}

QVector<OpcionFiltro> listaEscenarios(db::Conexion& c)
{
    return lista(c, QStringLiteral("SELECT descripcion FROM escenarios ORDER BY descripcion"),
                 QStringLiteral("descripcion"), Todos::Siempre);
}

QVector<OpcionFiltro> listaAlimentos(db::Conexion& c)
{
    return lista(c, QStringLiteral("SELECT descripcion FROM alimentos ORDER BY descripcion"),
                 QStringLiteral("descripcion"), Todos::ConFilas);
}

QVector<OpcionFiltro> listaOperarios(db::Conexion& c)
{
    // DISTINCT applies to the pair, so an operator recorded under two names appears once for each.
    return lista(c, QStringLiteral("SELECT DISTINCT id_ope, nom_ope FROM prescripcion_operarios ORDER BY nom_ope"),
                 QStringLiteral("nom_ope"), Todos::ConFilas, QStringLiteral("id_ope"));
}

std::optional<qint64> rodeoDe(db::Conexion& c, const QString& descripcion)
{
    // If several herds share the description, the first row returned is used.
    db::Recordset rs = c.query(QStringLiteral("SELECT id FROM rodeos WHERE descripcion = ?"), {descripcion});
    if (rs.eof())
        return std::nullopt;
    bool esNumero = false;
    // Read through text so that an id that is not a number gives nullopt and not a false herd 0.
    const qint64 id = rs[QStringLiteral("id")].toString().trimmed().toLongLong(&esNumero);
    return esNumero ? std::optional<qint64>(id) : std::nullopt;
}

bool filtra(const QString& texto)
{
    return !texto.isEmpty() && texto != kTodos;
}

}  // namespace forrax::audit
