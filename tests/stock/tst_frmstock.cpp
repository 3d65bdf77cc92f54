/*
 * Drives the stock-in and stock-out voucher windows as a user would, with typed keys and clicks,
 * then checks the cells, the footers, the dialogs and the rows stored in the database. Each test
 * starts from a program opened by init with two feeds, Maiz and Soja, and puts a ScriptedDialogs
 * in place before its window. Answers to questions must be queued before the click that raises
 * them. The helpers share the program's global connection, so they work only between init and
 * cleanup.
 */
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/Globales.h"
#include "platform/ui/grid/ReportGrid.h"
#include "stock/FrmStockIn.h"
#include "stock/FrmStockOut.h"
#include "stock/GrillaVales.h"
#include "support/DatosStock.h"
#include "support/EdicionGrilla.h"
#include "support/Granja.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"

using namespace forrax;
using namespace forrax::stock;

namespace {

// Asks for the program's connection on each call instead of keeping a reference, so a helper uses
// the one that init opened for the running test.
db::Conexion& c() { return core::conexion(); }

// Gives the displayed texts in a fixed order: kilograms, feed, unit price, total. Comparing texts
// rather than values also checks the separators and the rounding. The row must exist, because at()
// does not accept an index out of range.
QStringList celdas(const ui::ReportGrid& g, int fila)
{
    QStringList l;
    for (int i : {col_vale::Cantidad, col_vale::Descripcion, col_vale::PrecioUni, col_vale::PrecioTotal})
        l << g.records().at(fila)->item(i)->text();
    return l;
}

// Footers in the order kilograms, unit price, total. The expected texts show the price footer with
// three decimals, while the price cells show two.
QStringList pies(const ui::ReportGrid& g)
{
    return {g.column(col_vale::Cantidad)->footerText(), g.column(col_vale::PrecioUni)->footerText(),
            g.column(col_vale::PrecioTotal)->footerText()};
}

// A failed QVERIFY returns from this helper alone: the test is marked as failed but its next lines
// still run. The row is looked up by position at each call, so it follows rows added or removed
// before.
void escribir(FrmVale& w, int fila, int columna, const QString& texto)
{
    QVERIFY(test::escribirEnCelda(*w.Report, w.Report->row(fila), w.Report->column(columna), texto));
}

// Types into the number box and leaves it, as a user does.
void teclearNumero(FrmVale& w, const QString& primero, const QString& segundo = {})
{
    // The keys go to the box only if it has the focus in an active window, so abrir must have run
    // first. Pending events are handled before the first key.
    w.TxtComp->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClicks(w.TxtComp, primero);
    // Return ends the first part of a two-part number: "12", Return, "345" becomes 0012-00000345.
    // A plain number is typed without it.
    if (!segundo.isEmpty()) {
        QTest::keyClick(w.TxtComp, Qt::Key_Return);
        QTest::keyClicks(w.TxtComp, segundo);
    }
    // Moving the focus away is what completes the number: callers read the zero-filled text
    // straight after this, such as 00000012 for a typed "12".
    w.TxtDesc->setFocus();
}

// Waits until the window is active, since typing into the number box depends on the focus, and
// then runs Form_Load by hand. Whatever Form_Load reads, such as Id_Movimiento, must be set before
// this call.
void abrir(FrmVale& w)
{
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.Form_Load();
}

// Both voucher windows; the one a case names, shown with maize on its first line.
struct Vales {
    FrmStockIn ingreso;
    FrmStockOut egreso;
    // The reference returned points into this struct, so the Vales object must outlive its use.
    FrmVale& abrirConMaiz(bool entrada)
    {
        // The cast gives both branches a common type; the two window classes do not convert to
        // each other, so the conditional would not compile without it.
        FrmVale& w = entrada ? static_cast<FrmVale&>(ingreso) : egreso;
        abrir(w);
        escribir(w, 0, col_vale::Descripcion, QStringLiteral("Maiz"));
        return w;
    }
};

// The table name is put into the SQL text because a placeholder can stand for a value but not for
// a table. Callers pass fixed names.
int contar(const QString& tabla) { return c().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).toInt(); }

