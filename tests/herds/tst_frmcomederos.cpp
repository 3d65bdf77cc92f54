/*
 * Tests the window for feeder readings, which lists a kg figure, a percentage and the resulting
 * final amount for each herd in the chosen scenario. Unlike the list windows, it has no save step:
 * a valid edit goes to lectura_comederos at once, and a refused one leaves both grid and table as
 * they were. The cases also fold the percentage into the kg figure, print the list to a PDF and
 * fetch readings from a test cloud. Two helpers return the cells on display and the stored pair,
 * so that both sides can be compared after each action.
 */
#include <QComboBox>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "core/Globales.h"
#include "herds/FrmComederos.h"
#include "herds/GrillaLecturas.h"
#include "platform/ui/grid/ReportGrid.h"
#include "support/EdicionGrilla.h"
#include "support/Granja.h"
#include "support/NubeDePrueba.h"
#include "support/Pdf.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"

using namespace forrax;
using namespace forrax::herds;

namespace {

// Gives the texts in the fixed order kg, percentage, final, which the expected lists below follow.
QStringList fila(const ui::ReportGrid& g, int i)
{
    QStringList c;
    for (const int item : {col_comederos::KgCab, col_comederos::Lectura, col_comederos::Final})
        c << g.records().at(i)->item(item)->text();
    return c;
}

// Reads the stored kg and percentage of one herd in scenario 1. It takes row 0 without counting,
// so the herd must have a reading.
QVariantList guardada(const QString& rodeo)
{
    const db::Recordset rs = core::conexion().query(
        QStringLiteral("SELECT kgcab, porc FROM lectura_comederos WHERE id_cor = ? AND escenario = 1"), {rodeo});
    return {rs.at(0, 0).toDouble(), rs.at(0, 1).toDouble()};
}

// Herds 10 "Vaquillonas" and 2 "Vacas", each read at 10 kg and 100 % in scenario 1.
void dosRodeosLeidos(db::Conexion& c)
{
    test::Granja g(c);
    // Herd 10 is added before herd 2, yet the window is expected to list Vacas first, so the order
    // on screen is not the order of insertion.
    g.rodeo({.id = QStringLiteral("10"), .descripcion = QStringLiteral("Vaquillonas")});
    g.rodeo({.id = QStringLiteral("2"), .descripcion = QStringLiteral("Vacas")});
    // The readings are tied to scenario 1, so a case has to provide a scenario with that id for
    // them to be listed.
    for (const char* rodeo : {"10", "2"})
        c.execute(QStringLiteral("INSERT INTO lectura_comederos (id_cor, escenario, kgcab, porc) VALUES (?, 1, 10, 100)"),
                  {QLatin1String(rodeo)});
}

}  // namespace

class TestFrmComederos : public QObject {
    Q_OBJECT
private slots:
    void init() { test::abrirProgramaNuevo(datos_.path()); }
    void cleanup() { core::globales().conexion.close(); }

    // With no scenario the combo box shows a sentence in place of a name, and the grid still gets
    // its seven columns but no records.
    void withoutScenariosTheListSaysSo()
    {
        test::ScriptedDialogs dialogs;
        FrmComederos w;
        w.Form_Load();
        QCOMPARE(w.CmbEscenario->currentText(), QStringLiteral("No Existen Escenarios"));
        QCOMPARE(w.Report->columnCount(), 7);
        QCOMPARE(w.Report->records().count(), 0);
    }

