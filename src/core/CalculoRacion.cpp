#include "core/CalculoRacion.h"

#include <algorithm>
#include <cmath>

#include "core/Buscar_MS_A.h"
#include "core/Redondeo.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"

namespace forrax::core {

namespace {
constexpr int kDivisionPorCero = 11;
}

CalculoRacion::CalculoRacion(db::Conexion& conexion, qint64 idDieta)
    : conexion_(conexion)
    , idDieta_(idDieta)
{
    const db::Recordset rs = conexion_.query(
        QStringLiteral("SELECT * FROM detalle_dieta WHERE id_dieta = ? ORDER BY orden"), {idDieta});
    posicionCtc_ = rs.fieldIndex(QStringLiteral("ctc"));
    posicionPtc_ = rs.fieldIndex(QStringLiteral("ptc"));
    const int alimento = rs.fieldIndex(QStringLiteral("id_alim"));
    const int cantidad = rs.fieldIndex(QStringLiteral("cantidad"));
    for (int fila = 0; fila < rs.RecordCount(); ++fila) {
        Linea linea;
        for (int i = 0; i < rs.fieldCount(); ++i)
            linea.campos << rs.at(fila, i);
        linea.idAlimento = qint64(db::comoNumero(rs.at(fila, alimento)));
        linea.cantidad = db::comoNumero(rs.at(fila, cantidad));
        linea.ctc = db::comoNumero(rs.at(fila, posicionCtc_));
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
        it = materiasSecas_.insert(idAlimento, materiaSecaAlimento(conexion_, idAlimento));
    return it.value();
}

double CalculoRacion::kilosTalCual(const Linea& linea)
{
    if (esAgua(linea))
        return linea.ctc;
    const double ms = materiaSeca(linea.idAlimento);
    if (ms == 0) {
        // A line without dry matter weighs nothing; one with dry matter cannot be fed.
        if (linea.cantidad == 0)
            return 0;
        throw AppError(kDivisionPorCero, QStringLiteral("División por cero"));
    }
    return redondear(linea.cantidad / ms, 3);
}

CalculoRacion::Totales CalculoRacion::totales()
{
    Totales t;
    for (const Linea& linea : lineas_) {
        t.materiaSeca += linea.cantidad;
        t.talCual += kilosTalCual(linea);
    }
    return t;
}

double CalculoRacion::balancear(double nominal)
{
    // Each pass either ends or moves the water line; after a move the difference is below
    // 0.005 kg, and a water line held at 0 is not moved again, so this ends in two or three passes.
    for (;;) {
        const Totales t = totales();
        const double real = t.talCual != 0 ? redondear(t.materiaSeca / t.talCual * 100, 2) : nominal;
        if (!(nominal > 0 && t.talCual > 0))
            return real;
        const double objetivo = redondear(t.materiaSeca / nominal * 100, 5);
        const double diferencia = redondear(objetivo - t.talCual, 5);
        if (redondear(std::fabs(diferencia), 1) == 0)
            return real;
        const auto agua = std::find_if(lineas_.begin(), lineas_.end(), [this](const Linea& l) { return esAgua(l); });
        if (agua == lineas_.end())
            return real;
        const double nuevo = std::max(0.0, redondear(agua->ctc + diferencia, 2));
        if (nuevo == agua->ctc)
            return real;  // the water is at 0 and the nominal still cannot be met
        agua->ctc = nuevo;
        aguaCambiada_ = true;
    }
}

void CalculoRacion::guardar(bool recalcularTodas)
{
    // The lines have no key of their own: they are written again as a whole, as the ration save does.
    QVector<double> talCual;
    double total = 0;
    for (const Linea& linea : lineas_) {
        talCual << (recalcularTodas ? kilosTalCual(linea) : linea.ctc);
        total += talCual.last();
    }
    db::Transaccion transaccion(conexion_);
    conexion_.execute(QStringLiteral("DELETE FROM detalle_dieta WHERE id_dieta = ?"), {idDieta_});
    for (int i = 0; i < lineas_.size(); ++i) {
        QVariantList campos = lineas_[i].campos;
        if (recalcularTodas || esAgua(lineas_[i]))
            campos[posicionCtc_] = talCual[i];
        if (recalcularTodas)
            campos[posicionPtc_] = total == 0 ? 0.0 : redondear(talCual[i] / total * 100, 3);
        db::NuevaFila fila = conexion_.newRow(QStringLiteral("detalle_dieta"));
        for (int c = 0; c < campos.size(); ++c)
            fila.set(c, campos[c]);
        fila.insert();
    }
    transaccion.commit();
}

}  // namespace forrax::core
