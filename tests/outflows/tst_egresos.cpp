/*
 * Follows feed outflows from the figures typed to the tables and back: a ration and the herds'
 * kilograms are made into a block, blocks are saved in one call, and the tests read the trips,
 * templates, snapshot and stock that result. Manual blocks become desktop trips with negative ids;
 * automatic ones become templates, which are booked as such trips day by day. Prueba gives a test
 * its farm and the helpers to build blocks and query tables. The save's moment is fixed one day
 * after the blocks' date, so a mix-up of the two days shows in the results.
 */
#include <optional>

#include <QDateTime>
#include <QTest>

#include "core/Empresa.h"
#include "core/Formato.h"
#include "exchange/ImportacionAutomatica.h"
#include "exchange/ViajesAutomaticos.h"
#include "feeds/Comprobar_Stock.h"
#include "outflows/Egresos.h"
#include "outflows/ReglasEgresos.h"
#include "platform/base/AppError.h"
#include "stock/ProyeccionStock.h"
#include "support/DatosStock.h"
#include "support/Errores.h"
#include "support/Granja.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

using namespace forrax;
using namespace forrax::outflows;
using forrax::db::Engine;

namespace {

// The blocks are dated 9 March at 07:15, so neither the day nor the hour of the save can pass for
// theirs.
const QDateTime kAhora(QDate(2026, 3, 10), QTime(9, 30));

// A farm with a ration of three feeds (6, 3 and 1 kg as fed per head) and two herds.
struct Prueba {
    test::ScriptedDialogs dialogs;
    // Members are built in the order they are declared: the connection c is taken from base, and
    // granja works on c, so these three must stay in this order.
    test::TestDatabase base;
    db::Conexion& c;
    test::Granja granja;
    qint64 maiz = 0, soja = 0, heno = 0, racion = 0;
    explicit Prueba(Engine engine)
        : base(engine)
        , c(base.conEsquema())
        , granja(c)
    {
        maiz = granja.alimento({.descripcion = QStringLiteral("Maiz"), .ms = 0.88});
        soja = granja.alimento({.descripcion = QStringLiteral("Soja"), .ms = 0.9});
        heno = granja.alimento({.descripcion = QStringLiteral("Heno"), .ms = 0.5});
        // The dry kilograms follow from those as fed and each feed's dry matter: 6 × 0.88 = 5.28,
        // 3 × 0.9 = 2.7 and 1 × 0.5 = 0.5.
        racion = granja.racion({.descripcion = QStringLiteral("Engorde"),
                                .lineas = {{maiz, 5.28, 0, 6}, {soja, 2.7, 0, 3}, {heno, 0.5, 0, 1}},
                                .calculaKgTc = false});
        granja.rodeo({.id = QStringLiteral("3"), .descripcion = QStringLiteral("Novillos"), .cabezas = 100,
                      .categoria = 2, .actividad = 4, .corral = 7, .prioridad = 5});
        granja.rodeo({.id = QStringLiteral("5"), .descripcion = QStringLiteral("Vaquillonas"), .cabezas = 40});
    }
    // Reads the ration back through the outflows' own reader, so the blocks are made from what
    // production code loads. Failures are collected but not checked; if the ration is not found,
    // an empty one comes back.
    RecetaEgreso receta()
    {
        QVector<AppError> fallas;
        for (const RecetaEgreso& r : leerRecetasEgreso(c, fallas))
            if (r.receta.id == racion)
                return r;
        return {};
    }
    // 8 kg per head to herd 3 (800 kg) and 5 kg per head to herd 5 (200 kg).
    BloqueEgreso bloque(bool automatico)
    {
        const RecetaEgreso r = receta();
        // This c hides the connection of the same name for the rest of the method. The result is
        // dereferenced without a check, which holds because both herds have kilograms and the
        // ration weighs something.
        const Composicion c = componerBloque(
            &r,
            {RodeoBloque{.idRodeo = QStringLiteral("3"), .nombre = QStringLiteral("Novillos"), .cabezas = 100, .kgCab = 8,
                         .kgTotal = 800, .orden = 5, .categoria = 2, .actividad = 4, .corral = 7},
             RodeoBloque{.idRodeo = QStringLiteral("5"), .nombre = QStringLiteral("Vaquillonas"), .cabezas = 40, .kgCab = 5,
                         .kgTotal = 200}},
            QDate(2026, 3, 9), QTime(7, 15), automatico);
        return *c.bloque;
    }
    // Turns each cell into a number, so that whole and decimal columns compare alike on the
    // engines; expected rows are therefore written as doubles. A null stays an empty QVariant and
    // does not pass for 0. Text and dates have to be read with scalar or query instead.
    QVector<QVariantList> filas(const QString& sql, const QVariantList& params = {})
    {
        const db::Recordset rs = c.query(sql, params);
        QVector<QVariantList> filas;
        for (int i = 0; i < rs.RecordCount(); ++i) {
            QVariantList f;
            for (int j = 0; j < rs.fieldCount(); ++j)
                f << (rs.at(i, j).isNull() ? QVariant() : QVariant(db::comoNumero(rs.at(i, j))));
            filas << f;
        }
        return filas;
    }
    // A placeholder cannot stand for a table name, so the name is put into the statement itself;
    // the callers pass literals.
    int contar(const QString& tabla) { return c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).toInt(); }
    // The farm starts without any receipt of feed, so unless a test adds one the result is minus
    // what the trips loaded.
    double stock(qint64 alimento)
    {
        return feeds::Comprobar_Stock(c, feeds::ModoStock::Alimento, alimento, false).stock_resultado;
    }
};

}  // namespace

