#include "util/ImpresionAjuste.h"

#include <algorithm>
#include <numeric>

#include <QFont>
#include <QRegularExpression>
#include <QStringList>

#include "platform/base/RepartoAnchos.h"
#include "platform/print/ImpresionHoja.h"
#include "util/clsTablePrintL.h"

namespace forrax::util {

namespace {

constexpr double kTamanoMinimo = 4;
constexpr double kPaso = 0.5;
// Room for the rounding of column edges to whole device units.
constexpr double kHolguraPixeles = 2;
// A text this much wider than its room (in twips) still fits: widths shared out to the
// last hair differ from the measures they were made of by the rounding of their sums.
constexpr double kHolguraTexto = 1;

double suma(const QVector<double>& valores)
{
    return std::accumulate(valores.begin(), valores.end(), 0.0);
}

QStringList palabras(const QString& texto)
{
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    return texto.split(blancos, Qt::SkipEmptyParts);
}

double palabraMasAncha(const print::ImpresionHoja& hoja, const QString& texto, const QFont& fuente)
{
    double ancho = 0;
    for (const QString& palabra : palabras(texto))
        ancho = std::max(ancho, hoja.TextWidth(palabra, fuente));
    return ancho;
}

// What a column takes beside its text: the cell offsets on both sides.
double bordes(const clsTablePrintL& tabla, const print::ImpresionHoja& hoja)
{
    return 2 * tabla.CellXOffset + hoja.aTwipsX(kHolguraPixeles);
}

// A body text that runs on over the empty cells after it, or a row merged across
// the table, takes its room from those cells and asks none of its own column.
bool ocupaSuColumna(const clsTablePrintL& t, int fila, int col)
{
    return !t.MergeRow(fila) && t.ColumnasLibres(fila, col) == 1;
}

// The width each column needs so that nothing in it is cut: its numbers and dates
// whole, and the widest word of its other texts, headers and footer (a name then
// breaks between its words).
QVector<double> minimos(const clsTablePrintL& t, const print::ImpresionHoja& hoja)
{
    QVector<double> m(t.Cols(), 0);
    for (int c = 0; c < t.Cols(); ++c) {
        for (int h = 0; h < t.HeaderRows(); ++h)
            m[c] = std::max(m[c], palabraMasAncha(hoja, t.HeaderText(h, c), t.HeaderFont(h, c)));
        for (int r = 0; r < t.rows(); ++r) {
            if (!ocupaSuColumna(t, r, c))
                continue;
            const QString& texto = t.TextMatrix(r, c);
            m[c] = std::max(m[c], textoEntero(texto) ? hoja.TextWidth(texto, t.FontMatrix(r, c))
                                                     : palabraMasAncha(hoja, texto, t.FontMatrix(r, c)));
        }
        if (t.HasFooter)
            m[c] = std::max(m[c], palabraMasAncha(hoja, t.FooterText(c), t.FooterFont(c)));
        m[c] += bordes(t, hoja);
    }
    return m;
}

// The width each column needs to show every text of it on one line.
QVector<double> enUnaLinea(const clsTablePrintL& t, const print::ImpresionHoja& hoja)
{
    QVector<double> m(t.Cols(), 0);
    for (int c = 0; c < t.Cols(); ++c) {
        for (int h = 0; h < t.HeaderRows(); ++h)
            m[c] = std::max(m[c], hoja.TextWidth(t.HeaderText(h, c), t.HeaderFont(h, c)));
        for (int r = 0; r < t.rows(); ++r)
            if (ocupaSuColumna(t, r, c))
                m[c] = std::max(m[c], hoja.TextWidth(t.TextMatrix(r, c), t.FontMatrix(r, c)));
        if (t.HasFooter)
            m[c] = std::max(m[c], hoja.TextWidth(t.FooterText(c), t.FooterFont(c)));
        m[c] += bordes(t, hoja);
    }
    return m;
}

// The room above the minimums goes first to the texts that would take more than one
// line: where the width holds them all, every column gets its one-line width; where
// it does not, each column gets the same share of what it lacks, and fewer lines.
QVector<double> haciaUnaLinea(const QVector<double>& minimos, const QVector<double>& unaLinea, double ancho)
{
    QVector<double> faltan(minimos.size(), 0);
    for (int c = 0; c < minimos.size(); ++c)
        faltan[c] = std::max(0.0, unaLinea[c] - minimos[c]);
    const double sobra = ancho - suma(minimos);
    const double falta = suma(faltan);
    if (sobra <= 0 || falta <= 0)
        return minimos;
    const double parte = std::min(1.0, sobra / falta);
    QVector<double> m(minimos);
    for (int c = 0; c < m.size(); ++c)
        m[c] += faltan[c] * parte;
    return m;
}

double tamanoMayor(const clsTablePrintL& t)
{
    double mayor = 0;
    for (int c = 0; c < t.Cols(); ++c) {
        for (int h = 0; h < t.HeaderRows(); ++h)
            mayor = std::max(mayor, t.HeaderFont(h, c).pointSizeF());
        for (int r = 0; r < t.rows(); ++r)
            mayor = std::max(mayor, t.FontMatrix(r, c).pointSizeF());
    }
    return mayor;
}

QFont menor(QFont fuente)
{
    fuente.setPointSizeF(std::max(kTamanoMinimo, fuente.pointSizeF() - kPaso));
    return fuente;
}

void reducirFuentes(clsTablePrintL& t)
{
    for (int c = 0; c < t.Cols(); ++c) {
        for (int h = 0; h < t.HeaderRows(); ++h)
            t.setHeaderFont(h, c, menor(t.HeaderFont(h, c)));
        for (int r = 0; r < t.rows(); ++r)
            t.setFontMatrix(r, c, menor(t.FontMatrix(r, c)));
        t.setFooterFont(c, menor(t.FooterFont(c)));
    }
}

// A word wider than the room, cut into pieces that each fit.
QStringList trozos(const print::ImpresionHoja& hoja, const QString& palabra, const QFont& fuente, double ancho)
{
    QStringList partes{QString()};
    for (const QChar letra : palabra) {
        if (!partes.last().isEmpty() && hoja.TextWidth(partes.last() + letra, fuente) > ancho + kHolguraTexto)
            partes.append(QString());
        partes.last() += letra;
    }
    return partes;
}

// A text on as many lines as the room needs, broken between words (and inside a word
// only when the word alone is wider than the room): nothing of it is lost. Numbers
// and dates, which the column's width already holds, are never broken.
QString partirEnLineas(const print::ImpresionHoja& hoja, const QString& texto, const QFont& fuente, double ancho)
{
    if (textoEntero(texto) || hoja.TextWidth(texto, fuente) <= ancho + kHolguraTexto)
        return texto;
    QStringList lineas;
    for (const QString& original : print::ImpresionHoja::lineas(texto)) {
        const int desde = int(lineas.size());
        for (const QString& palabra : palabras(original)) {
            const QString junto = lineas.size() == desde ? palabra : lineas.last() + QLatin1Char(' ') + palabra;
            if (lineas.size() > desde && hoja.TextWidth(junto, fuente) <= ancho + kHolguraTexto) {
                lineas.last() = junto;
                continue;
            }
            const QStringList partes = trozos(hoja, palabra, fuente, ancho);
            lineas.append(partes);
        }
        if (lineas.size() == desde)
            lineas.append(QString());
    }
    return lineas.join(QLatin1Char('\n'));
}

// The width of the columns a cell's text may take, less the cell's offsets.
double anchoLibre(const clsTablePrintL& t, const print::ImpresionHoja& hoja, int fila, int col)
{
    double ancho = -bordes(t, hoja);
    const int libres = t.ColumnasLibres(fila, col);
    for (int c = col; c < col + libres; ++c)
        ancho += t.ColWidth(c);
    return ancho;
}

void ajustarTextos(clsTablePrintL& t, const print::ImpresionHoja& hoja)
{
    for (int c = 0; c < t.Cols(); ++c) {
        const double ancho = t.ColWidth(c) - bordes(t, hoja);
        for (int h = 0; h < t.HeaderRows(); ++h)
            t.setHeaderText(h, c, partirEnLineas(hoja, t.HeaderText(h, c), t.HeaderFont(h, c), ancho));
        for (int r = 0; r < t.rows(); ++r)
            if (!t.MergeRow(r))
                t.setTextMatrix(
                    r, c, partirEnLineas(hoja, t.TextMatrix(r, c), t.FontMatrix(r, c), anchoLibre(t, hoja, r, c)));
        if (t.HasFooter)
            t.setFooterText(c, partirEnLineas(hoja, t.FooterText(c), t.FooterFont(c), ancho));
    }
}

}  // namespace

bool textoEntero(const QString& texto)
{
    // A check box may precede the value; a currency sign, a sign or a bracket open it,
    // a percent sign or a bracket close it.
    static const QRegularExpression valor(QStringLiteral("^[\\s\\x{2610}\\x{2611}$(+-]*\\d[\\d.,/:\\s-]*[%)]?\\s*$"));
    return valor.match(texto).hasMatch();
}

double anchoMinimo(const clsTablePrintL& tabla, const print::ImpresionHoja& hoja)
{
    return suma(minimos(tabla, hoja));
}

void ajustarTabla(
    clsTablePrintL& tabla, const QVector<double>& proporciones, double ancho, bool llenar, const print::ImpresionHoja& hoja)
{
    QVector<double> m = minimos(tabla, hoja);
    while (suma(m) > ancho && tamanoMayor(tabla) > kTamanoMinimo) {
        reducirFuentes(tabla);
        m = minimos(tabla, hoja);
    }
    m = haciaUnaLinea(m, enUnaLinea(tabla, hoja), ancho);
    double objetivo = ancho;
    if (!llenar) {
        double propio = 0;
        for (int c = 0; c < m.size(); ++c)
            propio += std::max(proporciones.value(c), m[c]);
        objetivo = std::min(ancho, propio);
    }
    const QVector<double> anchos = repartirAnchos(proporciones, m, objetivo);
    for (int c = 0; c < anchos.size(); ++c)
        tabla.setColWidth(c, anchos[c]);
    ajustarTextos(tabla, hoja);
}

}  // namespace forrax::util
