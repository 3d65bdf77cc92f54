/*
 * Checks the audited loads, unloads and trips that are read from recorded data, on each database
 * engine. Every test builds its own Granja, whose constructor writes a small fixed farm, and some
 * then change rows with SQL to set up a special case. The filter from marzo() or a variant of it
 * goes to cargasAuditadas, descargasAuditadas or viajesAuditados, and the returned rows are
 * compared by field or in the short text forms of the helpers. Expected names, scores and states
 * follow from the constructor's figures, so a change there affects many tests.
 */
#include <QTest>

#include "audit/GrillaAuditoria.h"
#include "audit/LecturasAuditadas.h"
#include "support/Granja.h"
#include "support/TestDatabase.h"

using namespace forrax;
using audit::Estado;
using forrax::db::Engine;

namespace {

constexpr qint64 kPrescripcion = 5;
// Differs from recorded trip 1, which follows this planned trip, so a lookup by the recorded id
// instead of the planned one would not find its plan.
constexpr qint64 kPlaneado = 2;

// A small recorded farm: on 10 March a prescribed trip loads maize (strictness 5) and
// soy (no strictness) and unloads twice to herd 4; on 11 March a mix made on site; on
// 20 March a trip outside the audited days.
struct Granja {
    // Members are initialised in this order: the connection comes from the database, and the farm
    // helper is built on the connection. Reordering them would use one before it exists.
    test::TestDatabase base;
    db::Conexion& c;
    test::Granja granja;
    qint64 maiz = 0;
    qint64 soja = 0;
    qint64 perez = 0;
    qint64 novillos = 0;
    qint64 engorde = 0;

    explicit Granja(Engine engine) : base(engine), c(base.conEsquema()), granja(c)
    {
        // Maize gets its strictness through the extra columns; soy has none, which exercises the
        // default.
        maiz = granja.alimento({.descripcion = QStringLiteral("Maiz"), .otras = {{QStringLiteral("rigurosidad"), 5}}});
        soja = granja.alimento({.descripcion = QStringLiteral("Soja")});
        // The apostrophe makes the recipe filter and the texts read back prove that quotes in
        // names are handled.
        const qint64 racion = granja.racion({.descripcion = QStringLiteral("D'Angelo"), .lineas = {{maiz, 5}}});
        perez = fila(QStringLiteral("usuario"), {{"apellido", "Perez"}, {"nombre", "Juan"}, {"nick", "jp"}});
        novillos = fila(QStringLiteral("categorias_hacienda"), {{"categoria", "Novillos"}});
        engorde = fila(QStringLiteral("actividad"), {{"descripcion", "Engorde"}});
        granja.rodeo({.id = QStringLiteral("4"), .descripcion = QStringLiteral("Lote 4")});
        granja.rodeo({.id = QStringLiteral("6"), .descripcion = QStringLiteral("Lote 6")});

        // Loads read feed, real, suggested; unloads read herd, real, heads. Both loads fall 10 %
        // short, 900 of 1000 and 450 of 500, so a difference in their scores comes from strictness
        // alone.
        granja.lecturaViaje({.id = 1,
                             .racion = racion,
                             .fecha = QDate(2026, 3, 10),
                             .cargas = {{maiz, 900, 1000}, {soja, 450, 500}},
                             .descargas = {{4, 1300, 80}, {4, 200, 20}}});
        // Ties the recorded trip to its plan through the prescription and the planned trip. The
        // stored total of 1600 deliberately differs from the 1500 that the suggested loads add up
        // to.
        c.execute(QStringLiteral("UPDATE lectura_viajes SET id_pres = ?, id_prg = ?, Kg_Tot_Pres = 1600 WHERE id = 1"),
                  {kPrescripcion, kPlaneado});
        c.execute(QStringLiteral("INSERT INTO prescripcion (id, fecha) VALUES (?, ?)"),
                  {kPrescripcion, QDate(2026, 3, 9)});
        c.execute(
            QStringLiteral("INSERT INTO prescripcion_viajes (id_prescripcion, id_viaje, descripcion, turno, escenario, "
                           "kilos) VALUES (?, ?, 'D''Angelo', 'Mañana', 'Verano', 1600)"),
            {kPrescripcion, kPlaneado});
        // The nickname differs from the user's "Perez, Juan", so a test can tell which of the two
        // sources a name came from.
        c.execute(QStringLiteral("INSERT INTO prescripcion_operarios (id_prescripcion, id_viaje, id_ope, nom_ope) "
                                 "VALUES (?, ?, ?, 'Juancito')"),
                  {kPrescripcion, kPlaneado, perez});
        // The times put maize before soy, in the order the tests expect.
        cargaDe(1, maiz, QTime(8, 0), QStringLiteral("M"));
        cargaDe(1, soja, QTime(8, 10), QStringLiteral("S"));
        // Both unloads share trip and herd, so the row is picked by its kilograms. The suggestion
        // becomes 1300 * 1.5 / 1.3 = 1500, up to floating-point error. Corral 99 is not created
        // here, which leads to "Sin Asignar".
        c.execute(
            QStringLiteral("UPDATE lectura_descarga SET kg_sug = kg_real * 1.5 / 1.3, operario = ?, categoria = ?, "
                           "actividad = ?, corral = 99, gps = '-34.6,-58.4', hora = ?, estado = 'M' "
                           "WHERE id_viaje = 1 AND kg_real = 1300"),
            {perez, novillos, engorde, QTime(9, 0)});
        // Operator 0 stands for nobody and is shown as "Anonimo". Suggested equals real, so this
        // unload gets the full score.
        c.execute(QStringLiteral("UPDATE lectura_descarga SET kg_sug = 200, operario = 0, gps = ',', hora = ? "
                                 "WHERE id_viaje = 1 AND kg_real = 200"),
                  {QTime(9, 30)});

        // A mix without a plan: no prescription is linked, shift 99 is not created here, and 30 kg
        // are loaded with 0 suggested.
        granja.lecturaViaje(
            {.id = 2, .racion = racion, .fecha = QDate(2026, 3, 11), .turno = 99, .cargas = {{soja, 30, 0}}});
        cargaDe(2, soja, QTime(7, 0), QString());
        granja.lecturaViaje({.id = 3, .racion = racion, .fecha = QDate(2026, 3, 20), .cargas = {{maiz, 10, 10}}});
    }

