/*
 * Keeps the site's mixer wagons in the local Mixers table through a connection that the caller
 * passes in. Reads copy the rows into Mixer values. Every insert goes through insertar, which
 * opens no transaction itself: agregarMixer wraps one insert in a transaction, and
 * reemplazarMixers wraps the delete and all the inserts. Edits in place take their column name
 * from columna, so the caller picks a field but never supplies SQL text.
 */
#include "exchange/Mezcladoras.h"

#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::exchange {

namespace {

const QString kTabla = QStringLiteral("Mixers");

QString columna(CampoMixer campo)
{
    switch (campo) {
    case CampoMixer::Nombre: return QStringLiteral("nombre");
    case CampoMixer::DirCaja: return QStringLiteral("dir_caja");
    case CampoMixer::Calibracion: return QStringLiteral("calibracion");
    case CampoMixer::PesoCon: return QStringLiteral("peso_con");
    case CampoMixer::Tara: return QStringLiteral("tara");
    }
    // Reached only by a value outside the cases above. An enumerator added without its case would
    // hand updateRow an empty column name.
    return {};
}

// Ignores m.id: the database numbers the row, and that number is what comes back.
qint64 insertar(db::Conexion& conexion, const Mixer& m)
{
    db::NuevaFila fila = conexion.newRow(kTabla);
    fila.set(QStringLiteral("dir_caja"), m.dirCaja);
    fila.set(QStringLiteral("nombre"), m.nombre);
    fila.set(QStringLiteral("calibracion"), m.calibracion);
    fila.set(QStringLiteral("peso_con"), m.pesoCon);
    fila.set(QStringLiteral("tara"), m.tara);
    return fila.insert().toLongLong();
}

}  // namespace

QVector<Mixer> leerMixers(db::Conexion& conexion)
{
    db::Recordset rs =
        conexion.query(QStringLiteral("SELECT Id, dir_caja, nombre, calibracion, peso_con, tara FROM Mixers ORDER BY Id"));
    // The braces fill Mixer by position, in the order its members are declared. Five of the six
    // are QString, so reordering the struct would swap texts here without a compile error.
    QVector<Mixer> lista;
    for (; !rs.eof(); rs.MoveNext())
        lista.append({rs[QStringLiteral("Id")].toLongLong(), rs[QStringLiteral("dir_caja")].toString(),
                      rs[QStringLiteral("nombre")].toString(), rs[QStringLiteral("calibracion")].toString(),
                      rs[QStringLiteral("peso_con")].toString(), rs[QStringLiteral("tara")].toString()});
    return lista;
}

qint64 agregarMixer(db::Conexion& conexion, const Mixer& mixer)
{
    db::Transaccion t(conexion);
    const qint64 id = insertar(conexion, mixer);
    t.commit();
    return id;
}

void cambiarMixer(db::Conexion& conexion, qint64 id, CampoMixer campo, const QString& valor)
{
    conexion.updateRow(kTabla, QStringLiteral("Id"), id, {{columna(campo), valor}});
}

void borrarMixer(db::Conexion& conexion, qint64 id)
{
    conexion.execute(QStringLiteral("DELETE FROM Mixers WHERE Id = ?"), {id});
}

void reemplazarMixers(db::Conexion& conexion, const QVector<Mixer>& mixers)
{
    // The commit comes last, so an insert that throws leaves before it. An empty list leaves the
    // table empty, and ids held from before the call no longer name the stored wagons.
    db::Transaccion t(conexion);
    conexion.execute(QStringLiteral("DELETE FROM Mixers"));
    for (const Mixer& m : mixers)
        insertar(conexion, m);
    t.commit();
}

}  // namespace forrax::exchange
