/*
 * Opens seven windows of the program, leaves an edit unsaved in each, and tries to leave by key,
 * title bar or button, checking the question asked and what remains. One function per window
 * returns an Editada, chosen by index, and salir() does the leaving. init() prepares a new program
 * for each data row, with the feed, ration, herd and scenario that the window functions tick or
 * edit. The test's ScriptedDialogs must exist before a window is built, because two of those
 * functions queue answers on it through dialogs().
 */
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/Globales.h"
#include "feeds/FrmAlimentos.h"
#include "feeds/GrillaAlimentos.h"
#include "herds/FrmAgregar.h"
#include "herds/FrmRodeos.h"
#include "herds/GrillaListas.h"
#include "outflows/FrmEgresoxAlim.h"
#include "outflows/GrillaEgresos.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "rations/FrmRecetas.h"
#include "trips/FrmViajes.h"
#include "trips/GrillaViajes.h"
#include "shell/FrmNotas.h"
#include "support/EdicionGrilla.h"
#include "support/Granja.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"

using namespace forrax;

namespace {

const qint64 kEscenario = 77;
const QString kPregunta = QStringLiteral("¿Esta seguro de salir sin guardar los cambios?");

// A window open with one edit not saved: what the edit shows, and what is stored of it.
struct Editada {
    // Owns the window. The button and what the functions below capture point into it, so they are
    // usable only while it lives; moving the struct does not move the window.
    std::unique_ptr<QWidget> ventana;
    // Stays null for the list editor, so Salida::Salir must not be used with it.
    QPushButton* salir = nullptr;
    std::function<QString()> edicion;
    // Asks the database and not the window, so it still answers after the window has closed.
    std::function<QString()> guardado;
};

QString escalar(const QString& sql)
{
    return core::conexion().scalar(sql).toString();
}

// Returns void because QVERIFY leaves its function with a plain return, which would not compile in
// functions that return an Editada. A failure here therefore ends only this function, and the
// caller goes on.
void mostrar(QWidget& w)
{
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

// A window shown and loaded, its "Agregar" clicked and `texto` typed into `caja`; what is
// stored of it are the rows of `tabla`.
template <typename W>
Editada agregando(W* w, QLineEdit* caja, const QString& tabla, const QString& texto)
{
    // The table name is captured by value: the caller's temporary string is gone by the time the
    // function is called.
    Editada e{std::unique_ptr<QWidget>(w), w->cmdsalir, [caja] { return caja->text(); },
              [tabla] { return escalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla); }};
    mostrar(*w);
    w->Form_Load();
    QTest::mouseClick(w->cmdagregar, Qt::LeftButton);
    QTest::keyClicks(caja, texto);
    return e;
}

Editada recetas()
{
    auto* w = new rations::FrmRecetas;
    return agregando(w, w->TxtDes, QStringLiteral("dietas"), QStringLiteral("Recria nueva"));
}

Editada rodeos()
{
    auto* w = new herds::FrmRodeos;
    return agregando(w, w->TxtDes, QStringLiteral("rodeos"), QStringLiteral("Vaquillonas"));
}

Editada notas()
{
    auto* w = new shell::FrmNotas;
    return agregando(w, w->TxtNota, QStringLiteral("notas"), QStringLiteral("vacunar"));
}

Editada alimentos()
{
    auto* w = new feeds::FrmAlimentos;
    // Looks the row up by its description on each call, so nothing depends on where the grid
    // places it; rows without a record are skipped.
    auto celda = [w] {
        for (int i = 0; i < w->Report->rowCount(); ++i)
            if (ui::Registro* r = w->Report->row(i)->record(); r && r->item(feeds::col_alimentos::Descripcion)->text() == "Maiz")
                return i;
        return -1;
    };
    // init() stores 0.5 for this feed and the cell receives "0,9", with a decimal comma, so a save
    // would show as a change in the stored value.
    Editada e{std::unique_ptr<QWidget>(w), w->cmdsalir,
              [w, celda] { return w->Report->row(celda())->record()->item(feeds::col_alimentos::Ms)->text(); },
              [] { return escalar(QStringLiteral("SELECT ms FROM alimentos WHERE descripcion = 'Maiz'")); }};
    mostrar(*w);
    w->Form_Load();
    test::escribirEnCelda(*w->Report, w->Report->row(celda()), w->Report->column(feeds::col_alimentos::Ms),
                          QStringLiteral("0,9"));
    return e;
}

Editada lista()
{
    auto* w = new herds::FrmAgregar;
    // Counts rows by the new text and not in total: the edit renames the first row, so a save
    // would leave the table's total the same.
    Editada e{std::unique_ptr<QWidget>(w), nullptr, [w] { return w->Report->records().at(0)->item(herds::col_listas::Descripcion)->text(); },
              [] { return escalar(QStringLiteral("SELECT COUNT(*) FROM turnos WHERE descripcion = 'Madrugada'")); }};
    mostrar(*w);
    w->Form_Load(QStringLiteral("turnos"));
    test::escribirEnCelda(*w->Report, w->Report->row(0), w->Report->column(herds::col_listas::Descripcion),
                          QStringLiteral("Madrugada"));
    return e;
}

// An outflow composed and not saved: a ration and a herd ticked, the herd's kilograms per head
// given at the prompt, the block inserted.
Editada egresos()
{
    auto* w = new outflows::FrmEgresoxAlim;
    Editada e{std::unique_ptr<QWidget>(w), w->cmdsalir, [w] { return QString::number(w->ReportV->records().count()); },
              [] { return escalar(QStringLiteral("SELECT COUNT(*) FROM lectura_viajes")); }};
    mostrar(*w);
    w->Form_Load();
    QTest::mouseClick(w->cmdagregar, Qt::LeftButton);
    test::clicEnCasilla(*w->ReportR, 0, outflows::col_receta::Id);
    // Queued before the click because the prompt appears while the herd is being ticked; the
    // answer has to be waiting.
    static_cast<test::ScriptedDialogs&>(dialogs()).queueText(QStringLiteral("2"));
    test::clicEnCasilla(*w->ReportC, 0, outflows::col_rodeo::Id);
    QTest::mouseClick(w->CmdInsert, Qt::LeftButton);
    return e;
}

// Planned trips composed and not saved: a ration and a herd ticked, its share given at the
// prompt, the trip inserted.
Editada planificador()
{
    auto* w = new trips::FrmViajes;
    Editada e{std::unique_ptr<QWidget>(w), w->cmdsalir, [w] { return QString::number(w->ReportV->records().count()); },
              [] { return escalar(QStringLiteral("SELECT COUNT(*) FROM viajes")); }};
    mostrar(*w);
    w->Form_Load();
    QTest::mouseClick(w->cmdagregar, Qt::LeftButton);
    // Chosen by the id that init() stored, so the scenario's position in the box does not matter.
    w->CmbEscenario->setCurrentIndex(w->CmbEscenario->findData(kEscenario));
    test::clicEnCasilla(*w->ReportR, 0, trips::col_recetas::Id);
    // As with the outflow, the share must be queued before the tick that asks for it.
    static_cast<test::ScriptedDialogs&>(dialogs()).queueText(QStringLiteral("50"));
    test::clicEnCasilla(*w->ReportC, 0, trips::col_rodeos::Id);
    QTest::mouseClick(w->CmdInsert, Qt::LeftButton);
    return e;
}

enum class Salida { Escape, Cierre, Salir };

void salir(Editada& e, Salida como)
{
    switch (como) {
    case Salida::Escape: {
        // The key goes to the widget with the focus, as it does for a user, so an editor still
        // open in a grid gets it first. The window itself takes it if nothing has the focus.
        QWidget* foco = e.ventana->focusWidget();
        QTest::keyClick(foco ? foco : e.ventana.get(), Qt::Key_Escape);
        break;
    }
    case Salida::Cierre:  // the title bar's close button
        // Sends a close event that the window may refuse, which is how it can stay open after a
        // "No".
        e.ventana->close();
        break;
    case Salida::Salir:
        QTest::mouseClick(e.salir, Qt::LeftButton);
        break;
    }
}

}  // namespace

