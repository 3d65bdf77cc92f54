/*
 * Reads what the planner offers into plain lists in memory, and works trips out against those
 * lists without going back to the database. `leerListas` fills the lists once; `receta` and
 * `rodeo` then search them by id, and `calcularComoHoy` uses both to refresh a saved trip. Links
 * between tables, such as a herd's readings or a leftover's herds, are joined here through hashes
 * from id to list position, so a list must have its final order before its positions are taken.
 */
#include "trips/ListasPlanificador.h"

#include <algorithm>

#include <QSet>

#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "rations/ListaRecetas.h"

namespace forrax::trips {

namespace {

QVector<Opcion> opciones(db::Conexion& c, const QString& sql)
{
    const db::Recordset rs = c.query(sql);
    QVector<Opcion> o;
    for (int i = 0; i < rs.RecordCount(); ++i)
        o << Opcion{rs.at(i, 0).toLongLong(), rs.at(i, 1).toString()};
    return o;
}

QStringList textos(db::Conexion& c, const QString& sql)
{
    const db::Recordset rs = c.query(sql);
    QStringList t;
    for (int i = 0; i < rs.RecordCount(); ++i)
        t << rs.at(i, 0).toString();
    return t;
}

// Every row under a concentrate shows the feed's own price per kilogram, as a line does.
void preciosPropios(QVector<rations::FilaIngrediente>& componentes, rations::AlimentosRacion& alimentos)
{
    // Goes down through concentrates inside concentrates, changing the rows in place; a row
    // without components ends the descent.
    for (rations::FilaIngrediente& f : componentes) {
        f.precio = alimentos.precio(f.idAlimento);
        preciosPropios(f.componentes, alimentos);
    }
}

// The rations as the ration list works them out (its lines, kilograms as fed, prices and
// dry matter through the one ration arithmetic), with the lines whose quantity is fixed.
QVector<RecetaPlan> leerRecetas(db::Conexion& c)
{
    // Ration and feed together make the key, because the same feed can be fixed in one ration and
    // free in another.
    QSet<QPair<qint64, qint64>> fijos;
    const db::Recordset rs = c.query(QStringLiteral("SELECT id_dieta, id_alim FROM detalle_dieta WHERE no_modif <> 0"));
    for (int i = 0; i < rs.RecordCount(); ++i)
        fijos.insert({rs.at(i, 0).toLongLong(), rs.at(i, 1).toLongLong()});
    // A concentrate that cannot be priced keeps its own price here; the ration window is
    // where that is reported.
    QVector<AppError> fallasPrecio;
    rations::AlimentosRacion alimentos = rations::AlimentosRacion::leer(c);
    QVector<RecetaPlan> recetas;
    for (rations::RecetaListada& r : rations::Cargar_Recetas(c, fallasPrecio)) {
        RecetaPlan receta{.id = r.id, .nombre = r.descripcion, .fecha = r.fecha, .calculaKgTc = r.calculaKgTc};
        receta.msReal = rations::materiaSecaActual(r);
        for (rations::FilaIngrediente& f : r.lineas) {
            // Must run before the line is built: `f.componentes` is copied into it below, and
            // prices set afterwards would not reach the copy.
            preciosPropios(f.componentes, alimentos);
            // a concentrate with nothing to show under it is offered as a plain feed
            receta.lineas << LineaCarga{.idAlimento = f.idAlimento, .nombre = f.nombre, .kgMs = f.cantidad,
                                        .kgTc = f.kgTc, .ms = f.ms, .precio = f.precio,
                                        .concentrado = !f.componentes.isEmpty(),
                                        .fijo = fijos.contains({r.id, f.idAlimento}), .componentes = f.componentes};
        }
        recetas << receta;
    }
    return recetas;
}

// Builds the herds in three steps that depend on each other: read, sort, then attach the readings
// by position. An id that is not a number converts to 0 and so sorts with the lowest; equal
// numbers keep the order of the query. Compared as numbers, "9" comes before "10", which as texts
// would be the other way round.
QVector<RodeoPlan> leerRodeos(db::Conexion& c)
{
    const db::Recordset rs = c.query(QStringLiteral("SELECT id, descripcion, cabezas, prioridad FROM rodeos"));
    QVector<RodeoPlan> rodeos;
    QHash<QString, int> indice;
    for (int i = 0; i < rs.RecordCount(); ++i)
        rodeos << RodeoPlan{.id = rs.at(i, 0).toString(), .nombre = rs.at(i, 1).toString(),
                            .cabezas = rs.at(i, 2).toLongLong(), .prioridad = rs.at(i, 3).toInt()};
    // herd ids are digits: listed by their number, not as texts
    std::stable_sort(rodeos.begin(), rodeos.end(),
                     [](const RodeoPlan& a, const RodeoPlan& b) { return a.id.toDouble() < b.id.toDouble(); });
    // Positions are taken only after the sort; taken earlier they would point at other herds.
    for (int i = 0; i < rodeos.size(); ++i)
        indice.insert(rodeos[i].id, i);
    const db::Recordset ls = c.query(QStringLiteral("SELECT id_cor, escenario, kgcab, porc FROM lectura_comederos"));
    for (int i = 0; i < ls.RecordCount(); ++i) {
        const auto r = indice.constFind(ls.at(i, 0).toString());
        const qint64 escenario = ls.at(i, 1).toLongLong();
        // Readings of herds that are not in the list are dropped, and a second reading for the
        // same scenario does not replace the first.
        if (r != indice.constEnd() && !rodeos[*r].kgCab.contains(escenario))
            rodeos[*r].kgCab.insert(escenario, kgCabLectura(db::comoNumero(ls.at(i, 2)), db::comoNumero(ls.at(i, 3))));
    }
    return rodeos;
}

QVector<SobrantePlan> leerSobrantes(db::Conexion& c)
{
    const db::Recordset rs =
        c.query(QStringLiteral("SELECT id, descripcion, ms FROM alimentos WHERE sobrante = -1 ORDER BY descripcion"));
    QVector<SobrantePlan> sobrantes;
    QHash<qint64, int> indice;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        // The size before the append is the position the new leftover is about to take.
        indice.insert(rs.at(i, 0).toLongLong(), sobrantes.size());
        sobrantes << SobrantePlan{rs.at(i, 0).toLongLong(), rs.at(i, 1).toString(), db::comoNumero(rs.at(i, 2)), {}};
    }
    // The inner join leaves out links to herds that no longer exist, so the names listed are those
    // of present herds.
    const db::Recordset ls = c.query(QStringLiteral(
        "SELECT s.id_sobrante, r.descripcion FROM sobrantes_x_rodeos s JOIN rodeos r ON r.id = s.id_rodeo"));
    for (int i = 0; i < ls.RecordCount(); ++i) {
        const auto s = indice.constFind(ls.at(i, 0).toLongLong());
        // A link may point to a feed that is not marked as a leftover; it has no position here and
        // is skipped.
        if (s != indice.constEnd())
            sobrantes[*s].rodeos << ls.at(i, 1).toString();
    }
    return sobrantes;
}

}  // namespace

