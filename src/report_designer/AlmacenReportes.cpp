/*
 * Stores report definitions: a row in reportes, and its options, filters, groupings, chart rows
 * and totals in four detail tables. Reading goes from the report's row to its options and then to
 * the detail rows, each placed by its option number in the opciones array of DefinicionReporte.
 * Saving checks the text lengths first, then writes in one transaction run through
 * reintentarTrasBloqueo; an update deletes all detail rows and inserts them again. The column Hijo
 * holds the id of the report's parent and is null for a top-level report, so reports form a tree
 * that is listed two levels deep but deleted to any depth.
 */
#include "report_designer/AlmacenReportes.h"

#include <algorithm>

#include <QHash>
#include <QSet>

#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::report_designer {

namespace {

// Error numbers: 5 goes with a definition that is refused (a text too long, a sub-report as
// parent), 3021 with a report that is no longer there.
constexpr int kLlamadaNoValida = 5;
constexpr int kSinRegistroActual = 3021;
// The longest text the short text columns hold. The server refuses a longer one and the
// local file would keep it whole, so the store refuses it itself, alike on both.
constexpr int kLargoTexto = 255;

// The four detail tables, each with the name of its report id column.
struct TablaDetalle {
    // Both names are put into the DELETE of borrarDetalles as text, since SQL takes no parameters
    // for tables or columns. They must stay constants of this code.
    const char* tabla;
    const char* columnaId;
};
// A new detail table has to be listed here as well, or its rows would outlive their report and be
// doubled by each update.
constexpr TablaDetalle kDetalles[] = {{"detalle_reporte", "id"},
                                      {"detalle_reporte_agrupa", "Id"},
                                      {"detalle_reporte_grafico", "Id"},
                                      {"detalle_reporte_totaliza", "Id"}};

// The columns of one filter slot (1 to 10), in their stored order.
std::array<QString, 4> columnasFiltro(int slot)
{
    // Slot 3 gives Filtro3, Tipo3, reemplazo3 and SQL3. Callers use the array by position, 0 to 3
    // in this order, both to read and to write, so reordering it here would move values between
    // columns. Slots count from 1, while the filtros array counts from 0.
    const QString n = QString::number(slot);
    return {QStringLiteral("Filtro") + n, QStringLiteral("Tipo") + n, QStringLiteral("reemplazo") + n,
            QStringLiteral("SQL") + n};
}

QString columnasOpcion()
{
    // With ten slots this makes 3 + 40 + 1 = 44 columns. leerOpciones fetches them by name, so
    // their order here does not matter to it.
    QStringList columnas{QStringLiteral("Opcion"), QStringLiteral("Nombre"), QStringLiteral("SQLdb")};
    for (int slot = 1; slot <= kFiltrosPorOpcion; ++slot)
        for (const QString& c : columnasFiltro(slot))
            columnas << c;
    columnas << QStringLiteral("subSqlDb");
    return columnas.join(QStringLiteral(", "));
}

QString texto(const QVariant& valor)
{
    return valor.isNull() ? QString() : valor.toString();
}

// The option number of a detail row (stored as text in the options' table); none outside 0-2.
std::optional<int> numeroOpcion(const QVariant& valor)
{
    // Going through text accepts the number whether the column holds text or an integer. " 2 "
    // gives 2; "3", "-1", an empty text and a null give none, so the result can index opciones
    // without another check.
    bool ok = false;
    const int n = valor.toString().trimmed().toInt(&ok);
    return ok && n >= 0 && n < kOpcionesPorReporte ? std::optional<int>(n) : std::nullopt;
}

// Reads the row the cursor stands on, so the caller must have checked eof(). The icon is stored as
// text, and one that is null or no number becomes 0.
EntradaReporte entrada(const db::Recordset& rs)
{
    EntradaReporte e;
    e.id = rs[QStringLiteral("Id")].toLongLong();
    e.nombre = texto(rs[QStringLiteral("Nombre")]);
    e.icono = rs[QStringLiteral("Icono")].toString().trimmed().toInt();
    const QVariant hijo = rs[QStringLiteral("Hijo")];
    if (!hijo.isNull())
        e.hijo = hijo.toLongLong();
    return e;
}

// The reports that the end of the query (its condition and order) picks.
std::vector<EntradaReporte> entradas(db::Conexion& conexion, const QString& cola, const QVariantList& params)
{
    // The ending is joined to the SQL as it comes, so callers pass fixed text and send their
    // values through params.
    db::Recordset rs = conexion.query(QStringLiteral("SELECT Id, Nombre, Icono, Hijo FROM reportes ") + cola, params);
    std::vector<EntradaReporte> lista;
    for (; !rs.eof(); rs.MoveNext())
        lista.push_back(entrada(rs));
    return lista;
}

// By name, without regard to case, then by id: the same order on both engines, whose
// collations differ.
void ordenarPorNombre(std::vector<EntradaReporte>& lista)
{
    // The id settles names that differ only in case: "Ventas" with id 4 comes before "ventas" with
    // id 9, whatever order the query gave.
    std::stable_sort(lista.begin(), lista.end(), [](const EntradaReporte& a, const EntradaReporte& b) {
        const int c = a.nombre.compare(b.nombre, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.id < b.id;
    });
}

// Fills only the options that have a row and marks them guardada; the others keep their defaults.
// insertarDetalles looks at that mark to decide which option rows to write back.
void leerOpciones(db::Conexion& conexion, DefinicionReporte& d)
{
    for (db::Recordset rs = conexion.query(QStringLiteral("SELECT %1 FROM detalle_reporte WHERE id = ?").arg(columnasOpcion()), {d.id});
         !rs.eof(); rs.MoveNext()) {
        const std::optional<int> n = numeroOpcion(rs[QStringLiteral("Opcion")]);
        if (!n || d.opciones[*n].guardada)  // a second row of the same option is never shown
            continue;
        OpcionReporte& o = d.opciones[*n];
        o.guardada = true;
        o.nombre = texto(rs[QStringLiteral("Nombre")]);
        o.sql = texto(rs[QStringLiteral("SQLdb")]);
        for (int slot = 1; slot <= kFiltrosPorOpcion; ++slot) {
            // The four values go into the filter in the order of columnasFiltro, which is also the
            // order insertarOpcion writes them in.
            const auto c = columnasFiltro(slot);
            o.filtros[slot - 1] = {texto(rs[c[0]]), texto(rs[c[1]]), texto(rs[c[2]]), texto(rs[c[3]])};
        }
        o.subSql = texto(rs[QStringLiteral("subSqlDb")]);
    }
}

// Reads the rows of one detail table of the report, each into the option it belongs to.
template <typename Leer>
void leerFilas(db::Conexion& conexion, const QString& sql, qint64 id, Leer&& leer)
{
    // A row whose option number is unusable is passed over without an error, so `leer` can index
    // opciones with the number it is given.
    for (db::Recordset rs = conexion.query(sql, {id}); !rs.eof(); rs.MoveNext())
        if (const std::optional<int> n = numeroOpcion(rs[QStringLiteral("Opcion")]))
            leer(rs, *n);
}

// Adds the rows to the lists already in `d`, so it must run once on a fresh definition. It does
// not look at guardada: an option without a row of its own still gets its chart, grouping and
// totals rows, and insertarDetalles writes them back in the same way.
void leerDetalles(db::Conexion& conexion, DefinicionReporte& d)
{
    leerFilas(conexion, QStringLiteral("SELECT Opcion, Tipo_Grafico, Eje, Campo FROM detalle_reporte_grafico WHERE Id = ?"), d.id,
              [&](const db::Recordset& rs, int n) {
                  d.opciones[n].grafico.push_back(
                      {texto(rs[QStringLiteral("Tipo_Grafico")]), texto(rs[QStringLiteral("Eje")]), texto(rs[QStringLiteral("Campo")])});
              });
    leerFilas(conexion, QStringLiteral("SELECT Opcion, campo, operacion FROM detalle_reporte_agrupa WHERE Id = ? ORDER BY orden"),
              d.id, [&](const db::Recordset& rs, int n) {
                  d.opciones[n].agrupa.push_back({texto(rs[QStringLiteral("campo")]), texto(rs[QStringLiteral("operacion")])});
              });
    leerFilas(conexion,
              QStringLiteral("SELECT Opcion, Id_Campo, campo, operacion FROM detalle_reporte_totaliza WHERE Id = ? ORDER BY Id_Campo"),
              d.id, [&](const db::Recordset& rs, int n) {
                  d.opciones[n].totaliza.push_back({rs[QStringLiteral("Id_Campo")].toInt(), texto(rs[QStringLiteral("campo")]),
                                                    texto(rs[QStringLiteral("operacion")])});
              });
}

void comprobarLargo(const DefinicionReporte& d, const QString& valor, const QString& que)
{
    // Exactly 255 passes and 256 is refused. The length is QString's, in UTF-16 units, so a
    // character outside the basic plane counts as two. The message cuts the report's name to 60
    // because the name may itself be the text that is too long.
    if (valor.size() > kLargoTexto)
        throw AppError(kLlamadaNoValida, QStringLiteral("El reporte \"%1\" no se guardó: %2 tiene más de %3 caracteres.")
                                             .arg(d.nombre.left(60), que)
                                             .arg(kLargoTexto));
}

// Throws at the first text that is too long, naming where it is. Options and filters are numbered
// from 1 in the message, so index 0 reads as "la opción 1". The SQL texts and a filter's reemplazo
// are not measured.
void comprobarLargos(const DefinicionReporte& d)
{
    comprobarLargo(d, d.nombre, QStringLiteral("su nombre"));
    for (int n = 0; n < kOpcionesPorReporte; ++n) {
        const OpcionReporte& o = d.opciones[n];
        const QString opcion = QStringLiteral("la opción %1").arg(n + 1);
        comprobarLargo(d, o.nombre, QStringLiteral("el nombre de ") + opcion);
        for (int slot = 0; slot < kFiltrosPorOpcion; ++slot) {
            const QString filtro = QStringLiteral(" del filtro %1 de %2").arg(slot + 1).arg(opcion);
            comprobarLargo(d, o.filtros[slot].nombre, QStringLiteral("el nombre") + filtro);
            comprobarLargo(d, o.filtros[slot].tipo, QStringLiteral("el tipo") + filtro);
        }
        for (const FilaGrafico& g : o.grafico)
            for (const QString& t : {g.tipoGrafico, g.eje, g.campo})
                comprobarLargo(d, t, QStringLiteral("una fila del gráfico de ") + opcion);
        for (const FilaAgrupa& a : o.agrupa)
            for (const QString& t : {a.campo, a.operacion})
                comprobarLargo(d, t, QStringLiteral("una fila de la agrupación de ") + opcion);
        for (const FilaTotaliza& t : o.totaliza)
            for (const QString& x : {t.campo, t.operacion})
                comprobarLargo(d, x, QStringLiteral("una fila de los totales de ") + opcion);
    }
}

// A report goes under a top-level report or nowhere: under a report another workstation
// deleted meanwhile, or under a sub-report, it would be stored where no list shows it.
void comprobarPadre(db::Conexion& conexion, const DefinicionReporte& d, qint64 padre)
{
    // Runs inside the saving transaction, so it also finds a parent that the same transaction has
    // just inserted.
    const std::vector<EntradaReporte> e = entradas(conexion, QStringLiteral("WHERE Id = ?"), {padre});
    if (e.empty())
        throw AppError(kSinRegistroActual, QStringLiteral("El reporte bajo el que se guardaría \"%1\" ya no existe.").arg(d.nombre));
    if (e.front().hijo)
        throw AppError(kLlamadaNoValida, QStringLiteral("\"%1\" no se guardó: \"%2\" es un sub-reporte, y un sub-reporte no tiene "
                                                        "sub-reportes.")
                                             .arg(d.nombre, e.front().nombre));
}

// The parent comes from `hijo`, not from d.hijo, because a new sub-report's definition cannot know
// the id its parent is about to get. Returns the new report's id, which the detail rows need.
qint64 insertarReporte(db::Conexion& conexion, const DefinicionReporte& d, std::optional<qint64> hijo)
{
    if (hijo)
        comprobarPadre(conexion, d, *hijo);
    db::NuevaFila fila = conexion.newRow(QStringLiteral("reportes"));
    fila.set(QStringLiteral("Nombre"), d.nombre);
    fila.set(QStringLiteral("Icono"), QString::number(d.icono));
    if (hijo)
        fila.set(QStringLiteral("Hijo"), *hijo);
    const QVariant id = fila.insert();
    // Without an id the detail rows could not be tied to the report, so the save stops here and
    // the transaction is left without its commit.
    if (id.isNull())
        throw AppError(AppError::kDatabaseError, QStringLiteral("La base de datos no numeró el reporte \"%1\".").arg(d.nombre));
    return id.toLongLong();
}

void insertarOpcion(db::Conexion& conexion, qint64 id, int n, const OpcionReporte& o)
{
    db::NuevaFila fila = conexion.newRow(QStringLiteral("detalle_reporte"));
    fila.set(QStringLiteral("id"), id);
    // This table keeps the option number as text; insertarFila writes it as an integer for the
    // other three. numeroOpcion reads both.
    fila.set(QStringLiteral("Opcion"), QString::number(n));
    fila.set(QStringLiteral("Nombre"), o.nombre);
    fila.set(QStringLiteral("SQLdb"), o.sql);
    for (int slot = 1; slot <= kFiltrosPorOpcion; ++slot) {
        const auto c = columnasFiltro(slot);
        const FiltroOpcion& f = o.filtros[slot - 1];
        fila.set(c[0], f.nombre);
        fila.set(c[1], f.tipo);
        fila.set(c[2], f.reemplazo);
        fila.set(c[3], f.sql);
    }
    fila.set(QStringLiteral("subSqlDb"), o.subSql);
    fila.insert();
}

// Adds a row of a detail table under the report and option, its other columns by name.
void insertarFila(db::Conexion& conexion, const QString& tabla, qint64 id, int n, const db::ColumnValues& valores)
{
    db::NuevaFila fila = conexion.newRow(tabla);
    fila.set(QStringLiteral("Id"), id);
    fila.set(QStringLiteral("Opcion"), n);
    for (const auto& [columna, valor] : valores)
        fila.set(columna, valor);
    fila.insert();
}

// Only adds rows, so the id must have none yet: either the report was just inserted or
// borrarDetalles ran before. The lists are written even when the option is not guardada, since
// only the option's own row depends on that mark.
void insertarDetalles(db::Conexion& conexion, qint64 id, const DefinicionReporte& d)
{
    for (int n = 0; n < kOpcionesPorReporte; ++n) {
        const OpcionReporte& o = d.opciones[n];
        if (o.guardada)
            insertarOpcion(conexion, id, n, o);
        for (const FilaAgrupa& a : o.agrupa)
            insertarFila(conexion, QStringLiteral("detalle_reporte_agrupa"), id, n,
                         {{QStringLiteral("campo"), a.campo}, {QStringLiteral("operacion"), a.operacion}});
        for (const FilaGrafico& g : o.grafico)
            insertarFila(conexion, QStringLiteral("detalle_reporte_grafico"), id, n,
                         {{QStringLiteral("Tipo_Grafico"), g.tipoGrafico}, {QStringLiteral("Eje"), g.eje}, {QStringLiteral("Campo"), g.campo}});
        for (const FilaTotaliza& t : o.totaliza)
            insertarFila(conexion, QStringLiteral("detalle_reporte_totaliza"), id, n,
                         {{QStringLiteral("Id_Campo"), t.idCampo}, {QStringLiteral("campo"), t.campo}, {QStringLiteral("operacion"), t.operacion}});
    }
}

void borrarDetalles(db::Conexion& conexion, qint64 id)
{
    for (const TablaDetalle& t : kDetalles)
        conexion.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(t.tabla), QLatin1String(t.columnaId)), {id});
}

