/*
 * Tests the audit tools that delete, move and relink recorded trips, the search for repeated
 * trips, the permission to relink and the reading of a typed prescription id. The tests of the
 * tools build a new Granja fixture for each data row, run a tool on its connection and read the
 * rows back as short strings. The duplicate tests work on ViajeAuditado values built in memory.
 * The expected figures follow from the numbers in the fixture's constructor, so changing a
 * kilogram there means retracing them here.
 */
#include <functional>

#include <QTest>

#include "audit/Limpieza.h"
#include "core/Formato.h"
#include "platform/db/Conexion.h"
#include "support/Errores.h"
#include "support/Granja.h"
#include "support/TestDatabase.h"

using namespace forrax;
using audit::ViajeAuditado;
using db::Engine;

namespace {

// Trip 1 loads maize (with a concentrate line) and soy and unloads to herd 4; trip 2
// loads maize and unloads to herds 4 and 6; trip 3 is the production of a mix made
// on site. Prescription 7 plans "recria" twice and "Terminacion" once.
struct Granja {
    // Members are initialised in the order they are declared: the connection comes from base and
    // granja is built on that connection, so these three must keep this order.
    test::TestDatabase base;
    db::Conexion& c;
    test::Granja granja;
    qint64 maiz = 0;
    qint64 soja = 0;

    // The steps depend on one another: feeds come first because rations and loads use their ids,
    // and trips come before the concentrate line, which looks up the id of a stored load.
    explicit Granja(Engine engine) : base(engine), c(base.conEsquema()), granja(c)
    {
        maiz = granja.alimento({.descripcion = QStringLiteral("Maiz")});
        soja = granja.alimento({.descripcion = QStringLiteral("Soja")});
        const qint64 recria = granja.racion({.descripcion = QStringLiteral("Recria"), .lineas = {{maiz, 5}}});
        const qint64 terminacion = granja.racion({.descripcion = QStringLiteral("Terminacion"), .lineas = {{soja, 5}}});
        granja.rodeo({.id = QStringLiteral("4"), .descripcion = QStringLiteral("Lote 4")});
        granja.rodeo({.id = QStringLiteral("6"), .descripcion = QStringLiteral("Lote 6")});
        // The first figure after the feed is the loaded kilograms, so trip 1 totals 900 + 450 =
        // 1350 real kilograms, with the 80 heads of its one unload.
        granja.lecturaViaje({.id = 1, .racion = recria, .fecha = QDate(2026, 3, 10),
                             .cargas = {{maiz, 900, 1000}, {soja, 450, 500}}, .descargas = {{4, 1350, 80}}});
        // Trip 2 totals 700 kilograms and 30 + 20 = 50 heads. With two herds, a test can remove
        // one unload and see the other remain.
        granja.lecturaViaje({.id = 2, .racion = terminacion, .fecha = QDate(2026, 3, 10),
                             .cargas = {{maiz, 700, 700}}, .descargas = {{4, 400, 30}, {6, 300, 20}}});
        granja.lecturaViaje({.id = 3, .racion = recria, .fecha = QDate(2026, 3, 11), .turno = 99,
                             .cargas = {{soja, 30, 0}}});
        // Ties the concentrate line to the maize load through its id_mod, so the line has to
        // vanish along with that load.
        c.execute(QStringLiteral("INSERT INTO lectura_carga_detalle_conc (Id_Mod, Id_Viaje, id_alim, Nom_Alim) "
                                 "VALUES (?, 1, ?, 'Maiz')"),
                  {carga(1, maiz), maiz});
        // Without a WHERE this reaches all the trips and gives them one known start: link 5/9 and
        // 1400 prescribed kilograms. Relinking a trip then shows as a departure from these values.
        c.execute(QStringLiteral("UPDATE lectura_viajes SET id_pres = 5, id_prg = 9, Kg_Tot_Pres = 1400"));
        // The name is in lower case, while the ration of trips 1 and 3 is "Recria". Planned trip 5
        // has the exact name and 2500 kilograms, so ending at number 3 with 2000 shows that case
        // is ignored and the first match wins.
        const test::Granja::ViajeEnviado recria1{.numero = 3, .receta = QStringLiteral("recria"), .kilos = 2000,
                                                 .alimentos = {{maiz, QStringLiteral("Maiz"), 60, 1500}},
                                                 .descargas = {{QStringLiteral("4"), QStringLiteral("Lote 4"), 100, 1800}}};
        // No planned trip here bears the name "Terminacion", the ration of trip 2, so that trip
        // has to keep its number 9 and take the 600 kilograms planned under it.
        granja.prescripcion({.id = 7, .viajes = {recria1,
                                                 {.numero = 5, .receta = QStringLiteral("Recria"), .kilos = 2500},
                                                 {.numero = 9, .receta = QStringLiteral("Otra"), .kilos = 600}}});
    }

