/*
 * Drives a real FrmAuditoria window with clicks, menu actions and typed cells, then compares the
 * grid, the dialogs raised and the rows in the database. Before each test init opens a new
 * database, stores three trips and shows the window on the days of the first two; cleanup destroys
 * the window before it closes the connection. Modal windows block the code that opens them, so a
 * timer started beforehand finds them, works on them and closes them. Group totals and the charts
 * drawn from them arrive after the load, which is why those checks poll.
 */
#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLineSeries>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "audit/FrmAuditoria.h"
#include "audit/FrmGrafico.h"
#include "audit/FrmHistorialModif.h"
#include "audit/FrmVerPres.h"
#include "audit/GrillaAuditoria.h"
#include "audit/Puntuacion.h"
#include "core/Globales.h"
#include "platform/db/Conexion.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "shell/ComandosAuditoria.h"
#include "shell/Despachador.h"
#include "shell/RegistroVentanas.h"
#include "support/EdicionGrilla.h"
#include "support/Granja.h"
#include "support/InformeEstandar.h"
#include "support/Pdf.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"
#include "util/AbrirMapa.h"

using namespace forrax;
using audit::FrmAuditoria;
namespace car = audit::col_cargas;
namespace des = audit::col_descargas;

namespace {

// Turns the single value of a query into a double. Callers therefore write 1.0 and not 1, since
// QCOMPARE wants the same type on both sides; it also compares doubles with a relative tolerance,
// so 1000.4 matches after its trip through the database.
double numero(const QString& sql, const QVariantList& valores = {})
{
    return db::comoNumero(core::conexion().scalar(sql, valores));
}

// Goes by record index, not by shown row, and gives the formatted text: a stored 1000.4 reads
// "1.000" in a kilograms column.
QString texto(const ui::ReportGrid& g, int registro, int item)
{
    return g.records().at(registro)->item(item)->text();
}

// The group totals of the grid: "real kilograms, difference, percent".
QStringList totales(const ui::ReportGrid& g, int real, int diferencia, int porcentaje)
{
    // Totals are records of the grid like the others, told apart by the value of their first cell,
    // and they are listed in record order. For the two seeded loads, 900 and 2000 real against
    // 1000 and 2000 suggested, the line is "2.900 -100 -3,33", as 100 is 3.33 percent of 3000.
    QStringList l;
    for (int i = 0; i < g.records().count(); ++i) {
        const ui::Registro* r = g.records().at(i);
        if (r->item(0)->value() == audit::kTotalGrupal)
            l << QStringList{r->item(real)->text(), r->item(diferencia)->text(), r->item(porcentaje)->text()}.join(
                     QLatin1Char(' '));
    }
    return l;
}

// Each series of the chart as "name: y values".
QStringList series(const QChart& chart)
{
    QStringList l;
    for (QAbstractSeries* s : chart.series()) {
        const auto* linea = qobject_cast<const QLineSeries*>(s);
        // Just the y values are kept; a value belongs to the category at the same position in
        // categorias. QString::number adds no thousands separator, so 2000 stays "2000" here while
        // the grid shows "2.000".
        QStringList valores;
        for (const QPointF& p : linea->points())
            valores << QString::number(p.y());
        l << linea->name() + QStringLiteral(": ") + valores.join(QLatin1Char(' '));
    }
    return l;
}

// The x labels of the chart.
QStringList categorias(const QChart& chart)
{
    // Without a horizontal axis value(0) is null, the cast passes the null on and the list comes
    // back empty. A polling comparison can thus start before the expected axis is in place.
    auto* eje = qobject_cast<QBarCategoryAxis*>(chart.axes(Qt::Horizontal).value(0));
    return eje ? eje->categories() : QStringList();
}

// The first cell of every shown row that has a record.
QStringList primeras(const ui::ReportGrid& g)
{
    QStringList l;
    // Follows the order on screen, so collapsed or filtered rows are absent and the children of an
    // open trip come right after it, named by their kind. Rows without a record are skipped.
    for (const std::shared_ptr<ui::Fila>& f : g.rows())
        if (f->record())
            l << f->record()->item(0)->text();
    return l;
}

// The values of one row of a query, joined by blanks.
QString fila(const QString& sql, const QVariantList& valores)
{
    // Reads the first row of the result, so the query has to find one. All values pass through
    // comoNumero and are written without separators, as in "7 4 950".
    const db::Recordset rs = core::conexion().query(sql, valores);
    QStringList l;
    for (int c = 0; c < rs.fieldCount(); ++c)
        l << QString::number(db::comoNumero(rs.at(0, c)));
    return l.join(QLatin1Char(' '));
}

// Compares the whole label and looks at the menu's own entries, not inside submenus. A label that
// is not found gives null, and the callers trigger the result directly, so the text they pass must
// match the menu exactly.
QAction* accion(const QMenu& menu, const QString& texto)
{
    for (QAction* a : menu.actions())
        if (a->text() == texto)
            return a;
    return nullptr;
}

// The shown row of the record whose first cell reads `primera` (a trip id or a child row's kind).
ui::Fila* fila(const ui::ReportGrid& g, const QString& primera, int desde = 0)
{
    // The first match from `desde` on wins: with the trips open, "CARGA" finds the load of trip 1,
    // since its rows come before those of trip 2. The raw pointer lives only as long as the grid
    // keeps that row, so it must be looked up again after a reload.
    const QVector<std::shared_ptr<ui::Fila>> filas = g.rows();
    for (int i = desde; i < filas.size(); ++i)
        if (filas[i]->record() && filas[i]->record()->item(0)->text() == primera)
            return filas[i].get();
    return nullptr;
}

}  // namespace

