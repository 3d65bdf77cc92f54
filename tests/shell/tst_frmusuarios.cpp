/*
 * Exercises the window where users are added, searched, modified, deleted and listed, comparing
 * its fields and messages with what is stored in the usuario table. Each test starts from a newly
 * created database file and a logged-in user with DNI 555 and type 1, who has no row of his own
 * until a test saves one. Editing follows one path: begin adding, or search by DNI and begin
 * modifying, then save or leave, each with its question answered from the queue of
 * ScriptedDialogs. Failures are provoked by changing the database behind the open window.
 */
#include <QCheckBox>
#include <QHeaderView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "core/Acceso.h"
#include "core/Claves.h"
#include "core/Globales.h"
#include "platform/ui/grid/ReportGrid.h"
#include "shell/Usuarios.h"
#include "shell/frmCrearUsuario.h"
#include "support/InformeEstandar.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"

using namespace forrax;

namespace {

// A user of that DNI and surname, saved as the window saves one.
void guardar(double dni, const QString& apellido, const QString& nombre = {}, const QString& clave = QStringLiteral("x"))
{
    // Only these three fields are filled; the rest keep the defaults of Usuario. The password goes
    // as a separate argument, not in the structure.
    shell::Usuario u;
    u.dni = dni;
    u.apellido = apellido;
    u.nombre = nombre;
    shell::guardarUsuario(core::conexion(), u, clave);
}

}  // namespace

