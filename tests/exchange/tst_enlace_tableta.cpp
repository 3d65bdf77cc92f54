/*
 * Checks both directions of the tablet link over real local sockets, against a simulated tablet
 * that sends its reply in chosen pieces. Sending goes through EnvioTableta: connect, rows, end
 * marker. Receiving goes through ReceptorTableta, which asks for a range of dates, gathers the
 * reads and ends with one of three signals: a finished text, no data, or a failure. Most cases
 * concern where the reply ends, since its marker may be split between reads or appear inside a
 * quoted value. The last test runs that marker search alone, without a socket.
 */
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include "exchange/EnlaceTableta.h"
#include "exchange/LecturasJson.h"
#include "platform/base/AppError.h"
#include "support/TabletaDePrueba.h"

using namespace forrax;
using exchange::ReceptorTableta;

namespace {

const QString kLocal = QStringLiteral("127.0.0.1");
// One trip, then empty arrays of loads and unloads with nothing between them. It is pure ASCII, so
// fromLatin1 gives the same text as the code page's decoding.
const QByteArray kRespuesta = R"([{"id_viaje":"1","fecha":"2024-03-05"}][][])";

// A reply of `viajes` trips, each with a load and an unload.
QByteArray respuestaDe(int viajes)
{
    QByteArrayList v, c, d;
    for (int i = 1; i <= viajes; ++i) {
        const QByteArray id = "\"id_viaje\":\"" + QByteArray::number(i) + "\"";
        // The recipe name carries escaped quotes and brackets, which a reader that looked for
        // array ends without following the strings would take for structure.
        v << "{" + id + ",\"fecha\":\"2024-03-05\",\"des_receta\":\"Engorde \\\"A\\\" [1]\",\"cab_tot\":\"120\"}";
        // The byte \xED is í in Windows-1252; the z after it is not a hex digit, so the escape
        // ends there.
        c << "{" + id + ",\"hora\":\"07:05:00\",\"des_alim\":\"Ma\xEDz\",\"kg_sug\":\"100\",\"kg_real\":\"98.5\"}";
        d << "{" + id + ",\"hora\":\"08:00:00\",\"nom_rodeo\":\"Novillos\",\"id_rodeo\":\"4\"}";
    }
    return "[" + v.join(',') + "]\r\n[" + c.join(',') + "]\r\n[" + d.join(',') + "]";
}

// The arguments of each signal, one entry per emission. The lists are copied from the spies, so
// they outlive the receiver and can be checked after it is gone.
struct Recepcion {
    QList<QVariantList> terminado;
    QList<QVariantList> sinDatos;
    QList<QVariantList> fallo;
};

// Asks the tablet for trips and waits until the reply ends one way or another.
Recepcion recibir(const test::TabletaDePrueba& tableta, const exchange::LimitesRespuesta& limites = {})
{
    ReceptorTableta receptor;
    receptor.setLimites(limites);
    QSignalSpy terminado(&receptor, &ReceptorTableta::terminado);
    QSignalSpy sinDatos(&receptor, &ReceptorTableta::sinDatos);
    QSignalSpy fallo(&receptor, &ReceptorTableta::fallo);
    receptor.pedir(kLocal, QDate(2024, 3, 1), QDate(2024, 3, 15), quint16(tableta.port()));
    // The condition is tested as well as waited for, so a signal sent during pedir counts too. A
    // timeout gives just a warning: the three lists come back empty and the callers' size checks
    // fail.
    if (!QTest::qWaitFor([&] { return !terminado.isEmpty() || !sinDatos.isEmpty() || !fallo.isEmpty(); }, 30000))
        qWarning("the reply never ended");
    return {terminado, sinDatos, fallo};
}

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
        // Letters missing from the accepted set lose their accent (Ñ to N, ú and ü to u), while ç
        // and º go as the single bytes E7 and BA. The sender's phrase and the set's name precede
        // each row, and the comma that ends a row also separates it from the end marker.
        QCOMPARE(tableta.recibido(),
                 QByteArray("'FORRAX-PLENITER te pasa' 'rodeos' ('15','4','Nandu Guemes','\xE7 \xBA'),"
                            "'FORRAX-PLENITER te pasa' 'viajes' ('15','71'),'fin'"));
    }

    void sinTabletaNoSeEnviaNada()
    {
        // Listening without naming a port gets a free one from the system; once it is closed,
        // nothing answers there and the connection fails.
        QTcpServer cerrado;
        cerrado.listen(QHostAddress::LocalHost);
        const quint16 puerto = cerrado.serverPort();
        cerrado.close();
        QTcpSocket socket;
        exchange::EnvioTableta envio(socket);
        QVERIFY_THROWS_EXCEPTION(AppError, envio.conectar(kLocal, puerto));
        // A row sent after the failed connection must throw as well, or it would be lost without
        // notice.
        QVERIFY_THROWS_EXCEPTION(AppError, envio.enviarFila(QStringLiteral("viajes"), QStringLiteral("('1'),")));
    }

    void elPedidoNombraLasFechasMesPrimero()
    {
        // 20 January goes as 01/20/2024, which can be read just one way; 5 January, as 01/05/2024,
        // would be taken for 1 May by a day-first reader.
        QCOMPARE(exchange::pedidoViajes(QDate(2024, 1, 5), QDate(2024, 1, 20)),
                 QByteArray("Mandame los viajes entre: 01/05/2024 y 01/20/2024 a; 0.5"));
    }

    void laRespuestaSeJuntaAunqueLlegueEnPedazos_data()
    {
        QTest::addColumn<QList<QByteArray>>("piezas");
        // The marker may come in a read of its own, cut after 'fi, or in the same read as the end
        // of the text. In the three cases the text given back must not contain it.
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
        // QSignalSpy::wait counts emissions made while it waits, so this relies on the reply being
        // handled in the event loop after pedir returns.
        QVERIFY(terminado.wait(10000));
        QCOMPARE(terminado.at(0).at(0).toString(), QString::fromLatin1(kRespuesta));
        QVERIFY(fallo.isEmpty());
        QVERIFY(tableta.recibido().startsWith("Mandame los viajes entre: 03/01/2024 y 03/15/2024 a; 0.5"));
    }

    void sinViajesLaTabletaDiceNo()
    {
        // The marker for no trips is cut between two reads too, and it comes with no arrays before
        // it.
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
        // The arrays are complete here, but 'fim' is no marker: the marker tells that a reply is
        // whole, not the JSON.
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
        // A failure gives out no partial text, and the receiver stops counting itself as
        // receiving.
        QVERIFY(terminado.isEmpty());
        QVERIFY(!receptor.recibiendo());
    }

    // A marker inside a quoted value is part of the value, wherever the reads split it.
    void laMarcaDentroDeUnValorNoTerminaLaRespuesta_data()
    {
        QTest::addColumn<QByteArray>("respuesta");
        const QByteArray viaje = "[{\"id_viaje\":\"1\",\"fecha\":\"2024-03-05\",\"des_receta\":";
        QTest::newRow("fin") << viaje + "\"Mezcla 'fin'\"}][][]";
        QTest::newRow("no") << viaje + "\"'no'\"}][][]";
        QTest::newRow("comilla escapada") << viaje + "\"Mezcla \\\" 'fin'\"}][][]";
    }
    void laMarcaDentroDeUnValorNoTerminaLaRespuesta()
    {
        QFETCH(QByteArray, respuesta);
        const qsizetype corte = respuesta.indexOf("'\"}") + 1;  // a read ends just after the quoted marker
        // The first piece ends in a quoted marker while the string is still open, so a search that
        // looked just at the tail of the text would stop there. The real marker comes alone in the
        // last piece.
        test::TabletaDePrueba tableta({respuesta.left(corte), respuesta.mid(corte), "'fin'"});
        const Recepcion r = recibir(tableta);
        QCOMPARE(r.fallo.size(), 0);
        QCOMPARE(r.terminado.size(), 1);
        QCOMPARE(r.terminado[0][0].toString(), QString::fromLatin1(respuesta));
        QCOMPARE(exchange::leerViajesTableta(r.terminado[0][0].toString()).size(), 1);
    }

    // A long reply in many reads comes whole, the code page's letters decoded.
    void unaRespuestaLargaLlegaEntera()
    {
        const QByteArray respuesta = respuestaDe(2000);
        // The pieces are cut by byte count, without regard to where a value or an object ends.
        QList<QByteArray> piezas = test::TabletaDePrueba::enPiezas(respuesta, 7000);
        piezas << "'fin'";
        test::TabletaDePrueba tableta(piezas, false, 0);
        const Recepcion r = recibir(tableta);
        QCOMPARE(r.terminado.size(), 1);
        // The expected text is itself made with deCp1252, so this line alone would not notice a
        // wrong decoding; the check for Maíz below does.
        QCOMPARE(r.terminado[0][0].toString(), exchange::deCp1252(respuesta));
        const QVector<exchange::ViajeLeido> viajes = exchange::leerViajesTableta(r.terminado[0][0].toString());
        QCOMPARE(viajes.size(), 2000);
        QCOMPARE(viajes.last().id, 2000);
        QCOMPARE(viajes.last().desReceta, QStringLiteral("Engorde \"A\" [1]"));
        QCOMPARE(viajes.last().cargas.at(0).descripcion, QStringLiteral("Maíz"));
        QCOMPARE(viajes.last().descargas.size(), 1);
    }

    // A tablet that sends too much, or trickles its reply without end, is cut off with a
    // message; nothing of its reply is given.
    void unaTabletaQueAbusaSeCorta_data()
    {
        QTest::addColumn<QList<QByteArray>>("piezas");
        QTest::addColumn<int>("pausaMs");
        QTest::addColumn<QString>("mensaje");
        // A trip's object takes at least 86 bytes, so 100 of them pass 8600 before the loads and
        // unloads are added, well over the 4000 allowed.
        QTest::newRow("demasiado larga") << test::TabletaDePrueba::enPiezas(respuestaDe(100), 1000) << 0
                                          << QStringLiteral("La respuesta de la tablet 127.0.0.1 pasa de 4000 bytes");
        // The 43 bytes of the reply and 5 of the marker go one by one: at 100 ms each they would
        // need about 4.8 seconds, far past the 500 ms allowed in total.
        QTest::newRow("gota a gota") << test::TabletaDePrueba::enPiezas(kRespuesta + "'fin'", 1) << 100
                                      << QStringLiteral("La tablet 127.0.0.1 no terminó de enviar los viajes en "
                                                        "0.5 segundos");
    }
    void unaTabletaQueAbusaSeCorta()
    {
        QFETCH(QList<QByteArray>, piezas);
        QFETCH(int, pausaMs);
        QFETCH(QString, mensaje);
        test::TabletaDePrueba tableta(piezas, false, pausaMs);
        // the silence between bytes is well within its bound: only the whole reply's bounds end it
        const Recepcion r = recibir(tableta, {.bytes = 4000, .silencioMs = 5000, .totalMs = 500});
        QCOMPARE(r.terminado.size(), 0);
        QCOMPARE(r.fallo.size(), 1);
        QCOMPARE(r.fallo[0][0].toString(), mensaje + QStringLiteral("; no se descargó ningún viaje"));
    }

    void lasMarcasSeBuscanFueraDeLosValores_data()
    {
        using Marca = exchange::MarcasRespuesta::Marca;
        QTest::addColumn<QStringList>("lecturas");
        QTest::addColumn<Marca>("marca");
        QTest::addColumn<int>("posicion");
        // posicion is the index of the marker's opening quote: after the three characters of [1]
        // it is 3.
        QTest::newRow("fin") << QStringList{"[1]'fin'"} << Marca::Fin << 3;
        QTest::newRow("no") << QStringList{" 'no'"} << Marca::No << 1;
        QTest::newRow("partida") << QStringList{"[1]'", "f", "in'"} << Marca::Fin << 3;
        QTest::newRow("en un valor") << QStringList{"[\"'fin'\",\"'no'\"", "]"} << Marca::Ninguna << 0;
        // The first 'fin' lies inside the string, across two reads. The string closes at index 9,
        // the bracket is at 10, and the real marker starts at 11.
        QTest::newRow("valor partido") << QStringList{"[\"a 'fi", "n'\"]'fin'"} << Marca::Fin << 11;
        // The escaped quote does not close the string, so the marker after it still belongs to the
        // value.
        QTest::newRow("comilla escapada") << QStringList{"[\"\\\"'fin'\"]"} << Marca::Ninguna << 0;
        QTest::newRow("otra marca") << QStringList{"[1]'fim'"} << Marca::Ninguna << 0;
    }
    void lasMarcasSeBuscanFueraDeLosValores()
    {
        using Marca = exchange::MarcasRespuesta::Marca;
        QFETCH(QStringList, lecturas);
        QFETCH(Marca, marca);
        QFETCH(int, posicion);
        exchange::MarcasRespuesta marcas;
        QString recibido;
        Marca hallada = Marca::Ninguna;
        for (const QString& lectura : lecturas) {
            // No marker may turn up before the last read. The search gets the whole text so far,
            // so a position counts from the start of the reply and not from the start of the read.
            QCOMPARE(hallada, Marca::Ninguna);
            recibido += lectura;
            hallada = marcas.buscar(recibido);
        }
        QCOMPARE(hallada, marca);
        // The position has a meaning just when a marker was found.
        if (marca != Marca::Ninguna)
            QCOMPARE(marcas.posicion(), posicion);
    }
};

Q_DECLARE_METATYPE(forrax::exchange::MarcasRespuesta::Marca)

QTEST_GUILESS_MAIN(TstEnlaceTableta)
#include "tst_enlace_tableta.moc"
