#include <sqlite3.h>

#include <QDate>
#include <QSignalSpy>
#include <QSqlDriver>
#include <QTest>

#include "core/Empresa.h"
#include "core/Formato.h"
#include "feeds/Comprobar_Stock.h"
#include "platform/db/Transaccion.h"
#include "stock/CalculoAlarma.h"
#include "stock/ConsumoProyeccion.h"
#include "stock/ProyeccionStock.h"
#include "support/DatosStock.h"

using namespace forrax;
using forrax::db::Engine;
using forrax::test::DatosStock;
using forrax::test::Granja;

namespace {

constexpr qint64 kMaiz = 7;
constexpr qint64 kSoja = 8;
constexpr qint64 kBalanceado = 9;  // a concentrate bought made
constexpr qint64 kUrea = 10;       // only inside the concentrate
constexpr qint64 kPremezcla = 11;  // a mix made on the farm
constexpr qint64 kAgua = 12;

// The alarm's rows as "name days level", each lot added as " remaining@price".
QStringList filasAlarma(const QVector<stock::FilaAlarma>& filas)
{
    QStringList l;
    for (const stock::FilaAlarma& f : filas) {
        QString fila = f.nombre + QLatin1Char(' ') + f.dias + QLatin1Char(' ') + QString::number(f.nivel);
        for (const stock::LoteAlarma& lote : f.lotes)
            fila += QStringLiteral(" %1@%2").arg(lote.restante).arg(lote.precio);
        l << fila;
    }
    return l;
}

// The alarm worked out on its thread, once it comes back; none when it does not.
std::optional<stock::ResultadoAlarma> calcular(const db::ConnectionSettings& settings, const core::Empresa& empresa)
{
    stock::CalculoAlarma calculo;
    std::optional<stock::ResultadoAlarma> resultado;
    QObject::connect(&calculo, &stock::CalculoAlarma::terminado, [&resultado](const stock::ResultadoAlarma& r) { resultado = r; });
    QSignalSpy terminado(&calculo, &stock::CalculoAlarma::terminado);
    if (calculo.iniciar(settings, empresa))
        terminado.wait();
    return resultado;
}

// The rows of a basis as "name consumption".
QStringList filas(const stock::BaseConsumo& base)
{
    QStringList l;
    for (const stock::FilaConsumo& f : base.filas)
        l << f.nombre + QLatin1Char(' ') + QString::number(f.consumo);
    return l;
}

struct Prueba : test::BaseDeStock {
    explicit Prueba(Engine engine) : BaseDeStock(engine)
    {
        c.execute(QStringLiteral("INSERT INTO escenarios (id, descripcion) VALUES (1, 'Invierno'), (2, 'Verano')"));
        granja.alimento({.id = kMaiz, .descripcion = QStringLiteral("Maiz"), .ms = 0.88});
        granja.alimento({.id = kSoja, .descripcion = QStringLiteral("Soja"), .ms = 0.9});
        granja.alimento({.id = kBalanceado, .descripcion = QStringLiteral("Balanceado"), .clase = Granja::Clase::Concentrado});
        granja.alimento({.id = kUrea, .descripcion = QStringLiteral("Urea"), .ms = 0.95});
        granja.alimento({.id = kPremezcla, .descripcion = QStringLiteral("Premezcla"), .clase = Granja::Clase::Mezcla});
        granja.alimento({.id = kAgua, .descripcion = QStringLiteral("Agua"), .ms = 0});
    }

