/*
 * Lists, uploads, downloads and deletes report definitions in a cloud store that is reached by SQL
 * text sent through a CanalNube. The public functions each open their own channel. Reading turns
 * rows of text into DefinicionReporte values, and FilasSubida turns them back into rows for an
 * upload. A change to the store is gathered into one batch of statements for ejecutarJuntas, while
 * a download is read whole before the local transaction starts. Failures leave as AppError, and
 * diciendo adds to them what became of the data.
 */
#include "report_designer/NubeReportes.h"

#include <algorithm>
#include <optional>

#include <QHash>

#include "core/Empresa.h"
#include "core/Nube.h"
#include "exchange/NubeCanal.h"
#include "exchange/NubeSql.h"
#include "platform/base/AppError.h"
#include "platform/db/Transaccion.h"
#include "report_designer/AlmacenReportes.h"

namespace forrax::report_designer {

using exchange::CanalNube;
using exchange::FilaNube;

namespace {

constexpr int kErrorNube = 1005;  // the number the exchanges with the cloud give their failures

[[noreturn]] void fallar(const QString& texto)
{
    throw AppError(kErrorNube, texto);
}

// Runs an operation whose failure is told with what became of it.
template <typename Operacion>
auto diciendo(const QString& queQuedo, Operacion&& operacion)
{
    try {
        return operacion();
    } catch (const AppError& e) {
        throw AppError(e.number(), e.description() + QLatin1Char(' ') + queQuedo, e.kind());
    }
}

// A table of the store's report definitions and its columns after the client id. The
// store names them as the old program uploads them; they are read by these names.
struct TablaNube {
    QString tabla;
    QString columnas;
};

QString columnasOpcion()
{
    // The order here is the order in which FilasSubida::agregar fills its row: four fixed columns,
    // four for each filter counted from 1 (Filtro1, Tipo1, reemplazo1, SQL1, then Filtro2) and
    // subsqldb last. Moving one without the other would send values to the wrong columns.
    QStringList c{QStringLiteral("id"), QStringLiteral("opcion"), QStringLiteral("Nombre"), QStringLiteral("SQLdb")};
    for (int n = 1; n <= kFiltrosPorOpcion; ++n)
        c << QStringLiteral("Filtro%1").arg(n) << QStringLiteral("Tipo%1").arg(n) << QStringLiteral("reemplazo%1").arg(n)
          << QStringLiteral("SQL%1").arg(n);
    return (c << QStringLiteral("subsqldb")).join(QStringLiteral(", "));
}

const TablaNube kReportes{QStringLiteral("reportes"), QStringLiteral("id, Nombre, Icono, Hijo")};
// The column lists of the detail tables serve both the select of a download and the insert of an
// upload. Reading goes by name, but inserting goes by position, so their order must match the rows
// built in FilasSubida.
const TablaNube kOpciones{QStringLiteral("detalle_reporte"), columnasOpcion()};
const TablaNube kAgrupa{QStringLiteral("detalle_reporte_agrupa"), QStringLiteral("id, opcion, campo, operacion")};
const TablaNube kGrafico{QStringLiteral("detalle_reporte_grafico"), QStringLiteral("id, opcion, tipo_grafico, eje, campo")};
const TablaNube kTotaliza{QStringLiteral("detalle_reporte_totaliza"),
                          QStringLiteral("id, opcion, id_campo, campo, operacion")};

// The store as the company reaches it. The list and the download go straight, with the
// proxy account for a proxy that asks for one; the upload and the deletion go the way
// the machine's proxy settings say.
CanalNube almacen(const core::Empresa& empresa, const core::AjustesNube& ajustes, bool lectura)
{
    return exchange::canalServicio(exchange::modoNube(empresa.Conexion_Nube), ajustes,
                                   lectura ? net::Proxy::Directo : net::Proxy::DelSistema,
                                   lectura ? ajustes.proxy : net::CuentaProxy{});
}

std::optional<qint64> entero(const QString& texto)
{
    // Text from the store is trimmed and must be a whole number within qint64: " 12 " gives 12,
    // while "", "12a" or a number too large give nothing. That keeps an unreadable value apart
    // from a real 0.
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional(n) : std::nullopt;
}

QString dondeReporte(qint64 cliente, qint64 id)
{
    return QStringLiteral(" where id_cli = %1 and id = %2").arg(cliente).arg(id);
}

// The rows of one report in one table of the store.
QList<FilaNube> filasDe(CanalNube& nube, const TablaNube& t, qint64 cliente, qint64 id)
{
    return nube.consultar(QStringLiteral("select %1 from %2").arg(t.columnas, t.tabla) + dondeReporte(cliente, id));
}

// The `columnas` of the store's copies of the report's sub-reports.
QList<FilaNube> filasSubreportes(CanalNube& nube, const QString& columnas, qint64 cliente, qint64 id)
{
    // Hijo is compared as text: it holds the parent's id, or an empty text for a top-level report.
    return nube.consultar(
        QStringLiteral("select %1 from reportes where id_cli = %2 and Hijo = '%3'").arg(columnas).arg(cliente).arg(id));
}

// The store's copies of the report's sub-reports, by id.
std::vector<qint64> subreportesEnNube(CanalNube& nube, qint64 cliente, qint64 id)
{
    std::vector<qint64> ids;
    for (const FilaNube& f : filasSubreportes(nube, QStringLiteral("id"), cliente, id))
        if (const auto s = entero(f.value(QStringLiteral("id"))))
            ids.push_back(*s);
    return ids;
}

// The statements that take one report's rows out of the store.
QStringList borrado(qint64 cliente, qint64 id)
{
    QStringList sentencias;
    // One delete per table, for one report only; its sub-reports each need a call of their own. A
    // report with two sub-reports therefore comes to 15 deletes in all.
    for (const TablaNube* t : {&kReportes, &kOpciones, &kAgrupa, &kGrafico, &kTotaliza})
        sentencias << QStringLiteral("delete from ") + t->tabla + dondeReporte(cliente, id);
    return sentencias;
}

// ---- The list ----

std::optional<ReporteEnNube> enLista(const FilaNube& f)
{
    const auto cliente = entero(f.value(QStringLiteral("id_cli")));
    const auto id = entero(f.value(QStringLiteral("id")));
    if (!cliente || !id)
        return std::nullopt;  // a key that no statement could name
    return ReporteEnNube{*cliente, *id, f.value(QStringLiteral("Nombre")),
                         int(entero(f.value(QStringLiteral("Icono"))).value_or(0)), f.value(QStringLiteral("Empresa")), {}};
}

// ---- The download ----

// The store keeps every quote of a detail text as "!".
QString deLaNube(const QString& texto)
{
    // A stored name = !x! comes back as name = 'x'. This undoes haciaLaNube; the report's own name
    // goes through neither.
    QString t = texto;
    return t.replace(u'!', u'\'');
}

struct Descargado {
    DefinicionReporte reporte;
    std::vector<DefinicionReporte> subreportes;
};

OpcionReporte& opcionDe(DefinicionReporte& d, const FilaNube& f)
{
    // The range is checked before the number is used as an index: options run from 0 to
    // kOpcionesPorReporte - 1. A bad one throws and ends the whole download, rather than dropping
    // the row and saving a report with a part missing.
    const auto n = entero(f.value(QStringLiteral("opcion")));
    if (!n || *n < 0 || *n >= kOpcionesPorReporte)
        fallar(QStringLiteral("El reporte \"%1\" de la nube tiene una opción \"%2\" que no existe.")
                   .arg(d.nombre, f.value(QStringLiteral("opcion"))));
    return d.opciones.at(std::size_t(*n));
}

void leerOpcion(DefinicionReporte& d, const FilaNube& f)
{
    OpcionReporte& o = opcionDe(d, f);
    // guardada also marks the options already read, so a second row for one option is refused
    // instead of overwriting the first.
    if (o.guardada)
        fallar(QStringLiteral("El reporte \"%1\" de la nube tiene dos veces la opción %2.")
                   .arg(d.nombre, f.value(QStringLiteral("opcion"))));
    const auto texto = [&f](const QString& columna) { return deLaNube(f.value(columna)); };
    o.guardada = true;
    o.nombre = texto(QStringLiteral("Nombre"));
    o.sql = texto(QStringLiteral("SQLdb"));
    for (int n = 0; n < kFiltrosPorOpcion; ++n) {
        const QString k = QString::number(n + 1);
        o.filtros.at(std::size_t(n)) = {texto(QStringLiteral("Filtro") + k), texto(QStringLiteral("Tipo") + k),
                                        texto(QStringLiteral("reemplazo") + k), texto(QStringLiteral("SQL") + k)};
    }
    o.subSql = texto(QStringLiteral("subsqldb"));
}

void leerTotal(DefinicionReporte& d, const FilaNube& f)
{
    // Unlike the icon, a column number that cannot be read is an error: putting 0 in its place
    // would total the wrong column.
    const auto columna = entero(f.value(QStringLiteral("id_campo")));
    if (!columna)
        fallar(QStringLiteral("El reporte \"%1\" de la nube totaliza una columna \"%2\", que "
                              "no es un número.")
                   .arg(d.nombre, f.value(QStringLiteral("id_campo"))));
    opcionDe(d, f).totaliza.push_back(
        {int(*columna), deLaNube(f.value(QStringLiteral("campo"))), deLaNube(f.value(QStringLiteral("operacion")))});
}

// Every detail of one report of the store, each row under its option, in the store's order.
void leerDetalle(CanalNube& nube, qint64 cliente, qint64 id, DefinicionReporte& d)
{
    for (const FilaNube& f : filasDe(nube, kOpciones, cliente, id))
        leerOpcion(d, f);
    // These rows need no option row before them: opcionDe checks only the range, so they can hang
    // from an option whose guardada is false. FilasSubida::agregar likewise sends them whether or
    // not the option itself has a row.
    for (const FilaNube& f : filasDe(nube, kAgrupa, cliente, id))
        opcionDe(d, f).agrupa.push_back(
            {deLaNube(f.value(QStringLiteral("campo"))), deLaNube(f.value(QStringLiteral("operacion")))});
    for (const FilaNube& f : filasDe(nube, kGrafico, cliente, id))
        opcionDe(d, f).grafico.push_back({deLaNube(f.value(QStringLiteral("tipo_grafico"))),
                                          deLaNube(f.value(QStringLiteral("eje"))),
                                          deLaNube(f.value(QStringLiteral("campo")))});
    for (const FilaNube& f : filasDe(nube, kTotaliza, cliente, id))
        leerTotal(d, f);
}

DefinicionReporte definicion(const FilaNube& f, const QString& nombre)
{
    DefinicionReporte d;
    d.nombre = nombre;
    d.icono = int(entero(f.value(QStringLiteral("Icono"))).value_or(0));
    return d;
}

// The report with its direct sub-reports, as the store holds them; none when it is gone.
std::optional<Descargado> leerDeLaNube(CanalNube& nube, const ClaveNube& clave)
{
    // The left join keeps a report whose client has no row in clientes.
    const QList<FilaNube> filas =
        nube.consultar(QStringLiteral("select r.Nombre, r.Icono, c.Empresa from reportes r left join clientes c "
                                      "on c.id = r.id_cli where r.id_cli = %1 and r.id = %2")
                           .arg(clave.idCliente)
                           .arg(clave.id));
    if (filas.isEmpty())
        return std::nullopt;
    const FilaNube& f = filas.first();
    // The main report's name gains the company in brackets: "Ventas" of "Norte" is saved as
    // "Ventas (Norte)". Sub-reports keep their bare names.
    Descargado r{definicion(f, f.value(QStringLiteral("Nombre")) + QStringLiteral(" (") +
                                   f.value(QStringLiteral("Empresa")) + QLatin1Char(')')),
                 {}};
    leerDetalle(nube, clave.idCliente, clave.id, r.reporte);
    for (const FilaNube& s : filasSubreportes(nube, QStringLiteral("id, Nombre, Icono"), clave.idCliente, clave.id)) {
        DefinicionReporte sub = definicion(s, s.value(QStringLiteral("Nombre")));
        const auto id = entero(s.value(QStringLiteral("id")));
        if (!id)
            fallar(QStringLiteral("Un subreporte de \"%1\" en la nube tiene el número \"%2\", que no es "
                                  "válido.")
                       .arg(r.reporte.nombre, s.value(QStringLiteral("id"))));
        leerDetalle(nube, clave.idCliente, *id, sub);
        r.subreportes.push_back(std::move(sub));
    }
    return r;
}

// ---- The upload ----

// A detail text as the store keeps it, its quotes as "!". A "!" of its own would come
// back from the store as a quote and change the text, so it cannot go.
QString haciaLaNube(const QString& texto, const DefinicionReporte& d, std::size_t opcion)
{
    // Runs while the rows are built, before a channel is open, so nothing has been sent when it
    // throws. The option is shown counted from 1: index 0 is told as option 1.
    if (texto.contains(u'!'))
        fallar(QStringLiteral("El reporte \"%1\" no se puede subir: la nube guarda cada comilla como \"!\", así que "
                              "el \"!\" de su opción %2 volvería como comilla. Cámbielo (por ejemplo \"<>\" en lugar "
                              "de \"!=\") y súbalo de nuevo; no se envió nada.")
                   .arg(d.nombre)
                   .arg(opcion + 1));
    QString t = texto;
    return t.replace(u'\'', u'!');
}

// The rows of the reports, table by table, in their own order.
struct FilasSubida {
    QList<QStringList> reportes, opciones, agrupa, grafico, totaliza;

