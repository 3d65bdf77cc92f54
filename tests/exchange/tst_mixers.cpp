/*
 * Exercises the wagon registry at both ends: rows kept in the local database, and the same wagons
 * sent to and fetched from a test cloud. The local tests run once per database engine; the cloud
 * ones run once per channel and need a MariaDB server. Failures are provoked inside the database
 * with a trigger, so a batch breaks after some of its rows have been accepted and the test can see
 * what was undone. In the cloud tests the client has to be registered before the first transfer,
 * because each transfer checks its id and password.
 */
#include <QTest>

#include "exchange/GrillaMixers.h"
#include "exchange/Mezcladoras.h"
#include "exchange/MezcladorasNube.h"
#include "exchange/NubeCanal.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "support/NubeDePrueba.h"
#include "support/TestDatabase.h"

using namespace forrax;
using exchange::Mixer;
using exchange::ModoNube;

// QTest keeps data columns as QVariant values, so the enum must be a known metatype for addColumn
// and QFETCH to carry it.
Q_DECLARE_METATYPE(ModoNube)

namespace {

constexpr qint64 kCliente = 15;
const QString kClave = QStringLiteral("cl'ave\\");

// Keeps the order of the vector, so comparing the result checks the order of the wagons as well as
// their names.
QStringList nombres(const QVector<Mixer>& mixers)
{
    QStringList l;
    for (const Mixer& m : mixers)
        l << m.nombre;
    return l;
}

// Builds a complete wagon whose id is still 0; the tests rely on the calibration 1.25 and the tare
// 8000 coming back as these texts.
Mixer mixer(const QString& nombre)
{
    return {0, QStringLiteral("00:11:22:33:44:55"), nombre, QStringLiteral("1.25"), QStringLiteral("10"),
            QStringLiteral("8000")};
}

// A trigger that refuses the wagon named "malo", on either engine.
void rechazarMalo(db::Conexion& c, const QString& tabla)
{
    // ABORT in SQLite undoes the failing statement but leaves an open transaction as it was, so
    // removing earlier rows is left to the code under test. The trigger name is fixed, which
    // allows one call per database.
    if (c.engine() == db::Engine::Sqlite)
        c.execute(QStringLiteral("CREATE TRIGGER no_malo BEFORE INSERT ON %1 WHEN NEW.nombre = 'malo' "
                                 "BEGIN SELECT RAISE(ABORT, 'malo'); END")
                      .arg(tabla));
    else
        c.execute(QStringLiteral("CREATE TRIGGER no_malo BEFORE INSERT ON %1 FOR EACH ROW BEGIN IF NEW.nombre = 'malo' "
                                 "THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'malo'; END IF; END")
                      .arg(tabla));
}

}  // namespace

class TstMixers : public QObject {
    Q_OBJECT
private slots:
    void theRegistryIsKeptRowByRow_data() { test::addEngineRows(); }

