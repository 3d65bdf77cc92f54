/*
 * Reads stored milkings and builds a nested list of days by activity, their herds and the herds'
 * milkings, with totals at each level. listaOrdenes filters and orders in SQL, groups the rows in
 * one pass and then works out the averages from the herds upwards, since the day's heads and the
 * footer rest on the herds' averages. The date query serves the workbook import, which uses it to
 * tell new rows from old ones.
 */
#include "production/ListaProduccion.h"

#include <map>

#include "core/Formato.h"
#include "platform/db/Conexion.h"
#include "platform/db/Recordset.h"

namespace forrax::production {

namespace {

// The last element that `es` picks, looking back while `sigue` holds; none otherwise.
template <typename T, typename Es, typename Sigue>
T* ultimoDe(QVector<T>& lista, Es es, Sigue sigue)
{
    // sigue is tested before es, so the search ends at the first element from the back that fails
    // it. The pointer leads into the list and holds until the next append there.
    for (qsizetype i = lista.size() - 1; i >= 0 && sigue(lista[i]); --i)
        if (es(lista[i]))
            return &lista[i];
    return nullptr;
}

template <typename T, typename Es>
T* ultimoDe(QVector<T>& lista, Es es)
{
    return ultimoDe(lista, es, [](const T&) { return true; });
}

}  // namespace

double litrosPorCabeza(double litros, double cabezas)
{
    // 500 litres from 20 heads give 25; without heads the answer is 0 instead of a division by
    // zero.
    return cabezas > 0 ? litros / cabezas : 0;
}

QDate ultimoDiaOrdenado(db::Conexion& c)
{
    // Milkings without lines do not count, so one of them with a later date does not hide new days
    // from the import.
    return db::comoFecha(
        c.scalar(QStringLiteral("SELECT MAX(p.Fecha) FROM Produccion_Lactea p WHERE EXISTS (SELECT 1 FROM "
                                "Detalle_Produccion_Lactea d WHERE d.Id = p.Id)")));
}

qint64 cabezasDelDia(const QVector<RodeoDelDia>& rodeos)
{
    qint64 cabezas = 0;
    for (const RodeoDelDia& r : rodeos)
        cabezas = core::enteroBancario(double(cabezas) + r.cabezasMedias);
    return cabezas;
}

PieLista pieLista(const QVector<DiaActividad>& dias, qint64 diasRango)
{
    double cabezas = 0;
    double litros = 0;
    for (const DiaActividad& d : dias) {
        litros += d.litros;
        for (const RodeoDelDia& r : d.rodeos)
            cabezas += r.cabezasMedias;
    }
    // The heads are a mean per day of the range, days without milkings included, but the litres
    // per head divide by the undivided sum. Two days of 100 heads and 2000 litres each give 200 /
    // 2 = 100 heads and 4000 / 200 = 20 litres.
    return {.cabezas = diasRango > 0 ? cabezas / double(diasRango) : 0,
            .litros = litros,
            .promedio = litrosPorCabeza(litros, cabezas)};
}

ListaOrdenes listaOrdenes(db::Conexion& c, const FiltroOrdenes& f)
{
    const db::Dialect& d = c.dialect();
    // The inner joins leave out milkings without lines and lines whose herd or activity is not
    // found. The condition that always holds lets each filter below add its own AND.
    QString sql = QStringLiteral("SELECT p.Fecha AS fecha, a.descripcion AS actividad, r.id AS rodeo, "
                                 "r.descripcion AS nombre, p.Id AS ordene, p.Turno AS turno, p.Usuario AS usuario, "
                                 "p.Actualizado AS actualizado, d.Cabezas AS cabezas, d.Litros AS litros "
                                 "FROM Produccion_Lactea p "
                                 "JOIN Detalle_Produccion_Lactea d ON d.Id = p.Id "
                                 "JOIN rodeos r ON %1 = %2 JOIN actividad a ON a.id = r.actividad WHERE 1 = 1")
                      .arg(d.numero(QStringLiteral("d.Rodeo")), d.numero(QStringLiteral("r.id")));
    // Filled in the order in which the question marks are added to the text; a new filter must add
    // both together.
    QVariantList valores;
    if (f.porFechas) {
        sql += QStringLiteral(" AND p.Fecha >= ? AND p.Fecha < ?");
        // The end is open at the following day, so a milking stored at 18:00 on the last day is
        // still included.
        valores << f.desde << f.hasta.addDays(1);
    }
    if (f.turno) {
        sql += QStringLiteral(" AND p.Turno = ?");
        valores << *f.turno;
    }
    if (f.actividad && *f.actividad != QLatin1String("Todas")) {
        sql += QStringLiteral(" AND a.descripcion = ?");
        valores << *f.actividad;
    }
    if (f.usuario) {
        sql += QStringLiteral(" AND p.Usuario = ?");
        valores << *f.usuario;
    }
    // Ordering by date first keeps the rows of a day together, which the backward search for the
    // day below depends on.
    sql += QStringLiteral(" ORDER BY p.Fecha, a.descripcion, a.id, %1, p.Id").arg(d.numero(QStringLiteral("r.id")));
    db::Recordset rs = c.query(sql, valores);

    ListaOrdenes lista;
    for (; !rs.eof(); rs.MoveNext()) {
        const QDate fecha = db::comoFecha(rs[QStringLiteral("fecha")]);
        const QString actividad = rs[QStringLiteral("actividad")].toString();
        // Milkings stored with a time of day come in that order: a day's rows are
        // found among those of the same day, not only in the row before.
        DiaActividad* dia = ultimoDe(lista.dias, [&](const DiaActividad& x) {
            return x.fecha == fecha && x.actividad == actividad;
        }, [&](const DiaActividad& x) { return x.fecha == fecha; });
        if (!dia) {
            lista.dias.append({.fecha = fecha, .actividad = actividad});
            // Appending may move the elements, so the pointer is taken from the list again.
            dia = &lista.dias.last();
        }
        const QString rodeo = rs[QStringLiteral("rodeo")].toString();
        RodeoDelDia* r = ultimoDe(dia->rodeos, [&](const RodeoDelDia& x) { return x.id == rodeo; });
        if (!r) {
            dia->rodeos.append({.id = rodeo, .descripcion = rs[QStringLiteral("nombre")].toString()});
            r = &dia->rodeos.last();
        }
        const qint64 id = rs[QStringLiteral("ordene")].toLongLong();
        const QVariant valorCabezas = rs[QStringLiteral("cabezas")];
        // The conversion cuts off any fraction of each line before it is added.
        const qint64 cabezas = qint64(db::comoNumero(valorCabezas));
        const qint64 litros = qint64(db::comoNumero(rs[QStringLiteral("litros")]));
        // Several lines of one milking for the same herd make one entry: 30 and 20 heads become
        // 50. Heads count as entered as soon as one of the lines has them.
        if (OrdeneLista* o = ultimoDe(r->ordenes, [&](const OrdeneLista& x) { return x.id == id; })) {
            o->cabezas += cabezas;
            o->litros += litros;
            o->conCabezas = o->conCabezas || !valorCabezas.isNull();
        } else {
            r->ordenes.append({.id = id,
                               .turno = rs[QStringLiteral("turno")].toString(),
                               .usuario = rs[QStringLiteral("usuario")].toString(),
                               .cabezas = cabezas,
                               .litros = litros,
                               .actualizado = db::comoBool(rs[QStringLiteral("actualizado")]),
                               .conCabezas = !valorCabezas.isNull()});
        }
    }
    // A herd's heads are the average of its milkings of the day; one whose heads were
    // never entered has none to count, not 0.
    for (DiaActividad& dia : lista.dias) {
        for (RodeoDelDia& r : dia.rodeos) {
            double cabezas = 0;
            int contadas = 0;
            for (const OrdeneLista& o : r.ordenes) {
                cabezas += double(o.cabezas);
                // Milkings of 100 and 110 heads average 105, and a third without heads entered
                // leaves the divisor at 2. Its litres are still added.
                contadas += o.conCabezas ? 1 : 0;
                r.litros += double(o.litros);
            }
            r.cabezasMedias = contadas > 0 ? cabezas / double(contadas) : 0;
            // The unrounded average is kept beside this one because the day's heads and the footer
            // add from it.
            r.cabezas = core::enteroBancario(r.cabezasMedias);
            dia.litros += r.litros;
        }
        dia.cabezas = cabezasDelDia(dia.rodeos);
    }
    // Both ends count: from the 1st to the 7th daysTo gives 6, so the range has 7 days.
    lista.pie = pieLista(lista.dias, f.desde.daysTo(f.hasta) + 1);
    return lista;
}

}  // namespace forrax::production
