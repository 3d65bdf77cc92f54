#include <QTest>

#include "core/Empresa.h"
#include "exchange/NubeCanal.h"
#include "exchange/NubePlan.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "support/Granja.h"
#include "support/NubeDePrueba.h"
#include "support/TestDatabase.h"

using namespace forrax;
using exchange::InsercionNube;
using exchange::ModoNube;

Q_DECLARE_METATYPE(ModoNube)

namespace {

const QString kCliente = QStringLiteral("15");
constexpr qint64 kPres = 57;

trips::Viaje viaje(qint64 id, qint64 receta, QTime hora, double kg)
{
    trips::Viaje v;
    v.id = id;
    v.fecha = QDate(2024, 3, 25);
    v.hora = hora;
    v.turno = QStringLiteral("Mañana");
    v.idReceta = receta;
    v.receta = QStringLiteral("Receta %1").arg(receta);
    v.escenario = QStringLiteral("Normal");
    v.kg = kg;
    v.alimentos = {{.idAlimento = 3, .nombre = QStringLiteral("Maiz"), .porcCarga = 62.5}};
    return v;
}

QString sentencia(const QVector<InsercionNube>& sets, const QString& tabla)
{
    for (const InsercionNube& i : sets)
        if (i.tabla() == tabla)
            return i.sentencia();
    return {};
}

QString valores(const QString& sentencia)
{
    return sentencia.mid(sentencia.indexOf(QLatin1String(" values ")) + 8);
}

void necesitaServidor()
{
    if (!test::enginesUnderTest().contains(db::Engine::MariaDb))
        QSKIP("no MariaDB test server");
}

}  // namespace

class TstNubePlan : public QObject {
    Q_OBJECT
private slots:
    void theTripsGoLastListedFirstWithTheirLines()
    {
        trips::Viaje a = viaje(101, 4, QTime(6, 30), 12345.4);
        a.descargas = {{.idRodeo = QStringLiteral("7"), .porc = 60, .orden = 1, .kgTc = 1234.5},
                       {.idRodeo = QStringLiteral("8"), .porc = 40, .orden = 2, .kgTc = 0}};
        a.sobrantes = {{.idAlimento = 9, .porc = 12.5}};
        a.operarios = {{.idUsuario = 3}, {.idUsuario = 4}};
        trips::Viaje b = viaje(102, 4, QTime(14, 0), 2300);
        b.alimentos.append({.idAlimento = 5, .nombre = QStringLiteral("Heno"), .porcCarga = 37.5});
        b.operarios = {{.idUsuario = 3}};
        const trips::Viaje c = viaje(103, 6, QTime(18, 0), 800);
        const exchange::ViajesNube n = exchange::viajesParaNube({a, b, c}, kCliente, kPres, {{4, 45.5}});

        QCOMPARE(valores(n.tablas.at(0).sentencia()),
                 QStringLiteral("('15','103','2024-03-25','Mañana','6','800','2','1','18:00','Normal','57'),"
                                "('15','102','2024-03-25','Mañana','4','2300','1','1','14:00','Normal','57'),"
                                "('15','101','2024-03-25','Mañana','4','12345','0','1','06:30','Normal','57')"));
        QCOMPARE(valores(n.tablas.at(1).sentencia()),
                 QStringLiteral("('15','101','2024-03-25','Mañana','7','0','1234.5','1')"));
        QCOMPARE(valores(n.tablas.at(2).sentencia()), QStringLiteral("('15','101','9','12.5','1')"));
        QCOMPARE(valores(n.tablas.at(3).sentencia()), QStringLiteral("('15','3','102'),('15','4','101'),('15','3','101')"));
        QCOMPARE(n.recetas.size(), 2);
        QCOMPARE(n.recetas.at(0).ms, QStringLiteral("45.5"));
        QCOMPARE(n.recetas.at(1).ms, QString());
        QCOMPARE(n.lineas.size(), 3);  // maize once for ration 4, hay for 4, maize for 6
    }

    void noTripsSendNoTripRows()
    {
        const exchange::ViajesNube n = exchange::viajesParaNube({}, kCliente, kPres, {});
        for (const InsercionNube& i : n.tablas)
            QVERIFY(i.vacia());
        QVERIFY(n.recetas.isEmpty());
    }

    void theMasterDataComeFromTheFarm_data() { test::addEngineRows(); }

