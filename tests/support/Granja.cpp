/*
 * Writes the rows of a test farm through one db::Conexion, which it only refers to and which must
 * outlive it. A parent row goes in first and its id then keys the detail rows, numbered from 1 in
 * list order where they have an `orden` column. The calls build on each other: rations need the
 * ids of feeds, and trips and readings take a default name from a stored ration. The class opens
 * no transaction of its own, so a call that writes several rows relies on the caller for that.
 */
#include "support/Granja.h"

#include "platform/db/Conexion.h"

namespace forrax::test {

namespace {

// Yes/no columns hold -1 and 0 on both engines.
int siNo(bool value)
{
    return value ? -1 : 0;
}

}  // namespace

Granja::Granja(db::Conexion& conexion)
    : c_(conexion)
{
}

qint64 Granja::insertar(const QString& tabla, const QString& clave, qint64 id, const QVariantMap& columnas)
{
    db::NuevaFila fila = c_.newRow(tabla);
    for (auto it = columnas.cbegin(); it != columnas.cend(); ++it)
        fila.set(it.key(), it.value());
    if (id != 0)
        fila.set(clave, id);
    const QVariant nuevo = fila.insert();
    // What insert() returns counts only when the key was left out; a given id of 7 comes back as
    // 7.
    return id != 0 ? id : nuevo.toLongLong();
}

qint64 Granja::alimento(const Alimento& a)
{
    // Starting from the free columns lets the named fields below overwrite an entry with the same
    // key, such as "ms" or "mezcla". The keys are case-sensitive, so "MS" would stay as a separate
    // entry.
    QVariantMap fila = a.otras;
    fila[QStringLiteral("descripcion")] = a.descripcion;
    fila[QStringLiteral("ms")] = a.ms;
    fila[QStringLiteral("alimento")] = siNo(a.clase == Clase::Alimento);
    // A mix is flagged as a concentrate too: Mezcla gives alimento 0, concentrado -1, mezcla -1
    // and sobrante 0.
    fila[QStringLiteral("concentrado")] = siNo(a.clase == Clase::Concentrado || a.clase == Clase::Mezcla);
    fila[QStringLiteral("mezcla")] = siNo(a.clase == Clase::Mezcla);
    fila[QStringLiteral("sobrante")] = siNo(a.clase == Clase::Sobrante);
    return insertar(QStringLiteral("alimentos"), QStringLiteral("id"), a.id, fila);
}

qint64 Granja::concentrado(Alimento a, const QList<Componente>& componentes)
{
    // `a` is a copy, so the caller's struct keeps its class. Alimento, the default, and Sobrante
    // both turn into Concentrado here.
    if (a.clase != Clase::Mezcla)
        a.clase = Clase::Concentrado;
    // The value is read before it is written back, so a given one survives and a missing one is
    // stored as an explicit 0.
    a.otras.insert(QStringLiteral("adicionado"), a.otras.value(QStringLiteral("adicionado"), 0));
    const qint64 id = alimento(a);
    int orden = 0;
    for (const Componente& k : componentes)
        c_.execute(QStringLiteral("INSERT INTO detalle_concentrado (id_con, id_ali, prop, orden, prop_ms) VALUES (?, ?, ?, ?, ?)"),
                   {id, k.alimento, k.prop, ++orden, k.propMs});
    return id;
}

qint64 Granja::precio(const Precio& p)
{
    QVariantMap fila{{QStringLiteral("id_ali"), p.alimento},   {QStringLiteral("fecha"), p.fecha},
                     {QStringLiteral("id_medida"), p.medida},  {QStringLiteral("precio"), p.precio},
                     {QStringLiteral("vigente"), siNo(p.vigente)}};
    return insertar(QStringLiteral("precio_x_alimento"), QStringLiteral("id_pre"), p.id, fila);
}

qint64 Granja::racion(const Racion& r)
{
    // Here `ms` is a yes/no flag, unlike the `ms` of alimentos, which holds a fraction.
    QVariantMap fila{{QStringLiteral("descripcion"), r.descripcion}, {QStringLiteral("fecha"), r.fecha},
                     {QStringLiteral("ms"), siNo(r.calculaKgTc)},    {QStringLiteral("nominal"), r.nominal},
                     {QStringLiteral("delpro"), siNo(r.delpro)}};
    const qint64 id = insertar(QStringLiteral("dietas"), QStringLiteral("id_dieta"), r.id, fila);
    int orden = 0;
    // A fixed line stores 1 in no_modif, not the -1 that siNo writes for the flags of dietas.
    for (const Linea& l : r.lineas)
        c_.execute(QStringLiteral("INSERT INTO detalle_dieta (id_dieta, id_alim, cantidad, porc, orden, ctc, ptc, no_modif) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {id, l.alimento, l.cantidad, l.porc, ++orden, l.ctc, l.ptc, l.fijo ? 1 : 0});
    return id;
}

QString Granja::rodeo(const Rodeo& r)
{
    // The herd's key is text and comes from the caller as it is; no number is made up for an empty
    // one. Production is written as 0, so a test that needs a figure updates the row afterwards.
    c_.execute(QStringLiteral("INSERT INTO rodeos (id, id_cat, descripcion, produce_leche, consumo, entrega, cabezas, "
                              "produccion, actividad, corral, prioridad) VALUES (?, ?, ?, ?, ?, 0, ?, 0, ?, ?, ?)"),
               {r.id, r.categoria, r.descripcion.isEmpty() ? QStringLiteral("Rodeo %1").arg(r.id) : r.descripcion,
                siNo(r.produceLeche), r.consumo, r.cabezas, r.actividad, r.corral, r.prioridad});
    // A herd eats the rations of the trips that unload to it.
    if (r.racion != 0)
        viaje({.racion = r.racion, .descargas = {{r.id}}});
    return r.id;
}

qint64 Granja::viaje(const Viaje& v)
{
    // Each trip gets `orden` 1, so trips of the same day are not ranked among themselves. The
    // ration must already be stored when the description is left empty, because its name is looked
    // up here.
    QVariantMap fila{{QStringLiteral("descripcion"), v.descripcion.isEmpty() ? nombreDeRacion(v.racion) : v.descripcion},
                     {QStringLiteral("fecha"), v.fecha},     {QStringLiteral("hora"), v.hora},
                     {QStringLiteral("turno"), v.turno},     {QStringLiteral("receta"), v.racion},
                     {QStringLiteral("orden"), 1},           {QStringLiteral("escenario"), v.escenario},
                     {QStringLiteral("libre"), siNo(v.libre)}};
    const qint64 id = insertar(QStringLiteral("viajes"), QStringLiteral("id"), v.id, fila);
    int orden = 0;
    // Shares are stored as given, with no check of their sum: two herds left at the default would
    // total 200 percent.
    for (const Descarga& d : v.descargas)
        c_.execute(QStringLiteral("INSERT INTO viajes_descarga (id_via, id_corral, porc, orden, agrupa) VALUES (?, ?, ?, ?, 0)"),
                   {id, d.rodeo, d.porc, ++orden});
    return id;
}

qint64 Granja::lecturaViaje(const LecturaViaje& l)
{
    // The number is settled before the insert because the detail rows need it as well. COALESCE
    // makes the first reading in an empty table number 1.
    const qint64 id =
        l.id != 0 ? l.id : c_.scalar(QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1 FROM lectura_viajes")).toLongLong();
    // The trip row stores the totals and goes in ahead of its details, so they are added up first:
    // loads of 600 and 400 kg give 1000, unloads of 100 and 50 heads give 150.
    double kgCargados = 0;
    double cabezas = 0;
    for (const Carga& carga : l.cargas)
        kgCargados += carga.kgReal;
    for (const DescargaLeida& d : l.descargas)
        cabezas += d.cabezas;
    // Only a null kgTotReal falls back on the sum; a 0 is a value and is stored as such.
    c_.execute(QStringLiteral("INSERT INTO lectura_viajes (id, turno, id_receta, des_receta, fecha, cab_tot, kg_tot_sug, "
                              "kg_tot_real, id_prg, id_pres, Kg_Tot_Pres) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 0)"),
               {id, l.turno, l.racion, l.descripcion.isEmpty() ? nombreDeRacion(l.racion) : l.descripcion, l.fecha, cabezas,
                l.kgTotReal.isNull() ? QVariant(kgCargados) : l.kgTotReal, l.viajePrescripto, l.prescripcion});
    for (const Carga& carga : l.cargas)
        lecturaCarga(id, carga);
    for (const DescargaLeida& d : l.descargas)
        lecturaDescarga(id, d);
    return id;
}

// Can also be called alone to add a load to a stored trip, but the kg_tot_real of that trip is not
// recalculated. The feed's name is copied from alimentos at this moment, so a later renaming does
// not reach it.
void Granja::lecturaCarga(qint64 viaje, const Carga& c)
{
    c_.execute(QStringLiteral("INSERT INTO lectura_carga (id_viaje, id_alim, descripcion, kg_sug, kg_real, operario, "
                              "Kg_Prescriptos) VALUES (?, ?, (SELECT descripcion FROM alimentos WHERE id = ?), ?, ?, ?, 0)"),
               {viaje, c.alimento, c.alimento, c.kgSug, c.kgReal, c.operario});
}

// Herd keys are text in rodeos, so the name is sought with "904" while id_rodeo takes the number
// 904. A herd stored with a leading zero would not be found this way. The trip's cab_tot stays as
// it was.
void Granja::lecturaDescarga(qint64 viaje, const DescargaLeida& d)
{
    c_.execute(QStringLiteral("INSERT INTO lectura_descarga (id_viaje, id_rodeo, descripcion, cabezas, kg_real, kg_sug, "
                              "operario, hora, Kg_Prescriptos) VALUES (?, ?, (SELECT descripcion FROM rodeos WHERE id = ?), ?, ?, ?, ?, ?, 0)"),
               {viaje, d.rodeo, QString::number(d.rodeo), d.cabezas, d.kgReal, d.kgSug, d.operario,
                d.hora.isValid() ? QVariant(d.hora) : QVariant()});
}

qint64 Granja::prescripcion(const Prescripcion& p)
{
    const qint64 id = insertar(QStringLiteral("prescripcion"), QStringLiteral("id"), p.id,
                               {{QStringLiteral("fecha"), p.fecha}, {QStringLiteral("hora"), p.hora},
                                {QStringLiteral("precio_leche"), p.precioLeche}});
    // The list carries names only, so the position serves as id_alim: the first name gets 1,
    // whatever number the feed has in alimentos.
    for (int i = 0; i < p.alimentos.size(); ++i)
        c_.execute(QStringLiteral("INSERT INTO prescripcion_alimentos (id_prescripcion, id_alim, nombre) VALUES (?, ?, ?)"),
                   {id, i + 1, p.alimentos.at(i)});
    for (const RodeoEnviado& r : p.rodeos)
        c_.execute(QStringLiteral("INSERT INTO Prescripcion_Rodeos (Id_Prescripcion, Id, Descripcion, cabezas) "
                                  "VALUES (?, ?, ?, ?)"),
                   {id, r.id, r.descripcion, r.cabezas});
    for (const ViajeEnviado& v : p.viajes) {
        // A row of one of the planned trip's tables: the prescription and the trip first.
        const auto fila = [&](const QString& tabla, const QString& columnas, const QVariantList& valores) {
            // The question marks are made from the number of values, so `columnas` and `valores`
            // must match in count: three values plus the two keys give five marks. Table and
            // column names go into the text because SQL cannot bind them.
            const QVariantList todos = QVariantList{id, v.numero} + valores;
            c_.execute(QStringLiteral("INSERT INTO %1 (id_prescripcion, id_viaje, %2) VALUES (%3)")
                           .arg(tabla, columnas, QStringList(todos.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                       todos);
        };
        // The recipe's name goes into `descripcion` and the ration's id into `receta`. A planned
        // trip has no date of its own and takes the prescription's; a ration of 0 and an empty
        // hour are stored as null.
        fila(QStringLiteral("prescripcion_viajes"),
             QStringLiteral("descripcion, fecha, turno, escenario, id_escenario, kilos, receta, hora"),
             {v.receta, p.fecha, v.turno, v.escenario, v.idEscenario, v.kilos, v.racion == 0 ? QVariant() : v.racion,
              v.hora.isEmpty() ? QVariant() : v.hora});
        for (const LineaEnviada& l : v.alimentos)
            fila(QStringLiteral("prescripcion_detalle_alimentos"), QStringLiteral("id_alimento, alimento, porc, kilos"),
                 {l.alimento, l.nombre, l.porc, l.kilos});
        for (const SobranteEnviado& s : v.sobrantes)
            fila(QStringLiteral("prescripcion_sobrantes"), QStringLiteral("id_sobrante, nom_sobrante, porc"),
                 {s.alimento, s.nombre, s.porc});
        for (const DescargaEnviada& d : v.descargas)
            fila(QStringLiteral("prescripcion_descarga"), QStringLiteral("id_corral, nom_corral, porc, kilos"),
                 {d.rodeo, d.nombre, d.porc, d.kilos});
        for (const OperarioEnviado& o : v.operarios)
            fila(QStringLiteral("prescripcion_operarios"), QStringLiteral("id_ope, nom_ope"), {o.id, o.nombre});
    }
    return id;
}

QString Granja::nombreDeRacion(qint64 racion)
{
    return c_.scalar(QStringLiteral("SELECT descripcion FROM dietas WHERE id_dieta = ?"), {racion}).toString();
}

}  // namespace forrax::test
