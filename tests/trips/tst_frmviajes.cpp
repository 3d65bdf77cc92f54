/*
 * Drives the trip planner window as a user would, with clicks, typed cells and scripted answers to
 * its dialogs, and checks both what its grids show and what reaches the database. Before each test
 * a new program is opened with a small farm whose numbers the expected kilograms come from, and
 * the form is loaded over it. The usual path goes from ticking a ration and herds in the editor,
 * through the list of trips waiting to be saved, to the saved trips and the remaining shares. An
 * answer has to be queued before the click that raises its dialog. The last tests print the trip
 * sheets to PDF and read the text back.
 */
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "core/Formato.h"
#include "core/Globales.h"
#include "herds/FrmAgregar.h"
#include "herds/FrmRodeos.h"
#include "herds/FrmSobrantes.h"
#include "rations/FrmRecetas.h"
#include "shell/ComandosViajes.h"
#include "shell/frmCrearUsuario.h"
#include "platform/db/Conexion.h"
#include "platform/ui/grid/ReportGrid.h"
#include "support/EdicionGrilla.h"
#include "support/Granja.h"
#include "support/Pdf.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"
#include "trips/ComponerViaje.h"
#include "trips/FrmViajes.h"
#include "trips/GrillaViajes.h"

using namespace forrax;
using trips::FrmViajes;
namespace rod = trips::col_rodeos;
namespace gua = trips::col_guardados;

namespace {

// The id of the scenario that init inserts with its readings, and the value by which the tests
// find it in the scenario box.
constexpr qint64 kVerano = 7;

// Adds a user marked as operator, so it is listed in the editor's operators. The surname is what
// tells them apart, since the first name is fixed.
void operario(const QString& apellido)
{
    db::NuevaFila u = core::conexion().newRow(QStringLiteral("usuario"));
    u.set(QStringLiteral("apellido"), apellido);
    u.set(QStringLiteral("nombre"), QStringLiteral("Juan"));
    u.set(QStringLiteral("operario"), -1);
    u.insert();
}

int filas(const QString& tabla)
{
    // A table name cannot be bound as a value, so it is joined to the text. Callers pass literals.
    return core::conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt();
}

// The trip rows of the saved-trip grid, top to bottom: "ration kilograms".
QStringList viajes(const FrmViajes& w)
{
    QStringList l;
    for (int i = 0; i < w.Report->rowCount(); ++i) {
        const ui::Registro* r = w.Report->row(i)->record();
        // Rows without a record and the detail rows under a trip are passed over, so the list
        // holds just the trips even when the grid is grouped.
        if (r && !r->parent())
            l << r->item(gua::Receta)->text() + QLatin1Char(' ') + r->item(gua::Kg)->text();
    }
    return l;
}

// The remaining shares: "herd name scenario percent".
QStringList restantes(const FrmViajes& w)
{
    // Goes through the records and not the visible rows, so the result does not depend on what is
    // expanded or scrolled.
    QStringList l;
    for (int i = 0; i < w.ReportF->records().count(); ++i) {
        const ui::Registro* r = w.ReportF->records().at(i);
        l << QStringList{r->item(0)->text(), r->item(1)->text(), r->item(2)->text(), r->item(3)->text()}.join(QLatin1Char(' '));
    }
    return l;
}

// Clicks a button of the planner that opens a window over it; `mientras` runs while the
// window is open, as what the user does there, and the window is closed. Gives the class
// of the window that opened, empty when none did.
QString abrirDesde(QPushButton* boton, const std::function<void(QDialog&)>& mientras)
{
    QString abierta;
    // The window opened by the click is modal and the click does not return until it closes. The
    // timer is therefore set beforehand, and it fires inside the event loop of that window.
    QTimer::singleShot(0, [&abierta, mientras] {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!w)
            return;
        abierta = QString::fromLatin1(w->metaObject()->className());
        mientras(*w);
        // Closing the window ends its loop and lets the click below return, after which the
        // planner refreshes its lists.
        w->close();
    });
    QTest::mouseClick(boton, Qt::LeftButton);
    // If the click opened nothing, the timer is still pending and refers to a local variable.
    // Running the events here makes it fire while that variable exists, and the empty name is
    // returned.
    QCoreApplication::processEvents();
    return abierta;
}

QStringList tildados(const ui::ReportGrid& grilla, int itemTexto)
{
    QStringList l;
    for (int i = 0; i < grilla.records().count(); ++i) {
        const ui::Registro* r = grilla.records().at(i);
        // The check box of these lists is in the first cell. The text gives the name in the second
        // cell followed by the column asked for.
        if (r->item(0)->isChecked())
            l << r->item(1)->text() + QLatin1Char(' ') + r->item(itemTexto)->text();
    }
    return l;
}

// The detail rows of a section of a trip waiting to be saved, each its cells that are
// not empty.
QStringList seccion(const FrmViajes& w, int viaje, const QString& nombre)
{
    QStringList l;
    QString actual;
    // The children of a trip are one flat list in which a title row opens each section, and the
    // rows after it belong to that section until the next title.
    ui::ListaRegistros& hijos = w.ReportV->records().at(viaje)->children();
    for (int i = 0; i < hijos.count(); ++i) {
        const ui::Registro* r = hijos.at(i);
        const QString titulo = r->item(1)->text();
        if (QStringList{"ALIMENTOS", "SOBRANTES", "RODEOS", "OPERARIOS"}.contains(titulo)) {
            actual = titulo;
            continue;
        }
        if (actual != nombre)
            continue;
        QStringList celdas;
        // Sections fill different columns, so empty cells are dropped to give a short text such as
        // "2 Vaquillonas 50,00 800 2".
        for (int j = 0; j < r->itemCount(); ++j)
            if (!r->item(j)->text().isEmpty())
                celdas << r->item(j)->text();
        l << celdas.join(QLatin1Char(' '));
    }
    return l;
}

// The saved unloads, "trip herd share", by trip and herd.
QStringList descargas()
{
    QStringList l;
    // The explicit order makes the result comparable as a list, since a query without one promises
    // no order.
    const db::Recordset rs = core::conexion().query(
        QStringLiteral("SELECT id_via, id_corral, porc FROM viajes_descarga ORDER BY id_via, id_corral"));
    for (int i = 0; i < rs.RecordCount(); ++i)
        l << QStringLiteral("%1 %2 %3").arg(rs.at(i, 0).toString(), rs.at(i, 1).toString()).arg(db::comoNumero(rs.at(i, 2)));
    return l;
}

