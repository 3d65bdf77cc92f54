/*
 * Checks the window that sets planned trips against recorded ones, day by day, in a grid and a
 * chart. init builds one prescription with two trips and a reading for the first, so the second is
 * the missing one that runs through the expected values. Most tests go through cargar, which sets
 * the range and clicks the load button, and then read the grid's records, the chart's design, or
 * the exported and printed files. The drill-down tests follow control into a modal FrmReportD,
 * which a timer set beforehand inspects and closes. The connection and SQL_Reporte() are shared by
 * the process and reset in cleanup.
 */
#include <QApplication>
#include <QScopeGuard>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/Formato.h"
#include "core/Globales.h"
#include "platform/chart/ChartView.h"
#include "platform/db/Conexion.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/ListaRegistros.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "reports/ConsultaLibre.h"
#include "reports/FrmReportD.h"
#include "reports/FrmViaFalt.h"
#include "reports/GraficosInicio.h"
#include "reports/GranjaInformes.h"
#include "reports/GrillaFaltantes.h"
#include "support/DialogoExcel.h"
#include "support/EdicionGrilla.h"
#include "support/Granja.h"
#include "support/LecturaVentana.h"
#include "support/PantallaDePrueba.h"
#include "support/Pdf.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"
#include "util/tst_excel_lector.h"

using namespace forrax;
using reports::FrmViaFalt;
using G = test::Granja;

namespace {

// Two consecutive days: init gives the first the prescription and the only reading, while the
// second has neither and shows how a prescription stays in force.
const QDate kDia1(2026, 3, 10);
const QDate kDia2(2026, 3, 11);

// The scenario names must match the rows init inserts in escenarios: 1 is Verano and any other id
// becomes Invierno.
G::ViajeEnviado planeado(qint64 numero, const char* receta, qint64 escenario, double kilos)
{
    return {.numero = numero, .receta = QString::fromUtf8(receta),
            .escenario = escenario == 1 ? QStringLiteral("Verano") : QStringLiteral("Invierno"), .kilos = kilos,
            .idEscenario = escenario};
}

// The texts of a record's cells, "|" between them.
QString celdas(const ui::Registro& r)
{
    // Empty cells keep their place between the bars, so section() can pick columns by number: from
    // 5 on come the prescribed, loaded and unloaded kilograms, followed on a trip by its scenario
    // id.
    QStringList t;
    for (int i = 0; i < r.itemCount(); ++i)
        t << r.item(i)->text();
    return t.join(QLatin1Char('|'));
}

// Gives the rows under a day that the grid shows, one text each. A day without a child list gives
// an empty list, and hidden children are skipped so that a filtered trip cannot pass as listed.
QStringList hijosVisibles(const ui::Registro& dia)
{
    QStringList l;
    const ui::ListaRegistros* hijos = dia.childrenIfAny();
    for (int i = 0; hijos && i < hijos->count(); ++i)
        if (hijos->at(i)->isVisible())
            l << celdas(*hijos->at(i));
    return l;
}

// Opens the window and loads from the first day to `hasta` with "Cargar".
void cargar(FrmViaFalt& w, const QDate& hasta, bool expandir = false)
{
    w.resize(900, 600);
    w.show();
    w.Form_Load();
    // The dates go in after Form_Load, which sets its own week and would overwrite them.
    w.DTdesde->setDate(kDia1);
    w.DThasta->setDate(hasta);
    // Set before the click, so that the load already finds the choice made.
    w.ChExp->setChecked(expandir);
    QTest::mouseClick(w.CmdVer, Qt::LeftButton);
}

}  // namespace

