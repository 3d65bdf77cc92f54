/*
 * Checks the feed catalogue against a small farm seeded by granja: loading it with prices, stock
 * and lots, saving edited rows, deleting feeds, and listing and correcting what past prescriptions
 * recorded. The helper alimento describes a feed as seeded, while fila describes a row as the user
 * would hand it to guardarAlimentos, with other values so that a save shows. Much of the checking
 * concerns side effects, such as a new dry matter reaching rations and concentrates, and that a
 * refused or failed save changes nothing.
 */
#include <QDate>
#include <QTest>

#include "core/Formato.h"
#include "feeds/CatalogoAlimentos.h"
#include "feeds/GrillaAlimentos.h"
#include "feeds/HistorialPrescripcion.h"
#include "platform/base/AppError.h"
#include "support/Granja.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

using namespace forrax;
using namespace forrax::feeds;
using forrax::db::Engine;

namespace {

// Fixed ids, so the tests can name rows directly. Id 1 is the water, which is in the database
// without being added here and therefore appears in the expected lists and counts.
constexpr qint64 kMaiz = 2;
constexpr qint64 kSoja = 3;
constexpr qint64 kBalanceado = 4;  // a concentrate of maize and soy

// The entries of otras are written by column name. PB at 12.5 is the value the load test finds as
// the first nutrient, and the save test sees it replaced.
test::Granja::Alimento alimento(qint64 id, const QString& nombre, double ms)
{
    return {.id = id, .descripcion = nombre, .ms = ms,
            .otras = {{QStringLiteral("PB"), 12.5}, {QStringLiteral("Consumo"), QStringLiteral("C1")},
                      {QStringLiteral("rigurosidad"), 5}}};
}

// Maize with two prices and two purchase lots, soy without any, a balanced feed made of both,
// and a ration of maize.
db::Conexion& granja(test::TestDatabase& base)
{
    // Maize and soy must exist before the concentrate, the prices, the lots and the ration that
    // refer to them.
    db::Conexion& c = base.conEsquema();
    test::Granja granja(c);
    granja.alimento(alimento(kMaiz, QStringLiteral("Maiz"), 0.5));
    granja.alimento(alimento(kSoja, QStringLiteral("Expeller de soja"), 0.9));
    granja.concentrado(alimento(kBalanceado, QStringLiteral("Balanceado"), 0.6), {{kMaiz, 60.0}, {kSoja, 40.0}});
    // The older price is marked as not current; the one of February stays the current one.
    granja.precio({.alimento = kMaiz, .precio = 10.0, .fecha = QDate(2026, 1, 1), .vigente = false});
    // Four decimals on purpose: the stored value must stay exact while the grid rounds it.
    granja.precio({.alimento = kMaiz, .precio = 12.3456, .fecha = QDate(2026, 2, 1)});
    // Half of each lot is left: 500 of 1000 kg and 250 of 500 kg.
    for (const auto& [id, fecha, kg, precioLote] :
         {std::tuple{1, QDate(2026, 1, 5), 1000.0, 11.0}, std::tuple{2, QDate(2026, 2, 5), 500.0, 12.5}})
        c.execute(QStringLiteral("INSERT INTO stock_compra (id, id_alim, FECHA_COMPRA, STK_FECHA, STOCK_COMPRA, restante, "
                                 "precio_uni) VALUES (?, ?, ?, 0, ?, ?, ?)"),
                  {id, kMaiz, fecha, kg, kg / 2, precioLote});
    granja.racion({.id = 30, .descripcion = QStringLiteral("Engorde"), .lineas = {{kMaiz, 5, 100, 10, 100}}});
    return c;
}

// Builds a row to save. An id of 0 means a new feed, and a row without a price carries 0 from
// today. Nutrients are left unset, and the save writes them as well. Consumo and rigurosidad
// differ from the seeded values, so stored rows can be told apart.
FilaAlimento fila(qint64 id, const QString& nombre, double ms, double precioNuevo = 0, QDate desde = QDate::currentDate())
{
    FilaAlimento f;
    f.id = id;
    f.descripcion = nombre;
    f.ms = ms;
    f.precio = precioNuevo;
    f.fechaPrecio = desde;
    f.consumo = QStringLiteral("C9");
    f.rigurosidad = 3;
    return f;
}

double numero(db::Conexion& c, const QString& sql, const QVariantList& params = {})
{
    return db::comoNumero(c.scalar(sql, params));
}

}  // namespace

