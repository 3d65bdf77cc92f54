#pragma once

#include <optional>

#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QVector>

class QPrinter;
class QWidget;

namespace forrax::print {
class ImpresionHoja;
}  // namespace forrax::print

namespace forrax::util {

// The table printer: a table of text cells, with optional pictures, drawn page
// after page on a surface in twips. The caller sets the dimensions first (which
// clears every content list), then the content and settings, places the surface's
// current vertical position and calls DrawTable. Between pages it raises NewPage so
// that its owner can start a new sheet.
//
// Column alignments are 0 left, 1 centre, 2 right. Writing a content list with a
// negative index writes every row (or column); the merge lists take single indices.
class clsTablePrintL : public QObject {
    Q_OBJECT
public:
    explicit clsTablePrintL(QObject* parent = nullptr);

    // Dimensions; a value out of range raises error 380 and changes nothing.
    int rows() const { return rows_; }
    void setRows(int value);  // 0 and up
    int Cols() const { return cols_; }
    void setCols(int value);  // 1 and up
    int HeaderRows() const { return headerRows_; }
    void setHeaderRows(int value);  // 1 and up

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    QFont FontMatrix(int row, int col) const;
    void setFontMatrix(int row, int col, const QFont& font);
    QPixmap PictureMatrix(int row, int col) const;
    void setPictureMatrix(int row, int col, const QPixmap& picture);
    QString HeaderText(int headerRow, int col) const;
    void setHeaderText(int headerRow, int col, const QString& text);
    QFont HeaderFont(int headerRow, int col) const;
    void setHeaderFont(int headerRow, int col, const QFont& font);
    QString FooterText(int col) const;
    void setFooterText(int col, const QString& text);
    QFont FooterFont(int col) const;
    void setFooterFont(int col, const QFont& font);
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    double ColWidth(int col) const;
    void setColWidth(int col, double width);
    QFont ColFont(int col) const { return FontMatrix(0, col); }
    void setColFont(int col, const QFont& font) { setFontMatrix(-1, col, font); }
    bool MergeCol(int col) const;
    void setMergeCol(int col, bool merge);
    bool MergeRow(int row) const;
    void setMergeRow(int row, bool merge);
    bool MergeHeaderCol(int col) const;
    void setMergeHeaderCol(int col, bool merge);
    bool MergeHeaderRow(int headerRow) const;
    void setMergeHeaderRow(int headerRow, bool merge);
    // How many columns, from `col` on, a body cell's text may take: its own and, in a
    // row not merged across, the empty cells after it (no text, no picture, no merge
    // down), which a longer text runs into as on a worksheet instead of being cut. A
    // number or a date takes its own column only.
    int ColumnasLibres(int row, int col) const;

    // Table-wide settings, in twips where they are lengths. A cell without a font of
    // its own uses the surface's font at the start of the drawing.
    double MarginTop = 0;
    double MarginBottom = 0;
    double MarginLeft = 0;
    double CellXOffset = 0;
    double CellYOffset = 0;
    int LineThickness = 1;  // pen widths in device units
    int HeaderLineThickness = 1;
    int FooterLineThickness = 1;
    bool HasFooter = true;
    bool PrintHeaderOnEveryPage = false;
    bool CenterMergedHeader = false;
    double RowHeightMin = 0;
    double HeaderRowHeightMin = 0;
    double FooterRowHeightMin = 0;
    bool ResizeCellsToPicHeight = false;

    // The body rows that fit on one page of the surface.
    int CalcNumRowsPerPage(print::ImpresionHoja& objOutput, bool bWithHeader, std::optional<bool> bWithFooter = {});

    // Draws the table from the surface's current vertical position, from body row
    // lRowToStart on, the first page counting as lStartPage. On return the current
    // vertical position lies below what was drawn on the last page, and the surface
    // has its own font back.
    void DrawTable(print::ImpresionHoja& objOutput, int lRowToStart, int lStartPage);

    // The table alone on a printer, each sheet from MarginTop: a sheet the NewPage
    // handlers do not start is started here. Raises the printer's failures.
    void Imprimir(QPrinter& printer);
    // The same in a print preview window, from which the user prints.
    void VistaPrevia(QWidget* parent);

    struct Alturas {
        double cuerpo = 0;
        double encabezado = 0;
        double pie = 0;
    };
    // The heights of a body row, a header row and the footer row on the surface.
    Alturas medirAlturas(const print::ImpresionHoja& objOutput) const;

signals:
    // Raised between pages while rows (or the footer) remain. The handler starts a
    // new sheet when the surface needs one; it sets TopMarginAlreadySet when it has
    // placed the current vertical position itself, and bCancel to stop drawing.
    void NewPage(forrax::print::ImpresionHoja& objOutput, bool& TopMarginAlreadySet, bool& bCancel,
                 int lLastPrintedRow);

private:
    friend class ImpresionTablaDibujo;

    void recrear();
    void dibujar(print::ImpresionHoja& hoja, int desdeFila, int primeraPagina, bool hojasPropias);
    static QFont fuente(const std::optional<QFont>& propia, const QFont& porOmision);

    int rows_ = 5;
    int cols_ = 2;
    int headerRows_ = 1;

    QVector<QString> texts_;  // row by row
    QVector<std::optional<QFont>> fonts_;
    QVector<QPixmap> pictures_;
    QVector<QString> headerTexts_;
    QVector<std::optional<QFont>> headerFonts_;
    QVector<QString> footerTexts_;
    QVector<std::optional<QFont>> footerFonts_;
    QVector<int> colAlignment_;
    QVector<double> colWidth_;
    QVector<bool> mergeCol_;
    QVector<bool> mergeRow_;
    QVector<bool> mergeHeaderCol_;
    QVector<bool> mergeHeaderRow_;
};

// The table printer's second name, under which page settings listen to it.
using clsTablePrint = clsTablePrintL;

}  // namespace forrax::util
