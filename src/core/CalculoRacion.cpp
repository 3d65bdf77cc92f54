/*
 * Loads a ration's rows twice over, as raw columns and as arithmetic lines, balances the lines in
 * memory and writes the rows back. campos_ and lineas_ run in parallel, one index per row, and
 * results enter the raw columns only while saving. A feed's dry matter is looked up when first
 * needed and then held, so a value given to fijarMateriaSeca has to come before the computation it
 * should affect.
 */
#include "core/CalculoRacion.h"

#include "core/Buscar_MS_A.h"
#include "core/Redondeo.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::core {

CalculoRacion::CalculoRacion(db::Conexion& conexion, qint64 idDieta)
    : conexion_(conexion)
    , idDieta_(idDieta)
{
    // Column positions come from this query, and guardar writes the fields back by the same
    // positions, so it has to keep selecting all columns in the table's order.
    const db::Recordset rs = conexion_.query(
        QStringLiteral("SELECT * FROM detalle_dieta WHERE id_dieta = ? ORDER BY orden"), {idDieta});
    posicionCtc_ = rs.fieldIndex(QStringLiteral("ctc"));
    posicionPtc_ = rs.fieldIndex(QStringLiteral("ptc"));
    const int alimento = rs.fieldIndex(QStringLiteral("id_alim"));
    const int cantidad = rs.fieldIndex(QStringLiteral("cantidad"));
    for (int fila = 0; fila < rs.RecordCount(); ++fila) {
        QVariantList campos;
        for (int i = 0; i < rs.fieldCount(); ++i)
            campos << rs.at(fila, i);
        campos_ << campos;
        LineaRacion linea;
        linea.idAlimento = qint64(db::comoNumero(rs.at(fila, alimento)));
        linea.conAlimento = true;
        linea.kgMs = db::comoNumero(rs.at(fila, cantidad));
        linea.kgTc = db::comoNumero(rs.at(fila, posicionCtc_));
        lineas_ << linea;
    }
}

void CalculoRacion::fijarMateriaSeca(qint64 idAlimento, double ms)
{
    materiasSecas_.insert(idAlimento, redondear(ms, 2));
}

double CalculoRacion::materiaSeca(qint64 idAlimento)
{
    auto it = materiasSecas_.constFind(idAlimento);
    if (it == materiasSecas_.constEnd())
        it = materiasSecas_.insert(idAlimento, Buscar_MS_A(conexion_, idAlimento));
    return it.value();
}

QVector<LineaRacion> CalculoRacion::lineasCalculables()
{
    QVector<LineaRacion> lineas = lineas_;
    for (LineaRacion& linea : lineas)
        linea.ms = materiaSeca(linea.idAlimento);
    return lineas;
}

double CalculoRacion::balancear(double nominal)
{
    QVector<LineaRacion> lineas = lineasCalculables();
    const BalanceRacion balance = calcular(lineas, nominal);
    // Only the as-fed kilograms are carried over; the shares are computed afresh in guardar when
    // asked for.
    for (int i = 0; i < lineas.size(); ++i)
        lineas_[i].kgTc = lineas[i].kgTc;
    // Stays true once set, even if a later balancing moves nothing.
    aguaCambiada_ = aguaCambiada_ || balance.aguaCambiada;
    return balance.msActual.value_or(nominal);
}

void CalculoRacion::guardar(bool recalcularTodas)
{
    // Computed before the transaction opens, so that error 11 comes up before any row is deleted.
    QVector<LineaRacion> calculadas = lineasCalculables();
    if (recalcularTodas)
        recalcular(calculadas);
    // The lines have no key of their own: they are written again as a whole, as the ration save does.
    db::Transaccion transaccion(conexion_);
    conexion_.execute(QStringLiteral("DELETE FROM detalle_dieta WHERE id_dieta = ?"), {idDieta_});
    for (int i = 0; i < lineas_.size(); ++i) {
        QVariantList campos = campos_[i];
        if (recalcularTodas || esAgua(lineas_[i]))
            campos[posicionCtc_] = calculadas[i].kgTc;
        if (recalcularTodas)
            campos[posicionPtc_] = calculadas[i].porcTc;
        db::NuevaFila fila = conexion_.newRow(QStringLiteral("detalle_dieta"));
        for (int c = 0; c < campos.size(); ++c)
            fila.set(c, campos[c]);
        fila.insert();
    }
    transaccion.commit();
}

}  // namespace forrax::core
