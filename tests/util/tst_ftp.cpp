/*
 * Tests the FTP client ClassFTP against a real server where one is at hand, and the two parsers of
 * directory listings on fixed text. Sesion joins a client to recorders for its three outputs:
 * status texts, hourglass changes and the list of files. Caso makes a folder for one test directly
 * on the server's disk, so files can be prepared and results checked without going through the
 * client. A typical test makes a Caso, connects a Sesion, changes to the folder, runs an
 * operation, and then compares the recorded outputs and the disk. The tests of missing settings,
 * silent servers, unset targets and listings need no FTP server.
 */
#include <algorithm>
#include <ctime>
#include <functional>
#include <optional>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include "ProgramVersion.h"
#include "core/Formato.h"
#include "platform/net/ListadoFtp.h"
#include "support/Errores.h"
#include "support/ScriptedDialogs.h"
#include "support/ServidorFtp.h"
#include "util/ClassFTP.h"

using namespace forrax;
using util::ClassFTP;
using util::FilaFtp;

namespace {

using Servidor = test::ServidorFtp;

// Can be empty, so the tests that dereference the result go through REQUIERE_SERVIDOR_FTP() first.
std::optional<Servidor> servidorDePrueba()
{
    return test::servidorFtpDePrueba();
}

// The list of the window that will show the listings, as far as the client uses it.
class ListaPrueba : public util::ClassFTPListView {
public:
    QList<FilaFtp> filas;
    // Index into filas, or -1 with nothing selected. renombrarSeleccionada() uses it unchecked, so
    // a row must have been selected before a rename.
    int seleccionada = -1;
    int focos = 0;

    void limpiar() override
    {
        filas.clear();
        seleccionada = -1;
    }
    void agregar(const FilaFtp& fila) override { filas << fila; }
    void seleccionarUltima() override { seleccionada = int(filas.size()) - 1; }
    void renombrarSeleccionada(const QString& texto) override { filas[seleccionada].texto = texto; }
    void enfocar() override { ++focos; }
    void ordenar() override
    {
        // Plain comparison by character code: a dot comes before capitals and capitals before
        // small letters, which gives the order ../Subir un nivel, LEAME.txt, anteriores that the
        // listing test expects.
        std::stable_sort(filas.begin(), filas.end(), [](const FilaFtp& a, const FilaFtp& b) { return a.texto < b.texto; });
    }

    QStringList textos() const
    {
        QStringList t;
        for (const FilaFtp& f : filas)
            t << f.texto;
        return t;
    }
};

// A client with its window's three targets recorded.
struct Sesion {
    // The callbacks hold this, so a Sesion must stay where it was built and not be copied. Nothing
    // is connected yet; a test can still change a setting before it calls conectar().
    explicit Sesion(const Servidor& s)
    {
        ftp.Inicializar([this](bool espera) { punteros << espera; });
        ftp.setServidor(s.host);
        ftp.setPuerto(s.port);
        ftp.setUsuario(s.usuario);
        ftp.setPassWord(s.password);
        ftp.setTiempoEspera(5);
        ftp.setListView(&lista);
    }
    bool conectar()
    {
        return ftp.ConectarFtp([this](const QString& texto) { estados << texto; });
    }
    QString ultimoEstado() const { return estados.isEmpty() ? QString() : estados.last(); }

    ListaPrueba lista;
    QStringList estados;
    QList<bool> punteros;
    // Declared last so that it is destroyed first, while the list and the two records that its
    // callbacks write to still exist.
    ClassFTP ftp;
};

// A folder of its own on the server for each test, removed afterwards.
struct Caso {
    // The random hexadecimal number in the name keeps runs that share a server apart. ruta is
    // built from nombre, so nombre must stay declared before it.
    explicit Caso(const Servidor& s)
        : nombre(QStringLiteral("caso_%1").arg(QRandomGenerator::global()->generate(), 0, 16))
        , ruta(QDir(s.raiz).filePath(nombre))
    {
        QDir().mkpath(ruta);
    }
    ~Caso() { QDir(ruta).removeRecursively(); }

