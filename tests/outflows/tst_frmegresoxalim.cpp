/*
 * Drives the feeding-outflow window as a user would, through clicks, typed cells and scripted
 * dialog answers, and checks both what its grids show and what reaches the database. Each test
 * starts from one ration and two herds with feed in stock, opens its own window, ticks a ration
 * and herds in the entry panel or reopens a stored template, and saves. Manual outflows end up as
 * trips, automated ones as templates that can be changed or deleted from the list. Answers are
 * queued before the click that asks for them, because the dialog opens inside that click.
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTreeView>

#include "core/Formato.h"
#include "core/Globales.h"
#include "outflows/FrmEgresoxAlim.h"
#include "outflows/GrillaEgresos.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "support/DatosStock.h"
#include "support/EdicionGrilla.h"
#include "support/Granja.h"
#include "support/InformeEstandar.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"
#include "support/VentanaModal.h"

using namespace forrax;
using namespace forrax::outflows;

namespace {

// Asks for the program's connection at each use instead of keeping it, since init opens a new
// program and cleanup closes the connection around each test.
db::Conexion& c() { return core::conexion(); }

// The table name is pasted into the statement because SQL cannot bind an identifier as a
// parameter, so pass only literal table names. It counts the whole table, which works because the
// tests start without trips or templates.
int contar(const QString& tabla) { return c().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).toInt(); }

// Rows a test writes to the database before calling this are in the list when it returns. A failed
// QVERIFY here leaves only this helper, not the calling test, which then goes on with a window
// that never ran Form_Load.
void abrir(FrmEgresoxAlim& w)
{
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.Form_Load();
}

// Takes the shown text of each cell in column order, so comparisons depend on formatting such as
// the decimal comma. Callers cut the list with mid() when the leading cells do not matter.
QStringList celdas(const ui::Registro* r)
{
    QStringList l;
    for (int i = 0; i < r->itemCount(); ++i)
        l << r->item(i)->text();
    return l;
}

// The herd's "Kg/Cab" and "Kg Total", and whether it is ticked.
QStringList rodeo(const FrmEgresoxAlim& w, int registro)
{
    // The index counts records of the herd grid, in the order init creates them: 0 is herd "3"
    // with 100 heads, 1 is herd "5" with 40. Cell edits elsewhere go through row() instead.
    const ui::Registro* r = w.ReportC->records().at(registro);
    return {r->item(col_rodeo::KgCab)->text(), r->item(col_rodeo::KgTotal)->text(),
            r->item(col_rodeo::Id)->isChecked() ? QStringLiteral("tildado") : QString()};
}

// Ticking a herd that has no kilograms opens the prompt within this click, so its text must be
// queued beforehand. Unticking, or ticking a herd that already has kilograms, asks nothing.
void tildarRodeo(FrmEgresoxAlim& w, int fila) { test::clicEnCasilla(*w.ReportC, fila, col_rodeo::Id); }
void tildarReceta(FrmEgresoxAlim& w, int fila) { test::clicEnCasilla(*w.ReportR, fila, col_receta::Id); }
void clic(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// "Agregar", then the first ration ticked and the first herd given these kilograms per head.
void agregarConReceta(FrmEgresoxAlim& w, test::ScriptedDialogs& dialogs, const QString& kgCab)
{
    // The panel has to be open before its grids can be clicked. Only one ration exists, so row 0
    // is always "Engorde", and herd 0 has 100 heads: "10" per head gives an outflow of 1.000 kg.
    clic(w.cmdagregar);
    tildarReceta(w, 0);
    dialogs.queueText(kgCab);
    tildarRodeo(w, 0);
}

}  // namespace

// QTest runs the private slots as tests, with init before and cleanup after each of them. The
// tests share nothing but the temporary folder and the two ids that init sets again, so they can
// run alone or in another order.
class TestFrmEgresoxAlim : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Comes first because the fixtures below write through c(), which needs the new program's
        // connection.
        test::abrirProgramaNuevo(datos_.path());
        test::Granja g(c());
        const qint64 maiz = g.alimento({.descripcion = QStringLiteral("Maiz"), .ms = 0.88});
        const qint64 soja = g.alimento({.descripcion = QStringLiteral("Soja"), .ms = 0.9});
        const qint64 heno = g.alimento({.descripcion = QStringLiteral("Heno"), .ms = 0.5});
        // In each line the second number is the last one times the feed's dry matter: 6 x 0,88 =
        // 5,28, 3 x 0,9 = 2,7 and 1 x 0,5 = 0,5. The lines add up to 8,48 of 10, the 84,80% shown
        // in the ration grid, and the feeds split any outflow 60, 30 and 10%.
        racion_ = g.racion({.descripcion = QStringLiteral("Engorde"),
                            .lineas = {{maiz, 5.28, 0, 6}, {soja, 2.7, 0, 3}, {heno, 0.5, 0, 1}},
                            .calculaKgTc = false});
        // The head counts drive the expected totals in the tests: 2,5 kg per head is 250 kg for
        // the first herd and 100 kg for the second.
        g.rodeo({.id = QStringLiteral("3"), .descripcion = QStringLiteral("Novillos"), .cabezas = 100});
        g.rodeo({.id = QStringLiteral("5"), .descripcion = QStringLiteral("Vaquillonas"), .cabezas = 40});
        // 100.000 kg of each feed keeps the stock warning out of the way, so a save asks one
        // question only. The test about missing stock first takes most of the hay out again.
        test::DatosStock(c()).vale({.id = 1, .lineas = {{maiz, QStringLiteral("Maiz"), 100000}, {soja, QStringLiteral("Soja"), 100000},
                                                        {heno, QStringLiteral("Heno"), 100000}}});
        // Kept so that a later voucher can draw on this same feed.
        heno_ = heno;
    }
    // Runs even when a test has failed, so the next init never finds the connection still open.
    void cleanup() { core::globales().conexion.close(); }

    // A ration and two herds, one given its kilograms per head at the prompt and the
    // other its kilograms in the cell, make one outflow that is stored as a trip.
    void unEgresoManualSeGrabaComoViaje()
    {
        // Declared before the window so that it is destroyed after it, and the scripted answers
        // outlast anything the window does while closing.
        test::ScriptedDialogs dialogs;
        FrmEgresoxAlim w;
        abrir(w);
        // isHidden() asks about the panel itself, while isVisible() also needs its parents on
        // screen, which is why the window must really be shown.
        QVERIFY(w.FrViajes->isHidden());
        clic(w.cmdagregar);
        QVERIFY(w.FrViajes->isVisible());
        QCOMPARE(w.Modo, QStringLiteral("agregar"));
        QCOMPARE(celdas(w.ReportR->records().at(0)), (QStringList{QString::number(racion_), "Engorde", "01/01/2026", "84,80%"}));
        QCOMPARE(w.ReportR->records().at(0)->children().count(), 3);
        QCOMPARE(w.ReportR->column(col_receta::Nombre)->footerText(), QStringLiteral("Alimento"));
        QCOMPARE(w.ReportR->column(col_receta::Ms)->footerText(), QStringLiteral("Kg TC"));

        tildarReceta(w, 0);
        dialogs.queueText(QStringLiteral("2.5"));
        tildarRodeo(w, 0);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Ingrese los kg por cabeza"));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Kg por Cabeza"));
        QCOMPARE(rodeo(w, 0), (QStringList{"2,50", "250", "tildado"}));
        // The grid derives the missing figure in both directions. The first herd got 2,50 per head
        // and shows 2,50 x 100 = 250; here 200 kg over 40 heads gives 5,00 per head. Typing
        // kilograms also ticks the herd, with no click on its box.
        QVERIFY(test::escribirEnCelda(*w.ReportC, w.ReportC->row(1), w.ReportC->column(col_rodeo::KgTotal),
                                      QStringLiteral("200")));
        QCOMPARE(rodeo(w, 1), (QStringList{"5,00", "200", "tildado"}));
        QCOMPARE(w.ReportC->column(col_rodeo::Cabezas)->footerText(), QStringLiteral("140"));
        QCOMPARE(w.ReportC->column(col_rodeo::KgTotal)->footerText(), QStringLiteral(" 450,00"));
        // The running total behind the footer: 250 + 200.
        QCOMPARE(w.Total_Kg, 450.0);

        w.DtHora->setTime(QTime(7, 15));
        clic(w.CmdInsert);
        QCOMPARE(w.ReportV->records().count(), 1);
        ui::Registro* bloque = w.ReportV->records().at(0);
        QCOMPARE(celdas(bloque).mid(1), (QStringList{"07:15", "Egreso por Alimentacion", "Egreso Manual", "Engorde", "450", "140"}));
        // The seven children are the heading ALIMENTOS at 0, three feeds at 1 to 3, the heading
        // RODEOS at 4 and two herds at 5 and 6. The indexes below rely on that order.
        QCOMPARE(bloque->children().count(), 7);
        QCOMPARE(bloque->children().at(0)->item(1)->text(), QStringLiteral("ALIMENTOS"));
        QCOMPARE(bloque->children().at(0)->item(1)->backColor(), std::optional<quint32>(kFondoAlimentos));
        // Maize is 60% of 450 kg, so 270, and its dry matter is 270 x 0,88 = 237,6, shown rounded
        // as 238.
        QCOMPARE(celdas(bloque->children().at(1)).mid(1), (QStringList{"Maiz", "60,00", "270", "238", "0,88"}));
        QCOMPARE(bloque->children().at(4)->item(1)->text(), QStringLiteral("RODEOS"));
        QCOMPARE(celdas(bloque->children().at(6)).mid(1, 3), (QStringList{"Vaquillonas", "5,00", "200"}));

        dialogs.queue(MsgResult::Yes);
        clic(w.cmdgrabar);
        // Saving shows two dialogs, the question and then the confirmation, so the question is the
        // last but one. Only the question takes a queued answer.
        QCOMPARE(dialogs.shown.at(dialogs.shown.size() - 2).text, QStringLiteral("Desea guardar los egresos?"));
        QCOMPARE(dialogs.lastText(), QStringLiteral("Datos guardados correctamente"));
        // The first manual trip is stored under id -1. The three loads counted next are the feeds,
        // the two unloads the herds.
        QCOMPARE(db::comoNumero(c().scalar(QStringLiteral("SELECT kg_tot_real FROM lectura_viajes WHERE id = -1"))), 450.0);
        QCOMPARE(contar(QStringLiteral("lectura_carga")), 3);
        QCOMPARE(contar(QStringLiteral("lectura_descarga")), 2);
        QVERIFY(w.FrViajes->isHidden());

        // The list shows it at once, with its loads and unloads; being no template, it
        // is neither changed nor deleted from there.
        QCOMPARE(w.Report->records().count(), 1);
        ui::Registro* egreso = w.Report->records().at(0);
        // A manual outflow has an empty id cell in front, where a template shows its number.
        QCOMPARE(celdas(egreso), (QStringList{"", "Egreso Manual", core::formatoFecha(w.DT->date()), "07:15", "Engorde", "",
                                              "450", "140"}));
        // Loads come before unloads: the feeds at 0 to 2, the herds at 3 and 4.
        QCOMPARE(egreso->children().count(), 5);
        QCOMPARE(celdas(egreso->children().at(0)).mid(col_auto::Nombre), (QStringList{"Maiz", "270", "60,00%"}));
        QCOMPARE(celdas(egreso->children().at(4)).mid(col_auto::Hora, 3), (QStringList{"07:15", "", "Vaquillonas"}));
        test::clicEnFila(*w.Report, 0);
        clic(w.CmdModificar);
        QVERIFY(w.FrViajes->isHidden());
        // The delete question is still asked and uses up this answer, as the closing check on
        // pending() proves, yet the trip stays.
        dialogs.queue(MsgResult::Yes);
        clic(w.cmdborrar);
        QCOMPARE(contar(QStringLiteral("lectura_viajes")), 1);
        QCOMPARE(w.Report->records().count(), 1);
        QCOMPARE(dialogs.pending(), 0);
    }

    // An outflow that takes more of a feed than there is says so before it is stored;
    // the user may keep it from being stored, or store it all the same.
    void unEgresoSinStockAvisa()
    {
        test::ScriptedDialogs dialogs;
        // Takes 99.950 of the 100.000 kg of hay, leaving 50. The outflow below needs 10% of 1.000
        // kg, that is 100, so hay would end at -50,00 while maize and soya have plenty.
        test::DatosStock(c()).vale({.id = 2, .clase = test::DatosStock::Clase::Egreso, .numero = QStringLiteral("00000002"),
                                    .lineas = {{heno_, QStringLiteral("Heno"), 99950}}});
        FrmEgresoxAlim w;
        abrir(w);
        agregarConReceta(w, dialogs, QStringLiteral("10"));  // 1.000 kg, 100 of hay
        clic(w.CmdInsert);
        // Answers are used in order: Yes to saving, then No to going below zero. That refusal must
        // leave no trip behind and keep the panel open with the outflow in it, because the second
        // save relies on it.
        dialogs.queue(MsgResult::Yes);
        dialogs.queue(MsgResult::No);
        clic(w.cmdgrabar);
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Stock insuficiente"));
        QCOMPARE(dialogs.lastText(), QStringLiteral("Este egreso deja el stock por debajo de cero:\n\nHeno: -50,00 Kg\n\n"
                                                    "¿Desea grabarlo de todos modos?"));
        QCOMPARE(contar(QStringLiteral("lectura_viajes")), 0);
        QVERIFY(w.FrViajes->isVisible());

        // Yes to both questions stores the very same outflow, without adding it again.
        dialogs.queue(MsgResult::Yes);
        dialogs.queue(MsgResult::Yes);
        clic(w.cmdgrabar);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Datos guardados correctamente"));
        QCOMPARE(contar(QStringLiteral("lectura_viajes")), 1);
        QCOMPARE(dialogs.pending(), 0);
    }

    // The prompt and the cells take a typed "." for the decimal comma.
    void unPuntoEsLaComaDecimal()
    {
        test::ScriptedDialogs dialogs;
        FrmEgresoxAlim w;
        abrir(w);
        clic(w.cmdagregar);
        // "1.500" is one and a half, not fifteen hundred: 1,5 x 100 heads gives 150. In the cell
        // below, "2.500" gives 2,5 x 40 = 100, for a total of 250.
        dialogs.queueText(QStringLiteral("1.500"));
        tildarRodeo(w, 0);
        QCOMPARE(rodeo(w, 0), (QStringList{"1,50", "150", "tildado"}));
        QVERIFY(test::escribirEnCelda(*w.ReportC, w.ReportC->row(1), w.ReportC->column(col_rodeo::KgCab),
                                      QStringLiteral("2.500")));
        QCOMPARE(rodeo(w, 1), (QStringList{"2,50", "100", "tildado"}));
        QCOMPARE(w.Total_Kg, 250.0);
    }

    // Kilograms below zero, at the prompt or in a cell, are refused with the message and
    // leave the herd as it was.
    void kilosNegativosNoSeAceptan()
    {
        test::ScriptedDialogs dialogs;
        FrmEgresoxAlim w;
        abrir(w);
        clic(w.cmdagregar);
        dialogs.queueText(QStringLiteral("-2"));
        tildarRodeo(w, 0);
        QCOMPARE(dialogs.lastText(), kMensajeKgNegativos);
        // A refused prompt also takes the tick back, unlike a prompt left without an answer or one
        // given text that is no number, where the herd stays ticked.
        QCOMPARE(rodeo(w, 0), (QStringList{"", "", ""}));
        dialogs.queueText(QStringLiteral("2"));
        tildarRodeo(w, 1);
        QCOMPARE(rodeo(w, 1), (QStringList{"2,00", "80", "tildado"}));
        // Both cells are tried because each one recalculates the other. The returned value is not
        // checked, since the write is meant to be refused; the message and the untouched row are
        // what count.
        for (const int columna : {col_rodeo::KgCab, col_rodeo::KgTotal}) {
            test::escribirEnCelda(*w.ReportC, w.ReportC->row(1), w.ReportC->column(columna), QStringLiteral("-1"));
            QCOMPARE(dialogs.lastText(), kMensajeKgNegativos);
            QCOMPARE(rodeo(w, 1), (QStringList{"2,00", "80", "tildado"}));
        }
        QCOMPARE(w.Total_Kg, 80.0);
    }

    void sinRecetaNiKilosNoHayEgresoYNoNoGraba()
    {
        test::ScriptedDialogs dialogs;
        FrmEgresoxAlim w;
        abrir(w);
        clic(w.cmdagregar);
        // The ration is checked before the herds: with both missing, only the ration is asked for.
        clic(w.CmdInsert);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Debe seleccionar una receta"));
        tildarReceta(w, 0);
        // An empty optional stands for a prompt left without a text, as opposed to a text that is
        // no number.
        dialogs.queueText(std::nullopt);
        tildarRodeo(w, 0);  // ticked without kilograms: it does not count
        QCOMPARE(rodeo(w, 0), (QStringList{"", "", "tildado"}));
        clic(w.CmdInsert);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Debe seleccionar un Rodeo por lo menos"));
        QCOMPARE(w.ReportV->records().count(), 0);

        // Unticked, a herd keeps what it was given; ticked again it asks nothing.
        dialogs.queueText(QStringLiteral("abc"));
        // Text that is no number is reported as error 13, naming the handler that ran:
        // ReportC_ItemCheck from the prompt, ReportC_ValueChanging from the cell further down. In
        // both cases the herd stays ticked without kilograms.
        tildarRodeo(w, 1);
        QCOMPARE(dialogs.lastText(),
                 QStringLiteral("Error 13 (Tipos no coinciden) en procedimiento ReportC_ItemCheck de Formulario FrmEgresoxAlim"));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral(" Error FrmEgresoxAlim"));
        QCOMPARE(dialogs.shown.last().icon, MsgIcon::Critical);
        QCOMPARE(rodeo(w, 1), (QStringList{"", "", "tildado"}));
        test::escribirEnCelda(*w.ReportC, w.ReportC->row(1), w.ReportC->column(col_rodeo::KgCab), QStringLiteral("abc"));
        QCOMPARE(dialogs.lastText(),
                 QStringLiteral("Error 13 (Tipos no coinciden) en procedimiento ReportC_ValueChanging de Formulario FrmEgresoxAlim"));
        QCOMPARE(rodeo(w, 1), (QStringList{"", "", "tildado"}));
        QVERIFY(test::escribirEnCelda(*w.ReportC, w.ReportC->row(1), w.ReportC->column(col_rodeo::KgCab),
                                      QStringLiteral("3,5")));
        QCOMPARE(rodeo(w, 1), (QStringList{"3,50", "140", "tildado"}));
        // Unticking takes the herd's 140 kg out of the total but leaves them in its cells, so
        // ticking it again brings the total back. No text is queued for that click, as no prompt
        // is expected.
        tildarRodeo(w, 1);
        QCOMPARE(rodeo(w, 1), (QStringList{"3,50", "140", ""}));
        QCOMPARE(w.Total_Kg, 0.0);
        tildarRodeo(w, 1);
        QCOMPARE(w.Total_Kg, 140.0);

        // Herd 0 is still ticked without kilograms; one herd that has them is enough for the
        // outflow to be added.
        clic(w.CmdInsert);
        QCOMPARE(w.ReportV->records().count(), 1);
        dialogs.queue(MsgResult::No);
        clic(w.cmdgrabar);
        QCOMPARE(contar(QStringLiteral("prescripcion")), 0);
        QCOMPARE(contar(QStringLiteral("lectura_viajes")), 0);
        QVERIFY(w.FrViajes->isVisible());
        QCOMPARE(dialogs.pending(), 0);
    }

    // A ration whose lines weigh nothing cannot be shared out among the herds: the window
    // tells it through its reporter, with the line in the event log, and adds no outflow.
    void unaRecetaQueNoPesaSeInforma()
    {
        // Must run before the window opens, so that the ration is already weightless when it is
        // loaded. With a total of zero there is nothing to divide by when working out each feed's
        // share.
        c().execute(QStringLiteral("UPDATE detalle_dieta SET ctc = 0"));
        test::ScriptedDialogs dialogs;
        FrmEgresoxAlim w;
        abrir(w);
        agregarConReceta(w, dialogs, QStringLiteral("8"));
        // Created just before the click, so that the event log lines compared below are those of
        // this one action.
        const test::LineasDeSucesos sucesos;
        clic(w.CmdInsert);
        // Gives back a description of what is missing from the report, empty when nothing is, so a
        // failure prints the reason itself.
        const QString falta =
            test::faltaEnInforme(dialogs, sucesos, QStringLiteral("FrmEgresoxAlim"), QStringLiteral("CmdInsert_Click"));
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Error en CmdInsert_Click "));
        QCOMPARE(w.ReportV->records().count(), 0);
    }

    // An automated outflow becomes a template in the list; "Modificar" brings it back
    // with today's heads, and saving it puts a new template in its place.
    void unaPlantillaSeGrabaYSeModifica()
    {
        test::ScriptedDialogs dialogs;
        FrmEgresoxAlim w;
        abrir(w);
        agregarConReceta(w, dialogs, QStringLiteral("8"));
        // Has to be ticked before "CmdInsert", as the outflow is added as automated or manual
        // according to this box.
        w.ChAuto->click();
        w.DT->setDate(QDate(2026, 3, 9));
        w.DtHora->setTime(QTime(6, 45));
        clic(w.CmdInsert);
        dialogs.queue(MsgResult::Yes);
        clic(w.cmdgrabar);
        QCOMPARE(contar(QStringLiteral("lectura_viajes")), 1);  // today's feeding, booked by the save
        QCOMPARE(w.Report->records().count(), 1);
        // Remembered because saving a change gives the template another id, which is how the test
        // tells replacement from an update in place.
        const qint64 viejo = w.Report->records().at(0)->item(col_auto::Id)->text().toLongLong();
        // Its hour, and its ration in a column of its own.
        QCOMPARE(celdas(w.Report->records().at(0)),
                 (QStringList{QString::number(viejo), "Egreso Automatizado", "09/03/2026", "06:45", "Engorde", "", "800", "100"}));
        QCOMPARE(w.Report->column(col_auto::Receta)->caption(), QStringLiteral("RECETA"));
        QCOMPARE(qint64(w.Id_Automatico), viejo);
        QCOMPARE(w.Report->records().at(0)->children().count(), 4);  // three feeds and a herd

        // Changed behind the window's back, so the 960 kg expected later (8 x 120) can only come
        // from reading the heads again; the stored template says 800.
        c().execute(QStringLiteral("UPDATE rodeos SET cabezas = 120 WHERE id = '3'"));
        clic(w.CmdModificar);  // no row chosen: the template last written is not taken for one
        QVERIFY(w.FrViajes->isHidden());
        test::clicEnFila(*w.Report, 0);
        clic(w.CmdModificar);
        QCOMPARE(w.Modo, QStringLiteral("modificar"));
        // While a template is being changed there is no step of adding outflows to a list: saving
        // takes the grids as they stand. The automated box is locked, so a template cannot turn
        // into a manual outflow here.
        QVERIFY(w.ReportV->isHidden() && w.CmdInsert->isHidden());
        QVERIFY(w.ChAuto->isChecked() && !w.ChAuto->isEnabled());
        QCOMPARE(w.DT->date(), QDate(2026, 3, 9));
        QVERIFY(w.ReportR->records().at(0)->item(col_receta::Id)->isChecked());
        QCOMPARE(rodeo(w, 0), (QStringList{"8,00", "960", "tildado"}));
        QCOMPARE(w.ReportC->rowCount(), 1);  // only the ticked herds show

        QVERIFY(test::escribirEnCelda(*w.ReportC, w.ReportC->row(0), w.ReportC->column(col_rodeo::KgCab),
                                      QStringLiteral("9")));
        dialogs.queue(MsgResult::Yes);
        clic(w.cmdgrabar);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Datos guardados correctamente"));
        QCOMPARE(w.Report->records().count(), 1);
        const qint64 nuevo = w.Report->records().at(0)->item(col_auto::Id)->text().toLongLong();
        QVERIFY(nuevo != viejo);
        // 9 kg x 120 heads = 1.080. Reading one value from the whole table is enough because the
        // old template is gone and a single one with a single unload remains.
        QCOMPARE(db::comoNumero(c().scalar(QStringLiteral("SELECT kg_tot_real FROM Viajes_Automaticos"))), 1080.0);
        QCOMPARE(db::comoNumero(c().scalar(QStringLiteral("SELECT kg_sug FROM Descargas_Automaticos"))), 9.0);
        QCOMPARE(contar(QStringLiteral("lectura_viajes")), 1);  // the changed template does not book today again
        QCOMPARE(dialogs.pending(), 0);
    }

    // A template whose unload has no heads comes back with that herd unticked, and the
    // user is told why; the other herds come back as usual.
    void unRodeoSinCabezasSeAvisa()
    {
        test::ScriptedDialogs dialogs;
        // Stored directly, without the window, to get an unload with 0 heads next to a sound one.
        // Herd "3" has 100 heads today, so the warning comes from the heads kept in the template,
        // not from the herd's present count.
        grabarEgresos(c(),
                      {BloqueEgreso{.automatico = true, .idReceta = racion_,
                                    .rodeos = {RodeoBloque{.idRodeo = QStringLiteral("3"), .nombre = QStringLiteral("Novillos"),
                                                           .cabezas = 0, .kgCab = 1, .kgTotal = 100},
                                               RodeoBloque{.idRodeo = QStringLiteral("5"),
                                                           .nombre = QStringLiteral("Vaquillonas"), .cabezas = 40,
                                                           .kgCab = 2, .kgTotal = 80}}}},
                      std::nullopt);
        FrmEgresoxAlim w;
        abrir(w);
        test::clicEnFila(*w.Report, 0);
        clic(w.CmdModificar);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.lastText(), QStringLiteral("El rodeo Novillos quedó guardado en este egreso con 0 cabezas: no se "
                                                    "pueden calcular sus kg por cabeza y no se marcó. Márquelo e ingrese "
                                                    "sus kg por cabeza si debe seguir en el egreso."));
        // The unticked herd also loses its stored 100 kg, while the other returns with 2 x 40 =
        // 80.
        QCOMPARE(rodeo(w, 0), (QStringList{"", "", ""}));
        QCOMPARE(rodeo(w, 1), (QStringList{"2,00", "80", "tildado"}));
    }

    void eliminarLasPlantillasElegidas()
    {
        test::ScriptedDialogs dialogs;
        QVector<qint64> ids;
        // The ids are kept in order of creation, which is also the order of the list, so ids[1] is
        // the one expected to survive.
        for (int i = 0; i < 3; ++i)
            ids << grabarEgresos(c(), {BloqueEgreso{.automatico = true, .idReceta = racion_,
                                                    .rodeos = {RodeoBloque{.idRodeo = QStringLiteral("3"), .cabezas = 100,
                                                                           .kgCab = 1, .kgTotal = 100}}}},
                                 std::nullopt)
                       .ultimoAutomatico;
        FrmEgresoxAlim w;
        abrir(w);
        QCOMPARE(w.Report->records().count(), 3);
        test::clicEnFila(*w.Report, 0);
        // Control adds the third row to the selection without dropping the first, leaving the
        // middle one out.
        test::clicEnFila(*w.Report, 2, Qt::ControlModifier);
        dialogs.queue(MsgResult::No);
        clic(w.cmdborrar);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Desea eliminar los registros seleccionados"));
        QCOMPARE(contar(QStringLiteral("Viajes_Automaticos")), 3);
        // The rows are not clicked again: answering No has to keep the selection for this second
        // attempt.
        dialogs.queue(MsgResult::Yes);
        clic(w.cmdborrar);
        QCOMPARE(w.Report->records().count(), 1);
        QCOMPARE(w.Report->records().at(0)->item(col_auto::Id)->text().toLongLong(), ids[1]);
        // Each template had one unload, so a single row left shows that the unloads go together
        // with their template.
        QCOMPARE(contar(QStringLiteral("Descargas_Automaticos")), 1);
        QCOMPARE(dialogs.pending(), 0);
    }

    // After the herd editor a ticked herd comes back ticked, its kilograms following its heads.
    void losEditoresGuardanLoTildado()
    {
        test::ScriptedDialogs dialogs;
        FrmEgresoxAlim w;
        abrir(w);
        agregarConReceta(w, dialogs, QStringLiteral("2,5"));
        c().execute(QStringLiteral("UPDATE rodeos SET cabezas = 120 WHERE id = '3'"));
        // The click does not return while the editor is open, so it is handed over as a function
        // and the helper answers with the class name of the window that appeared.
        QCOMPARE(test::ventanaModal([&] { clic(w.CmdCor); }), QStringLiteral("forrax::herds::FrmRodeos"));
        // Kilograms per head are what is kept and the total follows from them: 2,5 x 120 = 300, up
        // from 250.
        QCOMPARE(rodeo(w, 0), (QStringList{"2,50", "300", "tildado"}));
        QCOMPARE(w.Total_Kg, 300.0);
        QCOMPARE(test::ventanaModal([&] { clic(w.CmdRecetas); }), QStringLiteral("forrax::rations::FrmRecetas"));
        QVERIFY(w.ReportR->records().at(0)->item(col_receta::Id)->isChecked());
    }

private:
    // One folder for the whole run, deleted with its contents when the test object is destroyed.
    QTemporaryDir datos_;
    // Ids given by the database, set again by init for each test; the zeros only hold until then.
    qint64 racion_ = 0;
    qint64 heno_ = 0;
};

// Supplies main() with a QApplication, which widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestFrmEgresoxAlim)
#include "tst_frmegresoxalim.moc"
