/*
 * Builds the content of the audit grid as plain data: column definitions, rows of cells, footer
 * texts and group total rows for the trips, loads and unloads views. The row builders place cells
 * by the col_* constants, and columnasAuditoria lists its columns in that same order, so an item's
 * index is what ties a cell to its column. Small cell helpers pair a raw value with its formatted
 * text, and rows, corrections and totals share them to show figures alike. For a group total,
 * itemsTotal says which items to sum or copy and filaTotal fills them in.
 */
#include "audit/GrillaAuditoria.h"

#include "core/Formato.h"
#include "util/PosicionGps.h"

namespace forrax::audit {

namespace {

ColumnaAuditoria izquierda(const QString& caption, int ancho)
{
    return {caption, ancho};
}

ColumnaAuditoria derecha(const QString& caption, int ancho = 40)
{
    return {caption, ancho, true};
}

ColumnaAuditoria oculta(const QString& caption, int ancho, bool alaDerecha = false)
{
    return {caption, ancho, alaDerecha, false};
}

// The fifth value turns off resizing; these columns are visible but keep their width.
ColumnaAuditoria fija(const QString& caption, int ancho, bool alaDerecha)
{
    return {caption, ancho, alaDerecha, true, false};
}

ColumnaAuditoria editable(const QString& caption)
{
    return {caption, 40, true, true, true, true};
}

// Only the value is set; with the display text left empty, the value is what shows.
CeldaAuditoria texto(const QString& t)
{
    return {t};
}

// The value keeps its full precision and only the text is cut to `decimales`, so later sums or
// comparisons on the cell don't pick up rounding.
CeldaAuditoria numero(double valor, int decimales)
{
    return {valor, core::formatoNumero(valor, decimales)};
}

CeldaAuditoria fecha(const QDate& f)
{
    return {f, core::formatoFecha(f)};
}

CeldaAuditoria hora(const QTime& h)
{
    return {h, h.toString(Qt::ISODate)};  // "HH:mm:ss"
}

// Prescribed kilograms that may be missing: empty, or 0 where the view shows a zero.
CeldaAuditoria prescriptos(const QVariant& kg, bool ceroSiFalta)
{
    // A null means nothing was prescribed, which is different from a recorded zero; the loads view
    // merges the two, while trips and unloads leave the cell empty.
    if (kg.isNull())
        return ceroSiFalta ? numero(0, 0) : CeldaAuditoria{};
    return numero(kg.toDouble(), 0);
}

CeldaAuditoria porcentaje(double diferencia, double base)
{
    // A difference of -50 on a base of 1000 gives -5. A zero or negative base gives 0 and avoids
    // the division.
    return numero(base > 0 ? diferencia / base * 100 : 0, 2);
}

CeldaAuditoria botonPosicion(const QString& gps)
{
    // The position text stays as the cell's value while the display text is empty; what changes
    // visibly is the button icon, chosen by whether the text holds a position.
    return {gps, {}, 0, util::tienePosicion(gps) ? kIconoConPosicion : kIconoSinPosicion};
}

// A child row of a trip: the values as recorded, the percent 100 when nothing was
// suggested.
FilaAuditoria filaHija(const QString& tipo, const Lectura& l)
{
    // A child row reuses the trip's 14 items for other things: the time sits under Fecha, the
    // operator under Turno and the food or herd under Receta. filaTitulos supplies the matching
    // headings, so a change of layout here has to be made there too. The Gps item is left for the
    // caller to fill.
    const double diferencia = diferenciaKg(l.kgReal, l.kgSug);
    FilaAuditoria f(14);
    f[col_viajes::Id] = {tipo, {}, int(l.estado)};
    f[col_viajes::Fecha] = hora(l.hora);
    f[col_viajes::Turno] = texto(l.operario);
    f[col_viajes::Receta] = texto(l.descripcion);
    f[col_viajes::KgPres] = {l.kgPrescriptos};
    f[col_viajes::KgCarga] = {l.kgSug};
    f[col_viajes::KgDescarga] = {l.kgReal};
    f[col_viajes::Diferencia] = {diferencia};
    // Handled apart because porcentaje would give 0 for a missing suggestion, as the flat views
    // do.
    f[col_viajes::Porcentaje] = l.kgSug > 0 ? porcentaje(diferencia, l.kgSug) : numero(100, 2);
    f[col_viajes::IdMod] = {l.idMod};
    f[col_viajes::Estado] = celdaOrigen(l.origen);
    f[col_viajes::Puntos] = celdaPuntos(l.puntaje);
    return f;
}

QString cuenta(const QString& que, qsizetype n)
{
    return que + QString::number(n);
}

void pieKg(QMap<int, QString>& pie, int primera, double pres, double sug, double real)
{
    // Writes five consecutive items from `primera`, so each view must keep prescribed, suggested,
    // real, difference and percent next to each other in that order.
    pie[primera] = core::formatoNumero(pres, 0);
    pie[primera + 1] = core::formatoNumero(sug, 0);
    pie[primera + 2] = core::formatoNumero(real, 0);
    pie[primera + 3] = core::formatoNumero(real - sug, 0);
    // The percent comes from the summed kilograms, not from averaging the rows. Suggested 100 and
    // 900 against real 110 and 900 give 10 / 1000, or 1 %, where the average of the rows would be
    // 5 %.
    pie[primera + 4] = core::formatoNumero(sug > 0 ? (real - sug) / sug * 100 : 0, 2);
}

// Adds onto the totals passed in without resetting them, so callers start them at zero. A null
// prescription converts to 0 and leaves its sum unchanged.
template <typename Fila>
void sumarLecturas(const QVector<Fila>& filas, double& pres, double& sug, double& real)
{
    for (const Fila& f : filas) {
        pres += f.kgPrescriptos.toDouble();
        sug += f.kgSug;
        real += f.kgReal;
    }
}

}  // namespace

QVector<ColumnaAuditoria> columnasAuditoria(Vista vista)
{
    // The position in each list is the item index, so inserting or moving a column means
    // renumbering the col_* constants of that view, the cell counts of its rows and the indexes in
    // itemsTotal. Only real kilograms, and heads in the unloads view, are editable; the trips view
    // has no editable column.
    switch (vista) {
        case Vista::Viajes:
            return {izquierda(QStringLiteral("Id Viaje"), 40),  izquierda(QStringLiteral("Fecha"), 40),
                    izquierda(QStringLiteral("Escenario"), 60), izquierda(QStringLiteral("Turno"), 60),
                    izquierda(QStringLiteral("Receta"), 100),   derecha(QStringLiteral("Kg Prescriptos")),
                    derecha(QStringLiteral("Kg Carga")),        derecha(QStringLiteral("Kg Descarga")),
                    derecha(QStringLiteral("Diferencia")),      derecha(QStringLiteral("Diferencia %")),
                    derecha(QStringLiteral("GPS"), 10),         oculta(QStringLiteral("id_mod"), 100),
                    fija(QStringLiteral("Estado"), 20, false),  fija(QStringLiteral("Puntos"), 30, true)};
        case Vista::Cargas:
            return {izquierda(QStringLiteral("Id Viaje"), 40),       izquierda(QStringLiteral("Fecha"), 40),
                    izquierda(QStringLiteral("Hora"), 60),           izquierda(QStringLiteral("Receta"), 100),
                    izquierda(QStringLiteral("Alimento"), 100),      derecha(QStringLiteral("Kg Prescriptos")),
                    derecha(QStringLiteral("Kg Sugeridos")),         editable(QStringLiteral("Kg Reales")),
                    derecha(QStringLiteral("Diferencia")),           derecha(QStringLiteral("Diferencia %")),
                    izquierda(QStringLiteral("Operario"), 100),      oculta(QStringLiteral("id_mod"), 100),
                    fija(QStringLiteral("Estado"), 20, false),       fija(QStringLiteral("Puntos"), 30, true),
                    oculta(QStringLiteral("rigurosidad"), 30, true)};
        case Vista::Descargas:
            // Unloads leave the switch and use the return below it, so the function returns a list
            // on that path as well.
            break;
    }
    return {izquierda(QStringLiteral("Id Viaje"), 40),  izquierda(QStringLiteral("Fecha"), 40),
            izquierda(QStringLiteral("Hora"), 60),      izquierda(QStringLiteral("Categoria"), 100),
            izquierda(QStringLiteral("Actividad"), 100), izquierda(QStringLiteral("Corral"), 100),
            izquierda(QStringLiteral("Rodeo"), 100),    editable(QStringLiteral("Cabezas")),
            derecha(QStringLiteral("Kg Prescriptos")),  derecha(QStringLiteral("Kg Sugeridos")),
            editable(QStringLiteral("Kg Reales")),      derecha(QStringLiteral("Diferencia")),
            derecha(QStringLiteral("Diferencia %")),    izquierda(QStringLiteral("Operario"), 100),
            fija(QStringLiteral("GPS"), 20, true),      oculta(QStringLiteral("id_mod"), 100),
            fija(QStringLiteral("Estado"), 20, false),  fija(QStringLiteral("Puntos"), 30, true)};
}

int posicionPuntos(Vista vista)
{
    // This is a display position, one after Porcentaje (12 + 1 for unloads, 9 + 1 for the others).
    // The item index of the score stays 17 or 13, and cells are still addressed by that.
    return vista == Vista::Descargas ? 13 : 10;
}

FilaAuditoria filaViaje(const ViajeAuditado& v)
{
    // Loaded kilograms play the part of the suggested ones here and unloaded kilograms that of the
    // real ones.
    const double diferencia = diferenciaKg(v.kgDescargados, v.kgCargados);
    FilaAuditoria f(14);
    f[col_viajes::Id] = {v.id, {}, int(v.estado)};
    f[col_viajes::Fecha] = fecha(v.fecha);
    f[col_viajes::Escenario] = texto(v.escenario);
    f[col_viajes::Turno] = texto(v.turno);
    f[col_viajes::Receta] = texto(v.receta);
    f[col_viajes::KgPres] = prescriptos(v.kgTotPres, false);
    f[col_viajes::KgCarga] = numero(v.kgCargados, 0);
    f[col_viajes::KgDescarga] = numero(v.kgDescargados, 0);
    f[col_viajes::Diferencia] = {diferencia};
    // The test is for non-zero rather than positive, unlike porcentaje; it is there to avoid
    // dividing by zero when nothing was loaded.
    f[col_viajes::Porcentaje] = numero(v.kgCargados != 0 ? diferencia / v.kgCargados * 100 : 0, 2);
    f[col_viajes::Gps] = texto({});
    f[col_viajes::IdMod] = texto({});
    f[col_viajes::Estado] = texto({});
    f[col_viajes::Puntos] = celdaPuntos(v.puntajePromedio);
    return f;
}

FilaAuditoria filaTitulos()
{
    // Headings for the child rows, which need their own because their items don't match the column
    // captions. The list has one entry per item, blanks included, and must not grow past the 14
    // cells of the row.
    FilaAuditoria f(14);
    const QStringList titulos{kTitulos,       QStringLiteral("Hora"),       {},
                              QStringLiteral("Operario"), QStringLiteral("Alimento/Rodeo"),
                              QStringLiteral("Prescripto"), QStringLiteral("Sugerido"), QStringLiteral("Real"),
                              QStringLiteral("Diferencia"), QStringLiteral("Diferencia %"), {},
                              {},             QStringLiteral("Registro"), QStringLiteral("Puntos")};
    for (int i = 0; i < titulos.size(); ++i)
        f[i] = texto(titulos[i]);
    return f;
}

FilaAuditoria filaCargaDeViaje(const CargaAuditada& c)
{
    FilaAuditoria f = filaHija(kCarga, c);
    f[col_viajes::Gps] = texto({});
    return f;
}

FilaAuditoria filaDescargaDeViaje(const DescargaAuditada& d)
{
    FilaAuditoria f = filaHija(kDescarga, d);
    f[col_viajes::Gps] = botonPosicion(d.gps);
    return f;
}

FilaAuditoria filaCarga(const CargaAuditada& c)
{
    // The same function gives these three cells after a correction, so a freshly loaded row and an
    // edited one show identical figures.
    const KgCorregidos kg = kgCorregidos(c.kgReal, c.kgSug);
    FilaAuditoria f(15);
    f[col_cargas::Id] = {c.viaje, {}, int(c.estado)};
    f[col_cargas::Fecha] = fecha(c.fecha);
    f[col_cargas::Hora] = hora(c.hora);
    f[col_cargas::Receta] = texto(c.receta);
    f[col_cargas::Alimento] = texto(c.descripcion);
    // A missing prescription shows as 0 here, while filaDescarga leaves it empty.
    f[col_cargas::KgPres] = prescriptos(c.kgPrescriptos, true);
    f[col_cargas::KgSug] = celdaKg(c.kgSug);
    f[col_cargas::KgReal] = kg.real;
    f[col_cargas::Diferencia] = kg.diferencia;
    f[col_cargas::Porcentaje] = kg.porcentaje;
    f[col_cargas::Operario] = texto(c.operario);
    f[col_cargas::IdMod] = {c.idMod};
    f[col_cargas::Estado] = celdaOrigen(c.origen);
    f[col_cargas::Puntos] = celdaPuntos(c.puntaje);
    f[col_cargas::Rigurosidad] = {c.rigurosidad};
    return f;
}

FilaAuditoria filaDescarga(const DescargaAuditada& d)
{
    const KgCorregidos kg = kgCorregidos(d.kgReal, d.kgSug);
    // One cell per column of the unloads view; the highest index written is Puntos, 17.
    FilaAuditoria f(18);
    f[col_descargas::Id] = {d.viaje, {}, int(d.estado)};
    f[col_descargas::Fecha] = fecha(d.fecha);
    f[col_descargas::Hora] = hora(d.hora);
    f[col_descargas::Categoria] = texto(d.categoria);
    f[col_descargas::Actividad] = texto(d.actividad);
    f[col_descargas::Corral] = texto(d.corral);
    f[col_descargas::Rodeo] = texto(d.descripcion);
    f[col_descargas::Cabezas] = celdaKg(d.cabezas);
    f[col_descargas::KgPres] = prescriptos(d.kgPrescriptos, false);
    f[col_descargas::KgSug] = celdaKg(d.kgSug);
    f[col_descargas::KgReal] = kg.real;
    f[col_descargas::Diferencia] = kg.diferencia;
    f[col_descargas::Porcentaje] = kg.porcentaje;
    f[col_descargas::Operario] = texto(d.operario);
    f[col_descargas::Gps] = botonPosicion(d.gps);
    f[col_descargas::IdMod] = {d.idMod};
    f[col_descargas::Estado] = celdaOrigen(d.origen);
    f[col_descargas::Puntos] = celdaPuntos(d.puntaje);
    return f;
}

QMap<int, QString> pieViajes(const QVector<ViajeAuditado>& viajes)
{
    double pres = 0, cargados = 0, descargados = 0;
    for (const ViajeAuditado& v : viajes) {
        pres += v.kgTotPres.toDouble();
        cargados += v.kgCargados;
        descargados += v.kgDescargados;
    }
    // The footer is keyed by item index, and items without an entry have no footer text.
    QMap<int, QString> pie{{col_viajes::Id, cuenta(QStringLiteral("Viajes: "), viajes.size())}};
    pieKg(pie, col_viajes::KgPres, pres, cargados, descargados);
    return pie;
}

QMap<int, QString> pieCargas(const QVector<CargaAuditada>& cargas)
{
    double pres = 0, sug = 0, real = 0;
    sumarLecturas(cargas, pres, sug, real);
    QMap<int, QString> pie{{col_cargas::Id, cuenta(QStringLiteral("Cargas: "), cargas.size())}};
    pieKg(pie, col_cargas::KgPres, pres, sug, real);
    return pie;
}

QMap<int, QString> pieDescargas(const QVector<DescargaAuditada>& descargas)
{
    double pres = 0, sug = 0, real = 0, cabezas = 0;
    sumarLecturas(descargas, pres, sug, real);
    for (const DescargaAuditada& d : descargas)
        cabezas += d.cabezas;
    QMap<int, QString> pie{{col_descargas::Id, cuenta(QStringLiteral("Descargas: "), descargas.size())}};
    // The heads footer is an average per unload, not a sum: unloads of 80 and 120 heads show 100.
    // With no unloads the entry is left out, which also avoids dividing by zero.
    if (!descargas.isEmpty())
        pie[col_descargas::Cabezas] = core::formatoNumero(cabezas / double(descargas.size()), 0);
    pieKg(pie, col_descargas::KgPres, pres, sug, real);
    return pie;
}

KgCorregidos kgCorregidos(double real, double sugerido)
{
    // The difference cell carries the bare number with no formatted text, whereas the real
    // kilograms and the percent get both.
    const double diferencia = diferenciaKg(real, sugerido);
    return {celdaKg(real), {diferencia}, porcentaje(diferencia, sugerido)};
}

CeldaAuditoria celdaPuntos(double puntaje)
{
    return {puntaje, core::Format(puntaje, QStringLiteral("0.0"))};
}

CeldaAuditoria celdaKg(double kg)
{
    return numero(kg, 0);
}

CeldaAuditoria celdaOrigen(const QString& codigo)
{
    // The origin code stays readable as the cell's value, but the user sees only the button icon
    // derived from it.
    return {codigo, {}, 0, iconoOrigen(codigo)};
}

ItemsTotal itemsTotal(Vista vista)
{
    switch (vista) {
        case Vista::Viajes:
            // `celdas` has to exceed the highest item filled in, copied ones included: loads copy
            // up to Operario (10) and so need 11 cells, unloads up to 13 and need 14. Item 0 is
            // not among the copies because filaTotal decides what goes there.
            return {col_viajes::KgPres, col_viajes::KgCarga, col_viajes::KgDescarga, -1, {1, 2, 3, 4}, 14};
        case Vista::Cargas:
            return {col_cargas::KgPres, col_cargas::KgSug, col_cargas::KgReal, -1, {1, 2, 3, 4, 10}, 11};
        case Vista::Descargas:
            break;
    }
    return {col_descargas::KgPres, col_descargas::KgSug, col_descargas::KgReal, col_descargas::Cabezas,
            {1, 2, 3, 4, 5, 6, 13}, 14};
}

int itemEtiqueta(Vista vista, bool porViaje)
{
    // Grouped by trip, item 0 must keep the trip id for the total to stay in its group, so the
    // label moves to the date item.
    return porViaje && vista != Vista::Viajes ? 1 : 0;
}

FilaAuditoria filaTotal(Vista vista, const SumaGrupo& suma, const QVector<QVariant>& ultima, bool porViaje)
{
    const ItemsTotal items = itemsTotal(vista);
    FilaAuditoria f(items.celdas);
    // An index beyond the end of `ultima` yields an empty value instead of failing.
    for (const int i : items.copiados)
        f[i] = {ultima.value(i)};
    const int etiqueta = itemEtiqueta(vista, porViaje);
    if (etiqueta != 0)
        f[0] = {ultima.value(0)};
    // Must follow the copying, because item 1 is among the copied ones: for loads grouped by trip,
    // item 0 ends up with the trip id and the label replaces the copied date in item 1.
    f[etiqueta] = texto(kTotalGrupal);
    f[items.prescriptos] = celdaKg(suma.prescriptos);
    f[items.sugeridos] = celdaKg(suma.sugeridos);
    f[items.reales] = celdaKg(suma.reales);
    const double diferencia = diferenciaKg(suma.reales, suma.sugeridos);
    // Relies on difference and percent coming right after the real kilograms, as they do in the
    // three views.
    f[items.reales + 1] = {diferencia};
    f[items.reales + 2] = porcentaje(diferencia, suma.sugeridos);
    // Heads are averaged over the group's rows like in the unloads footer. The cast keeps the
    // fraction, so 250 heads in 3 rows are stored as 83.33 rather than 83, and a group without
    // rows gives 0. The other views have -1 here and skip it.
    if (items.cabezas >= 0)
        f[items.cabezas] = celdaKg(suma.filas > 0 ? double(suma.cabezas) / suma.filas : 0);
    return f;
}

}  // namespace forrax::audit
