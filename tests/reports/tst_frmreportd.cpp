/*
 * Checks the window that runs the SQL text left in the shared SQL_Reporte() and shows its result
 * in a grid. Each test starts from a newly opened program with three unloads for two herds, writes
 * a statement into SQL_Reporte(), calls Form_Load and reads the grid, its footers, the printed PDF
 * or the recorded messages. The statement has to be in place before Form_Load, which takes it up
 * at each call. The connection and SQL_Reporte() are shared by the whole process, so cleanup
 * resets both between tests.
 */
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/Globales.h"
#include "platform/db/Conexion.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "reports/ConsultaLibre.h"
#include "reports/FrmReportD.h"
#include "support/Granja.h"
#include "support/LecturaVentana.h"
#include "support/Pdf.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/TextosGrilla.h"

using namespace forrax;
using reports::FrmReportD;
using G = test::Granja;

namespace {

// The mark that ends an alias chooses the column's footer: ' sums and ^ averages, while the
// unmarked first column holds the words TOTAL GENERAL. The backquotes let the marks stand inside
// the names.
const QString kPorRodeo = QStringLiteral(
    "SELECT descripcion AS Rodeo, SUM(kg_real) AS `Real'`, AVG(cabezas) AS `Cabezas^` FROM lectura_descarga "
    "GROUP BY descripcion ORDER BY descripcion");

}  // namespace

class TestFrmReportD : public QObject {
    Q_OBJECT
private slots:
    // Novillos receive 1200 kg with 80 head and 1000 kg with 60, Vaquillonas 800 kg with 40.
    // Grouped by herd that is 2200 and 800 kg, and 70 and 40 head on average; the totals expected
    // below rest on these figures.
    void init()
    {
        test::abrirProgramaNuevo(datos_.path());
        G g(core::conexion());
        const qint64 maiz = g.alimento({.descripcion = QStringLiteral("Maiz")});
        const qint64 racion = g.racion({.descripcion = QStringLiteral("Engorde"), .lineas = {{maiz, 5}}});
        g.rodeo({.id = QStringLiteral("4"), .descripcion = QStringLiteral("Novillos"), .racion = racion});
        g.rodeo({.id = QStringLiteral("5"), .descripcion = QStringLiteral("Vaquillonas"), .racion = racion});
        g.lecturaViaje({.racion = racion, .descargas = {{.rodeo = 4, .kgReal = 1200, .cabezas = 80},
                                                       {.rodeo = 5, .kgReal = 800, .cabezas = 40}}});
        g.lecturaViaje({.racion = racion, .descargas = {{.rodeo = 4, .kgReal = 1000, .cabezas = 60}}});
    }
    void cleanup()
    {
        // SQL_Reporte() hands back a reference to a text that outlives the window, so without this
        // the next test would start with this one's statement.
        reports::SQL_Reporte().clear();
        core::globales().conexion.close();
    }

    // The hand-over's rows show under their aliases, marks and all, with the marked
    // columns summed and averaged in the footer.
    void showsTheHandedOverStatementWithItsTotals()
    {
        test::ScriptedDialogs dialogs;
        reports::SQL_Reporte() = kPorRodeo;
        FrmReportD w;
        w.show();
        w.Form_Load();
        QCOMPARE(w.windowTitle(), QStringLiteral("Reporte Dinamico"));
        QCOMPARE(test::titulosDeColumnas(*w.Report), (QStringList {QStringLiteral("Rodeo"), QStringLiteral("Real'"), QStringLiteral("Cabezas^")}));
        QCOMPARE(w.Report->records().count(), 2);
        QCOMPARE(w.Report->records().at(0)->item(0)->value().toString(), QStringLiteral("Novillos"));
        QCOMPARE(w.Report->records().at(0)->item(1)->value().toDouble(), 2200.0);
        // The footer averages the rows shown, not the readings: (70 + 40) / 2 = 55, where the
        // three readings would give 180 / 3 = 60.
        QCOMPARE(test::piesDeColumnas(*w.Report), (QStringList {QStringLiteral("TOTAL GENERAL"), QStringLiteral("3.000,00"), QStringLiteral("55,00")}));
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(reports::SQL_Reporte(), kPorRodeo);  // the window leaves the hand-over as it was
    }

