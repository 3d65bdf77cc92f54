#include "audit/Busquedas.h"

#include "platform/db/Conexion.h"

namespace forrax::audit {

namespace {
const QString kSinAsignar = QStringLiteral("Sin Asignar");

QString claveOperario(const QVariant& idPres, const QVariant& idPrg, const QVariant& usuario)
{
    return QStringLiteral("%1/%2/%3").arg(idPres.toLongLong()).arg(idPrg.toLongLong()).arg(usuario.toLongLong());
}
}  // namespace

Busquedas::Busquedas(db::Conexion& conexion, const QString& viajes, const QVariantList& valores) : c_(conexion)
{
    const db::Recordset rs = c_.query(
        QStringLiteral("SELECT po.id_prescripcion, po.id_viaje, po.id_ope, po.nom_ope FROM prescripcion_operarios po "
                       "WHERE EXISTS (SELECT 1 FROM lectura_viajes v WHERE v.id_pres = po.id_prescripcion "
                       "AND v.id_prg = po.id_viaje AND ") +
            viajes + QStringLiteral(")"),
        valores);
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const QString clave = claveOperario(rs.at(i, 0), rs.at(i, 1), rs.at(i, 2));
        if (!operarios_.contains(clave))
            operarios_.insert(clave, rs.at(i, 3).toString());
    }
}

QString Busquedas::operario(qint64 idPres, qint64 idPrg, qint64 idUsuario)
{
    const auto hallado = operarios_.constFind(claveOperario(idPres, idPrg, idUsuario));
    return hallado != operarios_.constEnd() ? *hallado : usuario(idUsuario);
}

QString Busquedas::usuario(qint64 id)
{
    const auto hallado = usuarios_.constFind(id);
    if (hallado != usuarios_.constEnd())
        return *hallado;
    const db::Recordset rs = c_.query(QStringLiteral("SELECT apellido, nombre FROM usuario WHERE id = ?"), {id});
    const QString nombre = rs.empty() ? QStringLiteral("Anonimo")
                                      : rs[QStringLiteral("apellido")].toString() + QStringLiteral(", ") +
                                            rs[QStringLiteral("nombre")].toString();
    usuarios_.insert(id, nombre);
    return nombre;
}

QString Busquedas::categoria(qint64 id)
{
    return descripcion(categorias_, QStringLiteral("SELECT categoria FROM categorias_hacienda WHERE id_cat = ?"), id);
}

QString Busquedas::actividad(qint64 id)
{
    return descripcion(actividades_, QStringLiteral("SELECT descripcion FROM actividad WHERE id = ?"), id);
}

QString Busquedas::corral(qint64 id)
{
    return descripcion(corrales_, QStringLiteral("SELECT descripcion FROM corral WHERE id_corral = ?"), id);
}

QString Busquedas::descripcion(QHash<qint64, QString>& cache, const QString& sql, qint64 id)
{
    const auto hallado = cache.constFind(id);
    if (hallado != cache.constEnd())
        return *hallado;
    const db::Recordset rs = c_.query(sql, {id});
    const QString texto = rs.empty() ? kSinAsignar : rs.value(0).toString();
    cache.insert(id, texto);
    return texto;
}

}  // namespace forrax::audit