// No reading comes back as no value instead of 0, so the load calculation can tell a missing
// reading from one of 0 kilograms.
std::optional<double> RodeoPlan::kgCabEn(qint64 escenario) const
{
    const auto k = kgCab.constFind(escenario);
    return k == kgCab.constEnd() ? std::nullopt : std::optional<double>(*k);
}

// The pointer leads into `recetas`: it is null for an unknown id and holds only while this object
// lives and that list is not changed.
const RecetaPlan* ListasPlanificador::receta(qint64 id) const
{
    const auto r = std::find_if(recetas.begin(), recetas.end(), [id](const RecetaPlan& x) { return x.id == id; });
    return r == recetas.end() ? nullptr : &*r;
}

// As with `receta`, the result points into the list, here `rodeos`, and must be checked for null.
// Ids are compared as texts, so "7" and "07" are different herds.
const RodeoPlan* ListasPlanificador::rodeo(const QString& id) const
{
    const auto r = std::find_if(rodeos.begin(), rodeos.end(), [&id](const RodeoPlan& x) { return x.id == id; });
    return r == rodeos.end() ? nullptr : &*r;
}

ListasPlanificador leerListas(db::Conexion& c)
{
    ListasPlanificador l;
    l.recetas = leerRecetas(c);
    l.rodeos = leerRodeos(c);
    l.sobrantes = leerSobrantes(c);
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT id, apellido, nombre FROM usuario WHERE operario = -1 ORDER BY apellido, nombre"));
    for (int i = 0; i < rs.RecordCount(); ++i)
        l.operarios << OperarioViaje{rs.at(i, 0).toLongLong(), rs.at(i, 1).toString() + QStringLiteral(", ") + rs.at(i, 2).toString()};
    l.escenarios = opciones(c, QStringLiteral("SELECT id, descripcion FROM escenarios ORDER BY id"));
    l.turnos = opciones(c, QStringLiteral("SELECT id, descripcion FROM turnos ORDER BY id"));
    return l;
}

