#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "schema/Backup.h"
#include "schema/TrabajoEnCarpeta.h"
#include "support/Errores.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;
using forrax::test::errorNumber;

namespace {

// Every file and folder under `carpeta`, with the size of each file.
QStringList contenido(const QString& carpeta)
{
    QStringList entradas;
    QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        const QString nombre = QDir(carpeta).relativeFilePath(info.filePath());
        entradas << QStringLiteral("%1 %2").arg(nombre).arg(info.isDir() ? -1 : info.size());
    }
    entradas.sort();
    return entradas;
}

void escribir(const QString& ruta, const QByteArray& datos)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(datos), datos.size());
}

QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Points the program's temporary folder at a folder of the test for the test's length.
class TemporalPropio {
public:
    TemporalPropio() : anterior_(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(carpeta_.path()));
    }
    ~TemporalPropio() { qputenv("TMPDIR", anterior_); }
    TemporalPropio(const TemporalPropio&) = delete;
    TemporalPropio& operator=(const TemporalPropio&) = delete;
    QString path() const { return carpeta_.path(); }

private:
    QTemporaryDir carpeta_;
    QByteArray anterior_;
};

}  // namespace

class TestBackup : public QObject {
    Q_OBJECT
private slots:
    void aBackupThatCannotBeSavedLeavesNothingAndKeepsTheOlderOne()
    {
        test::TestDatabase base(Engine::Sqlite);
        db::Conexion& c = base.conEsquema();
        QTemporaryDir datos;
        const QDir carpeta(datos.filePath(QStringLiteral("Backups")));
        QVERIFY(QDir().mkpath(carpeta.path()));
        // An earlier backup under every name this one may take: the new one must not replace it.
        const QString nombreBase = QFileInfo(base.settings().path).completeBaseName();
        const QDateTime ahora = QDateTime::currentDateTime();
        for (int s = 0; s < 5; ++s) {
            const QString hora = ahora.addSecs(s).toString(QStringLiteral("yyyyMMdd_HHmmss"));
            escribir(carpeta.filePath(QStringLiteral("%1_%2.cab").arg(nombreBase, hora)), "backup anterior");
        }
        const QStringList antes = contenido(carpeta.path());

        const TemporalPropio temporal;
        QCOMPARE(errorNumber([&] { schema::Realizar_Backup(c, carpeta.path(), false, 7); }), 75);
        QCOMPARE(contenido(carpeta.path()), antes);  // no working file, and every earlier backup whole
        for (const QString& cab : carpeta.entryList(QDir::Files))
            QCOMPARE(leer(carpeta.filePath(cab)), QByteArray("backup anterior"));
        QCOMPARE(contenido(temporal.path()), QStringList());  // no copy of the database left behind
    }

    // A backup killed part-way leaves its packed file and its copy of the database
    // under their working names: the copy is its owner's alone while it exists, and the
    // next start removes both, and only them.
    void aKilledBackupsFilesGoAtTheNextStart()
    {
        test::TestDatabase base(Engine::Sqlite);
        db::Conexion& c = base.conEsquema();
        QTemporaryDir datos;
        const QDir carpeta(datos.path());
        const QString anterior = carpeta.filePath(QStringLiteral("forrax_20251231_101010.cab"));
        escribir(anterior, "backup anterior");
        const QString cab = carpeta.filePath(QStringLiteral("forrax_20260101_101010.cab"));
        const QString copia = schema::copiarParaBackup(c, cab);
        QCOMPARE(QFileInfo(copia).absolutePath(), carpeta.absolutePath());
        const auto ajenos = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QVERIFY(!(QFile::permissions(copia) & ajenos));
        {
            db::Conexion copiada;
            db::ConnectionSettings s;
            s.path = copia;
            s.readOnly = true;
            copiada.open(s);
            QCOMPARE(copiada.scalar(QStringLiteral("SELECT COUNT(*) FROM mi_empresa")).toInt(), 1);
        }
        escribir(schema::nombreSinTerminar(cab), "a medio empaquetar");
        escribir(copia + QStringLiteral("-journal"), "a medio copiar");

        schema::limpiarTrabajosInterrumpidos(c, carpeta.path());
        QCOMPARE(carpeta.entryList(QDir::Files | QDir::Hidden), QStringList {QFileInfo(anterior).fileName()});
        QCOMPARE(leer(anterior), QByteArray("backup anterior"));
    }

    // The window running a backup shows each phase as it starts; a backup refused
    // at once (the server's database is backed up on the server) shows none.
    void theBackupAnnouncesItsPhases_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("compactar");
        QTest::addColumn<QStringList>("fases");
        const QString backup = QStringLiteral("Realizando Backup... Por Favor Espere");
        const QString compactacion = QStringLiteral("Compactando Base de Datos... Por Favor Espere");
        QTest::newRow("compacted") << Engine::Sqlite << true << QStringList {backup, compactacion};
        QTest::newRow("not compacted") << Engine::Sqlite << false << QStringList {backup};
        if (test::enginesUnderTest().contains(Engine::MariaDb))
            QTest::newRow("server") << Engine::MariaDb << true << QStringList();
    }
    void theBackupAnnouncesItsPhases()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, compactar);
        QFETCH(QStringList, fases);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        QTemporaryDir datos;
        QStringList anunciadas;
        const int error = errorNumber([&] {
            schema::Realizar_Backup(c, datos.path(), compactar, 7, [&anunciadas](const QString& m) { anunciadas << m; });
        });
        QCOMPARE(error != 0, fases.isEmpty());
        QCOMPARE(anunciadas, fases);
    }

    void aDamagedBackupLeavesNothingExtracted_data()
    {
        QTest::addColumn<qint64>("largo");   // bytes of the backup kept, -1 for all
        QTest::addColumn<qint64>("desde");   // first byte overwritten with garbage, -1 for none
        QTest::newRow("truncated") << qint64(2000) << qint64(-1);
        QTest::newRow("garbage after its header") << qint64(-1) << qint64(200);
        QTest::newRow("garbage") << qint64(-1) << qint64(0);
    }
    void aDamagedBackupLeavesNothingExtracted()
    {
        QFETCH(qint64, largo);
        QFETCH(qint64, desde);
        test::TestDatabase base(Engine::Sqlite);
        db::Conexion& c = base.conEsquema();
        QTemporaryDir datos;
        const QString cab = schema::Realizar_Backup(c, datos.filePath(QStringLiteral("Backups")), false, 7);
        schema::extraerBackup(cab, datos.path());  // an earlier restore, which must stay as it is
        const QString restaurados = datos.filePath(QStringLiteral("BD_TMP"));
        const QStringList antes = contenido(restaurados);

        QByteArray bytes = leer(cab);
        QVERIFY(bytes.size() > 4000);
        if (largo >= 0)
            bytes.truncate(largo);
        for (qint64 i = desde; i >= 0 && i < bytes.size(); ++i)
            bytes[i] = char(i * 131 % 251);
        const QString danado = datos.filePath(QStringLiteral("danado.cab"));
        escribir(danado, bytes);

        QCOMPARE(errorNumber([&] { schema::extraerBackup(danado, datos.path()); }), 75);
        QCOMPARE(contenido(restaurados), antes);
    }
};

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
