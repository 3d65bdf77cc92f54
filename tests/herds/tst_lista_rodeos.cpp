/*
 * Tests the queries behind the herd list and the two edits made straight in it. Apart from the
 * priority test, which first asks an empty herd table, each test begins with a fresh database
 * filled by granja, so the expected texts can be read against that one fixture. Results with
 * several fields are flattened into one string per row, which lets a single QCOMPARE check
 * contents and order together. The fixture includes references that lead nowhere (a category, an
 * activity, a pen, a ration), because the queries must show a placeholder, leave the row out or
 * carry on.
 */
#include <algorithm>

#include <QTest>

#include "herds/ListaRodeos.h"
#include "platform/db/Conexion.h"
#include "support/Granja.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;

namespace {

// Activities 1 "Tambo" and 2 "Recria"; category 1 "Vacas"; pens 1 "Norte" and 2 "Este"
// of activity 1, 3 "Sur" of activity 2; scenarios 1 "Normal" and 2 "Seca"; shifts
// "Tarde" and "Mañana". Herds 2 (pen 1), 10 (category, activity and pen that do not
// exist) and 100 (milking, priority 7). Rations 1 "Recria" (50 % dry matter) and 2
// "Seca" (a feed without dry matter).
void granja(db::Conexion& c)
{
    // Emptied first, so that the fixed ids inserted below cannot collide with rows the schema
    // brings and the lists hold only what is written here.
    for (const char* tabla : {"escenarios", "turnos", "actividad", "categorias_hacienda", "corral"})
        c.execute(QStringLiteral("DELETE FROM ") + QString::fromUtf8(tabla));
    c.execute(QStringLiteral("INSERT INTO actividad (id, descripcion) VALUES (1, 'Tambo'), (2, 'Recria')"));
    c.execute(QStringLiteral("INSERT INTO categorias_hacienda (id_cat, categoria) VALUES (1, 'Vacas')"));
    c.execute(QStringLiteral("INSERT INTO corral (id_corral, descripcion, id_actividad) VALUES "
                             "(1, 'Norte', 1), (2, 'Este', 1), (3, 'Sur', 2)"));
    c.execute(QStringLiteral("INSERT INTO escenarios (id, descripcion) VALUES (1, 'Normal'), (2, 'Seca')"));
    // The ids are left to the database, which is why listasDelRegistro compares only the names of
    // the shifts.
    c.execute(QStringLiteral("INSERT INTO turnos (descripcion) VALUES ('Tarde'), ('Mañana')"));
    test::Granja g(c);
    const qint64 maiz = g.alimento({.descripcion = QStringLiteral("Maiz"), .ms = 0.5});
    const qint64 agua = g.alimento({.descripcion = QStringLiteral("Agua"), .ms = 0});
    g.racion({.id = 1,
              .descripcion = QStringLiteral("Recria"),
              .lineas = {{.alimento = maiz, .cantidad = 5, .porc = 100, .ctc = 10, .ptc = 100}}});
    g.racion({.id = 2,
              .descripcion = QStringLiteral("Seca"),
              .lineas = {{.alimento = agua, .cantidad = 5, .porc = 100, .ctc = 10, .ptc = 100}}});
    // Herds go in as 100, 10, 2, so neither insertion order nor text order ("10", "100", "2")
    // gives the 2, 10, 100 that Cargar_Datos must return.
    g.rodeo({.id = QStringLiteral("100"), .descripcion = QStringLiteral("Ordeñe"), .cabezas = 250, .prioridad = 7,
             .produceLeche = true});
    g.rodeo({.id = QStringLiteral("10"), .descripcion = QStringLiteral("Perdido"), .categoria = 9, .actividad = 9,
             .corral = 9, .prioridad = 4});
    g.rodeo({.id = QStringLiteral("2"), .descripcion = QStringLiteral("Terneras"), .cabezas = 30});
    c.execute(QStringLiteral("INSERT INTO lectura_comederos (id_cor, escenario, kgcab, porc) VALUES "
                             "('2', 2, 8, 100), ('2', 1, 10, 90)"));
    // The later trip is stored first, so distribucionDe has to sort by hour to pass.
    g.viaje({.racion = 1, .descargas = {{QStringLiteral("2"), 60}}, .hora = QTime(9, 30), .escenario = 2});
    g.viaje({.racion = 1, .descargas = {{QStringLiteral("2"), 40}, {QStringLiteral("10")}}, .hora = QTime(7, 0)});
    // The trip is created with a real ration and then pointed at 77, which does not exist; its
    // unload of herd 2 must therefore vanish from distribucionDe while the row stays in the table.
    const qint64 viejo = g.viaje({.racion = 1, .descargas = {{QStringLiteral("2")}}, .hora = QTime(8, 0)});
    c.execute(QStringLiteral("UPDATE viajes SET receta = 77 WHERE id = ?"), {viejo});
}

// One "id description" text per option, in the order received, so that a comparison checks the
// sorting as well.
QStringList nombres(const QVector<herds::Opcion>& opciones)
{
    QStringList s;
    for (const herds::Opcion& o : opciones)
        s << QStringLiteral("%1 %2").arg(o.id).arg(o.descripcion);
    return s;
}

}  // namespace

