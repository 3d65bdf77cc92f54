/*
 * Checks the corrections made by hand to a recorded trip's loads and unloads, and the history
 * those corrections leave. The database tests build a fresh Viaje for the engine of their data
 * row, call the audit functions on its connection, then read the tables back with plain SQL, so a
 * stored result is judged apart from the code that wrote it. The remaining tests need no database:
 * they check the range rule and how a stored history value becomes the text shown. The expected
 * texts with dots and commas depend on the locale fixed before the first test.
 */
#include <QTest>

#include "audit/Correcciones.h"
#include "audit/HistorialModificaciones.h"
#include "core/Formato.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "support/Granja.h"
#include "support/TestDatabase.h"

using namespace forrax;
using audit::Correccion;
using forrax::db::Engine;

namespace {

// The history must carry this moment, handed in through the author, and not the clock's, which is
// why corregir can expect the exact text 05/03/2026 14:30:15, seconds included.
const QDateTime kCuando(QDate(2026, 3, 5), QTime(14, 30, 15));

// One recorded trip: maize 900 of 1000 and soy 450 of 1234.6 kilograms suggested,
// unloaded to two herds with 80 and 20 heads.
struct Viaje {
    // Members are initialised in the order they are declared, so base has to stay above c, whose
    // initialiser calls base.conEsquema().
    test::TestDatabase base;
    db::Conexion& c;
    // These three hold id_mod keys of the recorded rows, which is what the corrections take, and
    // not the keys of the feeds or herds.
    qint64 maiz = 0;
    qint64 soja = 0;
    qint64 primeraDescarga = 0;

    explicit Viaje(Engine engine) : base(engine), c(base.conEsquema())
    {
        test::Granja granja(c);
        const qint64 idMaiz = granja.alimento({.descripcion = QStringLiteral("Maiz")});
        const qint64 idSoja = granja.alimento({.descripcion = QStringLiteral("Soja")});
        const qint64 racion = granja.racion({.descripcion = QStringLiteral("Engorde"), .lineas = {{idMaiz, 5}}});
        // The trip starts with 900 + 450 = 1350 real kilograms loaded, and the unloads add up to
        // the same, 1000 + 350. The expected totals of the tests are worked out from these
        // figures, so a change here has to be carried into them.
        granja.lecturaViaje({.id = 7,
                             .racion = racion,
                             .fecha = QDate(2026, 3, 4),
                             .cargas = {{idMaiz, 900, 1000}, {idSoja, 450, 1234.6}},
                             .descargas = {{4, 1000, 80}, {6, 350, 20}}});
        maiz = idMod(QStringLiteral("lectura_carga"), QStringLiteral("id_alim"), idMaiz);
        soja = idMod(QStringLiteral("lectura_carga"), QStringLiteral("id_alim"), idSoja);
        primeraDescarga = idMod(QStringLiteral("lectura_descarga"), QStringLiteral("id_rodeo"), 4);
        // Sets the trip's head total to the sum of its two unloads, 80 + 20, the starting point
        // from which the heads case of corregir reaches 1520.
        c.execute(QStringLiteral("UPDATE lectura_viajes SET cab_tot = 100 WHERE id = 7"));
    }

    // Table and column names cannot be bound as parameters, so they are joined into the text; only
    // the value is bound. The lookup counts on a single matching row, which holds while the
    // database has one trip with each feed and herd once.
    qint64 idMod(const QString& tabla, const QString& columna, qint64 valor)
    {
        return c.scalar(QStringLiteral("SELECT id_mod FROM ") + tabla + QStringLiteral(" WHERE ") + columna +
                            QStringLiteral(" = ?"),
                        {valor})
            .toLongLong();
    }