// The report and every report below it, at any depth; a parent chain that loops is
// followed once.
QList<qint64> ramaCompleta(db::Conexion& conexion, qint64 id)
{
    QList<qint64> ids{id};
    QSet<qint64> vistos{id};
    // The list grows while it is walked, hence the index instead of iterators. If 7 has the child
    // 9 and 9 has the child 7, the walk gives 7, 9 and ends, because 7 is already in `vistos`.
    for (int i = 0; i < ids.size(); ++i)
        for (db::Recordset rs = conexion.query(QStringLiteral("SELECT Id FROM reportes WHERE Hijo = ?"), {ids[i]}); !rs.eof();
             rs.MoveNext()) {
            const qint64 hijo = rs[QStringLiteral("Id")].toLongLong();
            if (!vistos.contains(hijo)) {
                vistos.insert(hijo);
                ids << hijo;
            }
        }
    return ids;
}

// The reports of exactly that name, lowest id first. The server compares texts without
// regard to case or trailing blanks, so its candidates are checked here.
std::vector<qint64> idsDeNombre(db::Conexion& conexion, const QString& nombre)
{
    std::vector<qint64> ids;
    for (const EntradaReporte& e : entradas(conexion, QStringLiteral("WHERE Nombre = ? ORDER BY Id"), {nombre}))
        if (e.nombre == nombre)
            ids.push_back(e.id);
    return ids;
}

}  // namespace

