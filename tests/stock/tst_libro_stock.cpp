#include <QDate>
#include <QTest>

#include "core/Formato.h"
#include "stock/GrillaLibro.h"
#include "stock/LibroStock.h"
#include "support/DatosStock.h"

using namespace forrax;
using forrax::db::Engine;
using forrax::stock::FilaLibro;
using forrax::stock::TipoFila;
using forrax::test::DatosStock;
using forrax::test::Granja;

namespace {

constexpr qint64 kMaiz = 7;
constexpr qint64 kSoja = 8;
constexpr qint64 kPremezcla = 11;  // a mix made on the farm

// A row as "Tipo Descripcion in out balance", its cells as the grid shows them.
QString texto(const FilaLibro& f, bool porAlimento)
{
    const QVector<stock::Celda> c = stock::celdasLibro(f, porAlimento);
    QStringList partes{c[stock::col_libro::Tipo].texto, c[stock::col_libro::Fecha].texto, c[stock::col_libro::Descripcion].texto,
                       c[stock::col_libro::Ingreso].texto, c[stock::col_libro::Egreso].texto};
    if (porAlimento)
        partes << c[stock::col_libro::Saldo].texto;
    return partes.join(QLatin1Char('|'));
}

QStringList textos(const QVector<FilaLibro>& filas, bool porAlimento)
{
    QStringList l;
    for (const FilaLibro& f : filas)
        l << texto(f, porAlimento);
    return l;
}

struct Prueba : test::BaseDeStock {
    explicit Prueba(Engine engine) : BaseDeStock(engine)
    {
        granja.alimento({.id = kMaiz, .descripcion = QStringLiteral("Maiz")});
        granja.alimento({.id = kSoja, .descripcion = QStringLiteral("Soja")});
        granja.alimento({.id = kPremezcla, .descripcion = QStringLiteral("Premezcla"), .clase = Granja::Clase::Mezcla});
        // Before the period: 1,000 kg bought, 100 loaded.
        stock.vale({.id = 1, .fecha = QDate(2026, 2, 20), .lineas = {{kMaiz, QStringLiteral("Maiz"), 1000, 2}}});
        granja.lecturaViaje({.id = 1, .racion = 1, .fecha = QDate(2026, 2, 21), .cargas = {{kMaiz, 100}}});
        // The period, 1 to 10 March, both days whole.
        stock.vale({.id = 2, .fecha = QDate(2026, 3, 1), .descripcion = QStringLiteral("Compra de marzo"),
                    .lineas = {{kMaiz, QStringLiteral("Maiz"), 1500, 2}, {kSoja, QStringLiteral("Soja"), 200, 3},
                               {kSoja, QStringLiteral("Soja"), 50, 3}}});
        granja.lecturaViaje({.id = 2, .racion = 1, .fecha = QDate(2026, 3, 3), .cargas = {{kMaiz, 300}, {kSoja, 40}}});
        stock.vale({.id = 3, .clase = DatosStock::Clase::Egreso, .fecha = QDate(2026, 3, 10), .numero = QStringLiteral("00000002"),
                    .lineas = {{kMaiz, QStringLiteral("Maiz"), 250.5}}});
        stock.vale({.id = 4, .fecha = QDate(2026, 3, 11), .lineas = {{kMaiz, QStringLiteral("Maiz"), 7}}});
    }
    std::optional<stock::Libro> cargar(qint64 alimento, bool consumos)
    {
        return stock::Cargar(c, {QDate(2026, 3, 1), QDate(2026, 3, 10), alimento, consumos});
    }
};

}  // namespace

class TestLibroStock : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { core::fijarLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    // All feeds: each voucher of the period once, with its totals and its lines beneath,
    // in the program's numbers whatever form a workstation stored its totals in.
    void todosLosAlimentos_data() { test::addEngineRows(); }
    void todosLosAlimentos()
    {
        QFETCH(Engine, engine);
        Prueba p(engine);
        p.stock.vale({.id = 5, .fecha = QDate(2026, 3, 5), .numero = QStringLiteral("00000005"),
                      .lineas = {{kSoja, QStringLiteral("Soja"), 3000, 0.5}},
                      .totKg = QStringLiteral("3,000.00 Kg"), .totPre = QStringLiteral("$ 1,500.00")});
        const std::optional<stock::Libro> libro = p.cargar(0, true);
        QVERIFY(libro);
        QVERIFY(!libro->porAlimento);
        QCOMPARE(textos(libro->filas, false), (QStringList{"COMPRA|01/03/2026|Compra de marzo|1.750|", "COMPRA|05/03/2026||3.000|",
                                                           "RECUENTO|10/03/2026|||251"}));
        QCOMPARE(textos(libro->filas[0].hijos, false), (QStringList{"||Maiz|1.500|", "||Soja|50|", "||Soja|200|"}));
        QCOMPARE(stock::celdasLibro(libro->filas[0], false)[stock::col_libro::ImporteTodos].texto, QStringLiteral("$ 3.750,00"));
        QCOMPARE(stock::celdasLibro(libro->filas[1], false)[stock::col_libro::ImporteTodos].texto, QStringLiteral("$ 1.500,00"));
    }

    // One feed with its consumption: the balance before the period first, then every
    // movement by date with the running balance.
    void unAlimentoConConsumos_data() { test::addEngineRows(); }
    void unAlimentoConConsumos()
    {
        QFETCH(Engine, engine);
        Prueba p(engine);
        const std::optional<stock::Libro> libro = p.cargar(kMaiz, true);
        QVERIFY(libro);
        QCOMPARE(textos(libro->filas, true),
                 (QStringList{"Saldo anterior a las fechas|||||900", "COMPRA|01/03/2026|Maiz|1.500||2.400",
                              "CONSUMO|03/03/2026|Maiz||300|2.100", "RECUENTO|10/03/2026|Maiz||251|1.850"}));
        QCOMPARE(libro->totalIngreso, 1500.0);
        QCOMPARE(libro->totalEgreso, 550.5);
        QCOMPARE(libro->saldo, 1849.5);
    }

