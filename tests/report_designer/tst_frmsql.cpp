/*
 * Drives the SQL window through simulated clicks and typing, then checks what it leaves in its
 * grid, its result field, its messages, the database and its settings file. Before each test
 * function, and before each row of a data-driven one, a new program is opened in a shared
 * temporary folder and two foods are stored, which the expected rows and totals rest on. A test
 * loads a text with Form_Load, presses the buttons as a user would, and reads the outcome from the
 * window's public widgets and from the recorded dialogs. The connection is closed again after each
 * run, so database changes made by one test do not reach the next.
 */
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/Globales.h"
#include "platform/db/Conexion.h"
#include "platform/ui/ComboColor.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "report_designer/FrmSQL.h"
#include "report_designer/PruebaSql.h"
#include "report_designer/SeteosSql.h"
#include "support/Granja.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"
#include "support/TextosGrilla.h"
#include "support/VentanaModal.h"

using namespace forrax;
using report_designer::FrmSQL;
using G = test::Granja;

namespace {

// The apostrophe that ends the alias MS' is what marks the column for summing. ORDER BY fixes the
// row order, so a test can expect Maiz in row 0.
const QString kDosAlimentos = QStringLiteral(
    "SELECT descripcion AS [Alimento], ms AS [MS'] FROM alimentos WHERE descripcion IN ('Maiz', 'Soja') "
    "ORDER BY descripcion");

// Counts through the program's own connection, not through the window, so the number shows what
// the database really holds before, during and after a test run.
int alimentos()
{
    return core::conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM alimentos")).toInt();
}

}  // namespace

// Qt Test runs each private slot as a test, except init and cleanup, which it calls around every
// one, and the slots ending in _data, which supply the rows for the slot of the same name.
class TestFrmSQL : public QObject {
    Q_OBJECT
private slots:
    // The folder outlives the single test, so the settings file is deleted here; otherwise a font
    // or colour saved by one test would become the starting state of the next. On the first run
    // there is nothing to delete and the ignored result of remove does no harm.
    void init()
    {
        qputenv("FORRAX_HOME", QFile::encodeName(datos_.path()));
        QFile::remove(datos_.filePath(report_designer::kArchivoSeteosSql));
        test::abrirProgramaNuevo(datos_.path());
        G g(core::conexion());
        g.alimento({.descripcion = QStringLiteral("Maiz"), .ms = 0.88});
        g.alimento({.descripcion = QStringLiteral("Soja"), .ms = 0.9});
    }
    // Qt Test calls this even when the test failed, so the next init can open its program without
    // the previous connection still being open.
    void cleanup()
    {
        core::globales().conexion.close();
        qunsetenv("FORRAX_HOME");
    }

