/*
 * Tests the one editor that serves several small tables: shifts, scenarios, activities, categories
 * and pens. Tabla_Agregar turns a name into a table description, and Cargar_Lista and Grabar_Lista
 * work from that description. A save takes the rows to write and the ids to delete, and it either
 * succeeds as a whole or throws AppError and leaves the tables as they were. The tests fill the
 * tables through the small helpers below, save, and read back both the list and the other tables
 * that depend on it, above all the trips, which hold their shift by name.
 */
#include <QTest>

#include "herds/ListasSimples.h"
#include "platform/base/AppError.h"
#include "support/Granja.h"
#include "support/TestDatabase.h"

using namespace forrax;
using namespace forrax::herds;
using forrax::db::Engine;

namespace {

// Adds a row with only its name column set and returns the new key. The column is a parameter
// because the categories table calls it "categoria" and the others "descripcion".
qint64 agregar(db::Conexion& c, const QString& tabla, const QString& columna, const QString& nombre)
{
    db::NuevaFila f = c.newRow(tabla);
    f.set(columna, nombre);
    return f.insert().toLongLong();
}

// Stores a trip that refers to its shift by name, not by id. That is why renaming a shift has to
// rewrite trips.
qint64 viaje(db::Conexion& c, const QString& turno, qint64 escenario = 1)
{
    db::NuevaFila f = c.newRow(QStringLiteral("viajes"));
    f.set(QStringLiteral("descripcion"), QStringLiteral("Recria"));
    f.set(QStringLiteral("turno"), turno);
    f.set(QStringLiteral("escenario"), escenario);
    f.set(QStringLiteral("libre"), 0);
    return f.insert().toLongLong();
}

QString turnoDe(db::Conexion& c, qint64 viaje)
{
    return c.scalar(QStringLiteral("SELECT turno FROM viajes WHERE id = ?"), {viaje}).toString();
}

// Sorted here, so that comparisons of names do not depend on the order in which Cargar_Lista
// returns the rows.
QStringList nombres(db::Conexion& c, const TablaLista& tabla)
{
    QStringList n;
    for (const FilaLista& f : Cargar_Lista(c, tabla))
        n << f.descripcion;
    n.sort();
    return n;
}

}  // namespace

