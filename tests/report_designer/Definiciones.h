#pragma once

#include <QString>

#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "report_designer/AlmacenReportes.h"
#include "report_designer/DefinicionReporte.h"

namespace forrax::test {

// A report that uses every part of a definition: options 0 and 2 stored (the second tab
// not), filters in slots 1 and 3, a drill-down query, and chart, grouping and totals rows;
// its name holds an apostrophe and a colon.
inline report_designer::DefinicionReporte reporteCompleto(const QString& nombre = QStringLiteral("Consumo d'Engorde: por día"))
{
    using namespace report_designer;
    DefinicionReporte d;
    d.nombre = nombre;
    d.icono = 7;
    OpcionReporte& o = d.opciones[0];
    o.guardada = true;
    o.nombre = QStringLiteral("Por rodeo");
    o.sql = QStringLiteral("SELECT r.nombre AS Rodeo, SUM(d.kg_real) AS [Kilos'] FROM lectura_descarga d, rodeos r\r\n"
                           "WHERE r.nombre LIKE 'A*' AND d.fecha BETWEEN #01 01 2024# AND #01 31 2024#\r\nGROUP BY r.nombre");
    o.filtros[0] = {QStringLiteral("Rodeo"), QStringLiteral("Texto"), QStringLiteral("r.nombre LIKE 'A*'"),
                    QStringLiteral("SELECT nombre FROM rodeos ORDER BY nombre")};
    o.filtros[2] = {QStringLiteral("Fecha"), QStringLiteral("Fecha"),
                    QStringLiteral("d.fecha BETWEEN #01 01 2024# AND #01 31 2024#"), QString()};
    o.subSql = QStringLiteral("SELECT * FROM lectura_descarga WHERE id_rodeo = 1");
    o.grafico = {{QStringLiteral("Barras"), QStringLiteral("X"), QStringLiteral("Rodeo")},
                 {QStringLiteral("Barras"), QStringLiteral("Y"), QStringLiteral("Kilos'")}};
    o.agrupa = {{QStringLiteral("Rodeo"), QStringLiteral("agrupa")}, {QStringLiteral("Kilos'"), QStringLiteral("Suma")}};
    o.totaliza = {{1, QStringLiteral("Kilos'"), QStringLiteral("Suma")}};
    OpcionReporte& tercera = d.opciones[2];
    tercera.guardada = true;
    tercera.nombre = QStringLiteral("Año ñandú");
    tercera.sql = QStringLiteral("SELECT 1 AS Uno");
    tercera.totaliza = {{0, QStringLiteral("Uno^"), QString()}};
    return d;
}

// reporteCompleto() stored, with its new id.
inline report_designer::DefinicionReporte reporteCompletoGuardado(db::Conexion& c)
{
    report_designer::DefinicionReporte d = reporteCompleto();
    d.id = report_designer::guardarComoNuevo(c, d);
    return d;
}

// The description of the error the action raises; "(no error)" when it raises none.
template <typename Accion>
QString errorDe(Accion&& accion)
{
    try {
        accion();
    } catch (const AppError& e) {
        return e.description();
    }
    return QStringLiteral("(no error)");
}

// A report stored under the sub-report `padre`, with a row of options, as older versions
// of the program let the designer store it; the store itself refuses a third level.
inline qint64 nietoDeVersionAnterior(db::Conexion& c, qint64 padre)
{
    c.execute(QStringLiteral("INSERT INTO reportes (Nombre, Icono, Hijo) VALUES ('Nieto', '1', ?)"), {padre});
    const qint64 id = c.scalar(QStringLiteral("SELECT MAX(Id) FROM reportes")).toLongLong();
    c.execute(QStringLiteral("INSERT INTO detalle_reporte (id, Opcion, Nombre, SQLdb) VALUES (?, '0', 'N', 'SELECT 1')"), {id});
    return id;
}

// How many rows the report tables hold for the report id.
inline int filasDelReporte(db::Conexion& c, qint64 id)
{
    int filas = c.scalar(QStringLiteral("SELECT COUNT(*) FROM reportes WHERE Id = ?"), {id}).toInt();
    filas += c.scalar(QStringLiteral("SELECT COUNT(*) FROM detalle_reporte WHERE id = ?"), {id}).toInt();
    for (const char* tabla : {"detalle_reporte_agrupa", "detalle_reporte_grafico", "detalle_reporte_totaliza"})
        filas += c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Id = ?").arg(QLatin1String(tabla)), {id}).toInt();
    return filas;
}

inline int reportesGuardados(db::Conexion& c)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM reportes")).toInt();
}

}  // namespace forrax::test