std::vector<RamaReporte> arbolReportes(db::Conexion& conexion, OrdenReportes orden)
{
    // The id order stands for the top-level reports unless PorNombre is asked for.
    std::vector<EntradaReporte> todos = entradas(conexion, QStringLiteral("ORDER BY Id"), {});
    if (orden == OrdenReportes::PorNombre)
        ordenarPorNombre(todos);
    std::vector<RamaReporte> arbol;
    std::vector<EntradaReporte> hijos;
    for (EntradaReporte& e : todos) {
        if (e.hijo)
            hijos.push_back(std::move(e));
        else
            arbol.push_back({std::move(e), {}});
    }
    // The map holds pointers into `arbol`, so it is filled only once that vector is complete:
    // another push_back could move the branches and leave the pointers dangling.
    QHash<qint64, RamaReporte*> ramas;
    for (RamaReporte& rama : arbol)
        ramas.insert(rama.reporte.id, &rama);
    // Sub-reports go by name whatever `orden` says. Sorting them all before they are handed out
    // leaves each branch's list sorted.
    ordenarPorNombre(hijos);
    // A sub-report whose parent is missing, or is itself a sub-report, finds no branch in the map
    // and is left out of the tree.
    for (EntradaReporte& e : hijos)
        if (RamaReporte* rama = ramas.value(*e.hijo))
            rama->subreportes.push_back(std::move(e));
    return arbol;
}

