/*
 * Rules behind the grid of filters and the choice of a replacement text. Rows are ordered by the
 * number typed in them, read through numeroDeOrden both when moving and when sorting, so the two
 * steps agree on rows without a readable number. For the replacement text, textoParaReemplazo cuts
 * the SQL after its "where" and tipoPropuesto guesses a filter type from the shape of the piece
 * picked.
 */
#include "report_designer/ReglasFiltros.h"

#include <algorithm>

#include <QRegularExpression>

namespace forrax::report_designer {

namespace {

int numeroDeOrden(const FilaFiltro& fila, int filas)
{
    bool ok = false;
    const int n = fila.orden.trimmed().toInt(&ok);
    // Text that is no whole number, blank or otherwise, ranks as the number of rows; zero and
    // negative numbers are taken as they are.
    return ok ? n : filas;
}

}  // namespace

const QStringList& tiposFiltro()
{
    static const QStringList tipos{QStringLiteral("Fecha"), QStringLiteral("Texto"), QStringLiteral("Numerico")};
    return tipos;
}

QVector<FilaFiltro> filtrosVacios()
{
    QVector<FilaFiltro> filas;
    for (int r = 1; r <= kFiltrosPorOpcion; ++r)
        filas.append({{}, {}, {}, {}, QString::number(r)});
    return filas;
}

QVector<FilaFiltro> moverFiltros(QVector<FilaFiltro> filas, const QVector<bool>& elegidas, bool arriba)
{
    const int total = int(filas.size());
    for (int p = 0; p < total && p < elegidas.size(); ++p) {
        if (!elegidas[p])
            continue;
        const int n = numeroDeOrden(filas[p], total);
        // Rows stay where they are in this loop and only numbers change. With rows 1, 2, 3 and the
        // third moved up, the third gets 2 and the second gets 3; the sort below then swaps them.
        if (arriba && n > 1 && p > 0) {
            filas[p].orden = QString::number(n - 1);
            filas[p - 1].orden = QString::number(n);
        } else if (!arriba && n > 0 && p < total - 1) {
            filas[p].orden = QString::number(n + 1);
            filas[p + 1].orden = QString::number(n);
        }
    }
    // The sort must be stable so that rows with equal numbers keep the order they had.
    std::stable_sort(filas.begin(), filas.end(), [total](const FilaFiltro& a, const FilaFiltro& b) {
        return numeroDeOrden(a, total) < numeroDeOrden(b, total);
    });
    return filas;
}

bool aceptaValorFiltro(CeldaFiltro celda, const QString& valor)
{
    switch (celda) {
    case CeldaFiltro::Tipo:
        return valor.isEmpty() || tiposFiltro().contains(valor);
    case CeldaFiltro::Orden: {
        bool ok = false;
        const int n = valor.trimmed().toInt(&ok);
        // A blank, a fraction or a number too large for int fails the conversion and is refused,
        // as is 0.
        return ok && n >= 1;
    }
    default:
        return true;
    }
}

TextoParaReemplazo textoParaReemplazo(const QString& sql)
{
    // A column or table whose name holds the letters of the keyword is not the clause.
    static const QRegularExpression where(QStringLiteral("(?<![\\w\\.\\[`\"])where(?![\\w\\]`\"])"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = where.match(sql);
    if (!m.hasMatch())
        return {TextoParaReemplazo::Estado::SinWhere, {}};
    // The extra 1 skips the character after the word. SQL ending right at "where" puts desde one
    // past the size and gives SinTexto; a single blank after it makes desde equal to the size and
    // gives Listo with an empty text.
    const qsizetype desde = m.capturedEnd() + 1;
    if (desde > sql.size())
        return {TextoParaReemplazo::Estado::SinTexto, {}};
    return {TextoParaReemplazo::Estado::Listo, sql.mid(desde)};
}

QString tipoPropuesto(const QString& seleccion)
{
    // Both engines write dates between single quotes, as they write texts: a quoted
    // date is told from a quoted text by its shape. Stored texts of the old program
    // write dates between "#".
    static const QRegularExpression fechaEntreComillas(
        QStringLiteral("'\\s*(\\d{4}-\\d{1,2}-\\d{1,2}|\\d{1,2}[/-]\\d{1,2}[/-]\\d{2,4})([ T][\\d:]+)?\\s*'"));
    // Dates must be tested before texts, since a quoted date holds apostrophes too: '2024-01-31'
    // gives "Fecha", 'Lima' gives "Texto" and 15 gives "Numerico".
    if (seleccion.contains(QLatin1Char('#')) || fechaEntreComillas.match(seleccion).hasMatch())
        return QStringLiteral("Fecha");
    if (seleccion.contains(QLatin1Char('\'')))
        return QStringLiteral("Texto");
    return QStringLiteral("Numerico");
}

}  // namespace forrax::report_designer