    void agregar(const DefinicionReporte& d)
    {
        const QString id = QString::number(d.id);
        // The report's name goes without haciaLaNube, as leerDeLaNube reads it back without
        // deLaNube. An empty Hijo is what marks a top-level report in the store's queries.
        reportes << QStringList{id, d.nombre, QString::number(d.icono), d.hijo ? QString::number(*d.hijo) : QString()};
        for (std::size_t n = 0; n < d.opciones.size(); ++n) {
            const OpcionReporte& o = d.opciones.at(n);
            const QString opcion = QString::number(n);
            const auto texto = [&](const QString& t) { return haciaLaNube(t, d, n); };
            if (o.guardada) {
                QStringList fila{id, opcion, texto(o.nombre), texto(o.sql)};
                for (const FiltroOpcion& f : o.filtros)
                    fila << texto(f.nombre) << texto(f.tipo) << texto(f.reemplazo) << texto(f.sql);
                opciones << (fila << texto(o.subSql));
            }
            for (const FilaAgrupa& a : o.agrupa)
                agrupa << QStringList{id, opcion, texto(a.campo), texto(a.operacion)};
            for (const FilaGrafico& g : o.grafico)
                grafico << QStringList{id, opcion, texto(g.tipoGrafico), texto(g.eje), texto(g.campo)};
            for (const FilaTotaliza& t : o.totaliza)
                totaliza << QStringList{id, opcion, QString::number(t.idCampo), texto(t.campo), texto(t.operacion)};
        }
    }

