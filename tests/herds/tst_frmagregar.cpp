/*
 * Exercises the windows that edit the program's simple lists, such as shifts, activities,
 * scenarios, livestock categories and pens. The name passed to Form_Load picks the list; the cases
 * then type into the grid or click its row buttons, save, and query the table to see what was
 * written. Changes stay in the grid until the save button is clicked, so several cases compare the
 * grid with the database to tell a pending change from a stored one. Expected messages are read
 * from ScriptedDialogs, and answers to questions are queued there beforehand.
 */
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/Globales.h"
#include "herds/FrmAgregar.h"
#include "herds/GrillaListas.h"
#include "platform/ui/grid/ReportGrid.h"
#include "shell/ComandosRodeos.h"
#include "shell/Despachador.h"
#include "shell/RegistroVentanas.h"
#include "support/EdicionGrilla.h"
#include "support/Granja.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"

using namespace forrax;
using namespace forrax::herds;

namespace {

// Positions of the shown columns, used to type into a cell. Reading a cell goes through the record
// items of col_listas instead, and the two numberings should not be mixed.
constexpr int kColDescripcion = 1;
// The second shown column differs by list: the daily gain for categories, the activity for pens.
constexpr int kColExtra = 2;

// Collects one item of every record from top to bottom as the text on display, so a comparison
// also checks the number format. A grid without records gives an empty list.
QStringList celdas(const ui::ReportGrid& g, int item)
{
    QStringList c;
    for (int i = 0; i < g.records().count(); ++i)
        c << g.records().at(i)->item(item)->text();
    return c;
}

// Returns the first column of each row in the order the query yields them, so a check that expects
// several rows needs an ORDER BY.
QStringList guardados(const QString& sql)
{
    QStringList n;
    const db::Recordset rs = core::conexion().query(sql);
    for (int i = 0; i < rs.RecordCount(); ++i)
        n << rs.at(i, 0).toString();
    return n;
}

// Puts a row straight into the table, bypassing the window, and returns its new id. The table must
// have a descripcion column.
qint64 agregar(const QString& tabla, const QString& nombre)
{
    db::NuevaFila f = core::conexion().newRow(tabla);
    f.set(QStringLiteral("descripcion"), nombre);
    return f.insert().toLongLong();
}

// The button column of a grid with `columnas` shown columns before the two buttons.
int botonEliminar(int columnas) { return columnas + 1; }

}  // namespace

class TestFrmAgregar : public QObject {
    Q_OBJECT
private slots:
    // Each case gets a newly opened program, so the lists begin empty and a case adds the rows it
    // needs.
    void init() { test::abrirProgramaNuevo(datos_.path()); }
    void cleanup() { core::globales().conexion.close(); }

    // Only asks whether each key is registered; no command is run, so the window registry can do
    // without a main window. The key is passed as the failure text to show which one is missing.
    void theRibbonKeysOfTheListsAreTaken()
    {
        shell::Despachador d;
        shell::RegistroVentanas ventanas(nullptr);
        shell::registrarComandosRodeos(d, ventanas);
        for (const char* clave : {"turnos", "escenarios", "actividades", "categorias", "corrales", "sobrantes", "lec"})
            QVERIFY2(d.tieneClave(QLatin1String(clave)), clave);
    }

    void anEmptyListStartsWithOneBlankRowAndSavesOnlyNamedRows()
    {
        test::ScriptedDialogs dialogs;
        FrmAgregar w;
        w.show();
        // The grid is edited through real input, so the case waits until the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load(QStringLiteral("turnos"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Agregar turnos"));
        QCOMPARE(celdas(*w.Report, col_listas::Id), QStringList{QString()});  // no id until saved
        // The add button puts a second row under the first. Only the first is given a name, and
        // the save leaves the blank one out instead of storing an empty description.
        test::clicEnBoton(*w.Report, 0, col_listas::Agregar);
        QCOMPARE(w.Report->rowCount(), 2);
        QVERIFY(test::escribirEnCelda(*w.Report, w.Report->row(0), w.Report->column(kColDescripcion),
                                      QStringLiteral("Mañana")));
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(guardados(QStringLiteral("SELECT descripcion FROM turnos")), QStringList{"Mañana"});
    }

