/*
 * Mails small backup files to a local SMTP sink and compares what the sink recorded with what was
 * sent, then checks how the mail settings are stored. Settings are built from a live sink because
 * they need its port. The last test sends nothing: it saves the settings in a temporary folder and
 * reads them back.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/base/AppError.h"
#include "platform/files/SettingsFile.h"
#include "schema/CorreoBackup.h"
#include "support/SmtpSink.h"

using namespace forrax;

namespace {

// Only the port is taken from the sink, so the sink must still be alive when a send uses these
// settings.
schema::AjustesCorreo ajustesDelSink(const test::SmtpSink& sink)
{
    schema::AjustesCorreo a;
    a.servidor.host = QStringLiteral("127.0.0.1");
    a.servidor.port = sink.port();
    a.servidor.tls = false;  // a server on this machine
    a.servidor.usuario = QStringLiteral("backups@campo.example");
    a.servidor.password = QStringLiteral("s3creta");
    a.remitente = QStringLiteral("backups@campo.example");
    // One string holds both recipients; the sink must see them as two, split at the semicolon and
    // without the space.
    a.destinatario = QStringLiteral("dueno@campo.example; contador@campo.example");
    return a;
}

}  // namespace

class TestCorreo : public QObject {
    Q_OBJECT
private slots:
    void aBackupGoesOutAsAnAttachment()
    {
        test::SmtpSink sink;
        QTemporaryDir dir;
        const QString cab = dir.filePath(QStringLiteral("forrax_20260110.cab"));
        QFile f(cab);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 5000 bytes become 6668 base64 characters, more than one SMTP line may hold, so the body
        // has to arrive wrapped.
        const QByteArray contenido(5000, 'z');
        f.write(contenido);
        // Closing flushes the buffered bytes to disk before the file is sent by its path.
        f.close();

        schema::enviarBackupPorCorreo(ajustesDelSink(sink), cab, QStringLiteral("La Cañada"));
        const QList<test::SmtpSink::Recibido> recibidos = sink.recibidos();
        QCOMPARE(recibidos.size(), 1);
        const test::SmtpSink::Recibido& r = recibidos.first();
        QCOMPARE(r.usuario, QStringLiteral("backups@campo.example"));
        QCOMPARE(r.password, QStringLiteral("s3creta"));
        QCOMPARE(r.remitente, QStringLiteral("<backups@campo.example>"));
        QCOMPARE(r.destinatarios, (QStringList{QStringLiteral("<dueno@campo.example>"), QStringLiteral("<contador@campo.example>")}));
        QVERIFY(r.datos.contains("forrax_20260110.cab"));
        // The ñ in the name is not ASCII, so the subject must travel as an encoded word.
        QVERIFY(r.datos.contains("Subject: =?UTF-8?B?"));
        // The attachment arrives whole.
        const int inicio = r.datos.indexOf("Content-Transfer-Encoding: base64");
        QVERIFY(inicio > 0);
        // The 4 skips the blank line that ends the part's headers. The body runs to the next
        // boundary; base64 has no hyphen, so that search cannot stop inside the data.
        QByteArray cuerpo = r.datos.mid(r.datos.indexOf("\r\n\r\n", inicio) + 4);
        cuerpo = cuerpo.left(cuerpo.indexOf("\r\n--"));
        QCOMPARE(QByteArray::fromBase64(cuerpo.replace("\r\n", "")), contenido);
    }

    void aRefusalIsReportedWithoutThePassword()
    {
        test::SmtpSink sink;
        schema::AjustesCorreo a = ajustesDelSink(sink);
        // The sole recipient, so its refusal leaves nobody to deliver to and the sink must record
        // no message.
        a.destinatario = QStringLiteral("rechazar@campo.example");
        QTemporaryDir dir;
        const QString archivo = dir.filePath(QStringLiteral("b.cab"));
        QFile f(archivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        try {
            schema::enviarBackupPorCorreo(a, archivo, QStringLiteral("Campo"));
            QFAIL("the server refused the recipient");
        } catch (const AppError& e) {
            QVERIFY(e.description().startsWith(QStringLiteral("No se pudo enviar el correo")));
            QVERIFY(!e.description().contains(QStringLiteral("s3creta")));
        }
        QVERIFY(sink.recibidos().isEmpty());
    }

    void settingsAreKeptPrivate()
    {
        QTemporaryDir dir;
        // An empty folder reads as incomplete settings, without an exception.
        QVERIFY(!schema::leerAjustesCorreo(dir.path()).completo());
        test::SmtpSink sink;
        schema::guardarAjustesCorreo(dir.path(), ajustesDelSink(sink));
        const schema::AjustesCorreo leidos = schema::leerAjustesCorreo(dir.path());
        QVERIFY(leidos.completo());
        QCOMPARE(leidos.servidor.port, sink.port());
        QVERIFY(!leidos.servidor.tls);
        QCOMPARE(leidos.servidor.password, QStringLiteral("s3creta"));
        const QFile::Permissions p = QFile::permissions(dir.filePath(QStringLiteral("Seteos_Correo.ini")));
        // The mask ignores the owner's bits: mode 0600 passes, while 0640 leaves ReadGroup and
        // fails.
        QCOMPARE(p & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    }
};

QTEST_GUILESS_MAIN(TestCorreo)
#include "tst_correo.moc"
