/*
 * Loads, edits and stores the bunk readings of herds under a scenario. Cargar_Lecturas leaves a
 * stored null as an unset value, editarLectura works on a copy and returns it or a refusal without
 * writing, and Grabar_Lectura puts the result in its row. Actualizar_Kgms runs the same write over
 * a whole list inside one transaction.
 */
#include "herds/LecturasComederos.h"

#include "core/Formato.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::herds {

namespace {

std::optional<double> numero(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional<double>(db::comoNumero(v));
}

}  // namespace

double kgFinal(const LecturaComedero& lectura)
{
    return lectura.kgcab.value_or(0) * lectura.porc.value_or(0) / 100;
}

QVector<Escenario> Cargar_Escenarios(db::Conexion& conexion)
{
    const db::Recordset rs = conexion.query(QStringLiteral("SELECT id, descripcion FROM escenarios ORDER BY descripcion"));
    QVector<Escenario> lista;
    for (int i = 0; i < rs.RecordCount(); ++i)
        lista.append({rs.at(i, 0).toLongLong(), rs.at(i, 1).toString()});
    return lista;
}

QVector<LecturaComedero> Cargar_Lecturas(db::Conexion& conexion, qint64 escenario)
{
    const db::Recordset rs = conexion.query(
        QStringLiteral("SELECT l.escenario, l.id_cor, r.id AS rodeo, r.descripcion, a.descripcion AS actividad, l.kgcab, "
                       "l.porc FROM lectura_comederos l LEFT JOIN rodeos r ON r.id = l.id_cor "
                       "LEFT JOIN actividad a ON a.id = r.actividad WHERE l.escenario = ? ORDER BY %1")
            .arg(conexion.dialect().numero(QStringLiteral("l.id_cor"))),
        {escenario});
    QVector<LecturaComedero> lista;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        // r.id is null only when the join found no herd, so a herd that exists with an empty
        // description is not shown as missing.
        const bool existe = !rs.at(i, 2).isNull();
        const QVariant actividad = rs.at(i, 4);
        lista.append({rs.at(i, 0).toLongLong(), rs.at(i, 1).toString(),
                      existe ? rs.at(i, 3).toString() : QStringLiteral("Inexistente"),
                      actividad.isNull() ? QStringLiteral("Sin Actividad") : actividad.toString(), numero(rs.at(i, 5)),
                      numero(rs.at(i, 6))});
    }
    return lista;
}

bool Grabar_Lectura(db::Conexion& conexion, const LecturaComedero& lectura)
{
    // Unset values are written as 0, so a reading saved this way no longer loads as unset.
    return conexion.execute(QStringLiteral("UPDATE lectura_comederos SET kgcab = ?, porc = ? WHERE id_cor = ? AND escenario = ?"),
                            {lectura.kgcab.value_or(0), lectura.porc.value_or(0), lectura.idRodeo, lectura.escenario}) > 0;
}

void Actualizar_Kgms(db::Conexion& conexion, const QVector<LecturaComedero>& lecturas)
{
    db::Transaccion transaccion(conexion);
    for (LecturaComedero l : lecturas) {
        // The final has to be taken before porc is overwritten. A plan of 10 kg at 90 % becomes 9
        // kg at 100 %, which has the same final, so folding again changes nothing.
        l.kgcab = kgFinal(l);
        l.porc = 100;
        // The result is not checked: a reading whose row is gone is passed over and the rest are
        // still folded.
        Grabar_Lectura(conexion, l);
    }
    transaccion.commit();
}

std::variant<LecturaComedero, Rechazo> editarLectura(LecturaComedero lectura, ValorLectura valor, const QString& texto)
{
    const std::optional<double> v = core::leerNumeroTecleado(texto, core::MarcaTecleada::PuntoDecimal);
    if (!v)
        return Rechazo{};
    if (*v < 0)
        return Rechazo{QString::fromUtf8(kLecturaNegativa)};
    switch (valor) {
    case ValorLectura::KgCab:
        lectura.kgcab = *v;
        lectura.porc = lectura.porc.value_or(100);
        break;
    case ValorLectura::Lectura:
        lectura.porc = *v;
        lectura.kgcab = lectura.kgcab.value_or(0);
        break;
    case ValorLectura::Final:
        // Without a planned amount there is nothing to divide by, so the typed final becomes the
        // plan itself.
        if (lectura.kgcab.value_or(0) == 0) {
            lectura.kgcab = *v;
            lectura.porc = 100;
        } else {
            // The plan stays and the reading is solved from it: a final of 9 on a plan of 10 gives
            // 9 / 10 * 100 = 90 %.
            lectura.porc = *v / *lectura.kgcab * 100;
        }
        break;
    }
    return lectura;
}

}  // namespace forrax::herds
