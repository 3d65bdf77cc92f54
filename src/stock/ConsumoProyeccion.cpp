/*
 * Builds the day's consumption per feed from either the latest feeding plan or the latest day of
 * recorded loads. cargarConsumo picks consultaTeorica or consultaReal, which write the labels into
 * the BaseConsumo and return the SQL with its parameters; an empty SQL ends the work there. The
 * rows are then read in whole kilograms and, for a plan, concentrates can be broken down into
 * components that repartirConcentrados adds to the rows and the total. The remaining functions
 * supply the choices of scenario and recipe.
 */
#include "stock/ConsumoProyeccion.h"

#include <algorithm>

#include <QDate>
#include <QTime>

#include "core/Formato.h"
#include "core/Redondeo.h"
#include "platform/db/Conexion.h"
#include "stock/ClasesAlimento.h"

namespace forrax::stock {

namespace {

// " AND (columna = ? OR columna = ? ...)" for the recipes named, their names bound.
QString condicionRecetas(const QString& columna, const QStringList& recetas, QVariantList& params)
{
    // With no recipe named there is no condition, so every recipe counts.
    if (recetas.isEmpty())
        return {};
    QStringList partes;
    // The names are appended in the order of their placeholders, so the caller must already have
    // added the parameters of every placeholder that comes earlier in its SQL.
    for (const QString& receta : recetas) {
        partes << columna + QStringLiteral(" = ?");
        params << receta;
    }
    // The parentheses keep the ORs together; without them the second recipe would escape the
    // conditions joined by AND before it.
    return QStringLiteral(" AND (") + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString textoHora(const QVariant& hora)
{
    // A value that does not convert to a time is shown as its own text.
    const QTime t = hora.toTime();
    return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : hora.toString();
}

// The query of the basis, ready to run; empty when there is no data to read.
struct Consulta {
    QString sql;
    QVariantList params;
    // Set only for the plan basis, where the composition and the scenario notice need it; it stays
    // 0 for the real one.
    qint64 prescripcion = 0;
};

// The id of the latest feeding plan, its shift's text bound: a feed outflow's snapshot
// plans no day of feeding.
const QString kUltimoPlan =
    QStringLiteral("(SELECT MAX(id_prescripcion) FROM prescripcion_viajes WHERE COALESCE(turno, '') <> ?)");

Consulta consultaTeorica(db::Conexion& conexion, const OpcionesConsumo& o, BaseConsumo& base)
{
    // With no plan at all MAX gives null, the comparison matches no row, and the empty result ends
    // in an empty query.
    const db::Recordset ultima =
        conexion.query(QStringLiteral("SELECT id, fecha, hora FROM prescripcion WHERE id = ") + kUltimoPlan, {kTurnoEgreso});
    if (ultima.empty() || ultima[QStringLiteral("id")].isNull())
        return {};
    Consulta c;
    c.prescripcion = ultima[QStringLiteral("id")].toLongLong();
    base.origen = QStringLiteral("Datos tomados de la ultima prescripcion Nº ") + core::Format(double(c.prescripcion), QStringLiteral("#,##0")) +
                  QStringLiteral(" - ") + core::formatoFecha(db::comoFecha(ultima[QStringLiteral("fecha")])) + QLatin1Char(' ') +
                  textoHora(ultima[QStringLiteral("hora")]);
    base.tituloConsumo = QStringLiteral("Consumo del Dia ");
    c.params << c.prescripcion;
    c.sql = QStringLiteral("SELECT d.alimento AS nombre, SUM(d.kilos) AS kilos, d.id_alimento AS id "
                           "FROM prescripcion_detalle_alimentos d, prescripcion_viajes v "
                           "WHERE d.id_prescripcion = v.id_prescripcion AND d.id_viaje = v.id_viaje AND d.id_prescripcion = ?");
    // Scenario 0 means no filter. The parameters go in as plan, scenario, recipes, the order of
    // their placeholders.
    if (o.escenario != 0) {
        c.sql += QStringLiteral(" AND v.id_escenario = ?");
        c.params << o.escenario;
    }
    c.sql += condicionRecetas(QStringLiteral("v.descripcion"), o.recetas, c.params) +
             QStringLiteral(" GROUP BY d.alimento, d.id_alimento ORDER BY d.alimento");
    return c;
}

Consulta consultaReal(db::Conexion& conexion, const OpcionesConsumo& o, BaseConsumo& base)
{
    // The latest whole day the wagons fed: feed outflows alone make no day of feeding,
    // though those of that day count with its trips; today counts only while it is the
    // one day there is, its trips still coming in.
    const auto ultimoDia = [&conexion](const QString& condicion, const QVariantList& params) {
        // The extra condition is joined after the subquery, so the shift's text is bound first and
        // the condition's own parameters follow.
        return conexion.scalar(QStringLiteral("SELECT MAX(v.fecha) FROM lectura_viajes v WHERE NOT EXISTS "
                                              "(SELECT 1 FROM prescripcion_viajes p WHERE p.id_prescripcion = v.id_pres "
                                              "AND p.turno = ?)") + condicion,
                               QVariantList{kTurnoEgreso} + params);
    };
    QVariant ultimo = ultimoDia(QStringLiteral(" AND v.fecha < ?"), {QDate::currentDate()});
    if (ultimo.isNull())
        ultimo = ultimoDia({}, {});
    if (ultimo.isNull())
        return {};
    const QDate dia = db::comoFecha(ultimo);
    base.origen = QStringLiteral("Datos tomados del dia ") + core::formatoFecha(dia);
    base.tituloConsumo = QStringLiteral("Consumo del Dia ") + core::formatoFecha(dia);
    Consulta c;
    // A half-open range, from the day up to but not including the next, so trips stored with a
    // time of day are still counted.
    c.params << dia << dia.addDays(1);
    c.sql = QStringLiteral("SELECT c.descripcion AS nombre, SUM(c.kg_real) AS kilos, c.id_alim AS id "
                           "FROM lectura_carga c, lectura_viajes v "
                           "WHERE c.id_viaje = v.id AND c.kg_real > 0 AND v.fecha >= ? AND v.fecha < ?") +
            condicionRecetas(QStringLiteral("v.des_receta"), o.recetas, c.params) +
            QStringLiteral(" GROUP BY c.descripcion, c.id_alim ORDER BY c.descripcion");
    return c;
}

// A plan sent for other scenarios only plans nothing for this one: the label says so,
// rather than an empty grid saying nothing.
void avisarSinEscenario(db::Conexion& conexion, qint64 prescripcion, qint64 escenario, BaseConsumo& base)
{
    // When the plan does have trips for the scenario, the empty result has another cause, such as
    // the recipes chosen, and the label stays as it was.
    const QVariant viajes = conexion.scalar(
        QStringLiteral("SELECT COUNT(*) FROM prescripcion_viajes WHERE id_prescripcion = ? AND id_escenario = ?"), {prescripcion, escenario});
    if (viajes.toLongLong() > 0)
        return;
    const QString nombre = conexion.scalar(QStringLiteral("SELECT descripcion FROM escenarios WHERE id = ?"), {escenario}).toString();
    base.origen = QStringLiteral("La ultima prescripcion Nº ") + core::Format(double(prescripcion), QStringLiteral("#,##0")) +
                  QStringLiteral(" no tiene viajes del escenario ") + nombre + QStringLiteral(": elija otro escenario");
}

// The components of every concentrate of the prescription's snapshot, by concentrate.
QHash<qint64, QVector<std::pair<Opcion, double>>> composiciones(db::Conexion& conexion, qint64 prescripcion)
{
    const db::Recordset rs = conexion.query(
        QStringLiteral("SELECT c.id_con, c.id_ali, a.nombre, c.prop FROM prescripcion_detalle_concentrado c, prescripcion_alimentos a "
                       "WHERE c.id_prescripcion = ? AND a.id_prescripcion = c.id_prescripcion AND a.id_alim = c.id_ali "
                       "ORDER BY c.id_con, c.orden"),
        {prescripcion});
    // Rows are appended as they are read, so each concentrate keeps its components in the query's
    // order.
    QHash<qint64, QVector<std::pair<Opcion, double>>> lista;
    for (int i = 0; i < rs.RecordCount(); ++i)
        lista[rs.at(i, 0).toLongLong()].append(
            {Opcion{rs.at(i, 1).toLongLong(), rs.at(i, 2).toString()}, db::comoNumero(rs.at(i, 3))});
    return lista;
}

// Adds each component's kilograms to the first row of its feed, or to a new row after the last.
void repartirConcentrados(BaseConsumo& base, const QHash<qint64, ClaseAlimento>& clases)
{
    for (const ComponenteConsumo& c : base.componentes) {
        const double kilos = core::redondear(c.kilos, 0);
        // Searched again for each component, because an append can move the rows in memory, and so
        // that a later component of the same feed finds the row just added.
        auto fila = std::find_if(base.filas.begin(), base.filas.end(), [&c](const FilaConsumo& f) { return f.id == c.id; });
        // The row already holds whole kilograms: with 100 in the row, a component of 12.4 kg makes
        // it 112 and adds 12 to the total.
        if (fila != base.filas.end())
            fila->consumo = core::redondear(fila->consumo + c.kilos, 0);
        else
            base.filas.append({c.id, c.nombre, kilos, clases.value(c.id).ms});
        base.total += kilos;
    }
}

}  // namespace

BaseConsumo cargarConsumo(db::Conexion& conexion, const OpcionesConsumo& opciones)
{
    BaseConsumo base;
    const Consulta c = opciones.real ? consultaReal(conexion, opciones, base) : consultaTeorica(conexion, opciones, base);
    if (c.sql.isEmpty())
        return base;
    // Tells that a plan or a day was found, even if the filters then leave no rows.
    base.hayDatos = true;
    const db::Recordset rs = conexion.query(c.sql, c.params);
    if (rs.empty()) {
        base.tituloConsumo = QStringLiteral("Consumo");
        if (!opciones.real && opciones.escenario != 0)
            avisarSinEscenario(conexion, c.prescripcion, opciones.escenario, base);
    }
    const QHash<qint64, ClaseAlimento> clases = clasesAlimentos(conexion);
    const bool repartir = !opciones.real && opciones.incluirConcentrados;
    // Without the breakdown the map is empty, and the lookup by feed below simply yields no
    // components. The call inside decltype is never run; it only names the type.
    const auto lista = repartir ? composiciones(conexion, c.prescripcion) : decltype(composiciones(conexion, 0)){};
    // Both queries give their columns the same aliases, so one loop reads either basis.
    const int id = rs.fieldIndex(QStringLiteral("id")), nombre = rs.fieldIndex(QStringLiteral("nombre")),
              kilos = rs.fieldIndex(QStringLiteral("kilos"));
    for (int i = 0; i < rs.RecordCount(); ++i) {
        // Shown in whole kilograms; everything after works on what is shown.
        FilaConsumo f{rs.at(i, id).toLongLong(), rs.at(i, nombre).toString(), core::redondear(db::comoNumero(rs.at(i, kilos)), 0), {}};
        const auto clase = clases.constFind(f.id);
        // A feed no longer in the catalogue keeps its consumption, with a dry matter of 0.
        f.ms = clase == clases.cend() ? QVariant(0) : clase->ms;
        base.total += f.consumo;
        // Worked from the rounded consumption, prop being a percentage: 250 kg at 40 gives 100 kg
        // of the component. A feed that is no concentrate has no entry and adds nothing.
        for (const auto& [componente, prop] : lista.value(f.id))
            base.componentes.append({f.id, f.nombre, componente.id, componente.nombre, f.consumo * prop / 100});
        base.filas.append(f);
    }
    // Runs once all the rows are in, so a component joins its feed's row even when that row was
    // read after the concentrate's. Components are not broken down again.
    repartirConcentrados(base, clases);
    return base;
}

QVector<Opcion> escenariosProyeccion(db::Conexion& conexion)
{
    QVector<Opcion> lista;
    const db::Recordset rs = conexion.query(QStringLiteral("SELECT id, descripcion FROM escenarios ORDER BY descripcion"));
    for (int i = 0; i < rs.RecordCount(); ++i)
        lista.append({rs.at(i, 0).toLongLong(), rs.at(i, 1).toString()});
    return lista;
}

qint64 escenarioInicial(db::Conexion& conexion)
{
    // Prefers a scenario with trips in the latest plan, the first by description if there are
    // several, so the first view has something to show.
    const QVariant delPlan = conexion.scalar(
        QStringLiteral("SELECT e.id FROM escenarios e WHERE EXISTS (SELECT 1 FROM prescripcion_viajes v "
                       "WHERE v.id_escenario = e.id AND v.id_prescripcion = ") +
            kUltimoPlan + QStringLiteral(") ORDER BY e.descripcion"),
        {kTurnoEgreso});
    if (!delPlan.isNull())
        return delPlan.toLongLong();
    const QVector<Opcion> escenarios = escenariosProyeccion(conexion);
    // With no scenarios the 0 returned is what consultaTeorica takes as no filter.
    return escenarios.isEmpty() ? 0 : escenarios.first().id;
}

QVector<Opcion> recetasProyeccion(db::Conexion& conexion, bool real)
{
    // Each basis lists recipes from its own source, the recorded trips or the diets. DISTINCT
    // works on the pair, so one name under two ids appears twice.
    const QString sql = real ? QStringLiteral("SELECT DISTINCT id_receta AS id, des_receta AS nombre FROM lectura_viajes ORDER BY des_receta")
                             : QStringLiteral("SELECT id_dieta AS id, descripcion AS nombre FROM dietas ORDER BY descripcion");
    QVector<Opcion> lista;
    const db::Recordset rs = conexion.query(sql);
    const int id = rs.fieldIndex(QStringLiteral("id")), nombre = rs.fieldIndex(QStringLiteral("nombre"));
    for (int i = 0; i < rs.RecordCount(); ++i)
        lista.append({rs.at(i, id).toLongLong(), rs.at(i, nombre).toString()});
    return lista;
}

}  // namespace forrax::stock