    // An older snapshot, then the latest: two scenarios, three recipes, a concentrate
    // of 60 % maize and 40 % urea.
    void prescripciones()
    {
        stock.prescripcion({.id = 1, .viajes = {{QStringLiteral("Recria"), 1, {{kSoja, QStringLiteral("Soja"), 9999}}}}});
        stock.prescripcion(
            {.id = 2,
             .fecha = QDate(2026, 3, 5),
             .viajes = {{QStringLiteral("Recria"), 1, {{kMaiz, QStringLiteral("Maiz"), 1000.4}, {kBalanceado, QStringLiteral("Balanceado"), 500}}},
                        {QStringLiteral("D'Angelo"), 1, {{kMaiz, QStringLiteral("Maiz"), 234}, {kSoja, QStringLiteral("Soja"), 80}}},
                        {QStringLiteral("Engorde"), 2, {{kSoja, QStringLiteral("Soja"), 700}}}},
             .componentes = {{kBalanceado, kMaiz, QStringLiteral("Maiz"), 60}, {kBalanceado, kUrea, QStringLiteral("Urea"), 40}}});
    }
};

}  // namespace

class TestProyeccionStock : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { core::fijarLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    // The latest prescription for one scenario: names grouped, whole kilograms, the
    // concentrate's components added on top of its own row.
    void teoricoConConcentrados_data() { test::addEngineRows(); }
    void teoricoConConcentrados()
    {
        QFETCH(Engine, engine);
        Prueba p(engine);
        p.prescripciones();
        const stock::BaseConsumo base = stock::cargarConsumo(p.c, {.escenario = 1});
        QVERIFY(base.hayDatos);
        QCOMPARE(base.origen, QStringLiteral("Datos tomados de la ultima prescripcion Nº 2 - 05/03/2026 08:30:00"));
        QCOMPARE(base.tituloConsumo, QStringLiteral("Consumo del Dia "));
        // Maize 1234.4 shows 1234; its 300 from the concentrate make 1534; urea comes last.
        QCOMPARE(filas(base), (QStringList{"Balanceado 500", "Maiz 1534", "Soja 80", "Urea 200"}));
        QCOMPARE(base.total, 1234.0 + 500 + 80 + 500);
        QCOMPARE(base.componentes.size(), 2);
        QCOMPARE(base.componentes[1].concentrado, QStringLiteral("Balanceado"));
        QCOMPARE(base.componentes[1].kilos, 200.0);
        // A row added by the spreading has its dry matter too.
        QCOMPARE(base.filas.last().ms.toDouble(), 0.95);

        const stock::BaseConsumo sinRepartir = stock::cargarConsumo(p.c, {.escenario = 1, .incluirConcentrados = false});
        QCOMPARE(filas(sinRepartir), (QStringList{"Balanceado 500", "Maiz 1234", "Soja 80"}));
        QVERIFY(sinRepartir.componentes.isEmpty());
        QVERIFY(p.dialogs.shown.isEmpty());
    }

    void teoricoPorRecetas_data()
    {
        test::addEngineRows();
    }
    void teoricoPorRecetas()
    {
        QFETCH(Engine, engine);
        Prueba p(engine);
        p.prescripciones();
        QCOMPARE(filas(stock::cargarConsumo(p.c, {.recetas = {QStringLiteral("D'Angelo")}})),
                 (QStringList{"Maiz 234", "Soja 80"}));
        QCOMPARE(filas(stock::cargarConsumo(p.c, {.recetas = {QStringLiteral("D'Angelo"), QStringLiteral("Engorde")}})),
                 (QStringList{"Maiz 234", "Soja 780"}));
        QCOMPARE(filas(stock::cargarConsumo(p.c, {.escenario = 2})), QStringList{"Soja 700"});
        // No trip of the recipe in the scenario: the caption goes back to its own.
        const stock::BaseConsumo vacia = stock::cargarConsumo(p.c, {.escenario = 2, .recetas = {QStringLiteral("Recria")}});
        QVERIFY(vacia.filas.isEmpty());
        QCOMPARE(vacia.tituloConsumo, QStringLiteral("Consumo"));
    }

