/*
 * Checks the plan sent to a tablet at two levels: the rows, read from the database and put in the
 * tablet's order, and the whole path from the planner window to a simulated tablet on the local
 * machine. Campo fills a farm, filasDelPlan turns it and the trips into rows, filasParaTableta
 * orders them for the tablet, and the window tests send through enviarATableta. The window tests
 * use the program's global connection, so each opens a new program first and closes the connection
 * last, once the window is gone.
 */
#include <QAction>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include "core/Claves.h"
#include "core/Globales.h"
#include "exchange/EnlaceTableta.h"
#include "exchange/NubeSql.h"
#include "exchange/TabletaPlan.h"
#include "platform/db/Conexion.h"
#include "shell/Usuarios.h"
#include "support/Granja.h"
#include "support/InformeEstandar.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"
#include "support/TabletaDePrueba.h"
#include "support/TestDatabase.h"
#include "trips/FrmViajes.h"

using namespace forrax;
using forrax::db::Engine;
using test::Granja;

namespace {

// A farm (water is always there) with a ration of one feed, a concentrate, a herd fed one trip, and an operator.
struct Campo {
    // The order matters: the maize's id goes into the price, the concentrate and the ration, and
    // the ration's id into the herd. The ids that come back are kept so that tests can compare
    // rows with them.
    explicit Campo(db::Conexion& c)
        : g(c)
    {
        maiz = g.alimento({.descripcion = QStringLiteral("Maíz"), .ms = 0.88});
        g.precio({.alimento = maiz, .precio = 10.5});
        nucleo = g.concentrado({.descripcion = QStringLiteral("Nucleo")}, {{maiz, 100}});
        engorde = g.racion({.descripcion = QStringLiteral("Engorde"), .lineas = {{.alimento = maiz, .cantidad = 5, .ctc = 10}}});
        g.rodeo({.id = QStringLiteral("4"), .descripcion = QStringLiteral("Ñandú"), .cabezas = 120, .racion = engorde});
        c.execute(QStringLiteral("INSERT INTO lectura_comederos (id_cor, escenario, kgcab, porc) VALUES ('4', 1, 10, 100)"));
        shell::Usuario u;
        u.apellido = QStringLiteral("Perez");
        u.nombre = QStringLiteral("Juan");
        u.nick = QStringLiteral("jp");
        u.operario = true;
        // The save keeps the password in two forms: a hash in clave for the login, and a readable
        // campo1 for the tablets. The tests below depend on both.
        operario = shell::guardarUsuario(c, u, QStringLiteral("campo1"));
    }

    Granja g;
    qint64 maiz = 0, nucleo = 0, engorde = 0, operario = 0;
};

// The planner open and loaded, sending to the tablet at 127.0.0.1 on `puerto` as the
// direct link of "Enviar TV" does.
void enviarATableta(trips::FrmViajes& w, test::ScriptedDialogs& dialogs, quint16 puerto)
{
    // A second send in the same test uses the window as it stands, without loading it again.
    if (!w.isVisible()) {
        w.show();
        w.Form_Load();
    }
    w.Puerto_Tableta = puerto;
    // The address has to be queued before the trigger, which asks for it while it runs.
    dialogs.queueText(QStringLiteral("127.0.0.1"));
    w.dire->trigger();
}

}  // namespace

class TstEnvioTableta : public QObject {
    Q_OBJECT
private slots:
    void laTuplaLlevaElClientePrimero()
    {
        // The closing comma is part of the row, so rows can follow one another on the wire with
        // nothing added between them.
        QCOMPARE(exchange::tupla(QStringLiteral("15"), {QStringLiteral("88"), QStringLiteral("7")}), QStringLiteral("('15','88','7'),"));
    }

