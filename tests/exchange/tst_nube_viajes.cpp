/*
 * Checks how a client's trips are read from the remote service, over ODBC and over the web. One
 * test looks only at the text of the query. Two others seed the feed tables through NubeDePrueba,
 * build an Empresa whose server depends on the mode, and compare what comes back, with its loads
 * and unloads, for both modes. The last test needs no database: a local HTTP server answers with a
 * fixed body, and reading it must fail as a whole.
 */
#include <QTest>

#include "core/Empresa.h"
#include "exchange/NubeViajes.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "support/NubeDePrueba.h"
#include "support/ServidorHttp.h"
#include "support/TestDatabase.h"

using namespace forrax;
using exchange::CargaLeida;
using exchange::DescargaLeida;
using exchange::ModoNube;
using exchange::PedidoViajes;
using exchange::ViajeLeido;

// Makes both types known to Qt's metatype system, so the data tables below can carry them as
// columns and QFETCH can take them out again.
Q_DECLARE_METATYPE(ModoNube)
Q_DECLARE_METATYPE(PedidoViajes)

class TstNubeViajes : public QObject {
    Q_OBJECT
private slots:
    // A request goes either by id or by day. The id bound is strict, so asking after 120 does not
    // bring 120 again; the span uses BETWEEN, which includes both end days, with dates written as
    // yyyyMMdd. Both forms order by trip id.
    void theTripsQueryNamesTheClientAndTheTrips()
    {
        QCOMPARE(exchange::consultaViajes(15, {.despuesDe = 120}),
                 QStringLiteral("select * from lectura_viajes_feed where cliente = 15 and id_viaje > 120 order by id_viaje"));
        QCOMPARE(exchange::consultaViajes(15, {.desde = QDate(2024, 3, 1), .hasta = QDate(2024, 3, 15)}),
                 QStringLiteral("select * from lectura_viajes_feed where cliente = 15 and fecha between '20240301' and "
                                "'20240315' order by id_viaje"));
    }

    // The same three requests run in each mode, so the two routes must give identical results.
    // Trip 3 is in the reach of all three and is expected in none.
    void theClientsTripsComeWithTheirLoadsAndUnloads_data()
    {
        QTest::addColumn<ModoNube>("modo");
        QTest::addColumn<PedidoViajes>("pedido");
        QTest::addColumn<QStringList>("viajes");
        for (const auto& [nombre, modo] : {std::pair{"ODBC", ModoNube::Odbc}, std::pair{"web", ModoNube::Web}}) {
            QTest::addRow("%s nuevos", nombre) << modo << PedidoViajes{.despuesDe = 0} << QStringList{"1", "2"};
            QTest::addRow("%s después del 1", nombre) << modo << PedidoViajes{.despuesDe = 1} << QStringList{"2"};
            // Both ends on the same day still match that day. Trips 2 and 3 are of 2 March, and
            // only trip 2 has something recorded.
            QTest::addRow("%s un día", nombre)
                << modo << PedidoViajes{.desde = QDate(2024, 3, 2), .hasta = QDate(2024, 3, 2)} << QStringList{"2"};
        }
    }

