/*
 * Drives the ration window FrmRecetas as a user would, with clicks and typed keys, then checks the
 * cells, footers, messages and stored rows that result. The fixture rebuilds a small farm and a
 * fresh window before a test runs, and small helpers read the grids or type into them. Answers to
 * questions and file prompts are queued in ScriptedDialogs before the click that raises them, and
 * the messages shown are then read back from it. The sizing test is the exception: it drops the
 * fixture's window and opens its own from the main window, inside a modal loop.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "ProgramVersion.h"
#include "core/Formato.h"
#include "core/Globales.h"
#include "platform/ui/grid/ReportGrid.h"
#include "rations/FrmRecetas.h"
#include "rations/GrillaRecetas.h"
#include "rations/ReglasRecetas.h"
#include "shell/MdiPrincipal.h"
#include "support/EdicionGrilla.h"
#include "support/Granja.h"
#include "support/LecturaVentana.h"
#include "support/PantallaDePrueba.h"
#include "support/Pdf.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"

using namespace forrax;
using rations::FrmRecetas;
namespace lin = rations::col_lineas;
namespace lis = rations::col_lista;

namespace {

// The ms value is the dry fraction of the feed, so kilograms as fed are dry kilograms divided by
// it: 10 kg dry of this one weigh 20 kg as fed, and 10 kg dry of the next weigh 40.
constexpr qint64 kMaiz = 7;  // ms 0.5, 10 per kilogram
constexpr qint64 kSoja = 8;  // ms 0.25, 20 per kilogram
constexpr qint64 kPaja = 9;  // no dry matter

// The row is counted among those the grid shows, not among its records, and it must have a record:
// elegirReceta and filaDe test for one before they call this.
QString texto(const ui::ReportGrid& g, int fila, int columna)
{
    return g.row(fila)->record()->item(columna)->text();
}

// The texts of a column of the ingredient grid, top to bottom.
QStringList columna(const ui::ReportGrid& g, int c)
{
    QStringList l;
    for (int i = 0; i < g.rowCount(); ++i)
        l << texto(g, i, c);
    return l;
}

// The ration rows of the list, by name.
QStringList recetas(const ui::ReportGrid& g)
{
    QStringList l;
    // Walks the top-level records instead of the rows on screen, so the ingredient lines, which
    // are child records, stay out whether or not a ration is expanded. An entry joins name and
    // price, as in "Recria $ 10,000".
    for (int i = 0; i < g.records().count(); ++i)
        l << g.records().at(i)->item(lis::Nombre)->text() + QLatin1Char(' ') + g.records().at(i)->item(lis::Precio)->text();
    return l;
}

// A true result does not mean that the window accepted the value: cambiosRechazados expects true
// for a repeated feed that is then refused. Tests of refusals have to look at the message and at
// the cells.
bool escribir(ui::ReportGrid& g, int fila, int c, const QString& valor)
{
    return test::escribirEnCelda(g, g.row(fila), g.column(c), valor);
}

// Selects the ration's own row. The parent test skips ingredient lines, which share the column
// with the ration names, and the selection is cleared first so that an earlier choice does not
// stay in it. A name that is not listed leaves nothing selected.
void elegirReceta(FrmRecetas& w, const QString& nombre)
{
    w.Report->clearSelection();
    for (int i = 0; i < w.Report->rowCount(); ++i)
        if (w.Report->row(i)->record() && !w.Report->row(i)->record()->parent() && texto(*w.Report, i, lis::Nombre) == nombre)
            w.Report->row(i)->setSelected(true);
}

// A new ration begun with 10 kg of dry matter of Maiz on its first line.
bool nuevaConMaiz(FrmRecetas& w)
{
    // The feed goes in before the kilograms because its dry fraction turns them into weight as
    // fed: 10 kg at 0.5 leave 20,00 in KgTc. If the feed cannot be written, the kilograms are not
    // tried.
    QTest::mouseClick(w.cmdagregar, Qt::LeftButton);
    return escribir(*w.ReportA, 0, lin::Alimento, QStringLiteral("Maiz")) &&
           escribir(*w.ReportA, 0, lin::KgMs, QStringLiteral("10"));
}

// Gives the first shown row with this name, or -1 when there is none. Unlike elegirReceta it does
// not tell rations from ingredient lines, so the name looked for should not also be that of a feed
// shown higher up.
int filaDe(const FrmRecetas& w, const QString& nombre)
{
    for (int i = 0; i < w.Report->rowCount(); ++i)
        if (w.Report->row(i)->record() && texto(*w.Report, i, lis::Nombre) == nombre)
            return i;
    return -1;
}

}  // namespace

// Qt Test runs the private slots as tests, with init before and cleanup after each one and each of
// its data rows. A slot ending in _data supplies the rows for the slot of the same name. Tests
// therefore share no window, and what they need beyond the common farm they add themselves.
class TestFrmRecetas : public QObject {
    Q_OBJECT
private slots:
    // The order matters: the program is opened first because the settings and the farm are written
    // through its globals and its connection, and the farm is complete before Form_Load, so the
    // list already holds Recria when a test starts.
    void init()
    {
        test::abrirProgramaNuevo(datos_.path());
        // After a save the tests expect the question itself to be the last dialog shown, which
        // leaves no room for a further notice.
        core::globales().empresa.Mostrar_Confirmacion = QStringLiteral("No");
        // The opening test expects ChDelpro to be hidden under this setting.
        core::globales().empresa.Importar_Delpro = false;
        test::Granja g(core::conexion());
        g.alimento({.id = kMaiz, .descripcion = QStringLiteral("Maiz"), .ms = 0.5});
        g.alimento({.id = kSoja, .descripcion = QStringLiteral("Soja"), .ms = 0.25});
        // This feed gets neither dry matter nor a price; it serves to check that dry kilograms are
        // refused for it.
        g.alimento({.id = kPaja, .descripcion = QStringLiteral("Paja"), .ms = 0});
        g.precio({.alimento = kMaiz, .precio = 10});
        g.precio({.alimento = kSoja, .precio = 20});
        // The quantities agree with the feed: 5 kg dry at 0.5 are 10 kg as fed. With a single
        // ingredient the price of the ration is that of Maiz, 10 per kilogram.
        g.racion({.descripcion = QStringLiteral("Recria"), .lineas = {{.alimento = kMaiz, .cantidad = 5, .porc = 100,
                                                                       .ctc = 10, .ptc = 100}}});
        w_ = std::make_unique<FrmRecetas>();
        w_->show();
        // Typed keys and focus changes need an active window. If this check fails, init returns
        // here and Qt Test skips the test function.
        QVERIFY(QTest::qWaitForWindowActive(w_.get()));
        w_->Form_Load();
    }
    void cleanup()
    {
        // The window goes before the connection closes, so it does not outlive the database it
        // works on. In the sizing test the pointer is already empty, and resetting it again does
        // nothing.
        w_.reset();
        core::globales().conexion.close();
    }

    // Checks the state the other tests start from: the list loaded, the editor hidden but already
    // holding one line, and the history range starting six months back.
    void abreConLaListaYUnaLineaEnBlanco()
    {
        test::ScriptedDialogs dialogs;
        FrmRecetas& w = *w_;
        QCOMPARE(recetas(*w.Report), QStringList{QStringLiteral("Recria $ 10,000")});
        QVERIFY(!w.FrReceta->isVisible());
        QVERIFY(!w.ChDelpro->isVisibleTo(&w));
        QCOMPARE(w.ReportA->rowCount(), 1);
        QCOMPARE(w.DTdesde->date(), QDate::currentDate().addMonths(-6));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Two feeds of 10 kg of dry matter at 0.5 and 0.25 and water balanced to a nominal of 30 %.
    void agregarUnaReceta()
    {
        test::ScriptedDialogs dialogs;
        FrmRecetas& w = *w_;
        QTest::mouseClick(w.cmdagregar, Qt::LeftButton);
        QVERIFY(w.FrReceta->isVisible());
        QCOMPARE(w.Modo, FrmRecetas::kAgregar);
        QTest::keyClicks(w.TxtDes, QStringLiteral("Engorde"));
        QVERIFY(escribir(*w.ReportA, 0, lin::Alimento, QStringLiteral("Maiz")));
        QVERIFY(escribir(*w.ReportA, 0, lin::KgMs, QStringLiteral("10")));
        QTest::mouseClick(w.CmdAdd, Qt::LeftButton);
        QVERIFY(escribir(*w.ReportA, 1, lin::Alimento, QStringLiteral("Soja")));
        QVERIFY(escribir(*w.ReportA, 1, lin::KgMs, QStringLiteral("10.0")));
        // 10 / 0.5 gives 20 and 10 / 0.25 gives 40. The shares below are taken on the 60 kg as
        // fed, and the actual dry matter is 20 of those 60, or 33,33 %.
        QCOMPARE(columna(*w.ReportA, lin::KgTc), (QStringList{"20,00", "40,00"}));
        QCOMPARE(columna(*w.ReportA, lin::PorcTc), (QStringList{"33,33", "66,67"}));
        QCOMPARE(w.TxtMsA->text(), QStringLiteral("33,33"));
        QTest::mouseClick(w.CmdAdd, Qt::LeftButton);
        QVERIFY(escribir(*w.ReportA, 2, lin::Alimento, QStringLiteral("Agua")));
        w.TxtMs->setText(QStringLiteral("30"));
        w.TxtMs->setFocus();
        // Return is what applies the nominal. For 20 kg dry to be 30 % the ration must weigh 20 /
        // 0.30 = 66.67 kg, so the water line receives 66.67 - 60 = 6.67 and the two feeds keep
        // their weights.
        QTest::keyClick(w.TxtMs, Qt::Key_Return);
        QCOMPARE(w.TxtMs->text(), QStringLiteral("30,00"));
        QCOMPARE(columna(*w.ReportA, lin::KgTc), (QStringList{"20,00", "40,00", "6,67"}));
        QCOMPARE(w.TxtMsA->text(), QStringLiteral("30,00"));
        QCOMPARE(w.ReportA->column(lin::KgTc)->footerText(), QStringLiteral("66,67 Kg"));
        QCOMPARE(w.ReportA->column(lin::PorcTc)->footerText(), QStringLiteral("% 100,00"));
        QVERIFY(dialogs.shown.isEmpty());

        // The answer must be in the queue before the click, since the question is raised and
        // answered while the click is being handled.
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Desea Agregar la Receta actual"));
        QVERIFY(!w.FrReceta->isVisible());
        QVERIFY(w.Modo.isEmpty());
        // The cost is 20 x 10 + 40 x 20 = 1000, with nothing added for the water. It is divided by
        // the weight rounded to two decimals: 1000 / 66.67 = 14.9993, where the unrounded weight
        // would give 15.
        QCOMPARE(recetas(*w.Report), (QStringList{"Engorde $ 14,9993", "Recria $ 10,000"}));  // 20 kg at 10, 40 at 20, 6.67 of water
        QVERIFY(w.Report->row(filaDe(w, QStringLiteral("Engorde")))->isSelected());
        // The nominal dry matter shows as the editor shows it.
        QCOMPARE(texto(*w.Report, filaDe(w, QStringLiteral("Engorde")), lis::MsNominal), QStringLiteral("30,00"));
        QCOMPARE(w.Tipo_Seleccion, QStringLiteral("dieta"));
        // Receta_Actual identifies the new ration after the save, and its water line is stored
        // along with the two feeds, which makes three.
        QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM detalle_dieta WHERE id_dieta = ?"),
                                         {w.Receta_Actual}).toInt(), 3);
    }

    // The messages pile up in one list throughout this test, so an unchanged count shows that a
    // step raised none, while lastText reads the refusal just made.
    void cambiosRechazados()
    {
        test::ScriptedDialogs dialogs;
        FrmRecetas& w = *w_;
        QTest::mouseClick(w.cmdagregar, Qt::LeftButton);
        QVERIFY(escribir(*w.ReportA, 0, lin::Alimento, QStringLiteral("Maiz")));
        QTest::mouseClick(w.CmdAdd, Qt::LeftButton);
        // The same feed on a second line: refused, and the line is left blank.
        QVERIFY(escribir(*w.ReportA, 1, lin::Alimento, QStringLiteral("Maiz")));
        QCOMPARE(dialogs.lastText(), QStringLiteral("Ya existe este alimento en la grilla"));
        // The refused line is emptied but not removed, and it keeps its number in the order.
        QCOMPARE(columna(*w.ReportA, lin::Alimento), (QStringList{"Maiz", ""}));
        QCOMPARE(columna(*w.ReportA, lin::Orden), (QStringList{"1", "2"}));
        // The feed a line has already, chosen again, is no duplicate.
        QVERIFY(escribir(*w.ReportA, 0, lin::Alimento, QStringLiteral("Maiz")));
        QCOMPARE(dialogs.shown.size(), 1);
        // A feed without dry matter takes no dry-matter kilograms.
        QVERIFY(escribir(*w.ReportA, 1, lin::Alimento, QStringLiteral("Paja")));
        QVERIFY(escribir(*w.ReportA, 1, lin::KgMs, QStringLiteral("3")));
        QCOMPARE(dialogs.lastText(),
                 QStringLiteral("El Alimento seleccionado no posee materia seca, no puede ingresar un valor en tal columna"));
        QCOMPARE(texto(*w.ReportA, 1, lin::KgMs), QStringLiteral("0,00"));
        // Kilograms as fed typed carry their dry matter.
        QVERIFY(escribir(*w.ReportA, 0, lin::KgTc, QStringLiteral("2")));
        // This is the conversion in the other direction: 2 kg as fed x 0.5 = 1 kg dry.
        QCOMPARE(texto(*w.ReportA, 0, lin::KgMs), QStringLiteral("1,00"));

        // Saving without a name is refused before anything is asked.
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("El campo Descripcion no puede ser nulo"));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Guardar Receta"));
        // The editor stays open after the refusal, so what was entered can still be completed.
        QVERIFY(w.FrReceta->isVisible());
    }

    // Opened from the ribbon on the smallest screen, the window stays within the work area
    // with every control in reach, and keeps its size as the ration's editor and the history
    // open; while neither is open the list takes the window's width.
    void laVentanaNoCreceAlEditar()
    {
        test::ScriptedDialogs dialogs;
        // The fixture's window is dropped so that the one measured is the one the main window
        // opens.
        w_.reset();
        core::globales().login.Tipo_Usuario = 1;
        shell::MdiPrincipal principal;
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal));
        const QRect area = principal.screen()->availableGeometry();
        // The measurements mean something only on the small screen that main asks for, so its size
        // is checked first.
        QCOMPARE(area.size(), test::kPantallaChica);
        QStringList marcos;
        QStringList fuera;
        int anchoLista = 0;  // percent of the window's width
        // CommandBars_Execute does not return while the modal window is open, so the steps are
        // scheduled beforehand and run inside that window's event loop. If the active modal window
        // is of another class, nothing is recorded and the count of frames below fails.
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<FrmRecetas*>(QApplication::activeModalWidget());
            if (!w)
                return;
            const auto anotar = [&] {
                // Lets pending layout and resize events run first; otherwise the frame could be
                // measured before a change of size has taken effect.
                QTest::qWait(0);
                const QRect m = w->frameGeometry();
                marcos << QStringLiteral("%1,%2 %3x%4").arg(m.x()).arg(m.y()).arg(m.width()).arg(m.height());
                fuera << test::fueraDeAlcance(*w);
            };
            anotar();
            // Measured before the editor or the history opens, as the list has the full width only
            // then.
            anchoLista = w->FrDiet->width() * 100 / w->width();
            QTest::mouseClick(w->cmdagregar, Qt::LeftButton);
            anotar();
            QTest::mouseClick(w->CmdHistorial, Qt::LeftButton);
            anotar();
            QTest::mouseClick(w->cmdcancelar, Qt::LeftButton);
            test::clicEnBoton(*w->Report, filaDe(*w, QStringLiteral("Recria")), lis::Abrir);
            anotar();
            dialogs.queue(MsgResult::Yes);  // leaves the opened ration without saving
            w->close();
        });
        principal.CommandBars_Execute({9, QString(), QStringLiteral("diet")});
        // One frame each for the window as opened, with the editor, with the history added, and
        // with Recria opened. This check also guarantees that first() below has an entry to
        // return.
        QCOMPARE(marcos.size(), 4);
        QVERIFY2(marcos.count(marcos.first()) == 4, qPrintable(marcos.join(QStringLiteral("; "))));
        QVERIFY2(fuera.isEmpty(), qPrintable(fuera.join(QStringLiteral(", "))));
        QVERIFY2(anchoLista >= 95, qPrintable(QString::number(anchoLista)));
    }

    // The ration list and the editor's lines show every name whole: "Maíz Grano Partido"
    // and "Maíz Grano Húmedo" tell apart, the number columns give way.
    void losNombresSeLeenEnteros()
    {
        test::ScriptedDialogs dialogs;
        FrmRecetas& w = *w_;
        test::Granja g(core::conexion());
        const qint64 partido = g.alimento({.descripcion = QStringLiteral("Maíz Grano Partido"), .ms = 0.88});
        const qint64 humedo = g.alimento({.descripcion = QStringLiteral("Maíz Grano Húmedo"), .ms = 0.7});
        g.racion({.descripcion = QStringLiteral("Engorde - Terminación Corral Norte"),
                  .lineas = {{.alimento = partido, .cantidad = 4, .porc = 60, .ctc = 4.5, .ptc = 55},
                             {.alimento = humedo, .cantidad = 2.5, .porc = 40, .ctc = 3.6, .ptc = 45}},
                  .fecha = QDate::currentDate()});
        // The rations were added after Form_Load, so the list has to be loaded again to show them.
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QApplication::processEvents();
        // Cut names are collected twice, once with the list alone and again with the editor open
        // beside it, when the list has less room.
        QStringList cortados = test::celdasCortadas(*w.Report, lis::Nombre);
        test::clicEnBoton(*w.Report, filaDe(w, QStringLiteral("Engorde - Terminación Corral Norte")), lis::Abrir);
        QApplication::processEvents();
        QCOMPARE(w.ReportA->records().count(), 2);
        cortados << test::celdasCortadas(*w.ReportA, lin::Alimento) << test::celdasCortadas(*w.Report, lis::Nombre);
        QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QLatin1Char('\n'))));
    }

    // Negative kilograms or words typed on a line are refused with their message; the line
    // and the totals stay as they were.
    void cantidadesImposibles_data()
    {
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("mensaje");
        const QString negativos = QString::fromUtf8(rations::kKilosNegativos);
        QTest::newRow("negative as fed") << int(lin::KgTc) << "-2" << negativos;
        QTest::newRow("negative dry matter") << int(lin::KgMs) << "-2" << negativos;
        QTest::newRow("as fed in words") << int(lin::KgTc) << "abc" << "Solo Puede Ingresar Numeros";
        QTest::newRow("dry matter in words") << int(lin::KgMs) << "abc" << "Solo Puede Ingresar Numeros";
    }
    void cantidadesImposibles()
    {
        // This local hides the helper columna inside the test, so the cells are read with texto.
        QFETCH(int, columna);
        QFETCH(QString, tecleado);
        QFETCH(QString, mensaje);
        test::ScriptedDialogs dialogs;
        FrmRecetas& w = *w_;
        QVERIFY(nuevaConMaiz(w));
        // The result is ignored on purpose: the single message and the unchanged cells decide the
        // test.
        escribir(*w.ReportA, 0, columna, tecleado);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.lastText(), mensaje);
        // Still "10" as nuevaConMaiz typed it, without added decimals, which shows that the
        // refusal did not rewrite the cell. The weight as fed is a computed value and so carries
        // two decimals.
        QCOMPARE(texto(*w.ReportA, 0, lin::KgMs), QStringLiteral("10"));
        QCOMPARE(texto(*w.ReportA, 0, lin::KgTc), QStringLiteral("20,00"));
        QCOMPARE(w.ReportA->column(lin::KgTc)->footerText(), QStringLiteral("20,00 Kg"));
    }

    // A nominal dry matter below 0, or pasted as a text that is no number, is refused with
    // its message and the box shows again the nominal the ration had.
    void nominalImposible_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<bool>("pegado");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("negative") << "-5" << false << "La MS Nominal no puede ser negativa";
        QTest::newRow("pasted words") << "abc" << true << "Solo Puede Ingresar Numeros";
    }
    void nominalImposible()
    {
        QFETCH(QString, tecleado);
        QFETCH(bool, pegado);
        QFETCH(QString, mensaje);
        test::ScriptedDialogs dialogs;
        FrmRecetas& w = *w_;
        QVERIFY(nuevaConMaiz(w));
        w.TxtMs->setFocus();
        w.TxtMs->selectAll();
        // A valid nominal is applied first, so that the refusal has an earlier value to go back
        // to.
        QTest::keyClicks(w.TxtMs, QStringLiteral("30"));
        QTest::keyClick(w.TxtMs, Qt::Key_Return);
        QCOMPARE(w.TxtMs->text(), QStringLiteral("30,00"));
        w.TxtMs->selectAll();
        // insert puts the whole text in at once without key events, as a paste does, so any
        // filtering done on key presses does not come into play and the check made on Return is
        // what has to refuse it.
        if (pegado)
            w.TxtMs->insert(tecleado);
        else
            QTest::keyClicks(w.TxtMs, tecleado);
        QTest::keyClick(w.TxtMs, Qt::Key_Return);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.lastText(), mensaje);
        QCOMPARE(w.TxtMs->text(), QStringLiteral("30,00"));
        QCOMPARE(texto(*w.ReportA, 0, lin::KgMs), QStringLiteral("10"));
    }

    // A quantity typed in a cell, in either locale: "." is the decimal point, a leading 0
    // never groups thousands; the cell keeps it as typed and the next computation uses it
    // whole, where the typing's own computation used it to two decimals.
    void cantidadTecleada_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("enCelda");
        QTest::addColumn<QString>("kgTc");
        QTest::addColumn<QString>("kgTcDespues");
        // Typing computes with 8.13, and 8.13 / 0.5 = 16.26; the next computation takes the full
        // 8.126, and 8.126 / 0.5 = 16.252 shows as 16,25. Likewise 0.125 gives 0,26 and then 0,25,
        // and 33.333 gives 66,66 and then 66,67.
        QTest::newRow("es_AR kept as typed") << "es_AR" << "8.126" << "8,126" << "16,26" << "16,25";
        QTest::newRow("es_AR leading 0") << "es_AR" << "0.125" << "0,125" << "0,26" << "0,25";
        QTest::newRow("es_AR three decimals") << "es_AR" << "33.333" << "33,333" << "66,66" << "66,67";
        // With both signs present the point groups thousands: 1234.5 / 0.5 = 2469. There are no
        // decimals beyond the second to lose, so both computations agree.
        QTest::newRow("es_AR grouped") << "es_AR" << "1.234,5" << "1.234,5" << "2.469,00" << "2.469,00";
        QTest::newRow("C kept as typed") << "C" << "8.126" << "8.126" << "16.26" << "16.25";
        QTest::newRow("C leading 0") << "C" << "0,125" << "0,125" << "0.26" << "0.25";
        QTest::newRow("C three decimals") << "C" << "33.333" << "33.333" << "66.66" << "66.67";
        // In this locale the comma groups, so this is 1440 and gives 2880, whereas the "0,125"
        // above is read as a fraction because of its leading 0.
        QTest::newRow("C grouped") << "C" << "1,440" << "1,440" << "2,880.00" << "2,880.00";
    }
    void cantidadTecleada()
    {
        QFETCH(QString, locale);
        QFETCH(QString, tecleado);
        QFETCH(QString, enCelda);
        QFETCH(QString, kgTc);
        QFETCH(QString, kgTcDespues);
        test::ScriptedDialogs dialogs;
        FrmRecetas& w = *w_;
        // The locale is set before the editor opens, so the typing and the formatting in this test
        // both follow it.
        core::fijarLocalePrograma(QLocale(locale));
        QTest::mouseClick(w.cmdagregar, Qt::LeftButton);
        QVERIFY(escribir(*w.ReportA, 0, lin::Alimento, QStringLiteral("Maiz")));
        QVERIFY(escribir(*w.ReportA, 0, lin::KgMs, tecleado));
        QCOMPARE(texto(*w.ReportA, 0, lin::KgMs), enCelda);
        QCOMPARE(texto(*w.ReportA, 0, lin::KgTc), kgTc);
        w.TxtMs->setFocus();
        // Return in the nominal box serves here to compute the ration again; no nominal is typed.
        QTest::keyClick(w.TxtMs, Qt::Key_Return);
        QCOMPARE(texto(*w.ReportA, 0, lin::KgMs), enCelda);
        QCOMPARE(texto(*w.ReportA, 0, lin::KgTc), kgTcDespues);
        QVERIFY(dialogs.shown.isEmpty());
    }

    // A ration left weighing nothing has no dry matter to show: "MS Actual" says 0.
    void sinPesoNoQuedaMsActual()
    {
        test::ScriptedDialogs dialogs;
        FrmRecetas& w = *w_;
        test::clicEnBoton(*w.Report, filaDe(w, QStringLiteral("Recria")), lis::Abrir);
        // 5 kg dry in 10 kg as fed. Once the only line is gone both are 0 and the quotient has no
        // value, so the box has to be set to 0 rather than keep its old figure.
        QCOMPARE(w.TxtMsA->text(), QStringLiteral("50,00"));
        test::clicEnBoton(*w.ReportA, 0, lin::Quitar);
        QCOMPARE(w.ReportA->rowCount(), 0);
        QCOMPARE(w.ReportA->column(lin::KgTc)->footerText(), QStringLiteral("0,00 Kg"));
        QCOMPARE(w.TxtMsA->text(), QStringLiteral("0,00"));
        QVERIFY(dialogs.shown.isEmpty());
    }

    void moverYQuitarLineas()
    {
        test::ScriptedDialogs dialogs;
        FrmRecetas& w = *w_;
        QTest::mouseClick(w.cmdagregar, Qt::LeftButton);
        QVERIFY(escribir(*w.ReportA, 0, lin::Alimento, QStringLiteral("Maiz")));
        QTest::mouseClick(w.CmdAdd, Qt::LeftButton);
        QVERIFY(escribir(*w.ReportA, 1, lin::Alimento, QStringLiteral("Soja")));
        QVERIFY(escribir(*w.ReportA, 1, lin::KgMs, QStringLiteral("5")));
        w.ReportA->clearSelection();
        w.ReportA->row(1)->setSelected(true);
        // The selection moves up with the line. The second click therefore acts on Soja again, now
        // at the top, and must leave the order alone.
        QTest::mouseClick(w.PushButton1, Qt::LeftButton);
        QCOMPARE(columna(*w.ReportA, lin::Alimento), (QStringList{"Soja", "Maiz"}));
        QTest::mouseClick(w.PushButton1, Qt::LeftButton);  // the first line goes no higher
        QCOMPARE(columna(*w.ReportA, lin::Alimento), (QStringList{"Soja", "Maiz"}));
        // The new line goes below the one whose button was pressed, and the lines after it are
        // renumbered.
        test::clicEnBoton(*w.ReportA, 0, lin::Insertar);
        QCOMPARE(columna(*w.ReportA, lin::Alimento), (QStringList{"Soja", "", "Maiz"}));
        QCOMPARE(columna(*w.ReportA, lin::Orden), (QStringList{"1", "2", "3"}));
        test::clicEnBoton(*w.ReportA, 0, lin::Quitar);
        QCOMPARE(columna(*w.ReportA, lin::Alimento), (QStringList{"", "Maiz"}));
        // Soja took its 5 kg with it, and Maiz never had a quantity, so the footer must fall to 0
        // instead of keeping the old sum.
        QCOMPARE(w.ReportA->column(lin::KgMs)->footerText(), QStringLiteral("0,00 Kg"));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Opened from its button, changed and saved: the version before the change goes to
    // the history, which lists it, exports it and prints it.
    void modificarConHistorial()
    {
        test::ScriptedDialogs dialogs;
        FrmRecetas& w = *w_;
        test::clicEnBoton(*w.Report, filaDe(w, QStringLiteral("Recria")), lis::Abrir);
        QCOMPARE(w.Modo, FrmRecetas::kModificar);
        QVERIFY(w.FrReceta->isVisible());
        QCOMPARE(w.TxtDes->text(), QStringLiteral("Recria"));
        QCOMPARE(columna(*w.ReportA, lin::KgTc), QStringList{"10,00"});  // 5 kg at 0.5
        w.TxtDes->setText(QStringLiteral("Recria 2"));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Desea modificar la Receta actual"));
        // One entry under the new name: the save changed the ration in place and did not add a
        // second one.
        QCOMPARE(recetas(*w.Report), QStringList{QStringLiteral("Recria 2 $ 10,000")});

        QTest::mouseClick(w.CmdHistorial, Qt::LeftButton);
        QVERIFY(w.FrHistorial->isVisible());
        QCOMPARE(w.ReportH->records().count(), 0);  // the version is dated 2026-01-01, before the range
        // The start of the range is moved back far enough to take in the version's date, and the
        // button then loads the history for that range.
        w.DTdesde->setDate(QDate(2025, 12, 1));
        QTest::mouseClick(w.CmdCargar_Hist, Qt::LeftButton);
        QCOMPARE(w.ReportH->records().count(), 1);
        // The old name shows that the history holds the ration as it was before the save, with its
        // ingredient lines as child records.
        QCOMPARE(w.ReportH->records().at(0)->item(lis::Nombre)->text(), QStringLiteral("Recria"));
        QCOMPARE(w.ReportH->records().at(0)->children().at(0)->item(lis::Nombre)->text(), QStringLiteral("Maiz"));

        dialogs.queuePath(QString());  // cancelled: nothing happens
        QTest::mouseClick(w.CmdExportar, Qt::LeftButton);
        const QString archivo = datos_.filePath(QStringLiteral("Historial.xls"));
        dialogs.queuePath(archivo);
        QTest::mouseClick(w.CmdExportar, Qt::LeftButton);
        // The path asked for ends in .xls and the file written ends in .xlsx; the message names
        // the file really written.
        QCOMPARE(dialogs.lastText(), QStringLiteral(" Datos exportados en ") + archivo + QLatin1Char('x'));
        QVERIFY(QFileInfo::exists(archivo + QLatin1Char('x')));

        QPrinter printer;
        // Printing goes to a PDF file, whose text can be read back and searched.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(datos_.filePath(QStringLiteral("historial.pdf")));
        // The version's lines print although they are collapsed on screen, and stay so.
        QVERIFY(!w.ReportH->row(0)->isExpanded());
        w.Imprimir(*w.ReportH, printer);
        const QString pagina = test::textoPdf(printer.outputFileName()).simplified();
        QVERIFY2(pagina.contains(QStringLiteral("Historial de Recetas")), qPrintable(pagina));
        QVERIFY2(pagina.contains(QStringLiteral("Recria")), qPrintable(pagina));
        QVERIFY2(pagina.contains(QStringLiteral("Maiz")), qPrintable(pagina));
        // One row still, the version itself; a line left expanded by the printing would make it
        // two.
        QCOMPARE(w.ReportH->rowCount(), 1);
    }

    // F5 in the name shows the mode; changing it shows the stored lines again in that mode.
    void f5MuestraElModo()
    {
        test::ScriptedDialogs dialogs;
        FrmRecetas& w = *w_;
        test::clicEnBoton(*w.Report, filaDe(w, QStringLiteral("Recria")), lis::Abrir);
        QVERIFY(!w.ChMs->isVisible());
        QTest::keyClick(w.TxtDes, Qt::Key_F5);
        QVERIFY(w.ChMs->isVisible());
        QVERIFY(w.ChMs->isChecked());
        // 7 / 0.5 = 14. This change is not saved, and the test relies on that below.
        QVERIFY(escribir(*w.ReportA, 0, lin::KgMs, QStringLiteral("7")));
        QCOMPARE(columna(*w.ReportA, lin::KgTc), QStringList{"14,00"});
        w.ChMs->click();
        QVERIFY(!w.ChMs->isChecked());
        // The stored 5 kg are back and the typed 7 is gone: changing the mode reads the lines from
        // the database again and drops unsaved edits without asking.
        QCOMPARE(columna(*w.ReportA, lin::KgMs), QStringList{"5,00"});
        QCOMPARE(columna(*w.ReportA, lin::KgTc), QStringList{"10,00"});
        QVERIFY(dialogs.shown.isEmpty());
    }

    // A concentrate whose proportions add up to 0 keeps its own price in its lines; the
    // list and the history load whole and say why, once per load, after the wait.
    void concentradoSinProporciones()
    {
        test::ScriptedDialogs dialogs;
        FrmRecetas& w = *w_;
        test::Granja g(core::conexion());
        // With both proportions at 0 there is nothing to divide by when the concentrate's price is
        // worked out from its feeds, so its own price of 30 is used.
        const qint64 vacio = g.concentrado({.descripcion = QStringLiteral("Vacio")}, {{kMaiz, 0}, {kSoja, 0}});
        g.precio({.alimento = vacio, .precio = 30});
        g.racion({.descripcion = QStringLiteral("Engorde"),
                  .lineas = {{.alimento = kMaiz, .cantidad = 5, .ctc = 10}, {.alimento = vacio, .cantidad = 1, .ctc = 2}},
                  .calculaKgTc = false});
        g.racion({.descripcion = QStringLiteral("Terminacion"), .lineas = {{.alimento = vacio, .cantidad = 1, .ctc = 1}},
                  .calculaKgTc = false});
        // Expects exactly one message for a load, although two rations use the concentrate, and
        // empties the list so that the next load is counted from zero. The message must also come
        // after the wait cursor is gone.
        const auto unaFalla = [&dialogs] {
            QCOMPARE(dialogs.shown.size(), 1);
            QCOMPARE(dialogs.lastText(),
                     QStringLiteral("Error 11 (División por cero) en procedimiento Buscar_Precio_C de Formulario FrmRecetas"));
            QCOMPARE(dialogs.lastTitle(), QString::fromLatin1(kProgramTitle));
            QVERIFY(!dialogs.shown.last().underWaitCursor);
            dialogs.shown.clear();
        };

        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        unaFalla();
        // Engorde costs (10 x 10 + 2 x 30) / 12 = 13.3333, and Terminacion, made of the
        // concentrate alone, costs its 30.
        QCOMPARE(recetas(*w.Report), (QStringList{"Engorde $ 13,3333", "Recria $ 10,000", "Terminacion $ 30,000"}));
        const ui::Registro* linea = w.Report->records().at(0)->children().at(1);
        QCOMPARE(linea->item(lis::Nombre)->text(), QStringLiteral("Vacio"));
        QCOMPARE(linea->item(lis::Precio)->text(), QStringLiteral("$ 30,000"));

        // Saved again, the ration's version goes to the history, which shows it the same way.
        test::clicEnBoton(*w.Report, filaDe(w, QStringLiteral("Engorde")), lis::Abrir);
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        // The save shows the question and then the fault from reloading the list. The question is
        // taken out first so that unaFalla finds a single message.
        QCOMPARE(dialogs.shown.takeFirst().text, QStringLiteral("Desea modificar la Receta actual"));
        unaFalla();
        QCOMPARE(w.Report->records().count(), 3);
        // The date is set before the history opens, because opening it already loads the range and
        // would otherwise find no version to price.
        w.DTdesde->setDate(QDate(2025, 12, 1));
        QTest::mouseClick(w.CmdHistorial, Qt::LeftButton);
        unaFalla();
        QCOMPARE(w.ReportH->records().count(), 1);
        QCOMPARE(w.ReportH->records().at(0)->item(lis::Precio)->text(), QStringLiteral("$ 13,3333"));
        QCOMPARE(w.ReportH->records().at(0)->children().at(1)->item(lis::Precio)->text(), QStringLiteral("$ 30,000"));
    }

    void eliminar()
    {
        test::ScriptedDialogs dialogs;
        FrmRecetas& w = *w_;
        // Recria is the only ration, so the lowest id is its own, and the herd is tied to it.
        test::Granja(core::conexion()).rodeo({.id = QStringLiteral("3"), .descripcion = QStringLiteral("Vacas"),
                                              .racion = core::conexion().scalar(QStringLiteral("SELECT MIN(id_dieta) FROM dietas")).toLongLong()});
        elegirReceta(w, QStringLiteral("Recria"));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdborrar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("No se puede eliminar la receta por que pertenece a la distribución del Rodeo: Vacas"));
        QCOMPARE(w.Report->records().count(), 1);

        // With these two tables emptied the same ration can be deleted, so they are what tied it
        // to the herd.
        core::conexion().execute(QStringLiteral("DELETE FROM viajes_descarga"));
        core::conexion().execute(QStringLiteral("DELETE FROM viajes"));
        dialogs.queue(MsgResult::Yes);
        // The first attempt used the selected row and the window's button; this one uses the
        // button on the ration's own row.
        test::clicEnBoton(*w.Report, filaDe(w, QStringLiteral("Recria")), lis::Borrar);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Desea eliminar la receta Recria"));
        QCOMPARE(w.Report->records().count(), 0);
        // Deleting the ration must take its ingredient lines with it and leave no rows without an
        // owner.
        QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM detalle_dieta")).toInt(), 0);
    }

private:
    // One directory serves the whole run; init opens a new program in it for each test. Being
    // declared before the window, it is also destroyed after it.
    QTemporaryDir datos_;
    std::unique_ptr<FrmRecetas> w_;
};

// Runs the tests on the small screen, on which laVentanaNoCreceAlEditar depends.
int main(int argc, char** argv)
{
    return test::ejecutarEnPantalla<TestFrmRecetas>(test::kPantallaChica, argc, argv);
}
#include "tst_frmrecetas.moc"