    // One insert per table that has rows. An insert lists its rows last added first, so
    // they are added last first: the store keeps each table's rows in their own order,
    // which for the grouping is the order of the query's columns.
    QStringList sentencias(qint64 cliente) const
    {
        QStringList s;
        const std::pair<const TablaNube*, const QList<QStringList>*> tablas[] = {
            {&kReportes, &reportes}, {&kOpciones, &opciones}, {&kAgrupa, &agrupa}, {&kGrafico, &grafico},
            {&kTotaliza, &totaliza}};
        for (const auto& [t, filas] : tablas) {
            exchange::InsercionNube insercion(t->tabla, QStringLiteral("id_cli, ") + t->columnas, QString::number(cliente));
            for (auto f = filas->crbegin(); f != filas->crend(); ++f)
                insercion.agregar(*f);
            if (!insercion.vacia())
                s << insercion.sentencia();
        }
        return s;
    }
};

}  // namespace

std::vector<ReporteEnNube> listarReportesNube(const core::Empresa& empresa, const core::AjustesNube& ajustes)
{
    const qint64 cliente = exchange::idCliente(empresa);
    CanalNube nube = almacen(empresa, ajustes, true);
    // The client is checked before the list is asked for. Its number serves only for that, as the
    // query is not limited to this client's reports.
    exchange::comprobarCliente(nube, cliente, empresa.Pass_Cliente);
    std::vector<ReporteEnNube> lista;
    for (const FilaNube& f : nube.consultar(QStringLiteral(
             "select r.id_cli, r.id, r.Nombre, r.Icono, c.Empresa from reportes r, clientes c "
             "where c.id = r.id_cli and r.Hijo = '' order by r.id_cli")))
        if (auto r = enLista(f))
            lista.push_back(std::move(*r));
    // The store may keep the client ids as text; the list goes by their numbers.
    std::stable_sort(lista.begin(), lista.end(),
                     [](const ReporteEnNube& a, const ReporteEnNube& b) { return a.idCliente < b.idCliente; });
    // Built after the sort, since it holds positions in the list, and nothing is added to or moved
    // in the list afterwards. Client and id make the key together: report 12 of client 7 and
    // report 12 of client 9 are two entries.
    QHash<std::pair<qint64, qint64>, std::size_t> posicion;
    for (std::size_t i = 0; i < lista.size(); ++i)
        posicion.insert({lista[i].idCliente, lista[i].id}, i);
    // Every sub-report in one query, rather than one query per report over the network.
    for (const FilaNube& f : nube.consultar(QStringLiteral(
             "select id_cli, id, Nombre, Icono, Hijo from reportes where Hijo <> '' order by Nombre"))) {
        auto s = enLista(f);
        const auto padre = entero(f.value(QStringLiteral("Hijo")));
        // A sub-report is left out when its keys cannot be read or its parent is not a listed
        // top-level report. The rest arrive ordered by name and keep that order under each report.
        if (!s || !padre || !posicion.contains({s->idCliente, *padre}))
            continue;
        lista[posicion.value({s->idCliente, *padre})].subreportes.push_back(std::move(*s));
    }
    return lista;
}

void subirReporte(db::Conexion& local, const core::Empresa& empresa, const core::AjustesNube& ajustes,
                  qint64 idReporte)
{
    // All local reading and checking comes before the channel opens, so up to there a failure
    // means that nothing was sent.
    const qint64 cliente = exchange::idCliente(empresa);
    const std::optional<DefinicionReporte> reporte = leerReporte(local, idReporte);
    if (!reporte)
        fallar(QStringLiteral("El reporte ya no está guardado en esta base de datos; no se envió nada."));
    FilasSubida filas;
    filas.agregar(*reporte);
    for (const EntradaReporte& s : subreportes(local, idReporte))
        if (const std::optional<DefinicionReporte> sub = leerReporte(local, s.id))
            filas.agregar(*sub);
    // A throw and a refusal are told apart. After a throw it may be unclear whether the batch
    // arrived, so the advice is to upload again, which ends the same either way because the
    // deletes come first; false means the store did not accept the batch.
    const bool aceptado = diciendo(QStringLiteral("Súbalo de nuevo: cada subida reemplaza la copia que tenía la nube."), [&] {
        CanalNube nube = almacen(empresa, ajustes, false);
        exchange::comprobarCliente(nube, cliente, empresa.Pass_Cliente);
        // The sub-reports to delete are those the store holds, not the local ones: if it has 13
        // and 14 and only 13 is left here, both are deleted and 13 goes in again. Deletes and
        // inserts travel in one batch, deletes first, or the new rows would be removed with the
        // old.
        QStringList sentencias = borrado(cliente, idReporte);
        for (qint64 anterior : subreportesEnNube(nube, cliente, idReporte))
            sentencias << borrado(cliente, anterior);
        return nube.ejecutarJuntas(sentencias + filas.sentencias(cliente));
    });
    if (!aceptado)
        fallar(QStringLiteral("ERROR en subir Reportes: la nube no aceptó el reporte \"%1\"; la copia que tenía "
                              "quedó como estaba.")
                   .arg(reporte->nombre));
}

DescargaNube descargarReportes(db::Conexion& local, const core::Empresa& empresa, const core::AjustesNube& ajustes,
                               const std::vector<ClaveNube>& elegidos)
{
    if (elegidos.empty())
        return {};
    return diciendo(QStringLiteral("No se descargó ningún reporte."), [&] {
        DescargaNube resultado;
        std::vector<Descargado> descargados;
        {
            // The channel lives only in this block: the reports are read into memory and the
            // channel is gone before the local transaction begins, so no transaction waits on the
            // network.
            CanalNube nube = almacen(empresa, ajustes, true);
            for (const ClaveNube& clave : elegidos) {
                // A report deleted from the store since the listing is counted and the others go
                // on: of three keys with one gone, ausentes is 1 and two are saved.
                if (std::optional<Descargado> d = leerDeLaNube(nube, clave))
                    descargados.push_back(std::move(*d));
                else
                    ++resultado.ausentes;
            }
        }
        // After a lock this body may run again from the start. That is why nuevos is made inside
        // it and descargados is only read, not moved from; ids from a failed try are not kept. One
        // transaction covers all the reports, so one failure saves none.
        resultado.nuevos = db::reintentarTrasBloqueo(local, [&] {
            db::Transaccion t(local);
            std::vector<qint64> nuevos;
            for (const Descargado& d : descargados)
                nuevos.push_back(guardarComoNuevo(local, d.reporte, d.subreportes));
            t.commit();
            return nuevos;
        });
        return resultado;
    });
}

void borrarReporteNube(const core::Empresa& empresa, const core::AjustesNube& ajustes, const ClaveNube& clave)
{
    const qint64 cliente = exchange::idCliente(empresa);
    // Refused before a channel is opened, from the row's own client number, so no statement goes
    // out for another client's report.
    if (clave.idCliente != cliente)
        fallar(QStringLiteral("Ese reporte lo subió otra empresa: solo ella puede eliminarlo de la nube. "
                              "No se eliminó nada."));
    const bool aceptado = diciendo(QStringLiteral("Si el reporte sigue en la lista, sigue entero en la nube."), [&] {
        CanalNube nube = almacen(empresa, ajustes, false);
        exchange::comprobarCliente(nube, cliente, empresa.Pass_Cliente);
        QStringList sentencias = borrado(cliente, clave.id);
        // The sub-reports are found through their Hijo, and go in the same batch as their report
        // so that they do not stay behind without a parent.
        for (qint64 sub : subreportesEnNube(nube, cliente, clave.id))
            sentencias << borrado(cliente, sub);
        return nube.ejecutarJuntas(sentencias);
    });
    if (!aceptado)
        fallar(QStringLiteral("La nube no aceptó eliminar el reporte; quedó como estaba."));
}

}  // namespace forrax::report_designer
