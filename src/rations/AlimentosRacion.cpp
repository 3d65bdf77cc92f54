/*
 * Loads feeds, current prices and concentrate compositions into hash tables once, then answers
 * from memory. Insertar_Alim turns a ration line into a display row: it prices it through precio,
 * adds it to the caller's running cost and, for a concentrate, hangs the tree that componentes
 * builds. Pricing failures pile up in fallasPrecio_ instead of stopping the rows.
 */
#include "rations/AlimentosRacion.h"

#include "core/AritmeticaRacion.h"
#include "core/Redondeo.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"

namespace forrax::rations {

AlimentosRacion AlimentosRacion::leer(db::Conexion& conexion)
{
    AlimentosRacion a;
    const db::Recordset rs =
        conexion.query(QStringLiteral("SELECT id, descripcion, ms, concentrado, adicionado FROM alimentos"));
    a.alimentos_.reserve(rs.RecordCount());
    for (int i = 0; i < rs.RecordCount(); ++i)
        a.alimentos_.insert(rs.at(i, 0).toLongLong(),
                            {rs.at(i, 1).toString(), core::redondear(db::comoNumero(rs.at(i, 2)), 2),
                             db::comoBool(rs.at(i, 3)), db::comoNumero(rs.at(i, 4))});
    // Prices must be in place before the compositions are read, because each component row copies
    // its price from them. A component that is itself a concentrate brings its own current price
    // here, not one worked out from its composition.
    a.precios_ = feeds::preciosActuales(conexion);
    const db::Recordset comp = conexion.query(
        QStringLiteral("SELECT id_con, id_ali, prop FROM detalle_concentrado ORDER BY id_con, orden"));
    for (int i = 0; i < comp.RecordCount(); ++i) {
        feeds::FilaDetalle fila;
        fila.idAlimento = comp.at(i, 1).toLongLong();
        fila.proporcion = db::comoNumero(comp.at(i, 2));
        fila.precio = a.precios_.value(fila.idAlimento).precio;
        a.composiciones_[comp.at(i, 0).toLongLong()].append(fila);
    }
    return a;
}

QString AlimentosRacion::nombre(qint64 id) const
{
    const auto it = alimentos_.constFind(id);
    return it == alimentos_.constEnd() ? QStringLiteral("No Existe") : it->descripcion;
}

double AlimentosRacion::ms(qint64 id) const
{
    return alimentos_.value(id).ms;
}

bool AlimentosRacion::esConcentrado(qint64 id) const
{
    return alimentos_.value(id).concentrado;
}

// Each call that fails adds an entry, so a concentrate used by two rations is recorded twice.
double AlimentosRacion::precio(qint64 id)
{
    const double propio = precios_.value(id).precio;
    if (!esConcentrado(id))
        return propio;
    try {
        return feeds::precioComposicion(composiciones_.value(id), propio, alimentos_.value(id).adicionado);
    } catch (const AppError& e) {
        fallasPrecio_.append(e);
        return propio;
    }
}

FilaIngrediente AlimentosRacion::Insertar_Alim(qint64 id, double cantidad, double ctc, bool calculaKgTc,
                                               CostoRacion& costo)
{
    FilaIngrediente fila{id, nombre(id), cantidad, ctc, ms(id), precio(id), {}};
    const core::LineaRacion linea{.idAlimento = id, .conAlimento = true, .kgMs = cantidad, .kgTc = ctc, .ms = fila.ms};
    // The weight is derived from dry matter, so a zero fraction with a nonzero amount keeps the
    // given ctc. The cost below adds up ctc, not the derived weight.
    if (calculaKgTc && (fila.ms != 0 || cantidad == 0))
        fila.kgTc = core::kgTalCual(linea);
    costo.kgTc += ctc;
    costo.precio += ctc * fila.precio;
    if (esConcentrado(id)) {
        QSet<qint64> camino{id};
        fila.componentes = componentes(id, camino);
    }
    return fila;
}

QVector<FilaIngrediente> AlimentosRacion::componentes(qint64 idConcentrado, QSet<qint64>& camino) const
{
    const QVector<feeds::FilaDetalle> composicion = composiciones_.value(idConcentrado);
    // Deleted components count in this sum too. With price 10, proportion 30, a sum of 120 and 5
    // percent added, a component shows 10 * 30 / 120 * 1.05 = 2.625.
    double proporciones = 0;
    for (const feeds::FilaDetalle& c : composicion)
        proporciones += c.proporcion.value_or(0);
    const double recargo = 1 + alimentos_.value(idConcentrado).adicionado / 100;
    QVector<FilaIngrediente> filas;
    for (const feeds::FilaDetalle& c : composicion) {
        if (!existe(c.idAlimento))
            continue;  // a component deleted since still weighs in the price, but shows no row
        const double prop = c.proporcion.value_or(0);
        // Each component shows its share of one kilogram of the concentrate's price.
        FilaIngrediente fila{c.idAlimento, nombre(c.idAlimento), prop, 0, ms(c.idAlimento),
                             proporciones != 0 ? c.precio * prop / proporciones * recargo : 0, {}};
        // The path holds only the concentrates above this row. Removing the id afterwards lets the
        // same concentrate expand again in a sibling branch.
        if (esConcentrado(c.idAlimento) && !camino.contains(c.idAlimento)) {
            camino.insert(c.idAlimento);
            fila.componentes = componentes(c.idAlimento, camino);
            camino.remove(c.idAlimento);
        }
        filas << fila;
    }
    return filas;
}

}  // namespace forrax::rations