class TestSalidas : public QObject {
    Q_OBJECT
private slots:
    // Runs before each data row, so an edit made in one window cannot reach the next row.
    void init()
    {
        test::abrirProgramaNuevo(datos_.path());
        core::globales().empresa.Mostrar_Confirmacion = QStringLiteral("No");
        core::globales().empresa.Importar_Delpro = false;
        test::Granja g(core::conexion());
        const qint64 maiz = g.alimento({.descripcion = QStringLiteral("Maiz"), .ms = 0.5});
        g.racion({.descripcion = QStringLiteral("Recria"), .lineas = {{.alimento = maiz, .cantidad = 5, .porc = 100,
                                                                       .ctc = 10, .ptc = 100}}});
        g.rodeo({.id = QStringLiteral("3"), .descripcion = QStringLiteral("Novillos"), .cabezas = 100});
        db::Conexion& c = core::conexion();
        c.execute(QStringLiteral("INSERT INTO escenarios (id, descripcion) VALUES (?, 'Verano')"), {kEscenario});
        c.execute(QStringLiteral("INSERT INTO lectura_comederos (id_cor, escenario, kgcab, porc) VALUES ('3', ?, 10, 100)"),
                  {kEscenario});
    }
    void cleanup() { core::globales().conexion.close(); }

