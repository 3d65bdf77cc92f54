/*
 * Drives the herd window through its own widgets and checks both what its grids show and what the
 * database holds afterwards. Before each test a new program is opened and seeded with three herds,
 * a ration, a trip and a bunk reading; the window is then built on that data and destroyed before
 * the connection closes. The helpers find a herd or record by content, because group rows shift
 * the displayed positions, and type, choose or click as a user would. Answers to message boxes are
 * queued before the click that asks for them. Some changes to the distribution settle on the
 * window's timer T1, so tests wait for it before they read results.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "core/Globales.h"
#include "herds/FrmRodeos.h"
#include "herds/GrillaRodeos.h"
#include "herds/GuardadoRodeo.h"
#include "herds/Rodeos.h"
#include "platform/ui/grid/ReportGrid.h"
#include "production/Produccion.h"
#include "support/EdicionGrilla.h"
#include "support/Granja.h"
#include "support/InformeEstandar.h"
#include "support/LecturaVentana.h"
#include "support/NubeDePrueba.h"
#include "support/Pdf.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"
#include "support/VistaEspera.h"
#include "util/frmBack.h"

using namespace forrax;
using herds::FrmRodeos;
namespace dist = herds::col_dist;
namespace rod = herds::col_rodeos;

namespace {

// The row must hold a record. Group rows have none, so callers test record() first or get the row
// from registro() or filaDeRodeo().
QString texto(const ui::ReportGrid& g, int fila, int columna)
{
    return g.row(fila)->record()->item(columna)->text();
}

// Takes a displayed row, not a record number. The result is checked where the value should be
// accepted; tests of refused input ignore it and look at the message or the cell instead.
bool escribir(ui::ReportGrid& g, int fila, int c, const QString& valor)
{
    return test::escribirEnCelda(g, g.row(fila), g.column(c), valor);
}

// The displayed row of the grid's n-th record, past the group rows.
int registro(const ui::ReportGrid& g, int n)
{
    // Compares record pointers, so a group row, whose record() is null, cannot match. With groups
    // on rows 0 and 2, two records are displayed on rows 1 and 3.
    for (int i = 0; i < g.rowCount(); ++i)
        if (g.row(i)->record() == g.records().at(n))
            return i;
    // Callers pass the result straight to row(), so the record asked for has to be on display.
    return -1;
}

// Compares ids as text: "10" does not find "010". The row holds only until the list is reloaded or
// sorted again, which is why tests ask for it at each use.
int filaDeRodeo(const FrmRodeos& w, const QString& id)
{
    // The record is tested first because texto() reads through it, and the list has group rows
    // between the herds.
    for (int i = 0; i < w.Report->rowCount(); ++i)
        if (w.Report->row(i)->record() && texto(*w.Report, i, rod::Id) == id)
            return i;
    // The deletion test counts on -1 as the answer for a herd that has left the list.
    return -1;
}

// The herd must be in the list, since the row found is used without a test for -1.
void elegirRodeo(FrmRodeos& w, const QString& id)
{
    // Drops the earlier selection, so that the herd asked for is the one row selected when the
    // window is told.
    w.Report->clearSelection();
    w.Report->row(filaDeRodeo(w, id))->setSelected(true);
    emit w.Report->selectionChanged();  // as the grid tells of a user's click
}

// Leaves the window in kModificar with the herd's data loaded; the selection has to come first
// because the button works on the herd chosen in the list.
void modificar(FrmRodeos& w, const QString& id)
{
    elegirRodeo(w, id);
    QTest::mouseClick(w.CmdModificar, Qt::LeftButton);
}

void elegir(QComboBox* combo, const QString& texto)
{
    // An unknown text gives index -1, which leaves the combo with nothing chosen.
    combo->setCurrentIndex(combo->findText(texto));
    // Qt emits activated() for a user's choice but not for setCurrentIndex(), so it is emitted by
    // hand for the window to react.
    emit combo->activated(combo->currentIndex());
}

// Asked for afresh at each call, because init() opens a new program for each test and cleanup()
// closes its connection.
db::Conexion& c()
{
    return core::conexion();
}

// The class of the modal window a click opened, closed again without saving; "" when none opened.
// The modal window a button opens, as "class: title".
QString editorAbierto(QPushButton* boton)
{
    QString abierto;
    // Must be set before the click: a modal editor keeps the click from returning until it closes.
    // The zero timer fires inside the editor's event loop, notes what is open and closes it, which
    // lets the click finish.
    QTimer::singleShot(0, [&] {
        if (QWidget* editor = QApplication::activeModalWidget()) {
            // className() carries the namespaces, so a result reads "forrax::herds::FrmAgregar:
            // Agregar turnos".
            abierto = QString::fromLatin1(editor->metaObject()->className()) + QStringLiteral(": ") +
                      editor->windowTitle();
            editor->close();
        }
    });
    // Returns once the editor has closed, so the window has already refreshed its lists when the
    // caller looks at them.
    QTest::mouseClick(boton, Qt::LeftButton);
    return abierto;
}

QStringList opciones(const ui::Columna* columna)
{
    // Gathers the captions a user would see in the column's list, in the order the column keeps
    // them.
    QStringList o;
    for (const ui::OpcionLista& opcion : columna->choices())
        o << opcion.caption;
    return o;
}

// The trip list as "trip hora receta escenario turno kg" rows, each followed by its
// unloads as "  porc rodeo kg".
QStringList viajesMostrados(const ui::ReportGrid& g)
{
    // Walks the records and not the displayed rows, so the result is the same whether the trips
    // are expanded or collapsed.
    QStringList s;
    for (int i = 0; i < g.records().count(); ++i) {
        const ui::Registro* v = g.records().at(i);
        QStringList celdas;
        for (int j = 0; j < 6; ++j)
            celdas << v->item(j)->text();
        s << celdas.join(QLatin1Char(' '));
        // Relies on each listed trip having child records, as the pointer from childrenIfAny() is
        // used directly.
        for (int h = 0; h < v->childrenIfAny()->count(); ++h) {
            const ui::Registro* d = v->childrenIfAny()->at(h);
            // The share's cell already carries its sign: a whole unload reads "  100,00 % Rodeo 10
            // 800".
            s << QStringLiteral("  %1 %2 %3").arg(d->item(1)->text(), d->item(2)->text(), d->item(5)->text());
        }
    }
    return s;
}

// The buttons "Agregar", "Imprimir", "Grabar", "Cancelar", "Modificar", "Reutilizar",
// "Eliminar" as "E" enabled and "-" disabled.
QString botones(const FrmRodeos& w)
{
    QString s;
    // The order of this list gives each letter its meaning. "EE-EEEE", expected after a save, says
    // that all but "Grabar" can be pressed.
    for (const QPushButton* b : {w.cmdagregar, w.CmdImprimir, w.cmdgrabar, w.cmdcancelar, w.CmdModificar, w.CmdReut,
                                 w.cmdborrar})
        s += b->isEnabled() ? QLatin1Char('E') : QLatin1Char('-');
    return s;
}

// Fills the distribution's n-th record as a user does, waiting for the grid to settle
// after the scenario and the ration.
void llenarDistribucion(FrmRodeos& w, int n, const QString& hora, const QString& escenario, const QString& porc)
{
    // A QVERIFY that fails here returns from this helper alone: the test is marked as failed, but
    // its following lines still run.
    ui::ReportGrid& d = *w.ReportDist;
    QVERIFY(escribir(d, registro(d, n), dist::Hora, hora));
    // The row is looked up again for each cell, because the scenario decides the group a record is
    // shown under and choosing one can move it.
    QVERIFY(escribir(d, registro(d, n), dist::Escenario, escenario));
    // Typing goes on once T1 has stopped, so that the work it puts off does not land on cells
    // filled in the meantime.
    QTRY_VERIFY(!w.T1->isActive());
    QVERIFY(escribir(d, registro(d, n), dist::Turno, QStringLiteral("Mañana")));
    // "Recria" and the shift above have to be among those seeded by init(), since both cells take
    // their value from a list.
    QVERIFY(escribir(d, registro(d, n), dist::Receta, QStringLiteral("Recria")));
    QTRY_VERIFY(!w.T1->isActive());
    QVERIFY(escribir(d, registro(d, n), dist::Porc, porc));
    // Gives the event loop a turn, so that work still queued after the share is done before the
    // caller reads the kilograms.
    QTest::qWait(0);
}

}  // namespace

// Qt Test runs init() before and cleanup() after each test, and again for each data row, so no
// test sees the herds or the edits of another. The slots ending in _data fill the table for the
// test of the same name.
class TestFrmRodeos : public QObject {
    Q_OBJECT
private slots:
    // The order counts: lists first, then the farm that refers to them, and the window last,
    // because its load reads what is stored by then.
    void init()
    {
        test::abrirProgramaNuevo(datos_.path());
        // With confirmations off, a save that succeeds shows its question and nothing more, which
        // lets tests count the dialogs exactly. unaFilaQueNoSeGuardariaDetieneElGuardado() turns
        // them on again.
        core::globales().empresa.Mostrar_Confirmacion = QStringLiteral("No");
        // Emptied so that the fixed ids given below cannot clash with rows already there, and so
        // that the lists offer just the values the tests know.
        for (const char* tabla : {"escenarios", "turnos", "actividad", "categorias_hacienda", "corral"})
            c().execute(QStringLiteral("DELETE FROM ") + QString::fromUtf8(tabla));
        c().execute(QStringLiteral("INSERT INTO escenarios (id, descripcion) VALUES (1, 'Normal')"));
        c().execute(QStringLiteral("INSERT INTO turnos (descripcion) VALUES ('Mañana')"));
        c().execute(QStringLiteral("INSERT INTO actividad (id, descripcion) VALUES (1, 'Tambo'), (2, 'Recria')"));
        c().execute(QStringLiteral("INSERT INTO categorias_hacienda (id_cat, categoria) VALUES (1, 'Vacas')"));
        // The pen belongs to activity 1, "Tambo", which the tests choose before they choose the
        // pen.
        c().execute(QStringLiteral("INSERT INTO corral (id_corral, descripcion, id_actividad) VALUES (1, 'Norte', 1)"));
        test::Granja g(c());
        // Half of the maize is dry matter, the figure behind the kilograms expected throughout:
        // dry matter asked for, divided by 0.5.
        const qint64 maiz = g.alimento({.descripcion = QStringLiteral("Maiz"), .ms = 0.5});
        // 5 kg of dry matter in 10 kg as fed: 50 % dry matter.
        recria_ = g.racion({.descripcion = QStringLiteral("Recria"),
                            .lineas = {{.alimento = maiz, .cantidad = 5, .porc = 100, .ctc = 10, .ptc = 100}}});
        // The ids 10, 2 and 100 are picked for the order test: sorted as text "10" would come
        // before "2", sorted as numbers it comes after.
        g.rodeo({.id = QStringLiteral("10"), .cabezas = 40, .actividad = 1});
        g.rodeo({.id = QStringLiteral("2"), .cabezas = 30, .actividad = 1});
        // No activity has id 9, so this herd falls in the "Sin Actividad" group.
        g.rodeo({.id = QStringLiteral("100"), .actividad = 9});
        // Fields left out take the farm's defaults; losViajesDelRodeoYTodos() sees them as 08:00,
        // "Normal", "Mañana" and 100 %.
        g.viaje({.racion = recria_, .descargas = {{QStringLiteral("10")}}});
        // With 40 heads this reading makes the trip's unload 40 × 10 / 0.5 = 800 kg. Several tests
        // start from that figure.
        c().execute(
            QStringLiteral("INSERT INTO lectura_comederos (id_cor, escenario, kgcab, porc) VALUES ('10', 1, 10, 100)"));
        w_ = std::make_unique<FrmRodeos>();
        w_->show();
        // The window has to be active for keyboard focus to work: hasFocus() is false for a widget
        // in a window that is not.
        QVERIFY(QTest::qWaitForWindowActive(w_.get()));
        w_->Form_Load();
    }
    void cleanup()
    {
        // The window goes first, while the connection it works with is still open; closing it then
        // leaves the next init() to start anew.
        w_.reset();
        core::globales().conexion.close();
    }

    void laListaVaPorActividadYNumeroDeId()
    {
        FrmRodeos& w = *w_;
        QStringList ids;
        // Group rows are noted as "grupo", so the comparison checks where the groups fall as well
        // as the order of the herds.
        for (int i = 0; i < w.Report->rowCount(); ++i)
            ids << (w.Report->row(i)->record() ? texto(*w.Report, i, rod::Id) : QStringLiteral("grupo"));
        // The herd without a known activity makes the first group; in the second, 2 comes before
        // 10 because ids are ordered by number.
        QCOMPARE(ids, (QStringList{"grupo", "100", "grupo", "2", "10"}));
        QCOMPARE(texto(*w.Report, filaDeRodeo(w, "100"), rod::Actividad), QStringLiteral("Sin Actividad"));
        QCOMPARE(texto(*w.Report, filaDeRodeo(w, "100"), rod::Categoria), QStringLiteral("Vacas"));
        // Nothing is being added or modified yet, so there is nothing to save.
        QVERIFY(!w.cmdgrabar->isEnabled());
    }

    // The latest milking with lines sets the heads of the herds it has, whatever the zeros
    // before their ids; the others keep theirs.
    void sincronizarCabezasTomaElUltimoOrdene()
    {
        test::ScriptedDialogs dialogs;
        FrmRodeos& w = *w_;
        // The milking of the 14th is there to be passed over. Were it used, herd 10 would end with
        // 50 heads and herd 2 with 35.
        production::guardarOrdene(c(), production::nuevoOrdene(QDate(2026, 12, 14), {}, QStringLiteral("M"), {{"10", 50, 0}, {"2", 35, 0}}));
        // The id is written "010" to prove that leading zeros do not keep it from matching herd
        // 10.
        production::guardarOrdene(c(), production::nuevoOrdene(QDate(2026, 12, 15), {}, QStringLiteral("M"), {{"010", 45, 0}}));

        // Has to exist before the click, as the wait messages come and go while the click is
        // handled.
        const test::VistaEspera vista;
        QTest::mouseClick(w.CmdSincro, Qt::LeftButton);

        // The messages must come in this order, with one line for each herd updated; herd 2 is not
        // in the latest milking and has none.
        QCOMPARE(vista.mensajes, (QStringList{QStringLiteral("Espere...Conectando con el servidor"),
                                              QStringLiteral("Espere...Sincronizando con la ultima lectura de Cabezas"),
                                              QStringLiteral("Sincronizando rodeo Rodeo 10 con la ultima lectura de Cabezas"),
                                              QStringLiteral("Cargando Grilla... Espere")}));
        QVERIFY(!util::frmBack::cargada());
        // A message shown while the wait window is still up could end beneath it, so the result
        // must come after that window is gone.
        QVERIFY(!dialogs.shown.last().underWaitWindow);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Se sincronizaron correctamente con fecha de lectura 15/12/2026 los "
                                                     "siguientes rodeos: \r\nRodeo 10: 45 Cabezas\r\n"));
        QCOMPARE(c().scalar(QStringLiteral("SELECT cabezas FROM rodeos WHERE id = '10'")).toInt(), 45);
        // Herd 2 keeps its seeded 30 heads, although the older milking had 35 for it.
        QCOMPARE(c().scalar(QStringLiteral("SELECT cabezas FROM rodeos WHERE id = '2'")).toInt(), 30);
        // The displayed row is checked too: the list has to be loaded again after the table
        // changes.
        QCOMPARE(texto(*w.Report, filaDeRodeo(w, "10"), rod::Cabezas), QStringLiteral("45"));
    }

    // Milkings the cloud refuses are reported once the wait window is gone; the head
    // counts are taken from the local ones all the same.
    void unEnvioRechazadoSeInformaYLasCabezasSeToman()
    {
        SALTAR_SIN_NUBE();
        test::NubeDePrueba nube;
        nube.agregarCliente(15, QStringLiteral("clave"));
        nube.conectarEmpresa(QStringLiteral("WEB"));
        production::guardarOrdene(c(), production::nuevoOrdene(QDate(2026, 12, 15), {}, QStringLiteral("M"), {{"10", 45, 0}}));
        // The number depends on the requests the window sends: three go through and the fourth is
        // refused. If that sequence changes, the refusal falls on another request and this number
        // must follow.
        nube.fallar(4, test::NubeDePrueba::Falla::Rechazo);  // the insert, after the check, download and look
        test::ScriptedDialogs dialogs;
        const test::LineasDeSucesos sucesos;
        QTest::mouseClick(w_->CmdSincro, Qt::LeftButton);
        // Gives back what the error report lacks, so an empty text means it is complete; any other
        // text becomes the failure message.
        const QString falta = test::faltaEnInforme(dialogs, sucesos, QStringLiteral("FrmRodeos"), QStringLiteral("CmdSincro_Click"));
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        QVERIFY(dialogs.shown.first().text.contains(QStringLiteral("(ERROR Carga receta)")));
        // The milking saved locally still sets 45 heads, though its upload was refused.
        QCOMPARE(c().scalar(QStringLiteral("SELECT cabezas FROM rodeos WHERE id = '10'")).toInt(), 45);
    }

    void sincronizarCabezasSinOrdenesNoCambiaNada()
    {
        test::ScriptedDialogs dialogs;
        FrmRodeos& w = *w_;
        QTest::mouseClick(w.CmdSincro, Qt::LeftButton);
        // init() stores no milking, so the button has to say so and leave the seeded 40 heads
        // alone.
        QCOMPARE(dialogs.lastText(), QStringLiteral("No hay datos a sincronizar"));
        QCOMPARE(c().scalar(QStringLiteral("SELECT cabezas FROM rodeos WHERE id = '10'")).toInt(), 40);
    }

    // Heads and priority are written when typed in the list; text that is no number is refused.
    void cabezasYPrioridadEnLaLista()
    {
        test::ScriptedDialogs dialogs;
        FrmRodeos& w = *w_;
        // The cell takes 1500 and then shows "1.500", where the point separates thousands. Typed
        // back like that it would mean one and a half.
        QVERIFY(escribir(*w.Report, filaDeRodeo(w, "10"), rod::Cabezas, QStringLiteral("1500")));
        QCOMPARE(c().scalar(QStringLiteral("SELECT cabezas FROM rodeos WHERE id = '10'")).toInt(), 1500);
        QCOMPARE(texto(*w.Report, filaDeRodeo(w, "10"), rod::Cabezas), QStringLiteral("1.500"));
        QVERIFY(escribir(*w.Report, filaDeRodeo(w, "10"), rod::Prioridad, QStringLiteral("3")));
        // A priority typed in the list also reaches the order of the herd's unloads in its trips,
        // which is a different table.
        QCOMPARE(c().scalar(QStringLiteral("SELECT orden FROM viajes_descarga WHERE id_corral = '10'")).toInt(), 3);
        escribir(*w.Report, filaDeRodeo(w, "10"), rod::Cabezas, QStringLiteral("muchas"));
        QCOMPARE(dialogs.lastText(), QStringLiteral("Solo Puede Ingresar Numeros"));
        // After the refusal the table still holds the value accepted before it, not the seeded
        // one.
        QCOMPARE(c().scalar(QStringLiteral("SELECT cabezas FROM rodeos WHERE id = '10'")).toInt(), 1500);
    }

    // A new herd with its reading and one trip row becomes a planned trip with its unload.
    void agregarUnRodeoConSuDistribucion()
    {
        test::ScriptedDialogs dialogs;
        FrmRodeos& w = *w_;
        QTest::mouseClick(w.cmdagregar, Qt::LeftButton);
        QCOMPARE(w.Modo, FrmRodeos::kAgregar);
        // The priority offered is 2, one above the 1 that herds 2 and 10 are seeded with.
        QCOMPARE(w.txtProd->value(), 2);
        QTest::keyClicks(w.TxtId, QStringLiteral("7"));
        QTest::keyClicks(w.TxtDes, QStringLiteral("Vaquillonas"));
        QTest::keyClicks(w.TxtCab, QStringLiteral("50"));
        elegir(w.CmbCat, QStringLiteral("Vacas"));
        // The activity goes before the pen, because pens belong to an activity and "Norte" is one
        // of "Tambo".
        elegir(w.CmbAct, QStringLiteral("Tambo"));
        elegir(w.CmbCorral, QStringLiteral("Norte"));
        // A new herd's readings already open with one row, set to the scenario there is.
        QCOMPARE(texto(*w.ReportA, 0, herds::col_lecturas::Escenario), QStringLiteral("Normal"));
        // Choosing again the scenario the row shows is no duplicate.
        QVERIFY(escribir(*w.ReportA, 0, herds::col_lecturas::Escenario, QStringLiteral("Normal")));
        QVERIFY(dialogs.shown.isEmpty());
        QVERIFY(escribir(*w.ReportA, 0, herds::col_lecturas::KgCab, QStringLiteral("10")));
        // The final is the reading times its percentage. That starts at 100 %, so 10 gives 10,00.
        QCOMPARE(texto(*w.ReportA, 0, herds::col_lecturas::Final), QStringLiteral("10,00"));
        QVERIFY(escribir(*w.ReportDist, registro(*w.ReportDist, 0), dist::Hora, QStringLiteral("730")));
        // Digits without a colon are read as an hour, the last two being the minutes: 730 becomes
        // 07:30.
        QCOMPARE(texto(*w.ReportDist, registro(*w.ReportDist, 0), dist::Hora), QStringLiteral("07:30"));
        QVERIFY(escribir(*w.ReportDist, registro(*w.ReportDist, 0), dist::Escenario, QStringLiteral("Normal")));
        QVERIFY(escribir(*w.ReportDist, registro(*w.ReportDist, 0), dist::Turno, QStringLiteral("Mañana")));
        QVERIFY(escribir(*w.ReportDist, registro(*w.ReportDist, 0), dist::Receta, QStringLiteral("Recria")));
        QVERIFY(escribir(*w.ReportDist, registro(*w.ReportDist, 0), dist::Porc, QStringLiteral("100")));
        QTest::qWait(0);
        // 50 heads × 10 kg of dry matter in a ration of 50 % dry matter.
        QCOMPARE(texto(*w.ReportDist, registro(*w.ReportDist, 0), dist::Kg), QStringLiteral("1.000"));
        // The distribution keeps one summary for each scenario, and with a single row its totals
        // equal that row's.
        const ui::Registro* resumen = w.ReportDist->summaryRecords().at(0);
        QCOMPARE(resumen->item(dist::Escenario)->text(), QStringLiteral("Normal"));
        QCOMPARE(resumen->item(dist::Porc)->text(), QStringLiteral("100,00"));
        QCOMPARE(resumen->item(dist::Kg)->text(), QStringLiteral("1.000"));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        // One dialog, the question itself: no refusal came before it and no confirmation after it.
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Desea Agregar el Rodeo actual"));
        // The trip is reached through the new herd's unload, which proves both were written and
        // joined.
        const db::Recordset v = c().query(QStringLiteral(
            "SELECT v.hora, v.turno, v.receta, v.escenario, v.descripcion, d.porc, d.orden FROM viajes v "
            "INNER JOIN viajes_descarga d ON d.id_via = v.id WHERE d.id_corral = '7'"));
        QCOMPARE(v.RecordCount(), 1);
        QCOMPARE(herds::textoHora(v["hora"]), QStringLiteral("07:30"));
        QCOMPARE(v["turno"].toString(), QStringLiteral("Mañana"));
        QCOMPARE(v["receta"].toLongLong(), recria_);
        // The trip's description is filled with the ration's name, which the user did not type as
        // such.
        QCOMPARE(v["descripcion"].toString(), QStringLiteral("Recria"));
        QCOMPARE(db::comoNumero(v["porc"]), 100.0);
        QCOMPARE(c().scalar(QStringLiteral("SELECT corral FROM rodeos WHERE id = '7'")).toInt(), 1);
        QCOMPARE(c().scalar(QStringLiteral("SELECT kgcab FROM lectura_comederos WHERE id_cor = '7'")).toDouble(), 10.0);
        QVERIFY(filaDeRodeo(w, "7") >= 0);
        QCOMPARE(w.Modo, FrmRodeos::kAgregar);  // ready for the next herd
    }

    void grabarSinCategoriaLoDice()
    {
        test::ScriptedDialogs dialogs;
        FrmRodeos& w = *w_;
        QTest::mouseClick(w.cmdagregar, Qt::LeftButton);
        QTest::keyClicks(w.TxtId, QStringLiteral("7"));
        QTest::keyClicks(w.TxtDes, QStringLiteral("Vaquillonas"));
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        // No answer is queued, because the missing category must be told before the user is asked
        // to confirm.
        QCOMPARE(dialogs.lastText(), QStringLiteral("Seleccione una categoria"));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Guardar Corral"));
        // The three seeded herds and no fourth: the refused one left nothing behind.
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM rodeos")).toInt(), 3);
    }

    // Heads no herd can have, typed or pasted into the record, are refused with their message
    // before anything is asked or stored; the box gets the focus again.
    void cabezasImposiblesEnElRegistro_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("titulo");
        // The expected text comes from the constant itself, so rewording the message does not
        // break these rows.
        const QString fuera = QString::fromUtf8(herds::kCabezasFueraDeRango);
        QTest::newRow("negative") << "-5" << fuera << "Guardar Rodeo";
        QTest::newRow("a fraction") << "2.5" << fuera << "Guardar Rodeo";
        // Text that is not a number meets a different check from a number out of range, hence the
        // other message and title.
        QTest::newRow("in words") << "abc" << "Solo Puede Ingresar Numeros" << "IMPORTANTE";
    }
    void cabezasImposiblesEnElRegistro()
    {
        QFETCH(QString, tecleado);
        QFETCH(QString, mensaje);
        QFETCH(QString, titulo);
        test::ScriptedDialogs dialogs;
        FrmRodeos& w = *w_;
        modificar(w, "10");
        // setText() sends no key events, so the text arrives as a paste would, past the check made
        // while typing, and reaches the one made on saving.
        w.TxtCab->setText(tecleado);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        // A single dialog means that the refusal came and the question did not.
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.lastText(), mensaje);
        QCOMPARE(dialogs.lastTitle(), titulo);
        QVERIFY(w.TxtCab->hasFocus());
        // The edit stays open after the refusal, so the user can correct the heads without losing
        // the rest.
        QCOMPARE(w.Modo, FrmRodeos::kModificar);
        QCOMPARE(c().scalar(QStringLiteral("SELECT cabezas FROM rodeos WHERE id = '10'")).toInt(), 40);
    }

    // A minus typed in the record's heads is refused in the box with the heads' message:
    // the box and the distribution never hold a negative number of heads.
    void unMenosEnLasCabezasSeRechazaAlTeclearlo()
    {
        test::ScriptedDialogs dialogs;
        FrmRodeos& w = *w_;
        modificar(w, "10");
        w.TxtCab->clear();
        // The keys go in one by one: the minus is refused and the 5 that follows is taken, which
        // leaves "5".
        QTest::keyClicks(w.TxtCab, QStringLiteral("-5"));
        QCOMPARE(w.TxtCab->text(), QStringLiteral("5"));
        QCOMPARE(dialogs.lastText(), QString::fromUtf8(herds::kCabezasFueraDeRango));
        // The kilograms depend on the heads, so every row is checked for a minus that might have
        // slipped through from the box.
        for (int i = 0; i < w.ReportDist->records().count(); ++i)
            QVERIFY2(!w.ReportDist->records().at(i)->item(dist::Kg)->text().startsWith(QLatin1Char('-')),
                     qPrintable(w.ReportDist->records().at(i)->item(dist::Kg)->text()));
    }

    // Every herd's id reads whole in the list, one of two digits or three as one of one.
    void elIdDeCadaRodeoSeLeeEntero()
    {
        FrmRodeos& w = *w_;
        // Lets pending layout and painting finish, since whether a text is cut depends on the
        // final column widths.
        QApplication::processEvents();
        const QStringList cortadas = test::celdasCortadas(*w.Report, rod::Id);
        QVERIFY2(cortadas.isEmpty(), qPrintable(cortadas.join(QLatin1Char('\n'))));
    }

    // An hour cleared in the distribution stays empty, without a word; one the clock has not
    // is refused as before.
    void unaHoraBorradaQuedaVacia()
    {
        test::ScriptedDialogs dialogs;
        FrmRodeos& w = *w_;
        modificar(w, "10");
        ui::ReportGrid& d = *w.ReportDist;
        QVERIFY(escribir(d, registro(d, 0), dist::Hora, QStringLiteral("730")));
        QCOMPARE(texto(d, registro(d, 0), dist::Hora), QStringLiteral("07:30"));
        // An empty text is a valid edit of the hour, unlike the 2530 below, whose 25 hours no
        // clock has.
        QVERIFY(escribir(d, registro(d, 0), dist::Hora, QString()));
        QCOMPARE(texto(d, registro(d, 0), dist::Hora), QString());
        QVERIFY(dialogs.shown.isEmpty());
        escribir(d, registro(d, 0), dist::Hora, QStringLiteral("2530"));
        QCOMPARE(dialogs.lastText(), QStringLiteral("Ingrese una Hora Valida"));
    }

    // A share, kilograms or a bunk reading below 0 are refused with their message; the rows
    // keep what they had.
    void unaDistribucionNegativa()
    {
        test::ScriptedDialogs dialogs;
        FrmRodeos& w = *w_;
        modificar(w, "10");
        ui::ReportGrid& d = *w.ReportDist;
        // Kept as displayed before the refusals, to be compared with the cell after them.
        const QString porc = texto(d, registro(d, 0), dist::Porc);
        escribir(d, registro(d, 0), dist::Porc, QStringLiteral("-10"));
        QCOMPARE(dialogs.lastText(), QStringLiteral("El % Receta no puede ser negativo"));
        escribir(d, registro(d, 0), dist::Kg, QStringLiteral("-100"));
        QCOMPARE(dialogs.lastText(), QStringLiteral("Los Kg Totales no pueden ser negativos"));
        // Counted before the bunk reading is tried, whose own refusal adds another dialog.
        QCOMPARE(dialogs.shown.size(), 2);
        QCOMPARE(texto(d, registro(d, 0), dist::Porc), porc);
        // Nor does a bunk reading fall below 0.
        const QString kg = texto(*w.ReportA, 0, herds::col_lecturas::KgCab);
        escribir(*w.ReportA, 0, herds::col_lecturas::KgCab, QStringLiteral("-5"));
        QCOMPARE(dialogs.lastText(), QString::fromUtf8(herds::kLecturaNegativa));
        QCOMPARE(texto(*w.ReportA, 0, herds::col_lecturas::KgCab), kg);
    }

    // Modifying shows the herd's trip; removing its row and saving empties that trip.
    void modificarQuitandoSuViaje()
    {
        test::ScriptedDialogs dialogs;
        FrmRodeos& w = *w_;
        elegirRodeo(w, "10");
        // Choosing the herd is enough to fill the record and the distribution; "Modificar" just
        // opens them for editing.
        QCOMPARE(w.TxtDes->text(), QStringLiteral("Rodeo 10"));
        QCOMPARE(texto(*w.ReportDist, registro(*w.ReportDist, 0), dist::Receta), QStringLiteral("Recria"));
        QTest::mouseClick(w.CmdModificar, Qt::LeftButton);
        QCOMPARE(w.Modo, FrmRodeos::kModificar);
        w.TxtDes->setText(QStringLiteral("Lecheras"));
        // Removes the record directly and not through a row button, so the save has to notice by
        // itself that the herd's trip is no longer listed.
        w.ReportDist->records().remove(w.ReportDist->records().at(0));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Desea modificar el Rodeo actual"));
        QCOMPARE(c().scalar(QStringLiteral("SELECT descripcion FROM rodeos WHERE id = '10'")).toString(),
                 QStringLiteral("Lecheras"));
        // Herd 10 had the only unload of that trip, so the trip goes with it instead of staying
        // behind empty.
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM viajes")).toInt(), 0);
        QVERIFY(w.cmdagregar->isEnabled());
        // An empty Modo means that no herd is being added or modified.
        QVERIFY(w.Modo.isEmpty());
    }

    // A herd reused under a new id joins the trips of the one it copies.
    void reutilizarUnRodeo()
    {
        test::ScriptedDialogs dialogs;
        FrmRodeos& w = *w_;
        elegirRodeo(w, "10");
        QTest::mouseClick(w.CmdReut, Qt::LeftButton);
        QCOMPARE(w.Modo, FrmRodeos::kAgregar);
        // The id is the one thing to be typed; the description and the distribution come from the
        // herd copied.
        QVERIFY(w.TxtId->text().isEmpty());
        QCOMPARE(w.txtProd->value(), 2);
        QCOMPARE(w.TxtDes->text(), QStringLiteral("Rodeo 10"));
        QTest::keyClicks(w.TxtId, QStringLiteral("11"));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        // Still one trip: the copy adds an unload to the trip of herd 10 and creates none of its
        // own.
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM viajes")).toInt(), 1);
        // The unload's place matches the priority of 2 that the record offered.
        QCOMPARE(c().scalar(QStringLiteral("SELECT orden FROM viajes_descarga WHERE id_corral = '11'")).toInt(), 2);
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM viajes_descarga WHERE id_corral = '10'")).toInt(), 1);
    }

    void eliminarBorraElRodeoYSusDescargas()
    {
        test::ScriptedDialogs dialogs;
        FrmRodeos& w = *w_;
        elegirRodeo(w, "10");
        // The first click is refused and must change nothing. The herd stays selected, so the
        // second click needs no new choice.
        dialogs.queue(MsgResult::No);
        QTest::mouseClick(w.cmdborrar, Qt::LeftButton);
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM rodeos")).toInt(), 3);
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdborrar, Qt::LeftButton);
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM rodeos")).toInt(), 2);
        // The one seeded unload belonged to herd 10, so none may remain.
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM viajes_descarga")).toInt(), 0);
        QCOMPARE(filaDeRodeo(w, "10"), -1);
    }

    // Enter moves the editing of a count down the list, past the group rows, and stays on the last herd.
    void enterBajaPorLaLista()
    {
        test::ScriptedDialogs dialogs;
        FrmRodeos& w = *w_;
        elegirRodeo(w, "100");
        QVERIFY(escribir(*w.Report, filaDeRodeo(w, "100"), rod::Cabezas, QStringLiteral("25")));
        // The list acts on the release of the key, so a release alone is sent. From 100 the next
        // row is a group, which has to be skipped to reach herd 2.
        QTest::keyRelease(w.Report->vistaFilas(), Qt::Key_Return);
        QVERIFY(w.Report->row(filaDeRodeo(w, "2"))->isSelected());
        QVERIFY(w.Report->isEditing());
        QCOMPARE(w.TxtDes->text(), QStringLiteral("Rodeo 2"));
        // Closes the editor that Enter opened, before another herd is chosen.
        w.Report->endEdit();
        elegirRodeo(w, "10");
        // Herd 10 is on the last row, so there is none below and the selection must stay.
        QTest::keyRelease(w.Report->vistaFilas(), Qt::Key_Return);
        QVERIFY(w.Report->row(filaDeRodeo(w, "10"))->isSelected());
        QCOMPARE(w.TxtDes->text(), QStringLiteral("Rodeo 10"));
        QCOMPARE(c().scalar(QStringLiteral("SELECT cabezas FROM rodeos WHERE id = '100'")).toInt(), 25);
    }

    // "Viajes" shows the trips of the herd with the kilograms of each unload; "Ver Todos" every trip.
    void losViajesDelRodeoYTodos()
    {
        test::ScriptedDialogs dialogs;
        FrmRodeos& w = *w_;
        test::Granja g(c());
        // Gives herd 2 a trip at another hour, so that the filtered list and the full one differ.
        g.viaje({.racion = recria_, .descargas = {{QStringLiteral("2")}}, .hora = QTime(9, 30)});
        elegirRodeo(w, "10");
        QVERIFY(!w.FrViajes->isVisible());
        QTest::mouseClick(w.PushButton1, Qt::LeftButton);
        QVERIFY(w.FrViajes->isVisible());
        QVERIFY(!w.FR->isVisible());
        // The trip's id is read from the table, as it is given when the trip is stored.
        const QString viaje10 =
            c().scalar(QStringLiteral("SELECT id_via FROM viajes_descarga WHERE id_corral = '10'")).toString();
        // 40 heads × 10 kg of dry matter in a ration of 50 % dry matter.
        const QStringList del10{viaje10 + QStringLiteral(" 08:00 Recria Normal Mañana 800"),
                                QStringLiteral("  100,00 % Rodeo 10 800")};
        QCOMPARE(viajesMostrados(*w.ReportVia), del10);
        QTest::mouseClick(w.CmdVerTo, Qt::LeftButton);
        QCOMPARE(w.ReportVia->records().count(), 2);
        QTest::mouseClick(w.ChExpa, Qt::LeftButton);
        QVERIFY(w.ReportVia->records().at(0)->isExpanded());
        // Choosing another herd while the panel is up lists its trips.
        elegirRodeo(w, "2");
        QCOMPARE(w.ReportVia->records().count(), 1);
        // Expansion asked for on the earlier list holds for the new one as well.
        QVERIFY(w.ReportVia->records().at(0)->isExpanded());
        QCOMPARE(w.ReportVia->records().at(0)->item(1)->text(), QStringLiteral("09:30"));
        QTest::mouseClick(w.PushButton4, Qt::LeftButton);
        QVERIFY(!w.FrViajes->isVisible());
        QVERIFY(w.FR->isVisible());
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Both lists print under their titles with the program and the company at the foot, nothing cut.
    void imprimirLasListas()
    {
        test::ScriptedDialogs dialogs;
        FrmRodeos& w = *w_;
        core::globales().empresa.Empresa_Nombre = QStringLiteral("La Tranquera");
        const QString rodeos = datos_.filePath(QStringLiteral("rodeos.pdf"));
        // Set before the click, because the preview opens and prints while the click is being
        // handled.
        test::imprimirVistaPreviaEn(rodeos);
        QTest::mouseClick(w.CmdImprimir, Qt::LeftButton);
        // simplified() turns line breaks and runs of spaces into single spaces, so a title of
        // several words is found however the page lays it out.
        const QString lista = test::textoPdf(rodeos).simplified();
        for (const char* t :
             {"Listado de Corrales", "Rodeo 100", "Cabezas", "Forrax Pleniter", "La Tranquera"})
            QVERIFY2(lista.contains(QString::fromUtf8(t)), t);
        // Gives the words printed over one another; an empty list means each can be read.
        QCOMPARE(test::palabrasEncimadas(test::palabrasPdf(rodeos)), QStringList());

        elegirRodeo(w, "10");
        QTest::mouseClick(w.PushButton1, Qt::LeftButton);
        // Expands the trips so that the unloads print too: "100,00 %" and "Rodeo 10" are looked
        // for below.
        QTest::mouseClick(w.ChExpa, Qt::LeftButton);
        const QString viajes = datos_.filePath(QStringLiteral("viajes.pdf"));
        test::imprimirVistaPreviaEn(viajes);
        QTest::mouseClick(w.CmdImp, Qt::LeftButton);
        const QString texto = test::textoPdf(viajes).simplified();
        for (const char* t : {"Listado de Viajes", "08:00", "Recria", "Mañana", "100,00 %", "Rodeo 10", "800",
                              "Forrax Pleniter", "La Tranquera"})
            QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
        QCOMPARE(test::palabrasEncimadas(test::palabrasPdf(viajes)), QStringList());
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Each list editor opens on its button under a title in plain words; when it closes the
    // window lists what it holds now.
    void losEditoresDeListas()
    {
        test::ScriptedDialogs dialogs;
        FrmRodeos& w = *w_;
        QTest::mouseClick(w.cmdagregar, Qt::LeftButton);
        elegir(w.CmbAct, QStringLiteral("Tambo"));
        // The rows are stored behind the window's back. Its lists still lack them, so they can
        // appear only if closing an editor makes the window read the table again.
        c().execute(QStringLiteral("INSERT INTO categorias_hacienda (id_cat, categoria) VALUES (2, 'Toros')"));
        c().execute(QStringLiteral("INSERT INTO actividad (id, descripcion) VALUES (3, 'Engorde')"));
        // "Sur" belongs to activity 1 like "Norte", to go with the "Tambo" chosen above.
        c().execute(QStringLiteral("INSERT INTO corral (id_corral, descripcion, id_actividad) VALUES (2, 'Sur', 1)"));
        c().execute(QStringLiteral("INSERT INTO escenarios (id, descripcion) VALUES (2, 'Seca')"));
        c().execute(QStringLiteral("INSERT INTO turnos (descripcion) VALUES ('Tarde')"));
        // Each listado reads the combo or column when it is called, so the same question can be
        // asked before and after the editor.
        const struct {
            QPushButton* boton;
            const char* editor;
            std::function<bool()> listado;
        } casos[] = {
            {w.CmdCat, "forrax::herds::FrmCategorias: Agregar Categorias de Hacienda",
             [&] { return w.CmbCat->findText(QStringLiteral("Toros")) >= 0; }},
            {w.CmdAct, "forrax::herds::FrmAgregar: Agregar actividad", [&] { return w.CmbAct->findText(QStringLiteral("Engorde")) >= 0; }},
            {w.CmdCorral, "forrax::herds::FrmCorrales: Agregar Corral",
             [&] { return w.CmbCorral->findText(QStringLiteral("Sur")) >= 0; }},
            {w.cmdEsce, "forrax::herds::FrmAgregar: Agregar escenarios",
             [&] {
                 return opciones(w.ReportA->column(herds::col_lecturas::Escenario)).contains(QStringLiteral("Seca"));
             }},
            {w.cMDtURNOS, "forrax::herds::FrmAgregar: Agregar turnos",
             [&] { return opciones(w.ReportDist->column(dist::Turno)).contains(QStringLiteral("Tarde")); }},
        };
        for (const auto& caso : casos) {
            // Proves that the value was missing before; without this the check after closing would
            // pass with no refresh at all.
            QVERIFY2(!caso.listado(), caso.editor);
            QCOMPARE(editorAbierto(caso.boton), QString::fromLatin1(caso.editor));
            QVERIFY2(caso.listado(), caso.editor);
        }
    }

    // With the company's option on, changing a row's ration rewrites the readings of its
    // scenario from the rations once the grid has settled; without it only the kilograms follow.
    void laLecturaSigueALasRaciones_data()
    {
        QTest::addColumn<bool>("actualiza");
        QTest::addColumn<QString>("kgcab");
        QTest::addColumn<QString>("kg");
        // 40 heads × 8 kg / 0.5 = 640 kg once the reading follows the ration. With the reading
        // kept, 40 × 10 / 0.5 = 800 kg.
        QTest::newRow("updating readings") << true << "8,00"
                                           << "640";
        QTest::newRow("keeping readings") << false << "10,00"
                                          << "800";
    }
    void laLecturaSigueALasRaciones()
    {
        QFETCH(bool, actualiza);
        test::ScriptedDialogs dialogs;
        FrmRodeos& w = *w_;
        core::globales().empresa.Actualizar_Lectura_Dieta = actualiza;
        test::Granja g(c());
        const qint64 maiz =
            c().scalar(QStringLiteral("SELECT id FROM alimentos WHERE descripcion = 'Maiz'")).toLongLong();
        // 8 kg of dry matter in 16 kg as fed, again 50 %, so a change in the kilograms can come
        // only from the reading.
        g.racion({.descripcion = QStringLiteral("Engorde"),
                  .lineas = {{.alimento = maiz, .cantidad = 8, .porc = 100, .ctc = 16, .ptc = 100}}});
        elegirRodeo(w, "10");
        QTest::mouseClick(w.CmdModificar, Qt::LeftButton);
        QVERIFY(escribir(*w.ReportDist, registro(*w.ReportDist, 0), dist::Receta, QStringLiteral("Engorde")));
        // Checked first so that the wait below means something: a timer that had not started would
        // pass as one that had finished.
        QVERIFY(w.T1->isActive());
        QTRY_VERIFY(!w.T1->isActive());
        QTEST(texto(*w.ReportA, 0, herds::col_lecturas::KgCab), "kgcab");
        // The reading's percentage is 100, so the final equals the reading and shares its expected
        // value.
        QTEST(texto(*w.ReportA, 0, herds::col_lecturas::Final), "kgcab");
        // 40 heads × the reading's kilograms in a ration of 50 % dry matter.
        QTEST(texto(*w.ReportDist, registro(*w.ReportDist, 0), dist::Kg), "kg");
        // The globals outlive this test, so the option is put back for those that follow.
        core::globales().empresa.Actualizar_Lectura_Dieta = false;
    }

    // After "Modificar" and "Grabar" the window shows the herd as stored, each row with the
    // trip it was saved to, ready to be modified again: a second save keeps the trips with
    // their operators and leftovers.
    void grabarDosVecesConservaLosViajes()
    {
        test::ScriptedDialogs dialogs;
        FrmRodeos& w = *w_;
        // Leaves the user inserted next as the one operator, so that the saved trip can be
        // expected to have exactly one.
        c().execute(QStringLiteral("UPDATE usuario SET operario = 0"));
        c().execute(QStringLiteral("INSERT INTO usuario (id_tipo_usuario, apellido, nombre, nick, operario) VALUES "
                                   "(1, 'A', 'A', 'a', -1)"));
        elegirRodeo(w, "10");
        QTest::mouseClick(w.CmdModificar, Qt::LeftButton);
        ui::ReportGrid& d = *w.ReportDist;
        test::clicEnBoton(d, registro(d, 0), dist::Insertar);
        QCOMPARE(d.records().count(), 2);
        // The new row takes 40 % and the first drops to 60 %, so the herd's ration still adds up
        // to 100 %.
        llenarDistribucion(w, 1, QStringLiteral("1000"), QStringLiteral("Normal"), QStringLiteral("40"));
        QVERIFY(escribir(d, registro(d, 0), dist::Porc, QStringLiteral("60")));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Desea modificar el Rodeo actual"));
        // The 40 % unload is the only one of the herd below 50, which tells the new trip from the
        // seeded one.
        const qint64 nuevo =
            c().scalar(QStringLiteral("SELECT id_via FROM viajes_descarga WHERE id_corral = '10' AND porc < 50"))
                .toLongLong();
        QVERIFY(nuevo != 0);
        QCOMPARE(botones(w), QStringLiteral("EE-EEEE"));
        QStringList viajes;
        for (int i = 0; i < d.records().count(); ++i)
            viajes << d.records().at(i)->item(dist::IdVia)->text();
        // After the save the rows must carry the ids of their trips. A row without its id could
        // not be matched to its trip by the next save.
        QVERIFY2(viajes.contains(QString::number(nuevo)), qPrintable(viajes.join(QLatin1Char(' '))));

        // A leftover is tied to the trip by its id, so it shows whether the second save keeps the
        // trip or replaces it with another.
        c().execute(QStringLiteral("INSERT INTO viajes_sobrantes (id_viaje, id_sob, porc) VALUES (?, 99, 10)"), {nuevo});
        QTest::mouseClick(w.CmdModificar, Qt::LeftButton);
        QCOMPARE(w.Modo, FrmRodeos::kModificar);
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        // Two trips as before, and the checks below find the unload, the leftover and the operator
        // under the same id.
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM viajes")).toInt(), 2);
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM viajes_descarga WHERE id_via = ? AND id_corral = '10'"),
                            {nuevo}).toInt(), 1);
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM viajes_sobrantes WHERE id_viaje = ?"), {nuevo}).toInt(), 1);
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM viajes_operarios WHERE id_viaje = ?"), {nuevo}).toInt(), 1);
    }

    // The readings grid adds and removes scenarios by its row buttons and takes a final
    // typed; the distribution groups each scenario's rows. A "." typed is the decimal point.
    void lecturaDeUnSegundoEscenario()
    {
        test::ScriptedDialogs dialogs;
        FrmRodeos& w = *w_;
        namespace lec = herds::col_lecturas;
        c().execute(QStringLiteral("INSERT INTO escenarios (id, descripcion) VALUES (2, 'Seca')"));
        elegirRodeo(w, "10");
        QTest::mouseClick(w.CmdModificar, Qt::LeftButton);
        ui::ReportGrid& a = *w.ReportA;
        QCOMPARE(a.column(lec::Escenario)->footerText(), QStringLiteral("Sumatorias"));
        // Two rows are inserted and the third is removed again, which tries both row buttons and
        // leaves two readings.
        test::clicEnBoton(a, 0, lec::Insertar);
        test::clicEnBoton(a, 1, lec::Insertar);
        QCOMPARE(a.records().count(), 3);
        // The button that removes a reading sits in the IdEscenario column.
        test::clicEnBoton(a, 2, lec::IdEscenario);
        QCOMPARE(a.records().count(), 2);
        QVERIFY(escribir(a, 1, lec::Escenario, QStringLiteral("Seca")));
        QVERIFY(escribir(a, 1, lec::KgCab, QStringLiteral("12.5")));
        QCOMPARE(texto(a, 1, lec::Lectura), QStringLiteral("100,00"));
        QCOMPARE(texto(a, 1, lec::Final), QStringLiteral("12,50"));
        // Typing the final works backwards: the reading stays at 12,50 and the percentage becomes
        // 6.25 / 12.5 = 50 %.
        QVERIFY(escribir(a, 1, lec::Final, QStringLiteral("6.25")));
        QCOMPARE(texto(a, 1, lec::KgCab), QStringLiteral("12,50"));
        QCOMPARE(texto(a, 1, lec::Lectura), QStringLiteral("50,00"));

        ui::ReportGrid& d = *w.ReportDist;
        test::clicEnBoton(d, registro(d, 0), dist::Insertar);
        llenarDistribucion(w, 1, QStringLiteral("1000"), QStringLiteral("Seca"), QStringLiteral("33.333"));
        // The share is rounded to two decimals, and that rounded value is both used for the
        // kilograms and stored.
        QCOMPARE(texto(d, registro(d, 1), dist::Porc), QStringLiteral("33,33"));
        // 40 heads × 6.25 kg of dry matter × 33.33 % in a ration of 50 % dry matter.
        QCOMPARE(texto(d, registro(d, 1), dist::Kg), QStringLiteral("167"));
        QStringList grupos;
        for (int i = 0; i < d.rowCount(); ++i)
            if (!d.row(i)->record())
                grupos << QString::number(i);
        // A group row stands before each scenario's one record: rows 0 and 2 are groups, 1 and 3
        // are records.
        QCOMPARE(grupos, (QStringList{"0", "2"}));
        QCOMPARE(d.summaryRecords().count(), 2);

        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        const db::Recordset l = c().query(QStringLiteral(
            "SELECT escenario, kgcab, porc FROM lectura_comederos WHERE id_cor = '10' ORDER BY escenario"));
        QCOMPARE(l.RecordCount(), 2);
        // Row 1 is "Seca", the second scenario in the query's order; its columns 1 and 2 are kgcab
        // and porc.
        QCOMPARE(db::comoNumero(l.at(1, 1)), 12.5);
        QCOMPARE(db::comoNumero(l.at(1, 2)), 50.0);
        QCOMPARE(c().scalar(QStringLiteral("SELECT d.porc FROM viajes_descarga d INNER JOIN viajes v ON v.id = d.id_via "
                                           "WHERE d.id_corral = '10' AND v.escenario = 2"))
                     .toDouble(),
                 33.33);
    }

    // A row that would not be written (a scenario the herd has no reading for brings 0 kg)
    // stops the save with a message: nothing is written and no success is told.
    void unaFilaQueNoSeGuardariaDetieneElGuardado()
    {
        test::ScriptedDialogs dialogs;
        FrmRodeos& w = *w_;
        // Confirmations are on here, so a message of success would show up as a second dialog.
        core::globales().empresa.Mostrar_Confirmacion = QStringLiteral("Si");
        c().execute(QStringLiteral("INSERT INTO escenarios (id, descripcion) VALUES (2, 'Seca')"));
        elegirRodeo(w, "10");
        QTest::mouseClick(w.CmdModificar, Qt::LeftButton);
        w.TxtDes->setText(QStringLiteral("Lecheras"));
        ui::ReportGrid& d = *w.ReportDist;
        test::clicEnBoton(d, registro(d, 0), dist::Insertar);
        llenarDistribucion(w, 1, QStringLiteral("1000"), QStringLiteral("Seca"), QStringLiteral("50"));
        // Herd 10 has a reading for "Normal" alone, so the row for "Seca" comes to 0 kg whatever
        // its share.
        QCOMPARE(texto(d, registro(d, 1), dist::Kg), QStringLiteral("0"));
        // The refusal comes before the question, so this answer goes unused; were the question
        // asked, the save would go ahead and the checks below would fail.
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.lastText(), QStringLiteral("La distribucion de alimentos de las 10:00 da 0 Kg Totales (revise "
                                                    "las cabezas y la lectura de comederos de su escenario), no se "
                                                    "guardaran los cambios"));
        // The new description is not stored either: one bad row holds back the whole record, not
        // just its trip.
        QCOMPARE(c().scalar(QStringLiteral("SELECT descripcion FROM rodeos WHERE id = '10'")).toString(),
                 QStringLiteral("Rodeo 10"));
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM viajes")).toInt(), 1);
        QCOMPARE(w.Modo, FrmRodeos::kModificar);
    }

    // Heads or a priority typed for a herd deleted meanwhile are told, not shown as saved; a
    // priority out of 1 to 32767 and heads with a fraction are refused with their message,
    // in the list and in the record.
    void unRodeoBorradoYValoresFueraDeRango()
    {
        test::ScriptedDialogs dialogs;
        FrmRodeos& w = *w_;
        // Deleted directly in the table, so the list still shows the herd and lets its cells be
        // edited.
        c().execute(QStringLiteral("DELETE FROM rodeos WHERE id = '2'"));
        for (const int columna : {rod::Cabezas, rod::Prioridad}) {
            escribir(*w.Report, filaDeRodeo(w, "2"), columna, QStringLiteral("5"));
            QCOMPARE(dialogs.lastText(), QString::fromUtf8(herds::kRodeoNoEncontrado));
        }
        // The cells go back to the stored values the list was loaded with instead of keeping the
        // 5.
        QCOMPARE(texto(*w.Report, filaDeRodeo(w, "2"), rod::Cabezas), QStringLiteral("30"));
        QCOMPARE(texto(*w.Report, filaDeRodeo(w, "2"), rod::Prioridad), QStringLiteral("1"));

        escribir(*w.Report, filaDeRodeo(w, "10"), rod::Prioridad, QStringLiteral("0"));
        QCOMPARE(dialogs.lastText(), QString::fromUtf8(herds::kPrioridadFueraDeRango));
        // The point typed is the decimal one, so this is one and a half heads and not the 1500
        // that the list would display the same way.
        escribir(*w.Report, filaDeRodeo(w, "10"), rod::Cabezas, QStringLiteral("1.500"));
        QCOMPARE(dialogs.lastText(), QString::fromUtf8(herds::kCabezasFueraDeRango));
        QCOMPARE(c().scalar(QStringLiteral("SELECT cabezas FROM rodeos WHERE id = '10'")).toInt(), 40);
        QCOMPARE(c().scalar(QStringLiteral("SELECT prioridad FROM rodeos WHERE id = '10'")).toInt(), 1);

        // A priority of 0 stored before shows as it is, and the save says so instead of storing 1.
        c().execute(QStringLiteral("UPDATE rodeos SET prioridad = 0 WHERE id = '10'"));
        // Loads the list again, so that the window picks up the priority changed directly in the
        // table.
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        elegirRodeo(w, "10");
        // The box must be able to hold 0. If it raised the value to 1, the save would change the
        // priority without a word.
        QCOMPARE(w.txtProd->value(), 0);
        QTest::mouseClick(w.CmdModificar, Qt::LeftButton);
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QString::fromUtf8(herds::kPrioridadFueraDeRango));
        // The refused save leaves the 0 as it was, neither corrected nor replaced.
        QCOMPARE(c().scalar(QStringLiteral("SELECT prioridad FROM rodeos WHERE id = '10'")).toInt(), 0);
    }

private:
    // One temporary folder for the whole run: it holds the programs that init() opens and the
    // printed PDFs, and is deleted with the test object.
    QTemporaryDir datos_;
    // Held by pointer so that init() can build a new window for each test and cleanup() can
    // destroy it at a set moment.
    std::unique_ptr<FrmRodeos> w_;
    // The id of the seeded ration "Recria", set again by init() and used to add trips and to check
    // those saved.
    qint64 recria_ = 0;
};

// The test class is declared in this source, so its moc output has to be included here, after the
// class.
QTEST_MAIN(TestFrmRodeos)
#include "tst_frmrodeos.moc"
