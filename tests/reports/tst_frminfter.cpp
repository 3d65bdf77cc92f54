#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>

#include "core/Globales.h"
#include "platform/chart/ChartView.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/ListaRegistros.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "reports/Frminfter.h"
#include "reports/GranjaInformes.h"
#include "reports/VistaPrescriptoReal.h"
#include "reports/CintaInformes.h"
#include "support/LocaleDePrueba.h"
#include "support/Pdf.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"
#include "support/TextosGrilla.h"
#include "util/tst_excel_lector.h"

using namespace forrax;
using namespace forrax::reports;

namespace {

const QDate k9(2026, 3, 9);
const QDate k10(2026, 3, 10);
const QDate k11(2026, 3, 11);

// The record of the grid whose recipe or feed reads `texto`, the first one.
const ui::Registro* registro(const ui::ReportGrid& grilla, const QString& receta, const QString& alimento = {})
{
    for (int i = 0; i < grilla.records().count(); ++i) {
        const ui::Registro* r = grilla.records().at(i);
        if (r->item(col_infter::Receta)->text() == receta
            && (alimento.isEmpty() || r->item(col_infter::Alimento)->text() == alimento))
            return r;
    }
    return nullptr;
}

// The shown kilograms, difference and percent of a record.
QStringList cifras(const ui::Registro* r)
{
    if (!r)
        return {QStringLiteral("no record")};
    QStringList t;
    for (int i = col_infter::Prescriptos; i <= col_infter::Porcentaje; ++i)
        t << r->item(i)->text();
    return t;
}

QStringList pie(const ui::ReportGrid& grilla)
{
    QStringList t;
    for (int i = 0; i < grilla.columnCount(); ++i)
        t << grilla.column(i)->footerText();
    return t;
}

// Lists the days from `desde` to `hasta`, day by day, as a user chooses them.
void listarPorDia(Frminfter& w, const QDate& desde, const QDate& hasta)
{
    w.DTdesde->setDate(desde);
    w.DThasta->setDate(hasta);
    QTest::mouseClick(w.ChFec, Qt::LeftButton);
    QTest::mouseClick(w.CmdVer, Qt::LeftButton);
}

QStringList valoresY(const chart::Series& s)
{
    QStringList t;
    for (const chart::Point& p : s.points)
        t << QString::number(p.y);
    return t;
}

}  // namespace

