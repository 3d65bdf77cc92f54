/*
 * Merges consecutive query rows into one row per group as they arrive, holding only the open group
 * in memory. agregar either adds a row to that group or closes it and opens the next, and terminar
 * closes the last one, which no later row can end. Sums build up in actual_ while clave_ keeps the
 * first row untouched for comparing; averages and expressions wait for cerrar.
 */
#include "report_runner/AgrupaReporte.h"

#include "platform/base/AppError.h"
#include "report_runner/ColumnasReporte.h"

namespace forrax::report_runner {

namespace {

double numero(const QVariant& valor, const QString& campo)
{
    // Empty cells are caught before the conversion, which would reject an empty text as no number.
    if (valor.isNull() || valor.toString().isEmpty())
        return 0;
    bool ok = false;
    const double n = valor.toDouble(&ok);
    if (!ok)
        throw AppError(kValorNoNumerico,
                       QStringLiteral("El valor \"%1\" de la columna %2 no es un número").arg(valor.toString(), campo));
    return n;
}

}  // namespace

FilasAgrupadas::FilasAgrupadas(const QStringList& campos, const std::vector<report_designer::FilaAgrupa>& agrupa,
                               Evaluador evaluar)
    : campos_(campos), operacionDe_(campos.size(), -1), evaluar_(std::move(evaluar))
{
    QStringList nombres;
    for (const QString& campo : campos)
        nombres << sinMarcas(campo);
    for (const report_designer::FilaAgrupa& a : agrupa) {
        const QString nombre = sinMarcas(a.campo);
        // indexOf gives -1 for a name the query does not return, and cerrar skips such an
        // operation.
        operaciones_.push_back({a.operacion, int(nombres.indexOf(nombre))});
        for (int j = 0; j < nombres.size(); ++j)
            if (operacionDe_[j] < 0 && nombres[j] == nombre)
                operacionDe_[j] = int(operaciones_.size()) - 1;
    }
}

std::optional<QVector<QVariant>> FilasAgrupadas::agregar(const QVector<QVariant>& fila)
{
    // With no open group this is false and the row starts one. If no column is marked "agrupa",
    // nothing below turns it false again and the whole listing becomes one row.
    bool misma = actual_.has_value();
    for (int j = 0; misma && j < operacionDe_.size(); ++j)
        if (operacionDe_[j] >= 0 && operaciones_[std::size_t(operacionDe_[j])].operacion == kOperacionAgrupa)
            misma = fila.value(j) == clave_.value(j);
    if (misma) {
        for (int j = 0; j < operacionDe_.size(); ++j)
            if (operacionDe_[j] >= 0 && operaciones_[std::size_t(operacionDe_[j])].operacion != kOperacionAgrupa)
                (*actual_)[j] = numero(actual_->value(j), campos_[j]) + numero(fila.value(j), campos_[j]);
        ++filas_;
        return std::nullopt;
    }
    std::optional<QVector<QVariant>> cerrada;
    // The old group must be closed before actual_ and filas_ are replaced. Rows (A, 2), (A, 3),
    // (B, 1), grouped on the first column and summed on the second, give (A, 5) when the third
    // arrives.
    if (actual_)
        cerrada = cerrar();
    actual_ = fila;
    clave_ = fila;
    filas_ = 1;
    return cerrada;
}

std::optional<QVector<QVariant>> FilasAgrupadas::terminar()
{
    if (!actual_)
        return std::nullopt;
    QVector<QVariant> ultima = cerrar();
    // Dropping the group makes a second call give nothing instead of the same row again.
    actual_.reset();
    return ultima;
}

// A group of one row is closed too, so that its expression columns show their values.
QVector<QVariant> FilasAgrupadas::cerrar()
{
    QVector<QVariant>& fila = *actual_;
    // Operations run in the order of the grouping rows, each on the row as the earlier ones left
    // it: an expression is handed averages already divided by operations before it, and plain sums
    // for those after it.
    for (const Operacion& o : operaciones_) {
        if (o.columna < 0 || o.operacion == kOperacionAgrupa || o.operacion == kOperacionSuma)
            continue;
        if (o.operacion == kOperacionPromedia) {
            // A single row keeps its value as it was read, with no conversion to a number.
            if (filas_ > 1)
                fila[o.columna] = numero(fila.value(o.columna), campos_[o.columna]) / filas_;
        } else {
            fila[o.columna] = evaluar_(o.columna, o.operacion, fila);
        }
    }
    return fila;
}

}  // namespace forrax::report_runner