    // Long herd names and many numbers in a window of modest width: every name reads
    // whole, the number columns give way.
    void theNamesTakeTheRoomTheyNeedFirst()
    {
        test::ScriptedDialogs dialogs;
        G g(core::conexion());
        // Eight more herds, each with a long name of its own, in a result whose six number columns
        // compete with the names for the width set below.
        for (int i = 10; i < 18; ++i) {
            g.rodeo({.id = QString::number(i), .descripcion = QStringLiteral("Engorde - Terminación Corral %1").arg(i)});
            g.lecturaViaje({.descargas = {{.rodeo = i, .kgReal = 12345.5, .cabezas = 120}}, .descripcion = "Engorde"});
        }
        reports::SQL_Reporte() = QStringLiteral(
            "SELECT descripcion AS Rodeo, SUM(kg_real) AS `Real'`, SUM(kg_real) AS `Kilos'`, SUM(kg_real) AS `Tal Cual'`, "
            "SUM(kg_real) AS `Materia Seca'`, AVG(cabezas) AS `Cabezas^`, AVG(cabezas) AS `Promedio^` FROM lectura_descarga "
            "GROUP BY descripcion ORDER BY descripcion");
        FrmReportD w;
        w.Form_Load();
        w.resize(700, 400);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Only column 0, the names, is measured, since the number columns may be cut here.
        const QStringList cortados = test::celdasCortadas(*w.Report, 0);
        QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QLatin1Char('\n'))));
    }

    // From the ribbon before any drill-down there is nothing to run: one message, an
    // empty grid; a statement that would write is refused the same way and writes nothing.
    void anEmptyOrWritingHandOverIsRefused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("empty") << QString();
        QTest::newRow("writes") << QStringLiteral("DELETE FROM lectura_descarga");
        QTest::newRow("unknown table") << QStringLiteral("SELECT * FROM ninguna");
    }
    void anEmptyOrWritingHandOverIsRefused()
    {
        QFETCH(QString, sql);
        test::ScriptedDialogs dialogs;
        // A good statement runs first, so the grid has columns and rows that the refused run must
        // clear. As a single message is expected after both runs, the first must also have stayed
        // silent.
        reports::SQL_Reporte() = kPorRodeo;
        FrmReportD w;
        w.show();
        w.Form_Load();
        reports::SQL_Reporte() = sql;
        w.Form_Load();
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].title, QStringLiteral("Error en ConsumoxRodeo "));
        QVERIFY2(dialogs.shown[0].text.endsWith(QStringLiteral(") en procedimiento ConsumoxRodeo de Formulario FrmReportD")),
                 qPrintable(dialogs.shown[0].text));
        QCOMPARE(w.Report->columnCount(), 0);
        QCOMPARE(w.Report->records().count(), 0);
        // init recorded three unloads, two in one trip and one in the other, and all must survive
        // the DELETE.
        QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM lectura_descarga")).toInt(), 3);
    }

    // A day shows as dd/MM/yyyy, with its time when it has one, and sorts as a day,
    // whichever engine keeps the data: the local file gives back the ISO text it keeps.
    void aDayShowsAndSortsAsADayOnEitherEngine_data() { test::addEngineRows(); }
    void aDayShowsAndSortsAsADayOnEitherEngine()
    {
        test::ScriptedDialogs dialogs;
        QFETCH(db::Engine, engine);
        const test::ProgramaConVisitas programa(engine);
        reports::SQL_Reporte() = QStringLiteral("SELECT nombre AS Nombre, dia AS Fecha, momento AS Momento FROM visitas ORDER BY nombre");
        FrmReportD w;
        w.show();
        w.Form_Load();
        QVERIFY(dialogs.shown.isEmpty());
        // Reads the cells through the displayed row rather than the record list, so the same call
        // gives the new order after sorting.
        const auto textos = [&w](int fila) {
            QStringList out;
            for (int k = 0; k < 3; ++k)
                out << w.Report->row(fila)->record()->item(k)->text();
            return out;
        };
        QCOMPARE(textos(0), (QStringList{"Ana", "03/01/2024", "03/01/2024"}));
        QCOMPARE(textos(1), (QStringList{"Bea", "28/12/2023", "28/12/2023 07:45:10"}));
        // Ascending by day puts 28/12/2023 ahead of 03/01/2024. Sorting the displayed text would
        // leave Ana first, since 03 comes before 28.
        w.Report->sortByToggling(w.Report->column(1));
        QCOMPARE(textos(0).value(0), QStringLiteral("Bea"));
    }

    // A result without rows still shows its columns and footers.
    void aResultWithoutRowsShowsItsColumns()
    {
        test::ScriptedDialogs dialogs;
        // The false condition keeps every row out while the statement still names its columns; the
        // sum over no rows shows as 0,00 rather than blank.
        reports::SQL_Reporte() = QStringLiteral("SELECT descripcion AS Rodeo, kg_real AS `Real'` FROM lectura_descarga WHERE 1 = 0");
        FrmReportD w;
        w.show();
        w.Form_Load();
        QCOMPARE(test::titulosDeColumnas(*w.Report), (QStringList {QStringLiteral("Rodeo"), QStringLiteral("Real'")}));
        QCOMPARE(test::piesDeColumnas(*w.Report), (QStringList {QStringLiteral("TOTAL GENERAL"), QStringLiteral("0,00")}));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // The printout carries the window's caption over the rows and their totals.
    void printsTheGridUnderItsCaption()
    {
        test::ScriptedDialogs dialogs;
        reports::SQL_Reporte() = kPorRodeo;
        FrmReportD w;
        // Set before Form_Load to show that loading keeps a caption given by the caller; the
        // default one appears when none was given.
        w.setWindowTitle(QStringLiteral("15/03/2024: Descarga Real Vs Descarga Sugerida"));
        w.show();
        w.Form_Load();
        const QString pdf = datos_.filePath(QStringLiteral("reporte.pdf"));
        // The destination has to be arranged before the click, as the PDF is read straight after
        // it.
        test::imprimirVistaPreviaEn(pdf);
        QTest::mouseClick(w.CmdImprimir, Qt::LeftButton);
        const QString texto = test::textoPdf(pdf);
        for (const char* t : {"15/03/2024: Descarga Real Vs Descarga Sugerida", "Novillos", "Vaquillonas", "2.200", "TOTAL GENERAL",
                              "3.000,00"})
            QVERIFY2(texto.contains(QString::fromUtf8(t)), qPrintable(texto));
        QVERIFY(dialogs.shown.isEmpty());
    }

private:
    QTemporaryDir datos_;
};

QTEST_MAIN(TestFrmReportD)
#include "tst_frmreportd.moc"
