/*
 * Checks how SincroCab brings the head counts of a milking into the herds, both in what it returns
 * and in what the table then holds. Each test runs once for each engine row on its own database:
 * herds are added first, then milkings, then SincroCab is called once.
 */
#include <QTest>

#include "core/Formato.h"
#include "production/CabezasOrdene.h"
#include "production/Produccion.h"
#include "support/Granja.h"
#include "support/TestDatabase.h"

using namespace forrax;
using namespace forrax::production;
using forrax::db::Engine;

namespace {

// Reads the stored count, so the checks do not rest on what SincroCab reports.
qint64 cabezas(db::Conexion& c, const QString& rodeo)
{
    return c.scalar(QStringLiteral("SELECT cabezas FROM rodeos WHERE id = ?"), { rodeo }).toLongLong();
}

} // namespace

class TestCabezasOrdene : public QObject {
    Q_OBJECT
private slots:
    void theHerdsTakeTheHeadsOfTheLatestMilkingWithLines_data() { test::addEngineRows(); }
    void theHerdsTakeTheHeadsOfTheLatestMilkingWithLines()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        test::Granja g(c);
        g.rodeo({ .id = QStringLiteral("1"), .descripcion = QStringLiteral("Vaquillonas"), .cabezas = 100 });
        g.rodeo({ .id = QStringLiteral("2"), .descripcion = QStringLiteral("Secas"), .cabezas = 50 });
        g.rodeo({ .id = QStringLiteral("5"), .descripcion = QStringLiteral("Lecheras"), .cabezas = 70 });
        // Ids match by number and not by text: the line "7" below reaches this herd and "05"
        // reaches herd 5.
        g.rodeo({ .id = QStringLiteral("007"), .descripcion = QStringLiteral("Siete"), .cabezas = 7 });
        g.rodeo({ .id = QStringLiteral("A1"), .descripcion = QStringLiteral("Sin numero"), .cabezas = 9 });
        g.rodeo({ .id = QStringLiteral("3"), .descripcion = QStringLiteral("Solo litros"), .cabezas = 40 });
        // The earlier milking must be ignored as a whole: herd 2 has 60 heads here and no line the
        // next day, so it stays at 50.
        guardarOrdene(
            c, nuevoOrdene(QDate(2026, 12, 14), {}, QStringLiteral("M"), { { "1", 110, 0 }, { "2", 60, 0 } }));
        guardarOrdene(c,
            nuevoOrdene(QDate(2026, 12, 15), {}, QStringLiteral("M"),
                { { "1", 130, 0 }, { "05", 70, 0 }, { "7", 8, 0 }, { "A1", 1, 0 }, { "3", std::nullopt, 500 } }));
        // A later milking without lines does not count.
        c.execute(QStringLiteral("INSERT INTO Produccion_Lactea (Fecha, Turno) VALUES ('2026-12-16', 'T')"));

        const std::optional<CabezasActualizadas> r = SincroCab(c);

        // Must pass before `r` is dereferenced below.
        QVERIFY(r);
        QCOMPARE(r->fecha, QDate(2026, 12, 15));
        // A herd keeps its count without a line there, with a line without heads, or when its
        // id is no number; one with the same count as its line is listed too.
        QCOMPARE(r->rodeos, (QStringList { "Siete: 8 Cabezas", "Vaquillonas: 130 Cabezas", "Lecheras: 70 Cabezas" }));
        // Herd 1 goes from 100 to 130 and herd 007 from 7 to 8, while A1 keeps 9 although its line
        // says 1.
        QCOMPARE(cabezas(c, QStringLiteral("1")), 130);
        QCOMPARE(cabezas(c, QStringLiteral("2")), 50);
        QCOMPARE(cabezas(c, QStringLiteral("007")), 8);
        QCOMPARE(cabezas(c, QStringLiteral("A1")), 9);
        QCOMPARE(cabezas(c, QStringLiteral("3")), 40);
        // The date is written day first, and every herd's line ends with a line break, the last
        // one included.
        QCOMPARE(mensajeCabezasActualizadas(*r),
            QStringLiteral(
                "Se Actualizaron las cabezas correctamente con la fecha de lectura 15/12/2026 los siguientes "
                "rodeos: \r\nSiete: 8 Cabezas\r\nVaquillonas: 130 Cabezas\r\nLecheras: 70 Cabezas\r\n"));
    }

    void withoutAMilkingWithLinesNothingChanges_data() { test::addEngineRows(); }
    void withoutAMilkingWithLinesNothingChanges()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        test::Granja(c).rodeo({ .id = QStringLiteral("1"), .cabezas = 100 });
        // This milking is the only one and has no lines, so there is no date to take counts from.
        c.execute(QStringLiteral("INSERT INTO Produccion_Lactea (Fecha, Turno) VALUES ('2026-12-16', 'T')"));

        // The empty optional is how the caller learns that nothing was updated.
        QVERIFY(!SincroCab(c));
        QCOMPARE(cabezas(c, QStringLiteral("1")), 100);
    }
};

// No widget is used, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(TestCabezasOrdene)
#include "tst_cabezas_ordene.moc"
