#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include "feeds/Comprobar_Stock.h"
#include "platform/db/Conexion.h"
#include "support/Granja.h"
#include "support/TestDatabase.h"
#include "DosPuestos.h"

using namespace forrax;
using forrax::db::Engine;

namespace {

constexpr int kPuestos = 2;
// Far beyond what the saves take: a copy still running then is one that hangs.
constexpr int kEsperaMs = 10 * 60 * 1000;

qint64 contar(db::Conexion& c, const QString& sql)
{
    return c.scalar(sql).toLongLong();
}

}  // namespace

// Two workstations on one database, saving at the same time through the program's own
// logic: every save is stored once, no id or voucher number is taken twice, the stock
// adds up, and neither copy hangs.
class TestDosPuestos : public QObject {
    Q_OBJECT
private slots:
    void guardanALaVez_data() { test::addEngineRows(); }
    void guardanALaVez()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        test::Granja granja(c);
        const qint64 maiz = granja.alimento({.descripcion = QStringLiteral("Maiz")});
        const QString rodeo = granja.rodeo({.id = QStringLiteral("7"), .descripcion = QStringLiteral("Rodeo")});
        const QString destino = engine == Engine::Sqlite ? base.settings().path : base.settings().database;

        QProcess puestos[kPuestos];
        for (int p = 0; p < kPuestos; ++p) {
            puestos[p].setProcessChannelMode(QProcess::ForwardedErrorChannel);
            puestos[p].start(QCoreApplication::applicationDirPath() + QStringLiteral("/tst_dos_puestos_programa"),
                             {test::engineName(engine), destino, QString::number(p + 1), QString::number(maiz), rodeo});
        }
        for (QProcess& puesto : puestos) {
            QVERIFY2(puesto.waitForFinished(kEsperaMs), "a workstation did not finish its saves");
            QCOMPARE(puesto.exitStatus(), QProcess::NormalExit);
            QCOMPARE(puesto.exitCode(), 0);
        }

        const qint64 n = qint64(test::kGuardadosPorPuesto) * kPuestos;
        QCOMPARE(contar(c, QStringLiteral("SELECT COUNT(*) FROM Movimientos_Stock WHERE Descripcion LIKE 'Puesto %'")), n);
        QCOMPARE(contar(c, QStringLiteral("SELECT COUNT(DISTINCT N_Operacion) FROM Movimientos_Stock WHERE Produccion <> 0")), n);
        QCOMPARE(contar(c, QStringLiteral("SELECT COUNT(*) FROM detalle_Movimiento_Stock")), n);
        // The tablet trips keep their ids; the desktop ones are -1 down to -n, each once.
        QCOMPARE(contar(c, QStringLiteral("SELECT COUNT(*) FROM lectura_viajes WHERE id > 0")), n);
        QCOMPARE(contar(c, QStringLiteral("SELECT COUNT(DISTINCT id) FROM lectura_viajes WHERE id < 0")), n);
        QCOMPARE(contar(c, QStringLiteral("SELECT MIN(id) FROM lectura_viajes")), -n);
        QCOMPARE(contar(c, QStringLiteral("SELECT COUNT(*) FROM lectura_carga")), 2 * n);
        QCOMPARE(contar(c, QStringLiteral("SELECT COUNT(*) FROM historial_modificaciones")), n);
        QCOMPARE(contar(c, QStringLiteral("SELECT COUNT(*) FROM lectura_carga WHERE kg_real = 6 AND estado = 'modif'")), n);
        QCOMPARE(contar(c, QStringLiteral("SELECT COUNT(*) FROM lectura_viajes WHERE kg_tot_real = 6")), n);

        QCOMPARE(contar(c, QStringLiteral("SELECT COUNT(*) FROM rodeos WHERE descripcion LIKE 'Puesto %'")), n);

        // The feed's stock is what the vouchers brought minus what the loads took.
        const QHash<qint64, double> stock = feeds::sumarStockDeAlimentos(c, false);
        QCOMPARE(stock.value(maiz), n * test::kKgVale - n * (test::kKgCarga + test::kKgCorregido));
    }
};

QTEST_GUILESS_MAIN(TestDosPuestos)
#include "tst_dos_puestos.moc"