    void theClientsTripsComeWithTheirLoadsAndUnloads()
    {
        // Rows of both modes are skipped, because web and ODBC alike read what is inserted here
        // through the MariaDB connection.
        if (!test::enginesUnderTest().contains(db::Engine::MariaDb))
            QSKIP("no MariaDB test server");
        QFETCH(ModoNube, modo);
        QFETCH(PedidoViajes, pedido);
        QFETCH(QStringList, viajes);
        test::NubeDePrueba nube;
        db::Conexion& c = nube.conexion();
        // Trip 2 has quotes and an accent in its recipe name, which must survive both routes
        // unchanged. Trip 4 belongs to client 16 and must not show up in an answer for client 15.
        c.execute(QStringLiteral("INSERT INTO lectura_viajes_feed (cliente, id_viaje, turno, id_receta, des_receta, fecha, "
                                 "cab_tot, kg_tot_sug, kg_tot_real, id_prg, id_pres) VALUES "
                                 "(15, 1, 2, 4, 'Engorde', '2024-03-01', 120, 700, 701.5, 7, 3), "
                                 "(15, 2, 1, 5, 'Recría \"B\"', '2024-03-02', 80, 0, 0, 8, 3), "
                                 "(15, 3, 1, 5, 'Vacío', '2024-03-02', 0, 0, 0, 0, 0), (16, 4, 1, 5, 'Ajeno', '2024-03-02', 0, 0, 0, 0, 0)"));
        // The 07:10 load is inserted before the 07:00 one, so reading them in insertion order
        // would fail the check on the first load. The load of trip 4 belongs to the other client.
        c.execute(QStringLiteral("INSERT INTO lectura_carga_feed (id_viaje, id_alim, des_alim, kg_sug, kg_real, hora, operario, "
                                 "id_tablet, nom_tablet, suceso) VALUES "
                                 "(1, 2, 'Heno', 200, 198, '07:10', 9, 'T1', 'Mixer 1', 'M'), "
                                 "(1, 3, 'Maiz', 500, 501.5, '07:00', 9, 'T1', 'Mixer 1', 'S'), (4, 3, 'Maiz', 1, 1, '07:00', 9, '', '', '')"));
        c.execute(QStringLiteral("INSERT INTO lectura_descarga_feed (id_viaje, id_rodeo, nom_rodeo, cabezas, categoria, actividad, "
                                 "corral, kg_sug, kg_real, hora, operario, id_tablet, nom_tablet, gps, suceso) VALUES "
                                 "(1, 4, 'Novillos', 60, 1, 2, 3, 700, 699.5, '08:00:05', 9, 'T1', 'Mixer 1', '-34.6,-58.4', 'M'), "
                                 "(2, 5, 'Vacas', 80, 1, 2, 3, 0, 10, '09:00', NULL, 'T1', 'Mixer 1', '', 'I')"));
        core::Empresa empresa;
        // The same field holds the address of the script in web mode and the database host in ODBC
        // mode.
        empresa.Servidor_Remoto = modo == ModoNube::Web ? nube.script() : nube.base().host;
        exchange::CanalNube datos = exchange::canalCliente(modo, empresa, nube.ajustes(modo));

        QStringList avisados;
        // The callback runs for each trip read, before the empty ones are dropped from the result.
        // Asking after 0 reads trips 1, 2 and 3: three announcements, two trips returned.
        const QVector<ViajeLeido> leidos =
            exchange::traerViajes(datos, 15, pedido, [&avisados](const ViajeLeido& v) { avisados << v.desReceta; });
        QStringList ids;
        for (const ViajeLeido& v : leidos)
            ids << QString::number(v.id);
        QCOMPARE(ids, viajes);
        // every trip read is announced, also trip 3, left out for having nothing recorded
        QCOMPARE(avisados.size(), viajes.size() + 1);
        // Only the request after 0 brings trip 1. Calling first() cannot hit an empty list, since
        // QCOMPARE has already left the test if the ids differ from the expected ones.
        if (ids.first() == QLatin1String("1")) {
            const ViajeLeido& v = leidos.first();
            QCOMPARE(v.turno, 2);
            QCOMPARE(v.idReceta, 4);
            QCOMPARE(v.fecha, QDate(2024, 3, 1));
            QCOMPARE(v.cabTot, 120.0);
            QCOMPARE(v.kgTotReal, 701.5);
            QCOMPARE(v.idPrg, 7);
            QCOMPARE(v.idPres, 3);
            QCOMPARE(v.cargas.size(), 2);
            const CargaLeida& maiz = v.cargas.first();  // by time
            QCOMPARE(maiz.descripcion, QStringLiteral("Maiz"));
            QCOMPARE(maiz.idAlimento, 3);
            QCOMPARE(maiz.kgReal, 501.5);
            // Stored as '07:00', without seconds; the unload below has '08:00:05', so both
            // spellings of a time must be read.
            QCOMPARE(maiz.hora, QTime(7, 0));
            QCOMPARE(maiz.operario, 9);
            QCOMPARE(maiz.nomTablet, QStringLiteral("Mixer 1"));
            QCOMPARE(maiz.estado, QStringLiteral("S"));
            const DescargaLeida& novillos = v.descargas.first();
            QCOMPARE(novillos.idRodeo, 4);
            QCOMPARE(novillos.cabezas, 60.0);
            QCOMPARE(novillos.corral, 3);
            QCOMPARE(novillos.kgReal, 699.5);
            QCOMPARE(novillos.hora, QTime(8, 0, 5));
            QCOMPARE(novillos.gps, QStringLiteral("-34.6,-58.4"));
        }
        // a trip with only unloads keeps them; an unload without operator counts as nobody's
        const ViajeLeido& ultimo = leidos.last();
        // Trip 2 closes the list in all three requests, so these checks run for every row of the
        // table.
        QCOMPARE(ultimo.desReceta, QStringLiteral("Recría \"B\""));
        QVERIFY(ultimo.cargas.isEmpty());
        QCOMPARE(ultimo.descargas.size(), 1);
        QCOMPARE(ultimo.descargas.first().operario, 0);
    }