    // What an operator's row carries for his password: what the tablet compares with what
    // he types there, never his login hash.
    void laClaveDelOperarioEsLaQueCompara_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("cambio");  // done to the stored user after the save
        QTest::addColumn<QString>("enviada");
        for (Engine e : test::enginesUnderTest()) {
            const QString motor = test::engineName(e);
            // Three states of the stored user on each engine. As saved, campo1 goes. With
            // clave_tableta null, a clave still in clear goes in its place. With clave_tableta
            // null and a hash in clave, an empty value goes and the hash stays behind.
            QTest::addRow("%s set as operator", qPrintable(motor)) << e << QString() << "campo1";
            QTest::addRow("%s kept in clear by an older database", qPrintable(motor))
                << e << "UPDATE usuario SET clave = 'vieja', clave_tableta = NULL" << "vieja";
            QTest::addRow("%s only its hash", qPrintable(motor)) << e << "UPDATE usuario SET clave_tableta = NULL" << "";
        }
    }
    void laClaveDelOperarioEsLaQueCompara()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, cambio);
        QFETCH(QString, enviada);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const Campo campo(c);
        if (!cambio.isEmpty())
            c.execute(cambio);
        QStringList claves;
        // The plan passed is empty, yet the operators' rows still come, as they are read from the
        // database. Value 0 is the user's id and value 2 his password.
        for (const exchange::FilaPlan& f : exchange::filasDelPlan(c, {}, 57))
            if (f.conjunto == exchange::ConjuntoPlan::Operarios && f.valores.at(0) == QString::number(campo.operario))
                claves << f.valores.at(2);
        // Exactly one row is expected. In the hash case the list holds one empty string, which is
        // not the same as an empty list: the row is there, with no password in it.
        QCOMPARE(claves, QStringList{enviada});
    }

    void lasFilasVanEnElOrdenDeLaTableta_data() { test::addEngineRows(); }
    void lasFilasVanEnElOrdenDeLaTableta()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const Campo campo(c);
        // The trips are given in memory, while the herd, operator and feeds come from what Campo
        // stored. The 88 in msRecetas, keyed by the ration's id, reaches the recipe's row as
        // 88.00.
        const exchange::Plan plan{
            .viajes = {{.id = 71, .fecha = QDate(2026, 12, 17), .hora = QTime(6, 30), .turno = QStringLiteral("Mañana"),
                        .idReceta = campo.engorde, .receta = QStringLiteral("Engorde"), .escenario = QStringLiteral("Normal"),
                        .kg = 2400,
                        .alimentos = {{.idAlimento = campo.maiz, .nombre = QStringLiteral("Maíz"), .porcCarga = 100, .kgTc = 2400}},
                        .sobrantes = {{.idAlimento = 9, .porc = 12.5}},
                        .descargas = {{.idRodeo = QStringLiteral("4"), .porc = 100, .orden = 1, .kgTc = 2400}}}},
            .msRecetas = {{campo.engorde, 88}}};
        const QVector<exchange::FilaPlan> filas = exchange::filasParaTableta(exchange::filasDelPlan(c, plan, 57));
        QStringList claves;
        for (const exchange::FilaPlan& f : filas)
            claves << exchange::destino(f.conjunto).clave;
        // The whole sequence is compared, so a missing, extra or moved set fails here, before the
        // fixed indexes below are used. Campo adds one plain feed but three rows go under
        // alimentos, water among them; the maize is the second.
        QCOMPARE(claves, (QStringList{"viajes", "sobrantes", "descarga", "rodeos", "recetas", "detalle_receta", "operarios",
                                      "alimentos", "alimentos", "alimentos", "concentrados", "detalle_concentrado"}));
        // Values travel as text: 06:30 has no seconds and 2400 no decimals. The closing 57 is the
        // snapshot's id, as passed to filasDelPlan.
        QCOMPARE(filas[0].valores, (QStringList{"71", "2026-12-17", "Mañana", QString::number(campo.engorde), "2400", "0", "1",
                                                "06:30", "Normal", "57"}));
        QCOMPARE(filas[1].valores, (QStringList{"71", "9", "12.5", "1"}));
        QCOMPARE(filas[3].valores.last(), QStringLiteral("0"));  // the herd gives no milk
        QCOMPARE(filas[4].valores, (QStringList{QString::number(campo.engorde), "Engorde", "88.00"}));
        // the password the operator types at the tablet, while his login keeps its hash
        QCOMPARE(filas[6].valores, (QStringList{QString::number(campo.operario), "jp", "campo1", "Perez, Juan"}));
        QVERIFY(core::esHashClave(c.scalar(QStringLiteral("SELECT clave FROM usuario WHERE id = ?"), {campo.operario}).toString()));
        // The row joins what two calls stored: 0.88 with the feed and 10.5 with its price.
        QCOMPARE(filas[8].valores, (QStringList{QString::number(campo.maiz), "Maíz", "0.88", "10.5"}));
        QCOMPARE(filas[10].valores, (QStringList{QString::number(campo.nucleo), "Nucleo", "0", "57", "0"}));
    }

    // From the planner's send button to the tablet, rows and end marker, with the
    // snapshot stored first; a snapshot that fails sends nothing.
    void elPlanificadorEnviaALaTableta()
    {
        QTemporaryDir datos;
        test::abrirProgramaNuevo(datos.path());
        const Campo campo(core::conexion());
        test::TabletaDePrueba tableta;
        test::ScriptedDialogs dialogs;
        {
            // The inner block destroys the window before the global connection is closed.
            trips::FrmViajes w;
            enviarATableta(w, dialogs, quint16(tableta.port()));
            QCOMPARE(dialogs.lastText(), QStringLiteral("Se envió correctamente la informacion al Dispositivo Conectado 127.0.0.1"));
            QCOMPARE(dialogs.lastTitle(), QStringLiteral("Informacion... Exitosa"));
            QVERIFY(tableta.esperarRecibido("'fin'"));
            const QByteArray recibido = tableta.recibido();
            QVERIFY(recibido.startsWith("'FORRAX-PLENITER te pasa' 'viajes' ('"));
            // The herd is stored as Ñandú and arrives as Nandu, so the accents are removed on this
            // path too; 4 and 120 are the id and heads that Campo gave it.
            QVERIFY(recibido.contains("'rodeos' ('','4','Nandu','120',"));
            QVERIFY(recibido.contains("'operarios' ("));
            const qint64 pres = core::conexion().scalar(QStringLiteral("SELECT MAX(id) FROM prescripcion")).toLongLong();
            QVERIFY(pres > 0);
            // The id of the newest snapshot must be the last value of a row, with the next row
            // starting right after it. This ties what the tablet got to what was stored.
            QVERIFY(recibido.contains(QStringLiteral("','%1'),'FORRAX").arg(pres).toLatin1()));

            // Without this table the snapshot cannot be saved, so the second send has to stop
            // before its rows. The simulated tablet keeps what the first send delivered, hence the
            // size noted down beforehand.
            core::conexion().execute(QStringLiteral("DROP TABLE Prescripcion_lectura_Comederos"));
            const int antes = int(tableta.recibido().size());
            enviarATableta(w, dialogs, quint16(tableta.port()));
            QVERIFY(dialogs.lastText().endsWith(QStringLiteral(") en procedimiento Guardar_Prescripciones de Formulario FrmViajes")));
            QCOMPARE(dialogs.lastTitle(), QStringLiteral("Error en Guardar_Prescripciones "));
            // Bytes could still be on their way, so the pause gives an unwanted send time to show
            // up in the size.
            QTest::qWait(200);
            QCOMPARE(int(tableta.recibido().size()), antes);
        }
        core::globales().conexion.close();
    }

    // An operator the tablets have no password for (only his login hash is kept) is
    // named, and nothing is stored or sent rather than an empty password.
    void unOperarioSinClaveParaTabletasSeNombra()
    {
        QTemporaryDir datos;
        test::abrirProgramaNuevo(datos.path());
        const Campo campo(core::conexion());
        // There is no WHERE, so every user loses the tablet password, while clave keeps its hash.
        core::conexion().execute(QStringLiteral("UPDATE usuario SET clave_tableta = NULL"));
        test::TabletaDePrueba tableta;
        test::ScriptedDialogs dialogs;
        {
            trips::FrmViajes w;
            enviarATableta(w, dialogs, quint16(tableta.port()));
            QVERIFY2(dialogs.lastText().contains(QStringLiteral("El operario jp no tiene clave para las tabletas")),
                     qPrintable(dialogs.lastText()));
            QTest::qWait(200);
            // It is the rows that must not arrive: these checks would still pass if a connection
            // had been opened before the refusal.
            QVERIFY(!tableta.recibido().contains("'viajes'"));
            QVERIFY(!tableta.recibido().contains("'operarios'"));
            // The program's database is new and this is its first send, so a count of 0 means the
            // refusal came before the snapshot was saved.
            QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM prescripcion")).toInt(), 0);
        }
        core::globales().conexion.close();
    }

    // A tablet that refuses the link is named, with its port and what happened.
    void unaTabletaQueRechazaSeNombra()
    {
        QTemporaryDir datos;
        test::abrirProgramaNuevo(datos.path());
        const Campo campo(core::conexion());
        QTcpServer cerrado;
        QVERIFY(cerrado.listen(QHostAddress::LocalHost));
        const quint16 puerto = cerrado.serverPort();
        cerrado.close();  // nothing listens there any more: the connection is refused
        test::ScriptedDialogs dialogs;
        const test::LineasDeSucesos sucesos;
        {
            trips::FrmViajes w;
            enviarATableta(w, dialogs, puerto);
            // faltaEnInforme gives back what the error report lacks, so an empty text means that
            // the form and the procedure were named as expected.
            const QString falta = test::faltaEnInforme(dialogs, sucesos, QStringLiteral("FrmViajes"), QStringLiteral("dire_Click"));
            QVERIFY2(falta.isEmpty(), qPrintable(falta));
            QVERIFY2(dialogs.lastText().contains(QStringLiteral("(No se pudo conectar con la tablet en 127.0.0.1 (puerto %1): "
                                                                "la tablet rechazó la conexión. Revise que la aplicación de "
                                                                "la tablet esté abierta y esperando la conexión.)")
                                                     .arg(puerto)),
                     qPrintable(dialogs.lastText()));
            QCOMPARE(dialogs.lastTitle(), QStringLiteral("Error de conexion WIFI"));
            // A tablet that cannot be reached must not leave a snapshot behind for a plan that was
            // not sent.
            QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM prescripcion")).toInt(), 0);
        }
        core::globales().conexion.close();
    }
};

// The planner is a widget window, so these tests need the full application object that QTEST_MAIN
// creates, unlike tests that run with QTEST_GUILESS_MAIN.
QTEST_MAIN(TstEnvioTableta)
#include "tst_envio_tableta.moc"
