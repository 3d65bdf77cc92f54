#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "platform/db/Conexion.h"
#include "platform/files/DataFolder.h"
#include "platform/ui/QtDialogs.h"
#include "schema/Backup.h"

using namespace forrax;

namespace {

db::ConnectionSettings local(const QString& ruta)
{
    db::ConnectionSettings s;
    s.engine = db::Engine::Sqlite;
    s.path = ruta;
    s.createIfMissing = true;
    return s;
}

// Another copy of the program, in a process of its own, opens the database, saves the
// text and closes; gives the rows it then saw, or -1 when it failed.
// With `sentencia`, the other copy runs it first.
int guardarEnOtraCopia(const QString& ruta, const QString& texto, const QString& sentencia = {})
{
    QProcess copia;
    QStringList argumentos{ruta, texto};
    if (!sentencia.isEmpty())
        argumentos << sentencia;
    copia.start(QStringLiteral(COPIA_PROGRAMA), argumentos);
    if (!copia.waitForFinished(60000) || copia.exitStatus() != QProcess::NormalExit || copia.exitCode() != 0) {
        qWarning() << "copia_programa:" << copia.readAllStandardError() << copia.errorString();
        return -1;
    }
    return QString::fromUtf8(copia.readAllStandardOutput()).trimmed().toInt();
}

// Whether this process holds a lock on the file, as the kernel lists it: the only
// way to see locks without opening the file, which would be the fault itself.
bool bloqueadoPorEsteProceso(const QString& ruta)
{
    struct stat info {};
    if (::stat(QFile::encodeName(ruta).constData(), &info) != 0)
        return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pid = " " + QByteArray::number(qint64(::getpid())) + " ";
    const QByteArray inode = ":" + QByteArray::number(qulonglong(info.st_ino)) + " ";
    for (const QByteArray& linea : locks.readAll().split('\n'))
        if (linea.contains(pid) && linea.contains(inode))
            return true;
    return false;
}

QSet<QString> guardados(const QString& ruta)
{
    db::Conexion c;
    c.open(local(ruta));
    const db::Recordset filas = c.query(QStringLiteral("SELECT texto FROM guardados"));
    QSet<QString> textos;
    for (int i = 0; i < filas.RecordCount(); ++i)
        textos.insert(filas.at(i, 0).toString());
    return textos;
}

}  // namespace

