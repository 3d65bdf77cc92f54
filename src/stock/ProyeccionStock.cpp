/*
 * Projects how long each feed's stock lasts, for the projection window's rows and for the stock
 * alarm. Rows start from the consumption basis without stock, and proyectar fills in both the
 * stock and the figures derived from it. The alarm runs the same steps for a single day, then adds
 * each feed's purchase lots.
 */
#include "stock/ProyeccionStock.h"

#include <algorithm>

#include "core/Empresa.h"
#include "feeds/Comprobar_Stock.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "stock/ClasesAlimento.h"

namespace forrax::stock {

QVector<FilaProyeccion> filasProyeccion(const BaseConsumo& base)
{
    QVector<FilaProyeccion> filas;
    filas.reserve(base.filas.size());
    for (const FilaConsumo& f : base.filas)
        filas.append({f.id, f.nombre, f.consumo, false, f.ms});
    return filas;
}

void proyectar(QVector<FilaProyeccion>& filas, const QHash<qint64, double>& stock, double dias, const LimitesAlarma& limites)
{
    for (FilaProyeccion& f : filas) {
        if (f.id == 0 || !f.consumo)
            continue;
        // A feed absent from the hash counts as 0 kilograms, so it is projected as "Sin Stock"
        // rather than skipped.
        f.stock = stock.value(f.id);
        f.proyeccion = proyectarFila(*f.stock, *f.consumo, dias, limites);
    }
}

double totalProyectado(const QVector<FilaProyeccion>& filas)
{
    // Adds figures already rounded to whole kilograms, so two rows of 10.4 kg over one day total
    // 20, not 21.
    double total = 0;
    for (const FilaProyeccion& f : filas)
        if (f.proyeccion)
            total += f.proyeccion->consumoProyectado;
    return total;
}

bool elegirAlimento(QVector<FilaProyeccion>& filas, int i, const Opcion& alimento, const QVariant& ms, double stock)
{
    const bool repetido = std::any_of(filas.cbegin(), filas.cend(), [&alimento](const FilaProyeccion& f) { return f.nombre == alimento.nombre; });
    if (repetido) {
        filas[i] = {};
        return false;
    }
    // The row keeps its consumption when the feed changes, but the old projection is dropped, so
    // proyectar must run again.
    FilaProyeccion& f = filas[i];
    f.id = alimento.id;
    f.nombre = alimento.nombre;
    f.ms = ms;
    f.stock = stock;
    f.proyeccion.reset();
    return true;
}

ResultadoAlarma alarmaDeStock(db::Conexion& conexion, const core::Empresa& empresa)
{
    ResultadoAlarma resultado;
    OpcionesConsumo opciones;
    opciones.real = empresa.Alarma_Stock_Real;
    // As the projection window opens.
    opciones.escenario = escenarioInicial(conexion);
    const BaseConsumo base = cargarConsumo(conexion, opciones);
    if (base.filas.isEmpty())
        return resultado;

    const LimitesAlarma limites = limitesAlarma(empresa);
    // Stays empty when the stock sum fails. The projection is then skipped, and the rows are still
    // returned with their lots, at kSinNivel.
    std::optional<QHash<qint64, double>> stock;
    try {
        stock = feeds::sumarStockDeAlimentos(conexion, empresa.Usar_FIFO);
    } catch (const AppError& e) {
        resultado.falla = e;
        resultado.rutina = QStringLiteral("Comprobar_Stock");
    }
    QHash<qint64, QVector<LoteAlarma>> lotes;
    const db::Recordset rs = conexion.query(QStringLiteral("SELECT id_alim, restante, precio_uni FROM stock_compra ORDER BY id"));
    for (int i = 0; i < rs.RecordCount(); ++i)
        lotes[rs.at(i, 0).toLongLong()].append({db::comoNumero(rs.at(i, 1)), db::comoNumero(rs.at(i, 2))});

    QVector<FilaProyeccion> proyeccion = filasProyeccion(base);
    // The single day affects only the projected kilograms; the level rests on stock over daily
    // use. Without the company's limits, 900 kg at 30 a day gives 30 days and kMuyBajo, while 930
    // kg gives 31 and kSuficiente.
    if (stock)
        proyectar(proyeccion, *stock, 1, limites);
    QVector<FilaAlarma>& filas = resultado.filas;
    filas.reserve(proyeccion.size());
    for (const FilaProyeccion& f : proyeccion) {
        // A hidden feed is only flagged and stays in the list.
        FilaAlarma a{f.id, f.nombre, {}, kSinNivel, ocultaEnAlarma(f.nombre, limites), lotes.value(f.id)};
        if (f.proyeccion) {
            a.dias = f.proyeccion->textoDias;
            a.nivel = f.proyeccion->nivel;
        }
        filas.append(a);
    }
    return resultado;
}

}  // namespace forrax::stock