// Each test starts from the same three trips and from a window with nothing loaded yet. Row and
// record positions in the checks rely on that data: index 0 is trip 1 and index 1 is trip 2 in the
// ungrouped views.
class TestFrmAuditoria : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Comes first because the test data and the window both work through core::conexion(),
        // which has to be open by then.
        test::abrirProgramaNuevo(datos_.path());
        // The history of a correction stores this name, and correccionEnLaGrilla reads it back
        // from there.
        core::globales().login.Nombre_Usuario = QStringLiteral("Perez, Juan");
        test::Granja g(core::conexion());
        maiz_ = g.alimento({.descripcion = QStringLiteral("Maiz")});
        engorde_ = g.racion({.descripcion = QStringLiteral("Engorde"), .lineas = {{maiz_, 5}}});
        g.rodeo({.id = QStringLiteral("4"), .descripcion = QStringLiteral("Lote 4")});
        // A load gives the food, its real and its suggested kilograms; an unload gives the lot,
        // the kilograms and the heads. Trip 1 loads 900 of 1000, which is -10 percent, and unloads
        // 880 of those 900, which is -2.22 percent. Trip 2 loads exactly what was suggested.
        g.lecturaViaje({.id = 1, .racion = engorde_, .fecha = QDate(2026, 3, 10), .cargas = {{maiz_, 900, 1000}},
                        .descargas = {{4, 880, 80}}});
        g.lecturaViaje({.id = 2, .racion = engorde_, .fecha = QDate(2026, 3, 11), .cargas = {{maiz_, 2000, 2000}},
                        .descargas = {{4, 1990, 80}}});
        // Lies outside the days shown. It makes the counts in the database one higher than those
        // in the grid and reveals a change that reaches beyond the loaded trips.
        g.lecturaViaje({.id = 3, .racion = engorde_, .fecha = QDate(2026, 3, 20), .cargas = {{maiz_, 10, 10}}});
        // Equal suggested and real kilograms give the unload of trip 1 the full score, and the
        // code M gives its origin button a sentence to show.
        core::conexion().execute(QStringLiteral(
            "UPDATE lectura_descarga SET kg_sug = kg_real, gps = '-34.6,-58.4', estado = 'M' WHERE id_viaje = 1"));
        // With 1990 of 2000 kilograms the unload of trip 2 is 0.5 percent short and scores
        // slightly below the first. The lone comma is a position without coordinates, the case
        // that posicion expects to be reported.
        core::conexion().execute(QStringLiteral("UPDATE lectura_descarga SET kg_sug = 2000, gps = ',' WHERE id_viaje = 2"));
        w_ = std::make_unique<FrmAuditoria>();
        w_->show();
        // Clicks and cell editing need an active window. If it does not become active, the failed
        // check ends init and Qt Test skips the test method.
        QVERIFY(QTest::qWaitForWindowActive(w_.get()));
        w_->Form_Load();
        w_->resize(1600, 900);  // a full-HD screen, where the narrow button columns have room
        // Covers trips 1 and 2 and leaves out trip 3 on the 20th. Setting the dates loads nothing
        // yet: the grid stays empty until CmdVer is clicked.
        w_->DTdesde->setDate(QDate(2026, 3, 10));
        w_->DThasta->setDate(QDate(2026, 3, 11));
    }
    // Qt Test runs this after a failed test as well, so the next test starts without the window,
    // hooks and connection of this one.
    void cleanup()
    {
        // The window goes first, while the connection it works with is still open.
        w_.reset();
        // Both hooks are global and outlive a test. The lambdas that posicion and puntoDeUnGrupo
        // put there hold references to local variables, which would dangle if a later test called
        // them.
        util::abrirDireccion() = [](const QUrl&) {};
        audit::FrmGrafico::abrirDia() = nullptr;
        core::globales().conexion.close();
    }

    // The three views of the same days, each with its footer.
    void tresVistas()
    {
        // Stands in for the user's side of message boxes: it records what was shown and gives the
        // queued answers. It must exist before the first click that can raise a message, since a
        // real box would wait for someone to close it.
        test::ScriptedDialogs dialogs;
        FrmAuditoria& w = *w_;
        QCOMPARE(w.Report->records().count(), 0);  // nothing until "Cargar"
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(w.Report->records().count(), 2);
        QCOMPARE(w.Report->column(0)->footerText(), QStringLiteral("Viajes: 2"));
        // The sum of the loads in the range, 900 and 2000; the 10 kilograms of trip 3 stay out.
        QCOMPARE(w.Report->column(audit::col_viajes::KgCarga)->footerText(), QStringLiteral("2.900"));
        ui::Registro* viaje = w.Report->records().at(0);
        // One heading row, one load and one unload, in that order.
        QCOMPARE(viaje->children().count(), 3);
        QCOMPARE(viaje->children().at(0)->item(0)->text(), audit::kTitulos);
        QCOMPARE(viaje->children().at(1)->item(0)->text(), audit::kCarga);
        QCOMPARE(viaje->item(audit::col_viajes::Porcentaje)->text(), QStringLiteral("-2,22"));  // 880 of 900

        QTest::mouseClick(w.OptCargas, Qt::LeftButton);
        // Choosing another view rebuilds the columns at once, before anything is loaded. The
        // grouping box then holds one entry more than the view has columns.
        QCOMPARE(w.Report->columnCount(), 15);
        QCOMPARE(w.CmbColum->count(), 16);
        QVERIFY(!w.CmbTur->isEnabled());
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(w.Report->column(0)->footerText(), QStringLiteral("Cargas: 2"));
        // The loads view measures against the suggestion, 900 of 1000, where the trips view
        // compared the unloaded kilograms with the loaded ones.
        QCOMPARE(texto(*w.Report, 0, car::Porcentaje), QStringLiteral("-10,00"));

        QTest::mouseClick(w.OptDescargas, Qt::LeftButton);
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(w.Report->column(0)->footerText(), QStringLiteral("Descargas: 2"));
        // Both unloads went to the same lot with 80 heads, and the footer is expected to read 80,
        // not the sum of 160.
        QCOMPARE(w.Report->column(des::Cabezas)->footerText(), QStringLiteral("80"));

        // only the Bien rows stay in sight: the first unload scores 10, the second 9.95
        w.CmbPic->setCurrentIndex(w.CmbPic->findText(QStringLiteral("Mal")));
        // The state filter acts as soon as its box changes, without another click on CmdVer.
        QCOMPARE(w.Report->rowCount(), 0);
        w.CmbPic->setCurrentIndex(w.CmbPic->findText(QStringLiteral("Bien")));
        QCOMPARE(w.Report->rowCount(), 2);
        QVERIFY(dialogs.shown.isEmpty());
    }

    // A real weight typed in the loads view is stored with its history and the
    // trip's total; a text that is no number changes nothing.
    void correccionEnLaGrilla()
    {
        test::ScriptedDialogs dialogs;
        FrmAuditoria& w = *w_;
        QTest::mouseClick(w.OptCargas, Qt::LeftButton);
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        // With both separators present the point groups thousands and the comma starts the
        // decimals, so this is 1000.4. A lone point is read as the decimal point instead, as
        // numerosTecleados shows.
        QVERIFY(test::escribirEnCelda(*w.Report, w.Report->row(0), w.Report->column(car::KgReal), QStringLiteral("1.000,4")));
        QCOMPARE(numero(QStringLiteral("SELECT kg_real FROM lectura_carga WHERE id_viaje = 1")), 1000.4);
        // The trip has this one load, so its total must follow the corrected weight exactly.
        QCOMPARE(numero(QStringLiteral("SELECT kg_tot_real FROM lectura_viajes WHERE id = 1")), 1000.4);
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM historial_modificaciones")), 1.0);
        // The cell rounds to whole kilograms although the decimals are stored. The percentage
        // agrees with the rounded figures, 1.000 against 1.000 giving 0,00, whereas 1000.4 would
        // give 0,04.
        QCOMPARE(texto(*w.Report, 0, car::KgReal), QStringLiteral("1.000"));
        QCOMPARE(texto(*w.Report, 0, car::Porcentaje), QStringLiteral("0,00"));
        QCOMPARE(texto(*w.Report, 0, car::Estado), QStringLiteral("modif"));
        QCOMPARE(texto(*w.Report, 0, car::Puntos), QStringLiteral("10,0"));
        // The icon of the first cell carries the row's state as a number. It has to change
        // together with the score, because the state filter goes by it.
        QCOMPARE(w.Report->records().at(0)->item(0)->iconNumber(), int(audit::Estado::Bien));

        QVERIFY(test::escribirEnCelda(*w.Report, w.Report->row(0), w.Report->column(car::KgReal), QStringLiteral("mil")));
        QCOMPARE(dialogs.lastText(), QStringLiteral("Solo Puede Ingresar Numeros"));
        // The refused text leaves the value of the first correction, and the history still has its
        // single entry.
        QCOMPARE(numero(QStringLiteral("SELECT kg_real FROM lectura_carga WHERE id_viaje = 1")), 1000.4);
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM historial_modificaciones")), 1.0);

        // the origin button of the corrected row opens its history, which prints
        QStringList historia;
        QString pagina;
        bool cerrada = false;
        // The click further down opens a modal window with its own event loop, so the checks on it
        // have to run from a timer that is already ticking. A tick that finds no history window
        // returns and waits for the next one.
        auto* vigia = new QTimer(&w);
        vigia->setInterval(20);
        connect(vigia, &QTimer::timeout, &w, [&] {
            auto* h = qobject_cast<audit::FrmHistorialModif*>(QApplication::activeModalWidget());
            if (!h)
                return;
            // Stopped before the work starts, so that events processed while printing cannot enter
            // this handler a second time.
            vigia->stop();
            // Cells 1 to 4 hold the user, the kind of change, the old and the new value. Cell 0 is
            // left out of the comparison.
            for (int i = 0; i < h->Report->records().count(); ++i)
                for (int j = 1; j < 5; ++j)
                    historia << h->Report->records().at(i)->item(j)->text();
            QPrinter printer;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(datos_.filePath(QStringLiteral("historial.pdf")));
            // Printing happens while the window is still open, and accept() then ends its modal
            // loop. Results are kept in local variables and compared outside, because a failed
            // QCOMPARE in the lambda would return from the lambda alone, leaving the window open.
            h->Imprimir(printer);
            pagina = test::textoPdf(printer.outputFileName());
            h->accept();
            cerrada = true;
        });
        vigia->start();
        test::clicEnBoton(*w.Report, 0, car::Estado);
        QCOMPARE(w.Tabla_Historial, 1);
        QTRY_VERIFY(cerrada);
        // Exactly four texts also prove that the history has a single record: the refused "mil"
        // left none. Unlike the grid, this window shows the decimals, "1.000,4".
        QCOMPARE(historia, (QStringList{"Perez, Juan", "modificacion de kilos reales", "900", "1.000,4"}));
        QVERIFY2(pagina.contains(QStringLiteral("Historial de Modificaciones"))
                     && pagina.contains(QStringLiteral("1.000,4")),
                 qPrintable(pagina));
    }

    // "Completar Realidad con Sugeridos" writes the selected loads' suggestions.
    void completar()
    {
        test::ScriptedDialogs dialogs;
        FrmAuditoria& w = *w_;
        QTest::mouseClick(w.OptCargas, Qt::LeftButton);
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        // Only trip 1 is selected. Trip 2 already has its suggested 2000 kilograms, so its weight
        // would look the same if it were rewritten; the single history entry is what shows it was
        // left alone.
        w.Report->row(0)->setSelected(true);
        w.mnu->actions().first()->trigger();
        QCOMPARE(numero(QStringLiteral("SELECT kg_real FROM lectura_carga WHERE id_viaje = 1")), 1000.0);
        QCOMPARE(numero(QStringLiteral("SELECT kg_real FROM lectura_carga WHERE id_viaje = 2")), 2000.0);
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM historial_modificaciones")), 1.0);
        // 1000 against 1000: the row in the grid is brought up to date without another load.
        QCOMPARE(texto(*w.Report, 0, car::Diferencia), QStringLiteral("0"));
        QCOMPARE(texto(*w.Report, 0, car::Estado), QStringLiteral("modif"));
    }

    // The position button opens the web map with the position as the query; a row
    // without a position says so.
    void posicion()
    {
        test::ScriptedDialogs dialogs;
        FrmAuditoria& w = *w_;
        QList<QUrl> abiertas;
        // Collects the addresses instead of opening a browser. The lambda refers to the local
        // list, and cleanup replaces it after the test.
        util::abrirDireccion() = [&](const QUrl& url) { abiertas << url; };
        QTest::mouseClick(w.OptDescargas, Qt::LeftButton);
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        test::clicEnBoton(*w.Report, 0, des::Gps);
        QCOMPARE(abiertas.size(), 1);
        // The comma between latitude and longitude must arrive percent-encoded in the query.
        QCOMPARE(abiertas[0].query(QUrl::FullyEncoded), QStringLiteral("q=-34.6%2C-58.4"));
        test::clicEnBoton(*w.Report, 1, des::Gps);
        QCOMPARE(dialogs.lastText(), QStringLiteral("No se registro la posicion satelital"));
        // Still the one address of the first row: the message replaces the map and does not
        // accompany it.
        QCOMPARE(abiertas.size(), 1);
        test::clicEnBoton(*w.Report, 0, des::Estado);
        QCOMPARE(dialogs.lastText(), QStringLiteral("El suceso fue grabado presionando el boton GRABAR por el operario"));
    }

    // Grouped by ration, the group gets one total; the grid exports and prints.
    void agruparExportarImprimir()
    {
        test::ScriptedDialogs dialogs;
        FrmAuditoria& w = *w_;
        cargasPorReceta();
        // A failed check inside the helper returns from the helper only. Without this test the
        // method would go on with a grid that has no total.
        if (QTest::currentTestFailed())
            return;

        const QString archivo = datos_.filePath(QStringLiteral("Auditoria.xls"));
        // Queued before the click, because the file dialog takes its answer from here. The name
        // ends in .xls so that the change to .xlsx can be seen on disk.
        dialogs.queuePath(archivo);
        QTest::mouseClick(w.CmdExportar, Qt::LeftButton);
        // The dialog offers the workbook that is written; a name typed with the old ending
        // still gets the workbook's.
        const test::ScriptedDialogs::Shown& dialogo = dialogs.shown.at(dialogs.shown.size() - 2);
        // The file dialog is the last but one in the list, since the message about the export
        // follows it. What it offered as a starting name is checked apart from the name that was
        // typed.
        QCOMPARE(QFileInfo(dialogo.start).fileName(), QStringLiteral("Auditoria.xlsx"));
        QCOMPARE(dialogo.filter, QStringLiteral("Archivos de Excel (*.xlsx)"));
        QVERIFY(QFile::exists(datos_.filePath(QStringLiteral("Auditoria.xlsx"))));
        QVERIFY(dialogs.lastText().startsWith(QStringLiteral(" Datos exportados en ")));

        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(datos_.filePath(QStringLiteral("auditoria.pdf")));
        w.Imprimir(printer);
        const QString pagina = test::textoPdf(printer.outputFileName());
        // The group's figures are 3.000 suggested and 2.900 real kilograms, which is -3,33
        // percent.
        for (const char* t : {"Auditoria", "Cargas:", "3.000", "2.900", "-3,33", "Engorde", "TOTAL GRUPAL"})
            QVERIFY2(pagina.contains(QString::fromUtf8(t)), qPrintable(QString::fromUtf8(t) + QStringLiteral(" in ") + pagina));
        // the total's label runs on over the empty cells after it, over no other text
        QCOMPARE(test::palabrasEncimadas(test::palabrasPdf(printer.outputFileName())), QStringList());
    }

    // Grouped by a column that a total does not show, such as the origin code, each
    // group still ends with its own total.
    void totalesPorColumnaNoCopiada()
    {
        test::ScriptedDialogs dialogs;
        FrmAuditoria& w = *w_;
        // Two different codes make two groups of one load each, so each total must equal its
        // single load and cannot mix in the other.
        core::conexion().execute(QStringLiteral("UPDATE lectura_carga SET estado = 'M' WHERE id_viaje = 1"));
        core::conexion().execute(QStringLiteral("UPDATE lectura_carga SET estado = 'I' WHERE id_viaje = 2"));
        QTest::mouseClick(w.OptCargas, Qt::LeftButton);
        w.CmbColum->setCurrentIndex(w.CmbColum->findText(QStringLiteral("Estado")));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        // The total of code I, trip 2, is expected before that of code M, trip 1. The comparison
        // polls because the totals are made by a later pass, not by the click itself.
        QTRY_COMPARE(totales(*w.Report, car::KgReal, car::Diferencia, car::Porcentaje),
                     (QStringList{QStringLiteral("2.000 0 0,00"), QStringLiteral("900 -100 -10,00")}));
        QStringList grupos;
        for (const std::shared_ptr<ui::Fila>& f : w.Report->rows())
            if (f->isGroupRow())
                grupos << f->childRows().constLast()->record()->item(0)->text() + QLatin1Char(' ')
                              + QString::number(f->childRows().size());
        QCOMPARE(grupos, (QStringList{"TOTAL GRUPAL 2", "TOTAL GRUPAL 2"}));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Grouped by trip, no group totals can be made.
    void agruparPorViaje()
    {
        test::ScriptedDialogs dialogs;
        FrmAuditoria& w = *w_;
        QTest::mouseClick(w.OptDescargas, Qt::LeftButton);
        w.CmbColum->setCurrentIndex(w.CmbColum->findText(QStringLiteral("Id Viaje")));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(),
                 QStringLiteral("Una vez agrupado por viaje no puede calcular los importes totales por otra columna"));
        // An idle timer is what makes the next check meaningful: without it, an empty list could
        // just mean that the totals were not made yet.
        QVERIFY(!w.T1->isActive());  // no totals pass is coming
        QCOMPARE(totales(*w.Report, des::KgReal, des::Diferencia, des::Porcentaje), QStringList());
        // The message concerns the totals; the grouping by trip itself stays in place.
        QCOMPARE(w.Report->groupOrder().size(), 1);
    }

    // A trip recorded twice is marked red after the first; "Eliminar Duplicados" takes
    // the marked one away with its loads and unloads once the user agrees.
    void duplicados()
    {
        test::ScriptedDialogs dialogs;
        FrmAuditoria& w = *w_;
        // Trip 4 repeats trip 2 in ration, day, load and unload and differs in its id alone.
        test::Granja(core::conexion())
            .lecturaViaje({.id = 4, .racion = engorde_, .fecha = QDate(2026, 3, 11), .cargas = {{maiz_, 2000, 2000}},
                           .descargas = {{4, 1990, 80}}});
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(w.Report->records().count(), 3);
        accion(*w.mnuer, QStringLiteral("Buscar Duplicados"))->trigger();
        // An empty optional means that the cell has no background of its own. The first of the two
        // equal trips stays unmarked, so the third record is the one expected in colour.
        QList<std::optional<quint32>> colores;
        for (int i = 0; i < w.Report->records().count(); ++i)
            colores << w.Report->records().at(i)->item(audit::col_viajes::Fecha)->backColor();
        QCOMPARE(colores, (QList<std::optional<quint32>>{std::nullopt, std::nullopt, 255u}));
        QCOMPARE(w.Report->records().at(2)->item(audit::col_viajes::Gps)->backColor(), std::optional<quint32>(255));

        // The answer No must leave both the database and the grid alone. The count is 4 because
        // trip 3 is stored too, though it is not shown.
        dialogs.queue(MsgResult::No);
        accion(*w.mnuer, QStringLiteral("Eliminar Duplicados"))->trigger();
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM lectura_viajes")), 4.0);
        QCOMPARE(w.Report->records().count(), 3);

        dialogs.queue(MsgResult::Yes);
        accion(*w.mnuer, QStringLiteral("Eliminar Duplicados"))->trigger();
        QCOMPARE(dialogs.lastText(), QStringLiteral("Este proceso eliminará los registros en color rojo(duplicados) ¿Esta Seguro? "));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Eliminar"));
        // The children are counted by trip id, so loads or unloads left behind without their trip
        // would show up here.
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM lectura_viajes WHERE id = 4")), 0.0);
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM lectura_carga WHERE id_viaje = 4")), 0.0);
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM lectura_descarga WHERE id_viaje = 4")), 0.0);
        QCOMPARE(w.Report->records().count(), 2);
        // The trip that was copied remains, and it is still unmarked.
        QVERIFY(!w.Report->records().at(1)->item(audit::col_viajes::Fecha)->backColor());
    }

    // A trip without prescribed kilograms is no copy of one with 0 prescribed: the
    // search marks neither.
    void duplicadoSinPrescriptos()
    {
        test::ScriptedDialogs dialogs;
        FrmAuditoria& w = *w_;
        test::Granja(core::conexion())
            .lecturaViaje({.id = 4, .racion = engorde_, .fecha = QDate(2026, 3, 11), .cargas = {{maiz_, 2000, 2000}},
                           .descargas = {{4, 1990, 80}}});
        // The seeded copy differs from trip 2 in this one field after the update: NULL here, 0
        // there.
        core::conexion().execute(QStringLiteral("UPDATE lectura_viajes SET kg_tot_pres = NULL WHERE id = 4"));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(w.Report->records().count(), 3);
        accion(*w.mnuer, QStringLiteral("Buscar Duplicados"))->trigger();
        for (int i = 0; i < w.Report->records().count(); ++i)
            QVERIFY(!w.Report->records().at(i)->item(audit::col_viajes::Fecha)->backColor());
        // Even with a Yes waiting, a run without marked trips must delete nothing: all four are
        // still there.
        dialogs.queue(MsgResult::Yes);
        accion(*w.mnuer, QStringLiteral("Eliminar Duplicados"))->trigger();
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM lectura_viajes")), 4.0);
    }

    // "Eliminar Seleccion" with only headings chosen says what to choose and asks
    // nothing; a lone unload is deleted.
    void eliminarSinFilasDeLaBase()
    {
        test::ScriptedDialogs dialogs;
        FrmAuditoria& w = viajesExpandidos();
        fila(*w.Report, audit::kTitulos)->setSelected(true);
        QTest::mouseClick(w.cmdEliminar, Qt::LeftButton);
        // One dialog in all: the request to choose rows, with no question before or after it.
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Seleccione los viajes, cargas o descargas que desee eliminar"));
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM lectura_viajes")), 3.0);

        // The heading is deselected first, so that the second round has the unload alone.
        fila(*w.Report, audit::kTitulos)->setSelected(false);
        fila(*w.Report, audit::kDescarga)->setSelected(true);
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdEliminar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Desea eliminar los registros Seleccionados "));
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM lectura_descarga WHERE id_viaje = 1")), 0.0);
        // The unload of trip 2 survives, and so do the three loads: the deletion went by the
        // unload's own key and not by its trip.
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM lectura_descarga")), 1.0);
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM lectura_carga")), 3.0);
    }

    // "Aceptar" of the date panel with only loads, unloads and headings chosen moves
    // nothing, says to choose trips and keeps the panel open.
    void modificarFechaSinViajes()
    {
        test::ScriptedDialogs dialogs;
        FrmAuditoria& w = viajesExpandidos();
        accion(*w.mnuer, QStringLiteral("Modificar Fechas"))->trigger();
        // The rows must be open for this, as `fila` finds only rows that are shown. All three
        // belong to trip 1, whose own row stays unselected.
        for (const QString& tipo : {audit::kTitulos, audit::kCarga, audit::kDescarga})
            fila(*w.Report, tipo)->setSelected(true);
        w.DtFec->setDate(QDate(2026, 3, 1));
        QTest::mouseClick(w.CmdAceptar, Qt::LeftButton);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Seleccione los viajes que desee modificar la fecha"));
        QVERIFY(w.FrFecha->isVisible());
        // The stored dates start on the 10th and the panel asks for the 1st, so a trip dated
        // before the 5th could only have been moved by this click.
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM lectura_viajes WHERE fecha < ?"), {QDate(2026, 3, 5)}),
                 0.0);
    }

    // "Expandir Resultados" opens and closes every trip's rows when clicked.
    void expandirAlHacerClic()
    {
        test::ScriptedDialogs dialogs;
        FrmAuditoria& w = *w_;
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(w.Report->rowCount(), 2);
        // on the box itself, where a user clicks
        const QPoint caja(8, w.ChExp->height() / 2);
        QTest::mouseClick(w.ChExp, Qt::LeftButton, {}, caja);
        QVERIFY(w.ChExp->isChecked());
        // The two trips are already loaded. The click opens them in place, and the second one
        // closes them again without a reload.
        QCOMPARE(primeras(*w.Report),
                 (QStringList{"1", "TITULOS", "CARGA", "DESCARGA", "2", "TITULOS", "CARGA", "DESCARGA"}));
        QTest::mouseClick(w.ChExp, Qt::LeftButton, {}, caja);
        QCOMPARE(primeras(*w.Report), (QStringList{"1", "2"}));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // A value typed over a group total is refused with a message: the total stays.
    void totalGrupalNoSeEscribe()
    {
        test::ScriptedDialogs dialogs;
        FrmAuditoria& w = *w_;
        cargasPorReceta();
        if (QTest::currentTestFailed())
            return;
        // The total is looked up among the shown rows because it is added after the load and its
        // position depends on the grouping.
        ui::Fila* total = nullptr;
        for (const std::shared_ptr<ui::Fila>& f : w.Report->rows())
            if (f->record() && f->record()->item(0)->value() == audit::kTotalGrupal)
                total = f.get();
        QVERIFY(total);
        // The result of the typing is not checked here; what counts is the message, the unchanged
        // total and the empty history below.
        test::escribirEnCelda(*w.Report, total, w.Report->column(car::KgReal), QStringLiteral("5"));
        QCOMPARE(dialogs.lastText(), QStringLiteral("Un TOTAL GRUPAL no se modifica: corrija las filas de su grupo"));
        QCOMPARE(totales(*w.Report, car::KgReal, car::Diferencia, car::Porcentaje),
                 QStringList{QStringLiteral("2.900 -100 -3,33")});
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM historial_modificaciones")), 0.0);
    }

    // In a comma locale a "." typed in a correction cell is the decimal point; a value
    // out of the cell's range is refused with its message and nothing is stored.
    void numerosTecleados_data()
    {
        // `guardado` is the value expected in the database afterwards. For a refused entry it is
        // the seeded one, 900 or 880 kilograms or 80 heads, and `mensaje` then holds the refusal;
        // an empty `mensaje` marks an accepted entry.
        QTest::addColumn<bool>("descargas");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<double>("guardado");
        QTest::addColumn<QString>("mensaje");
        const QString negativos = QStringLiteral("Los kilos no pueden ser negativos");
        const QString cabezas = QStringLiteral("Las cabezas deben ser un numero entero, sin signo");
        QTest::newRow("load 1.600") << false << car::KgReal << "1.600" << "kg_real" << 1.6 << QString();
        QTest::newRow("load 12.5") << false << car::KgReal << "12.5" << "kg_real" << 12.5 << QString();
        QTest::newRow("load 0.125") << false << car::KgReal << "0.125" << "kg_real" << 0.125 << QString();
        QTest::newRow("load negative") << false << car::KgReal << "-5" << "kg_real" << 900.0 << negativos;
        QTest::newRow("unload 1.600") << true << des::KgReal << "1.600" << "kg_real" << 1.6 << QString();
        QTest::newRow("unload negative") << true << des::KgReal << "-0.5" << "kg_real" << 880.0 << negativos;
        // The point is a decimal point for heads too: "1.000" is one head, a whole number and
        // therefore accepted, while "2.5" is refused.
        QTest::newRow("heads 1.000") << true << des::Cabezas << "1.000" << "cabezas" << 1.0 << QString();
        QTest::newRow("heads 2.5") << true << des::Cabezas << "2.5" << "cabezas" << 80.0 << cabezas;
        QTest::newRow("heads negative") << true << des::Cabezas << "-3" << "cabezas" << 80.0 << cabezas;
    }
    void numerosTecleados()
    {
        QFETCH(bool, descargas);
        QFETCH(int, item);
        QFETCH(QString, tecleado);
        QFETCH(QString, columna);
        QFETCH(double, guardado);
        QFETCH(QString, mensaje);
        test::ScriptedDialogs dialogs;
        FrmAuditoria& w = *w_;
        QTest::mouseClick(descargas ? w.OptDescargas : w.OptCargas, Qt::LeftButton);
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        // Taken before typing, so that a refused entry can be checked to put the old text back
        // into the cell.
        const QString antes = texto(*w.Report, 0, item);
        // True for refused values as well: it tells that the cell could be edited, not that the
        // value was taken.
        QVERIFY(test::escribirEnCelda(*w.Report, w.Report->row(0), w.Report->column(item), tecleado));
        const QString tabla = descargas ? QStringLiteral("lectura_descarga") : QStringLiteral("lectura_carga");
        QCOMPARE(numero(QStringLiteral("SELECT %1 FROM %2 WHERE id_viaje = 1").arg(columna, tabla)), guardado);
        QCOMPARE(dialogs.lastText(), mensaje);
        // An accepted value leaves exactly one history entry and a refused one leaves none.
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM historial_modificaciones")), mensaje.isEmpty() ? 1.0 : 0.0);
        if (!mensaje.isEmpty())
            QCOMPARE(texto(*w.Report, 0, item), antes);
    }

    // "Eliminar Seleccion" deletes a selected load by its key and a selected trip with
    // its rows; the heading row is no trip and deletes nothing.
    void eliminarSeleccion()
    {
        test::ScriptedDialogs dialogs;
        FrmAuditoria& w = viajesExpandidos();
        fila(*w.Report, audit::kCarga)->setSelected(true);   // the load of trip 1
        fila(*w.Report, audit::kTitulos)->setSelected(true);  // its heading row
        // A whole trip joins the selection, so one deletion has to handle a lone child, a heading
        // and a trip with its children.
        fila(*w.Report, QStringLiteral("2"))->setSelected(true);

        dialogs.queue(MsgResult::No);
        QTest::mouseClick(w.cmdEliminar, Qt::LeftButton);
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM lectura_carga")), 3.0);

        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdEliminar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Desea eliminar los registros Seleccionados "));
        // The load of trip 1 goes because it was selected, that of trip 2 because its trip was.
        // The unload of trip 1 was not selected and has to stay.
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM lectura_carga WHERE id_viaje IN (1, 2)")), 0.0);
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM lectura_descarga WHERE id_viaje = 1")), 1.0);
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM lectura_descarga WHERE id_viaje = 2")), 0.0);
        // Trips 1 and 3 remain in the database, but trip 3 is outside the range, so the grid keeps
        // one record.
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM lectura_viajes")), 2.0);
        QCOMPARE(w.Report->records().count(), 1);
        QCOMPARE(dialogs.shown.size(), 2);  // the two questions, no error
    }

    // "Modificar Fechas" opens the date panel; "Aceptar" moves the selected trips to
    // its date and says so; "Cancelar" closes it without a change.
    void modificarFechas()
    {
        test::ScriptedDialogs dialogs;
        FrmAuditoria& w = *w_;
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        accion(*w.mnuer, QStringLiteral("Modificar Fechas"))->trigger();
        QVERIFY(w.FrFecha->isVisible());
        // The first round only opens and cancels. The second opens the panel again and carries the
        // change through.
        QTest::mouseClick(w.cmdcancelar, Qt::LeftButton);
        QVERIFY(!w.FrFecha->isVisible());

        accion(*w.mnuer, QStringLiteral("Modificar Fechas"))->trigger();
        w.Report->row(0)->setSelected(true);
        w.DtFec->setDate(QDate(2026, 3, 1));
        QTest::mouseClick(w.CmdAceptar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Las fechas de los viajes seleccionados se modificaron correctamente"));
        QVERIFY(!w.FrFecha->isVisible());
        // The selected trip has the new date and the other one keeps its own.
        QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT fecha FROM lectura_viajes WHERE id = 1")).toDate(),
                 QDate(2026, 3, 1));
        QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT fecha FROM lectura_viajes WHERE id = 2")).toDate(),
                 QDate(2026, 3, 11));
        QCOMPARE(w.Report->records().count(), 1);  // the moved trip left the dates shown
    }

    // The chart tab follows every load: the view's series day by day, its filters in the title.
    void grafico()
    {
        test::ScriptedDialogs dialogs;
        FrmAuditoria& w = *w_;
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        const QChart* chart = w.Chart->Chart->chart();
        QCOMPARE(chart->title(), QStringLiteral("Comparativo"));
        // One value per day of the range: the 10th has the figures of trip 1, the 11th those of
        // trip 2. The prescribed series is there even though its values are 0.
        QCOMPARE(series(*chart), (QStringList{"Kg Prescriptos: 0 0", "Kg Carga: 900 2000", "Kg Descarga: 880 1990"}));

        QTest::mouseClick(w.OptCargas, Qt::LeftButton);
        w.CmbDieta->setCurrentIndex(w.CmbDieta->findText(QStringLiteral("Engorde")));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        // The chart is asked for again after the reload instead of relying on the earlier pointer.
        // Both the series and the title must follow the new view and the chosen ration.
        chart = w.Chart->Chart->chart();
        QCOMPARE(chart->title(), QStringLiteral("Comparativo por:  - Engorde"));
        QCOMPARE(series(*chart), (QStringList{"Kg Prescriptos: 0 0", "Kg Sugeridos: 1000 2000", "Kg Reales: 900 2000"}));
    }

    // A day of the chart opens, over the window, a new audit window with that day's trips.
    void diaDelGrafico()
    {
        test::ScriptedDialogs dialogs;
        shell::Despachador d;
        shell::RegistroVentanas ventanas(nullptr);
        // Comes before the call to abrirDia below, because cleanup leaves that hook empty between
        // tests.
        shell::registrarComandosAuditoria(d, ventanas);
        QList<QDate> fechas;
        // Starts at -1, so a window that did not open cannot be mistaken for one without trips.
        int viajes = -1;
        auto* vigia = new QTimer(w_.get());
        vigia->setInterval(20);
        connect(vigia, &QTimer::timeout, w_.get(), [&] {
            auto* otra = qobject_cast<FrmAuditoria*>(QApplication::activeModalWidget());
            // Waits for a modal audit window other than the one under test, which is of the same
            // class.
            if (!otra || otra == w_.get())
                return;
            vigia->stop();
            fechas = {otra->DTdesde->date(), otra->DThasta->date()};
            viajes = otra->Report->records().count();
            otra->accept();
        });
        vigia->start();
        // Called directly in place of a double click on the chart. The results are compared right
        // after it without polling, so the call has to last until the timer has accepted the
        // second window.
        audit::FrmGrafico::abrirDia()(QDate(2026, 3, 11));
        QCOMPARE(fechas, (QList<QDate>{QDate(2026, 3, 11), QDate(2026, 3, 11)}));
        // Trip 2 is the one trip of that day.
        QCOMPARE(viajes, 1);
        QCOMPARE(w_->DTdesde->date(), QDate(2026, 3, 10));  // the window of the chart stays as it was
    }

    // The state filter goes by each row's own state: under a trip that shows, its
    // loads and unloads of other states are hidden too; headings always show.
    void filtroDeEstadoEnLasHijas()
    {
        test::ScriptedDialogs dialogs;
        // Changed before the window loads: 100 of 1000 kilograms makes the load far worse than the
        // unload, whose own weights still match.
        core::conexion().execute(QStringLiteral("UPDATE lectura_carga SET kg_real = 100 WHERE id_viaje = 1"));
        FrmAuditoria& w = viajesExpandidos();
        QCOMPARE(primeras(*w.Report),
                 (QStringList{"1", "TITULOS", "CARGA", "DESCARGA", "2", "TITULOS", "CARGA", "DESCARGA"}));
        // trip 1 is as good as its load, worse than its unload
        const auto estado = audit::Estado(w.Report->records().at(0)->item(0)->iconNumber());
        QVERIFY(estado != audit::Estado::Bien);
        w.CmbPic->setCurrentIndex(w.CmbPic->findText(audit::nombreEstado(estado)));
        // The unload of trip 1 is Bien and disappears, and trip 2 goes with all its rows. Choosing
        // Bien then turns this around: trip 1 is hidden together with its good unload.
        QCOMPARE(primeras(*w.Report), (QStringList{"1", "TITULOS", "CARGA"}));
        w.CmbPic->setCurrentIndex(w.CmbPic->findText(QStringLiteral("Bien")));
        QCOMPARE(primeras(*w.Report), (QStringList{"2", "TITULOS", "CARGA", "DESCARGA"}));
        w.CmbPic->setCurrentIndex(w.CmbPic->findText(audit::kTodos));
        // Two trips with four rows each: the trip, its headings, its load and its unload.
        QCOMPARE(w.Report->rowCount(), 8);
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Grouped by another column than the date, the chart has a point per group with
    // its total; grouped by the date, a point per day of the range.
    void graficoPorGrupo()
    {
        test::ScriptedDialogs dialogs;
        FrmAuditoria& w = *w_;
        test::Granja g(core::conexion());
        const qint64 recria = g.racion({.descripcion = QStringLiteral("Recria"), .lineas = {{maiz_, 5}}});
        // A second ration on the day of trip 2 makes groups and days differ: by ration the real
        // kilograms split into 2900 and 500, by day into 900 and 2500.
        g.lecturaViaje({.id = 4, .racion = recria, .fecha = QDate(2026, 3, 11), .cargas = {{maiz_, 500, 600}}});
        QTest::mouseClick(w.OptCargas, Qt::LeftButton);
        w.CmbColum->setCurrentIndex(w.CmbColum->findText(QStringLiteral("Receta")));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        // Polled because the chart per group needs the totals, which come after the click.
        QTRY_COMPARE(categorias(*w.Chart->Chart->chart()), (QStringList{"Engorde", "Recria"}));
        const QChart* chart = w.Chart->Chart->chart();
        QCOMPARE(chart->axes(Qt::Horizontal).first()->titleText(), QStringLiteral("Receta"));
        QCOMPARE(series(*chart), (QStringList{"Kg Prescriptos: 0 0", "Kg Sugeridos: 3000 600", "Kg Reales: 2900 500"}));

        w.CmbColum->setCurrentIndex(w.CmbColum->findText(QStringLiteral("Fecha")));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QTRY_COMPARE(categorias(*w.Chart->Chart->chart()), (QStringList{"10/03/2026", "11/03/2026"}));
        // The 11th adds up trips 2 and 4: 2000 and 600 suggested, 2000 and 500 real.
        QCOMPARE(series(*w.Chart->Chart->chart()),
                 (QStringList{"Kg Prescriptos: 0 0", "Kg Sugeridos: 1000 2600", "Kg Reales: 900 2500"}));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // A point of a chart per group is no day: its double click says so and opens nothing.
    void puntoDeUnGrupo()
    {
        test::ScriptedDialogs dialogs;
        FrmAuditoria& w = *w_;
        int abiertas = 0;
        // Counts the openings instead of opening a window. It refers to a local variable, so
        // cleanup has to clear it.
        audit::FrmGrafico::abrirDia() = [&abiertas](const QDate&) { ++abiertas; };
        QTest::mouseClick(w.OptCargas, Qt::LeftButton);
        w.CmbColum->setCurrentIndex(w.CmbColum->findText(QStringLiteral("Receta")));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QTRY_COMPARE(categorias(*w.Chart->Chart->chart()), QStringList{"Engorde"});
        // The signal is emitted by hand in place of a double click. The same signal serves charts
        // by group and by day, so the receiver has to tell from the chart whether the point stands
        // for a date.
        emit w.Chart->Chart->pointDoubleClicked({0, 0});
        QCOMPARE(abiertas, 0);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.lastText(),
                 QStringLiteral("Error 13 (Tipos no coinciden) en procedimiento Chart_DblClickHotSpot de Formulario FrmAuditoria"));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Error"));
        QCOMPARE(dialogs.shown.last().icon, MsgIcon::Critical);

        // A day's point opens its day.
        w.CmbColum->setCurrentIndex(w.CmbColum->findText(QStringLiteral("Fecha")));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QTRY_COMPARE(categorias(*w.Chart->Chart->chart()), (QStringList{"10/03/2026", "11/03/2026"}));
        emit w.Chart->Chart->pointDoubleClicked({0, 1});
        QCOMPARE(abiertas, 1);
        // The earlier error is still the sole message: a point that is a day opens without one.
        QCOMPARE(dialogs.shown.size(), 1);
    }

    // Grouped by the trip by the user, each total carries its trip's id to file under it:
    // still it is no trip, to delete or to mark as a copy.
    void totalDeUnViajeNoEsUnViaje()
    {
        test::ScriptedDialogs dialogs;
        FrmAuditoria& w = *w_;
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        ui::Columna* id = w.Report->column(audit::col_viajes::Id);
        // Groups through the grid itself, after the load, and not through the window's box. The
        // emitted signal then tells the window that the user added a column to the grouping, so
        // that it makes the totals.
        w.Report->groupBy(id);
        emit w.Report->columnOrderChanged(id, ui::ReportGrid::kAgregadaAlAgrupamiento);
        // Totals are recognised by isGroupTotal and not by the label, and the rows are collected
        // anew at each call, so the polling below sees those added later.
        const auto totalesDeGrupo = [&w] {
            QVector<ui::Fila*> t;
            for (const std::shared_ptr<ui::Fila>& f : w.Report->rows())
                if (f->record() && f->record()->isGroupTotal())
                    t << f.get();
            return t;
        };
        QTRY_COMPARE(totalesDeGrupo().size(), 2);
        for (ui::Fila* total : totalesDeGrupo())
            total->setSelected(true);
        // The Yes is there in case a question should come: even then the three trips must remain.
        // The message expected is the one for a selection without trips, loads or unloads.
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdEliminar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Seleccione los viajes, cargas o descargas que desee eliminar"));
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM lectura_viajes")), 3.0);
    }

    // With the chart tab shown, "Imprimir" prints the chart, on a landscape sheet.
    void imprimirGrafico()
    {
        test::ScriptedDialogs dialogs;
        FrmAuditoria& w = *w_;
        w.CmbDieta->setCurrentIndex(w.CmbDieta->findText(QStringLiteral("Engorde")));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        w.Tabb->setCurrentWidget(w.Chart);
        const QString pdf = datos_.filePath(QStringLiteral("grafico.pdf"));
        // Set up before the click, because printing goes through a preview that has to be answered
        // while it is open.
        test::imprimirVistaPreviaEn(pdf);
        QTest::mouseClick(w.CmdImprimir, Qt::LeftButton);
        const QVector<test::PalabraPdf> palabras = test::palabrasPdf(pdf);
        QStringList textos;
        for (const test::PalabraPdf& p : palabras)
            textos << p.texto;
        // The words cover the title with its filter, the names of the series and a day on the
        // axis, compared as whole words of the page.
        for (const char* t : {"Comparativo", "Engorde", "Prescriptos", "Descarga", "10/03/2026"})
            QVERIFY2(textos.contains(QString::fromUtf8(t)), qPrintable(textos.join(QLatin1Char(' '))));
        QVERIFY(!textos.contains(QStringLiteral("Viajes:")));  // not the grid
        QVERIFY(palabras.first().anchoPagina > 700);           // landscape
        QVERIFY(dialogs.shown.isEmpty());
    }

    // "Ver / Modificar Prescripcion" does nothing without a selected trip; otherwise it
    // shows the first selected trip's prescription, and a confirmed change links every
    // selected trip to the planned trip of its ration in the new one, fills their
    // prescribed kilograms from there and reloads the view.
    void verModificarPrescripcion()
    {
        test::ScriptedDialogs dialogs;
        FrmAuditoria& w = *w_;
        test::Granja g(core::conexion());
        using Enviado = test::Granja::ViajeEnviado;
        g.prescripcion({.id = 5, .viajes = {Enviado{.numero = 1, .receta = QStringLiteral("Engorde")}}});
        // The planned trip for Engorde is neither the first one nor the one with the old number,
        // so a link made by position or by number would give something other than trip 4. The
        // first planned trip, of another ration, must be passed over.
        g.prescripcion({.id = 7,
                        .viajes = {Enviado{.numero = 2, .receta = QStringLiteral("Otra"), .kilos = 10},
                                   Enviado{.numero = 4, .receta = QStringLiteral("Engorde"), .kilos = 950,
                                           .alimentos = {{maiz_, QStringLiteral("Maiz"), 100, 950}}}}});
        // Trip 3 is linked as well, which later shows that the change kept to the selected trips.
        core::conexion().execute(QStringLiteral("UPDATE lectura_viajes SET id_pres = 5, id_prg = 1"));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QAction* ver = accion(*w.mnuer, QStringLiteral("Ver / Modificar Prescripcion"));
        QCOMPARE(w.mnuer->actions().last(), ver);
        bool abierta = false;
        // Nothing should open here. Should the window appear all the same, the callback notes it
        // and closes it, so that the test fails instead of hanging.
        auto* sinSeleccion = enVerPres(w, [&](audit::FrmVerPres& v) {
            abierta = true;
            v.reject();
        });
        ver->trigger();
        QVERIFY(!abierta);
        QVERIFY(dialogs.shown.isEmpty());
        // This watch has not fired and is still running. Left alive, it could catch the window
        // opened next and reject it.
        delete sinSeleccion;

        w.Report->row(0)->setSelected(true);
        w.Report->row(1)->setSelected(true);
        QString mostrada;
        // The answer is queued and the watch started before the trigger, since the prescription
        // window keeps the trigger from returning until it closes.
        dialogs.queue(MsgResult::Yes);
        enVerPres(w, [&](audit::FrmVerPres& v) {
            mostrada = v.TxtPres->text() + QLatin1Char(' ') + QString::number(v.Id_Viaje);
            v.TxtPres->setText(QStringLiteral("7"));
            // Return confirms the typed number; the question answered with the queued Yes comes
            // after it.
            QTest::keyClick(v.TxtPres, Qt::Key_Return);
        });
        ver->trigger();
        // Both trips are selected, but the window opens with prescription 5 and the id of the
        // first one.
        QCOMPARE(mostrada, QStringLiteral("5 1"));
        QCOMPARE(dialogs.lastText(), QStringLiteral("Proceso ejecutado correctamente"));
        QCOMPARE(dialogs.shown.size(), 2);  // the question, then the result
        QVERIFY(!dialogs.shown.last().underWaitWindow);
        const QString viajes = QStringLiteral("SELECT id_pres, id_prg, kg_tot_pres FROM lectura_viajes WHERE id = ?");
        QCOMPARE(fila(viajes, {1}), QStringLiteral("7 4 950"));
        QCOMPARE(fila(viajes, {2}), QStringLiteral("7 4 950"));
        // Trip 3 was not selected and keeps its old link.
        QCOMPARE(fila(viajes, {3}), QStringLiteral("5 1 0"));
        // The load takes the 950 kilograms planned for its food, and the trip the 950 of the
        // planned trip. The last check reads the same figure in the grid, which was loaded again.
        QCOMPARE(numero(QStringLiteral("SELECT kg_prescriptos FROM lectura_carga WHERE id_viaje = 1")), 950.0);
        QCOMPARE(texto(*w.Report, 0, audit::col_viajes::KgPres), QStringLiteral("950"));
    }

    // A trip recorded under no prescription opens with 0 and the not-found text; leaving
    // without a change writes nothing and keeps the view as it was.
    void viajeSinPrescripcion()
    {
        test::ScriptedDialogs dialogs;
        FrmAuditoria& w = *w_;
        core::conexion().execute(QStringLiteral("UPDATE lectura_viajes SET id_pres = NULL"));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        w.Report->row(1)->setSelected(true);
        QString mostrada;
        enVerPres(w, [&](audit::FrmVerPres& v) {
            mostrada = v.TxtPres->text();
            QTest::mouseClick(v.cmdsalir, Qt::LeftButton);
        });
        accion(*w.mnuer, QStringLiteral("Ver / Modificar Prescripcion"))->trigger();
        QCOMPARE(mostrada, QStringLiteral("0"));
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Prescripcion no Encontrada"));
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM lectura_viajes WHERE id_pres IS NOT NULL")), 0.0);
        // A reload would build new rows and lose the selection, so a row that is still selected
        // shows that the view was left alone.
        QVERIFY(w.Report->row(1)->isSelected());  // not reloaded
    }

    // A change of the selected trips that fails is told in the standard form by the
    // routine that made it, and the trips keep their date and prescription.
    void unCambioFallidoSeInforma_data()
    {
        // `rutina` is the name the error report must carry. It also chooses the steps of the test
        // below.
        QTest::addColumn<QString>("rutina");
        QTest::addColumn<QString>("tabla");  // dropped before the change
        QTest::newRow("new date") << "CmdAceptar_Click" << "lectura_viajes";
        QTest::newRow("prescription looked up") << "mnupres_Click" << "lectura_viajes";
        // Dropping the loads table lets the trip's prescription be looked up and the window open;
        // the failure comes later, while the new link is being written.
        QTest::newRow("prescription linked") << "Guardar_Modif" << "lectura_carga";
    }
    void unCambioFallidoSeInforma()
    {
        QFETCH(QString, rutina);
        QFETCH(QString, tabla);
        test::ScriptedDialogs dialogs;
        const test::LineasDeSucesos sucesos;
        FrmAuditoria& w = *w_;
        test::Granja g(core::conexion());
        using Enviado = test::Granja::ViajeEnviado;
        g.prescripcion({.id = 5, .viajes = {Enviado{.numero = 1, .receta = QStringLiteral("Engorde")}}});
        g.prescripcion({.id = 7, .viajes = {Enviado{.numero = 4, .receta = QStringLiteral("Engorde"), .kilos = 950}}});
        core::conexion().execute(QStringLiteral("UPDATE lectura_viajes SET id_pres = 5, id_prg = 1"));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        // The grid is loaded and the row selected while the tables still exist; the drop comes
        // afterwards, so the change itself is what fails.
        w.Report->row(0)->setSelected(true);
        core::conexion().execute(QStringLiteral("DROP TABLE ") + tabla);
        if (rutina == QLatin1String("CmdAceptar_Click")) {
            accion(*w.mnuer, QStringLiteral("Modificar Fechas"))->trigger();
            w.DtFec->setDate(QDate(2026, 3, 1));
            QTest::mouseClick(w.CmdAceptar, Qt::LeftButton);
            // A failed change keeps the date panel open, while a successful one closes it.
            QVERIFY(w.FrFecha->isVisible());
        } else {
            dialogs.queue(MsgResult::Yes);
            bool abierta = false;
            // Owned here because the watch stays running when the lookup fails and no window
            // opens; it is destroyed at the end of the block.
            const std::unique_ptr<QTimer> vigia(enVerPres(w, [&](audit::FrmVerPres& v) {
                abierta = true;
                v.TxtPres->setText(QStringLiteral("7"));
                QTest::keyClick(v.TxtPres, Qt::Key_Return);
            }));
            accion(*w.mnuer, QStringLiteral("Ver / Modificar Prescripcion"))->trigger();
            // The failed lookup must stop before the window opens, and the failed link can only
            // happen after it was open.
            QCOMPARE(abierta, rutina == QLatin1String("Guardar_Modif"));
        }
        // The helper returns what is lacking in the dialog and the logged lines, so an empty text
        // means that the report is complete.
        const QString falta = test::faltaEnInforme(dialogs, sucesos, QStringLiteral("FrmAuditoria"), rutina);
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        QVERIFY2(dialogs.lastText().contains(QStringLiteral("(No existe la tabla ") + tabla), qPrintable(dialogs.lastText()));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral(" Error FrmAuditoria"));
        // Where the trips table itself was dropped there is nothing left to read. In the remaining
        // case the link must still be 5 and 1, which shows that no half-made change was kept.
        if (tabla != QLatin1String("lectura_viajes"))
            QCOMPARE(fila(QStringLiteral("SELECT id_pres, id_prg FROM lectura_viajes WHERE id = ?"), {1}),
                     QStringLiteral("5 1"));
    }

