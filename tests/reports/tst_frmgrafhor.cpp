/*
 * Drives the feeding-times window through its own widgets and checks what comes out in the grid,
 * the chart, printed PDFs and an exported workbook. Each test starts on a freshly opened program
 * holding the fixture's herds and unloads, sets a date range, picks herds and reads results back
 * as plain strings through the helpers at the top. The herd comparison runs as a modal window, so
 * the steps inside it are queued on a timer before the click that opens it. The program's
 * connection is shared global state, opened and closed around each test.
 */
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/Globales.h"
#include "platform/chart/ChartView.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "reports/FrmAuditHora.h"
#include "reports/FrmGrafHor.h"
#include "reports/GranjaInformes.h"
#include "reports/CintaInformes.h"
#include "support/Granja.h"
#include "support/LecturaVentana.h"
#include "support/PantallaDePrueba.h"
#include "support/Pdf.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"
#include "util/tst_excel_lector.h"

using namespace forrax;
using namespace forrax::reports;

namespace {

// Both ends count: this range covers three days, so the chart has three labels and its x values
// run from 0 (10 March) to 2 (12 March).
const QDate k10(2026, 3, 10);
const QDate k12(2026, 3, 12);

// The grid's rows as "Fecha Viaje Hora".
QStringList filas(const ui::ReportGrid& grilla)
{
    QStringList t;
    // Group rows are headings and are skipped before record() is read. Totals are not filtered out
    // here, which lets unRodeo look for "TOTAL" in this result.
    for (const auto& f : grilla.rows())
        if (!f->isGroupRow())
            t << QStringLiteral("%1 %2 %3").arg(f->record()->item(0)->text(), f->record()->item(1)->text(),
                                                 f->record()->item(2)->text());
    return t;
}

// Each series as "name: day place=minutes ...".
QStringList series(const chart::ChartDesign& design)
{
    // x is the day's position in the range and y the minutes since midnight, so an unload at 07:30
    // on the first day reads "0=450" (7 * 60 + 30).
    QStringList t;
    for (const chart::Series& s : design.series) {
        QString texto = s.name + QLatin1Char(':');
        for (const chart::Point& p : s.points)
            texto += QStringLiteral(" %1=%2").arg(p.x).arg(p.y);
        t << texto;
    }
    return t;
}

// Setting the index from code does not emit textActivated, which Qt keeps for a user's choice, so
// it is emitted by hand; without it the window would not react. A text missing from the list gives
// index -1 and clears the selection.
void elegir(QComboBox* lista, const QString& texto)
{
    lista->setCurrentIndex(lista->findText(texto));
    emit lista->textActivated(texto);
}

}  // namespace

