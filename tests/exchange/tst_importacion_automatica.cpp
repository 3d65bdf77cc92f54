#include <QTest>

#include "exchange/ImportacionAutomatica.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "support/TestDatabase.h"

using namespace forrax;

namespace {

const QDate kHoy(2026, 12, 17);

// A booking that leaves a trace in the same transaction, so a rollback shows.
struct Reserva {
    int veces = 0;
    bool falla = false;
    void operator()(db::Conexion& c)
    {
        ++veces;
        c.execute(QStringLiteral("INSERT INTO lectura_viajes (id, turno, fecha) VALUES (?, 0, ?)"), {-veces, kHoy});
        if (falla)
            throw AppError(3022, QStringLiteral("fallo de prueba"));
    }
};

int contar(db::Conexion& c, const QString& tabla)
{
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
        db::Conexion puestoB;
        puestoB.open(base.settings());
        Reserva reserva;
        const auto reservar = [&reserva](db::Conexion& c) { reserva(c); };

        QVERIFY(!exchange::importarUnaVezPorDia(puestoA, kHoy, QStringLiteral("A"), {}));
        QCOMPARE(contar(puestoA, QStringLiteral("Importaciones_Automaticas")), 0);
        QVERIFY(exchange::importarUnaVezPorDia(puestoA, kHoy, QStringLiteral("A"), reservar));
        QVERIFY(!exchange::importarUnaVezPorDia(puestoB, kHoy, QStringLiteral("B"), reservar));
        QVERIFY(!exchange::importarUnaVezPorDia(puestoA, kHoy, QStringLiteral("A"), reservar));
        QCOMPARE(reserva.veces, 1);
        QCOMPARE(puestoB.scalar(QStringLiteral("SELECT Puesto FROM Importaciones_Automaticas")).toString(),
                 QStringLiteral("A"));
        QVERIFY(exchange::importarUnaVezPorDia(puestoB, kHoy.addDays(1), QStringLiteral("B"), reservar));
        QCOMPARE(reserva.veces, 2);
    }

    void aFailedBookingLeavesTheDayForTheNextStart_data() { test::addEngineRows(); }

    void aFailedBookingLeavesTheDayForTheNextStart()
    {
        QFETCH(db::Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        Reserva reserva{.falla = true};
        const auto reservar = [&reserva](db::Conexion& con) { reserva(con); };
        QVERIFY_THROWS_EXCEPTION(AppError, exchange::importarUnaVezPorDia(c, kHoy, QStringLiteral("A"), reservar));
        QCOMPARE(contar(c, QStringLiteral("lectura_viajes")), 0);
        QCOMPARE(contar(c, QStringLiteral("Importaciones_Automaticas")), 0);
        reserva.falla = false;
        QVERIFY(exchange::importarUnaVezPorDia(c, kHoy, QStringLiteral("A"), reservar));
        QCOMPARE(contar(c, QStringLiteral("lectura_viajes")), 1);
    }
};

QTEST_GUILESS_MAIN(TstImportacionAutomatica)
#include "tst_importacion_automatica.moc"
