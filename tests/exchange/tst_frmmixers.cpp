/*
 * Drives the real mixer window against a fresh program database and checks three things after each
 * action: what the grid shows, what the tables hold and what the user was told. Answers to dialogs
 * are queued before the click that raises them, because the click runs its handler to the end
 * before it returns. Wagons are put in and read back through the same exchange functions the
 * program uses, so a test can tell a row merely shown from one stored. The cloud tests add a
 * MariaDB service reached through its web script and are skipped where that engine is not under
 * test.
 */
#include <QGroupBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/Empresa.h"
#include "core/Formato.h"
#include "core/Globales.h"
#include "exchange/FrmMixers.h"
#include "exchange/GrillaMixers.h"
#include "exchange/Mezcladoras.h"
#include "exchange/NubeCanal.h"
#include "platform/db/Conexion.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "support/EdicionGrilla.h"
#include "support/InformeEstandar.h"
#include "support/NubeDePrueba.h"
#include "support/Pdf.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

using namespace forrax;
using exchange::FrmMixers;
namespace col = exchange::col_mixers;

namespace {

// The text of the window's printout, printed to a PDF file.
QString textoImpreso(FrmMixers& w)
{
    // Declared before the printer and kept until the return value is built, because its destructor
    // deletes the folder with the PDF in it.
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("mixers.pdf")));
    w.CmdImprimir_Click(&printer);
    return test::textoPdf(dir.filePath(QStringLiteral("mixers.pdf")));
}

// Read from the database and not from the grid, so that a test can show that a visible row was not
// saved or that a refused one left no trace.
QStringList nombresLocales()
{
    QStringList l;
    for (const exchange::Mixer& m : exchange::leerMixers(core::conexion()))
        l << m.nombre;
    return l;
}

// Gives the text as displayed, in the program's locale. The stored form, with a point, is in the
// item's value(): a cell that shows "0,998" has the value "0.998".
QString celda(const FrmMixers& w, int fila, int columna)
{
    return w.Report->records().at(fila)->item(columna)->text();
}

// Only the name tells these wagons apart: each has the same address, calibration 1, known weight 1
// and tare 8000.
void agregar(const QString& nombre)
{
    exchange::agregarMixer(core::conexion(), {0, QStringLiteral("AA:BB"), nombre, QStringLiteral("1"), QStringLiteral("1"),
                                              QStringLiteral("8000")});
}

}  // namespace

