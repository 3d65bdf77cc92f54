/*
 * Tests the settings panel FrmTablero and the functions beneath it that read, check and save the
 * company's record, try the cloud connection and purge old data. The lower tests work on a bare
 * Empresa, a temporary folder or a test database of their own. The window tests open a whole
 * program with abrirProgramaDePrueba, which fills the shared globals, then load the panel, type
 * and click. They end by closing the shared connection, before their temporary folder is removed.
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/Acceso.h"
#include "core/Empresa.h"
#include "core/Formato.h"
#include "core/FrmTablero.h"
#include "core/Globales.h"
#include "core/Nube.h"
#include "core/Tablero.h"
#include "feeds/Comprobar_Stock.h"
#include "platform/files/TextFile.h"
#include "schema/Backup.h"
#include "support/Granja.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"
#include "support/ServidorHttp.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;

class TestTablero : public QObject {
    Q_OBJECT
private slots:
    void savedSettingsReadBackTheSame_data() { test::addEngineRows(); }
    // Goes from record to database and back, and then saves once more with the row gone.
    void savedSettingsReadBackTheSame()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        core::Empresa e;
        // Reading first fills e from the stored row, so the fields not set below also hold real
        // values to compare.
        core::leerEmpresa(c, e);
        // The apostrophe is there on purpose: it would break an SQL statement put together from
        // bare text.
        e.Empresa_Nombre = QStringLiteral("Estancia O'Higgins");
        e.Servidor_Remoto = QStringLiteral("nube.example/script");
        e.Conexion_Nube = QStringLiteral("ODBC");
        e.Descarga_Automatica = true;
        e.Minutos_Descarga = 30;
        e.Importar_Delpro = true;
        e.Ruta_Delpro = QStringLiteral("/datos/tambo");
        e.Puntaje_Bien = 8.5;
        e.Dias_Backup = 3;
        e.Mostrar_Confirmacion = QStringLiteral("No");
        e.Config_Opcion1 = QStringLiteral("Si");
        core::guardarEmpresa(c, e);
        // Saving must change the existing row and not add a second one.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM mi_empresa")).toInt(), 1);

        core::Empresa leida;
        core::leerEmpresa(c, leida);
        // Both readers run on the fresh record, because the options checked at the end must come
        // back along with the company's values.
        core::leerConfiguraciones(c, leida);
        // Fixes the number of values, so a field added to the list or dropped from it shows up
        // here, and the loop below stays within both lists.
        QCOMPARE(core::valoresEmpresa(leida).size(), 45);
        // Values are compared as text, so a 30 that comes back from the database as another
        // numeric type still matches. On a failure the message is the index of the value.
        for (int i = 0; i < 45; ++i)
            QVERIFY2(core::valoresEmpresa(leida)[i].toString() == core::valoresEmpresa(e)[i].toString(), qPrintable(QString::number(i)));
        QCOMPARE(leida.Mostrar_Confirmacion, QStringLiteral("No"));
        QCOMPARE(leida.Config_Opcion1, QStringLiteral("Si"));

        c.execute(QStringLiteral("DELETE FROM mi_empresa"));
        core::guardarEmpresa(c, e);  // a missing row is made
        QCOMPARE(c.scalar(QStringLiteral("SELECT nombre FROM mi_empresa")).toString(), QStringLiteral("Estancia O'Higgins"));
    }

    void typedSettingsAreChecked_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<double>("valor");
        QTest::addColumn<bool>("valido");
        // Each row names one field, the value to put in it and whether the whole record is still
        // valid. The limits themselves belong to the range: a score of 10 passes and 10.5 does
        // not, and 1440 minutes, 24 times 60, pass.
        QTest::newRow("negative days") << "dias" << -1.0 << false;
        QTest::newRow("score above 10") << "bien" << 10.5 << false;
        QTest::newRow("score 10") << "bien" << 10.0 << true;
        // The fair range starts at 5, so a bad score reaching 6 would overlap it.
        QTest::newRow("bad under fair") << "mal" << 6.0 << false;
        QTest::newRow("no minutes") << "minutos" << 0.0 << false;
        QTest::newRow("a day of minutes") << "minutos" << 1440.0 << true;
        QTest::newRow("no backup days") << "backup" << 0.0 << false;
    }
    void typedSettingsAreChecked()
    {
        QFETCH(QString, campo);
        QFETCH(double, valor);
        QFETCH(bool, valido);
        core::Empresa e;
        // A valid record to start from: bad up to 4.9, fair from 5 to 8.9, good from 9. The row
        // then changes a single field, which alone decides the outcome.
        e.Puntaje_Bien = 9;
        e.Puntaje_Regular1 = 5;
        e.Puntaje_Regular2 = 8.9;
        e.Puntaje_Mal = 4.9;
        // Automatic download and backup are switched on so that their minutes and days count.
        e.Descarga_Automatica = true;
        e.Minutos_Descarga = 5;
        e.Hacer_Backup = true;
        e.Dias_Backup = 7;
        if (campo == QLatin1String("dias"))
            e.Dias_Stock_Bajo = valor;
        else if (campo == QLatin1String("bien"))
            e.Puntaje_Bien = valor;
        else if (campo == QLatin1String("mal"))
            e.Puntaje_Mal = valor;
        else if (campo == QLatin1String("minutos"))
            e.Minutos_Descarga = valor;
        else
            e.Dias_Backup = qint16(valor);
        // validarEmpresa gives the text of the complaint, empty when there is none, so being empty
        // must agree with the row's valido.
        QCOMPARE(core::validarEmpresa(e).isEmpty(), valido);
    }

    void theWebServiceTestWantsActivo()
    {
        // One local server gives the expected word inside a longer answer, the other answers
        // without it.
        test::ServidorHttp activo("estado: ACTIVO");
        test::ServidorHttp otro("mantenimiento");
        core::Empresa e;
        e.Servidor_Remoto = QStringLiteral("127.0.0.1:%1/fremoto.php").arg(activo.port());
        // An empty text means success. The address is given without a scheme, as in the company's
        // settings.
        QCOMPARE(core::probarConexionNube(QStringLiteral("WEB"), e, {}), QString());
        // The path must reach the server unchanged. value(0) gives an empty array when no request
        // came, so that fails the comparison instead of reading past the list.
        QCOMPARE(activo.pedidos().value(0), QByteArray("GET /fremoto.php HTTP/1.1"));
        e.Servidor_Remoto = QStringLiteral("127.0.0.1:%1").arg(otro.port());
        QVERIFY(!core::probarConexionNube(QStringLiteral("WEB"), e, {}).isEmpty());
        // Nothing is expected to listen on port 1, so this is the case of no answer, after the one
        // of a wrong answer.
        e.Servidor_Remoto = QStringLiteral("127.0.0.1:1");
        QVERIFY(!core::probarConexionNube(QStringLiteral("WEB"), e, {}).isEmpty());
    }

    void theDatabaseWayOpensTheRemoteDatabase()
    {
        // A cloud database can only be tried against a real server, so the test is skipped without
        // one.
        if (!test::enginesUnderTest().contains(Engine::MariaDb))
            QSKIP("no MariaDB test server");
        test::TestDatabase remota(Engine::MariaDb);
        const db::ConnectionSettings s = remota.settings();
        core::Empresa e;
        e.Servidor_Remoto = s.host;
        e.Nombre_BD_Remota = s.database;
        e.Usuario_BD_Remota = s.user;
        core::AjustesNube nube;
        nube.puerto = s.port;
        nube.password = s.password;  // the company leaves it empty: the installation's is used
        QCOMPARE(core::probarConexionNube(QStringLiteral("ODBC"), e, nube), QString());
        // The company's own password goes before the installation's. The right one is still in
        // nube, so the failure shows that it was not used instead.
        e.Pass_BD_Remota = QStringLiteral("otra-clave");
        const QString error = core::probarConexionNube(QStringLiteral("ODBC"), e, nube);
        QVERIFY(!error.isEmpty());
        // The password that was tried must not turn up in the message.
        QVERIFY(!error.contains(QStringLiteral("otra-clave")));
    }

    void installationSettingsHoldNoBuiltInSecret()
    {
        QTemporaryDir dir;
        // The folder is empty, so these are the defaults: a database and a user name, but no
        // password for the cloud or for the proxy.
        const core::AjustesNube a = core::leerAjustesNube(dir.path());
        QCOMPARE(a.base, QStringLiteral("tv_qv"));
        QCOMPARE(a.usuario, QStringLiteral("tv"));
        QVERIFY(a.password.isEmpty());
        QVERIFY(a.proxy.password.isEmpty());
        const QString archivo = dir.filePath(QStringLiteral("Seteos_Nube.ini"));
        // The settings include passwords, so neither the group nor others may have read permission
        // on the file.
        QCOMPARE(QFile::permissions(archivo) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    }

    // "Proceder" writes the stock adjustment before it purges: the feed keeps its stock.
    void procederPurgesAndTheFeedKeepsItsStock()
    {
        test::ScriptedDialogs dialogs;
        QTemporaryDir datos;
        test::abrirProgramaDePrueba(datos.path());
        core::Globales& g = core::globales();
        test::Granja granja(g.conexion);
        const qint64 maiz = granja.alimento({.descripcion = QStringLiteral("Maiz")});
        const qint64 recria = granja.racion({.descripcion = QStringLiteral("Recria"), .lineas = {{maiz, 5}}});
        // The trip loads 500 of maize and unloads the same amount, so it takes 500 out of the
        // stock.
        granja.lecturaViaje({.racion = recria, .cargas = {{maiz, 500}}, .descargas = {{4, 500}}});
        g.conexion.execute(QStringLiteral("INSERT INTO Movimientos_Stock (id, Descripcion, Fecha, Ingreso) VALUES (1, 'Compra', ?, -1)"),
                           {QDate(2026, 1, 1).startOfDay()});
        g.conexion.execute(QStringLiteral("INSERT INTO detalle_Movimiento_Stock (id, Id_Alim, Cantidad) VALUES (1, ?, 1000)"), {maiz});
        // Works the stock out from the database at each call, so the same question can be put
        // before and after the purge.
        const auto stock = [&g, maiz] {
            return feeds::Comprobar_Stock(g.conexion, feeds::ModoStock::Alimento, maiz, false).stock_resultado;
        };
        // The purchase of 1000 less the 500 loaded.
        QCOMPARE(stock(), 500.0);

        core::FrmTablero w;
        w.show();
        w.Form_Load();
        w.DtHasta->setDate(QDate(2026, 12, 31));
        // The confirmation comes up during the click, so its answer has to be waiting.
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.CmdProceder, Qt::LeftButton);
        QVERIFY2(dialogs.lastText().startsWith(QStringLiteral("Se archivaron y eliminaron")), qPrintable(dialogs.lastText()));
        QCOMPARE(g.conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM lectura_viajes")).toInt(), 0);
        // The purchase has given way to the adjustment, which is dated the day after the limit: up
        // to 31/12/2026 gives 01/01/2027.
        QCOMPARE(g.conexion.scalar(QStringLiteral("SELECT Descripcion FROM Movimientos_Stock")).toString(),
                 QStringLiteral("Ajuste por Backup al 01/01/2027"));
        // Both movements behind the 500 are gone, so the adjustment alone must carry them.
        QCOMPARE(stock(), 500.0);
        // One file in the backups folder: the archive of what was purged, with no unfinished file
        // beside it.
        QCOMPARE(QDir(schema::carpetaBackups(g.carpeta)).entryList(QDir::Files).size(), 1);
        g.conexion.close();
    }

    // The numeric limits read "12,5" and "12.5" alike in either locale, and a whole number
    // grouped as the panel shows it reads back the same. In the boxes of figures with
    // decimals "." is the decimal point: three decimals are never thousands.
    void typedLimitsReadAlikeInEitherLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("guardado");
        for (const char* locale : {"es_AR", "C"}) {
            // Puts locale, box and text into the row's name, so a failure tells which combination
            // it was.
            const auto fila = [locale](const char* caja, const char* texto, double guardado) {
                QTest::addRow("%s %s %s", locale, caja, texto) << QString::fromLatin1(locale)
                                                               << QString::fromLatin1(caja)
                                                               << QString::fromLatin1(texto) << guardado;
            };
            fila("stock", "12,5", 12.5);
            fila("stock", "12.5", 12.5);
            fila("score", "9,5", 9.5);
            fila("score", "9.5", 9.5);
            fila("minutes", "12,5", 12.5);
            // The days between backups are a whole number, so 12,5 is kept as 12.
            fila("backup", "12,5", 12);
        }
        QTest::newRow("es_AR score three decimals") << "es_AR" << "score" << "9.125" << 9.125;
        // Argentine Spanish groups thousands with a point, yet in this box the text means one and
        // a half, not 1500.
        QTest::newRow("es_AR stock three decimals") << "es_AR" << "stock" << "1.500" << 1.5;
        QTest::newRow("es_AR stock leading 0") << "es_AR" << "stock" << "0.125" << 0.125;
        QTest::newRow("C score three decimals") << "C" << "score" << "9.125" << 9.125;
        QTest::newRow("C stock leading 0") << "C" << "stock" << "0,125" << 0.125;
        // A day of minutes as the panel shows it.
        QTest::newRow("es_AR minutes 1.440") << "es_AR" << "minutes" << "1.440" << 1440.0;
        QTest::newRow("C minutes 1,440") << "C" << "minutes" << "1,440" << 1440.0;
    }
    void typedLimitsReadAlikeInEitherLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, caja);
        QFETCH(QString, texto);
        QFETCH(double, guardado);
        test::ScriptedDialogs dialogs;
        QTemporaryDir datos;
        test::abrirProgramaDePrueba(datos.path());
        // Set before the panel loads, since loading writes the numbers into the boxes in the
        // program's locale.
        core::fijarLocalePrograma(QLocale(locale));
        core::Empresa& e = core::globales().empresa;
        // Reads the shared settings, not the window, which is closed by the time this is called.
        const auto limite = [&e, &caja] {
            if (caja == QLatin1String("stock"))
                return e.Dias_Stock_OK;
            if (caja == QLatin1String("score"))
                return e.Puntaje_Bien;
            if (caja == QLatin1String("minutes"))
                return e.Minutos_Descarga;
            // The conversion is needed because a lambda without a stated return type must return
            // the same type everywhere, and the other limits are double.
            return double(e.Dias_Backup);
        };
        {
            core::FrmTablero w;
            w.show();
            w.Form_Load();
            // Only the switch that goes with the box under test is ticked; the stock box has none.
            w.ChDescargaAuto->setChecked(caja == QLatin1String("minutes"));
            w.ChAlarmaGrafico->setChecked(caja == QLatin1String("score"));
            w.ChBackup->setChecked(caja == QLatin1String("backup"));
            QLineEdit* box = caja == QLatin1String("stock")     ? w.TxtOk
                             : caja == QLatin1String("score")   ? w.TxtBien
                             : caja == QLatin1String("minutes") ? w.TxtMinutos
                                                                : w.TxtDiasBackup;
            // Loading has filled the box, and typed keys would be added to that text. Keys are
            // used instead of setText so that the input takes the same way as a user's.
            box->clear();
            QTest::keyClicks(box, texto);
            QTest::mouseClick(w.CmdGrabar, Qt::LeftButton);
            QVERIFY2(w.result() == QDialog::Accepted, qPrintable(dialogs.lastText()));
        }
        QCOMPARE(limite(), guardado);
        core::globales().conexion.close();
    }

    // Two refused saves and a good one on the same window, followed by a look at the three places
    // where the values must agree: the globals, the database and a new panel.
    void thePanelSavesAndTheSharedSettingsFollow()
    {
        test::ScriptedDialogs dialogs;
        QTemporaryDir datos;
        test::abrirProgramaDePrueba(datos.path());
        core::Globales& g = core::globales();
        {
            core::FrmTablero w;
            w.show();
            w.Form_Load();
            w.TxtNombre->setText(QStringLiteral("Feedlot Norte"));
            w.ChDescargaAuto->setChecked(true);
            w.TxtMinutos->setText(QStringLiteral("abc"));
            QTest::mouseClick(w.CmdGrabar, Qt::LeftButton);
            // The complaint must name the box, since many of them hold numbers.
            QVERIFY(dialogs.lastText().contains(QStringLiteral("Minutos entre descargas")));
            QCOMPARE(w.result(), int(QDialog::Rejected));
            // With the minutes put right, the next refusal can only be about the score.
            w.TxtMinutos->setText(QStringLiteral("20"));
            w.TxtBien->setText(QStringLiteral("11"));
            w.ChAlarmaGrafico->setChecked(true);
            QTest::mouseClick(w.CmdGrabar, Qt::LeftButton);
            QCOMPARE(dialogs.lastText(), QStringLiteral("La escala de puntaje va de 0 a 10."));
            w.TxtBien->setText(QStringLiteral("9"));
            QTest::mouseClick(w.CmdGrabar, Qt::LeftButton);
            QCOMPARE(w.result(), int(QDialog::Accepted));
        }
        // The shared record must follow the save without being read again by the test.
        QCOMPARE(g.empresa.Empresa_Nombre.toString(), QStringLiteral("Feedlot Norte"));
        QVERIFY(g.empresa.Descarga_Automatica);
        QCOMPARE(g.empresa.Minutos_Descarga, 20.0);
        core::Empresa leida;
        core::leerEmpresa(g.conexion, leida);
        QCOMPARE(leida.Minutos_Descarga, 20.0);
        core::FrmTablero otra;
        otra.Form_Load();
        QCOMPARE(otra.TxtNombre->text(), QStringLiteral("Feedlot Norte"));
        // The box is open for typing because the automatic download was saved as switched on.
        QVERIFY(otra.TxtMinutos->isEnabled());
        g.conexion.close();
    }
};

// QTEST_MAIN supplies the QApplication that the panel's widgets need.
QTEST_MAIN(TestTablero)
#include "tst_tablero.moc"