class TestCatalogoAlimentos : public QObject {
    Q_OBJECT
private slots:
    // Fixes the decimal comma for the whole run; otherwise the text of the price cell, "12,346",
    // would depend on the machine's settings.
    void initTestCase() { core::fijarLocalePrograma(QLocale(QStringLiteral("es_AR"))); }

    void loadListsFeedsWithPriceStockAndLots_data() { test::addEngineRows(); }
    void loadListsFeedsWithPriceStockAndLots()
    {
        QFETCH(Engine, engine);
        test::ScriptedDialogs dialogs;
        test::TestDatabase base(engine);
        db::Conexion& c = granja(base);
        // A stock receipt, with -1 as the true value of the flag. Its 750 kg equal what is left of
        // the two lots, 500 + 250.
        c.execute(QStringLiteral("INSERT INTO Movimientos_Stock (id, Fecha, Ingreso, Egreso) VALUES (1, ?, -1, 0)"),
                  {QDate(2026, 1, 5)});
        c.execute(QStringLiteral("INSERT INTO detalle_Movimiento_Stock (id, Id_Alim, Cantidad, Precio_Uni) VALUES (1, ?, 750, 11)"),
                  {kMaiz});

        const QVector<AlimentoCatalogo> lista = Cargar_Alimentos(c, false);
        QCOMPARE(lista.size(), 3);  // the concentrate is not a feed of the catalogue
        // The list comes by name, not by id: Agua, Expeller de soja, Maiz.
        QCOMPARE(lista[0].descripcion, QStringLiteral("Agua"));
        QCOMPARE(lista[1].descripcion, QStringLiteral("Expeller de soja"));
        // Soy has neither price nor lots: it must still be listed, with 0 and an empty list.
        QCOMPARE(lista[1].precio, 0.0);
        QVERIFY(lista[1].lotes.isEmpty());
        const AlimentoCatalogo& maiz = lista[2];
        QCOMPARE(maiz.precio, 12.3456);  // as stored; the grid shows it to three decimals
        QCOMPARE(celdasAlimento(maiz).at(col_alimentos::Precio), QStringLiteral("12,346"));
        QCOMPARE(maiz.stock, 750.0);
        QCOMPARE(db::comoNumero(maiz.ms), 0.5);
        QCOMPARE(db::comoNumero(maiz.nutrientes[0]), 12.5);
        QCOMPARE(maiz.lotes.size(), 2);
        QCOMPARE(maiz.lotes[0].fecha, QDate(2026, 1, 5));
        QCOMPARE(maiz.lotes[0].comprado, 1000.0);
        QCOMPARE(maiz.lotes[0].restante, 500.0);
        QCOMPARE(maiz.lotes[1].precioUnitario, 12.5);

        // A feed that was never priced gives 0 from today, so the caller gets a usable date and no
        // error.
        const PrecioActual sinPrecio = Buscar_Precio(c, kSoja);
        QCOMPARE(sinPrecio.precio, 0.0);
        QCOMPARE(sinPrecio.fecha, QDate::currentDate());
        // The current price is that of 1 February, not the earlier one of January.
        QCOMPARE(Buscar_Precio(c, kMaiz).fecha, QDate(2026, 2, 1));
        QCOMPARE(Buscar_Precio(c, kMaiz).precio, 12.3456);
        // Loading must not raise any message; dialogs would have recorded it.
        QVERIFY(dialogs.shown.isEmpty());
    }

