#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include "exchange/EnlaceTableta.h"
#include "platform/base/AppError.h"
#include "support/TabletaDePrueba.h"

using namespace forrax;
using exchange::ReceptorTableta;

namespace {

const QString kLocal = QStringLiteral("127.0.0.1");
const QByteArray kRespuesta = R"([{"id_viaje":"1","fecha":"2024-03-05"}][][])";

}  // namespace

class TstEnlaceTableta : public QObject {
    Q_OBJECT
private slots:
    void lasFilasLleganComoLasEsperaLaTableta()
    {
        test::TabletaDePrueba tableta;
        QTcpSocket socket;
        exchange::EnvioTableta envio(socket);
        envio.conectar(kLocal, quint16(tableta.port()));
        envio.enviarFila(QStringLiteral("rodeos"), QStringLiteral("('15','4','Ñandú Güemes','ç º'),"));
        envio.enviarFila(QStringLiteral("viajes"), QStringLiteral("('15','71'),"));
        envio.enviarFin();
        QVERIFY(tableta.esperarRecibido("'fin'"));
        QCOMPARE(tableta.recibido(),
                 QByteArray("'FORRAX-PLENITER te pasa' 'rodeos' ('15','4','Nandu Guemes','\xE7 \xBA'),"
                            "'FORRAX-PLENITER te pasa' 'viajes' ('15','71'),'fin'"));
    }

    void sinTabletaNoSeEnviaNada()
    {
        QTcpServer cerrado;
        cerrado.listen(QHostAddress::LocalHost);
        const quint16 puerto = cerrado.serverPort();
        cerrado.close();
        QTcpSocket socket;
        exchange::EnvioTableta envio(socket);
        QVERIFY_THROWS_EXCEPTION(AppError, envio.conectar(kLocal, puerto));
        QVERIFY_THROWS_EXCEPTION(AppError, envio.enviarFila(QStringLiteral("viajes"), QStringLiteral("('1'),")));
    }

    void elPedidoNombraLasFechasMesPrimero()
    {
        QCOMPARE(exchange::pedidoViajes(QDate(2024, 1, 5), QDate(2024, 1, 20)),
                 QByteArray("Mandame los viajes entre: 01/05/2024 y 01/20/2024 a; 0.5"));
    }

    void laRespuestaSeJuntaAunqueLlegueEnPedazos_data()
    {
        QTest::addColumn<QList<QByteArray>>("piezas");
        QTest::newRow("marca aparte") << QList<QByteArray>{kRespuesta.left(10), kRespuesta.mid(10), "'fin'"};
        QTest::newRow("marca partida") << QList<QByteArray>{kRespuesta, "'fi", "n'"};
        QTest::newRow("marca con el texto") << QList<QByteArray>{kRespuesta.left(20), kRespuesta.mid(20) + "'fin'"};
    }
    void laRespuestaSeJuntaAunqueLlegueEnPedazos()
    {
        QFETCH(QList<QByteArray>, piezas);
        test::TabletaDePrueba tableta(piezas);
        ReceptorTableta receptor;
        QSignalSpy terminado(&receptor, &ReceptorTableta::terminado);
        QSignalSpy fallo(&receptor, &ReceptorTableta::fallo);
        receptor.pedir(kLocal, QDate(2024, 3, 1), QDate(2024, 3, 15), quint16(tableta.port()));
        QVERIFY(terminado.wait(10000));
        QCOMPARE(terminado.at(0).at(0).toString(), QString::fromLatin1(kRespuesta));
        QVERIFY(fallo.isEmpty());
        QVERIFY(tableta.recibido().startsWith("Mandame los viajes entre: 03/01/2024 y 03/15/2024 a; 0.5"));
    }

    void sinViajesLaTabletaDiceNo()
    {
        test::TabletaDePrueba tableta({"'n", "o'"});
        ReceptorTableta receptor;
        QSignalSpy sinDatos(&receptor, &ReceptorTableta::sinDatos);
        receptor.pedir(kLocal, QDate(2024, 3, 1), QDate(2024, 3, 15), quint16(tableta.port()));
        QVERIFY(sinDatos.wait(10000));
    }

    void unaTabletaQueCortaAntesDelFinEsUnaFalla_data()
    {
        QTest::addColumn<QList<QByteArray>>("piezas");
        QTest::newRow("a mitad") << QList<QByteArray>{kRespuesta.left(15)};
        QTest::newRow("marca equivocada") << QList<QByteArray>{kRespuesta, "'fim'"};
    }
    void unaTabletaQueCortaAntesDelFinEsUnaFalla()
    {
        QFETCH(QList<QByteArray>, piezas);
        test::TabletaDePrueba tableta(piezas, true);
        ReceptorTableta receptor;
        QSignalSpy terminado(&receptor, &ReceptorTableta::terminado);
        QSignalSpy fallo(&receptor, &ReceptorTableta::fallo);
        receptor.pedir(kLocal, QDate(2024, 3, 1), QDate(2024, 3, 15), quint16(tableta.port()));
        QVERIFY(fallo.wait(10000));
        QVERIFY(fallo.at(0).at(0).toString().contains(QStringLiteral("no se descargó ningún viaje")));
        QVERIFY(terminado.isEmpty());
        QVERIFY(!receptor.recibiendo());
    }
};

QTEST_GUILESS_MAIN(TstEnlaceTableta)
#include "tst_enlace_tableta.moc"
