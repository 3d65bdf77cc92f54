/*
 * Tracks the most decimals the numbers of each column use and writes totals to match. The
 * constructor fixes the column types, anotar raises the count of each plain column row by row, and
 * total reads those counts. A total asked for before the rows are noted may therefore show too few
 * decimals.
 */
#include "report_runner/GrillaResultado.h"

#include <algorithm>
#include <cmath>

#include <QLocale>

#include "core/Formato.h"
#include "platform/base/TiposNumericos.h"

namespace forrax::report_runner {

namespace {

constexpr int kDecimalesTotal = 2;

// The decimals a number shows written in full without trailing zeros, at most two.
int decimalesDe(double n)
{
    // The shortest text that reads back as the same double: 0.1 gives one decimal, not its binary
    // tail, and 2.345 gives three, capped to two.
    const QString texto = QString::number(n, 'f', QLocale::FloatingPointShortest);
    const qsizetype punto = texto.indexOf(QLatin1Char('.'));
    return punto < 0 ? 0 : int(std::min<qsizetype>(kDecimalesTotal, texto.size() - punto - 1));
}

}  // namespace

FormatoResultado::FormatoResultado(const std::vector<ColumnaReporte>& columnas)
{
    for (const ColumnaReporte& c : columnas) {
        tipos_.push_back(c.tipo);
        decimales_.push_back(c.tipo == TipoColumna::Ecuacion ? kDecimalesTotal : 0);
    }
}

std::vector<std::optional<QString>> FormatoResultado::anotar(const QVector<QVariant>& fila)
{
    std::vector<std::optional<QString>> textos(size_t(fila.size()));
    for (int c = 0; c < int(fila.size()) && c < int(tipos_.size()); ++c) {
        const QVariant& valor = fila[c];
        if (!esTipoNumerico(valor.metaType().id()))
            continue;
        if (tipos_[size_t(c)] == TipoColumna::Ecuacion)
            textos[size_t(c)] = core::formatoNumero(valor.toDouble(), kDecimalesTotal);
        else
            decimales_[size_t(c)] = std::max(decimales_[size_t(c)], decimalesDe(valor.toDouble()));
    }
    return textos;
}

QString FormatoResultado::total(int columna, double valor) const
{
    // Rounding first keeps binary noise out of the count: 0.1 + 0.2 sums to 0.30000000000000004,
    // which would ask for two decimals, while 0.3 asks for one.
    const double redondo = std::round(valor * 100) / 100;
    const int suyos = columna >= 0 && columna < int(decimales_.size()) ? decimales_[size_t(columna)] : kDecimalesTotal;
    return core::formatoNumero(valor, std::max(suyos, decimalesDe(redondo)));
}

}  // namespace forrax::report_runner
