/*
 * Checks the window that shows the prescription linked to a trip and lets the user link another by
 * typing its id. Each test sets the public fields first, then calls Form_Load, which reads them,
 * and afterwards reads the outcome from the same fields. Typing goes through key events, and
 * answers to questions are queued beforehand in the scripted dialogs. A table of cases covers
 * accepted, declined, refused and invalid ids. The user type lives in the program's globals, so it
 * is set again before each test.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "audit/FrmVerPres.h"
#include "audit/GrillaPrescripciones.h"
#include "core/Globales.h"
#include "platform/db/Conexion.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/ListaRegistros.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "support/Granja.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"
#include "support/VentanaModal.h"

using namespace forrax;
using audit::FrmVerPres;
using G = test::Granja;

namespace {

// These texts are compared whole, so a change of wording in the window has to be repeated here.
const QString kPregunta = QStringLiteral("Desea modificar realmente la prescripcion del viaje seleccionado?");
const QString kNoEncontrada = QStringLiteral(
    "No se encontro la prescripcion del viaje seleccionado, puede cambiar el id por uno existente, para saber las "
    "prescripciones existente presione el boton PRESCRIPCIONES");
const QString kSinAcceso = QStringLiteral("No tiene acceso a este proceso");
constexpr int kTipoRestringido = 2; // kept from the sent prescriptions

// Replaces the content of the box as a user would: real key presses pass through whatever checks
// the box has, and Return submits the entry. With an empty text only Return is sent, which is how
// the "empty" case works.
void teclear(QLineEdit* caja, const QString& texto)
{
    caja->clear();
    QTest::keyClicks(caja, texto);
    QTest::keyClick(caja, Qt::Key_Return);
}

// Gathers the messages in the order shown, so one comparison checks their number, order and
// wording.
QStringList textos(const test::ScriptedDialogs& dialogs)
{
    QStringList t;
    for (const test::ScriptedDialogs::Shown& s : dialogs.shown)
        t << s.text;
    return t;
}

}  // namespace

class TestFrmVerPres : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        test::abrirProgramaNuevo(datos_.path());
        test::Granja g(core::conexion());
        // Two prescriptions exist: 5 is the one linked at the start and 7 the one to change to. An
        // id such as 99 is therefore certain to be absent.
        g.prescripcion({ .id = 5,
            .viajes = { G::ViajeEnviado { .numero = 1, .receta = QStringLiteral("Engorde"), .kilos = 900 } } });
        g.prescripcion({ .id = 7,
            .viajes = { G::ViajeEnviado { .numero = 2, .receta = QStringLiteral("Engorde"), .kilos = 950 } } });
        // A row in this table takes the menu entry away rather than granting it: type 2 receives
        // the row and is refused in the "no right" case, while type 1 goes through.
        core::conexion().execute(
            QStringLiteral("INSERT INTO DetallePerfil (Id_Tipo_Usuario, id_Detalle_menu, id_sub) "
                           "SELECT ?, clave, 0 FROM detalle_menue WHERE comando = 'prescripciones'"),
            { kTipoRestringido });
        // The globals outlast a test, and some cases leave the restricted type behind.
        core::globales().login.Tipo_Usuario = 1;
    }
    void cleanup() { core::globales().conexion.close(); }

    // The trip's prescription shows at once, with its planned trips under it.
    void muestraLaDelViaje()
    {
        test::ScriptedDialogs dialogs;
        FrmVerPres w;
        w.Id_Viaje = 3;
        w.Id_Pres = 5;
        w.Pres_Modificada = 1; // left from an earlier opening
        w.show();
        w.Form_Load();
        QCOMPARE(w.windowTitle(), QStringLiteral("Prescripcion del Viaje Seleccionado"));
        // Loading clears the flag, so a caller that reads 1 afterwards knows the change was made
        // in this opening.
        QCOMPARE(w.Pres_Modificada, qint16(0));
        QCOMPARE(w.TxtPres->text(), QStringLiteral("5"));
        QCOMPARE(w.Report->records().count(), 1);
        ui::Registro* p = w.Report->records().at(0);
        QCOMPARE(p->item(audit::col_prescripciones::Id)->value().toLongLong(), 5);
        QCOMPARE(p->children().at(1)->item(1)->text(), QStringLiteral("Engorde"));
        QVERIFY(dialogs.shown.isEmpty());

        // a prescription that is not there says how to find one
        w.Id_Pres = 0;
        // Loading again on the same window must drop the old row. The trip id is still 3, so it is
        // Id_Pres that decides what is shown.
        w.Form_Load();
        QCOMPARE(w.Report->records().count(), 0);
        QCOMPARE(textos(dialogs), QStringList { kNoEncontrada });
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Prescripcion no Encontrada"));
    }

    // Another id typed counts only when it exists, the user may change the link and
    // confirms it; "Salir" leaves without a change.
    void cambiarElId_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<int>("tipoUsuario");
        // -1 stands for no question expected, so no answer is queued.
        QTest::addColumn<int>("respuesta"); // to the question, when it is asked
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<int>("modificada");
        QTest::addColumn<int>("idPres");
        QTest::addColumn<QString>("caja");
        QTest::newRow("confirmed") << "7" << 1 << int(MsgResult::Yes) << QStringList { kPregunta } << 1 << 7 << "7";
        // Declining keeps link 5 but leaves the typed 7 in the box, so the box and Id_Pres may
        // differ.
        QTest::newRow("declined") << "7" << 1 << int(MsgResult::No) << QStringList { kPregunta } << 0 << 5 << "7";
        QTest::newRow("not there") << "99" << 1 << -1 << QStringList { kNoEncontrada } << 0 << 5 << "99";
        QTest::newRow("no right") << "7" << kTipoRestringido << -1 << QStringList { kSinAcceso } << 0 << 5 << "7";
        // The restricted user gets no message here, so an unchanged id is let through before the
        // right is checked.
        QTest::newRow("the same") << "5" << kTipoRestringido << -1 << QStringList {} << 0 << 5 << "5";
        // Unlike a refused or unknown id, an entry that is not a whole number is replaced in the
        // box by the current id, 5.
        QTest::newRow("decimals") << "2,5" << 1 << -1 << QStringList { QStringLiteral("Solo Puede Ingresar Numeros") }
                                  << 0 << 5 << "5";
        QTest::newRow("empty") << "" << 1 << -1 << QStringList { QStringLiteral("Solo Puede Ingresar Numeros") } << 0
                               << 5 << "5";
    }
    void cambiarElId()
    {
        QFETCH(QString, tecleado);
        QFETCH(int, tipoUsuario);
        QFETCH(int, respuesta);
        QFETCH(QStringList, mensajes);
        QFETCH(int, modificada);
        QFETCH(int, idPres);
        QFETCH(QString, caja);
        test::ScriptedDialogs dialogs;
        core::globales().login.Tipo_Usuario = tipoUsuario;
        // Queued before typing, because the question comes up while Return is being handled.
        if (respuesta >= 0)
            dialogs.queue(MsgResult(respuesta));
        FrmVerPres w;
        w.Id_Viaje = 3;
        w.Id_Pres = 5;
        w.show();
        w.Form_Load();
        teclear(w.TxtPres, tecleado);
        QCOMPARE(textos(dialogs), mensajes);
        QCOMPARE(int(w.Pres_Modificada), modificada);
        QCOMPARE(int(w.Id_Pres), idPres);
        QCOMPARE(w.TxtPres->text(), caja);
        // Only a confirmed change closes the window; in the other cases it stays open for another
        // try.
        QCOMPARE(w.isVisible(), modificada != 1);
        // A queued answer left over would mean the question was never asked.
        QCOMPARE(dialogs.pending(), 0);
        // For the cases that stay open, leaving by the button must close the window with the flag
        // still at 0.
        if (w.isVisible()) {
            QTest::mouseClick(w.cmdsalir, Qt::LeftButton);
            QVERIFY(!w.isVisible());
            QCOMPARE(int(w.Pres_Modificada), 0);
        }
    }

    // "Prescripciones" opens the sent prescriptions, where the ids are looked up.
    void prescripciones()
    {
        test::ScriptedDialogs dialogs;
        FrmVerPres w;
        w.Id_Pres = 5;
        w.show();
        w.Form_Load();
        // The click is handed over as a function because a modal window holds up the click until
        // it closes. The result compared is the full class name of the window that opened.
        QCOMPARE(test::ventanaModal([&] { QTest::mouseClick(w.PushButton3, Qt::LeftButton); }),
            QStringLiteral("forrax::audit::FrmPrescripciones"));
        QVERIFY(w.isVisible());
    }

private:
    // Shared by all the tests of the run, with a new program opened in it before each one.
    QTemporaryDir datos_;
};

QTEST_MAIN(TestFrmVerPres)
#include "tst_frmverpres.moc"