    // Finds the row id of a load. No trip of the fixture loads the same feed twice, so trip and
    // feed together name a single row.
    qint64 carga(qint64 viaje, qint64 alimento)
    {
        return c.scalar(QStringLiteral("SELECT id_mod FROM lectura_carga WHERE id_viaje = ? AND id_alim = ?"),
                        {viaje, alimento})
            .toLongLong();
    }
    qint64 descarga(qint64 viaje, int rodeo)
    {
        return c.scalar(QStringLiteral("SELECT id_mod FROM lectura_descarga WHERE id_viaje = ? AND id_rodeo = ?"),
                        {viaje, rodeo})
            .toLongLong();
    }

    // Every recorded row, so that a test sees whatever a tool changed.
    QStringList filas()
    {
        // Sorting by key makes two calls on unchanged data give equal lists. The concentrate query
        // needs no order because the fixture stores a single line.
        QStringList todas;
        const auto leer = [&](const QString& sql) {
            const db::Recordset rs = c.query(sql);
            for (int i = 0; i < rs.RecordCount(); ++i) {
                QStringList fila;
                for (int j = 0; j < rs.fieldCount(); ++j)
                    fila << rs.at(i, j).toString();
                todas << fila.join(QLatin1Char(' '));
            }
        };
        leer(QStringLiteral("SELECT id, fecha, id_pres, id_prg, Kg_Tot_Pres, kg_tot_real, cab_tot FROM lectura_viajes "
                            "ORDER BY id"));
        leer(QStringLiteral("SELECT id_viaje, id_alim, Kg_Prescriptos FROM lectura_carga ORDER BY id_mod"));
        leer(QStringLiteral("SELECT id_viaje, id_rodeo, Kg_Prescriptos FROM lectura_descarga ORDER BY id_mod"));
        leer(QStringLiteral("SELECT Id_Mod FROM lectura_carga_detalle_conc"));
        return todas;
    }

    // Condenses a trip into one line, for trip 1 as built "2026-03-10 pres 5/9 kg 1400 real 1350
    // cab 80". One comparison thus also catches a change to a column that the tool should leave
    // alone.
    QString viaje(qint64 id)
    {
        const db::Recordset rs = c.query(
            QStringLiteral("SELECT fecha, id_pres, id_prg, Kg_Tot_Pres, kg_tot_real, cab_tot FROM lectura_viajes WHERE id = ?"),
            {id});
        if (rs.empty())
            return QStringLiteral("ninguno");
        return QStringLiteral("%1 pres %2/%3 kg %4 real %5 cab %6")
            .arg(db::comoFecha(rs[QStringLiteral("fecha")]).toString(Qt::ISODate))
            .arg(rs[QStringLiteral("id_pres")].toLongLong())
            .arg(rs[QStringLiteral("id_prg")].toLongLong())
            .arg(db::comoNumero(rs[QStringLiteral("Kg_Tot_Pres")]))
            .arg(db::comoNumero(rs[QStringLiteral("kg_tot_real")]))
            .arg(db::comoNumero(rs[QStringLiteral("cab_tot")]));
    }

