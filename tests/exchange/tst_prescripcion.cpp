/*
 * Checks Guardar_Prescripciones, which stores a snapshot of the trip plan and of the feed
 * catalogue under a new prescription id. Plan seeds a farm and builds the trips to send; contar
 * counts the rows a table holds for one id. The tests follow what is copied, how a leftover gets
 * its price, and that a failure halfway leaves nothing behind. Each one runs once per engine under
 * test, on a database of its own.
 */
#include <QTest>

#include "exchange/Prescripcion.h"
#include "platform/db/Conexion.h"
#include "support/Granja.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;
using test::Granja;

namespace {

// A farm whose catalogue has one feed of each kind, priced, and the plan that is sent.
struct Plan {
    // The order matters: feeds come first because prices, concentrates, the ration and the herd
    // refer to the ids they return, and the trips at the end use those ids too.
    explicit Plan(db::Conexion& c)
        : g(c)
    {
        maiz = g.alimento({.descripcion = QStringLiteral("Maiz"), .ms = 0.88});
        urea = g.alimento({.descripcion = QStringLiteral("Urea"), .ms = 0.9});
        g.precio({.alimento = maiz, .precio = 10});
        g.precio({.alimento = urea, .precio = 20});
        // Half maize at 10 and half urea at 20 give 0.5 x 10 + 0.5 x 20 = 15. The mixture below
        // has the same parts, so the two differ only in their class.
        nucleo = g.concentrado({.descripcion = QStringLiteral("Nucleo")}, {{maiz, 50}, {urea, 50}});
        mezcla = g.concentrado({.descripcion = QStringLiteral("Mezcla"), .clase = Granja::Clase::Mezcla}, {{maiz, 50}, {urea, 50}});
        // Gets no price of its own here. Its link to herd 4, inserted below, is what lets a price
        // be derived for it.
        sobrante = g.alimento({.descripcion = QStringLiteral("Sobrante"), .ms = 0.4, .clase = Granja::Clase::Sobrante});
        engorde = g.racion({.descripcion = QStringLiteral("Engorde"), .lineas = {{.alimento = maiz, .cantidad = 5, .ctc = 10}}});
        g.rodeo({.id = QStringLiteral("4"), .descripcion = QStringLiteral("Novillos"), .cabezas = 120, .racion = engorde});
        c.execute(QStringLiteral("INSERT INTO sobrantes_x_rodeos (id_sobrante, id_rodeo) VALUES (?, '4')"), {sobrante});
        // 10 kg per head at 87.5 % is the reading of 8.75 that the snapshot is expected to hold.
        c.execute(QStringLiteral("INSERT INTO lectura_comederos (id_cor, escenario, kgcab, porc) VALUES ('4', 1, 10, 87.5)"));
        // Two milk prices, of which the snapshot must take the later, 0.4.
        c.execute(QStringLiteral("INSERT INTO Precio_Leche (Fecha, Precio) VALUES ('2026-01-01', 0.3)"));
        c.execute(QStringLiteral("INSERT INTO Precio_Leche (Fecha, Precio) VALUES ('2026-06-01', 0.4)"));

        // Trip 71 has one line of each kind, plus a second unload of 0 kg that must not be stored.
        // Trip 72 carries the kEliminada mark and no lines, and still gets its own row among the
        // trips.
        viajes = {{.id = 71, .fecha = QDate(2026, 12, 17), .hora = QTime(6, 30), .turno = QStringLiteral("Mañana"),
                   .idReceta = engorde, .receta = QStringLiteral("Engorde"), .idEscenario = 1,
                   .escenario = QStringLiteral("Normal"), .kg = 1200,
                   .alimentos = {{.idAlimento = maiz, .nombre = QStringLiteral("Maiz"), .porcCarga = 100, .kgTc = 1200}},
                   .sobrantes = {{.idAlimento = sobrante, .nombre = QStringLiteral("Sobrante"), .porc = 5}},
                   .descargas = {{.idRodeo = QStringLiteral("4"), .nombre = QStringLiteral("Novillos"), .porc = 100, .kgTc = 1200},
                                 {.idRodeo = QStringLiteral("9"), .nombre = QStringLiteral("Vacio"), .porc = 0, .kgTc = 0}},
                   .operarios = {{.idUsuario = 3, .nombre = QStringLiteral("Perez, Juan")}}},
                  {.id = 72, .receta = trips::kEliminada, .kg = 0}};
    }