    // The latest day of recorded loads, whatever the shift; loads of nothing do not count.
    void real_data() { test::addEngineRows(); }
    void real()
    {
        QFETCH(Engine, engine);
        Prueba p(engine);
        p.prescripciones();
        const qint64 recria = p.granja.racion({.descripcion = QStringLiteral("Recria")});
        const qint64 engorde = p.granja.racion({.descripcion = QStringLiteral("Engorde")});
        p.granja.lecturaViaje({.racion = recria, .fecha = QDate(2026, 3, 9), .cargas = {{kMaiz, 5000}}});
        p.granja.lecturaViaje({.racion = recria, .fecha = QDate(2026, 3, 10), .cargas = {{kMaiz, 800}, {kSoja, 0}}});
        p.granja.lecturaViaje({.racion = engorde, .fecha = QDate(2026, 3, 10), .turno = 99, .cargas = {{kMaiz, 200.6}, {kUrea, 20}}});
        const stock::BaseConsumo base = stock::cargarConsumo(p.c, {.real = true, .escenario = 2});
        QCOMPARE(base.origen, QStringLiteral("Datos tomados del dia 10/03/2026"));
        QCOMPARE(base.tituloConsumo, QStringLiteral("Consumo del Dia 10/03/2026"));
        QCOMPARE(filas(base), (QStringList{"Maiz 1001", "Urea 20"}));
        QVERIFY(base.componentes.isEmpty());
        QCOMPARE(filas(stock::cargarConsumo(p.c, {.real = true, .recetas = {QStringLiteral("Engorde")}})),
                 (QStringList{"Maiz 201", "Urea 20"}));
        QCOMPARE(stock::recetasProyeccion(p.c, true).size(), 2);
    }

    // Today's trips still come in: the basis is the latest day before it, unless today
    // is the only day recorded.
    void realDeUnDiaEntero_data() { test::addEngineRows(); }
    void realDeUnDiaEntero()
    {
        QFETCH(Engine, engine);
        Prueba p(engine);
        const QDate hoy = QDate::currentDate();
        p.granja.lecturaViaje({.racion = 1, .fecha = hoy, .cargas = {{kMaiz, 300}}});
        QCOMPARE(filas(stock::cargarConsumo(p.c, {.real = true})), QStringList{"Maiz 300"});
        p.granja.lecturaViaje({.racion = 1, .fecha = hoy.addDays(-1), .cargas = {{kMaiz, 2000}}});
        const stock::BaseConsumo base = stock::cargarConsumo(p.c, {.real = true});
        QCOMPARE(base.origen, QStringLiteral("Datos tomados del dia ") + core::formatoFecha(hoy.addDays(-1)));
        QCOMPARE(filas(base), QStringList{"Maiz 2000"});
    }

    void sinBase_data() { test::addEngineRows(); }
    void sinBase()
    {
        QFETCH(Engine, engine);
        Prueba p(engine);
        for (const bool real : {false, true}) {
            const stock::BaseConsumo base = stock::cargarConsumo(p.c, {.real = real});
            QVERIFY(!base.hayDatos);
            QVERIFY(base.filas.isEmpty());
            QVERIFY(base.origen.isEmpty());
        }
        core::Empresa empresa;
        QVERIFY(stock::alarmaDeStock(p.c, empresa).filas.isEmpty());
    }

    // Every feed at once: vouchers, loads, and a mix's own production for the mix alone.
    void stockDeCadaAlimento_data() { test::addEngineRows(); }
    void stockDeCadaAlimento()
    {
        QFETCH(Engine, engine);
        Prueba p(engine);
        p.stock.vale({.id = 1, .lineas = {{kMaiz, QStringLiteral("Maiz"), 5000}, {kSoja, QStringLiteral("Soja"), 300}}});
        p.stock.vale({.id = 2, .clase = DatosStock::Clase::Egreso, .lineas = {{kSoja, QStringLiteral("Soja"), 100}}});
        p.granja.lecturaViaje({.racion = kPremezcla, .turno = 99, .cargas = {{kMaiz, 1000}}, .kgTotReal = 1000});
        p.granja.lecturaViaje({.racion = kSoja, .turno = 99, .cargas = {}, .kgTotReal = 50});
        p.granja.lecturaViaje({.racion = 1, .cargas = {{kPremezcla, 400}}});
        const auto stock = feeds::sumarStockDeAlimentos(p.c, false);
        QCOMPARE(stock.value(kMaiz), 4000.0);
        QCOMPARE(stock.value(kSoja), 200.0);  // a trip of shift 99 that names a plain feed makes none of it
        QCOMPARE(stock.value(kPremezcla), 600.0);
        QCOMPARE(stock.value(kUrea), 0.0);
    }

