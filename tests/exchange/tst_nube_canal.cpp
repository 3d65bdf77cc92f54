/*
 * Checks the layer that talks to the cloud from the bottom up: values turned into text, rows
 * gathered into one INSERT, the order of the deletes, replies parsed into rows, and finally the
 * channel itself. The text and parsing tests need no server. Those about unreachable, failing or
 * endless scripts run against a small local HTTP server, and the last two repeat the same work by
 * ODBC and by web against a test cloud. A recurring point is how an error shows: a query throws,
 * while a statement the web script refuses returns false.
 */
#include <QTest>

#include "core/Empresa.h"
#include "exchange/NubeCanal.h"
#include "exchange/NubeSql.h"
#include "platform/base/AppError.h"
#include "support/NubeDePrueba.h"
#include "support/ServidorHttp.h"
#include "support/TestDatabase.h"

using namespace forrax;
using exchange::ModoNube;

// Needed before the enum can travel through the QVariant columns of the data functions.
Q_DECLARE_METATYPE(ModoNube)

namespace {

// The settings depend on the mode, so the same mode has to reach both calls; the helper keeps them
// from drifting apart.
exchange::CanalNube canal(test::NubeDePrueba& nube, ModoNube modo)
{
    return exchange::canalServicio(modo, nube.ajustes(modo));
}

void porLosDosCaminos()
{
    QTest::addColumn<ModoNube>("modo");
    QTest::newRow("ODBC") << ModoNube::Odbc;
    QTest::newRow("web") << ModoNube::Web;
}

}  // namespace

class TstNubeCanal : public QObject {
    Q_OBJECT
private slots:
    void onlyTheExactWordSelectsTheDatabase()
    {
        QCOMPARE(exchange::modoNube(QStringLiteral("ODBC")), ModoNube::Odbc);
        // Case and blanks count: "odbc" and " ODBC" both fall to the web way, as does an empty
        // setting, without an error.
        for (const char* otro : {"WEB", "odbc", "", " ODBC"})
            QCOMPARE(exchange::modoNube(QLatin1String(otro)), ModoNube::Web);
    }

    void valuesTakeTheirUploadForms()
    {
        // The decimal sign is a point, whole numbers carry no decimals, and large ones are written
        // out: 1e9 gives ten digits and no exponent.
        QCOMPARE(exchange::conPuntoDecimal(45.5), QStringLiteral("45.5"));
        QCOMPARE(exchange::conPuntoDecimal(12), QStringLiteral("12"));
        QCOMPARE(exchange::conPuntoDecimal(-0.25), QStringLiteral("-0.25"));
        QCOMPARE(exchange::conPuntoDecimal(1e9), QStringLiteral("1000000000"));
        // The fraction is dropped, 12345.4 giving 12345, so this form suits columns that hold
        // whole numbers.
        QCOMPARE(exchange::soloDigitos(12345.4), QStringLiteral("12345"));
        QCOMPARE(exchange::textoFecha(QDate(2024, 3, 25)), QStringLiteral("2024-03-25"));
        QCOMPARE(exchange::textoHora(QTime(6, 30)), QStringLiteral("06:30"));
    }

    void anInsertListsTheRowsLastReadFirstEscaped()
    {
        // The last argument is the client id, which the builder puts at the head of each row; the
        // rows added below therefore hold two values for three columns.
        exchange::InsercionNube i(QStringLiteral("escenarios"), QStringLiteral("cliente, id, descripcion"),
                                  QStringLiteral("15"));
        // Without rows there is no statement at all, since an INSERT with an empty values list
        // would be invalid SQL.
        QVERIFY(i.sentencia().isEmpty());
        i.agregar({QStringLiteral("1"), QStringLiteral("A")});
        i.agregar({QStringLiteral("2"), QStringLiteral("O'Brien")});
        i.agregar({QStringLiteral("3"), QStringLiteral("C:\\campo")});
        // Rows come out in reverse, 3, 2, 1. The escapes are the backslash forms of MySQL: a quote
        // turns into \' and a backslash is doubled.
        QCOMPARE(i.sentencia(), QStringLiteral("INSERT INTO escenarios (cliente, id, descripcion) values "
                                               "('15','3','C:\\\\campo'),('15','2','O\\'Brien'),('15','1','A')"));
    }

    void theDeletesOfEachWayKeepTheirOrder()
    {
        // Both ways delete from the same tables in a different sequence: the activities are at
        // index 11 by ODBC and at index 6 by web. The final comparison uses sets, so it ignores
        // that order.
        const QStringList odbc = exchange::borradoPlan(ModoNube::Odbc, 15);
        const QStringList web = exchange::borradoPlan(ModoNube::Web, 15);
        QCOMPARE(odbc.size(), 14);
        QCOMPARE(odbc.at(11), QStringLiteral("delete from actividades where cliente = 15"));
        QCOMPARE(web.at(6), QStringLiteral("delete from actividades where cliente = 15"));
        QCOMPARE(QSet<QString>(odbc.begin(), odbc.end()), QSet<QString>(web.begin(), web.end()));
    }

