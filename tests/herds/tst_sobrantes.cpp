/*
 * Checks how leftovers are read, saved and deleted, by calling the herds functions and then
 * looking at the tables behind them. The database tests build their own database for the engine of
 * the row, add three herds, save leftovers and read them back to learn the ids they were given,
 * which later saves pass on. After a refusal they look at what was there before, to show that
 * nothing of the failed save stayed. The typed dry matter is tested without a database.
 */
#include <QTest>

#include "core/Formato.h"
#include "herds/Sobrantes.h"
#include "platform/base/AppError.h"
#include "support/Granja.h"
#include "support/TestDatabase.h"

using namespace forrax;
using namespace forrax::herds;
using forrax::db::Engine;

namespace {

// Reads the link table without joining the herds, so a link whose herd is gone would still show
// here although Cargar_Sobrantes leaves it out.
QStringList links(db::Conexion& c, qint64 sobrante)
{
    QStringList l;
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT id_rodeo FROM sobrantes_x_rodeos WHERE id_sobrante = ? ORDER BY id_rodeo"), {sobrante});
    for (int i = 0; i < rs.RecordCount(); ++i)
        l << rs.at(i, 0).toString();
    return l;
}

// Herds 2, 10 and 9.
db::Conexion& granja(test::TestDatabase& base)
{
    db::Conexion& c = base.conEsquema();
    test::Granja g(c);
    for (const char* id : {"2", "10", "9"})
        g.rodeo({.id = QLatin1String(id), .descripcion = QStringLiteral("Rodeo ") + QLatin1String(id)});
    return c;
}

}  // namespace

class TestSobrantes : public QObject {
    Q_OBJECT
private slots:
    // Typed on a machine whose decimal separator is ",".
    void initTestCase() { core::fijarLocalePrograma(QLocale(QStringLiteral("es_AR"))); }

    void theDryMatterTypedMustBeANumberOtherThanZero_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("ms");  // -1: refused
        QTest::newRow("point") << "0.35" << 0.35;
        QTest::newRow("comma") << "0,35" << 0.35;
        QTest::newRow("a point is the decimal point") << "1.250" << 1.25;
        QTest::newRow("a leading 0 is no grouping") << "0.125" << 0.125;
        QTest::newRow("one") << "1" << 1.0;
        QTest::newRow("zero") << "0" << -1.0;
        QTest::newRow("letters") << "abc" << -1.0;
        QTest::newRow("empty") << "" << -1.0;
    }
    void theDryMatterTypedMustBeANumberOtherThanZero()
    {
        QFETCH(QString, texto);
        QFETCH(double, ms);
        // A refused text comes back without a value, and value_or turns that into the -1 of the
        // refused rows.
        QCOMPARE(msDeSobrante(texto).value_or(-1), ms);
    }

    void aSaveWritesLeftoversAndReplacesTheirHerds_data() { test::addEngineRows(); }
    void aSaveWritesLeftoversAndReplacesTheirHerds()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = granja(base);
        // Numeric order gives 2, 9, 10; as text 10 would come first, and in the order of insertion
        // 9 would come last.
        QCOMPARE(Cargar_Rodeos(c).first().id, QStringLiteral("2"));
        QCOMPARE(Cargar_Rodeos(c).last().id, QStringLiteral("10"));

        // The herds are given by id with an empty description; the one read back below comes from
        // the herd's own row. The second leftover has no description and is not saved, so one is
        // listed.
        Grabar_Sobrantes(c, {{std::nullopt, QStringLiteral("Sobrante Tambo"), 0.4, {{"2", ""}, {"10", ""}}},
                             {std::nullopt, QString(), 1, {{"9", ""}}}},
                         {});
        QVector<Sobrante> lista = Cargar_Sobrantes(c);
        QCOMPARE(lista.size(), 1);
        const qint64 id = *lista[0].id;
        QCOMPARE(lista[0].ms, 0.4);
        QCOMPARE(lista[0].rodeos.size(), 2);
        QCOMPARE(lista[0].rodeos[1].descripcion, QStringLiteral("Rodeo 10"));
        // A leftover is kept as a row of the feeds table, marked by -1 in sobrante.
        QCOMPARE(c.scalar(QStringLiteral("SELECT sobrante FROM alimentos WHERE id = ?"), {id}).toInt(), -1);

        // A link to a herd that is gone is not listed, and goes at the next save.
        c.execute(QStringLiteral("DELETE FROM rodeos WHERE id = '10'"));
        lista = Cargar_Sobrantes(c);
        QCOMPARE(lista[0].rodeos.size(), 1);
        lista[0].descripcion = QStringLiteral("Sobrante");
        Grabar_Sobrantes(c, lista, {});
        QCOMPARE(links(c, id), QStringList{"2"});
        QCOMPARE(Cargar_Sobrantes(c)[0].descripcion, QStringLiteral("Sobrante"));

        // A dry matter of zero is refused before anything is written.
        lista[0].ms = 0;
        // Had the save replaced the herds before refusing, this empty list would have removed the
        // link to herd 2 that is checked below.
        lista[0].rodeos.clear();
        QVERIFY_THROWS_EXCEPTION(AppError, Grabar_Sobrantes(c, lista, {}));
        QCOMPARE(links(c, id), QStringList{"2"});
    }

    void aLeftoverGoesWithItsHerdsUnlessATripLoadsIt_data() { test::addEngineRows(); }
    void aLeftoverGoesWithItsHerdsUnlessATripLoadsIt()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = granja(base);
        Grabar_Sobrantes(c, {{std::nullopt, QStringLiteral("A"), 1, {{"2", ""}}},
                             {std::nullopt, QStringLiteral("B"), 1, {{"9", ""}}}},
                         {});
        const QVector<Sobrante> lista = Cargar_Sobrantes(c);
        const qint64 a = *lista[0].id;
        const qint64 b = *lista[1].id;
        const qint64 viaje = test::Granja(c).viaje({.racion = test::Granja(c).racion({.descripcion = QStringLiteral("R")})});
        c.execute(QStringLiteral("INSERT INTO viajes_sobrantes (id_viaje, id_sob, porc) VALUES (?, ?, 10)"), {viaje, b});

        QVERIFY(!motivoParaNoEliminarSobrante(c, b).isEmpty());
        // Leftover a could go on its own, but a trip loads b, so the whole save is refused and a
        // keeps its row and its link.
        QVERIFY_THROWS_EXCEPTION(AppError, Grabar_Sobrantes(c, {}, {a, b}));
        QCOMPARE(Cargar_Sobrantes(c).size(), 2);
        QCOMPARE(links(c, a), QStringList{"2"});

        Grabar_Sobrantes(c, {lista[1]}, {a});
        QCOMPARE(Cargar_Sobrantes(c).size(), 1);
        QVERIFY(links(c, a).isEmpty());
        QCOMPARE(links(c, b), QStringList{"9"});
    }
};

// Q_OBJECT is used inside a .cpp, so moc's output has to be included after the class for the
// program to link.
QTEST_GUILESS_MAIN(TestSobrantes)
#include "tst_sobrantes.moc"