    void theRegistryIsKeptRowByRow()
    {
        QFETCH(db::Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const qint64 a = exchange::agregarMixer(c, mixer(QStringLiteral("Grande")));
        const qint64 b = exchange::agregarMixer(c, mixer(QStringLiteral("O'Higgins")));
        QVERIFY(b > a);
        // An emptied field has to be storable; the calibration checked below shows that its
        // neighbours in the row are untouched.
        exchange::cambiarMixer(c, a, exchange::CampoMixer::Tara, QStringLiteral(""));
        exchange::cambiarMixer(c, b, exchange::CampoMixer::Nombre, QStringLiteral("D'Artagnan \\ 2"));
        QVector<Mixer> leidos = exchange::leerMixers(c);
        // The changed name stays second although D sorts before G, so the list does not follow the
        // names.
        QCOMPARE(nombres(leidos), QStringList({QStringLiteral("Grande"), QStringLiteral("D'Artagnan \\ 2")}));
        // QString compares null and empty as equal, so either form of a missing tare passes.
        QCOMPARE(leidos.at(0).tara, QString());
        QCOMPARE(leidos.at(0).calibracion, QStringLiteral("1.25"));
        exchange::borrarMixer(c, a);
        QCOMPARE(exchange::leerMixers(c).size(), 1);
    }

    void aReplacementIsAllOrNothing_data() { test::addEngineRows(); }

    void aReplacementIsAllOrNothing()
    {
        QFETCH(db::Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        exchange::agregarMixer(c, mixer(QStringLiteral("Viejo")));
        rechazarMalo(c, QStringLiteral("Mixers"));
        // "A" is acceptable and "malo" is not. Finding only "Viejo" afterwards means that neither
        // the removal of the old rows nor the insertion of "A" survived the error.
        QVERIFY_THROWS_EXCEPTION(AppError, exchange::reemplazarMixers(c, {mixer(QStringLiteral("A")), mixer(QStringLiteral("malo"))}));
        QCOMPARE(nombres(exchange::leerMixers(c)), QStringList{QStringLiteral("Viejo")});
        // Runs on the same connection with the trigger still in place, so the failed replacement
        // must have left the connection usable.
        exchange::reemplazarMixers(c, {mixer(QStringLiteral("A")), mixer(QStringLiteral("B"))});
        QCOMPARE(nombres(exchange::leerMixers(c)), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    }

    void anEditedNumberTakesAPoint_data()
    {
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("guardado");
        // A comma becomes a point in the numeric columns only; the name keeps its own, and an
        // empty cell stays empty.
        QTest::newRow("calibración") << exchange::col_mixers::Calibracion << "1,25" << "1.25";
        QTest::newRow("tara") << exchange::col_mixers::Tara << "8000,5" << "8000.5";
        QTest::newRow("nombre") << exchange::col_mixers::Nombre << "A,B" << "A,B";
        QTest::newRow("vacío") << exchange::col_mixers::PesoCon << "" << "";
    }

    void anEditedNumberTakesAPoint()
    {
        QFETCH(int, columna);
        QFETCH(QString, tecleado);
        QFETCH(QString, guardado);
        // The field is dereferenced unchecked, so a data row may only use a column that
        // campoDeColumna maps; the id column has no field.
        QCOMPARE(exchange::valorEditado(*exchange::campoDeColumna(columna), tecleado), guardado);
    }

    void theAddPanelKeysFollowTheirBox()
    {
        QCOMPARE(exchange::teclaCalibracion(','), int('.'));
        QCOMPARE(exchange::teclaCalibracion('7'), int('7'));
        // Weight and tare take neither separator: both give 0, while an accepted key gives back
        // its own code.
        QCOMPARE(exchange::teclaPesoOTara('.'), 0);
        QCOMPARE(exchange::teclaPesoOTara(','), 0);
        QCOMPARE(exchange::teclaPesoOTara('-'), int('-'));
        QVERIFY(!exchange::campoDeColumna(exchange::col_mixers::Id));
        // A blank name passes on the next line, so what makes this wagon incomplete is its empty
        // calibration.
        QVERIFY(!exchange::mixerCompleto({0, QStringLiteral("x"), QStringLiteral(" "), {}, QStringLiteral("1"), QStringLiteral("1")}));
        QVERIFY(exchange::mixerCompleto(mixer(QStringLiteral(" "))));
    }

    void wagonsTravelBothWaysIntact_data()
    {
        QTest::addColumn<ModoNube>("modo");
        QTest::newRow("ODBC") << ModoNube::Odbc;
        QTest::newRow("web") << ModoNube::Web;
    }

    void wagonsTravelBothWaysIntact()
    {
        if (!test::enginesUnderTest().contains(db::Engine::MariaDb))
            QSKIP("no MariaDB test server");
        QFETCH(ModoNube, modo);
        test::NubeDePrueba nube;
        nube.agregarCliente(kCliente, kClave);
        // A wagon of another client: the first download must not show it and the upload must not
        // delete it.
        nube.conexion().execute(QStringLiteral("INSERT INTO mixers (cliente, nombre) VALUES ('16', 'Ajeno')"));
        exchange::CanalNube servicio = exchange::canalServicio(modo, nube.ajustes(modo));
        QVERIFY(exchange::descargarMixers(servicio, kCliente, kClave).isEmpty());
        // A wrong password throws instead of giving an empty list, so an empty list can only mean
        // a client without wagons.
        QVERIFY_THROWS_EXCEPTION(exchange::ClienteRechazado, exchange::descargarMixers(servicio, kCliente, QStringLiteral("x")));

        // Quotes, braces and a backslash have a meaning in SQL or in the web reply, so they show
        // whether each way escapes and parses them.
        Mixer raro = mixer(QStringLiteral("Zeta \"grande\" {1}"));
        raro.dirCaja = QStringLiteral("C:\\caja'1");
        const QVector<Mixer> subidos{raro, mixer(QStringLiteral("Alfa"))};
        QCOMPARE(exchange::subirMixers(servicio, kCliente, kClave, subidos), exchange::SubidaMixers::Enviada);
        const QVector<Mixer> bajados = exchange::descargarMixers(servicio, kCliente, kClave);
        QCOMPARE(nombres(bajados), QStringList({QStringLiteral("Alfa"), raro.nombre}));
        QCOMPARE(bajados.at(1).dirCaja, raro.dirCaja);
        QCOMPARE(bajados.at(1).tara, QStringLiteral("8000"));
        // The cloud id is not brought down; a fetched wagon has id 0, like one not yet stored.
        QCOMPARE(bajados.at(1).id, 0);
        // Counts over all clients: the two uploaded wagons hold '0' and the foreign one, inserted
        // without this column, does not.
        QCOMPARE(nube.conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM mixers WHERE defecto = '0'")).toInt(), 2);
        QCOMPARE(nube.conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM mixers WHERE cliente = '16'")).toInt(), 1);
    }

    void aFailedUploadLeavesTheCloudWithItsWagons_data() { wagonsTravelBothWaysIntact_data(); }

    void aFailedUploadLeavesTheCloudWithItsWagons()
    {
        if (!test::enginesUnderTest().contains(db::Engine::MariaDb))
            QSKIP("no MariaDB test server");
        QFETCH(ModoNube, modo);
        test::NubeDePrueba nube;
        nube.agregarCliente(kCliente, kClave);
        exchange::CanalNube servicio = exchange::canalServicio(modo, nube.ajustes(modo));
        QCOMPARE(exchange::subirMixers(servicio, kCliente, kClave, {mixer(QStringLiteral("Viejo"))}),
                 exchange::SubidaMixers::Enviada);
        // Set up after the first upload, so "Viejo" is already stored when the second batch fails
        // on its last wagon.
        rechazarMalo(nube.conexion(), QStringLiteral("mixers"));
        const QVector<Mixer> malos{mixer(QStringLiteral("Nuevo")), mixer(QStringLiteral("malo"))};
        // The same refusal shows in two ways: the web script yields a result value, ODBC an
        // exception.
        if (modo == ModoNube::Web)
            QCOMPARE(exchange::subirMixers(servicio, kCliente, kClave, malos), exchange::SubidaMixers::Rechazada);
        else
            QVERIFY_THROWS_EXCEPTION(AppError, exchange::subirMixers(servicio, kCliente, kClave, malos));
        // An empty list is answered with its own result and does not clear the cloud, as the last
        // check confirms.
        QCOMPARE(exchange::subirMixers(servicio, kCliente, kClave, {}), exchange::SubidaMixers::SinMixers);
        QVERIFY_THROWS_EXCEPTION(exchange::ClienteRechazado,
                                 exchange::subirMixers(servicio, kCliente, QStringLiteral("otra"), {mixer(QStringLiteral("X"))}));
        QCOMPARE(nombres(exchange::descargarMixers(servicio, kCliente, kClave)), QStringList{QStringLiteral("Viejo")});
    }
};

QTEST_GUILESS_MAIN(TstMixers)
#include "tst_mixers.moc"