    // The table name goes into the SQL text because a placeholder can only stand for a value; the
    // trip id is bound. Rows come in id_mod order, which for trip 1 means maize before soy.
    QList<double> prescriptos(const QString& tabla, qint64 viaje)
    {
        QList<double> kilos;
        const db::Recordset rs =
            c.query(QStringLiteral("SELECT Kg_Prescriptos FROM %1 WHERE id_viaje = ? ORDER BY id_mod").arg(tabla), {viaje});
        for (int i = 0; i < rs.RecordCount(); ++i)
            kilos << db::comoNumero(rs.at(i, 0));
        return kilos;
    }

    int cuenta(const QString& sql) { return c.scalar(sql).toInt(); }

};

// Two calls with different ids agree in all the compared columns unless kgCargados differs, so a
// test alters just the column it is about.
ViajeAuditado viaje(qint64 id, double kgCargados = 1000)
{
    ViajeAuditado v;
    v.id = id;
    v.fecha = QDate(2026, 3, 10);
    v.escenario = QStringLiteral("Verano");
    v.turno = QStringLiteral("Mañana");
    v.receta = QStringLiteral("Recria");
    v.kgTotPres = 1000;
    v.kgCargados = kgCargados;
    v.kgDescargados = 990;
    return v;
}

using Cambio = std::function<void(ViajeAuditado&)>;

}  // namespace

// A data column needs a type known to Qt's meta-type system. The macro has to stand at global
// scope, hence after the unnamed namespace closes.
Q_DECLARE_METATYPE(Cambio)

