/*
 * Checks the arithmetic behind a feed trip: kilograms per herd from heads, reading and share, the
 * way back from kilograms to a share, the weight of each feed and leftover, and what remains of a
 * herd under a scenario. Most slots come in pairs, where a _data slot fills a table and its
 * partner runs once per row, fetching the columns by name. The later slots hand a complete editor
 * to componerViaje and check that these pieces agree in one trip, or that a missing piece gives a
 * reason and no trip. No window or database is involved.
 */
#include <QTest>

#include "core/Formato.h"
#include "trips/CargaViaje.h"
#include "trips/ComponerViaje.h"

using namespace forrax;
using namespace forrax::trips;

using Rodeos = QVector<RodeoCarga>;
using Kilos = QVector<double>;
using Opcional = std::optional<double>;
using Respuesta = std::optional<QString>;

// Qt's meta-type system carries these types in the table rows, from addColumn to QFETCH. The macro
// specialises a global template, so the lines have to stay outside the anonymous namespace below.
Q_DECLARE_METATYPE(Rodeos)
Q_DECLARE_METATYPE(Kilos)
Q_DECLARE_METATYPE(Opcional)
Q_DECLARE_METATYPE(Respuesta)
Q_DECLARE_METATYPE(RodeoCarga)
Q_DECLARE_METATYPE(QVector<LineaCarga>)
Q_DECLARE_METATYPE(EditorViaje)

namespace {

// An empty Opcional stands for a missing reading or share, which the calculations treat
// differently from 0 in places: a herd without a share stops the load, one without a reading loads
// 0 kg.
RodeoCarga rodeo(qint64 cabezas, Opcional kgCab, Opcional porc)
{
    return {cabezas, kgCab, porc};
}

RodeoEditor rodeoEditor(const QString& id, qint64 cabezas, double kgCab, double porc)
{
    // Both numbers are always filled here. A test that needs a herd without a share resets porc
    // afterwards, as componer_data does.
    return {.descarga = {.idRodeo = id, .nombre = QStringLiteral("Rodeo ") + id, .orden = 1, .cabezas = cabezas},
            .kgCab = kgCab,
            .porc = porc};
}

EditorViaje editorCompleto()
{
    // The numbers agree with each other. The herds need 100 x 10 x 60 / 50 = 1200 kg and 50 x 10 x
    // 40 / 50 = 400 kg, 1600 in all. The lines weigh 10 + 5 + 5 = 20 kg and hold 4 + 1.5 + 4.5 =
    // 10 kg of dry matter, the 50 % of msReal. Note the units: msReal is a percentage, the ms of a
    // line or leftover a fraction.
    return {.fecha = QDate(2026, 12, 17),
            .hora = QTime(7, 30),
            .turno = QStringLiteral("Mañana"),
            .idEscenario = 3,
            .escenario = QStringLiteral("Verano"),
            .receta = RecetaEditor{.id = 9,
                                   .nombre = QStringLiteral("Engorde"),
                                   .msReal = 50,
                                   .lineas = {{.idAlimento = 4, .nombre = QStringLiteral("Maiz"), .kgTc = 10, .ms = 0.4},
                                              {.idAlimento = 5, .nombre = QStringLiteral("Silo"), .kgTc = 5, .ms = 0.3},
                                              {.idAlimento = 6, .nombre = QStringLiteral("Nucleo"), .kgTc = 5, .ms = 0.9}}},
            .rodeos = {rodeoEditor(QStringLiteral("1"), 100, 10, 60), rodeoEditor(QStringLiteral("2"), 50, 10, 40)},
            .sobrantes = {{.sobrante = {.idAlimento = 30, .nombre = QStringLiteral("Sobrante"), .ms = 0.5}, .porc = 10}},
            .operarios = {{.idUsuario = 2, .nombre = QStringLiteral("Perez, Juan")}}};
}

}  // namespace