    void aDeleteLastsOnlyUntilTheWindowClosesWithoutSaving()
    {
        test::ScriptedDialogs dialogs;
        agregar(QStringLiteral("actividad"), QStringLiteral("Tambo"));
        agregar(QStringLiteral("actividad"), QStringLiteral("Recria"));
        FrmAgregar w;
        // The same window object serves both rounds. Each Form_Load reads the table again, which
        // brings back the row deleted in the round before.
        for (const bool conCancelar : {true, false}) {
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.Form_Load(QStringLiteral("actividad"));
            // With two shown columns the buttons are columns 2 and 3, and the delete button is the
            // second of them, so botonEliminar(2) gives 3.
            test::clicEnBoton(*w.Report, 0, botonEliminar(2));
            QCOMPARE(celdas(*w.Report, col_listas::Descripcion), QStringList{"Recria"});
            // Cancel drops the pending delete without a question, while closing the window asks
            // first.
            if (conCancelar)
                QTest::mouseClick(w.cmdcancelar, Qt::LeftButton);
            else {
                // Queued before close() because the question comes up during that call.
                dialogs.queue(MsgResult::Yes);  // leave without saving the delete
                w.close();
            }
            // The expected list stands in parentheses because the macro would otherwise split it
            // at its comma.
            QCOMPARE(guardados(QStringLiteral("SELECT descripcion FROM actividad ORDER BY id")),
                     (QStringList{"Tambo", "Recria"}));
        }
        // The third round saves, and only now does the row leave the table.
        w.show();
        w.Form_Load(QStringLiteral("actividad"));
        test::clicEnBoton(*w.Report, 0, botonEliminar(2));
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(guardados(QStringLiteral("SELECT descripcion FROM actividad")), QStringList{"Recria"});
        QCOMPARE(dialogs.shown.size(), 1);  // only the close with the delete not saved asked
        QCOMPARE(dialogs.lastText(), QStringLiteral("¿Esta seguro de salir sin guardar los cambios?"));
    }