    Granja g;
    // Ids returned by the inserts in the constructor body; they are 0 only until then.
    qint64 maiz = 0, urea = 0, nucleo = 0, mezcla = 0, sobrante = 0, engorde = 0;
    QVector<trips::Viaje> viajes;
};

// Counts the rows of one prescription. The header table is keyed by id, the others by
// id_prescripcion. Names of tables and columns cannot be bound as parameters, so they are pasted
// into the SQL: pass fixed names only. The id is bound.
int contar(db::Conexion& c, const QString& tabla, qint64 id)
{
    const QString columna = tabla == QStringLiteral("prescripcion") ? QStringLiteral("id") : QStringLiteral("id_prescripcion");
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(tabla, columna), {id}).toInt();
}

}  // namespace

class TstPrescripcion : public QObject {
    Q_OBJECT
private slots:
    void guardaElPlanYElCatalogo_data() { test::addEngineRows(); }
    void guardaElPlanYElCatalogo()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const Plan plan(c);
        // The third argument maps a ration to its dry matter; the 88.5 given for Engorde must come
        // back as ms_receta on trip 71.
        const exchange::PrescripcionGuardada p =
            exchange::Guardar_Prescripciones(c, plan.viajes, {{plan.engorde, 88.5}}, QDateTime(QDate(2026, 12, 17), QTime(9, 15)));
        QVERIFY(p.id > 0);
        QVERIFY(p.fallasPrecio.isEmpty());

        QCOMPARE(db::comoNumero(c.scalar(QStringLiteral("SELECT precio_leche FROM prescripcion WHERE id = ?"), {p.id})), 0.4);
        const db::Recordset v = c.query(QStringLiteral(
            "SELECT descripcion, hora, kilos, ms_receta FROM prescripcion_viajes WHERE id_prescripcion = ? AND id_viaje = 71"), {p.id});
        QCOMPARE(v.at(0, 0).toString(), QStringLiteral("Engorde"));
        // The hour is compared as text, so it has to be stored as hours and minutes with a leading
        // zero and no seconds.
        QCOMPARE(v.at(0, 1).toString(), QStringLiteral("06:30"));
        QCOMPARE(db::comoNumero(v.at(0, 2)), 1200.0);
        QCOMPARE(db::comoNumero(v.at(0, 3)), 88.5);
        // Both trips count, the one marked as deleted included.
        QCOMPARE(contar(c, QStringLiteral("prescripcion_viajes"), p.id), 2);
        QCOMPARE(contar(c, QStringLiteral("prescripcion_detalle_alimentos"), p.id), 1);
        QCOMPARE(contar(c, QStringLiteral("prescripcion_sobrantes"), p.id), 1);
        QCOMPARE(contar(c, QStringLiteral("prescripcion_descarga"), p.id), 1);  // the herd given no kilograms is not sent
        QCOMPARE(contar(c, QStringLiteral("prescripcion_operarios"), p.id), 1);
        // Two concentrates of two components each.
        QCOMPARE(contar(c, QStringLiteral("prescripcion_detalle_concentrado"), p.id), 4);
        // Herd 4 is the one herd of the farm; herd 9 appears only in the plan.
        QCOMPARE(contar(c, QStringLiteral("Prescripcion_Rodeos"), p.id), 1);

        const db::Recordset a = c.query(QStringLiteral(
            "SELECT id_alim, tipo, precio FROM prescripcion_alimentos WHERE id_prescripcion = ? ORDER BY id_alim"), {p.id});
        // Keyed by feed id, so the checks depend neither on row order nor on which other feeds the
        // snapshot holds.
        QHash<qint64, std::pair<QString, double>> catalogo;
        for (int i = 0; i < a.RecordCount(); ++i)
            catalogo.insert(a.at(i, 0).toLongLong(), {a.at(i, 1).toString(), db::comoNumero(a.at(i, 2))});
        QCOMPARE(catalogo.value(plan.maiz), std::pair(QStringLiteral("Alimento"), 10.0));
        QCOMPARE(catalogo.value(plan.nucleo), std::pair(QStringLiteral("Concentrado"), 15.0));
        QCOMPARE(catalogo.value(plan.mezcla), std::pair(QStringLiteral("Mezcla"), 15.0));
        // Derived from what herd 4 eats: its ration and trip 71 are both maize alone, at 10.
        QCOMPARE(catalogo.value(plan.sobrante), std::pair(QStringLiteral("Sobrante"), 10.0));
        QCOMPARE(db::comoNumero(c.scalar(QStringLiteral("SELECT Lectura FROM Prescripcion_lectura_Comederos WHERE Id_Prescripcion = ?"), {p.id})),
                 8.75);

