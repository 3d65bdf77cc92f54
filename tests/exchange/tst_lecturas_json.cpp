/*
 * Checks how the text a tablet replies with becomes trips holding their own loads and unloads. The
 * reply is three JSON lists one after another: trips, loads and unloads, joined by the trip id.
 * The tests start from three sample lists and alter them by text replacement, then pass the result
 * to leerViajesTableta. A value that cannot be read or does not fit rejects the whole reply with
 * an AppError, so no partial result comes back.
 */
#include <QTest>

#include "exchange/EnlaceTableta.h"
#include "exchange/LecturasJson.h"
#include "platform/base/AppError.h"

using namespace forrax;
using exchange::ViajeLeido;

namespace {

// The two trips differ in form on purpose: numbers come quoted or bare, and the same day is
// written as 2024-03-05 and as 05/03/2024. The brackets in "Engorde [A]" must not be taken for the
// end of a list.
const QString kViajes = QStringLiteral(
    R"([{"id_viaje":"11","fecha":"2024-03-05","des_receta":"Engorde [A]","cab_tot":"120","kg_tot_sug":"400",)"
    R"("kg_tot_real":401.5,"id_receta":"4","turno":"2 tarde","id_prg":"7","id_pres":"3"},)"
    R"({"id_viaje":12,"fecha":"05/03/2024","des_receta":"Recria","cab_tot":80,"kg_tot_sug":0,"kg_tot_real":0,)"
    R"("id_receta":5,"turno":"x","id_prg":8,"id_pres":3}])");
// The second load names trip 99, which is not among the trips, and has no tablet fields. The first
// has an hour of a single digit.
const QString kCargas = QStringLiteral(
    R"([{"hora":"7:05:09","des_alim":"Maiz","operario":"9","kg_sug":"100","kg_real":"98.5","id_tablet":"T1",)"
    R"("nom_tablet":"Mixer 1","id_alim":"2","suceso":"M","id_viaje":"11"},)"
    R"({"hora":"07:06:00","des_alim":"Silo","operario":9,"kg_sug":1,"kg_real":1,"id_alim":3,"suceso":"S","id_viaje":"99"}])");
// Here the hour comes with a date in front; only the time of day is kept.
const QString kDescargas = QStringLiteral(
    R"([{"hora":"2024-03-05 08:10:00","nom_rodeo":"Novillos","operario":"9","kg_sug":"200","kg_real":"205",)"
    R"("categoria":"1","actividad":"2","corral":"3","cabezas":"60","id_tablet":"T1","nom_tablet":"Mixer 1",)"
    R"("id_rodeo":"4","gps":"-34.1,-60.2","suceso":"M","id_viaje":"11"}])");

}  // namespace

class TstLecturasJson : public QObject {
    Q_OBJECT
private slots:
    void unaRespuestaDaLosViajesConSusCargasYDescargas()
    {
        // The line break between two lists must be accepted as a separator, just like nothing at
        // all.
        const QVector<ViajeLeido> viajes = exchange::leerViajesTableta(kViajes + kCargas + QStringLiteral("\r\n") + kDescargas);
        QCOMPARE(viajes.size(), 2);
        const ViajeLeido& v = viajes[0];
        QCOMPARE(v.id, 11);
        QCOMPARE(v.fecha, QDate(2024, 3, 5));
        QCOMPARE(v.desReceta, QStringLiteral("Engorde [A]"));
        // The shift is the number that opens the text: "2 tarde" gives 2.
        QCOMPARE(v.turno, 2);
        QCOMPARE(v.kgTotReal, 401.5);
        QCOMPARE(v.idPrg, 7);
        QCOMPARE(v.idPres, 3);
        // the load of a trip the reply does not hold is left out
        QCOMPARE(v.cargas.size(), 1);
        QCOMPARE(v.cargas[0].hora, QTime(7, 5, 9));
        QCOMPARE(v.cargas[0].kgReal, 98.5);
        QCOMPARE(v.cargas[0].operario, 9);
        QCOMPARE(v.cargas[0].estado, QStringLiteral("M"));
        QCOMPARE(v.descargas.size(), 1);
        QCOMPARE(v.descargas[0].hora, QTime(8, 10));
        QCOMPARE(v.descargas[0].idRodeo, 4);
        QCOMPARE(v.descargas[0].gps, QStringLiteral("-34.1,-60.2"));
        QCOMPARE(v.descargas[0].cabezas, 60.0);
        QVERIFY(!v.descargas[0].sinCabezas);
        // a trip without loads or unloads stays listed; a shift that is no number is 0
        QCOMPARE(viajes[1].fecha, QDate(2024, 3, 5));
        QCOMPARE(viajes[1].turno, 0);
        QVERIFY(viajes[1].cargas.isEmpty());
    }

    // An unload the tablet sent without heads is stored as 0 heads, and said so.
    void unaDescargaSinCabezas()
    {
        QString descargas = kDescargas;
        // The key is removed altogether, so the field is absent and not merely empty.
        descargas.replace(QStringLiteral(R"("cabezas":"60",)"), QString());
        const QVector<ViajeLeido> viajes = exchange::leerViajesTableta(kViajes + kCargas + descargas);
        QCOMPARE(viajes[0].descargas[0].cabezas, 0.0);
        QVERIFY(viajes[0].descargas[0].sinCabezas);
    }

