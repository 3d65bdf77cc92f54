/*
 * Builds four upgrade steps, each a probe paired with a change. The first two are skipped once
 * their probe finds the data in order; the other two have a probe that always says no, so their
 * repairs are due at every upgrade. Changes to rows are made within a transaction, while the stock
 * step adds columns without opening one here.
 */
#include "schema/PasosDatos.h"

#include "platform/db/Conexion.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaccion.h"
#include "schema/Esquema.h"
#include "schema/PasosTablas.h"
#include "schema/Reparaciones.h"

namespace forrax::schema {

namespace {

constexpr int kPasoOrdenDescargas = 12;
constexpr int kPasoStockAnterior = 48;
constexpr int kPasoDescargasFaltantes = 61;
constexpr int kPasoKilosPrescriptos = 62;

// Herds with a priority give it to their planned unloads as the unloading order.
const QString kConPrioridad = QStringLiteral(
    "FROM rodeos r WHERE r.id = viajes_descarga.id_corral AND r.Prioridad IS NOT NULL AND r.Prioridad > 0");

bool descargasOrdenadas(db::Conexion& c)
{
    // orden needs its own NULL test, since NULL <> 3 is not true in SQL and such an unload would
    // pass as ordered.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM viajes_descarga WHERE EXISTS (SELECT 1 ") + kConPrioridad +
                    QStringLiteral(" AND (viajes_descarga.orden IS NULL OR viajes_descarga.orden <> r.Prioridad))"))
               .toInt() == 0;
}

void ordenarDescargas(db::Conexion& c)
{
    db::Transaccion t(c);
    // The EXISTS repeats the subquery's condition; without it, unloads of herds with no priority
    // would have their orden set to NULL.
    c.execute(QStringLiteral("UPDATE viajes_descarga SET orden = (SELECT r.Prioridad ") + kConPrioridad +
              QStringLiteral(") WHERE EXISTS (SELECT 1 ") + kConPrioridad + QLatin1Char(')'));
    t.commit();
}

// Stock tables of an older form lack the kind flags: they get the columns they
// lack, so that the vouchers they hold stay.
const QStringList kTablasStock{QStringLiteral("Movimientos_Stock"), QStringLiteral("detalle_Movimiento_Stock")};

bool stockAlDia(db::Conexion& c)
{
    // A missing table counts as done, as it has no vouchers to keep.
    return !c.tableExists(kTablasStock.first()) || tieneColumna(c, kTablasStock.first(), QStringLiteral("Compra"));
}

void completarStock(db::Conexion& c)
{
    for (const QString& nombre : kTablasStock) {
        if (!c.tableExists(nombre))
            continue;
        const Tabla& t = tabla(nombre);
        for (const Columna& col : t.columnas)
            if (!tieneColumna(c, t.nombre, col.nombre))
                agregarColumna(c, t, col);
    }
}

bool informarRodeosExcluidos(db::Conexion& c)
{
    // The flag is stored negated: with no_inc_rod on this returns false and descargasFaltantes
    // leaves the data alone.
    return !db::comoBool(c.scalar(QStringLiteral("SELECT no_inc_rod FROM mi_empresa")));
}

void descargasFaltantes(db::Conexion& c)
{
    if (!informarRodeosExcluidos(c))
        return;
    // A NULL turno is let in explicitly, because turno <> 99 alone would drop it; id_pres > 0
    // leaves out trips whose prescription is NULL or zero. The columns are read by position below,
    // so their order matters.
    const db::Recordset viajes = c.query(QStringLiteral(
        "SELECT id, id_prg, id_pres FROM lectura_viajes WHERE (turno IS NULL OR turno <> 99) AND id_pres > 0"));
    db::Transaccion t(c);
    for (int i = 0; i < viajes.RecordCount(); ++i)
        Reconstruir_Descargas(c, viajes.at(i, 0).toLongLong(), viajes.at(i, 1).toLongLong(), viajes.at(i, 2).toLongLong());
    t.commit();
}

void kilosPrescriptos(db::Conexion& c)
{
    db::Transaccion t(c);
    Completar_Kg_Prescriptos(c);
    t.commit();
}

bool nunca(db::Conexion&)
{
    return false;
}

}  // namespace

std::vector<Paso> pasosDatos()
{
    return {
        {kPasoOrdenDescargas, QStringLiteral("Ordenar las descargas por la prioridad de cada rodeo"), descargasOrdenadas,
         ordenarDescargas},
        {kPasoStockAnterior, QStringLiteral("Completar las tablas de stock"), stockAlDia, completarStock},
        // The repairs only add what is missing, so they may run at every upgrade.
        {kPasoDescargasFaltantes, QStringLiteral("Reconstruir las descargas no informadas"), nunca, descargasFaltantes},
        {kPasoKilosPrescriptos, QStringLiteral("Completar los kilos prescriptos"), nunca, kilosPrescriptos},
    };
}

}  // namespace forrax::schema