        // a newer snapshot has a higher id; an empty plan keeps only the catalogue
        const qint64 otra = exchange::Guardar_Prescripciones(c, {}, {}).id;
        QVERIFY(otra > p.id);
        QCOMPARE(contar(c, QStringLiteral("prescripcion_viajes"), otra), 0);
        QCOMPARE(contar(c, QStringLiteral("prescripcion_alimentos"), otra), contar(c, QStringLiteral("prescripcion_alimentos"), p.id));
    }

    // A leftover is priced as the planner prices it: the ration of the first base-scenario
    // trip to its herd that loads a priced plain feed, counting only its priced lines.
    void sobranteAlPrecioDelPlanificador_data() { test::addEngineRows(); }
    void sobranteAlPrecioDelPlanificador()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        Granja g(c);
        const qint64 maiz = g.alimento({.descripcion = QStringLiteral("Maiz")});
        const qint64 heno = g.alimento({.descripcion = QStringLiteral("Heno")});  // no current price
        const qint64 afrechillo = g.alimento({.descripcion = QStringLiteral("Afrechillo")});
        g.precio({.alimento = maiz, .precio = 100});
        g.precio({.alimento = afrechillo, .precio = 50});
        // 60 of corn and 40 at 50, plus 10 %: 88
        const qint64 nucleo = g.concentrado({.descripcion = QStringLiteral("Nucleo"), .otras = {{QStringLiteral("adicionado"), 10}}},
                                            {{maiz, 60}, {afrechillo, 40}});
        const qint64 sobrante = g.alimento({.descripcion = QStringLiteral("Sobrante"), .clase = Granja::Clase::Sobrante});
        g.rodeo({.id = QStringLiteral("4"), .descripcion = QStringLiteral("Novillos")});
        c.execute(QStringLiteral("INSERT INTO sobrantes_x_rodeos (id_sobrante, id_rodeo) VALUES (?, '4')"), {sobrante});
        // Its one line is a concentrate. If the trip with this ration were used, the leftover
        // would be priced at 88 instead of 94.
        const qint64 soloNucleo = g.racion({.descripcion = QStringLiteral("Solo nucleo"), .lineas = {{.alimento = nucleo, .ctc = 10}}});
        // The 5 of hay must drop out of the divisor as well as the sum. Counting it at no price
        // would give (1000 + 880) / 25 = 75.2.
        const qint64 engorde = g.racion({.descripcion = QStringLiteral("Engorde"),
                                         .lineas = {{.alimento = maiz, .ctc = 10}, {.alimento = heno, .ctc = 5}, {.alimento = nucleo, .ctc = 10}}});
        // Its id is lower than that of trip 7, so it is looked at first and has to be passed over.
        g.viaje({.id = 5, .racion = soloNucleo, .descargas = {{QStringLiteral("4"), 100}}, .escenario = 1});  // no plain feed priced
        g.viaje({.id = 7, .racion = engorde, .descargas = {{QStringLiteral("4"), 100}}, .escenario = 1});

        // Reads the leftover's price as stored in the given snapshot, not as computed now.
        const auto precioGuardado = [&c, sobrante](qint64 prescripcion) {
            return db::comoNumero(c.scalar(
                QStringLiteral("SELECT precio FROM prescripcion_alimentos WHERE id_prescripcion = ? AND id_alim = ?"),
                {prescripcion, sobrante}));
        };

        // No trips are passed in, so the price has to come from the trips booked in the database.
        const exchange::PrescripcionGuardada p = exchange::Guardar_Prescripciones(c, {}, {});
        QVERIFY(p.fallasPrecio.isEmpty());
        QCOMPARE(precioGuardado(p.id), 94.0);  // (10 x 100 + 10 x 88) / 20

        // a leftover that cannot be priced is kept at 0 and reported
        c.execute(QStringLiteral("UPDATE detalle_concentrado SET prop = 0"));
        // With its proportions at 0 the concentrate has no price to derive, and the leftover
        // depends on it through Engorde. The snapshot is still saved: the failure is reported
        // beside the new id, not thrown.
        const exchange::PrescripcionGuardada sinPrecio = exchange::Guardar_Prescripciones(c, {}, {});
        QVERIFY(!sinPrecio.fallasPrecio.isEmpty());
        QCOMPARE(precioGuardado(sinPrecio.id), 0.0);
    }

    void unaFallaNoDejaNada_data() { test::addEngineRows(); }
    void unaFallaNoDejaNada()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const Plan plan(c);
        // Takes away one of the tables the snapshot writes to, so the save breaks on a real
        // database error.
        c.execute(QStringLiteral("DROP TABLE Prescripcion_lectura_Comederos"));
        QVERIFY_THROWS_EXCEPTION(AppError, exchange::Guardar_Prescripciones(c, plan.viajes, {}));
        // Header, trips and catalogue must all be empty: the snapshot is stored in full or not at
        // all, whichever tables were written before the error.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM prescripcion")).toInt(), 0);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM prescripcion_viajes")).toInt(), 0);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM prescripcion_alimentos")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TstPrescripcion)
#include "tst_prescripcion.moc"