class TestCargaViaje : public QObject {
    Q_OBJECT
private slots:
    // The expected texts below use a point for thousands and a comma for decimals, as in "1.000"
    // or "149,50 %", so the locale has to be set before the first test formats a number.
    void initTestCase() { core::fijarLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    // Each herd gets heads x kilograms per head, rounded to whole kilograms, then x share / dry
    // matter, rounded again. The rows after the first two cover what is absent, then each of the
    // two roundings.
    void calcularCarga_data()
    {
        QTest::addColumn<Opcional>("ms");
        QTest::addColumn<Rodeos>("rodeos");
        QTest::addColumn<bool>("calcula");
        QTest::addColumn<Kilos>("kilos");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("porc");
        QTest::addColumn<qint64>("cabezas");
        // 100 head x 10 kg of dry matter = 1000 kg; 50 x 10 = 500 kg
        QTest::newRow("two herds sharing the load") << Opcional(50) << Rodeos{rodeo(100, 10, 60), rodeo(50, 10, 40)} << true
                                                    << Kilos{1200, 400} << 1600.0 << 100.0 << qint64(150);
        // With no herd there is nothing to divide, so the missing ration does not matter and the
        // load is a valid one of 0 kg. The next row shows that one herd is enough to make the
        // ration necessary.
        QTest::newRow("no herd, no ration") << Opcional() << Rodeos{} << true << Kilos{} << 0.0 << 0.0 << qint64(0);
        QTest::newRow("a herd and no ration") << Opcional() << Rodeos{rodeo(100, 10, 60)} << false << Kilos{} << 0.0 << 0.0
                                              << qint64(0);
        // The dry matter is the divisor, so 0 gives no load at all, just like a ration that is
        // absent.
        QTest::newRow("a ration without dry matter") << Opcional(0) << Rodeos{rodeo(100, 10, 60)} << false << Kilos{} << 0.0
                                                     << 0.0 << qint64(0);
        QTest::newRow("a herd without a share") << Opcional(50) << Rodeos{rodeo(100, 10, Opcional())} << false << Kilos{}
                                                << 0.0 << 0.0 << qint64(0);
        // The herd still adds its share and its heads to the totals although it loads 0 kg, unlike
        // a missing share, which gives no load.
        QTest::newRow("a herd without a reading loads nothing")
            << Opcional(50) << Rodeos{rodeo(100, Opcional(), 100)} << true << Kilos{0} << 0.0 << 100.0 << qint64(100);
        // 3 x 1.25 = 3.75 shown as 4 kg; 4 x 100 / 80 = 5
        QTest::newRow("the herd total as shown, whole kilograms")
            << Opcional(80) << Rodeos{rodeo(3, 1.25, 100)} << true << Kilos{5} << 5.0 << 100.0 << qint64(3);
        // 1 x 1 x 50 / 40 = 1.25 and 1 x 1 x 30 / 40 = 0.75: halves and beyond away from zero
        QTest::newRow("rounding to whole kilograms") << Opcional(40) << Rodeos{rodeo(1, 1, 50), rodeo(1, 1, 30)} << true
                                                     << Kilos{1, 1} << 2.0 << 80.0 << qint64(2);
        // 1 x 1 x 20 / 40 = 0.5, which rounds to 1.
        QTest::newRow("half a kilogram goes up") << Opcional(40) << Rodeos{rodeo(1, 1, 20)} << true << Kilos{1} << 1.0
                                                 << 20.0 << qint64(1);
    }
    void calcularCarga()
    {
        QFETCH(Opcional, ms);
        QFETCH(Rodeos, rodeos);
        QFETCH(bool, calcula);
        const std::optional<Carga> carga = trips::calcularCarga(ms, rodeos);
        // An empty result is a valid outcome, so its presence is compared first. The kilos and
        // totals of the rows that expect no load are placeholders that are not read.
        QCOMPARE(carga.has_value(), calcula);
        if (!carga)
            return;
        QTEST(carga->kgPorRodeo, "kilos");
        QTEST(carga->kg, "total");
        QTEST(carga->porc, "porc");
        QTEST(carga->cabezas, "cabezas");
    }

    void kgCabLectura()
    {
        QCOMPARE(trips::kgCabLectura(10, 100), 10.0);
        QCOMPARE(trips::kgCabLectura(8.345, 100), 8.35);  // two decimals, halves away from zero
        // The second argument is the percentage applied to the reading: 10 x 95 / 100 = 9.5.
        QCOMPARE(trips::kgCabLectura(10, 95), 9.5);
    }

    // The inverse of calcularCarga for one herd: the kilograms typed are set against those its
    // present share gives, and the share is scaled by that ratio. With 1200 kg at 60 %, 600 kg
    // give 600 / 1200 x 60 = 30 %.
    void porcentajePorKg_data()
    {
        QTest::addColumn<RodeoCarga>("rodeo");
        QTest::addColumn<Opcional>("ms");
        QTest::addColumn<double>("kg");
        QTest::addColumn<Opcional>("porc");
        QTest::addColumn<QString>("motivo");
        // 1000 kg of dry matter at 60 % of a 50 % ration: 1200 kg
        QTest::newRow("600 kg of 1200 at 60 %") << rodeo(100, 10, 60) << Opcional(50) << 600.0 << Opcional(30) << QString();
        // At 100 % the herd would take 1000 x 100 / 50 = 2000 kg, so 500 kg are 25 %.
        QTest::newRow("no share: from the kilograms at 100 %")
            << rodeo(100, 10, Opcional()) << Opcional(50) << 500.0 << Opcional(25) << QString();
        // Scaling from a share of 0 would divide by zero, so this case also goes by the 2000 kg at
        // 100 %: 1000 kg are 50 %.
        QTest::newRow("a share of 0 counts as none") << rodeo(100, 10, 0) << Opcional(50) << 1000.0 << Opcional(50)
                                                     << QString();
        QTest::newRow("two decimals") << rodeo(100, 10, 60) << Opcional(50) << 100.0 << Opcional(5) << QString();
        // 30 x 10 x 100 / 50 = 600 kg, of which 200 are 33.333... %, kept to two decimals.
        QTest::newRow("thirds") << rodeo(30, 10, 100) << Opcional(50) << 200.0 << Opcional(33.33) << QString();
        // Heads, reading and ration are each reported with a reason of their own, so the user
        // knows which one to fill in.
        QTest::newRow("no heads") << rodeo(0, 10, 60) << Opcional(50) << 600.0 << Opcional() << kMensajeSinCabezas;
        QTest::newRow("no reading under the scenario")
            << rodeo(100, Opcional(), 60) << Opcional(50) << 600.0 << Opcional() << kMensajeSinEscenario;
        QTest::newRow("no ration") << rodeo(100, 10, 60) << Opcional() << 600.0 << Opcional() << kMensajeCalculo;
        // 2400 / 1200 x 60 = 120 %. The limit applies to the resulting share, not to the
        // kilograms: 1200 to 2000 kg would raise the share above 60 % and still be within range.
        QTest::newRow("more than the whole share")
            << rodeo(100, 10, 60) << Opcional(50) << 2400.0 << Opcional() << kMensajePorcentajeFueraDeRango;
        QTest::newRow("negative kilograms")
            << rodeo(100, 10, 60) << Opcional(50) << -600.0 << Opcional() << kMensajePorcentajeFueraDeRango;
    }
    void porcentajePorKg()
    {
        QFETCH(RodeoCarga, rodeo);
        QFETCH(Opcional, ms);
        QFETCH(double, kg);
        const PorcentajeLeido r = trips::porcentajePorKg(rodeo, ms, kg);
        QTEST(r.porc, "porc");
        QTEST(r.motivo, "motivo");
    }

    void porcentajeAlTildar()
    {
        // The prompt appears when a herd is being ticked and has no share yet. A herd that already
        // has one keeps it without a question.
        QVERIFY(pidePorcentaje(true, rodeo(1, 1, Opcional())));
        QVERIFY(!pidePorcentaje(true, rodeo(1, 1, 40)));
        QVERIFY(!pidePorcentaje(false, rodeo(1, 1, Opcional())));  // unticking never asks
    }

    // The answer at the share prompt, read as the program shows numbers (here in Spanish).
    void porcentajeRespondido_data()
    {
        QTest::addColumn<Respuesta>("respuesta");
        QTest::addColumn<Opcional>("porc");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<bool>("noEsNumero");
        QTest::newRow("point") << Respuesta(QStringLiteral("12.5")) << Opcional(12.5) << QString() << false;
        QTest::newRow("comma") << Respuesta(QStringLiteral("12,5")) << Opcional(12.5) << QString() << false;
        // Three digits after a point could be a thousands group, but no grouped number begins with
        // 0, so this one is read as a decimal.
        QTest::newRow("a leading 0 is never grouping")
            << Respuesta(QStringLiteral("0.125")) << Opcional(0.125) << QString() << false;
        QTest::newRow("the whole") << Respuesta(QStringLiteral("100")) << Opcional(100) << QString() << false;
        // Read as 33333, hence out of range. The prompt differs here from porcentajeEnRango, which
        // receives a number already read and accepts 33.333.
        QTest::newRow("grouped thousands are refused")
            << Respuesta(QStringLiteral("33.333")) << Opcional() << kMensajePorcentajeFueraDeRango << false;
        QTest::newRow("negative") << Respuesta(QStringLiteral("-5")) << Opcional() << kMensajePorcentajeFueraDeRango << false;
        // the herd stays unticked, nothing said
        QTest::newRow("cancelled") << Respuesta() << Opcional() << QString() << false;
        // An empty or blank answer counts as cancelling, with no share and no message.
        QTest::newRow("empty") << Respuesta(QString()) << Opcional() << QString() << false;
        QTest::newRow("blank") << Respuesta(QStringLiteral("  ")) << Opcional() << QString() << false;
        // the herd stays unticked, and the user is told why
        QTest::newRow("not a number") << Respuesta(QStringLiteral("mitad")) << Opcional() << QString() << true;
        QTest::newRow("letters") << Respuesta(QStringLiteral("abc")) << Opcional() << QString() << true;
    }
    // A text that is not a number leaves motivo empty and sets noEsNumero, so the caller has to
    // look at both fields to know whether there is something to tell the user.
    void porcentajeRespondido()
    {
        QFETCH(Respuesta, respuesta);
        const PorcentajeLeido r = trips::porcentajeRespondido(respuesta);
        QTEST(r.porc, "porc");
        QTEST(r.motivo, "motivo");
        QTEST(r.noEsNumero, "noEsNumero");
    }

    void porcentajeEnRango_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<bool>("aceptado");
        // Both ends of the range are accepted, and an accepted value comes back as it was given:
        // 33.333 is not rounded to two decimals.
        for (const double v : {0.0, 0.125, 33.333, 100.0})
            QTest::addRow("%g", v) << v << true;
        for (const double v : {-0.01, 100.01, 33333.0})
            QTest::addRow("%g", v) << v << false;
    }
    void porcentajeEnRango()
    {
        QFETCH(double, valor);
        QFETCH(bool, aceptado);
        const PorcentajeLeido r = trips::porcentajeEnRango(valor);
        QCOMPARE(r.porc, aceptado ? Opcional(valor) : Opcional());
        QCOMPARE(r.motivo, aceptado ? QString() : kMensajePorcentajeFueraDeRango);
    }

