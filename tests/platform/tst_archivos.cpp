/*
 * Exercises the reading and writing of text files, the settings files built on them and the choice
 * of the data folder. Each test that needs files makes them in a temporary folder, often byte by
 * byte, and then reads them through the program's functions, comparing lines, values or the
 * AppError raised. The tests share no state, except that the last one sets an environment variable
 * and clears it when done.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/base/AppError.h"
#include "platform/files/DataFolder.h"
#include "platform/files/SettingsFile.h"
#include "platform/files/TextFile.h"

using namespace forrax;

namespace {

// Writes the bytes as given, without the text mode that would change line ends on some systems.
// The file is closed on return, so a test can read it at once. A failed QVERIFY here marks the
// test as failed but leaves only this helper, not the test that called it.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

class TestArchivos : public QObject {
    Q_OBJECT
private slots:
    void missingSettingsFileIsCreatedWithDefaults()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Seteos.ini"));
        // No save() follows: building the object on a missing path must be enough to write the
        // defaults, joined by the separator given, as in "Colores:1".
        files::SettingsFile file(path, {{QStringLiteral("Colores"), QStringLiteral("1")}, {QStringLiteral("Tipo"), QStringLiteral("Standar")}},
                                 QStringLiteral(":"));
        // Asked for in lower case although the key is "Colores": case doesn't count in a key.
        QCOMPARE(file.value(QStringLiteral("colores")), QStringLiteral("1"));
        QCOMPARE(files::leerLineas(path), (QStringList{QStringLiteral("Colores:1"), QStringLiteral("Tipo:Standar")}));
    }

    void readsBothLineFormsAndKeepsUnknownKeys()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("seteos.ini"));
        // Mixes "key: value" with "key:value", adds a key that has no default, and ends with a
        // blank line and one without a colon, neither of which may stop the reading.
        writeBytes(path, "Conexion: MySQL\r\nForzar:Si\r\nRuta: C:\\datos\\base.mdb\r\nOtra: valor\r\n\r\nsin separador\r\n");
        files::SettingsFile file(path, {{QStringLiteral("Conexion"), QStringLiteral("Acces")},
                                        {QStringLiteral("Forzar"), QStringLiteral("No")},
                                        {QStringLiteral("Servidor"), QStringLiteral("localhost")}});
        QCOMPARE(file.value(QStringLiteral("Conexion")), QStringLiteral("MySQL"));
        QCOMPARE(file.value(QStringLiteral("FORZAR")), QStringLiteral("Si"));
        QCOMPARE(file.value(QStringLiteral("Ruta")), QStringLiteral("C:\\datos\\base.mdb"));  // only the first colon separates
        QCOMPARE(file.value(QStringLiteral("Servidor")), QStringLiteral("localhost"));  // missing key: its default
        file.setValue(QStringLiteral("Conexion"), QStringLiteral("Acces"));
        file.save();
        const QStringList lines = files::leerLineas(path);
        QVERIFY(lines.contains(QStringLiteral("Conexion: Acces")));
        QVERIFY(lines.contains(QStringLiteral("Otra: valor")));
    }

    void privateFilesAreReadableByTheirOwnerOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("clave.ini"));
        // The last argument asks for a private file. The mask keeps the read bits of group and
        // others, and none of them may be set.
        files::SettingsFile file(path, {{QStringLiteral("Password"), QStringLiteral("x")}}, QStringLiteral(": "), true);
        QCOMPARE(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    }

    void textOfTheOldProgramIsReadAsWindows1252()
    {
        QTemporaryDir dir;
        const QString oldFile = dir.filePath(QStringLiteral("viejo.txt"));
        // The literal is split after \xf1 because a hex escape takes in every hex digit that
        // follows, and the "ada" would be read as part of it. "\xf1o" needs no split, as "o" is no
        // hex digit. A lone F1 before a letter isn't valid UTF-8, which tells this text from the
        // UTF-8 of newer files.
        writeBytes(oldFile, "Ca\xf1" "ada\r\nA\xf1o\r\n");  // Windows-1252
        QCOMPARE(files::leerLineas(oldFile), (QStringList{QStringLiteral("Cañada"), QStringLiteral("Año")}));
        const QString newFile = dir.filePath(QStringLiteral("nuevo.txt"));
        files::escribirLineas(newFile, {QStringLiteral("Cañada")});
        QCOMPARE(files::leerLineas(newFile), QStringList{QStringLiteral("Cañada")});
    }

    // Lines ended as other systems end them, and UTF-16 with its mark, read alike; UTF-16
    // without one is refused by name rather than read with NUL characters.
    void linesAndEncodingsOfOtherSystems_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");  // empty: refused
        const QStringList both{QStringLiteral("Año;1"), QStringLiteral("b;2")};
        QTest::newRow("CR LF") << QByteArray("A\xc3\xb1o;1\r\nb;2\r\n") << both;
        // The last line has no line end and must still count, while the row above must not gain an
        // empty third line from its final one.
        QTest::newRow("LF") << QByteArray("A\xc3\xb1o;1\nb;2") << both;
        QTest::newRow("CR alone") << QByteArray("A\xc3\xb1o;1\rb;2\r") << both;
        // The length is given because the text holds NUL bytes, at which a plain literal would be
        // cut: 2 bytes of mark and 10 characters of 2 bytes make 22. The literal is broken before
        // each digit because "\0" followed by "1" would be read as the single octal escape \01.
        QTest::newRow("UTF-16 LE") << QByteArray("\xff\xfe" "A\0\xf1\0o\0;\0" "1\0\r\0\n\0" "b\0;\0" "2\0", 22) << both;
        QTest::newRow("UTF-16 BE") << QByteArray("\xfe\xff" "\0A\0\xf1\0o\0;\0" "1\0\n\0" "b\0;\0" "2", 20) << both;
        QTest::newRow("UTF-16 without its mark") << QByteArray("A\0\xf1\0o\0;\0" "1\0\n\0", 12) << QStringList();
    }
    void linesAndEncodingsOfOtherSystems()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("otro.csv"));
        writeBytes(path, bytes);
        if (!lines.isEmpty()) {
            QCOMPARE(files::leerLineas(path), lines);
            return;
        }
        // QFAIL is reached only if the reading raises nothing. The message must name both the
        // encoding and the file.
        try {
            files::leerLineas(path);
            QFAIL("read");
        } catch (const AppError& e) {
            QVERIFY(e.description().contains(QStringLiteral("UTF-16")));
            QVERIFY(e.description().contains(path));
        }
    }

    void missingFileRaises53()
    {
        try {
            files::leerTexto(QStringLiteral("/no/existe/archivo.txt"));
            QFAIL("expected error 53");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), AppError::kFileNotFound);
        }
    }

    // A file that is there but cannot be read is not passed over as a missing one, and
    // its error names it. Root reads any file whatever its permissions, so a folder in
    // the file's place stands for it there.
    void settingsFileThatCannotBeReadNamesItself()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Seteos.ini"));
        writeBytes(path, "Colores:2\n");
        QFile::setPermissions(path, QFileDevice::Permissions());
        // The open works only where permissions don't hold this process back. The temporary QFile
        // is closed before the body runs, and the permissions are given back so that the file can
        // be replaced by a folder.
        if (QFile(path).open(QIODevice::ReadOnly)) {
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkpath(path));
        }
        try {
            files::SettingsFile file(path, {{QStringLiteral("Colores"), QStringLiteral("1")}}, QStringLiteral(":"));
            QFAIL("expected an error");
        } catch (const AppError& e) {
            // Must differ from the error of a missing file, since for a missing one the
            // constructor writes the defaults, which here would replace the user's settings.
            QCOMPARE(e.number(), AppError::kFileAccess);
            QVERIFY2(e.description().contains(path), qPrintable(e.description()));
        }
    }

    void dataFolderComesFromTheEnvironment()
    {
        QTemporaryDir dir;
        // Two levels that don't exist yet, so carpetaDatos() has to create the whole path, not
        // just its last folder.
        const QString folder = dir.filePath(QStringLiteral("nueva/carpeta"));
        qputenv("FORRAX_HOME", folder.toUtf8());
        QCOMPARE(files::carpetaDatos(), QDir(folder).absolutePath());
        QVERIFY(QDir(folder).exists());
        QCOMPARE(files::rutaDatos(QStringLiteral("a.ini")), QDir(folder).absolutePath() + QStringLiteral("/a.ini"));
        qunsetenv("FORRAX_HOME");
    }
};

QTEST_GUILESS_MAIN(TestArchivos)
#include "tst_archivos.moc"
