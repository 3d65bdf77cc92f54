#include <QTest>

#include "core/Empresa.h"
#include "exchange/NubeViajes.h"
#include "platform/db/Conexion.h"
#include "support/NubeDePrueba.h"
#include "support/TestDatabase.h"

using namespace forrax;
using exchange::ModoNube;
using exchange::PedidoViajes;

Q_DECLARE_METATYPE(ModoNube)
Q_DECLARE_METATYPE(PedidoViajes)

class TstNubeViajes : public QObject {
    Q_OBJECT
private slots:
    void theTripsQueryNamesTheClientAndTheTrips()
    {
        QCOMPARE(exchange::consultaViajes(15, {.despuesDe = 120}),
                 QStringLiteral("select * from lectura_viajes_feed where cliente = 15 and id_viaje > 120 order by id_viaje"));
        QCOMPARE(exchange::consultaViajes(15, {.desde = QDate(2024, 3, 1), .hasta = QDate(2024, 3, 15)}),
                 QStringLiteral("select * from lectura_viajes_feed where cliente = 15 and fecha between '20240301' and "
                                "'20240315' order by id_viaje"));
    }

    void theClientsTripsComeWithTheirLoadsAndUnloads_data()
    {
        QTest::addColumn<ModoNube>("modo");
        QTest::addColumn<PedidoViajes>("pedido");
        QTest::addColumn<QStringList>("viajes");
        for (const auto& [nombre, modo] : {std::pair{"ODBC", ModoNube::Odbc}, std::pair{"web", ModoNube::Web}}) {
            QTest::addRow("%s nuevos", nombre) << modo << PedidoViajes{.despuesDe = 0} << QStringList{"1", "2"};
            QTest::addRow("%s después del 1", nombre) << modo << PedidoViajes{.despuesDe = 1} << QStringList{"2"};
            QTest::addRow("%s un día", nombre)
                << modo << PedidoViajes{.desde = QDate(2024, 3, 2), .hasta = QDate(2024, 3, 2)} << QStringList{"2"};
        }
    }

    void theClientsTripsComeWithTheirLoadsAndUnloads()
    {
        if (!test::enginesUnderTest().contains(db::Engine::MariaDb))
            QSKIP("no MariaDB test server");
        QFETCH(ModoNube, modo);
        QFETCH(PedidoViajes, pedido);
        QFETCH(QStringList, viajes);
        test::NubeDePrueba nube;
        db::Conexion& c = nube.conexion();
        c.execute(QStringLiteral("INSERT INTO lectura_viajes_feed (cliente, id_viaje, des_receta, fecha) VALUES "
                                 "(15, 1, 'Engorde', '2024-03-01'), (15, 2, 'Recría \"B\"', '2024-03-02'), "
                                 "(15, 3, 'Vacío', '2024-03-02'), (16, 4, 'Ajeno', '2024-03-02')"));
        c.execute(QStringLiteral("INSERT INTO lectura_carga_feed (id_viaje, des_alim, kg_real, hora) VALUES "
                                 "(1, 'Heno', 200, '07:10'), (1, 'Maiz', 500, '07:00'), (4, 'Maiz', 1, '07:00')"));
        c.execute(QStringLiteral("INSERT INTO lectura_descarga_feed (id_viaje, nom_rodeo, gps, hora) VALUES "
                                 "(1, 'Novillos', '-34.6,-58.4', '08:00'), (2, 'Vacas', '', '09:00')"));
        core::Empresa empresa;
        empresa.Servidor_Remoto = modo == ModoNube::Web ? nube.script() : nube.base().host;
        exchange::CanalNube datos = exchange::canalCliente(modo, empresa, nube.ajustes(modo));

        const QList<exchange::ViajeNube> leidos = exchange::traerViajes(datos, 15, pedido);
        QStringList ids;
        for (const exchange::ViajeNube& v : leidos)
            ids << v.viaje.value(QStringLiteral("id_viaje"));
        QCOMPARE(ids, viajes);
        const exchange::ViajeNube& ultimo = leidos.last();
        if (ids.first() == QLatin1String("1")) {
            QCOMPARE(leidos.first().cargas.size(), 2);
            QCOMPARE(leidos.first().cargas.first().value(QStringLiteral("des_alim")), QStringLiteral("Maiz"));
            QCOMPARE(leidos.first().descargas.first().value(QStringLiteral("gps")), QStringLiteral("-34.6,-58.4"));
        }
        QCOMPARE(ultimo.viaje.value(QStringLiteral("des_receta")), QStringLiteral("Recría \"B\""));
        QVERIFY(ultimo.cargas.isEmpty());
        QCOMPARE(ultimo.descargas.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TstNubeViajes)
#include "tst_nube_viajes.moc"
