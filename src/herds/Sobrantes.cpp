/*
 * Loads, checks and saves leftover feeds, which are rows of alimentos marked by a nonzero
 * sobrante, and their links to herds in sobrantes_x_rodeos. Grabar_Sobrantes first validates the
 * whole list, then in one transaction deletes, stores each leftover through guardarSobrante and
 * rewrites its links with the id that call returns.
 */
#include "herds/Sobrantes.h"

#include "core/Formato.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::herds {

namespace {

constexpr int kEnUso = 3200;  // the engine's number for a row that related rows still need

qint64 guardarSobrante(db::Conexion& conexion, const Sobrante& s)
{
    if (!s.id) {
        db::NuevaFila nueva = conexion.newRow(QStringLiteral("alimentos"));
        nueva.set(QStringLiteral("descripcion"), s.descripcion);
        nueva.set(QStringLiteral("ms"), s.ms);
        // The flag is written as -1, and Cargar_Sobrantes accepts any nonzero value as set.
        nueva.set(QStringLiteral("sobrante"), -1);
        return nueva.insert().toLongLong();
    }
    const int filas = conexion.updateRow(QStringLiteral("alimentos"), QStringLiteral("id"), *s.id,
                                         {{QStringLiteral("descripcion"), s.descripcion},
                                          {QStringLiteral("ms"), s.ms},
                                          {QStringLiteral("sobrante"), -1}});
    // A result of 0 says that the stored row is gone, so the caller must not link herds to it.
    return filas == 0 ? 0 : *s.id;
}

}  // namespace

QVector<Sobrante> Cargar_Sobrantes(db::Conexion& conexion)
{
    const db::Recordset rs =
        conexion.query(QStringLiteral("SELECT id, descripcion, ms FROM alimentos WHERE sobrante <> 0 ORDER BY id"));
    // The inner join leaves out links whose herd no longer exists. Sorting goes by the number in
    // the id, so herd 9 comes before herd 10.
    const db::Recordset links = conexion.query(QStringLiteral(
        "SELECT s.id_sobrante, r.id, r.descripcion FROM sobrantes_x_rodeos s INNER JOIN rodeos r ON r.id = s.id_rodeo "
        "ORDER BY %1").arg(conexion.dialect().numero(QStringLiteral("r.id"))));
    QVector<Sobrante> lista;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        Sobrante s{rs.at(i, 0).toLongLong(), rs.at(i, 1).toString(), db::comoNumero(rs.at(i, 2)), {}};
        for (int j = 0; j < links.RecordCount(); ++j)
            if (links.at(j, 0).toLongLong() == *s.id)
                s.rodeos.append({links.at(j, 1).toString(), links.at(j, 2).toString()});
        lista.append(s);
    }
    return lista;
}

QVector<RodeoSobrante> Cargar_Rodeos(db::Conexion& conexion)
{
    const db::Recordset rs = conexion.query(QStringLiteral("SELECT id, descripcion FROM rodeos ORDER BY %1")
                                                .arg(conexion.dialect().numero(QStringLiteral("id"))));
    QVector<RodeoSobrante> lista;
    for (int i = 0; i < rs.RecordCount(); ++i)
        lista.append({rs.at(i, 0).toString(), rs.at(i, 1).toString()});
    return lista;
}

std::optional<double> msDeSobrante(const QString& texto)
{
    // Zero gives the same empty result as text that is no number, in line with the refusal in
    // Grabar_Sobrantes. "45.5" gives 45.5.
    const std::optional<double> ms = core::leerNumeroTecleado(texto, core::MarcaTecleada::PuntoDecimal);
    if (!ms || *ms == 0)
        return std::nullopt;
    return ms;
}

QString motivoParaNoEliminarSobrante(db::Conexion& conexion, qint64 id)
{
    if (conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM viajes_sobrantes WHERE id_sob = ?"), {id}).toLongLong() > 0)
        return QStringLiteral("No se puede eliminar: el registro está en uso en los viajes planificados");
    return {};
}

void Grabar_Sobrantes(db::Conexion& conexion, const QVector<Sobrante>& sobrantes, const QVector<qint64>& eliminados)
{
    // The whole list is checked before the transaction opens. A new row without a name is exempt,
    // because the loop below skips it anyway.
    for (const Sobrante& s : sobrantes)
        if ((s.id || !s.descripcion.isEmpty()) && s.ms == 0)
            throw AppError(AppError::kInvalidPropertyValue, kMsEnCero);
    db::Transaccion transaccion(conexion);
    for (const qint64 id : eliminados) {
        // Checked again inside the transaction, since a trip may have loaded the leftover after
        // the editor asked. The exception leaves before commit.
        const QString motivo = motivoParaNoEliminarSobrante(conexion, id);
        if (!motivo.isEmpty())
            throw AppError(kEnUso, motivo);
        conexion.execute(QStringLiteral("DELETE FROM alimentos WHERE id = ?"), {id});
        conexion.execute(QStringLiteral("DELETE FROM sobrantes_x_rodeos WHERE id_sobrante = ?"), {id});
    }
    for (const Sobrante& s : sobrantes) {
        if (!s.id && s.descripcion.isEmpty())
            continue;
        const qint64 id = guardarSobrante(conexion, s);
        // This also covers a leftover that is listed both here and in eliminados: it was deleted
        // above, so the update finds no row.
        if (id == 0)
            continue;
        // The old links go first, so herds taken off the list lose theirs and an empty list leaves
        // none.
        conexion.execute(QStringLiteral("DELETE FROM sobrantes_x_rodeos WHERE id_sobrante = ?"), {id});
        for (const RodeoSobrante& r : s.rodeos) {
            db::NuevaFila link = conexion.newRow(QStringLiteral("sobrantes_x_rodeos"));
            link.set(QStringLiteral("id_sobrante"), id);
            link.set(QStringLiteral("id_rodeo"), r.id);
            link.insert();
        }
    }
    transaccion.commit();
}

}  // namespace forrax::herds
