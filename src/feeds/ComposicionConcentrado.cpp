/*
 * Prices a concentrate from its components and keeps the cells of its composition grid consistent
 * while they are edited. Buscar_Det loads the stored rows with names, dry matter, prices and H;
 * the two cambiar functions then update the cells that depend on an edited one, and totales feeds
 * the price shown. Dry matter arithmetic is handed to core on plain copies of the rows, and only
 * the results wanted are copied back. Empty cells count as 0 in sums but stay empty in the rows.
 */
#include "feeds/ComposicionConcentrado.h"

#include "core/CalculoConcentrado.h"
#include "core/Formato.h"
#include "core/Redondeo.h"
#include "feeds/CatalogoAlimentos.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"

namespace forrax::feeds {

namespace {

// Empty proportions and Kg MS become 0 here, while H stays optional, so core can still tell a row
// whose H was never derived.
core::FilaComposicion comoComposicion(const FilaDetalle& fila)
{
    return {fila.idAlimento, fila.proporcion.value_or(0), fila.kgMateriaSeca.value_or(0), fila.materiaSeca,
            fila.kgTalCual};
}

// Keeps one entry per row in the same order; proporcionesDesdeKgMs relies on it to match results
// by index.
QVector<core::FilaComposicion> comoComposicion(const QVector<FilaDetalle>& filas)
{
    QVector<core::FilaComposicion> composicion;
    composicion.reserve(filas.size());
    for (const FilaDetalle& fila : filas)
        composicion << comoComposicion(fila);
    return composicion;
}

}  // namespace

AlimentoBuscado Buscar_Ali(db::Conexion& conexion, qint64 idAlimento)
{
    const db::Recordset rs =
        conexion.query(QStringLiteral("SELECT descripcion, ms FROM alimentos WHERE id = ?"), {idAlimento});
    if (rs.empty())
        return {QStringLiteral("No Existe"), 0};
    return {rs[0].toString(), db::comoNumero(rs[1])};
}

double Buscar_Precio_C(db::Conexion& conexion, qint64 idAlimento)
{
    const double adicionado =
        db::comoNumero(conexion.scalar(QStringLiteral("SELECT adicionado FROM alimentos WHERE id = ?"), {idAlimento}));
    const db::Recordset rs = conexion.query(
        QStringLiteral("SELECT id_ali, prop FROM detalle_concentrado WHERE id_con = ?"), {idAlimento});
    // A feed without components is sold at its own price as it stands, with no % Adicionado on
    // top.
    if (rs.empty())
        return Buscar_Precio(conexion, idAlimento).precio;
    QVector<FilaDetalle> componentes(rs.RecordCount());
    for (int i = 0; i < rs.RecordCount(); ++i) {
        componentes[i].idAlimento = rs.at(i, 0).toLongLong();
        componentes[i].proporcion = db::comoNumero(rs.at(i, 1));
        componentes[i].precio = Buscar_Precio(conexion, componentes[i].idAlimento).precio;
    }
    // The 0 is never used, since the composition is known to have rows here.
    return precioComposicion(componentes, 0, adicionado);
}

double precioComposicion(const QVector<FilaDetalle>& componentes, double precioPropio, double adicionado)
{
    if (componentes.isEmpty())
        return precioPropio;
    // A component is priced at its own current price, never expanded: one level only.
    double ponderado = 0;
    double proporciones = 0;
    for (const FilaDetalle& fila : componentes) {
        ponderado += fila.proporcion.value_or(0) * fila.precio;
        proporciones += fila.proporcion.value_or(0);
    }
    if (proporciones == 0)
        throw AppError(AppError::kDivisionByZero, QStringLiteral("División por cero"));
    // Dividing by the sum means that proportions need not add up to 100: 60 at 10 and 40 at 20
    // give 1400 / 100 = 14, and 5 percent added makes 14.7.
    const double precio = ponderado / proporciones;
    return core::redondear(precio + precio * adicionado / 100, 3);
}

void preciarFila(db::Conexion& conexion, FilaDetalle& fila, QVector<AppError>& fallas)
{
    try {
        fila.precio = Buscar_Precio_C(conexion, fila.idAlimento);
    } catch (const AppError& e) {
        // Only AppError is held back, so one component without a price does not stop the rest of
        // the composition from loading.
        fallas.append(e);
    }
}

QVector<FilaDetalle> Buscar_Det(db::Conexion& conexion, qint64 idConcentrado, QVector<AppError>& fallas)
{
    const db::Recordset rs = conexion.query(
        QStringLiteral("SELECT id_ali, prop, prop_ms FROM detalle_concentrado WHERE id_con = ? ORDER BY orden"),
        {idConcentrado});
    QVector<FilaDetalle> filas;
    filas.reserve(rs.RecordCount());
    for (int i = 0; i < rs.RecordCount(); ++i) {
        FilaDetalle fila;
        fila.idAlimento = rs.at(i, 0).toLongLong();
        const AlimentoBuscado alimento = Buscar_Ali(conexion, fila.idAlimento);
        fila.nombre = alimento.descripcion;
        fila.materiaSeca = alimento.ms;
        fila.proporcion = db::comoNumero(rs.at(i, 1));
        fila.kgMateriaSeca = db::comoNumero(rs.at(i, 2));
        preciarFila(conexion, fila, fallas);
        // Needs the dry matter and the Kg MS set above, as H is derived from them.
        fila.kgTalCual = core::kgTalCualGuardado(comoComposicion(fila));
        // Numbered by position, so gaps in the stored orden close up: 1, 3, 4 becomes 1, 2, 3.
        fila.orden = i + 1;
        filas << fila;
    }
    return filas;
}

double costo(const FilaDetalle& fila)
{
    return fila.proporcion.value_or(0) * fila.precio;
}

void proporcionesDesdeKgMs(QVector<FilaDetalle>& filas)
{
    QVector<core::FilaComposicion> composicion = comoComposicion(filas);
    core::proporcionesDesdeMateriaSeca(composicion);
    // The copy holds 0 where a proportion was empty; taking back only rows with an H keeps those
    // empty cells empty.
    for (int i = 0; i < filas.size(); ++i)
        if (filas[i].kgTalCual)
            filas[i].proporcion = composicion[i].proporcion;
}

void cambiarProporcion(FilaDetalle& fila, double valor)
{
    const double anterior = fila.proporcion.value_or(0);
    // Scales from the old proportion, so it must run before that is overwritten: 8 Kg MS at 40
    // become 10 at 50.
    fila.kgMateriaSeca = anterior != 0 ? core::redondear(fila.kgMateriaSeca.value_or(0) * valor / anterior, 2) : 0.0;
    fila.proporcion = core::redondear(valor, 2);
}

void cambiarKgMateriaSeca(QVector<FilaDetalle>& filas, int fila, double valor)
{
    FilaDetalle& f = filas[fila];
    f.kgMateriaSeca = core::redondear(valor, 2);
    // Divides the value as typed, not the rounded one: 9 Kg MS at a dry matter of 0.9 give an H of
    // 10. If the other rows' H add up to 30, this row's proportion becomes 25.
    f.kgTalCual = f.materiaSeca != 0 ? core::redondear(valor / f.materiaSeca, 2) : 0.0;
    proporcionesDesdeKgMs(filas);
}

TotalesComposicion totales(const QVector<FilaDetalle>& filas)
{
    TotalesComposicion t;
    for (const FilaDetalle& fila : filas) {
        // A row still waiting for its feed must not weigh on the price, even if it already has
        // figures.
        if (fila.idAlimento == 0)
            continue;
        t.proporcion += fila.proporcion.value_or(0);
        t.kgMateriaSeca += fila.kgMateriaSeca.value_or(0);
        t.costo += costo(fila);
    }
    return t;
}

std::optional<double> precioPorKilo(const TotalesComposicion& totales, double adicionado)
{
    if (totales.proporcion == 0)
        return std::nullopt;
    // Left unrounded, unlike precioComposicion, which rounds to three decimals.
    const double precio = totales.costo / totales.proporcion;
    return precio + precio * adicionado / 100;
}

double precioConcentrado(const QVector<FilaDetalle>& filas, double adicionado)
{
    return precioPorKilo(totales(filas), adicionado).value_or(0);
}

double materiaSecaAlGuardar(db::Conexion& conexion, const QVector<FilaDetalle>& filas)
{
    QVector<core::FilaComposicion> composicion = comoComposicion(filas);
    // Replaces the dry matter in the copy only, so the rows on the grid keep the values they were
    // loaded with.
    for (core::FilaComposicion& fila : composicion)
        if (fila.idAlimento != 0)
            fila.materiaSeca = Buscar_Ali(conexion, fila.idAlimento).ms;
    return core::materiaSecaConcentrado(composicion).value_or(0);
}

}  // namespace forrax::feeds