    // Inserts one row with the given columns and returns its new key, for tables that the farm
    // helper is not used for.
    qint64 fila(const QString& tabla, const QVariantMap& columnas)
    {
        db::NuevaFila nueva = c.newRow(tabla);
        for (auto it = columnas.cbegin(); it != columnas.cend(); ++it)
            nueva.set(it.key(), it.value());
        return nueva.insert().toLongLong();
    }

    // Binds perez as operator, so it may be called only after that user has been inserted. It
    // changes every load of the feed in the trip.
    void cargaDe(qint64 viaje, qint64 alimento, const QTime& hora, const QString& estado)
    {
        c.execute(QStringLiteral(
                      "UPDATE lectura_carga SET hora = ?, operario = ?, estado = ? WHERE id_viaje = ? AND id_alim = ?"),
                  {hora, perez, estado, viaje, alimento});
    }
};

// Both ends count: the trips of the 10th and of the 11th are found, and that of the 20th is not.
audit::FiltroAuditoria marzo()
{
    return {.desde = QDate(2026, 3, 10), .hasta = QDate(2026, 3, 11)};
}

QStringList operarios(const auto& filas)
{
    QStringList o;
    for (const auto& f : filas)
        o << f.operario;
    return o;
}

// Joins trip and description, as in "1:Maiz", so one comparison checks which rows were kept and in
// what order.
QStringList descripciones(const auto& filas)
{
    QStringList d;
    for (const auto& f : filas)
        d << QStringLiteral("%1:%2").arg(f.viaje).arg(f.descripcion);
    return d;
}

}  // namespace

