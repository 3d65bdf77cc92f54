/*
 * Checks that purging old stock vouchers and trips leaves each feed's stock as it was, by way of
 * an adjustment voucher that carries the balances over. Each test builds a small farm in a new
 * database, with vouchers and trips placed around one cut-off day, calls depurarConAjuste and
 * compares stock, lots and prices from before and after. Vouchers are inserted by plain SQL, so
 * the starting data does not depend on the voucher code under test. Each test runs for the engines
 * given by its data rows.
 */
#include <QDate>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include "core/Redondeo.h"
#include "feeds/CatalogoAlimentos.h"
#include "feeds/Comprobar_Stock.h"
#include "stock/AjusteStock.h"
#include "stock/LibroStock.h"
#include "stock/Vales.h"
#include "support/Granja.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;
using Clase = forrax::test::Granja::Clase;

namespace {

// The last day purged, itself included. Being the end of a month, it makes the adjustment fall on
// 1 July, so a date off by one day shows in the month too.
const QDate kCorte(2025, 6, 30);

// Writes a voucher with a single line straight into the two tables. An entry is also marked as a
// purchase, an exit is not, and true is stored as -1. N_Operacion is left unset, which matters for
// the numbering checked later.
void vale(db::Conexion& c, const QDate& fecha, bool ingreso, qint64 alimento, double kg, double precio = 0)
{
    // Header and line share this id. On an empty table COALESCE turns the null maximum into 0, so
    // the first voucher gets 1.
    const qint64 id = c.scalar(QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1 FROM Movimientos_Stock")).toLongLong();
    c.execute(QStringLiteral("INSERT INTO Movimientos_Stock (id, Descripcion, Fecha, Ingreso, Egreso, Compra) VALUES (?, 'v', ?, ?, ?, ?)"),
              {id, fecha, ingreso ? -1 : 0, ingreso ? 0 : -1, ingreso ? -1 : 0});
    c.execute(QStringLiteral("INSERT INTO detalle_Movimiento_Stock (id, Id_Alim, Cantidad, Precio_Uni) VALUES (?, ?, ?, ?)"),
              {id, alimento, kg, precio});
}

// Every feed's stock, each counted as its kind is (a site mix with its own production).
QMap<QString, double> stockDeCadaAlimento(db::Conexion& c)
{
    QMap<QString, double> stock;
    db::Recordset rs = c.query(QStringLiteral("SELECT id, descripcion, mezcla FROM alimentos"));
    for (; !rs.eof(); rs.MoveNext()) {
        const auto modo = db::comoBool(rs[QStringLiteral("mezcla")]) ? feeds::ModoStock::Mezcla : feeds::ModoStock::Alimento;
        const auto r = feeds::Comprobar_Stock(c, modo, rs[QStringLiteral("id")].toLongLong(), false);
        // Rounded to 4 decimals so that two maps can be compared for equality even when the same
        // stock was summed from different movements. The map is keyed by description, so two feeds
        // of the same name would overwrite each other.
        stock.insert(rs[QStringLiteral("descripcion")].toString(), core::redondear(r.stock_resultado, 4));
    }
    return stock;
}

// Turns each row into one text such as "1|2.5|..." so that whole results can be compared at once.
// Rows keep the order in which the query returned them.
QStringList filas(db::Conexion& c, const QString& sql)
{
    const db::Recordset rs = c.query(sql);
    QStringList l;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        QStringList campos;
        for (int j = 0; j < rs.fieldCount(); ++j)
            campos << rs.at(i, j).toString();
        l << campos.join(QLatin1Char('|'));
    }
    return l;
}

}  // namespace

