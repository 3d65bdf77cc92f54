/*
 * Checks that the automatic booking of trips happens once per date across all connections to a
 * database, and that a failed run leaves its date open. Each test builds a schema on the engine of
 * its data row, stores one daily template and calls importarUnaVezPorDia, whose boolean result
 * tells whether that call did the booking. Row counts then confirm what was stored.
 */
#include <QTest>

#include "exchange/ImportacionAutomatica.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "support/TestDatabase.h"

using namespace forrax;

namespace {

const QDate kHoy(2026, 12, 17);

// A template with nothing to unload, last booked the day before `hoy`: each day books
// one empty trip of it.
void plantillaDiaria(db::Conexion& c)
{
    db::NuevaFila v = c.newRow(QStringLiteral("Viajes_Automaticos"));
    v.set(QStringLiteral("fecha"), kHoy.addDays(-10));
    v.set(QStringLiteral("Actualizado"), QDateTime(kHoy.addDays(-1), QTime(0, 0)));
    v.insert();
}

int contar(db::Conexion& c, const QString& tabla)
{
    // The table name is concatenated because SQL cannot bind identifiers, so pass only fixed
    // names.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt();
}

}  // namespace

class TstImportacionAutomatica : public QObject {
    Q_OBJECT
private slots:
    void onlyTheFirstWorkstationOfTheDayBooks_data() { test::addEngineRows(); }

    void onlyTheFirstWorkstationOfTheDayBooks()
    {
        QFETCH(db::Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& puestoA = base.conEsquema();
        // A second connection to the same database: the two stations can learn of each other only
        // through what is stored there.
        db::Conexion puestoB;
        puestoB.open(base.settings());
        plantillaDiaria(puestoA);

        QVERIFY(exchange::importarUnaVezPorDia(puestoA, kHoy, QStringLiteral("A")));
        QVERIFY(!exchange::importarUnaVezPorDia(puestoB, kHoy, QStringLiteral("B")));
        // A is refused as well, so the refusal depends on the date and not on who asks.
        QVERIFY(!exchange::importarUnaVezPorDia(puestoA, kHoy, QStringLiteral("A")));
        QCOMPARE(contar(puestoA, QStringLiteral("lectura_viajes")), 1);
        QCOMPARE(puestoB.scalar(QStringLiteral("SELECT Puesto FROM Importaciones_Automaticas")).toString(),
                 QStringLiteral("A"));
        // A new date is open to either station, and it adds one trip: 1 + 1 = 2.
        QVERIFY(exchange::importarUnaVezPorDia(puestoB, kHoy.addDays(1), QStringLiteral("B")));
        QCOMPARE(contar(puestoA, QStringLiteral("lectura_viajes")), 2);
    }

    void aFailedBookingLeavesTheDayForTheNextStart_data() { test::addEngineRows(); }

    void aFailedBookingLeavesTheDayForTheNextStart()
    {
        QFETCH(db::Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        plantillaDiaria(c);
        test::fallarAlInsertar(c, QStringLiteral("lectura_viajes"));
        QVERIFY_THROWS_EXCEPTION(AppError, exchange::importarUnaVezPorDia(c, kHoy, QStringLiteral("A")));
        // The day's record must be undone with the trips; a row left here would make the retry
        // below return false.
        QCOMPARE(contar(c, QStringLiteral("Importaciones_Automaticas")), 0);
        c.execute(QStringLiteral("DROP TRIGGER falla_lectura_viajes"));
        QVERIFY(exchange::importarUnaVezPorDia(c, kHoy, QStringLiteral("A")));
        QCOMPARE(contar(c, QStringLiteral("lectura_viajes")), 1);
    }
};

QTEST_GUILESS_MAIN(TstImportacionAutomatica)
#include "tst_importacion_automatica.moc"
