/*
 * Follows a feeding plan from its trips to the cloud tables. The first tests turn trips and farm
 * data into rows and compare the SQL built from them, with no cloud involved. The others send a
 * whole plan, which goes through a client check, a local snapshot and then the upload, and they
 * break one stage at a time to see what is left behind. That order matters: a refused client
 * leaves no snapshot, a failed snapshot sends nothing, and a failed upload keeps the earlier plan
 * in the cloud.
 */
#include <QTcpSocket>
#include <QTest>

#include "core/Empresa.h"
#include "core/Nube.h"
#include "exchange/NubePlan.h"
#include "platform/db/Conexion.h"
#include "support/Granja.h"
#include "support/NubeDePrueba.h"
#include "support/ServidorEnHilo.h"
#include "support/TestDatabase.h"

using namespace forrax;
using exchange::ConjuntoPlan;
using exchange::ModoNube;

// Lets the data table below pass the mode to the test through QVariant.
Q_DECLARE_METATYPE(ModoNube)

namespace {

const QString kCliente = QStringLiteral("15");
// Snapshot id handed straight to filasDelPlan in the tests that save no snapshot; it shows up as
// '57' at the end of the trip rows.
constexpr qint64 kPres = 57;

// Date, shift and scenario are fixed, and the recipe name comes from its id, so 4 gives "Receta
// 4". Each trip starts with one maize line of 62.5, and tests add to it what they need.
trips::Viaje viaje(qint64 id, qint64 receta, QTime hora, double kg)
{
    trips::Viaje v;
    v.id = id;
    v.fecha = QDate(2024, 3, 25);
    v.hora = hora;
    v.turno = QStringLiteral("Mañana");
    v.idReceta = receta;
    v.receta = QStringLiteral("Receta %1").arg(receta);
    v.escenario = QStringLiteral("Normal");
    v.kg = kg;
    v.alimentos = {{.idAlimento = 3, .nombre = QStringLiteral("Maiz"), .porcCarga = 62.5}};
    return v;
}

// All these trips use recipe 4, so a plan of several trips still yields a single recipe row.
exchange::Plan plan(std::initializer_list<qint64> ids)
{
    exchange::Plan p;
    for (qint64 id : ids)
        p.viajes.append(viaje(id, 4, QTime(6, 0), 100));
    return p;
}

// Gives only the rows of the INSERT, so the expected texts need not repeat the column list.
QString valores(const QVector<exchange::FilaPlan>& filas, ConjuntoPlan conjunto)
{
    const QString sentencia = exchange::insercionNube(conjunto, filas, kCliente).sentencia();
    // The 8 is the length of " values " with both blanks. An empty statement gives -1 + 8 = 7, and
    // mid past the end returns an empty text.
    return sentencia.mid(sentencia.indexOf(QLatin1String(" values ")) + 8);
}

// The whole statement, for tests that search it for one row instead of comparing all of them.
QString sentencia(const QVector<exchange::FilaPlan>& filas, ConjuntoPlan conjunto)
{
    return exchange::insercionNube(conjunto, filas, kCliente).sentencia();
}

// A web script that reads the request and hangs up halfway through its reply.
class ScriptCortado {
public:
    ScriptCortado()
        : servidor_([](QTcpSocket* socket) {
            // The socket is also the context of the connection, so the lambda cannot run once the
            // socket is gone.
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                socket->readAll();
                // The status is 200 and the body begins with OK, but 2 bytes arrive where 100 were
                // announced. Only the length shows that the reply is incomplete.
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nOK");
                socket->flush();
                // Closes after the pending bytes are written, so the client does receive the start
                // of the reply before the connection ends.
                socket->disconnectFromHost();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        })
    {
    }
    // Host, port and path without a scheme, the form in which the test puts it into
    // Servidor_Remoto.
    QString direccion() const { return QStringLiteral("127.0.0.1:%1/fremoto.php").arg(servidor_.port()); }

private:
    // Lives as long as this object, so the script has to be kept until the send that uses its
    // address has ended.
    test::ServidorEnHilo servidor_;
};

// The test cloud needs MariaDB even when the local database of the row is SQLite, so cloud tests
// ask this first.
bool hayServidor()
{
    return test::enginesUnderTest().contains(db::Engine::MariaDb);
}

}  // namespace