// The engine comes from the data rows, so each test makes its own database instead of sharing one
// from an init slot.
class TestAjusteStock : public QObject {
    Q_OBJECT
private slots:
    // A purge deletes the vouchers and trips up to the day, after an adjustment that
    // carries every feed's balance over: no feed's stock changes, nor any lot or price.
    void cadaAlimentoConservaSuStock_data() { test::addEngineRows(); }
    void cadaAlimentoConservaSuStock()
    {
        QFETCH(Engine, engine);
        test::ScriptedDialogs dialogs;
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        test::Granja g(c);
        const qint64 maiz = g.alimento({.descripcion = QStringLiteral("Maiz")});
        const qint64 soja = g.alimento({.descripcion = QStringLiteral("Soja")});
        const qint64 sobrante = g.alimento({.descripcion = QStringLiteral("Sobrante"), .clase = Clase::Sobrante});
        const qint64 mezcla = g.concentrado({.descripcion = QStringLiteral("Mezcla"), .clase = Clase::Mezcla}, {{maiz, 1, 1}});
        g.precio({.alimento = maiz, .precio = 2.5});
        // The lot's remaining 300 is deliberately unrelated to the feed's computed stock: the
        // purge must not touch it or recalculate it.
        c.execute(QStringLiteral("INSERT INTO stock_compra (id_compra, id_alim, STK_FECHA, STOCK_COMPRA, restante, precio_uni) "
                                 "VALUES (99, ?, 700, 50, 300, 4)"),
                  {maiz});

        // Six of these seven vouchers fall on or before the cut-off day and will be deleted; the
        // one three days after it must survive. Soja goes in and out by 5, which leaves it at
        // exactly 0.
        vale(c, kCorte.addDays(-5), true, maiz, 1000.5, 2);
        vale(c, kCorte.addDays(-4), true, maiz, 10, 3);
        vale(c, kCorte.addDays(-2), false, maiz, 100.25);
        vale(c, kCorte, true, sobrante, 20);
        vale(c, kCorte.addDays(3), true, maiz, 50, 3);
        vale(c, kCorte.addDays(-1), true, soja, 5);
        vale(c, kCorte.addDays(-1), false, soja, 5);
        // A trip whose ration is the mix is its production: 400.125 leaves Maiz and enters Mezcla.
        // The next trip falls on the cut-off day and is purged too, while the last one comes after
        // it and stays.
        g.lecturaViaje({.racion = mezcla, .fecha = kCorte.addDays(-3), .turno = 99, .cargas = {{maiz, 400.125}}});
        g.lecturaViaje({.fecha = kCorte, .cargas = {{maiz, 200}, {mezcla, 150}}});
        g.lecturaViaje({.fecha = kCorte.addDays(2), .cargas = {{maiz, 30}, {mezcla, 10}}});

        const QMap<QString, double> antes = stockDeCadaAlimento(c);
        // Maiz comes to 330.125 and Mezcla to 240.125, later movements included. At the cut-off
        // they stand at 310.125 and 250.125, the balances the adjustment has to carry: 310.125 +
        // 50 - 30 gives 330.125 again.
        QCOMPARE(antes.value(QStringLiteral("Maiz")), 1010.5 - 100.25 - 400.125 - 200 + 50 - 30);
        QCOMPARE(antes.value(QStringLiteral("Mezcla")), 400.125 - 150 - 10);
        const QStringList lotesYPrecios = filas(c, QStringLiteral("SELECT id_alim, restante, STK_FECHA FROM stock_compra"))
                                          + filas(c, QStringLiteral("SELECT id_ali, precio, vigente FROM precio_x_alimento"));

        // The purge is given a folder of its own, which is removed with its contents when the test
        // ends.
        QTemporaryDir dir;
        const schema::ResultadoDepuracion r = stock::depurarConAjuste(c, kCorte, dir.path());
        // The counts are those of the deleted rows: 6 vouchers and 2 trips, without the later one
        // of each.
        QCOMPARE(r.filas.value(QStringLiteral("Movimientos_Stock")), 6);
        QCOMPARE(r.filas.value(QStringLiteral("lectura_viajes")), 2);

        QCOMPARE(stockDeCadaAlimento(c), antes);
        QCOMPARE(filas(c, QStringLiteral("SELECT id_alim, restante, STK_FECHA FROM stock_compra"))
                     + filas(c, QStringLiteral("SELECT id_ali, precio, vigente FROM precio_x_alimento")),
                 lotesYPrecios);
        const db::Recordset ajuste = c.query(
            QStringLiteral("SELECT id, Descripcion, N_Operacion, Fecha, Ingreso, Recuento FROM Movimientos_Stock "
                           "WHERE Descripcion LIKE 'Ajuste%'"));
        QCOMPARE(ajuste.RecordCount(), 1);
        // The voucher is dated the day after the cut-off, so it lies outside the range being
        // purged and before the movements that stay.
        QCOMPARE(ajuste[QStringLiteral("Descripcion")].toString(), QStringLiteral("Ajuste por Backup al 01/07/2025"));
        // No earlier voucher has an operation number, so the adjustment takes the first one,
        // written with eight digits.
        QCOMPARE(ajuste[QStringLiteral("N_Operacion")].toString(), QStringLiteral("00000001"));
        QCOMPARE(db::comoFecha(ajuste[QStringLiteral("Fecha")]), kCorte.addDays(1));
        QVERIFY(db::comoBool(ajuste[QStringLiteral("Ingreso")]) && db::comoBool(ajuste[QStringLiteral("Recuento")]));
        // One line per feed with a balance, by description; the feed whose stock is 0 has none.
        QCOMPARE(filas(c, QStringLiteral("SELECT Nombre FROM detalle_Movimiento_Stock WHERE id = %1")
                              .arg(ajuste[QStringLiteral("id")].toLongLong())),
                 (QStringList{"Maiz", "Mezcla", "Sobrante"}));
        // The purge must get through without putting any dialog to the user.
        QVERIFY(dialogs.shown.isEmpty());
    }