class TestFrmGrafHor : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function. The program must be opened first, because the
    // fixture is written through the connection that opening it sets up.
    void init()
    {
        test::abrirProgramaNuevo(datos_.path());
        test::granjaDeHorarios(core::conexion());
    }
    // Closes the connection after each test, failed ones included, so the next init can open a new
    // program in the same folder.
    void cleanup() { core::globales().conexion.close(); }

    // A herd chosen from the list: a row per unload, a series per place in the day,
    // the times of day as minutes, no point where a day has no such unload.
    void unRodeo()
    {
        test::ScriptedDialogs dialogs;
        FrmGrafHor w;
        w.Form_Load();
        QCOMPARE(w.CmbFiltro->count(), 2);
        // The default range hangs on today's date, so the tests that use the fixture's March
        // unloads must set both dates themselves.
        QCOMPARE(w.DTdesde->date(), QDate::currentDate().addDays(-15));
        w.DTdesde->setDate(k10);
        w.DThasta->setDate(k12);
        // Choosing a herd is enough to load grid and chart; CmdVer is not clicked here.
        elegir(w.CmbFiltro, QStringLiteral("Lote 4"));
        QCOMPARE(filas(*w.Report), (QStringList{"10/03/2026 Viaje 1 0730", "10/03/2026 Viaje 2 1405",
                                                "11/03/2026 Viaje 1 0810"}));
        const chart::ChartDesign& design = w.Chart->design();
        QCOMPARE(design.title, QStringLiteral("Horarios de Alimentacion - Lote 4 - Desde: 10/03/2026 Hasta: 12/03/2026"));
        QCOMPARE(design.labels, (QStringList{"10/03/2026", "11/03/2026", "12/03/2026"}));
        // 14:05 is 14 * 60 + 5 = 845 and 08:10 is 490. "Viaje 2" stops at day 0, since 11 March
        // has one unload and the gap is left out rather than drawn as zero.
        QCOMPARE(series(design), (QStringList{"Viaje 1: 0=450 1=490", "Viaje 2: 0=845"}));
        QVERIFY(design.series[0].marker != design.series[1].marker);

        // Twelve unloads in a day: every one charted.
        elegir(w.CmbFiltro, QStringLiteral("Lote 6"));
        QCOMPARE(w.Chart->design().series.size(), 12);
        // The twelfth unload falls on 12 March (x = 2) at 17:00, 17 * 60 = 1020.
        QCOMPARE(series(w.Chart->design()).last(), QStringLiteral("Viaje 12: 2=1020"));
        QVERIFY(dialogs.shown.isEmpty());

        // A grouping by the user adds no totals: times do not add up.
        w.Report->groupBy(w.Report->findColumn(QStringLiteral("Fecha")));
        // Group totals are driven by a timer of the grid, so the event loop gets a turn before the
        // rows are rebuilt and searched.
        QTest::qWait(0);
        w.Report->populate();
        QVERIFY(!filas(*w.Report).join(' ').contains(QStringLiteral("TOTAL")));
    }

    // A herd without unloads, or none chosen: an empty grid and a chart without series.
    void sinDescargas()
    {
        FrmGrafHor w;
        w.Form_Load();
        w.DTdesde->setDate(k10);
        w.DThasta->setDate(k10);
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QVERIFY(filas(*w.Report).isEmpty());
        QVERIFY(w.Chart->design().series.isEmpty());
        // Labels come from the range and not from the unloads: one day gives one label even with
        // nothing to chart.
        QCOMPARE(w.Chart->design().labels.size(), 1);
    }

    void imprimirYExportar()
    {
        FrmGrafHor w;
        w.Form_Load();
        w.DTdesde->setDate(k10);
        w.DThasta->setDate(k12);
        elegir(w.CmbFiltro, QStringLiteral("Lote 4"));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(datos_.filePath(QStringLiteral("horarios.pdf")));
        w.Imprimir(printer);
        const QString pagina = test::textoPdf(printer.outputFileName());
        for (const char* t : {"Grafico de Horarios - Desde: 10/03/2026 Hasta: 12/03/2026", "Viaje 2", "1405"})
            QVERIFY2(pagina.contains(QString::fromUtf8(t)), qPrintable(QString::fromUtf8(t) + " in " + pagina));
        // Imprimir prints the tab in front, so the same call now yields the chart.
        w.Tabb->setCurrentIndex(1);
        printer.setOutputFileName(datos_.filePath(QStringLiteral("grafico.pdf")));
        w.Imprimir(printer);
        const QString grafico = test::textoPdf(printer.outputFileName());
        for (const char* t : {"Horarios de Alimentacion - Lote 4", "Dias", "Viaje 1", "Viaje 2"})
            QVERIFY2(grafico.contains(QString::fromUtf8(t)), qPrintable(QString::fromUtf8(t) + " in " + grafico));
        QVERIFY(!grafico.contains(QStringLiteral("1405")));  // not the grid

        // The grid exports with every time as a time.
        test::ScriptedDialogs dialogs;
        w.Tabb->setCurrentIndex(0);
        // The answer must be queued before the click that asks for a path. The name given ends in
        // .xls, yet the workbook is read back as .xlsx.
        dialogs.queuePath(datos_.filePath(QStringLiteral("Horarios.xls")));
        QTest::mouseClick(w.CmdExportar, Qt::LeftButton);
        const test::LibroLeido libro(datos_.filePath(QStringLiteral("Horarios.xlsx")));
        QVERIFY2(libro.error.isEmpty(), qPrintable(libro.error));
        QStringList celdas;
        for (const QString& r : libro.referencias())
            celdas << libro.celda(r);
        // The prefix tells the cell's type: s for text, t for a time, d for a date. The grid's
        // "0730" must arrive as the time 07:30:00.
        for (const char* t : {"s:VIAJE", "s:Viaje 2", "t:07:30:00", "t:14:05:00", "d:2026-03-11"})
            QVERIFY2(celdas.contains(QString::fromUtf8(t)), qPrintable(celdas.join(' ')));
    }

    // Several herds on one chart, one series each in its own colour; "Todos..." adds
    // none; past ten herds the user is told and the first ten are charted.
    void variosRodeos()
    {
        test::ScriptedDialogs dialogs;
        FrmGrafHor grafico;
        grafico.DTdesde->setDate(k10);
        grafico.DThasta->setDate(k12);
        // A failed QVERIFY inside the lambda leaves only the lambda, and a lambda that never runs
        // fails nothing; this flag proves that the window was found.
        bool abierta = false;
        // Queued before the click on CmdRodeos, which does not return until the comparison closes.
        // The lambda runs inside that window's event loop and must close it, or the test would
        // hang.
        QTimer::singleShot(0, [&] {
            auto* w = grafico.findChild<FrmAuditHora*>();
            QVERIFY(w);
            abierta = true;
            QCOMPARE(w->DTdesde->date(), k10);
            QCOMPARE(w->CmbRodeos->item(0)->text(), QStringLiteral("Todos..."));
            for (int i = 0; i < w->CmbRodeos->count(); ++i)
                w->CmbRodeos->item(i)->setSelected(true);
            QTest::mouseClick(w->CmdVer, Qt::LeftButton);
            // Here a herd's unloads share one series, so Lote 4 has two points on day 0: 450 and
            // 845.
            QCOMPARE(series(w->Chart->design()), (QStringList{"Lote 4: 0=450 0=845 1=490",
                                                            "Lote 6: 0=540 2=360 2=420 2=480 2=540 2=600 2=660 2=720 "
                                                            "2=780 2=840 2=900 2=960 2=1020"}));
            QVERIFY(w->Chart->design().series[0].color != w->Chart->design().series[1].color);
            QVERIFY(dialogs.shown.isEmpty());
            w->close();
        });
        QTest::mouseClick(grafico.CmdRodeos, Qt::LeftButton);
        QVERIFY(abierta);

        test::Granja g(core::conexion());
        // Ten more herds join Lote 4 and Lote 6, which also have unloads on 10 March. That makes
        // twelve, and the first ten end at Rodeo 17.
        for (int i = 10; i < 20; ++i) {
            g.rodeo({.id = QString::number(i), .descripcion = QStringLiteral("Rodeo %1").arg(i)});
            g.lecturaViaje({.fecha = k10, .descargas = {{.rodeo = i, .hora = QTime(10, 0)}}, .descripcion = "Engorde"});
        }
        // Created after the herds are stored, so that its list includes them.
        FrmAuditHora w;
        w.Form_Load();
        w.DTdesde->setDate(k10);
        w.DThasta->setDate(k10);
        for (int i = 0; i < w.CmbRodeos->count(); ++i)
            w.CmbRodeos->item(i)->setSelected(true);
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(w.Chart->design().series.size(), FrmAuditHora::kMaxRodeos);
        QCOMPARE(w.Chart->design().series.last().name, QStringLiteral("Rodeo 17"));
        QVERIFY(dialogs.lastText().startsWith(QStringLiteral("Nota: solo puede seleccionar hasta 10 rodeos")));
    }

    // The ribbon's entry opens the window with its icon, the last fifteen days and the
    // herds unloaded to.
    void desdeLaCinta()
    {
        test::ScriptedDialogs dialogs;
        QVERIFY(test::abrirDesdeLaCinta<FrmGrafHor>(QStringLiteral("grafhor"), [](FrmGrafHor& w) {
            QVERIFY(!w.windowIcon().isNull());
            QCOMPARE(w.DThasta->date(), QDate::currentDate());
            QCOMPARE(w.CmbFiltro->itemText(0), QStringLiteral("Lote 4"));
        }));
    }

    // Six weeks of a herd, from the ribbon on the small screen: the window opens wide enough
    // for its grid and chart; every date of the grid, the chart's title and its day labels
    // read whole (every few days); the comparison of herds reads whole too.
    void sixWeeksReadWholeOnTheSmallScreen()
    {
        test::ScriptedDialogs dialogs;
        test::Granja g(core::conexion());
        const QDate hoy = QDate::currentDate();
        // Counts from 42 down to 0, giving 43 days with today included. The same number serves as
        // the minute of the unload, so times run from 07:42 on the oldest day to 07:00 today.
        for (int d = 42; d >= 0; --d)
            g.lecturaViaje({.fecha = hoy.addDays(-d),
                            .descargas = {{.rodeo = 4, .hora = QTime(7, d)}, {.rodeo = 6, .hora = QTime(15, d)}},
                            .descripcion = QStringLiteral("Engorde")});
        // Joins the values shown cut and the parts found too small; an empty list means the window
        // reads whole.
        const auto faltas = [](const QWidget& w) { return test::valoresCortados(w) + test::partesChicas(w); };
        QStringList enGrilla;
        QStringList enGrafico;
        QStringList enComparacion;
        QVERIFY(test::abrirDesdeLaCinta<FrmGrafHor>(QStringLiteral("grafhor"), [&](FrmGrafHor& w) {
            w.DTdesde->setDate(hoy.addDays(-42));
            elegir(w.CmbFiltro, QStringLiteral("Lote 4"));
            // Lets pending layout and paint events run, so the measurement sees the window as it
            // is after loading.
            QApplication::processEvents();
            enGrilla = faltas(w);
            w.Tabb->setCurrentIndex(1);
            QApplication::processEvents();
            enGrafico = faltas(w);
            QTimer::singleShot(0, [&] {
                auto* comparacion = qobject_cast<FrmAuditHora*>(QApplication::activeModalWidget());
                if (!comparacion)
                    return;
                comparacion->DTdesde->setDate(hoy.addDays(-42));
                for (int i = 0; i < comparacion->CmbRodeos->count(); ++i)
                    comparacion->CmbRodeos->item(i)->setSelected(true);
                QTest::mouseClick(comparacion->CmdVer, Qt::LeftButton);
                QApplication::processEvents();
                // The mark separates a comparison without faults from one that never opened: the
                // early return leaves the list empty, and the final comparison then fails.
                enComparacion = faltas(*comparacion) << QStringLiteral("opened");
                comparacion->close();
            });
            QTest::mouseClick(w.CmdRodeos, Qt::LeftButton);
        }));
        QVERIFY2(enGrilla.isEmpty(), qPrintable(enGrilla.join(QLatin1Char('\n'))));
        QVERIFY2(enGrafico.isEmpty(), qPrintable(enGrafico.join(QLatin1Char('\n'))));
        QCOMPARE(enComparacion, QStringList{QStringLiteral("opened")});
    }

private:
    // Lives as long as the test object, so the tests share one folder for the program's data and
    // their output; it is removed on destruction.
    QTemporaryDir datos_;
};

// Written out in place of QTEST_MAIN so that the whole class runs on the small test screen, which
// the reading checks of the six-week test depend on.
int main(int argc, char** argv)
{
    return test::ejecutarEnPantalla<TestFrmGrafHor>(test::kPantallaChica, argc, argv);
}
#include "tst_frmgrafhor.moc"
