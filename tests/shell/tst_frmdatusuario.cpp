/*
 * Tests the window in which the logged-in user edits his own data, using real key events on a real
 * window. Each test starts from a database with two users, the first of them logged in. Saving
 * happens on closing: the window asks whether to save, checks the DNI, asks for the password and
 * then either writes the record or stays open. Dialog answers are queued beforehand, and the
 * dialogs shown are examined afterwards.
 */
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/Globales.h"
#include "platform/ui/Cinta.h"
#include "shell/FrmDatUsuario.h"
#include "shell/MdiPrincipal.h"
#include "shell/ModeloCinta.h"
#include "shell/Usuarios.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"

using namespace forrax;

namespace {

// Compared with the dialog text as a whole, so each letter counts.
const QString kPregunta = QStringLiteral("Desea Modificar el Usuario");
const QString kDniExistente = QStringLiteral("Ya existe un Usuario con ese DNI, por favor escriba un DNI distinto");

// Adds a user of type 1 whose nick is the first name in lower case ("Ana" gives "ana"). The
// password is passed beside the record and not in it.
void agregar(double dni, const QString& apellido, const QString& nombre, const QString& clave)
{
    shell::Usuario u;
    u.id_tipo_usuario = 1;
    u.dni = dni;
    u.apellido = apellido;
    u.nombre = nombre;
    u.nick = nombre.toLower();
    shell::guardarUsuario(core::conexion(), u, clave);
}

// Selecting everything first makes the typed keys replace the old text; otherwise "100" typed into
// a box with "100" could give "100100".
void reescribir(QLineEdit* caja, const QString& texto)
{
    caja->selectAll();
    QTest::keyClicks(caja, texto);
}

}  // namespace