    // The weight of a line is its part of the ration's weight applied to the trip, and its dry
    // matter is that weight x ms. In the first row the 10 kg out of 20 take 50 % of 2000 kg, 1000,
    // with 400 of dry matter. The line repeated there stays as two results, not merged by feed.
    void alimentosDelViaje_data()
    {
        QTest::addColumn<QVector<LineaCarga>>("lineas");
        QTest::addColumn<double>("kgViaje");
        QTest::addColumn<qint64>("cabezas");
        QTest::addColumn<QStringList>("mostrado");  // "% kgTc kgMs" as shown
        const LineaCarga a{.idAlimento = 1, .kgTc = 10, .ms = 0.4};
        const LineaCarga b{.idAlimento = 2, .kgTc = 5, .ms = 0.5};
        QTest::newRow("shares of the weight as fed")
            << QVector<LineaCarga>{a, b, b} << 2000.0 << qint64(100)
            << QStringList{"50,00 1.000 400", "25,00 500 250", "25,00 500 250"};
        // 617.4 kg shows 617; its dry matter 617.4 x 0.9 = 555.66 shows 556, not 617 x 0.9
        QTest::newRow("dry matter from the unrounded kilograms")
            << QVector<LineaCarga>{{.kgTc = 6.174, .ms = 0.9}, {.kgTc = 3.826, .ms = 0.5}} << 1000.0 << qint64(10)
            << QStringList{"61,74 617 556", "38,26 383 191"};
        // 150 head x 2 kg = 300 kg, 10 % of 3000
        QTest::newRow("a fixed quantity per head")
            << QVector<LineaCarga>{{.kgTc = 2, .ms = 1, .fijo = true}, {.kgTc = 8, .ms = 0.5}} << 3000.0 << qint64(150)
            << QStringList{"10,00 300 300", "80,00 2.400 1.200"};
        // A share of 0 kg has no meaning, so the percentage is 0, while the quantity still follows
        // from the heads: 150 x 2 = 300 kg.
        QTest::newRow("a fixed quantity on a trip of no kilograms")
            << QVector<LineaCarga>{{.kgTc = 2, .ms = 1, .fijo = true}} << 0.0 << qint64(150)
            << QStringList{"0,00 300 300"};
        // The weight of the ration is the divisor of the shares. When it is 0 the line comes out
        // as zeros instead of an invalid number.
        QTest::newRow("a ration that weighs nothing") << QVector<LineaCarga>{{.kgTc = 0, .ms = 0.5}} << 1000.0 << qint64(10)
                                                      << QStringList{"0,00 0 0"};
    }
    // Results are compared as the program would show them, so one text per feed covers both the
    // value and its rounding.
    void alimentosDelViaje()
    {
        QFETCH(QVector<LineaCarga>, lineas);
        QFETCH(double, kgViaje);
        QFETCH(qint64, cabezas);
        QStringList mostrado;
        for (const AlimentoViaje& a : trips::alimentosDelViaje(lineas, kgViaje, cabezas))
            mostrado << core::formatoNumero(a.porcCarga, 2) + QLatin1Char(' ') + core::formatoNumero(a.kgTc, 0) +
                            QLatin1Char(' ') + core::formatoNumero(a.kgMs, 0);
        QTEST(mostrado, "mostrado");
    }

