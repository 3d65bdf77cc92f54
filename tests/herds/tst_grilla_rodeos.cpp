#include <QTest>

#include "herds/GrillaRodeos.h"
#include "herds/GuardadoRodeo.h"

using namespace forrax;
using herds::ResumenEscenario;

class TestGrillaRodeos : public QObject {
    Q_OBJECT
private slots:
    void leerHora_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("hora");  // or the message that refuses it
        QTest::newRow("minutes") << "45" << "00:45";
        QTest::newRow("three digits") << "930" << "09:30";
        QTest::newRow("four digits") << "1230" << "12:30";
        QTest::newRow("with a colon") << "07:15" << "07:15";
        QTest::newRow("minutes past 59") << "1275" << "Ingrese una Hora Valida";
        QTest::newRow("hours past 23") << "2530" << "Ingrese una Hora Valida";
        QTest::newRow("five digits") << "12345" << "solo puede ingresar 4 digitos";
        QTest::newRow("one digit") << "5" << "solo puede ingresar 4 digitos";
        QTest::newRow("letters") << "ab" << "solo puede ingresar 4 digitos";
    }
    void leerHora()
    {
        QFETCH(QString, tecleado);
        QFETCH(QString, hora);
        const auto leida = herds::leerHora(tecleado);
        const auto* rechazo = std::get_if<herds::HoraRechazada>(&leida);
        QCOMPARE(rechazo ? rechazo->mensaje : std::get<QString>(leida), hora);
    }

    // Typed kilograms become the share that brings them; a share that brings nothing stays.
    void porcentajeParaKg_data()
    {
        QTest::addColumn<double>("porc");
        QTest::addColumn<double>("kg");
        QTest::addColumn<double>("deseados");
        QTest::addColumn<double>("resultado");
        QTest::newRow("half the kilograms") << 100.0 << 800.0 << 400.0 << 50.0;
        QTest::newRow("more than the share brings") << 40.0 << 200.0 << 300.0 << 60.0;
        QTest::newRow("nothing brought") << 30.0 << 0.0 << 500.0 << 30.0;
    }
    void porcentajeParaKg()
    {
        QFETCH(double, porc);
        QFETCH(double, kg);
        QFETCH(double, deseados);
        QTEST(herds::porcentajeParaKg(porc, kg, deseados), "resultado");
    }

    // Two trips of one scenario at 40 % and 60 % make 100 % and the sum of their kilograms.
    void resumirPorEscenario()
    {
        const QVector<ResumenEscenario> r = herds::resumirPorEscenario(
            {{"Normal", 40, 400}, {"Seca", 100, 900}, {"Normal", 60, 650}});
        QCOMPARE(r.size(), 2);
        QCOMPARE(r[0].escenario, QStringLiteral("Normal"));
        QCOMPARE(r[0].porc, 100.0);
        QCOMPARE(r[0].kg, 1050.0);
        QCOMPARE(r[1].escenario, QStringLiteral("Seca"));
    }
};

QTEST_GUILESS_MAIN(TestGrillaRodeos)
#include "tst_grilla_rodeos.moc"