    // The test lists the rows under the aliases as written, sums the apostrophe columns
    // under "TOTAL GENERAL" and congratulates the author.
    void aTestListsTheRowsWithTheirTotals()
    {
        // Declared before the window and therefore destroyed after it, so the recorder is in place
        // for the window's whole life.
        test::ScriptedDialogs dialogs;
        FrmSQL w;
        w.Form_Load(kDosAlimentos);
        w.show();
        QTest::mouseClick(w.cmdProbar, Qt::LeftButton);
        QCOMPARE(w.Resultado_Prueba, QStringLiteral("EXITOSA"));
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // braced list at its comma into further macro arguments.
        QCOMPARE(test::titulosDeColumnas(*w.Report), (QStringList {QStringLiteral("Alimento"), QStringLiteral("MS'")}));
        QCOMPARE(w.Report->records().count(), 2);
        QCOMPARE(w.Report->records().at(0)->item(0)->value().toString(), QStringLiteral("Maiz"));
        // 0.88 + 0.9 = 1.78, shown with a decimal comma. The label takes the footer of the first
        // column, which is free because that column is not summed.
        QCOMPARE(test::piesDeColumnas(*w.Report), (QStringList {QStringLiteral("TOTAL GENERAL"), QStringLiteral("1,78")}));
        QCOMPARE(w.Report->column(1)->alignment() & Qt::AlignRight, Qt::AlignRight);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.lastText(), QStringLiteral("FELICITACIONES LA PRUEBA CONCLUYO EXITOSAMENTE"));
        QCOMPARE(dialogs.lastTitle(), QString());
    }

    // With the summed column first, its footer holds the total, here 0.9 written with two
    // decimals, and the label is left out. The unsummed second column stays blank.
    void aSummedFirstColumnShowsItsTotal()
    {
        test::ScriptedDialogs dialogs;
        FrmSQL w;
        w.Form_Load(QStringLiteral("SELECT ms AS [MS'], descripcion FROM alimentos WHERE descripcion = 'Soja'"));
        QTest::mouseClick(w.cmdProbar, Qt::LeftButton);
        QCOMPARE(test::piesDeColumnas(*w.Report), (QStringList {QStringLiteral("0,90"), QString()}));
    }

    // A refused text leaves the earlier listing and says why; no congratulation.
    void aRefusedTextLeavesTheEarlierListing()
    {
        test::ScriptedDialogs dialogs;
        FrmSQL w;
        w.Form_Load(kDosAlimentos);
        QTest::mouseClick(w.cmdProbar, Qt::LeftButton);
        w.TxtSql->setPlainText(QStringLiteral("SELECT nada FROM alimentos"));
        QTest::mouseClick(w.cmdProbar, Qt::LeftButton);
        QCOMPARE(w.Resultado_Prueba, QStringLiteral("ERRONEA"));
        // The first message is the congratulation for the good text, the second the error for the
        // refused one.
        QCOMPARE(dialogs.shown.size(), 2);
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Error en Listar_Reporte "));
        QVERIFY2(dialogs.lastText().contains(QStringLiteral("No existe la columna nada")), qPrintable(dialogs.lastText()));
        QVERIFY(dialogs.lastText().endsWith(QStringLiteral(") en procedimiento Listar_Reporte de Formulario FrmSQL")));
        QCOMPARE(w.Report->records().count(), 2);
    }

    // A text in a summed column fails after the rows are listed: they stay, no footer.
    void aTextInASummedColumnFailsAfterTheRows()
    {
        test::ScriptedDialogs dialogs;
        FrmSQL w;
        w.Form_Load(QStringLiteral("SELECT descripcion AS [Nombre'] FROM alimentos WHERE descripcion IN ('Maiz', 'Soja')"));
        QTest::mouseClick(w.cmdProbar, Qt::LeftButton);
        QCOMPARE(w.Resultado_Prueba, QStringLiteral("ERRONEA"));
        QCOMPARE(w.Report->records().count(), 2);
        // This is a list with one blank entry, not an empty list: the single column exists but has
        // neither label nor total.
        QCOMPARE(test::piesDeColumnas(*w.Report), QStringList {QString()});
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Error en Listar_Reporte "));
    }

    // The old window carried out a write and then called the test failed; here a text
    // that would write never reaches the database.
    void aTextThatWritesChangesNothing_data()
    {
        // The second and third texts begin with SELECT and WITH, as harmless queries do, so
        // looking at the first word alone would not tell them apart from a read.
        QTest::addColumn<QString>("sql");
        QTest::newRow("delete") << "DELETE FROM alimentos";
        QTest::newRow("behind a semicolon") << "SELECT 1; DROP TABLE alimentos";
        QTest::newRow("update in a cte") << "WITH x AS (UPDATE alimentos SET ms = 0 RETURNING 1) SELECT * FROM x";
    }
    void aTextThatWritesChangesNothing()
    {
        QFETCH(QString, sql);
        test::ScriptedDialogs dialogs;
        const int antes = alimentos();
        FrmSQL w;
        w.Form_Load(sql);
        QTest::mouseClick(w.cmdProbar, Qt::LeftButton);
        QCOMPARE(w.Resultado_Prueba, QStringLiteral("ERRONEA"));
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.lastText().contains(QStringLiteral("sólo puede leer datos")));
        QCOMPARE(alimentos(), antes);
        // The row count alone would miss the UPDATE, which keeps every row but sets ms to 0. Both
        // stored values, 0.88 and 0.9, lie above 0.5, so the answer must still be 2.
        QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM alimentos WHERE ms > 0.5")).toInt(), 2);
    }

    // The stop button ends a query that would not end by itself.
    void theStopButtonEndsALongQuery()
    {
        test::ScriptedDialogs dialogs;
        FrmSQL w;
        w.Form_Load(QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 1000000000) "
                                   "SELECT COUNT(*) FROM r"));
        // isVisible is false for any child of a window that is not shown, so the checks on the
        // waiting frame need this call.
        w.show();
        // Stays 0 unless the timer's lambda gets as far as the count, so the later check for more
        // than 0 also proves that the lambda ran during the query.
        int mientras = 0;
        // Must be set before the click below, which does not return until the query has ended. The
        // lambda can only run because events are still handled during that wait.
        QTimer::singleShot(100, &w, [&] {
            QVERIFY(w.FrEspere->isVisible());
            // The rest of the program keeps its connection meanwhile.
            core::conexion().execute(QStringLiteral("UPDATE alimentos SET ms = 0.89 WHERE descripcion = 'Maiz'"));
            mientras = alimentos();
            QTest::mouseClick(w.CmdDetener, Qt::LeftButton);
        });
        QTest::mouseClick(w.cmdProbar, Qt::LeftButton);
        QCOMPARE(w.Resultado_Prueba, QStringLiteral("ERRONEA"));
        QVERIFY(dialogs.lastText().contains(QStringLiteral("se detuvo")));
        QVERIFY(mientras > 0);
        QVERIFY(!w.FrEspere->isVisible());
        QVERIFY(w.cmdProbar->isEnabled());
    }

    // Whatever the box holds when the window closes goes back, tested or not, by
    // "Salir" or by the close box; an untouched text comes back untouched.
    void theTextGoesBackHoweverTheWindowCloses()
    {
        test::ScriptedDialogs dialogs;
        {
            FrmSQL w;
            // The lower case and the doubled spaces would reveal any tidying of the text on its
            // way through the box.
            w.Form_Load(QStringLiteral("select  *  from alimentos"));
            w.show();
            QTest::mouseClick(w.cmdsalir, Qt::LeftButton);
            QCOMPARE(w.sqlDevuelto(), QStringLiteral("select  *  from alimentos"));
        }
        {
            FrmSQL w;
            w.Form_Load(QStringLiteral("SELECT 1"));
            w.show();
            w.TxtSql->setPlainText(QStringLiteral("SELECT nada"));
            QTest::mouseClick(w.cmdProbar, Qt::LeftButton);
            w.close();
            QCOMPARE(w.sqlDevuelto(), QStringLiteral("SELECT nada"));
        }
        QString abierta;
        // The lambda is called on the spot. The result of ventanaModal goes to abierta, so the SQL
        // that abrirFrmSQL returns has to come out through texto.
        const QString devuelto = [&] {
            QString texto;
            abierta = test::ventanaModal([&] { texto = report_designer::abrirFrmSQL(nullptr, QStringLiteral("SELECT 2")); });
            return texto;
        }();
        QVERIFY(abierta.endsWith(QStringLiteral("FrmSQL")));
        QCOMPARE(devuelto, QStringLiteral("SELECT 2"));
    }

    // A text from an old file or the cloud keeps its own line ends when the author only
    // looks at it or tries it: the box shows them as its own, and gives them back untouched.
    void theLineEndsOfAnUntouchedTextStay_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("probar");
        // Four line-end patterns, each looked at and tried, give eight rows. The mixed one cannot
        // be rebuilt by converting to a single style, so only the kept original passes.
        for (const bool probar : {false, true}) {
            const char* como = probar ? "tried" : "looked at";
            QTest::addRow("CR LF, %s", como) << "SELECT descripcion\r\nFROM alimentos\r\nWHERE ms > 0" << probar;
            QTest::addRow("CR LF at the end, %s", como) << "SELECT descripcion FROM alimentos\r\n" << probar;
            QTest::addRow("CR alone, %s", como) << "SELECT descripcion\rFROM alimentos" << probar;
            QTest::addRow("mixed, %s", como) << "SELECT descripcion\r\nFROM alimentos\nWHERE ms > 0\r\n" << probar;
        }
    }
    void theLineEndsOfAnUntouchedTextStay()
    {
        QFETCH(QString, sql);
        QFETCH(bool, probar);
        test::ScriptedDialogs dialogs;
        FrmSQL w;
        w.Form_Load(sql);
        w.show();
        if (probar) {
            // Trying the text must not count as an edit, though the window has to read it to run
            // it.
            QTest::mouseClick(w.cmdProbar, Qt::LeftButton);
            QCOMPARE(w.Resultado_Prueba, QStringLiteral("EXITOSA"));
        }
        QTest::mouseClick(w.cmdsalir, Qt::LeftButton);
        QCOMPARE(w.sqlDevuelto(), sql);
    }

    // An edit gives back the text as the box holds it.
    void anEditedTextGoesBackAsEdited()
    {
        test::ScriptedDialogs dialogs;
        FrmSQL w;
        w.Form_Load(QStringLiteral("SELECT descripcion\r\nFROM alimentos"));
        w.show();
        // The cursor stands at the start after loading, so without this the typed words would land
        // before SELECT.
        w.TxtSql->moveCursor(QTextCursor::End);
        QTest::keyClicks(w.TxtSql, QStringLiteral(" WHERE ms > 0"));
        QTest::mouseClick(w.cmdsalir, Qt::LeftButton);
        // The CR LF comes back as a bare LF, because QPlainTextEdit holds its lines that way and
        // the edited text is taken from the box.
        QCOMPARE(w.sqlDevuelto(), QStringLiteral("SELECT descripcion\nFROM alimentos WHERE ms > 0"));
    }

    // The view settings outlive the window through its settings file.
    void theViewSettingsLastFromOneOpeningToTheNext()
    {
        test::ScriptedDialogs dialogs;
        const QString ruta = datos_.filePath(report_designer::kArchivoSeteosSql);
        {
            FrmSQL w;
            w.Form_Load(QString());
            // init removed the file, so loading the window is what created it, with the defaults
            // checked next.
            QVERIFY(QFile::exists(ruta));
            QCOMPARE(w.CmbFont->count(), 13);
            QCOMPARE(w.CmbFont->currentText(), QStringLiteral("12"));
            QCOMPARE(w.TxtSql->font().pointSize(), 12);
            w.CmbFont->setCurrentText(QStringLiteral("20"));
            // The low byte of the number is red: 0x0000FF is 255 and must show as red, where the
            // usual RGB order would give blue.
            w.CmbCol->setColor(0x0000FF);
            QCOMPARE(w.TxtSql->font().pointSize(), 20);
            QCOMPARE(w.TxtSql->palette().color(QPalette::Text), QColor(Qt::red));
            QTest::mouseClick(w.cmdsalir, Qt::LeftButton);
        }
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Opened without the Text flag, so the CR LF ends are compared byte for byte. The first
        // two lines are the values chosen above; the third, 16777215 or 0xFFFFFF, was not touched
        // by the test.
        QCOMPARE(f.readAll(), QByteArray("20\r\n255\r\n16777215\r\n"));
        f.close();
        FrmSQL w;
        w.Form_Load(QString());
        QCOMPARE(w.CmbFont->currentText(), QStringLiteral("20"));
        QCOMPARE(w.CmbCol->color(), 255);
        QCOMPARE(w.TxtSql->font().pointSize(), 20);
        QVERIFY(dialogs.shown.isEmpty());
    }

    // The size on the first line is read before the bad second line and stays in force, the colour
    // reads 0, and the SQL text is still loaded after the single error message.
    void aColourThatIsNoNumberIsReportedAndTheWindowOpens()
    {
        test::ScriptedDialogs dialogs;
        QFile f(datos_.filePath(report_designer::kArchivoSeteosSql));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("24\r\nrojo\r\n0\r\n");
        // Closing writes out the buffered bytes, so the window finds the whole file.
        f.close();
        FrmSQL w;
        w.Form_Load(QStringLiteral("SELECT 1"));
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.lastTitle(), QStringLiteral(" Error FrmSQL"));
        QCOMPARE(dialogs.lastText(), QStringLiteral("Error 13 (Tipos no coinciden) en procedimiento Abrir_Seteos de Formulario FrmSQL"));
        QCOMPARE(w.CmbFont->currentText(), QStringLiteral("24"));
        QCOMPARE(w.CmbCol->color(), 0);
        QCOMPARE(w.TxtSql->toPlainText(), QStringLiteral("SELECT 1"));
    }

    // The enlarge button gives the grid's room to the SQL box and gives it back.
    void theEnlargeButtonTogglesTheGrid()
    {
        test::ScriptedDialogs dialogs;
        FrmSQL w;
        w.Form_Load(QString());
        w.show();
        QTest::mouseClick(w.cmdcer, Qt::LeftButton);
        QCOMPARE(w.Sql_Ampliado, 1);
        QVERIFY(!w.Report->isVisible());
        QTest::mouseClick(w.cmdcer, Qt::LeftButton);
        QCOMPARE(w.Sql_Ampliado, 0);
        QVERIFY(w.Report->isVisible());
        // Enlarged once more, because resizing the window must by itself end the enlarged state
        // and bring the grid back.
        QTest::mouseClick(w.cmdcer, Qt::LeftButton);
        w.resize(w.width() + 50, w.height() + 50);
        // Lets events still pending from the resize be handled before the state is checked.
        QCoreApplication::processEvents();
        QCOMPARE(w.Sql_Ampliado, 0);
        QVERIFY(w.Report->isVisible());
    }

private:
    // One folder for the whole run, deleted together with the test object.
    QTemporaryDir datos_;
};

// Supplies main with the application object that widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in a .cpp file and the generated code needs its full
// definition.
QTEST_MAIN(TestFrmSQL)
#include "tst_frmsql.moc"
