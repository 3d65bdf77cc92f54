/*
 * Reads, computes, saves and deletes rations, each a row in dietas with its lines in
 * detalle_dieta. One joined query feeds every read of stored lines; edits copy the lines' calculo
 * part out, let the core arithmetic change the copy and write it back through conCalculo. Saving
 * and deleting each run in a transaction that must reach commit() to take effect. seGuarda decides
 * both which lines motivoParaNoGuardar counts and which guardarReceta writes, so the two have to
 * keep sharing it. guardarReceta does not ask motivoParaNoGuardar itself; its caller has to do so
 * first.
 */
#include "rations/Recetas.h"

#include <algorithm>

#include <QDate>

#include "core/Formato.h"
#include "core/Redondeo.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"
#include "rations/HistorialRecetas.h"
#include "rations/LecturasRacion.h"

namespace forrax::rations {

namespace {

constexpr int kSinRegistroActual = 3021;

// Runs `paso` on the lines' arithmetic and gives the lines what it computed.
template <typename Paso>
core::BalanceRacion conCalculo(QVector<LineaReceta>& lineas, Paso paso)
{
    // The step works on a copy, so an exception leaves here before any line is touched: this makes
    // the computations all or nothing. The step must keep the number and order of the entries,
    // since results go back by position.
    QVector<core::LineaRacion> calculo;
    calculo.reserve(lineas.size());
    for (const LineaReceta& l : lineas)
        calculo << l.calculo;
    const core::BalanceRacion balance = paso(calculo);
    for (int i = 0; i < lineas.size(); ++i) {
        LineaReceta& l = lineas[i];
        // Compared before l.calculo is overwritten below. A typed text stays while its number
        // does: a line left at 2.345 keeps it, one moved to 2.5 loses it and shows the number.
        if (calculo[i].kgMs != l.calculo.kgMs)
            l.kgMsTecleado.clear();
        if (calculo[i].kgTc != l.calculo.kgTc)
            l.kgTcTecleado.clear();
        l.calculo = calculo[i];
        // Never reset here: after a computation a line with a feed counts as having a weight as
        // fed, even of 0, and seGuarda then lets it be stored.
        l.conKgTc = l.conKgTc || calculo[i].conAlimento;
    }
    return balance;
}

qint64 escribirCabecera(db::Conexion& conexion, const RecetaEditada& r)
{
    // Flags are stored as -1 and 0. leerCabecera compares delpro with -1, so writing 1 here would
    // read back as false.
    const db::ColumnValues campos{
        {QStringLiteral("descripcion"), r.descripcion},
        {QStringLiteral("fecha"), QDate::currentDate()},
        {QStringLiteral("ms"), r.calculaKgTc ? -1 : 0},
        {QStringLiteral("nominal"), core::enteroBancario(r.nominal)},  // stored as a whole number
        {QStringLiteral("delpro"), r.delpro ? -1 : 0},
    };
    if (r.id == 0) {
        db::NuevaFila nueva = conexion.newRow(QStringLiteral("dietas"));
        for (const auto& [columna, valor] : campos)
            nueva.set(columna, valor);
        return nueva.insert().toLongLong();
    }
    if (conexion.updateRow(QStringLiteral("dietas"), QStringLiteral("id_dieta"), r.id, campos) == 0)
        throw AppError(kSinRegistroActual, QStringLiteral("No hay registro actual (BOF o EOF es verdadero)."));
    return r.id;
}

// The stored lines of the rations the condition picks, by ration, each in its order.
QHash<qint64, QVector<LineaReceta>> lineasGuardadas(db::Conexion& conexion, const QString& condicion,
                                                    const QVariantList& parametros)
{
    // The condition is joined in as text, so its values travel as parameters. The LEFT JOIN keeps
    // a line whose feed is gone, with nulls in the feed's columns. Cells are read by position
    // below: a column added in the middle shifts those numbers.
    const db::Recordset rs = conexion.query(
        QStringLiteral("SELECT d.id_alim, d.cantidad, d.porc, d.ctc, d.ptc, d.no_modif, a.descripcion, a.ms, a.id, "
                       "d.id_dieta FROM detalle_dieta d LEFT JOIN alimentos a ON a.id = d.id_alim ") +
            condicion + QStringLiteral(" ORDER BY d.id_dieta, d.orden"),
        parametros);
    QHash<qint64, QVector<LineaReceta>> lineas;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        LineaReceta l;
        l.calculo.idAlimento = rs.at(i, 0).toLongLong();
        l.calculo.conAlimento = true;
        // esAgua is given the feed id and conAlimento set just above, so those two assignments
        // must stay before it.
        const bool agua = core::esAgua(l.calculo);
        l.calculo.kgMs = agua ? 0 : db::comoNumero(rs.at(i, 1));
        l.calculo.porcMs = agua ? 0 : db::comoNumero(rs.at(i, 2));
        l.calculo.kgTc = db::comoNumero(rs.at(i, 3));
        l.calculo.porcTc = db::comoNumero(rs.at(i, 4));
        l.calculo.ms = agua ? 0 : core::redondear(db::comoNumero(rs.at(i, 7)), 2);
        l.fijo = db::comoNumero(rs.at(i, 5)) == 1;
        // The joined id is tested, not the name: a feed that exists with a null name is not taken
        // for a deleted one.
        l.nombre = rs.at(i, 8).isNull() ? QStringLiteral("No Existe") : rs.at(i, 6).toString();
        lineas[rs.at(i, 9).toLongLong()] << l;
    }
    return lineas;
}

}  // namespace