    // A changed dry matter reaches the ration and the concentrate; each price is current
    // from its day; a new feed gets its number.
    void saveStoresEveryRowAndItsConsequences_data() { test::addEngineRows(); }
    void saveStoresEveryRowAndItsConsequences()
    {
        QFETCH(Engine, engine);
        test::ScriptedDialogs dialogs;
        test::TestDatabase base(engine);
        db::Conexion& c = granja(base);
        const QDate desde(2026, 3, 10);
        // One existing feed with a new name, dry matter and price, and one new feed, saved in a
        // single call.
        const ResultadoGuardar r =
            guardarAlimentos(c, {fila(kMaiz, QStringLiteral("Maiz partido"), 0.25, 14.5, desde), fila(0, QStringLiteral("Sorgo"), 0.88)});
        QVERIFY(r.sinMateriaSeca.isEmpty());
        QCOMPARE(r.ids.size(), 2);
        // The ids come back in the order of the rows passed in, which is how the caller learns the
        // number given to the new one.
        QCOMPARE(r.ids[0], kMaiz);
        const qint64 sorgo = r.ids[1];
        QVERIFY(sorgo > kBalanceado);

        QCOMPARE(c.scalar(QStringLiteral("SELECT descripcion FROM alimentos WHERE id = ?"), {kMaiz}).toString(),
                 QStringLiteral("Maiz partido"));
        // Was 12.5. The row is stored whole, so a nutrient left unset in it overwrites the old
        // value with 0 instead of keeping it.
        QCOMPARE(numero(c, QStringLiteral("SELECT PB FROM alimentos WHERE id = ?"), {kMaiz}), 0.0);
        QCOMPARE(numero(c, QStringLiteral("SELECT rigurosidad FROM alimentos WHERE id = ?"), {sorgo}), 3.0);
        QCOMPARE(numero(c, QStringLiteral("SELECT alimento FROM alimentos WHERE id = ?"), {sorgo}), -1.0);
        // The ration keeps its dry matter per head: twice the maize as fed.
        QCOMPARE(numero(c, QStringLiteral("SELECT ctc FROM detalle_dieta WHERE id_dieta = 30")), 20.0);
        // The concentrate's dry matter follows its maize: 60 % at 0.25 and 40 % at 0.9.
        QCOMPARE(numero(c, QStringLiteral("SELECT ms FROM alimentos WHERE id = ?"), {kBalanceado}), 0.51);

        const db::Recordset vigentes = c.query(
            QStringLiteral("SELECT id_ali, fecha, precio FROM precio_x_alimento WHERE vigente <> 0 ORDER BY id_ali"));
        // One current price for each saved feed: the earlier maize price has stopped being
        // current, and soy, not saved here, has none.
        QCOMPARE(vigentes.RecordCount(), 2);
        QCOMPARE(db::comoFecha(vigentes.at(0, 1)), desde);
        QCOMPARE(db::comoNumero(vigentes.at(0, 2)), 14.5);
        QCOMPARE(vigentes.at(1, 0).toLongLong(), sorgo);
        QCOMPARE(db::comoFecha(vigentes.at(1, 1)), QDate::currentDate());
        // The new feed was given no price, yet it gets a current one of 0 from today.
        QCOMPARE(db::comoNumero(vigentes.at(1, 2)), 0.0);
        QVERIFY(dialogs.shown.isEmpty());
    }

    void aFeedWithoutDryMatterStopsTheWholeSave_data() { test::addEngineRows(); }
    // All rows are checked before anything is written: one feed without dry matter stops the valid
    // ones too. Water is the exception and may have 0.
    void aFeedWithoutDryMatterStopsTheWholeSave()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = granja(base);
        const int precios = int(numero(c, QStringLiteral("SELECT COUNT(*) FROM precio_x_alimento")));
        const ResultadoGuardar r = guardarAlimentos(
            c, {fila(feeds::kAgua, QStringLiteral("Agua"), 0, 1), fila(kMaiz, QStringLiteral("Maiz"), 0.3, 99),
                fila(0, QStringLiteral("Sin MS"), 0)});
        // Only the new feed is named, although the water row also has a dry matter of 0.
        QCOMPARE(r.sinMateriaSeca, QStringLiteral("Sin MS"));
        QVERIFY(r.ids.isEmpty());
        QCOMPARE(numero(c, QStringLiteral("SELECT ms FROM alimentos WHERE id = ?"), {kMaiz}), 0.5);
        QCOMPARE(int(numero(c, QStringLiteral("SELECT COUNT(*) FROM precio_x_alimento"))), precios);
        // Water, maize, soy and the balanced feed: the new one was not added.
        QCOMPARE(int(numero(c, QStringLiteral("SELECT COUNT(*) FROM alimentos"))), 4);