class TstNubePlan : public QObject {
    Q_OBJECT
private slots:
    void theTripsGoLastListedFirstWithTheirLines_data() { test::addEngineRows(); }
    void theTripsGoLastListedFirstWithTheirLines()
    {
        QFETCH(db::Engine, engine);
        test::TestDatabase base(engine);
        // The weight has a fraction on purpose: 12345.4 must go out as '12345'.
        trips::Viaje a = viaje(101, 4, QTime(6, 30), 12345.4);
        // The second discharge has 0 kg and gets no row; only the one for herd 7 is expected
        // below.
        a.descargas = {{.idRodeo = QStringLiteral("7"), .porc = 60, .orden = 1, .kgTc = 1234.5},
                       {.idRodeo = QStringLiteral("8"), .porc = 40, .orden = 2, .kgTc = 0}};
        a.sobrantes = {{.idAlimento = 9, .porc = 12.5}};
        a.operarios = {{.idUsuario = 3}, {.idUsuario = 4}};
        trips::Viaje b = viaje(102, 4, QTime(14, 0), 2300);
        // This trip shares recipe 4 with the first one. Its maize is already listed, so only the
        // hay adds a line to the recipe, as number 2.
        b.alimentos.append({.idAlimento = 5, .nombre = QStringLiteral("Heno"), .porcCarga = 37.5});
        b.operarios = {{.idUsuario = 3}};
        const trips::Viaje c = viaje(103, 6, QTime(18, 0), 800);
        // Dry matter is given for recipe 4 alone, which leaves recipe 6 as the unknown case.
        const auto filas = exchange::filasDelPlan(base.conEsquema(), {.viajes = {a, b, c}, .msRecetas = {{4, 45.5}}}, kPres);

        // The rows run 103, 102, 101, while the value after the weight keeps the position in the
        // plan counted from 0: 2, 1, 0.
        QCOMPARE(valores(filas, ConjuntoPlan::Viajes),
                 QStringLiteral("('15','103','2024-03-25','Mañana','6','800','2','1','18:00','Normal','57'),"
                                "('15','102','2024-03-25','Mañana','4','2300','1','1','14:00','Normal','57'),"
                                "('15','101','2024-03-25','Mañana','4','12345','0','1','06:30','Normal','57')"));
        QCOMPARE(valores(filas, ConjuntoPlan::Descargas),
                 QStringLiteral("('15','101','2024-03-25','Mañana','7','0','1234.5','1')"));
        QCOMPARE(valores(filas, ConjuntoPlan::Sobrantes), QStringLiteral("('15','101','9','12.5','1')"));
        // Reversed across trips and within each: operator 4 of trip 101 comes before operator 3.
        QCOMPARE(valores(filas, ConjuntoPlan::OperariosViaje),
                 QStringLiteral("('15','3','102'),('15','4','101'),('15','3','101')"));
        // The dry matter as the planner shows it; unknown, it goes without value, not as 0.
        QCOMPARE(valores(filas, ConjuntoPlan::Recetas),
                 QStringLiteral("('15','6','Receta 6',NULL),('15','4','Receta 4','45.50')"));
        // Maize once for ration 4, hay for 4, maize for 6.
        QCOMPARE(valores(filas, ConjuntoPlan::LineasReceta),
                 QStringLiteral("('15','6','3','Maiz','62.50','1'),('15','4','5','Heno','37.50','2'),"
                                "('15','4','3','Maiz','62.50','1')"));
    }

    void noTripsSendNoTripRows_data() { test::addEngineRows(); }
    void noTripsSendNoTripRows()
    {
        QFETCH(db::Engine, engine);
        test::TestDatabase base(engine);
        const auto filas = exchange::filasDelPlan(base.conEsquema(), {}, kPres);
        // These six sets derive from the trips. The farm's own data are not checked here, since
        // they do not depend on the plan.
        for (ConjuntoPlan c : {ConjuntoPlan::Viajes, ConjuntoPlan::Descargas, ConjuntoPlan::Sobrantes,
                               ConjuntoPlan::OperariosViaje, ConjuntoPlan::Recetas, ConjuntoPlan::LineasReceta})
            QVERIFY(exchange::insercionNube(c, filas, kCliente).vacia());
    }

