#include <QTest>

#include "exchange/LecturasJson.h"
#include "platform/base/AppError.h"

using namespace forrax;
using exchange::ViajeLeido;

namespace {

const QString kViajes = QStringLiteral(
    R"([{"id_viaje":"11","fecha":"2024-03-05","des_receta":"Engorde [A]","cab_tot":"120","kg_tot_sug":"400",)"
    R"("kg_tot_real":401.5,"id_receta":"4","turno":"2 tarde","id_prg":"7","id_pres":"3"},)"
    R"({"id_viaje":12,"fecha":"05/03/2024","des_receta":"Recria","cab_tot":80,"kg_tot_sug":0,"kg_tot_real":0,)"
    R"("id_receta":5,"turno":"x","id_prg":8,"id_pres":3}])");
const QString kCargas = QStringLiteral(
    R"([{"hora":"7:05:09","des_alim":"Maiz","operario":"9","kg_sug":"100","kg_real":"98.5","id_tablet":"T1",)"
    R"("nom_tablet":"Mixer 1","id_alim":"2","suceso":"M","id_viaje":"11"},)"
    R"({"hora":"07:06:00","des_alim":"Silo","operario":9,"kg_sug":1,"kg_real":1,"id_alim":3,"suceso":"S","id_viaje":"99"}])");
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
        const QVector<ViajeLeido> viajes = exchange::leerViajesTableta(kViajes + kCargas + QStringLiteral("\r\n") + kDescargas);
        QCOMPARE(viajes.size(), 2);
        const ViajeLeido& v = viajes[0];
        QCOMPARE(v.id, 11);
        QCOMPARE(v.fecha, QDate(2024, 3, 5));
        QCOMPARE(v.desReceta, QStringLiteral("Engorde [A]"));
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
        // a trip without loads or unloads stays listed; a shift that is no number is 0
        QCOMPARE(viajes[1].fecha, QDate(2024, 3, 5));
        QCOMPARE(viajes[1].turno, 0);
        QVERIFY(viajes[1].cargas.isEmpty());
    }

    void unaRespuestaIlegibleNoDaNingunViaje_data()
    {
        QTest::addColumn<QString>("respuesta");
        QTest::newRow("cortada") << kViajes + kCargas.left(40);
        QTest::newRow("numero que no lo es") << QString(kViajes).replace(QStringLiteral("\"120\""), QStringLiteral("\"ciento\""));
        QTest::newRow("fecha que no lo es") << QString(kViajes).replace(QStringLiteral("2024-03-05"), QStringLiteral("ayer"));
        QTest::newRow("hora que no lo es") << kViajes + QString(kCargas).replace(QStringLiteral("7:05:09"), QStringLiteral("tarde"));
        QTest::newRow("no es JSON") << QStringLiteral("[{id_viaje: 1}]");
    }
    void unaRespuestaIlegibleNoDaNingunViaje()
    {
        QFETCH(QString, respuesta);
        QVERIFY_THROWS_EXCEPTION(AppError, exchange::leerViajesTableta(respuesta));
    }

    void sinViajesNoHayNada()
    {
        QVERIFY(exchange::leerViajesTableta(QStringLiteral("[][][]")).isEmpty());
        QVERIFY(exchange::leerViajesTableta(QString()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstLecturasJson)
#include "tst_lecturas_json.moc"