    // Without the consumption the balance starts from nothing.
    void unAlimentoSinConsumos_data() { test::addEngineRows(); }
    void unAlimentoSinConsumos()
    {
        QFETCH(Engine, engine);
        Prueba p(engine);
        const std::optional<stock::Libro> libro = stock::Cargar(p.c, {QDate(2026, 3, 10), QDate(2026, 3, 10), kMaiz, false});
        QCOMPARE(textos(libro->filas, true), QStringList{"RECUENTO|10/03/2026|Maiz||251|-251"});
    }

    // A mix made on the farm: its production trips with their loads, outside the balance.
    void produccionDeMezcla_data() { test::addEngineRows(); }
    void produccionDeMezcla()
    {
        QFETCH(Engine, engine);
        Prueba p(engine);
        p.granja.lecturaViaje({.id = 5, .racion = kPremezcla, .fecha = QDate(2026, 3, 4), .turno = 99,
                               .cargas = {{kMaiz, 600}, {kSoja, 400}}, .descripcion = QStringLiteral("Premezcla")});
        p.granja.lecturaViaje({.id = 6, .racion = 1, .fecha = QDate(2026, 3, 5), .cargas = {{kPremezcla, 250}}});
        const std::optional<stock::Libro> libro = p.cargar(kPremezcla, true);
        QCOMPARE(textos(libro->filas, true),
                 (QStringList{"Saldo anterior a las fechas|||||0", "MEZCLA|04/03/2026|Premezcla|1.000||1.000",
                              "CONSUMO|05/03/2026|Premezcla||250|750"}));
        QCOMPARE(libro->filas[1].hijos.size(), 2);
        QCOMPARE(libro->filas[1].hijos[0].tipo, TipoFila::Composicion);
        QCOMPARE(libro->filas[1].hijos[1].ingreso.toDouble(), 400.0);
        // A plain feed's ledger shows no production.
        QCOMPARE(p.cargar(kSoja, false)->filas.size(), 2);
    }

    // Lines go by voucher, name and quantity (decimals included); the voucher's totals
    // are summed again, and a voucher left without lines goes.
    void eliminarLineas_data() { test::addEngineRows(); }
    void eliminarLineas()
    {
        QFETCH(Engine, engine);
        Prueba p(engine);
        const stock::Libro maiz = *p.cargar(kMaiz, true);
        // The production and consumption rows are no vouchers' and stay.
        stock::eliminarFilas(p.c, {maiz.filas[1], maiz.filas[2], maiz.filas[3]});
        const stock::Libro todos = *p.cargar(0, false);
        QCOMPARE(textos(todos.filas, false), QStringList{"COMPRA|01/03/2026|Compra de marzo|250|"});
        QCOMPARE(p.c.scalar(QStringLiteral("SELECT TotPre FROM Movimientos_Stock WHERE id = 2")).toString(), QStringLiteral("750,00"));
        QCOMPARE(p.c.scalar(QStringLiteral("SELECT COUNT(*) FROM Movimientos_Stock WHERE id = 3")).toInt(), 0);
        QCOMPARE(p.cargar(kMaiz, true)->filas.size(), 2);  // the balance and the consumption

        // Two lines of the same name and quantity go together; the voucher with them.
        p.stock.vale({.id = 5, .fecha = QDate(2026, 3, 2), .lineas = {{kSoja, QStringLiteral("Soja"), 10}, {kSoja, QStringLiteral("Soja"), 10}}});
        const stock::Libro soja = *p.cargar(kSoja, false);
        QCOMPARE(soja.filas.size(), 4);
        stock::eliminarFilas(p.c, {soja.filas[2]});
        QCOMPARE(p.c.scalar(QStringLiteral("SELECT COUNT(*) FROM Movimientos_Stock WHERE id = 5")).toInt(), 0);
        QCOMPARE(p.c.scalar(QStringLiteral("SELECT COUNT(*) FROM detalle_Movimiento_Stock WHERE id = 5")).toInt(), 0);

        // A voucher row takes its lines with it.
        stock::eliminarFilas(p.c, {todos.filas[0]});
        QCOMPARE(p.c.scalar(QStringLiteral("SELECT COUNT(*) FROM detalle_Movimiento_Stock WHERE id = 2")).toInt(), 0);
        QVERIFY(p.dialogs.shown.isEmpty());
    }

    // A failure part-way deletes nothing.
    void eliminarTodoONada_data() { test::addEngineRows(); }
    void eliminarTodoONada()
    {
        QFETCH(Engine, engine);
        Prueba p(engine);
        const stock::Libro todos = *p.cargar(0, false);
        FilaLibro rota = todos.filas[1].hijos[0];
        rota.descripcion = QStringLiteral("Maiz");
        p.c.execute(QStringLiteral("ALTER TABLE Movimientos_Stock RENAME TO Movimientos_Viejos"));
        QVERIFY_THROWS_EXCEPTION(AppError, stock::eliminarFilas(p.c, {todos.filas[0].hijos[1], rota}));
        p.c.execute(QStringLiteral("ALTER TABLE Movimientos_Viejos RENAME TO Movimientos_Stock"));
        QCOMPARE(p.c.scalar(QStringLiteral("SELECT COUNT(*) FROM detalle_Movimiento_Stock WHERE id = 2")).toInt(), 3);
    }
};

QTEST_GUILESS_MAIN(TestLibroStock)
#include "tst_libro_stock.moc"
