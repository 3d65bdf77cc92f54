/*
 * Exercises the pricing, listing, saving, deleting and loop check of concentrates on each engine
 * under test. Each test builds its own TestDatabase, takes a connection with the schema from it
 * and fills it through Granja, so no rows pass from one test to the next. Many expected figures
 * follow from the small farm that base() stores, so a change to its prices, dry matters or
 * proportions reaches many assertions. Tests that vary only by engine use addEngineRows(); those
 * with columns of their own carry the engine in the row's name, written by porMotor() and read
 * back by motor().
 */
#include <QDate>
#include <QLocale>
#include <QTest>

#include "core/Formato.h"
#include "feeds/ComposicionConcentrado.h"
#include "feeds/Concentrados.h"
#include "support/Errores.h"
#include "support/Granja.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;
using feeds::FilaDetalle;

namespace {

// These ids must stay clear of the ones the tests write out themselves: 10, 21 to 26, 30, 40, 77
// and 99. Of those, 77 and 99 must belong to no stored feed, because two tests depend on their
// absence.
constexpr qint64 kMaiz = 7;    // ms 0.9, 10 per kilogram
constexpr qint64 kSoja = 8;    // ms 0.8, 20 per kilogram
constexpr qint64 kUrea = 9;    // no price
constexpr qint64 kBalanceado = 20;  // Maiz 50 + Soja 50, 10 % added

// Water, three feeds and one concentrate of two of them.
void base(test::Granja& granja)
{
    granja.alimento({.id = kMaiz, .descripcion = QStringLiteral("Maiz"), .ms = 0.9});
    granja.alimento({.id = kSoja, .descripcion = QStringLiteral("Soja"), .ms = 0.8});
    // Urea is left without a price so that the lookup of an unpriced feed can be seen to give 0.
    // One test adds a price of its own afterwards.
    granja.alimento({.id = kUrea, .descripcion = QStringLiteral("Urea"), .ms = 1});
    granja.precio({.alimento = kMaiz, .precio = 10, .fecha = QDate(2026, 1, 5)});
    granja.precio({.alimento = kSoja, .precio = 20, .fecha = QDate(2026, 1, 5)});
    // The added 10 % applies to the weighted price: (10 × 50 + 20 × 50) / 100 is 15, and 15 × 1.1
    // is 16.5. No price row is stored for the concentrate itself, and the tests of nested
    // concentrates rely on that.
    granja.concentrado({.id = kBalanceado, .descripcion = QStringLiteral("Balanceado"),
                        .otras = {{QStringLiteral("adicionado"), 10}}},
                       {{kMaiz, 50}, {kSoja, 50}});
}

// Builds a row as the grid would hand it over, without touching the database. An empty proporcion
// stands for a cell left blank, and an id of 0 for a blank row. The name is made from the id,
// "A21" for 21, so that a test can tell it from the stored description.
FilaDetalle fila(qint64 id, std::optional<double> proporcion, int orden, double kgMs = 0)
{
    FilaDetalle f;
    f.idAlimento = id;
    f.nombre = QStringLiteral("A%1").arg(id);
    f.proporcion = proporcion;
    f.kgMateriaSeca = kgMs;
    f.orden = orden;
    return f;
}

// "id_ali prop orden prop_ms" of each stored row of the concentrate, by order.
QStringList composicion(db::Conexion& c, qint64 id)
{
    // Read straight from the table and not through Buscar_Det, so that a save is checked without
    // relying on the code that lists. An unknown id gives an empty list, which the tests use to
    // prove that no rows were left behind.
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT id_ali, prop, orden, prop_ms FROM detalle_concentrado WHERE id_con = ? ORDER BY orden"),
        {id});
    QStringList filas;
    for (int i = 0; i < rs.RecordCount(); ++i)
        filas << QStringLiteral("%1 %2 %3 %4")
                     .arg(rs.at(i, 0).toLongLong())
                     .arg(db::comoNumero(rs.at(i, 1)))
                     .arg(rs.at(i, 2).toInt())
                     .arg(db::comoNumero(rs.at(i, 3)));
    return filas;
}

// The statement must have exactly one placeholder, filled with the id, and return a single number.
int cuenta(db::Conexion& c, const QString& sql, qint64 id)
{
    return c.scalar(sql, {id}).toInt();
}

