/*
 * Drives the operators' bonus window as a user would: amounts typed, range set, CmdVer clicked,
 * and then the grid, the chart, the printed page and the exported workbook read back. Before each
 * test, init opens a new program in a temporary folder, seeds it and leaves a window loaded with
 * amounts and a range but not yet calculated. CmdVer also stores the amounts in that folder, where
 * a later window finds them. With the seeded trips Perez earns 165 and Gomez 0, and most
 * expectations derive from that. The number format is a setting of the whole program, so cleanup
 * puts it back.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/Formato.h"
#include "core/Globales.h"
#include "platform/db/Conexion.h"
#include "platform/chart/ChartView.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "reports/FrmBonif.h"
#include "reports/GrillaBonificacion.h"
#include "support/DialogoExcel.h"
#include "support/Granja.h"
#include "support/GranjaBonificacion.h"
#include "support/Pdf.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"

using namespace forrax;
using reports::FrmBonif;
namespace col = reports::col_bonificacion;

namespace {

// Each operator's heading and the bonus his group adds up to: "OPERARIO: Perez Juan=165,00".
QStringList bonos(const ui::ReportGrid& g)
{
    QStringList l;
    // Relies on the grid's order: a group's heading comes before its total, because the total is
    // appended to the last caption collected. Detail rows are skipped, and a folded group shows no
    // total.
    for (int i = 0; i < g.rowCount(); ++i) {
        const ui::Fila* f = g.row(i);
        if (f->isGroupRow())
            l << f->groupCaption();
        else if (f->record()->isGroupTotal())
            l.last() += QLatin1Char('=') + f->record()->item(col::Precio)->text();
    }
    return l;
}

// The rows of one operator and kind: "Bien|1|33,33%|$ 100,00".
QStringList filas(const ui::ReportGrid& g, const QString& operario, const QString& tipo)
{
    QStringList l;
    // Goes through the records instead of the shown rows, so group headings do not appear.
    for (int i = 0; i < g.records().count(); ++i) {
        const ui::Registro* r = g.records().at(i);
        // Totals are dropped first, before their operator and kind are compared.
        if (r->isGroupTotal() || r->item(col::Operario)->text() != operario || r->item(col::Tipo)->text() != tipo)
            continue;
        l << QStringList{r->item(col::Descripcion)->text(), r->item(col::Cantidad)->text(),
                         r->item(col::Proporcion)->text(), r->item(col::Precio)->text()}
                 .join(QLatin1Char('|'));
    }
    return l;
}

}  // namespace

class TestFrmBonif : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // A new folder for each test, so amounts stored by one are not found by the next.
        datos_ = std::make_unique<QTemporaryDir>();
        test::abrirProgramaNuevo(datos_->path());
        test::GranjaBonificacion granja(core::conexion());
        w_ = std::make_unique<FrmBonif>();
        // Form_Load has to follow the seeding, as it fills the operator list and picks the opening
        // range from the database. The dates below come after it because it sets its own.
        w_->Form_Load();
        w_->DTdesde->setDate(QDate(2026, 3, 10));
        w_->DThasta->setDate(QDate(2026, 3, 11));
        // The unloads' Mal stays blank on purpose: an empty box counts as 0 and is not rejected,
        // unlike text that is no number.
        const std::pair<QLineEdit*, const char*> importes[] = {{w_->TxtBienC, "100"}, {w_->TxtRegC, "50"},
                                                               {w_->TxtMalC, "0"},    {w_->TxtBienD, "10"},
                                                               {w_->TxtRegD, "5"},    {w_->TxtMalD, ""}};
        for (const auto& [caja, texto] : importes)
            caja->setText(QString::fromLatin1(texto));
    }
    void cleanup()
    {
        // The window goes while its folder still exists; the next init replaces the folder.
        w_.reset();
        // Undoes the locale that cargarCon may have set, which would otherwise change the number
        // texts of the following test.
        core::fijarLocalePrograma(QLocale(QStringLiteral("es_AR")));
    }

    void cargar()
    {
        FrmBonif& w = *w_;
        QCOMPARE(w.CmbOperario->itemText(0), QStringLiteral("Todos"));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        // One of each grade in both kinds: loads 100 + 50 + 0 and unloads 10 + 5 + 0 make 165. The
        // operator without trips is still listed, at 0.
        QCOMPARE(bonos(*w.Report), (QStringList{QStringLiteral("OPERARIO: Gomez Juan=$ 0,00"),
                                                QStringLiteral("OPERARIO: Perez Juan=$ 165,00")}));
        // The shares are taken over the three graded loads, 1 of 3 each, and not over the 2 trips.
        QCOMPARE(filas(*w.Report, QStringLiteral("Perez Juan"), QStringLiteral("Cargas")),
                 (QStringList{QStringLiteral("2 Viajes|2|100,00%|"), QStringLiteral("Bien|1|33,33%|$ 100,00"),
                              QStringLiteral("Regular|1|33,33%|$ 50,00"), QStringLiteral("Mal|1|33,33%|$ 0,00")}));
        // An operator with no trip: 0 trips and no share of nothing.
        QCOMPARE(filas(*w.Report, QStringLiteral("Gomez Juan"), QStringLiteral("Descargas")).first(),
                 QStringLiteral("0 Viajes|0|0,00%|"));

        // The amounts are there the next time the window opens.
        FrmBonif otra;
        // Reads what the click on CmdVer stored. The boxes are refilled in the program's format,
        // so the "100" typed in init returns as "100,00".
        otra.Form_Load();
        QCOMPARE(otra.TxtBienC->text(), QStringLiteral("100,00"));
        QCOMPARE(otra.TxtRegD->text(), QStringLiteral("5,00"));
    }

    // A pair of bars per operator: what his loads and his unloads earn; printed on its page.
    void grafico()
    {
        FrmBonif& w = *w_;
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        const chart::ChartDesign& design = w.Chart->design();
        QCOMPARE(design.labels, (QStringList{QStringLiteral("Gomez Juan"), QStringLiteral("Perez Juan")}));
        QCOMPARE(design.series.size(), 2);
        // The points follow the order of the labels, so index 1 is Perez: 100 + 50 + 0 for his
        // loads here, and 10 + 5 + 0 for his unloads in the second series.
        QCOMPARE(design.series[0].points[1].y, 150.0);
        QCOMPARE(design.series[1].points[1].y, 15.0);
        QCOMPARE(design.series[0].points[0].y, 0.0);

        const QString pagina = test::textoPdf(imprimirGrafico()).simplified();
        QVERIFY2(pagina.contains(QStringLiteral("Perez Juan")), qPrintable(pagina));
        // The page must carry the operators' names without this text; the whole page is shown when
        // the check fails.
        QVERIFY2(!pagina.contains(QStringLiteral("CARGA/DESCARGA")), qPrintable(pagina));
    }

    void unOperario()
    {
        FrmBonif& w = *w_;
        w.CmbOperario->setCurrentIndex(w.CmbOperario->findText(QStringLiteral("Perez Juan")));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        // Choosing an operator removes the other's group altogether instead of leaving it at 0.
        QCOMPARE(bonos(*w.Report), QStringList{QStringLiteral("OPERARIO: Perez Juan=$ 165,00")});
    }

    // The window opens on the week that ends on the latest day with trips, as the start screen.
    void opensOnTheWeekOfTheLatestTrips()
    {
        // A window of its own, because init has already overwritten the dates of the shared one.
        FrmBonif w;
        w.Form_Load();
        QCOMPARE(w.DThasta->date(), QDate(2026, 3, 20));
        // Six days before the last one, so the range covers seven days with both ends counted.
        QCOMPARE(w.DTdesde->date(), QDate(2026, 3, 14));
    }

    // A range without trips says so and lists no operator at 0.
    void aRangeWithoutTrips()
    {
        test::ScriptedDialogs dialogs;
        FrmBonif& w = *w_;
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        // The grid has to be full first; otherwise the 0 rows checked below would not show that
        // the earlier result was cleared.
        QVERIFY(w.Report->rowCount() > 0);
        w.DTdesde->setDate(QDate(2026, 2, 1));
        w.DThasta->setDate(QDate(2026, 2, 28));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("No hay viajes en el rango elegido"));
        QCOMPARE(w.Report->rowCount(), 0);
        QVERIFY(w.Chart->design().series.isEmpty());
    }

    // Two operators of one name are two entries of the list and two groups, each with his own
    // bonus, told apart by id.
    void operatorsOfOneNameStayApart()
    {
        db::Conexion& c = core::conexion();
        // Same surname and name as the seeded operator; the nick is what the next queries use to
        // find each one's id.
        c.execute(QStringLiteral("INSERT INTO usuario (apellido, nombre, nick, operario) VALUES ('Perez', 'Juan', 'Perez2', -1)"));
        const qint64 otro = c.scalar(QStringLiteral("SELECT id FROM usuario WHERE nick = 'Perez2'")).toLongLong();
        const qint64 perez = c.scalar(QStringLiteral("SELECT id FROM usuario WHERE nick = 'Perez'")).toLongLong();
        const qint64 maiz = c.scalar(QStringLiteral("SELECT id FROM alimentos WHERE descripcion = 'Maiz'")).toLongLong();
        // One load inside the range, by the new operator. It earns a single Bien, the 100 expected
        // in his group.
        test::Granja(c).lecturaViaje({.id = 4, .fecha = QDate(2026, 3, 10), .cargas = {{maiz, 500, 500, otro}}});
        FrmBonif otra;
        otra.Form_Load();
        QCOMPARE(otra.CmbOperario->itemText(3), QStringLiteral("Perez Juan (%1)").arg(otro));
        FrmBonif& w = *w_;
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(bonos(*w.Report),
                 (QStringList{QStringLiteral("OPERARIO: Gomez Juan=$ 0,00"),
                              QStringLiteral("OPERARIO: Perez Juan (%1)=$ 165,00").arg(perez),
                              QStringLiteral("OPERARIO: Perez Juan (%1)=$ 100,00").arg(otro)}));
        QCOMPARE(w.Chart->design().labels.size(), 3);
    }

    // The printout says what it was worked out with, its totals read as its rows, a
    // negative amount with its sign first, in the program's numbers.
    void thePrintoutShowsTheRangeAndTheAmounts_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("textos");
        // Only the loads' Mal differs from init: 100 + 50 - 1090 + 15 = -925. The blank Mal of the
        // unloads is printed as $ 0,00.
        QTest::newRow("es_AR") << "es_AR"
                               << QStringList{"Desde: 10/03/2026 Hasta: 11/03/2026", "Bien $ 100,00", "Regular $ 50,00",
                                              "Mal -$ 1.090,00", "Bien $ 10,00", "Regular $ 5,00", "Mal $ 0,00",
                                              "TOTAL GENERAL -$ 925,00"};
        QTest::newRow("C") << "C"
                           << QStringList{"Desde: 10/03/2026 Hasta: 11/03/2026", "Bien $ 100.00", "Regular $ 50.00",
                                          "Mal -$ 1,090.00", "Bien $ 10.00", "Regular $ 5.00", "Mal $ 0.00",
                                          "TOTAL GENERAL -$ 925.00"};
    }
    void thePrintoutShowsTheRangeAndTheAmounts()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, textos);
        // The amounts carry no separators, so they read the same under either locale and just the
        // output differs.
        FrmBonif& w = cargarCon(locale, w_->TxtMalC, QStringLiteral("-1090"));
        // Perez is the last group, and the minus sign stands before the currency sign, in the grid
        // as on paper.
        QCOMPARE(bonos(*w.Report).last(), QStringLiteral("OPERARIO: Perez Juan=-$ 925") +
                                              (locale == QLatin1String("C") ? QStringLiteral(".00") : QStringLiteral(",00")));
        const QString pdf = datos_->filePath(QStringLiteral("bonificacion.pdf"));
        // Arranged before the click, so that the output of CmdImprimir lands in this file.
        test::imprimirVistaPreviaEn(pdf);
        QTest::mouseClick(w.CmdImprimir, Qt::LeftButton);
        const QString pagina = test::textoPdf(pdf).simplified();
        for (const QString& texto : textos)
            QVERIFY2(pagina.contains(texto), qPrintable(texto + QStringLiteral(" in ") + pagina));
        // No two words of the page may overlap; the offending ones are listed on failure.
        QVERIFY2(test::palabrasEncimadas(test::palabrasPdf(pdf)).isEmpty(),
                 qPrintable(test::palabrasEncimadas(test::palabrasPdf(pdf)).join(QLatin1Char(' '))));
    }

    // The chart's scale writes its amounts as the grid does.
    void theChartsScaleFollowsTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("marca");
        QTest::newRow("es_AR") << "es_AR" << "100.000,00";
        QTest::newRow("C") << "C" << "100,000.00";
    }
    void theChartsScaleFollowsTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, marca);
        // Large enough for the scale to have a mark at one hundred thousand, where both the
        // grouping and the decimal sign show.
        cargarCon(locale, w_->TxtBienC, QStringLiteral("150000"));
        QStringList palabras;
        // Collected word by word so that the mark must match a whole word, not part of a longer
        // number.
        for (const test::PalabraPdf& p : test::palabrasPdf(imprimirGrafico()))
            palabras << p.texto;
        QVERIFY2(palabras.contains(marca), qPrintable(palabras.join(QLatin1Char(' '))));
    }

    void importeQueNoEsNumero()
    {
        test::ScriptedDialogs dialogs;
        FrmBonif& w = *w_;
        w.TxtMalD->setText(QStringLiteral("diez"));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("El importe ingresado no es un numero: diez"));
        // The failed click leaves the grid empty. The stored amount checked next is the loads'
        // Bien, which holds a valid 100: one bad box keeps all of them from being stored.
        QCOMPARE(w.Report->rowCount(), 0);
        // Nothing typed was kept.
        QCOMPARE(reports::leerImportes(datos_->path()).cargas.bien, 0.0);
    }

    void expandir()
    {
        FrmBonif& w = *w_;
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QVERIFY(w.Report->rowCount() > 2);
        QTest::mouseClick(w.ChExp, Qt::LeftButton);
        // Folded, just the two operators' headings remain; the totals are hidden along with the
        // detail. The second click brings them back.
        QCOMPARE(w.Report->rowCount(), 2);
        QTest::mouseClick(w.ChExp, Qt::LeftButton);
        QVERIFY(w.Report->rowCount() > 2);
    }

    void exportarEImprimir()
    {
        test::ScriptedDialogs dialogs;
        FrmBonif& w = *w_;
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QTemporaryDir elegida;
        const QString archivo = elegida.filePath(QStringLiteral("Bonos de marzo.xlsx"));
        test::exportarComoElija(dialogs, w.CmdExportar, QStringLiteral("Bonificacion.xlsx"), archivo);
        QCOMPARE(dialogs.lastText(), QStringLiteral(" Datos exportados en ") + archivo);
        QVERIFY(QFileInfo::exists(archivo));
        // The pattern covers both .xls and .xlsx: the workbook goes to the chosen place and leaves
        // no copy in the program's folder.
        QCOMPARE(QDir(datos_->path()).entryList({QStringLiteral("Bonificacion.xls*")}), QStringList());

        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(datos_->filePath(QStringLiteral("bonificacion.pdf")));
        // Prints straight to the PDF printer, without going through CmdImprimir and its preview.
        w.Imprimir(printer);
        const QString pagina = test::textoPdf(printer.outputFileName()).simplified();
        for (const QString& texto : {QStringLiteral("Bonificacion Operarios"), QStringLiteral("Perez Juan"),
                                     QStringLiteral("2 Viajes"), QStringLiteral("165,00")})
            QVERIFY2(pagina.contains(texto), qPrintable(texto + QStringLiteral(" in ") + pagina));
    }

private:
    // The window loaded with the program's numbers in `locale` and `importe` typed in `caja`.
    FrmBonif& cargarCon(const QString& locale, QLineEdit* caja, const QString& importe)
    {
        // The locale comes first, since the click reads the typed amounts and writes the results
        // in it.
        core::fijarLocalePrograma(QLocale(locale));
        caja->setText(importe);
        QTest::mouseClick(w_->CmdVer, Qt::LeftButton);
        return *w_;
    }

    // The chart in front of the shown window, printed on its page: the PDF file.
    QString imprimirGrafico()
    {
        w_->resize(1000, 700);
        w_->show();
        // If the window is never exposed the path is empty, and the caller's check of the page
        // then has no text to find.
        if (!QTest::qWaitForWindowExposed(w_.get()))
            return {};
        // Imprimir is called with the chart as the current tab; exportarEImprimir leaves the tabs
        // alone and gets the grid.
        w_->Tabb->setCurrentWidget(w_->Chart);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(datos_->filePath(QStringLiteral("grafico.pdf")));
        w_->Imprimir(printer);
        return printer.outputFileName();
    }

    std::unique_ptr<QTemporaryDir> datos_;
    // Declared after the folder and so destroyed before it.
    std::unique_ptr<FrmBonif> w_;
};

QTEST_MAIN(TestFrmBonif)
#include "tst_frmbonif.moc"