class TestLecturasAuditadas : public QObject {
    Q_OBJECT
private slots:
    void cargas_data() { test::addEngineRows(); }
    void cargas()
    {
        QFETCH(Engine, engine);
        Granja g(engine);
        const QVector<audit::CargaAuditada> cargas = audit::cargasAuditadas(g.c, marzo(), {});
        QCOMPARE(descripciones(cargas), (QStringList{"1:Maiz", "1:Soja", "2:Soja"}));

        const audit::CargaAuditada& maiz = cargas[0];
        QCOMPARE(maiz.fecha, QDate(2026, 3, 10));
        QCOMPARE(maiz.hora, QTime(8, 0));
        QCOMPARE(maiz.receta, QStringLiteral("D'Angelo"));
        QCOMPARE(maiz.rigurosidad, 5.0);
        // 10 % short at strictness 5 scores 8. Soy, equally short at the default 10, scores 9,
        // which is enough for Bien where 8 is only Regular.
        QCOMPARE(maiz.puntaje, 8.0);
        QCOMPARE(maiz.estado, Estado::Regular);
        QCOMPARE(maiz.operario, QStringLiteral("Juancito"));  // as sent with the prescription
        QCOMPARE(maiz.turno, QStringLiteral("Mañana"));
        QCOMPARE(maiz.escenario, QStringLiteral("Verano"));
        QCOMPARE(maiz.origen, QStringLiteral("M"));
        QVERIFY(maiz.idMod > 0);

        const audit::CargaAuditada& soja = cargas[1];
        QCOMPARE(soja.rigurosidad, 10.0);  // none given: the plain score
        QCOMPARE(soja.estado, Estado::Bien);

        const audit::CargaAuditada& mezcla = cargas[2];
        // Without a plan and with an unknown shift, the text is a dash, which can also be chosen
        // as a filter value.
        QCOMPARE(mezcla.turno, QStringLiteral("-"));
        QCOMPARE(mezcla.escenario, QStringLiteral("-"));
        QCOMPARE(mezcla.operario, QStringLiteral("Perez, Juan"));  // no prescription: the user's name
        // Loading 30 kg when none were suggested scores 0, the opposite of a perfect match, even
        // though no percentage can be taken.
        QCOMPARE(mezcla.puntaje, 0.0);
        QCOMPARE(mezcla.estado, Estado::Mal);
    }

    void filtrosDeCargas_data() { test::addEngineRows(); }
    void filtrosDeCargas()
    {
        QFETCH(Engine, engine);
        Granja g(engine);
        // Each case narrows the rows by one more field. "-" selects the trip without a plan, and
        // "verano" finds nothing because the scenario is "Verano" and letter case counts.
        const struct {
            audit::FiltroAuditoria filtro;
            QStringList filas;
        } casos[] = {
            {{.desde = QDate(2026, 3, 10), .hasta = QDate(2026, 3, 20)}, {"1:Maiz", "1:Soja", "2:Soja", "3:Maiz"}},
            {{.desde = QDate(2026, 3, 10), .hasta = QDate(2026, 3, 11), .receta = "D'Angelo"},
             {"1:Maiz", "1:Soja", "2:Soja"}},
            {{.desde = QDate(2026, 3, 10), .hasta = QDate(2026, 3, 11), .receta = "Otra"}, {}},
            {{.desde = QDate(2026, 3, 10), .hasta = QDate(2026, 3, 11), .alimento = "Soja"}, {"1:Soja", "2:Soja"}},
            {{.desde = QDate(2026, 3, 10), .hasta = QDate(2026, 3, 11), .turno = "Mañana"}, {"1:Maiz", "1:Soja"}},
            {{.desde = QDate(2026, 3, 10), .hasta = QDate(2026, 3, 11), .turno = "-"}, {"2:Soja"}},
            {{.desde = QDate(2026, 3, 10), .hasta = QDate(2026, 3, 11), .escenario = "verano"}, {}},
            {{.desde = QDate(2026, 3, 10), .hasta = QDate(2026, 3, 11), .operario = 12345}, {}},
        };
        for (const auto& caso : casos)
            QCOMPARE(descripciones(audit::cargasAuditadas(g.c, caso.filtro, {})), caso.filas);
        // The operator filter goes by user id, so it finds the loads shown as "Juancito" as well
        // as the one shown as "Perez, Juan".
        audit::FiltroAuditoria deJuan = marzo();
        deJuan.operario = g.perez;
        QCOMPARE(descripciones(audit::cargasAuditadas(g.c, deJuan, {})), (QStringList{"1:Maiz", "1:Soja", "2:Soja"}));
    }