std::vector<EntradaReporte> subreportes(db::Conexion& conexion, qint64 id)
{
    std::vector<EntradaReporte> lista = entradas(conexion, QStringLiteral("WHERE Hijo = ?"), {id});
    ordenarPorNombre(lista);
    return lista;
}

std::optional<DefinicionReporte> leerReporte(db::Conexion& conexion, qint64 id)
{
    const std::vector<EntradaReporte> e = entradas(conexion, QStringLiteral("WHERE Id = ?"), {id});
    if (e.empty())
        return std::nullopt;
    DefinicionReporte d;
    d.id = e.front().id;
    d.nombre = e.front().nombre;
    d.icono = e.front().icono;
    d.hijo = e.front().hijo;
    leerOpciones(conexion, d);
    leerDetalles(conexion, d);
    return d;
}

std::optional<qint64> buscarReportePorNombre(db::Conexion& conexion, const QString& nombre)
{
    // When several reports share the name, the lowest id wins, as idsDeNombre lists them in that
    // order.
    const std::vector<qint64> ids = idsDeNombre(conexion, nombre);
    return ids.empty() ? std::nullopt : std::optional<qint64>(ids.front());
}

bool nombreUsado(db::Conexion& conexion, const QString& nombre, std::optional<qint64> salvo)
{
    const std::vector<qint64> ids = idsDeNombre(conexion, nombre);
    // An empty `salvo` differs from every id, so any match counts. With `salvo` 12, a match list
    // of 12 alone gives false, while 12 and 15 give true.
    return std::any_of(ids.begin(), ids.end(), [&](qint64 id) { return id != salvo; });
}

