#include "production/CabezasOrdene.h"

#include <QHash>

#include "core/Formato.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::production {

namespace {

// A herd id as a number: its leading digits; none when it does not start with one.
std::optional<qint64> numeroDeRodeo(const QString& id)
{
    const QString texto = id.trimmed();
    qsizetype digitos = 0;
    while (digitos < texto.size() && texto.at(digitos).isDigit())
        ++digitos;
    if (digitos == 0)
        return std::nullopt;
    return texto.left(digitos).toLongLong();
}

const QString kSaltoLinea = QStringLiteral("\r\n");

} // namespace

std::optional<CabezasActualizadas> SincroCab(db::Conexion& conexion, const std::function<void(const QString&)>& avisar)
{
    db::Transaccion t(conexion);
    const db::Recordset ultimo = conexion.query(QStringLiteral(
        "SELECT p.Id, p.Fecha FROM Produccion_Lactea p WHERE EXISTS "
        "(SELECT 1 FROM Detalle_Produccion_Lactea d WHERE d.Id = p.Id) ORDER BY p.Fecha DESC, p.Id DESC"));
    if (ultimo.RecordCount() == 0)
        return std::nullopt;
    CabezasActualizadas resultado;
    resultado.fecha = db::comoFecha(ultimo.at(0, 1));
    // The first line of each herd number counts. A line without heads (only litres came
    // for it) says nothing of the herd's count, which would otherwise drop to 0 and with
    // it the kilograms planned for the herd.
    QHash<qint64, qint64> cabezasDe;
    const db::Recordset lineas = conexion.query(
        QStringLiteral("SELECT Rodeo, Cabezas FROM Detalle_Produccion_Lactea WHERE Id = ? AND Cabezas IS NOT NULL"),
        { ultimo.at(0, 0) });
    for (int i = 0; i < lineas.RecordCount(); ++i)
        if (const std::optional<qint64> n = numeroDeRodeo(lineas.at(i, 0).toString()); n && !cabezasDe.contains(*n))
            cabezasDe.insert(*n, qint64(db::comoNumero(lineas.at(i, 1))));
    const db::Recordset rodeos = conexion.query(QStringLiteral("SELECT id, descripcion FROM rodeos ORDER BY id"));
    for (int i = 0; i < rodeos.RecordCount(); ++i) {
        const std::optional<qint64> n = numeroDeRodeo(rodeos.at(i, 0).toString());
        if (!n || !cabezasDe.contains(*n))
            continue;
        const qint64 cabezas = cabezasDe.value(*n);
        if (avisar)
            avisar(QStringLiteral("Sincronizando rodeo %1 con la ultima lectura de Cabezas").arg(rodeos.at(i, 1).toString()));
        conexion.updateRow(QStringLiteral("rodeos"), QStringLiteral("id"), rodeos.at(i, 0),
            { { QStringLiteral("cabezas"), cabezas } });
        resultado.rodeos << QStringLiteral("%1: %2 Cabezas").arg(rodeos.at(i, 1).toString()).arg(cabezas);
    }
    t.commit();
    return resultado;
}

QString listaRodeos(const CabezasActualizadas& cabezas)
{
    QString lista = kSaltoLinea;
    for (const QString& rodeo : cabezas.rodeos)
        lista += rodeo + kSaltoLinea;
    return lista;
}

QString mensajeCabezasActualizadas(const CabezasActualizadas& cabezas)
{
    return QStringLiteral("Se Actualizaron las cabezas correctamente con la fecha de lectura ")
        + core::formatoFecha(cabezas.fecha) + QStringLiteral(" los siguientes rodeos: ") + listaRodeos(cabezas);
}

} // namespace forrax::production