    void theMasterDataComeFromTheFarm_data() { test::addEngineRows(); }
    void theMasterDataComeFromTheFarm()
    {
        QFETCH(db::Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        test::Granja g(c);
        // The quotes in the name must reach the statement as \'. This feed has a price and the hay
        // below has none, which is sent as 0.
        const qint64 maiz = g.alimento({.descripcion = QStringLiteral("Maíz 'partido'"), .ms = 45.5});
        g.precio({.alimento = maiz, .precio = 0.25});
        const qint64 sinPrecio = g.alimento({.descripcion = QStringLiteral("Heno"), .ms = 88});
        // No feed 9999 is created, so that component has to go out under the name "No Existe"
        // instead of being dropped or stopping the plan.
        g.concentrado({.descripcion = QStringLiteral("Nucleo"), .clase = test::Granja::Clase::Mezcla},
                      {{.alimento = maiz, .prop = 1}, {.alimento = 9999, .prop = 0}});
        // The two herds differ in producing milk, which is the last value of their rows: 1 for
        // herd 7 and 0 for herd 8.
        g.rodeo({.id = QStringLiteral("7"), .descripcion = QStringLiteral("Vacas"), .cabezas = 80, .produceLeche = true});
        g.rodeo({.id = QStringLiteral("8"), .descripcion = QStringLiteral("Secas"), .cabezas = 20});
        db::NuevaFila u = c.newRow(QStringLiteral("usuario"));
        // Only this part of the name is filled in, so the operator goes out as ", Juan" with
        // nothing before the comma.
        u.set(QStringLiteral("nombre"), QStringLiteral("Juan"));
        u.set(QStringLiteral("operario"), -1);
        u.insert();
        const auto filas = exchange::filasDelPlan(c, {.viajes = {viaje(101, 4, QTime(6, 30), 100)}}, kPres);

        const QString rodeos = sentencia(filas, ConjuntoPlan::Rodeos);
        // Searching for one row leaves the order and any other rows of the set out of the test; on
        // failure the whole statement is printed.
        QVERIFY2(rodeos.contains(QStringLiteral("('15','7','Vacas','80','1','1','1','1')")), qPrintable(rodeos));
        QVERIFY2(rodeos.contains(QStringLiteral("('15','8','Secas','20','1','1','1','0')")), qPrintable(rodeos));
        const QString alimentos = sentencia(filas, ConjuntoPlan::Alimentos);
        QVERIFY2(alimentos.contains(QStringLiteral("'Maíz \\'partido\\'','45.5','0.25')")), qPrintable(alimentos));
        QVERIFY2(alimentos.contains(QStringLiteral("('15','%1','Heno','88','0')").arg(sinPrecio)), qPrintable(alimentos));
        const QString detalle = sentencia(filas, ConjuntoPlan::LineasConcentrado);
        QVERIFY2(detalle.contains(QStringLiteral("'9999','No Existe'")), qPrintable(detalle));
        QVERIFY(sentencia(filas, ConjuntoPlan::Concentrados).contains(QStringLiteral("'Nucleo','1','57'")));
        QVERIFY(sentencia(filas, ConjuntoPlan::Operarios).contains(QStringLiteral("', Juan')")));
        // The plan carries no dry matter, so the recipe goes out with NULL.
        QVERIFY(sentencia(filas, ConjuntoPlan::Recetas).contains(QStringLiteral("('15','4','Receta 4',NULL)")));
    }

    void thePlanReplacesThePreviousOneOrLeavesIt_data()
    {
        QTest::addColumn<db::Engine>("engine");
        QTest::addColumn<ModoNube>("modo");
        // Pairs each local engine with both ways, since the snapshot is written locally and the
        // upload goes to the cloud; with two engines this makes four rows.
        for (db::Engine engine : test::enginesUnderTest()) {
            const char* base = engine == db::Engine::MariaDb ? "MariaDB" : "SQLite";
            QTest::addRow("%s, ODBC", base) << engine << ModoNube::Odbc;
            QTest::addRow("%s, web", base) << engine << ModoNube::Web;
        }
    }

    void thePlanReplacesThePreviousOneOrLeavesIt()
    {
        if (!hayServidor())
            QSKIP("no MariaDB test server");
        QFETCH(db::Engine, engine);
        QFETCH(ModoNube, modo);
        test::TestDatabase local(engine);
        db::Conexion& c = local.conEsquema();
        test::NubeDePrueba nube;
        nube.agregarCliente(15, QStringLiteral("clave"));
        core::Empresa empresa;
        empresa.Id_Cliente = kCliente;
        empresa.Pass_Cliente = QStringLiteral("clave");
        // The company's server means a script address for the web way and a database host for
        // ODBC, so it must match the mode.
        empresa.Servidor_Remoto = modo == ModoNube::Web ? nube.script() : nube.base().host;
        const core::AjustesNube ajustes = nube.ajustes(modo);
        QStringList mensajes;
        // Clears the messages first, so that they belong to the latest send alone.
        const auto enviar = [&](const exchange::Plan& p) {
            mensajes.clear();
            return exchange::enviarPlanANube(c, modo, empresa, ajustes, p, [&mensajes](const QString& m) { mensajes << m; });
        };
        // Condenses the cloud's trips to one text of trip and snapshot ids, such as 1@5,2@5 for
        // trips 1 and 2 of snapshot 5. Comparing it shows both which plan is there and whether two
        // plans got mixed.
        const auto enNube = [&nube] {
            return nube.conexion()
                .scalar(QStringLiteral(
                    "SELECT GROUP_CONCAT(DISTINCT CONCAT(id, '@', id_pres) ORDER BY id) FROM prg_viajes_feed"))
                .toString();
        };
        // Counts local snapshots, to tell whether a send got as far as saving one.
        const auto prescripciones = [&c] { return c.scalar(QStringLiteral("SELECT COUNT(*) FROM prescripcion")).toInt(); };

        QCOMPARE(enviar(plan({1, 2})), exchange::EnvioPlan::Enviado);
        // The highest id is that of the snapshot just saved, and both trips in the cloud must
        // carry it.
        const QString pres = c.scalar(QStringLiteral("SELECT MAX(id) FROM prescripcion")).toString();
        QCOMPARE(enNube(), QStringLiteral("1@%1,2@%1").arg(pres));
        // The list also fixes the order: the snapshot is announced before anything is sent, and
        // the client check gives no message.
        QCOMPARE(
            mensajes,
            (QStringList{"Guardando Prescripciones", "Enviando... Viajes", "Enviando... Rodeos", "Enviando... Actividades",
                         "Enviando... Recetas", "Enviando... Detalle de Recetas", "Enviando... Operarios",
                         "Enviando... Alimentos", "Enviando... Concentrados", "Enviando... Detalle Concentrado",
                         "Enviando... Escenarios", "Enviando... Lectura de Comederos"}));
        // Both trips use recipe 4, so the recipe is sent once.
        QVERIFY(nube.conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM recetas_feed WHERE cliente = '15'")).toInt()
                == 1);

        // A client the service does not know stores no snapshot and sends nothing.
        empresa.Pass_Cliente = QStringLiteral("otra");
        QCOMPARE(enviar(plan({3})), exchange::EnvioPlan::ClienteRechazado);
        QCOMPARE(prescripciones(), 1);
        // Restored so that the next send gets past the client check and fails on the statement
        // instead.
        empresa.Pass_Cliente = QStringLiteral("clave");

        // A statement the service refuses leaves the previous plan whole.
        nube.conexion().execute(QStringLiteral("ALTER TABLE prg_descarga_feed DROP COLUMN kilos"));
        exchange::Plan conDescarga = plan({4});
        // The dropped column is only missed when a discharge is inserted, so the plan needs one,
        // and with a weight above 0 because empty discharges are not sent.
        conDescarga.viajes[0].descargas = {{.idRodeo = QStringLiteral("7"), .kgTc = 10}};
        // By web the refusal is a result; by ODBC it is a FallaEnvio whose rutina names the stage
        // that failed.
        if (modo == ModoNube::Web) {
            QCOMPARE(enviar(conDescarga), exchange::EnvioPlan::Rechazado);
        } else {
            try {
                enviar(conDescarga);
                QFAIL("the refused statement was not reported");
            } catch (const exchange::FallaEnvio& f) {
                QCOMPARE(f.rutina, QStringLiteral("EnviarTV"));
            }
        }
        // Trips 1 and 2 still carry the first snapshot id, so the deletes of the failed send were
        // undone along with its inserts.
        QCOMPARE(enNube(), QStringLiteral("1@%1,2@%1").arg(pres));
    }

    void aSnapshotThatFailsSendsNothing_data() { test::addEngineRows(); }
    void aSnapshotThatFailsSendsNothing()
    {
        if (!hayServidor())
            QSKIP("no MariaDB test server");
        QFETCH(db::Engine, engine);
        test::TestDatabase local(engine);
        db::Conexion& c = local.conEsquema();
        // Without this table the snapshot cannot be completed, while the client check before it
        // still succeeds.
        c.execute(QStringLiteral("DROP TABLE Prescripcion_lectura_Comederos"));
        test::NubeDePrueba nube;
        nube.agregarCliente(15, QStringLiteral("clave"));
        // Stands for an earlier plan; it would vanish if the deletes ran before the snapshot was
        // stored.
        nube.conexion().execute(QStringLiteral("INSERT INTO prg_viajes_feed (cliente, id) VALUES ('15', '9')"));
        core::Empresa empresa;
        empresa.Id_Cliente = kCliente;
        empresa.Pass_Cliente = QStringLiteral("clave");
        empresa.Servidor_Remoto = nube.script();
        try {
            // Sent by web because the test cloud keeps the request bodies, which lets the test
            // count what went out.
            exchange::enviarPlanANube(c, ModoNube::Web, empresa, nube.ajustes(ModoNube::Web), plan({1}),
                                      [](const QString&) {});
            QFAIL("the failed snapshot was not reported");
        } catch (const exchange::FallaEnvio& f) {
            // Names the saving stage, which sets this failure apart from one during the upload.
            QCOMPARE(f.rutina, QStringLiteral("Guardar_Prescripciones"));
        }
        QCOMPARE(nube.cuerpos().size(), 1);  // the client check only
        QCOMPARE(nube.conexion().scalar(QStringLiteral("SELECT GROUP_CONCAT(id) FROM prg_viajes_feed")).toString(),
                 QStringLiteral("9"));
    }

    // The script hangs up before its reply is whole: nobody can say the plan arrived.
    void aReplyCutShortIsAFailure()
    {
        if (!hayServidor())
            QSKIP("no MariaDB test server");
        // One local engine is enough, as the failure lies in the reply and not in the local
        // database.
        test::TestDatabase local(db::Engine::Sqlite);
        test::NubeDePrueba nube;
        nube.agregarCliente(15, QStringLiteral("clave"));
        const ScriptCortado cortado;
        core::Empresa empresa;
        empresa.Id_Cliente = kCliente;
        empresa.Pass_Cliente = QStringLiteral("clave");
        // The company points to the script that hangs up, while the settings passed along are
        // those of the working cloud where the client is registered.
        empresa.Servidor_Remoto = cortado.direccion();
        try {
            exchange::enviarPlanANube(local.conEsquema(), ModoNube::Web, empresa, nube.ajustes(ModoNube::Web), plan({1}),
                                      [](const QString&) {});
            QFAIL("the cut reply was taken for a success");
        } catch (const exchange::FallaEnvio& f) {
            // The sending stage is the one reported, so the client check and the snapshot had
            // already succeeded when the reply was cut.
            QCOMPARE(f.rutina, QStringLiteral("EnviarTV"));
        }
    }
};

// Runs under QCoreApplication, which gives the sockets their event handling without needing a
// display.
QTEST_GUILESS_MAIN(TstNubePlan)
#include "tst_nube_plan.moc"
