#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QTabWidget>
#include <QLabel>
#include <QMenu>
#include <QTreeView>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

#include "audit/FrmAuditoria.h"
#include "core/Formato.h"
#include "core/Globales.h"
#include "platform/chart/ChartView.h"
#include "platform/db/Conexion.h"
#include "platform/ui/Cinta.h"
#include "platform/ui/IconosPorId.h"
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
#include "report_runner/FrEcu.h"
#include "report_runner/FrmReportes.h"
#include "shell/Despachador.h"
#include "shell/MdiPrincipal.h"
#include "support/EdicionGrilla.h"
#include "support/InformeEstandar.h"
#include "support/LecturaVentana.h"
#include "support/Pdf.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/TextosGrilla.h"
#include "support/VentanaModal.h"
#include "util/tst_excel_lector.h"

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

// The report of the weighings with a column of its first option written otherwise.
DefinicionReporte columnaCambiada(const QString& antes, const QString& despues)
{
    DefinicionReporte d = pesadas(QStringLiteral("Pesadas"), QStringLiteral("Por nombre"));
    d.opciones[0].sql.replace(antes, despues);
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

// Kilos against a goal of 200 per row, with a head per row: the goal's percentage is
// left for an expression.
DefinicionReporte metas()
{
    DefinicionReporte d;
    d.nombre = QStringLiteral("Pesadas");
    report_designer::OpcionReporte& o = d.opciones[0];
    o.guardada = true;
    o.nombre = QStringLiteral("Metas");
    o.sql = QStringLiteral("SELECT corral AS Corral, nombre AS Nombre, kilos AS [Kilos'], 200 AS [Meta'], 0 AS Pct, "
                           "1 AS Cabezas FROM pesadas ORDER BY nombre");
    return d;
}

// The report of the weighings with one option, of that name and query.
DefinicionReporte unaOpcion(const QString& nombre, const QString& sql)
{
    DefinicionReporte d;
    d.nombre = QStringLiteral("Pesadas");
    d.opciones[0].guardada = true;
    d.opciones[0].nombre = nombre;
    d.opciones[0].sql = sql;
    return d;
}

QAction* accion(const QMenu& menu, const QString& texto)
{
    for (QAction* a : menu.actions())
        if (a->text() == texto)
            return a;
    return nullptr;
}

// The column's values in the grid's records, as numbers.
QVector<double> numeros(const ui::ReportGrid& g, int c)
{
    QVector<double> out;
    for (int r = 0; r < g.records().count(); ++r)
        if (!g.records().at(r)->isGroupTotal())
            out << g.records().at(r)->item(c)->value().toDouble();
    return out;
}

double pie(const ui::ReportGrid& g, int c)
{
    return core::leerNumero(g.column(c)->footerText()).value_or(-1);
}

// The texts of a displayed row, as the grid shows them.
QStringList textosDeFila(const ui::ReportGrid& g, int fila)
{
    QStringList out;
    const ui::Registro* r = g.row(fila)->record();
    for (int k = 0; k < r->itemCount(); ++k)
        out << r->item(k)->text();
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
        QFile::remove(seteos(QStringLiteral("Pesadas")));  // the option an earlier test chose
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
        QVERIFY(QFile::exists(seteos(QStringLiteral("Pesadas"))));
        w.Op[2]->click();
        QVERIFY(w.Op[2]->isChecked());
        QCOMPARE(w.LblFiltro[0]->text(), QStringLiteral("Corral"));
        QCOMPARE(lista(*w.CmbFiltro[0]), QStringList{"No Existen datos"});
        QVERIFY(!w.FrFechas->isVisibleTo(&w));
        QCOMPARE(test::titulosDeColumnas(*w.Report), (QStringList{"Corral", "Kilos"}));
        QTest::mouseClick(w.cmdsalir, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(principal.area()->subWindowList().size(), 0);
        QFile f(seteos(QStringLiteral("Pesadas")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("op2\r\n"));

        FrmReportes& otra = abrir(principal, id);
        QVERIFY(otra.Op[2]->isChecked());
        QCOMPARE(otra.LblFiltro[0]->text(), QStringLiteral("Corral"));
        QCOMPARE(dialogs.shown.size(), std::size_t(0));
    }

    // A report named as one of the program's settings files keeps its option in a folder of
    // its own: closing its window leaves the program's file as it was.
    void aReportNeverWritesTheProgramsSettings_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::newRow("bonus amounts") << "Bonificacion";
        QTest::newRow("connection") << "seteos_conexion";
        QTest::newRow("climbing out") << "../Bonificacion";
    }
    void aReportNeverWritesTheProgramsSettings()
    {
        QFETCH(QString, nombre);
        test::ScriptedDialogs dialogs;
        const QString propio = QDir(datos_.path()).filePath(QFileInfo(nombre).fileName() + QStringLiteral(".ini"));
        const QByteArray antes = QFile::exists(propio) ? QByteArray() : QByteArray("BienC:5\r\n");
        if (!antes.isEmpty()) {
            QFile f(propio);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(antes);
        }
        QFile original(propio);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray contenido = original.readAll();
        original.close();
        const qint64 id = report_designer::guardarComoNuevo(core::conexion(), pesadas(nombre, QStringLiteral("Por nombre")));
        shell::MdiPrincipal principal;
        principal.show();
        FrmReportes& w = abrir(principal, id);
        w.Op[2]->click();
        QTest::mouseClick(w.cmdsalir, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(original.readAll(), contenido);
        QFile suyo(archivoDeSeteos(datos_.path(), nombre));
        QVERIFY(suyo.fileName().startsWith(QDir(datos_.path()).filePath(QStringLiteral("Seteos_Reportes/"))));
        QVERIFY(suyo.open(QIODevice::ReadOnly));
        QCOMPARE(suyo.readAll(), QByteArray("op2\r\n"));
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
        QVERIFY(!w.FrEspere->isHidden());  // the wait frame stays while the grid fills
        w.CmbColum->setCurrentIndex(w.CmbColum->findText(QStringLiteral("Paridad")));
        emit w.CmbColum->activated(w.CmbColum->currentIndex());
        QVERIFY(w.Report->groupOrder().isEmpty());  // grouped once it is full

        QTRY_VERIFY_WITH_TIMEOUT(!w.llenando(), 60000);
        QVERIFY(w.FrEspere->isHidden());
        QCOMPARE(w.Report->records().count(), kLargas + 2);  // and each parity's total
        QCOMPARE(w.Report->groupOrder().size(), 1);
        QCOMPARE(w.Report->records().at(kLargas - 1)->item(0)->value().toInt(), kLargas);
        const QString pies = test::piesDeColumnas(*w.Report).join(u'|');
        QVERIFY2(pies.contains(core::formatoNumero(double(kLargas) * (kLargas + 1) / 2, 0)), qPrintable(pies));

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
        QVERIFY2(pies.contains(core::formatoNumero(double(kLargas / 2) * (kLargas / 2), 0)), qPrintable(pies));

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
        shell::MdiPrincipal principal;
        FrmReportes& w =
            abrirEnEnero(principal, columnaCambiada(QStringLiteral("kilos AS [Kilos']"), QStringLiteral("kilos AS [Kilos'], fecha AS Fecha")));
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

    // The column menu acts on the column last clicked, never on the first: "Sumar" and
    // "Promediar" total it from the next listing on (offered to the chart at once), until
    // the option is loaded again.
    void theColumnMenuSumsAndAverages()
    {
        test::ScriptedDialogs dialogs;
        const qint64 id = report_designer::guardarComoNuevo(core::conexion(), metas());
        shell::MdiPrincipal principal;
        FrmReportes& w = abrirEnPantalla(principal, id);
        QCOMPARE(test::titulosDeColumnas(*w.Report), (QStringList{"Corral", "Nombre", "Kilos", "Meta", "Pct", "Cabezas"}));
        QCOMPARE(w.ListY->count(), 2);

        test::clicEnCabecera(*w.Report, 0);
        accion(*w.mnu, QStringLiteral("Sumar"))->trigger();
        QVERIFY(dialogs.shown.isEmpty());

        test::clicEnCabecera(*w.Report, 5);
        QCOMPARE(w.Col_Seleccionada, 5);
        QTreeView* filas = w.Report->vistaFilas();
        QTest::mouseClick(filas->viewport(), Qt::RightButton, {}, filas->visualRect(filas->model()->index(0, 0)).center());
        QVERIFY(w.mnu->isVisible());
        w.mnu->hide();
        dialogs.queue(MsgResult::No);
        accion(*w.mnu, QStringLiteral("Sumar"))->trigger();
        QCOMPARE(dialogs.lastText(), QStringLiteral("¿Desea actualizar la grilla?"));
        QCOMPARE(w.ListY->count(), 3);
        QCOMPARE(w.ListY->item(2)->text(), QStringLiteral("Cabezas"));
        QCOMPARE(w.Report->column(5)->footerText(), QString());
        dialogs.queue(MsgResult::Yes);
        accion(*w.mnu, QStringLiteral("Sumar"))->trigger();
        QCOMPARE(pie(*w.Report, 5), 3.0);
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(pie(*w.Report, 5), 3.0);
        dialogs.queue(MsgResult::Yes);
        accion(*w.mnu, QStringLiteral("Promediar"))->trigger();
        QCOMPARE(pie(*w.Report, 5), 1.0);

        w.Op[0]->click();
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(w.Report->column(5)->footerText(), QString());
        QCOMPARE(w.ListY->count(), 2);
        QCOMPARE(dialogs.shown.size(), std::size_t(3));
    }

    // "Ecuación" opens the editor of the option's expressions: "Validar" stores them (a
    // column the designer gave no totals row gets one) and the grid, listed again, works
    // each out for every row, for the footer from the grand totals and for each group's
    // total row from the group's. Leaving the editor with an edit asks first; an
    // expression that is none is refused and nothing is stored.
    void theExpressionEditorStoresAndTheGridTotalsIt()
    {
        test::ScriptedDialogs dialogs;
        const qint64 id = report_designer::guardarComoNuevo(core::conexion(), metas());
        shell::MdiPrincipal principal;
        FrmReportes& w = abrirEnPantalla(principal, id);
        test::clicEnCabecera(*w.Report, 0);
        accion(*w.mnu, QStringLiteral("Ecuación"))->trigger();
        QVERIFY(!w.findChild<FrEcu*>());

        test::clicEnCabecera(*w.Report, 4);
        const auto editar = [&w] {
            accion(*w.mnu, QStringLiteral("Ecuación"))->trigger();
            FrEcu* e = w.findChild<FrEcu*>();
            [&] {
                QVERIFY(e && e->isVisible());
                // The offscreen screen leaves the main window active; keys go to the editor.
                QApplication::setActiveWindow(e);
                QVERIFY(QTest::qWaitForWindowActive(e));
            }();
            return e;
        };
        FrEcu* editor = editar();
        QCOMPARE(editor->ReportY->records().count(), 6);
        QCOMPARE(editor->ReportY->records().at(4)->item(0)->value().toString(), QStringLiteral("(4) Pct"));
        QCOMPARE(editor->ReportY->records().at(4)->item(1)->value().toString(), QString());
        QVERIFY(test::escribirEnCelda(*editor->ReportY, editor->ReportY->row(4), editor->ReportY->column(1),
                                      QStringLiteral("(2)/(3)*100")));
        dialogs.queue(MsgResult::No);
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(dialogs.lastText(), QStringLiteral("¿Esta seguro de salir sin guardar los cambios?"));
        QVERIFY(editor->isVisible());
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(editor->CmdSel, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("¿Desea actualizar la grilla?"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w.findChild<FrEcu*>());

        const std::optional<DefinicionReporte> guardada = report_designer::leerReporte(core::conexion(), id);
        QCOMPARE(guardada->opciones[0].totaliza,
                 (std::vector<report_designer::FilaTotaliza>{{4, QStringLiteral("Pct"), QStringLiteral("(2)/(3)*100")}}));
        QCOMPARE(columna(*w.Report, 1), (QStringList{"Ana", "Bea", "O'Brien"}));
        QCOMPARE(numeros(*w.Report, 4), (QVector<double>{50, 25, 150}));
        QCOMPARE(pie(*w.Report, 4), 75.0);

        w.CmbColum->setCurrentIndex(1);
        emit w.CmbColum->activated(1);
        QMap<QString, double> grupos;  // each corral's percentage on its TOTAL GRUPAL row
        for (const auto& r : w.Report->records().todos())
            if (r->isGroupTotal())
                grupos[r->item(0)->value().toString()] = r->item(4)->value().toDouble();
        QCOMPARE(grupos, (QMap<QString, double>{{"A", 100.0}, {"B", 25.0}}));
        QCOMPARE(pie(*w.Report, 4), 75.0);

        // Taken away, the expression goes from the store and the column lists the query's values.
        editor = editar();
        QCOMPARE(editor->ReportY->records().at(4)->item(1)->value().toString(), QStringLiteral("(2)/(3)*100"));
        QVERIFY(test::escribirEnCelda(*editor->ReportY, editor->ReportY->row(4), editor->ReportY->column(1), QStringLiteral("(2)/")));
        QTest::mouseClick(editor->CmdSel, Qt::LeftButton);
        QVERIFY2(dialogs.lastText().startsWith(QStringLiteral("(4) Pct: ")), qPrintable(dialogs.lastText()));
        QVERIFY(editor->isVisible());
        QVERIFY(test::escribirEnCelda(*editor->ReportY, editor->ReportY->row(4), editor->ReportY->column(1), QString()));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(editor->CmdSel, Qt::LeftButton);
        QCOMPARE(numeros(*w.Report, 4), (QVector<double>{0, 0, 0}));
        QCOMPARE(w.Report->column(4)->footerText(), QString());
        QCOMPARE(report_designer::leerReporte(core::conexion(), id)->opciones[0].totaliza,
                 (std::vector<report_designer::FilaTotaliza>{{4, QStringLiteral("Pct"), QString()}}));

        // An edit left with Escape, answered Yes, is not stored.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        editor = editar();
        QVERIFY(test::escribirEnCelda(*editor->ReportY, editor->ReportY->row(5), editor->ReportY->column(1), QStringLiteral("(5)*2")));
        dialogs.queue(MsgResult::Yes);
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!editor->isVisible());
        QCOMPARE(report_designer::leerReporte(core::conexion(), id)->opciones[0].totaliza,
                 (std::vector<report_designer::FilaTotaliza>{{4, QStringLiteral("Pct"), QString()}}));
    }

    // An expression's values show as its totals do, "#,##0.00" in the program's numbers,
    // and stay numbers. A row whose expression divides by zero is listed with that cell
    // empty, the rows after it too, and the window says once how many rows had no value.
    void expressionValuesShowAsTotalsAndABadRowIsListed_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("textos");
        QTest::newRow("es_AR") << "es_AR" << QStringList{"666,67", "", "1.200,00"};
        QTest::newRow("C") << "C" << QStringList{"666.67", "", "1,200.00"};
    }
    void expressionValuesShowAsTotalsAndABadRowIsListed()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, textos);
        core::fijarLocalePrograma(QLocale(locale));
        test::ScriptedDialogs dialogs;
        DefinicionReporte d = unaOpcion(QStringLiteral("Calculo"), QStringLiteral("SELECT nombre AS Nombre, kilos AS [Kilos'], "
                                                                                 "kilos - 50 AS Resto, 0 AS Calc FROM pesadas ORDER BY nombre"));
        d.opciones[0].totaliza = {{3, QStringLiteral("Calc"), QStringLiteral("(1)*(1)/(2)*10/3")}};
        shell::MdiPrincipal principal;
        FrmReportes& w = abrirEnPantalla(principal, report_designer::guardarComoNuevo(core::conexion(), d));
        QCOMPARE(columna(*w.Report, 0), (QStringList{"Ana", "Bea", "O'Brien"}));
        QStringList calculos;
        for (int r = 0; r < w.Report->records().count(); ++r)
            calculos << w.Report->records().at(r)->item(3)->text();
        QCOMPARE(calculos, textos);
        QCOMPARE(w.Report->records().at(2)->item(3)->value().toDouble(), 1200.0);
        QCOMPARE(dialogs.shown.size(), std::size_t(1));
        QVERIFY2(dialogs.shown[0].text.startsWith(QStringLiteral("La columna Calc queda vacía en 1 fila: ")), qPrintable(dialogs.lastText()));
    }

    // An averaged column whose caption holds "-" averages its footer over the days of the
    // range listed, whatever the number of rows; any other averaged column over its rows.
    void aDashAveragesOverTheDays_data()
    {
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QDate>("hasta");
        QTest::addColumn<double>("promedio");
        QTest::addColumn<int>("decimales");  // whole kilos show a whole average whole
        QTest::newRow("a week") << "Kg-Dia" << QDate(2024, 1, 7) << 450.0 / 7 << 2;
        QTest::newRow("one day") << "Kg-Dia" << QDate(2024, 1, 1) << 450.0 << 0;
        QTest::newRow("no dash") << "KgDia" << QDate(2024, 1, 7) << 150.0 << 0;
    }
    void aDashAveragesOverTheDays()
    {
        QFETCH(QString, columna);
        QFETCH(QDate, hasta);
        QFETCH(double, promedio);
        QFETCH(int, decimales);
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal principal;
        FrmReportes& w = abrirEnEnero(principal, unaOpcion(QStringLiteral("Por dia"),
                                                           QStringLiteral("SELECT nombre AS Nombre, kilos AS [%1^] FROM pesadas "
                                                                          "ORDER BY nombre").arg(columna)));
        w.DThasta->setDate(hasta);
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(w.Report->records().count(), 3);
        QCOMPARE(w.Report->column(1)->footerText(), core::formatoNumero(promedio, decimales));
    }

    // A number typed into a numeric filter that the locale does not write is refused as the
    // other number boxes refuse it, and nothing is listed; as the locale writes it, it runs.
    void aNumericFilterRefusesWhatTheLocaleDoesNotWrite_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("rehusado");
        QTest::addColumn<QStringList>("nombres");
        QTest::newRow("C, Spanish grouping") << "C" << "1.234,5" << true << QStringList{};
        QTest::newRow("C, its own") << "C" << "99.5" << false << QStringList{"Ana", "O'Brien"};
        QTest::newRow("es_AR, English grouping") << "es_AR" << "1,234.5" << true << QStringList{};
        QTest::newRow("es_AR, its own") << "es_AR" << "1.000,5" << false << QStringList{};
    }
    void aNumericFilterRefusesWhatTheLocaleDoesNotWrite()
    {
        QFETCH(QString, locale);
        QFETCH(QString, valor);
        QFETCH(bool, rehusado);
        QFETCH(QStringList, nombres);
        core::fijarLocalePrograma(QLocale(locale));
        test::ScriptedDialogs dialogs;
        DefinicionReporte d = unaOpcion(QStringLiteral("Por kilos"), QStringLiteral("SELECT nombre AS Nombre, kilos AS [Kilos'] FROM "
                                                                                   "pesadas WHERE kilos > 60 ORDER BY nombre"));
        d.opciones[0].filtros[0] = {QStringLiteral("Kilos"), QStringLiteral("Numerico"), QStringLiteral("kilos > 60"), QString()};
        shell::MdiPrincipal principal;
        FrmReportes& w = abrirEnPantalla(principal, report_designer::guardarComoNuevo(core::conexion(), d));
        QCOMPARE(w.Report->records().count(), 3);  // nothing typed: above 0
        dialogs.shown.clear();
        w.CmbFiltro[0]->setEditText(valor);
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        if (rehusado) {
            QCOMPARE(dialogs.shown.size(), std::size_t(1));
            QCOMPARE(dialogs.shown[0].text, QStringLiteral("Solo Puede Ingresar Numeros"));
            QCOMPARE(w.Report->records().count(), 3);  // the listing shown stays
            return;
        }
        QVERIFY2(dialogs.shown.empty(), qPrintable(dialogs.lastText()));
        QCOMPARE(columna(*w.Report, 0), nombres);
    }

    // A day of the result shows as dd/MM/yyyy in the grid and on paper, and stays a day to
    // sort, group and export, whichever engine keeps the data: the local file gives back
    // the ISO text it keeps, the server a date.
    void aDayIsADayOnEitherEngine_data() { test::addEngineRows(); }
    void aDayIsADayOnEitherEngine()
    {
        QFETCH(db::Engine, engine);
        test::ScriptedDialogs dialogs;
        const test::ProgramaConVisitas programa(engine);
        DefinicionReporte d;
        d.nombre = QStringLiteral("Visitas");
        d.opciones[0].guardada = true;
        d.opciones[0].nombre = QStringLiteral("Todas");
        d.opciones[0].sql = QStringLiteral("SELECT nombre AS Nombre, dia AS Fecha, momento AS Momento FROM visitas ORDER BY nombre");
        const qint64 id = report_designer::guardarComoNuevo(core::conexion(), d);
        shell::MdiPrincipal principal;
        FrmReportes& w = abrirEnPantalla(principal, id);
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(textosDeFila(*w.Report, 0), (QStringList{"Ana", "03/01/2024", "03/01/2024"}));
        QCOMPARE(textosDeFila(*w.Report, 1), (QStringList{"Bea", "28/12/2023", "28/12/2023 07:45:10"}));
        QCOMPARE(w.Report->records().at(0)->item(1)->value(), QVariant(QDate(2024, 1, 3)));

        // Sorted by the day, the older day comes first although its text sorts after.
        w.Report->sortByToggling(w.Report->column(1));
        QCOMPARE(textosDeFila(*w.Report, 0).value(0), QStringLiteral("Bea"));

        const QString pdf = QDir(datos_.path()).filePath(QStringLiteral("visitas.pdf"));
        test::imprimirVistaPreviaEn(pdf);
        QTest::mouseClick(w.CmdImprimir, Qt::LeftButton);
        const QString texto = test::textoPdf(pdf);
        QVERIFY2(texto.contains(QStringLiteral("03/01/2024")) && texto.contains(QStringLiteral("28/12/2023 07:45:10")) &&
                     !texto.contains(QStringLiteral("2024-01")),
                 qPrintable(texto));

        const QString ruta = QDir(datos_.path()).filePath(QStringLiteral("visitas.xlsx"));
        dialogs.queuePath(ruta);
        dialogs.queue(MsgResult::Ok);
        QTest::mouseClick(w.CmdExportar, Qt::LeftButton);
        const test::LibroLeido libro(ruta);
        QVERIFY2(libro.error.isEmpty(), qPrintable(libro.error));
        QStringList dias;
        for (const QString& r : libro.referencias())
            if (r.startsWith(u'B') && r != QStringLiteral("B1"))
                dias << libro.celda(r);
        QCOMPARE(dias, (QStringList{"d:2023-12-28", "d:2024-01-03"}));
    }

    // The window carries the picture of its report's ribbon button. The button beside the
    // filter panel folds the panel away, giving the result its width, and opens it again.
    // While "Cargar" reads the report the wait frame shows; it is gone when the rows are in.
    void theIconTheFoldingPanelAndTheWaitFrame()
    {
        test::ScriptedDialogs dialogs;
        DefinicionReporte d = pesadas("Pesadas", "Por nombre");
        d.icono = 7;
        const qint64 id = report_designer::guardarComoNuevo(core::conexion(), d);
        shell::MdiPrincipal principal;
        FrmReportes& w = abrirEnPantalla(principal, id);
        QCOMPARE(w.windowIcon().cacheKey(), ui::iconoPorId(7).cacheKey());
        QCOMPARE(w.parentWidget()->windowIcon().cacheKey(), ui::iconoPorId(7).cacheKey());

        const int ancho = w.Tabb->width();
        QTest::mouseClick(w.cmdcer, Qt::LeftButton);
        QVERIFY(!w.FrFiltro->isVisible());
        w.layout()->activate();
        QVERIFY(w.Tabb->width() > ancho);
        QTest::mouseClick(w.cmdcer, Qt::LeftButton);
        QVERIFY(w.FrFiltro->isVisible());
        w.layout()->activate();
        QCOMPARE(w.Tabb->width(), ancho);

        // A listing read whole at once leaves no wait frame (a long one: see the fill's test).
        w.DTdesde->setDate(QDate(2024, 1, 1));
        w.DThasta->setDate(QDate(2024, 1, 31));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QVERIFY(w.FrEspere->isHidden());
        QCOMPARE(w.Report->records().count(), 3);
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.lastText()));
    }

    // Each listing draws the chart of the result, and so does each grouping once its groups
    // have their totals: a column dropped on the grid's grouping box is the chart's category
    // too. A double click on a point of a chart that is not of days opens the trip audit on
    // its own days.
    void theChartFollowsTheListingAndTheGrouping()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal principal;
        FrmReportes& w = abrirEnEnero(principal, pesadas("Pesadas", "Por nombre"));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(w.Chart->design().title, QStringLiteral("Pesadas"));
        QCOMPARE(w.Chart->design().labels, (QStringList{"A", "B", "A"}));  // the runs of the first column

        test::agruparArrastrando(*w.Report, w.Report->column(0));
        QCOMPARE(w.CmbColum->currentText(), QStringLiteral("Corral"));
        w.Report->updateGroupTotals();  // what the grid's timer does
        QCOMPARE(w.Chart->design().labels, (QStringList{"A", "B"}));
        QCOMPARE(w.Chart->design().x.title, QStringLiteral("Corral"));

        const QString abierta = test::ventanaModal([&w] { emit w.Chart->pointDoubleClicked({0, 1}); });
        QVERIFY2(abierta.endsWith(QStringLiteral("FrmAuditoria")), qPrintable(abierta));
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.lastText()));
    }

    // The chart tab shows its chart beside or below the list of values, whatever the size of
    // the window: "Graficar" on a report grouped by a column draws one bar per group.
    void theChartShowsBesideTheList_data()
    {
        QTest::addColumn<QSize>("tamano");  // of the report's window; empty: maximised, 1×1: the least it takes
        QTest::newRow("maximised") << QSize();
        QTest::newRow("as it opens") << QSize(1200, 700);
        QTest::newRow("the least") << QSize(1, 1);
    }
    void theChartShowsBesideTheList()
    {
        QFETCH(QSize, tamano);
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal principal;
        FrmReportes& w = abrirEnEnero(
            principal, unaOpcion(QStringLiteral("Cabezas"), QStringLiteral("SELECT corral AS Corral, nombre AS Nombre, "
                                                                           "1 AS [Cabezas'] FROM pesadas ORDER BY nombre")));
        if (tamano.isEmpty())
            w.parentWidget()->showMaximized();
        else
            w.parentWidget()->resize(tamano.expandedTo(w.parentWidget()->minimumSizeHint()));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        w.CmbColum->setCurrentIndex(w.CmbColum->findText(QStringLiteral("Corral")));
        emit w.CmbColum->activated(w.CmbColum->currentIndex());
        w.Tabb->setCurrentIndex(1);
        QCOMPARE(w.ListY->count(), 1);
        w.ListY->item(0)->setSelected(true);
        w.CmbTipo->setCurrentIndex(w.CmbTipo->findText(QStringLiteral("Barras")));
        QTest::mouseClick(w.CmdGraficar, Qt::LeftButton);
        QApplication::processEvents();  // the layout gives the chart its room
        QVERIFY(w.Chart->isVisible());
        QVERIFY2(w.Chart->width() >= 300 && w.Chart->height() >= 200,
                 qPrintable(QStringLiteral("%1x%2").arg(w.Chart->width()).arg(w.Chart->height())));
        QVERIFY(!w.Chart->geometry().intersects(w.ListY->geometry()));
        QCOMPARE(w.Chart->chart()->series().size(), 1);
        const auto* barras = qobject_cast<const QBarSeries*>(w.Chart->chart()->series().first());
        QVERIFY(barras);
        QCOMPARE(barras->count(), 1);
        QCOMPARE(barras->barSets().first()->count(), 2);  // corrals A and B
        QCOMPARE(barras->barSets().first()->at(0), 2.0);
        QCOMPARE(barras->barSets().first()->at(1), 1.0);
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.lastText()));
    }

    // A footer takes its column's format: whole heads total "36", kilos with a decimal keep
    // it, an average of whole numbers shows the decimals it has. Before a listing there are
    // no totals; after one, "TOTAL GENERAL" heads the footer, and the workbook ends with the
    // row of the general totals, numbers as numbers.
    void theFooterTakesItsColumnsFormat_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("pies");
        QTest::newRow("es_AR") << "es_AR" << QStringList{"TOTAL GENERAL", "", "450,5", "36", "1,33"};
        QTest::newRow("C") << "C" << QStringList{"TOTAL GENERAL", "", "450.5", "36", "1.33"};
    }
    void theFooterTakesItsColumnsFormat()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, pies);
        core::fijarLocalePrograma(QLocale(locale));
        QLocale::setDefault(QLocale(locale));  // the grid's, the system's in the program
        const auto restaurar = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
        test::ScriptedDialogs dialogs;
        core::conexion().execute(QStringLiteral("UPDATE pesadas SET kilos = 100.5 WHERE nombre = 'Ana'"));
        shell::MdiPrincipal principal;
        principal.resize(1400, 900);
        principal.show();
        FrmReportes& w = abrir(principal, report_designer::guardarComoNuevo(
                                              core::conexion(), unaOpcion(QStringLiteral("Cabezas"),
                                                                          QStringLiteral("SELECT corral AS Corral, nombre AS Nombre, kilos AS [Kilos'], "
                                                                                         "12 AS [Cabezas'], CASE WHEN corral = 'A' THEN 1 ELSE 2 END AS [Lote^] "
                                                                                         "FROM pesadas ORDER BY nombre"))));
        QCOMPARE(test::piesDeColumnas(*w.Report), (QStringList{"", "", "", "", ""}));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(textosDeFila(*w.Report, 0), (QStringList{"A", "Ana", locale == "C" ? "100.5" : "100,5", "12", "1"}));
        QCOMPARE(test::piesDeColumnas(*w.Report), pies);

        const QString libro = QDir(datos_.path()).filePath(QStringLiteral("cabezas.xlsx"));
        dialogs.queuePath(libro);
        dialogs.queue(MsgResult::Ok);
        QTest::mouseClick(w.CmdExportar, Qt::LeftButton);
        const test::LibroLeido leido(libro);
        QVERIFY2(leido.error.isEmpty(), qPrintable(leido.error));
        QCOMPARE(leido.celda(QStringLiteral("B4")), QStringLiteral("s:O'Brien"));
        QCOMPARE(leido.celda(QStringLiteral("A5")), QStringLiteral("s:TOTAL GENERAL"));
        QCOMPARE(leido.celda(QStringLiteral("C5")), QStringLiteral("n:450.5"));
        QCOMPARE(leido.celda(QStringLiteral("D5")), QStringLiteral("n:36"));
        QCOMPARE(leido.celda(QStringLiteral("E5")), QStringLiteral("n:1.33"));
    }

    // Names take the room they need before the numbers get theirs, from the first rows of
    // a listing on and grouped by them; a column's caption too wide for its column shows
    // whole as its tip.
    void namesShowWholeBesideManyNumbers()
    {
        test::ScriptedDialogs dialogs;
        db::Conexion& c = core::conexion();
        c.execute(QStringLiteral("CREATE TABLE ordene (rodeo VARCHAR(60), c1 DOUBLE, c2 DOUBLE, c3 DOUBLE, c4 DOUBLE, c5 DOUBLE)"));
        for (int k = 1; k <= 5; ++k)
            c.execute(QStringLiteral("INSERT INTO ordene VALUES (?, 1234.5, 2345.5, 3456.5, 4567.5, 5678.5)"),
                      {QStringLiteral("Vacas en Ordeñe Corral %1 Pasto Norte").arg(k)});
        QString sql = QStringLiteral("SELECT rodeo AS Rodeo");
        for (int k = 1; k <= 5; ++k)
            sql += QStringLiteral(", c%1 AS [Vacas en Ordeñe Corral %1 Consumo Total Kg MS']").arg(k);
        shell::MdiPrincipal principal;
        principal.resize(1400, 900);
        principal.show();
        FrmReportes& w = abrir(principal, report_designer::guardarComoNuevo(c, unaOpcion(QStringLiteral("Rodeos"), sql + " FROM ordene")));
        w.parentWidget()->resize(1000, 600);
        QApplication::processEvents();  // laid out before the listing, as a user finds it
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY2(test::valoresCortados(w).isEmpty(), qPrintable(test::valoresCortados(w).join(u'\n')));
        w.CmbColum->setCurrentIndex(1);
        emit w.CmbColum->activated(1);
        w.Report->updateGroupTotals();  // what the grid's timer does
        QApplication::processEvents();
        QVERIFY2(test::valoresCortados(w).isEmpty(), qPrintable(test::valoresCortados(w).join(u'\n')));
        const QHeaderView* cabecera = w.Report->vistaFilas()->header();
        for (int k = 1; k <= 5; ++k)
            QCOMPARE(cabecera->model()->headerData(k, Qt::Horizontal, Qt::ToolTipRole).toString(),
                     QStringLiteral("Vacas en Ordeñe Corral %1 Consumo Total Kg MS").arg(k));
    }

    // The ribbon's buttons of the user's reports write their names on two lines, whole,
    // instead of cutting them in the middle.
    void theRibbonWritesReportNamesWhole()
    {
        test::ScriptedDialogs dialogs;
        const QStringList nombres{QStringLiteral("Prueba Borrar Alimentos"), QStringLiteral("Rodeos por Categoria")};
        for (const QString& nombre : nombres)
            report_designer::guardarComoNuevo(core::conexion(), pesadas(nombre, QStringLiteral("Por nombre")));
        shell::MdiPrincipal principal;
        principal.resize(1366, 728);
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal));
        for (const QString& nombre : nombres) {
            QToolButton* boton = nullptr;
            for (QToolButton* b : principal.cinta()->findChildren<QToolButton*>())
                if (b->defaultAction() && b->defaultAction()->text() == nombre)
                    boton = b;
            QVERIFY2(boton, qPrintable(nombre));
            principal.cinta()->pestanas()->setCurrentWidget(boton->parentWidget()->parentWidget());
            QApplication::processEvents();
            QCOMPARE(boton->text().split(u'\n').join(u' '), nombre);
            QCOMPARE(boton->text().count(u'\n'), 1);
            QVERIFY2(boton->width() >= boton->sizeHint().width(),
                     qPrintable(QStringLiteral("%1: %2 < %3").arg(nombre).arg(boton->width()).arg(boton->sizeHint().width())));
        }
    }

    // A row whose fecha column holds no day opens no audit: the window says so in its standard form.
    void aRowWithoutADayOpensNoAudit()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal principal;
        FrmReportes& w = abrirEnEnero(principal, columnaCambiada(QStringLiteral("nombre AS Nombre"), QStringLiteral("nombre AS fecha")));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(test::ventanaModal([&w] { test::dobleClicEnFila(*w.Report, 0); }), QString());
        QCOMPARE(dialogs.shown.size(), std::size_t(1));
        QCOMPARE(dialogs.shown[0].title, QStringLiteral("Error"));
        QVERIFY2(dialogs.shown[0].text.startsWith(QStringLiteral("Error 13 (")) &&
                     dialogs.shown[0].text.endsWith(QStringLiteral(") en procedimiento Report_RowDblClick de Formulario FrmReportes")),
                 qPrintable(dialogs.lastText()));
    }

    // A settings file that cannot be read is said in the routine's own words and goes; the
    // window opens on its first option.
    void aSettingsFileThatCannotBeReadIsSaid()
    {
        test::ScriptedDialogs dialogs;
        const qint64 id = report_designer::guardarComoNuevo(core::conexion(), pesadas("Pesadas", "Por nombre"));
        const QString ruta = seteos(QStringLiteral("Pesadas"));
        QVERIFY(QDir().mkpath(ruta));  // a folder where the file should be
        const auto quitar = qScopeGuard([&ruta] { QDir().rmdir(ruta); });
        shell::MdiPrincipal principal;
        FrmReportes& w = abrir(principal, id);
        QCOMPARE(dialogs.shown.size(), std::size_t(1));
        QCOMPARE(dialogs.shown[0].title, QStringLiteral(" Error FrmReportes"));
        QVERIFY2(dialogs.shown[0].text.startsWith(QStringLiteral("Error 75 (No se puede leer ")) &&
                     dialogs.shown[0].text.endsWith(QStringLiteral(" en procedimiento Abrir_Seteos de Formulario FrmReportes")),
                 qPrintable(dialogs.lastText()));
        QVERIFY(w.Op[0]->isChecked());
    }

    // A settings file that cannot be written is said in the window's standard form.
    void aSettingsFileThatCannotBeWrittenIsSaid()
    {
        test::ScriptedDialogs dialogs;
        const qint64 id = report_designer::guardarComoNuevo(core::conexion(), pesadas("Pesadas", "Por nombre"));
        shell::MdiPrincipal principal;
        FrmReportes& w = abrirEnPantalla(principal, id);
        const QString ruta = seteos(QStringLiteral("Pesadas"));
        QFile::remove(ruta);
        QVERIFY(QDir().mkpath(ruta));  // a folder where the file should go
        const auto quitar = qScopeGuard([&ruta] { QDir().rmdir(ruta); });
        QTest::mouseClick(w.cmdsalir, Qt::LeftButton);
        QCOMPARE(dialogs.shown.size(), std::size_t(1));
        QVERIFY2(dialogs.shown[0].text.startsWith(QStringLiteral("Error 75 (")), qPrintable(dialogs.lastText()));
        QVERIFY(dialogs.shown[0].text.endsWith(QStringLiteral(") en procedimiento Guardar_Seteos de Formulario FrmReportes")));
        QCOMPARE(dialogs.shown[0].title, QStringLiteral(" Error FrmReportes"));
    }

    // A listing the engine fails is told through the window's error reporter, its standard
    // text in the event log: a failure the program explains in its own words in a warning
    // with no title, any other in the standard error box of "Listar_Reporte".
    void aFailedListingIsToldAndLogged_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("aviso");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("a table gone") << "SELECT nombre AS Nombre, kilos AS [Kilos'] FROM pesadas ORDER BY nombre" << false
                                      << "" << "Error en Listar_Reporte ";
        QTest::newRow("a sum past the whole numbers")
            << "SELECT SUM(x) AS [Total'] FROM (SELECT 9223372036854775807 AS x FROM pesadas WHERE nombre = 'Ana' "
               "UNION ALL SELECT 1 AS x FROM pesadas WHERE nombre = 'Bea') q"
            << true << "No se puede mostrar el reporte con los parametros seleccionados, consulte la auditoria de viajes"
            << "";
    }
    void aFailedListingIsToldAndLogged()
    {
        QFETCH(QString, sql);
        QFETCH(bool, aviso);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal principal;
        FrmReportes& w = abrir(principal, report_designer::guardarComoNuevo(core::conexion(), unaOpcion(QStringLiteral("Todo"), sql)));
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.lastText()));
        if (!aviso)
            core::conexion().execute(QStringLiteral("DROP TABLE pesadas"));
        const test::LineasDeSucesos sucesos;
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        const QString falta = test::faltaEnInforme(dialogs, sucesos, QStringLiteral("FrmReportes"), QStringLiteral("Listar_Reporte"),
                                                   aviso ? MsgIcon::Warning : MsgIcon::Critical);
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        QCOMPARE(dialogs.lastTitle(), titulo);
        if (aviso)
            QCOMPARE(dialogs.lastText(), texto);
        QVERIFY(!w.llenando());
    }

private:
    // The settings file of a report window of that name.
    QString seteos(const QString& reporte) const
    {
        return QDir(datos_.path()).filePath(QStringLiteral("Seteos_Reportes/") + reporte + QStringLiteral(".ini"));
    }

    // Opens the report in a main window shown on the screen, big enough to print from.
    FrmReportes& abrirEnPantalla(shell::MdiPrincipal& principal, qint64 id)
    {
        principal.resize(1400, 900);
        principal.show();
        FrmReportes& w = abrir(principal, id);
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        w.parentWidget()->resize(1200, 700);
        return w;
    }

    // Stores the report and opens it on the screen, on the days of January 2024.
    FrmReportes& abrirEnEnero(shell::MdiPrincipal& principal, const DefinicionReporte& d)
    {
        FrmReportes& w = abrirEnPantalla(principal, report_designer::guardarComoNuevo(core::conexion(), d));
        w.DTdesde->setDate(QDate(2024, 1, 1));
        w.DThasta->setDate(QDate(2024, 1, 31));
        return w;
    }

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
