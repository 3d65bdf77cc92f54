/*
 * Tests a feed's price history at two levels: the feeds:: functions, run on a TestDatabase per
 * engine row, and the FrmHistorialAlim window, driven with clicks and key presses on
 * core::conexion(). Both levels start from the rows historia() writes, and the expected ids, dates
 * and prices are read off them. init() opens a new program and resets the globals the window
 * reads, so a test that needs other values must set them before Form_Load(). Answers to questions
 * are queued in ScriptedDialogs before the click that asks, and its record of shown dialogs is
 * checked afterwards.
 */
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "core/Formato.h"
#include "core/Globales.h"
#include "feeds/FrmHistorialAlim.h"
#include "feeds/HistorialPrecios.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "shell/ComandosAlimentos.h"
#include "shell/Despachador.h"
#include "shell/RegistroVentanas.h"
#include "support/EdicionGrilla.h"
#include "support/Granja.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;

namespace {

// The ids are fixed so that rows, expected values and Id_Alimento_Historial can name a feed
// without looking it up.
constexpr qint64 kMaiz = 7;
constexpr qint64 kSoja = 8;

// The day must be 1 to 31; QDate is invalid for anything else.
QDate marzo(int dia)
{
    return QDate(2026, 3, dia);
}

// The history of the maize: ids out of date order, one row in an unknown unit; one soy row.
void historia(db::Conexion& c)
{
    test::Granja granja(c);
    granja.alimento({.id = kMaiz, .descripcion = QStringLiteral("Maiz")});
    granja.alimento({.id = kSoja, .descripcion = QStringLiteral("Expeller de Soja")});
    // By date the maize rows read 2 (1st), 3 (10th), 1 (20th), 4 (31st), so an order by id cannot
    // pass for an order by date. The prices in that order, 1000.5, 95, 900, 1200, are unsorted
    // both as numbers and as text, which the header test needs.
    granja.precio({.alimento = kMaiz, .precio = 900, .fecha = marzo(20), .vigente = false, .id = 1});
    // Unit 99 has no name to show; the row must still be listed, as "No Definido".
    granja.precio({.alimento = kMaiz, .precio = 1000.5, .fecha = marzo(1), .vigente = false, .medida = 99, .id = 2});
    granja.precio({.alimento = kMaiz, .precio = 95, .fecha = marzo(10), .vigente = false, .id = 3});
    // Leaving out .vigente makes the row current, so the maize starts with id 4 as its one current
    // price.
    granja.precio({.alimento = kMaiz, .precio = 1200, .fecha = marzo(31), .id = 4});
    // Same day as maize row 3, so a period filter that ignored the feed would let this row in.
    granja.precio({.alimento = kSoja, .precio = 300, .fecha = marzo(10), .id = 5});
}

// Keeps the order of the listing, so comparing the result checks the sorting as well as the
// content.
QVector<qint64> ids(const QVector<feeds::FilaPrecio>& filas)
{
    QVector<qint64> l;
    for (const feeds::FilaPrecio& f : filas)
        l << f.id_pre;
    return l;
}

// The ids of the current rows of a feed, each checked to be stored as -1.
QVector<qint64> vigentes(db::Conexion& c, qint64 idAli)
{
    // The filter takes any value other than 0, so a current row stored as 1 is still read and
    // reaches the check below instead of being missed.
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT id_pre, vigente FROM precio_x_alimento WHERE id_ali = ? AND vigente <> 0 ORDER BY id_pre"),
        {idAli});
    QVector<qint64> l;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        // QVERIFY and QCOMPARE leave through a plain return, which a function with a result cannot
        // use; qFatal stops the whole run instead.
        if (rs.at(i, 1).toInt() != -1)
            qFatal("a current row not stored as -1");
        l << rs.at(i, 0).toLongLong();
    }
    return l;
}

