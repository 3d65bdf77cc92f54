#include "exchange/Lecturas.h"

#include <QHash>
#include <QSet>

#include "core/Redondeo.h"
#include "exchange/Filas.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"
#include "schema/Reparaciones.h"

namespace forrax::exchange {

namespace {

struct Componente {
    qint64 idAlimento = 0;
    QString nombre{};
    double prop = 0;
};

using Clave = QPair<qint64, qint64>;  // (prescription, concentrate)

QString marcas(int n)
{
    QStringList m;
    m.fill(QStringLiteral("?"), n);
    return m.join(QLatin1Char(','));
}

// The ids of the list already stored, a few hundred per query.
QSet<qint64> idsGuardados(db::Conexion& c, const QVector<ViajeLeido>& viajes)
{
    constexpr int kPorConsulta = 500;
    QSet<qint64> guardados;
    for (int desde = 0; desde < viajes.size(); desde += kPorConsulta) {
        QVariantList ids;
        for (int i = desde; i < std::min<int>(desde + kPorConsulta, viajes.size()); ++i)
            ids << viajes[i].id;
        const db::Recordset rs =
            c.query(QStringLiteral("SELECT id FROM lectura_viajes WHERE id IN (%1)").arg(marcas(ids.size())), ids);
        for (int i = 0; i < rs.RecordCount(); ++i)
            guardados.insert(rs.at(i, 0).toLongLong());
    }
    return guardados;
}

// The compositions of the concentrates as the prescriptions of the list froze them: only
// feeds the snapshot lists as "Concentrado" are broken down, a mix is not.
QHash<Clave, QVector<Componente>> composiciones(db::Conexion& c, const QVector<ViajeLeido>& viajes)
{
    QSet<qint64> prescripciones;
    for (const ViajeLeido& v : viajes)
        if (!v.cargas.isEmpty())
            prescripciones.insert(v.idPres);
    QHash<Clave, QVector<Componente>> resultado;
    for (const qint64 pres : prescripciones) {
        const db::Recordset rs = c.query(
            QStringLiteral("SELECT d.id_con, d.id_ali, d.prop, n.nombre FROM prescripcion_detalle_concentrado d "
                           "INNER JOIN prescripcion_alimentos a ON a.id_prescripcion = d.id_prescripcion AND a.id_alim = d.id_con "
                           "LEFT JOIN prescripcion_alimentos n ON n.id_prescripcion = d.id_prescripcion AND n.id_alim = d.id_ali "
                           "WHERE d.id_prescripcion = ? AND a.tipo = 'Concentrado' ORDER BY d.id_con, d.orden"),
            {pres});
        const int con = rs.fieldIndex(QStringLiteral("id_con"));
        const int ali = rs.fieldIndex(QStringLiteral("id_ali"));
        const int nombre = rs.fieldIndex(QStringLiteral("nombre"));
        const int prop = rs.fieldIndex(QStringLiteral("prop"));
        for (int i = 0; i < rs.RecordCount(); ++i)
            resultado[{pres, rs.at(i, con).toLongLong()}]
                << Componente{rs.at(i, ali).toLongLong(), rs.at(i, nombre).toString(), db::comoNumero(rs.at(i, prop))};
    }
    return resultado;
}

void insertarViaje(db::Conexion& c, const ViajeLeido& v, double kgSug, double kgReal)
{
    insertarFila(c, QStringLiteral("lectura_viajes"),
                 {{QStringLiteral("id"), v.id}, {QStringLiteral("turno"), v.turno},
                  {QStringLiteral("id_receta"), v.idReceta}, {QStringLiteral("des_receta"), v.desReceta},
                  {QStringLiteral("fecha"), v.fecha}, {QStringLiteral("cab_tot"), v.cabTot},
                  {QStringLiteral("kg_tot_sug"), kgSug}, {QStringLiteral("kg_tot_real"), kgReal},
                  {QStringLiteral("id_prg"), v.idPrg}, {QStringLiteral("id_pres"), v.idPres}});
}

void insertarCarga(db::Conexion& c, const ViajeLeido& v, const CargaLeida& carga,
                   const QVector<Componente>& componentes)
{
    const qint64 idMod =
        insertarFila(c, QStringLiteral("lectura_carga"),
                     {{QStringLiteral("id_viaje"), v.id}, {QStringLiteral("id_alim"), carga.idAlimento},
                      {QStringLiteral("descripcion"), carga.descripcion}, {QStringLiteral("kg_sug"), carga.kgSug},
                      {QStringLiteral("kg_real"), carga.kgReal}, {QStringLiteral("hora"), carga.hora},
                      {QStringLiteral("operario"), carga.operario}, {QStringLiteral("id_tablet"), carga.idTablet},
                      {QStringLiteral("nom_tablet"), carga.nomTablet}, {QStringLiteral("estado"), carga.estado}})
            .toLongLong();
    for (const Componente& k : componentes) {
        insertarFila(c, QStringLiteral("lectura_carga_detalle_conc"),
                     {{QStringLiteral("Id_Mod"), idMod}, {QStringLiteral("Id_Viaje"), v.id},
                      {QStringLiteral("Id_conc"), carga.idAlimento}, {QStringLiteral("id_alim"), k.idAlimento},
                      {QStringLiteral("Nom_Alim"), k.nombre}, {QStringLiteral("porc"), k.prop},
                      {QStringLiteral("kg_sug"), kgComponente(carga.kgSug, k.prop)},
                      {QStringLiteral("kg_real"), kgComponente(carga.kgReal, k.prop)}});
    }
}

void insertarDescarga(db::Conexion& c, const ViajeLeido& v, const DescargaLeida& d)
{
    insertarFila(c, QStringLiteral("lectura_descarga"),
                 {{QStringLiteral("id_viaje"), v.id}, {QStringLiteral("id_rodeo"), d.idRodeo},
                  {QStringLiteral("descripcion"), d.descripcion}, {QStringLiteral("cabezas"), d.cabezas},
                  {QStringLiteral("categoria"), d.categoria}, {QStringLiteral("actividad"), d.actividad},
                  {QStringLiteral("corral"), d.corral}, {QStringLiteral("kg_sug"), d.kgSug},
                  {QStringLiteral("kg_real"), d.kgReal}, {QStringLiteral("hora"), d.hora},
                  {QStringLiteral("operario"), d.operario}, {QStringLiteral("id_tablet"), d.idTablet},
                  {QStringLiteral("nom_tablet"), d.nomTablet}, {QStringLiteral("gps"), d.gps},
                  {QStringLiteral("estado"), d.estado}});
}

}  // namespace

QDate ultimoDiaLeido(db::Conexion& conexion)
{
    return db::comoFecha(conexion.scalar(QStringLiteral("SELECT MAX(fecha) FROM lectura_viajes")));
}

QHash<qint64, QString> nombresOperarios(db::Conexion& conexion)
{
    QHash<qint64, QString> nombres;
    const db::Recordset rs = conexion.query(QStringLiteral("SELECT id, apellido, nombre FROM usuario"));
    for (int i = 0; i < rs.RecordCount(); ++i)
        nombres.insert(rs.at(i, 0).toLongLong(), rs.at(i, 1).toString() + QStringLiteral(", ") + rs.at(i, 2).toString());
    return nombres;
}

qint64 kgComponente(double kgCarga, double prop)
{
    return qint64(core::redondear(kgCarga * prop / 100.0, 0));
}

ResultadoGrabar grabarViajesLeidos(db::Conexion& conexion, const QVector<ViajeLeido>& viajes,
                                   const OpcionesGrabar& opciones, const AvanceGrabar& avance)
{
    ResultadoGrabar resultado;
    db::Transaccion transaccion(conexion);
    QSet<qint64> guardados = idsGuardados(conexion, viajes);
    const QHash<Clave, QVector<Componente>> componentes = composiciones(conexion, viajes);
    for (const ViajeLeido& v : viajes) {
        if (v.guardado || guardados.contains(v.id)) {
            ++resultado.yaGuardados;
            continue;
        }
        if (avance)
            avance(resultado.guardados, v.desReceta);
        // The totals are the loads' own, whatever the tablet added up.
        double kgSug = 0;
        double kgReal = 0;
        for (const CargaLeida& carga : v.cargas) {
            kgSug += carga.kgSug;
            kgReal += carga.kgReal;
        }
        insertarViaje(conexion, v, kgSug, kgReal);
        for (const CargaLeida& carga : v.cargas)
            insertarCarga(conexion, v, carga, componentes.value({v.idPres, carga.idAlimento}));
        for (const DescargaLeida& d : v.descargas)
            insertarDescarga(conexion, v, d);
        if (v.turno != kTurnoProduccion && opciones.informarRodeos)
            schema::Reconstruir_Descargas(conexion, v.id, v.idPrg, v.idPres);
        guardados.insert(v.id);
        ++resultado.guardados;
    }
    transaccion.commit();
    schema::Completar_Kg_Prescriptos(conexion);
    return resultado;
}

}  // namespace forrax::exchange