    void descargas_data() { test::addEngineRows(); }
    void descargas()
    {
        QFETCH(Engine, engine);
        Granja g(engine);
        const QVector<audit::DescargaAuditada> descargas = audit::descargasAuditadas(g.c, marzo(), {});
        QCOMPARE(descripciones(descargas), (QStringList{"1:Lote 4", "1:Lote 4"}));
        const audit::DescargaAuditada& d = descargas[0];
        QCOMPARE(d.cabezas, 80.0);
        QCOMPARE(d.categoria, QStringLiteral("Novillos"));
        QCOMPARE(d.actividad, QStringLiteral("Engorde"));
        QCOMPARE(d.corral, QStringLiteral("Sin Asignar"));
        QCOMPARE(d.gps, QStringLiteral("-34.6,-58.4"));
        QCOMPARE(d.operario, QStringLiteral("Juancito"));
        // Rounded because the stored suggestion is the result of a division.
        QCOMPARE(qRound(d.kgSug), 1500);
        QCOMPARE(d.estado, Estado::Regular);
        QCOMPARE(descargas[1].operario, QStringLiteral("Anonimo"));
        QCOMPARE(descargas[1].estado, Estado::Bien);

        audit::FiltroAuditoria otroRodeo = marzo();
        // Herd 6 exists but received nothing, so the result is empty rather than unfiltered.
        otroRodeo.rodeo = 6;
        QVERIFY(audit::descargasAuditadas(g.c, otroRodeo, {}).isEmpty());
        audit::FiltroAuditoria deJuan = marzo();
        deJuan.operario = g.perez;
        // Only the first unload is his; the one with operator 0 does not match.
        QCOMPARE(audit::descargasAuditadas(g.c, deJuan, {}).size(), qsizetype(1));
    }

    void viajes_data() { test::addEngineRows(); }
    void viajes()
    {
        QFETCH(Engine, engine);
        Granja g(engine);
        const QVector<audit::ViajeAuditado> viajes = audit::viajesAuditados(g.c, marzo(), {});
        QCOMPARE(viajes.size(), qsizetype(2));
        const audit::ViajeAuditado& v = viajes[0];
        QCOMPARE(v.id, qint64(1));
        QCOMPARE(v.turno, QStringLiteral("Mañana"));
        // The total is the one stored with the trip, not a sum over its loads.
        QCOMPARE(v.kgTotPres.toDouble(), 1600.0);
        QCOMPARE(descripciones(v.cargas), (QStringList{"1:Maiz", "1:Soja"}));
        QCOMPARE(v.descargas.size(), qsizetype(2));
        // Real kilograms: 900 + 450 = 1350 loaded and 1300 + 200 = 1500 unloaded.
        QCOMPARE(v.kgCargados, 1350.0);
        QCOMPARE(v.kgDescargados, 1500.0);
        QCOMPARE(v.puntajeMinimo, 8.0);  // the worst load: a trip is as good as it
        QCOMPARE(v.estado, Estado::Regular);
        // The average gives each load and unload the same weight, whatever its kilograms: two
        // loads and two unloads, hence the 4. A tolerance is used because the first unload's score
        // comes from a fraction.
        QVERIFY(qAbs(v.puntajePromedio - (8.0 + 9.0 + v.descargas[0].puntaje + 10.0) / 4) < 1e-9);
        QCOMPARE(viajes[1].estado, Estado::Mal);

        // Once per trip, however many of its unloads went to the herd.
        audit::FiltroAuditoria delRodeo = marzo();
        // Both unloads of trip 1 went to herd 4, so picking trips by their unload rows without
        // removing repeats would return it twice.
        delRodeo.rodeo = 4;
        QCOMPARE(audit::viajesAuditados(g.c, delRodeo, {}).size(), qsizetype(1));

        // Another operator's trips keep nothing and are left out.
        audit::FiltroAuditoria otro = marzo();
        otro.operario = 12345;
        QVERIFY(audit::viajesAuditados(g.c, otro, {}).isEmpty());
    }

