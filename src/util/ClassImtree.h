#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QPrinter;

namespace forrax::ui {
class Registro;
class ReportGrid;
}  // namespace forrax::ui

namespace forrax::print {
class ImpresionHoja;
}  // namespace forrax::print

namespace forrax::util {

// Prints the records of a grid, a tree of records, as an indented outline: up to
// two centred title lines, then one line per record (its text in the grid's tree
// column, or its first item), each level 200 twips further right, optionally joined
// by connector lines, with date, time and page number at the foot of every page.
//
// PrintStyle 1 prints from the first record through every record; 2 the focused
// record and its descendants. ConnectorStyle 1 draws connector lines, 2 indents
// without lines, any other value prints every line at the left edge. Font sizes of
// 0 print as 8.
class ClassImtree : public QObject {
    Q_OBJECT
public:
    explicit ClassImtree(QObject* parent = nullptr);

    QPointer<ui::ReportGrid> tvwToPrint;
    int PrintStyle = 0;
    int ConnectorStyle = 0;
    QString Title;  // not printed when empty
    QString SecondTitle;
    qint16 TitleFontSize = 0;
    qint16 SecondTitleFontSize = 0;
    bool TitleFontBold = false;
    bool SecondTitleFontBold = false;
    qint16 FontSize = 0;
    bool FontBold = false;
    bool PrintFooter = false;

    // Prints the tree on the printer and ends the job. Raises error 91 before the job
    // begins when there is no record to start from, and the printer's failures (the
    // job is then discarded).
    void PrintTvw(QPrinter& printer);

signals:
    void ProcessingTreeView();
    void SendingToPrinter();
    void PrintJobComplete();

private:
    struct Linea;
    ui::Registro* nodoInicial() const;
    QString texto(const ui::Registro& nodo) const;
    void titulo(print::ImpresionHoja& hoja, const QString& texto, qint16 tamano, bool negrita);
    void hijos(print::ImpresionHoja& hoja, const ui::Registro& padre, double sangria);
    // Prints one record's line, with its connector when it has an indentation;
    // `hermano` is where the connector of the previous sibling ended, and is moved
    // to where this one ends.
    void linea(print::ImpresionHoja& hoja, const ui::Registro& nodo, double sangria, Linea* hermano);
    void pie(print::ImpresionHoja& hoja);
    double limite(const print::ImpresionHoja& hoja) const;
};

}  // namespace forrax::util