class TestFrmDatUsuario : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test. The old database file is removed before the program opens its data
    // again, so changes saved by one test do not reach the next. The login is filled in by hand,
    // as no login window is shown.
    void init()
    {
        QFile::remove(datos_.filePath(QStringLiteral("forrax.db")));
        test::abrirProgramaDePrueba(datos_.path());
        agregar(100, QStringLiteral("Perez"), QStringLiteral("Ana"), QStringLiteral("campo1"));
        agregar(200, QStringLiteral("Gil"), QStringLiteral("Luis"), QStringLiteral("otra"));
        core::EstadoLogin& login = core::globales().login;
        login.Tipo_Usuario = 1;
        login.Dni_Usuario = 100;
        login.Nombre_Usuario = QStringLiteral("Perez, Ana");
    }
    // Closes the connection after each test, so the file is no longer in use when init removes it.
    void cleanup() { core::globales().conexion.close(); }

    void closingWithoutTypingAsksNothing()
    {
        test::ScriptedDialogs dialogs;
        shell::FrmDatUsuario w;
        w.Form_Load();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.txtApellido->text(), QStringLiteral("Perez"));
        QCOMPARE(w.TxtDni->text(), QStringLiteral("100"));
        QCOMPARE(w.TxtNick->text(), QStringLiteral("ana"));
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QVERIFY(dialogs.shown.isEmpty());
    }

    // The own DNI typed again is his; the password is asked in a box that hides it.
    void theOwnDniTypedAgainIsSaved()
    {
        test::ScriptedDialogs dialogs;
        shell::FrmDatUsuario w;
        w.Form_Load();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Typing the same number still counts as an edit, but the DNI found in the table is the
        // user's own and must not be refused as a duplicate.
        reescribir(w.TxtDni, QStringLiteral("100"));
        reescribir(w.TxtNombre, QStringLiteral("Ana Maria"));
        // The answers are queued in the order the window asks: first Yes to the question, then the
        // password.
        dialogs.queue(MsgResult::Yes);
        dialogs.queueText(QStringLiteral("campo1"));
        w.close();
        QVERIFY(!w.isVisible());
        // Exactly two dialogs: a successful save shows no further message.
        QCOMPARE(int(dialogs.shown.size()), 2);
        QCOMPARE(dialogs.shown[0].text, kPregunta);
        QCOMPARE(dialogs.shown[0].title, QStringLiteral("Modificar Usuario"));
        QCOMPARE(dialogs.shown[1].text, QStringLiteral("Ingrese su password de acceso"));
        QCOMPARE(dialogs.shown[1].title, QStringLiteral("Control de Password"));
        QVERIFY(dialogs.shown[1].secret);
        QCOMPARE(shell::buscarUsuario(core::conexion(), 100)->nombre, QStringLiteral("Ana Maria"));
        // The name kept for the session is rebuilt as surname, comma and first name, so it changes
        // together with the record.
        QCOMPARE(core::globales().login.Nombre_Usuario, QStringLiteral("Perez, Ana Maria"));
    }

    // A wrong password, a cancelled password box or another user's DNI save nothing and
    // keep what was typed on screen; answering No then closes without saving.
    void aChangeThatCannotBeSavedKeepsTheEdits_data()
    {
        // An empty optional in the clave column stands for a cancelled password box. An empty
        // mensaje means that no message may follow it.
        QTest::addColumn<QString>("dni");
        QTest::addColumn<std::optional<QString>>("clave");
        QTest::addColumn<QString>("mensaje");
        // No user has DNI 300, so the check for duplicates passes and the password is what stops
        // the save.
        QTest::newRow("wrong password")
            << "300" << std::optional<QString>(QStringLiteral("campo2"))
            << "El password ingresado no es correcto, la operacion se cancelara ";
        QTest::newRow("password box cancelled") << "300" << std::optional<QString>() << "";
        QTest::newRow("another user's dni") << "200" << std::optional<QString>() << kDniExistente;
    }
    void aChangeThatCannotBeSavedKeepsTheEdits()
    {
        QFETCH(QString, dni);
        QFETCH(std::optional<QString>, clave);
        QFETCH(QString, mensaje);
        test::ScriptedDialogs dialogs;
        shell::FrmDatUsuario w;
        w.Form_Load();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        reescribir(w.TxtDni, dni);
        reescribir(w.txtCalle, QStringLiteral("Ruta 5"));
        dialogs.queue(MsgResult::Yes);
        // DNI 200 belongs to the other user and is refused before the password is asked, so no
        // text is queued. A queued one would be left over and break the check that nothing is
        // pending.
        if (dni != QLatin1String("200"))
            dialogs.queueText(clave);
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        QCOMPARE(dialogs.pending(), 0);
        // When no message is expected, the password box itself must be the last dialog shown.
        if (!mensaje.isEmpty())
            QCOMPARE(dialogs.lastText(), mensaje);
        else
            QCOMPARE(dialogs.shown.last().kind, QStringLiteral("input"));
        QCOMPARE(w.TxtDni->text(), dni);
        QCOMPARE(w.txtCalle->text(), QStringLiteral("Ruta 5"));

        dialogs.queue(MsgResult::No);
        w.close();
        QVERIFY(!w.isVisible());
        // The record is still found under DNI 100 and without an address, so neither edit reached
        // the table.
        QVERIFY(shell::buscarUsuario(core::conexion(), 100)->direccion.isEmpty());
        QCOMPARE(core::globales().login.Dni_Usuario, 100.0);
    }

    // The application menu's entry opens the window, as a user chooses it.
    void theOwnDataEntryOfTheMenuOpensTheWindowModal()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal principal;
        principal.show();
        QAction* entrada = principal.cinta()->accion(shell::ids::DatosPropios, QStringLiteral("Datos de Usuario Logueado"));
        QVERIFY(entrada);
        QString apellido;
        // The timer is set before the entry is triggered because trigger returns only once the
        // modal window is closed. It fires inside that window's event loop, reads the surname and
        // closes it. If no such modal window is active, the surname stays empty and the last
        // comparison fails.
        QTimer::singleShot(0, [&] {
            if (auto* w = qobject_cast<shell::FrmDatUsuario*>(QApplication::activeModalWidget())) {
                apellido = w->txtApellido->text();
                w->close();
            }
        });
        entrada->trigger();
        QCOMPARE(apellido, QStringLiteral("Perez"));
    }

private:
    // Lives as long as the test object, so all tests share one folder; it is deleted with the
    // object.
    QTemporaryDir datos_;
};

// These tests show widgets, so they need the full application object that this macro creates.
QTEST_MAIN(TestFrmDatUsuario)
#include "tst_frmdatusuario.moc"