QVariant unaCelda(const QString& sql, const QVariantList& valores = {})
{
    return core::conexion().scalar(sql, valores);
}

// Clicks a saved trip's row on its shift, as a user chooses it.
void clicEnViaje(FrmViajes& w, int fila)
{
    // Pending layout work has to run first, or the rectangle of the cell could be that of an
    // earlier listing and the click would land on another row.
    QApplication::processEvents();
    QTreeView* v = w.Report->vistaFilas();
    const QModelIndex celda = v->model()->index(fila, w.Report->column(gua::Turno)->index());
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(celda).center());
}

void elegirViaje(FrmViajes& w, int viaje)
{
    // The old selection is cleared so that a single row is chosen. Click() is then called
    // directly, because selecting from code is not a mouse click.
    w.Report->clearSelection();
    w.Report->row(viaje)->setSelected(true);
    w.Click();
}

}  // namespace

class TestFrmViajes : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and before each row of a table. The data has to be in place before
    // Form_Load, which fills the lists from it.
    void init()
    {
        test::abrirProgramaNuevo(datos_.path());
        test::Granja g(core::conexion());
        const qint64 maiz = g.alimento({.descripcion = QStringLiteral("Maiz"), .ms = 0.5});
        // 5 kg of dry matter in 10 kg as fed make a ration of 50 % dry matter, the divisor in the
        // kilograms expected below.
        engorde_ = g.racion({.descripcion = QStringLiteral("Engorde"), .lineas = {{.alimento = maiz, .cantidad = 5, .ctc = 10}}});
        // With the readings below, the steers take 120 x 10.5 x 110 / 100 = 1386 kg of dry matter
        // and the heifers 80 x 10 = 800. At a share of 50 % over a ration of 50 % dry matter, the
        // kilograms to load equal those figures.
        g.rodeo({.id = QStringLiteral("1"), .descripcion = QStringLiteral("Novillos"), .cabezas = 120});
        g.rodeo({.id = QStringLiteral("2"), .descripcion = QStringLiteral("Vaquillonas"), .cabezas = 80, .prioridad = 2});
        db::Conexion& c = core::conexion();
        c.execute(QStringLiteral("INSERT INTO escenarios (id, descripcion) VALUES (?, 'Verano')"), {kVerano});
        c.execute(QStringLiteral("INSERT INTO turnos (descripcion) VALUES ('Mañana')"));
        c.execute(QStringLiteral("INSERT INTO lectura_comederos (id_cor, escenario, kgcab, porc) VALUES ('1', ?, 10.5, 110)"), {kVerano});
        c.execute(QStringLiteral("INSERT INTO lectura_comederos (id_cor, escenario, kgcab, porc) VALUES ('2', ?, 10, 100)"), {kVerano});
        operario(QStringLiteral("Perez"));
        w_ = std::make_unique<FrmViajes>();
        w_->resize(1300, 750);  // the editor's lists in sight without scrolling, as the cell clicks need
        w_->show();
        // The simulated clicks and keys need an active window, so the test stops here if the form
        // does not become one.
        QVERIFY(QTest::qWaitForWindowActive(w_.get()));
        w_->Form_Load();
    }
    void cleanup()
    {
        // The form goes first, so nothing of it is alive when the connection it works with is
        // closed.
        w_.reset();
        core::globales().conexion.close();
    }

    // A trip composed from a ration and a herd whose kilograms are typed, saved, and
    // listed as it would be prescribed today.
    void componerGuardarYListar()
    {
        test::ScriptedDialogs dialogs;
        FrmViajes& w = *w_;
        QCOMPARE(w.CmbDieta->placeholderText(), QStringLiteral("No Existen Recetas Cargadas"));
        QTest::mouseClick(w.cmdagregar, Qt::LeftButton);
        QVERIFY(w.FrViajes->isVisible());
        w.CmbEscenario->setCurrentIndex(w.CmbEscenario->findData(kVerano));
        // The reading of 10.5 kg per head at its 110 % gives 11,55. It appears once the scenario
        // is chosen, since readings belong to a scenario.
        QCOMPARE(w.ReportC->row(0)->record()->item(rod::KgCab)->text(), QStringLiteral("11,55"));

        // nothing ticked: refused with the reason
        QTest::mouseClick(w.CmdInsert, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), trips::kMensajeSinReceta);
        QCOMPARE(w.ReportV->records().count(), 0);

        test::clicEnCasilla(*w.ReportR, 0, trips::col_recetas::Id);
        // Ticking a herd without a share asks for one, so the answer is queued before the click.
        dialogs.queueText(QStringLiteral("50"));
        test::clicEnCasilla(*w.ReportC, 0, rod::Id);
        QCOMPARE(w.ReportC->row(0)->record()->item(rod::Porc)->text(), QStringLiteral("50,00"));
        QCOMPARE(w.TxTtot->text(), QStringLiteral("1.386"));  // 1386 kg of dry matter x 50 % / 50 % dry matter

        // kilograms typed turn back into the share
        QVERIFY(test::escribirEnCelda(*w.ReportC, w.ReportC->row(0), w.ReportC->column(rod::Kg), QStringLiteral("693")));
        QCOMPARE(w.ReportC->row(0)->record()->item(rod::Porc)->text(), QStringLiteral("25,00"));
        QCOMPARE(w.TxTtot->text(), QStringLiteral("693"));

        // The editor keeps its contents after an insertion, so a second click adds an equal trip.
        QTest::mouseClick(w.CmdInsert, Qt::LeftButton);
        QTest::mouseClick(w.CmdInsert, Qt::LeftButton);
        QCOMPARE(w.ReportV->records().count(), 2);
        QCOMPARE(restantes(w), QStringList{QStringLiteral("1 Novillos Verano 50,00")});  // two trips waiting at 25 %
        // Takes one of the two equal trips out of the waiting list, so a single trip is saved
        // below.
        test::clicEnBoton(*w.ReportV, 1, trips::col_espera::Quitar);
        QCOMPARE(w.ReportV->records().count(), 1);

        // Saving asks for confirmation, and this is the answer.
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Desea Agregar los viajes ingresados"));
        QVERIFY(!w.FrViajes->isVisible());
        QCOMPARE(filas(QStringLiteral("viajes")), 1);
        QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT porc FROM viajes_descarga")).toDouble(), 25.0);
        QCOMPARE(filas(QStringLiteral("viajes_operarios")), 1);
        QCOMPARE(viajes(w), QStringList{QStringLiteral("Engorde 693")});
        // The footer under the id column holds the number of trips listed.
        QCOMPARE(w.Report->column(gua::Id)->footerText(), QStringLiteral("1"));
        // The saved trip takes 25 % of the herd and nothing is waiting any more, so 75 % remains.
        QCOMPARE(restantes(w), QStringList{QStringLiteral("1 Novillos Verano 75,00")});

        // the herd gets more heads: the list shows the trip as it would be loaded today
        core::conexion().execute(QStringLiteral("UPDATE rodeos SET cabezas = 240 WHERE id = '1'"));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        // 240 x 11.55 x 25 / 50 = 1386 kg. The share is what was saved, and the kilograms are
        // worked out from the present heads.
        QCOMPARE(viajes(w), QStringList{QStringLiteral("Engorde 1.386")});
    }

    // Each list of the trip editor has its editor, the farm's own window shown over the
    // planner. What it changed shows at once, and what was ticked and typed stays, the
    // kilograms worked out again from the new heads.
    void editoresDeLasListas()
    {
        test::ScriptedDialogs dialogs;
        // Has to run before a list button is clicked, since the planner's buttons open windows
        // that belong to other parts of the program.
        shell::llenarEditoresViajes();
        FrmViajes& w = *w_;
        db::Conexion& c = core::conexion();
        QTest::mouseClick(w.cmdagregar, Qt::LeftButton);
        w.CmbEscenario->setCurrentIndex(w.CmbEscenario->findData(kVerano));
        w.CmbTurno->setCurrentIndex(w.CmbTurno->findText(QStringLiteral("Mañana")));
        test::clicEnCasilla(*w.ReportR, 0, trips::col_recetas::Id);
        dialogs.queueText(QStringLiteral("50"));
        test::clicEnCasilla(*w.ReportC, 0, rod::Id);
        dialogs.queueText(QStringLiteral("30"));
        test::clicEnCasilla(*w.ReportC, 1, rod::Id);
        QCOMPARE(w.TxTtot->text(), QStringLiteral("1.866"));  // 1386 x 50 / 50 + 800 x 30 / 50

        // saving a herd's distribution there can make trips: the saved trips are listed again
        test::Granja g(c);
        // The change is written straight to the database while the window is open. What is checked
        // is that the planner reads its lists again when the window closes, not how that window
        // saves.
        QCOMPARE(abrirDesde(w.CmdCor, [this, &g](QDialog&) {
                     core::conexion().execute(QStringLiteral("UPDATE rodeos SET cabezas = 240 WHERE id = '1'"));
                     g.viaje({.racion = engorde_, .descargas = {{QStringLiteral("1"), 50}}, .escenario = kVerano});
                 }),
                 QStringLiteral("forrax::herds::FrmRodeos"));
        // The herds were read again, yet their ticks and shares are still there. The new heads
        // give 2772 x 50 / 50 + 800 x 30 / 50 = 3252 kg.
        QCOMPARE(tildados(*w.ReportC, rod::Porc), (QStringList{"Novillos 50,00", "Vaquillonas 30,00"}));
        QCOMPARE(w.TxTtot->text(), QStringLiteral("3.252"));
        // The trip added while the window was open is listed too, with 2772 x 50 / 50 = 2772 kg.
        QCOMPARE(viajes(w), QStringList{QStringLiteral("Engorde 2.772")});

        QCOMPARE(abrirDesde(w.CmdRecetas, [&g](QDialog&) { g.racion({.descripcion = QStringLiteral("Recria")}); }),
                 QStringLiteral("forrax::rations::FrmRecetas"));
        QCOMPARE(w.ReportR->records().count(), 2);
        // The name appears twice because the column asked for is the same name column that
        // tildados already puts first.
        QCOMPARE(tildados(*w.ReportR, 1), QStringList{"Engorde Engorde"});
        QCOMPARE(w.TxTtot->text(), QStringLiteral("3.252"));

        QCOMPARE(abrirDesde(w.CmdSobrantes, [&g](QDialog&) {
                     g.alimento({.descripcion = QStringLiteral("Sobrante"), .clase = test::Granja::Clase::Sobrante});
                 }),
                 QStringLiteral("forrax::herds::FrmSobrantes"));
        // The farm made by init has no leftover, so the one in the list is the one just added.
        QCOMPARE(w.ReportSB->records().count(), 1);

        QString titulo;
        QCOMPARE(abrirDesde(w.CmdTur, [&titulo](QDialog& d) {
                     titulo = d.windowTitle();
                     core::conexion().execute(QStringLiteral("INSERT INTO turnos (descripcion) VALUES ('Noche')"));
                 }),
                 QStringLiteral("forrax::herds::FrmAgregar"));
        // Shifts and scenarios are edited with the same window class, so the title is what shows
        // that the right list was opened.
        QCOMPARE(titulo, QStringLiteral("Agregar turnos"));
        QVERIFY(w.CmbTurno->findText(QStringLiteral("Noche")) >= 0);
        // The box was filled again to include the new shift, and the one chosen before must still
        // be the current one.
        QCOMPARE(w.CmbTurno->currentText(), QStringLiteral("Mañana"));

        QCOMPARE(abrirDesde(w.CmdES, [&titulo](QDialog& d) {
                     titulo = d.windowTitle();
                     core::conexion().execute(QStringLiteral("UPDATE escenarios SET descripcion = 'Verano seco' WHERE id = 7"));
                 }),
                 QStringLiteral("forrax::herds::FrmAgregar"));
        QCOMPARE(titulo, QStringLiteral("Agregar Escenarios"));
        // The scenario chosen was renamed, so its old text is gone from the box. It stays chosen
        // under its new name.
        QCOMPARE(w.CmbEscenario->currentText(), QStringLiteral("Verano seco"));

        QCOMPARE(abrirDesde(w.CmdOp, [](QDialog&) { operario(QStringLiteral("Gomez")); }),
                 QStringLiteral("forrax::shell::frmCrearUsuario"));
        QCOMPARE(w.ReportOP->records().count(), 2);
        // After all the lists have been read again, the first choices of the test are still whole.
        QCOMPARE(tildados(*w.ReportC, rod::Porc), (QStringList{"Novillos 50,00", "Vaquillonas 30,00"}));
        QVERIFY(!w.CmdVerPres->isEnabled());  // no history of sent prescriptions to show
    }

    // Grouped by a column, each group of saved trips tells how many they are and what
    // they carry; the grouping and its counts outlive a new listing.
    void viajesPorGrupo()
    {
        test::Granja g(core::conexion());
        // Three trips of 1386 kg each over two shifts, so one group has to add up more than one
        // trip.
        for (const char* turno : {"Mañana", "Tarde", "Mañana"})
            g.viaje({.racion = engorde_, .descargas = {{QStringLiteral("1"), 50}}, .fecha = QDate::currentDate(),
                     .turno = QString::fromUtf8(turno), .escenario = kVerano});
        FrmViajes& w = *w_;
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        test::agruparArrastrando(*w.Report, w.Report->column(gua::Turno));
        const auto grupos = [&w] {
            QStringList l;
            for (int i = 0; i < w.Report->rowCount(); ++i)
                if (w.Report->row(i)->isGroupRow())
                    l << w.Report->row(i)->groupCaption();
            return l;
        };
        // 2 x 1386 = 2772 for the morning. Each caption joins the column title, the value of the
        // group, the count of its trips and their kilograms.
        QCOMPARE(grupos(), (QStringList{"Turno: Mañana  2 viajes, 2.772 Kg", "Turno: Tarde  1 viajes, 1.386 Kg"}));
        QCOMPARE(viajes(w).size(), 3);

        core::conexion().execute(QStringLiteral("UPDATE rodeos SET cabezas = 240 WHERE id = '1'"));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        // Listing again builds new rows. The grouping has to be applied to them and the totals
        // worked out from the doubled heads.
        QCOMPARE(grupos(), (QStringList{"Turno: Mañana  2 viajes, 5.544 Kg", "Turno: Tarde  1 viajes, 2.772 Kg"}));

        // a group row chosen is no trip
        elegirViaje(w, 0);
        QCOMPARE(w.Viaje_Seleccionado, qint64(0));
        QVERIFY(!w.CmdModificar->isEnabled());
    }

    // The editor's rations: under a concentrate's line its components, the footers naming
    // what a line holds under the ration's captions; a concentrate with no component
    // shows as a plain feed.
    void recetasConConcentrados()
    {
        test::ScriptedDialogs dialogs;
        FrmViajes& w = *w_;
        test::Granja g(core::conexion());
        const qint64 sal = g.alimento({.descripcion = QStringLiteral("Sal"), .ms = 1});
        // The concentrate is made wholly of salt, while the next one has no components, to compare
        // how the two are shown.
        const qint64 nucleo = g.concentrado({.descripcion = QStringLiteral("Nucleo")}, {{sal, 100}});
        const qint64 vacio = g.concentrado({.descripcion = QStringLiteral("Vacio")}, {});
        g.racion({.descripcion = QStringLiteral("Terminacion"),
                  .lineas = {{.alimento = nucleo, .cantidad = 1, .ctc = 2}, {.alimento = vacio, .cantidad = 1, .ctc = 2}}});
        QTest::mouseClick(w.cmdagregar, Qt::LeftButton);

        QStringList pies;
        // MsReal is the last column looked at, and the first one has an empty footer.
        for (int i = 0; i <= trips::col_recetas::MsReal; ++i)
            pies << w.ReportR->column(i)->footerText();
        QCOMPARE(pies, (QStringList{"", "Alimento", "KG MS", "Kg TC", "MS"}));
        // The order matters: the lines of the ration become rows 2 and on only after it is
        // expanded, and the concentrate is one of them.
        w.ReportR->row(1)->setExpanded(true);  // Terminacion
        w.ReportR->row(2)->setExpanded(true);  // its concentrate
        QStringList filas;
        for (int i = 0; i < w.ReportR->rowCount(); ++i) {
            const ui::Registro* r = w.ReportR->row(i)->record();
            filas << QStringList{r->item(trips::col_recetas::Nombre)->text(), r->item(trips::col_recetas::KgMs)->text(),
                                 r->item(trips::col_recetas::Tipo)->text()}
                         .join(QLatin1Char(' '));
        }
        // Under a ration's name the second column holds its date, while in the lines it holds
        // kilograms of dry matter. Sal appears under Nucleo because that row was expanded, and
        // Vacio, without components, has the type of a plain feed.
        QCOMPARE(filas, (QStringList{"Engorde 01/01/2026 ", "Terminacion 01/01/2026 ", "Nucleo 1,00 Concentrado",
                                     "Sal 100,00 Alimento", "Vacio 1,00 Alimento"}));

        // the ration ticked loads at its dry matter: 2 kg in 4 kg as fed
        w.CmbEscenario->setCurrentIndex(w.CmbEscenario->findData(kVerano));
        test::clicEnCasilla(*w.ReportR, 1, trips::col_recetas::Id);
        // Two lines of 1 kg of dry matter in 2 kg as fed make 2 / 4 = 50 %, so the herd's total is
        // the same 1386 kg as with the other ration.
        QCOMPARE(w.ReportR->row(1)->record()->item(trips::col_recetas::MsReal)->text(), QStringLiteral("50,00"));
        dialogs.queueText(QStringLiteral("50"));
        test::clicEnCasilla(*w.ReportC, 0, rod::Id);
        QCOMPARE(w.TxTtot->text(), QStringLiteral("1.386"));
    }

    // A leftover ticked goes with the trip into "Viajes a registrar" and is saved with it;
    // a trip with no herd is a free one, of no kilograms.
    void insertarConSobranteYViajeLibre()
    {
        test::ScriptedDialogs dialogs;
        FrmViajes& w = *w_;
        // The leftover has to exist before the editor is opened, which is when its list is filled.
        const qint64 sobrante = test::Granja(core::conexion())
                                    .alimento({.descripcion = QStringLiteral("Sobrante"), .ms = 0.5,
                                               .clase = test::Granja::Clase::Sobrante});
        QTest::mouseClick(w.cmdagregar, Qt::LeftButton);
        w.CmbEscenario->setCurrentIndex(w.CmbEscenario->findData(kVerano));
        test::clicEnCasilla(*w.ReportR, 0, trips::col_recetas::Id);
        dialogs.queueText(QStringLiteral("50"));
        test::clicEnCasilla(*w.ReportC, 0, rod::Id);
        // Typing a share is enough to take the leftover into the trip, and no separate tick is
        // needed.
        QVERIFY(test::escribirEnCelda(*w.ReportSB, w.ReportSB->row(0), w.ReportSB->column(trips::col_sobrantes::Porc),
                                      QStringLiteral("10")));
        QTest::mouseClick(w.CmdInsert, Qt::LeftButton);
        QCOMPARE(w.ReportV->records().count(), 1);
        QCOMPARE(seccion(w, 0, QStringLiteral("SOBRANTES")), QStringList{QString::number(sobrante) + QStringLiteral(" Sobrante 10,00")});

        // A second click on the same box unticks the herd, and the total falls to 0. The ration
        // and the leftover stay chosen for the next trip.
        test::clicEnCasilla(*w.ReportC, 0, rod::Id);  // no herd now
        QCOMPARE(w.TxTtot->text(), QStringLiteral("0"));
        QTest::mouseClick(w.CmdInsert, Qt::LeftButton);
        QCOMPARE(w.ReportV->records().count(), 2);
        // A trip without herds is accepted into the waiting list, with 0 kg and an empty section
        // of herds.
        QCOMPARE(w.ReportV->records().at(1)->item(trips::col_espera::Kg)->text(), QStringLiteral("0"));
        QCOMPARE(seccion(w, 1, QStringLiteral("RODEOS")), QStringList{});

        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(filas(QStringLiteral("viajes")), 2);
        // Both trips carry the leftover, the free one included. The smallest share being 10 shows
        // that neither was saved with less.
        QCOMPARE(filas(QStringLiteral("viajes_sobrantes")), 2);
        QCOMPARE(db::comoNumero(unaCelda(QStringLiteral("SELECT MIN(porc) FROM viajes_sobrantes"))), 10.0);
        QCOMPARE(unaCelda(QStringLiteral("SELECT COUNT(*) FROM viajes WHERE libre <> 0")).toInt(), 1);
        // The single unload belongs to the first trip, since the free one has no herd.
        QCOMPARE(filas(QStringLiteral("viajes_descarga")), 1);
    }

    // "Grabar" saves the trip the editor opened, whatever trip is chosen in the list
    // meanwhile: "Modificar" changes it, "Reutilizar" adds its copy.
    void grabaElViajeAbierto_data()
    {
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QStringList>("descargas");  // "trip herd share", by trip and herd
        // Trip 1 goes from 50 to 40 % in place. In the next row it keeps its 50 % and the copy is
        // saved as trip 3 with the 40 %.
        QTest::newRow("Modificar") << QStringLiteral("Modificar") << QStringList{"1 1 40", "2 2 30"};
        QTest::newRow("Reutilizar") << QStringLiteral("Reutilizar") << QStringList{"1 1 50", "2 2 30", "3 1 40"};
    }
    void grabaElViajeAbierto()
    {
        QFETCH(QString, boton);
        test::ScriptedDialogs dialogs;
        test::Granja g(core::conexion());
        // The hours keep trip 1 in row 0 and trip 2 in row 1, which the clicks below count on.
        g.viaje({.id = 1, .racion = engorde_, .descargas = {{QStringLiteral("1"), 50}}, .hora = QTime(6, 0), .escenario = kVerano});
        g.viaje({.id = 2, .racion = engorde_, .descargas = {{QStringLiteral("2"), 30}}, .hora = QTime(7, 0), .escenario = kVerano});
        FrmViajes& w = *w_;
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        clicEnViaje(w, 0);
        QTest::mouseClick(boton == QLatin1String("Modificar") ? w.CmdModificar : w.CmdReut, Qt::LeftButton);
        QVERIFY(w.FrViajes->isVisible());
        // The copy brings the herd to 50 + 40 = 90 %, below the whole, so no question about an
        // excess comes before the confirmation that is queued.
        QVERIFY(test::escribirEnCelda(*w.ReportC, w.ReportC->row(0), w.ReportC->column(rod::Porc), QStringLiteral("40")));
        clicEnViaje(w, 1);  // another trip chosen while the editor is open
        // Confirms that the choice in the list did move to trip 2. Otherwise the result would not
        // tell the open trip from the chosen one.
        QCOMPARE(w.Viaje_Seleccionado, qint64(2));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QVERIFY(!w.FrViajes->isVisible());
        QTEST(descargas(), "descargas");
    }

    // An editor shown over the planner lists the saved trips again; the trip being
    // changed is still the one saved.
    void modificarTrasUnEditor()
    {
        test::ScriptedDialogs dialogs;
        shell::llenarEditoresViajes();
        test::Granja(core::conexion()).viaje({.id = 1, .racion = engorde_, .descargas = {{QStringLiteral("1"), 50}}, .escenario = kVerano});
        FrmViajes& w = *w_;
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        clicEnViaje(w, 0);
        QTest::mouseClick(w.CmdModificar, Qt::LeftButton);
        // Nothing is changed in the window. Opening and closing it is enough to make the planner
        // list its trips again.
        QCOMPARE(abrirDesde(w.CmdCor, [](QDialog&) {}), QStringLiteral("forrax::herds::FrmRodeos"));
        // The window that closed had taken the focus, and typing in a cell needs the planner
        // active again.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(test::escribirEnCelda(*w.ReportC, w.ReportC->row(0), w.ReportC->column(rod::Porc), QStringLiteral("40")));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        // Still one trip, so the change was saved over the trip opened and not added as another.
        QCOMPARE(filas(QStringLiteral("viajes")), 1);
        QCOMPARE(descargas(), QStringList{QStringLiteral("1 1 40")});
    }

    // A trip keeps each herd's own unloading order, when composed and when changed.
    void ordenDeDescarga()
    {
        test::ScriptedDialogs dialogs;
        FrmViajes& w = *w_;
        // With 5 against the 2 of the heifers, herd 1 moves to the second row of the editor's
        // list, which must be loaded after this change.
        core::conexion().execute(QStringLiteral("UPDATE rodeos SET prioridad = 5 WHERE id = '1'"));
        QTest::mouseClick(w.cmdagregar, Qt::LeftButton);
        w.CmbEscenario->setCurrentIndex(w.CmbEscenario->findData(kVerano));
        test::clicEnCasilla(*w.ReportR, 0, trips::col_recetas::Id);
        dialogs.queueText(QStringLiteral("50"));
        test::clicEnCasilla(*w.ReportC, 0, rod::Id);  // the heifers, first at their 2
        dialogs.queueText(QStringLiteral("30"));
        test::clicEnCasilla(*w.ReportC, 1, rod::Id);
        QTest::mouseClick(w.CmdInsert, Qt::LeftButton);
        // The last number is the unloading order, taken from the priority of the herd and not from
        // its position in the list. The steers get 1386 x 30 / 50 = 831.6 kg, shown as 832.
        QCOMPARE(seccion(w, 0, QStringLiteral("RODEOS")), (QStringList{"2 Vaquillonas 50,00 800 2", "1 Novillos 30,00 832 5"}));

        const auto ordenes = [] {
            QStringList l;
            const db::Recordset rs = core::conexion().query(QStringLiteral("SELECT id_corral, orden FROM viajes_descarga ORDER BY orden"));
            for (int i = 0; i < rs.RecordCount(); ++i)
                l << rs.at(i, 0).toString() + QLatin1Char(':') + rs.at(i, 1).toString();
            return l;
        };
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(ordenes(), (QStringList{"2:2", "1:5"}));

        // changed without touching the herds, the trip keeps its order
        clicEnViaje(w, 0);
        // The trip is opened and saved untouched, which would show any renumbering of the unloads
        // as 1 and 2.
        QTest::mouseClick(w.CmdModificar, Qt::LeftButton);
        QVERIFY(w.FrViajes->isVisible());
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(ordenes(), (QStringList{"2:2", "1:5"}));
    }

    // A share or kilograms typed in a cell take "." as the decimal point in any locale;
    // a share outside 0 to 100 is refused with its reason, a text that is no number with
    // the number boxes' message.
    void numerosTecleados_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("sobrante");  // the leftover's share, else the herd's
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("muestra");  // empty: refused
        QTest::addColumn<QString>("mensaje");  // why it was refused
        const QString rango = trips::kMensajePorcentajeFueraDeRango;
        const QString soloNumeros = QStringLiteral("Solo Puede Ingresar Numeros");
        // The same texts are typed under both locales and are accepted or refused alike. What
        // changes is the decimal sign with which the accepted ones are shown.
        for (const char* locale : {"es_AR", "C"}) {
            const QString l = QString::fromLatin1(locale);
            const bool coma = l == QLatin1String("es_AR");
            // A cell reads the point as a decimal sign here, while the share prompt refuses the
            // same text as a grouped 33333.
            QTest::addRow("%s herd 33.333", locale) << l << false << QStringLiteral("33.333") << (coma ? "33,33" : "33.33") << QString();
            QTest::addRow("%s herd 0.125", locale) << l << false << QStringLiteral("0.125") << (coma ? "0,13" : "0.13") << QString();
            QTest::addRow("%s herd 12,5", locale) << l << false << QStringLiteral("12,5") << (coma ? "12,50" : "12.50") << QString();
            QTest::addRow("%s herd 33333", locale) << l << false << QStringLiteral("33333") << QString() << rango;
            QTest::addRow("%s herd abc", locale) << l << false << QStringLiteral("abc") << QString() << soloNumeros;
            QTest::addRow("%s leftover 12.5", locale) << l << true << QStringLiteral("12.5") << (coma ? "12,50" : "12.50") << QString();
            QTest::addRow("%s leftover 150", locale) << l << true << QStringLiteral("150") << QString() << rango;
            QTest::addRow("%s leftover -1", locale) << l << true << QStringLiteral("-1") << QString() << rango;
            QTest::addRow("%s leftover abc", locale) << l << true << QStringLiteral("abc") << QString() << soloNumeros;
        }
    }
    void numerosTecleados()
    {
        QFETCH(QString, locale);
        QFETCH(bool, sobrante);
        QFETCH(QString, texto);
        QFETCH(QString, muestra);
        QFETCH(QString, mensaje);
        // The locale is set after init has built the form, so the cells have to follow the
        // program's current locale when they read and show a number.
        core::fijarLocalePrograma(QLocale(locale));
        test::ScriptedDialogs dialogs;
        FrmViajes& w = *w_;
        test::Granja(core::conexion()).alimento({.descripcion = QStringLiteral("Sobrante"), .clase = test::Granja::Clase::Sobrante});
        QTest::mouseClick(w.cmdagregar, Qt::LeftButton);
        w.CmbEscenario->setCurrentIndex(w.CmbEscenario->findData(kVerano));
        test::clicEnCasilla(*w.ReportR, 0, trips::col_recetas::Id);
        // Herds and leftovers go through the same steps, so one test body serves both grids with
        // their own share column.
        ui::ReportGrid& grilla = sobrante ? *w.ReportSB : *w.ReportC;
        const int columna = sobrante ? trips::col_sobrantes::Porc : rod::Porc;
        // Counted before typing, so that an accepted value can be checked to have raised no
        // message.
        const qsizetype mensajes = dialogs.shown.size();
        QVERIFY(test::escribirEnCelda(grilla, grilla.row(0), grilla.column(columna), texto));
        QCOMPARE(grilla.row(0)->record()->item(columna)->text(), muestra);
        // An accepted share ticks the row by itself, and a refused one leaves the row unticked
        // with an empty cell.
        QCOMPARE(grilla.row(0)->record()->item(0)->isChecked(), !muestra.isEmpty());
        if (muestra.isEmpty())
            QCOMPARE(dialogs.lastText(), mensaje);
        else
            QCOMPARE(dialogs.shown.size(), mensajes);
    }

    void unPorcentajeCanceladoDestildaElRodeo()
    {
        test::ScriptedDialogs dialogs;
        FrmViajes& w = *w_;
        QTest::mouseClick(w.cmdagregar, Qt::LeftButton);
        // An answer without a value stands for cancelling the prompt.
        dialogs.queueText(std::nullopt);
        test::clicEnCasilla(*w.ReportC, 0, rod::Id);
        // The click had ticked the box before the question was answered, so cancelling has to take
        // the tick back and leave no share behind.
        QVERIFY(!w.ReportC->row(0)->record()->item(rod::Id)->isChecked());
        QCOMPARE(w.ReportC->row(0)->record()->item(rod::Porc)->text(), QString());
    }

    void elMarcoDelTurnoSeLeeBien()
    {
        QStringList titulos;
        // The search goes down through nested widgets, so the box is found at whatever depth it
        // sits. On failure the titles found are printed.
        for (const QGroupBox* marco : w_->FrViajes->findChildren<QGroupBox*>())
            titulos << marco->title();
        QVERIFY2(titulos.contains(QStringLiteral("Datos Resultantes")), qPrintable(titulos.join(QStringLiteral(", "))));
    }

    // Text answered for a share, or typed for a herd's kilograms, is refused with the
    // number boxes' message; the herd keeps what it had.
    void unTextoNoEsUnNumero()
    {
        test::ScriptedDialogs dialogs;
        FrmViajes& w = *w_;
        QTest::mouseClick(w.cmdagregar, Qt::LeftButton);
        w.CmbEscenario->setCurrentIndex(w.CmbEscenario->findData(kVerano));
        test::clicEnCasilla(*w.ReportR, 0, trips::col_recetas::Id);
        dialogs.queueText(QStringLiteral("abc"));
        test::clicEnCasilla(*w.ReportC, 0, rod::Id);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Solo Puede Ingresar Numeros"));
        // The refused answer leaves the herd unticked, so the next click asks again instead of
        // unticking it.
        QVERIFY(!w.ReportC->row(0)->record()->item(rod::Id)->isChecked());
        dialogs.queueText(QStringLiteral("50"));
        test::clicEnCasilla(*w.ReportC, 0, rod::Id);
        const qsizetype mensajes = dialogs.shown.size();
        QVERIFY(test::escribirEnCelda(*w.ReportC, w.ReportC->row(0), w.ReportC->column(rod::Kg), QStringLiteral("mucho")));
        // Counting the messages shows that this typing raised one of its own, since its text is
        // the same as that of the earlier message.
        QCOMPARE(dialogs.shown.size(), mensajes + 1);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Solo Puede Ingresar Numeros"));
        // The refused kilograms change neither the share nor the total, which stay at 50 % and
        // 1386 kg.
        QCOMPARE(w.ReportC->row(0)->record()->item(rod::Porc)->text(), QStringLiteral("50,00"));
        QCOMPARE(w.TxTtot->text(), QStringLiteral("1.386"));
    }

    // A trip that takes a herd above 100 % over the day's trips is planned only once the
    // user, told of it, goes on.
    void unRodeoPorEncimaDelTotalSePregunta()
    {
        test::ScriptedDialogs dialogs;
        // This saved trip already takes the whole herd, so anything more under the same scenario
        // is an excess.
        test::Granja(core::conexion()).viaje(
            {.id = 1, .racion = engorde_, .descargas = {{QStringLiteral("1"), 100}}, .escenario = kVerano});
        FrmViajes& w = *w_;
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QTest::mouseClick(w.cmdagregar, Qt::LeftButton);
        w.CmbEscenario->setCurrentIndex(w.CmbEscenario->findData(kVerano));
        test::clicEnCasilla(*w.ReportR, 0, trips::col_recetas::Id);
        dialogs.queueText(QStringLiteral("49,5"));
        test::clicEnCasilla(*w.ReportC, 0, rod::Id);
        // Answers the question about the excess: 100 + 49.5 = 149.5 %. Declining must leave the
        // waiting list empty.
        dialogs.queue(MsgResult::No);
        QTest::mouseClick(w.CmdInsert, Qt::LeftButton);
        QVERIFY2(dialogs.lastText().contains(QStringLiteral("Novillos (escenario Verano): 149,50 %")), qPrintable(dialogs.lastText()));
        QCOMPARE(dialogs.lastTitle(), trips::kTituloExcedidos);
        QCOMPARE(w.ReportV->records().count(), 0);
        dialogs.queue(MsgResult::Yes);
        // The editor kept the ration and the herd after the refusal, so the same button is enough
        // to try again.
        QTest::mouseClick(w.CmdInsert, Qt::LeftButton);
        QCOMPARE(w.ReportV->records().count(), 1);
        // The waiting trip already counts: 100 - 149.5 = -49.5, an excess shown as a negative
        // remainder.
        QCOMPARE(w.ReportF->records().at(0)->item(3)->value().toDouble(), -49.5);

        // a trip changed counts with its new share in place of its old one: 50 + 49,5 is no excess
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(filas(QStringLiteral("viajes")), 2);
        clicEnViaje(w, 0);
        QCOMPARE(w.Viaje_Seleccionado, qint64(1));
        QTest::mouseClick(w.CmdModificar, Qt::LeftButton);
        QVERIFY(test::escribirEnCelda(*w.ReportC, w.ReportC->row(0), w.ReportC->column(rod::Porc), QStringLiteral("50")));
        // A single answer is queued, for the confirmation. With 99.5 % in all, no question about
        // an excess may take it first, and the text checked below shows that none did.
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Desea modificar el viaje"));
        QCOMPARE(descargas(), (QStringList{"1 1 50", "2 1 49.5"}));
    }

    // The order the user gives survives reopening the planner; deleting takes the
    // trip with its unloads.
    void ordenarYEliminar()
    {
        test::ScriptedDialogs dialogs;
        test::Granja g(core::conexion());
        const QDate hoy = QDate::currentDate();
        // Three trips that differ by their hour alone, so the hours are enough to follow their
        // order in the list.
        for (const QTime& hora : {QTime(6, 0), QTime(7, 0), QTime(8, 0)})
            g.viaje({.racion = engorde_, .descargas = {{QStringLiteral("1"), 50}}, .fecha = hoy, .hora = hora, .escenario = kVerano});
        FrmViajes& w = *w_;
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        const auto horas = [&w] {
            QStringList l;
            for (int i = 0; i < w.Report->records().count(); ++i)
                l << w.Report->records().at(i)->item(gua::Hora)->text();
            return l;
        };
        QCOMPARE(horas(), (QStringList{"06:00", "07:00", "08:00"}));
        elegirViaje(w, 2);
        QVERIFY(w.cmdborrar->isEnabled());
        // The trip chosen moves up one place, ahead of the one of 07:00, so the list no longer
        // goes by the hour.
        QTest::mouseClick(w.CmdUp, Qt::LeftButton);
        QCOMPARE(horas(), (QStringList{"06:00", "08:00", "07:00"}));

        // A second planner shares nothing with the first but the database, so finding the new
        // order there shows that it was saved.
        FrmViajes otra;
        otra.Form_Load();
        QCOMPARE(otra.Report->records().at(1)->item(gua::Hora)->text(), QStringLiteral("08:00"));

        elegirViaje(w, 0);
        // Declining the confirmation has to leave every trip in place.
        dialogs.queue(MsgResult::No);
        QTest::mouseClick(w.cmdborrar, Qt::LeftButton);
        QCOMPARE(filas(QStringLiteral("viajes")), 3);
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdborrar, Qt::LeftButton);
        QCOMPARE(horas(), (QStringList{"08:00", "07:00"}));
        // Each trip had one unload, so two remain after deleting one trip, and the moved order of
        // the others is kept.
        QCOMPARE(filas(QStringLiteral("viajes_descarga")), 2);
    }

    // The trip sheets print the day's trips with their feeds and herds, and the totals per head.
    void planillasDeViajes()
    {
        FrmViajes& w = planillasDelDia();
        // Both sheets are printed and read back as text, so the checks are about what reaches the
        // paper and not about the grids on screen.
        const QStringList paginas{pdf(w, *w.ReportVia, QStringLiteral("viajes.pdf")), pdf(w, *w.ReportRod, QStringLiteral("rodeos.pdf"))};
        // 1386 kg of dry matter at 50 % for the steers, 800 for the heifers, over a ration of 50 % dry matter
        for (const char* texto : {"viajes", "07:30", "Engorde", "2.186", "Maiz", "Novillos", "1.386", "Vaquillonas", "800"})
            QVERIFY2(paginas[0].contains(QString::fromUtf8(texto)), qPrintable(QString::fromUtf8(texto) + QStringLiteral(" in ") + paginas[0]));
        // 1386 kg for 120 head; 800 kg for 80 head
        for (const char* texto : {"Totales por Rodeo / Cabezas", "Novillos", "11,55", "Vaquillonas", "10,00", "Totales"})
            QVERIFY2(paginas[1].contains(QString::fromUtf8(texto)), qPrintable(QString::fromUtf8(texto) + QStringLiteral(" in ") + paginas[1]));
    }

    // A herd's whole name and each trip's scenario are printed, and nothing over anything else.
    void planillasConNombresEnteros()
    {
        const QString largo = QStringLiteral("Novillos Corral del Fondo Norte junto al Molino Viejo de la Loma");
        // The name is changed before the trip is listed and the sheets are built, since they take
        // it from there.
        core::conexion().execute(QStringLiteral("UPDATE rodeos SET descripcion = ? WHERE id = '1'"), {largo});
        FrmViajes& w = planillasDelDia();
        for (const ui::ReportGrid* planilla : {w.ReportVia, w.ReportRod}) {
            const QString archivo = planilla == w.ReportVia ? QStringLiteral("viajes.pdf") : QStringLiteral("rodeos.pdf");
            // The text returned is ignored. The call is made for the file it leaves, which is then
            // read word by word with positions.
            pdf(w, *planilla, archivo);
            const QVector<test::PalabraPdf> palabras = test::palabrasPdf(datos_.filePath(archivo));
            QStringList texto;
            for (const test::PalabraPdf& p : palabras)
                texto << p.texto;
            // Joining the words with single spaces lets a name that wraps onto another line still
            // be found whole.
            const QString leido = texto.join(QLatin1Char(' '));
            QVERIFY2(leido.contains(largo), qPrintable(leido));
            // An ellipsis would mean that a text was cut to fit its column.
            QVERIFY(!leido.contains(QStringLiteral("\u2026")));
            // A long name could also be printed whole but run over its neighbour, which the text
            // alone would not show, so the positions of the words are compared.
            QCOMPARE(test::palabrasEncimadas(palabras), QStringList());
            if (planilla == w.ReportVia) {
                QVERIFY2(texto.contains(QStringLiteral("Escenario")) && texto.contains(QStringLiteral("Verano")), qPrintable(leido));
                QVERIFY(texto.contains(QStringLiteral("2.186")));
            } else {
                QVERIFY(texto.contains(QStringLiteral("11,55")));
            }
        }
    }