// A purchase that leaves the feed with that stock.
void existencia(const QString& alimento, double kilos)
{
    // The feed is looked up by its name, so it must be one of those that init created.
    const qint64 id = c().scalar(QStringLiteral("SELECT id FROM alimentos WHERE descripcion = ?"), {alimento}).toLongLong();
    // Id and number are fixed, so a test calls this once at most. The number has the two-part form
    // of a purchase and does not move the sequence of the counts: the tests still expect 00000006
    // and 00000007 with it stored.
    test::DatosStock(c()).vale({.id = 90, .numero = QStringLiteral("0001-00000090"), .lineas = {{id, alimento, kilos}}});
}

}  // namespace

class TestFrmStock : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and again before each data row, so no case sees
    // the vouchers of another.
    void init()
    {
        test::abrirProgramaNuevo(datos_.path());
        // The globals outlive a test, and one test switches this flag on; setting it here keeps
        // that from reaching the tests after it.
        core::globales().empresa.Usar_FIFO = false;
        test::Granja g(c());
        g.alimento({.descripcion = QStringLiteral("Maiz")});
        g.alimento({.descripcion = QStringLiteral("Soja")});
    }
    // Runs after each test, failed ones included, so the connection is closed before the next init
    // opens the program again and before the temporary directory is removed.
    void cleanup() { core::globales().conexion.close(); }

    void unaCompraSeGrabaYLaVentanaQuedaParaOtra()
    {
        // Declared before the window, so it is destroyed after it and is still there for a box
        // raised while the window goes away.
        test::ScriptedDialogs dialogs;
        FrmStockIn w;
        abrir(w);
        w.OptCompra->click();
        QCOMPARE(w.Label6->text(), QStringLiteral("Remito N°:"));
        // displayText() includes the blanks of the input mask; text() would leave them out and
        // could not show the empty 4-8 form.
        QCOMPARE(w.TxtComp->displayText(), QStringLiteral("____-________"));

        escribir(w, 0, col_vale::Descripcion, QStringLiteral("Maiz"));
        escribir(w, 0, col_vale::Cantidad, QStringLiteral("1250"));
        escribir(w, 0, col_vale::PrecioUni, QStringLiteral("2.5"));
        // 1250 x 2.5 = 3125. The "2.5" typed with a point is shown with a decimal comma.
        QCOMPARE(celdas(*w.Report, 0), (QStringList{"1.250,00", "Maiz", "2,50", "3.125,00"}));
        QCOMPARE(pies(*w.Report), (QStringList{"1.250,00 Kg", "$ 2,500", "$ 3.125,00"}));
        QCOMPARE(w.Modificado, 1);

        // The line is complete but the number is still blank, so the save stops with a notice. A
        // notice takes no queued answer.
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Debe ingresar el Remito N°:"));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Sin Remito N°:"));

        teclearNumero(w, QStringLiteral("12"), QStringLiteral("345"));
        QCOMPARE(w.TxtComp->displayText(), QStringLiteral("0012-00000345"));
        w.TxtDesc->setText(QStringLiteral("Factura 1"));
        // Answers the question asked before the save. The notice that follows takes nothing from
        // the queue, which is why pending() is 0 at the end.
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Comprobante Registrado Correctamente"));
        // The voucher's totals are stored as formatted text, unit and currency sign included,
        // while the line keeps its total as a number.
        const db::Recordset v = c().query(QStringLiteral("SELECT N_Operacion, TotKg, TotPre, Compra FROM Movimientos_Stock"));
        QCOMPARE(v.RecordCount(), 1);
        QCOMPARE(v[QStringLiteral("N_Operacion")].toString(), QStringLiteral("0012-00000345"));
        QCOMPARE(v[QStringLiteral("TotKg")].toString(), QStringLiteral("1.250,00 Kg"));
        QCOMPARE(v[QStringLiteral("TotPre")].toString(), QStringLiteral("$ 3.125,00"));
        QCOMPARE(db::comoNumero(c().scalar(QStringLiteral("SELECT Total FROM detalle_Movimiento_Stock"))), 3125.0);

        // Cleared for the next purchase; leaving now asks nothing.
        QCOMPARE(w.TxtComp->displayText(), QStringLiteral("____-________"));
        QVERIFY(w.TxtDesc->text().isEmpty());
        // One line, not none: the cleared window offers a first line ready to type in.
        QCOMPARE(w.Report->records().count(), 1);
        QCOMPARE(w.Modificado, 0);
        // No answer is queued, because with Modificado at 0 the window closes without a question.
        QTest::mouseClick(w.cmdsalir, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(dialogs.pending(), 0);
    }

    void lineasSinAlimentoYBotonesDeFila()
    {
        test::ScriptedDialogs dialogs;
        FrmStockIn w;
        abrir(w);
        w.OptRec->click();
        QCOMPARE(w.Label6->text(), QStringLiteral("N de Operacion:"));
        // With no count stored yet, the window proposes the first number by itself.
        QCOMPARE(w.TxtComp->text(), QStringLiteral("00000001"));
        // The typed digits replace the proposed number instead of being added to it, and leaving
        // the box fills them to eight digits.
        teclearNumero(w, QStringLiteral("12"));
        QCOMPARE(w.TxtComp->text(), QStringLiteral("00000012"));

        escribir(w, 0, col_vale::Descripcion, QStringLiteral("Maiz"));
        escribir(w, 0, col_vale::Cantidad, QStringLiteral("10"));
        // Adds a second line with no feed. The save must refuse the whole voucher for it, although
        // the first line is good.
        test::clicEnBoton(*w.Report, 0, col_vale::Insertar);
        QCOMPARE(w.Report->records().count(), 2);
        w.TxtDesc->setText(QStringLiteral("Recuento"));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(),
                 QStringLiteral("Error 94 (La línea 2 no tiene alimento) en procedimiento CmdGrabar_Click de Formulario FrmStockIn"));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral(" Error FrmStockIn"));
        QCOMPARE(contar(QStringLiteral("Movimientos_Stock")), 0);

        // The lower row goes first, so that removing it does not shift the position of the one
        // above.
        test::clicEnBoton(*w.Report, 1, col_vale::Quitar);
        test::clicEnBoton(*w.Report, 0, col_vale::Quitar);
        QCOMPARE(w.Report->records().count(), 0);
        QCOMPARE(pies(*w.Report), (QStringList{"0,00 Kg", "", "$ 0,00"}));
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Sin Detalles"));

        // A feed deleted while the window was open is refused.
        QTest::mouseClick(w.cmdcancelar, Qt::LeftButton);
        // Deleted straight in the database, behind the window, which had already loaded when Soja
        // still existed. The refusal therefore has to come from a check made when the name is
        // entered.
        c().execute(QStringLiteral("DELETE FROM alimentos WHERE descripcion = 'Soja'"));
        escribir(w, 0, col_vale::Descripcion, QStringLiteral("Soja"));
        QCOMPARE(dialogs.lastText(), QStringLiteral("El alimento seleccionado acaba de ser eliminado"));
        QVERIFY(w.Report->records().at(0)->item(col_vale::Descripcion)->text().isEmpty());

        // Unsaved changes: "No" keeps the window, "Yes" closes it.
        dialogs.queue(MsgResult::No);
        QTest::mouseClick(w.cmdsalir, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("¿Esta seguro de salir sin guardar?"));
        QVERIFY(w.isVisible());
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdsalir, Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }

    // The first-in-first-out step fails inside the save: the box comes after the save's
    // transaction ended (the dialogs service fails a box inside one), and nothing stays.
    void unaFallaDelStockSeMuestraTrasElGuardado()
    {
        test::ScriptedDialogs dialogs;
        // Makes the save go through the first-in-first-out step, which init leaves switched off
        // for the other tests.
        core::globales().empresa.Usar_FIFO = true;
        // Gives that step a purchase with 5 kilograms left to work on. Columns not named here keep
        // their defaults.
        c().execute(QStringLiteral("INSERT INTO stock_compra (id_compra, id_alim, STOCK_COMPRA, restante, precio_uni) "
                                   "SELECT 1, id, 5, 5, 1 FROM alimentos WHERE descripcion = 'Maiz'"));
        FrmStockIn w;
        abrir(w);
        w.OptRec->click();
        escribir(w, 0, col_vale::Descripcion, QStringLiteral("Maiz"));
        escribir(w, 0, col_vale::Cantidad, QStringLiteral("10"));
        w.TxtDesc->setText(QStringLiteral("Recuento"));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(),
                 QStringLiteral("Error 94 (Uso no válido de Null) en procedimiento CmdGrabar_Click de Formulario FrmStockIn"));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral(" Error FrmStockIn"));
        QCOMPARE(contar(QStringLiteral("Movimientos_Stock")), 0);
        // A level of 0 shows that the failed save closed its transaction, so the connection is fit
        // for further work.
        QCOMPARE(c().transactionLevel(), 0);
        // The voucher still counts as unsaved after the failure, so the user's entries are not
        // taken as stored.
        QCOMPARE(w.Modificado, 1);
    }

    void editarUnComprobanteLoReescribeYCierra()
    {
        test::ScriptedDialogs dialogs;
        const qint64 maiz = c().scalar(QStringLiteral("SELECT id FROM alimentos WHERE descripcion = 'Maiz'")).toLongLong();
        // Stores the voucher directly, without a window, and keeps the id it was given. The line
        // holds feed, name, kilograms, price and total: 1250.5 x 2 = 2501.
        const qint64 id = grabarVale(c(),
                                     {.clase = ClaseVale::Recuento, .numero = QStringLiteral("00000005"),
                                      .descripcion = QStringLiteral("Conteo"), .fecha = QDate(2026, 3, 2),
                                      .lineas = {{maiz, QStringLiteral("Maiz"), 1250.5, 2, 2501}}},
                                     false);
        FrmStockIn w;
        // Set before abrir, because loading is when the window decides between an empty voucher
        // and the stored one.
        w.Id_Movimiento = qint32(id);
        abrir(w);
        QVERIFY(w.OptRec->isChecked());
        QCOMPARE(w.TxtComp->text(), QStringLiteral("00000005"));
        QCOMPARE(w.DT->date(), QDate(2026, 3, 2));
        QCOMPARE(celdas(*w.Report, 0), (QStringList{"1.250,50", "Maiz", "2,00", "2.501,00"}));

        escribir(w, 0, col_vale::Cantidad, QStringLiteral("100"));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        // The last box is the question itself: unlike a new voucher, an edited one closes the
        // window with no notice after it.
        QCOMPARE(dialogs.lastText(), QStringLiteral("¿Desea modificar los datos?"));
        QVERIFY(!w.isVisible());
        QCOMPARE(w.Id_Movimiento, 0);
        // Still one voucher, and the line is found under the same id below: the save rewrote the
        // voucher instead of adding another.
        QCOMPARE(contar(QStringLiteral("Movimientos_Stock")), 1);
        QCOMPARE(db::comoNumero(c().scalar(QStringLiteral("SELECT Cantidad FROM detalle_Movimiento_Stock WHERE id = ?"), {id})),
                 100.0);
    }

    // The number cells take a typed "." as the decimal point, in both voucher windows;
    // a number the voucher cannot keep is refused with the window's message.
    void numerosTecleados_data()
    {
        QTest::addColumn<bool>("entrada");
        QTest::newRow("inflow") << true;
        QTest::newRow("outflow") << false;
    }
    void numerosTecleados()
    {
        QFETCH(bool, entrada);
        test::ScriptedDialogs dialogs;
        Vales vales;
        FrmVale& w = vales.abrirConMaiz(entrada);
        // A lone point is the decimal point, so "1.500" is one and a half kilograms, not 1500.
        escribir(w, 0, col_vale::Cantidad, QStringLiteral("1.500"));
        // The price is rounded to 12.13 and kept that way. The later total shows it: 1234.4 x
        // 12.13 = 14973.272, while 12.125 would give 14967.10.
        escribir(w, 0, col_vale::PrecioUni, QStringLiteral("12.125"));
        QCOMPARE(celdas(*w.Report, 0), (QStringList{"1,50", "Maiz", "12,13", "18,19"}));
        // With a comma present, the point is read as a thousands separator, giving 1234.4.
        escribir(w, 0, col_vale::Cantidad, QStringLiteral("1.234,4"));
        QCOMPARE(celdas(*w.Report, 0), (QStringList{"1.234,40", "Maiz", "12,13", "14.973,27"}));
        // Nothing refused so far, so the count of two further down covers just the two oversized
        // numbers.
        QVERIFY(dialogs.shown.isEmpty());

        escribir(w, 0, col_vale::Cantidad, QStringLiteral("2000000000000000"));
        QCOMPARE(dialogs.lastText(), QStringLiteral("Error 6 (Desbordamiento) en procedimiento Report_ValueChanging de Formulario ") +
                                         (entrada ? QStringLiteral("FrmStockIn") : QStringLiteral("FrmStockOut")));
        // With 1234.4 kilograms on the line, the total would be about 1.23 x 10^15.
        escribir(w, 0, col_vale::PrecioUni, QStringLiteral("1000000000000"));  // kilograms times price too large
        QCOMPARE(dialogs.shown.size(), 2);
        // Neither refused number leaves a trace: cells and footers still hold the last accepted
        // values.
        QCOMPARE(celdas(*w.Report, 0), (QStringList{"1.234,40", "Maiz", "12,13", "14.973,27"}));
        QCOMPARE(pies(*w.Report), (QStringList{"1.234,40 Kg", "$ 12,130", "$ 14.973,27"}));
    }

    // Kilograms or a price that cannot be are refused with the cell's message, in both
    // voucher windows, and the cell keeps what it had.
    void numerosImposibles_data()
    {
        QTest::addColumn<bool>("entrada");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("titulo");
        for (const bool entrada : {true, false}) {
            // A plain C string, because addRow formats its name in the manner of printf and %s
            // cannot take a QString. The window in the name keeps the eight rows distinct.
            const char* ventana = entrada ? "inflow" : "outflow";
            QTest::addRow("%s negative kilograms", ventana)
                << entrada << col_vale::Cantidad << "-5" << "La cantidad no puede ser negativa" << "Cantidad";
            QTest::addRow("%s text for kilograms", ventana)
                << entrada << col_vale::Cantidad << "abc" << "La cantidad debe ser un número de kilos" << "Cantidad";
            QTest::addRow("%s negative price", ventana)
                << entrada << col_vale::PrecioUni << "-1,5" << "El precio unitario no puede ser negativo" << "Precio Unitario";
            QTest::addRow("%s text for a price", ventana)
                << entrada << col_vale::PrecioUni << "dos" << "El precio unitario debe ser un número" << "Precio Unitario";
        }
    }
    void numerosImposibles()
    {
        QFETCH(bool, entrada);
        QFETCH(int, columna);
        QFETCH(QString, tecleado);
        test::ScriptedDialogs dialogs;
        Vales vales;
        FrmVale& w = vales.abrirConMaiz(entrada);
        // Good values go in first, 10 x 2 = 20, so that the refused one has something to fall back
        // to.
        escribir(w, 0, col_vale::Cantidad, QStringLiteral("10"));
        escribir(w, 0, col_vale::PrecioUni, QStringLiteral("2"));
        QVERIFY(dialogs.shown.isEmpty());
        // Called directly with its result unused: the case is judged by the dialog and the cells,
        // not by the QVERIFY in escribir.
        test::escribirEnCelda(*w.Report, w.Report->row(0), w.Report->column(columna), tecleado);
        QCOMPARE(dialogs.shown.size(), 1);
        // QTEST compares with the data column of that name, so mensaje and titulo need no QFETCH.
        QTEST(dialogs.lastText(), "mensaje");
        QTEST(dialogs.lastTitle(), "titulo");
        QCOMPARE(celdas(*w.Report, 0), (QStringList{"10,00", "Maiz", "2,00", "20,00"}));
    }

    // An outflow that leaves a feed below zero says so before it is stored: the user may
    // keep it from being stored, or store it all the same.
    void unEgresoQueDejaStockNegativoAvisa()
    {
        test::ScriptedDialogs dialogs;
        existencia(QStringLiteral("Soja"), 0.312);
        FrmStockOut w;
        abrir(w);
        escribir(w, 0, col_vale::Descripcion, QStringLiteral("Soja"));
        // Read as just under 1000 kilograms, not as 999999. Taken from a stock of 0.312, it leaves
        // about -999.69.
        escribir(w, 0, col_vale::Cantidad, QStringLiteral("999.999"));
        w.TxtDesc->setText(QStringLiteral("Merma"));
        // The two answers are used in order: Yes to the save's own question, then No to the
        // warning about the stock.
        dialogs.queue(MsgResult::Yes);
        dialogs.queue(MsgResult::No);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Stock insuficiente"));
        QCOMPARE(dialogs.lastText(), QStringLiteral("Este egreso deja el stock por debajo de cero:\n\nSoja: -999,69 Kg\n\n"
                                                    "¿Desea grabarlo de todos modos?"));
        QCOMPARE(contar(QStringLiteral("Movimientos_Stock")), 1);  // the purchase alone
        // The refused voucher stays in the window, so it can be saved again without typing it
        // anew.
        QCOMPARE(w.Report->records().count(), 1);

        // A second attempt asks both questions again; the earlier answers are not remembered.
        dialogs.queue(MsgResult::Yes);
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Comprobante Registrado Correctamente"));
        QCOMPARE(contar(QStringLiteral("Movimientos_Stock")), 2);
        // Nothing left over, so each attempt asked exactly the two questions.
        QCOMPARE(dialogs.pending(), 0);
    }

    // Counted losses take the next number of the counts, inflow and outflow alike.
    void unEgresoTomaElNumeroDeLosRecuentos()
    {
        test::ScriptedDialogs dialogs;
        // A count stored as an inflow, with -1 for true. The outflow below must go on from its
        // number.
        c().execute(QStringLiteral("INSERT INTO Movimientos_Stock (Descripcion, N_Operacion, Fecha, Ingreso, Recuento) "
                                   "VALUES ('Conteo', '00000005', ?, -1, -1)"),
                    {QDate(2026, 3, 2)});
        FrmStockOut w;
        abrir(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Egreso de Stock por Recuento"));
        QCOMPARE(w.Label6->text(), QStringLiteral("N° de Operacion:"));
        QCOMPARE(w.TxtComp->text(), QStringLiteral("00000006"));
        // Exactly what the outflow takes. The stock ends at zero, which is not below it, so one
        // queued Yes is enough.
        existencia(QStringLiteral("Soja"), 30);
        escribir(w, 0, col_vale::Descripcion, QStringLiteral("Soja"));
        escribir(w, 0, col_vale::Cantidad, QStringLiteral("30"));
        w.TxtDesc->setText(QStringLiteral("Merma"));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Comprobante Registrado Correctamente"));
        const db::Recordset v = c().query(
            QStringLiteral("SELECT Ingreso, Egreso, Recuento FROM Movimientos_Stock WHERE N_Operacion = '00000006'"));
        QCOMPARE(v.RecordCount(), 1);
        QVERIFY(!db::comoBool(v[QStringLiteral("Ingreso")]));
        QVERIFY(db::comoBool(v[QStringLiteral("Egreso")]) && db::comoBool(v[QStringLiteral("Recuento")]));
        // After the save the window proposes the next number, counting the voucher just stored.
        QCOMPARE(w.TxtComp->text(), QStringLiteral("00000007"));
    }

    // Another workstation stores the number this window proposed before it saves: the
    // voucher takes the next free number and the message says which.
    void unNumeroPropuestoQueOtroPuestoUsoPasaAlSiguiente()
    {
        test::ScriptedDialogs dialogs;
        // Number and date are left as placeholders, so the same statement serves for the voucher
        // stored before the window opens and the one stored after.
        const QString otroPuesto = QStringLiteral("INSERT INTO Movimientos_Stock (Descripcion, N_Operacion, Fecha, Egreso, "
                                                  "Recuento) VALUES ('Otro puesto', ?, ?, -1, -1)");
        c().execute(otroPuesto, {QStringLiteral("00000005"), QDate(2026, 3, 2)});
        FrmStockOut w;
        abrir(w);
        QCOMPARE(w.TxtComp->text(), QStringLiteral("00000006"));
        existencia(QStringLiteral("Soja"), 30);
        escribir(w, 0, col_vale::Descripcion, QStringLiteral("Soja"));
        escribir(w, 0, col_vale::Cantidad, QStringLiteral("30"));
        w.TxtDesc->setText(QStringLiteral("Merma"));
        // Must come after the window has proposed 00000006 and before the save. It is dated a day
        // earlier than 00000005, so a next number taken from the latest date would be 00000006
        // again.
        c().execute(otroPuesto, {QStringLiteral("00000006"), QDate(2026, 3, 1)});
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Comprobante Registrado Correctamente con el número 00000007, porque "
                                                    "el 00000006 ya lo había usado otro puesto"));
        // Looks the number up in the table, to show that the message names the number really
        // stored for this voucher.
        QCOMPARE(c().scalar(QStringLiteral("SELECT Descripcion FROM Movimientos_Stock WHERE N_Operacion = '00000007'"))
                     .toString(),
                 QStringLiteral("Merma"));
        QCOMPARE(w.TxtComp->text(), QStringLiteral("00000008"));
    }

private:
    // Shared by all the tests of the run and removed with the test object.
    QTemporaryDir datos_;
};

// The QTEST_MAIN form creates a full application object, which widgets need; the guiless form
// would not do here.
QTEST_MAIN(TestFrmStock)
#include "tst_frmstock.moc"