// One row per engine and case, for tests that also take their own columns.
void porMotor(const std::function<void(const QString&)>& casos)
{
    // QTest data rows can only be told apart by name here, so the engine's name goes to the
    // callback, which must put it at the start of each row name for motor() to find.
    for (Engine engine : test::enginesUnderTest())
        casos(test::engineName(engine));
}

Engine motor(const QString& fila)
{
    // Anything that does not start with "sqlite" counts as MariaDB, so a row name with the engine
    // anywhere but in front would run on the wrong engine without failing.
    return fila.startsWith(QLatin1String("sqlite")) ? Engine::Sqlite : Engine::MariaDb;
}

}  // namespace

// The test functions share no members. Each name ending in _data supplies the rows for the
// function of the same name, which QTest then runs once for each row.
class TestConcentrados : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all the tests. The expected texts with a decimal comma, such as "16,50",
    // depend on this locale.
    void initTestCase() { core::fijarLocalePrograma(QLocale(QStringLiteral("es_AR"))); }

    // One level of composition is applied to a price, and never more: a concentrate
    // inside another is priced at its own current price, so a loop cannot form.
    void precioConSuComposicion_data() { test::addEngineRows(); }
    void precioConSuComposicion()
    {
        QFETCH(Engine, engine);
        test::TestDatabase db(engine);
        db::Conexion& c = db.conEsquema();
        test::Granja granja(c);
        base(granja);
        // The three concentrates probe the depth: 21 holds a concentrate, 22 holds itself, and 24
        // holds 21, which makes Maiz and Soja the third level below it.
        granja.concentrado({.id = 21, .descripcion = QStringLiteral("Con balanceado")}, {{kBalanceado, 100}});
        granja.concentrado({.id = 22, .descripcion = QStringLiteral("Se contiene")}, {{22, 50}, {kMaiz, 50}});
        granja.concentrado({.id = 24, .descripcion = QStringLiteral("Tercer nivel")}, {{21, 100}});

        QCOMPARE(feeds::Buscar_Precio_C(c, kMaiz), 10.0);
        QCOMPARE(feeds::Buscar_Precio_C(c, kUrea), 0.0);
        QCOMPARE(feeds::Buscar_Precio_C(c, kBalanceado), 16.5);  // (500 + 1000) / 100 * 1.1
        QCOMPARE(feeds::Buscar_Precio_C(c, 21), 0.0);            // Balanceado has no price row of its own
        // Its own share counts at 0 because 22 has no price row, while its proportion still
        // divides: (0 × 50 + 10 × 50) / 100 is 5.
        QCOMPARE(feeds::Buscar_Precio_C(c, 22), 5.0);

        // Listed, a component concentrate is expanded once more; a third level is not.
        QVector<AppError> fallas;
        // Buscar_Det prices each component with its composition, one step deeper than
        // Buscar_Precio_C on the holder. Balanceado therefore shows 16.5 inside 21, while 21 shows
        // 0 inside 24, since its only component has no price row.
        QCOMPARE(feeds::Buscar_Det(c, 21, fallas).first().precio, 16.5);
        QCOMPARE(feeds::Buscar_Det(c, 24, fallas).first().precio, 0.0);
        // The one that contains itself lists too: itself at 5, Maiz at 10.
        QCOMPARE(feeds::precioConcentrado(feeds::Buscar_Det(c, 22, fallas), 0), 7.5);
        // Neither the self-containing concentrate nor the missing price rows count as failures; a
        // price of 0 is an ordinary result.
        QVERIFY(fallas.isEmpty());
    }

    // A component is priced at its current price as stored, and only the composed price is
    // rounded: (1.2345 + 2) / 2 is 1.61725, 1.617; rounding the component first gave 1.618.
    void elPrecioDeUnComponenteNoSeRedondea_data() { test::addEngineRows(); }
    void elPrecioDeUnComponenteNoSeRedondea()
    {
        QFETCH(Engine, engine);
        test::TestDatabase db(engine);
        db::Conexion& c = db.conEsquema();
        test::Granja granja(c);
        base(granja);
        granja.alimento({.id = 10, .descripcion = QStringLiteral("Sal")});
        granja.precio({.alimento = kUrea, .precio = 1.2345, .fecha = QDate(2026, 1, 5)});
        granja.precio({.alimento = 10, .precio = 2, .fecha = QDate(2026, 1, 5)});
        granja.concentrado({.id = 25, .descripcion = QStringLiteral("Mineral")}, {{kUrea, 50}, {10, 50}});
        // Both lookups must return all four decimals for a plain feed. Rounding in either would
        // carry into the composed price checked next.
        QCOMPARE(feeds::Buscar_Precio(c, kUrea).precio, 1.2345);
        QCOMPARE(feeds::Buscar_Precio_C(c, kUrea), 1.2345);
        QCOMPARE(feeds::Buscar_Precio_C(c, 25), 1.617);
    }

    // Proportions adding up to 0 give no price: a division by zero. A composition that
    // holds such a concentrate lists it at 0 and says why, and the others price as ever.
    void sinProporcionesNoHayPrecio_data() { test::addEngineRows(); }
    void sinProporcionesNoHayPrecio()
    {
        QFETCH(Engine, engine);
        test::TestDatabase db(engine);
        db::Conexion& c = db.conEsquema();
        test::Granja granja(c);
        base(granja);
        granja.concentrado({.id = 23, .descripcion = QStringLiteral("Sin proporciones")}, {{kMaiz, 0}});
        granja.concentrado({.id = 26, .descripcion = QStringLiteral("Con uno sin proporciones")},
                           {{23, 50}, {kSoja, 50}});
        // Asked for directly, the price fails with an error. Buscar_Det instead catches the same
        // error for each component and adds it to fallas, so one bad component does not stop the
        // rest.
        QCOMPARE(test::errorNumber([&c] { feeds::Buscar_Precio_C(c, 23); }), AppError::kDivisionByZero);

        QVector<AppError> fallas;
        const QVector<FilaDetalle> filas = feeds::Buscar_Det(c, 26, fallas);
        QCOMPARE(filas[0].precio, 0.0);
        QCOMPARE(filas[1].precio, 20.0);
        QCOMPARE(fallas.size(), 1);
        QCOMPARE(fallas[0].number(), AppError::kDivisionByZero);
        QCOMPARE(fallas[0].description(), QStringLiteral("División por cero"));

        // Reading the whole concentrate keeps the failure beside the price, so the caller gets
        // both a usable figure and the reason why it is incomplete.
        const std::optional<feeds::Concentrado> leido = feeds::leerConcentrado(c, 26);
        QVERIFY(leido);
        QCOMPARE(leido->fallasPrecio.size(), 1);
        QCOMPARE(leido->precio, 10.0);  // (0 + 20 × 50) / 100
    }

    void composicionGuardada_data() { test::addEngineRows(); }
    void composicionGuardada()
    {
        QFETCH(Engine, engine);
        test::TestDatabase db(engine);
        db::Conexion& c = db.conEsquema();
        test::Granja granja(c);
        base(granja);
        // The rows go in out of order, with 3 first, so that only sorting by orden can give 1, 2,
        // 3. The placeholders put Soja in order 1 and Maiz in order 2. Feed 99 does not exist, and
        // the concentrate 30 has no row of its own in alimentos.
        c.execute(QStringLiteral("INSERT INTO detalle_concentrado (id_con, id_ali, prop, orden, prop_ms) VALUES "
                                 "(30, 99, 5, 3, 2), (30, ?, 60, 1, 54), (30, ?, 40, 2, 0)"),
                  {kSoja, kMaiz});
        QVector<AppError> fallas;
        const QVector<FilaDetalle> filas = feeds::Buscar_Det(c, 30, fallas);
        QCOMPARE(filas.size(), 3);
        QCOMPARE(filas[0].idAlimento, kSoja);
        QCOMPARE(filas[0].nombre, QStringLiteral("Soja"));
        QCOMPARE(filas[0].proporcion, std::optional<double>(60));
        QCOMPARE(filas[0].kgMateriaSeca, std::optional<double>(54));
        QCOMPARE(filas[0].materiaSeca, 0.8);
        QCOMPARE(filas[0].precio, 20.0);
        // Kilograms as fed are the dry kilograms divided by the dry matter: 54 / 0.8 is 67.5. The
        // fallback of -1 turns a missing value into a failed comparison, and the plain double gets
        // QCOMPARE's tolerance.
        QCOMPARE(filas[0].kgTalCual.value_or(-1), 54 / 0.8);
        QCOMPARE(filas[1].kgTalCual, std::optional<double>(0));
        // A component whose feed is gone keeps its place in the list under this fixed name, so the
        // composition does not silently shrink.
        QCOMPARE(filas[2].nombre, QStringLiteral("No Existe"));
        QCOMPARE(filas[2].kgTalCual, std::optional<double>(0));  // no dry matter to divide by
        QCOMPARE((QVector<int>{filas[0].orden, filas[1].orden, filas[2].orden}), (QVector<int>{1, 2, 3}));
    }

    // A new concentrate: blank rows are left out, the others keep their order numbers, the
    // dry matter comes from the components as stored now; then it lists with its price.
    void guardarYListar_data() { test::addEngineRows(); }
    void guardarYListar()
    {
        QFETCH(Engine, engine);
        test::ScriptedDialogs dialogs;
        test::TestDatabase db(engine);
        db::Conexion& c = db.conEsquema();
        test::Granja granja(c);
        base(granja);
        // The id is left at its default, which makes guardarConcentrado insert a new feed and
        // return the id it was given.
        feeds::Concentrado nuevo;
        nuevo.descripcion = QStringLiteral("Iniciador");
        nuevo.adicionado = 5;
        nuevo.consumo = QStringLiteral("INI");
        nuevo.observacion = QStringLiteral("terneros");
        nuevo.mezcla = true;
        nuevo.total = 1500;
        // The middle row has a proportion of 10 but no feed, so it must be dropped whole: it is
        // not stored and its 10 does not enter the dry matter. Soja keeps order 3, leaving a gap
        // at 2.
        nuevo.componentes = {fila(kMaiz, 60, 1, 54), fila(0, 10, 2), fila(kSoja, 40, 3)};
        nuevo.componentes[0].materiaSeca = 0.1;  // what the grid held; the stored one counts
        const qint64 id = feeds::guardarConcentrado(c, nuevo);
        QVERIFY(id > kBalanceado);
        QCOMPARE(composicion(c, id), (QStringList{"7 60 1 54", "8 40 3 0"}));
        // The flags are stored as -1 for true. Having them in the condition means that a row saved
        // with 1 would not be found and the count of 1 would fail.
        const db::Recordset rs = c.query(
            QStringLiteral("SELECT descripcion, adicionado, fec_mod, Consumo, ms, concentrado, mezcla, Observacion, "
                           "Total FROM alimentos WHERE id = ? AND concentrado = -1 AND mezcla = -1"),
            {id});
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs[0].toString(), QStringLiteral("Iniciador"));
        QCOMPARE(db::comoNumero(rs[1]), 5.0);
        QCOMPARE(db::comoFecha(rs[2]), QDate::currentDate());
        QCOMPARE(rs[3].toString(), QStringLiteral("INI"));
        // With the stored values this is (54 + 32) / 100, or 0.86. Had the grid's 0.1 for Maiz
        // been used, it would be 0.38.
        QCOMPARE(db::comoNumero(rs[4]), (60 * 0.9 + 40 * 0.8) / 100);
        QCOMPARE(rs[7].toString(), QStringLiteral("terneros"));
        QCOMPARE(db::comoNumero(rs[8]), 1500.0);

        // A concentrate without components must list at 0 and not raise the division by zero that
        // proportions adding up to 0 do.
        granja.concentrado(
            {.id = 40, .descripcion = QStringLiteral("Vacio"), .otras = {{QStringLiteral("adicionado"), 5}}}, {});
        int avances = 0;
        const QVector<feeds::Concentrado> lista =
            feeds::Cargar_Conc(c, false, [&avances](int hechos, int total) { avances = hechos * 10 + total; });
        // Only the last progress call is kept, as tens and units: 33 means 3 done of 3.
        QCOMPARE(avances, 33);
        QStringList nombres;
        for (const feeds::Concentrado& l : lista)
            nombres << l.descripcion + QLatin1Char(' ') + core::formatoNumero(l.precio, 2) + QLatin1Char(' ') +
                           QString::number(l.componentes.size());
        // Iniciador costs (10 × 60 + 20 × 40) / 100, or 14, and its added 5 % makes it 14.70.
        QCOMPARE(nombres, (QStringList{"Balanceado 16,50 2", "Iniciador 14,70 2", "Vacio 0,00 0"}));
        QCOMPARE(lista[1].componentes[1].nombre, QStringLiteral("Soja"));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Only the whole part of the load decides whether it is stored.
    void totalDeCarga_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("guardado");
        // Inside this lambda, motor is the engine's name and hides the function motor(); likewise
        // the local fila hides the helper that builds a component row.
        porMotor([](const QString& motor) {
            const auto fila = [&](const char* caso, double total, double guardado) {
                QTest::newRow(qPrintable(motor + QLatin1Char(' ') + QLatin1String(caso))) << total << guardado;
            };
            fila("zero", 0, 0);
            fila("negative", -5, 0);
            fila("under one", 0.5, 0);
            fila("whole", 12, 12);
            fila("with decimals", 1500.4, 1500);
        });
    }
    void totalDeCarga()
    {
        QFETCH(double, total);
        QFETCH(double, guardado);
        test::TestDatabase db(motor(QString::fromLatin1(QTest::currentDataTag())));
        db::Conexion& c = db.conEsquema();
        test::Granja granja(c);
        base(granja);
        // No components are given, so these rows also show that a concentrate can be saved with an
        // empty composition.
        feeds::Concentrado nuevo;
        nuevo.descripcion = QStringLiteral("Iniciador");
        nuevo.total = total;
        const qint64 id = feeds::guardarConcentrado(c, nuevo);
        QCOMPARE(db::comoNumero(c.scalar(QStringLiteral("SELECT Total FROM alimentos WHERE id = ?"), {id})), guardado);
    }

    // A modification replaces the composition; a failing one leaves everything as it was.
    void modificar_data() { test::addEngineRows(); }
    void modificar()
    {
        QFETCH(Engine, engine);
        test::TestDatabase db(engine);
        db::Conexion& c = db.conEsquema();
        test::Granja granja(c);
        base(granja);
        feeds::Concentrado cambio;
        cambio.id = kBalanceado;
        cambio.descripcion = QStringLiteral("Balanceado 2");
        cambio.componentes = {fila(kUrea, 100, 1)};
        // An id that is already stored makes the save an update, and the same id comes back.
        // Balanceado's two old rows must be gone, not merely joined by the new one.
        QCOMPARE(feeds::guardarConcentrado(c, cambio), kBalanceado);
        QCOMPARE(composicion(c, kBalanceado), QStringList{"9 100 1 0"});

        cambio.descripcion = QStringLiteral("Balanceado 3");
        // The first row is valid and the second has no proportion. The failure must leave neither
        // the new description nor the Maiz row behind, so the composition and the name are both
        // checked.
        cambio.componentes = {fila(kMaiz, 100, 1), fila(kSoja, std::nullopt, 2)};
        QCOMPARE(test::errorNumber([&] { feeds::guardarConcentrado(c, cambio); }), 13);
        QCOMPARE(composicion(c, kBalanceado), QStringList{"9 100 1 0"});
        QCOMPARE(c.scalar(QStringLiteral("SELECT descripcion FROM alimentos WHERE id = ?"), {kBalanceado}).toString(),
                 QStringLiteral("Balanceado 2"));

        // Deleted meanwhile by someone else.
        cambio.id = 77;
        cambio.componentes = {fila(kMaiz, 100, 1)};
        QCOMPARE(test::errorNumber([&] { feeds::guardarConcentrado(c, cambio); }), 3021);
        QVERIFY(composicion(c, 77).isEmpty());
    }

    // A site mix counts what was mixed on site; a concentrate does not.
    void stockDeUnaMezcla_data()
    {
        QTest::addColumn<bool>("mezcla");
        QTest::addColumn<double>("stock");
        porMotor([](const QString& motor) {
            QTest::newRow(qPrintable(motor + QStringLiteral(" site mix"))) << true << 300.0;
            QTest::newRow(qPrintable(motor + QStringLiteral(" concentrate"))) << false << 0.0;
        });
    }
    void stockDeUnaMezcla()
    {
        QFETCH(bool, mezcla);
        QFETCH(double, stock);
        test::ScriptedDialogs dialogs;
        test::TestDatabase db(motor(QString::fromLatin1(QTest::currentDataTag())));
        db::Conexion& c = db.conEsquema();
        // base() is not called, so that the concentrate 30 is the only one and the list must have
        // exactly one entry.
        test::Granja granja(c);
        using Clase = test::Granja::Clase;
        const Clase clase = mezcla ? Clase::Mezcla : Clase::Concentrado;
        granja.concentrado({.id = 30, .descripcion = QStringLiteral("Mezcla"), .clase = clase}, {});
        // The same 300 kg are recorded in both cases. Only the class of the feed decides whether
        // they count as stock.
        granja.lecturaViaje({.id = 1, .racion = 30, .fecha = QDate(2026, 3, 1), .turno = 99, .kgTotReal = 300.0});
        // Passing true does not limit the list to site mixes, since the plain concentrate must be
        // listed too.
        const QVector<feeds::Concentrado> lista = feeds::Cargar_Conc(c, true);
        QCOMPARE(lista.size(), 1);
        QCOMPARE(lista[0].mezcla, mezcla);
        QCOMPARE(lista[0].stock, stock);
    }

    void eliminar_data() { test::addEngineRows(); }
    void eliminar()
    {
        QFETCH(Engine, engine);
        test::TestDatabase db(engine);
        db::Conexion& c = db.conEsquema();
        test::Granja granja(c);
        base(granja);
        granja.concentrado({.id = 21, .descripcion = QStringLiteral("Terminacion")}, {{kMaiz, 100}});
        // The ration makes 21 undeletable, while Balanceado belongs to no ration and can go.
        granja.racion({.id = 1, .descripcion = QStringLiteral("Engorde"), .lineas = {{21}}});

        // A refusal comes back as a value with the text and title for the message, not as an
        // error; an empty result means the concentrate was deleted.
        const std::optional<feeds::Rechazo> rechazo = feeds::eliminarConcentrado(c, 21);
        QVERIFY(rechazo);
        QCOMPARE(rechazo->texto, QStringLiteral("No se puede eliminar el Concentrado por que pertenece a la Receta: Engorde"));
        QCOMPARE(rechazo->titulo, QStringLiteral("No se puede eliminar el Concentrado Terminacion"));
        QCOMPARE(cuenta(c, QStringLiteral("SELECT COUNT(*) FROM alimentos WHERE id = ?"), 21), 1);
        QCOMPARE(composicion(c, 21).size(), 1);

        // The deletion has to remove the component rows together with the feed, or they would stay
        // under an id that no longer exists.
        QVERIFY(!feeds::eliminarConcentrado(c, kBalanceado));
        QCOMPARE(cuenta(c, QStringLiteral("SELECT COUNT(*) FROM alimentos WHERE id = ?"), kBalanceado), 0);
        QVERIFY(composicion(c, kBalanceado).isEmpty());
    }

    void contenerseASiMismo_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QVector<qint64>>("componentes");
        QTest::addColumn<QString>("culpable");
        porMotor([](const QString& motor) {
            // culpable is the direct component through which the loop closes, not the concentrate
            // found deeper down. An empty text means that there is no loop.
            const auto fila = [&](const char* caso, qint64 id, const QVector<qint64>& componentes, const char* culpable) {
                QTest::newRow(qPrintable(motor + QLatin1Char(' ') + QLatin1String(caso)))
                    << id << componentes << QString::fromLatin1(culpable);
            };
            fila("directly", 21, {kMaiz, 21}, "A21");
            fila("through another", 21, {kMaiz, 22}, "A22");
            // The path is 23, then 22, then 21, so the search must go beyond one level, but the
            // answer is still the row the user entered, A23.
            fila("two levels down", 21, {23}, "A23");
            fila("other concentrates only", 21, {kBalanceado, kMaiz}, "");
            // No stored composition can hold a concentrate that has no id yet, so 0 never closes a
            // loop.
            fila("a new concentrate", 0, {22, 23}, "");
        });
    }
    void contenerseASiMismo()
    {
        QFETCH(qint64, id);
        QFETCH(QVector<qint64>, componentes);
        QFETCH(QString, culpable);
        test::TestDatabase db(motor(QString::fromLatin1(QTest::currentDataTag())));
        db::Conexion& c = db.conEsquema();
        test::Granja granja(c);
        base(granja);
        // The stored chain is 23 holds 22 holds 21. The descriptions differ from the names fila()
        // makes, so an answer of "A22" and not "B" shows that the name comes from the row passed
        // in.
        granja.concentrado({.id = 21, .descripcion = QStringLiteral("A")}, {{kMaiz, 100}});
        granja.concentrado({.id = 22, .descripcion = QStringLiteral("B")}, {{kSoja, 50}, {21, 50}});
        granja.concentrado({.id = 23, .descripcion = QStringLiteral("C")}, {{22, 100}});
        QVector<FilaDetalle> filas;
        for (qint64 componente : componentes)
            filas << fila(componente, 50, int(filas.size()) + 1);
        QCOMPARE(feeds::componenteCircular(c, id, filas), culpable);
    }
};

QTEST_MAIN(TestConcentrados)
#include "tst_concentrados.moc"