    // The tablets write times as "HH:mm": each load and unload shows the time it was
    // made at, in every view, never a blank.
    void horasComoLasEscribenLasTabletas_data() { test::addEngineRows(); }
    void horasComoLasEscribenLasTabletas()
    {
        QFETCH(Engine, engine);
        Granja g(engine);
        // The time is written as literal text instead of a bound QTime, so the row holds the short
        // form without seconds.
        g.c.execute(QStringLiteral("UPDATE lectura_carga SET hora = '08:05' WHERE id_viaje = 1 AND id_alim = ?"),
                    {g.maiz});
        g.c.execute(QStringLiteral("UPDATE lectura_descarga SET hora = '08:55' WHERE id_viaje = 1 AND kg_real = 1300"));

        // The row is copied out because the returned vector is gone at the end of the statement.
        const audit::CargaAuditada maiz = audit::cargasAuditadas(g.c, marzo(), {}).at(0);
        QCOMPARE(maiz.descripcion, QStringLiteral("Maiz"));
        QCOMPARE(maiz.hora, QTime(8, 5));
        // The grid shows seconds even though the stored text has none.
        QCOMPARE(audit::filaCarga(maiz)[audit::col_cargas::Hora].texto, QStringLiteral("08:05:00"));

        const audit::DescargaAuditada descarga = audit::descargasAuditadas(g.c, marzo(), {}).at(0);
        QCOMPARE(descarga.hora, QTime(8, 55));
        QCOMPARE(audit::filaDescarga(descarga)[audit::col_descargas::Hora].texto, QStringLiteral("08:55:00"));

        // In the trips grid a load or unload shows its time in the date column, so that is the
        // cell to read.
        const audit::ViajeAuditado viaje = audit::viajesAuditados(g.c, marzo(), {}).at(0);
        QCOMPARE(audit::filaCargaDeViaje(viaje.cargas.at(0))[audit::col_viajes::Fecha].texto,
                 QStringLiteral("08:05:00"));
        QCOMPARE(audit::filaDescargaDeViaje(viaje.descargas.at(0))[audit::col_viajes::Fecha].texto,
                 QStringLiteral("08:55:00"));
    }