    void kgSobrante()
    {
        // 1000 kg at 50 % dry matter is 500 kg of it; as a leftover of 25 % it weighs 2000, 10 % of which is 200
        QCOMPARE(trips::kgSobrante({.porc = 10, .ms = 0.25}, 1000, 50), 200.0);
        // The dry matter of the leftover is a divisor too, and 0 gives 0 kg.
        QCOMPARE(trips::kgSobrante({.porc = 10, .ms = 0}, 1000, 50), 0.0);
        QCOMPARE(trips::kgSobrante({.porc = 10, .ms = 0.25}, 1000, 0), 0.0);  // no ration
    }

    void esLibre()
    {
        QVERIFY(trips::esLibre(0));
        // The limit is not exact zero: less than a kilogram, 0.9, still counts as free, and 1 does
        // not.
        QVERIFY(trips::esLibre(0.9));
        QVERIFY(!trips::esLibre(1));
    }

    // The remaining share is 100 minus what the trips take of a herd, added up by herd and
    // scenario over the saved trips, the first argument, and the waiting ones, the second.
    void restantes()
    {
        const auto viaje = [](const QString& escenario, QVector<DescargaViaje> descargas) {
            return Viaje{.escenario = escenario, .descargas = std::move(descargas)};
        };
        const DescargaViaje a60{.idRodeo = "1", .nombre = "A", .porc = 60};
        const DescargaViaje a50{.idRodeo = "1", .nombre = "A", .porc = 50};
        const DescargaViaje b30{.idRodeo = "2", .nombre = "B", .porc = 30};
        // Its herd no longer exists, so it must not appear in the result, although it has a share.
        const DescargaViaje perdido{.idRodeo = "9", .rodeoExiste = false, .porc = 30};
        const QVector<Restante> r = trips::restantes({viaje("Base", {a60, b30, perdido}), viaje("Verano", {a60})},
                                                     {viaje("Base", {a50})});
        QStringList s;
        for (const Restante& e : r)
            s << QStringLiteral("%1 %2 %3 %4").arg(e.idRodeo, e.nombre, e.escenario).arg(e.porc);
        // Under Base, herd 1 takes 60 saved + 50 waiting, so -10 remains: a negative value is
        // kept, not cut at 0. The same herd under Verano has its own entry, and entries follow the
        // order in which the trips first name them.
        QCOMPARE(s, (QStringList{"1 A Base -10", "2 B Base 70", "1 A Verano 40"}));
        QCOMPARE(trips::restantes({viaje("Base", {a60})}, {}).front().porc, 40.0);
    }

