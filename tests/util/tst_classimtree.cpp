#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include "platform/base/AppError.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/ListaRegistros.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "support/Pdf.h"
#include "util/ClassImtree.h"

using namespace forrax;
using forrax::util::ClassImtree;

namespace {

constexpr double kPuntosPorTwip = 1.0 / 20;

// Two fields with their lots and herds, names of one word each:
// Norte (Lote1 (RodeoA, RodeoB), Lote2), Sur (Lote9).
struct Arbol {
    Arbol()
    {
        grilla.addColumn(0, QStringLiteral("Nombre"), 100);
        ui::Registro* norte = agregar(grilla.records(), QStringLiteral("Norte"));
        ui::Registro* lote1 = agregar(norte->children(), QStringLiteral("Lote1"));
        agregar(lote1->children(), QStringLiteral("RodeoA"));
        agregar(lote1->children(), QStringLiteral("RodeoB"));
        agregar(norte->children(), QStringLiteral("Lote2"));
        ui::Registro* sur = agregar(grilla.records(), QStringLiteral("Sur"));
        agregar(sur->children(), QStringLiteral("Lote9"));
        norte->setExpanded(true);
        grilla.populate();
    }
    static ui::Registro* agregar(ui::ListaRegistros& lista, const QString& nombre)
    {
        ui::Registro* r = lista.add();
        r->addItem(nombre);
        return r;
    }
    void enfocar(const QString& nombre)
    {
        for (int i = 0; i < grilla.rowCount(); ++i)
            if (grilla.row(i)->record()->item(0)->text() == nombre)
                grilla.setFocusedRow(grilla.row(i));
    }
    ui::ReportGrid grilla;
};

struct Impresora {
    Impresora()
        : printer(QPrinter::HighResolution)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(carpeta.filePath(QStringLiteral("arbol.pdf")));
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    }
    QVector<test::PalabraPdf> palabras() const { return test::palabrasPdf(printer.outputFileName()); }
    QTemporaryDir carpeta;
    QPrinter printer;
};

QStringList textos(const QVector<test::PalabraPdf>& palabras)
{
    QStringList t;
    for (const test::PalabraPdf& p : palabras)
        t.append(p.texto);
    return t;
}

test::PalabraPdf palabra(const QVector<test::PalabraPdf>& palabras, const QString& texto)
{
    for (const test::PalabraPdf& p : palabras)
        if (p.texto == texto)
            return p;
    return {};
}

}  // namespace

class TestClassImtree : public QObject {
    Q_OBJECT
private slots:
    void nodesPrintInOrderIndentedByLevel_data()
    {
        QTest::addColumn<int>("estilo");
        QTest::addColumn<int>("conectores");
        QTest::addColumn<QStringList>("nodos");
        QTest::addColumn<QList<double>>("sangrias");  // in twips from the first node's left edge
        const QStringList todos = { "Norte", "Lote1", "RodeoA", "RodeoB", "Lote2", "Sur", "Lote9" };
        QTest::newRow("whole tree, connector lines")
            << 1 << 1 << todos << QList<double> { 0, 300, 500, 500, 300, 0, 300 };
        QTest::newRow("whole tree, indented only")
            << 1 << 2 << todos << QList<double> { 0, 300, 500, 500, 300, 0, 300 };
        QTest::newRow("whole tree, no indentation") << 1 << 0 << todos << QList<double> { 0, 0, 0, 0, 0, 0, 0 };
        QTest::newRow("focused record and its descendants")
            << 2 << 1 << QStringList { "Lote1", "RodeoA", "RodeoB" } << QList<double> { 0, 300, 300 };
    }
    void nodesPrintInOrderIndentedByLevel()
    {
        QFETCH(int, estilo);
        QFETCH(int, conectores);
        QFETCH(QStringList, nodos);
        QFETCH(QList<double>, sangrias);
        Arbol arbol;
        arbol.enfocar(QStringLiteral("Lote1"));
        ClassImtree impresion;
        impresion.tvwToPrint = &arbol.grilla;
        impresion.PrintStyle = estilo;
        impresion.ConnectorStyle = conectores;
        impresion.FontSize = 10;
        Impresora impresora;
        impresion.PrintTvw(impresora.printer);

        const QVector<test::PalabraPdf> palabras = impresora.palabras();
        QCOMPARE(textos(palabras), nodos);
        for (int i = 1; i < palabras.size(); ++i) {
            QVERIFY(palabras[i].caja.top() > palabras[i - 1].caja.top());
            QVERIFY2(qAbs(palabras[i].caja.left() - palabras[0].caja.left() - sangrias[i] * kPuntosPorTwip) < 1,
                qPrintable(palabras[i].texto));
        }
    }