ListasFiltro leerListasFiltro(db::Conexion& c)
{
    // The values go into `ListasFiltro` by position. Herds and scenarios have the same type, as
    // have ration names and shifts, so swapping two of them would still compile and fill the wrong
    // filter.
    return {opciones(c, QStringLiteral("SELECT id, descripcion FROM rodeos ORDER BY descripcion")),
            textos(c, QStringLiteral("SELECT DISTINCT descripcion FROM viajes ORDER BY descripcion")),
            textos(c, QStringLiteral("SELECT DISTINCT turno FROM viajes ORDER BY turno")),
            opciones(c, QStringLiteral("SELECT id, descripcion FROM escenarios ORDER BY descripcion"))};
}

// Only the fields known from the herd are set in the unload; its kilograms stay at their default
// until a load is worked out. The reading is the one for the given scenario, so a change of
// scenario needs a new `RodeoEditor`.
RodeoEditor rodeoEditor(const RodeoPlan& rodeo, qint64 escenario, std::optional<double> porc, int orden)
{
    return {DescargaViaje{.idRodeo = rodeo.id, .nombre = rodeo.nombre, .orden = orden, .cabezas = rodeo.cabezas},
            rodeo.kgCabEn(escenario), porc};
}

RecetaEditor recetaEditor(const RecetaPlan& receta)
{
    return {receta.id, receta.nombre, receta.msReal, receta.lineas};
}

// Unlike `calcularViajes`, this leaves herds that are gone out of the calculation, so the results
// no longer line up with the unloads and `existentes` maps them back. With unloads A, a gone herd
// and B, `existentes` holds 0 and 2, and `kgPorRodeo[1]` goes to unload 2.
void calcularComoHoy(Viaje& v, const ListasPlanificador& listas)
{
    const RecetaPlan* receta = listas.receta(v.idReceta);
    QVector<RodeoCarga> rodeos;
    QVector<int> existentes;
    int orden = 0;
    for (int i = 0; i < v.descargas.size(); ++i) {
        DescargaViaje& d = v.descargas[i];
        const RodeoPlan* r = listas.rodeo(d.idRodeo);
        // Cleared before the herd is checked, so an unload to a herd that is gone ends with 0
        // kilograms; its order and heads stay as they were saved.
        d.kgTc = 0;
        if (!r)
            continue;
        d.orden = ++orden;  // herds gone since leave no gap in the unloading order
        d.cabezas = r->cabezas;
        rodeos << RodeoCarga{r->cabezas, r->kgCabEn(v.idEscenario), d.porc};
        existentes << i;
    }
    // A ration that is gone is passed on as having no dry matter.
    const std::optional<Carga> carga = calcularCarga(receta ? receta->msReal : std::nullopt, rodeos);
    v.kg = carga ? carga->kg : 0;
    // `carga` is part of the loop condition because without a load there is nothing to hand out,
    // and the unloads keep the 0 set above.
    for (int i = 0; carga && i < existentes.size(); ++i)
        v.descargas[existentes[i]].kgTc = carga->kgPorRodeo[i];
    // The feeds depend on the ration alone being found: if it exists but the load cannot be worked
    // out, its lines are still passed on, with 0 kilograms and 0 heads.
    v.alimentos = receta ? alimentosDelViaje(receta->lineas, v.kg, carga ? carga->cabezas : 0) : QVector<AlimentoViaje>{};
    // Comes last because each leftover is worked out from the trip's new kilograms.
    for (SobranteViaje& s : v.sobrantes)
        s.kgTc = kgSobrante(s, v.kg, receta ? receta->msReal.value_or(0) : 0);
}

}  // namespace forrax::trips
