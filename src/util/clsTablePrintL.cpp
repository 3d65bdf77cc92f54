/*
 * Stores a table's texts, fonts, pictures and layout marks in flat lists, and splits the table
 * into pages when it is drawn. Each change of dimensions rebuilds the lists, so content has to be
 * written afterwards. DrawTable and Imprimir share one page loop, dibujar: it decides how many
 * rows and whether the footer fit, leaves the drawing to ImpresionTablaDibujo, and emits NewPage
 * between pages. The surface's CurrentY carries the vertical position between the loop, the
 * handlers and the caller.
 */
#include "util/clsTablePrintL.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QPainter>
#include <QPrinter>

#include "platform/base/AppError.h"
#include "platform/print/ImpresionHoja.h"
#include "platform/print/ImpresionTrabajo.h"
#include "util/ImpresionAjuste.h"
#include "util/ImpresionTablaDibujo.h"
#include "util/ImpresionVistaPrevia.h"

namespace forrax::util {

namespace {

constexpr double kAnchoInicial = 15;
// Room for the rounding of single-precision twips, so that rows that fill a page exactly still fit.
constexpr double kHolgura = 1e-6;

// Whole rows of the height that fit in the room, at most `maximo`; rows without
// height all fit.
int filasQueCaben(double disponible, double alto, int maximo)
{
    if (alto <= 0)
        return maximo;
    // A quotient of 3.9999995 counts as 4 rows. Negative room gives 0, and the upper bound applies
    // before the conversion, so a huge quotient cannot overflow the int.
    return int(std::clamp(std::floor(disponible / alto + kHolgura), 0.0, double(maximo)));
}

AppError valorNoValido()
{
    return AppError(AppError::kInvalidPropertyValue, QStringLiteral("Valor de propiedad no válido"));
}

AppError fueraDeIntervalo()
{
    return AppError(9, QStringLiteral("Subíndice fuera del intervalo"));
}

void comprobar(int index, int count)
{
    if (index < 0 || index >= count)
        throw fueraDeIntervalo();
}

// Writes one element of a row-by-row list, or every row and/or column for a negative index.
template <typename T>
void escribir(QVector<T>& lista, int filas, int cols, int fila, int col, const T& valor)
{
    // Only the upper bounds are tested, since a negative index stands for the whole row or column.
    // In a table of 5 rows and 2 columns, row -1 with column 1 writes elements 1, 3, 5, 7 and 9;
    // with no rows it writes nothing.
    if (fila >= filas || col >= cols)
        throw fueraDeIntervalo();
    for (int f = fila < 0 ? 0 : fila; f < (fila < 0 ? filas : fila + 1); ++f)
        for (int c = col < 0 ? 0 : col; c < (col < 0 ? cols : col + 1); ++c)
            lista[f * cols + c] = valor;
}

// Unlike escribir, reading needs one definite element, so negative indexes raise error 9. The
// reference points into the list and holds only until the list changes.
template <typename T>
const T& leer(const QVector<T>& lista, int filas, int cols, int fila, int col)
{
    comprobar(fila, filas);
    comprobar(col, cols);
    return lista[fila * cols + col];
}

// Keeps the surface's font across a drawing, also when the drawing fails.
class FuenteGuardada {
public:
    explicit FuenteGuardada(print::ImpresionHoja& hoja)
        : hoja_(hoja)
        , fuente_(hoja.Font())
    {
    }
    ~FuenteGuardada() { hoja_.setFont(fuente_); }
    FuenteGuardada(const FuenteGuardada&) = delete;
    FuenteGuardada& operator=(const FuenteGuardada&) = delete;

private:
    print::ImpresionHoja& hoja_;
    QFont fuente_;
};

}  // namespace

clsTablePrintL::clsTablePrintL(QObject* parent)
    : QObject(parent)
{
    recrear();
}

// Builds new lists instead of resizing the old ones: elements sit at row * columns + column, so
// after a change of columns old values would turn up in other cells. Widths, alignments and merge
// marks return to their defaults too, while the public settings such as margins stay.
void clsTablePrintL::recrear()
{
    const int celdas = rows_ * cols_;
    texts_ = QVector<QString>(celdas);
    fonts_ = QVector<std::optional<QFont>>(celdas);
    pictures_ = QVector<QPixmap>(celdas);
    headerTexts_ = QVector<QString>(headerRows_ * cols_);
    headerFonts_ = QVector<std::optional<QFont>>(headerRows_ * cols_);
    // The footer lists are kept whatever HasFooter says, so that turning the footer
    // on after the dimensions finds them.
    footerTexts_ = QVector<QString>(cols_);
    footerFonts_ = QVector<std::optional<QFont>>(cols_);
    colAlignment_ = QVector<int>(cols_, 0);
    colWidth_ = QVector<double>(cols_, kAnchoInicial);
    mergeCol_ = QVector<bool>(cols_, false);
    mergeRow_ = QVector<bool>(rows_, false);
    mergeHeaderCol_ = QVector<bool>(cols_, false);
    mergeHeaderRow_ = QVector<bool>(headerRows_, false);
}

void clsTablePrintL::setRows(int value)
{
    if (value < 0)
        throw valorNoValido();
    rows_ = value;
    recrear();
}

void clsTablePrintL::setCols(int value)
{
    if (value < 1)
        throw valorNoValido();
    cols_ = value;
    recrear();
}

void clsTablePrintL::setHeaderRows(int value)
{
    if (value < 1)
        throw valorNoValido();
    headerRows_ = value;
    recrear();
}

QString clsTablePrintL::TextMatrix(int row, int col) const
{
    return leer(texts_, rows_, cols_, row, col);
}

void clsTablePrintL::setTextMatrix(int row, int col, const QString& text)
{
    escribir(texts_, rows_, cols_, row, col, text);
}

QFont clsTablePrintL::FontMatrix(int row, int col) const
{
    // A cell without its own font answers the application's default font here, although drawing
    // and measuring use the surface's font for it.
    return leer(fonts_, rows_, cols_, row, col).value_or(QFont());
}

void clsTablePrintL::setFontMatrix(int row, int col, const QFont& font)
{
    escribir(fonts_, rows_, cols_, row, col, std::optional<QFont>(font));
}

QPixmap clsTablePrintL::PictureMatrix(int row, int col) const
{
    return leer(pictures_, rows_, cols_, row, col);
}

void clsTablePrintL::setPictureMatrix(int row, int col, const QPixmap& picture)
{
    escribir(pictures_, rows_, cols_, row, col, picture);
}

QString clsTablePrintL::HeaderText(int headerRow, int col) const
{
    return leer(headerTexts_, headerRows_, cols_, headerRow, col);
}

void clsTablePrintL::setHeaderText(int headerRow, int col, const QString& text)
{
    escribir(headerTexts_, headerRows_, cols_, headerRow, col, text);
}

QFont clsTablePrintL::HeaderFont(int headerRow, int col) const
{
    return leer(headerFonts_, headerRows_, cols_, headerRow, col).value_or(QFont());
}

void clsTablePrintL::setHeaderFont(int headerRow, int col, const QFont& font)
{
    escribir(headerFonts_, headerRows_, cols_, headerRow, col, std::optional<QFont>(font));
}

QString clsTablePrintL::FooterText(int col) const
{
    return leer(footerTexts_, 1, cols_, 0, col);
}

void clsTablePrintL::setFooterText(int col, const QString& text)
{
    // The footer is handled as a list of a single row, so the row is fixed at 0 and column -1
    // fills the whole footer. The per-column settings below use the same form.
    escribir(footerTexts_, 1, cols_, 0, col, text);
}

QFont clsTablePrintL::FooterFont(int col) const
{
    return leer(footerFonts_, 1, cols_, 0, col).value_or(QFont());
}

void clsTablePrintL::setFooterFont(int col, const QFont& font)
{
    escribir(footerFonts_, 1, cols_, 0, col, std::optional<QFont>(font));
}

int clsTablePrintL::ColAlignment(int col) const
{
    return leer(colAlignment_, 1, cols_, 0, col);
}

void clsTablePrintL::setColAlignment(int col, int alignment)
{
    escribir(colAlignment_, 1, cols_, 0, col, alignment);
}

double clsTablePrintL::ColWidth(int col) const
{
    return leer(colWidth_, 1, cols_, 0, col);
}

void clsTablePrintL::setColWidth(int col, double width)
{
    escribir(colWidth_, 1, cols_, 0, col, width);
}

bool clsTablePrintL::MergeCol(int col) const
{
    comprobar(col, cols_);
    return mergeCol_[col];
}

void clsTablePrintL::setMergeCol(int col, bool merge)
{
    comprobar(col, cols_);
    mergeCol_[col] = merge;
}

bool clsTablePrintL::MergeRow(int row) const
{
    comprobar(row, rows_);
    return mergeRow_[row];
}

void clsTablePrintL::setMergeRow(int row, bool merge)
{
    comprobar(row, rows_);
    mergeRow_[row] = merge;
}

bool clsTablePrintL::MergeHeaderCol(int col) const
{
    comprobar(col, cols_);
    return mergeHeaderCol_[col];
}

void clsTablePrintL::setMergeHeaderCol(int col, bool merge)
{
    comprobar(col, cols_);
    mergeHeaderCol_[col] = merge;
}

bool clsTablePrintL::MergeHeaderRow(int headerRow) const
{
    comprobar(headerRow, headerRows_);
    return mergeHeaderRow_[headerRow];
}

void clsTablePrintL::setMergeHeaderRow(int headerRow, bool merge)
{
    comprobar(headerRow, headerRows_);
    mergeHeaderRow_[headerRow] = merge;
}

// Looks only at the stored content, not at widths: the answer is how far a text may run, not how
// far it needs to. A picture in the starting cell does not stop its text from running on.
int clsTablePrintL::ColumnasLibres(int row, int col) const
{
    comprobar(row, rows_);
    comprobar(col, cols_);
    const auto libre = [this, row](int c) {
        const int i = row * cols_ + c;
        return !mergeCol_[c] && texts_[i].isEmpty() && pictures_[i].isNull();
    };
    int hasta = col + 1;
    // A value stays in its column: a number run on under the next caption reads as that
    // column's value.
    if (!mergeRow_[row] && !mergeCol_[col] && !textoEntero(texts_[row * cols_ + col]))
        while (hasta < cols_ && libre(hasta))
            ++hasta;
    // With text in column 1, columns 2 and 3 free and column 4 filled, hasta stops at 4 and the
    // answer is 3. It is at least 1, the cell's own column.
    return hasta - col;
}

QFont clsTablePrintL::fuente(const std::optional<QFont>& propia, const QFont& porOmision)
{
    return propia ? *propia : porOmision;
}

// Every body row gets the same height, that of the tallest cell in the whole table, and so do the
// header rows among themselves. Page breaks can then be computed by division, but one tall cell
// heightens all rows.
clsTablePrintL::Alturas clsTablePrintL::medirAlturas(const print::ImpresionHoja& hoja) const
{
    const QFont base = hoja.Font();
    Alturas a;
    // The minimums include the vertical offsets, so these come off before the comparison and go
    // back on at the end. With a minimum of 300 and an offset of 20 the start is 260: a text of
    // 240 ends at 300, one of 280 at 320.
    a.cuerpo = RowHeightMin - 2 * CellYOffset;
    a.encabezado = HeaderRowHeightMin - 2 * CellYOffset;
    a.pie = FooterRowHeightMin - 2 * CellYOffset;
    for (int c = 0; c < cols_; ++c) {
        for (int r = 0; r < rows_; ++r) {
            const int i = r * cols_ + c;
            a.cuerpo = std::max(a.cuerpo, hoja.TextHeight(texts_[i], fuente(fonts_[i], base)));
            if (ResizeCellsToPicHeight && !pictures_[i].isNull())
                a.cuerpo = std::max(a.cuerpo, print::altoTwips(pictures_[i]));
        }
        for (int h = 0; h < headerRows_; ++h) {
            const int i = h * cols_ + c;
            a.encabezado = std::max(a.encabezado, hoja.TextHeight(headerTexts_[i], fuente(headerFonts_[i], base)));
        }
        if (HasFooter)
            a.pie = std::max(a.pie, hoja.TextHeight(footerTexts_[c], fuente(footerFonts_[c], base)));
    }
    a.cuerpo += 2 * CellYOffset;
    a.encabezado += 2 * CellYOffset;
    // Without a footer the height must be exactly 0, because the page computations subtract and
    // add it. A footer that measures nothing gets no offsets either.
    if (!HasFooter)
        a.pie = 0;
    else if (a.pie > 0)
        a.pie += 2 * CellYOffset;
    return a;
}

int clsTablePrintL::CalcNumRowsPerPage(print::ImpresionHoja& objOutput, bool bWithHeader, std::optional<bool> bWithFooter)
{
    const Alturas a = medirAlturas(objOutput);
    // Counts a full page between the margins, whatever the current vertical position is.
    double disponible = objOutput.ScaleHeight() - MarginTop - MarginBottom;
    if (bWithHeader)
        disponible -= headerRows_ * a.encabezado;
    // Asking for a footer on a table that has none takes no room, as its height is then 0.
    if (bWithFooter.value_or(HasFooter))
        disponible -= a.pie;
    // Rows without height all fit, however many there are.
    return filasQueCaben(disponible, a.cuerpo, a.cuerpo > 0 ? std::numeric_limits<int>::max() : rows_);
}

void clsTablePrintL::DrawTable(print::ImpresionHoja& objOutput, int lRowToStart, int lStartPage)
{
    dibujar(objOutput, lRowToStart, lStartPage, false);
}

// Lays the rows out page after page. A page that follows a page break (or starts at
// the top margin) always draws something, the next row or the footer, even when it
// does not fit and is cut by the sheet: a row taller than a page would otherwise
// be put off from page to page for ever.
void clsTablePrintL::dibujar(print::ImpresionHoja& hoja, int desdeFila, int primeraPagina, bool hojasPropias)
{
    // Declared before the drawing helper and therefore destroyed after it, so the font is put back
    // last.
    FuenteGuardada guardada(hoja);
    ImpresionTablaDibujo dibujo(*this, hoja);
    const Alturas& a = dibujo.alturas();

    // Holds the last row already drawn, so a start at row 0 gives -1. A start past the end leaves
    // no rows, only the footer.
    int ultima = std::clamp(desdeFila, 0, rows_) - 1;
    int pagina = primeraPagina;
    bool pieHecho = !HasFooter;
    bool paginaNueva = hoja.CurrentY <= MarginTop;
    for (;;) {
        const int quedan = rows_ - 1 - ultima;
        // The count begins at the caller's number: a table started as page 2 gets no header unless
        // every page has one.
        const bool conEncabezado = PrintHeaderOnEveryPage || pagina == 1;
        double disponible = hoja.ScaleHeight() - hoja.CurrentY - MarginBottom;
        // On a page already in use, room for less than one row means going straight to the page
        // break, without drawing a header.
        if (paginaNueva || disponible + kHolgura >= a.cuerpo) {
            if (conEncabezado)
                disponible -= headerRows_ * a.encabezado;
            // With room for 1000, rows of 240, 4 rows left and a footer of 100, the 4 rows take
            // 960 and the footer waits for the next page.
            int filas = filasQueCaben(disponible, a.cuerpo, quedan);
            // The footer goes below the last row only when it fits there; otherwise it
            // opens the next page.
            bool conPie = !pieHecho && filas == quedan && filas * a.cuerpo + a.pie <= disponible + kHolgura;
            // Rows come first: the footer is forced onto the page only when no row remains,
            // otherwise one row is.
            if (paginaNueva && filas == 0 && !conPie) {
                if (quedan > 0)
                    filas = 1;
                else
                    conPie = !pieHecho;
            }

            double y = hoja.CurrentY;
            if (conEncabezado) {
                dibujo.encabezado(y);
                y += headerRows_ * a.encabezado;
            }
            // With no rows to draw, the last index is one below the first, an empty range.
            dibujo.cuerpo(ultima + 1, ultima + filas, y);
            y += filas * a.cuerpo;
            if (conPie) {
                dibujo.pie(y);
                y += a.pie;
                pieHecho = true;
            }
            hoja.CurrentY = y;
            ultima += filas;
        }
        if (ultima >= rows_ - 1 && pieHecho)
            break;

        bool margenPuesto = false;
        bool cancelar = false;
        // Kept so that, after the signal, a changed page number shows that a handler has started
        // the sheet.
        const int hojaAnterior = hoja.Page();
        // The handlers answer through the reference parameters, so they must run before emit
        // returns, as direct connections do. The row passed is 0-based, and -1 while none has been
        // drawn.
        emit NewPage(hoja, margenPuesto, cancelar, ultima);
        if (cancelar)
            break;
        // Only Imprimir starts sheets by itself; under DrawTable that is left to the handlers. The
        // vertical position is restored around the new sheet so that one placed by a handler
        // survives.
        if (hojasPropias && hoja.Page() == hojaAnterior) {
            const double y = hoja.CurrentY;
            hoja.NewPage();
            hoja.CurrentY = y;
        }
        if (!margenPuesto)
            hoja.CurrentY = MarginTop;
        ++pagina;
        paginaNueva = true;
    }
}

void clsTablePrintL::Imprimir(QPrinter& printer)
{
    print::ImpresionTrabajo trabajo(printer);
    print::ImpresionHoja hoja(trabajo.painter());
    // Starting at the top margin makes the loop treat the first sheet as a new page, which always
    // draws something.
    hoja.CurrentY = MarginTop;
    dibujar(hoja, 0, 1, true);
    // Reached only when the drawing returns normally; an exception on the way skips it.
    trabajo.terminar();
}

void clsTablePrintL::VistaPrevia(QWidget* parent)
{
    // The callback lays the table out again for each printer it receives, from the content at that
    // moment, and NewPage is emitted during those runs too. It uses this object, which must
    // outlive the calls.
    mostrarVistaPrevia(parent, QPageLayout::Portrait, [this](QPrinter& printer) { Imprimir(printer); });
}

}  // namespace forrax::util