private:
    // Today's one trip, feeding both herds half each, built into both sheets.
    FrmViajes& planillasDelDia()
    {
        // The order is needed: the trip has to exist before the list is read, and the sheets are
        // built after that listing. The reference returned is to the form held by the test, valid
        // until cleanup.
        test::Granja g(core::conexion());
        g.viaje({.racion = engorde_, .descargas = {{QStringLiteral("1"), 50}, {QStringLiteral("2"), 50}}, .fecha = QDate::currentDate(),
                 .hora = QTime(7, 30), .escenario = kVerano});
        FrmViajes& w = *w_;
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        w.Imprimir_Planilla();
        w.Imprimir_Planilla_Rodeos();
        return w;
    }

    // Prints a grid to a PDF in the temporary folder and gives its text, read by the external
    // pdftotext program, which has to be installed. Without it the result is empty and the checks
    // on the text fail.
    QString pdf(FrmViajes& w, const ui::ReportGrid& planilla, const QString& archivo)
    {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(datos_.filePath(archivo));
        w.imprimir(planilla, &printer);
        QProcess pdf;
        // The final "-" sends the text to standard output, and -layout keeps the words of a
        // printed line together as on the page.
        pdf.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), printer.outputFileName(), QStringLiteral("-")});
        pdf.waitForFinished();
        return QString::fromUtf8(pdf.readAllStandardOutput());
    }

    // One folder serves the whole run, and init opens a new program in it for each test. It is
    // declared before the form, so it is destroyed after it.
    QTemporaryDir datos_;
    std::unique_ptr<FrmViajes> w_;
    // The id of the ration "Engorde", renewed by init, for the tests that add saved trips straight
    // to the database.
    qint64 engorde_ = 0;
};

// The tests need real widgets, so they run on a QApplication and not on the plain one that is
// enough for calculations.
QTEST_MAIN(TestFrmViajes)
#include "tst_frmviajes.moc"