    // The alarm of today on the basis the company chose: days, levels, lots, and water
    // left out by the company's own limits.
    void alarma_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("predeterminados");
        for (const Engine e : test::enginesUnderTest())
            for (const bool predeterminados : {false, true})
                QTest::addRow("%s %s", qPrintable(test::engineName(e)), predeterminados ? "limites" : "propia") << e << predeterminados;
    }
    void alarma()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, predeterminados);
        Prueba p(engine);
        p.prescripciones();
        p.stock.prescripcion({.id = 3, .viajes = {{QStringLiteral("Recria"), 1,
                                                   {{kMaiz, QStringLiteral("Maiz"), 100}, {kSoja, QStringLiteral("Soja"), 10},
                                                    {kAgua, QStringLiteral("Agua"), 1000}}}}});
        p.stock.vale({.id = 1, .lineas = {{kMaiz, QStringLiteral("Maiz"), 3100}, {kSoja, QStringLiteral("Soja"), 250}}});
        p.stock.lote({kMaiz, 1000, 2.5});
        p.stock.lote({kMaiz, 2100, 2.75});
        core::Empresa empresa;
        empresa.Alarma_Stock_Predet = predeterminados;
        empresa.Dias_Sin_Stock = 2;
        empresa.Dias_Stock_Muy_Bajo = 7;
        empresa.Dias_Stock_Bajo = 15;
        empresa.Dias_Stock_OK = 30;
        const QVector<stock::FilaAlarma> filas = stock::alarmaDeStock(p.c, empresa).filas;
        QCOMPARE(filas.size(), 3);
        QCOMPARE(filas[0].nombre, QStringLiteral("Agua"));
        QCOMPARE(filas[0].dias, QStringLiteral("Sin Stock"));
        QCOMPARE(filas[0].nivel, int(stock::kSinStock));
        QCOMPARE(filas[0].oculta, predeterminados);
        QCOMPARE(filas[1].nombre, QStringLiteral("Maiz"));
        QCOMPARE(filas[1].dias, QStringLiteral("31 Días"));
        QCOMPARE(filas[1].nivel, int(stock::kSuficiente));
        QCOMPARE(filas[1].lotes.size(), 2);
        QCOMPARE(filas[1].lotes[1].restante, 2100.0);
        QCOMPARE(filas[1].lotes[1].precio, 2.75);
        QCOMPARE(filas[2].dias, QStringLiteral("25 Días"));
        QCOMPARE(filas[2].nivel, int(predeterminados ? stock::kBajo : stock::kMuyBajo));
        QVERIFY(filas[2].lotes.isEmpty());

        // On the real loads: none recorded, no alarm.
        empresa.Alarma_Stock_Real = true;
        QVERIFY(stock::alarmaDeStock(p.c, empresa).filas.isEmpty());
    }

    // A plan for the second scenario by name: the alarm counts its trips, not the first
    // scenario's none.
    void alarmaDelEscenarioDelPlan_data() { test::addEngineRows(); }
    void alarmaDelEscenarioDelPlan()
    {
        QFETCH(Engine, engine);
        Prueba p(engine);
        p.prescripciones();
        p.stock.prescripcion({.id = 3, .viajes = {{QStringLiteral("Engorde"), 2, {{kMaiz, QStringLiteral("Maiz"), 100}}}}});
        p.stock.vale({.id = 1, .lineas = {{kMaiz, QStringLiteral("Maiz"), 3100}}});
        QCOMPARE(stock::escenarioInicial(p.c), 2);
        QCOMPARE(filasAlarma(stock::alarmaDeStock(p.c, {}).filas), QStringList{"Maiz 31 Días 1"});
    }

    // Worked out on a thread of its own and its own connection, the alarm has the rows
    // worked out on the program's connection, and the lots used since the last look move
    // first in, first out, the price of a lot used up recorded.
    void alarmaEnSegundoPlano_data() { test::addEngineRows(); }
    void alarmaEnSegundoPlano()
    {
        QFETCH(Engine, engine);
        Prueba p(engine);
        p.stock.prescripcion({.id = 1, .viajes = {{QStringLiteral("Recria"), 1,
                                                   {{kMaiz, QStringLiteral("Maiz"), 100}, {kSoja, QStringLiteral("Soja"), 10}}}}});
        p.stock.vale({.id = 1, .lineas = {{kMaiz, QStringLiteral("Maiz"), 3100}, {kSoja, QStringLiteral("Soja"), 250}}});
        p.stock.lote({kMaiz, 1000, 2.5});
        p.stock.lote({kMaiz, 2100, 2.75});
        core::Empresa empresa;
        empresa.Usar_FIFO = true;
        QVERIFY(!stock::alarmaDeStock(p.c, empresa).falla);  // the lots' level: the stock now
        p.granja.lecturaViaje({.cargas = {{kMaiz, 1500}}});

        const std::optional<stock::ResultadoAlarma> resultado = calcular(p.base.settings(), empresa);
        QVERIFY(resultado);
        QVERIFY(!resultado->falla);
        QCOMPARE(filasAlarma(resultado->filas), (QStringList{"Maiz 16 Días 2 1600@2.75", "Soja 25 Días 2"}));
        QCOMPARE(db::comoNumero(p.c.scalar(QStringLiteral("SELECT precio FROM precio_x_alimento WHERE id_ali = ? AND vigente <> 0"),
                                           {kMaiz})),
                 2.5);
        QCOMPARE(filasAlarma(stock::alarmaDeStock(p.c, empresa).filas), filasAlarma(resultado->filas));
        QVERIFY(p.dialogs.shown.isEmpty());
    }

    // With first in, first out the alarm's transaction holds the purchase lots from its
    // start: on the local file as its one writer, on the server as the lots' rows locked.
    void reservarLotes_data() { test::addEngineRows(); }
    void reservarLotes()
    {
        QFETCH(Engine, engine);
        Prueba p(engine);
        p.stock.lote({kMaiz, 1000, 2.5});
        p.stock.lote({kSoja, 300, 4});
        db::Transaccion transaccion(p.c);
        stock::reservarLotes(p.c);
        if (engine == Engine::Sqlite) {
            sqlite3* sqlite = *static_cast<sqlite3* const*>(p.c.database().driver()->handle().data());
            QCOMPARE(sqlite3_txn_state(sqlite, "main"), SQLITE_TXN_WRITE);
        } else {
            QCOMPARE(p.c.scalar(QStringLiteral("SELECT trx_rows_locked >= 2 FROM information_schema.innodb_trx "
                                               "WHERE trx_mysql_thread_id = CONNECTION_ID()")).toInt(),
                     1);
        }
        // Nothing in them changed.
        QCOMPARE(p.c.scalar(QStringLiteral("SELECT COUNT(*) FROM stock_compra WHERE restante > 0")).toInt(), 2);
    }

    // One computation at a time: asked again while it runs, it starts nothing.
    void unCalculoALaVez()
    {
        Prueba p(Engine::Sqlite);
        p.prescripciones();
        stock::CalculoAlarma calculo;
        QSignalSpy iniciados(&calculo, &stock::CalculoAlarma::iniciado);
        QSignalSpy terminados(&calculo, &stock::CalculoAlarma::terminado);
        QVERIFY(calculo.iniciar(p.base.settings(), {}));
        QVERIFY(calculo.enCurso());
        QVERIFY(!calculo.iniciar(p.base.settings(), {}));
        QCOMPARE(iniciados.count(), 1);
        QVERIFY(terminados.wait());
        QVERIFY(!calculo.enCurso());
        QVERIFY(calculo.iniciar(p.base.settings(), {}));
        QVERIFY(terminados.wait());
        QCOMPARE(iniciados.count(), 2);
    }

    // A failure on the thread comes back with the routine it is told in; nothing is shown
    // from the thread. A stock that cannot be counted leaves the rows without days.
    void fallaEnSegundoPlano_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("sinBase");
        QTest::addColumn<QString>("rutina");
        QTest::addColumn<QStringList>("filas");
        for (const Engine e : test::enginesUnderTest()) {
            QTest::addRow("%s no database", qPrintable(test::engineName(e))) << e << true << "Proyectar" << QStringList{};
            QTest::addRow("%s no loads table", qPrintable(test::engineName(e)))
                << e << false << "Comprobar_Stock" << QStringList{"Maiz  0", "Soja  0"};
        }
    }
    void fallaEnSegundoPlano()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, sinBase);
        Prueba p(engine);
        p.stock.prescripcion({.id = 1, .viajes = {{QStringLiteral("Recria"), 1,
                                                   {{kMaiz, QStringLiteral("Maiz"), 100}, {kSoja, QStringLiteral("Soja"), 10}}}}});
        db::ConnectionSettings settings = p.base.settings();
        if (sinBase) {
            settings.path += QStringLiteral(".no");
            settings.database += QStringLiteral("_no");
        } else {
            p.c.execute(QStringLiteral("ALTER TABLE lectura_carga RENAME TO lectura_carga_aparte"));
        }
        const std::optional<stock::ResultadoAlarma> resultado = calcular(settings, {});
        QVERIFY(resultado);
        QVERIFY(resultado->falla);
        QVERIFY(!resultado->falla->description().isEmpty());
        QTEST(resultado->rutina, "rutina");
        QTEST(filasAlarma(resultado->filas), "filas");
        QVERIFY(p.dialogs.shown.isEmpty());
    }

    // A row the user chose a feed for: refused when some row shows that feed already.
    void elegirAlimento()
    {
        QVector<stock::FilaProyeccion> filas{{kMaiz, QStringLiteral("Maiz"), 100}, {}};
        QVERIFY(!stock::elegirAlimento(filas, 1, {kMaiz, QStringLiteral("Maiz")}, 0.5, 10));
        QCOMPARE(filas[1].id, 0);
        QVERIFY(stock::elegirAlimento(filas, 1, {kSoja, QStringLiteral("Soja")}, 0.9, 10));
        QCOMPARE(filas[1].stock, std::optional<double>(10));
        QVERIFY(!filas[1].proyeccion);
        // The row itself counts as showing it.
        QVERIFY(!stock::elegirAlimento(filas, 1, {kSoja, QStringLiteral("Soja")}, 0.9, 10));
        QCOMPARE(filas[1].nombre, QString());

        // Rows without a feed or a consumption are passed over by the projection.
        filas.append({kSoja, QStringLiteral("Soja")});
        stock::proyectar(filas, {{kMaiz, 250.0}, {kSoja, 40.0}}, 2, {});
        QCOMPARE(filas[0].proyeccion->consumoProyectado, 200.0);
        QVERIFY(!filas[1].proyeccion);
        QVERIFY(!filas[2].proyeccion);
        QCOMPARE(stock::totalProyectado(filas), 200.0);
    }
};

QTEST_GUILESS_MAIN(TestProyeccionStock)
#include "tst_proyeccion_stock.moc"