    // The names and texts of the plan are those of the planned trip each recorded trip
    // follows: an operator sent with it by the first name it was sent with, one not sent
    // with it (though sent with another trip) by his user's name; the least shift and
    // scenario when the prescription holds the planned trip twice. A planned trip
    // recorded twice is named alike both times.
    void nombresDelPlan_data() { test::addEngineRows(); }
    void nombresDelPlan()
    {
        QFETCH(Engine, engine);
        Granja g(engine);
        const qint64 gomez =
            g.fila(QStringLiteral("usuario"), {{"apellido", "Gomez"}, {"nombre", "Ana"}, {"nick", "ag"}});
        // Perez is now sent twice with the same planned trip, and the first name must win. Gomez
        // is sent only with planned trip 3, which no recorded trip here follows.
        g.c.execute(QStringLiteral("INSERT INTO prescripcion_operarios (id_prescripcion, id_viaje, id_ope, nom_ope) "
                                   "VALUES (?, ?, ?, 'Juan P.'), (?, 3, ?, 'Anita')"),
                    {kPrescripcion, kPlaneado, g.perez, kPrescripcion, gomez});
        // The planned trip now has two rows, Mañana with Verano and Tarde with Base. The least
        // value is taken from each column separately, giving Mañana with Base, a pair that neither
        // row holds.
        g.c.execute(QStringLiteral("INSERT INTO prescripcion_viajes (id_prescripcion, id_viaje, descripcion, turno, "
                                   "escenario) VALUES (?, ?, 'D''Angelo', 'Tarde', 'Base'), (?, 3, 'Otra', 'Noche', "
                                   "'Base')"),
                    {kPrescripcion, kPlaneado, kPrescripcion});
        g.granja.lecturaViaje({.id = 4,
                               .fecha = QDate(2026, 3, 11),
                               .cargas = {{g.maiz, 100, 100}},
                               .descripcion = QStringLiteral("D'Angelo")});
        // Trip 4 follows the same planned trip as trip 1, so both must read the same shift and
        // scenario.
        g.c.execute(QStringLiteral("UPDATE lectura_viajes SET id_pres = ?, id_prg = ? WHERE id = 4"),
                    {kPrescripcion, kPlaneado});
        g.c.execute(QStringLiteral("UPDATE lectura_carga SET operario = ? WHERE id_viaje = 4"), {gomez});
        // The soy of trip 1 moves to Gomez, so one trip now mixes an operator sent with it and one
        // who was not.
        g.c.execute(QStringLiteral("UPDATE lectura_carga SET operario = ? WHERE id_viaje = 1 AND id_alim = ?"),
                    {gomez, g.soja});

        const QVector<audit::CargaAuditada> cargas = audit::cargasAuditadas(g.c, marzo(), {});
        QCOMPARE(descripciones(cargas), (QStringList{"1:Maiz", "1:Soja", "2:Soja", "4:Maiz"}));
        // "Anita" must not appear, because that name belongs to another planned trip. Gomez falls
        // back to the user's name, as Perez does on the unplanned trip 2.
        QCOMPARE(operarios(cargas), (QStringList{"Juancito", "Gomez, Ana", "Perez, Juan", "Gomez, Ana"}));
        // Index 2 is skipped: it is the load of trip 2, which has no plan.
        for (const int i : {0, 1, 3}) {
            QCOMPARE(cargas[i].turno, QStringLiteral("Mañana"));
            QCOMPARE(cargas[i].escenario, QStringLiteral("Base"));
        }
        QCOMPARE(operarios(audit::descargasAuditadas(g.c, marzo(), {})), (QStringList{"Juancito", "Anonimo"}));

        const QVector<audit::ViajeAuditado> viajes = audit::viajesAuditados(g.c, marzo(), {});
        QCOMPARE(viajes.size(), qsizetype(3));
        QCOMPARE(operarios(viajes[0].cargas), (QStringList{"Juancito", "Gomez, Ana"}));
        QCOMPARE(viajes[2].id, qint64(4));
        QCOMPARE(viajes[2].turno, QStringLiteral("Mañana"));
        QCOMPARE(viajes[2].escenario, QStringLiteral("Base"));

        audit::FiltroAuditoria base = marzo();
        // The filter compares with the scenario that is shown. Trip 1 is therefore found under
        // "Base" although its first plan row says "Verano", and the unplanned trip 2 drops out.
        base.escenario = QStringLiteral("Base");
        QCOMPARE(descripciones(audit::cargasAuditadas(g.c, base, {})), (QStringList{"1:Maiz", "1:Soja", "4:Maiz"}));
    }

    // A trip without loads or unloads has no score of its own and no worse row: it is
    // judged by the starting score.
    void viajeVacio_data() { test::addEngineRows(); }
    void viajeVacio()
    {
        QFETCH(Engine, engine);
        Granja g(engine);
        // April keeps this trip apart from the constructor's data, so it is the only one in the
        // range.
        g.granja.lecturaViaje({.id = 9, .fecha = QDate(2026, 4, 1), .descripcion = QStringLiteral("Sola")});
        const QVector<audit::ViajeAuditado> viajes =
            audit::viajesAuditados(g.c, {.desde = QDate(2026, 4, 1), .hasta = QDate(2026, 4, 1)}, {});
        QCOMPARE(viajes.size(), qsizetype(1));
        // With no rows to average the result is 0 rather than a division by zero. The state must
        // not be derived from that 0, since a load scoring 0 is Mal.
        QCOMPARE(viajes[0].puntajePromedio, 0.0);
        QCOMPARE(viajes[0].estado, Estado::Bien);
        QVERIFY(viajes[0].cargas.isEmpty());
    }
};

// Runs without a GUI application, as only data and grid cells are checked, so no display is
// needed.
QTEST_GUILESS_MAIN(TestLecturasAuditadas)
#include "tst_lecturas_auditadas.moc"
