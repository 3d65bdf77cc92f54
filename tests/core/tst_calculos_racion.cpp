/*
 * Checks the dry matter of rations as stored in the database: reading the dry matter of a feed,
 * working out a ration while balancing its water line, and recomputing the rations that use a feed
 * whose dry matter changes. nuevaBase creates the schema and a fixed set of feeds, agregarDieta
 * stores a ration with marker values in its share columns, and columna reads one column back after
 * the call. What must stay unwritten is checked as closely as what must change. Failures are
 * expected to reach the caller as errors, with no dialog shown.
 */
#include <QTest>

#include "core/Buscar_MS_A.h"
#include "core/Calcular.h"
#include "core/Recalcular_Dietas.h"
#include "platform/db/Transaccion.h"
#include "support/Errores.h"
#include "support/Granja.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;

namespace {

// The id under which the core code knows water. nuevaBase does not insert this feed, and one test
// below writes the 1 directly in its SQL.
constexpr qint64 kAgua = 1;

// A ration is a list of these, and the position in the list becomes the line's order in the table.
struct Linea {
    qint64 alimento;
    double cantidad;  // kg of dry matter per head
    // May disagree with cantidad: many cases store 0 here to see whether the code works the weight
    // out again or writes to it.
    double ctc;       // kg as fed per head, as stored
};
using Lineas = QVector<Linea>;

// Feeds every case may use besides water: 2 at 0.5, 3 at 0.25, 4 stored as 0.355, 5 without dry matter.
db::Conexion& nuevaBase(test::TestDatabase& base)
{
    db::Conexion& c = base.conEsquema();
    test::Granja granja(c);
    // The dry matter is a QVariant so that feed 6 can have none stored, while feed 5 has a stored
    // 0.
    const QList<QPair<qint64, QVariant>> alimentos{{2, 0.5}, {3, 0.25}, {4, 0.355}, {5, 0.0}, {6, QVariant()}};
    for (const auto& [id, ms] : alimentos)
        granja.alimento({.id = id, .descripcion = QStringLiteral("Alimento %1").arg(id), .ms = ms});
    return c;
}

// The nominal is saved with the ration, which is where Recalcular_Dietas has to find it, since it
// takes only a feed and its dry matter. Calcular is given the nominal as an argument.
void agregarDieta(db::Conexion& c, qint64 id, double nominal, const Lineas& lineas)
{
    test::Granja::Racion racion{.id = id, .descripcion = QStringLiteral("Receta %1").arg(id), .fecha = QDate(2024, 3, 1),
                                .nominal = nominal};
    // Every line: 12.5 % of the dry matter, 7.5 % of the weight as fed, odd lines fixed.
    for (int i = 0; i < lineas.size(); ++i)
        racion.lineas << test::Granja::Linea{.alimento = lineas[i].alimento, .cantidad = lineas[i].cantidad, .porc = 12.5,
                                             .ctc = lineas[i].ctc, .ptc = 7.5, .fijo = i % 2 == 0};
    // The fixed 12.5 and 7.5 are not what the sums would give for these rations, so a column that
    // was recomputed can be told from one left alone.
    test::Granja(c).racion(racion);
}

// A column name cannot be bound as a parameter, so it is put into the text; pass only literal
// names. Rows with the same orden come in no defined sequence.
QVector<double> columna(db::Conexion& c, const QString& nombre, qint64 idDieta)
{
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT %1 FROM detalle_dieta WHERE id_dieta = ? ORDER BY orden").arg(nombre), {idDieta});
    QVector<double> valores;
    for (int i = 0; i < rs.RecordCount(); ++i)
        valores << db::comoNumero(rs.at(i, 0));
    return valores;
}

// Compares line by line after checking the sizes, and names the line that differs. Expected values
// must carry the same rounding as the stored ones.
void compararAproximado(const QVector<double>& obtenidos, const QVector<double>& esperados)
{
    QCOMPARE(obtenidos.size(), esperados.size());
    for (int i = 0; i < obtenidos.size(); ++i)
        QVERIFY2(qAbs(obtenidos[i] - esperados[i]) < 1e-9,
                 qPrintable(QStringLiteral("line %1: %2 instead of %3").arg(i + 1).arg(obtenidos[i]).arg(esperados[i])));
}

}  // namespace