// {sheet, feed, price} of every sheet line.
QVector<QVector<double>> planillas(db::Conexion& c)
{
    // The order by both keys makes the result independent of how an engine happens to return rows.
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT id_planilla, id_alim, precio FROM detalle_planilla ORDER BY id_planilla, id_alim"));
    // Ids are held as double beside the price so that a line compares as one list; ids this small
    // are exact in a double.
    QVector<QVector<double>> l;
    for (int i = 0; i < rs.RecordCount(); ++i)
        l << QVector<double>{db::comoNumero(rs.at(i, 0)), db::comoNumero(rs.at(i, 1)), db::comoNumero(rs.at(i, 2))};
    return l;
}

// Reads the rows in the order the grid shows them, so it also sees the effect of a header click.
// The items are 0 id, 1 date, 2 unit, 3 price and 4 current or not.
QStringList textos(const ui::ReportGrid* lista, int item)
{
    QStringList l;
    for (int i = 0; i < lista->rowCount(); ++i)
        l << lista->row(i)->record()->item(item)->text();
    return l;
}

// The window shown and loaded on the farm's price history.
void abrirConHistoria(feeds::FrmHistorialAlim& w)
{
    // The rows go in before Form_Load(), which is called by hand because showing the window does
    // not load it.
    historia(core::conexion());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Form_Load();
}

