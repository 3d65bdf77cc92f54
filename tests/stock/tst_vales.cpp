/*
 * Tests stock vouchers from the text typed in a cell to the rows, purchase lots and prices they
 * leave in the database. The first tests check the text rules alone; the rest build a Prueba, a
 * new database on the engine under test, save vouchers made by vale() through grabarVale, and read
 * the tables back. The last argument of grabarVale turns first in, first out on. Loads recorded
 * through granja do not move the lots by themselves: stock() does, so a test has to call it after
 * a load and before it looks at lots or prices.
 */
#include <optional>

#include <QDate>
#include <QLocale>
#include <QTest>

#include "core/Formato.h"
#include "feeds/Comprobar_Stock.h"
#include "platform/base/AppError.h"
#include "stock/GrillaVales.h"
#include "stock/ReglasVales.h"
#include "stock/Vales.h"
#include "support/Errores.h"
#include "support/Granja.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

using namespace forrax;
using namespace forrax::stock;
using forrax::db::Engine;

namespace {

const QDate kDia(2026, 3, 2);

// A new database on the engine with two feeds and the dialogs recorded.
struct Prueba {
    // Members are built in this order and destroyed in reverse: base must exist before
    // conEsquema() gives the connection c, and granja works on c. Moving a declaration changes
    // that order, whatever the initializer list says.
    test::ScriptedDialogs dialogs;
    test::TestDatabase base;
    db::Conexion& c;
    test::Granja granja;
    qint64 maiz = 0;
    qint64 soja = 0;
    explicit Prueba(Engine engine)
        : base(engine)
        , c(base.conEsquema())
        , granja(c)
    {
        maiz = granja.alimento({.descripcion = QStringLiteral("Maiz")});
        soja = granja.alimento({.descripcion = QStringLiteral("Soja")});
        dialogs.vigilar(c);
    }
    LineaVale linea(qint64 alimento, double kg, double precio) const
    {
        // Any id other than maize is named Soja, so pass only the two feeds made by the
        // constructor.
        return {alimento, alimento == maiz ? QStringLiteral("Maiz") : QStringLiteral("Soja"), kg, precio, kg * precio};
    }
    double stock(qint64 alimento)
    {
        // More than a reading: in this mode the call also moves the feed's lots by what was used
        // since the last look, and changes the price in force when a lot comes due. Calling it or
        // leaving it out changes what lotes() and precioVigente() return afterwards.
        return feeds::Comprobar_Stock(c, feeds::ModoStock::Fifo, alimento, true).stock_resultado;
    }
    int contar(const QString& tabla)
    {
        // A table name cannot be bound as a parameter, so it is put into the text; the callers
        // pass literals.
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).toInt();
    }
    // {reference level, kilograms, remainder, price} of every lot of the feed, oldest first.
    QVector<QVector<double>> lotes(qint64 alimento)
    {
        // There is no filter on restante, so an empty result means that a lot which came due has
        // left the table, not that it stays there with nothing remaining.
        db::Recordset rs = c.query(QStringLiteral("SELECT STK_FECHA, STOCK_COMPRA, restante, precio_uni FROM stock_compra "
                                                  "WHERE id_alim = ? ORDER BY id"),
                                   {alimento});
        QVector<QVector<double>> filas;
        for (; !rs.eof(); rs.MoveNext())
            filas << QVector<double>{db::comoNumero(rs[QStringLiteral("STK_FECHA")]), db::comoNumero(rs[QStringLiteral("STOCK_COMPRA")]),
                                     db::comoNumero(rs[QStringLiteral("restante")]), db::comoNumero(rs[QStringLiteral("precio_uni")])};
        return filas;
    }
    // {kilograms, remainder, price} of every open lot of the feed in their turn, and the
    // stock level the first one's remainder counts from.
    std::pair<QVector<QVector<double>>, double> cola(qint64 alimento)
    {
        QVector<QVector<double>> filas;
        double referencia = 0;
        for (const QVector<double>& l : lotes(alimento)) {
            // Only the first lot's level is kept; the levels of later lots are left out of the
            // comparison between two databases. With no lots the result is an empty list and 0.
            if (filas.isEmpty())
                referencia = l[0];
            filas << QVector<double>{l[1], l[2], l[3]};
        }
        return {filas, referencia};
    }
    double precioVigente(qint64 alimento)
    {
        // The test for non-zero accepts any stored form of true. Older prices of the feed stay in
        // the table with the flag off.
        return db::comoNumero(
            c.scalar(QStringLiteral("SELECT precio FROM precio_x_alimento WHERE id_ali = ? AND vigente <> 0"), {alimento}));
    }
    // Ingreso, Egreso, Compra, Produccion, Recuento of a header, as stored.
    QVector<bool> banderas(qint64 id)
    {
        // The flags are read by position, so the order of these columns is the order of the
        // expected lists in the tests.
        const db::Recordset rs = c.query(
            QStringLiteral("SELECT Ingreso, Egreso, Compra, Produccion, Recuento FROM Movimientos_Stock WHERE id = ?"), {id});
        QVector<bool> b;
        for (int i = 0; i < rs.fieldCount(); ++i)
            b << db::comoBool(rs[i]);
        return b;
    }
};

