/*
 * Drives the leftovers form with simulated typing and clicks, then reads the tables back to see
 * what a save or a cancel left there. Before each test, init opens the program's database and
 * inserts two herds, and cleanup closes the shared connection afterwards. A test edits grid rows,
 * ticks herds in a nested panel, and ends with cmdgrabar or cmdcancelar.
 */
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/Globales.h"
#include "herds/FrmSobrantes.h"
#include "herds/GrillaListas.h"
#include "platform/ui/grid/ReportGrid.h"
#include "support/EdicionGrilla.h"
#include "support/Granja.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"

using namespace forrax;
using namespace forrax::herds;

namespace {

QStringList rodeosVinculados()
{
    QStringList l;
    // The ids sort as text, so "10" comes before "2", and expected lists must follow that order.
    const db::Recordset rs = core::conexion().query(QStringLiteral("SELECT id_rodeo FROM sobrantes_x_rodeos ORDER BY id_rodeo"));
    for (int i = 0; i < rs.RecordCount(); ++i)
        l << rs.at(i, 0).toString();
    return l;
}

}  // namespace

class TestFrmSobrantes : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        test::abrirProgramaNuevo(datos_.path());
        test::Granja g(core::conexion());
        g.rodeo({.id = QStringLiteral("2"), .descripcion = QStringLiteral("Vacas")});
        g.rodeo({.id = QStringLiteral("10"), .descripcion = QStringLiteral("Vaquillonas")});
    }
    // Qt Test runs this even after a failed test, so the next init does not meet a connection left
    // open.
    void cleanup() { core::globales().conexion.close(); }

    void aNewLeftoverGetsItsDryMatterAndHerds()
    {
        test::ScriptedDialogs dialogs;
        FrmSobrantes w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load();
        // This reference is still used after the second Form_Load, so loading must refill the same
        // grid object, not replace it.
        ui::ReportGrid& g = *w.Report;
        QCOMPARE(g.records().at(0)->item(col_sobrantes::Id)->text(), QString());  // no id until saved
        QCOMPARE(g.records().at(0)->item(col_sobrantes::Ms)->text(), QStringLiteral("1,00"));
        QVERIFY(test::escribirEnCelda(g, g.row(0), g.column(col_sobrantes::Descripcion), QStringLiteral("Sobrante")));
        // Zero and text that is no number are refused alike: the message appears and the cell goes
        // back to its previous 1,00.
        for (const char* malo : {"0", "abc"}) {
            QVERIFY(test::escribirEnCelda(g, g.row(0), g.column(col_sobrantes::Ms), QLatin1String(malo)));
            QCOMPARE(dialogs.lastText(), kMsEnCero);
            QCOMPARE(g.records().at(0)->item(col_sobrantes::Ms)->text(), QStringLiteral("1,00"));
        }
        // A "." typed is the decimal point: "1.250" is one and a quarter, never 1250.
        QVERIFY(test::escribirEnCelda(g, g.row(0), g.column(col_sobrantes::Ms), QStringLiteral("1.250")));
        QCOMPARE(g.records().at(0)->item(col_sobrantes::Ms)->text(), QStringLiteral("1,25"));
        QVERIFY(test::escribirEnCelda(g, g.row(0), g.column(col_sobrantes::Ms), QStringLiteral("0.35")));
        QCOMPARE(g.records().at(0)->item(col_sobrantes::Ms)->text(), QStringLiteral("0,35"));

        test::clicEnBoton(g, 0, col_sobrantes::Rodeos);
        QVERIFY(w.FrRod->isVisible());
        QCOMPARE(w.ReportC->rowCount(), 2);
        // Row 1 is herd 10, as the link saved below shows: the panel lists 2 before 10, unlike the
        // text order of rodeosVinculados.
        test::clicEnCasilla(*w.ReportC, 1, 0);
        QTest::mouseClick(w.PushButton1, Qt::LeftButton);
        QVERIFY(!w.FrRod->isVisible());
        // The ticked herd is now a child record of the leftover's row, before cmdgrabar is
        // clicked.
        QCOMPARE(g.records().at(0)->children().count(), 1);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT ms FROM alimentos WHERE sobrante <> 0")).toDouble(), 0.35);
        QCOMPARE(rodeosVinculados(), QStringList{"10"});

        // The herds already linked come ticked: assigning again keeps them.
        w.show();
        w.Form_Load();
        test::clicEnBoton(g, 0, col_sobrantes::Rodeos);
        QVERIFY(w.ReportC->records().at(1)->item(0)->isChecked());
        // Ticking herd 2 must add to the link with 10. Had the panel opened with nothing ticked,
        // this save would leave herd 2 alone.
        test::clicEnCasilla(*w.ReportC, 0, 0);
        QTest::mouseClick(w.PushButton1, Qt::LeftButton);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(rodeosVinculados(), (QStringList{"10", "2"}));
    }

    void aDeleteUndoneByCancelKeepsTheFeedAndItsHerds()
    {
        test::ScriptedDialogs dialogs;
        // The leftover is stored without the form, with no id of its own yet and linked to herd 2.
        Grabar_Sobrantes(core::conexion(), {{std::nullopt, QStringLiteral("Sobrante"), 1, {{"2", ""}}}}, {});
        FrmSobrantes w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load();
        test::clicEnBoton(*w.Report, 0, col_sobrantes::Eliminar);
        QCOMPARE(w.Report->records().count(), 0);
        QTest::mouseClick(w.cmdcancelar, Qt::LeftButton);
        QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM alimentos WHERE sobrante <> 0")).toInt(), 1);
        QCOMPARE(rodeosVinculados(), QStringList{"2"});
        // Neither the delete nor the cancel may have asked anything.
        QVERIFY(dialogs.shown.isEmpty());
    }

private:
    QTemporaryDir datos_;
};

QTEST_MAIN(TestFrmSobrantes)
#include "tst_frmsobrantes.moc"
