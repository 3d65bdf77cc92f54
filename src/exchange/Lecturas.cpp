#include "exchange/Lecturas.h"

#include <QHash>
#include <QSet>

#include "core/Redondeo.h"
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
    db::NuevaFila f = c.newRow(QStringLiteral("lectura_viajes"));
    f.set(QStringLiteral("id"), v.id);
    f.set(QStringLiteral("turno"), v.turno);
    f.set(QStringLiteral("id_receta"), v.idReceta);
    f.set(QStringLiteral("des_receta"), v.desReceta);
    f.set(QStringLiteral("fecha"), v.fecha);
    f.set(QStringLiteral("cab_tot"), v.cabTot);
    f.set(QStringLiteral("kg_tot_sug"), kgSug);
    f.set(QStringLiteral("kg_tot_real"), kgReal);
    f.set(QStringLiteral("id_prg"), v.idPrg);
    f.set(QStringLiteral("id_pres"), v.idPres);
    f.insert();
}

void insertarCarga(db::Conexion& c, const ViajeLeido& v, const CargaLeida& carga,
                   const QVector<Componente>& componentes)
{
    db::NuevaFila f = c.newRow(QStringLiteral("lectura_carga"));
    f.set(QStringLiteral("id_viaje"), v.id);
    f.set(QStringLiteral("id_alim"), carga.idAlimento);
    f.set(QStringLiteral("descripcion"), carga.descripcion);
    f.set(QStringLiteral("kg_sug"), carga.kgSug);
    f.set(QStringLiteral("kg_real"), carga.kgReal);
    f.set(QStringLiteral("hora"), carga.hora);
    f.set(QStringLiteral("operario"), carga.operario);
    f.set(QStringLiteral("id_tablet"), carga.idTablet);
    f.set(QStringLiteral("nom_tablet"), carga.nomTablet);
    f.set(QStringLiteral("estado"), carga.estado);
    const qint64 idMod = f.insert().toLongLong();
    for (const Componente& k : componentes) {
        db::NuevaFila d = c.newRow(QStringLiteral("lectura_carga_detalle_conc"));
        d.set(QStringLiteral("Id_Mod"), idMod);
        d.set(QStringLiteral("Id_Viaje"), v.id);
        d.set(QStringLiteral("Id_conc"), carga.idAlimento);
        d.set(QStringLiteral("id_alim"), k.idAlimento);
        d.set(QStringLiteral("Nom_Alim"), k.nombre);
        d.set(QStringLiteral("porc"), k.prop);
        d.set(QStringLiteral("kg_sug"), kgComponente(carga.kgSug, k.prop));
        d.set(QStringLiteral("kg_real"), kgComponente(carga.kgReal, k.prop));
        d.insert();
    }
}

void insertarDescarga(db::Conexion& c, const ViajeLeido& v, const DescargaLeida& d)
{
    db::NuevaFila f = c.newRow(QStringLiteral("lectura_descarga"));
    f.set(QStringLiteral("id_viaje"), v.id);
    f.set(QStringLiteral("id_rodeo"), d.idRodeo);
    f.set(QStringLiteral("descripcion"), d.descripcion);
    f.set(QStringLiteral("cabezas"), d.cabezas);
    f.set(QStringLiteral("categoria"), d.categoria);
    f.set(QStringLiteral("actividad"), d.actividad);
    f.set(QStringLiteral("corral"), d.corral);
    f.set(QStringLiteral("kg_sug"), d.kgSug);
    f.set(QStringLiteral("kg_real"), d.kgReal);
    f.set(QStringLiteral("hora"), d.hora);
    f.set(QStringLiteral("operario"), d.operario);
    f.set(QStringLiteral("id_tablet"), d.idTablet);
    f.set(QStringLiteral("nom_tablet"), d.nomTablet);
    f.set(QStringLiteral("gps"), d.gps);
    f.set(QStringLiteral("estado"), d.estado);
    f.insert();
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