class TstFrmMixers : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test and again before each data row. The tests count on it:
    // they expect row 0 to be the first wagon they add themselves.
    void init() { test::abrirProgramaNuevo(datos_.path()); }
    // Runs after a failed test too, so the next init() does not find the connection still open.
    void cleanup() { core::globales().conexion.close(); }

    void aWagonIsAddedOnlyComplete()
    {
        // Declared ahead of the window, so it outlives it: locals are destroyed in reverse order.
        test::ScriptedDialogs dialogs;
        FrmMixers w;
        w.show();
        w.Form_Load();
        QCOMPARE(w.Report->columnCount(), 7);
        QCOMPARE(w.Report->records().count(), 0);
        QVERIFY(!w.FrAg->isVisible());
        w.cmdagregar->click();
        QVERIFY(w.FrAg->isVisible());
        // The three boxes are joined to check their defaults in one go: "1" for the calibration,
        // "1" for the known weight and "8000" for the tare give "118000".
        QCOMPARE(w.txtcal->text() + w.txtpeso->text() + w.txttara->text(), QStringLiteral("118000"));
        // The address is still empty here, so this first press must end in the message about
        // required fields and not in the question.
        w.TxtNom->setText(QStringLiteral("Grande"));
        w.cmdgrabar->click();
        QCOMPARE(dialogs.lastText(), QStringLiteral("Todos los campos son requeridos, completelos antes de Guardar"));
        w.txtdir->setText(QStringLiteral("00:11"));
        // With the fields complete the press asks before saving. A "No" stores nothing and leaves
        // the panel open, so the same data can be saved by the next press.
        dialogs.queue(MsgResult::No);
        w.cmdgrabar->click();
        QVERIFY(nombresLocales().isEmpty());
        QVERIFY(w.FrAg->isVisible());
        dialogs.queue(MsgResult::Yes);
        w.cmdgrabar->click();
        // The question is still the last text shown, so a successful save adds no message of its
        // own.
        QCOMPARE(dialogs.lastText(), QStringLiteral("Desea Agregar el Mixer actual"));
        QCOMPARE(nombresLocales(), QStringList{QStringLiteral("Grande")});
        QVERIFY(!w.FrAg->isVisible());
        QCOMPARE(celda(w, 0, col::Nombre), QStringLiteral("Grande"));
        // Opening the panel again must not bring back the name of the wagon just saved.
        w.cmdagregar->click();
        QCOMPARE(w.TxtNom->text(), QString());
    }

    void theNumberBoxesTakeOnlyTheirKeys()
    {
        test::ScriptedDialogs dialogs;
        FrmMixers w;
        w.show();
        w.Form_Load();
        w.cmdagregar->click();
        w.txtcal->clear();
        // The comma is turned into a point and the "x" is dropped with a message, so four keys
        // leave "1.5".
        QTest::keyClicks(w.txtcal, QStringLiteral("1,5x"));
        QCOMPARE(w.txtcal->text(), QStringLiteral("1.5"));
        QCOMPARE(dialogs.lastText(), QStringLiteral("Solo Puede Ingresar Numeros"));
        w.txttara->clear();
        // The tare takes whole numbers: the point and the comma are both dropped, and "8.0,1"
        // leaves "801".
        QTest::keyClicks(w.txttara, QStringLiteral("8.0,1"));
        QCOMPARE(w.txttara->text(), QStringLiteral("801"));
    }

    // A calibration, known weight or tare that is no number, or is negative, is refused
    // with its reason and nothing is stored, in the add panel as in the grid.
    void numbersThatCannotBeAreRefused_data()
    {
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<bool>("enElPanel");  // the add panel's keys let it be typed
        // Shared by the rows whose text is no number at all; the negative ones each have a message
        // that names the field.
        const QString soloNumeros = QStringLiteral("Solo Puede Ingresar Numeros");
        QTest::newRow("calibration as text") << col::Calibracion << "abc" << soloNumeros << false;
        // The slash gets past the panel's key filter, so this row reaches the check made on
        // saving, which the "abc" row cannot do.
        QTest::newRow("calibration as a date") << col::Calibracion << "1/2" << soloNumeros << true;
        QTest::newRow("negative calibration") << col::Calibracion << "-1,5"
                                              << "La calibracion del mixer no puede ser negativa." << true;
        QTest::newRow("negative known weight") << col::PesoCon << "-20" << "El peso conocido no puede ser negativo." << true;
        QTest::newRow("negative tare") << col::Tara << "-8000" << "La tara no puede ser negativa." << true;
    }
    void numbersThatCannotBeAreRefused()
    {
        QFETCH(int, columna);
        QFETCH(QString, tecleado);
        QFETCH(QString, mensaje);
        QFETCH(bool, enElPanel);
        test::ScriptedDialogs dialogs;
        agregar(QStringLiteral("A"));
        FrmMixers w;
        w.show();
        // The cell is edited through the grid on screen, so the window has to be really exposed
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load();
        ui::ReportGrid& g = *w.Report;
        // Taken before the edit, as the text the refused cell must go back to.
        const QString antes = celda(w, 0, columna);
        test::escribirEnCelda(g, g.row(0), g.column(columna), tecleado);
        QCOMPARE(dialogs.lastText(), mensaje);
        QCOMPARE(celda(w, 0, columna), antes);
        const exchange::Mixer guardado = exchange::leerMixers(core::conexion()).at(0);
        // The stored number goes through the formatter before it is compared, because the cell
        // holds the displayed form: 1500 is "1.500" in es_AR. Without it the two could differ with
        // nothing changed.
        QCOMPARE(exchange::textoNumeroMixer(exchange::celdasMixer(guardado).at(columna).toString()), antes);
        if (!enElPanel)
            return;

        w.cmdagregar->click();
        w.TxtNom->setText(QStringLiteral("Nuevo"));
        w.txtdir->setText(QStringLiteral("00:11"));
        // Picks the box that matches the grid column; the last case is the tare, the only other
        // column in the data.
        QLineEdit* caja = columna == col::Calibracion ? w.txtcal : columna == col::PesoCon ? w.txtpeso : w.txttara;
        caja->clear();
        QTest::keyClicks(caja, tecleado);
        w.cmdgrabar->click();  // no question is asked of what is refused
        QCOMPARE(dialogs.lastText(), mensaje);
        // Only the wagon added at the start is there, so "Nuevo" was not stored. The panel stays
        // open for the number to be corrected.
        QCOMPARE(nombresLocales(), QStringList{QStringLiteral("A")});
        QVERIFY(w.FrAg->isVisible());
    }

    void cellsAreStoredAsEditedAndRowsDeletedAtOnce()
    {
        test::ScriptedDialogs dialogs;
        agregar(QStringLiteral("A"));
        agregar(QStringLiteral("B"));
        FrmMixers w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load();
        ui::ReportGrid& g = *w.Report;
        // The edit is written to the table at once, with no save button. The cell keeps "1,25"
        // while the table gets "1.25", with a point whatever the user typed.
        QVERIFY(test::escribirEnCelda(g, g.row(0), g.column(col::Calibracion), QStringLiteral("1,25")));
        // The apostrophe would end a quoted SQL text early, so this shows that the name reaches
        // the table whole.
        QVERIFY(test::escribirEnCelda(g, g.row(0), g.column(col::Nombre), QStringLiteral("O'Brien")));
        QCOMPARE(celda(w, 0, col::Calibracion), QStringLiteral("1,25"));
        const QVector<exchange::Mixer> guardados = exchange::leerMixers(core::conexion());
        QCOMPARE(guardados.at(0).calibracion, QStringLiteral("1.25"));
        QCOMPARE(guardados.at(0).nombre, QStringLiteral("O'Brien"));
        // No answer is queued: the row goes from the table and the grid on the click itself, and
        // "B" moves up to row 0.
        test::clicEnBoton(g, 0, col::Eliminar);
        QCOMPARE(nombresLocales(), QStringList{QStringLiteral("B")});
        QCOMPARE(g.records().count(), 1);
        QCOMPARE(celda(w, 0, col::Nombre), QStringLiteral("B"));
    }

    // The stored numbers, written with a point, read in the program's numbers: "1.000" is
    // one, never a thousand in Spanish; what is stored and sent stays as it was.
    void theWagonsNumbersReadInTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("calibraciones");
        // The three decimals are kept: stored "1.000" must show as "1,000" here and as "1.000" in
        // the C row, not shortened to "1".
        QTest::newRow("es_AR") << "es_AR" << QStringList{"1,000", "0,998"};
        QTest::newRow("C") << "C" << QStringList{"1.000", "0.998"};
    }
    void theWagonsNumbersReadInTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, calibraciones);
        // Set before the window is created and loaded, so its cells are built under the locale of
        // the row.
        core::fijarLocalePrograma(QLocale(locale));
        for (const char* calibracion : {"1.000", "0.998"})
            exchange::agregarMixer(core::conexion(), {0, QStringLiteral("AA:BB"), QStringLiteral("Mixer"),
                                                      QString::fromLatin1(calibracion), QStringLiteral("1500"),
                                                      QStringLiteral("8000")});
        FrmMixers w;
        w.Form_Load();
        QCOMPARE(QStringList({celda(w, 0, col::Calibracion), celda(w, 1, col::Calibracion)}), calibraciones);
        // The opposite case to the calibration: 1500 has no decimals, so the mark in its text is
        // the thousands separator, a point in es_AR and a comma in C.
        QCOMPARE(celda(w, 0, col::PesoCon), locale == u"C" ? QStringLiteral("1,500") : QStringLiteral("1.500"));
        // The item's value stays as stored; only its text follows the locale.
        QCOMPARE(w.Report->records().at(1)->item(col::Calibracion)->value().toString(), QStringLiteral("0.998"));
        // The printout reads them as the grid does.
        const QString texto = textoImpreso(w);
        for (const QString& calibracion : calibraciones)
            QVERIFY2(texto.contains(calibracion), qPrintable(calibracion));
    }

    void thePrintoutListsTheWagons()
    {
        agregar(QStringLiteral("Mixer Norte"));
        // The printout takes the company from the globals, so the name has to be there before it
        // is printed.
        core::globales().empresa.Empresa_Nombre = QStringLiteral("La Estancia");
        FrmMixers w;
        w.Form_Load();
        const QString texto = textoImpreso(w);
        // One text from each part of the page: the title, a wagon, a column heading, the company
        // and the program's name.
        for (const char* esperado : {"Mixers", "Mixer Norte", "Direccion Bluetooth", "La Estancia", "Forrax Pleniter - "})
            QVERIFY2(texto.contains(QString::fromUtf8(esperado)), esperado);
    }

    void theCloudWagonsAreShownThenKeptOnlyWhenSaved()
    {
        // QSKIP leaves the test function, so nothing below runs without a server.
        if (!test::enginesUnderTest().contains(db::Engine::MariaDb))
            QSKIP("no MariaDB test server");
        test::ScriptedDialogs dialogs;
        test::NubeDePrueba nube;
        conNube(nube);
        // "Zeta" goes in first but is expected second, which shows that the downloaded list does
        // not come in the order of insertion.
        nube.conexion().execute(QStringLiteral("INSERT INTO mixers (cliente, dir_caja, nombre, calibracion, pesocon, tara) "
                                               "VALUES ('15', 'x1', 'Zeta', '1', '2', '3'), ('15', 'x2', 'Alfa', '4', '5', '6')"));
        agregar(QStringLiteral("Local"));
        FrmMixers w;
        w.show();
        w.Form_Load();
        w.CmdDescargar->click();
        QVERIFY(w.FrDesFin->isVisible());
        // The downloaded list has one column fewer than the local one, and its rows carry the Id
        // "0" as they have no local record yet.
        QCOMPARE(w.Report->columnCount(), 6);
        QCOMPARE(celda(w, 0, col::Nombre), QStringLiteral("Alfa"));
        QCOMPARE(celda(w, 0, col::Id), QStringLiteral("0"));
        QCOMPARE(celda(w, 1, col::PesoCon), QStringLiteral("2"));
        // Cancelling loads the local wagons back, which shows that the download had not touched
        // the table.
        w.CmdCan->click();
        QCOMPARE(celda(w, 0, col::Nombre), QStringLiteral("Local"));
        w.CmdDescargar->click();
        // Saving replaces the local wagons and does not add to them: "Local" is gone from the
        // names, and the grid is back to seven columns.
        w.CmdGua->click();
        QVERIFY(!w.FrDesFin->isVisible());
        QCOMPARE(nombresLocales(), QStringList({QStringLiteral("Alfa"), QStringLiteral("Zeta")}));
        QCOMPARE(w.Report->columnCount(), 7);

        // With a wrong password the download must stop at the message and not offer its save and
        // cancel panel.
        core::globales().empresa.Pass_Cliente = QStringLiteral("otra");
        w.CmdDescargar->click();
        QCOMPARE(dialogs.lastText(), exchange::kClienteInvalido);
        QVERIFY(!w.FrDesFin->isVisible());
    }

    void anUploadAsksFirstAndReplacesTheCloudWagons()
    {
        if (!test::enginesUnderTest().contains(db::Engine::MariaDb))
            QSKIP("no MariaDB test server");
        test::ScriptedDialogs dialogs;
        test::NubeDePrueba nube;
        conNube(nube);
        nube.conexion().execute(QStringLiteral("INSERT INTO mixers (cliente, nombre) VALUES ('15', 'Viejo')"));
        FrmMixers w;
        w.show();
        w.Form_Load();
        // There is no local wagon yet. Even after a "Yes" the upload must not go on, since
        // replacing the cloud's wagons with an empty list would erase them.
        dialogs.queue(MsgResult::Yes);
        w.CmdEnviar->click();
        QCOMPARE(dialogs.lastText(), QStringLiteral("No hay mixers para subir: los mixers de la nube se dejaron como estaban."));
        // The quotes in the name have to survive the trip through the web script and its SQL.
        agregar(QStringLiteral("Nuevo 'uno'"));
        w.Form_Load();
        w.CmdDescargar->click();
        QVERIFY(w.FrDesFin->isVisible());  // the cloud's rows are in the grid, not saved
        dialogs.queue(MsgResult::No);
        w.CmdEnviar->click();
        QCOMPARE(nube.conexion().scalar(QStringLiteral("SELECT nombre FROM mixers")).toString(), QStringLiteral("Viejo"));
        // The grid still shows the cloud's "Viejo" at this point, yet "Nuevo 'uno'" is what
        // arrives: the upload sends the stored wagons, not the rows on screen.
        dialogs.queue(MsgResult::Yes);
        w.CmdEnviar->click();
        QCOMPARE(dialogs.lastText(), QStringLiteral("Los datos fueron enviados exitosamente"));
        // GROUP_CONCAT joins the names of all the rows, so a leftover "Viejo" would show up in the
        // text; a plain SELECT would give just one row.
        QCOMPARE(nube.conexion().scalar(QStringLiteral("SELECT GROUP_CONCAT(nombre) FROM mixers")).toString(),
                 QStringLiteral("Nuevo 'uno'"));
    }

    // The web script refusing the new wagons is reported, and the cloud keeps its own.
    void aRefusedUploadIsReported()
    {
        if (!test::enginesUnderTest().contains(db::Engine::MariaDb))
            QSKIP("no MariaDB test server");
        test::ScriptedDialogs dialogs;
        // Created before the click, so that the log lines of the failure fall within what it
        // gathers.
        const test::LineasDeSucesos sucesos;
        test::NubeDePrueba nube;
        conNube(nube);
        nube.conexion().execute(QStringLiteral("INSERT INTO mixers (cliente, nombre) VALUES ('15', 'Viejo')"));
        // Makes the service refuse one name only. It is created after "Viejo" is inserted and
        // raises the error in the middle of the upload.
        nube.conexion().execute(QStringLiteral("CREATE TRIGGER no_malo BEFORE INSERT ON mixers FOR EACH ROW BEGIN IF "
                                               "NEW.nombre = 'malo' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                                               "'malo'; END IF; END"));
        agregar(QStringLiteral("malo"));
        FrmMixers w;
        w.show();
        w.Form_Load();
        dialogs.queue(MsgResult::Yes);
        w.CmdEnviar->click();
        // Returns what the error report lacks, so an empty text means that it is complete;
        // otherwise the missing part becomes the failure message.
        const QString falta = test::faltaEnInforme(dialogs, sucesos, QStringLiteral("FrmMixers"), QStringLiteral("CmdEnviar_Click"));
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        QVERIFY(dialogs.lastText().contains(QStringLiteral("(ERROR en subir Mixers)")));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Error"));
        QCOMPARE(nube.conexion().scalar(QStringLiteral("SELECT GROUP_CONCAT(nombre) FROM mixers")).toString(),
                 QStringLiteral("Viejo"));
    }

private:
    // The company reaches the test service through its web script.
    void conNube(test::NubeDePrueba& nube)
    {
        // The same client number as in the rows the tests insert; with another one the downloads
        // would not find them.
        nube.agregarCliente(15, QStringLiteral("clave"));
        nube.conectarEmpresa(QStringLiteral("WEB"));
    }

    // One folder for the whole run: init() opens a new program in it each time, and it is deleted
    // with the test object.
    QTemporaryDir datos_;
};

// The class is declared in a .cpp file, so its moc output has to be included here for the slots to
// be found.
QTEST_MAIN(TstFrmMixers)
#include "tst_frmmixers.moc"