Vale vale(ClaseVale clase, const QString& numero, const QVector<LineaVale>& lineas, const QDate& fecha = kDia)
{
    // The id is left at its default, which makes grabarVale store a new voucher; a test that wants
    // to rewrite one sets the id first. The total texts are fixed and do not follow the lines, so
    // no test should compare them with the lines.
    return {.clase = clase, .numero = numero, .descripcion = QStringLiteral("Prueba"), .fecha = fecha,
            .totKg = QStringLiteral("0,00 Kg"), .totPre = QStringLiteral("$ 0,00"), .lineas = lineas};
}

}  // namespace

class TestVales : public QObject {
    Q_OBJECT
private slots:
    // The expected texts use "." for thousands and "," for decimals, so the locale is set here and
    // not taken from the machine.
    void initTestCase() { core::fijarLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    void numeroAlSalirDeLaCaja_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("compra");
        QTest::addColumn<QString>("numero");
        QTest::newRow("count typed short") << "12" << false << "00000012";
        QTest::newRow("count left empty") << "" << false << "00000000";
        QTest::newRow("count not a number") << "1a2" << false << "00000000";
        // Short numbers are filled with zeros on the left and long ones lose digits on the left,
        // so 123456789 becomes 23456789.
        QTest::newRow("count keeps its last eight") << "123456789" << false << "23456789";
        // The underscores are the blanks of the input mask. Each part is stripped of them and
        // filled on its own: 12 to four digits, 345 to eight.
        QTest::newRow("purchase in two parts") << "12__-345_____" << true << "0012-00000345";
        QTest::newRow("purchase left empty") << "____-________" << true << "0000-00000000";
        QTest::newRow("purchase with zeros") << "0007-00000010" << true << "0007-00000010";
    }
    void numeroAlSalirDeLaCaja()
    {
        QFETCH(QString, texto);
        QFETCH(bool, compra);
        QTEST(normalizarNumero(texto, compra), "numero");
    }

    void comprobacionesAntesDeGrabar_data()
    {
        QTest::addColumn<int>("lineas");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<QString>("titulo");
        // This voucher also lacks a number and a description, yet the notice is about the lines:
        // they are checked first.
        QTest::newRow("no lines") << 0 << "0000-00000000" << "" << "Sin Detalles";
        QTest::newRow("empty purchase mask") << 1 << "____-________" << "x" << "Sin Remito N°:";
        QTest::newRow("purchase of zeros") << 1 << "0000-00000000" << "x" << "Sin Remito N°:";
        // Eight zeros pass as a number here and in the next row; it is the two-part purchase form
        // that is refused when it is all zeros.
        QTest::newRow("no description") << 1 << "00000000" << "" << "Sin Descripcion de Ingreso";
        QTest::newRow("ready") << 1 << "00000000" << "x" << "";
    }
    void comprobacionesAntesDeGrabar()
    {
        QFETCH(int, lineas);
        QFETCH(QString, numero);
        QFETCH(QString, descripcion);
        QFETCH(QString, titulo);
        const std::optional<AvisoVale> aviso = comprobarVale(lineas, numero, QStringLiteral("Remito N°:"), descripcion);
        // No notice counts as an empty title, which is what the "ready" row expects.
        QCOMPARE(aviso ? aviso->titulo : QString(), titulo);
    }

