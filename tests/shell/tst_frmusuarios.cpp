#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/Acceso.h"
#include "core/Claves.h"
#include "core/Globales.h"
#include "platform/ui/grid/ReportGrid.h"
#include "shell/Usuarios.h"
#include "shell/frmCrearUsuario.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"

using namespace forrax;

class TestFrmUsuarios : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QFile::remove(datos_.filePath(QStringLiteral("forrax.db")));
        test::abrirProgramaDePrueba(datos_.path());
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
        QTest::mouseClick(w.CmdBuscar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Debe ingresar un Numero para poder concretar la busqueda"));

        QTest::mouseClick(w.CmdAp, Qt::LeftButton);
        QVERIFY(w.cmdGP->isEnabled());
        QVERIFY(!w.CmdAp->isEnabled());
        QTest::keyClicks(w.TxtDni, QStringLiteral("99"));
        w.txtApellido->setText(QStringLiteral("Perez"));
        w.TxtNombre->setText(QStringLiteral("Ana"));
        w.TxtNick->setText(QStringLiteral("ana"));
        w.TxtClave->setText(QStringLiteral("uno"));
        w.Txtclave2->setText(QStringLiteral("dos"));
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
        QVERIFY(core::verificarClave(QStringLiteral("uno"), ana->clave));
        QCOMPARE(w.Modo_Edicion, 2);
        QVERIFY(!w.cmdGP->isEnabled());

        QTest::mouseClick(w.CmdCp, Qt::LeftButton);
        w.TxtDni->setText(QStringLiteral("99"));
        QTest::mouseClick(w.CmdBuscar, Qt::LeftButton);
        QCOMPARE(w.txtApellido->text(), QStringLiteral("Perez"));
        QVERIFY(w.CmdMp->isEnabled());

        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QVERIFY(w.frtod->isVisible());
        QCOMPARE(w.ListCli->rowCount(), 1);
        QCOMPARE(w.ListCli->row(0)->record()->item(0)->text(), QStringLiteral("099"));
        QCOMPARE(w.ListCli->row(0)->record()->item(1)->text(), QStringLiteral("Ana, Perez"));
        QVERIFY(w.cmdAnonimo->isVisible());
        QTest::mouseClick(w.cmdAnonimo, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("El usuario Anonimo se creo correctamente"));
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
        w.CmdBuscar_Click();
        w.CmdMp_Click();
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
        w.CmdAp_Click();
        dialogs.queue(MsgResult::No);
        QTest::mouseClick(w.CmdSp, Qt::LeftButton);
        QVERIFY(w.isVisible());
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Salir???"));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.CmdSp, Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }

private:
    QTemporaryDir datos_;
};

QTEST_MAIN(TestFrmUsuarios)
#include "tst_frmusuarios.moc"