    void editsAreCheckedWrittenAtOnceAndFoldedIntoThePlan()
    {
        test::ScriptedDialogs dialogs;
        db::Conexion& c = core::conexion();
        // Normal goes in first so that it takes id 1, the scenario of the readings, and is the one
        // selected on opening.
        for (const char* nombre : {"Normal", "Verano"}) {
            db::NuevaFila e = c.newRow(QStringLiteral("escenarios"));
            e.set(QStringLiteral("descripcion"), QLatin1String(nombre));
            e.insert();
        }
        dosRodeosLeidos(c);

        FrmComederos w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load();
        QCOMPARE(w.CmbEscenario->currentText(), QStringLiteral("Normal"));
        ui::ReportGrid& r = *w.Report;
        QCOMPARE(r.records().at(0)->item(col_comederos::Rodeo)->text(), QStringLiteral("Vacas"));

        // The final amount follows from the other two: 10 kg at 90 % is 9,00. The table already
        // holds the 90 although no button was clicked.
        QVERIFY(test::escribirEnCelda(r, r.row(0), r.column(col_comederos::Lectura), QStringLiteral("90")));
        QCOMPARE(fila(r, 0), (QStringList{"10,00", "90,00", "9,00"}));
        QCOMPARE(guardada(QStringLiteral("2")), (QVariantList{10.0, 90.0}));

        // Letters and a negative number are both refused, each with its own message. The row and
        // its stored pair are compared once after both attempts.
        QVERIFY(test::escribirEnCelda(r, r.row(1), r.column(col_comederos::Final), QStringLiteral("abc")));
        QCOMPARE(dialogs.lastText(), QStringLiteral("Solo Puede Ingresar Numeros"));
        QVERIFY(test::escribirEnCelda(r, r.row(1), r.column(col_comederos::KgCab), QStringLiteral("-5")));
        QCOMPARE(dialogs.lastText(), QString::fromUtf8(herds::kLecturaNegativa));
        QCOMPARE(fila(r, 1), (QStringList{"10,00", "100,00", "10,00"}));
        QCOMPARE(guardada(QStringLiteral("10")), (QVariantList{10.0, 100.0}));

        // Enter moves the editing down the same column; on the last row it leaves none selected.
        r.clearSelection();
        r.row(0)->setSelected(true);
        QVERIFY(test::escribirEnCelda(r, r.row(0), r.column(col_comederos::Lectura), QStringLiteral("90")));
        // The key release is sent to the view that holds the rows, since that is where the grid
        // moves on to the next row.
        QTest::keyRelease(r.vistaFilas(), Qt::Key_Return);
        QVERIFY(r.row(1)->isSelected());
        QVERIFY(r.isEditing());
        // Ends the edit that Enter opened in row 1, so that the next Enter is handled from the
        // last row.
        r.endEdit();
        QTest::keyRelease(r.vistaFilas(), Qt::Key_Return);
        QVERIFY(r.selectedRows().isEmpty());

        // The button asks before it changes the readings, so the answer is queued ahead of the
        // click. After No the stored pair is still 10 and 90.
        dialogs.queue(MsgResult::No);
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(guardada(QStringLiteral("2")), (QVariantList{10.0, 90.0}));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        // Folding moves the percentage into the kg figure: 10 at 90 % becomes 9 at 100 %, and the
        // final amount stays 9,00.
        QCOMPARE(fila(r, 0), (QStringList{"9,00", "100,00", "9,00"}));
        QCOMPARE(guardada(QStringLiteral("2")), (QVariantList{9.0, 100.0}));

        // Printing to a PDF file needs no real printer and lets the text be read back.
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(datos_.filePath(QStringLiteral("lecturas.pdf")));
        w.Imprimir(printer);
        // Runs of white space are reduced to single blanks, so a line break in the extracted text
        // cannot split a phrase being searched for.
        const QString texto = test::textoPdf(printer.outputFileName()).simplified();
        QVERIFY2(texto.contains(QStringLiteral("Lectura de Comederos - Normal")), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("Vaquillonas")));
        QVERIFY(texto.contains(QStringLiteral("Forrax Pleniter")));
    }

    // A "." typed is the decimal point; a reading whose row was deleted meanwhile is not
    // shown as saved.
    void aPointIsADecimalAndAGoneReadingIsTold()
    {
        test::ScriptedDialogs dialogs;
        db::Conexion& c = core::conexion();
        // Clears the table and inserts the scenario with an explicit id 1, to match the readings
        // added next.
        c.execute(QStringLiteral("DELETE FROM escenarios"));
        c.execute(QStringLiteral("INSERT INTO escenarios (id, descripcion) VALUES (1, 'Normal')"));
        dosRodeosLeidos(c);
        FrmComederos w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load();
        ui::ReportGrid& r = *w.Report;
        QVERIFY(test::escribirEnCelda(r, r.row(0), r.column(col_comederos::KgCab), QStringLiteral("1.250")));
        QCOMPARE(fila(r, 0), (QStringList{"1,25", "100,00", "1,25"}));
        QCOMPARE(guardada(QStringLiteral("2")), (QVariantList{1.25, 100.0}));

        // Deletes the reading behind the open window, so row 1 still shows a herd that has nothing
        // left to update.
        c.execute(QStringLiteral("DELETE FROM lectura_comederos WHERE id_cor = '10'"));
        QVERIFY(test::escribirEnCelda(r, r.row(1), r.column(col_comederos::Lectura), QStringLiteral("90")));
        QCOMPARE(dialogs.lastText(),
                 QStringLiteral("La lectura de este rodeo en este escenario ya no existe, no se guardaron los cambios"));
        // The cells go back to the earlier figures, and the count below shows that the edit did
        // not create the row again.
        QCOMPARE(fila(r, 1), (QStringList{"10,00", "100,00", "10,00"}));
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM lectura_comederos")).toInt(), 1);
    }

    // "Verificar Lectores" brings the client's readings down from the cloud and shows them.
    void theReadersCheckBringsTheCloudsReadings()
    {
        SALTAR_SIN_NUBE();
        test::ScriptedDialogs dialogs;
        test::NubeDePrueba nube;
        nube.agregarCliente(15, QStringLiteral("clave"));
        nube.conectarEmpresa(QStringLiteral("WEB"));
        // The values are client 15, herd 2, scenario 1, 12.5 kg and 95 %, sent as texts with a
        // decimal point.
        nube.conexion().execute(QStringLiteral("INSERT INTO lectura_comederos VALUES ('15', '2', '1', '12.5', '95')"));
        db::Conexion& c = core::conexion();
        c.execute(QStringLiteral("DELETE FROM escenarios"));
        c.execute(QStringLiteral("INSERT INTO escenarios (id, descripcion) VALUES (1, 'Normal')"));
        dosRodeosLeidos(c);
        FrmComederos w;
        w.Form_Load();
        QVERIFY(w.cmdLectores->isEnabled());
        QTest::mouseClick(w.cmdLectores, Qt::LeftButton);
        QVERIFY(dialogs.shown.isEmpty());
        // Both herds had a local reading before the click. Only the one from the cloud is listed
        // now, so the download replaces the local readings instead of adding to them.
        QCOMPARE(w.Report->records().count(), 1);
        // 12.5 at 95 % is 11.875, shown rounded as 11,88.
        QCOMPARE(fila(*w.Report, 0), (QStringList{"12,50", "95,00", "11,88"}));
    }

private:
    // Also receives the printed PDF, which is removed together with the folder.
    QTemporaryDir datos_;
};

QTEST_MAIN(TestFrmComederos)
#include "tst_frmcomederos.moc"