    // Only the herds of the new trip, under its scenario, that it takes above 100 %.
    void excedidos_data()
    {
        QTest::addColumn<double>("guardado");
        QTest::addColumn<double>("enEspera");
        QTest::addColumn<double>("nuevo");
        QTest::addColumn<QString>("escenarioNuevo");
        QTest::addColumn<QStringList>("excedidos");
        QTest::newRow("exactly the whole") << 60.0 << 0.0 << 40.0 << "Base" << QStringList();
        // Doubles cannot hold these hundredths exactly, so a sum meant to be 100 must not be
        // reported for a tiny rounding difference, while the 100.01 below must be.
        QTest::newRow("thirds to the hundredth") << 33.33 << 33.33 << 33.34 << "Base" << QStringList();
        QTest::newRow("over two trips") << 100.0 << 0.0 << 49.5 << "Base" << QStringList{"A 149.5"};
        QTest::newRow("counting the waiting trips") << 60.0 << 30.0 << 20.0 << "Base" << QStringList{"A 110"};
        QTest::newRow("one trip alone") << 0.0 << 0.0 << 100.01 << "Base" << QStringList{"A 100.01"};
        // The 100 % saved belongs to Base, and under Verano the new trip takes only 49.5 %.
        QTest::newRow("another scenario") << 100.0 << 0.0 << 49.5 << "Verano" << QStringList();
    }
    void excedidos()
    {
        QFETCH(double, guardado);
        QFETCH(double, enEspera);
        QFETCH(double, nuevo);
        QFETCH(QString, escenarioNuevo);
        const auto viaje = [](const QString& escenario, QVector<DescargaViaje> descargas) {
            return Viaje{.escenario = escenario, .descargas = std::move(descargas)};
        };
        const auto a = [](double porc) { return DescargaViaje{.idRodeo = "1", .nombre = "A", .porc = porc}; };
        // B was planned whole long before: it is no excess of the new trip
        const DescargaViaje b{.idRodeo = "2", .nombre = "B", .porc = 150};
        QStringList s;
        // The result holds the remaining share, negative for an excess, so 100 - porc gives back
        // the total planned: 100 - (-49.5) = 149.5.
        for (const Restante& r : trips::excedidos({viaje("Base", {a(guardado), b})}, {viaje("Base", {a(enEspera)})},
                                                  viaje(escenarioNuevo, {a(nuevo)})))
            s << QStringLiteral("%1 %2").arg(r.nombre).arg(100 - r.porc);
        QTEST(s, "excedidos");
    }