    void aClientIdMustBeDigits()
    {
        core::Empresa e;
        // Blanks around the number are accepted and " 15 " gives 15.
        e.Id_Cliente = QStringLiteral(" 15 ");
        QCOMPARE(exchange::idCliente(e), 15);
        // Signs are refused even where the text would convert to a number. The id goes without
        // quotes into the deletes, so "15 or 1=1" would make them match the rows of all clients.
        for (const char* malo : {"", "15 or 1=1", "-3", "+4", "x"}) {
            e.Id_Cliente = QLatin1String(malo);
            QVERIFY_THROWS_EXCEPTION(AppError, exchange::idCliente(e));
        }
    }

    void malformedRepliesAreRefusedWithAClearMessage_data()
    {
        QTest::addColumn<QByteArray>("respuesta");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("página") << QByteArray("<html><body>500 Internal Server Error {x}</body></html>")
                                << QStringLiteral("una página web");
        // The first object is whole, yet the reply is refused as a unit; returning one row would
        // pass a partial download off as a full one.
        QTest::newRow("cortada") << QByteArray("[{\"nombre\":\"A\"},{\"nombre\":\"B") << QStringLiteral("incompletos");
        // The warning has braces of its own ahead of valid data, so looking for the first brace
        // would start at the wrong place.
        QTest::newRow("aviso y datos") << QByteArray("Warning: mysqli {} [{\"a\":\"1\"}]") << QStringLiteral("no son datos");
        // One element that is not an object is enough to refuse the rows around it.
        QTest::newRow("no objetos") << QByteArray("[{\"a\":\"1\"}, 5]") << QStringLiteral("no es un objeto");
    }

    void malformedRepliesAreRefusedWithAClearMessage()
    {
        QFETCH(QByteArray, respuesta);
        QFETCH(QString, mensaje);
        // Caught by hand because the wording matters too: each kind of damage must give its own
        // message. QFAIL raises no AppError, so the catch below cannot hide it.
        try {
            exchange::filasDeRespuesta(respuesta);
            QFAIL("a malformed reply was taken");
        } catch (const AppError& e) {
            QVERIFY2(e.description().contains(mensaje), qPrintable(e.description()));
        }
    }

    void rowsComeBackWhateverTheirValuesHold()
    {
        // A brace inside a value must not end the object. Values arrive as text whatever their
        // JSON type: the number 8000 gives "8000" and null gives an empty text.
        const QList<exchange::FilaNube> filas = exchange::filasDeRespuesta(
            "[{\"nombre\":\"Mixer {grande}\",\"tara\":8000,\"nada\":null},{\"nombre\":\"B\"}]");
        QCOMPARE(filas.size(), 2);
        QCOMPARE(filas.at(0).value(QStringLiteral("nombre")), QStringLiteral("Mixer {grande}"));
        QCOMPARE(filas.at(0).value(QStringLiteral("tara")), QStringLiteral("8000"));
        QCOMPARE(filas.at(0).value(QStringLiteral("nada")), QString());
        // A lone object outside an array counts as one row, and an empty body as no rows, just
        // like [].
        QCOMPARE(exchange::filasDeRespuesta("{\"a\":\"1\"}").size(), 1);
        QVERIFY(exchange::filasDeRespuesta("[]").isEmpty());
        QVERIFY(exchange::filasDeRespuesta("").isEmpty());
    }