    // Writes straight to the server's disk with a fixed modification time, so the dates in a
    // listing can be compared exactly. The folder named in a relative path must exist already.
    void archivo(const QString& relativo, const QByteArray& datos,
                 const QDateTime& modificado = QDateTime(QDate(2026, 1, 10), QTime(12, 30))) const
    {
        QFile f(QDir(ruta).filePath(relativo));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(datos);
        QVERIFY(f.flush());  // later writes would move the date again
        QVERIFY(f.setFileTime(modificado, QFileDevice::FileModificationTime));
    }
    // A missing file and an empty one both give empty bytes, so absence has to be checked with
    // QFile::exists().
    QByteArray leer(const QString& relativo) const
    {
        QFile f(QDir(ruta).filePath(relativo));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString nombre;
    QString ruta;
};

// Random bytes that end in a mix of line ends. A transfer that translated line ends would alter
// that tail whatever the random part holds, and the comparison of contents would show it.
QByteArray azar(int bytes)
{
    QByteArray datos(bytes, '\0');
    for (char& c : datos)
        c = char(QRandomGenerator::global()->bounded(256));
    return datos + "\r\n\n\r\0";
}

// Gives the full path, or an empty text if the file could not be created. The file is closed on
// return, so the client finds all its bytes on disk.
QString escribirLocal(const QTemporaryDir& dir, const QString& nombre, const QByteArray& datos)
{
    QFile f(dir.filePath(nombre));
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(datos);
    return f.fileName();
}

using Operacion = std::function<void(ClassFTP&, const QString& local)>;

// This process's time zone for one scope, given back afterwards.
class ZonaHoraria {
public:
    // The old value is read before it is replaced. The C library keeps its own copy of the zone,
    // so tzset() must follow the change of the variable.
    explicit ZonaHoraria(const QByteArray& zona)
        : anterior_(qgetenv("TZ"))
        , habia_(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zona);
        tzset();
    }
    ~ZonaHoraria()
    {
        // An unset TZ and an empty one are different settings, and qgetenv() gives empty bytes for
        // both; the flag tells which one to give back.
        if (habia_)
            qputenv("TZ", anterior_);
        else
            qunsetenv("TZ");
        tzset();
    }
    // A copy would restore the zone a second time, possibly in the middle of another scope.
    ZonaHoraria(const ZonaHoraria&) = delete;
    ZonaHoraria& operator=(const ZonaHoraria&) = delete;

private:
    QByteArray anterior_;
    bool habia_;
};

}  // namespace

// Lets the operation travel as a test data column through QVariant. The macro specializes a Qt
// template, so it must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Operacion)