    // Every way of leaving a window with an edit not saved asks; "No" keeps the window
    // and the edit, "Yes" closes it and stores nothing.
    void leavingWithAnEditAsks_data()
    {
        QTest::addColumn<int>("ventana");
        QTest::addColumn<int>("como");
        // The numbers are positions in the array `abrir` of the test below; both lists must keep
        // the same order, for example 2 for feeds and `alimentos`.
        const std::pair<const char*, int> ventanas[] = {{"rations", 0}, {"herds", 1}, {"feeds", 2}, {"notes", 3},
                                                        {"list editor", 4}, {"outflows", 5}, {"planner", 6}};
        const std::pair<const char*, Salida> salidas[] = {
            {"Escape", Salida::Escape}, {"close button", Salida::Cierre}, {"Salir", Salida::Salir}};
        // Seven windows by three ways make 21 pairs; the two exclusions leave 19 rows.
        for (const auto& [nombre, ventana] : ventanas)
            for (const auto& [forma, como] : salidas)
                // The notes are no dialog: Escape does not close them; the list editor has no "Salir".
                if (!(ventana == 3 && como == Salida::Escape) && !(ventana == 4 && como == Salida::Salir))
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(nombre), QLatin1String(forma))))
                        << ventana << int(como);
    }
    void leavingWithAnEditAsks()
    {
        QFETCH(int, ventana);
        QFETCH(int, como);
        // Declared before the window is built, and so destroyed after it, since building and
        // closing may both ask something.
        test::ScriptedDialogs dialogs;
        const std::function<Editada()> abrir[] = {recetas, rodeos, alimentos, notas, lista, egresos, planificador};
        Editada e = abrir[ventana]();
        const QString editado = e.edicion();
        const QString antes = e.guardado();
        // Every answer queued while composing must be used up by now; one left over would be taken
        // for the answer to the leaving question.
        QCOMPARE(dialogs.pending(), 0);
        // Taken as a base, so dialogs shown while the edit was made are not counted as questions
        // about leaving.
        const int mostrados = int(dialogs.shown.size());

        dialogs.queue(MsgResult::No);
        salir(e, Salida(como));
        QCOMPARE(dialogs.shown.size(), mostrados + 1);
        QCOMPARE(dialogs.lastText(), kPregunta);
        QVERIFY(e.ventana->isVisible());
        QCOMPARE(e.edicion(), editado);

        dialogs.queue(MsgResult::Yes);
        // The same way out is tried again on the same window, which also shows that a refused exit
        // can be repeated.
        salir(e, Salida(como));
        QCOMPARE(dialogs.shown.size(), mostrados + 2);
        QVERIFY(!e.ventana->isVisible());
        // Compared with the value read before leaving, so the check works alike for row counts and
        // for the feed's stored figure.
        QCOMPARE(e.guardado(), antes);
        QCOMPARE(dialogs.pending(), 0);
    }

private:
    // A member, so the folder outlives all the rows and is removed with the test object.
    QTemporaryDir datos_;
};

// The windows are widgets and need a QApplication, which this main creates.
QTEST_MAIN(TestSalidas)
#include "tst_salidas.moc"
