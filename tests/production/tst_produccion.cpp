/*
 * Checks how milkings are saved, modified, deleted and listed in a real database, and the
 * calculations behind the entry of quantities and the chart. The database tests run once per
 * engine: granja fills in activities and herds, ordene saves a milking through guardarOrdene, and
 * estado and lineas read the tables directly to see what was left. The remaining tests build their
 * structures by hand and need no database.
 */
#include <QTest>

#include "platform/db/Conexion.h"
#include "platform/db/Recordset.h"
#include "production/ListaProduccion.h"
#include "production/Produccion.h"
#include "production/ReglasProduccion.h"
#include "support/Granja.h"
#include "support/TestDatabase.h"

using namespace forrax;
using namespace forrax::production;

namespace {

const QDate kDia(2024, 3, 5);

// Activities "Tambo" (1) and "Guachera" (2); herds 7 and 8 of the first, 9 of the second.
void granja(db::Conexion& c)
{
    c.execute(QStringLiteral("INSERT INTO actividad (id, descripcion) VALUES (1, 'Tambo'), (2, 'Guachera')"));
    test::Granja g(c);
    g.rodeo({.id = QStringLiteral("7"), .descripcion = QStringLiteral("Punta"), .produceLeche = true});
    g.rodeo({.id = QStringLiteral("8"), .descripcion = QStringLiteral("Cola"), .produceLeche = true});
    g.rodeo({.id = QStringLiteral("9"), .descripcion = QStringLiteral("Terneras"), .actividad = 2, .produceLeche = true});
    // Herd 10 does not set produceLeche, so it must not appear among the herds to enter.
    g.rodeo({.id = QStringLiteral("10"), .descripcion = QStringLiteral("Secas")});
}

qint64 ordene(db::Conexion& c, QDate fecha, const QString& turno, const QVector<LineaOrdene>& lineas,
              const QString& usuario = QStringLiteral("Pérez, Juan"))
{
    return guardarOrdene(c, nuevoOrdene(fecha, usuario, turno, lineas));
}

// Joins the three columns of the cloud state into one text, so that a test compares them at once.
// "false AGREGAR -" means Actualizado false, Proceso AGREGAR and a null Id_Remoto; "gone" means
// the row no longer exists.
QString estado(db::Conexion& c, qint64 id)
{
    const db::Recordset rs =
        c.query(QStringLiteral("SELECT Actualizado, Proceso, Id_Remoto FROM Produccion_Lactea WHERE Id = ?"), {id});
    if (rs.empty())
        return QStringLiteral("gone");
    return QStringLiteral("%1 %2 %3")
        .arg(db::comoBool(rs[0]) ? QStringLiteral("true") : QStringLiteral("false"), rs[1].toString(),
             rs[2].isNull() ? QStringLiteral("-") : rs[2].toString());
}

int lineas(db::Conexion& c)
{
    // Counts the lines of all milkings together, so lines left behind by a modify or a delete show
    // up too.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Detalle_Produccion_Lactea")).toInt();
}

}  // namespace