    void laPreguntaNombraCadaRodeo()
    {
        // The question shows the total planned and not the remaining share: -49.5 becomes 149,50
        // %.
        const QString texto = trips::preguntaExcedidos({Restante{"1", "Novillos 1", "Base", -49.5}});
        QVERIFY2(texto.contains(QStringLiteral("Novillos 1 (escenario Base): 149,50 %")), qPrintable(texto));
        QVERIFY(texto.endsWith(QStringLiteral("¿Desea continuar de todos modos?")));
    }

    // Each row takes the complete editor and spoils one thing, so the reason can come from nowhere
    // else.
    void componer_data()
    {
        QTest::addColumn<EditorViaje>("editor");
        QTest::addColumn<QString>("motivo");
        EditorViaje sinReceta = editorCompleto();
        sinReceta.receta.reset();
        EditorViaje sobranteVacio = editorCompleto();
        sobranteVacio.sobrantes.front().porc.reset();
        EditorViaje sinMs = editorCompleto();
        sinMs.receta->msReal = 0;
        EditorViaje rodeoSinPorc = editorCompleto();
        rodeoSinPorc.rodeos.back().porc.reset();
        QTest::newRow("no ration") << sinReceta << kMensajeSinReceta;
        QTest::newRow("a leftover without its share") << sobranteVacio << kMensajeSobrantesSinPorcentaje;
        QTest::newRow("a ration without dry matter") << sinMs << kMensajeCalculo;
        QTest::newRow("a herd without a share") << rodeoSinPorc << kMensajeCalculo;
    }
    void componer()
    {
        QFETCH(EditorViaje, editor);
        const ViajeCompuesto c = componerViaje(editor);
        // A reason and a trip exclude each other: a refused editor gives no trip, and an accepted
        // one leaves motivo empty.
        QVERIFY(!c.viaje);
        QTEST(c.motivo, "motivo");
    }

