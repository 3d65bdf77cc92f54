/*
 * Checks the notes functions of the shell: storing, reading by period and text, modifying and
 * deleting, then the printed titles and the period a list starts with. The database tests take an
 * engine from each row that addEngineRows() supplies and build their own TestDatabase, so they
 * find only the notes they add. The title and period tests work from plain dates and need no
 * database.
 */
#include <QTest>

#include "shell/Notas.h"
#include "support/Errores.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;

namespace {

// Fixed so that the expected texts and periods hold on whatever day the tests run; it is a
// Thursday, as the printed footer expects.
const QDate kHoy(2026, 12, 17);

// Keeps the order of the notes, so comparing ids also checks how the reading sorts them.
QList<qint64> ids(const QVector<shell::Nota>& notas)
{
    QList<qint64> l;
    for (const shell::Nota& n : notas)
        l << n.id;
    return l;
}

}  // namespace

// The notes, on both engines.
class TestNotas : public QObject {
    Q_OBJECT
private slots:
    void thePeriodCountsWholeDaysAndTheFilterIsText_data() { test::addEngineRows(); }
    void thePeriodCountsWholeDaysAndTheFilterIsText()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const QDate desde = kHoy.addMonths(-3);
        // With kHoy on 17 December the period starts on 17 September; this note, on the 16th,
        // falls one day outside.
        const qint64 antes = shell::agregarNota(c, desde.addDays(-1), QStringLiteral("antes"));
        const qint64 primero = shell::agregarNota(c, desde, QStringLiteral("llamar a o'brien"));
        const qint64 ultimo = shell::agregarNota(c, kHoy, QStringLiteral("vacunar el rodeo 2"));
        const qint64 despues = shell::agregarNota(c, kHoy.addDays(1), QStringLiteral("o'b mañana"));
        // Added last but dated 7 December: the order expected below holds for newest date first,
        // not for order of insertion.
        const qint64 medio = shell::agregarNota(c, kHoy.addDays(-10), QStringLiteral("comprar maiz"));
        QVERIFY(antes > 0 && despues > 0);

        QCOMPARE(ids(shell::leerNotas(c, desde, kHoy)), QList<qint64>({ultimo, medio, primero}));
        // The note after the period also contains "o'b", so a single result shows that text and
        // period apply together.
        QCOMPARE(ids(shell::leerNotas(c, desde, kHoy, QStringLiteral("o'b"))), QList<qint64>({primero}));
        QCOMPARE(ids(shell::leerNotas(c, desde, kHoy, QStringLiteral("rodeo"))), QList<qint64>({ultimo}));
        // Pasted into the SQL this would match every row; taken as text it matches none.
        QVERIFY(shell::leerNotas(c, desde, kHoy, QStringLiteral("') OR 1=1 --")).isEmpty());

        const shell::Nota n = shell::leerNotas(c, kHoy, kHoy).first();
        QCOMPARE(n.fecha, kHoy);
        QCOMPARE(n.nota, QStringLiteral("vacunar el rodeo 2"));
    }

    void aNoteIsModifiedAndDeleted_data() { test::addEngineRows(); }
    void aNoteIsModifiedAndDeleted()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const qint64 id = shell::agregarNota(c, kHoy, QStringLiteral("uno"));
        const qint64 otra = shell::agregarNota(c, kHoy, QStringLiteral("otra"));
        shell::modificarNota(c, id, kHoy.addDays(-1), QStringLiteral("uno corregida"));
        const QVector<shell::Nota> ayer = shell::leerNotas(c, kHoy.addDays(-1), kHoy.addDays(-1));
        QCOMPARE(ids(ayer), QList<qint64>({id}));
        QCOMPARE(ayer.first().nota, QStringLiteral("uno corregida"));

        shell::eliminarNota(c, id);
        QCOMPARE(ids(shell::leerNotas(c, kHoy.addDays(-5), kHoy)), QList<qint64>({otra}));
        // The id is already deleted, so modifying it must raise an error, and that failure must
        // leave no transaction open.
        QCOMPARE(test::errorNumber([&] { shell::modificarNota(c, id, kHoy, QStringLiteral("x")); }), 3265);
        QCOMPARE(c.transactionLevel(), 0);
    }

    void thePrintedTitles()
    {
        const shell::TitulosNotas t = shell::titulosNotas(kHoy, QStringLiteral("Perez, Ana"));
        QCOMPARE(t.encabezado, QString(21, QLatin1Char(' ')) + QStringLiteral("Notas Registradas"));
        QCOMPARE(t.pie, QString(22, QLatin1Char(' ')) +
                            QStringLiteral("Impreso el dia jueves 17 de diciembre de 2026 por el usuario: Perez, Ana"));
    }

    void theListOpensOnTheLastThreeMonths_data()
    {
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<QDate>("desde");
        QTest::newRow("same day") << kHoy << QDate(2026, 9, 17);
        // 31 May less three months would be 31 February, so the start falls back to the 28th.
        QTest::newRow("shorter month") << QDate(2026, 5, 31) << QDate(2026, 2, 28);
        QTest::newRow("over the year") << QDate(2026, 1, 10) << QDate(2025, 10, 10);
    }
    void theListOpensOnTheLastThreeMonths()
    {
        QFETCH(QDate, hoy);
        QFETCH(QDate, desde);
        const shell::PeriodoNotas p = shell::periodoInicial(hoy);
        QCOMPARE(p.desde, desde);
        QCOMPARE(p.hasta, hoy);
    }
};

QTEST_GUILESS_MAIN(TestNotas)
#include "tst_notas.moc"
