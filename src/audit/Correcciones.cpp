/*
 * Corrects recorded loads and unloads and keeps their history and trip totals in step. destinoDe
 * turns the kind of correction into table, column and wording; aplicar then reads the old value,
 * writes the new one, adds the history row and sums the trip again. aplicar opens no transaction
 * itself: corregir wraps one correction in one, and completarConSugeridos wraps a whole list, so a
 * failure part way leaves nothing half written.
 */
#include "audit/Correcciones.h"

#include <cmath>

#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::audit {

namespace {

// What each correction writes: the recorded table and column, the history's wording,
// and the trip total summed from that column (none for unloaded kilograms).
struct Destino {
    QString tabla;
    QString columna;
    QString descripcion;
    // Column of lectura_viajes that holds the sum; empty means that no total is updated.
    QString totalViaje;
};

// The names returned here are joined into SQL text, so they have to be fixed column and table
// names and never typed input.
Destino destinoDe(Correccion correccion)
{
    switch (correccion) {
        case Correccion::KgCarga:
            return {QStringLiteral("lectura_carga"), QStringLiteral("kg_real"),
                    QStringLiteral("modificacion de kilos reales"), QStringLiteral("Kg_Tot_Real")};
        case Correccion::CabezasDescarga:
            return {QStringLiteral("lectura_descarga"), QStringLiteral("cabezas"),
                    QStringLiteral("modificacion de Cabezas"), QStringLiteral("cab_Tot")};
        case Correccion::KgDescarga:
            break;
    }
    return {QStringLiteral("lectura_descarga"), QStringLiteral("kg_real"), QStringLiteral("modificacion de Kg Reales"),
            {}};
}

// A number as the history keeps it: no thousands separators, a point for decimals.
QString textoHistorial(double valor)
{
    // Fifteen significant digits hide the rounding noise of a double: 0.1 + 0.2 is kept as 0.3,
    // and 1234.5 as 1234.5.
    return QString::number(valor, 'g', 15);
}

struct Registrado {
    qint64 viaje = 0;
    double valor = 0;
    double sugerido = 0;
};

// Reads the row as it stands, and throws if the id matches nothing, so that aplicar stops before
// it writes anything.
Registrado leerRegistrado(db::Conexion& c, const Destino& d, qint64 idMod)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT id_viaje, ") + d.columna + QStringLiteral(", kg_sug FROM ") +
                                   d.tabla + QStringLiteral(" WHERE id_mod = ?"),
                               {idMod});
    if (rs.eof())
        throw AppError(3021, QStringLiteral("No existe el registro ") + QString::number(idMod) +
                                 QStringLiteral(" en ") + d.tabla);
    return {rs[QStringLiteral("id_viaje")].toLongLong(), db::comoNumero(rs[d.columna]),
            db::comoNumero(rs[QStringLiteral("kg_sug")])};
}

// Has to run inside the caller's transaction, as it writes up to three tables. Returns the value
// that was stored before.
double aplicar(db::Conexion& c, Correccion correccion, qint64 idMod, double nuevo, const Autor& autor)
{
    const Destino d = destinoDe(correccion);
    // Read ahead of the update, since afterwards the old value for the history would be lost.
    const Registrado antes = leerRegistrado(c, d, idMod);
    c.updateRow(d.tabla, QStringLiteral("id_mod"), idMod,
                {{d.columna, nuevo}, {QStringLiteral("estado"), kOrigenModificado}});
    db::NuevaFila h = c.newRow(QStringLiteral("historial_modificaciones"));
    h.set(QStringLiteral("Tabla"), d.tabla);
    h.set(QStringLiteral("Id_Tabla"), idMod);
    h.set(QStringLiteral("fecha"), autor.cuando.date());
    h.set(QStringLiteral("usuario"), autor.usuario);
    h.set(QStringLiteral("descripcion"), d.descripcion);
    h.set(QStringLiteral("val_ant"), textoHistorial(antes.valor));
    h.set(QStringLiteral("val_act"), textoHistorial(nuevo));
    h.set(QStringLiteral("hora"), autor.cuando.time().toString(QStringLiteral("HH:mm:ss")));
    h.insert();
    // The total is summed afresh after the update instead of adding the difference. With loads of
    // 500 and 300, correcting 500 to 520 stores 820, whatever the total said before.
    if (!d.totalViaje.isEmpty()) {
        const double total = db::comoNumero(
            c.scalar(QStringLiteral("SELECT SUM(") + d.columna + QStringLiteral(") FROM ") + d.tabla +
                         QStringLiteral(" WHERE id_viaje = ?"),
                     {antes.viaje}));
        c.updateRow(QStringLiteral("lectura_viajes"), QStringLiteral("id"), antes.viaje, {{d.totalViaje, total}});
    }
    return antes.valor;
}

}  // namespace

// Zero is accepted for every kind. Heads of 12.5 are refused because they differ from their floor
// of 12, while 12.5 kilograms pass.
std::optional<QString> valorFueraDeRango(Correccion correccion, double valor)
{
    if (correccion == Correccion::CabezasDescarga) {
        if (valor < 0 || valor != std::floor(valor))
            return QStringLiteral("Las cabezas deben ser un numero entero, sin signo");
    } else if (valor < 0) {
        return QStringLiteral("Los kilos no pueden ser negativos");
    }
    return std::nullopt;
}

double corregir(db::Conexion& conexion, Correccion correccion, qint64 idMod, double nuevo, const Autor& autor)
{
    // The transaction is opened inside the function passed, so each attempt starts a new one and
    // reads the old value again. Opened outside, a retry would go on with a transaction already
    // lost to the lock.
    return db::reintentarTrasBloqueo(conexion, [&] {
        db::Transaccion t(conexion);
        const double anterior = aplicar(conexion, correccion, idMod, nuevo, autor);
        t.commit();
        return anterior;
    });
}

QVector<double> completarConSugeridos(db::Conexion& conexion, bool descargas, const QVector<qint64>& idMods,
                                      const Autor& autor)
{
    const Correccion correccion = descargas ? Correccion::KgDescarga : Correccion::KgCarga;
    const Destino d = destinoDe(correccion);
    QVector<double> escritos;
    // One transaction covers the list, and an id that is not found throws before the commit, which
    // undoes the rows already done. An empty list writes nothing and returns an empty vector.
    db::Transaccion t(conexion);
    for (const qint64 idMod : idMods) {
        const double sugerido = leerRegistrado(conexion, d, idMod).sugerido;
        aplicar(conexion, correccion, idMod, sugerido, autor);
        escritos << sugerido;
    }
    t.commit();
    return escritos;
}

}  // namespace forrax::audit
