/*
 * Turns a plan and the master data in the database into one flat list of text rows, and holds the
 * table, columns, tablet key and message of each set of rows. The collector appends in call order,
 * so the sequence of calls in filasDelPlan is the sequence of the rows. Values carry no column
 * names: they match the columns given by destino by position alone, after the client's column. The
 * prescription has to be stored before the rows are built, because trips and concentrates carry
 * its id.
 */
#include "exchange/PlanEnvio.h"

#include <algorithm>
#include <iterator>

#include <QVariant>

#include "core/Claves.h"
#include "exchange/NubeSql.h"
#include "exchange/Prescripcion.h"
#include "feeds/CatalogoAlimentos.h"
#include "feeds/ComposicionConcentrado.h"
#include "platform/db/Conexion.h"

namespace forrax::exchange {

namespace {

// A database NULL becomes the empty text, so a row keeps its number of values and the later ones
// stay under their columns.
QString texto(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// A stored number with a point; a missing one goes as 0 rather than stopping the plan.
QString decimal(const QVariant& v)
{
    return conPuntoDecimal(db::comoNumero(v));
}

// A percentage as the planner shows it, two decimals, with a point.
QString dosDecimales(double valor)
{
    // QString::number ignores the locale, so 33.333 gives "33.33" whatever the decimal sign of the
    // machine.
    return QString::number(valor, 'f', 2);
}

QString numero(qint64 n)
{
    return QString::number(n);
}

// What a tablet compares with the password an operator types there: the one kept for
// it, or, from an older database, a login password still kept in clear. A login hash
// alone is of no use to a tablet and never leaves: the operator then has none there
// until his password is typed again.
QString claveParaTableta(const QString& claveTableta, const QString& clave)
{
    // The password kept for the tablets wins whenever it is set. The login password is looked at
    // only when that one is empty, and the result is then either that password or the empty text.
    if (!claveTableta.isEmpty())
        return claveTableta;
    return core::sinClaveParaTableta(claveTableta, clave) ? QString() : clave;
}

QStringList idYDescripcion(const db::Recordset& rs)
{
    return {texto(rs[QStringLiteral("id")]), texto(rs[QStringLiteral("descripcion")])};
}

// The plan's rows as they are read, set after set.
class Filas {
public:
    Filas(db::Conexion& conexion, qint64 idPres)
        : c_(conexion)
        , idPres_(idPres)
    {
    }

    void viajes(const QVector<trips::Viaje>& viajes);
    void rodeosYActividades();
    void recetas(const Plan& plan);
    void operariosYCatalogo();
    // Callable only on an object that is being given up, since it moves the rows out instead of
    // copying them.
    QVector<FilaPlan> filas() && { return std::move(filas_); }

private:
    // Positions in sinValor count from 0 within valores, where the client id is not included.
    void agregar(ConjuntoPlan conjunto, const QStringList& valores, const QList<int>& sinValor = {})
    {
        filas_.append({conjunto, valores, sinValor});
    }
    // Every row of a query, each row's values by the given function.
    void deConsulta(ConjuntoPlan conjunto, const QString& sql,
                    const std::function<QStringList(const db::Recordset&)>& valores)
    {
        // The function receives the recordset standing on the current row. It may run further
        // queries on the same connection while this one is still being walked, as the price and
        // component lookups do.
        for (db::Recordset rs = c_.query(sql); !rs.eof(); rs.MoveNext())
            agregar(conjunto, valores(rs));
    }

    // Held by reference: the connection must outlive this object.
    db::Conexion& c_;
    // Goes out with every trip and every concentrate, tying those rows to the stored prescription.
    qint64 idPres_;
    QVector<FilaPlan> filas_;
};

// Each trip is known on the service by its position in the planner's list, from 0.
void Filas::viajes(const QVector<trips::Viaje>& viajes)
{
    for (int i = 0; i < viajes.size(); ++i) {
        const trips::Viaje& v = viajes[i];
        const QString id = numero(v.id);
        const QString fecha = textoFecha(v.fecha);
        // The position i is sent as orden, so reordering the plan's trips changes what is sent
        // even when no trip changed. The recal column is a fixed 1.
        agregar(ConjuntoPlan::Viajes,
                {id, fecha, v.turno, numero(v.idReceta), soloDigitos(v.kg), numero(i), QStringLiteral("1"),
                 textoHora(v.hora), v.escenario, numero(idPres_)});
        // Leftovers are numbered from 1, unlike the trips: the first leftover of the first trip
        // has orden 1 while its trip has 0. They are also added before the unloads, although the
        // enumeration lists the unloads first.
        for (int s = 0; s < v.sobrantes.size(); ++s)
            agregar(ConjuntoPlan::Sobrantes,
                    {id, numero(v.sobrantes[s].idAlimento), conPuntoDecimal(v.sobrantes[s].porc), numero(s + 1)});
        // Unloads that are not for today are skipped, by the same test the prescription snapshot
        // uses, so both hold the same unloads. The porcentaje column goes as a fixed 0 and the
        // amount travels in kilos.
        for (const trips::DescargaViaje& d : v.descargas)
            if (trips::descargaHoy(d))
                agregar(ConjuntoPlan::Descargas,
                        {id, fecha, v.turno, d.idRodeo, QStringLiteral("0"), conPuntoDecimal(d.kgTc), numero(d.orden)});
        for (const trips::OperarioViaje& o : v.operarios)
            agregar(ConjuntoPlan::OperariosViaje, {numero(o.idUsuario), id});
    }
}

void Filas::rodeosYActividades()
{
    deConsulta(
        ConjuntoPlan::Rodeos,
        QStringLiteral("SELECT id, id_cat, descripcion, produce_leche, cabezas, actividad, corral FROM rodeos ORDER BY id"),
        [](const db::Recordset& rs) {
            // The order of this list is the one that counts, not that of the SELECT: cabezas goes
            // before id_cat, and produce_leche goes last as a flag, to fit the columns of
            // rodeos_feed.
            return QStringList{texto(rs[QStringLiteral("id")]),
                               texto(rs[QStringLiteral("descripcion")]),
                               texto(rs[QStringLiteral("cabezas")]),
                               texto(rs[QStringLiteral("id_cat")]),
                               texto(rs[QStringLiteral("actividad")]),
                               texto(rs[QStringLiteral("corral")]),
                               bandera(db::comoBool(rs[QStringLiteral("produce_leche")]))};
        });
    deConsulta(ConjuntoPlan::Actividades, QStringLiteral("SELECT id, descripcion FROM actividad ORDER BY id"),
               idYDescripcion);
}

// The plan's rations, each once in the order first met, then their distinct feed lines.
void Filas::recetas(const Plan& plan)
{
    // Ration rows are appended at once, while their lines wait in lineas until the trips are
    // exhausted. That puts the ration rows ahead of the first line even when several trips use
    // different rations.
    QVector<qint64> recetas;
    QVector<FilaPlan> lineas;
    for (const trips::Viaje& v : plan.viajes) {
        if (!recetas.contains(v.idReceta)) {
            recetas.append(v.idReceta);
            // Position of the dry matter within the values id, name and ms.
            constexpr int kMs = 2;
            // A ration absent from the hash gets an empty text and its position marked as without
            // value. Using value() here would turn the unknown dry matter into a 0.00 that looks
            // measured.
            const auto ms = plan.msRecetas.constFind(v.idReceta);
            if (ms == plan.msRecetas.constEnd())
                agregar(ConjuntoPlan::Recetas, {numero(v.idReceta), v.receta, QString()}, {kMs});
            else
                agregar(ConjuntoPlan::Recetas, {numero(v.idReceta), v.receta, dosDecimales(*ms)});
        }
        for (int a = 0; a < v.alimentos.size(); ++a) {
            const trips::AlimentoViaje& al = v.alimentos[a];
            // The first two values are the key compared below, so ration and feed have to stay in
            // front.
            const QStringList linea{numero(v.idReceta), numero(al.idAlimento), al.nombre, dosDecimales(al.porcCarga),
                                    numero(a + 1)};
            // One line per ration and feed.
            const auto misma = [&linea](const FilaPlan& f) { return f.valores.mid(0, 2) == linea.mid(0, 2); };
            // The first line met wins. If two trips share ration 5 and both load feed 8, first at
            // 60 % and then at 55 %, one line is sent, with 60.00 and the place the feed had in
            // the first trip.
            if (std::none_of(lineas.cbegin(), lineas.cend(), misma))
                lineas.append({ConjuntoPlan::LineasReceta, linea});
        }
    }
    // Added last, after the ration rows already in filas_.
    filas_ << lineas;
}

void Filas::operariosYCatalogo()
{
    // The same filter as in comprobarClavesOperarios, so the operators sent are the ones checked.
    // Changing one condition without the other could let an operator go out with an empty
    // password.
    deConsulta(ConjuntoPlan::Operarios,
               QStringLiteral("SELECT id, nick, clave, clave_tableta, apellido, nombre FROM usuario WHERE operario <> 0 "
                              "ORDER BY id"),
               [](const db::Recordset& rs) {
                   return QStringList{texto(rs[QStringLiteral("id")]), texto(rs[QStringLiteral("nick")]),
                                      claveParaTableta(texto(rs[QStringLiteral("clave_tableta")]),
                                                       texto(rs[QStringLiteral("clave")])),
                                      texto(rs[QStringLiteral("apellido")]) + QStringLiteral(", ")
                                          + texto(rs[QStringLiteral("nombre")])};
               });
    // Read once for the whole list, so pricing a plain feed is a hash lookup rather than a query
    // for each row.
    const QHash<qint64, feeds::PrecioActual> precios = feeds::preciosActuales(c_);
    deConsulta(ConjuntoPlan::Alimentos, QStringLiteral("SELECT id, descripcion, ms, alimento FROM alimentos ORDER BY id"),
               [&](const db::Recordset& rs) {
                   const qint64 id = rs[QStringLiteral("id")].toLongLong();
                   // The alimento flag picks the source: plain feeds take the price in force from
                   // the hash, and the remaining rows are priced one by one through
                   // Buscar_Precio_C.
                   const double precio = db::comoBool(rs[QStringLiteral("alimento")]) ? precios.value(id).precio
                                                                                      : feeds::Buscar_Precio_C(c_, id);
                   return QStringList{numero(id), texto(rs[QStringLiteral("descripcion")]),
                                      decimal(rs[QStringLiteral("ms")]), conPuntoDecimal(precio)};
               });
    // These come from the same table as the feeds above, so a concentrate is sent twice: once as a
    // feed with its price, and once here with the prescription id and its Total under
    // kg_a_preparar.
    deConsulta(ConjuntoPlan::Concentrados,
               QStringLiteral("SELECT id, descripcion, mezcla, Total FROM alimentos WHERE concentrado <> 0 ORDER BY id"),
               [this](const db::Recordset& rs) {
                   return QStringList{texto(rs[QStringLiteral("id")]), texto(rs[QStringLiteral("descripcion")]),
                                      bandera(db::comoBool(rs[QStringLiteral("mezcla")])), numero(idPres_),
                                      decimal(rs[QStringLiteral("Total")])};
               });
    deConsulta(ConjuntoPlan::LineasConcentrado,
               QStringLiteral("SELECT id_con, id_ali, prop, orden FROM detalle_concentrado ORDER BY id_con, orden"),
               [this](const db::Recordset& rs) {
                   // The composition table is read for ids alone; the component's description is
                   // looked up for each line, because the service's row carries the name beside
                   // the id.
                   const qint64 idAli = rs[QStringLiteral("id_ali")].toLongLong();
                   return QStringList{texto(rs[QStringLiteral("id_con")]), numero(idAli),
                                      feeds::Buscar_Ali(c_, idAli).descripcion, decimal(rs[QStringLiteral("prop")]),
                                      texto(rs[QStringLiteral("orden")])};
               });
    deConsulta(ConjuntoPlan::Escenarios, QStringLiteral("SELECT id, descripcion FROM escenarios ORDER BY id"),
               idYDescripcion);
    // The stored id_cor travels under the column id_rodeo.
    deConsulta(ConjuntoPlan::Lecturas, QStringLiteral("SELECT id_cor, escenario, kgcab, porc FROM lectura_comederos"),
               [](const db::Recordset& rs) {
                   return QStringList{texto(rs[QStringLiteral("id_cor")]), texto(rs[QStringLiteral("escenario")]),
                                      decimal(rs[QStringLiteral("kgcab")]), decimal(rs[QStringLiteral("porc")])};
               });
}

}  // namespace

// The reference is to a static table built on the first call, so it stays valid for the rest of
// the run. Its column lists bind the row builders: for a leftover, the values trip id, feed,
// percentage and s + 1 fall under id_viaje, id_sob, porc and orden. A column moved here has to
// move there too.
const DestinoConjunto& destino(ConjuntoPlan conjunto)
{
    // In the order of the sets.
    static const DestinoConjunto kDestinos[] = {
        {QStringLiteral("prg_viajes_feed"),
         QStringLiteral("cliente, id, fecha, turno, id_receta, tot_carga, orden, recal, hora, escenario, id_pres"),
         QStringLiteral("viajes"), QStringLiteral("Enviando... Viajes")},
        {QStringLiteral("prg_descarga_feed"),
         QStringLiteral("cliente, id_viaje, fecha, turno, id_rodeo, porcentaje, kilos, orden"),
         QStringLiteral("descarga"),
         {}},
        {QStringLiteral("sobrantes"),
         QStringLiteral("cliente, id_viaje, id_sob, porc, orden"),
         QStringLiteral("sobrantes"),
         {}},
        {QStringLiteral("operarios_viajes_feed"), QStringLiteral("cliente, id_operario, id_viaje"), {}, {}},
        {QStringLiteral("rodeos_feed"),
         QStringLiteral("cliente, id, descripcion, cabezas, categoria, actividad, corral, produce"),
         QStringLiteral("rodeos"), QStringLiteral("Enviando... Rodeos")},
        {QStringLiteral("actividades"),
         QStringLiteral("Cliente, Id, Descripcion"),
         {},
         QStringLiteral("Enviando... Actividades")},
        {QStringLiteral("recetas_feed"), QStringLiteral("cliente, id, nombre, ms"), QStringLiteral("recetas"),
         QStringLiteral("Enviando... Recetas")},
        {QStringLiteral("detalle_receta_feed"),
         QStringLiteral("cliente, id_receta, id_alimentos, alimento, porcentaje, orden"), QStringLiteral("detalle_receta"),
         QStringLiteral("Enviando... Detalle de Recetas")},
        {QStringLiteral("operarios"), QStringLiteral("Cliente, Id, Nick, Clave, Nom_Ape"), QStringLiteral("operarios"),
         QStringLiteral("Enviando... Operarios")},
        {QStringLiteral("alimentos"), QStringLiteral("Cliente, Id, Descripcion, ms, precio"), QStringLiteral("alimentos"),
         QStringLiteral("Enviando... Alimentos")},
        {QStringLiteral("concentrados"), QStringLiteral("cliente, id, descripcion, mezcla, id_pres, kg_a_preparar"),
         QStringLiteral("concentrados"), QStringLiteral("Enviando... Concentrados")},
        {QStringLiteral("detalle_concentrado"), QStringLiteral("cliente, id_con, id_alim, alim, porc, orden"),
         QStringLiteral("detalle_concentrado"), QStringLiteral("Enviando... Detalle Concentrado")},
        {QStringLiteral("escenarios"),
         QStringLiteral("cliente, id, descripcion"),
         {},
         QStringLiteral("Enviando... Escenarios")},
        {QStringLiteral("lectura_comederos"),
         QStringLiteral("cliente, id_rodeo, escenario, kg_cab, porc"),
         {},
         QStringLiteral("Enviando... Lectura de Comederos")},
    };
    // This compares the counts, not the order. A new set needs its entry at the same position as
    // in the enumeration, since the enumerator's value is the index: Sobrantes is 2 and takes the
    // third entry.
    static_assert(std::size(kDestinos) == std::size(kConjuntos));
    return kDestinos[static_cast<int>(conjunto)];
}

// Gathers every operator without a usable password before raising, so the user can put them right
// in one go. With two of them the message joins both sentences with "; " and ends with the advice
// once.
void comprobarClavesOperarios(db::Conexion& c)
{
    const db::Recordset rs =
        c.query(QStringLiteral("SELECT nick, clave, clave_tableta FROM usuario WHERE operario <> 0 ORDER BY id"));
    QStringList sinClave;
    // Columns are read by position: 0 is nick, 1 is clave and 2 is clave_tableta. The tablet
    // password goes first in the call.
    for (int i = 0; i < rs.RecordCount(); ++i)
        if (core::sinClaveParaTableta(rs.at(i, 2).toString(), rs.at(i, 1).toString()))
            sinClave << QStringLiteral("El operario %1 no tiene clave para las tabletas").arg(rs.at(i, 0).toString());
    if (!sinClave.isEmpty())
        throw AppError(AppError::kInvalidPropertyValue,
                       sinClave.join(QStringLiteral("; ")) + QStringLiteral(": escríbala de nuevo en la ventana de usuarios"));
}

// The id must be that of a prescription already stored. The order of the four calls decides the
// order of the rows.
QVector<FilaPlan> filasDelPlan(db::Conexion& c, const Plan& plan, qint64 idPres)
{
    Filas f(c, idPres);
    f.viajes(plan.viajes);
    f.rodeosYActividades();
    f.recetas(plan);
    f.operariosYCatalogo();
    return std::move(f).filas();
}

qint64 guardarPrescripcion(db::Conexion& conexion, const Plan& plan, const AvisoEnvio& mensaje)
{
    // Called without testing it, so the caller has to supply a function that can be called.
    mensaje(QStringLiteral("Guardando Prescripciones"));
    try {
        return Guardar_Prescripciones(conexion, plan.viajes, plan.msRecetas).id;
    } catch (const AppError& error) {
        // Names the storing routine in the failure. FallaEnvio does not derive from AppError, so a
        // surrounding pasoDeEnvio would let it through without renaming it.
        throw FallaEnvio{QStringLiteral("Guardar_Prescripciones"), error};
    }
}

}  // namespace forrax::exchange