    void titlesAreCentredAndFollowedByTwoEmptyLines()
    {
        Arbol arbol;
        ClassImtree impresion;
        impresion.tvwToPrint = &arbol.grilla;
        impresion.PrintStyle = 1;
        impresion.Title = QStringLiteral("Campos");
        impresion.TitleFontSize = 16;
        impresion.TitleFontBold = true;
        Impresora impresora;
        impresion.PrintTvw(impresora.printer);
        const QVector<test::PalabraPdf> palabras = impresora.palabras();
        QCOMPARE(textos(palabras).first(), QStringLiteral("Campos"));
        const test::PalabraPdf titulo = palabras.first();
        const QRectF pagina = impresora.printer.pageLayout().paintRect(QPageLayout::Point);
        QVERIFY(qAbs(titulo.caja.center().x() - pagina.center().x()) < 2);
        const test::PalabraPdf norte = palabra(palabras, QStringLiteral("Norte"));
        const double linea = norte.caja.height();
        QVERIFY(norte.caja.top() - titulo.caja.bottom() > 2 * linea);

        // Without titles the first record opens the page.
        impresion.Title.clear();
        Impresora sinTitulo;
        impresion.PrintTvw(sinTitulo.printer);
        QVERIFY(palabra(sinTitulo.palabras(), QStringLiteral("Norte")).caja.top() < pagina.top() + linea);
    }

    // Each page gets its footer once, below every record line of the page.
    void everyPageGetsItsFooterBelowTheRecords_data()
    {
        QTest::addColumn<int>("registros");
        QTest::newRow("one page") << 5;
        QTest::newRow("several pages") << 300;
    }
    void everyPageGetsItsFooterBelowTheRecords()
    {
        QFETCH(int, registros);
        ui::ReportGrid grilla;
        grilla.addColumn(0, QStringLiteral("Nombre"), 100);
        ui::Registro* raiz = grilla.records().add();
        raiz->addItem(QStringLiteral("Campo"));
        for (int i = 0; i < registros; ++i)
            raiz->children().add()->addItem(QStringLiteral("Lote%1").arg(i));
        ClassImtree impresion;
        impresion.tvwToPrint = &grilla;
        impresion.PrintStyle = 1;
        impresion.ConnectorStyle = 1;
        impresion.PrintFooter = true;
        Impresora impresora;
        impresion.PrintTvw(impresora.printer);

        const QVector<test::PalabraPdf> palabras = impresora.palabras();
        const int paginas = palabras.last().pagina;
        QCOMPARE(paginas > 1, registros > 100);
        for (int p = 1; p <= paginas; ++p) {
            double pie = -1;
            double ultimoRegistro = 0;
            int pies = 0;
            for (int i = 0; i + 1 < palabras.size(); ++i) {
                const test::PalabraPdf& w = palabras[i];
                if (w.pagina != p)
                    continue;
                if (w.texto == QStringLiteral("-Page") && palabras[i + 1].texto == QStringLiteral("%1-").arg(p)) {
                    ++pies;
                    pie = w.caja.top();
                } else if (w.texto.startsWith(QStringLiteral("Lote"))) {
                    ultimoRegistro = qMax(ultimoRegistro, w.caja.bottom());
                }
            }
            QCOMPARE(pies, 1);
            QVERIFY(ultimoRegistro < pie);
        }
        QCOMPARE(textos(palabras).count(QStringLiteral("Lote%1").arg(registros - 1)), 1);
    }

    void theEventsTellTheProgress()
    {
        Arbol arbol;
        ClassImtree impresion;
        impresion.tvwToPrint = &arbol.grilla;
        impresion.PrintStyle = 1;
        QStringList eventos;
        connect(&impresion, &ClassImtree::ProcessingTreeView, this, [&] { eventos << "ProcessingTreeView"; });
        connect(&impresion, &ClassImtree::SendingToPrinter, this, [&] { eventos << "SendingToPrinter"; });
        connect(&impresion, &ClassImtree::PrintJobComplete, this, [&] { eventos << "PrintJobComplete"; });
        Impresora impresora;
        impresion.PrintTvw(impresora.printer);
        QCOMPARE(eventos, (QStringList { "ProcessingTreeView", "SendingToPrinter", "PrintJobComplete" }));
    }

    // Nothing to start from fails before a document is begun.
    void withoutAStartRecordNothingIsPrinted_data()
    {
        QTest::addColumn<int>("estilo");
        QTest::addColumn<bool>("vacio");
        QTest::newRow("unknown style") << 3 << false;
        QTest::newRow("empty tree") << 1 << true;
        QTest::newRow("nothing focused") << 2 << false;
    }
    void withoutAStartRecordNothingIsPrinted()
    {
        QFETCH(int, estilo);
        QFETCH(bool, vacio);
        Arbol arbol;
        if (vacio)
            arbol.grilla.clearRecords();
        ClassImtree impresion;
        impresion.tvwToPrint = &arbol.grilla;
        impresion.PrintStyle = estilo;
        Impresora impresora;
        try {
            impresion.PrintTvw(impresora.printer);
            QFAIL("printed without a start record");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), 91);
        }
        QVERIFY(!QFile::exists(impresora.printer.outputFileName()));
    }
};

QTEST_MAIN(TestClassImtree)
#include "tst_classimtree.moc"