    // A mix made on the farm has one stock wherever it shows, its own production in:
    // the catalogue, the ledger and the projection's stock, before and after a purge.
    // Saving the purge's adjustment again, with first in, first out on, buys nothing:
    // no lot, no price.
    void unaMezclaTieneUnSoloStock_data()
    {
        // Two rows per engine, with the engine in the name so that each row can be told apart. The
        // second also marks the mix as a feed, which brings it into the feed catalogue.
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("tambienAlimento");
        for (Engine engine : test::enginesUnderTest()) {
            const QString motor = test::engineName(engine);
            QTest::newRow(qPrintable(motor + QStringLiteral(" mix"))) << engine << false;
            QTest::newRow(qPrintable(motor + QStringLiteral(" mix listed with the feeds"))) << engine << true;
        }
    }
    void unaMezclaTieneUnSoloStock()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, tambienAlimento);
        test::ScriptedDialogs dialogs;
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        test::Granja g(c);
        const qint64 maiz = g.alimento({.descripcion = QStringLiteral("Maiz")});
        const qint64 mezcla = g.concentrado({.descripcion = QStringLiteral("Mezcla"), .clase = Clase::Mezcla}, {{maiz, 1, 1}});
        if (tambienAlimento)
            c.execute(QStringLiteral("UPDATE alimentos SET alimento = -1 WHERE id = ?"), {mezcla});
        // The mix gets 400 from its production and loses 150 to the other trip, so its stock is
        // 250. Maiz keeps 1000 - 400 = 600.
        vale(c, kCorte.addDays(-5), true, maiz, 1000, 2);
        g.lecturaViaje({.racion = mezcla, .fecha = kCorte.addDays(-3), .turno = 99, .cargas = {{maiz, 400}}});
        g.lecturaViaje({.fecha = kCorte, .cargas = {{mezcla, 150}}});

        // Recalculates the mix's stock by each route at every call, so the same lambda serves
        // before and after the purge. The catalogue adds its figure only when the mix is listed
        // there, hence two or three values.
        const auto stockEnTodasPartes = [&c, mezcla, tambienAlimento] {
            QStringList l;
            l << QString::number(feeds::sumarStockDeAlimentos(c, true).value(mezcla));
            if (tambienAlimento)
                for (const feeds::AlimentoCatalogo& a : feeds::Cargar_Alimentos(c, true))
                    if (a.id == mezcla)
                        l << QString::number(a.stock);
            // The window runs from 26 June to 10 July. It takes in the production and the use of
            // the mix, and also the adjustment of 1 July that replaces them after the purge.
            const std::optional<stock::Libro> libro = stock::Cargar(
                c, {.desde = kCorte.addDays(-4), .hasta = kCorte.addDays(10), .alimento = mezcla, .consumos = true});
            l << QString::number(libro->saldo);
            return l;
        };
        const QStringList unaVez = tambienAlimento ? QStringList{"250", "250", "250"} : QStringList{"250", "250"};
        QCOMPARE(stockEnTodasPartes(), unaVez);

        QTemporaryDir dir;
        stock::depurarConAjuste(c, kCorte, dir.path());
        QCOMPARE(stockEnTodasPartes(), unaVez);

        // Taken after the purge, so that any difference found below comes from saving the voucher
        // again.
        const QStringList precios = filas(c, QStringLiteral("SELECT id_ali, precio, vigente FROM precio_x_alimento"));
        const qint64 ajuste =
            c.scalar(QStringLiteral("SELECT id FROM Movimientos_Stock WHERE Descripcion LIKE 'Ajuste por Backup al %'")).toLongLong();
        const std::optional<stock::Vale> leido = stock::leerVale(c, ajuste);
        QVERIFY(leido);
        // One line for Maiz with 600 and one for the mix with 250.
        QCOMPARE(leido->lineas.size(), 2);
        // Getting the same id back shows that the voucher was rewritten in place and not added a
        // second time, which would double the balances.
        QCOMPARE(stock::grabarVale(c, *leido, true), ajuste);
        QCOMPARE(filas(c, QStringLiteral("SELECT id_ali, precio, vigente FROM precio_x_alimento")), precios);
        // With another description the text no longer tells that this is an adjustment, and saving
        // it must still not be treated as a purchase.
        stock::Vale otraDescripcion = *leido;
        otraDescripcion.descripcion = QStringLiteral("Saldos");
        stock::grabarVale(c, otraDescripcion, true);
        QCOMPARE(filas(c, QStringLiteral("SELECT id_ali, precio, vigente FROM precio_x_alimento")), precios);
        // This test creates no lots, so a single row here could only come from the purge or from
        // the two saves.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM stock_compra")).toInt(), 0);
        QCOMPARE(stockEnTodasPartes(), unaVez);
        QVERIFY(dialogs.shown.isEmpty());
    }

    // With every balance at 0 there is nothing to carry over and no voucher is written.
    void sinSaldosNoHayAjuste_data() { test::addEngineRows(); }
    void sinSaldosNoHayAjuste()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        test::Granja g(c);
        const qint64 maiz = g.alimento({.descripcion = QStringLiteral("Maiz")});
        vale(c, kCorte.addDays(-5), true, maiz, 10);
        vale(c, kCorte.addDays(-4), false, maiz, 10);
        QTemporaryDir dir;
        stock::depurarConAjuste(c, kCorte, dir.path());
        // Both vouchers fall before the cut-off and are deleted, so a count of 0 also proves that
        // no adjustment was written.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Movimientos_Stock")).toInt(), 0);
    }
};

// One run is enough here, since the engines are covered by data rows and not by separate test
// objects.
QTEST_MAIN(TestAjusteStock)
#include "tst_ajuste_stock.moc"