    // The row added here is the first of its table and is treated as scenario 1. Its delete is
    // refused with a message, and the row stays in the grid.
    void scenarioOneAndRowsInUseStay()
    {
        test::ScriptedDialogs dialogs;
        agregar(QStringLiteral("escenarios"), QStringLiteral("Normal"));
        FrmAgregar w;
        w.show();
        w.Form_Load(QStringLiteral("Escenarios"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Agregar Escenarios"));
        test::clicEnBoton(*w.Report, 0, botonEliminar(2));
        QVERIFY(dialogs.lastText().startsWith(QStringLiteral("El escenario 1 no se puede eliminar")));
        QCOMPARE(celdas(*w.Report, col_listas::Descripcion), QStringList{"Normal"});
    }

    // A save the database refuses says so, keeps the window open and writes nothing.
    void aRefusedSaveSaysSoAndWritesNothing()
    {
        test::ScriptedDialogs dialogs;
        agregar(QStringLiteral("turnos"), QStringLiteral("Mañana"));
        FrmAgregar w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load(QStringLiteral("turnos"));
        // Adds row 1 below the stored one; giving it the same name makes the save fail on the
        // duplicate.
        test::clicEnBoton(*w.Report, 0, col_listas::Agregar);
        QVERIFY(test::escribirEnCelda(*w.Report, w.Report->row(1), w.Report->column(kColDescripcion),
                                      QStringLiteral("Mañana")));
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastTitle(), QStringLiteral(" error Agregar turnos "));
        // Only the start of the message is compared, so the rest of its wording may change.
        QVERIFY(dialogs.lastText().startsWith(QStringLiteral("Error 380 (Ya existe un turno")));
        QVERIFY(w.isVisible());
        QCOMPARE(guardados(QStringLiteral("SELECT descripcion FROM turnos")), QStringList{"Mañana"});
    }

    void aCategoryKeepsItsDailyGainAsANumber()
    {
        test::ScriptedDialogs dialogs;
        FrmCategorias w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The list name is passed in mixed case here, while the query below names the table in
        // lower case.
        w.Form_Load(QStringLiteral("categorias_Hacienda"));
        QCOMPARE(w.Report->column(kColExtra)->caption(), QStringLiteral("Engorde/dia"));
        QVERIFY(test::escribirEnCelda(*w.Report, w.Report->row(0), w.Report->column(kColDescripcion),
                                      QStringLiteral("Novillo 1.5")));
        // The typed 1.5 is stored in the cell as 1,50, with a decimal comma and two decimals.
        QVERIFY(test::escribirEnCelda(*w.Report, w.Report->row(0), w.Report->column(kColExtra), QStringLiteral("1.5")));
        QCOMPARE(celdas(*w.Report, col_listas::Extra), QStringList{"1,50"});
        // The helper succeeds for refused text as well: it reports that the cell could be edited,
        // not that the value was taken. The message and the unchanged 1,50 show the refusal.
        QVERIFY(test::escribirEnCelda(*w.Report, w.Report->row(0), w.Report->column(kColExtra), QStringLiteral("abc")));
        QCOMPARE(dialogs.lastText(), QStringLiteral("Solo Puede Ingresar Numeros"));
        QCOMPARE(celdas(*w.Report, col_listas::Extra), QStringList{"1,50"});
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        const db::Recordset rs = core::conexion().query(QStringLiteral("SELECT categoria, ganancia_diaria FROM categorias_hacienda"));
        QCOMPARE(rs.at(0, 0).toString(), QStringLiteral("Novillo 1.5"));  // a name keeps its points
        QCOMPARE(rs.at(0, 1).toDouble(), 1.5);
    }

    // The cell turns a typed "." into the decimal separator: "1.250" is one and a quarter, never 1250.
    void aDailyGainTypedWithAPointIsADecimal()
    {
        test::ScriptedDialogs dialogs;
        FrmCategorias w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load(QStringLiteral("categorias_Hacienda"));
        QVERIFY(test::escribirEnCelda(*w.Report, w.Report->row(0), w.Report->column(kColDescripcion),
                                      QStringLiteral("Novillo")));
        QVERIFY(test::escribirEnCelda(*w.Report, w.Report->row(0), w.Report->column(kColExtra), QStringLiteral("1.250")));
        QCOMPARE(celdas(*w.Report, col_listas::Extra), QStringList{"1,25"});
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT ganancia_diaria FROM categorias_hacienda")).toDouble(), 1.25);
    }

    void aPenStoresTheIdOfTheActivityChosen()
    {
        test::ScriptedDialogs dialogs;
        agregar(QStringLiteral("actividad"), QStringLiteral("Tambo"));
        // The second activity is the one chosen later, so a save that always took the first one
        // would be noticed.
        const qint64 recria = agregar(QStringLiteral("actividad"), QStringLiteral("Recria"));
        FrmCorrales w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load(QStringLiteral("Corral"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Agregar Corral"));
        QVERIFY(test::escribirEnCelda(*w.Report, w.Report->row(0), w.Report->column(kColDescripcion),
                                      QStringLiteral("Corral 1")));
        // The cell takes the name of the activity, and the save turns it into the id.
        QVERIFY(test::escribirEnCelda(*w.Report, w.Report->row(0), w.Report->column(kColExtra), QStringLiteral("Recria")));
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT id_actividad FROM corral")).toLongLong(), recria);

        // A pen whose activity is gone shows so.
        core::conexion().execute(QStringLiteral("DELETE FROM actividad WHERE id = ?"), {recria});
        // Loading again rebuilds the list from the tables, now that the activity is gone but the
        // pen remains.
        w.show();
        w.Form_Load(QStringLiteral("Corral"));
        QCOMPARE(celdas(*w.Report, col_listas::Extra), QStringList{"Sin Actividad"});
    }

private:
    // Shared by all the cases, so each one has to close its connection before the next opens the
    // folder again.
    QTemporaryDir datos_;
};

QTEST_MAIN(TestFrmAgregar)
#include "tst_frmagregar.moc"