Q_DECLARE_METATYPE(Lineas)

class TestCalculosRacion : public QObject {
    Q_OBJECT
private slots:
    void materiaSecaDeUnAlimento_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<qint64>("alimento");
        QTest::addColumn<double>("ms");
        for (Engine engine : test::enginesUnderTest()) {
            const QString motor = test::engineName(engine);
            // Feed 4 is stored as 0.355 and is read as 0.36: the rounding happens on reading.
            QTest::addRow("%s: two decimals", qPrintable(motor)) << engine << qint64(4) << 0.36;
            QTest::addRow("%s: as stored", qPrintable(motor)) << engine << qint64(3) << 0.25;
            // A feed that does not exist and one with nothing stored both give 0, not an error.
            // Callers cannot tell them from a real 0.
            QTest::addRow("%s: no such feed", qPrintable(motor)) << engine << qint64(99) << 0.0;
            QTest::addRow("%s: no dry matter stored", qPrintable(motor)) << engine << qint64(6) << 0.0;
        }
    }
    void materiaSecaDeUnAlimento()
    {
        QFETCH(Engine, engine);
        QFETCH(qint64, alimento);
        QFETCH(double, ms);
        test::ScriptedDialogs dialogs;
        test::TestDatabase base(engine);
        db::Conexion& c = nuevaBase(base);
        QCOMPARE(core::Buscar_MS_A(c, alimento), ms);
        QVERIFY(dialogs.shown.isEmpty());
    }

    void materiaSecaDeUnAlimentoQueFalla_data() { test::addEngineRows(); }
    void materiaSecaDeUnAlimentoQueFalla()
    {
        QFETCH(Engine, engine);
        test::ScriptedDialogs dialogs;
        test::TestDatabase base(engine);
        db::Conexion& c = nuevaBase(base);
        // With the table gone the query itself fails, and that must not be mistaken for the 0 of
        // an unknown feed.
        c.execute(QStringLiteral("DROP TABLE alimentos"));
        // The failure goes up, of its kind, for the window that asked to tell; nothing is shown here.
        QCOMPARE(test::errorKind([&] { core::Buscar_MS_A(c, 2); }), DbErrorKind::MissingTable);
        QVERIFY(dialogs.shown.isEmpty());
    }

    void materiaSecaDeUnaRacion_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<Lineas>("lineas");
        QTest::addColumn<double>("nominal");
        QTest::addColumn<double>("real");
        QTest::addColumn<QVector<double>>("ctc");  // as stored afterwards, in line order
        const Lineas base{{2, 10, 0}, {3, 5, 0}};
        const Lineas conAgua{{2, 10, 0}, {3, 5, 0}, {kAgua, 0, 0}};
        const Lineas partes{{2, 10, 20}, {3, 10, 40}, {kAgua, 0, 0}};
        for (Engine engine : test::enginesUnderTest()) {
            const QByteArray m = test::engineName(engine).toUtf8();
            // 10 / 0.5 + 5 / 0.25 = 40 kg, and 15 of 40 is 37.5 %. The weights are worked out from
            // the dry matter though 0 is stored, and those zeros are not corrected.
            QTest::addRow("%s: no nominal", m.data()) << engine << base << 0.0 << 37.5 << QVector<double>{0, 0};
            // 15 kg at 30 % need 50 kg in all; the feeds weigh 40, so the water line gets 10.
            QTest::addRow("%s: nominal 30 fills the water", m.data())
                << engine << conAgua << 30.0 << 30.0 << QVector<double>{0, 0, 10};
            // 40 % needs only 37.5 kg, less than the 40 of the feeds, so water stays at 0 and the
            // real percentage is returned instead of the nominal.
            QTest::addRow("%s: nominal 40 cannot take water below 0", m.data())
                << engine << conAgua << 40.0 << 37.5 << QVector<double>{0, 0, 0};
            // With its 1 kg of water the ration is at 36.59 %. Once the water is taken down to 0
            // the percentage has to be worked out again to give 37.5.
            QTest::addRow("%s: water emptied, then computed again", m.data())
                << engine << Lineas{{2, 10, 0}, {3, 5, 0}, {kAgua, 0, 1}} << 40.0 << 37.5 << QVector<double>{0, 0, 0};
            QTest::addRow("%s: nominal without a water line", m.data())
                << engine << base << 30.0 << 37.5 << QVector<double>{0, 0};
            QTest::addRow("%s: two feeds, no nominal", m.data())
                << engine << partes << 0.0 << 33.33 << QVector<double>{20, 40, 0};
            QTest::addRow("%s: two feeds, nominal 30", m.data())
                << engine << partes << 30.0 << 30.0 << QVector<double>{20, 40, 6.67};
            QTest::addRow("%s: too much water is lowered", m.data())
                << engine << Lineas{{2, 10, 20}, {3, 10, 40}, {kAgua, 0, 10}} << 30.0 << 30.0
                << QVector<double>{20, 40, 6.67};
            // 6.67 kg would be exact and 6.64 is stored. A gap of 0.03 is not written, so the
            // result is that of the stored water: 20 / 66.64 = 30.01 %.
            QTest::addRow("%s: less than 0.05 kg off is left alone", m.data())
                << engine << Lineas{{2, 10, 20}, {3, 10, 40}, {kAgua, 0, 6.64}} << 30.0 << 30.01
                << QVector<double>{20, 40, 6.64};
            // The water can be settled only when the other lines have been added up, so its place
            // in the ration must not matter.
            QTest::addRow("%s: water first in the ration", m.data())
                << engine << Lineas{{kAgua, 0, 0}, {2, 10, 0}, {3, 5, 0}} << 30.0 << 30.0
                << QVector<double>{10, 0, 0};
            // There is nothing to divide, and the nominal comes back as it was given instead of 0.
            QTest::addRow("%s: no lines gives the nominal", m.data()) << engine << Lineas{} << 28.0 << 28.0
                                                                      << QVector<double>{};
            QTest::addRow("%s: only water", m.data())
                << engine << Lineas{{kAgua, 0, 5}} << 0.0 << 0.0 << QVector<double>{5};
            // 3.6 / 0.36 is 10 kg, hence 36 %. With the stored 0.355 it would be 35.5 %.
            QTest::addRow("%s: feed dry matter to two decimals", m.data())
                << engine << Lineas{{4, 3.6, 0}} << 0.0 << 36.0 << QVector<double>{0};
            // Feed 5 has a dry matter of 0 and feed 99 does not exist; both lines carry 0 kg, so
            // they count as 0 instead of raising error 11. Only the 10 kg at 0.5 are left, 50 %.
            QTest::addRow("%s: a line without dry matter weighs nothing", m.data())
                << engine << Lineas{{5, 0, 0}, {99, 0, 0}, {2, 10, 0}} << 0.0 << 50.0 << QVector<double>{0, 0, 0};
        }
    }
    void materiaSecaDeUnaRacion()
    {
        QFETCH(Engine, engine);
        QFETCH(Lineas, lineas);
        QFETCH(double, nominal);
        QFETCH(double, real);
        QFETCH(QVector<double>, ctc);
        test::ScriptedDialogs dialogs;
        test::TestDatabase base(engine);
        db::Conexion& c = nuevaBase(base);
        agregarDieta(c, 7, nominal, lineas);
        // This ration would receive 10 kg of water if it were computed, so its zeros show that the
        // update is limited to one ration.
        agregarDieta(c, 8, 30, {{2, 10, 0}, {3, 5, 0}, {kAgua, 0, 0}});  // another ration, never touched

        QCOMPARE(core::Calcular(c, 7, nominal), real);
        compararAproximado(columna(c, QStringLiteral("ctc"), 7), ctc);
        QVERIFY(dialogs.shown.isEmpty());

        // Only the water line's kilograms as fed change; every other column stays as stored.
        QVector<double> porc(lineas.size(), 12.5), ptc(lineas.size(), 7.5), fijo, orden;
        for (int i = 0; i < lineas.size(); ++i) {
            // Follows the rule of agregarDieta: first, third and fifth lines are fixed, which
            // reads back as 1.
            fijo << (i + 1) % 2;
            orden << i + 1;
        }
        compararAproximado(columna(c, QStringLiteral("porc"), 7), porc);
        compararAproximado(columna(c, QStringLiteral("ptc"), 7), ptc);
        compararAproximado(columna(c, QStringLiteral("no_modif"), 7), fijo);
        compararAproximado(columna(c, QStringLiteral("orden"), 7), orden);
        compararAproximado(columna(c, QStringLiteral("cantidad"), 7), [&] {
            QVector<double> v;
            for (const Linea& l : lineas)
                v << l.cantidad;
            return v;
        }());
        compararAproximado(columna(c, QStringLiteral("ctc"), 8), {0, 0, 0});

        // Computing again finds the ration balanced and writes nothing more.
        QCOMPARE(core::Calcular(c, 7, nominal), real);
        compararAproximado(columna(c, QStringLiteral("ctc"), 7), ctc);
    }

    void dosLineasDeAguaEnElMismoOrden_data() { test::addEngineRows(); }
    void dosLineasDeAguaEnElMismoOrden()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = nuevaBase(base);
        // The two feeds take orders 1 and 2; both water lines are then inserted by hand with order
        // 3, so neither the order nor the feed tells them apart.
        agregarDieta(c, 7, 30, {{2, 10, 0}, {3, 5, 0}});
        for (double ctc : {0.0, 2.0})
            c.execute(QStringLiteral("INSERT INTO detalle_dieta (id_dieta, id_alim, cantidad, porc, orden, ctc, ptc, no_modif) "
                                     "VALUES (7, 1, 0, 0, 3, ?, 0, 0)"),
                      {ctc});
        // 15 kg at 30 % need 50 kg. The feeds weigh 40 and the stored water 2, so 8 are missing,
        // to be added to one line only.
        QCOMPARE(core::Calcular(c, 7, 30), 30.0);
        const QVector<double> ctc = columna(c, QStringLiteral("ctc"), 7);
        QCOMPARE(ctc.size(), 4);
        // Which line takes them is not defined, giving 8 and 2 or 0 and 10; only the sum can be
        // checked.
        QCOMPARE(ctc[2] + ctc[3], 10.0);  // one of them took the 8 kg missing
    }

    void racionConUnAlimentoSinMateriaSeca_data() { test::addEngineRows(); }
    void racionConUnAlimentoSinMateriaSeca()
    {
        QFETCH(Engine, engine);
        test::ScriptedDialogs dialogs;
        test::TestDatabase base(engine);
        db::Conexion& c = nuevaBase(base);
        agregarDieta(c, 7, 30, {{2, 10, 0}, {5, 4, 0}, {kAgua, 0, 0}});

        // 4 kg of dry matter from a feed that has none cannot be turned into a weight. The error
        // comes before the water line is written, and its 0 below confirms it.
        QCOMPARE(test::errorNumber([&] { core::Calcular(c, 7, 30); }), 11);
        QVERIFY(dialogs.shown.isEmpty());
        compararAproximado(columna(c, QStringLiteral("ctc"), 7), {0, 0, 0});
    }

    void recalcularDietas_data() { test::addEngineRows(); }
    void recalcularDietas()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = nuevaBase(base);
        // Four cases in one base: a ration with a nominal and water, one without a nominal, one
        // that does not use feed 2, and lines whose ration does not exist.
        agregarDieta(c, 7, 30, {{2, 10, 20}, {3, 10, 40}, {kAgua, 0, 0}});
        agregarDieta(c, 8, 0, {{2, 10, 20}});
        agregarDieta(c, 9, 0, {{3, 10, 99}});  // does not use the feed
        // Lines of a deleted ration.
        c.execute(QStringLiteral("INSERT INTO detalle_dieta (id_dieta, id_alim, cantidad, porc, orden, ctc, ptc, no_modif) "
                                 "VALUES (50, 2, 10, 0, 1, 20, 0, 0)"));

        // The recalculation has to work inside a transaction that the caller has already opened
        // and that the caller commits.
        db::Transaccion guardado(c);  // the feed save's own transaction
        // The new dry matter travels as an argument; the test does not store it in the feed's row
        // first, where nuevaBase left 0.5.
        core::Recalcular_Dietas(c, 0.4, 2);
        guardado.commit();

        // 10 kg at 0.4 weigh 25 kg; the water brings the ration back to 30 % dry matter.
        compararAproximado(columna(c, QStringLiteral("ctc"), 7), {25, 40, 1.67});
        // Shares of the new total: 25 / 66.67 = 37.498 %, 40 / 66.67 = 59.997 % and 1.67 / 66.67 =
        // 2.505 %. The dry-matter columns keep their markers, because the kilograms of dry matter
        // did not change.
        compararAproximado(columna(c, QStringLiteral("ptc"), 7), {37.498, 59.997, 2.505});
        compararAproximado(columna(c, QStringLiteral("cantidad"), 7), {10, 10, 0});
        compararAproximado(columna(c, QStringLiteral("porc"), 7), {12.5, 12.5, 12.5});
        compararAproximado(columna(c, QStringLiteral("no_modif"), 7), {1, 0, 1});
        QCOMPARE(core::Calcular(c, 7, 30), 30.0);

        // No nominal and no water: only the weight follows the feed, 10 / 0.4 = 25 kg, and the
        // single line takes 100 %.
        compararAproximado(columna(c, QStringLiteral("ctc"), 8), {25});
        compararAproximado(columna(c, QStringLiteral("ptc"), 8), {100});
        // Feed 3 would weigh 40 kg, so a 99 that stays proves that the ration was not recomputed
        // at all.
        compararAproximado(columna(c, QStringLiteral("ctc"), 9), {99});
        compararAproximado(columna(c, QStringLiteral("ptc"), 9), {7.5});
        // Lines left by a deleted ration use the feed but are skipped, without an error.
        compararAproximado(columna(c, QStringLiteral("ctc"), 50), {20});
    }

    void recalcularDietasQueFallaNoDejaNada_data() { test::addEngineRows(); }
    void recalcularDietasQueFallaNoDejaNada()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = nuevaBase(base);
        // The first ration can be recomputed with the feed at 0 (it has no dry matter of it),
        // the second cannot: the first must not keep its new values.
        agregarDieta(c, 7, 0, {{3, 0, 40}, {2, 10, 20}});
        // 10 kg of feed 3 at a dry matter of 0 is the impossible case, while ration 7 holds 0 kg
        // of it and would simply go from 40 to 0.
        agregarDieta(c, 8, 0, {{3, 10, 40}});

        // Here there is no transaction around the call, so Recalcular_Dietas has to undo its own
        // work when it fails.
        QCOMPARE(test::errorNumber([&] { core::Recalcular_Dietas(c, 0, 3); }), 11);
        // Level 0 means that no transaction was left open on the connection by the error.
        QCOMPARE(c.transactionLevel(), 0);
        // Ration 7 still has its 40 and the 7.5 markers, so nothing of the part that could be
        // computed has remained.
        compararAproximado(columna(c, QStringLiteral("ctc"), 7), {40, 20});
        compararAproximado(columna(c, QStringLiteral("ptc"), 7), {7.5, 7.5});
        compararAproximado(columna(c, QStringLiteral("ctc"), 8), {40});
    }
};

// Starts without a GUI application, which fits these tests because errors are expected to travel
// to the caller and no window is needed.
QTEST_GUILESS_MAIN(TestCalculosRacion)
#include "tst_calculos_racion.moc"