    void unaRespuestaIlegibleNoDaNingunViaje_data()
    {
        QTest::addColumn<QString>("respuesta");
        // The first 40 characters of the loads end inside its first object, after a complete list
        // of trips.
        QTest::newRow("cortada") << kViajes + kCargas.left(40);
        QTest::newRow("numero que no lo es") << QString(kViajes).replace(QStringLiteral("\"120\""), QStringLiteral("\"ciento\""));
        QTest::newRow("fecha que no lo es") << QString(kViajes).replace(QStringLiteral("2024-03-05"), QStringLiteral("ayer"));
        QTest::newRow("hora que no lo es") << kViajes + QString(kCargas).replace(QStringLiteral("7:05:09"), QStringLiteral("tarde"));
        QTest::newRow("no es JSON") << QStringLiteral("[{id_viaje: 1}]");
        // numbers that are not finite or do not fit their column
        auto cambiar = [](const QString& por, const QString& valor) {
            // The replacement touches the trips only, and the other two lists follow intact, so
            // the changed value is the one thing wrong. Loads left without their trip by a changed
            // id are no error in themselves.
            return QString(kViajes).replace(por, valor) + kCargas + kDescargas;
        };
        QTest::newRow("id 1e300") << cambiar(QStringLiteral("\"11\""), QStringLiteral("\"1e300\""));
        // One above 2147483647, the largest signed 32-bit value, which losLimitesPasan accepts.
        QTest::newRow("id de 33 bits") << cambiar(QStringLiteral("\"11\""), QStringLiteral("2147483648"));
        QTest::newRow("id con fraccion") << cambiar(QStringLiteral("\"11\""), QStringLiteral("11.5"));
        // A shift that starts with a number has to fit its range; only one without a number
        // becomes 0.
        QTest::newRow("turno de 64 bits") << cambiar(QStringLiteral("2 tarde"), QStringLiteral("99999999999 tarde"));
        // Qt can convert "nan" and "-inf" to a double, so a successful conversion is not enough to
        // accept the value.
        QTest::newRow("cabezas nan") << cambiar(QStringLiteral("\"120\""), QStringLiteral("\"nan\""));
        QTest::newRow("kilos inf") << cambiar(QStringLiteral("\"400\""), QStringLiteral("\"-inf\""));
        // 1e308 is a finite double, so this needs a limit on size and not just a test for finite
        // values.
        QTest::newRow("kilos 1e308") << cambiar(QStringLiteral("401.5"), QStringLiteral("1e308"));
        QTest::newRow("cabezas 1e308")
            << kViajes + kCargas + QString(kDescargas).replace(QStringLiteral("\"60\""), QStringLiteral("\"1e308\""));
        // texts longer than their column or that are not text
        QTest::newRow("nombre de 256") << cambiar(QStringLiteral("Recria"), QString(256, u'x'));
        // The backslash reaches the JSON as an escape, so the NUL appears only once the parser
        // decodes the text; the next row puts it in the reply itself.
        QTest::newRow("NUL escrito") << cambiar(QStringLiteral("Recria"), QStringLiteral("Rec\\u0000ria"));
        QTest::newRow("NUL crudo") << cambiar(QStringLiteral("Recria"), QStringLiteral("Rec") + QChar(0) + QStringLiteral("ria"));
        // Byte 0x81 has no character assigned in Windows-1252. The hex escape ends before the r,
        // which is not a hex digit.
        QTest::newRow("byte indefinido en cp1252")
            << cambiar(QStringLiteral("Recria"), exchange::deCp1252(QByteArray("Rec\x81ria")));
        // A reply that is not empty needs exactly three lists, so both one more and one less are
        // refused.
        QTest::newRow("cuatro listas") << kViajes + kCargas + kCargas + kDescargas;
        QTest::newRow("dos listas") << kViajes + kCargas;
    }
    void unaRespuestaIlegibleNoDaNingunViaje()
    {
        QFETCH(QString, respuesta);
        QVERIFY_THROWS_EXCEPTION(AppError, exchange::leerViajesTableta(respuesta));
    }

    // The largest values the columns take still pass.
    void losLimitesPasan()
    {
        // One reply takes the largest id, a name of 255 characters, one short of the rejected 256,
        // and a negative weight of a million.
        const QString viajes = QString(kViajes)
                                   .replace(QStringLiteral("\"11\""), QStringLiteral("2147483647"))
                                   .replace(QStringLiteral("Recria"), QString(255, u'x'))
                                   .replace(QStringLiteral("401.5"), QStringLiteral("-1e6"));
        // The load's trip id changes along with the trip's; otherwise the load would be left out
        // and the count below would be 0.
        const QString cargas = QString(kCargas).replace(QStringLiteral("\"11\""), QStringLiteral("2147483647"));
        const QVector<ViajeLeido> leidos = exchange::leerViajesTableta(viajes + cargas + QStringLiteral("[]"));
        QCOMPARE(leidos[0].id, 2147483647);
        QCOMPARE(leidos[0].kgTotReal, -1e6);
        QCOMPARE(leidos[0].cargas.size(), 1);
        QCOMPARE(leidos[1].desReceta.size(), 255);
    }

    void sinViajesNoHayNada()
    {
        // Three empty lists and an empty reply both mean no trips, and neither throws.
        QVERIFY(exchange::leerViajesTableta(QStringLiteral("[][][]")).isEmpty());
        QVERIFY(exchange::leerViajesTableta(QString()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstLecturasJson)
#include "tst_lecturas_json.moc"