    void lineaYTotales()
    {
        // In typed text a lone "." is the decimal point, so 2.5 is two and a half and the total is
        // 1250 x 2.5 = 3125. Empty or unreadable text counts as zero instead of raising an error.
        const FilaCalculada f = calcularFila(QStringLiteral("1250"), QStringLiteral("2.5"));
        QCOMPARE((QStringList{f.cantidad, f.precio, f.total}), (QStringList{"1.250,00", "2,50", "3.125,00"}));
        const FilaCalculada vacia = calcularFila(QString(), QStringLiteral("abc"));
        QCOMPARE((QStringList{vacia.cantidad, vacia.precio, vacia.total}), (QStringList{"0,00", "0,00", "0,00"}));

        // Shown with or without grouping, 1250 kilograms add as 1250; an empty line adds
        // nothing. Under the unit prices, what a kilogram cost on average, never their sum.
        const PiesVale p = totalizar({{"1.250", "Maiz", "2,50", "3.125,00", "", "", "7"},
                                      {"1250", "Soja", "1,00", "1.250,00", "", "", "8"},
                                      {"", "", "", "", "", "", ""}});
        QCOMPARE((QStringList{p.kg, p.precio, p.importe}), (QStringList{"2.500,00 Kg", "$ 1,750", "$ 4.375,00"}));
        // With no kilograms there is nothing to divide by, so the average is left blank, not shown
        // as zero.
        const PiesVale sinKilos = totalizar({{"", "Maiz", "2,50", "", "", "", "7"}});
        QCOMPARE((QStringList{sinKilos.kg, sinKilos.precio, sinKilos.importe}), (QStringList{"0,00 Kg", "", "$ 0,00"}));
    }

