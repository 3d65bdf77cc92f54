/*
 * Checks and totals for the listing of a query under test. comprobarCampos rejects a result with
 * too many columns, and pieDePrueba builds the footer from the column names and the rows. The name
 * alone decides whether a column is summed, so the footer asks columnaTotalizada both while adding
 * and while writing.
 */
#include "report_designer/PruebaSql.h"

#include "core/Formato.h"
#include "platform/base/AppError.h"

namespace forrax::report_designer {

namespace {

constexpr int kSubindiceFueraDeIntervalo = 9;
constexpr int kTiposNoCoinciden = 13;
const QString kTotalGeneral = QStringLiteral("TOTAL GENERAL");

// A value of a summed column as a number: a text as the program reads numbers, so that
// one a query formatted itself adds up too.
double comoNumero(const QVariant& valor)
{
    // Both branches leave x empty when the value cannot be read, so the one throw below serves
    // texts and other types alike.
    std::optional<double> x;
    if (valor.typeId() == QMetaType::QString) {
        x = core::leerNumero(valor.toString());
    } else {
        bool ok = false;
        const double numero = valor.toDouble(&ok);
        if (ok)
            x = numero;
    }
    if (!x)
        throw AppError(kTiposNoCoinciden, QStringLiteral("Tipos no coinciden"));
    return *x;
}

}  // namespace

bool columnaTotalizada(const QString& nombre)
{
    return nombre.contains(QLatin1Char('\''));
}

void comprobarCampos(const QStringList& columnas)
{
    // Exactly kMaxCamposPrueba columns still pass; 101 raise the error.
    if (columnas.size() > kMaxCamposPrueba)
        throw AppError(kSubindiceFueraDeIntervalo,
                       QStringLiteral("Subíndice fuera del intervalo: la consulta tiene %1 columnas y se listan hasta %2")
                           .arg(columnas.size())
                           .arg(kMaxCamposPrueba));
}

QStringList pieDePrueba(const QStringList& columnas, const QVector<QVector<QVariant>>& filas)
{
    QVector<double> totales(columnas.size(), 0.0);
    for (const QVector<QVariant>& fila : filas)
        for (int c = 0; c < columnas.size() && c < fila.size(); ++c)
            if (columnaTotalizada(columnas[c]) && !fila[c].isNull() && !fila[c].toString().isEmpty())
                totales[c] += comoNumero(fila[c]);
    QStringList pie;
    // Columns "Cliente" and "Monto'" with amounts 10 and 2.5 give "TOTAL GENERAL" and the total
    // 12.5 written with two decimals.
    for (int c = 0; c < columnas.size(); ++c)
        pie << (columnaTotalizada(columnas[c]) ? core::formatoNumero(totales[c], 2)
                                               : c == 0 ? kTotalGeneral : QString());
    return pie;
}

}  // namespace forrax::report_designer