void clic(const ui::ReportGrid* lista, int fila, Qt::KeyboardModifiers teclas = {})
{
    QTreeView* v = lista->vistaFilas();
    // visualRect() answers in viewport coordinates, so the click goes to the viewport and not to
    // the view. The row has to be laid out by then, which is why callers wait for the window to be
    // exposed.
    const QPoint centro = v->visualRect(v->model()->index(fila, v->model()->columnCount() - 1)).center();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, teclas, centro);
}

}  // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each data row; a slot
// ending in _data supplies the rows for the slot of the same name.
class TestHistorialAlim : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        test::abrirProgramaNuevo(datos_.path());
        // Globals outlive a test. With 0 here the window opens with no feed chosen, and "No" below
        // undoes the "Si" that theWindowMakesCurrentAndDeletes() sets.
        core::globales().Id_Alimento_Historial = 0;
        core::globales().empresa.Mostrar_Confirmacion = QStringLiteral("No");
    }
    // The next init() opens its program in the same directory, so the connection is closed first.
    void cleanup() { core::globales().conexion.close(); }

    void theListingGivesEachRowWithItsUnit_data() { test::addEngineRows(); }
    void theListingGivesEachRowWithItsUnit()
    {
        QFETCH(Engine, engine);
        test::ScriptedDialogs dialogs;
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        historia(c);
        const QVector<feeds::FilaPrecio> filas = feeds::preciosDelAlimento(c, kMaiz, std::nullopt);
        // The indexes below follow this date order: filas[0] is id 2, filas[2] is id 1 and
        // filas[3] is id 4.
        QCOMPARE(ids(filas), (QVector<qint64>{2, 3, 1, 4}));
        QCOMPARE(filas[0].fecha, marzo(1));
        QCOMPARE(filas[0].medida, QStringLiteral("No Definido"));
        QCOMPARE(filas[0].precio, 1000.5);
        QCOMPARE(filas[1].medida, QStringLiteral("Kilogramos"));
        QCOMPARE(feeds::textoVigente(filas[3].vigente), QStringLiteral("Vigente Actualmente"));
        QCOMPARE(feeds::textoVigente(filas[2].vigente), QStringLiteral("No"));
        // A feed without prices is an ordinary empty result, and neither it nor the unknown unit
        // may raise a dialog.
        QVERIFY(feeds::preciosDelAlimento(c, 999, std::nullopt).isEmpty());
        QVERIFY(dialogs.shown.isEmpty());
    }

    void thePeriodIncludesBothEnds_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QDate>("hasta");
        QTest::addColumn<QVector<qint64>>("esperados");
        for (Engine engine : test::enginesUnderTest()) {
            const QString motor = test::engineName(engine);
            // The limits lie on rows: 10 to 20 March holds id 3 (10th) and id 1 (20th), so leaving
            // out either end would lose one. A period of a single day has equal limits, and 11 to
            // 19 March falls between two rows.
            QTest::newRow(qPrintable(motor + QStringLiteral(" both ends")))
                << engine << marzo(10) << marzo(20) << QVector<qint64>{3, 1};
            QTest::newRow(qPrintable(motor + QStringLiteral(" one day"))) << engine << marzo(31) << marzo(31)
                                                                           << QVector<qint64>{4};
            QTest::newRow(qPrintable(motor + QStringLiteral(" no rows"))) << engine << marzo(11) << marzo(19)
                                                                           << QVector<qint64>{};
        }
    }
    void thePeriodIncludesBothEnds()
    {
        QFETCH(Engine, engine);
        QFETCH(QDate, desde);
        QFETCH(QDate, hasta);
        QFETCH(QVector<qint64>, esperados);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        historia(c);
        QCOMPARE(ids(feeds::preciosDelAlimento(c, kMaiz, feeds::Periodo{desde, hasta})), esperados);
    }

    // Rows written elsewhere left two current prices: both are cleared; other feeds keep theirs.
    void makingAPriceCurrentClearsEveryCurrentRow_data() { test::addEngineRows(); }
    void makingAPriceCurrentClearsEveryCurrentRow()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        historia(c);
        // Written with plain SQL because establecerVigente() would clear id 4 while setting id 1,
        // and the test needs both current.
        c.execute(QStringLiteral("UPDATE precio_x_alimento SET vigente = -1 WHERE id_pre = 1"));
        QCOMPARE(vigentes(c, kMaiz), (QVector<qint64>{1, 4}));

        // The call names just the row; the feed whose other rows are cleared follows from it.
        // Clearing a single current row would leave 1 or 4 behind, and clearing without regard to
        // the feed would take soy row 5 too.
        QVERIFY(feeds::establecerVigente(c, 3));
        QCOMPARE(vigentes(c, kMaiz), (QVector<qint64>{3}));
        QCOMPARE(vigentes(c, kSoja), (QVector<qint64>{5}));

        // An unknown id returns false and must change nothing: had the current rows been cleared
        // before noticing, the maize would end with no current price.
        QVERIFY(!feeds::establecerVigente(c, 42));
        QCOMPARE(vigentes(c, kMaiz), (QVector<qint64>{3}));
        // Level 0 shows that the refused call left no transaction open on the connection.
        QCOMPARE(c.transactionLevel(), 0);
    }

    // The sheets of the period (the whole of its last day) get the corrected price of the
    // row's feed; other feeds and days keep theirs.
    void aCorrectionRewritesTheSheetsOfThePeriod_data() { test::addEngineRows(); }
    void aCorrectionRewritesTheSheetsOfThePeriod()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        historia(c);
        // On SQLite the sheet of the last day is stored at 18:00, later than the bare date 20
        // March, so a plain "up to the 20th" comparison would miss it. The other engines get the
        // date alone.
        const QVariant tardeDel20 = engine == Engine::Sqlite ? QVariant(QDateTime(marzo(20), QTime(18, 0)))
                                                             : QVariant(marzo(20));
        // Sheets 1 to 4 fall on the day before the period, its first day, its last day and the day
        // after it.
        const QVariantList dias{marzo(9), marzo(10), tardeDel20, marzo(21)};
        for (int i = 0; i < dias.size(); ++i) {
            c.execute(QStringLiteral("INSERT INTO planilla_Mixer (id_planilla, fecha) VALUES (?, ?)"), {i + 1, dias[i]});
            c.execute(QStringLiteral("INSERT INTO detalle_planilla (id_planilla, id_alim, precio) VALUES (?, ?, ?)"),
                      {i + 1, kMaiz, 1.0});
        }
        // A soy line on sheet 2, inside the period, shows whether the rewrite keeps to the feed of
        // the corrected row.
        c.execute(QStringLiteral("INSERT INTO detalle_planilla (id_planilla, id_alim, precio) VALUES (2, ?, 1)"), {kSoja});

        // With no period the price row alone changes: row 1 moves to 15 March at 12.5 while sheet
        // 2 keeps 1.0.
        QVERIFY(feeds::corregirPrecio(c, 1, {marzo(15), 12.5, std::nullopt}));
        QCOMPARE(planillas(c).count({2, double(kMaiz), 1.0}), 1);

        // The period picks the sheets and has nothing to do with the row's own date: row 4 goes to
        // 30 March, yet the sheets of 10 to 20 March are rewritten.
        QVERIFY(feeds::corregirPrecio(c, 4, {marzo(30), 12.5, feeds::Periodo{marzo(10), marzo(20)}}));
        // Maize goes from 1.0 to 12.5 on sheets 2 and 3; sheets 1 and 4 are outside the period,
        // and the soy of sheet 2 is another feed.
        QCOMPARE(planillas(c), (QVector<QVector<double>>{{1, double(kMaiz), 1.0},
                                                         {2, double(kMaiz), 12.5},
                                                         {2, double(kSoja), 1.0},
                                                         {3, double(kMaiz), 12.5},
                                                         {4, double(kMaiz), 1.0}}));
        const QVector<feeds::FilaPrecio> filas = feeds::preciosDelAlimento(c, kMaiz, std::nullopt);
        // Row 1 now has the 15th and row 4 the 30th, which leaves the date order as it was.
        QCOMPARE(ids(filas), (QVector<qint64>{2, 3, 1, 4}));
        QCOMPARE(filas[2].fecha, marzo(15));
        QCOMPARE(filas[3].fecha, marzo(30));
        QCOMPARE(filas[3].precio, 12.5);
        // Correcting date and price must not take away the row's current mark.
        QVERIFY(filas[3].vigente);

        // The period covers the whole month, so a rewrite done before finding that row 42 is
        // absent would turn the sheets to 1.
        QVERIFY(!feeds::corregirPrecio(c, 42, {marzo(1), 1, feeds::Periodo{marzo(1), marzo(31)}}));
        QCOMPARE(planillas(c).count({2, double(kMaiz), 12.5}), 1);
        QCOMPARE(c.transactionLevel(), 0);
    }

    void severalRowsAreDeleted_data() { test::addEngineRows(); }
    void severalRowsAreDeleted()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        historia(c);
        feeds::eliminarPrecios(c, {1, 4});
        QCOMPARE(ids(feeds::preciosDelAlimento(c, kMaiz, std::nullopt)), (QVector<qint64>{2, 3}));
        // Id 4 was the current price. Deleting it promotes no other row, so the feed is left
        // without one.
        QVERIFY(vigentes(c, kMaiz).isEmpty());
        QCOMPARE(vigentes(c, kSoja), (QVector<qint64>{5}));
    }

    void printTitles()
    {
        // The printing day is a parameter, which keeps the footer's weekday and date fixed: 16
        // March 2026 is a Monday. Without a period the second heading is empty, and the leading
        // spaces belong to the expected text.
        const feeds::TitulosImpresion sin =
            feeds::titulosImpresion(QStringLiteral("Maiz"), std::nullopt, marzo(16), QStringLiteral("Perez, Ana"));
        QCOMPARE(sin.encabezado1, QStringLiteral("                Historial de Precios del Alimento: Maiz"));
        QVERIFY(sin.encabezado2.isEmpty());
        QCOMPARE(sin.pie, QStringLiteral("                Impreso el dia lunes 16 de marzo de 2026 por el usuario: Perez, Ana"));
        const feeds::TitulosImpresion con = feeds::titulosImpresion(
            QStringLiteral("Maiz"), feeds::Periodo{marzo(1), marzo(31)}, marzo(16), QString());
        QCOMPARE(con.encabezado2, QStringLiteral("                Entre las Fechas: 01/03/2026 y 31/03/2026"));
    }

    // Choosing a feed lists it oldest first; headers sort by value; the period filters; it prints.
    void theWindowListsTheChosenFeed()
    {
        test::ScriptedDialogs dialogs;
        feeds::FrmHistorialAlim w;
        abrirConHistoria(w);
        // Every row of the table, water included, by description: the maize comes last.
        const int filas = core::conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM alimentos")).toInt();
        QCOMPARE(w.CmbAlim->count(), filas);
        QVERIFY(w.CmbAlim->findText(QStringLiteral("Expeller de Soja")) < filas - 1);
        QCOMPARE(w.CmbAlim->itemText(filas - 1), QStringLiteral("Maiz"));
        // Id_Alimento_Historial is 0, so nothing is selected and the list stays empty until a feed
        // is chosen.
        QCOMPARE(w.CmbAlim->currentIndex(), -1);
        QCOMPARE(w.CmbAlim->placeholderText(), QStringLiteral("Seleccione..."));
        QCOMPARE(w.ListPre->rowCount(), 0);

        // From index -1, as many Down presses as there are feeds end on the last one, the maize.
        for (int i = 0; i < filas; ++i)
            QTest::keyClick(w.CmbAlim, Qt::Key_Down);
        QCOMPARE(w.alimento(), kMaiz);
        QCOMPARE(textos(w.ListPre, 0), QStringList({"2", "3", "1", "4"}));
        QCOMPARE(textos(w.ListPre, 1), QStringList({"01/03/2026", "10/03/2026", "20/03/2026", "31/03/2026"}));
        QCOMPARE(textos(w.ListPre, 2).first(), QStringLiteral("No Definido"));
        QCOMPARE(textos(w.ListPre, 3).first(), QStringLiteral("1.000,500"));
        QCOMPARE(textos(w.ListPre, 4).last(), QStringLiteral("Vigente Actualmente"));

        // The first click sorts upwards by number; as text "1.000,500" would come before "95,000".
        // The second click turns the order round.
        test::clicEnCabecera(*w.ListPre, 3);
        QCOMPARE(textos(w.ListPre, 3), QStringList({"95,000", "900,000", "1.000,500", "1.200,000"}));
        test::clicEnCabecera(*w.ListPre, 3);
        QCOMPARE(textos(w.ListPre, 3), QStringList({"1.200,000", "1.000,500", "900,000", "95,000"}));

        QVERIFY(!w.DTdesde->isEnabled());
        w.ChFec->setChecked(true);
        QVERIFY(w.DTdesde->isEnabled());
        w.DTdesde->setDate(marzo(10));
        w.DThasta->setDate(marzo(20));
        QTest::mouseClick(w.cmdlistar, Qt::LeftButton);
        // The list is back in date order: the descending price sort left by the last click would
        // have put id 1 (900) before id 3 (95).
        QCOMPARE(textos(w.ListPre, 0), QStringList({"3", "1"}));

        QPrinter printer;
        // Output to a PDF file needs no printer; here it is enough that the file is not empty.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(datos_.filePath(QStringLiteral("historial.pdf")));
        w.Imprimir(printer);
        QVERIFY(QFileInfo(printer.outputFileName()).size() > 0);
        QVERIFY(dialogs.shown.isEmpty());
    }

    // The units cannot be read: the listing tells it in the standard form of this window,
    // Spanish first with the engine's words after, and lists nothing.
    void aListingWhoseUnitsCannotBeReadSaysSo()
    {
        test::ScriptedDialogs dialogs;
        feeds::FrmHistorialAlim w;
        abrirConHistoria(w);
        for (int i = 0; i < w.CmbAlim->count(); ++i)
            QTest::keyClick(w.CmbAlim, Qt::Key_Down);  // the maize, last of the list
        // Four rows first, so that the 0 at the end proves the failed listing emptied the grid.
        QCOMPARE(w.ListPre->rowCount(), 4);
        // Dropped after the first listing has worked, so the click on cmdlistar is what meets the
        // missing table.
        core::conexion().execute(QStringLiteral("DROP TABLE medidas"));
        QTest::mouseClick(w.cmdlistar, Qt::LeftButton);
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY2(dialogs.lastText().startsWith(QStringLiteral("Error ")), qPrintable(dialogs.lastText()));
        QVERIFY(dialogs.lastText().contains(QStringLiteral("No existe la tabla medidas")));
        QVERIFY(dialogs.lastText().endsWith(QStringLiteral(") en procedimiento CmdListar_Click de Formulario FrmHistorialAlim")));
        QCOMPARE(dialogs.shown.last().icon, MsgIcon::Critical);
        QCOMPARE(w.ListPre->rowCount(), 0);
    }

    // The window opens on the feed whose history was seen last; sizing it keeps the user's period.
    void theWindowOpensOnTheLastFeedAndKeepsThePeriod()
    {
        test::ScriptedDialogs dialogs;
        historia(core::conexion());
        // Set before Form_Load(), which takes the feed to select from it.
        core::globales().Id_Alimento_Historial = kSoja;
        feeds::FrmHistorialAlim w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load();
        QCOMPARE(w.CmbAlim->currentText(), QStringLiteral("Expeller de Soja"));
        QCOMPARE(textos(w.ListPre, 0), QStringList({"5"}));
        // The load starts the period one month before today; the test then picks a different date
        // to see whether it survives.
        QCOMPARE(w.DTdesde->date(), QDate::currentDate().addMonths(-1));

        w.DTdesde->setDate(marzo(2));
        // Resizing, hiding and showing must not run the load again, which would put the default
        // date back.
        w.resize(w.width() + 50, w.height() + 50);
        w.hide();
        w.show();
        QCOMPARE(w.DTdesde->date(), marzo(2));
        QCOMPARE(w.CmbAlim->currentText(), QStringLiteral("Expeller de Soja"));
    }

    // The ribbon's command loads the window at each opening; showing it again later
    // loads nothing, so the user's period stays.
    void theCommandLoadsTheWindowEachTimeItOpensIt()
    {
        test::ScriptedDialogs dialogs;
        historia(core::conexion());
        core::globales().Id_Alimento_Historial = kSoja;
        shell::Despachador despachador;
        shell::RegistroVentanas ventanas(nullptr);
        shell::registrarComandosAlimentos(despachador, ventanas);
        // Runs the command and acts on the window while it is open. ejecutar() stays inside the
        // modal window until it closes, so the work is put on a timer beforehand; it fires in the
        // window's own event loop, finds the active modal window, calls mientras and closes it.
        const auto abrir = [&despachador](const std::function<void(feeds::FrmHistorialAlim&)>& mientras) {
            QTimer::singleShot(0, [mientras] {
                auto* w = qobject_cast<feeds::FrmHistorialAlim*>(QApplication::activeModalWidget());
                QVERIFY(w);
                mientras(*w);
                w->close();
            });
            despachador.ejecutar({0, QString(), QStringLiteral("hispre")});
        };

        QString elegido;
        abrir([&elegido](feeds::FrmHistorialAlim& w) {
            elegido = w.CmbAlim->currentText();
            w.DTdesde->setDate(marzo(2));
            w.resize(w.width() + 50, w.height() + 50);
        });
        QCOMPARE(elegido, QStringLiteral("Expeller de Soja"));
        // Closing keeps the instance in the registry, so the same object, with the date set while
        // it was open, is found again.
        feeds::FrmHistorialAlim& w = *ventanas.instancia<feeds::FrmHistorialAlim>();
        QCOMPARE(w.DTdesde->date(), marzo(2));
        // Shown directly and not through the command, so no load takes place and 2 March stays.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.DTdesde->date(), marzo(2));
        w.hide();

        // The second run of the command loads the same window again: it takes up the new feed and
        // resets the period to a month before today.
        core::globales().Id_Alimento_Historial = kMaiz;
        abrir([&elegido](feeds::FrmHistorialAlim& w) { elegido = w.CmbAlim->currentText(); });
        QCOMPARE(elegido, QStringLiteral("Maiz"));
        QCOMPARE(w.DTdesde->date(), QDate::currentDate().addMonths(-1));
        QVERIFY(dialogs.shown.isEmpty());
        // The window outlived its closing, so the test deletes it after the last use.
        delete &w;
    }

    void theWindowMakesCurrentAndDeletes()
    {
        test::ScriptedDialogs dialogs;
        historia(core::conexion());
        // With "Si" a completed change is announced, which the titles checked below rely on.
        core::globales().empresa.Mostrar_Confirmacion = QStringLiteral("Si");
        core::globales().Id_Alimento_Historial = kMaiz;
        feeds::FrmHistorialAlim w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load();

        // Row 1 of the date order is id 3, of 10 March.
        clic(w.ListPre, 1);
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.CmdVigente, Qt::LeftButton);
        // The question is the first dialog and the announcement the last. The list is then read
        // again: id 3 is current and id 4 no longer is.
        QCOMPARE(dialogs.shown[0].text, QStringLiteral("Desea establecer este Precio como el vigente "));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Transaccion Completada Correctamente"));
        QCOMPARE(textos(w.ListPre, 4), QStringList({"No", "Vigente Actualmente", "No", "No"}));

        // Another user deleted the row meanwhile.
        core::conexion().execute(QStringLiteral("DELETE FROM precio_x_alimento WHERE id_pre = 2"));
        // The grid has not been refreshed, so row 0 still stands for the deleted id 2.
        clic(w.ListPre, 0);
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.CmdVigente, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("No Existe el Precio Seleccionado"));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("No Se Pudo Completar la Operacion"));
        // The refused change must leave the earlier choice, id 3, current.
        QCOMPARE(vigentes(core::conexion(), kMaiz), (QVector<qint64>{3}));

        // The failed attempt did not refresh the grid: it still shows 2, 3, 1, 4, so rows 1 and 3
        // are ids 3 and 4. Control adds the second to the selection, and the listing after the
        // deletion also drops the stale id 2.
        clic(w.ListPre, 1);
        clic(w.ListPre, 3, Qt::ControlModifier);
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdEliminar, Qt::LeftButton);
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Eliminar"));
        QCOMPARE(textos(w.ListPre, 0), QStringList({"1"}));
        QCOMPARE(ids(feeds::preciosDelAlimento(core::conexion(), kMaiz, std::nullopt)), (QVector<qint64>{1}));
    }

    // The price box's text, pasted or typed, reads "." as the decimal point, as the box's
    // keys make it; the box shows it with three decimals when left.
    void thePriceBoxReadsThePointAsDecimal_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("precio");
        QTest::addColumn<QString>("alSalir");
        // In es_AR the point separates thousands, so plain locale rules would read "12.125" as
        // 12125; the box must give 12.125.
        QTest::newRow("es_AR three decimals") << "es_AR" << "12.125" << 12.125 << "12,125";
        QTest::newRow("es_AR leading 0") << "es_AR" << "0.125" << 0.125 << "0,125";
        // With both signs present the point does group and the comma is the decimal: 1234.5, shown
        // on leaving without grouping.
        QTest::newRow("es_AR grouped") << "es_AR" << "1.234,5" << 1234.5 << "1234,500";
        QTest::newRow("C three decimals") << "C" << "12.125" << 12.125 << "12.125";
        // The reverse case: in the C locale a comma is also taken as the decimal sign, and is
        // shown back as a point.
        QTest::newRow("C leading 0") << "C" << "0,125" << 0.125 << "0.125";
    }
    void thePriceBoxReadsThePointAsDecimal()
    {
        QFETCH(QString, locale);
        QFETCH(QString, texto);
        // The locale is program-wide and must be set before either call, since the shown text
        // depends on it.
        core::fijarLocalePrograma(QLocale(locale));
        QTEST(feeds::leerCorreccion(QStringLiteral("21/03/2026"), texto, std::nullopt).precio, "precio");
        QTEST(feeds::precioAlSalir(texto), "alSalir");
    }

    // A correction that cannot be stored is told in the window's standard form, Spanish
    // first with the engine's words after, and the correction stays open.
    void aCorrectionThatFailsIsToldInTheStandardForm()
    {
        test::ScriptedDialogs dialogs;
        core::globales().Id_Alimento_Historial = kMaiz;
        feeds::FrmHistorialAlim w;
        abrirConHistoria(w);
        clic(w.ListPre, 2);
        QTest::mouseClick(w.CmdModificar, Qt::LeftButton);
        // Dropped once the correction is open with its row loaded, so that saving is the step that
        // fails.
        core::conexion().execute(QStringLiteral("DROP TABLE precio_x_alimento"));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.shown.last().icon, MsgIcon::Critical);
        QVERIFY2(dialogs.lastText().startsWith(QStringLiteral("Error ")), qPrintable(dialogs.lastText()));
        QVERIFY(dialogs.lastText().contains(QStringLiteral("(No existe la tabla precio_x_alimento")));
        QVERIFY(dialogs.lastText().endsWith(QStringLiteral(") en procedimiento CmdGrabar_Click de Formulario FrmHistorialAlim")));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Error"));
        // The frame stays visible after the failure, unlike after a successful save, which hides
        // it.
        QVERIFY(w.FRMod->isVisible());
    }

    // The price typed with a decimal comma or point stores the same value.
    void aCorrectionTakesTheTypedPrice_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("enLaCaja");
        QTest::addColumn<QString>("alSalir");
        // enLaCaja is the text while typing, alSalir the text after leaving the box. In es_AR the
        // point key already enters a comma.
        QTest::newRow("point typed as comma") << "es_AR" << "12.5" << "12,5" << "12,500";
        QTest::newRow("comma") << "es_AR" << "12,5" << "12,5" << "12,500";
        QTest::newRow("point locale") << "en_US" << "12.5" << "12.5" << "12.500";
        // In the C locale a typed comma stays as it is in the box and becomes a point on leaving:
        // "12,5", then "12.500".
        QTest::newRow("C comma") << "C" << "12,5" << "12,5" << "12.500";
        QTest::newRow("C point") << "C" << "12.5" << "12.5" << "12.500";
    }
    void aCorrectionTakesTheTypedPrice()
    {
        QFETCH(QString, locale);
        QFETCH(QString, teclas);
        QFETCH(QString, enLaCaja);
        QFETCH(QString, alSalir);
        core::fijarLocalePrograma(QLocale(locale));
        test::ScriptedDialogs dialogs;
        historia(core::conexion());
        core::globales().Id_Alimento_Historial = kMaiz;
        feeds::FrmHistorialAlim w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load();
        clic(w.ListPre, 2);
        QTest::mouseClick(w.CmdModificar, Qt::LeftButton);
        QVERIFY(w.FRMod->isVisible());
        QCOMPARE(w.TxtFec->text(), QStringLiteral("20/03/2026"));
        // Formatted with the locale of the data row, so the same line holds for comma and point
        // locales.
        QCOMPARE(w.txtpre->text(), core::formatoNumero(900, 3));

        w.txtpre->clear();
        // Typed key by key, because setText() would pass by the key handling that turns a point
        // into a comma.
        QTest::keyClicks(w.txtpre, teclas);
        w.TxtFec->setText(QStringLiteral("21/03/2026"));
        // Checked before the click on cmdgrabar; after it the box holds the three-decimal form.
        QCOMPARE(w.txtpre->text(), enLaCaja);
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(w.txtpre->text(), alSalir);
        QCOMPARE(dialogs.lastText(), QStringLiteral("El precio se modifico Correctamente"));
        QVERIFY(!w.FRMod->isVisible());
        QCOMPARE(w.ListPre->row(2)->record()->item(1)->text(), QStringLiteral("21/03/2026"));
        QCOMPARE(w.ListPre->row(2)->record()->item(3)->text(), core::formatoNumero(12.5, 3));
        const QVector<feeds::FilaPrecio> filas = feeds::preciosDelAlimento(core::conexion(), kMaiz, std::nullopt);
        // Still id 1 in third place: the row was changed where it is, not replaced by a new one,
        // and 21 March keeps it between the 10th and the 31st.
        QCOMPARE(filas[2].id_pre, qint64(1));
        QCOMPARE(filas[2].precio, 12.5);
        QCOMPARE(filas[2].fecha, marzo(21));
    }

private:
    // Shared by the tests for the program's data and the printed PDF; QTemporaryDir removes it
    // with the test object.
    QTemporaryDir datos_;
};

// Supplies main() with the QApplication the windows need. The .moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestHistorialAlim)
#include "tst_historialalim.moc"