class TestFrminfter : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        test::abrirProgramaNuevo(datos_.path());
        test::granjaPrescriptaYLeida(core::conexion());
    }
    void cleanup() { core::globales().conexion.close(); }

    // Day by day: every day grouped with its total, the footer of the whole range, the
    // chart of the days.
    void porDia()
    {
        test::ScriptedDialogs dialogs;
        Frminfter w;
        w.Form_Load();
        QCOMPARE(w.CmbFiltro->count(), 2);
        QVERIFY(!w.Tabb->isTabEnabled(1));
        w.DTdesde->setDate(k9);
        w.DThasta->setDate(k11);
        QTest::mouseClick(w.ChFec, Qt::LeftButton);
        QVERIFY(w.Tabb->isTabEnabled(1));
        QVERIFY(w.Report->records().count() == 0);  // ticking does not load
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);

        QCOMPARE(w.Report->groupOrder().size(), 1);
        QCOMPARE(w.Report->groupOrder().first()->caption(), QStringLiteral("Fecha"));
        QCOMPARE(cifras(registro(*w.Report, "Engorde", "Maiz")), (QStringList{"500", "0", "-500", "-100,00"}));
        QCOMPARE(cifras(registro(*w.Report, "Destete")), (QStringList{"0", "80", "80", "0,00"}));
        const ui::Registro* dia10 = registro(*w.Report, QStringLiteral("TOTAL GRUPAL - 10/03/2026"));
        QCOMPARE(cifras(dia10), (QStringList{"1.734", "1.580", "-154", "-8,88"}));
        QVERIFY(dia10->item(col_infter::Prescriptos)->isBold());
        QVERIFY(registro(*w.Report, QStringLiteral("TOTAL GRUPAL - 09/03/2026")));
        QVERIFY(registro(*w.Report, QStringLiteral("TOTAL GRUPAL - 11/03/2026")));
        QCOMPARE(pie(*w.Report), (QStringList{"", "Consumo total", "", "3.968", "2.780", "-1.188", "-29,94"}));
        // The captions read as words, without the marks of a query's names.
        QCOMPARE(test::titulosDeColumnas(*w.Report),
                 (QStringList{"Fecha", "Receta", "Alimento", "Kilos Prescriptos", "Kilos Reales", "Diferencia", "% Diferencia"}));

        const chart::ChartDesign& grafico = w.Chart->design();
        QCOMPARE(grafico.labels, (QStringList{"09/03/2026", "10/03/2026", "11/03/2026"}));
        QCOMPARE(grafico.series.size(), 2);
        QCOMPARE(grafico.series[0].name, QStringLiteral("Kilos Prescriptos"));
        QCOMPARE(valoresY(grafico.series[0]), (QStringList{"500", "1734", "1734"}));
        QCOMPARE(valoresY(grafico.series[1]), (QStringList{"0", "1580", "1200"}));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Over the range: one row per recipe and feed, grouped by recipe, no group totals
    // (the rows already sum their days), not even when the user groups by another column;
    // the chart's tab goes when the box is unticked.
    void sobreElRango()
    {
        test::ScriptedDialogs dialogs;
        Frminfter w;
        w.Form_Load();
        w.cargarDia(k10);
        w.Tabb->setCurrentIndex(1);
        QTest::mouseClick(w.ChFec, Qt::LeftButton);
        QVERIFY(!w.Tabb->isTabEnabled(1));
        QCOMPARE(w.Tabb->currentIndex(), 0);
        w.DTdesde->setDate(k9);
        w.DThasta->setDate(k11);
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QVERIFY(!w.Report->findColumn(QStringLiteral("Fecha")));
        QCOMPARE(w.Report->groupOrder().first()->caption(), QStringLiteral("Receta"));
        QCOMPARE(cifras(registro(*w.Report, "Engorde", "Maiz")), (QStringList{"2.968", "2.700", "-268", "-9,03"}));
        QCOMPARE(w.Report->records().count(), 4);
        for (int i = 0; i < w.Report->records().count(); ++i)
            QVERIFY(!w.Report->records().at(i)->isGroupTotal());
        QCOMPARE(pie(*w.Report), (QStringList{"Consumo total", "", "3.968", "2.780", "-1.188", "-29,94"}));
        w.Report->groupBy(w.Report->findColumn(QStringLiteral("Alimento")));
        QVERIFY(!w.Report->groupTotalsTimer()->isActive());  // no totals to come
        QCOMPARE(w.Report->records().count(), 4);

        // A recipe chosen from the list loads at once.
        w.CmbFiltro->setCurrentIndex(w.CmbFiltro->findText(QStringLiteral("Recria")));
        emit w.CmbFiltro->textActivated(QStringLiteral("Recria"));
        QCOMPARE(cifras(registro(*w.Report, "Recria", "Heno")), (QStringList{"600", "0", "-600", "-100,00"}));
        QVERIFY(!registro(*w.Report, "Engorde", "Maiz"));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // The user groups by any column: each group gets its total.
    void agruparPorOtraColumna()
    {
        Frminfter w;
        w.Form_Load();
        listarPorDia(w, k9, k11);
        w.Report->clearGroupOrder();
        w.Report->groupBy(w.Report->findColumn(QStringLiteral("Alimento")));
        QTRY_VERIFY(registro(*w.Report, QStringLiteral("TOTAL GRUPAL - Maiz")));
        QCOMPARE(cifras(registro(*w.Report, QStringLiteral("TOTAL GRUPAL - Maiz"))),
                 (QStringList{"2.968", "2.700", "-268", "-9,03"}));
        QVERIFY(!registro(*w.Report, QStringLiteral("TOTAL GRUPAL - 10/03/2026")));
    }

    // The start screen's drill: one day, by day, one total and one point per series.
    void unDia()
    {
        Frminfter w;
        w.Form_Load();
        w.cargarDia(k10);
        QVERIFY(w.ChFec->isChecked());
        QVERIFY(w.Tabb->isTabEnabled(1));
        QCOMPARE(w.DTdesde->date(), k10);
        QCOMPARE(cifras(registro(*w.Report, QStringLiteral("TOTAL GRUPAL - 10/03/2026"))),
                 (QStringList{"1.734", "1.580", "-154", "-8,88"}));
        QCOMPARE(valoresY(w.Chart->design().series[1]), QStringList{"1580"});
    }

    // A plan made and sent by the program, with a feed of a fixed quantity per head, drilled
    // into from the start screen: the feeds keep their kilograms, the day's total and its
    // point prescribe the trip's, as the start screen's chart and the missing trips do.
    void unDiaDeUnPlanConUnAlimentoFijo_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("maiz");
        QTest::addColumn<QStringList>("total");
        QTest::newRow("es_AR") << "es_AR" << QStringList{"1.568", "1.500", "-68", "-4,34"}
                               << QStringList{"1.584", "1.500", "-84", "-5,30"};
        QTest::newRow("C") << "C" << QStringList{"1,568", "1,500", "-68", "-4.34"}
                           << QStringList{"1,584", "1,500", "-84", "-5.30"};
    }
    void unDiaDeUnPlanConUnAlimentoFijo()
    {
        QFETCH(QString, locale);
        const test::LocaleDePrueba enEsteLocale(locale);
        const QDate dia(2026, 3, 20);
        test::granjaPlaneadaYEnviada(core::conexion(), dia);
        Frminfter w;
        w.Form_Load();
        w.cargarDia(dia);
        QTEST(cifras(registro(*w.Report, "Engorde", "Maiz")), "maiz");
        QCOMPARE(cifras(registro(*w.Report, "Engorde", "Mineral")).first(), QStringLiteral("10"));
        QTEST(cifras(registro(*w.Report, QStringLiteral("TOTAL GRUPAL - 20/03/2026"))), "total");
        QCOMPARE(pie(*w.Report).mid(3), cifras(registro(*w.Report, QStringLiteral("TOTAL GRUPAL - 20/03/2026"))));
        QCOMPARE(valoresY(w.Chart->design().series[0]), QStringList{"1584"});
    }

    // The grid prints with its header and footers, the chart on a landscape sheet, and
    // the grid exports as numbers.
    void imprimirYExportar()
    {
        test::ScriptedDialogs dialogs;
        Frminfter w;
        w.Form_Load();
        w.cargarDia(k10);

        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(datos_.filePath(QStringLiteral("infter.pdf")));
        w.Imprimir(printer);
        const QString pagina = test::textoPdf(printer.outputFileName());
        for (const char* t : {"Recetas Ofrecidas Totalizadas Prescriptas VS Real - Desde: 10/03/2026 Hasta: 10/03/2026",
                              "Consumo total", "1.734", "-8,88", "TOTAL GRUPAL - 10/03/2026", "Destete"})
            QVERIFY2(pagina.contains(QString::fromUtf8(t)), qPrintable(QString::fromUtf8(t) + " in " + pagina));

        w.Tabb->setCurrentIndex(1);
        const QString pdf = datos_.filePath(QStringLiteral("grafico.pdf"));
        test::imprimirVistaPreviaEn(pdf);
        QTest::mouseClick(w.CmdImprimir, Qt::LeftButton);
        const QVector<test::PalabraPdf> palabras = test::palabrasPdf(pdf);
        QStringList textos;
        for (const test::PalabraPdf& p : palabras)
            textos << p.texto;
        for (const char* t : {"Comparativo", "Escala", "Reales", "10/03/2026"})
            QVERIFY2(textos.contains(QString::fromUtf8(t)), qPrintable(textos.join(QLatin1Char(' '))));
        QVERIFY(!textos.contains(QStringLiteral("Consumo")));
        QVERIFY(palabras.first().anchoPagina > 700);

        w.Tabb->setCurrentIndex(0);
        dialogs.queuePath(datos_.filePath(QStringLiteral("infter.xls")));
        QTest::mouseClick(w.CmdExportar, Qt::LeftButton);
        const test::LibroLeido libro(datos_.filePath(QStringLiteral("infter.xlsx")));
        QVERIFY2(libro.error.isEmpty(), qPrintable(libro.error));
        QStringList celdas;
        for (const QString& r : libro.referencias())
            celdas << libro.celda(r);
        QVERIFY2(celdas.contains(QStringLiteral("s:KILOS PRESCRIPTOS")), qPrintable(celdas.join(' ')));
        QVERIFY2(celdas.contains(QStringLiteral("n:1234")), qPrintable(celdas.join(' ')));
        QVERIFY2(celdas.contains(QStringLiteral("s:TOTAL GRUPAL - 10/03/2026")) && celdas.contains(QStringLiteral("n:-154")), qPrintable(celdas.join(' ')));
    }

    // The window opens on the days of the latest trips: a first "Cargar" shows them.
    void abreEnLosUltimosViajes()
    {
        test::ScriptedDialogs dialogs;
        Frminfter w;
        w.Form_Load();
        QCOMPARE(w.DTdesde->date(), QDate(2026, 3, 5));
        QCOMPARE(w.DThasta->date(), k11);
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        // 8 and 9 March under prescription 5, 10 and 11 under 9
        QCOMPARE(cifras(registro(*w.Report, "Engorde", "Maiz")), (QStringList{"3.468", "2.700", "-768", "-22,15"}));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // A range without trips says so, instead of every prescribed feed as missed.
    void rangoSinViajes()
    {
        test::ScriptedDialogs dialogs;
        Frminfter w;
        w.Form_Load();
        listarPorDia(w, k9, k9);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.lastText(), QStringLiteral("No hay viajes en el rango elegido"));
        QCOMPARE(w.Report->records().count(), 0);
        QVERIFY(w.Chart->design().series.isEmpty());
    }

    // The ribbon's entry opens the window over the main window with the week up to the
    // latest day with trips and the recipes sent, nothing loaded.
    void desdeLaCinta()
    {
        test::ScriptedDialogs dialogs;
        QVERIFY(test::abrirDesdeLaCinta<Frminfter>(QStringLiteral("comppres"), [](Frminfter& w) {
            QCOMPARE(w.DTdesde->date(), QDate(2026, 3, 5));
            QCOMPARE(w.DThasta->date(), k11);
            QCOMPARE(w.CmbFiltro->itemText(1), QStringLiteral("Recria"));
            QCOMPARE(w.Report->records().count(), 0);
        }));
    }

private:
    QTemporaryDir datos_;
};

QTEST_MAIN(TestFrminfter)
#include "tst_frminfter.moc"
