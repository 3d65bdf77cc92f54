/*
 * Checks how trips read from a tablet are stored: totals, concentrate breakdown, prescribed
 * kilograms, added herds, duplicates and rollback on failure. The database tests share one path:
 * create a schema for the engine of the data row, store the prescription, build trips with the
 * small factories below, save them with grabarViajesLeidos and query the tables. The prescription
 * has to be stored before the trips, because saving reads its planned values through the trip's
 * idPres and idPrg.
 */
#include <QTest>

#include "exchange/Lecturas.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "support/Granja.h"
#include "support/TestDatabase.h"

using namespace forrax;
using exchange::CargaLeida;
using exchange::DescargaLeida;
using exchange::ViajeLeido;
using forrax::db::Engine;

namespace {

constexpr qint64 kPres = 5;
constexpr qint64 kPrg = 70;
// The concentrate and the mix get the same components below, so their type is what sets them apart
// when a load is broken down.
constexpr qint64 kConcentrado = 30;
constexpr qint64 kMezcla = 31;

// A prescription as a sending froze it: one planned trip of 1200 kg that loads a
// concentrate of two components and a mix, and unloads to herds 4 and 6.
void prescripcion(db::Conexion& c)
{
    c.execute(QStringLiteral("INSERT INTO prescripcion (id, fecha, hora, precio_leche) VALUES (?, '2026-12-01', '08:00:00', 0)"), {kPres});
    c.execute(QStringLiteral("INSERT INTO prescripcion_viajes (id_prescripcion, id_viaje, descripcion, kilos) VALUES (?, ?, 'Engorde', 1200)"),
              {kPres, kPrg});
    // Only the concentrate gets planned kilograms as a load; the mix has no row here.
    c.execute(QStringLiteral("INSERT INTO prescripcion_detalle_alimentos (id_prescripcion, id_viaje, id_alimento, alimento, kilos) "
                             "VALUES (?, ?, ?, 'Nucleo', 1000)"),
              {kPres, kPrg, kConcentrado});
    // The herd plan adds up to the trip: 700 + 500 = 1200 kg. Herd ids are text in this table,
    // while the readings carry them as integers.
    for (const auto& [rodeo, kilos] : {std::pair{"4", 700}, std::pair{"6", 500}})
        c.execute(QStringLiteral("INSERT INTO prescripcion_descarga (id_prescripcion, id_viaje, id_corral, nom_corral, kilos) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {kPres, kPrg, QString::fromLatin1(rodeo), QStringLiteral("Rodeo ") + QString::fromLatin1(rodeo), kilos});
    for (const auto& [id, nombre, tipo] : {std::tuple{kConcentrado, "Nucleo", "Concentrado"}, std::tuple{kMezcla, "Mezcla", "Mezcla"},
                                           std::tuple{qint64(40), "Urea", "Alimento"}, std::tuple{qint64(41), "Sal", "Alimento"}})
        c.execute(QStringLiteral("INSERT INTO prescripcion_alimentos (id_prescripcion, id_alim, nombre, tipo) VALUES (?, ?, ?, ?)"),
                  {kPres, id, QString::fromLatin1(nombre), QString::fromLatin1(tipo)});
    // Both foods get a 60/40 composition of foods 40 and 41. A mix without breakdown rows in the
    // first test is therefore a decision of the saving code, not a lack of data.
    for (const qint64 con : {kConcentrado, kMezcla})
        for (const auto& [ali, prop, orden] : {std::tuple{40, 60, 1}, std::tuple{41, 40, 2}})
            c.execute(QStringLiteral("INSERT INTO prescripcion_detalle_concentrado (id_prescripcion, id_con, id_ali, prop, orden) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {kPres, con, ali, prop, orden});
    // The rodeos rows are separate from the frozen prescription; SincroCab updates their heads.
    test::Granja g(c);
    g.rodeo({.id = QStringLiteral("4"), .descripcion = QStringLiteral("Rodeo 4")});
    g.rodeo({.id = QStringLiteral("6"), .descripcion = QStringLiteral("Rodeo 6")});
}

// Builds a trip tied to the prescription, with no loads or unloads. Its totals of 400 match none
// of the load sums used in the tests, so a stored 400 would reveal that the tablet's figure was
// copied. The default shift 1 is treated as an ordinary trip, not as production.
ViajeLeido viaje(qint64 id, int turno = 1)
{
    return {.id = id, .turno = turno, .idReceta = 3, .desReceta = QStringLiteral("Engorde"), .fecha = QDate(2026, 12, 2),
            .cabTot = 120, .kgTotSug = 400, .kgTotReal = 400, .idPrg = kPrg, .idPres = kPres};
}

// The food id decides what happens on saving: kConcentrado is broken down into components, the
// other ids used here are not.
CargaLeida carga(qint64 alimento, double sug, double real)
{
    return {.idAlimento = alimento, .descripcion = QStringLiteral("Carga"), .kgSug = sug, .kgReal = real,
            .hora = QTime(7, 30), .operario = 9, .idTablet = QStringLiteral("T1"), .nomTablet = QStringLiteral("Mixer"),
            .estado = QStringLiteral("M")};
}

// Tests that care about heads overwrite the 60 set here. The fixed time of 08:00 makes two unloads
// of one trip tie on date and time, which the head count test uses.
DescargaLeida descarga(qint64 rodeo, double real)
{
    return {.idRodeo = rodeo, .descripcion = QStringLiteral("Rodeo"), .cabezas = 60, .kgReal = real,
            .hora = QTime(8, 0), .gps = QStringLiteral("-34.1,-60.2"), .estado = QStringLiteral("M")};
}

// Unlike a plain table count, this takes the whole statement with its bound values, so a query
// with a condition can be counted too.
int contar(db::Conexion& c, const QString& sql, const QVariantList& p = {})
{
    return c.scalar(sql, p).toInt();
}

}  // namespace

// Tests whose data function calls addEngineRows run once per engine row, each on its own
// TestDatabase, so rows and dropped tables do not carry over. componenteRedondeado needs no
// database.
class TstLecturas : public QObject {
    Q_OBJECT
private slots:
    void grabaViajesConSusTotalesYComponentes_data() { test::addEngineRows(); }
    void grabaViajesConSusTotalesYComponentes()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        prescripcion(c);
        ViajeLeido v = viaje(101);
        v.cargas = {carga(kConcentrado, 100, 98), carga(kMezcla, 250, 260)};
        v.descargas = {descarga(4, 355)};

        const exchange::ResultadoGrabar r = exchange::grabarViajesLeidos(c, {v}, {});
        QCOMPARE(r.guardados, 1);

        // the totals are the loads' sums, not what the tablet said
        const db::Recordset t = c.query(QStringLiteral("SELECT kg_tot_sug, kg_tot_real, Kg_Tot_Pres, id_prg, id_pres FROM lectura_viajes WHERE id = 101"));
        // Suggested: 100 + 250 = 350. Real: 98 + 260 = 358. The 1200 comes from the prescription's
        // trip, not from the loads.
        QCOMPARE(db::comoNumero(t.at(0, 0)), 350.0);
        QCOMPARE(db::comoNumero(t.at(0, 1)), 358.0);
        QCOMPARE(db::comoNumero(t.at(0, 2)), 1200.0);
        // only the concentrate is broken down, by its frozen composition
        const db::Recordset d = c.query(QStringLiteral(
            "SELECT id_alim, Nom_Alim, kg_sug, kg_real FROM lectura_carga_detalle_conc WHERE Id_Viaje = 101 ORDER BY id_alim"));
        // Two rows are foods 40 and 41 of the concentrate; rows for the mix as well would raise
        // the count.
        QCOMPARE(d.RecordCount(), 2);
        QCOMPARE(d.at(0, 1).toString(), QStringLiteral("Urea"));
        // Urea takes 60% of the suggested 100 kg, which is 60. Salt takes 40% of the real 98 kg:
        // 39.2, stored as 39.
        QCOMPARE(d.at(0, 2).toLongLong(), 60);
        QCOMPARE(d.at(1, 3).toLongLong(), 39);
        // the prescribed kilograms of the concentrate are filled in
        QCOMPARE(db::comoNumero(c.scalar(QStringLiteral("SELECT Kg_Prescriptos FROM lectura_carga WHERE id_alim = ?"), {kConcentrado})), 1000.0);
        // herd 6 was prescribed and not unloaded: it is added with its prescribed kilograms
        const db::Recordset e = c.query(QStringLiteral("SELECT kg_real, Kg_Prescriptos, estado FROM lectura_descarga WHERE id_rodeo = 6"));
        QCOMPARE(e.RecordCount(), 1);
        QCOMPARE(db::comoNumero(e.at(0, 0)), 0.0);
        QCOMPARE(db::comoNumero(e.at(0, 1)), 500.0);
        // The added herd is marked E, which tells it apart from the unloads read with state M.
        QCOMPARE(e.at(0, 2).toString(), QStringLiteral("E"));
        const db::Recordset u = c.query(QStringLiteral("SELECT gps, hora, Kg_Prescriptos FROM lectura_descarga WHERE id_rodeo = 4"));
        QCOMPARE(u.at(0, 0).toString(), QStringLiteral("-34.1,-60.2"));
        QCOMPARE(db::comoNumero(u.at(0, 2)), 700.0);
    }

    void componenteRedondeado_data()
    {
        QTest::addColumn<double>("kg");
        QTest::addColumn<double>("prop");
        QTest::addColumn<qint64>("esperado");
        QTest::newRow("1000 al 60") << 1000.0 << 60.0 << qint64(600);
        QTest::newRow("990 al 40") << 990.0 << 40.0 << qint64(396);
        // 101 * 50 / 100 = 50.5, which goes up to 51.
        QTest::newRow("media hacia arriba") << 101.0 << 50.0 << qint64(51);
        // Halves round away from zero: -50.5 gives -51, where adding 0.5 and taking the floor
        // would give -50.
        QTest::newRow("negativo") << -101.0 << 50.0 << qint64(-51);
    }
    void componenteRedondeado()
    {
        QFETCH(double, kg);
        QFETCH(double, prop);
        QFETCH(qint64, esperado);
        QCOMPARE(exchange::kgComponente(kg, prop), esperado);
    }

    void unaSegundaGrabacionNoRepiteViajes_data() { test::addEngineRows(); }
    void unaSegundaGrabacionNoRepiteViajes()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        prescripcion(c);
        QVector<ViajeLeido> viajes{viaje(1), viaje(2), viaje(3)};
        // Each trip carries one load, so a trip stored twice would also show in the count of
        // lectura_carga.
        for (ViajeLeido& v : viajes)
            v.cargas = {carga(40, 10, 10)};
        viajes[1].guardado = true;  // marked as stored when listed
        // Trip 2 is skipped on its flag alone, as the database does not hold it yet.
        QCOMPARE(exchange::grabarViajesLeidos(c, viajes, {}).guardados, 2);
        viajes[1].guardado = false;
        // The batch is 1, 2, 3, 2 with no flags set. Trips 1 and 3 are found in the database, the
        // first 2 is stored and the second 2 counts as already stored, giving 1 saved and 3
        // skipped. Duplicates within one batch must therefore be caught too.
        const exchange::ResultadoGrabar otra = exchange::grabarViajesLeidos(c, viajes + QVector<ViajeLeido>{viaje(2)}, {});
        QCOMPARE(otra.guardados, 1);
        QCOMPARE(otra.yaGuardados, 3);
        QCOMPARE(contar(c, QStringLiteral("SELECT COUNT(*) FROM lectura_viajes")), 3);
        QCOMPARE(contar(c, QStringLiteral("SELECT COUNT(*) FROM lectura_carga")), 3);
    }

    void sinDescargasAgregadasCuandoNoCorresponde_data()
    {
        test::addEngineRows();
    }
    void sinDescargasAgregadasCuandoNoCorresponde()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        prescripcion(c);
        // a production trip, and a trip saved while herds are not to be reported
        exchange::grabarViajesLeidos(c, {viaje(1, exchange::kTurnoProduccion)}, {});
        // This is an ordinary trip of the same prescription, so with the default options herds 4
        // and 6 would be added to it.
        exchange::grabarViajesLeidos(c, {viaje(2)}, {.informarRodeos = false});
        QCOMPARE(contar(c, QStringLiteral("SELECT COUNT(*) FROM lectura_descarga")), 0);
        // The production trip names a prescription as well, yet takes no prescribed total from it.
        QCOMPARE(db::comoNumero(c.scalar(QStringLiteral("SELECT Kg_Tot_Pres FROM lectura_viajes WHERE id = 1"))), 0.0);
        // With no loads the sum is 0, and the tablet's 400 is not used in its place.
        QCOMPARE(db::comoNumero(c.scalar(QStringLiteral("SELECT kg_tot_real FROM lectura_viajes WHERE id = 2"))), 0.0);
    }

    void lasCabezasSiguenLaUltimaDescarga_data() { test::addEngineRows(); }
    void lasCabezasSiguenLaUltimaDescarga()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        prescripcion(c);
        ViajeLeido antes = viaje(1);
        // One day before the date viaje() sets, so the 90 heads of this trip must lose to the
        // later trip.
        antes.fecha = QDate(2026, 12, 1);
        antes.descargas = {descarga(4, 100)};
        antes.descargas[0].cabezas = 90;
        ViajeLeido despues = viaje(2);
        despues.descargas = {descarga(4, 100), descarga(4, 100)};
        despues.descargas[0].cabezas = 110;
        // Both unloads have the same date and time, so the order of storing decides: 118 wins over
        // 110.
        despues.descargas[1].cabezas = 118;  // stored last on the latest day
        // Not reporting herds keeps herd 6 without any unload row, so its heads have to stay as
        // they were.
        exchange::grabarViajesLeidos(c, {antes, despues}, {.informarRodeos = false});
        // The date comes from the trip and the time from the unload. The report has one line per
        // updated herd, ended by CR LF, and leaves out herd 6.
        QCOMPARE(exchange::SincroCab(c), QStringLiteral("Rodeo 4: 118 Cabezas / FechaHora: 02/12/2026 08:00:00\r\n"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT cabezas FROM rodeos WHERE id = '4'")).toInt(), 118);
        QCOMPARE(c.scalar(QStringLiteral("SELECT cabezas FROM rodeos WHERE id = '6'")).toInt(), 100);  // never unloaded
    }

    void unaFallaNoGrabaNingunViaje_data() { test::addEngineRows(); }
    void unaFallaNoGrabaNingunViaje()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        prescripcion(c);
        c.execute(QStringLiteral("DROP TABLE lectura_carga_detalle_conc"));
        // The failing trip sits in the middle, so the check covers trips on both sides of it: the
        // batch is stored whole or not at all.
        QVector<ViajeLeido> viajes{viaje(1), viaje(2), viaje(3), viaje(4), viaje(5)};
        viajes[2].cargas = {carga(kConcentrado, 100, 100)};  // its breakdown cannot be written
        QVERIFY_THROWS_EXCEPTION(AppError, exchange::grabarViajesLeidos(c, viajes, {}));
        QCOMPARE(contar(c, QStringLiteral("SELECT COUNT(*) FROM lectura_viajes")), 0);
        // None of these trips brings unloads, but herds 4 and 6 would be added from the
        // prescription; those rows must be rolled back as well.
        QCOMPARE(contar(c, QStringLiteral("SELECT COUNT(*) FROM lectura_descarga")), 0);
    }

    // A trip stored without its prescribed kilograms would never get them: the next
    // reading skips it as already stored.
    void losKilosPrescriptosSeGrabanConLosViajes_data() { test::addEngineRows(); }
    void losKilosPrescriptosSeGrabanConLosViajes()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        prescripcion(c);
        ViajeLeido v = viaje(101);
        v.cargas = {carga(kConcentrado, 100, 98)};
        v.descargas = {descarga(4, 355)};
        // The trigger blocks updates, not inserts, so the failure comes when the prescribed
        // kilograms are filled in on unloads already written.
        test::fallarAl(c, QStringLiteral("UPDATE"), QStringLiteral("lectura_descarga"));
        QVERIFY_THROWS_EXCEPTION(AppError, exchange::grabarViajesLeidos(c, {v}, {}));
        QCOMPARE(contar(c, QStringLiteral("SELECT COUNT(*) FROM lectura_viajes")), 0);
        QCOMPARE(contar(c, QStringLiteral("SELECT COUNT(*) FROM lectura_carga")), 0);
        // The failed call must close its transaction, or the retry on this same connection would
        // run inside it.
        QCOMPARE(c.transactionLevel(), 0);

        c.execute(QStringLiteral("DROP TRIGGER falla_lectura_descarga"));
        // A result of 1 shows that the trip was not taken as already stored after the failure.
        QCOMPARE(exchange::grabarViajesLeidos(c, {v}, {}).guardados, 1);
        QCOMPARE(db::comoNumero(c.scalar(QStringLiteral("SELECT Kg_Tot_Pres FROM lectura_viajes WHERE id = 101"))), 1200.0);
        QCOMPARE(db::comoNumero(c.scalar(QStringLiteral("SELECT Kg_Prescriptos FROM lectura_carga WHERE id_viaje = 101"))), 1000.0);
        QCOMPARE(db::comoNumero(c.scalar(QStringLiteral("SELECT Kg_Prescriptos FROM lectura_descarga WHERE id_rodeo = 4"))), 700.0);
    }
};

QTEST_GUILESS_MAIN(TstLecturas)
#include "tst_lecturas.moc"
