/*
 * Checks the functions behind the herd grids: they read typed hours, heads and priorities, turn
 * kilograms into a share, average rations by scenario and add up trips. Where a test has a _data
 * method, Qt Test runs it once for each row that method adds. The reading functions return a
 * variant with either the value or a Rechazo, and the tests flatten it into plain columns so that
 * accepted and refused input share one table. The es_AR locale is set once, before the first row
 * runs.
 */
#include <QTest>

#include "core/Formato.h"
#include "herds/GrillaRodeos.h"
#include "herds/GuardadoRodeo.h"

using namespace forrax;
using herds::ResumenEscenario;

class TestGrillaRodeos : public QObject {
    Q_OBJECT
private slots:
    // In es_AR the comma is the decimal mark and the point groups thousands, which is why the
    // cases below mix both marks.
    void initTestCase() { core::fijarLocalePrograma(QLocale(QStringLiteral("es_AR"))); }

    // The last two digits are the minutes and those before them the hours: "930" gives 09:30, and
    // "45" alone gives 00:45.
    void leerHora_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("hora");  // or the message that refuses it
        QTest::newRow("minutes") << "45" << "00:45";
        QTest::newRow("three digits") << "930" << "09:30";
        QTest::newRow("four digits") << "1230" << "12:30";
        QTest::newRow("with a colon") << "07:15" << "07:15";
        // Four digits have a valid length, so 75 minutes gets the message about the hour, not the
        // one about the number of digits.
        QTest::newRow("minutes past 59") << "1275" << "Ingrese una Hora Valida";
        QTest::newRow("hours past 23") << "2530" << "Ingrese una Hora Valida";
        QTest::newRow("five digits") << "12345" << "solo puede ingresar 4 digitos";
        QTest::newRow("one digit") << "5" << "solo puede ingresar 4 digitos";
        QTest::newRow("letters") << "ab" << "solo puede ingresar 4 digitos";
        // Blank input is accepted as an empty hour, so a time can be cleared without a refusal.
        QTest::newRow("cleared") << "" << "";
        QTest::newRow("blanks") << "  " << "";
    }
    void leerHora()
    {
        QFETCH(QString, tecleado);
        QFETCH(QString, hora);
        const auto leida = herds::leerHora(tecleado);
        // std::get would throw on a refusal, so the pointer from get_if decides which alternative
        // is read.
        const auto* rechazo = std::get_if<herds::Rechazo>(&leida);
        QCOMPARE(rechazo ? rechazo->mensaje : std::get<QString>(leida), hora);
    }

    // The record's heads read as the list's, an empty box being 0.
    void cabezasDelRegistro_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<qint64>("valor");     // -1: refused
        QTest::addColumn<QString>("mensaje");
        const QString fuera = QString::fromUtf8(herds::kCabezasFueraDeRango);
        QTest::newRow("whole") << "120" << qint64(120) << "";
        // The point is read as a decimal mark, so this is 1.5 heads and is refused as a fraction;
        // it does not become 1500.
        QTest::newRow("grouped") << "1.500" << qint64(-1) << fuera;
        QTest::newRow("empty is 0") << "" << qint64(0) << "";
        QTest::newRow("negative") << "-5" << qint64(-1) << fuera;
        QTest::newRow("a fraction") << "2,5" << qint64(-1) << fuera;
        // Text that is no number is refused with an empty message. An accepted value has no
        // message either, so it is the -1 that tells them apart.
        QTest::newRow("in words") << "abc" << qint64(-1) << "";
    }
    void cabezasDelRegistro()
    {
        QFETCH(QString, tecleado);
        QFETCH(qint64, valor);
        QFETCH(QString, mensaje);
        const auto leido = herds::cabezasDelRegistro(tecleado);
        const auto* rechazo = std::get_if<herds::Rechazo>(&leido);
        // -1 can stand for a refusal because negative heads are not accepted, so it never collides
        // with a real result.
        QCOMPARE(rechazo ? qint64(-1) : std::get<qint64>(leido), valor);
        QCOMPARE(rechazo ? rechazo->mensaje : QString(), mensaje);
    }

    // Typed kilograms become the share that brings them; a share that brings nothing stays.
    void porcentajeParaKg_data()
    {
        QTest::addColumn<double>("porc");
        QTest::addColumn<double>("kg");
        QTest::addColumn<double>("deseados");
        QTest::addColumn<double>("resultado");
        // The share scales with the kilograms: 100 × 400 / 800 = 50. In the next row, 40 × 300 /
        // 200 = 60.
        QTest::newRow("half the kilograms") << 100.0 << 800.0 << 400.0 << 50.0;
        QTest::newRow("more than the share brings") << 40.0 << 200.0 << 300.0 << 60.0;
        // With 0 kg there is nothing to scale by and the division would have no result, so the
        // share stays at 30.
        QTest::newRow("nothing brought") << 30.0 << 0.0 << 500.0 << 30.0;
    }
    void porcentajeParaKg()
    {
        QFETCH(double, porc);
        QFETCH(double, kg);
        QFETCH(double, deseados);
        // QTEST fetches the expected value from the named column, and doubles are compared with a
        // small relative tolerance.
        QTEST(herds::porcentajeParaKg(porc, kg, deseados), "resultado");
    }

    // Heads are whole numbers from 0, a priority from 1 to 32767; "." is the decimal point,
    // so a fraction is refused, never read a thousand times too large or cut.
    void valorDeLista_data()
    {
        // The column chooses the range: 40000 is a valid number of heads but too high for a
        // priority.
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<qint64>("valor");     // -1: refused
        QTest::addColumn<QString>("mensaje");  // of the refusal; empty: no number at all
        const int cabezas = herds::col_rodeos::Cabezas;
        const int prioridad = herds::col_rodeos::Prioridad;
        const QString fueraCabezas = QString::fromUtf8(herds::kCabezasFueraDeRango);
        const QString fueraPrioridad = QString::fromUtf8(herds::kPrioridadFueraDeRango);
        QTest::newRow("heads") << cabezas << "1500" << qint64(1500) << "";
        QTest::newRow("heads with a point are a fraction") << cabezas << "1.500" << qint64(-1) << fueraCabezas;
        // With a decimal comma present, the point is a group mark, so this is 1500; without the
        // comma, "1.500" is one and a half.
        QTest::newRow("heads grouped as shown") << cabezas << "1.500,0" << qint64(1500) << "";
        QTest::newRow("many heads") << cabezas << "40000" << qint64(40000) << "";
        QTest::newRow("a fraction of a head") << cabezas << "12,7" << qint64(-1) << fueraCabezas;
        // The value decides, not the way it is written: 12.0 has a decimal part of zero and passes
        // as 12.
        QTest::newRow("whole heads with decimals") << cabezas << "12.0" << qint64(12) << "";
        QTest::newRow("no heads") << cabezas << "0" << qint64(0) << "";
        QTest::newRow("negative heads") << cabezas << "-3" << qint64(-1) << fueraCabezas;
        QTest::newRow("heads in words") << cabezas << "muchas" << qint64(-1) << "";
        QTest::newRow("priority") << prioridad << "3" << qint64(3) << "";
        QTest::newRow("highest priority") << prioridad << "32767" << qint64(32767) << "";
        QTest::newRow("priority out of range") << prioridad << "40000" << qint64(-1) << fueraPrioridad;
        QTest::newRow("priority 0") << prioridad << "0" << qint64(-1) << fueraPrioridad;
        QTest::newRow("negative priority") << prioridad << "-1" << qint64(-1) << fueraPrioridad;
        // This reads as an eighth, below the lowest priority, so it gets the range message. Taken
        // as grouping it would be 125, a valid priority.
        QTest::newRow("a leading 0 is no grouping") << prioridad << "0.125" << qint64(-1) << fueraPrioridad;
        // An empty priority is refused without a message, whereas cabezasDelRegistro reads an
        // empty box as 0.
        QTest::newRow("empty priority") << prioridad << "" << qint64(-1) << "";
    }
    void valorDeLista()
    {
        QFETCH(int, columna);
        QFETCH(QString, tecleado);
        QFETCH(qint64, valor);
        QFETCH(QString, mensaje);
        const auto leido = herds::valorDeLista(columna, tecleado);
        const auto* rechazo = std::get_if<herds::Rechazo>(&leido);
        QCOMPARE(rechazo ? qint64(-1) : std::get<qint64>(leido), valor);
        QCOMPARE(rechazo ? rechazo->mensaje : QString(), mensaje);
    }

    // The rations of a scenario's rows give it the mean of their kilograms per head.
    void kgCabezaPorEscenario_data()
    {
        using Filas = QVector<herds::RacionEnEscenario>;
        QTest::addColumn<Filas>("filas");
        QTest::addColumn<double>("normal");
        QTest::addColumn<double>("seca");  // -1: not named
        // Each pair is a scenario and a ration. Scenario 1 has rations of 10 and 8 kg, so its mean
        // is (10 + 8) / 2 = 9.
        QTest::newRow("two rations of one scenario") << Filas{{1, 1}, {1, 2}} << 9.0 << -1.0;
        QTest::newRow("one ration each") << Filas{{1, 1}, {2, 2}} << 10.0 << 8.0;
        // Ration 7 is not in the map but its row still counts in the divisor: (10 + 0) / 2 = 5.
        QTest::newRow("a ration without lines counts 0") << Filas{{1, 1}, {1, 7}} << 5.0 << -1.0;
        QTest::newRow("a row without a ration counts 0") << Filas{{1, 2}, {1, 0}, {2, 1}} << 4.0 << 10.0;
    }
    void kgCabezaPorEscenario()
    {
        QFETCH(QVector<herds::RacionEnEscenario>, filas);
        // Rations 1 and 2 bring 10 and 8 kilograms of dry matter per head.
        const QHash<qint64, double> kg = herds::kgCabezaPorEscenario(filas, {{1, 10}, {2, 8}});
        QTEST(kg.value(1), "normal");
        // The default of -1 tells a scenario that is missing from the result from one whose mean
        // is 0.
        QTEST(kg.value(2, -1), "seca");
    }

    // Two trips of one scenario at 40 % and 60 % make 100 % and the sum of their kilograms.
    void resumirPorEscenario()
    {
        // The two Normal trips are not adjacent, so they must be grouped by name. The result keeps
        // the order of first appearance: Normal with 400 + 650 = 1050 kg, then Seca.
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
