#include "production/ListaProduccion.h"

#include <map>

#include "core/Formato.h"
#include "platform/db/Conexion.h"
#include "platform/db/Recordset.h"

namespace forrax::production {

double litrosPorCabeza(double litros, double cabezas)
{
    return cabezas > 0 ? litros / cabezas : 0;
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
    return {.cabezas = diasRango > 0 ? cabezas / double(diasRango) : 0,
            .litros = litros,
            .promedio = litrosPorCabeza(litros, cabezas)};
}

ListaOrdenes listaOrdenes(db::Conexion& c, const FiltroOrdenes& f)
{
    const db::Dialect& d = c.dialect();
    QString sql = QStringLiteral("SELECT p.Fecha, a.descripcion, r.id, r.descripcion, p.Id, p.Turno, p.Usuario, "
                                 "p.Actualizado, d.Cabezas, d.Litros, a.id FROM Produccion_Lactea p "
                                 "JOIN Detalle_Produccion_Lactea d ON d.Id = p.Id "
                                 "JOIN rodeos r ON %1 = %2 JOIN actividad a ON a.id = r.actividad WHERE 1 = 1")
                      .arg(d.numero(QStringLiteral("d.Rodeo")), d.numero(QStringLiteral("r.id")));
    QVariantList valores;
    if (f.porFechas) {
        sql += QStringLiteral(" AND p.Fecha >= ? AND p.Fecha < ?");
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
    sql += QStringLiteral(" ORDER BY p.Fecha, a.descripcion, a.id, %1, p.Id").arg(d.numero(QStringLiteral("r.id")));
    const db::Recordset rs = c.query(sql, valores);

    ListaOrdenes lista;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const QDate fecha = db::comoFecha(rs.at(i, 0));
        const QString actividad = rs.at(i, 1).toString();
        if (lista.dias.isEmpty() || lista.dias.last().fecha != fecha || lista.dias.last().actividad != actividad)
            lista.dias.append({.fecha = fecha, .actividad = actividad});
        DiaActividad& dia = lista.dias.last();
        const QString rodeo = rs.at(i, 2).toString();
        if (dia.rodeos.isEmpty() || dia.rodeos.last().id != rodeo)
            dia.rodeos.append({.id = rodeo, .descripcion = rs.at(i, 3).toString()});
        RodeoDelDia& r = dia.rodeos.last();
        const qint64 id = rs.at(i, 4).toLongLong();
        const qint64 cabezas = qint64(db::comoNumero(rs.at(i, 8)));
        const qint64 litros = qint64(db::comoNumero(rs.at(i, 9)));
        if (!r.ordenes.isEmpty() && r.ordenes.last().id == id) {
            r.ordenes.last().cabezas += cabezas;
            r.ordenes.last().litros += litros;
        } else {
            r.ordenes.append({.id = id,
                              .turno = rs.at(i, 5).toString(),
                              .usuario = rs.at(i, 6).toString(),
                              .cabezas = cabezas,
                              .litros = litros,
                              .actualizado = db::comoBool(rs.at(i, 7))});
        }
    }
    // A herd's heads are the average of its milkings of the day.
    for (DiaActividad& dia : lista.dias) {
        for (RodeoDelDia& r : dia.rodeos) {
            double cabezas = 0;
            for (const OrdeneLista& o : r.ordenes) {
                cabezas += double(o.cabezas);
                r.litros += double(o.litros);
            }
            r.cabezasMedias = cabezas / double(r.ordenes.size());
            r.cabezas = core::enteroBancario(r.cabezasMedias);
            dia.litros += r.litros;
        }
        dia.cabezas = cabezasDelDia(dia.rodeos);
    }
    lista.pie = pieLista(lista.dias, f.desde.daysTo(f.hasta) + 1);
    return lista;
}

}  // namespace forrax::production