class TestFtp : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Sizes show the program's decimal mark.
        core::fijarLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
    }

    // Every row leaves exactly one of the three settings empty, and all of them must give the same
    // message.
    void missingSettingsAreToldToTheCallerWithoutTouchingTheNetwork_data()
    {
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("password");
        QTest::newRow("no password") << "127.0.0.1" << "forrax" << "";
        QTest::newRow("no user") << "127.0.0.1" << "" << "clave";
        QTest::newRow("no server") << "" << "forrax" << "clave";
    }

    void missingSettingsAreToldToTheCallerWithoutTouchingTheNetwork()
    {
        QFETCH(QString, servidor);
        QFETCH(QString, usuario);
        QFETCH(QString, password);
        test::ScriptedDialogs dialogs;
        Sesion s(Servidor{servidor, 1, usuario, password, {}});
        QVERIFY(!s.conectar());
        const QStringList motivo{QStringLiteral("No se puede conectar. Verifique el Nombre de usuario,El nombre del "
                                                "Servidor y la contraseña que estén establecidas")};
        QCOMPARE(s.estados, motivo);
        QVERIFY(dialogs.shown.isEmpty());  // the caller tells it
        // The hourglass was never switched on, so the refusal came before any waiting began.
        QVERIFY(s.punteros.isEmpty());
        // The status target was not kept.
        s.ftp.EliminarArchivo(QStringLiteral("x"));
        // An operation after the refused connection adds no text, although it has no server to
        // work on.
        QCOMPARE(s.estados, motivo);
    }

    void aServerThatDoesNotAnswer_data()
    {
        QTest::addColumn<bool>("escucha");
        QTest::newRow("nothing listens on the port") << false;
        QTest::newRow("the server never greets") << true;
    }

    void aServerThatDoesNotAnswer()
    {
        QFETCH(bool, escucha);
        QTcpServer mudo;
        // Without a port number the system picks a free one. It is read before the socket may be
        // closed, because afterwards serverPort() no longer gives it.
        QVERIFY(mudo.listen(QHostAddress::LocalHost));
        const int puerto = mudo.serverPort();
        // Left open, the system still completes the connection, but nothing here ever writes the
        // greeting, so the client has to give up by its own timeout. Closed, the connection is
        // refused.
        if (!escucha)
            mudo.close();
        Sesion s(Servidor{QStringLiteral("127.0.0.1"), puerto, QStringLiteral("forrax"), QStringLiteral("s3creta"), {}});
        // Shorter than the 5 that Sesion sets, since the silent server makes the test wait the
        // whole time.
        s.ftp.setTiempoEspera(1);
        QVERIFY(!s.conectar());
        QCOMPARE(s.estados, (QStringList{QStringLiteral("...Intentando conectar a: 127.0.0.1"),
                                         QStringLiteral("Error. Compruebe los datos del servidor Ftp sin son correctos")}));
        // One pair: the hourglass goes on for the attempt and is given back although it failed.
        QCOMPARE(s.punteros, (QList<bool>{true, false}));
        s.ftp.Desconectar();
        QCOMPARE(s.ultimoEstado(), QStringLiteral("Error al desconectar"));
    }

    void aWrongPasswordIsRefusedWithoutShowingIt()
    {
        REQUIERE_SERVIDOR_FTP();
        Servidor servidor = *servidorDePrueba();
        servidor.password = QStringLiteral("clave-equivocada");
        Sesion s(servidor);
        QVERIFY(!s.conectar());
        QCOMPARE(s.ultimoEstado(), QStringLiteral("Error. Compruebe los datos del servidor Ftp sin son correctos"));
        // Goes through every status text, not just the last: neither the password nor the user
        // name may appear in any of them.
        for (const QString& estado : s.estados) {
            QVERIFY(!estado.contains(servidor.password));
            QVERIFY(!estado.contains(servidor.usuario));
        }
    }

    // What the update check does: connect, go to the folder of updates, list it, disconnect.
    void listingAFolder()
    {
        REQUIERE_SERVIDOR_FTP();
        const Servidor servidor = *servidorDePrueba();
        Caso caso(servidor);
        // The sizes are chosen for their display in Kb of 1024 bytes: 1536 gives 1,5 and 1024
        // gives 1 with no decimals.
        caso.archivo(QStringLiteral("forrax_1.2.0.zip"), QByteArray(1536, 'x'));
        caso.archivo(QStringLiteral("LEAME.txt"), QByteArray(1024, 'y'), QDateTime(QDate(2025, 12, 31), QTime(0, 0)));
        caso.archivo(QStringLiteral("cambios.txt"), QByteArray(128, 'z'));
        QVERIFY(QDir(caso.ruta).mkdir(QStringLiteral("anteriores")));

        Sesion s(servidor);
        QVERIFY(s.conectar());
        QCOMPARE(s.estados, (QStringList{QStringLiteral("...Intentando conectar a: ") + servidor.host,
                                         QStringLiteral("Conectado a: ") + servidor.host}));
        s.ftp.CambiarDirectorio(QLatin1Char('/') + caso.nombre);
        QCOMPARE(s.ftp.GetDirectorioActual(), QLatin1Char('/') + caso.nombre);
        s.ftp.ListarArchivos();
        // Three pairs, one each for connecting, changing folder and listing.
        QCOMPARE(s.punteros, (QList<bool>{true, false, true, false, true, false}));

        // The row that leads up takes its sorted place among the entries.
        QCOMPARE(s.lista.textos(), (QStringList{QStringLiteral("../Subir un nivel"), QStringLiteral("LEAME.txt"),
                                                QStringLiteral("anteriores"), QStringLiteral("cambios.txt"),
                                                QStringLiteral("forrax_1.2.0.zip")}));
        const QList<FilaFtp>& f = s.lista.filas;
        QCOMPARE(f[0].icono, QStringLiteral("carpeta"));
        QCOMPARE(f[0].fecha, QString());
        QCOMPARE(f[1].icono, QStringLiteral("archivo"));
        QCOMPARE(f[1].tamano, QStringLiteral("1 Kb"));
        // A time of exactly midnight is left out of the date, unlike the 12:30:00 of cambios.txt
        // below.
        QCOMPARE(f[1].fecha, QStringLiteral("31/12/2025"));
        QCOMPARE(f[2].icono, QStringLiteral("carpeta"));
        QCOMPARE(f[2].tamano, QString());
        // 128 / 1024 is 0,125, which is shown with two decimals as 0,12.
        QCOMPARE(f[3].tamano, QStringLiteral("0,12 Kb"));
        QCOMPARE(f[3].fecha, QStringLiteral("10/01/2026 12:30:00"));
        QCOMPARE(f[4].tamano, QStringLiteral("1,5 Kb"));

        s.ftp.Desconectar();
        QCOMPARE(s.ultimoEstado(), QStringLiteral("Desconectado de: ") + servidor.host);
        // Disconnecting also lets go of the list, so a new connection needs setListView() again
        // before it can list.
        QCOMPARE(s.ftp.ListView(), nullptr);
        // Later texts go nowhere.
        const qsizetype estados = s.estados.size();
        s.ftp.EliminarArchivo(QStringLiteral("LEAME.txt"));
        QCOMPARE(s.estados.size(), estados);
        // The delete after disconnecting must not have reached the server either.
        QVERIFY(QFile::exists(QDir(caso.ruta).filePath(QStringLiteral("LEAME.txt"))));
    }

    void timesShowAsTheServerListsThem()
    {
        REQUIERE_SERVIDOR_FTP();
        const Servidor servidor = *servidorDePrueba();
        Caso caso(servidor);
        // The server lists its times in UTC; a computer three hours behind must not move them.
        caso.archivo(QStringLiteral("forrax_1.2.0.zip"), QByteArray(16, 'x'),
                     QDateTime(QDate(2026, 1, 10), QTime(1, 30), QTimeZone::utc()));
        // Set after the file is written and before the session is made. Converted to this zone,
        // 01:30 UTC would show as 22:30 of 09/01/2026, so a shift changes the day as well as the
        // hour. Being declared before the session, it outlasts it.
        const ZonaHoraria zona("America/Argentina/Buenos_Aires");

        Sesion s(servidor);
        QVERIFY(s.conectar());
        s.ftp.CambiarDirectorio(QLatin1Char('/') + caso.nombre);
        s.ftp.ListarArchivos();
        QCOMPARE(s.lista.textos(), (QStringList{QStringLiteral("../Subir un nivel"), QStringLiteral("forrax_1.2.0.zip")}));
        QCOMPARE(s.lista.filas[1].fecha, QStringLiteral("10/01/2026 01:30:00"));
        s.ftp.Desconectar();
    }

    void anEmptyFolderAndAFailedListing()
    {
        REQUIERE_SERVIDOR_FTP();
        const Servidor servidor = *servidorDePrueba();
        Caso caso(servidor);
        Sesion s(servidor);
        QVERIFY(s.conectar());
        s.ftp.CambiarDirectorio(QLatin1Char('/') + caso.nombre);
        s.ftp.ListarArchivos();
        // An empty folder is no failure: the row that leads up is there and the status still shows
        // the connection text.
        QCOMPARE(s.lista.textos(), QStringList{QStringLiteral("../Subir un nivel")});
        QCOMPARE(s.lista.filas[0].fecha, QString());
        QCOMPARE(s.ultimoEstado(), QStringLiteral("Conectado a: ") + servidor.host);

        // The folder is removed on the disk behind the client's back, so the refresh asks for a
        // folder that is gone. The row that leads up must still appear, or the user would have no
        // way out of it.
        QVERIFY(QDir(caso.ruta).removeRecursively());
        s.ftp.Actualizar();
        QCOMPARE(s.lista.textos(), QStringList{QStringLiteral("../Subir un nivel")});
        QCOMPARE(s.ultimoEstado(), QStringLiteral("Error al listar el directorio"));
    }

    void changingFolders()
    {
        REQUIERE_SERVIDOR_FTP();
        const Servidor servidor = *servidorDePrueba();
        Caso caso(servidor);
        // mkpath makes both levels; sub has to exist before dentro.txt is written into it.
        QVERIFY(QDir(caso.ruta).mkpath(QStringLiteral("sub/hondo")));
        caso.archivo(QStringLiteral("sub/dentro.txt"), "x");
        Sesion s(servidor);
        QVERIFY(s.conectar());
        QCOMPARE(s.ftp.GetDirectorioActual(), QStringLiteral("/"));

        // At the root, going up does nothing at all.
        s.punteros.clear();
        s.ftp.CambiarDirectorio(ClassFTP::kSubirNivel);
        // No hourglass at all means that the client did not start an operation.
        QVERIFY(s.punteros.isEmpty());

        s.ftp.CambiarDirectorio(caso.nombre);  // relative to the kept "/"
        QCOMPARE(s.ftp.GetDirectorioActual(), QLatin1Char('/') + caso.nombre);
        // With a folder called caso_1f, the listing proves that the server moved to /caso_1f/sub,
        // while the client still keeps /caso_1f. Going up therefore leads to / and not to
        // /caso_1f.
        s.ftp.CambiarDirectorio(QStringLiteral("sub"));
        s.ftp.ListarArchivos();
        QVERIFY(s.lista.textos().contains(QStringLiteral("dentro.txt")));
        // The kept folder is still the one read last: going up starts from it.
        s.ftp.CambiarDirectorio(ClassFTP::kSubirNivel);
        QCOMPARE(s.ftp.GetDirectorioActual(), QStringLiteral("/"));

        // A full path is kept as given, so going up from /caso_1f/sub/hondo this time leads to
        // /caso_1f/sub.
        s.ftp.CambiarDirectorio(QStringLiteral("/%1/sub/hondo").arg(caso.nombre));
        QCOMPARE(s.ftp.GetDirectorioActual(), QStringLiteral("/%1/sub/hondo").arg(caso.nombre));
        s.ftp.CambiarDirectorio(ClassFTP::kSubirNivel);
        QCOMPARE(s.ftp.GetDirectorioActual(), QStringLiteral("/%1/sub").arg(caso.nombre));

        const qsizetype antes = s.estados.size();
        s.ftp.CambiarDirectorio(QStringLiteral("no_existe"));
        QCOMPARE(s.estados.size(), antes + 1);
        QCOMPARE(s.ultimoEstado(), QStringLiteral("Error al cambiar de directorio"));
        // A refused change adds a single status text and must leave the kept folder as it was, or
        // later relative names would start from a folder that does not exist.
        QCOMPARE(s.ftp.GetDirectorioActual(), QStringLiteral("/%1/sub").arg(caso.nombre));
    }

    void uploadRenameDownloadDelete()
    {
        REQUIERE_SERVIDOR_FTP();
        const Servidor servidor = *servidorDePrueba();
        Caso caso(servidor);
        QTemporaryDir local;
        // Large enough that the transfer cannot fit in one network packet, so both directions have
        // to put pieces together in order.
        const QByteArray datos = azar(200000);
        const QString origen = escribirLocal(local, QStringLiteral("origen.bin"), datos);
        Sesion s(servidor);
        QVERIFY(s.conectar());
        s.ftp.CambiarDirectorio(caso.nombre);

        s.ftp.SubirArchivo(origen, QStringLiteral("subido.bin"));
        QCOMPARE(caso.leer(QStringLiteral("subido.bin")), datos);
        // The folder was never listed, so this row was added by the upload itself, which also
        // selects it and gives the list the focus.
        QCOMPARE(s.lista.textos(), QStringList{QStringLiteral("subido.bin")});
        QCOMPARE(s.lista.filas[0].icono, QStringLiteral("archivo"));
        QCOMPARE(s.lista.seleccionada, 0);
        QCOMPARE(s.lista.focos, 1);

        s.ftp.RenombrarArchivo(QStringLiteral("subido.bin"), QStringLiteral("renombrado.bin"));
        QVERIFY(!QFile::exists(QDir(caso.ruta).filePath(QStringLiteral("subido.bin"))));
        QCOMPARE(caso.leer(QStringLiteral("renombrado.bin")), datos);
        // The rename changes the text of the selected row, here the one the upload selected,
        // instead of listing the folder again.
        QCOMPARE(s.lista.textos(), QStringList{QStringLiteral("renombrado.bin")});

        const QString destino = local.filePath(QStringLiteral("bajado.bin"));
        // With the last argument false an existing local file would be no obstacle; the failure
        // rows below pass true for the opposite case.
        s.ftp.ObtenerArchivo(QStringLiteral("renombrado.bin"), destino, false);
        QCOMPARE(s.ultimoEstado(), QStringLiteral("Archivo descargado correctamente:"));
        QFile bajado(destino);
        QVERIFY(bajado.open(QIODevice::ReadOnly));
        QCOMPARE(bajado.readAll(), datos);

        s.ftp.CrearDirectorio(QStringLiteral("nueva"));
        QVERIFY(QFileInfo(QDir(caso.ruta).filePath(QStringLiteral("nueva"))).isDir());
        QCOMPARE(s.lista.filas.last().texto, QStringLiteral("nueva"));
        QCOMPARE(s.lista.filas.last().icono, QStringLiteral("carpeta"));
        // The new folder is the second row, after the renamed file, and the selection moves to it.
        QCOMPARE(s.lista.seleccionada, 1);

        const qsizetype estados = s.estados.size();
        s.ftp.EliminarArchivo(QStringLiteral("renombrado.bin"));
        s.ftp.EliminarDirectorio(QStringLiteral("nueva"));
        // Successful deletions add no status text; the empty folder on the disk is what shows that
        // they worked.
        QCOMPARE(s.estados.size(), estados);
        QVERIFY(QDir(caso.ruta).isEmpty());
    }

    // Each failed operation says so in the status and changes nothing.
    void failures_data()
    {
        QTest::addColumn<Operacion>("operacion");
        QTest::addColumn<QString>("estado");
        QTest::newRow("download of a missing file") << Operacion([](ClassFTP& f, const QString& l) {
            f.ObtenerArchivo(QStringLiteral("falta.txt"), l, false);
        }) << "Error al intentar descargar el fichero: falta.txt";
        // The local path passed in belongs to a file that failures() has written, so the true in
        // the last argument must stop the download.
        QTest::newRow("download over an existing file when that must fail") << Operacion([](ClassFTP& f, const QString& l) {
            f.ObtenerArchivo(QStringLiteral("hay.txt"), l, true);
        }) << "Error al intentar descargar el fichero: hay.txt";
        // The suffix makes a path that does not exist, next to the real local file.
        QTest::newRow("upload of a missing local file") << Operacion([](ClassFTP& f, const QString& l) {
            f.SubirArchivo(l + QStringLiteral(".no"), QStringLiteral("nuevo.txt"));
        }) << "Error al subir el fichero:nuevo.txt";
        QTest::newRow("rename of a missing file") << Operacion([](ClassFTP& f, const QString&) {
            f.RenombrarArchivo(QStringLiteral("falta.txt"), QStringLiteral("otro.txt"));
        }) << "Error al renombrar el fichero:otro.txt";
        QTest::newRow("delete of a missing file") << Operacion([](ClassFTP& f, const QString&) {
            f.EliminarArchivo(QStringLiteral("falta.txt"));
        }) << "Error. No se pudo eliminar el archivo: falta.txt";
        QTest::newRow("delete of a missing folder") << Operacion([](ClassFTP& f, const QString&) {
            f.EliminarDirectorio(QStringLiteral("falta"));
        }) << "Error. No se pudo eliminar el Directorio: falta";
        // failures() makes a folder of this name on the server beforehand.
        QTest::newRow("a folder that exists already") << Operacion([](ClassFTP& f, const QString&) {
            f.CrearDirectorio(QStringLiteral("hay"));
        }) << "Error al crear el directorio, compruebe el nombre que sea válido";
        // A line end closes an FTP command, so this name sent as it stands would run a second
        // deletion on hay.txt. The operation must fail as a whole, and the check of hay.txt in
        // failures() shows that the second command did not run.
        QTest::newRow("a name that would start a second command") << Operacion([](ClassFTP& f, const QString&) {
            f.EliminarArchivo(QStringLiteral("x\r\nDELE hay.txt"));
        }) << "Error. No se pudo eliminar el archivo: x\r\nDELE hay.txt";
    }

    // Every row starts from the same state: a remote file hay.txt, a remote folder hay and a local
    // file. After the operation the status must match, and all three must be as they were.
    void failures()
    {
        REQUIERE_SERVIDOR_FTP();
        QFETCH(Operacion, operacion);
        QFETCH(QString, estado);
        const Servidor servidor = *servidorDePrueba();
        Caso caso(servidor);
        caso.archivo(QStringLiteral("hay.txt"), "remoto");
        QVERIFY(QDir(caso.ruta).mkdir(QStringLiteral("hay")));
        QTemporaryDir dir;
        const QString local = escribirLocal(dir, QStringLiteral("local.txt"), "local");

        Sesion s(servidor);
        QVERIFY(s.conectar());
        s.ftp.CambiarDirectorio(caso.nombre);
        operacion(s.ftp, local);
        QCOMPARE(s.ultimoEstado(), estado);
        // The folder is not listed in this test, so any row here would come from an upload, a
        // rename or a new folder that was reported as failed.
        QVERIFY(s.lista.filas.isEmpty());
        QCOMPARE(caso.leer(QStringLiteral("hay.txt")), QByteArray("remoto"));
        // entryList() sorts by name, which puts hay before hay.txt.
        QCOMPARE(QDir(caso.ruta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("hay"), QStringLiteral("hay.txt")}));
        // Matters most for the two downloads, which aim at this file: a failed one must neither
        // empty it nor leave part of the remote data in it.
        QFile f(local);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("local"));
    }

    // Without the owner window or the list the operation raises error 91, and
    // the hourglass is given back.
    void targetsThatWereNeverSet()
    {
        test::ScriptedDialogs dialogs;
        ClassFTP sinVentana;
        sinVentana.setServidor(QStringLiteral("127.0.0.1"));
        sinVentana.setUsuario(QStringLiteral("u"));
        sinVentana.setPassWord(QStringLiteral("p"));
        // The three settings are filled in so that the call gets past their check and fails for
        // want of the owner window.
        QCOMPARE(test::errorNumber([&] { sinVentana.ConectarFtp(nullptr); }), 91);

        QList<bool> punteros;
        ClassFTP sinLista;
        sinLista.Inicializar([&](bool espera) { punteros << espera; });
        QCOMPARE(test::errorNumber([&] { sinLista.ListarArchivos(); }), 91);
        // The hourglass was already on when the missing list was noticed, so the second entry
        // shows that it is also given back when an error is raised.
        QCOMPARE(punteros, (QList<bool>{true, false}));
    }

    void lsListings_data()
    {
        QTest::addColumn<QByteArray>("linea");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("carpeta");
        QTest::addColumn<qint64>("tamano");
        QTest::addColumn<QDateTime>("fecha");
        const QDateTime hora(QDate(2026, 1, 10), QTime(12, 30));
        // The name holds a space and the columns are padded with several, so the name must be
        // taken as the rest of the line after the time, not as the last word.
        QTest::newRow("file with a time") << QByteArray("-rw-r--r--   1 ftp  ftp   3145728 Jan 10 12:30 forrax 1.2.zip")
                                          << "forrax 1.2.zip" << false << qint64(3145728) << hora;
        // Where ls gives a year in place of the time, the hour is unknown and midnight is
        // expected.
        QTest::newRow("folder with a year") << QByteArray("drwxr-xr-x 2 ftp ftp 4096 Dec 31  2024 viejos")
                                            << "viejos" << true << qint64(4096)
                                            << QDateTime(QDate(2024, 12, 31), QTime(0, 0));
        // The line has no year. Read on 12/01/2026, the 5th of March of that year would lie in the
        // future, so 2025 is meant.
        QTest::newRow("a time later than now is last year's")
            << QByteArray("-rw-r--r-- 1 ftp ftp 10 Mar  5 08:00 a.txt") << "a.txt" << false << qint64(10)
            << QDateTime(QDate(2025, 3, 5), QTime(8, 0));
        // One column fewer, so the size cannot be found by counting from the left. The size itself
        // needs more than 32 bits.
        QTest::newRow("without a group") << QByteArray("-rw-r--r-- 1 ftp 5000000000 Jan 10 12:30 grande.cab")
                                         << "grande.cab" << false << qint64(5000000000) << hora;
        // The arrow and the target that ls writes after a link are not part of its name.
        QTest::newRow("a link shows its own name") << QByteArray("lrwxrwxrwx 1 ftp ftp 7 Jan 10 12:30 ultimo -> v1.2.zip")
                                                   << "ultimo" << false << qint64(7) << hora;
    }

    void lsListings()
    {
        QFETCH(QByteArray, linea);
        QFETCH(QString, nombre);
        QFETCH(bool, carpeta);
        QFETCH(qint64, tamano);
        QFETCH(QDateTime, fecha);
        // The total line and the entry for the folder itself must both be skipped, so that one
        // entry is left: the line under test.
        const QByteArray listado = "total 8\r\ndrwxr-xr-x 2 ftp ftp 4096 Jan 10 12:30 .\r\n" + linea + "\r\n";
        // The current time is passed in, which keeps the expected years the same whenever the test
        // runs.
        const QList<net::EntradaFtp> e = net::leerListadoList(listado, QDateTime(QDate(2026, 1, 12), QTime(9, 0)));
        QCOMPARE(e.size(), 1);
        QCOMPARE(e[0].nombre, nombre);
        QCOMPARE(e[0].carpeta, carpeta);
        QCOMPARE(e[0].tamano, tamano);
        QCOMPARE(e[0].modificado, fecha);
    }

    void mlsdFactsInAnyCase()
    {
        // Four lines for two entries: cdir and pdir, the folder itself and its parent, are
        // dropped. The facts come in different orders and letter cases, and the name starts after
        // the space that follows them, so it may hold spaces of its own.
        const QList<net::EntradaFtp> e = net::leerListadoMlsd(
            "Type=cdir;Modify=20260110153000; /web\r\nType=pdir; ..\r\n"
            "Size=5000000000;Modify=20260110153000.123;Type=file; grande con espacios.cab\r\n"
            "type=dir;modify=20260110153000; anteriores\r\n");
        QCOMPARE(e.size(), 2);
        QCOMPARE(e[0].nombre, QStringLiteral("grande con espacios.cab"));
        QCOMPARE(e[0].tamano, qint64(5000000000));
        // MLSD gives its times in UTC, and the .123 of a second is dropped.
        QCOMPARE(e[0].modificado, QDateTime(QDate(2026, 1, 10), QTime(15, 30), QTimeZone::utc()));
        QVERIFY(!e[0].carpeta);
        QVERIFY(e[1].carpeta);
    }
};

QTEST_GUILESS_MAIN(TestFtp)
#include "tst_ftp.moc"