    // What a kilograms or unit-price cell refuses, and why.
    void celdaRechazada_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("rechazo");  // empty: accepted
        QTest::newRow("kilograms") << col_vale::Cantidad << "1.500" << "";
        QTest::newRow("zero") << col_vale::Cantidad << "0" << "";
        // The cell lets an empty quantity through; lineaDesdeCeldas is what refuses it when the
        // line is read for saving.
        QTest::newRow("empty, until the save") << col_vale::Cantidad << " " << "";
        QTest::newRow("negative kilograms") << col_vale::Cantidad << "-0,5" << "La cantidad no puede ser negativa";
        QTest::newRow("text for kilograms") << col_vale::Cantidad << "12 kg" << "La cantidad debe ser un número de kilos";
        QTest::newRow("price") << col_vale::PrecioUni << "0.357" << "";
        QTest::newRow("negative price") << col_vale::PrecioUni << "-3" << "El precio unitario no puede ser negativo";
        QTest::newRow("text for a price") << col_vale::PrecioUni << "abc" << "El precio unitario debe ser un número";
    }
    void celdaRechazada()
    {
        QFETCH(int, item);
        QFETCH(QString, tecleado);
        QFETCH(QString, rechazo);
        QCOMPARE(rechazoCelda(item, tecleado).value_or(QString()), rechazo);
    }

    // A typed "." is the decimal point; kilograms, price and their product must keep
    // within fifteen whole digits.
    void filaTecleada_data()
    {
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("precio");
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("enRango");
        // 1.5 x 12.125 = 18.1875, shown as 18,19. Taking the "." for a thousands mark would give
        // 1500 kg.
        QTest::newRow("points") << "1.500" << "12.125" << "18,19" << true;
        // With a decimal comma present the "." only groups digits: 1234.40 x 12.13 = 14973.272.
        QTest::newRow("as the grid shows") << "1.234,40" << "12,13" << "14.973,27" << true;
        QTest::newRow("not a number") << "abc" << "2" << "0,00" << true;
        // Fifteen nines is the last quantity accepted; the next row, one more, has sixteen digits.
        // The empty price makes both totals zero, so the quantity alone decides.
        QTest::newRow("largest kilograms") << "999999999999999" << "" << "0,00" << true;
        QTest::newRow("kilograms too large") << "1000000000000000" << "" << "0,00" << false;
        QTest::newRow("negative price too large") << "1" << "-1000000000000000" << "-1.000.000.000.000.000,00" << false;
        // Both factors are in range, but 10^8 x 10^7 = 10^15 has sixteen digits, so the product
        // has to be checked as well.
        QTest::newRow("product too large") << "100000000" << "10000000" << "1.000.000.000.000.000,00" << false;
    }
    void filaTecleada()
    {
        QFETCH(QString, cantidad);
        QFETCH(QString, precio);
        QTEST(calcularFila(cantidad, precio).total, "total");
        QTEST(filaEnRango(cantidad, precio), "enRango");
    }

    void unaLineaQueNoSeLeeNoSeGraba()
    {
        // The last argument is the line's number as the user counts it, used only in the error
        // text. The feed is identified by the id in the last cell, not by the name.
        const LineaVale l = lineaDesdeCeldas({"1.250,00", "Maiz", "2,50", "3.125,00", "", "", "7"}, 1);
        QCOMPARE(l.idAlimento, 7);
        QCOMPARE(l.cantidad, 1250.0);
        QCOMPARE(l.total, 3125.0);
        try {
            // This line lacks the quantity too, and the message names the feed: the feed is
            // checked first. QFAIL leaves the test at once, so a line that is read without an
            // error cannot pass.
            lineaDesdeCeldas({"", "", "", "", "", "", ""}, 2);
            QFAIL("a line without a feed was read");
        } catch (const AppError& e) {
            QCOMPARE(e.description(), QStringLiteral("La línea 2 no tiene alimento"));
        }
        try {
            lineaDesdeCeldas({"", "Maiz", "2,50", "0,00", "", "", "7"}, 3);
            QFAIL("an empty quantity was read");
        } catch (const AppError& e) {
            QCOMPARE(e.description(), QStringLiteral("La cantidad de la línea 3 no es un número"));
        }
    }

    // First in, first out: a line that arrives while the feed has stock waits as a lot;
    // the consumption takes the older stock first and then the lot's price applies.
    void lotesDeUnaCompraUnRecuentoYElConsumo_data() { test::addEngineRows(); }
    void lotesDeUnaCompraUnRecuentoYElConsumo()
    {
        QFETCH(Engine, engine);
        Prueba g(engine);
        const qint64 compra = grabarVale(g.c, vale(ClaseVale::Compra, QStringLiteral("0001-00000001"),
                                                   {g.linea(g.maiz, 100, 2)}),
                                         true);
        // Nothing was in stock, so there is nothing to wait for: no lot is left and the price of 2
        // applies at once.
        QCOMPARE(g.banderas(compra), (QVector<bool>{true, false, true, false, false}));
        QCOMPARE(g.lotes(g.maiz), QVector<QVector<double>>{});
        QCOMPARE(g.precioVigente(g.maiz), 2.0);

        grabarVale(g.c, vale(ClaseVale::Recuento, QStringLiteral("00000001"), {g.linea(g.maiz, 50, 3)}), true);
        // A count adds its kilograms, so the level is 100 + 50 = 150. The remainder of 100 is the
        // older stock to be used before this lot's price applies, not what is left of its own 50
        // kg.
        QCOMPARE(g.lotes(g.maiz), (QVector<QVector<double>>{{150, 50, 100, 3}}));
        QCOMPARE(g.precioVigente(g.maiz), 2.0);

        const qint64 viaje = g.granja.lecturaViaje({.fecha = kDia, .cargas = {{g.maiz, 60}}});
        QCOMPARE(g.stock(g.maiz), 90.0);
        // The level fell from 150 to 90, so 60 kg were used and the remainder goes from 100 to 40.
        // The new level is stored, so the same use is not counted twice.
        QCOMPARE(g.lotes(g.maiz), (QVector<QVector<double>>{{90, 50, 40, 3}}));
        QCOMPARE(g.precioVigente(g.maiz), 2.0);

        g.granja.lecturaCarga(viaje, {g.maiz, 50});
        QCOMPARE(g.stock(g.maiz), 40.0);
        // Another 50 kg cover the remaining 40, so the lot comes due: its row goes and its price
        // of 3 takes over.
        QCOMPARE(g.lotes(g.maiz), QVector<QVector<double>>{});
        QCOMPARE(g.precioVigente(g.maiz), 3.0);
        QVERIFY(g.dialogs.shown.isEmpty());
    }

    // A purchase while an older lot is still open: what comes in is not consumption, and
    // the new lot waits only for the kilograms of the lots before it.
    void unaCompraConOtroLoteAbierto_data() { test::addEngineRows(); }
    void unaCompraConOtroLoteAbierto()
    {
        QFETCH(Engine, engine);
        Prueba g(engine);
        grabarVale(g.c, vale(ClaseVale::Compra, QStringLiteral("0001-00000001"), {g.linea(g.maiz, 100, 2)}), true);
        grabarVale(g.c, vale(ClaseVale::Compra, QStringLiteral("0001-00000002"), {g.linea(g.maiz, 50, 3)}), true);
        grabarVale(g.c, vale(ClaseVale::Compra, QStringLiteral("0001-00000003"), {g.linea(g.maiz, 50, 4)}), true);
        // The third purchase raises the first lot's level from 150 to 200 as well; the incoming 50
        // kg would otherwise upset the next reading of what was used. Its own remainder is 50, the
        // kilograms of the lot just before it, not the 150 kg in stock.
        QCOMPARE(g.lotes(g.maiz), (QVector<QVector<double>>{{200, 50, 100, 3}, {200, 50, 50, 4}}));
        QCOMPARE(g.precioVigente(g.maiz), 2.0);

        const qint64 viaje = g.granja.lecturaViaje({.fecha = kDia, .cargas = {{g.maiz, 120}}});
        QCOMPARE(g.stock(g.maiz), 80.0);
        // Of the 120 kg used, 100 finish the first remainder and bring price 3 in; the other 20
        // come off the second, 50 - 20 = 30.
        QCOMPARE(g.lotes(g.maiz), (QVector<QVector<double>>{{80, 50, 30, 4}}));
        QCOMPARE(g.precioVigente(g.maiz), 3.0);

        g.granja.lecturaCarga(viaje, {g.maiz, 30});
        QCOMPARE(g.stock(g.maiz), 50.0);
        // The 30 kg used match the remainder exactly: reaching zero is enough for the lot to come
        // due.
        QCOMPARE(g.lotes(g.maiz), QVector<QVector<double>>{});
        QCOMPARE(g.precioVigente(g.maiz), 4.0);
        QVERIFY(g.dialogs.shown.isEmpty());
    }

    // Lines are stored one by one: the second line of a feed sees the first in the stock.
    void laSegundaLineaDelMismoAlimentoDejaLote_data() { test::addEngineRows(); }
    void laSegundaLineaDelMismoAlimentoDejaLote()
    {
        QFETCH(Engine, engine);
        Prueba g(engine);
        grabarVale(g.c, vale(ClaseVale::Produccion, QStringLiteral("00000001"), {g.linea(g.maiz, 100, 2), g.linea(g.maiz, 40, 5)}),
                   true);
        // The first line sets price 2 on an empty stock. The second finds those 100 kg ahead of it
        // and waits, at a level of 100 + 40 = 140.
        QCOMPARE(g.lotes(g.maiz), (QVector<QVector<double>>{{140, 40, 100, 5}}));
        QCOMPARE(g.precioVigente(g.maiz), 2.0);
        QCOMPARE(g.stock(g.maiz), 140.0);

        // Without first in, first out no lot is left and no price changes.
        grabarVale(g.c, vale(ClaseVale::Compra, QStringLiteral("0001-00000002"), {g.linea(g.soja, 10, 9)}), false);
        QCOMPARE(g.lotes(g.soja), QVector<QVector<double>>{});
        // Soja had no stock, so with first in, first out this purchase would have set its price at
        // once, as the first line of maize did above.
        QCOMPARE(g.c.scalar(QStringLiteral("SELECT COUNT(*) FROM precio_x_alimento WHERE id_ali = ?"), {g.soja}).toInt(), 0);
    }

    // Editing rewrites the voucher in place: same id, its lines and lots made again.
    void editarReescribeElComprobante_data() { test::addEngineRows(); }
    void editarReescribeElComprobante()
    {
        QFETCH(Engine, engine);
        Prueba g(engine);
        grabarVale(g.c, vale(ClaseVale::Compra, QStringLiteral("0001-00000001"), {g.linea(g.maiz, 100, 2)}), true);
        Vale v = vale(ClaseVale::Compra, QStringLiteral("0001-00000002"), {g.linea(g.maiz, 30, 4), g.linea(g.soja, 5, 1)});
        // Keeping the returned id is what makes the later save an edit; without it a third voucher
        // would be stored.
        v.id = grabarVale(g.c, v, true);
        QCOMPARE(g.lotes(g.maiz).size(), 1);

        v.clase = ClaseVale::Recuento;
        v.numero = QStringLiteral("00000009");
        // Class, number and lines all change together. Maize is no longer in the voucher, so the
        // lot that its 30 kg had left must go too.
        v.lineas = {g.linea(g.soja, 7, 2)};
        QCOMPARE(grabarVale(g.c, v, true), v.id);
        QCOMPARE(g.contar(QStringLiteral("Movimientos_Stock")), 2);
        QCOMPARE(g.lotes(g.maiz), QVector<QVector<double>>{});
        // The purchase flag is cleared as the count flag is set; the inflow flag stays.
        QCOMPARE(g.banderas(v.id), (QVector<bool>{true, false, false, false, true}));
        const std::optional<Vale> leido = leerVale(g.c, v.id);
        QVERIFY(leido);
        QCOMPARE(leido->clase, ClaseVale::Recuento);
        QCOMPARE(leido->numero, QStringLiteral("00000009"));
        QCOMPARE(leido->lineas.size(), 1);
        QCOMPARE(leido->lineas[0].cantidad, 7.0);
        QCOMPARE(leido->lineas[0].nombre, QStringLiteral("Soja"));
        QVERIFY(!leerVale(g.c, v.id + 100));
    }

    // A failure on any line leaves nothing of the save: header, lines, lots and prices.
    void unaFallaNoDejaNadaDelComprobante_data() { test::addEngineRows(); }
    void unaFallaNoDejaNadaDelComprobante()
    {
        QFETCH(Engine, engine);
        Prueba g(engine);
        // Saved before the trigger exists, this voucher is the baseline for the counts below: one
        // header, one line, no lot and one price.
        grabarVale(g.c, vale(ClaseVale::Compra, QStringLiteral("0001-00000001"), {g.linea(g.maiz, 100, 2)}), true);
        // The trigger makes the database itself refuse a line in the middle of the save. Each
        // engine has its own way to raise an error from a trigger.
        g.c.execute(engine == Engine::Sqlite
                        ? QStringLiteral("CREATE TRIGGER no_lineas BEFORE INSERT ON detalle_Movimiento_Stock "
                                         "BEGIN SELECT RAISE(ABORT, 'no'); END")
                        : QStringLiteral("CREATE TRIGGER no_lineas BEFORE INSERT ON detalle_Movimiento_Stock FOR EACH ROW "
                                         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no'"));
        // The first line leaves a lot before it is refused.
        QVERIFY(test::errorNumber([&] {
                    grabarVale(g.c, vale(ClaseVale::Compra, QStringLiteral("0001-00000002"),
                                         {g.linea(g.maiz, 10, 3), g.linea(g.soja, 1, 1)}),
                               true);
                }) != 0);
        QCOMPARE(g.contar(QStringLiteral("Movimientos_Stock")), 1);
        QCOMPARE(g.contar(QStringLiteral("detalle_Movimiento_Stock")), 1);
        QCOMPARE(g.contar(QStringLiteral("stock_compra")), 0);
        QCOMPARE(g.contar(QStringLiteral("precio_x_alimento")), 1);
        // The save has closed its transaction, so the connection can be used again.
        QCOMPARE(g.c.transactionLevel(), 0);
    }

    // Saving an older purchase again with another quantity is no use of the feed: every
    // lot keeps its remainder, changed only by what the edit changes, as if the history
    // had been typed with the new quantity from the start.
    void grabarDeNuevoUnaCompraNoEsConsumo_data()
    {
        QTest::addColumn<db::Engine>("engine");
        QTest::addColumn<int>("cual");  // which of the three purchases is edited
        QTest::addColumn<double>("kilos");
        for (const db::Engine engine : test::enginesUnderTest()) {
            const QByteArray motor = test::engineName(engine).toUtf8();
            QTest::newRow(motor + " the oldest, less") << engine << 0 << 80.0;
            QTest::newRow(motor + " the oldest, more") << engine << 0 << 130.0;
            // 20 kg are fewer than the 30 kg loaded, so the edit brings the second lot due: the
            // use takes 10 kg of its 50, the third lot's remainder becomes 40 and the price in
            // force becomes 3.
            QTest::newRow(motor + " the oldest, so little the next lot comes due") << engine << 0 << 20.0;
            QTest::newRow(motor + " a lot waiting, more") << engine << 1 << 60.0;
            QTest::newRow(motor + " a lot waiting, less") << engine << 1 << 10.0;
            QTest::newRow(motor + " the last lot, less") << engine << 2 << 20.0;
        }
    }
    void grabarDeNuevoUnaCompraNoEsConsumo()
    {
        QFETCH(Engine, engine);
        QFETCH(int, cual);
        QFETCH(double, kilos);
        const QVector<std::pair<double, double>> compras{{100, 2}, {50, 3}, {40, 4}};
        // Three purchases, a load of 30 kg, the stock asked for (the lots move).
        const auto historia = [&](Prueba& g, int cambiada, double nuevos) {
            QVector<Vale> vales;
            for (int i = 0; i < compras.size(); ++i) {
                Vale v = vale(ClaseVale::Compra, QStringLiteral("0001-0000000%1").arg(i + 1),
                              {g.linea(g.maiz, i == cambiada ? nuevos : compras[i].first, compras[i].second)});
                // The ids are kept so that one of these purchases can be saved again in place.
                v.id = grabarVale(g.c, v, true);
                vales << v;
            }
            g.granja.lecturaViaje({.fecha = kDia, .cargas = {{g.maiz, 30}}});
            // The result is not needed; the call makes the lots take in the 30 kg before the edit,
            // which is the state the edit has to preserve.
            g.stock(g.maiz);
            return vales;
        };
        Prueba editada(engine);
        // No purchase has index -1, so this history is typed with the original quantities and then
        // edited; tecleada gets the new quantity from the start.
        Vale v = historia(editada, -1, 0)[cual];
        v.lineas = {editada.linea(editada.maiz, kilos, compras[cual].second)};
        grabarVale(editada.c, v, true);
        Prueba tecleada(engine);
        historia(tecleada, cual, kilos);

        // Asking for the stock in both databases also brings their lots up to date, so this
        // comparison has to come before those of the lots and the price.
        QCOMPARE(editada.stock(editada.maiz), tecleada.stock(tecleada.maiz));
        QCOMPARE(editada.cola(editada.maiz), tecleada.cola(tecleada.maiz));
        QCOMPARE(editada.precioVigente(editada.maiz), tecleada.precioVigente(tecleada.maiz));
    }

    // A failure of the first-in-first-out step shows nothing while the save's transaction
    // holds its locks: the save ends, nothing of it stays, and the error reaches the
    // window with its number and kind, as the data layer raised it.
    void unaFallaDelStockTerminaElGuardadoConSuClase_data()
    {
        QTest::addColumn<db::Engine>("engine");
        QTest::addColumn<QString>("falla");
        QTest::addColumn<int>("numero");
        QTest::addColumn<DbErrorKind>("clase");
        for (const db::Engine engine : test::enginesUnderTest()) {
            const QByteArray motor = test::engineName(engine).toUtf8();
            // A number of 0 means that the number is not compared; the kind identifies this
            // failure.
            QTest::newRow(motor + " lecturas sin tabla") << engine << "ALTER TABLE lectura_carga RENAME TO lectura_carga_vieja" << 0
                                                << DbErrorKind::MissingTable;
            QTest::newRow(motor + " lote sin nivel") << engine
                << "INSERT INTO stock_compra (id_compra, id_alim, STOCK_COMPRA, restante, precio_uni) "
                   "SELECT 1, id, 5, 5, 1 FROM alimentos WHERE descripcion = 'Maiz'"
                << 94 << DbErrorKind::None;
        }
    }
    void unaFallaDelStockTerminaElGuardadoConSuClase()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, falla);
        QFETCH(int, numero);
        QFETCH(DbErrorKind, clase);
        Prueba g(engine);
        grabarVale(g.c, vale(ClaseVale::Compra, QStringLiteral("0001-00000001"), {g.linea(g.maiz, 100, 2)}), true);
        // The break comes after the first purchase, so that the counts below can show that the
        // second one added nothing.
        g.c.execute(falla);
        const std::optional<AppError> error = test::errorRaised([&] {
            grabarVale(g.c, vale(ClaseVale::Compra, QStringLiteral("0001-00000002"), {g.linea(g.maiz, 10, 3)}), true);
        });
        QVERIFY(error);
        QCOMPARE(error->kind(), clase);
        if (numero != 0)
            QCOMPARE(error->number(), numero);
        QVERIFY(g.dialogs.shown.isEmpty());
        QCOMPARE(g.contar(QStringLiteral("Movimientos_Stock")), 1);
        QCOMPARE(g.contar(QStringLiteral("detalle_Movimiento_Stock")), 1);
        QCOMPARE(g.c.transactionLevel(), 0);
    }

    // An outflow is a count going out: it shares the count numbers, leaves no lot and sets no price.
    void elEgresoComparteLaNumeracionDeRecuentos_data() { test::addEngineRows(); }
    void elEgresoComparteLaNumeracionDeRecuentos()
    {
        QFETCH(Engine, engine);
        Prueba g(engine);
        QCOMPARE(proximoNumero(g.c, ClaseVale::EgresoRecuento), QStringLiteral("00000001"));
        grabarVale(g.c, vale(ClaseVale::Recuento, QStringLiteral("00000041"), {g.linea(g.maiz, 100, 2)}, kDia), false);
        // The latest-dated count gives the next number, not the highest one.
        grabarVale(g.c, vale(ClaseVale::Recuento, QStringLiteral("00000090"), {g.linea(g.maiz, 1, 2)}, kDia.addDays(-5)), false);
        // The count dated kDia has number 41, so 42 is next; the 90 dated five days earlier does
        // not make it 91.
        QCOMPARE(proximoNumero(g.c, ClaseVale::EgresoRecuento), QStringLiteral("00000042"));
        const qint64 egreso =
            grabarVale(g.c, vale(ClaseVale::EgresoRecuento, QStringLiteral("00000042"), {g.linea(g.maiz, 30, 2)}, kDia.addDays(1)),
                       true);
        QCOMPARE(g.banderas(egreso), (QVector<bool>{false, true, false, false, true}));
        // The outflow is now the latest-dated of the shared series and moves it on, while
        // production keeps a series of its own.
        QCOMPARE(proximoNumero(g.c, ClaseVale::Recuento), QStringLiteral("00000043"));
        QCOMPARE(proximoNumero(g.c, ClaseVale::Produccion), QStringLiteral("00000001"));
        QCOMPARE(g.contar(QStringLiteral("stock_compra")), 0);
        // 100 + 1 - 30 = 71.
        QCOMPARE(g.stock(g.maiz), 71.0);

        // Asked for a count, the check finds the number on the outflow and tells the user in a
        // dialog. For a purchase the same number is free.
        QVERIFY(numeroRepetido(g.c, QStringLiteral("00000042"), ClaseVale::Recuento));
        QCOMPARE(g.dialogs.lastText(), QStringLiteral("Ya existe un recuento con el mismo numero"));
        QVERIFY(!numeroRepetido(g.c, QStringLiteral("00000042"), ClaseVale::Compra));
    }

    // Two workstations proposed the same number: the second save finds it taken and moves
    // on to the next free number of the series; a number the user typed stays as typed.
    void unNumeroPropuestoYaUsadoPasaAlSiguiente_data() { test::addEngineRows(); }
    void unNumeroPropuestoYaUsadoPasaAlSiguiente()
    {
        QFETCH(Engine, engine);
        Prueba g(engine);
        grabarVale(g.c, vale(ClaseVale::Produccion, QStringLiteral("00000003"), {g.linea(g.maiz, 1, 2)}), false);
        Vale otro = vale(ClaseVale::Produccion, QStringLiteral("00000002"), {g.linea(g.maiz, 1, 2)});
        otro.numeroPropuesto = true;
        QCOMPARE(leerVale(g.c, grabarVale(g.c, otro, false))->numero, QStringLiteral("00000002"));
        // The id of otro is still unset, so this is a second new voucher. Number 2 is now taken
        // and 3 was stored at the start, so it gets 4.
        QCOMPARE(leerVale(g.c, grabarVale(g.c, otro, false))->numero, QStringLiteral("00000004"));
        // Another series does not count, and neither does a number typed.
        Vale recuento = vale(ClaseVale::Recuento, QStringLiteral("00000002"), {g.linea(g.maiz, 1, 2)});
        recuento.numeroPropuesto = true;
        QCOMPARE(leerVale(g.c, grabarVale(g.c, recuento, false))->numero, QStringLiteral("00000002"));
        otro.numeroPropuesto = false;
        // A typed number is stored even though production already has a 2: grabarVale does not
        // refuse repeats, and numeroRepetido is the separate check for them.
        QCOMPARE(leerVale(g.c, grabarVale(g.c, otro, false))->numero, QStringLiteral("00000002"));
    }
};

QTEST_MAIN(TestVales)
#include "tst_vales.moc"