    void aScriptThatCannotBeReachedOrFailsIsAnError()
    {
        test::ServidorHttp caido("boom", 500);
        exchange::CanalNube c(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(caido.port())), net::Proxy::Directo);
        // With status 500 the query throws, since an empty list would look like a valid answer,
        // while the statement reports the refusal by returning false.
        QVERIFY_THROWS_EXCEPTION(AppError, c.consultar(QStringLiteral("select 1")));
        QVERIFY(!c.ejecutar(QStringLiteral("delete from mixers")));
        // No server is expected on port 1, so the connection itself fails. Here even a statement
        // throws: no answer is not the same as a refusal.
        exchange::CanalNube nadie(QUrl(QStringLiteral("http://127.0.0.1:1/x")), net::Proxy::Directo);
        QVERIFY_THROWS_EXCEPTION(AppError, nadie.ejecutar(QStringLiteral("delete from mixers")));
    }

    // A script that trickles its reply, or sends more than any reply holds, is cut off
    // with a message instead of holding the download without end.
    void aScriptThatPassesABoundIsCutOff_data()
    {
        QTest::addColumn<int>("pausaMs");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("mensaje");
        // Each row lets a single bound act. Here the size limit is 1048576 bytes, far above the
        // reply, so only the total time can run out; the next row has no pauses and fails on size.
        QTest::newRow("slow-loris") << 100 << qint64(1 << 20)
                                    << QStringLiteral("no terminó de responder en 0.5 segundos");
        QTest::newRow("too long") << 0 << qint64(4000) << QStringLiteral("la respuesta pasa de 4000 bytes");
    }
    void aScriptThatPassesABoundIsCutOff()
    {
        QFETCH(int, pausaMs);
        QFETCH(qint64, bytes);
        QFETCH(QString, mensaje);
        // The body is valid JSON of 5012 bytes, mostly blanks, so a refusal comes from the bounds
        // and not from the parser.
        test::ServidorHttp servidor("[" + QByteArray(5000, ' ') + "{\"id\":\"1\"}]", 200, pausaMs);
        exchange::CanalNube c(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(servidor.port())), net::Proxy::Directo);
        // the silence between bytes is well within its bound
        c.setLimites({.silencioMs = 5000, .totalMs = 500, .bytes = bytes});
        try {
            c.consultar(QStringLiteral("select 1"));
            QFAIL("the reply was taken");
        } catch (const AppError& e) {
            // The message names the host without its port, and 500 ms appears as 0.5 seconds.
            QCOMPARE(e.description(), QStringLiteral("No se pudo consultar 127.0.0.1: ") + mensaje);
        }
    }

    void theClientCheckComparesTheExactPassword_data()
    {
        QTest::addColumn<ModoNube>("modo");
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<QString>("dada");
        QTest::addColumn<bool>("valido");
        // Four cases for each way, eight rows in all; the way goes into the row name because QTest
        // identifies a failure by it.
        for (const auto& [nombre, modo] : {std::pair{"ODBC", ModoNube::Odbc}, std::pair{"web", ModoNube::Web}}) {
            // Mixes a quote, a backslash, a double quote, a comment mark, a semicolon and a line
            // break, so a slip in escaping at any of them alters the comparison.
            const QString raro = QStringLiteral("o'k\\\" -- ;\nx");
            QTest::addRow("%s igual", nombre) << modo << raro << raro << true;
            // "o" is what would remain of the stored password if it were cut at its quote, so
            // accepting it would reveal a truncated comparison.
            QTest::addRow("%s cortada en la comilla", nombre) << modo << raro << QStringLiteral("o") << false;
            QTest::addRow("%s inyección", nombre) << modo << QStringLiteral("secreta") << QStringLiteral("' or '1'='1")
                                                  << false;
            // An unescaped final backslash would swallow the closing quote of the SQL literal.
            QTest::addRow("%s barra final", nombre) << modo << QStringLiteral("ab\\") << QStringLiteral("ab\\") << true;
        }
    }

    void theClientCheckComparesTheExactPassword()
    {
        SALTAR_SIN_NUBE();
        QFETCH(ModoNube, modo);
        QFETCH(QString, guardada);
        QFETCH(QString, dada);
        QFETCH(bool, valido);
        test::NubeDePrueba nube;
        nube.agregarCliente(15, guardada);
        exchange::CanalNube c = canal(nube, modo);
        QCOMPARE(c.clienteValido(15, dada), valido);
        // The right password under an unregistered id must fail, so the id takes part in the
        // check.
        QCOMPARE(c.clienteValido(16, guardada), false);
    }

    void severalStatementsTakeEffectAllOrNone_data() { porLosDosCaminos(); }

    void severalStatementsTakeEffectAllOrNone()
    {
        SALTAR_SIN_NUBE();
        QFETCH(ModoNube, modo);
        test::NubeDePrueba nube;
        exchange::CanalNube c = canal(nube, modo);
        exchange::InsercionNube i(QStringLiteral("escenarios"), QStringLiteral("cliente, id, descripcion"),
                                  QStringLiteral("15"));
        // The value holds a semicolon, quotes and a line break; a way that split its batch at
        // semicolons would break this statement.
        i.agregar({QStringLiteral("1"), QStringLiteral("Ración \"buena\"; y\nmala")});
        QVERIFY(c.ejecutarJuntas({i.sentencia()}));
        // The delete is valid and the insert names a column that does not exist. The row can only
        // still be there afterwards if the delete was undone with it.
        const QStringList malas{QStringLiteral("delete from escenarios where cliente = 15"),
                                QStringLiteral("INSERT INTO escenarios (no_existe) values ('x')")};
        // The web script answers a failed batch with false, whereas ODBC lets the database error
        // through.
        if (modo == ModoNube::Web)
            QVERIFY(!c.ejecutarJuntas(malas));
        else
            QVERIFY_THROWS_EXCEPTION(AppError, c.ejecutarJuntas(malas));
        const QList<exchange::FilaNube> filas = c.consultar(QStringLiteral("select descripcion from escenarios"));
        QCOMPARE(filas.size(), 1);
        QCOMPARE(filas.at(0).value(QStringLiteral("descripcion")), QStringLiteral("Ración \"buena\"; y\nmala"));
    }
};

QTEST_GUILESS_MAIN(TstNubeCanal)
#include "tst_nube_canal.moc"