class TestEgresos : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this once before the first test, so that typed text such as "1.440,0" is read
    // with Argentine separators whatever the machine's own locale.
    void initTestCase() { core::fijarLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    // Each feed loads its share of the ration's weight as fed of the herds' kilograms.
    void unBloqueRepartePorLaRacion_data()
    {
        QTest::addColumn<double>("kgNovillos");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QVector<double>>("kgtc");
        QTest::newRow("1000 kg") << 800.0 << QString() << QVector<double>{600, 300, 100};
        // Herd 5's 200 kg are what is left to share: 120, 60 and 20.
        QTest::newRow("a herd without kilograms is left out") << 0.0 << QString() << QVector<double>{120, 60, 20};
        QTest::newRow("no kilograms at all") << -1.0 << kMensajeSinRodeo << QVector<double>{};
    }
    void unBloqueRepartePorLaRacion()
    {
        QFETCH(double, kgNovillos);
        QFETCH(QString, motivo);
        QFETCH(QVector<double>, kgtc);
        Prueba g(Engine::Sqlite);
        const RecetaEgreso r = g.receta();
        // The -1 row is raised to 0 here and gets no second herd below, so its block has one herd
        // and no kilograms to share.
        QVector<RodeoBloque> rodeos{RodeoBloque{.idRodeo = QStringLiteral("3"), .cabezas = 100, .kgTotal = std::max(0.0, kgNovillos)}};
        if (kgNovillos >= 0)
            rodeos << RodeoBloque{.idRodeo = QStringLiteral("5"), .cabezas = 40, .kgTotal = 200};
        const Composicion c = componerBloque(&r, rodeos, QDate(2026, 3, 9), QTime(7, 0), false);
        QCOMPARE(c.motivo, motivo);
        // Either there is a block or there is a reason for not having one, not both.
        QCOMPARE(c.bloque.has_value(), motivo.isEmpty());
        if (!c.bloque)
            return;
        // At 0 kg herd 3 was passed in, but the block does not keep it.
        QCOMPARE(c.bloque->rodeos.size(), kgNovillos > 0 ? 2 : 1);
        QCOMPARE(c.bloque->msReceta.value_or(0), 84.8);  // (5.28 + 2.7 + 0.5) kg of dry matter in 10 kg as fed
        QVector<double> kg, porc;
        for (const trips::AlimentoViaje& a : c.bloque->alimentos) {
            kg << a.kgTc;
            porc << a.porcCarga;
        }
        QCOMPARE(kg, kgtc);
        // The shares come from the ration, 6, 3 and 1 of 10 kg, and stay the same whether 1000 or
        // 200 kg are loaded.
        QCOMPARE(porc, (QVector<double>{60, 30, 10}));
    }

    void unBloqueSinRecetaOConRecetaQueNoPesa()
    {
        Prueba g(Engine::Sqlite);
        const QVector<RodeoBloque> rodeos{RodeoBloque{.idRodeo = QStringLiteral("3"), .cabezas = 100, .kgTotal = 100}};
        // A missing ration is answered with a reason, while one whose lines weigh nothing raises
        // an error, as the rest of this test checks.
        QCOMPARE(componerBloque(nullptr, rodeos, {}, {}, false).motivo, kMensajeSinReceta);
        RecetaEgreso vacia = g.receta();
        // With zero kilograms as fed in each line the ration's total is 0, and a feed's share of
        // it cannot be worked out. The lines themselves stay; a ration with no lines at all still
        // gives a block, as unaRacionSinMateriaSecaNoGuardaCero shows.
        for (rations::FilaIngrediente& l : vacia.receta.lineas)
            l.kgTc = 0;
        try {
            componerBloque(&vacia, rodeos, {}, {}, false);
            QFAIL("a ration that weighs nothing was shared out");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), AppError::kDivisionByZero);
            QCOMPARE(e.description(), QStringLiteral("División por cero"));
        }
    }

    void kilosPorCabezaYTotal_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<bool>("porCabeza");
        QTest::addColumn<qint64>("cabezas");
        QTest::addColumn<QVariantList>("esperado");  // kg per head, kg; empty: not a number
        QTest::newRow("point") << "2.5" << true << qint64(120) << QVariantList{2.5, 300.0};
        QTest::newRow("comma") << "2,5" << true << qint64(120) << QVariantList{2.5, 300.0};
        // 40000 is above 32767, the most a 16-bit integer holds.
        QTest::newRow("more heads than a small integer holds") << "1" << true << qint64(40000) << QVariantList{1.0, 40000.0};
        // The kilograms per head keep two decimals and the total none: 2.333 gives 2.33, and 7
        // heads give 16.33, kept as 16.
        QTest::newRow("whole kilograms") << "2,333" << true << qint64(7) << QVariantList{2.33, 16.0};
        QTest::newRow("a point is the decimal mark") << "1.500" << true << qint64(10) << QVariantList{1.5, 15.0};
        QTest::newRow("not a number") << "dos" << true << qint64(10) << QVariantList{};
        QTest::newRow("total") << "35" << false << qint64(14) << QVariantList{2.5, 35.0};
        // The comma is the decimal mark here, so the point groups thousands: 1440 kg over 144
        // heads is 10 each.
        QTest::newRow("total grouped") << "1.440,0" << false << qint64(144) << QVariantList{10.0, 1440.0};
        // Without a comma the same point is the decimal mark: 1.44 kg, kept as 1, and 0.01 per
        // head.
        QTest::newRow("total with a point") << "1.440" << false << qint64(144) << QVariantList{0.01, 1.0};
    }
    void kilosPorCabezaYTotal()
    {
        QFETCH(QString, tecleado);
        QFETCH(bool, porCabeza);
        QFETCH(qint64, cabezas);
        QFETCH(QVariantList, esperado);
        // The functions are named with their namespace because the local flag porCabeza hides the
        // one of the same name.
        const std::optional<KgRodeo> kg =
            porCabeza ? outflows::porCabeza(tecleado, cabezas) : outflows::porTotal(tecleado, cabezas);
        QCOMPARE(kg.has_value(), !esperado.isEmpty());
        if (kg)
            QCOMPARE((QVariantList{kg->kgCab, kg->kgTotal}), esperado);
    }

    void unRodeoSinCabezasNoDaKilosPorCabeza()
    {
        // Working out a typed total for no heads raises error 11, whereas kgCabDeDescarga answers
        // the same case with no value.
        QCOMPARE(test::errorNumber([] { porTotal(QStringLiteral("30"), 0); }), 11);
        QCOMPARE(kgCabDeDescarga(30, 12), std::optional<double>(2.5));
        QCOMPARE(kgCabDeDescarga(30, 0), std::nullopt);
    }

    // With trips -3 and -7 made on the desktop, the next two take -8 and -9; the first ever takes -1.
    void losManualesSonViajesDeEscritorio_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("conAnteriores");
        QTest::addColumn<QVector<qint64>>("ids");
        for (const Engine e : test::enginesUnderTest()) {
            QTest::addRow("%s first", qPrintable(test::engineName(e))) << e << false << QVector<qint64>{-1, -2};
            QTest::addRow("%s after others", qPrintable(test::engineName(e))) << e << true << QVector<qint64>{-8, -9};
        }
    }
    void losManualesSonViajesDeEscritorio()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, conAnteriores);
        QFETCH(QVector<qint64>, ids);
        Prueba g(engine);
        if (conAnteriores) {
            g.granja.lecturaViaje({.id = -3, .racion = g.racion});
            g.granja.lecturaViaje({.id = -7, .racion = g.racion});
            // A positive id must not count: the next one is taken below the lowest, -7, and so is
            // -8.
            g.granja.lecturaViaje({.id = 12, .racion = g.racion});
        }
        // No template is replaced, hence nullopt, and with no automatic block in the list the last
        // template's id comes back as 0.
        const ResultadoEgresos r = grabarEgresos(g.c, {g.bloque(false), g.bloque(false)}, std::nullopt, kAhora);
        QCOMPARE(r.ultimoAutomatico, 0);

        for (int i = 0; i < 2; ++i) {
            // The heads are 100 + 40. id_prg is the block's place in the save, from 1, and id_pres
            // points to the snapshot that both trips share. Suggested, real and prescribed
            // kilograms are equal, since an outflow is recorded as already done.
            QCOMPARE(g.filas(QStringLiteral("SELECT turno, id_receta, cab_tot, kg_tot_sug, kg_tot_real, id_prg, id_pres, "
                                            "Kg_Tot_Pres FROM lectura_viajes WHERE id = ?"),
                             {ids[i]}),
                     (QVector<QVariantList>{{0.0, double(g.racion), 140.0, 1000.0, 1000.0, double(i + 1),
                                             double(r.idPrescripcion), 1000.0}}));
            QCOMPARE(g.c.scalar(QStringLiteral("SELECT des_receta FROM lectura_viajes WHERE id = ?"), {ids[i]}).toString(),
                     QStringLiteral("Engorde"));
            // The trip keeps the block's date, 9 March, and not the day of the save.
            QCOMPARE(db::comoFecha(g.c.scalar(QStringLiteral("SELECT fecha FROM lectura_viajes WHERE id = ?"), {ids[i]})),
                     QDate(2026, 3, 9));
            // The column reservado holds the feed's share of the load, in percent.
            QCOMPARE(g.filas(QStringLiteral("SELECT id_alim, reservado, kg_sug, kg_real, Kg_Prescriptos FROM lectura_carga "
                                            "WHERE id_viaje = ? ORDER BY id_mod"),
                             {ids[i]}),
                     (QVector<QVariantList>{{double(g.maiz), 60.0, 600.0, 600.0, 600.0},
                                            {double(g.soja), 30.0, 300.0, 300.0, 300.0},
                                            {double(g.heno), 10.0, 100.0, 100.0, 100.0}}));
            // Herd 5's block gave no category, activity or pen, and these are stored as 0, not as
            // null, which filas would tell apart.
            QCOMPARE(g.filas(QStringLiteral("SELECT id_rodeo, cabezas, categoria, actividad, corral, kg_sug, kg_real, "
                                            "Kg_Prescriptos, operario FROM lectura_descarga WHERE id_viaje = ? ORDER BY id_mod"),
                             {ids[i]}),
                     (QVector<QVariantList>{{3.0, 100.0, 2.0, 4.0, 7.0, 800.0, 800.0, 800.0, 0.0},
                                            {5.0, 40.0, 0.0, 0.0, 0.0, 200.0, 200.0, 200.0, 0.0}}));
            QCOMPARE(db::comoHora(g.c.scalar(QStringLiteral("SELECT hora FROM lectura_carga WHERE id_viaje = ?"), {ids[i]})),
                     QTime(7, 15));
        }
        // What the two trips loaded left the stock.
        QCOMPARE(g.stock(g.maiz), -1200.0);
        QCOMPARE(g.stock(g.heno), -200.0);
        // Manual blocks leave no template behind to be booked again on later days.
        QCOMPARE(g.contar(QStringLiteral("Viajes_Automaticos")), 0);
    }

    void losAutomatizadosSonPlantillas_data() { test::addEngineRows(); }
    void losAutomatizadosSonPlantillas()
    {
        QFETCH(Engine, engine);
        Prueba g(engine);
        // One block of each kind in a single save, so that the manual trip and the template share
        // a snapshot but go to different tables.
        const ResultadoEgresos r = grabarEgresos(g.c, {g.bloque(false), g.bloque(true)}, std::nullopt, kAhora);
        const qint64 id = r.ultimoAutomatico;
        // Templates have positive ids of their own, while the trips booked from them take negative
        // ones.
        QVERIFY(id > 0);
        QCOMPARE(g.contar(QStringLiteral("lectura_viajes")), 2);  // the manual trip and the template's day
        // id_prg is 2 because the template was the second block of the save.
        QCOMPARE(g.filas(QStringLiteral("SELECT turno, id_receta, cab_tot, kg_tot_sug, kg_tot_real, id_prg, id_pres, "
                                        "Kg_Tot_Pres FROM Viajes_Automaticos WHERE Id = ?"),
                         {id}),
                 (QVector<QVariantList>{{0.0, double(g.racion), 140.0, 1000.0, 1000.0, 2.0, double(r.idPrescripcion), 1000.0}}));
        const std::optional<ViajeAutomatico> v = leerViajeAutomatico(g.c, id);
        QVERIFY(v);
        // The template keeps the block's date even though that day, before the save's, is not
        // booked.
        QCOMPARE(v->fecha, QDate(2026, 3, 9));
        QCOMPARE(v->actualizado, QDate(2026, 3, 10));  // booked at once for the save's day
        QCOMPARE(g.filas(QStringLiteral("SELECT id_alim, reservado, kg_sug, kg_real, Kg_Prescriptos FROM Cargas_Automaticos "
                                        "WHERE id_viaje = ? ORDER BY id_mod"),
                         {id}),
                 (QVector<QVariantList>{{double(g.maiz), 60.0, 600.0, 600.0, 600.0},
                                        {double(g.soja), 30.0, 300.0, 300.0, 300.0},
                                        {double(g.heno), 10.0, 100.0, 100.0, 100.0}}));
        // The booking multiplies the kilograms per head by the heads of the day booked.
        QCOMPARE(g.filas(QStringLiteral("SELECT id_rodeo, cabezas, kg_sug, kg_real, Kg_Prescriptos FROM Descargas_Automaticos "
                                        "WHERE id_viaje = ? ORDER BY id_mod"),
                         {id}),
                 (QVector<QVariantList>{{3.0, 100.0, 8.0, 800.0, 800.0}, {5.0, 40.0, 5.0, 200.0, 200.0}}));
        QCOMPARE(v->descargas.first().hora, QTime(7, 15));
        // The manual trip and the template's first day moved the stock.
        QCOMPARE(g.stock(g.maiz), -1200.0);
    }

    // What the window writes is what the start-up booking reads: a template saved today
    // becomes one desktop trip a day from the save's day on, and moves stock as such.
    void unaPlantillaSeReservaCadaDia_data() { test::addEngineRows(); }
    void unaPlantillaSeReservaCadaDia()
    {
        QFETCH(Engine, engine);
        Prueba g(engine);
        grabarEgresos(g.c, {g.bloque(true)}, std::nullopt, kAhora);
        // The 10th was booked by the save, so the 11th and the 12th are left, which makes 2.
        QCOMPARE(exchange::reservarViajesAutomaticos(g.c, QDate(2026, 3, 12)), 2);  // the save booked its own day
        QCOMPARE(g.filas(QStringLiteral("SELECT id, cab_tot, kg_tot_real FROM lectura_viajes ORDER BY id DESC")),
                 (QVector<QVariantList>{{-1.0, 140.0, 1000.0}, {-2.0, 140.0, 1000.0}, {-3.0, 140.0, 1000.0}}));
        // Trip -3 is the last one booked, the 12th, and still has the unloads of both herds.
        QCOMPARE(g.filas(QStringLiteral("SELECT id_rodeo, cabezas, kg_real FROM lectura_descarga WHERE id_viaje = -3 "
                                        "ORDER BY id_rodeo")),
                 (QVector<QVariantList>{{3.0, 100.0, 800.0}, {5.0, 40.0, 200.0}}));
        // Three days of 600 kg of maize; the hay below, three of 100 kg.
        QCOMPARE(g.stock(g.maiz), -1800.0);
        QCOMPARE(g.stock(g.heno), -300.0);
    }

    // One snapshot for the save: each block a trip numbered by its place, the kind of
    // outflow where a plan names its scenario, the kilograms per head where it keeps a share.
    void laPrescripcionDeLosBloques_data() { test::addEngineRows(); }
    void laPrescripcionDeLosBloques()
    {
        QFETCH(Engine, engine);
        Prueba g(engine);
        const qint64 pres = grabarEgresos(g.c, {g.bloque(false), g.bloque(true)}, std::nullopt, kAhora).idPrescripcion;
        // Two blocks, one snapshot: the rows of each block are told apart by id_viaje.
        QCOMPARE(g.contar(QStringLiteral("prescripcion")), 1);
        const db::Recordset rs = g.c.query(
            QStringLiteral("SELECT id_viaje, descripcion, turno, receta, escenario, id_escenario, kilos, ms_receta "
                           "FROM prescripcion_viajes WHERE id_prescripcion = ? ORDER BY id_viaje"),
            {pres});
        QCOMPARE(rs.RecordCount(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(rs.at(i, 0).toInt(), i + 1);
            QCOMPARE(rs.at(i, 1).toString(), QStringLiteral("Engorde"));
            // The columns of a plan are used in another sense: turno holds the kind of outflow,
            // and escenario whether it was manual or automatic.
            QCOMPARE(rs.at(i, 2).toString(), kEgresoPorAlimentacion);
            QCOMPARE(rs.at(i, 3).toLongLong(), g.racion);
            QCOMPARE(rs.at(i, 4).toString(), i == 0 ? kEgresoManual : kEgresoAutomatizado);
            QCOMPARE(rs.at(i, 5).toInt(), 0);
            QCOMPARE(db::comoNumero(rs.at(i, 6)), 1000.0);
            QCOMPARE(db::comoNumero(rs.at(i, 7)), 84.8);
        }
        // Trip 2 is the automatic block and trip 1, below, the manual one, so between them both
        // kinds are seen to keep their details.
        QCOMPARE(g.filas(QStringLiteral("SELECT id_alimento, porc, kilos FROM prescripcion_detalle_alimentos "
                                        "WHERE id_prescripcion = ? AND id_viaje = 2 ORDER BY id_alimento"),
                         {pres}),
                 (QVector<QVariantList>{{double(g.maiz), 60.0, 600.0}, {double(g.soja), 30.0, 300.0},
                                        {double(g.heno), 10.0, 100.0}}));
        // id_corral holds the herd's id, 3 and not its pen 7, and porc the kilograms per head.
        QCOMPARE(g.filas(QStringLiteral("SELECT id_corral, porc, kilos FROM prescripcion_descarga "
                                        "WHERE id_prescripcion = ? AND id_viaje = 1 ORDER BY id_corral"),
                         {pres}),
                 (QVector<QVariantList>{{3.0, 8.0, 800.0}, {5.0, 5.0, 200.0}}));
        // The snapshot takes a copy of the whole feeds table, along with the two herds of the
        // farm.
        QCOMPARE(g.contar(QStringLiteral("prescripcion_alimentos")), g.contar(QStringLiteral("alimentos")));
        QCOMPARE(g.contar(QStringLiteral("prescripcion_rodeos")), 2);
    }

    // A template saved after the day's booking ran books that day at the save, once:
    // the next start that day books nothing, the next day's start that day alone. One
    // dated ahead books nothing before its day.
    void unaPlantillaNoEsperaAlDiaSiguiente_data() { test::addEngineRows(); }
    void unaPlantillaNoEsperaAlDiaSiguiente()
    {
        QFETCH(Engine, engine);
        Prueba g(engine);
        const QDate hoy = kAhora.date();
        // The day's import runs before any template exists, so whatever is booked for today below
        // can come from the save alone.
        QVERIFY(exchange::importarUnaVezPorDia(g.c, hoy, QStringLiteral("A")));
        BloqueEgreso adelantado = g.bloque(true);
        // Dated 12 March, two days after the save.
        adelantado.fecha = hoy.addDays(2);
        grabarEgresos(g.c, {g.bloque(true), adelantado}, std::nullopt, kAhora);
        // Ids go down from -1, so descending order gives the trips in the order they were booked.
        const QString dias = QStringLiteral("SELECT fecha FROM lectura_viajes ORDER BY id DESC");
        QCOMPARE(g.filas(QStringLiteral("SELECT COUNT(*) FROM lectura_viajes WHERE fecha = ?"), {hoy}),
                 (QVector<QVariantList>{{1.0}}));
        QCOMPARE(g.contar(QStringLiteral("lectura_viajes")), 1);
        // A second call on the same day is turned away, also with another name as its last
        // argument.
        QVERIFY(!exchange::importarUnaVezPorDia(g.c, hoy, QStringLiteral("B")));
        QCOMPARE(g.contar(QStringLiteral("lectura_viajes")), 1);
        // On the 13th the first template still lacks the 11th, 12th and 13th, and the second the
        // 12th and 13th: five trips more, six in total.
        QVERIFY(exchange::importarUnaVezPorDia(g.c, hoy.addDays(3), QStringLiteral("A")));
        QStringList fechas;
        // The dates are read row by row, as filas would turn them into numbers.
        for (db::Recordset rs = g.c.query(dias); !rs.eof(); rs.MoveNext())
            fechas << db::comoFecha(rs.value(QStringLiteral("fecha"))).toString(Qt::ISODate);
        // the first template each day from the save's on, the second from its own day on
        QCOMPARE(fechas, (QStringList{"2026-03-10", "2026-03-11", "2026-03-12", "2026-03-13", "2026-03-12", "2026-03-13"}));
    }

    // A ration without lines has no dry matter: its trip of the snapshot keeps none,
    // rather than a dry matter of 0.
    void unaRacionSinMateriaSecaNoGuardaCero_data() { test::addEngineRows(); }
    void unaRacionSinMateriaSecaNoGuardaCero()
    {
        QFETCH(Engine, engine);
        Prueba g(engine);
        RecetaEgreso sinLineas = g.receta();
        sinLineas.receta.lineas.clear();
        // The dry matter is a separate field that does not follow the lines by itself, so it is
        // worked out again after they are cleared.
        sinLineas.ms = rations::materiaSecaActual(sinLineas.receta);
        QVERIFY(!sinLineas.ms);
        const Composicion c = componerBloque(
            &sinLineas, {RodeoBloque{.idRodeo = QStringLiteral("3"), .cabezas = 100, .kgTotal = 100}}, kAhora.date(),
            QTime(7, 0), false);
        // A ration without lines still gives a block: the herd has its 100 kg, and there is no
        // feed to share them among.
        QVERIFY(c.bloque);
        // Saves the snapshot alone, without the trips and templates that grabarEgresos adds to it.
        const qint64 pres = Grabar_Prescripcion(g.c, {*c.bloque}, kAhora).id;
        QCOMPARE(g.filas(QStringLiteral("SELECT id_viaje FROM prescripcion_viajes WHERE id_prescripcion = ? "
                                        "AND ms_receta IS NULL"),
                         {pres}),
                 (QVector<QVariantList>{{1.0}}));
    }

    // A changed template is a new one in its place, keeping the last day booked.
    void cambiarUnaPlantilla_data() { test::addEngineRows(); }
    void cambiarUnaPlantilla()
    {
        QFETCH(Engine, engine);
        Prueba g(engine);
        const qint64 viejo = grabarEgresos(g.c, {g.bloque(true)}, std::nullopt, kAhora).ultimoAutomatico;
        // Pretends that bookings had reached the 15th. No trips exist for the 11th to the 15th, so
        // if the new template did not take this date over, those days would be booked as well and
        // show below.
        g.c.execute(QStringLiteral("UPDATE Viajes_Automaticos SET Actualizado = ? WHERE Id = ?"), {QDate(2026, 3, 15), viejo});
        BloqueEgreso cambiado = g.bloque(true);
        // Herd 5 leaves the block after it was composed, so its unload goes while the three loads
        // stay.
        cambiado.rodeos.removeLast();
        // Passing the old id replaces that template. The save takes place on the 17th, so the 16th
        // and 17th are still to be booked.
        const qint64 nuevo =
            grabarEgresos(g.c, {cambiado}, viejo, kAhora.addDays(7)).ultimoAutomatico;
        QVERIFY(nuevo != viejo);
        QVERIFY(!leerViajeAutomatico(g.c, viejo));
        QCOMPARE(g.contar(QStringLiteral("Viajes_Automaticos")), 1);
        // The old template's loads and unloads have to go with it, or they would be left under an
        // id that no longer exists.
        QCOMPARE(g.c.scalar(QStringLiteral("SELECT COUNT(*) FROM Cargas_Automaticos WHERE id_viaje = ?"), {viejo}).toInt(), 0);
        QCOMPARE(g.c.scalar(QStringLiteral("SELECT COUNT(*) FROM Descargas_Automaticos WHERE id_viaje = ?"), {viejo}).toInt(), 0);
        const std::optional<ViajeAutomatico> v = leerViajeAutomatico(g.c, nuevo);
        // the days after the one carried over are booked at the save, and no other
        QCOMPARE(v->actualizado, QDate(2026, 3, 17));
        // Trip -1 is the 10th, booked by the first save, so the new ones start at -2.
        QCOMPARE(g.filas(QStringLiteral("SELECT id FROM lectura_viajes WHERE fecha > ? ORDER BY id DESC"), {QDate(2026, 3, 10)}),
                 (QVector<QVariantList>{{-2.0}, {-3.0}}));
        QCOMPARE(db::comoFecha(g.c.scalar(QStringLiteral("SELECT fecha FROM lectura_viajes WHERE id = -2"))), QDate(2026, 3, 16));
        // What is left is herd 3: 100 heads at 8 kg.
        QCOMPARE(v->kg, 800.0);
        QCOMPARE(v->cargas.size(), 3);
        QCOMPARE(v->descargas.size(), 1);
        // Each save adds a snapshot, and the first one stays although its template is gone.
        QCOMPARE(g.contar(QStringLiteral("prescripcion")), 2);
    }

    void eliminarPlantillas_data() { test::addEngineRows(); }
    void eliminarPlantillas()
    {
        QFETCH(Engine, engine);
        Prueba g(engine);
        QVector<qint64> ids;
        // Three separate saves on one day, each booking that day for its own template: three
        // templates and three trips.
        for (int i = 0; i < 3; ++i)
            ids << grabarEgresos(g.c, {g.bloque(true)}, std::nullopt, kAhora).ultimoAutomatico;
        // Taking the first and the last leaves the middle one, which must keep its own three loads
        // and two unloads.
        eliminarViajesAutomaticos(g.c, {ids[0], ids[2]});
        const QVector<ViajeAutomatico> quedan = Cargar_Viajes_Automaticos(g.c);
        QCOMPARE(quedan.size(), 1);
        QCOMPARE(quedan.first().id, ids[1]);
        QCOMPARE(quedan.first().cargas.size(), 3);
        QCOMPARE(quedan.first().descargas.size(), 2);
        QCOMPARE(g.contar(QStringLiteral("Cargas_Automaticos")), 3);
        QCOMPARE(g.contar(QStringLiteral("Descargas_Automaticos")), 2);
        // the trips the save booked from them stay
        QCOMPARE(g.contar(QStringLiteral("lectura_viajes")), 3);
    }

    // A save that fails halfway leaves everything as it was: no snapshot, no trip, no
    // template, and the template it was to replace still there.
    void unaFallaNoDejaNadaAMedias_data() { test::addEngineRows(); }
    void unaFallaNoDejaNadaAMedias()
    {
        QFETCH(Engine, engine);
        Prueba g(engine);
        const qint64 viejo = grabarEgresos(g.c, {g.bloque(true)}, std::nullopt, kAhora).ultimoAutomatico;
        QCOMPARE(g.contar(QStringLiteral("lectura_viajes")), 1);  // the save's day, booked
        QCOMPARE(g.contar(QStringLiteral("lectura_carga")), 3);
        // Without this table the save fails when it comes to write a trip's unloads. The old
        // template is named as the one to replace, so its removal has to be undone too.
        g.c.execute(QStringLiteral("DROP TABLE lectura_descarga"));
        QVERIFY(test::errorRaised([&] { grabarEgresos(g.c, {g.bloque(true), g.bloque(false)}, viejo, kAhora); }));
        // The counts are those of the first save, before the table was dropped.
        QCOMPARE(g.contar(QStringLiteral("prescripcion")), 1);
        QCOMPARE(g.contar(QStringLiteral("lectura_viajes")), 1);
        QCOMPARE(g.contar(QStringLiteral("lectura_carga")), 3);
        QCOMPARE(g.contar(QStringLiteral("Viajes_Automaticos")), 1);
        QVERIFY(leerViajeAutomatico(g.c, viejo));
        QCOMPARE(g.contar(QStringLiteral("Cargas_Automaticos")), 3);
    }

    // The manual outflows saved from a day on, with their loads and unloads; the days a
    // template booked are not among them.
    void losManualesRecientes_data() { test::addEngineRows(); }
    void losManualesRecientes()
    {
        QFETCH(Engine, engine);
        Prueba g(engine);
        grabarEgresos(g.c, {g.bloque(false), g.bloque(true)}, std::nullopt, kAhora);
        // Manual trips come back in the same type as templates and are told apart by their manual
        // flag.
        const QVector<ViajeAutomatico> manuales = egresosManuales(g.c, kAhora.date().addDays(-30));
        QCOMPARE(manuales.size(), 1);
        const ViajeAutomatico& m = manuales.first();
        QVERIFY(m.manual);
        // The manual trip took -1; the template's day, booked in the same save, is another trip
        // and must not be listed.
        QCOMPARE(m.id, -1);
        QCOMPARE(m.fecha, QDate(2026, 3, 9));
        QCOMPARE(m.hora, QTime(7, 15));
        QCOMPARE(m.receta, QStringLiteral("Engorde"));
        QCOMPARE(m.kg, 1000.0);
        QCOMPARE(m.cargas.size(), 3);
        QCOMPARE(m.cargas.first().kg, 600.0);
        QCOMPARE(m.descargas.size(), 2);
        QCOMPARE(m.descargas.last().kgTotal, 200.0);
        // The 11th is after both the trip's date and the day it was saved, so nothing is left.
        QVERIFY(egresosManuales(g.c, kAhora.date().addDays(1)).isEmpty());
    }

    // A farm fed by the wagons on the 8th and 9th as its plan says, with a manual outflow
    // on the 9th and a template booked from the 10th: the projection's basis stays the
    // plan of the feeding, and the wagons' latest day with the outflows of that day, so
    // the alarm still tells how long the stock lasts.
    void laProyeccionNoTomaUnEgresoPorElPlan_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("real");
        QTest::addColumn<QString>("origen");
        QTest::addColumn<QStringList>("consumo");
        QTest::addColumn<QStringList>("alarma");
        for (const Engine e : test::enginesUnderTest()) {
            // The save adds a newer snapshot of its own, yet the basis must stay plan 1. Hay is in
            // no line of that plan, so it is not listed.
            QTest::addRow("%s plan", qPrintable(test::engineName(e)))
                << e << false << "Datos tomados de la ultima prescripcion Nº 1 - 09/03/2026 08:30:00"
                << QStringList{"Maiz 2000", "Soja 1000"} << QStringList{"Maiz 2 Días", "Soja 2 Días"};
            // The 9th adds the wagons and the manual trip: 2000 + 600 of maize, 1000 + 300 of soya
            // and 100 of hay. The template's trip of the 10th does not make that day the latest.
            QTest::addRow("%s real", qPrintable(test::engineName(e)))
                << e << true << "Datos tomados del dia 09/03/2026" << QStringList{"Heno 100", "Maiz 2600", "Soja 1300"}
                << QStringList{"Heno 8 Días", "Maiz 2 Días", "Soja 2 Días"};
        }
    }
    void laProyeccionNoTomaUnEgresoPorElPlan()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, real);
        Prueba g(engine);
        test::DatosStock datos(g.c);
        g.c.execute(QStringLiteral("INSERT INTO escenarios (id, descripcion) VALUES (1, 'Invierno')"));
        // Maize left: 10000 - 2 × 2000 - 2 × 600 = 4800 kg, that is 2.4 days of the plan or 1.85
        // of the real use, both shown as 2. Soya gives the same with half the figures, and hay
        // (1000 - 200) ÷ 100 = 8.
        datos.vale({.id = 1, .lineas = {{g.maiz, QStringLiteral("Maiz"), 10000}, {g.soja, QStringLiteral("Soja"), 5000},
                                        {g.heno, QStringLiteral("Heno"), 1000}}});
        datos.prescripcion({.id = 1, .fecha = QDate(2026, 3, 9),
                            .viajes = {{QStringLiteral("Engorde"), 1,
                                        {{g.maiz, QStringLiteral("Maiz"), 2000}, {g.soja, QStringLiteral("Soja"), 1000}}}}});
        for (const QDate& dia : {QDate(2026, 3, 8), QDate(2026, 3, 9)})
            g.granja.lecturaViaje({.racion = g.racion, .fecha = dia, .cargas = {{g.maiz, 2000}, {g.soja, 1000}}});
        grabarEgresos(g.c, {g.bloque(false), g.bloque(true)}, std::nullopt, kAhora);

        const stock::BaseConsumo base = stock::cargarConsumo(g.c, {.real = real, .escenario = 1});
        QTEST(base.origen, "origen");
        QStringList consumo;
        for (const stock::FilaConsumo& f : base.filas)
            consumo << f.nombre + QLatin1Char(' ') + QString::number(f.consumo);
        QTEST(consumo, "consumo");

        core::Empresa empresa;
        // The alarm picks its basis from the company's setting, so it is set to the one the row
        // has just checked.
        empresa.Alarma_Stock_Real = real;
        const stock::ResultadoAlarma alarma = stock::alarmaDeStock(g.c, empresa);
        QVERIFY(!alarma.falla);
        QStringList filas;
        for (const stock::FilaAlarma& f : alarma.filas)
            filas << f.nombre + QLatin1Char(' ') + f.dias;
        QTEST(filas, "alarma");
    }
};

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestEgresos)
#include "tst_egresos.moc"
