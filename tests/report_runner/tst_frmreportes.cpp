#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QTabWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "audit/FrmAuditoria.h"
#include "core/Formato.h"
#include "core/Globales.h"
#include "platform/chart/ChartView.h"
#include "platform/db/Conexion.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/ListaRegistros.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "report_designer/AlmacenReportes.h"
#include "report_runner/FrmReportes.h"
#include "shell/Despachador.h"
#include "shell/MdiPrincipal.h"
#include "support/EdicionGrilla.h"
#include "support/Pdf.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"
#include "support/TextosGrilla.h"

using namespace forrax;
using namespace forrax::report_runner;
using report_designer::DefinicionReporte;

namespace {

void llenar(db::Conexion& c)
{
    c.execute(QStringLiteral("CREATE TABLE pesadas (nombre VARCHAR(40), corral VARCHAR(10), kilos DOUBLE, fecha DATE)"));
    const QList<QVariantList> filas = {{"Ana", "A", 100.0, "2024-01-02"},
                                       {"O'Brien", "A", 300.0, "2024-01-03"},
                                       {"Bea", "B", 50.0, "2024-01-10"}};
    for (const QVariantList& f : filas)
        c.execute(QStringLiteral("INSERT INTO pesadas (nombre, corral, kilos, fecha) VALUES (?, ?, ?, ?)"), f);
}

// Two options: names with a list and a week of days; heads by corral with a filter whose
// list is empty.
DefinicionReporte pesadas(const QString& nombre, const QString& primera)
{
    DefinicionReporte d;
    d.nombre = nombre;
    report_designer::OpcionReporte& o = d.opciones[0];
    o.guardada = true;
    o.nombre = primera;
    o.sql = QStringLiteral("SELECT corral AS Corral, nombre AS Nombre, kilos AS [Kilos'] FROM pesadas "
                           "WHERE nombre LIKE 'A*' AND fecha BETWEEN #01/01/2020# AND #01/31/2020# ORDER BY nombre");
    o.filtros[0] = {QStringLiteral("Nombre"), QStringLiteral("Texto"), QStringLiteral("nombre LIKE 'A*'"),
                    QStringLiteral("SELECT nombre FROM pesadas ORDER BY nombre")};
    o.filtros[1] = {QStringLiteral("Dias"), QStringLiteral("Fecha"),
                    QStringLiteral("fecha BETWEEN #01/01/2020# AND #01/31/2020#"), QString()};
    report_designer::OpcionReporte& p = d.opciones[2];
    p.guardada = true;
    p.nombre = QStringLiteral("Por corral");
    p.sql = QStringLiteral("SELECT corral AS Corral, SUM(kilos) AS [Kilos'] FROM pesadas WHERE corral = 'Z' GROUP BY corral");
    p.filtros[0] = {QStringLiteral("Corral"), QStringLiteral("Texto"), QStringLiteral("corral = 'Z'"),
                    QStringLiteral("SELECT corral FROM pesadas WHERE kilos < 0")};
    return d;
}

constexpr int kLargas = 3000;

// A report of many rows: the numbers 1 to kLargas with their parity ("par", "impar") and
// their sum, a filter on the parity, each row drilling into its double.
DefinicionReporte largo()
{
    db::Conexion& c = core::conexion();
    c.execute(QStringLiteral("CREATE TABLE largas (n INTEGER, paridad VARCHAR(5))"));
    c.execute(QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                             "INSERT INTO largas SELECT n, CASE n % 2 WHEN 0 THEN 'par' ELSE 'impar' END FROM s").arg(kLargas));
    DefinicionReporte d;
    d.nombre = QStringLiteral("Largas");
    report_designer::OpcionReporte& o = d.opciones[0];
    o.guardada = true;
    o.nombre = QStringLiteral("Todas");
    o.sql = QStringLiteral("SELECT n AS N, paridad AS Paridad, n AS [Suma'] FROM largas WHERE paridad LIKE 'x*' ORDER BY n");
    o.filtros[0] = {QStringLiteral("Paridad"), QStringLiteral("Texto"), QStringLiteral("paridad LIKE 'x*'"), QString()};
    o.subSql = QStringLiteral("SELECT columna0 * 2 AS Doble");
    return d;
}