class TestLimpieza : public QObject {
    Q_OBJECT
private slots:
    // In this locale the dot groups thousands and the comma marks decimals, which idTecleado
    // relies on to read "1.440" as 1440.
    void initTestCase() { core::fijarLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    // A trip repeats an earlier one when the seven columns the view compares show the
    // same; the trip id and nothing else may differ.
    void duplicados_data()
    {
        QTest::addColumn<Cambio>("cambio");
        QTest::addColumn<bool>("duplicado");
        QTest::newRow("solo el id") << Cambio([](ViajeAuditado&) {}) << true;
        // Kilograms are compared as shown, without decimals: 1000.4 shows as 1000 and matches,
        // whereas the 1000.5 of the row "cargados" becomes 1001 and does not.
        QTest::newRow("kilos que se ven iguales") << Cambio([](ViajeAuditado& v) { v.kgCargados = 1000.4; }) << true;
        QTest::newRow("fecha") << Cambio([](ViajeAuditado& v) { v.fecha = v.fecha.addDays(1); }) << false;
        QTest::newRow("escenario") << Cambio([](ViajeAuditado& v) { v.escenario = QStringLiteral("Invierno"); }) << false;
        QTest::newRow("turno") << Cambio([](ViajeAuditado& v) { v.turno = QStringLiteral("Tarde"); }) << false;
        // Only the capital differs, and that is enough here, unlike in vincularPrescripcion, which
        // matches ration names whatever their case.
        QTest::newRow("receta") << Cambio([](ViajeAuditado& v) { v.receta = QStringLiteral("recria"); }) << false;
        QTest::newRow("prescriptos") << Cambio([](ViajeAuditado& v) { v.kgTotPres = 1001; }) << false;
        QTest::newRow("cargados") << Cambio([](ViajeAuditado& v) { v.kgCargados = 1000.5; }) << false;
        QTest::newRow("descargados") << Cambio([](ViajeAuditado& v) { v.kgDescargados = 991; }) << false;
    }
    void duplicados()
    {
        QFETCH(Cambio, cambio);
        QFETCH(bool, duplicado);
        ViajeAuditado segundo = viaje(2);
        cambio(segundo);
        QCOMPARE(audit::viajesDuplicados({viaje(1), segundo}), duplicado ? QVector<qint64>{2} : QVector<qint64>{});
    }

    // A trip without prescribed kilograms shows an empty cell, not a 0: it repeats only
    // another trip without them.
    void prescriptosQueFaltan()
    {
        ViajeAuditado cero = viaje(1);
        cero.kgTotPres = 0;
        ViajeAuditado sinPrescripcion = viaje(2);
        sinPrescripcion.kgTotPres = QVariant();
        ViajeAuditado otroSin = viaje(3);
        otroSin.kgTotPres = QVariant();
        // Both orders are tried, so that a missing value is not taken for 0 whichever comes first.
        QCOMPARE(audit::viajesDuplicados({cero, sinPrescripcion}), QVector<qint64>{});
        QCOMPARE(audit::viajesDuplicados({sinPrescripcion, cero}), QVector<qint64>{});
        QCOMPARE(audit::viajesDuplicados({cero, sinPrescripcion, otroSin}), QVector<qint64>{3});
    }

    // Of a set of equal trips the first in the view stays and every later one is
    // returned, however many distinct trips come between.
    void duplicadosDeMuchos()
    {
        // The trips in between load 2000 to 41999 kilograms, all distinct, and none loads the 1000
        // of trip 1. Comparing them pair by pair would take some 800 million comparisons, so a
        // quadratic search would show as a very slow test.
        QVector<ViajeAuditado> viajes = {viaje(1)};
        for (int i = 0; i < 40000; ++i)
            viajes.append(viaje(100 + i, 2000 + i));
        // Trips 7 and 8 repeat trip 1, and trip 50000 repeats trip 100, which the loop added with
        // 2000 kilograms. Position decides, not the id: 7 and 8 count as later although their ids
        // are smaller than those before them.
        viajes << viaje(7) << viaje(8) << viaje(50000, 2000);
        QCOMPARE(audit::viajesDuplicados(viajes), (QVector<qint64>{7, 8, 50000}));
        QVERIFY(audit::viajesDuplicados({}).isEmpty());
    }

    // A trip goes with its loads, unloads and their concentrate lines; a trip that
    // only loses a load or an unload adds up what is left.
    void eliminar_data() { test::addEngineRows(); }
    void eliminar()
    {
        QFETCH(Engine, engine);
        Granja g(engine);
        // Trip 44 does not exist and adds nothing to the count. The soy load goes with trip 1
        // anyway and must be counted once: two loads in all, and two unloads, one from each trip.
        const audit::Eliminadas e = audit::eliminarLecturas(
            g.c, {.viajes = {1, 44}, .cargas = {g.carga(1, g.soja)}, .descargas = {g.descarga(2, 6)}});
        QCOMPARE(e.viajes, 1);
        QCOMPARE(e.cargas, 2);
        QCOMPARE(e.descargas, 2);
        QCOMPARE(g.viaje(1), QStringLiteral("ninguno"));
        QCOMPARE(g.cuenta(QStringLiteral("SELECT COUNT(*) FROM lectura_carga WHERE id_viaje = 1")), 0);
        QCOMPARE(g.cuenta(QStringLiteral("SELECT COUNT(*) FROM lectura_descarga WHERE id_viaje = 1")), 0);
        QCOMPARE(g.cuenta(QStringLiteral("SELECT COUNT(*) FROM lectura_carga_detalle_conc")), 0);
        // Losing herd 6 takes off its 20 heads, from 50 to 30, while the loaded 700 and the
        // prescribed 1400 stay.
        QCOMPARE(g.viaje(2), QStringLiteral("2026-03-10 pres 5/9 kg 1400 real 700 cab 30"));
        QCOMPARE(g.viaje(3), QStringLiteral("2026-03-11 pres 5/9 kg 1400 real 30 cab 0"));

        // Removing its only load leaves trip 2 in place with a real total of 0.
        const audit::Eliminadas soloCarga = audit::eliminarLecturas(g.c, {.cargas = {g.carga(2, g.maiz)}});
        QCOMPARE(soloCarga.cargas, 1);
        QCOMPARE(g.viaje(2), QStringLiteral("2026-03-10 pres 5/9 kg 1400 real 0 cab 30"));
    }

    void mover_data() { test::addEngineRows(); }
    void mover()
    {
        QFETCH(Engine, engine);
        Granja g(engine);
        QCOMPARE(audit::moverViajes(g.c, {1, 3, 44}, QDate(2026, 2, 28)), 2);
        QCOMPARE(g.viaje(1), QStringLiteral("2026-02-28 pres 5/9 kg 1400 real 1350 cab 80"));
        QCOMPARE(g.viaje(2), QStringLiteral("2026-03-10 pres 5/9 kg 1400 real 700 cab 50"));
        QCOMPARE(g.viaje(3), QStringLiteral("2026-02-28 pres 5/9 kg 1400 real 30 cab 0"));
        QCOMPARE(g.cuenta(QStringLiteral("SELECT COUNT(*) FROM lectura_viajes WHERE fecha = '2026-02-28'")), 2);
        QCOMPARE(audit::moverViajes(g.c, {}, QDate(2026, 2, 28)), 0);
    }

    // Each trip takes the planned trip of its ration name in the new prescription, or
    // keeps its number, and its prescribed kilograms come from there again.
    void vincular_data() { test::addEngineRows(); }
    void vincular()
    {
        QFETCH(Engine, engine);
        Granja g(engine);
        // Neither 111 nor 222 occurs in prescription 7, so a row that was not rewritten would
        // stand out.
        g.c.execute(QStringLiteral("UPDATE lectura_carga SET Kg_Prescriptos = 111"));
        g.c.execute(QStringLiteral("UPDATE lectura_descarga SET Kg_Prescriptos = 222"));
        QCOMPARE(audit::vincularPrescripcion(g.c, {1, 2, 3}, 7), 3);
        QCOMPARE(g.viaje(1), QStringLiteral("2026-03-10 pres 7/3 kg 2000 real 1350 cab 80"));
        // Planned trip 3 has 1500 for maize and no soy, so the soy load drops to 0 instead of
        // keeping its 111.
        QCOMPARE(g.prescriptos(QStringLiteral("lectura_carga"), 1), (QList<double>{1500, 0}));
        QCOMPARE(g.prescriptos(QStringLiteral("lectura_descarga"), 1), QList<double>{1800});
        QCOMPARE(g.viaje(2), QStringLiteral("2026-03-10 pres 7/9 kg 600 real 700 cab 50"));
        // Planned trip 9 lists no herds, so both unloads become 0 although the trip total is 600.
        QCOMPARE(g.prescriptos(QStringLiteral("lectura_descarga"), 2), (QList<double>{0, 0}));
        // Trip 3 gets the same link as trip 1, since they share a ration, yet its prescribed total
        // is 0 and not the planned 2000.
        QCOMPARE(g.viaje(3), QStringLiteral("2026-03-11 pres 7/3 kg 0 real 30 cab 0"));
        QCOMPARE(g.prescriptos(QStringLiteral("lectura_carga"), 3), QList<double>{0});
    }

    // The prescription of a trip: none for a trip that is gone, 0 for one that names none.
    void prescripcionDelViaje_data() { test::addEngineRows(); }
    void prescripcionDelViaje()
    {
        QFETCH(Engine, engine);
        Granja g(engine);
        g.c.execute(QStringLiteral("UPDATE lectura_viajes SET id_pres = NULL WHERE id = 2"));
        QCOMPARE(audit::prescripcionDelViaje(g.c, 1), std::optional<qint64>(5));
        QCOMPARE(audit::prescripcionDelViaje(g.c, 2), std::optional<qint64>(0));
        QCOMPARE(audit::prescripcionDelViaje(g.c, 44), std::nullopt);
    }

    // A user type kept from the sent prescriptions may not link trips to another one.
    void permisoDeCambiar_data() { test::addEngineRows(); }
    void permisoDeCambiar()
    {
        QFETCH(Engine, engine);
        Granja g(engine);
        // The keys are looked up by command, so the test does not depend on the numbers the schema
        // gives them.
        const QVariant prescripciones =
            g.c.scalar(QStringLiteral("SELECT clave FROM detalle_menue WHERE comando = 'prescripciones'"));
        const QVariant planificador =
            g.c.scalar(QStringLiteral("SELECT clave FROM detalle_menue WHERE comando = 'pres'"));
        const QString restringir =
            QStringLiteral("INSERT INTO DetallePerfil (Id_Tipo_Usuario, id_Detalle_menu, id_sub) VALUES (?, ?, 0)");
        // A row in DetallePerfil takes a menu entry away from a user type. Type 2 loses
        // 'prescripciones' and is refused; type 3 loses 'pres' and may still relink, as may type
        // 1, which gets no row here.
        g.c.execute(restringir, {2, prescripciones});
        g.c.execute(restringir, {3, planificador});
        QVERIFY(!audit::puedeCambiarPrescripcion(g.c, 2));
        QVERIFY(audit::puedeCambiarPrescripcion(g.c, 3));
        QVERIFY(audit::puedeCambiarPrescripcion(g.c, 1));
    }

    void idTecleado_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("id");  // 0: refused
        QTest::newRow("whole") << QStringLiteral(" 12 ") << qint64(12);
        QTest::newRow("grouped thousands") << QStringLiteral("1.440") << qint64(1440);
        QTest::newRow("zero") << QStringLiteral("0") << qint64(0);
        QTest::newRow("negative") << QStringLiteral("-3") << qint64(0);
        QTest::newRow("decimals") << QStringLiteral("2,5") << qint64(0);
        // Above 2147483647, the largest signed 32-bit value, and refused although a qint64 could
        // hold it.
        QTest::newRow("beyond 32 bits") << QStringLiteral("3000000000") << qint64(0);
        QTest::newRow("empty") << QString() << qint64(0);
        QTest::newRow("text") << QStringLiteral("siete") << qint64(0);
    }
    void idTecleado()
    {
        QFETCH(QString, texto);
        QFETCH(qint64, id);
        QCOMPARE(audit::leerIdPrescripcion(texto).value_or(0), id);
    }