    void theMasterDataComeFromTheFarm()
    {
        QFETCH(db::Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        test::Granja g(c);
        const qint64 maiz = g.alimento({.descripcion = QStringLiteral("Maíz 'partido'"), .ms = 45.5});
        g.precio({.alimento = maiz, .precio = 0.25});
        const qint64 sinPrecio = g.alimento({.descripcion = QStringLiteral("Heno"), .ms = 88});
        g.concentrado({.descripcion = QStringLiteral("Nucleo"), .clase = test::Granja::Clase::Mezcla},
                      {{.alimento = maiz, .prop = 1}, {.alimento = 9999, .prop = 0}});
        g.rodeo({.id = QStringLiteral("7"), .descripcion = QStringLiteral("Vacas"), .cabezas = 80, .produceLeche = true});
        g.rodeo({.id = QStringLiteral("8"), .descripcion = QStringLiteral("Secas"), .cabezas = 20});
        db::NuevaFila u = c.newRow(QStringLiteral("usuario"));
        u.set(QStringLiteral("nombre"), QStringLiteral("Juan"));
        u.set(QStringLiteral("operario"), -1);
        u.insert();
        const exchange::ViajesNube viajes = exchange::viajesParaNube({viaje(101, 4, QTime(6, 30), 100)}, kCliente, kPres, {});
        const QVector<InsercionNube> sets = exchange::maestrosParaNube(c, kCliente, kPres, viajes);

        QCOMPARE(sets.size(), 10);
        const QString rodeos = sentencia(sets, QStringLiteral("rodeos_feed"));
        QVERIFY2(rodeos.contains(QStringLiteral("('15','7','Vacas','80','1','1','1','1')")), qPrintable(rodeos));
        QVERIFY2(rodeos.contains(QStringLiteral("('15','8','Secas','20','1','1','1','0')")), qPrintable(rodeos));
        const QString alimentos = sentencia(sets, QStringLiteral("alimentos"));
        QVERIFY2(alimentos.contains(QStringLiteral("'Maíz \\'partido\\'','45.5','0.25')")), qPrintable(alimentos));
        QVERIFY2(alimentos.contains(QStringLiteral("('15','%1','Heno','88','0')").arg(sinPrecio)), qPrintable(alimentos));
        const QString detalle = sentencia(sets, QStringLiteral("detalle_concentrado"));
        QVERIFY2(detalle.contains(QStringLiteral("'9999','No Existe'")), qPrintable(detalle));
        QVERIFY(sentencia(sets, QStringLiteral("concentrados")).contains(QStringLiteral("'Nucleo','1','57'")));
        QVERIFY(sentencia(sets, QStringLiteral("operarios")).contains(QStringLiteral("', Juan')")));
        QVERIFY(sentencia(sets, QStringLiteral("recetas_feed")).contains(QStringLiteral("('15','4','Receta 4','')")));
    }

    void thePlanReplacesThePreviousOneOrLeavesIt_data()
    {
        QTest::addColumn<ModoNube>("modo");
        QTest::newRow("ODBC") << ModoNube::Odbc;
        QTest::newRow("web") << ModoNube::Web;
    }

    void thePlanReplacesThePreviousOneOrLeavesIt()
    {
        necesitaServidor();
        QFETCH(ModoNube, modo);
        test::NubeDePrueba nube;
        nube.agregarCliente(15, QStringLiteral("clave"));
        core::Empresa empresa;
        empresa.Servidor_Remoto = modo == ModoNube::Web ? nube.script() : nube.base().host;
        const core::AjustesNube ajustes = nube.ajustes(modo);
        exchange::CanalNube servicio = exchange::canalServicio(modo, ajustes);
        exchange::CanalNube cliente = exchange::canalCliente(modo, empresa, ajustes);
        const auto plan = [](std::initializer_list<qint64> ids) {
            QVector<trips::Viaje> v;
            for (qint64 id : ids)
                v.append(viaje(id, 4, QTime(6, 0), 100));
            return exchange::viajesParaNube(v, kCliente, kPres, {}).tablas;
        };
        const auto enNube = [&nube] {
            return nube.conexion().scalar(QStringLiteral("SELECT GROUP_CONCAT(id ORDER BY id) FROM prg_viajes_feed")).toString();
        };

        QCOMPARE(exchange::enviarPlan(servicio, cliente, 15, QStringLiteral("clave"), plan({1, 2})), exchange::EnvioPlan::Enviado);
        QCOMPARE(enNube(), QStringLiteral("1,2"));
        QCOMPARE(exchange::enviarPlan(servicio, cliente, 15, QStringLiteral("otra"), plan({3})),
                 exchange::EnvioPlan::ClienteRechazado);
        nube.conexion().execute(QStringLiteral("ALTER TABLE prg_descarga_feed DROP COLUMN kilos"));
        trips::Viaje conDescarga = viaje(4, 4, QTime(6, 0), 100);
        conDescarga.descargas = {{.idRodeo = QStringLiteral("7"), .kgTc = 10}};
        const QVector<InsercionNube> rechazado = exchange::viajesParaNube({conDescarga}, kCliente, kPres, {}).tablas;
        if (modo == ModoNube::Web)
            QCOMPARE(exchange::enviarPlan(servicio, cliente, 15, QStringLiteral("clave"), rechazado),
                     exchange::EnvioPlan::Rechazado);
        else
            QVERIFY_THROWS_EXCEPTION(AppError, exchange::enviarPlan(servicio, cliente, 15, QStringLiteral("clave"), rechazado));
        QCOMPARE(enNube(), QStringLiteral("1,2"));
    }
};

QTEST_GUILESS_MAIN(TstNubePlan)
#include "tst_nube_plan.moc"
