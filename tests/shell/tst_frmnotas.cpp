/*
 * Drives the notes window with simulated clicks and key presses and checks what it lists, asks,
 * prints and leaves in the notas table. Before each test the database file is deleted and the test
 * program opened again in one temporary folder, so no test sees the notes of another. An answer to
 * a question is queued in the ScriptedDialogs before the click that raises it, and the boxes shown
 * are read back afterwards. The first tests work on a window of their own; the last two open it
 * through the main window, where its frame, its sharing between commands and the closing of the
 * program come into play.
 */
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "core/Globales.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "shell/FrmNotas.h"
#include "shell/MdiPrincipal.h"
#include "shell/Notas.h"
#include "support/EdicionGrilla.h"
#include "support/InformeEstandar.h"
#include "support/Pdf.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"

using namespace forrax;

namespace {

// Read once when the program starts, so the dates saved and the dates expected are offsets from
// the same day.
const QDate kHoy = QDate::currentDate();

// Collects one item's text from each row in the grid's own row order, so a single comparison
// checks content, filter and sorting together. A grid without rows gives an empty list.
QStringList textos(const ui::ReportGrid* lista, int item)
{
    QStringList l;
    for (int i = 0; i < lista->rowCount(); ++i)
        l << lista->row(i)->record()->item(item)->text();
    return l;
}

// Clicks the middle of the row's second column. visualRect() answers in viewport coordinates, so
// the click has to go to the viewport and not to the view itself; the row, counted from 0, must be
// laid out.
void clic(const ui::ReportGrid* lista, int fila)
{
    QTreeView* v = lista->vistaFilas();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(fila, 1)).center());
}

// Finds the frame that holds the given window by comparing each frame's widget. The result is
// nullptr when no frame holds it, so callers test it before use.
QMdiSubWindow* marcoDe(const shell::MdiPrincipal& principal, const QWidget* ventana)
{
    for (QMdiSubWindow* sub : principal.area()->subWindowList())
        if (sub->widget() == ventana)
            return sub;
    return nullptr;
}

// Counts the rows of the table itself, not those of the list. The two can differ, because the list
// leaves out notes outside its dates.
int notasGuardadas()
{
    return core::conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM notas")).toInt();
}

}  // namespace