// Two copies of the program on one local database file, each in its own process.
class TestDosCopias : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        datos_ = std::make_unique<QTemporaryDir>();
        QVERIFY(datos_->isValid());
        carpeta_ = datos_->path();
        ruta_ = datos_->filePath(QStringLiteral("forrax.db"));
        primera_.open(local(ruta_));
        primera_.execute(QStringLiteral("CREATE TABLE guardados (id INTEGER PRIMARY KEY, texto TEXT)"));
        guardar(QStringLiteral("primera 1"));
        QVERIFY(bloqueadoPorEsteProceso(ruta_));
    }
    void cleanup()
    {
        primera_.close();
        QDir::setCurrent(QDir::homePath());
    }

    // Whatever in the process opens the database file and closes it drops the engine's
    // locks on it; the second copy must still not take itself for the last one.
    void aCopyClosingWhileTheOtherIsOpenLosesNoSave()
    {
        soltarBloqueos();
        segundaCopiaYLuegoAmbas();
    }

    // A long read (a report filled in parts, the stock alarm) sees every row as it stood
    // when the read began, though the other copy changes them all and closes halfway
    // through, with the engine's locks of this process lost.
    void aLongReadIsNotTornByTheOtherCopyClosing()
    {
        constexpr int kFilas = 20000;
        primera_.execute(QStringLiteral("CREATE TABLE filas (id INTEGER PRIMARY KEY, valor INTEGER)"));
        primera_.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                        "INSERT INTO filas (id, valor) SELECT i, 0 FROM n")
                             .arg(kFilas));
        // The rows in the database file itself and none in this copy's memory, as after a restart.
        primera_.close();
        primera_.open(local(ruta_));
        soltarBloqueos();
        db::Cursor lectura = primera_.stream(QStringLiteral("SELECT valor FROM filas ORDER BY id"));
        QVERIFY(lectura.next());
        QCOMPARE(guardarEnOtraCopia(ruta_, QStringLiteral("segunda 1"), QStringLiteral("UPDATE filas SET valor = 1")), 2);
        int filas = 1;
        int cambiadas = lectura.value(0).toInt();
        while (lectura.next()) {
            ++filas;
            cambiadas += lectura.value(0).toInt();
        }
        QCOMPARE(filas, kFilas);
        QCOMPARE(cambiadas, 0);
        // The next read sees the other copy's work.
        QCOMPARE(primera_.scalar(QStringLiteral("SELECT SUM(valor) FROM filas")).toInt(), kFilas);
    }

    // The export's save dialog, in a program started from its data folder: it opens
    // elsewhere, and browsing the data folder in it reads no file there.
    void theSaveDialogLeavesTheDatabaseAlone()
    {
        QDir::setCurrent(carpeta_);
        QString inicio;
        bool bloqueadaAlMirar = false;
        QTimer mirar;
        QObject::connect(&mirar, &QTimer::timeout, [&] {
            auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialogo || !dialogo->isVisible())
                return;
            auto* modelo = dialogo->findChild<QFileSystemModel*>();
            if (inicio.isEmpty()) {
                inicio = dialogo->directory().absolutePath();
                // Every file listed, the database's among them, not only those of the filter.
                modelo->setNameFilterDisables(true);
                dialogo->setDirectory(carpeta_);
            } else if (modelo->rowCount(modelo->index(carpeta_)) >= 3) {
                bloqueadaAlMirar = bloqueadoPorEsteProceso(ruta_);
                dialogo->reject();
            }
        });
        mirar.start(10);
        ui::QtDialogs real;
        QVERIFY(real.saveFile(QStringLiteral("Seleccione la carpeta de destino"),
                              QDir(carpeta_).filePath(QStringLiteral("Historial.xls")),
                              QStringLiteral("Archivos XLS (*.xls)"))
                    .isEmpty());
        QVERIFY(!inicio.isEmpty());
        QVERIFY(QDir(inicio) != QDir(carpeta_));
        QVERIFY(bloqueadaAlMirar);
        segundaCopiaYLuegoAmbas();
    }

    // A database file in use chosen as a backup to open is refused by its name, unread.
    void theDatabaseInUseIsNotReadAsABackup_data()
    {
        QTest::addColumn<QString>("sufijo");
        QTest::newRow("the database") << QString();
        QTest::newRow("its -wal") << QStringLiteral("-wal");
        QTest::newRow("its -shm") << QStringLiteral("-shm");
    }
    void theDatabaseInUseIsNotReadAsABackup()
    {
        QFETCH(QString, sufijo);
        try {
            schema::extraerBackup(ruta_ + sufijo, carpeta_);
            QFAIL("taken for a backup");
        } catch (const AppError& error) {
            QVERIFY2(error.description().contains(QStringLiteral("base de datos en uso")), qPrintable(error.description()));
        }
        QVERIFY(bloqueadoPorEsteProceso(ruta_));
        segundaCopiaYLuegoAmbas();
    }

    // Where a file dialog asked to start somewhere starts.
    void aFileDialogNeverStartsInADatabaseFolder_data()
    {
        QTest::addColumn<QString>("pedido");   // under the test's folder, which holds the open database
        QTest::addColumn<QString>("empieza");  // "<documentos>" for the user's documents folder
        QTest::newRow("a file of the database's folder") << "/Historial.xls" << "<documentos>/Historial.xls";
        QTest::newRow("the database's folder") << "" << "<documentos>";
        QTest::newRow("a folder inside it") << "/Backups" << "/Backups";
        QTest::newRow("a file of a folder inside it") << "/Backups/copia.cab" << "/Backups/copia.cab";
        QTest::newRow("a file of a folder that is not there") << "/no/Historial.xls" << "<documentos>/Historial.xls";
        QTest::newRow("the data folder") << "<datos>" << "<documentos>";
        QTest::newRow("nowhere") << "<nada>" << "<documentos>";
    }
    void aFileDialogNeverStartsInADatabaseFolder()
    {
        QFETCH(QString, pedido);
        QFETCH(QString, empieza);
        QVERIFY(QDir(carpeta_).mkpath(QStringLiteral("Backups/datos")));
        qputenv("FORRAX_HOME", QFile::encodeName(carpeta_ + QStringLiteral("/Backups/datos")));
        files::carpetaDatos();
        const QString documentos = Dialogs::startingPlace(QString());
        QVERIFY(QFileInfo(documentos).isDir());
        QVERIFY(!documentos.startsWith(carpeta_));
        const auto lugar = [&](QString p) {
            return p.replace(QStringLiteral("<documentos>"), documentos)
                .replace(QStringLiteral("<datos>"), carpeta_ + QStringLiteral("/Backups/datos"))
                .replace(QStringLiteral("<nada>"), QString());
        };
        const QString esperado = empieza.startsWith(QLatin1Char('<')) ? lugar(empieza) : carpeta_ + empieza;
        const QString dado = pedido.startsWith(QLatin1Char('<')) ? lugar(pedido) : carpeta_ + pedido;
        QCOMPARE(Dialogs::startingPlace(dado), esperado);
    }

private:
    // Opens the database file and closes it, as anything in the process may: the
    // engine's locks of this process on it go.
    void soltarBloqueos()
    {
        {
            QFile suelto(ruta_);
            QVERIFY(suelto.open(QIODevice::ReadOnly));
            suelto.read(100);
        }
        QVERIFY(!bloqueadoPorEsteProceso(ruta_));
    }

    void guardar(const QString& texto)
    {
        primera_.execute(QStringLiteral("INSERT INTO guardados (texto) VALUES (?)"), {texto});
    }

    // The second copy opens, saves and closes while the first stays open; then both save.
    void segundaCopiaYLuegoAmbas()
    {
        QCOMPARE(guardarEnOtraCopia(ruta_, QStringLiteral("segunda 1")), 2);
        QVERIFY(QFile::exists(ruta_ + QStringLiteral("-wal")));
        guardar(QStringLiteral("primera 2"));
        QCOMPARE(guardarEnOtraCopia(ruta_, QStringLiteral("segunda 2")), 4);
        guardar(QStringLiteral("primera 3"));
        primera_.close();
        // The last copy to close still leaves nothing behind.
        for (const char* resto : {"-wal", "-shm", "-uso"})
            QVERIFY2(!QFile::exists(ruta_ + QLatin1String(resto)), resto);
        const QSet<QString> esperados{QStringLiteral("primera 1"), QStringLiteral("segunda 1"), QStringLiteral("primera 2"),
                                      QStringLiteral("segunda 2"), QStringLiteral("primera 3")};
        QCOMPARE(guardados(ruta_), esperados);
    }

    std::unique_ptr<QTemporaryDir> datos_;
    QString carpeta_;
    QString ruta_;
    db::Conexion primera_;
};

QTEST_MAIN(TestDosCopias)
#include "tst_dos_copias.moc"