class TestListaRodeos : public QObject {
    Q_OBJECT
private slots:
    // Herds in the numeric order of their ids, with the names of what they belong to, or
    // the placeholders where those do not exist.
    void Cargar_Datos_data() { test::addEngineRows(); }
    void Cargar_Datos()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        granja(c);
        const QVector<herds::RodeoListado> lista = herds::Cargar_Datos(c);
        QStringList s;
        // The five texts go in through one call, which fills %1 to %5 together. Each later arg
        // then takes the lowest marker left, so the order of the calls decides what lands in %6 to
        // %9.
        for (const herds::RodeoListado& r : lista)
            s << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                     .arg(r.id, r.descripcion, r.categoria, r.actividad, r.corral)
                     .arg(r.cabezas)
                     .arg(r.prioridad)
                     .arg(r.produceLeche ? QStringLiteral("SI") : QStringLiteral("NO"))
                     .arg(r.idCorral);
        // Herd 10 shows placeholders for its three missing references but keeps the stored pen id,
        // 9, in the last place. Its 100 heads are what the fixture helper gives when none are
        // named.
        QCOMPARE(s, (QStringList{"2 Terneras Vacas Tambo Norte 30 1 NO 1",
                                 "10 Perdido No Categorizado Sin Actividad Sin Corral asignado 100 4 NO 9",
                                 "100 Ordeñe Vacas Tambo Norte 250 7 SI 1"}));
    }

    // The lists the record chooses from, by name; the pens of the activity chosen only.
    void listasDelRegistro_data() { test::addEngineRows(); }
    void listasDelRegistro()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        granja(c);
        QCOMPARE(nombres(herds::categorias(c)), QStringList{"1 Vacas"});
        // The order is by name, so id 2 comes before id 1.
        QCOMPARE(nombres(herds::actividades(c)), (QStringList{"2 Recria", "1 Tambo"}));
        QCOMPARE(nombres(herds::corrales(c, 1)), (QStringList{"2 Este", "1 Norte"}));
        QCOMPARE(nombres(herds::corrales(c, 2)), QStringList{"3 Sur"});
        // No pen belongs to activity 0, and the answer is an empty list, not the pens of every
        // activity.
        QCOMPARE(nombres(herds::corrales(c, 0)), QStringList{});
        QCOMPARE(nombres(herds::escenarios(c)), (QStringList{"1 Normal", "2 Seca"}));
        const QStringList turnos = nombres(herds::turnos(c));
        QCOMPARE(turnos.size(), 2);
        // "Tarde" was inserted first; with two rows in the list, "Mañana" in front proves the
        // sorting by name.
        QVERIFY(turnos[0].endsWith(QStringLiteral("Mañana")));
    }

    // A herd's readings; its unloads by time, each with the trip it is on; an unload whose
    // ration is gone is not shown.
    void lecturasYDistribucion_data() { test::addEngineRows(); }
    void lecturasYDistribucion()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        granja(c);
        const QVector<herds::LecturaRodeo> l = herds::lecturasDe(c, QStringLiteral("2"));
        QCOMPARE(l.size(), 2);
        // The reading is searched for by scenario, so the test does not depend on the order
        // lecturasDe returns.
        const auto normal = std::find_if(l.cbegin(), l.cend(), [](const auto& x) { return x.escenario == 1; });
        QVERIFY(normal != l.cend());
        QCOMPARE(normal->kgcab, 10.0);
        QCOMPARE(normal->porc, 90.0);
        QVERIFY(herds::lecturasDe(c, QStringLiteral("10")).isEmpty());

        const QVector<herds::FilaDistribucion> d = herds::distribucionDe(c, QStringLiteral("2"));
        QStringList s;
        for (const herds::FilaDistribucion& f : d)
            s << QStringLiteral("%1 E%2 %3 R%4 %5 %6")
                     .arg(f.hora)
                     .arg(f.escenario)
                     .arg(f.turno)
                     .arg(f.receta)
                     .arg(f.nombreReceta)
                     .arg(f.porc.value_or(-1));
        // Trips of different scenarios appear in one list, by hour. A missing share would show as
        // -1; these are the 40 and 60 of the fixture. The 08:00 trip is left out because ration 77
        // does not exist.
        QCOMPARE(s, (QStringList{"07:00 E1 Mañana R1 Recria 40", "09:30 E2 Mañana R1 Recria 60"}));
        // idVia must lead back to a trip that holds exactly one unload of this herd. The 07:00
        // trip also carries herd 10, hence the filter on id_corral.
        for (const herds::FilaDistribucion& f : d)
            QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM viajes_descarga WHERE id_via = ? AND id_corral = '2'"),
                              {f.idVia}).toInt(), 1);
    }

    // Every ration with the dry matter of what it weighs as fed; one that cannot be weighed gives 0.
    void Cargar_Recetas_data() { test::addEngineRows(); }
    void Cargar_Recetas()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        granja(c);
        const QVector<herds::ValorReceta> v = herds::Cargar_Recetas(c);
        QCOMPARE(v.size(), 2);
        QCOMPARE(v[0].descripcion, QStringLiteral("Recria"));
        // The feed stores its dry matter as a fraction, 0.5, and the ration reports it as a
        // percentage, 50. The ration whose feed has 0 stays in the list with 0.
        QCOMPARE(v[0].ms, 50.0);
        QCOMPARE(v[1].descripcion, QStringLiteral("Seca"));
        QCOMPARE(v[1].ms, 0.0);
    }

    // One above the highest priority; 1 with no herd.
    void prioridadPropuesta_data() { test::addEngineRows(); }
    void prioridadPropuesta()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        // Asked before granja runs, while there is no herd to take a maximum from.
        QCOMPARE(herds::prioridadPropuesta(c), qint64(1));
        granja(c);
        // The priorities include 4 and 7, and the highest decides: 7 + 1 = 8.
        QCOMPARE(herds::prioridadPropuesta(c), qint64(8));
    }

    // Heads and priority are written at once; a priority orders the herd's unloads too.
    // A herd deleted meanwhile is told, and nothing is written.
    void edicionesDeLaLista_data() { test::addEngineRows(); }
    void edicionesDeLaLista()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        granja(c);
        // Herd 10 has a single unload, so this query returns one definite value. It is kept to
        // show that edits of other herds leave it alone.
        const QString ordenDel10 = QStringLiteral("SELECT orden FROM viajes_descarga WHERE id_corral = '10'");
        const int orden10 = c.scalar(ordenDel10).toInt();
        QVERIFY(herds::guardarCabezas(c, QStringLiteral("2"), 45));
        QCOMPARE(c.scalar(QStringLiteral("SELECT cabezas FROM rodeos WHERE id = '2'")).toInt(), 45);
        QVERIFY(herds::guardarPrioridad(c, QStringLiteral("2"), 3));
        QCOMPARE(c.scalar(QStringLiteral("SELECT prioridad FROM rodeos WHERE id = '2'")).toInt(), 3);
        // Herd 2 has three unloads, one on the trip whose ration is gone; none may keep another
        // order.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM viajes_descarga WHERE id_corral = '2' AND orden <> 3"))
                     .toInt(), 0);
        // Herd 10 shares the 07:00 trip with herd 2, so an update by trip instead of by herd would
        // show here.
        QCOMPARE(c.scalar(ordenDel10).toInt(), orden10);
        // The same value again still finds the herd.
        QVERIFY(herds::guardarCabezas(c, QStringLiteral("2"), 45));

        // Plain SQL removes the herd alone and leaves its unload behind. The checks below can then
        // tell that a refused priority neither recreated the herd nor changed the order of that
        // unload.
        c.execute(QStringLiteral("DELETE FROM rodeos WHERE id = '10'"));
        QVERIFY(!herds::guardarCabezas(c, QStringLiteral("10"), 50));
        QVERIFY(!herds::guardarPrioridad(c, QStringLiteral("10"), 5));
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM rodeos WHERE id = '10'")).toInt(), 0);
        QCOMPARE(c.scalar(ordenDel10).toInt(), orden10);
    }
};

QTEST_GUILESS_MAIN(TestListaRodeos)
#include "tst_lista_rodeos.moc"