class TestFrmViaFalt : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        test::abrirProgramaNuevo(datos_.path());
        db::Conexion& c = core::conexion();
        G g(c);
        const qint64 maiz = g.alimento({.descripcion = QStringLiteral("Maiz")});
        // Kept for the tests that check the feed's id or add more readings of it.
        maiz_ = maiz;
        c.execute(QStringLiteral("DELETE FROM escenarios"));
        c.execute(QStringLiteral("INSERT INTO escenarios (id, descripcion) VALUES (1, 'Verano'), (2, 'Invierno')"));
        QList<G::ViajeEnviado> plan {planeado(1, "Engorde", 1, 900), planeado(2, "Recria", 2, 500)};
        // Only the first trip gets a feed, a herd and an operator. It gets no leftover feed, which
        // is why its detail later shows that header with nothing under it.
        plan[0].alimentos = {{.alimento = maiz, .nombre = QStringLiteral("Maiz"), .porc = 100, .kilos = 900}};
        plan[0].descargas = {{.rodeo = QStringLiteral("4"), .nombre = QStringLiteral("Novillos"), .porc = 100, .kilos = 900}};
        plan[0].operarios = {{.id = 7, .nombre = QStringLiteral("Juan")}};
        g.prescripcion({.id = 5, .fecha = kDia1, .viajes = plan});
        // Prescription 5 and planned trip 1 tie this reading to the first trip. Nothing refers to
        // trip 2, so its real kilograms stay empty. The 1000 loaded and 980 unloaded differ from
        // the 900 planned, so a swapped column would show.
        g.lecturaViaje({.fecha = kDia1, .cargas = {{.alimento = maiz, .kgReal = 1000}},
                        .descargas = {{.rodeo = 4, .kgReal = 980, .cabezas = 80}},
                        .descripcion = QStringLiteral("Engorde"), .prescripcion = 5, .viajePrescripto = 1});
        // What the dispatcher prescribed for the load and the unload, and the unload's herd.
        c.execute(QStringLiteral("UPDATE lectura_viajes SET Kg_Tot_Pres = 900"));
        // No WHERE is needed, as the reading above is the only one in the new database.
        c.execute(QStringLiteral("UPDATE lectura_carga SET Kg_Prescriptos = 900"));
        c.execute(QStringLiteral("UPDATE lectura_descarga SET Kg_Prescriptos = 900, actividad = 1, categoria = 1, "
                                 "descripcion = 'Novillos'"));
        // Inserted only if absent, because a row with id 1 may already be there; the category
        // below is treated the same way. The drill-down shows the activity's name.
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM actividad WHERE id = 1")).toInt() == 0)
            c.execute(QStringLiteral("INSERT INTO actividad (id, descripcion) VALUES (1, 'Engorde a corral')"));
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM categorias_hacienda WHERE id_cat = 1")).toInt() == 0)
            c.execute(QStringLiteral("INSERT INTO categorias_hacienda (id_cat, categoria) VALUES (1, 'Novillo')"));
    }
    void cleanup()
    {
        reports::SQL_Reporte().clear();
        core::globales().conexion.close();
    }

    // The window opens on the week that ends on the latest day with readings, as the start
    // screen's, with its lists and an empty grid.
    void opensOnTheLastWeekOfReadings()
    {
        test::ScriptedDialogs dialogs;
        FrmViaFalt w;
        w.resize(900, 600);
        w.show();
        w.Form_Load();
        QCOMPARE(w.windowTitle(), QStringLiteral("Viajes Faltantes"));
        QCOMPARE(w.DThasta->date(), kDia1);
        // Both ends count: 4 to 10 March makes seven days.
        QCOMPARE(w.DTdesde->date(), kDia1.addDays(-6));
        QCOMPARE(w.CmbEscenario->currentText(), QStringLiteral("Todos"));
        QCOMPARE(w.CmbEscenario->count(), 3);
        QCOMPARE(w.CmbDieta->currentText(), QString());
        QCOMPARE(w.CmbTurno->currentText(), QString());
        QCOMPARE(w.Report->columnCount(), 0);
        QVERIFY(dialogs.shown.isEmpty());

        // The filter panel folds away, giving the grid its width, and comes back.
        const int ancho = w.Tabb->width();
        // The same button folds and unfolds the panel. processEvents lets the layout settle before
        // the width is read; otherwise the old width could be compared.
        QTest::mouseClick(w.cmdcer, Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY(w.FrFiltro->isHidden());
        QVERIFY(w.Tabb->width() > ancho);
        QTest::mouseClick(w.cmdcer, Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY(w.FrFiltro->isVisible());
        QCOMPARE(w.Tabb->width(), ancho);
    }

    // "Cargar" lists every day, its planned trips under it and its totals in its row;
    // choosing a scenario loads again with that scenario's trips only.
    void loadsTheDaysWithTheirTripsAndTotals()
    {
        test::ScriptedDialogs dialogs;
        FrmViaFalt w;
        cargar(w, kDia2);
        QCOMPARE(w.Report->column(0)->caption(), QStringLiteral("Fecha / Prescripcion"));
        // One record per day of the range, whether or not the day has readings.
        QCOMPARE(w.Report->records().count(), 2);
        const ui::Registro& dia = *w.Report->records().at(0);
        QCOMPARE(dia.item(0)->value().toDate(), kDia1);
        // The day's prescription counts the scenario its trips followed.
        QCOMPARE(celdas(dia).section(QLatin1Char('|'), 5), QStringLiteral("900|1.000|980"));
        QVERIFY(dia.item(5)->isBold());
        // Trip 2 leaves both real cells blank, where a day without readings shows 0. Its 500 is
        // not part of the day's 900 above, since only the Verano trip was fed.
        QCOMPARE(hijosVisibles(dia), (QStringList {"5|1|Engorde|Mañana|Verano|900|1.000|980|1", "5|2|Recria|Mañana|Invierno|500|||2"}));
        // A day without readings lists nothing; its prescription in force still prescribes.
        QCOMPARE(celdas(*w.Report->records().at(1)).section(QLatin1Char('|'), 5), QStringLiteral("900|0|0"));

        w.CmbEscenario->setCurrentIndex(w.CmbEscenario->findText(QStringLiteral("Invierno")));
        // setCurrentIndex does not emit activated, which QComboBox keeps for a choice made by the
        // user, so the test emits it itself.
        emit w.CmbEscenario->activated(w.CmbEscenario->currentIndex());
        QCOMPARE(hijosVisibles(*w.Report->records().at(0)), (QStringList {"5|2|Recria|Mañana|Invierno|500|||2"}));
        // With Invierno chosen the day prescribes that trip's 500, and the 1000 and 980 of the
        // Verano reading no longer count.
        QCOMPARE(celdas(*w.Report->records().at(0)).section(QLatin1Char('|'), 5), QStringLiteral("500|0|0"));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // A range without readings says so instead of listing days at 0.
    void aRangeWithoutTrips()
    {
        test::ScriptedDialogs dialogs;
        FrmViaFalt w;
        // Loads a range with readings first, so that the second load has rows and a chart to
        // clear.
        cargar(w, kDia1);
        QVERIFY(w.Report->records().count() > 0);
        w.DTdesde->setDate(kDia2);
        w.DThasta->setDate(kDia2.addDays(5));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("No hay viajes en el rango elegido"));
        QCOMPARE(w.Report->records().count(), 0);
        QVERIFY(w.Chart->design().series.isEmpty());
    }

    // "Expandir Resultados" opens and closes the groups the user made; the days and their
    // trips keep their state.
    void expandingOpensTheGroupsOnly()
    {
        FrmViaFalt w;
        cargar(w, kDia2, true);
        // Grouping by date puts a group row above the days, and populate lays the rows out again
        // so that row(0) is that group and no longer a day.
        w.Report->addGroupColumn(w.Report->column(reports::col_faltantes::Fecha));
        w.Report->populate();
        QVERIFY(w.Report->row(0)->isGroupRow());
        // cargar left the box ticked, so this click clears it and the next one ticks it again. The
        // group row follows both times, while the day's record stays expanded.
        QTest::mouseClick(w.ChExp, Qt::LeftButton);
        QVERIFY(!w.ChExp->isChecked());
        QVERIFY(!w.Report->row(0)->isExpanded());
        QVERIFY(w.Report->records().at(0)->isExpanded());
        QTest::mouseClick(w.ChExp, Qt::LeftButton);
        QVERIFY(w.Report->row(0)->isExpanded());
        QVERIFY(w.Report->records().at(0)->isExpanded());
    }

    // Each day's totals are the figures the start screen's chart gives for it: a week of
    // alternatives of one feeding, a day of two prescriptions, days without trips and a day
    // without any prescription; in the program's numbers.
    void theDaysTotalsAreTheStartScreensFigures_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("es_AR") << "es_AR";
        QTest::newRow("C") << "C";
    }
    void theDaysTotalsAreTheStartScreensFigures()
    {
        QFETCH(QString, locale);
        core::fijarLocalePrograma(QLocale(locale));
        // The locale is global to the process and a failing QCOMPARE leaves the function at once,
        // so the guard puts es_AR back on each way out.
        const auto restaurar = qScopeGuard([] { core::fijarLocalePrograma(QLocale(QStringLiteral("es_AR"))); });
        test::granjaDeAlternativas(core::conexion());
        const reports::SemanaInicio semana = reports::semanaInicio(QDate(2026, 3, 10));
        FrmViaFalt w;
        w.Form_Load();
        w.DTdesde->setDate(semana.desde);
        w.DThasta->setDate(semana.hasta);
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QStringList totales;
        QStringList esperados;
        // The chart's figures go through the program's own number format, without decimals, so
        // they can be compared with the cell texts in either locale.
        for (const reports::DiaGrafico& d : reports::prescriptoRealSemana(core::conexion(), semana))
            esperados << core::formatoNumero(d.prescripto, 0) + QLatin1Char('|') + core::formatoNumero(d.carga, 0);
        // Fields 5 and 6 are the day's prescribed and loaded kilograms; the unloaded ones are not
        // compared here.
        for (int i = 0; i < w.Report->records().count(); ++i)
            totales << celdas(*w.Report->records().at(i)).section(QLatin1Char('|'), 5, 6);
        QCOMPARE(totales, esperados);
        // A fixed pair for the fourth day keeps two lists that are equally wrong, or both empty,
        // from passing.
        QCOMPARE(totales.at(3), core::formatoNumero(800, 0) + QLatin1Char('|') + core::formatoNumero(4790, 0));
    }

    // A double click on a trip shows under it what its prescription held for it, once;
    // the leftover feeds it had none of keep their header.
    void aTripsDetailShowsOnceUnderIt()
    {
        test::ScriptedDialogs dialogs;
        FrmViaFalt w;
        cargar(w, kDia1, true);
        // A reference to the record itself, so the detail rows can be read from it once the double
        // clicks add them. Row 0 of the grid is the day and row 1 this trip.
        const ui::Registro& viaje = *w.Report->records().at(0)->childrenIfAny()->at(0);
        QCOMPARE(w.Report->row(1)->record(), &viaje);
        // The second double click finds the detail already there and must not add the same seven
        // rows again.
        for (int vez = 0; vez < 2; ++vez) {
            test::dobleClicEnFila(*w.Report, 1);
            QStringList detalle;
            for (int i = 0; i < viaje.childrenIfAny()->count(); ++i)
                detalle << celdas(*viaje.childrenIfAny()->at(i));
            QCOMPARE(detalle, (QStringList {"Id_Alimento|Alimentos|Porcentaje|Kilos", QString::number(maiz_) + "|Maiz|100,00|900",
                                            "id_sobrante|Sobrante|Porcentaje", "Id_Corral|Corral|Porcentaje|Kilos",
                                            "4|Novillos|100,00|900", "Id_op|Operarios", "7|Juan"}));
        }
        QVERIFY(viaje.childrenIfAny()->at(0)->item(0)->isBold());
        // A detail row or a day row adds nothing.
        w.Report->row(1)->record()->setExpanded(true);
        // With the trip opened and the rows laid out again, its first detail row becomes row 2 of
        // the grid, where the next double click lands.
        w.Report->populate();
        QCOMPARE(w.Report->row(2)->record(), viaje.childrenIfAny()->at(0));
        test::dobleClicEnFila(*w.Report, 2);
        test::dobleClicEnFila(*w.Report, 0);
        // Null here means that the detail row was never given a child list. The two counts below
        // show that the day kept its two trips and the trip its seven detail rows.
        QCOMPARE(viaje.childrenIfAny()->at(0)->childrenIfAny(), nullptr);
        QCOMPARE(w.Report->records().at(0)->childrenIfAny()->count(), 2);
        QCOMPARE(viaje.childrenIfAny()->count(), 7);
        QVERIFY(dialogs.shown.isEmpty());
    }

    // "EXPORTAR" writes the rows the grid lays out, kilograms as numbers.
    void exportsTheGrid()
    {
        test::ScriptedDialogs dialogs;
        FrmViaFalt w;
        cargar(w, kDia1, true);
        const QString ruta = datos_.filePath(QStringLiteral("faltantes.xlsx"));
        test::exportarComoElija(dialogs, w.CmdExportar, QStringLiteral("Viajes Faltantes.xlsx"), ruta);
        QCOMPARE(dialogs.lastText(), QStringLiteral(" Datos exportados en ") + ruta);
        const test::LibroLeido libro(ruta);
        QVERIFY2(libro.error.isEmpty(), qPrintable(libro.error));
        // Hides the function of the same name inside this test. Each entry is a cell's reference
        // and content, with s for text, n for a number and d for a date. Blank cells have no
        // entry, which is why row 2 jumps from A to F.
        QStringList celdas;
        for (const QString& r : libro.referencias())
            celdas << r + QLatin1Char('=') + libro.celda(r);
        // A missing trip leaves its real kilograms empty.
        QCOMPARE(celdas.join(QLatin1Char(' ')),
                 QStringLiteral("A1=s:FECHA / PRESCRIPCION B1=s:VIAJE C1=s:RECETA D1=s:TURNO E1=s:ESCENARIO "
                                "F1=s:KG PRESCRIPTOS G1=s:KG REALES (CARGA) H1=s:KG REALES (DESCARGA) I1=s:ID ESCENARIO "
                                "A2=d:2026-03-10 F2=n:900 G2=n:1000 H2=n:980 "
                                "A3=n:5 B3=n:1 C3=s:Engorde D3=s:Mañana E3=s:Verano F3=n:900 G3=n:1000 H3=n:980 I3=n:1 "
                                "A4=n:5 B4=n:2 C4=s:Recria D4=s:Mañana E4=s:Invierno F4=n:500 I4=n:2"));
    }

    // The grid prints under "Prescripciones".
    void printsTheGrid()
    {
        test::ScriptedDialogs dialogs;
        FrmViaFalt w;
        cargar(w, kDia1, true);
        const QString pdf = datos_.filePath(QStringLiteral("faltantes.pdf"));
        test::imprimirVistaPreviaEn(pdf);
        QTest::mouseClick(w.CmdImprimir, Qt::LeftButton);
        const QString texto = test::textoPdf(pdf);
        // The date and 1.000 are expected in their displayed form, unlike the export, which holds
        // a real date and the plain number 1000.
        for (const char* t : {"Prescripciones", "10/03/2026", "Recria", "1.000", "(Descarga)"})
            QVERIFY2(texto.contains(QString::fromUtf8(t)), qPrintable(texto));
        QVERIFY(dialogs.shown.isEmpty());
        // The days carry their totals: no footer row under them.
        QVERIFY(w.Report->vista().pie.isEmpty());
    }

    // With the chart in front, the chart prints on a landscape page.
    void printsTheChartWhenItIsInFront()
    {
        test::ScriptedDialogs dialogs;
        FrmViaFalt w;
        cargar(w, kDia2);
        // The tab in front decides what the print button sends out.
        w.Tabb->setCurrentWidget(w.Chart);
        const QString pdf = datos_.filePath(QStringLiteral("grafico.pdf"));
        test::imprimirVistaPreviaEn(pdf);
        QTest::mouseClick(w.CmdImprimir, Qt::LeftButton);
        // The PDF comes back as single words, and contains() on the list looks for a whole entry,
        // so each expected text has to be one word.
        const QVector<test::PalabraPdf> palabras = test::palabrasPdf(pdf);
        QStringList textos;
        for (const test::PalabraPdf& p : palabras)
            textos << p.texto;
        for (const char* t : {"Comparativo", "Todos", "Prescriptos", "10/03/2026", "11/03/2026"})
            QVERIFY2(textos.contains(QString::fromUtf8(t)), qPrintable(textos.join(QLatin1Char(' '))));
        QVERIFY(!textos.contains(QStringLiteral("Recria")));  // not the grid
        QVERIFY(palabras.first().anchoPagina > 700);           // landscape
        QVERIFY(dialogs.shown.isEmpty());
    }

    // The chart has a point per day on each of its three lines; a day's point opens the
    // dynamic report with that day's unloads against the suggested ones.
    void aDayOfTheChartOpensItsUnloads()
    {
        test::ScriptedDialogs dialogs;
        FrmViaFalt w;
        cargar(w, kDia2);
        w.Tabb->setCurrentWidget(w.Chart);
        QCOMPARE(w.Chart->design().series.size(), 3);
        QCOMPARE(w.Chart->design().labels, (QStringList {"10/03/2026", "11/03/2026"}));
        // Series 1 holds the loaded kilograms: 1000 on the first day and 0, not a gap, on the day
        // without readings.
        QCOMPARE(w.Chart->design().series[1].points[0].y, 1000.0);
        QCOMPARE(w.Chart->design().series[1].points[1].y, 0.0);

        QString caption;
        QStringList fila;
        // The click below does not return while the report is open as a modal window. The timer is
        // therefore queued first, fires inside that window's event loop, copies out what the
        // checks need and closes it.
        QTimer::singleShot(0, [&] {
            auto* r = qobject_cast<reports::FrmReportD*>(QApplication::activeModalWidget());
            QVERIFY(r);
            caption = r->windowTitle();
            if (r->Report->records().count() > 0)
                fila << celdas(*r->Report->records().at(0));
            r->reject();
        });
        // {1, 0} is series 1, point 0: the load of 10 March. The click lands a few pixels off the
        // point, so a near hit has to count as well.
        const QPoint punto = w.Chart->positionOf({1, 0});
        QTest::mouseClick(w.Chart->viewport(), Qt::LeftButton, {}, punto + QPoint(3, 2));
        QCOMPARE(caption, QStringLiteral("10/03/2026: Descarga Real Vs Descarga Sugerida"));
        // The 900 suggested stand against the 980 unloaded, beside the activity and herd names
        // that init stored.
        QCOMPARE(fila, (QStringList {"Engorde a corral|Novillos|80|900|980|80"}));
        // shown[0] must not be evaluated on an empty list, hence the choice inside the message.
        QVERIFY2(dialogs.shown.isEmpty(), dialogs.shown.isEmpty() ? "" : qPrintable(dialogs.shown[0].text));
    }

    // The day's unloads of many herds of long names alike, at the small screen: the
    // drill-down opens wide enough for each name and number to read whole.
    void theDrillDownShowsTheHerdsNamesWhole()
    {
        test::ScriptedDialogs dialogs;
        G g(core::conexion());
        // Herds 10 to 17 each get an unload of their own on 10 March, tied to the same planned
        // trip as init's reading.
        for (int i = 10; i < 18; ++i) {
            g.rodeo({.id = QString::number(i), .descripcion = QStringLiteral("Engorde - Terminación Corral %1").arg(i)});
            g.lecturaViaje({.fecha = kDia1, .cargas = {{.alimento = maiz_, .kgReal = 12345.5}},
                            .descargas = {{.rodeo = i, .kgReal = 12345.5, .cabezas = 120}},
                            .descripcion = QStringLiteral("Engorde"), .prescripcion = 5, .viajePrescripto = 1});
        }
        db::Conexion& c = core::conexion();
        // The conditions on 0 reach only readings that have no prescribed kilograms yet, so the
        // 900 set by init stay.
        c.execute(QStringLiteral("UPDATE lectura_viajes SET Kg_Tot_Pres = 12000 WHERE id_pres = 5 AND Kg_Tot_Pres = 0"));
        c.execute(QStringLiteral("UPDATE lectura_carga SET Kg_Prescriptos = 12000 WHERE Kg_Prescriptos = 0"));
        c.execute(QStringLiteral("UPDATE lectura_descarga SET Kg_Prescriptos = 12000, actividad = 1, categoria = 1 "
                                 "WHERE Kg_Prescriptos = 0"));
        FrmViaFalt w;
        cargar(w, kDia2);
        w.Tabb->setCurrentWidget(w.Chart);
        QStringList cortados;
        int filas = 0;
        QTimer::singleShot(0, [&] {
            auto* r = qobject_cast<reports::FrmReportD*>(QApplication::activeModalWidget());
            QVERIFY(r);
            QApplication::processEvents();  // the grid takes its size
            filas = r->Report->records().count();
            // Each column is measured, numbers included, unlike a check of the names alone. What
            // fueraDeAlcance reports joins the same list, so one message carries all the findings.
            for (int columna = 0; columna < r->Report->columnCount(); ++columna)
                cortados << test::celdasCortadas(*r->Report, columna);
            cortados << test::fueraDeAlcance(*r);
            r->reject();
        });
        QTest::mouseClick(w.Chart->viewport(), Qt::LeftButton, {}, w.Chart->positionOf({1, 0}) + QPoint(3, 2));
        // Eight new herds and Novillos make nine. This also proves that the timer's code ran:
        // filas starts at 0, and an empty cortados alone would pass without any window having
        // opened.
        QCOMPARE(filas, 9);
        QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QLatin1Char('\n'))));
    }

private:
    QTemporaryDir datos_;
    // Set again by each init, because the id belongs to the database opened there.
    qint64 maiz_ = 0;
};

QTEST_MAIN(TestFrmViaFalt)
#include "tst_frmviafalt.moc"