CabeceraReceta leerCabecera(db::Conexion& conexion, qint64 idDieta)
{
    const db::Recordset rs =
        conexion.query(QStringLiteral("SELECT ms, nominal, delpro FROM dietas WHERE id_dieta = ?"), {idDieta});
    if (rs.empty())
        return {};
    return {db::comoBool(rs[0]), db::comoNumero(rs[1]), db::comoNumero(rs[2]) == -1};
}

QVector<LineaReceta> lineasGuardadas(db::Conexion& conexion, qint64 idDieta)
{
    return lineasGuardadas(conexion, QStringLiteral("WHERE d.id_dieta = ?"), {idDieta}).value(idDieta);
}

QHash<qint64, QVector<LineaReceta>> lineasGuardadasDeTodas(db::Conexion& conexion)
{
    return lineasGuardadas(conexion, QString(), {});
}

core::TotalesRacion totales(const QVector<LineaReceta>& lineas)
{
    QVector<core::LineaRacion> calculo;
    for (const LineaReceta& l : lineas)
        calculo << l.calculo;
    return core::sumar(calculo);
}

core::BalanceRacion calcular(QVector<LineaReceta>& lineas, double nominal)
{
    return conCalculo(lineas, [nominal](QVector<core::LineaRacion>& c) { return core::calcular(c, nominal); });
}

core::BalanceRacion repartirYAjustar(QVector<LineaReceta>& lineas, double nominal)
{
    // Both steps share one conCalculo pass, so a failure in the second also discards what the
    // first computed.
    return conCalculo(lineas, [nominal](QVector<core::LineaRacion>& c) {
        core::repartir(c);
        return core::ajustarMsNominal(c, nominal);
    });
}

core::BalanceRacion Ajustar_MS_Nominal(QVector<LineaReceta>& lineas, double nominal)
{
    return conCalculo(lineas, [nominal](QVector<core::LineaRacion>& c) { return core::ajustarMsNominal(c, nominal); });
}

bool seGuarda(const LineaReceta& linea)
{
    return linea.calculo.idAlimento != 0 && linea.conKgTc;
}

std::optional<QString> motivoParaNoGuardar(const RecetaEditada& receta)
{
    if (receta.descripcion.isEmpty())
        return QStringLiteral("El campo Descripcion no puede ser nulo");
    // One feed and two blank lines count as 1 and pass, even with delpro; two feeds with delpro
    // are refused.
    const auto guardadas = std::count_if(receta.lineas.cbegin(), receta.lineas.cend(), seGuarda);
    // A ration of blank lines would be stored without a feed.
    if (guardadas == 0)
        return QStringLiteral("No Puede guardar una receta sin alimentos");
    if (guardadas > 1 && receta.delpro)
        return QStringLiteral("La receta de fosa en delpro solo puede contener un alimento");
    return std::nullopt;
}

qint64 guardarReceta(db::Conexion& conexion, const RecetaEditada& receta, bool actualizarLecturas)
{
    db::Transaccion transaccion(conexion);
    // The history gets only the id, so it must run while the stored rows are still the previous
    // version, before the header is updated and the lines are deleted.
    if (receta.id != 0)
        Guarda_Historial(conexion, receta.id);
    const qint64 id = escribirCabecera(conexion, receta);
    conexion.execute(QStringLiteral("DELETE FROM detalle_dieta WHERE id_dieta = ?"), {id});
    for (int i = 0; i < receta.lineas.size(); ++i) {
        const LineaReceta& l = receta.lineas[i];
        if (!seGuarda(l))
            continue;
        db::NuevaFila fila = conexion.newRow(QStringLiteral("detalle_dieta"));
        fila.set(QStringLiteral("id_dieta"), id);
        fila.set(QStringLiteral("id_alim"), l.calculo.idAlimento);
        fila.set(QStringLiteral("cantidad"), l.calculo.kgMs);
        fila.set(QStringLiteral("porc"), l.calculo.porcMs);
        // The grid position, counting skipped lines: with a blank second line, the first and third
        // get 1 and 3. Reading only sorts by it, so gaps do no harm.
        fila.set(QStringLiteral("orden"), i + 1);
        fila.set(QStringLiteral("ctc"), l.calculo.kgTc);
        fila.set(QStringLiteral("ptc"), l.calculo.porcTc);
        fila.set(QStringLiteral("no_modif"), l.fijo ? 1 : 0);
        fila.insert();
    }
    if (actualizarLecturas)
        Actualizar_Lecturas(conexion, id);
    transaccion.commit();
    return id;
}

std::optional<QString> eliminarReceta(db::Conexion& conexion, qint64 idDieta)
{
    db::Transaccion transaccion(conexion);
    // This query can name the herd, the first by name, but only finds trips with an unloading at
    // an existing herd. The next one catches the trips left over.
    const db::Recordset rodeo = conexion.query(
        QStringLiteral("SELECT r.descripcion FROM viajes v INNER JOIN viajes_descarga d ON d.id_via = v.id "
                       "INNER JOIN rodeos r ON r.id = d.id_corral WHERE v.receta = ? ORDER BY r.descripcion"),
        {idDieta});
    if (!rodeo.empty())
        return QStringLiteral("No se puede eliminar la receta por que pertenece a la distribución del Rodeo: ") +
               rodeo[0].toString();
    if (!conexion.query(QStringLiteral("SELECT id FROM viajes WHERE receta = ?"), {idDieta}).empty())
        return QStringLiteral("No se puede eliminar la receta por que la usa un viaje planificado");
    conexion.execute(QStringLiteral("DELETE FROM detalle_dieta WHERE id_dieta = ?"), {idDieta});
    conexion.execute(QStringLiteral("DELETE FROM dietas WHERE id_dieta = ?"), {idDieta});
    transaccion.commit();
    return std::nullopt;
}

}  // namespace forrax::rations
