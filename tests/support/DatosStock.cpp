/*
 * Turns small structs into rows of the stock and prescription tables, with plain parameterised
 * inserts over the one connection the methods share. Vouchers and prescriptions are stored under
 * the id the caller put in the struct, which also ties their detail rows to them, while a lot gets
 * its id from the database. Each method returns the id of its main row, so a test can use it in
 * later queries.
 */
#include "support/DatosStock.h"

#include <QVariant>

#include "core/Formato.h"
#include "platform/db/Conexion.h"

namespace forrax::test {

qint64 DatosStock::vale(const Vale& v)
{
    double kilos = 0;
    double importe = 0;
    for (const LineaVale& l : v.lineas) {
        kilos += l.cantidad;
        importe += l.cantidad * l.precio;
    }
    // Flags are stored as -1 for yes and 0 for no. An Egreso sets both Egreso and Recuento; the
    // other classes set Ingreso plus the column of their own class, so a Compra gives Ingreso -1,
    // Compra -1 and the rest 0.
    const bool egreso = v.clase == Clase::Egreso;
    c_.execute(QStringLiteral("INSERT INTO Movimientos_Stock (id, Descripcion, N_Operacion, Fecha, Ingreso, Egreso, Compra, "
                              "Produccion, Recuento, TotKg, TotPre) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {v.id, v.descripcion, v.numero, v.fecha, egreso ? 0 : -1, egreso ? -1 : 0, v.clase == Clase::Compra ? -1 : 0,
                v.clase == Clase::Produccion ? -1 : 0, v.clase == Clase::Recuento || egreso ? -1 : 0,
                v.totKg.isEmpty() ? core::formatoNumero(kilos, 2) : v.totKg,
                v.totPre.isEmpty() ? core::formatoNumero(importe, 2) : v.totPre});
    for (const LineaVale& l : v.lineas)
        c_.execute(QStringLiteral("INSERT INTO detalle_Movimiento_Stock (id, Id_Alim, Cantidad, Precio_Uni, Total, Nombre) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {v.id, l.alimento, l.cantidad, l.precio, l.cantidad * l.precio, l.nombre});
    return v.id;
}

qint64 DatosStock::lote(const Lote& l)
{
    // The bought quantity equals the remaining one, so the lot starts with nothing consumed.
    c_.execute(QStringLiteral("INSERT INTO stock_compra (id_alim, STK_FECHA, STOCK_COMPRA, restante, precio_uni) "
                              "VALUES (?, 0, ?, ?, ?)"),
               {l.alimento, l.restante, l.restante, l.precio});
    return c_.lastInsertId().toLongLong();
}

qint64 DatosStock::prescripcion(const Prescripcion& p)
{
    c_.execute(QStringLiteral("INSERT INTO prescripcion (id, fecha, hora, precio_leche) VALUES (?, ?, ?, 0)"),
               {p.id, p.fecha, p.hora});
    qint64 viaje = 0;
    for (const ViajePrescripto& v : p.viajes) {
        // Trips are numbered from 1 by their position in the list.
        ++viaje;
        double kilos = 0;
        for (const AlimentoPrescripto& a : v.alimentos) {
            kilos += a.kilos;
            c_.execute(QStringLiteral("INSERT INTO prescripcion_detalle_alimentos (id_prescripcion, id_viaje, id_alimento, "
                                      "alimento, porc, kilos) VALUES (?, ?, ?, ?, 0, ?)"),
                       {p.id, viaje, a.alimento, a.nombre, a.kilos});
        }
        // Goes in after the feeds because its kilos are their sum; a trip without feeds is stored
        // with 0.
        c_.execute(QStringLiteral("INSERT INTO prescripcion_viajes (id_prescripcion, id_viaje, descripcion, fecha, receta, "
                                  "id_escenario, kilos) VALUES (?, ?, ?, ?, 0, ?, ?)"),
                   {p.id, viaje, v.receta, p.fecha, v.escenario, kilos});
    }
    // Runs on across all components and does not restart for each concentrate.
    int orden = 0;
    QList<qint64> nombrados;
    for (const Componente& k : p.componentes) {
        c_.execute(QStringLiteral("INSERT INTO prescripcion_detalle_concentrado (id_prescripcion, id_con, id_ali, prop, orden) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {p.id, k.concentrado, k.alimento, k.prop, ++orden});
        // A feed shared by several concentrates gets one row here, under the name it had first.
        if (!nombrados.contains(k.alimento)) {
            nombrados << k.alimento;
            c_.execute(QStringLiteral("INSERT INTO prescripcion_alimentos (id_prescripcion, id_alim, nombre, tipo, precio, ms) "
                                      "VALUES (?, ?, ?, 'Alimento', 0, 0.5)"),
                       {p.id, k.alimento, k.nombre});
        }
    }
    return p.id;
}

}  // namespace forrax::test