class TstProduccion : public QObject {
    Q_OBJECT
private slots:
    void aSaveStoresTheLinesWithValuesOnly_data() { test::addEngineRows(); }
    void aSaveStoresTheLinesWithValuesOnly()
    {
        QFETCH(db::Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        granja(c);
        // Herd 8 has neither heads nor litres and gets no line. Herd 9 gets one, since an entered
        // 0 is a value: 2 lines, 80 + 0 heads and 1500 + 90 litres.
        const qint64 id = ordene(c, kDia, QStringLiteral("Mañana"),
                                 {{QStringLiteral("7"), 80, 1500}, {QStringLiteral("8"), {}, {}}, {QStringLiteral("9"), 0, 90}});
        const Ordene o = *leerOrdene(c, id);
        QCOMPARE(o.fecha, kDia);
        QCOMPARE(o.totalCabezas, 80);
        QCOMPARE(o.totalLitros, 1590);
        QCOMPARE(o.lineas.size(), 2);
        QCOMPARE(estado(c, id), QStringLiteral("false AGREGAR -"));
        // A modify replaces the lines.
        Ordene cambio = o;
        // cambio keeps the id of o, which makes guardarOrdene modify that milking instead of
        // adding one.
        cambio.lineas = {{QStringLiteral("8"), 40, 700}};
        guardarOrdene(c, cambio);
        QCOMPARE(leerOrdene(c, id)->lineas.size(), 1);
        QCOMPARE(leerOrdene(c, id)->lineas.first().rodeo, QStringLiteral("8"));
        QCOMPARE(lineas(c), 1);
        QVERIFY(!leerOrdene(c, id + 100));
    }

    void aModifyMovesTheCloudStateAsItMust_data()
    {
        QTest::addColumn<db::Engine>("engine");
        QTest::addColumn<bool>("actualizado");
        QTest::addColumn<QString>("proceso");
        QTest::addColumn<QString>("queda");
        // A modify leaves Actualizado false and the remote id at 57. Proceso becomes MODIFICAR,
        // except for a row still waiting to be added (AGREGAR with Actualizado false) or deleted
        // (ELIMINAR), which keeps its own.
        for (db::Engine e : test::enginesUnderTest()) {
            const QByteArray m = test::engineName(e).toUtf8();
            QTest::addRow("%s never sent", m.data()) << e << false << "AGREGAR" << "false AGREGAR 57";
            QTest::addRow("%s uploaded", m.data()) << e << true << "AGREGAR" << "false MODIFICAR 57";
            QTest::addRow("%s downloaded", m.data()) << e << true << "DESCARGADO" << "false MODIFICAR 57";
            QTest::addRow("%s changed", m.data()) << e << false << "MODIFICAR" << "false MODIFICAR 57";
            QTest::addRow("%s changed, clean", m.data()) << e << true << "MODIFICAR" << "false MODIFICAR 57";
            QTest::addRow("%s to delete", m.data()) << e << false << "ELIMINAR" << "false ELIMINAR 57";
        }
    }
    void aModifyMovesTheCloudStateAsItMust()
    {
        QFETCH(db::Engine, engine);
        QFETCH(bool, actualizado);
        QFETCH(QString, proceso);
        QFETCH(QString, queda);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        granja(c);
        const qint64 id = ordene(c, kDia, QStringLiteral("Mañana"), {{QStringLiteral("7"), 80, 1500}});
        // No WHERE is needed, as the table holds only this milking. The state is set after the
        // first save, because saving a new milking writes these columns itself.
        c.execute(QStringLiteral("UPDATE Produccion_Lactea SET Actualizado = ?, Proceso = ?, Id_Remoto = 57"),
                  {actualizado, proceso});
        Ordene o = *leerOrdene(c, id);
        o.turno = QStringLiteral("Tarde");
        guardarOrdene(c, o);
        QCOMPARE(estado(c, id), queda);
        QCOMPARE(leerOrdene(c, id)->turno, QStringLiteral("Tarde"));
    }

    void aDeleteMarksOrRemovesAllOrNothing_data() { test::addEngineRows(); }
    void aDeleteMarksOrRemovesAllOrNothing()
    {
        QFETCH(db::Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        granja(c);
        const qint64 a = ordene(c, kDia, QStringLiteral("Mañana"), {{QStringLiteral("7"), 80, 1500}});
        const qint64 b = ordene(c, kDia, QStringLiteral("Tarde"), {{QStringLiteral("7"), 80, 1400}});
        // With true the milking is only marked, and its row and lines stay; with false both are
        // removed.
        eliminarOrdenes(c, {a}, true);
        QCOMPARE(estado(c, a), QStringLiteral("false ELIMINAR -"));
        QCOMPARE(lineas(c), 2);
        // A failure met half-way deletes none, lines included.
        test::fallarAl(c, QStringLiteral("DELETE"), QStringLiteral("Produccion_Lactea"));
        QVERIFY_THROWS_EXCEPTION(AppError, eliminarOrdenes(c, {a, b}, false));
        QCOMPARE(lineas(c), 2);
        c.execute(QStringLiteral("DROP TRIGGER falla_Produccion_Lactea"));
        eliminarOrdenes(c, {a, b}, false);
        QCOMPARE(estado(c, a), QStringLiteral("gone"));
        QCOMPARE(lineas(c), 0);
    }

    void theListGoesByDayActivityHerdAndMilking_data() { test::addEngineRows(); }
    void theListGoesByDayActivityHerdAndMilking()
    {
        QFETCH(db::Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        granja(c);
        // Two shifts of herd 7 on the 5th; herd 8's line written as 008.
        const qint64 manana = ordene(c, kDia, QStringLiteral("Mañana"),
                                     {{QStringLiteral("7"), 80, 1500}, {QStringLiteral("008"), 40, 700}});
        ordene(c, kDia, QStringLiteral("Tarde"), {{QStringLiteral("7"), 81, 1400}}, QStringLiteral("Gómez, Ana"));
        ordene(c, kDia.addDays(1), QStringLiteral("Mañana"), {{QStringLiteral("9"), 30, 0}});
        ordene(c, kDia.addDays(40), QStringLiteral("Mañana"), {{QStringLiteral("9"), 30, 0}});
        // Both ends of the range count, so the 5th and the 6th are listed and the milking 40 days
        // later is not.
        FiltroOrdenes f{.desde = kDia, .hasta = kDia.addDays(1)};
        ListaOrdenes l = listaOrdenes(c, f);
        QCOMPARE(l.dias.size(), 2);
        const DiaActividad& d = l.dias.first();
        QCOMPARE(d.actividad, QStringLiteral("Tambo"));
        QCOMPARE(d.rodeos.size(), 2);
        QCOMPARE(d.rodeos[0].descripcion, QStringLiteral("Punta"));
        // Heads are averaged over the herd's milkings of the day, (80 + 81) / 2 = 80.5, while
        // litres are added, 1500 + 1400 = 2900.
        QCOMPARE(d.rodeos[0].cabezasMedias, 80.5);
        QCOMPARE(d.rodeos[0].cabezas, 80);  // halves to the even number
        QCOMPARE(d.rodeos[0].litros, 2900.0);
        QCOMPARE(d.rodeos[0].ordenes.size(), 2);
        QCOMPARE(d.rodeos[0].ordenes[0].id, manana);
        QCOMPARE(d.rodeos[1].descripcion, QStringLiteral("Cola"));
        QCOMPARE(d.cabezas, 120);  // 80.5 + 40 = 120.5, to the even 120
        QCOMPARE(d.litros, 3600.0);
        // Heads over the two days of the range: (80.5 + 40 + 30) / 2.
        QCOMPARE(l.pie.cabezas, 75.25);
        QCOMPARE(l.pie.litros, 3600.0);
        // Litres per head divide by the heads of both days together, 80.5 + 40 + 30 = 150.5, and
        // not by the 75.25 of the footer.
        QCOMPARE(l.pie.promedio, 3600 / 150.5);

        // Each filter is taken off before the next is set, so every count shows one filter alone.
        // "Todas" stands for no activity filter, and without dates the milking 40 days later comes
        // in as the third day.
        f.turno = QStringLiteral("Tarde");
        QCOMPARE(listaOrdenes(c, f).dias.size(), 1);
        f.turno.reset();
        f.usuario = QStringLiteral("Gómez, Ana");
        QCOMPARE(listaOrdenes(c, f).dias.first().rodeos.size(), 1);
        f.usuario.reset();
        f.actividad = QStringLiteral("Guachera");
        QCOMPARE(listaOrdenes(c, f).dias.size(), 1);
        f.actividad = QStringLiteral("Todas");
        QCOMPARE(listaOrdenes(c, f).dias.size(), 2);
        f.porFechas = false;
        QCOMPARE(listaOrdenes(c, f).dias.size(), 3);
        // A range of no days lists its milkings and counts no heads a day, rather than failing.
        f = {.desde = kDia, .hasta = kDia.addDays(-1)};
        QCOMPARE(listaOrdenes(c, f).pie.cabezas, 0.0);
    }

    // A line whose heads were never entered is left out of its herd's daily average of
    // heads, as an average of the stored heads leaves it; its litres still count.
    void aLineWithoutHeadsIsLeftOutOfTheAverage_data() { test::addEngineRows(); }
    void aLineWithoutHeadsIsLeftOutOfTheAverage()
    {
        QFETCH(db::Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        granja(c);
        ordene(c, kDia, QStringLiteral("Mañana"), {{QStringLiteral("7"), 80, 1500}});
        // nullopt is not 0: a 0 here would pull the day's average down to (80 + 0) / 2 = 40.
        ordene(c, kDia, QStringLiteral("Tarde"), {{QStringLiteral("7"), std::nullopt, 1400}});
        ordene(c, kDia.addDays(1), QStringLiteral("Mañana"), {{QStringLiteral("7"), std::nullopt, 1300}});
        const ListaOrdenes l = listaOrdenes(c, {.desde = kDia, .hasta = kDia.addDays(1)});
        QCOMPARE(l.dias.size(), 2);
        QCOMPARE(l.dias[0].rodeos[0].cabezasMedias, 80.0);
        QCOMPARE(l.dias[0].rodeos[0].cabezas, 80);
        QCOMPARE(l.dias[0].rodeos[0].litros, 2900.0);
        QCOMPARE(l.dias[0].rodeos[0].ordenes.size(), 2);
        // A day with no heads at all has none to average.
        QCOMPARE(l.dias[1].rodeos[0].cabezasMedias, 0.0);
        // The day without heads still counts as a day of the range: 80 / 2 = 40.
        QCOMPARE(l.pie.cabezas, 40.0);
    }

    // A milking stored with a time of day joins the rows of its day.
    void aMilkingWithATimeOfDayJoinsItsDay_data() { test::addEngineRows(); }
    void aMilkingWithATimeOfDayJoinsItsDay()
    {
        QFETCH(db::Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        granja(c);
        ordene(c, kDia, QStringLiteral("Mañana"), {{QStringLiteral("7"), 80, 1500}, {QStringLiteral("9"), 30, 90}});
        const qint64 tarde = ordene(c, kDia, QStringLiteral("Tarde"), {{QStringLiteral("9"), 30, 80}});
        // The range ends on kDia itself, so comparing 18:00 with the start of that day would drop
        // this milking. The time is written straight to the table because ordene takes only a
        // date.
        c.execute(QStringLiteral("UPDATE Produccion_Lactea SET Fecha = ? WHERE Id = ?"), {QDateTime(kDia, QTime(18, 0)), tarde});
        const ListaOrdenes l = listaOrdenes(c, {.desde = kDia, .hasta = kDia});
        QCOMPARE(l.dias.size(), 2);
        // Herds 7 and 9 make two in all; if the time split the day, herd 9 would be counted twice.
        QCOMPARE(l.dias[0].rodeos.size() + l.dias[1].rodeos.size(), 2);
        for (const DiaActividad& d : l.dias)
            if (d.actividad == QLatin1String("Guachera"))
                QCOMPARE(d.rodeos.first().ordenes.size(), 2);
    }

    void anActivitysHeadsRoundAfterEveryHerd()
    {
        const auto rodeo = [](double medias) { return RodeoDelDia{.cabezasMedias = medias}; };
        const QVector<RodeoDelDia> rodeos{rodeo(10.5), rodeo(10.5), rodeo(11.5)};
        // The sum is 10.5 + 10.5 + 11.5 = 32.5, which goes to the even 32. Rounding each half up
        // first would give 11 + 11 + 12 = 34.
        QCOMPARE(cabezasDelDia(rodeos), 32);
        // The footer's heads a day are not rounded before they show.
        const QVector<DiaActividad> dias{{.rodeos = rodeos}};
        // cabezas is left unset in dias, so the footer has to add the herds' averages: 32.5 / 2 =
        // 16.25, where the rounded 32 would give 16.
        QCOMPARE(pieLista(dias, 2).cabezas, 16.25);
        QCOMPARE(pieLista(dias, 0).cabezas, 0.0);
    }

    // As the herd list orders them, by the number of their id, never as texts ("11" before "7").
    void theHerdsToEnterComeInTheHerdListsOrder_data() { test::addEngineRows(); }
    void theHerdsToEnterComeInTheHerdListsOrder()
    {
        QFETCH(db::Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        granja(c);
        test::Granja g(c);
        g.rodeo({.id = QStringLiteral("11"), .produceLeche = true});
        g.rodeo({.id = QStringLiteral("12"), .produceLeche = true});
        const auto ids = [](const QVector<RodeoOrdene>& rodeos) {
            QStringList l;
            for (const RodeoOrdene& r : rodeos)
                l << r.id;
            return l;
        };
        // Activity 0 takes in all activities. Herd 9 drops out of the second list because it
        // belongs to activity 2.
        QCOMPARE(ids(rodeosParaOrdene(c, 0)), (QStringList{"7", "8", "9", "11", "12"}));
        QCOMPARE(ids(rodeosParaOrdene(c, 1)), (QStringList{"7", "8", "11", "12"}));
    }

    void aTypedNumberIsAWholeNumber_data()
    {
        QTest::addColumn<CeldaOrdene>("celda");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("valor");
        QTest::addColumn<LecturaCantidad>("lectura");
        const auto litros = CeldaOrdene::Litros;
        const auto cabezas = CeldaOrdene::Cabezas;
        // Point and comma both mark decimals. Litres with a fraction are rounded and reported as
        // Redondeada, while heads are refused with 0 unless the fraction is zero, as in 12.0.
        // Halves go up here, 3150,5 to 3151, unlike the list, where they go to the even number.
        QTest::newRow("digits") << litros << "1500" << qint64(1500) << LecturaCantidad::Aceptada;
        QTest::newRow("heads digits") << cabezas << "80" << qint64(80) << LecturaCantidad::Aceptada;
        QTest::newRow("point") << litros << "12.6" << qint64(13) << LecturaCantidad::Redondeada;
        QTest::newRow("comma") << litros << "12,4" << qint64(12) << LecturaCantidad::Redondeada;
        QTest::newRow("half") << litros << "3150,5" << qint64(3151) << LecturaCantidad::Redondeada;
        QTest::newRow("heads comma") << cabezas << "3150,5" << qint64(0) << LecturaCantidad::Rechazada;
        QTest::newRow("heads point") << cabezas << "12.6" << qint64(0) << LecturaCantidad::Rechazada;
        QTest::newRow("heads point zero") << cabezas << "12.0" << qint64(12) << LecturaCantidad::Aceptada;
        // Text that is no number, an empty cell and a number too large for qint64 all give an
        // accepted 0.
        QTest::newRow("not a number") << litros << "abc" << qint64(0) << LecturaCantidad::Aceptada;
        QTest::newRow("empty") << cabezas << "" << qint64(0) << LecturaCantidad::Aceptada;
        QTest::newRow("zero point") << litros << "0.125" << qint64(0) << LecturaCantidad::Redondeada;
        QTest::newRow("huge") << litros << "1e300" << qint64(0) << LecturaCantidad::Aceptada;
    }
    void aTypedNumberIsAWholeNumber()
    {
        QFETCH(CeldaOrdene, celda);
        QFETCH(QString, texto);
        QFETCH(qint64, valor);
        QFETCH(LecturaCantidad, lectura);
        const CantidadOrdene leida = cantidadTecleada(celda, texto);
        QCOMPARE(leida.valor, valor);
        QCOMPARE(leida.lectura, lectura);
    }

    void aValueTypedFillsTheOtherCellWithZero()
    {
        // conValor returns a changed copy. The first value typed turns the other, empty cell into
        // 0, but a cell already filled keeps its value: the 900 litres stay when 30 heads follow.
        RodeoOrdene r = conValor({}, CeldaOrdene::Litros, 900);
        QCOMPARE(r.litros, 900);
        QCOMPARE(r.cabezas, 0);
        r = conValor(r, CeldaOrdene::Cabezas, 30);
        QCOMPARE(r.litros, 900);
        const TotalesOrdene t = totalesOrdene({r, conValor({}, CeldaOrdene::Litros, 100)});
        QCOMPARE(t.cabezas, 30);
        QCOMPARE(t.litros, 1000);
        // (900 + 100) litres over (30 + 0) heads is about 33.3; with no heads at all the average
        // is 0 and nothing is divided.
        QCOMPARE(t.promedio, 1000 / 30.0);
        QCOMPARE(totalesOrdene({conValor({}, CeldaOrdene::Litros, 100)}).promedio, 0.0);
        QCOMPARE(faltaParaGuardar(QString(), {r}), QStringLiteral("El campo Turno no puede estar en blanco"));
        // A Turno of a single blank passes, while an empty one does not. With a shift given, a
        // herd without values is still not enough to save.
        QVERIFY(faltaParaGuardar(QStringLiteral(" "), {r}) == std::nullopt);
        QVERIFY(faltaParaGuardar(QStringLiteral("Mañana"), {RodeoOrdene{}}).has_value());
    }

    void theChartHasADayPerLabelAndZeroOnDaysWithout()
    {
        const auto dia = [](int d, const char* actividad, double litros) {
            return DiaActividad{.fecha = QDate(2024, 3, d), .actividad = QLatin1String(actividad), .cabezas = 10,
                                .litros = litros};
        };
        const GraficoProduccion g =
            graficoProduccion({dia(1, "Tambo", 200), dia(2, "Guachera", 50), dia(3, "Tambo", 210), dia(5, "Guachera", 40)});
        QCOMPARE(g.desde, QDate(2024, 3, 1));
        QCOMPARE(g.hasta, QDate(2024, 3, 5));
        QCOMPARE(g.series.size(), 2);
        QCOMPARE(g.series[0].actividad, QStringLiteral("Tambo"));
        using V = QVector<std::optional<double>>;
        // Values are litres over heads, 200 / 10 = 20, with a slot for each day from the 1st to
        // the 5th, even the 4th, which has no data. Up to an activity's last day a gap shows 0;
        // after it the slots are empty, so Tambo ends on the 3rd.
        QCOMPARE(g.series[0].valores, (V{20.0, 0.0, 21.0, std::nullopt, std::nullopt}));
        QCOMPARE(g.series[1].valores, (V{0.0, 5.0, 0.0, 0.0, 4.0}));
        QVERIFY(graficoProduccion({}).series.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstProduccion)
#include "tst_produccion.moc"