class TestFrmNotas : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Removed before opening, so that notas starts without rows from the test before. On the
        // first run there is nothing to remove and the false result is ignored.
        QFile::remove(datos_.filePath(QStringLiteral("forrax.db")));
        test::abrirProgramaDePrueba(datos_.path());
        // The user's name is expected in the foot of the printed list. With the confirmation
        // setting at "Si" a save ends with a success box; the modifying test changes it to "No" to
        // see the box left out.
        core::globales().login.Nombre_Usuario = QStringLiteral("Perez, Ana");
        core::globales().empresa.Mostrar_Confirmacion = QStringLiteral("Si");
    }
    void cleanup() { core::globales().conexion.close(); }

    // The notes cannot be read: the window tells it in its standard form, Spanish first
    // with the engine's words after.
    void aListingThatFailsIsToldInTheStandardForm()
    {
        test::ScriptedDialogs dialogs;
        const test::LineasDeSucesos sucesos;
        // Dropped before the window loads, so the first reading of the notes is what fails.
        core::conexion().execute(QStringLiteral("DROP TABLE notas"));
        shell::FrmNotas w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load();
        QCOMPARE(dialogs.shown.size(), 1);
        // faltaEnInforme gives an empty text when the report is complete; otherwise QVERIFY2
        // prints the text it returned.
        const QString falta = test::faltaEnInforme(dialogs, sucesos, QStringLiteral("FrmNotas"), QStringLiteral("Cargar_Notas"));
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        QVERIFY(dialogs.lastText().contains(QStringLiteral("(No existe la tabla notas")));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral(" Error FrmNotas"));
    }

    // After a save the window is ready for the next note.
    void addingStaysInAddingMode()
    {
        test::ScriptedDialogs dialogs;
        shell::FrmNotas w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load();
        // The list starts three months back, which takes in the oldest note used in these tests,
        // 20 days old. With no row chosen and no edit begun, modify, save and the edit panel are
        // off.
        QCOMPARE(w.DTdesde->date(), kHoy.addMonths(-3));
        QVERIFY(!w.CmdModificar->isEnabled() && !w.cmdgrabar->isEnabled() && !w.FR->isEnabled());

        QTest::mouseClick(w.cmdagregar, Qt::LeftButton);
        QVERIFY(w.FR->isEnabled() && !w.frLista->isEnabled() && !w.CmdImprimir->isEnabled());
        QTest::keyClicks(w.TxtNota, QStringLiteral("vacunar el rodeo 2"));
        // Answering No must leave everything as it was: no row stored, no transaction left open
        // and the typed text still there, which the second attempt below saves without typing it
        // again.
        dialogs.queue(MsgResult::No);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Desea Agregar la Nota actual"));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Agregar"));
        QCOMPARE(notasGuardadas(), 0);
        QCOMPARE(core::conexion().transactionLevel(), 0);
        QCOMPARE(w.TxtNota->text(), QStringLiteral("vacunar el rodeo 2"));

        // One answer is queued for the question; the text read afterwards is that of the success
        // box that follows it.
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("La Nota se agregó correctamente"));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Nueva Nota"));
        QCOMPARE(textos(w.ListNote, 1), QStringList({"vacunar el rodeo 2"}));
        QCOMPARE(w.Modo_Nota, QStringLiteral("agregar"));
        QVERIFY(w.TxtNota->text().isEmpty());
        QCOMPARE(w.DT->date(), kHoy);
        // lblley goes with the adding mode: still visible after the save, because the mode goes
        // on, and hidden once the edit is cancelled.
        QVERIFY(w.lblley->isVisible());
        QVERIFY(w.cmdgrabar->isEnabled());

        QTest::mouseClick(w.cmdcancelar, Qt::LeftButton);
        QVERIFY(!w.lblley->isVisible());
        QVERIFY(w.Modo_Nota.isEmpty());
        QVERIFY(w.frLista->isEnabled() && !w.FR->isEnabled());
    }

    void modifyingFilteringSortingAndDeleting()
    {
        test::ScriptedDialogs dialogs;
        db::Conexion& c = core::conexion();
        // Saved straight through agregarNota, out of date order on purpose: today, 5 days ago, 20
        // days ago and tomorrow.
        shell::agregarNota(c, kHoy, QStringLiteral("uno"));
        shell::agregarNota(c, kHoy.addDays(-5), QStringLiteral("llamar a o'brien"));
        shell::agregarNota(c, kHoy.addDays(-20), QStringLiteral("tres"));
        shell::agregarNota(c, kHoy.addDays(1), QStringLiteral("mañana"));
        shell::FrmNotas w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load();
        // Newest first, and tomorrow's note is stored but not listed.
        QCOMPARE(textos(w.ListNote, 1), QStringList({"uno", "llamar a o'brien", "tres"}));

        // The list is filtered while typing, with no button pressed. The apostrophe is there
        // because it would end a text literal if it reached a query unescaped.
        QTest::keyClicks(w.TxtFil, QStringLiteral("o'b"));
        QCOMPARE(textos(w.ListNote, 1), QStringList({"llamar a o'brien"}));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(textos(w.ListNote, 1), QStringList({"uno", "llamar a o'brien", "tres"}));

        // The first click on the date heading sorts from oldest to newest and the second turns it
        // round. The order has to be that of the dates: as dd/MM/yyyy text, 28/02 would come after
        // 05/03.
        test::clicEnCabecera(*w.ListNote, 0);
        QCOMPARE(textos(w.ListNote, 1), QStringList({"tres", "llamar a o'brien", "uno"}));
        test::clicEnCabecera(*w.ListNote, 0);
        QCOMPARE(textos(w.ListNote, 1), QStringList({"uno", "llamar a o'brien", "tres"}));

        // Choosing a row copies the note into the edit fields and allows modifying and deleting
        // it; saving stays off until a mode is chosen.
        clic(w.ListNote, 1);
        QCOMPARE(w.TxtNota->text(), QStringLiteral("llamar a o'brien"));
        QCOMPARE(w.DT->date(), kHoy.addDays(-5));
        QVERIFY(w.CmdModificar->isEnabled() && w.cmdborrar->isEnabled() && !w.cmdgrabar->isEnabled());

        core::globales().empresa.Mostrar_Confirmacion = QStringLiteral("No");
        QTest::mouseClick(w.CmdModificar, Qt::LeftButton);
        QCOMPARE(w.Modo_Nota, QStringLiteral("modificar"));
        // Keys are typed at the cursor, so the expected text also needs the cursor at the end of
        // the loaded note.
        QTest::keyClicks(w.TxtNota, QStringLiteral(": hecho"));
        w.DT->setDate(kHoy.addDays(-2));
        dialogs.queue(MsgResult::Yes);
        // Counted just before the click, so the difference of one belongs to this save alone.
        const int mostrados = int(dialogs.shown.size());
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(int(dialogs.shown.size()), mostrados + 1);  // the question, and no success box
        QCOMPARE(dialogs.lastText(), QStringLiteral("Desea modificar la Nota actual"));
        QCOMPARE(textos(w.ListNote, 1), QStringList({"uno", "llamar a o'brien: hecho", "tres"}));
        // The new date, two days ago, still lies between today and 20 days ago, so the note is
        // expected in the same row, 1.
        QCOMPARE(w.ListNote->row(1)->record()->item(0)->text(), kHoy.addDays(-2).toString(QStringLiteral("dd/MM/yyyy")));
        // Unlike adding, which stays ready for another note, a saved modification ends the mode
        // and gives the list back.
        QVERIFY(w.Modo_Nota.isEmpty());
        QVERIFY(w.frLista->isEnabled() && !w.FR->isEnabled());

        clic(w.ListNote, 0);
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdborrar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Desea eliminar el registro actual"));
        QCOMPARE(textos(w.ListNote, 1), QStringList({"llamar a o'brien: hecho", "tres"}));
        // Four notes were stored and one deleted, which leaves three; the list shows two of them
        // because tomorrow's is still outside it.
        QCOMPARE(notasGuardadas(), 3);
        QVERIFY(!w.cmdborrar->isEnabled());
    }

    // The window is loaded but not shown: Form_Load fills the list and Imprimir takes the printer
    // from its caller, so the output goes to a PDF file whose text can be read back.
    void theListPrintsWithItsTitles()
    {
        test::ScriptedDialogs dialogs;
        shell::agregarNota(core::conexion(), kHoy, QStringLiteral("revisar el mixer"));
        shell::FrmNotas w;
        w.Form_Load();
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(datos_.filePath(QStringLiteral("notas.pdf")));
        w.Imprimir(printer);
        QVERIFY(dialogs.shown.isEmpty());

        // simplified() turns each run of spaces and line breaks into one space, so the expected
        // texts do not depend on how the columns are spaced on the page.
        const QString pagina = test::textoPdf(printer.outputFileName()).simplified();
        QVERIFY2(pagina.contains(QStringLiteral("Notas Registradas")), qPrintable(pagina));
        QVERIFY(pagina.contains(QStringLiteral("Fecha Nota id")));
        QVERIFY(pagina.contains(kHoy.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" revisar el mixer")));
        QVERIFY(pagina.contains(QStringLiteral("Impreso el dia ")));
        QVERIFY(pagina.contains(QStringLiteral("por el usuario: Perez, Ana")));
    }

    void theRibbonCommandOpensTheNotesInTheWorkArea()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal principal;
        principal.show();
        principal.CommandBars_Execute({33, QStringLiteral("Notas"), QStringLiteral("nota")});
        auto* notas = principal.ventanas().instancia<shell::FrmNotas>();
        QVERIFY(notas->isVisible());
        QMdiSubWindow* marco = marcoDe(principal, notas);
        QVERIFY(marco && marco->isVisible());
        // Begins a note and leaves it unsaved, so that a second command for the same window has
        // something to lose if it loads again.
        QTest::mouseClick(notas->cmdagregar, Qt::LeftButton);
        QTest::keyClicks(notas->TxtNota, QStringLiteral("a medio escribir"));
        principal.CommandBars_Execute({33, QStringLiteral("Notas"), QStringLiteral("nota")});
        QCOMPARE(notas->TxtNota->text(), QStringLiteral("a medio escribir"));  // brought forward, not reloaded
        QCOMPARE(notas->Modo_Nota, QStringLiteral("agregar"));
        // The first answer keeps the window with its text and the second lets it go. Both must be
        // used up, which pending() confirms at the end.
        dialogs.queue(MsgResult::No);
        QTest::mouseClick(notas->cmdsalir, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("¿Esta seguro de salir sin guardar los cambios?"));
        QVERIFY(notas->isVisible());
        QCOMPARE(notas->TxtNota->text(), QStringLiteral("a medio escribir"));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(notas->cmdsalir, Qt::LeftButton);
        QVERIFY(!notas->isVisible());
        QVERIFY(!marco->isVisible());  // no empty frame left behind
        principal.CommandBars_Execute({33, QStringLiteral("Notas"), QStringLiteral("nota")});
        QCOMPARE(principal.ventanas().instancia<shell::FrmNotas>(), notas);  // one shared window
        QVERIFY(notas->isVisible());
        QVERIFY(notas->Modo_Nota.isEmpty());  // opened again: loaded afresh
        QVERIFY(marco->isVisible());
        QTest::mouseClick(notas->cmdsalir, Qt::LeftButton);  // nothing typed: nothing asked
        QVERIFY(!marco->isVisible());
        QCOMPARE(dialogs.pending(), 0);
    }

    // Closing the program with a note being typed asks first; staying keeps the program and the note.
    void closingTheProgramAsksAboutTheNoteBeingTyped()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal principal;
        principal.show();
        principal.CommandBars_Execute({33, QStringLiteral("Notas"), QStringLiteral("nota")});
        auto* notas = principal.ventanas().instancia<shell::FrmNotas>();
        QTest::mouseClick(notas->cmdagregar, Qt::LeftButton);
        QTest::keyClicks(notas->TxtNota, QStringLiteral("a medio escribir"));
        dialogs.queue(MsgResult::No);
        // close() returns false when the window refuses to close, which is how the No given to the
        // note's question reaches the caller.
        QVERIFY(!principal.close());
        QVERIFY(principal.isVisible());
        QVERIFY(notas->isVisible());
        QCOMPARE(notas->TxtNota->text(), QStringLiteral("a medio escribir"));
        QCOMPARE(dialogs.pending(), 0);
    }

private:
    // One folder for all the tests of the run, deleted together with the test object.
    QTemporaryDir datos_;
};

// Supplies main() with an application object. The moc file is included below because the Q_OBJECT
// class is declared in a source file and not in a header.
QTEST_MAIN(TestFrmNotas)
#include "tst_frmnotas.moc"