class TestFrmUsuarios : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The folder is shared by the tests, so without this the users of one would appear in the
        // list of the next and upset the row counts.
        QFile::remove(datos_.filePath(QStringLiteral("forrax.db")));
        test::abrirProgramaDePrueba(datos_.path());
        // The DNI matters to the test that saves the user's own row: the window has to recognise
        // 555 as the person logged in.
        core::globales().login.Dni_Usuario = 555;
        core::globales().login.Tipo_Usuario = 1;
    }
    void cleanup() { core::globales().conexion.close(); }

    void aUserIsAddedFoundAndListed()
    {
        test::ScriptedDialogs dialogs;
        shell::frmCrearUsuario w;
        w.show();
        w.Form_Load();
        // With the DNI empty the search stops at a message.
        QTest::mouseClick(w.CmdBuscar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Debe ingresar un Numero para poder concretar la busqueda"));

        // Beginning to add turns the save button on and the add button off, so adding cannot be
        // begun twice.
        QTest::mouseClick(w.CmdAp, Qt::LeftButton);
        QVERIFY(w.cmdGP->isEnabled());
        QVERIFY(!w.CmdAp->isEnabled());
        QTest::keyClicks(w.TxtDni, QStringLiteral("99"));
        w.txtApellido->setText(QStringLiteral("Perez"));
        w.TxtNombre->setText(QStringLiteral("Ana"));
        w.TxtNick->setText(QStringLiteral("ana"));
        w.TxtClave->setText(QStringLiteral("uno"));
        w.Txtclave2->setText(QStringLiteral("dos"));
        // Two different passwords stop the save: the message is shown, the password is cleared and
        // no user 99 exists, so both boxes are filled again before the next attempt.
        QTest::mouseClick(w.cmdGP, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Los pasword que escribio no son iguales.Reiterelos?"));
        QVERIFY(w.TxtClave->text().isEmpty());
        QVERIFY(!shell::buscarUsuario(core::conexion(), 99));

        w.TxtClave->setText(QStringLiteral("uno"));
        w.Txtclave2->setText(QStringLiteral("uno"));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdGP, Qt::LeftButton);
        const std::optional<shell::Usuario> ana = shell::buscarUsuario(core::conexion(), 99);
        QVERIFY(ana);
        // Checked through verificarClave because the password is stored as a hash, which cannot be
        // compared with "uno" directly.
        QVERIFY(core::verificarClave(QStringLiteral("uno"), ana->clave));
        QCOMPARE(w.Modo_Edicion, 2);
        QVERIFY(!w.cmdGP->isEnabled());

        // Clears the way for a search, so that the surname found next comes from the database and
        // not from what was typed before.
        QTest::mouseClick(w.CmdCp, Qt::LeftButton);
        w.TxtDni->setText(QStringLiteral("99"));
        QTest::mouseClick(w.CmdBuscar, Qt::LeftButton);
        QCOMPARE(w.txtApellido->text(), QStringLiteral("Perez"));
        QVERIFY(w.CmdMp->isEnabled());

        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QVERIFY(w.frtod->isVisible());
        QCOMPARE(w.ListCli->rowCount(), 1);
        // The DNI is padded with zeros to three digits, 99 becoming "099", and the name column
        // joins first name and surname in that order.
        QCOMPARE(w.ListCli->row(0)->record()->item(0)->text(), QStringLiteral("099"));
        QCOMPARE(w.ListCli->row(0)->record()->item(1)->text(), QStringLiteral("Ana, Perez"));
        // An operator with only the hash of his password, as an older version saved him:
        // the tablets have no password of his, and the list says so.
        core::conexion().execute(QStringLiteral("UPDATE usuario SET operario = -1, clave_tableta = NULL WHERE dni = 99"));
        // The row was changed directly in the database, so the button is pressed again to have the
        // list read anew.
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(w.ListCli->row(0)->record()->item(1)->text(), QStringLiteral("Ana, Perez (sin clave para tabletas)"));
        QVERIFY(w.cmdAnonimo->isVisible());
        QTest::mouseClick(w.cmdAnonimo, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("El usuario Anonimo se creo correctamente"));
        // Once the anonymous operator exists, the button and its notice go away and the list grows
        // from one row to two without being asked for again.
        QVERIFY(!w.cmdAnonimo->isVisible());
        QVERIFY(!w.LblNotif->isVisible());
        QCOMPARE(w.ListCli->rowCount(), 2);
    }

    void savingTheOwnRowChangesTheLoggedInType()
    {
        test::ScriptedDialogs dialogs;
        shell::Usuario yo;
        yo.dni = 555;
        yo.id_tipo_usuario = 1;
        yo.apellido = QStringLiteral("Yo");
        shell::guardarUsuario(core::conexion(), yo, QStringLiteral("x"));
        shell::frmCrearUsuario w;
        w.Form_Load();
        w.TxtDni->setText(QStringLiteral("555"));
        // The handlers are called directly because this window is loaded but never shown. The
        // order counts: the search finds the row and modifying opens it for editing before the
        // type is changed.
        w.CmdBuscar_Click();
        w.CmdMp_Click();
        // Chosen by the type's id, kept as the entry's data, so the test does not depend on the
        // position of the entry in the box.
        w.CmbTipo->setCurrentIndex(w.CmbTipo->findData(2));
        dialogs.queue(MsgResult::Yes);
        w.cmdGP_Click();
        QCOMPARE(core::globales().login.Tipo_Usuario, 2);
    }

    void leavingWithUnsavedChangesAsks()
    {
        test::ScriptedDialogs dialogs;
        shell::frmCrearUsuario w;
        w.show();
        w.Form_Load();
        // Beginning to add is enough to count as unsaved work: nothing has been typed when the
        // question appears.
        w.CmdAp_Click();
        dialogs.queue(MsgResult::No);
        QTest::mouseClick(w.CmdSp, Qt::LeftButton);
        QVERIFY(w.isVisible());
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Salir???"));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.CmdSp, Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }

    // Escape closes the window like "Salir": while adding or modifying it asks first.
    void escapeWhileEditingAsks_data()
    {
        QTest::addColumn<bool>("agregando");
        QTest::newRow("adding") << true;
        QTest::newRow("modifying") << false;
    }
    void escapeWhileEditingAsks()
    {
        QFETCH(bool, agregando);
        test::ScriptedDialogs dialogs;
        // Needed by the "modifying" row, which has to find a user to edit; the "adding" row does
        // not use it.
        guardar(100, QStringLiteral("Perez"));
        shell::frmCrearUsuario w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load();
        if (agregando) {
            QTest::mouseClick(w.CmdAp, Qt::LeftButton);
        } else {
            w.TxtDni->setText(QStringLiteral("100"));
            QTest::mouseClick(w.CmdBuscar, Qt::LeftButton);
            QTest::mouseClick(w.CmdMp, Qt::LeftButton);
        }
        QTest::keyClicks(w.txtCalle, QStringLiteral("Ruta 5"));
        dialogs.queue(MsgResult::No);
        // Sent to the window itself and not to the field being typed in. The No must keep both the
        // window and the street.
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Esta seguro de salir sin guardar los cambios???"));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Salir???"));
        QVERIFY(w.isVisible());
        QCOMPARE(w.txtCalle->text(), QStringLiteral("Ruta 5"));
        dialogs.queue(MsgResult::Yes);
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(dialogs.pending(), 0);
    }

    void aHeaderClickSortsTheList()
    {
        test::ScriptedDialogs dialogs;
        // Ordered by surname the DNIs are 200, 50 and 100, so neither that order nor the order of
        // saving can pass for an ordering by DNI.
        for (const auto& [dni, apellido] : {std::pair{100, "Perez"}, std::pair{200, "Diaz"}, std::pair{50, "Gil"}})
            guardar(dni, QString::fromLatin1(apellido), QStringLiteral("N"), QString());
        shell::frmCrearUsuario w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load();
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        // Reads the grid again at each call, so the same lambda serves before and after each sort.
        const auto columna = [&w](int item) {
            QStringList l;
            for (int i = 0; i < w.ListCli->rowCount(); ++i)
                l << w.ListCli->row(i)->record()->item(item)->text();
            return l;
        };
        // Before any click the list comes ordered by surname, although the text begins with the
        // first name.
        QCOMPARE(columna(1), QStringList({"N, Diaz", "N, Gil", "N, Perez"}));
        QHeaderView* cabecera = w.ListCli->vistaFilas()->header();
        // A point 5 pixels inside the first section and half way down the header. Both clicks use
        // it: the first sorts upwards, the second downwards.
        const QPoint dni(cabecera->sectionViewportPosition(0) + 5, cabecera->height() / 2);
        QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {}, dni);
        QCOMPARE(columna(0), QStringList({"050", "100", "200"}));
        QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {}, dni);
        QCOMPARE(columna(0), QStringList({"200", "100", "050"}));
    }

    // A failed deletion and a second anonymous operator (another station made it while
    // the list was open) are told through the window's reporter, the event log included.
    void aFailureIsToldAndLogged_data()
    {
        // rutina does two jobs: it chooses which failure is provoked and it is the routine name
        // the report must carry.
        QTest::addColumn<QString>("rutina");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("delete, the table gone") << "CmdEp_Click" << "Error al Borrar Usuario";
        QTest::newRow("the anonymous operator twice") << "cmdAnonimo_Click" << " error A.B.M Usuario ";
    }
    void aFailureIsToldAndLogged()
    {
        QFETCH(QString, rutina);
        QFETCH(QString, titulo);
        test::ScriptedDialogs dialogs;
        guardar(300, QStringLiteral("Sosa"));
        shell::frmCrearUsuario w;
        w.show();
        w.Form_Load();
        const test::LineasDeSucesos sucesos;
        if (rutina == u"CmdEp_Click") {
            w.TxtDni->setText(QStringLiteral("300"));
            // The user is found while the table still exists, so the failure comes from the
            // deletion and not from the search.
            QTest::mouseClick(w.CmdBuscar, Qt::LeftButton);
            core::conexion().execute(QStringLiteral("DROP TABLE usuario"));
            dialogs.queue(MsgResult::Yes);
            QTest::mouseClick(w.CmdEp, Qt::LeftButton);
        } else {
            // The list is opened first, while the anonymous operator is missing, so its button is
            // still offered when the operator is created behind the window.
            QTest::mouseClick(w.CmdVer, Qt::LeftButton);
            shell::crearOperarioAnonimo(core::conexion());
            QTest::mouseClick(w.cmdAnonimo, Qt::LeftButton);
        }
        const QString falta = test::faltaEnInforme(dialogs, sucesos, QStringLiteral("frmCrearUsuario"), rutina);
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        QCOMPARE(dialogs.lastTitle(), titulo);
    }

private:
    // Holds the database of the whole run and is deleted with the test object.
    QTemporaryDir datos_;
};

QTEST_MAIN(TestFrmUsuarios)
#include "tst_frmusuarios.moc"
