/*
 * Runs the stock check against a new database on each engine under test and looks at the stock,
 * the price returned, the purchase lots and the current prices. Stock is entries less exits from
 * the vouchers, less what trips loaded; for a mix, its production can be added. An open lot keeps
 * the stock level seen at the last check, and the fall from that level to the present stock is the
 * consumption taken from the lots, oldest first. Each check that moves lots therefore sets the
 * starting point of the next one, so the order of calls within a test matters.
 */
#include <optional>

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QTest>
#include <QVector>

#include "core/Formato.h"
#include "feeds/Comprobar_Stock.h"
#include "support/Errores.h"
#include "support/Granja.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;
using forrax::feeds::ModoStock;

namespace {

// Feed ids. kMezcla is used in two roles: as a feed that trips load and as the ration of the trips
// that produce it.
constexpr qint64 kMaiz = 7;
constexpr qint64 kSoja = 8;
constexpr qint64 kMezcla = 20;

// Writes a voucher as a header and one detail line under the same id. Exactly one of the two flags
// is set, with -1 for true. Exits can leave the price at 0, since the mean price is taken over
// entries.
void vale(db::Conexion& c, qint64 id, const QDateTime& fecha, bool ingreso, qint64 alimento, double kg,
          double precio = 0)
{
    c.execute(QStringLiteral("INSERT INTO Movimientos_Stock (id, Fecha, Ingreso, Egreso) VALUES (?, ?, ?, ?)"),
              {id, fecha, ingreso ? -1 : 0, ingreso ? 0 : -1});
    c.execute(QStringLiteral("INSERT INTO detalle_Movimiento_Stock (id, Id_Alim, Cantidad, Precio_Uni) VALUES (?, ?, ?, ?)"),
              {id, alimento, kg, precio});
}

// Despite its name, STK_FECHA holds a stock level in kilograms, not a date: the stock when the lot
// was last checked. The purchased quantity and the remainder start out equal.
void lote(db::Conexion& c, qint64 id, qint64 alimento, double referencia, double restante, double precio)
{
    c.execute(QStringLiteral("INSERT INTO stock_compra (id, id_alim, STK_FECHA, STOCK_COMPRA, restante, precio_uni) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {id, alimento, referencia, restante, restante, precio});
}

// {id, reference level, remainder} of every lot of the feed.
QVector<QVector<double>> lotes(db::Conexion& c, qint64 alimento)
{
    // Ordered by id so that the expected lists can be written in a fixed order; a lot that was
    // used up is simply absent from the result.
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT id, STK_FECHA, restante FROM stock_compra WHERE id_alim = ? ORDER BY id"), {alimento});
    QVector<QVector<double>> filas;
    for (int i = 0; i < rs.RecordCount(); ++i)
        filas << QVector<double>{db::comoNumero(rs.at(i, 0)), db::comoNumero(rs.at(i, 1)), db::comoNumero(rs.at(i, 2))};
    return filas;
}

// {price, days from today} of every current price row of the feed.
QVector<QVector<double>> preciosVigentes(db::Conexion& c, qint64 alimento)
{
    const db::Recordset rs =
        c.query(QStringLiteral("SELECT precio, fecha FROM precio_x_alimento WHERE id_ali = ? AND vigente <> 0"), {alimento});
    QVector<QVector<double>> filas;
    // The date becomes a distance in days, so a price dated today reads as 0 whatever day the test
    // runs.
    for (int i = 0; i < rs.RecordCount(); ++i)
        filas << QVector<double>{db::comoNumero(rs.at(i, 0)), double(QDate::currentDate().daysTo(db::comoFecha(rs.at(i, 1))))};
    return filas;
}

// Vouchers carry a time of day, noon unless the test is about the hour.
QDateTime momento(int dia, int hora = 12)
{
    return QDateTime(QDate(2026, 3, dia), QTime(hora, 0));
}

// Supplies the usual arguments: first-in-first-out on, an empty cut date, which counts everything,
// and consumption included.
feeds::ResultadoStock comprobar(db::Conexion& c, ModoStock modo, qint64 alimento, bool usarFifo = true,
                                const QString& corte = {}, bool sinConsumo = false)
{
    return feeds::Comprobar_Stock(c, modo, alimento, usarFifo, corte, sinConsumo);
}

// A new database on the engine, with the dialogs the routine may show recorded.
struct Prueba {
    // Members are initialised in this order, and the order is needed: the dialogs are recorded
    // before the database is made, c refers to the connection that base hands out, and granja
    // writes through c.
    test::ScriptedDialogs dialogs;
    test::TestDatabase base;
    db::Conexion& c;
    test::Granja granja;
    explicit Prueba(Engine engine)
        : base(engine)
        , c(base.conEsquema())
        , granja(c)
    {
    }
};

}  // namespace

// Almost every _data slot only adds one row per engine, so the same expectations have to hold on
// all of them.
class TestComprobarStock : public QObject {
    Q_OBJECT
private slots:
    // Two open lots; the stock fell from 500 to 350, more than the oldest lot holds.
    void ejemploDosLotes_data() { test::addEngineRows(); }
    void ejemploDosLotes()
    {
        QFETCH(Engine, engine);
        Prueba g(engine);
        db::Conexion& c = g.c;
        // Stock is 400 + 100 - 100 from the vouchers, less the 50 loaded by the trip: 350. The
        // lots last saw 500, so 150 has to come out of them: all 100 of lot 1, which disappears,
        // and 50 of lot 2, which is left with 250.
        vale(c, 1, momento(1), true, kMaiz, 400, 2.0);
        vale(c, 2, momento(2), true, kMaiz, 100, 3.0);
        vale(c, 3, momento(3), false, kMaiz, 100);
        g.granja.lecturaViaje({.id = 10, .racion = 30, .fecha = QDate(2026, 3, 4), .turno = 1});
        g.granja.lecturaCarga(10, {kMaiz, 50});
        g.granja.lecturaCarga(10, {kSoja, 80});  // another feed in the same trip
        lote(c, 1, kMaiz, 500, 100, 2.0);
        lote(c, 2, kMaiz, 500, 300, 2.5);

        feeds::ResultadoStock r = comprobar(c, ModoStock::Fifo, kMaiz);
        QCOMPARE(r.stock_resultado, 350.0);
        // When a check uses up a lot, the price returned is that lot's, not the mean of the
        // entries, and it is also stored as the current price dated today.
        QCOMPARE(r.precio_promedio, 2.0);
        QCOMPARE(lotes(c, kMaiz), (QVector<QVector<double>>{{2, 350, 250}}));
        QCOMPARE(preciosVigentes(c, kMaiz), (QVector<QVector<double>>{{2.0, 0}}));

        // Nothing consumed since: nothing moves, and the price is the entries' mean by kilogram.
        r = comprobar(c, ModoStock::Fifo, kMaiz);
        QCOMPARE(r.stock_resultado, 350.0);
        // 1100 / 500 = 2.2. The exit voucher has no part in the mean, neither in its kilograms nor
        // in its price.
        QCOMPARE(r.precio_promedio, (400 * 2.0 + 100 * 3.0) / 500);
        QCOMPARE(lotes(c, kMaiz), (QVector<QVector<double>>{{2, 350, 250}}));
        QVERIFY(g.dialogs.shown.isEmpty());
    }

    // The consumption goes on through as many lots as it needs; each lot used up
    // leaves its price as the current one.
    void consumoSigueEnLosLotesSiguientes_data() { test::addEngineRows(); }
    void consumoSigueEnLosLotesSiguientes()
    {
        QFETCH(Engine, engine);
        Prueba g(engine);
        db::Conexion& c = g.c;
        vale(c, 1, momento(1), true, kMaiz, 850, 3.0);
        lote(c, 1, kMaiz, 850, 100, 2.0);
        // Later lots carry level 0 here to show that the fall is measured from the oldest open lot
        // alone.
        lote(c, 2, kMaiz, 0, 150, 2.5);
        lote(c, 3, kMaiz, 0, 200, 3.0);
        lote(c, 4, kMaiz, 0, 400, 3.5);

        // The stock falls from 850 to 470. Of those 380, lot 1 gives 100, lot 2 gives 150 and lot
        // 3 the remaining 130, which leaves it 70 and makes it the holder of the new level.
        vale(c, 2, momento(2), false, kMaiz, 380);
        feeds::ResultadoStock r = comprobar(c, ModoStock::Fifo, kMaiz);
        QCOMPARE(r.stock_resultado, 470.0);
        QCOMPARE(r.precio_promedio, 2.5);
        QCOMPARE(lotes(c, kMaiz), (QVector<QVector<double>>{{3, 470, 70}, {4, 0, 400}}));
        // Two lots were used up, but a single price stays current: that of the last one.
        QCOMPARE(preciosVigentes(c, kMaiz), (QVector<QVector<double>>{{2.5, 0}}));

        // Exactly the rest of lot 3: the next lot only takes the new reference level.
        g.granja.lecturaViaje({.id = 10, .racion = 30, .fecha = QDate(2026, 3, 3), .turno = 1});
        g.granja.lecturaCarga(10, {kMaiz, 70});
        r = comprobar(c, ModoStock::Fifo, kMaiz);
        // 470 - 70 = 400. Lot 3 ends at exactly 0 and is removed, so the level has to pass to lot
        // 4, or the next check would have nothing right to measure from.
        QCOMPARE(r.stock_resultado, 400.0);
        QCOMPARE(r.precio_promedio, 3.0);
        QCOMPARE(lotes(c, kMaiz), (QVector<QVector<double>>{{4, 400, 400}}));
        QCOMPARE(preciosVigentes(c, kMaiz), (QVector<QVector<double>>{{3.0, 0}}));

        // More than every lot holds: the last one is used up with its price, none is left below zero.
        vale(c, 3, momento(4), false, kMaiz, 450);
        r = comprobar(c, ModoStock::Fifo, kMaiz);
        // The stock itself may go below zero: 400 - 450 = -50. Lot 4 gives its 400 and the other
        // 50 are charged to no lot.
        QCOMPARE(r.stock_resultado, -50.0);
        QCOMPARE(r.precio_promedio, 3.5);
        QVERIFY(lotes(c, kMaiz).isEmpty());
        QCOMPARE(preciosVigentes(c, kMaiz), (QVector<QVector<double>>{{3.5, 0}}));
        QVERIFY(g.dialogs.shown.isEmpty());
    }

    // The stock of every feed at once is each feed's own, and moves the lots the same way.
    void stockDeTodosLosAlimentos_data() { test::addEngineRows(); }
    void stockDeTodosLosAlimentos()
    {
        QFETCH(Engine, engine);
        Prueba g(engine);
        db::Conexion& c = g.c;
        // Maize ends at 400 - 100 - 50.5 = 249.5, soya at 100 - 80 = 20, and the mix, which has
        // loads but no entries, at -20.
        vale(c, 1, momento(1), true, kMaiz, 400, 2.0);
        vale(c, 2, momento(2), true, kSoja, 100, 3.0);
        vale(c, 3, momento(3), false, kMaiz, 100);
        g.granja.lecturaViaje({.id = 10, .racion = 30, .fecha = QDate(2026, 3, 4), .turno = 1});
        g.granja.lecturaCarga(10, {kMaiz, 50.5});
        g.granja.lecturaCarga(10, {kSoja, 80});
        g.granja.lecturaCarga(10, {kMezcla, 20});
        g.granja.lecturaCarga(99, {kSoja, 1000});  // the load of a trip that is no longer there counts nothing
        c.execute(QStringLiteral("INSERT INTO lectura_carga (id_viaje, id_alim, kg_real) VALUES (NULL, ?, 500)"), {kSoja});  // nor one of no trip
        lote(c, 1, kMaiz, 400, 100, 2.0);
        lote(c, 2, kMaiz, 400, 300, 2.5);

        // This call already moves the lots: the fall of 150.5 uses up lot 1 and takes 50.5 from
        // lot 2.
        const QHash<qint64, double> todos = feeds::sumarStockDeAlimentos(c, true);
        QCOMPARE(todos.value(kMaiz), 249.5);
        QCOMPARE(todos.value(kSoja), 20.0);
        QCOMPARE(todos.value(kMezcla), -20.0);
        QCOMPARE(lotes(c, kMaiz), (QVector<QVector<double>>{{2, 249.5, 249.5}}));
        // Asking feed by feed must give the same figures. The maize lot now holds the level 249.5,
        // so the second pass finds no consumption and must not take it twice.
        for (qint64 id : {kMaiz, kSoja, kMezcla})
            QCOMPARE(comprobar(c, ModoStock::Fifo, id).stock_resultado, todos.value(id));
        QCOMPARE(lotes(c, kMaiz), (QVector<QVector<double>>{{2, 249.5, 249.5}}));  // nothing consumed since
        QVERIFY(g.dialogs.shown.isEmpty());
    }

    // A rise of the stock only moves the oldest lot's reference level; lots that an
    // earlier version left below zero go even when nothing else moves.
    void subaDelStockYLotesNegativos_data() { test::addEngineRows(); }
    void subaDelStockYLotesNegativos()
    {
        QFETCH(Engine, engine);
        Prueba g(engine);
        db::Conexion& c = g.c;
        // The stock equals the level of the lots, so the first check has no consumption to share
        // out; the only change it makes is to drop lot 3, which stands at -20.
        vale(c, 1, momento(1), true, kMaiz, 300, 2.0);
        lote(c, 1, kMaiz, 300, 100, 2.0);
        lote(c, 2, kMaiz, 300, 200, 2.5);
        lote(c, 3, kMaiz, 300, -20, 2.7);

        comprobar(c, ModoStock::Fifo, kMaiz);
        QCOMPARE(lotes(c, kMaiz), (QVector<QVector<double>>{{1, 300, 100}, {2, 300, 200}}));

        // The stock rises to 550. Lot 1 takes that level so that the next fall is measured from
        // it, while its remainder stays at 100 and lot 2 keeps its old level.
        vale(c, 2, momento(2), true, kMaiz, 250, 3.0);
        comprobar(c, ModoStock::Fifo, kMaiz);
        QCOMPARE(lotes(c, kMaiz), (QVector<QVector<double>>{{1, 550, 100}, {2, 300, 200}}));
        // A price becomes current when a lot is used up, and none was.
        QVERIFY(preciosVigentes(c, kMaiz).isEmpty());
    }

    // Only the catalogue's way with first-in-first-out on moves the lots.
    void soloFifoMueveLosLotes_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<ModoStock>("modo");
        QTest::addColumn<bool>("usarFifo");
        QTest::addColumn<bool>("mueve");
        // The table is built by hand because each engine is combined with four pairs of mode and
        // switch; the engine name keeps the row names distinct.
        for (Engine engine : test::enginesUnderTest()) {
            const QString motor = test::engineName(engine);
            QTest::newRow(qPrintable(motor + QStringLiteral(" fifo"))) << engine << ModoStock::Fifo << true << true;
            QTest::newRow(qPrintable(motor + QStringLiteral(" fifo apagado"))) << engine << ModoStock::Fifo << false << false;
            QTest::newRow(qPrintable(motor + QStringLiteral(" alimento"))) << engine << ModoStock::Alimento << true << false;
            QTest::newRow(qPrintable(motor + QStringLiteral(" mezcla"))) << engine << ModoStock::Mezcla << true << false;
        }
    }
    void soloFifoMueveLosLotes()
    {
        QFETCH(Engine, engine);
        QFETCH(ModoStock, modo);
        QFETCH(bool, usarFifo);
        QFETCH(bool, mueve);
        Prueba g(engine);
        db::Conexion& c = g.c;
        vale(c, 1, momento(1), true, kMaiz, 100, 2.0);
        // The level is set 60 above the real stock of 100, so a check that moves lots has
        // something to take: 100 - 60 leaves 40. The other cases must leave both figures as they
        // are.
        lote(c, 1, kMaiz, 160, 100, 2.0);

        // The stock comes out the same in every mode, as there are no trips here to produce or
        // load anything.
        QCOMPARE(comprobar(c, modo, kMaiz, usarFifo).stock_resultado, 100.0);
        QCOMPARE(lotes(c, kMaiz), mueve ? (QVector<QVector<double>>{{1, 100, 40}})
                                        : (QVector<QVector<double>>{{1, 160, 100}}));
    }

    // A mix made on site: trips of shift 99 are its production; what they load comes
    // out of the ingredients.
    void produccionDeMezclas_data() { test::addEngineRows(); }
    void produccionDeMezclas()
    {
        QFETCH(Engine, engine);
        Prueba g(engine);
        db::Conexion& c = g.c;
        // The 1000 kg produced come from the trip's own total, while its load lines are charged to
        // the maize and the soya.
        g.granja.lecturaViaje({.id = 1, .racion = kMezcla, .fecha = QDate(2026, 3, 1), .turno = 99, .kgTotReal = 1000});
        g.granja.lecturaCarga(1, {kMaiz, 600});
        g.granja.lecturaCarga(1, {kSoja, 400});
        // Another mix, and a feeding trip named after this one.
        g.granja.lecturaViaje({.id = 2, .racion = 21, .fecha = QDate(2026, 3, 1), .turno = 99, .kgTotReal = 500});
        // With shift 1 its total of 700 is not production, although the ration is the mix. The 300
        // loaded from the mix still count as consumption.
        g.granja.lecturaViaje({.id = 3, .racion = kMezcla, .fecha = QDate(2026, 3, 2), .turno = 1, .kgTotReal = 700});
        g.granja.lecturaCarga(3, {kMezcla, 300});
        vale(c, 1, momento(1), true, kMaiz, 1000, 2.0);

        // 1000 produced - 300 loaded = 700. The Alimento mode leaves production out and gives
        // -300, and leaving out consumption gives the full 1000.
        QCOMPARE(comprobar(c, ModoStock::Mezcla, kMezcla).stock_resultado, 700.0);
        QCOMPARE(comprobar(c, ModoStock::Alimento, kMezcla).stock_resultado, -300.0);
        QCOMPARE(comprobar(c, ModoStock::Mezcla, kMezcla, true, {}, true).stock_resultado, 1000.0);
        QCOMPARE(comprobar(c, ModoStock::Fifo, kMaiz).stock_resultado, 400.0);
        // Soya has no entries, so the 400 used in the mix take it below zero.
        QCOMPARE(comprobar(c, ModoStock::Alimento, kSoja).stock_resultado, -400.0);
    }

    // Only what is dated before the cut day counts, whatever time of day a voucher has.
    void fechaDeCorte_data() { test::addEngineRows(); }
    void fechaDeCorte()
    {
        QFETCH(Engine, engine);
        Prueba g(engine);
        db::Conexion& c = g.c;
        vale(c, 1, momento(9, 8), true, kMaiz, 1000, 2.0);
        // The last second of the 9th still counts, and midnight of the 10th, in the next voucher,
        // is the first moment left out.
        vale(c, 2, QDateTime(QDate(2026, 3, 9), QTime(23, 59, 59)), false, kMaiz, 100);
        vale(c, 3, QDateTime(QDate(2026, 3, 10), QTime(0, 0)), false, kMaiz, 10);
        vale(c, 4, momento(11), true, kMaiz, 500, 4.0);
        g.granja.lecturaViaje({.id = 1, .racion = 30, .fecha = QDate(2026, 3, 9), .turno = 1});
        g.granja.lecturaCarga(1, {kMaiz, 20});
        g.granja.lecturaViaje({.id = 2, .racion = 30, .fecha = QDate(2026, 3, 10), .turno = 1});
        g.granja.lecturaCarga(2, {kMaiz, 1});
        // Production follows the same cut: the 50 of the 9th count and the 5 of the 10th do not.
        g.granja.lecturaViaje({.id = 3, .racion = kMezcla, .fecha = QDate(2026, 3, 9), .turno = 99, .kgTotReal = 50});
        g.granja.lecturaViaje({.id = 4, .racion = kMezcla, .fecha = QDate(2026, 3, 10), .turno = 99, .kgTotReal = 5});

        // The cut day is passed as text, so it is written with the program's own date format.
        const QString corte = core::formatoFecha(QDate(2026, 3, 10));
        const feeds::ResultadoStock antes = comprobar(c, ModoStock::Alimento, kMaiz, true, corte);
        // 1000 - 100 - 20 = 880. The mean price leaves out the later entry at 4.0 as well; with it
        // the mean would not be 2.0.
        QCOMPARE(antes.stock_resultado, 880.0);
        QCOMPARE(antes.precio_promedio, 2.0);
        QCOMPARE(comprobar(c, ModoStock::Mezcla, kMezcla, true, corte).stock_resultado, 50.0);
        // Without a cut everything counts: 1000 - 100 - 10 + 500 - 20 - 1 = 1369.
        QCOMPARE(comprobar(c, ModoStock::Alimento, kMaiz).stock_resultado, 1369.0);
    }

    // A failure while the lots move leaves them as they were and goes up to the caller, untold.
    void unFalloNoDejaLotesAMedias_data() { test::addEngineRows(); }
    void unFalloNoDejaLotesAMedias()
    {
        QFETCH(Engine, engine);
        Prueba g(engine);
        db::Conexion& c = g.c;
        // The stock is 350 against a level of 500, so the check has to use up lot 1 and then
        // update lot 2.
        vale(c, 1, momento(1), true, kMaiz, 350, 2.0);
        lote(c, 1, kMaiz, 500, 100, 2.0);
        lote(c, 2, kMaiz, 500, 300, 2.5);
        // The trigger refuses updates on the lots but not deletions, so a removal of lot 1 could
        // get through before the failure and has to be undone with the rest. The two engines need
        // different syntax to raise an error from a trigger.
        c.execute(engine == Engine::Sqlite
                      ? QStringLiteral("CREATE TRIGGER sin_cambios BEFORE UPDATE ON stock_compra "
                                       "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END")
                      : QStringLiteral("CREATE TRIGGER sin_cambios BEFORE UPDATE ON stock_compra FOR EACH ROW "
                                       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'bloqueado'"));

        const std::optional<AppError> falla = test::errorRaised([&] { feeds::Comprobar_Stock(c, ModoStock::Fifo, kMaiz, true); });
        QVERIFY(falla);
        // The text raised by the trigger has to reach the caller, which shows that the failure is
        // the planted one.
        QVERIFY2(falla->description().contains(QStringLiteral("bloqueado")), qPrintable(falla->description()));
        QVERIFY(g.dialogs.shown.isEmpty());
        QCOMPARE(lotes(c, kMaiz), (QVector<QVector<double>>{{1, 500, 100}, {2, 500, 300}}));
        QVERIFY(preciosVigentes(c, kMaiz).isEmpty());
        // No transaction may stay open after the failure, or later work on this connection would
        // run inside it.
        QCOMPARE(c.transactionLevel(), 0);

        // 31 February does not exist: a cut date that cannot be read raises an error instead of
        // being taken as no cut, which would count every movement.
        QCOMPARE(test::errorNumber([&] { feeds::Comprobar_Stock(c, ModoStock::Alimento, kMaiz, true, QStringLiteral("31/02/2026")); }),
                 13);
        QVERIFY(g.dialogs.shown.isEmpty());
    }
};

// No graphical application is needed, because dialogs are recorded instead of shown.
QTEST_GUILESS_MAIN(TestComprobarStock)
#include "tst_comprobar_stock.moc"