        // A feed deleted by someone else meanwhile fails the save, which stores nothing.
        QVERIFY_THROWS_EXCEPTION(forrax::AppError, guardarAlimentos(c, {fila(kMaiz, QStringLiteral("Maiz"), 0.3), fila(77, QStringLiteral("Otro"), 0.3)}));
        // The maize row came before the missing feed 77, so its 0.3 may already have been written
        // and has to be rolled back to 0.5.
        QCOMPARE(numero(c, QStringLiteral("SELECT ms FROM alimentos WHERE id = ?"), {kMaiz}), 0.5);
    }

    // There are two ways to refuse. A text in detenido means the whole deletion stopped and every
    // feed stays; rechazos lists single feeds that were kept while the others went, each as title
    // and text joined by a bar.
    void deleteKeepsWhatIsUsedAndStopsOnWater_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QVector<qint64>>("elegidos");
        QTest::addColumn<bool>("soloLote");
        QTest::addColumn<QString>("detenido");
        QTest::addColumn<QStringList>("rechazos");
        QTest::addColumn<QVector<qint64>>("quedan");
        for (Engine e : test::enginesUnderTest()) {
            const QByteArray n = test::engineName(e).toLatin1();
            // Water comes second in the selection, and soy before it must survive too, so the
            // check covers the whole selection before any delete.
            QTest::newRow(n + " water with others deletes nothing")
                << e << QVector<qint64>{kSoja, feeds::kAgua} << false << "No se puede eliminar el Agua" << QStringList()
                << QVector<qint64>{1, kMaiz, kSoja, kBalanceado};
            // Maize is first and is refused because ration Engorde uses it; the loop has to go on
            // and delete soy and the balanced feed.
            QTest::newRow(n + " a feed in use is kept, the others go")
                << e << QVector<qint64>{kMaiz, kSoja, kBalanceado} << false << ""
                << QStringList{"No se puede eliminar el alimento Maiz|No se puede eliminar el alimento por que pertenece a la Receta: Engorde"}
                << QVector<qint64>{1, kMaiz};
            // The flag says that a purchase lot was selected instead of the feed itself.
            QTest::newRow(n + " a purchase lot stops it") << e << QVector<qint64>{kMaiz} << true << "No se puede eliminar esto"
                                                        << QStringList() << QVector<qint64>{1, kMaiz, kSoja, kBalanceado};
        }
    }
    void deleteKeepsWhatIsUsedAndStopsOnWater()
    {
        QFETCH(Engine, engine);
        QFETCH(QVector<qint64>, elegidos);
        QFETCH(bool, soloLote);
        test::TestDatabase base(engine);
        db::Conexion& c = granja(base);
        // The concentrate holds soy back only while it exists: it goes first here.
        c.execute(QStringLiteral("DELETE FROM detalle_concentrado WHERE id_ali = ?"), {kSoja});
        QVector<SeleccionBorrado> seleccion;
        // Names are read from the database because the refusal texts quote them.
        for (qint64 id : elegidos)
            seleccion.append({id, c.scalar(QStringLiteral("SELECT descripcion FROM alimentos WHERE id = ?"), {id}).toString(), soloLote});
        const ResultadoBorrado r = eliminarAlimentos(c, seleccion);
        // QTEST compares with the column of that name in the current row, so the expected values
        // need no QFETCH. An empty text stands for a deletion that was not stopped.
        QTEST(r.detenido ? r.detenido->texto : QString(), "detenido");
        QStringList rechazos;
        for (const Rechazo& x : r.rechazados)
            rechazos.append(x.titulo + QLatin1Char('|') + x.texto);
        QTEST(rechazos, "rechazos");
        // Read from the table itself, so what was really deleted is checked, not just what the
        // result reports.
        const db::Recordset rs = c.query(QStringLiteral("SELECT id FROM alimentos ORDER BY id"));
        QVector<qint64> quedan;
        for (int i = 0; i < rs.RecordCount(); ++i)
            quedan.append(rs.at(i, 0).toLongLong());
        QTEST(quedan, "quedan");
    }

    // What the prescriptions recorded of a feed, and the correction of a period.
    void prescriptionHistory_data() { test::addEngineRows(); }
    void prescriptionHistory()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = granja(base);
        // Numbers 2 and 3 share a day, to test the order within it, and number 4 is of another
        // type, to test that listing and correction leave it out. Each has its own price, so a
        // wrongly changed row is easy to spot.
        const struct {
            int id;
            QDate fecha;
            const char* tipo;
            double precio;
        } enviadas[] = {{1, QDate(2026, 3, 1), "Alimento", 10}, {2, QDate(2026, 3, 5), "Alimento", 11},
                        {3, QDate(2026, 3, 5), "Alimento", 12}, {4, QDate(2026, 3, 9), "Mezcla", 13},
                        {5, QDate(2026, 3, 10), "Alimento", 14}};
        for (const auto& e : enviadas) {
            c.execute(QStringLiteral("INSERT INTO prescripcion (id, fecha) VALUES (?, ?)"), {e.id, e.fecha});
            c.execute(QStringLiteral("INSERT INTO prescripcion_alimentos (id_prescripcion, id_alim, nombre, tipo, precio, ms) "
                                     "VALUES (?, ?, ?, ?, ?, 0.5)"),
                      {e.id, kMaiz, QStringLiteral("Maiz %1").arg(e.id), QString::fromLatin1(e.tipo), e.precio});
        }
        // Reduces a listing to its prescription ids, keeping their order.
        const auto listar = [&c](TipoHistorial tipo, QDate desde, QDate hasta) {
            QVector<qint64> ids;
            for (const FilaHistorial& f : historialPrescripciones(c, kMaiz, tipo, desde, hasta))
                ids.append(f.prescripcion);
            return ids;
        };
        // Newest first, and within 5 March the higher id first. The first day is included; number
        // 4 is left out by its type and number 5 by its date.
        QCOMPARE(listar(TipoHistorial::Alimento, QDate(2026, 3, 1), QDate(2026, 3, 9)), (QVector<qint64>{3, 2, 1}));
        QCOMPARE(listar(TipoHistorial::Mezcla, QDate(2026, 3, 1), QDate(2026, 3, 31)), (QVector<qint64>{4}));
        // A period that ends before it starts is not turned round: it gives nothing.
        QCOMPARE(listar(TipoHistorial::Alimento, QDate(2026, 3, 9), QDate(2026, 3, 1)), (QVector<qint64>{}));
        QVERIFY(historialPrescripciones(c, kSoja, TipoHistorial::Alimento, QDate(2026, 1, 1), QDate(2026, 12, 31)).isEmpty());

        // An empty optional leaves that column alone, so this call changes only the price, from
        // the 5th to the 10th, both included: numbers 2, 3 and 5. The next one changes only the
        // dry matter, for a single day.
        corregirHistorial(c, kMaiz, TipoHistorial::Alimento, QDate(2026, 3, 5), QDate(2026, 3, 10), 20.5, std::nullopt);
        corregirHistorial(c, kMaiz, TipoHistorial::Alimento, QDate(2026, 3, 10), QDate(2026, 3, 10), std::nullopt, 0.4);
        const db::Recordset rs = c.query(
            QStringLiteral("SELECT id_prescripcion, precio, ms FROM prescripcion_alimentos ORDER BY id_prescripcion"));
        // Number 1 lies before the period and number 4, though inside it, is a mixture: both keep
        // their values. Number 5 has both corrections, so the second call did not undo the first.
        const QVector<QVector<double>> esperado{{1, 10, 0.5}, {2, 20.5, 0.5}, {3, 20.5, 0.5}, {4, 13, 0.5}, {5, 20.5, 0.4}};
        for (int i = 0; i < rs.RecordCount(); ++i)
            QCOMPARE((QVector<double>{db::comoNumero(rs.at(i, 0)), db::comoNumero(rs.at(i, 1)), db::comoNumero(rs.at(i, 2))}),
                     esperado[i]);
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestCatalogoAlimentos)
#include "tst_catalogo_alimentos.moc"