QStringList columna(const ui::ReportGrid& g, int c)
{
    QStringList out;
    for (int r = 0; r < g.records().count(); ++r)
        out << g.records().at(r)->item(c)->value().toString();
    return out;
}

QStringList lista(const QComboBox& combo)
{
    QStringList out;
    for (int i = 0; i < combo.count(); ++i)
        out << combo.itemText(i);
    return out;
}

}  // namespace

class TestFrmReportes : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        test::abrirProgramaNuevo(datos_.path());
        QFile::remove(QDir(datos_.path()).filePath(QStringLiteral("Pesadas.ini")));  // the option an earlier test chose
        llenar(core::conexion());
        core::globales().login.Tipo_Usuario = 1;
    }
    void cleanup() { core::globales().conexion.close(); }

    // The ribbon's report command opens a window of that report: its caption, its options,
    // its filter rows with their lists and its date group; "Cargar" runs the chosen option
    // with the chosen values and the grid totals it; the grouping list groups it.
    void theRibbonOpensAReportThatRuns()
    {
        test::ScriptedDialogs dialogs;
        const qint64 id = report_designer::guardarComoNuevo(core::conexion(), pesadas("Pesadas", "Por nombre"));
        shell::MdiPrincipal principal;
        FrmReportes& w = abrir(principal, id);
        QCOMPARE(w.windowTitle(), QStringLiteral("Pesadas"));
        QVERIFY(w.Op[0]->isChecked());
        QCOMPARE(w.Op[0]->text(), QStringLiteral("Por nombre"));
        QVERIFY(!w.Op[1]->isVisibleTo(&w));
        QVERIFY(w.Op[2]->isVisibleTo(&w));
        QCOMPARE(w.LblFiltro[0]->text(), QStringLiteral("Nombre"));
        QVERIFY(w.CmbFiltro[0]->isVisibleTo(&w));
        QVERIFY(!w.CmbFiltro[1]->isVisibleTo(&w));
        QCOMPARE(lista(*w.CmbFiltro[0]), (QStringList{"Ana", "Bea", "O'Brien"}));
        QCOMPARE(w.CmbFiltro[0]->currentText(), QStringLiteral("Seleccione..."));
        QVERIFY(w.FrFechas->isVisibleTo(&w));
        QCOMPARE(w.FrFechas->title(), QStringLiteral("Dias"));
        QCOMPARE(test::titulosDeColumnas(*w.Report), (QStringList{"Corral", "Nombre", "Kilos"}));
        QCOMPARE(w.Report->records().count(), 0);

        w.DTdesde->setDate(QDate(2024, 1, 1));
        w.DThasta->setDate(QDate(2024, 1, 5));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(columna(*w.Report, 1), (QStringList{"Ana", "O'Brien"}));
        QVERIFY(test::piesDeColumnas(*w.Report).join(u'|').contains(QStringLiteral("400")));

        w.CmbFiltro[0]->setCurrentIndex(2);
        w.DThasta->setDate(QDate(2024, 1, 31));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(columna(*w.Report, 1), QStringList{"O'Brien"});

        w.CmbFiltro[0]->setEditText(QStringLiteral("Seleccione..."));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(columna(*w.Report, 1), (QStringList{"Ana", "Bea", "O'Brien"}));
        QCOMPARE(lista(*w.CmbColum), (QStringList{"Sin Agrupar", "Corral", "Nombre", "Kilos"}));
        w.CmbColum->setCurrentIndex(1);
        emit w.CmbColum->activated(1);
        QCOMPARE(w.Report->groupOrder().size(), 1);
        QStringList totales;  // each corral's "TOTAL GRUPAL" row with its kilos
        for (int i = 0; i < w.Report->rowCount(); ++i)
            if (const ui::Registro* r = w.Report->row(i)->record())
                for (int k = 0; k < r->itemCount(); ++k)
                    if (r->item(k)->text() == QStringLiteral("TOTAL GRUPAL"))
                        totales << r->item(2)->text();
        QCOMPARE(totales.size(), 2);
        QVERIFY2(totales[0].startsWith(QStringLiteral("400")) && totales[1].startsWith(QStringLiteral("50")),
                 qPrintable(totales.join(u'|')));
        QCOMPARE(dialogs.shown.size(), std::size_t(0));
    }

    // Another option shows its own filters: a list with no rows offers "No Existen datos".
    // The option chosen last is the one the next window of the report opens on.
    void anOptionIsKeptForTheNextWindow()
    {
        test::ScriptedDialogs dialogs;
        const qint64 id = report_designer::guardarComoNuevo(core::conexion(), pesadas("Pesadas", "Por nombre"));
        shell::MdiPrincipal principal;
        principal.show();
        FrmReportes& w = abrir(principal, id);
        QVERIFY(QFile::exists(QDir(datos_.path()).filePath(QStringLiteral("Pesadas.ini"))));
        w.Op[2]->click();
        QVERIFY(w.Op[2]->isChecked());
        QCOMPARE(w.LblFiltro[0]->text(), QStringLiteral("Corral"));
        QCOMPARE(lista(*w.CmbFiltro[0]), QStringList{"No Existen datos"});
        QVERIFY(!w.FrFechas->isVisibleTo(&w));
        QCOMPARE(test::titulosDeColumnas(*w.Report), (QStringList{"Corral", "Kilos"}));
        QTest::mouseClick(w.cmdsalir, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(principal.area()->subWindowList().size(), 0);
        QFile f(QDir(datos_.path()).filePath(QStringLiteral("Pesadas.ini")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("op2\r\n"));

        FrmReportes& otra = abrir(principal, id);
        QVERIFY(otra.Op[2]->isChecked());
        QCOMPARE(otra.LblFiltro[0]->text(), QStringLiteral("Corral"));
        QCOMPARE(dialogs.shown.size(), std::size_t(0));
    }

    // Two reports of the same name each open their own definition, in windows of their own.
    void twoReportsOfOneNameOpenTheirOwn()
    {
        test::ScriptedDialogs dialogs;
        const qint64 uno = report_designer::guardarComoNuevo(core::conexion(), pesadas("Igual", "Primero"));
        DefinicionReporte otro = pesadas("Otro", "Segundo");
        const qint64 dos = report_designer::guardarComoNuevo(core::conexion(), otro);
        otro.id = dos;
        otro.nombre = QStringLiteral("Igual");
        report_designer::actualizarReporte(core::conexion(), otro);
        shell::MdiPrincipal principal;
        FrmReportes& a = abrir(principal, uno);
        FrmReportes& b = abrir(principal, dos);
        QVERIFY(&a != &b);
        QCOMPARE(principal.area()->subWindowList().size(), 2);
        QCOMPARE(a.Id_Reporte(), uno);
        QCOMPARE(b.Id_Reporte(), dos);
        QCOMPARE(a.Op[0]->text(), QStringLiteral("Primero"));
        QCOMPARE(b.Op[0]->text(), QStringLiteral("Segundo"));
    }

    // A row's drill-down query runs when the row is first opened: the rows it gives for
    // that row's values show under it, on a grey ground, and count in no total.
    void eachRowShowsItsDrillDownRows()
    {
        test::ScriptedDialogs dialogs;
        DefinicionReporte d = pesadas("Pesadas", "Por nombre");
        d.opciones[0].subSql = QStringLiteral("SELECT nombre AS Nombre, kilos AS Kilos FROM pesadas "
                                              "WHERE corral = columna0 AND nombre <> 'columna1' ORDER BY nombre");
        const qint64 id = report_designer::guardarComoNuevo(core::conexion(), d);
        shell::MdiPrincipal principal;
        FrmReportes& w = abrir(principal, id);
        w.DTdesde->setDate(QDate(2024, 1, 1));
        w.DThasta->setDate(QDate(2024, 1, 31));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(columna(*w.Report, 1), (QStringList{"Ana", "Bea", "O'Brien"}));
        QVERIFY2(test::piesDeColumnas(*w.Report).join(u'|').contains(QStringLiteral("450")),
                 qPrintable(test::piesDeColumnas(*w.Report).join(u'|')));
        QVERIFY(!w.Report->records().at(0)->childrenIfAny());  // nothing read before it is opened

        const QStringList hijos{"O'Brien", "", "Ana"};
        for (int r = 2; r >= 0; --r) {
            ui::Registro* registro = w.Report->records().at(r);
            ui::Fila* fila = w.Report->row(r);
            QVERIFY(fila->hasChildren());
            const int antes = w.Report->rowCount();
            fila->setExpanded(true);
            const ui::ListaRegistros* lista = registro->childrenIfAny();
            QCOMPARE(lista ? lista->count() : 0, hijos[r].isEmpty() ? 0 : 1);
            QCOMPARE(w.Report->rowCount(), antes + (hijos[r].isEmpty() ? 0 : 1));
            if (hijos[r].isEmpty())
                continue;
            QCOMPARE(w.Report->row(r + 1)->record()->item(0)->value().toString(), hijos[r]);
            QCOMPARE(lista->at(0)->item(1)->backColor(), std::optional<quint32>(0xE0E0E0));
        }
        QVERIFY2(test::piesDeColumnas(*w.Report).join(u'|').contains(QStringLiteral("450")),
                 qPrintable(test::piesDeColumnas(*w.Report).join(u'|')));
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.lastText()));
    }

    // A long report shows its first rows when "Cargar" returns, the rest coming while the
    // window goes on answering; once it is full it has every row, its grand totals and
    // the grouping chosen meanwhile. A row far past the first ones opens its own
    // drill-down rows.
    void aLongReportShowsItsFirstRowsAndFillsUp()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal principal;
        FrmReportes& w = cargarLargo(principal);
        QVERIFY(w.Report->records().count() > 0);
        QVERIFY(w.Report->records().count() < kLargas);
        QCOMPARE(w.Report->rowCount(), w.Report->records().count());
        QCOMPARE(w.Report->records().at(0)->item(0)->value().toInt(), 1);
        w.CmbColum->setCurrentIndex(w.CmbColum->findText(QStringLiteral("Paridad")));
        emit w.CmbColum->activated(w.CmbColum->currentIndex());
        QVERIFY(w.Report->groupOrder().isEmpty());  // grouped once it is full

        QTRY_VERIFY_WITH_TIMEOUT(!w.llenando(), 60000);
        QCOMPARE(w.Report->records().count(), kLargas + 2);  // and each parity's total
        QCOMPARE(w.Report->groupOrder().size(), 1);
        QCOMPARE(w.Report->records().at(kLargas - 1)->item(0)->value().toInt(), kLargas);
        const QString pies = test::piesDeColumnas(*w.Report).join(u'|');
        QVERIFY2(pies.contains(core::formatoNumero(double(kLargas) * (kLargas + 1) / 2, 2)), qPrintable(pies));

        w.CmbColum->setCurrentIndex(0);
        emit w.CmbColum->activated(0);
        ui::Fila* lejana = w.Report->row(kLargas - 7);
        QCOMPARE(lejana->record()->item(0)->value().toInt(), kLargas - 6);
        QVERIFY(lejana->hasChildren());
        lejana->setExpanded(true);
        QCOMPARE(w.Report->row(kLargas - 6)->record()->item(0)->value().toInt(), 2 * (kLargas - 6));
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.lastText()));
    }

    // "Cargar" again while the grid fills drops the first listing: the grid ends with the
    // second one's rows and totals alone. Closing the window while it fills ends the fill.
    void aNewListingOrClosingStopsTheFill()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal principal;
        FrmReportes& w = cargarLargo(principal);
        w.CmbFiltro[0]->setEditText(QStringLiteral("impar"));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!w.llenando(), 60000);
        QCOMPARE(w.Report->records().count(), kLargas / 2);
        for (int r = 0; r < w.Report->records().count(); ++r)
            QCOMPARE(w.Report->records().at(r)->item(1)->value().toString(), QStringLiteral("impar"));
        const QString pies = test::piesDeColumnas(*w.Report).join(u'|');
        QVERIFY2(pies.contains(core::formatoNumero(double(kLargas / 2) * (kLargas / 2), 2)), qPrintable(pies));

        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QVERIFY(w.llenando());
        QPointer<FrmReportes> ventana(&w);
        principal.area()->closeAllSubWindows();
        QTRY_VERIFY(!ventana);
        QTest::qWait(20);
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.lastText()));
    }

    // "Resumido" leaves the grouped grid with its groups' total rows alone, each showing its
    // group's key, and keeps the grand totals; a new listing comes back summed up; unticked,
    // the report is listed in full. "Expandir Resultados" opens the groups on listing.
    void theSummaryAndTheExpandedGroups()
    {
        test::ScriptedDialogs dialogs;
        const qint64 id = report_designer::guardarComoNuevo(core::conexion(), pesadas("Pesadas", "Por nombre"));
        shell::MdiPrincipal principal;
        FrmReportes& w = abrir(principal, id);
        w.DTdesde->setDate(QDate(2024, 1, 1));
        w.DThasta->setDate(QDate(2024, 1, 31));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QTest::mouseClick(w.Ch, Qt::LeftButton);  // not grouped: nothing to sum up
        QCOMPARE(w.Report->records().count(), 3);
        QTest::mouseClick(w.Ch, Qt::LeftButton);
        QCOMPARE(columna(*w.Report, 1), (QStringList{"Ana", "Bea", "O'Brien"}));

        w.CmbColum->setCurrentIndex(1);
        emit w.CmbColum->activated(1);
        const auto resumen = [&w] {
            QCOMPARE(w.Report->groupOrder().size(), 0);
            QCOMPARE(w.Report->records().count(), 2);
            QVERIFY(w.Report->column(0)->isVisible());
            QCOMPARE(w.Report->records().at(0)->item(0)->text(), QStringLiteral("A"));
            QCOMPARE(w.Report->records().at(1)->item(0)->text(), QStringLiteral("B"));
            QVERIFY(w.Report->records().at(0)->item(2)->text().startsWith(QStringLiteral("400")));
            QVERIFY(w.Report->records().at(1)->item(2)->text().startsWith(QStringLiteral("50")));
            QVERIFY(test::piesDeColumnas(*w.Report).join(u'|').contains(QStringLiteral("450")));
        };
        QTest::mouseClick(w.Ch, Qt::LeftButton);
        QVERIFY(w.Ch->isChecked());
        resumen();
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        resumen();
        QTest::mouseClick(w.Ch, Qt::LeftButton);
        QCOMPARE(w.Report->groupOrder().size(), 1);
        QCOMPARE(w.Report->records().count(), 5);  // three rows and the two groups' totals

        w.Report->row(0)->setExpanded(false);
        QVERIFY(!w.Report->row(0)->isExpanded());
        QTest::mouseClick(w.ChExp, Qt::LeftButton);
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QVERIFY(w.Report->row(0)->isGroupRow());
        QVERIFY(w.Report->row(0)->isExpanded());
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.lastText()));
    }

    // "Imprimir" prints the grid under the report's name, its range and the chosen filter;
    // "EXPORTAR" writes the grid to a workbook; a double click on a row opens the trip
    // audit on the row's day.
    void printsExportsAndDrills()
    {
        test::ScriptedDialogs dialogs;
        DefinicionReporte d = pesadas("Pesadas", "Por nombre");
        d.opciones[0].sql.replace(QStringLiteral("kilos AS [Kilos']"), QStringLiteral("kilos AS [Kilos'], fecha AS Fecha"));
        const qint64 id = report_designer::guardarComoNuevo(core::conexion(), d);
        shell::MdiPrincipal principal;
        principal.resize(1400, 900);
        principal.show();
        FrmReportes& w = abrir(principal, id);
        w.parentWidget()->resize(1200, 700);
        w.DTdesde->setDate(QDate(2024, 1, 1));
        w.DThasta->setDate(QDate(2024, 1, 31));
        w.CmbFiltro[0]->setCurrentIndex(2);
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(columna(*w.Report, 1), QStringList{"O'Brien"});

        const QString pdf = QDir(datos_.path()).filePath(QStringLiteral("reporte.pdf"));
        test::imprimirVistaPreviaEn(pdf);
        QTest::mouseClick(w.CmdImprimir, Qt::LeftButton);
        const QString texto = test::textoPdf(pdf);
        for (const char* t : {"Pesadas - Desde: 01/01/2024 Hasta: 31/01/2024", "Nombre O'Brien", "TOTAL GENERAL", "300"})
            QVERIFY2(texto.contains(QString::fromUtf8(t)), qPrintable(texto));

        const QString libro = QDir(datos_.path()).filePath(QStringLiteral("pesadas.xlsx"));
        dialogs.queuePath(libro);
        dialogs.queue(MsgResult::Ok);
        QTest::mouseClick(w.CmdExportar, Qt::LeftButton);
        QVERIFY(QFileInfo(libro).size() > 0);

        QDate abierto;
        QTimer cerrar;  // the audit is modal: closed once it shows
        connect(&cerrar, &QTimer::timeout, [&] {
            if (auto* a = qobject_cast<audit::FrmAuditoria*>(QApplication::activeModalWidget())) {
                abierto = a->DTdesde->date();
                a->close();
            }
        });
        cerrar.start(50);
        test::dobleClicEnFila(*w.Report, 0);
        QCOMPARE(abierto, QDate(2024, 1, 3));

        // The chart of the days of the range; a double click on a day's point opens that day.
        w.Tabb->setCurrentIndex(1);
        w.CmbColum->setCurrentIndex(w.CmbColum->findText(QStringLiteral("Fecha")));
        w.ListY->item(0)->setSelected(true);
        w.CmbTipo->setCurrentIndex(w.CmbTipo->findText(QStringLiteral("Barras")));
        QTest::mouseClick(w.CmdGraficar, Qt::LeftButton);
        const chart::ChartDesign& diseno = w.Chart->design();
        QCOMPARE(diseno.kind, chart::ChartKind::Bar);
        QCOMPARE(diseno.labels.size(), 31);
        QCOMPARE(diseno.series.size(), 1);
        QCOMPARE(diseno.series[0].name, QStringLiteral("Kilos"));
        QCOMPARE(diseno.series[0].points[2].y, 300.0);
        abierto = {};
        emit w.Chart->pointDoubleClicked({0, 2});
        QCOMPARE(abierto, QDate(2024, 1, 3));
        const QString pagina = QDir(datos_.path()).filePath(QStringLiteral("grafico.pdf"));
        test::imprimirVistaPreviaEn(pagina);
        QTest::mouseClick(w.CmdImprimir, Qt::LeftButton);
        const QString impreso = test::textoPdf(pagina);
        QVERIFY2(impreso.contains(QStringLiteral("Kilos")) && !impreso.contains(QStringLiteral("TOTAL GENERAL")), qPrintable(impreso));
    }

private:
    // The long report's window, filling after its "Cargar".
    FrmReportes& cargarLargo(shell::MdiPrincipal& principal)
    {
        FrmReportes& w = abrir(principal, report_designer::guardarComoNuevo(core::conexion(), largo()));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        [&] { QVERIFY(w.llenando()); }();
        return w;
    }

    FrmReportes& abrir(shell::MdiPrincipal& principal, qint64 id)
    {
        const int antes = int(principal.area()->subWindowList().size());
        principal.CommandBars_Execute({0, QStringLiteral("Pesadas"), QStringLiteral("reportes"), id});
        const QList<QMdiSubWindow*> hijas = principal.area()->subWindowList();
        [&] { QCOMPARE(int(hijas.size()), antes + 1); }();
        return *qobject_cast<FrmReportes*>(hijas.last()->widget());
    }

    QTemporaryDir datos_;
};

QTEST_MAIN(TestFrmReportes)
#include "tst_frmreportes.moc"
