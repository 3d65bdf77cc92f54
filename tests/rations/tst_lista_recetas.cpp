/*
 * Checks how rations::Cargar_Recetas and rations::Cargar_H_Recetas turn stored rations and their
 * past versions into priced rows with nested compositions. The tests build a fresh database, fill
 * it through granjaDePrueba, add rations or stored versions, load them and compare the result as
 * text made by arbol and arboles. Failures met while loading come back in a vector next to the
 * list, so a test can check both what loaded and what went wrong. The expected weights and prices
 * follow from the feeds, prices and proportions set in granjaDePrueba, so a change there has to be
 * carried into the expected strings.
 */
#include <algorithm>

#include <QTest>

#include "feeds/ComposicionConcentrado.h"
#include "rations/ListaRecetas.h"
#include "support/Granja.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;
using rations::FilaIngrediente;
using rations::RecetaListada;

namespace {

constexpr qint64 kMaiz = 7;     // ms 0.25, 10 per kilogram
constexpr qint64 kSoja = 8;     // ms 0.355, 20 per kilogram
constexpr qint64 kUrea = 9;     // no price
constexpr qint64 kNucleo = 20;  // Maiz 60 + Soja 40, 5 % added: 14.70; its own price of 100 is not used
constexpr qint64 kBalanceado = 21;  // Nucleo 50 + Urea 50
constexpr qint64 kCirculoA = 30;    // contains kCirculoB, which contains it back
constexpr qint64 kCirculoB = 31;
constexpr qint64 kSinProporciones = 40;  // Maiz 0 + Soja 0: no price from its composition; its own is 30

void granjaDePrueba(db::Conexion& c)
{
    test::Granja g(c);
    g.alimento({.id = kMaiz, .descripcion = QStringLiteral("Maiz"), .ms = 0.25});
    g.alimento({.id = kSoja, .descripcion = QStringLiteral("Soja"), .ms = 0.355});
    g.alimento({.id = kUrea, .descripcion = QStringLiteral("Urea"), .ms = 1});
    g.precio({.alimento = kMaiz, .precio = 10});
    g.precio({.alimento = kSoja, .precio = 20});
    g.concentrado({.id = kNucleo, .descripcion = QStringLiteral("Nucleo"), .otras = {{QStringLiteral("adicionado"), 5}}},
                  {{kMaiz, 60}, {kSoja, 40}});
    // This price matters only one level up. As a ration line Nucleo costs 14.70 from its
    // composition, but as a component of Balanceado it is valued at its own price: 50 % of 100
    // gives the 50.00 the tests expect.
    g.precio({.alimento = kNucleo, .precio = 100});
    g.concentrado({.id = kBalanceado, .descripcion = QStringLiteral("Balanceado")}, {{kNucleo, 50}, {kUrea, 50}});
    // Made by hand: the concentrate window refuses such a composition.
    g.concentrado({.id = kCirculoA, .descripcion = QStringLiteral("Circulo A")}, {{kMaiz, 50}});
    g.concentrado({.id = kCirculoB, .descripcion = QStringLiteral("Circulo B")}, {{kCirculoA, 100}});
    // Closes the circle once both concentrates exist. Circulo A then holds Maiz 50 and Circulo B
    // 50, so its proportions add up to 100.
    c.execute(QStringLiteral("INSERT INTO detalle_concentrado (id_con, id_ali, prop, orden, prop_ms) VALUES (?, ?, 50, 2, 0)"),
              {kCirculoA, kCirculoB});
    g.concentrado({.id = kSinProporciones, .descripcion = QStringLiteral("Sin Proporciones")}, {{kMaiz, 0}, {kSoja, 0}});
    g.precio({.alimento = kSinProporciones, .precio = 30});
}

// A stored version of ration 5 with one line.
void version(db::Conexion& c, const QString& nombre, const QString& fecha, qint64 alimento, const QString& desAli)
{
    c.execute(QStringLiteral("INSERT INTO H_dietas (Id_Dieta, Descripcion, Fecha, Ms, Nominal) VALUES (5, ?, ?, -1, 30)"),
              {nombre, QDateTime::fromString(fecha, Qt::ISODate)});
    // The highest Id is the row just inserted, because the test's connection is the one writing
    // here and ids grow.
    const qint64 id = c.scalar(QStringLiteral("SELECT MAX(Id) FROM H_dietas")).toLongLong();
    // The stored quantity 10 and CTC 40 agree for Maiz, since 10 / 0.25 = 40. They differ for
    // other feeds, which lets the history tests tell a derived weight from the stored one.
    c.execute(QStringLiteral("INSERT INTO Detalle_H_dieta (ID, Id_Dieta, DesAli, Id_Alim, Cantidad, Porc, orden, CTC, PTC) "
                             "VALUES (?, 5, ?, ?, 10, 100, 1, 40, 100)"),
              {id, desAli, alimento});
}

// Returns a reference into the list, so the list must outlive it. With duplicate names the first
// match wins.
const RecetaListada& porNombre(const QVector<RecetaListada>& lista, const QString& nombre)
{
    for (const RecetaListada& r : lista)
        if (r.descripcion == nombre)
            return r;
    // Ends the whole test program: there is no row to return a reference to, and a QVERIFY cannot
    // be used in a function that returns a value.
    qFatal("no ration %s", qPrintable(nombre));
}

// "name kgTc price" of a row and, in brackets, its components, to two decimals.
QString arbol(const FilaIngrediente& f)
{
    QString s = QStringLiteral("%1 %2 %3").arg(f.nombre).arg(f.kgTc, 0, 'f', 2).arg(f.precio, 0, 'f', 2);
    if (!f.componentes.isEmpty()) {
        QStringList hijos;
        for (const FilaIngrediente& h : f.componentes)
            hijos << arbol(h);
        s += QStringLiteral(" [") + hijos.join(QStringLiteral("; ")) + QLatin1Char(']');
    }
    return s;
}

QStringList arboles(const RecetaListada& r)
{
    QStringList filas;
    for (const FilaIngrediente& f : r.lineas)
        filas << arbol(f);
    return filas;
}

}  // namespace