    // The client check comes first; a client the service does not know gets nothing.
    void theDownloadChecksTheClientFirst_data()
    {
        QTest::addColumn<ModoNube>("modo");
        QTest::newRow("ODBC") << ModoNube::Odbc;
        QTest::newRow("web") << ModoNube::Web;
    }
    void theDownloadChecksTheClientFirst()
    {
        if (!test::enginesUnderTest().contains(db::Engine::MariaDb))
            QSKIP("no MariaDB test server");
        QFETCH(ModoNube, modo);
        test::NubeDePrueba nube;
        // The apostrophe would end a quoted SQL text early, so this password also checks that it
        // is passed on correctly in either mode.
        nube.agregarCliente(15, QStringLiteral("cla've"));
        nube.conexion().execute(QStringLiteral("INSERT INTO lectura_viajes_feed (cliente, id_viaje, des_receta, fecha) "
                                               "VALUES (15, 1, 'Engorde', '2024-03-01')"));
        // The trip needs at least one load or unload: without this row it would be left out as
        // empty and the count below would be 0, not 1.
        nube.conexion().execute(QStringLiteral("INSERT INTO lectura_carga_feed (id_viaje, des_alim, hora) VALUES (1, 'Maiz', '07:00')"));
        core::Empresa empresa;
        empresa.Id_Cliente = QStringLiteral("15");
        empresa.Pass_Cliente = QStringLiteral("cla've");
        empresa.Servidor_Remoto = modo == ModoNube::Web ? nube.script() : nube.base().host;
        QCOMPARE(exchange::descargarViajes(modo, empresa, nube.ajustes(modo), {.despuesDe = 0}).size(), 1);
        // Differs from the stored password only by the missing apostrophe. The refusal must arrive
        // as ClienteRechazado, not as an empty list, which would look like a client without new
        // trips.
        empresa.Pass_Cliente = QStringLiteral("clave");
        QVERIFY_THROWS_EXCEPTION(exchange::ClienteRechazado,
                                 exchange::descargarViajes(modo, empresa, nube.ajustes(modo), {.despuesDe = 0}));
    }

    // A reply that is not rows, or a row whose values are not what they say, gives no trip.
    void aMalformedReplyGivesNoTrip_data()
    {
        QTest::addColumn<QByteArray>("respuesta");
        QTest::newRow("página") << QByteArray("<html><body>Error</body></html>");
        // The text stops before the object and the array are closed, as when a connection drops
        // halfway.
        QTest::newRow("cortada") << QByteArray(R"([{"id_viaje":"1","fecha":"2024-03-01")");
        QTest::newRow("fecha") << QByteArray(R"([{"id_viaje":"1","fecha":"ayer"}])");
        QTest::newRow("número") << QByteArray(R"([{"id_viaje":"uno","fecha":"2024-03-01"}])");
        // values that do not fit their columns, or texts that are not text
        const QByteArray fecha = "\"fecha\":\"2024-03-01\"";
        // Valid JSON and a valid double, but far beyond the range of an integer id.
        QTest::newRow("id 1e300") << "[{\"id_viaje\":1e300," + fecha + "}]";
        // Text that number parsers commonly accept as a double, so a successful conversion alone
        // does not prove the value usable.
        QTest::newRow("cabezas nan") << "[{\"id_viaje\":\"1\",\"cab_tot\":\"nan\"," + fecha + "}]";
        // Still a finite double, just under the largest one, so a test for infinity would let it
        // through.
        QTest::newRow("kilos 1e308") << "[{\"id_viaje\":\"1\",\"kg_tot_real\":1e308," + fecha + "}]";
        QTest::newRow("nombre largo")
            << "[{\"id_viaje\":\"1\",\"des_receta\":\"" + QByteArray(300, 'x') + "\"," + fecha + "}]";
        // The doubled backslash leaves the JSON escape in the reply; only decoding it produces the
        // NUL character inside the name.
        QTest::newRow("NUL") << "[{\"id_viaje\":\"1\",\"des_receta\":\"a\\u0000b\"," + fecha + "}]";
        // The bytes FF and FE never occur in UTF-8. The literal is split before the b because b is
        // a hexadecimal digit and would otherwise be taken as part of the escape.
        QTest::newRow("UTF-8 roto") << "[{\"id_viaje\":\"1\",\"des_receta\":\"a\xFF\xFE" "b\"," + fecha + "}]";
    }
    void aMalformedReplyGivesNoTrip()
    {
        QFETCH(QByteArray, respuesta);
        test::ServidorHttp script(respuesta);
        exchange::CanalNube datos(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(script.port())), net::Proxy::Directo);
        // The error must come out of the call itself: a caller never gets a partial list from a
        // reply with a bad row.
        QVERIFY_THROWS_EXCEPTION(AppError, exchange::traerViajes(datos, 15, {.despuesDe = 0}));
    }
};

QTEST_GUILESS_MAIN(TstNubeViajes)
#include "tst_nube_viajes.moc"