    // A failure half-way through any tool leaves every row as it was.
    void fallaSinCambios_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("herramienta");
        QTest::addColumn<QString>("momento");
        QTest::addColumn<QString>("tabla");
        for (const Engine engine : test::enginesUnderTest()) {
            const QString motor = test::engineName(engine);
            QTest::newRow(qPrintable(motor + " eliminar"))
                << engine << QStringLiteral("eliminar") << QStringLiteral("DELETE") << QStringLiteral("lectura_viajes");
            QTest::newRow(qPrintable(motor + " mover"))
                << engine << QStringLiteral("mover") << QStringLiteral("UPDATE") << QStringLiteral("lectura_viajes");
            QTest::newRow(qPrintable(motor + " vincular"))
                << engine << QStringLiteral("vincular") << QStringLiteral("UPDATE") << QStringLiteral("lectura_descarga");
        }
    }
    void fallaSinCambios()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, herramienta);
        QFETCH(QString, momento);
        QFETCH(QString, tabla);
        Granja g(engine);
        // The snapshot is taken before the failure is armed, and both come after the fixture is
        // built: its constructor updates lectura_viajes itself and would run into the failure set
        // for "mover".
        const QStringList antes = g.filas();
        test::fallarAl(g.c, momento, tabla);
        const auto correr = [&] {
            if (herramienta == QLatin1String("eliminar"))
                audit::eliminarLecturas(g.c, {.viajes = {2, 1}, .cargas = {g.carga(2, g.maiz)}});
            else if (herramienta == QLatin1String("mover"))
                audit::moverViajes(g.c, {1, 2}, QDate(2026, 2, 1));
            else
                audit::vincularPrescripcion(g.c, {1, 2}, 7);
        };
        QVERIFY(test::errorRaised(correr).has_value());
        // A failed tool has to close its own transaction; a level above 0 would leave later work
        // on this connection inside it.
        QCOMPARE(g.c.transactionLevel(), 0);
        QCOMPARE(g.filas(), antes);
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a source file
// and not in a header.
QTEST_GUILESS_MAIN(TestLimpieza)
#include "tst_limpieza.moc"