    double numero(const QString& sql, qint64 id) { return db::comoNumero(c.scalar(sql, {id})); }
    QString texto(const QString& sql, qint64 id) { return c.scalar(sql, {id}).toString(); }
    int historiales() { return c.scalar(QStringLiteral("SELECT COUNT(*) FROM historial_modificaciones")).toInt(); }
    double totalReal() { return numero(QStringLiteral("SELECT kg_tot_real FROM lectura_viajes WHERE id = ?"), 7); }
    double totalCabezas() { return numero(QStringLiteral("SELECT cab_tot FROM lectura_viajes WHERE id = ?"), 7); }
};

const audit::Autor kAutor{QStringLiteral("Perez, Juan"), kCuando};

}  // namespace

class TestCorrecciones : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the other tests. Argentine Spanish groups thousands with a dot and marks
    // decimals with a comma, which the expected texts of valoresComoLosGrillas and celdas rely on.
    void initTestCase() { core::fijarLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    // Each correction writes the row, marks it, leaves its history and keeps the trip's total.
    void corregir_data()
    {
        QTest::addColumn<Engine>("engine");
        // The correction travels as a plain int and is cast back to Correccion in the test.
        QTest::addColumn<int>("correccion");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<double>("nuevo");
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<double>("totalReal");
        QTest::addColumn<double>("totalCabezas");
        for (const Engine engine : test::enginesUnderTest()) {
            const QByteArray n = test::engineName(engine).toUtf8();
            // This points into n's buffer, so n must live until the rows of this engine have been
            // added.
            const char* nombre = n.constData();
            // The real total follows the loads: maize drops from 900 to 12.5, and with the 450 of
            // soy the trip has 462.5.
            QTest::addRow("%s kg de carga", nombre) << engine << int(Correccion::KgCarga) << "lectura_carga"
                                                   << "kg_real" << 12.5 << "900" << "modificacion de kilos reales"
                                                   << 462.5 << 100.0;
            // Only the head total moves: 1500 + 20 from the other herd gives 1520, while the
            // kilograms stay at 1350.
            QTest::addRow("%s cabezas", nombre) << engine << int(Correccion::CabezasDescarga) << "lectura_descarga"
                                                << "cabezas" << 1500.0 << "80" << "modificacion de Cabezas"
                                                << 1350.0 << 1520.0;
            // Correcting an unload from 1000 to 990 leaves the trip's real total at 1350, because
            // that total is the sum of the loads and not of the unloads.
            QTest::addRow("%s kg de descarga", nombre) << engine << int(Correccion::KgDescarga) << "lectura_descarga"
                                                       << "kg_real" << 990.0 << "1000" << "modificacion de Kg Reales"
                                                       << 1350.0 << 100.0;
        }
    }
    void corregir()
    {
        QFETCH(Engine, engine);
        QFETCH(int, correccion);
        QFETCH(QString, tabla);
        QFETCH(QString, columna);
        QFETCH(double, nuevo);
        Viaje v(engine);
        const qint64 id = tabla == QLatin1String("lectura_carga") ? v.maiz : v.primeraDescarga;
        QCOMPARE(v.totalReal(), 1350.0);

        const double anterior = audit::corregir(v.c, Correccion(correccion), id, nuevo, kAutor);
        // The returned old value is compared as text with the same data column that the history's
        // old value must match further down, so both have to agree.
        QTEST(QString::number(anterior), "anterior");
        const QString donde = QStringLiteral(" FROM ") + tabla + QStringLiteral(" WHERE id_mod = ?");
        QCOMPARE(v.numero(QStringLiteral("SELECT ") + columna + donde, id), nuevo);
        QCOMPARE(v.texto(QStringLiteral("SELECT estado") + donde, id), QStringLiteral("modif"));
        QTEST(v.totalReal(), "totalReal");
        QTEST(v.totalCabezas(), "totalCabezas");

        const QVector<audit::Modificacion> h = audit::historialModificaciones(v.c, tabla, id);
        QCOMPARE(h.size(), 1);
        QCOMPARE(audit::fechaHora(h[0]), QStringLiteral("05/03/2026 14:30:15"));
        QCOMPARE(h[0].usuario, QStringLiteral("Perez, Juan"));
        QTEST(h[0].descripcion, "descripcion");
        QTEST(h[0].valorAnterior, "anterior");
        QCOMPARE(h[0].valorInsertado, QString::number(nuevo));
        // The same key in the other table has a history of its own.
        const QString otra = tabla == QLatin1String("lectura_carga") ? QStringLiteral("lectura_descarga")
                                                                      : QStringLiteral("lectura_carga");
        // A history is found by table name and key together. Keys of the two tables may coincide,
        // so a search by key alone would mix the corrections of a load with those of an unload.
        QVERIFY(audit::historialModificaciones(v.c, otra, id).isEmpty());
    }

    // A correction whose history cannot be written leaves the recorded row and the
    // trip as they were.
    void fallaSinNadaAMedias_data() { test::addEngineRows(); }
    void fallaSinNadaAMedias()
    {
        QFETCH(Engine, engine);
        Viaje v(engine);
        // With the table gone the history insert must fail, so the checks after it show whether
        // the new kilograms, the mark and the trip's total were kept out together.
        v.c.execute(QStringLiteral("DROP TABLE historial_modificaciones"));
        QVERIFY_THROWS_EXCEPTION(AppError, audit::corregir(v.c, Correccion::KgCarga, v.maiz, 5, kAutor));
        QCOMPARE(v.numero(QStringLiteral("SELECT kg_real FROM lectura_carga WHERE id_mod = ?"), v.maiz), 900.0);
        // A row not yet corrected has no estado, which reads back as an empty text.
        QCOMPARE(v.texto(QStringLiteral("SELECT estado FROM lectura_carga WHERE id_mod = ?"), v.maiz), QString());
        QCOMPARE(v.totalReal(), 1350.0);
    }

    // Completing writes each row's own suggestion, unrounded; one missing row and
    // nothing is completed.
    void completar_data() { test::addEngineRows(); }
    void completar()
    {
        QFETCH(Engine, engine);
        Viaje v(engine);
        // The missing key comes last, so rows completed on the way to it and not undone would show
        // as history rows or a changed total.
        QVERIFY_THROWS_EXCEPTION(AppError,
                                 audit::completarConSugeridos(v.c, false, {v.maiz, v.soja, 999999}, kAutor));
        QCOMPARE(v.historiales(), 0);
        QCOMPARE(v.totalReal(), 1350.0);

        // The values written come back in the order of the keys given. The extra parentheses keep
        // the preprocessor from splitting the braced list at its comma. The new total is 1000 +
        // 1234.6 = 2234.6.
        QCOMPARE(audit::completarConSugeridos(v.c, false, {v.maiz, v.soja}, kAutor), (QVector<double>{1000, 1234.6}));
        QCOMPARE(v.numero(QStringLiteral("SELECT kg_real FROM lectura_carga WHERE id_mod = ?"), v.soja), 1234.6);
        QCOMPARE(v.totalReal(), 2234.6);
        QCOMPARE(v.historiales(), 2);
        QCOMPARE(audit::historialModificaciones(v.c, QStringLiteral("lectura_carga"), v.soja)[0].valorInsertado,
                 QStringLiteral("1234.6"));
    }

    // Newest first; one day's corrections in the order they were made, the last on top.
    void historialEnOrden_data() { test::addEngineRows(); }
    void historialEnOrden()
    {
        QFETCH(Engine, engine);
        Viaje v(engine);
        // Dated one day before the other two, which share the very same moment; between those two
        // the time cannot decide, so their order has to come from the order of writing.
        audit::corregir(v.c, Correccion::KgCarga, v.maiz, 910, {QStringLiteral("A"), kCuando.addDays(-1)});
        audit::corregir(v.c, Correccion::KgCarga, v.maiz, 920, kAutor);
        audit::corregir(v.c, Correccion::KgCarga, v.maiz, 920, kAutor);  // the same value kept: still recorded
        QStringList valores;
        for (const audit::Modificacion& m :
             audit::historialModificaciones(v.c, QStringLiteral("lectura_carga"), v.maiz))
            valores << m.valorAnterior + QStringLiteral(">") + m.valorInsertado;
        QCOMPARE(valores, (QStringList{"920>920", "910>920", "900>910"}));
    }

    // Kilograms are never negative; heads are whole and never negative.
    void rango_data()
    {
        QTest::addColumn<int>("correccion");
        QTest::addColumn<double>("valor");
        QTest::addColumn<bool>("admitido");
        const int carga = int(Correccion::KgCarga);
        const int descarga = int(Correccion::KgDescarga);
        const int cabezas = int(Correccion::CabezasDescarga);
        QTest::newRow("load kg 0") << carga << 0.0 << true;
        QTest::newRow("load kg 1.6") << carga << 1.6 << true;
        QTest::newRow("load kg below 0") << carga << -0.5 << false;
        QTest::newRow("unload kg 12.5") << descarga << 12.5 << true;
        QTest::newRow("unload kg below 0") << descarga << -1.0 << false;
        QTest::newRow("heads 0") << cabezas << 0.0 << true;
        QTest::newRow("heads 120") << cabezas << 120.0 << true;
        // A fraction is refused for heads, though 12.5 is accepted for kilograms.
        QTest::newRow("heads 2.5") << cabezas << 2.5 << false;
        QTest::newRow("heads below 0") << cabezas << -3.0 << false;
    }
    void rango()
    {
        QFETCH(int, correccion);
        QFETCH(double, valor);
        QFETCH(bool, admitido);
        // A value in the result means the number was refused, hence the negation before comparing
        // with admitido.
        QCOMPARE(!audit::valorFueraDeRango(Correccion(correccion), valor).has_value(), admitido);
    }

    // The history shows its numbers as the grids do, with the decimals they were kept with.
    void valoresComoLosGrillas_data()
    {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("decimals") << QStringLiteral("1000.4") << QStringLiteral("1.000,4");
        QTest::newRow("whole") << QStringLiteral("1234567") << QStringLiteral("1.234.567");
        QTest::newRow("negative") << QStringLiteral("-2.25") << QStringLiteral("-2,25");
        // QString::number writes 0.00001 in this exponent form, so a history can hold it; the
        // display must spell it out in plain decimals.
        QTest::newRow("tiny") << QStringLiteral("1e-05") << QStringLiteral("0,00001");
        // Text that is not a number is shown as it was stored, and so is an empty one.
        QTest::newRow("no number") << QStringLiteral("sin dato") << QStringLiteral("sin dato");
        QTest::newRow("empty") << QString() << QString();
    }
    void valoresComoLosGrillas()
    {
        QFETCH(QString, guardado);
        QFETCH(QString, mostrado);
        QCOMPARE(audit::valorHistorial(guardado), mostrado);
    }

    // A history row's cells: when, who, what, before and after.
    void celdas()
    {
        const audit::Modificacion m{QDate(2026, 3, 5), QStringLiteral("14:30:15"), QStringLiteral("Perez, Juan"),
                                    QStringLiteral("modificacion de kilos reales"), QStringLiteral("900"),
                                    QStringLiteral("1000.4")};
        // Six fields give five cells, since date and time are joined in the first. The two values
        // are formatted as numbers, so 1000.4 becomes 1.000,4 while 900 looks the same.
        QCOMPARE(audit::celdasHistorial(m), (QStringList{"05/03/2026 14:30:15", "Perez, Juan",
                                                         "modificacion de kilos reales", "900", "1.000,4"}));
    }
};

// Supplies a main with a core application only, enough here because no test opens a window.
QTEST_GUILESS_MAIN(TestCorrecciones)
#include "tst_correcciones.moc"