qint64 guardarComoNuevo(db::Conexion& conexion, const DefinicionReporte& definicion,
                        const std::vector<DefinicionReporte>& subreportesNuevos)
{
    // All lengths are checked before the transaction opens, so a refused text in the last
    // sub-report costs no database work.
    comprobarLargos(definicion);
    for (const DefinicionReporte& sub : subreportesNuevos)
        comprobarLargos(sub);
    // The transaction and the new id live inside the lambda, so a repeated run starts over and
    // carries nothing from the run before.
    return db::reintentarTrasBloqueo(conexion, [&] {
        db::Transaccion transaccion(conexion);
        const qint64 id = insertarReporte(conexion, definicion, definicion.hijo);
        insertarDetalles(conexion, id, definicion);
        // Each sub-report hangs from the id just created, and its own hijo is ignored. If the
        // definition is itself a sub-report, comprobarPadre refuses the first of these and nothing
        // is stored.
        for (const DefinicionReporte& sub : subreportesNuevos)
            insertarDetalles(conexion, insertarReporte(conexion, sub, id), sub);
        transaccion.commit();
        return id;
    });
}

void actualizarReporte(db::Conexion& conexion, const DefinicionReporte& definicion)
{
    comprobarLargos(definicion);
    db::reintentarTrasBloqueo(conexion, [&] {
        db::Transaccion transaccion(conexion);
        // Only the name and icon change. Hijo is not written, so the report stays under its
        // present parent whatever definicion.hijo holds.
        const int filas = conexion.updateRow(QStringLiteral("reportes"), QStringLiteral("Id"), definicion.id,
                                             {{QStringLiteral("Nombre"), definicion.nombre},
                                              {QStringLiteral("Icono"), QString::number(definicion.icono)}});
        if (filas == 0)
            throw AppError(kSinRegistroActual, QStringLiteral("El reporte \"%1\" ya no existe: no se guardó.").arg(definicion.nombre));
        // Must come before the insertion, which only adds. Rows for options or filters removed in
        // the edit disappear this way too.
        borrarDetalles(conexion, definicion.id);
        insertarDetalles(conexion, definicion.id, definicion);
        transaccion.commit();
    });
}

void eliminarReporte(db::Conexion& conexion, qint64 id)
{
    db::reintentarTrasBloqueo(conexion, [&] {
        db::Transaccion transaccion(conexion);
        // The whole branch is collected before the first deletion, because the search follows the
        // Hijo values of rows that are still stored. An id that no longer exists gives a list of
        // itself alone, and its deletions match nothing without an error.
        for (const qint64 borrado : ramaCompleta(conexion, id)) {
            borrarDetalles(conexion, borrado);
            conexion.execute(QStringLiteral("DELETE FROM reportes WHERE Id = ?"), {borrado});
        }
        transaccion.commit();
    });
}

}  // namespace forrax::report_designer