private:
    // The loads view grouped by ration, once its one group has its total.
    void cargasPorReceta()
    {
        QTest::mouseClick(w_->OptCargas, Qt::LeftButton);
        w_->CmbColum->setCurrentIndex(w_->CmbColum->findText(QStringLiteral("Receta")));
        QTest::mouseClick(w_->CmdVer, Qt::LeftButton);
        // Waits for the total that the later pass adds. A failure here ends just this helper, so
        // callers have to ask currentTestFailed() before they go on.
        QTRY_COMPARE(totales(*w_->Report, car::KgReal, car::Diferencia, car::Porcentaje),
                     QStringList{QStringLiteral("2.900 -100 -3,33")});
    }

    // The window with the trips view loaded and every trip's rows shown.
    FrmAuditoria& viajesExpandidos()
    {
        // Checked before the load, so the rows are expected to be open once the click returns.
        // Callers need that, because `fila` returns null for a child row that is not shown.
        w_->ChExp->setChecked(true);
        QTest::mouseClick(w_->CmdVer, Qt::LeftButton);
        return *w_;
    }

    // Runs `accion` on the prescription window as soon as it opens over `w`; the
    // watch ends then.
    QTimer* enVerPres(FrmAuditoria& w, const std::function<void(audit::FrmVerPres&)>& accion)
    {
        // Call it before the action that opens the window. The timer belongs to `w` and goes with
        // it; a caller whose window may not open should delete the returned timer, as it keeps
        // ticking until it finds one.
        auto* vigia = new QTimer(&w);
        vigia->setInterval(20);
        // The timer and the callback are captured by value because this function has returned by
        // the time the first tick comes. Whatever the callback itself refers to must still exist
        // then, and it has to bring the window to its end.
        connect(vigia, &QTimer::timeout, &w, [vigia, accion] {
            auto* v = qobject_cast<audit::FrmVerPres*>(QApplication::activeModalWidget());
            if (!v)
                return;
            vigia->stop();
            accion(*v);
        });
        vigia->start();
        return vigia;
    }

    // The ids that the database gave to the food and the ration in init; tests use them to add
    // further trips of the same ration.
    qint64 maiz_ = 0;
    qint64 engorde_ = 0;
    // One directory for the whole run, removed with the test object. The files the tests write
    // there have different names, so they do not overwrite one another.
    QTemporaryDir datos_;
    // Declared after the directory and so destroyed before it, should a window still exist at the
    // end.
    std::unique_ptr<FrmAuditoria> w_;
};

// Creates a full QApplication, which the widgets, the charts and the modal windows need.
QTEST_MAIN(TestFrmAuditoria)
#include "tst_frmauditoria.moc"