using Lineas = QList<test::Granja::Linea>;
// Lets a list of lines travel as a test data column through addColumn and QFETCH. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(Lineas)

class TestListaRecetas : public QObject {
    Q_OBJECT
private slots:
    void listaDeRecetas_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<Lineas>("lineas");
        QTest::addColumn<bool>("calculaKgTc");
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<double>("precio");
        using L = Lineas;
        for (Engine engine : test::enginesUnderTest()) {
            const QByteArray m = test::engineName(engine).toUtf8();
            QTest::addRow("%s: no lines", m.data()) << engine << L{} << true << QStringList{} << 0.0;
            // A component's price is its share of the parent's, not a price per kilogram: Maiz 10
            // x 60 % x 1.05 = 6.30 and Soja 20 x 40 % x 1.05 = 8.40, which add up to 14.70.
            // Components carry no weight of their own, hence 0.00.
            QTest::addRow("%s: a concentrate costs once, at its composition's price", m.data())
                << engine << L{{.alimento = kNucleo, .cantidad = 5, .ctc = 10}} << false
                << QStringList{QStringLiteral("Nucleo 10.00 14.70 [Maiz 0.00 6.30; Soja 0.00 8.40]")} << 14.7;
            // (10 x 10 + 30 x 20 + 1 x 0) / 41: a feed without a price adds no cost, but its
            // weight still counts in the divisor.
            QTest::addRow("%s: feeds weighted by their weight as fed", m.data())
                << engine << L{{.alimento = kMaiz, .cantidad = 2.5, .ctc = 10}, {.alimento = kSoja, .cantidad = 3, .ctc = 30},
                               {.alimento = kUrea, .cantidad = 1, .ctc = 1}}
                << false << QStringList{QStringLiteral("Maiz 10.00 10.00"), QStringLiteral("Soja 30.00 20.00"),
                                        QStringLiteral("Urea 1.00 0.00")}
                << 700.0 / 41;
            // The row shows 10 / 0.25 = 40 for Maiz, while the ration's price is still weighted by
            // the stored ctc: (1 x 10 + 4 x 0) / (1 + 4) = 2. Agua, feed 1, is not added by
            // granjaDePrueba and keeps its weight of 4.
            QTest::addRow("%s: following dry matter, the weight as fed is derived", m.data())
                << engine << L{{.alimento = kMaiz, .cantidad = 10, .ctc = 1}, {.alimento = 1, .ctc = 4}} << true
                << QStringList{QStringLiteral("Maiz 40.00 10.00"), QStringLiteral("Agua 4.00 0.00")} << 10.0 / 5;
            // Nucleo's own components are not scaled to its 50.00 here: they still show the 6.30
            // and 8.40 of its composition.
            QTest::addRow("%s: a concentrate of a concentrate shows three levels", m.data())
                << engine << L{{.alimento = kBalanceado, .cantidad = 1, .ctc = 2}} << false
                << QStringList{QStringLiteral("Balanceado 2.00 50.00 [Nucleo 0.00 50.00 [Maiz 0.00 6.30; Soja 0.00 8.40]; "
                                              "Urea 0.00 0.00]")}
                << 50.0;
            // Circulo B appears a second time without brackets, which is where the descent ends.
            // Circulo A has no price of its own, so as a component it is worth 0 even though its
            // Maiz shows 10 x 50 % = 5.00.
            QTest::addRow("%s: a composition that contains itself stops where it comes back", m.data())
                << engine << L{{.alimento = kCirculoB, .cantidad = 1, .ctc = 1}} << false
                << QStringList{QStringLiteral("Circulo B 1.00 0.00 [Circulo A 0.00 0.00 [Maiz 0.00 5.00; Circulo B 0.00 "
                                              "0.00]]")}
                << 0.0;
            // The missing feed's weight leaves the average too: 4 x 10 / 4 = 10, where counting it
            // would give 40 / 5 = 8.
            QTest::addRow("%s: a line of a deleted feed is left out", m.data())
                << engine << L{{.alimento = 99, .cantidad = 1, .ctc = 1}, {.alimento = kMaiz, .cantidad = 1, .ctc = 4}} << false
                << QStringList{QStringLiteral("Maiz 4.00 10.00")} << 10.0;
        }
    }
    void listaDeRecetas()
    {
        QFETCH(Engine, engine);
        QFETCH(Lineas, lineas);
        QFETCH(bool, calculaKgTc);
        QFETCH(QStringList, filas);
        QFETCH(double, precio);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        granjaDePrueba(c);
        test::Granja(c).racion({.descripcion = QStringLiteral("Probada"), .lineas = lineas, .calculaKgTc = calculaKgTc,
                                .nominal = 30});
        // Added second but sorted first, so the order check below cannot pass on insertion order.
        test::Granja(c).racion({.descripcion = QStringLiteral("Otra"), .lineas = {{.alimento = kSoja, .ctc = 3}}});

        QVector<AppError> fallas;
        const QVector<RecetaListada> lista = rations::Cargar_Recetas(c, fallas);
        // Holds for every data row: neither a circular composition nor a line of a deleted feed
        // counts as a failure.
        QVERIFY(fallas.isEmpty());
        QCOMPARE(lista.size(), 2);
        QCOMPARE(lista[0].descripcion, QStringLiteral("Otra"));  // by name
        const RecetaListada& r = porNombre(lista, QStringLiteral("Probada"));
        QCOMPARE(r.calculaKgTc, calculaKgTc);
        QCOMPARE(r.nominal, 30.0);
        // The test gives no date, so this is the one the ration gets from the Granja helper.
        QCOMPARE(r.fecha, QDate(2026, 1, 1));
        QCOMPARE(arboles(r), filas);
        // An absolute tolerance, because some rows expect exactly 0, where a relative comparison
        // allows no rounding at all.
        QVERIFY2(qAbs(r.precioKgTc - precio) < 1e-9, qPrintable(QString::number(r.precioKgTc)));
    }

    // The list prices a concentrate with the concentrates' own pricing routine.
    void elPrecioEsElDeLosConcentrados_data() { test::addEngineRows(); }
    void elPrecioEsElDeLosConcentrados()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        granjaDePrueba(c);
        // The circular pair is included, so both routines must end on it and agree on its price.
        // Rations pile up over the loop, which is why each one is looked up by name.
        for (qint64 id : {kNucleo, kBalanceado, kCirculoA, kCirculoB}) {
            test::Granja(c).racion({.descripcion = QStringLiteral("R%1").arg(id), .lineas = {{.alimento = id, .ctc = 1}}});
            QVector<AppError> fallas;
            const QVector<RecetaListada> lista = rations::Cargar_Recetas(c, fallas);
            const RecetaListada& r = porNombre(lista, QStringLiteral("R%1").arg(id));
            QCOMPARE(r.lineas[0].precio, feeds::Buscar_Precio_C(c, id));
        }
    }

    // The list reads the same few statements for 2 rations as for 40 (the server counts them).
    void lasConsultasNoCrecenConLasRecetas()
    {
        if (!test::enginesUnderTest().contains(Engine::MariaDb))
            QSKIP("needs the test server");
        test::TestDatabase base(Engine::MariaDb);
        db::Conexion& c = base.conEsquema();
        granjaDePrueba(c);
        // Column 1 of the single row is the counter's value. The SHOW statement is counted as
        // well, but it adds the same amount to each difference, so the comparison still holds.
        const auto consultas = [&c] {
            const db::Recordset rs = c.query(QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'"));
            return rs.at(0, 1).toLongLong();
        };
        // The inserts come before the first reading of the counter, so only the load is measured.
        // Rations stay in the database between calls and their names repeat, which does not matter
        // as nothing here looks them up by name. The nested Balanceado makes the load read
        // compositions too.
        const auto leidas = [&](int recetas) {
            for (int i = 0; i < recetas; ++i)
                test::Granja(c).racion({.descripcion = QStringLiteral("R%1").arg(i),
                                        .lineas = {{.alimento = kMaiz, .ctc = 1}, {.alimento = kBalanceado, .ctc = 2}}});
            const qint64 antes = consultas();
            QVector<AppError> fallas;
            rations::Cargar_Recetas(c, fallas);
            return consultas() - antes;
        };
        QCOMPARE(leidas(2), leidas(38));
    }

    void historial_data() { test::addEngineRows(); }
    void historial()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        granjaDePrueba(c);
        version(c, QStringLiteral("Engorde"), QStringLiteral("2026-03-01T08:00:00"), kMaiz, QStringLiteral("Maiz"));
        // Late on the last day of the range: it must be found, so the end date covers its whole
        // day, while the version at midnight on 1 April falls outside.
        version(c, QStringLiteral("Engorde"), QStringLiteral("2026-03-31T23:30:00"), 77, QStringLiteral("Harina"));
        version(c, QStringLiteral("Recria Engorde"), QStringLiteral("2026-03-15T10:00:00"), kMaiz, QStringLiteral("Maiz"));
        version(c, QStringLiteral("Engorde"), QStringLiteral("2026-04-01T00:00:00"), kMaiz, QStringLiteral("Maiz"));

        // Turns each version into "name date lines". An empty name means no filter by name.
        const auto nombres = [&c](const QDate& desde, const QDate& hasta, const QString& nombre) {
            QStringList s;
            QVector<AppError> fallas;
            for (const RecetaListada& r : rations::Cargar_H_Recetas(c, {desde, hasta, nombre}, fallas))
                s << r.descripcion + QLatin1Char(' ') + r.fecha.toString(Qt::ISODate) + QLatin1Char(' ') +
                         arboles(r).join(QLatin1Char(','));
            return s;
        };
        const QDate d1(2026, 3, 1), d31(2026, 3, 31);
        // Recria Engorde of 15 March comes after Engorde of 31 March, so the list is not in date
        // order. Unlike the current list, the history keeps the line of a deleted feed, with its
        // stored name and weight and a price of 0.
        QCOMPARE(nombres(d1, d31, QString()),
                 (QStringList{QStringLiteral("Engorde 2026-03-01 Maiz 40.00 10.00"),
                              QStringLiteral("Engorde 2026-03-31 Harina 40.00 0.00"),  // its feed was deleted since
                              QStringLiteral("Recria Engorde 2026-03-15 Maiz 40.00 10.00")}));
        QCOMPARE(nombres(d1, d31, QStringLiteral("Engo")).size(), 2);  // begins with, not contains
        // A reversed range finds nothing; the dates are not swapped.
        QCOMPARE(nombres(d31, d1, QString()), QStringList{});
    }

    // A concentrate whose proportions add up to 0 cannot be priced from its composition:
    // its lines keep its own current price, every other ration and line still loads, and
    // the failure is handed back, in the list and in the history alike.
    void concentradoSinProporciones_data() { test::addEngineRows(); }
    void concentradoSinProporciones()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        granjaDePrueba(c);
        test::Granja(c).racion({.descripcion = QStringLiteral("Engorde"),
                                .lineas = {{.alimento = kMaiz, .ctc = 10}, {.alimento = kSinProporciones, .ctc = 2},
                                           {.alimento = kNucleo, .ctc = 1}},
                                .calculaKgTc = false});
        test::Granja(c).racion(
            {.descripcion = QStringLiteral("Recria"), .lineas = {{.alimento = kSoja, .ctc = 3}}, .calculaKgTc = false});
        version(c, QStringLiteral("Engorde"), QStringLiteral("2026-03-01T08:00:00"), kSinProporciones,
                QStringLiteral("Sin Proporciones"));
        // The check for an empty vector is needed because all_of is true when there are no
        // elements. The number of failures is left open.
        const auto fallaDeDivision = [](const QVector<AppError>& fallas) {
            return !fallas.isEmpty() && std::all_of(fallas.begin(), fallas.end(), [](const AppError& e) {
                return e.number() == AppError::kDivisionByZero && e.description() == QStringLiteral("División por cero");
            });
        };

        QVector<AppError> fallas;
        const QVector<RecetaListada> lista = rations::Cargar_Recetas(c, fallas);
        QVERIFY(fallaDeDivision(fallas));
        QCOMPARE(lista.size(), 2);
        QCOMPARE(arboles(porNombre(lista, QStringLiteral("Engorde"))),
                 (QStringList{QStringLiteral("Maiz 10.00 10.00"),
                              QStringLiteral("Sin Proporciones 2.00 30.00 [Maiz 0.00 0.00; Soja 0.00 0.00]"),
                              QStringLiteral("Nucleo 1.00 14.70 [Maiz 0.00 6.30; Soja 0.00 8.40]")}));
        // (10 x 10 + 2 x 30 + 1 x 14.7) / 13: the concentrate's own price of 30 enters the
        // ration's price like any other.
        QCOMPARE(porNombre(lista, QStringLiteral("Engorde")).precioKgTc, (100 + 60 + 14.7) / 13);
        QCOMPARE(arboles(porNombre(lista, QStringLiteral("Recria"))), QStringList{QStringLiteral("Soja 3.00 20.00")});

        // Without this, failures left from the first load could satisfy the check on the history.
        fallas.clear();
        const QVector<RecetaListada> historial =
            rations::Cargar_H_Recetas(c, {QDate(2026, 3, 1), QDate(2026, 3, 1), QString()}, fallas);
        QVERIFY(fallaDeDivision(fallas));
        QCOMPARE(historial.size(), 1);
        // The weight is 20, not the stored CTC of 40, so it is worked out anew from the stored
        // quantity of 10. The one-day range also finds a version stored at 08:00.
        QCOMPARE(arboles(historial[0]),
                 QStringList{QStringLiteral("Sin Proporciones 20.00 30.00 [Maiz 0.00 0.00; Soja 0.00 0.00]")});
    }
};

// Runs the tests without a GUI. The moc output has to be included below because the class with
// Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestListaRecetas)
#include "tst_lista_recetas.moc"
