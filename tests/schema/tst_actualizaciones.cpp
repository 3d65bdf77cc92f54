/*
 * Checks the search for a newer release: picking the highest version out of a list of file names,
 * then the whole search against a test FTP server, and last the settings read from an empty
 * folder. The listing function is passed to buscarActualizacion, and failures come back in the
 * result's error text.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "ProgramVersion.h"
#include "schema/Actualizaciones.h"
#include "support/ServidorFtp.h"
#include "util/CarpetaFtp.h"

using namespace forrax;

class TestActualizaciones : public QObject {
    Q_OBJECT
private slots:
    void theNewestVersionOfTheProgramsFiles_data()
    {
        QTest::addColumn<QStringList>("nombres");
        QTest::addColumn<QString>("version");
        // Compared as text, 1.9.0 would win over 1.10.0 because 9 sorts after 1. The capital in
        // the second name must not matter either.
        QTest::newRow("numbers, not text") << QStringList{"forrax_1.9.0.tar.gz", "Forrax_1.10.0.tar.gz"} << "1.10.0";
        QTest::newRow("other programs ignored") << QStringList{"sincronizador_9.0.0.zip", "forrax_1.0.1.deb"} << "1.0.1";
        // Without a version in any name the answer is an empty text, not an error.
        QTest::newRow("no version") << QStringList{"forrax_leame.txt", "../Subir un nivel"} << "";
    }
    void theNewestVersionOfTheProgramsFiles()
    {
        QFETCH(QStringList, nombres);
        QFETCH(QString, version);
        QCOMPARE(schema::versionPublicada(nombres, QStringLiteral("forrax")), version);
    }

    void aNewerVersionIsFoundOnTheServer()
    {
        REQUIERE_SERVIDOR_FTP();
        const test::ServidorFtp servidor = *test::servidorFtpDePrueba();
        // The process id keeps runs that share a server out of each other's folder.
        const QString carpeta = QStringLiteral("/actualizaciones_%1").arg(QCoreApplication::applicationPid());
        QDir().mkpath(servidor.raiz + carpeta);
        // Empty files are enough, since only the names are read. The highest number, 200.0.0,
        // belongs to another program and must not win.
        for (const char* nombre : {"forrax_0.9.0.tar.gz", "forrax_99.1.0.tar.gz", "sincronizador_200.0.0.zip"}) {
            QFile f(servidor.raiz + carpeta + QLatin1Char('/') + QLatin1String(nombre));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        schema::AjustesActualizacion a;
        a.servidor = servidor.host;
        a.puerto = servidor.port;
        a.usuario = servidor.usuario;
        a.password = servidor.password;
        a.carpeta = carpeta;
        const schema::BusquedaActualizacion b =
            schema::buscarActualizacion(a, QString::fromLatin1(kVersionText), util::listarCarpetaFtp);
        QVERIFY2(b.error.isEmpty(), qPrintable(b.error));
        QCOMPARE(b.version, QStringLiteral("99.1.0"));
        QVERIFY(b.hayNueva);
        // An equal version is not a new one.
        QVERIFY(!schema::buscarActualizacion(a, QStringLiteral("99.1.0"), util::listarCarpetaFtp).hayNueva);

        a.password = QStringLiteral("equivocada");
        const schema::BusquedaActualizacion fallida =
            schema::buscarActualizacion(a, QString::fromLatin1(kVersionText), util::listarCarpetaFtp);
        QVERIFY(!fallida.error.isEmpty());
        // The error text may be shown or logged, so the password must not appear in it.
        QVERIFY(!fallida.error.contains(QStringLiteral("equivocada")));
        QVERIFY(!fallida.hayNueva);
    }

    void settingsHoldNoBuiltInAccount()
    {
        QTemporaryDir dir;
        const schema::AjustesActualizacion a = schema::leerAjustesActualizacion(dir.path());
        QVERIFY(a.servidor.isEmpty());
        QVERIFY(a.password.isEmpty());
        QCOMPARE(a.carpeta, QStringLiteral("/web/actualizaciones"));
        // With no server set, the search reports an error instead of finding nothing in silence.
        QVERIFY(!schema::buscarActualizacion(a, QStringLiteral("1.0.0"), util::listarCarpetaFtp).error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestActualizaciones)
#include "tst_actualizaciones.moc"