    void componerUnViaje()
    {
        const ViajeCompuesto c = componerViaje(editorCompleto());
        QVERIFY(c.motivo.isEmpty());
        const Viaje& v = *c.viaje;
        // The id is 0 since the trip has not been saved, and the description is taken from the
        // name of the ration.
        QCOMPARE(v.id, 0);
        QCOMPARE(v.descripcion, QStringLiteral("Engorde"));
        QCOMPARE(v.idReceta, 9);
        QCOMPARE(v.idEscenario, 3);
        QCOMPARE(v.hora, QTime(7, 30));
        QCOMPARE(v.kg, 1600.0);
        QVERIFY(!v.libre);
        QCOMPARE(v.alimentos.size(), 3);
        QCOMPARE(v.alimentos[0].kgTc, 800.0);  // half of the weight as fed of the ration
        QCOMPARE(v.alimentos[0].kgMs, 320.0);
        QCOMPARE(v.descargas.size(), 2);
        // The unloads keep the order of the herds in the editor, each with its own kilograms, and
        // add up to the 1600 kg of the trip.
        QCOMPARE(v.descargas[0].kgTc, 1200.0);
        QCOMPARE(v.descargas[1].kgTc, 400.0);
        QCOMPARE(v.descargas[1].porc, 40.0);
        QCOMPARE(v.sobrantes.front().porc, 10.0);
        QCOMPARE(v.sobrantes.front().kgTc, 160.0);  // 800 kg of dry matter as a 50 % leftover, 10 %
        QCOMPARE(v.operarios.size(), 1);
    }

    // A trip waiting to be saved shares every line of its ration by weight, a line of a
    // fixed quantity per head too: the fixed quantity counts once the trip is saved and
    // listed with the heads of its herds.
    void unViajeEnEsperaReparteCadaLineaPorPeso()
    {
        EditorViaje editor = editorCompleto();
        editor.receta->lineas[2].fijo = true;
        const ViajeCompuesto c = componerViaje(editor);
        QVERIFY(c.viaje);
        QCOMPARE(c.viaje->kg, 1600.0);
        // 5 of the 20 kg of the ration are 25 %, so 400 of 1600 kg, with 400 x 0.9 = 360 of dry
        // matter.
        QCOMPARE(c.viaje->alimentos[2].porcCarga, 25.0);
        QCOMPARE(c.viaje->alimentos[2].kgTc, 400.0);  // not 150 heads x 5 kg
        QCOMPARE(c.viaje->alimentos[2].kgMs, 360.0);
        QCOMPARE(c.viaje->alimentos[0].kgTc, 800.0);
    }

    // A trip with no herd is a free one: planned without kilograms, its leftovers and
    // operators kept.
    void componerUnViajeLibre()
    {
        EditorViaje editor = editorCompleto();
        editor.rodeos.clear();
        const ViajeCompuesto c = componerViaje(editor);
        QVERIFY(c.motivo.isEmpty());
        QVERIFY(c.viaje);
        QVERIFY(c.viaje->libre);
        QCOMPARE(c.viaje->kg, 0.0);
        QVERIFY(c.viaje->descargas.isEmpty());
        // The feeds stay listed although the trip weighs nothing, so the ration of a free trip is
        // still known.
        QCOMPARE(c.viaje->alimentos.size(), 3);
        QCOMPARE(c.viaje->sobrantes.size(), 1);
        QCOMPARE(c.viaje->operarios.size(), 1);
    }
};

// Nothing here needs a screen, so the test runs on a plain QCoreApplication. The moc output is
// included below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestCargaViaje)
#include "tst_carga_viaje.moc"