class TestListasSimples : public QObject {
    Q_OBJECT
private slots:
    // An empty "tabla" marks a name that must be refused; the other rows give the table and key
    // column the name must lead to.
    void onlyTheFixedListIsEditable_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("clave");
        QTest::newRow("shifts") << "turnos" << "turnos" << "id";
        // The capital does not matter for the lookup, but the result carries the table's own
        // lower-case name.
        QTest::newRow("planner's scenarios") << "Escenarios" << "escenarios" << "id";
        QTest::newRow("activities") << "actividad" << "actividad" << "id";
        QTest::newRow("categories") << "categorias_Hacienda" << "categorias_hacienda" << "id_cat";
        QTest::newRow("pens") << "Corral" << "corral" << "id_corral";
        QTest::newRow("another table") << "usuario" << "" << "";
        // SQL cannot bind a table name as a parameter, so it becomes part of the statement text.
        // Only names on the fixed list may get that far.
        QTest::newRow("a statement") << "turnos; DROP TABLE viajes" << "" << "";
    }
    void onlyTheFixedListIsEditable()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, tabla);
        QFETCH(QString, clave);
        if (tabla.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(AppError, Tabla_Agregar(nombre));
            return;
        }
        QCOMPARE(Tabla_Agregar(nombre).nombre, tabla);
        QCOMPARE(Tabla_Agregar(nombre).clave, clave);
    }

    void aSaveAddsNamedRowsAndRewritesStoredOnes_data() { test::addEngineRows(); }
    void aSaveAddsNamedRowsAndRewritesStoredOnes()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const TablaLista& tabla = Tabla_Agregar(QStringLiteral("actividad"));
        const qint64 tambo = agregar(c, QStringLiteral("actividad"), QStringLiteral("descripcion"), QStringLiteral("Tambo"));
        const qint64 recria = agregar(c, QStringLiteral("actividad"), QStringLiteral("descripcion"), QStringLiteral("Recria"));
        // The save meets four cases: a stored row renamed, a stored row with its name emptied, a
        // new row with a name, and a new row without one. An id marks a stored row, and that is
        // written even with an empty name; a new row without a name is skipped. Three rows are
        // left, not four.
        Grabar_Lista(c, tabla,
                     {{tambo, QStringLiteral("Tambo 1"), {}}, {recria, QString(), {}},
                      {std::nullopt, QStringLiteral("Engorde"), {}}, {std::nullopt, QString(), {}}},
                     {});
        QCOMPARE(nombres(c, tabla), (QStringList{"", "Engorde", "Tambo 1"}));
        const QVector<FilaLista> filas = Cargar_Lista(c, tabla);
        // The added row got a key of its own, above those already given, and the list ends with
        // it.
        QVERIFY(filas.last().id.value() > recria);
    }

    void theFurtherColumnIsStoredAsANumber_data() { test::addEngineRows(); }
    void theFurtherColumnIsStoredAsANumber()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const qint64 tambo = agregar(c, QStringLiteral("actividad"), QStringLiteral("descripcion"), QStringLiteral("Tambo"));
        // For pens the third value is the activity id. The second pen leaves it out, which must be
        // stored as null.
        Grabar_Lista(c, Tabla_Agregar(QStringLiteral("Corral")),
                     {{std::nullopt, QStringLiteral("Corral 1"), tambo}, {std::nullopt, QStringLiteral("Corral 2"), {}}}, {});
        const QVector<FilaLista> corrales = Cargar_Lista(c, Tabla_Agregar(QStringLiteral("Corral")));
        QCOMPARE(corrales.size(), 2);
        QCOMPARE(corrales[0].extra.toLongLong(), tambo);
        QVERIFY(corrales[1].extra.isNull());  // a pen without activity holds no text in the number column
        // For categories the further column holds a fraction, so 1.25 must come back without being
        // cut to a whole number.
        Grabar_Lista(c, Tabla_Agregar(QStringLiteral("categorias_Hacienda")),
                     {{std::nullopt, QStringLiteral("Novillo"), 1.25}}, {});
        QCOMPARE(Cargar_Lista(c, Tabla_Agregar(QStringLiteral("categorias_Hacienda")))[0].extra.toDouble(), 1.25);
    }

    void renamingShiftsRenamesTheirTrips_data() { test::addEngineRows(); }
    void renamingShiftsRenamesTheirTrips()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const TablaLista& turnos = Tabla_Agregar(QStringLiteral("turnos"));
        const qint64 manana = agregar(c, QStringLiteral("turnos"), QStringLiteral("descripcion"), QStringLiteral("Mañana"));
        const qint64 tarde = agregar(c, QStringLiteral("turnos"), QStringLiteral("descripcion"), QStringLiteral("Tarde"));
        const qint64 viajeManana = viaje(c, QStringLiteral("Mañana"));
        const qint64 viajeTarde = viaje(c, QStringLiteral("Tarde"));

        // Two shifts that swap names keep their own trips.
        Grabar_Lista(c, turnos, {{manana, QStringLiteral("Tarde"), {}}, {tarde, QStringLiteral("Mañana"), {}}}, {});
        QCOMPARE(turnoDe(c, viajeManana), QStringLiteral("Tarde"));
        QCOMPARE(turnoDe(c, viajeTarde), QStringLiteral("Mañana"));

        // A name another shift carries would merge their trips: refused, nothing written.
        QVERIFY_THROWS_EXCEPTION(AppError, Grabar_Lista(c, turnos,
                                                        {{manana, QStringLiteral("Noche"), {}},
                                                         {tarde, QStringLiteral("Noche"), {}}},
                                                        {}));
        // The values are those left by the swap, so neither the first rename to "Noche" nor any
        // change to the trips survived the refusal.
        QCOMPARE(turnoDe(c, viajeManana), QStringLiteral("Tarde"));
        QCOMPARE(nombres(c, turnos), (QStringList{"Mañana", "Tarde"}));

        // Saving the scenarios never touches the trips.
        const qint64 uno = agregar(c, QStringLiteral("escenarios"), QStringLiteral("descripcion"), QStringLiteral("Tarde"));
        Grabar_Lista(c, Tabla_Agregar(QStringLiteral("escenarios")), {{uno, QStringLiteral("Normal"), {}}}, {});
        QCOMPARE(turnoDe(c, viajeManana), QStringLiteral("Tarde"));
    }

    // Scenario 1 and the rows other tables use stay; a refused delete undoes the whole save.
    void rowsInUseAreNotDeleted_data() { test::addEngineRows(); }
    void rowsInUseAreNotDeleted()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const qint64 esc1 = agregar(c, QStringLiteral("escenarios"), QStringLiteral("descripcion"), QStringLiteral("Normal"));
        // The rule that protects scenario 1 goes by its id, so the test makes sure the first row
        // really received 1.
        QCOMPARE(esc1, 1);
        const qint64 esc2 = agregar(c, QStringLiteral("escenarios"), QStringLiteral("descripcion"), QStringLiteral("Verano"));
        const qint64 esc3 = agregar(c, QStringLiteral("escenarios"), QStringLiteral("descripcion"), QStringLiteral("Invierno"));
        const qint64 esc4 = agregar(c, QStringLiteral("escenarios"), QStringLiteral("descripcion"), QStringLiteral("Libre"));
        const qint64 act = agregar(c, QStringLiteral("actividad"), QStringLiteral("descripcion"), QStringLiteral("Tambo"));
        // Two activities, so that each is held by one kind of user: "Tambo" by the herd and "Cria"
        // by the pen.
        const qint64 actPen = agregar(c, QStringLiteral("actividad"), QStringLiteral("descripcion"), QStringLiteral("Cria"));
        const qint64 cat = agregar(c, QStringLiteral("categorias_hacienda"), QStringLiteral("categoria"), QStringLiteral("Vaca"));
        const qint64 corral = agregar(c, QStringLiteral("corral"), QStringLiteral("descripcion"), QStringLiteral("C1"));
        c.execute(QStringLiteral("UPDATE corral SET id_actividad = ? WHERE id_corral = ?"), {actPen, corral});
        const qint64 turno = agregar(c, QStringLiteral("turnos"), QStringLiteral("descripcion"), QStringLiteral("Mañana"));
        test::Granja(c).rodeo({.id = QStringLiteral("5"), .descripcion = QStringLiteral("Vacas"),
                               .categoria = int(cat), .actividad = int(act), .corral = int(corral)});
        // This reading is what keeps scenario 2 in use.
        c.execute(QStringLiteral("INSERT INTO lectura_comederos (id_cor, escenario, kgcab, porc) VALUES ('5', ?, 10, 100)"),
                  {esc2});
        // One trip holds two rows at once: scenario 3 by id and the shift by name. Scenario 4 is
        // left without a user.
        viaje(c, QStringLiteral("Mañana"), esc3);

        // Each entry is a row that must not be deleted. Scenario 1 has no reading or trip here, so
        // it is protected for its own sake.
        const struct {
            const char* tabla;
            qint64 id;
        } enUso[] = {{"escenarios", esc1}, {"escenarios", esc2}, {"escenarios", esc3}, {"actividad", act},
                     {"actividad", actPen}, {"categorias_hacienda", cat}, {"corral", corral}, {"turnos", turno}};
        for (const auto& u : enUso) {
            const TablaLista& tabla = Tabla_Agregar(QLatin1String(u.tabla));
            // The reason can be asked for in advance, and the save must refuse by itself even when
            // nobody asked. The table name is given as the failure message, since the loop runs
            // over several tables.
            QVERIFY2(!motivoParaNoEliminar(c, tabla, u.id).isEmpty(), u.tabla);
            QVERIFY_THROWS_EXCEPTION(AppError, Grabar_Lista(c, tabla, {}, {u.id}));
            // Table and key names go in as text, the id as a bound value. A count of 1 shows the
            // row outlived the refused save.
            QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(tabla.nombre, tabla.clave), {u.id})
                         .toInt(),
                     1);
        }
        const TablaLista& escenarios = Tabla_Agregar(QStringLiteral("escenarios"));
        QVERIFY(motivoParaNoEliminar(c, escenarios, esc4).isEmpty());
        // Scenario 4 could be deleted and comes first in the list, but scenario 2 is refused; four
        // names afterwards show that the deletion of 4 was undone as well.
        QVERIFY_THROWS_EXCEPTION(AppError, Grabar_Lista(c, escenarios, {}, {esc4, esc2}));
        QCOMPARE(nombres(c, escenarios).size(), 4);
        Grabar_Lista(c, escenarios, {}, {esc4});
        QCOMPARE(nombres(c, escenarios), (QStringList{"Invierno", "Normal", "Verano"}));
    }
};

QTEST_GUILESS_MAIN(TestListasSimples)
#include "tst_listas_simples.moc"
