/*
 * Tests how rations are checked, saved, versioned and deleted. The check that refuses a ration
 * runs on plain values; the other tests work on a database, for each engine under test, through
 * rations::guardarReceta and rations::eliminarReceta. The helpers at the top build edited lines,
 * put two feeds into a new schema and turn stored lines into short texts, so that one comparison
 * covers a whole ration. A database test first creates its TestDatabase, then lets granja fill it
 * and hand out the connection, and only then adds rations, trips or herds and reads the tables
 * back.
 */
#include <QTest>

#include "rations/Recetas.h"
#include "support/Errores.h"
#include "support/Granja.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;
using rations::LineaReceta;
using rations::RecetaEditada;

namespace {

constexpr qint64 kMaiz = 7;  // ms 0.25
constexpr qint64 kSoja = 8;  // ms 0.5

// Both weights are given by the caller, so a test states exactly what must reach the columns
// cantidad (kgMs) and ctc (kgTc). The percentages and the 0.25 are the same whichever feed is
// asked for and need not agree with the weights. Feed 0 makes the blank line, with conAlimento
// false.
LineaReceta linea(qint64 alimento, double kgMs, double kgTc, bool fijo = false)
{
    LineaReceta l;
    l.calculo = {.idAlimento = alimento, .conAlimento = alimento != 0, .kgMs = kgMs, .porcMs = 50, .kgTc = kgTc,
                 .porcTc = 25, .ms = 0.25};
    l.fijo = fijo;
    return l;
}

LineaReceta sinKgTc(qint64 alimento)
{
    // The 0 passed as kgTc means nothing once conKgTc is cleared: the line has a feed but no
    // as-fed weight, which is different from a weight of 0.
    LineaReceta l = linea(alimento, 0, 0);
    l.conKgTc = false;
    return l;
}

// The connection comes from base, so base has to outlive the reference returned. The Granja built
// here may go at the end, because what it wrote stays in the database and a test can build another
// on the same connection.
db::Conexion& granja(test::TestDatabase& base)
{
    db::Conexion& c = base.conEsquema();
    test::Granja g(c);
    g.alimento({.id = kMaiz, .descripcion = QStringLiteral("Maiz"), .ms = 0.25});
    g.alimento({.id = kSoja, .descripcion = QStringLiteral("Soja"), .ms = 0.5});
    return c;
}

// "id_alim cantidad ctc orden no_modif" of each stored line, by order.
QStringList lineasGuardadas(db::Conexion& c, qint64 id)
{
    // Sorting by orden fixes the sequence, so the result can be compared with a literal list.
    // Whole numbers print without decimals: a fixed line of feed 7 with 10 and 40 kg in first
    // place reads "7 10 40 1 1".
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT id_alim, cantidad, ctc, orden, no_modif FROM detalle_dieta WHERE id_dieta = ? ORDER BY orden"),
        {id});
    QStringList s;
    for (int i = 0; i < rs.RecordCount(); ++i)
        s << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(rs.at(i, 0).toLongLong())
                 .arg(db::comoNumero(rs.at(i, 1)))
                 .arg(db::comoNumero(rs.at(i, 2)))
                 .arg(rs.at(i, 3).toInt())
                 .arg(rs.at(i, 4).toInt());
    return s;
}

int filas(db::Conexion& c, const QString& tabla)
{
    // The table name is joined into the SQL because a placeholder can only stand for a value, not
    // for an identifier.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt();
}

}  // namespace

// Lets a whole ration travel in a QVariant, which is how addColumn and QFETCH pass it. It has to
// stand outside any namespace and before the first use of the column.
Q_DECLARE_METATYPE(RecetaEditada)

class TestRecetas : public QObject {
    Q_OBJECT
private slots:
    // Each row breaks a single rule or stays just within it, so a wrong message points to one
    // condition. An empty motive means that the ration may be saved.
    void motivoParaNoGuardar_data()
    {
        QTest::addColumn<RecetaEditada>("receta");
        QTest::addColumn<QString>("motivo");
        const QString sinAlimentos = QStringLiteral("No Puede guardar una receta sin alimentos");
        // The line is a good one, so only the missing description can be the reason.
        QTest::newRow("no name") << RecetaEditada{.lineas = {linea(kMaiz, 1, 4)}}
                                 << QStringLiteral("El campo Descripcion no puede ser nulo");
        QTest::newRow("no lines") << RecetaEditada{.descripcion = QStringLiteral("R")} << sinAlimentos;
        QTest::newRow("only the blank line") << RecetaEditada{.descripcion = QStringLiteral("R"), .lineas = {linea(0, 0, 0)}}
                                             << sinAlimentos;
        // A feed whose conKgTc is false does not count as a feed of the ration, so this is refused
        // just like a grid holding only the blank line.
        QTest::newRow("a feed never weighed") << RecetaEditada{.descripcion = QStringLiteral("R"), .lineas = {sinKgTc(kMaiz)}}
                                              << sinAlimentos;
        QTest::newRow("a pit ration of two feeds")
            << RecetaEditada{.descripcion = QStringLiteral("R"), .delpro = true, .lineas = {linea(kMaiz, 1, 4), linea(kSoja, 1, 2)}}
            << QStringLiteral("La receta de fosa en delpro solo puede contener un alimento");
        // The limit of one feed counts feeds, not grid lines: the blank line beside the maize does
        // no harm.
        QTest::newRow("a pit ration of one feed and a blank line")
            << RecetaEditada{.descripcion = QStringLiteral("R"), .delpro = true, .lineas = {linea(kMaiz, 1, 4), linea(0, 0, 0)}}
            << QString();
        // The same two feeds as in the pit ration above, with delpro left out: the limit applies
        // to pit rations only.
        QTest::newRow("two feeds") << RecetaEditada{.descripcion = QStringLiteral("R"),
                                                    .lineas = {linea(kMaiz, 1, 4), linea(kSoja, 1, 2)}}
                                   << QString();
    }
    void motivoParaNoGuardar()
    {
        QFETCH(RecetaEditada, receta);
        QFETCH(QString, motivo);
        // No value means no objection; value_or turns it into the empty text that the rows use.
        QCOMPARE(rations::motivoParaNoGuardar(receta).value_or(QString()), motivo);
    }

    void agregarYModificar_data() { test::addEngineRows(); }
    // Adds a ration, reads it back from the tables and through the reading functions, then
    // modifies it three times under the same id to follow its versions.
    void agregarYModificar()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = granja(base);
        // The four lines cover what a save must tell apart: a fixed feed, a blank line, a feed
        // without an as-fed weight, and a line with 0 kg of dry matter but 6 kg as fed. The id is
        // left out, so the first save adds.
        RecetaEditada r{.descripcion = QStringLiteral("Engorde"), .calculaKgTc = false, .nominal = 30.5, .delpro = true,
                        .lineas = {linea(kMaiz, 10, 40, true), linea(0, 0, 0), sinKgTc(kSoja), linea(1, 0, 6)}};
        // Keeping the returned id in r is what makes the later saves modify this ration instead of
        // adding others.
        r.id = rations::guardarReceta(c, r, false);
        QVERIFY(r.id > 0);
        // The blank line and the soya without kgTc are not stored, yet they still use up their
        // places: the last line keeps orden 4, not 2. The final figure is no_modif, taken from
        // fijo.
        QCOMPARE(lineasGuardadas(c, r.id), (QStringList{"7 10 40 1 1", "1 0 6 4 0"}));
        const db::Recordset cab =
            c.query(QStringLiteral("SELECT descripcion, fecha, ms, nominal, delpro FROM dietas WHERE id_dieta = ?"), {r.id});
        QCOMPARE(cab[0].toString(), QStringLiteral("Engorde"));
        QCOMPARE(db::comoFecha(cab[1]), QDate::currentDate());
        // The column ms holds calculaKgTc, which is false here; it is not a dry matter figure.
        QCOMPARE(db::comoBool(cab[2]), false);
        QCOMPARE(db::comoNumero(cab[3]), 30.0);  // whole percent, halves to even
        // A true delpro is stored as -1, so the test compares the number. A query that looks for 1
        // would miss it.
        QCOMPARE(db::comoNumero(cab[4]), -1.0);
        QCOMPARE(filas(c, QStringLiteral("H_dietas")), 0);  // adding keeps no version
        const rations::CabeceraReceta leida = rations::leerCabecera(c, r.id);
        QVERIFY(!leida.calculaKgTc);
        QVERIFY(leida.delpro);
        // Reading gives back the two stored lines, without gaps for those that were skipped. The
        // maize therefore stays at index 0, with its name and its fixed mark.
        QCOMPARE(rations::lineasGuardadas(c, r.id).size(), 2);
        QCOMPARE(rations::lineasGuardadas(c, r.id)[0].nombre, QStringLiteral("Maiz"));
        QVERIFY(rations::lineasGuardadas(c, r.id)[0].fijo);

        // Three modifications keep three versions, each the ration as it was before.
        for (const QString& nombre : {QStringLiteral("Engorde 2"), QStringLiteral("Engorde 3"), QStringLiteral("Engorde 4")}) {
            r.descripcion = nombre;
            r.lineas = {linea(kSoja, 2, 4)};
            // A modification must return the id it was given, not a new one.
            QCOMPARE(rations::guardarReceta(c, r, false), r.id);
        }
        // The newest name, Engorde 4, is only in dietas. The versions, oldest first, hold Engorde,
        // Engorde 2 and Engorde 3.
        const db::Recordset h = c.query(QStringLiteral("SELECT Descripcion, Nominal FROM H_dietas ORDER BY Id"));
        QCOMPARE(h.RecordCount(), 3);
        QCOMPARE(h.at(0, 0).toString(), QStringLiteral("Engorde"));
        QCOMPARE(h.at(2, 0).toString(), QStringLiteral("Engorde 3"));
        QCOMPARE(db::comoNumero(h.at(0, 1)), 30.0);
        // The smallest Id is the first version, taken before the first modification, so it must
        // still have the two original lines with the maize at 40 kg as fed, although the ration
        // itself now has only soya.
        const db::Recordset d = c.query(QStringLiteral(
            "SELECT DesAli, Id_Alim, Cantidad, CTC FROM Detalle_H_dieta WHERE ID = (SELECT MIN(Id) FROM H_dietas) ORDER BY orden"));
        QCOMPARE(d.RecordCount(), 2);
        QCOMPARE(d.at(0, 0).toString(), QStringLiteral("Maiz"));
        QCOMPARE(db::comoNumero(d.at(0, 3)), 40.0);
        // The old lines are replaced, not added to, and orden starts again from 1.
        QCOMPARE(lineasGuardadas(c, r.id), QStringList{"8 2 4 1 0"});
    }

    void laVersionGuardaElNombreDeUnAlimentoBorrado_data() { test::addEngineRows(); }
    void laVersionGuardaElNombreDeUnAlimentoBorrado()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = granja(base);
        // Feed 55 is not among the two that granja creates, so this stored line points to a feed
        // that does not exist. The save below replaces the line and must still put a name in the
        // version: Eliminado.
        const qint64 id = test::Granja(c).racion({.descripcion = QStringLiteral("R"), .lineas = {{.alimento = 55, .ctc = 1}}});
        rations::guardarReceta(c, {.id = id, .descripcion = QStringLiteral("R"), .lineas = {linea(kMaiz, 1, 4)}}, false);
        QCOMPARE(c.scalar(QStringLiteral("SELECT DesAli FROM Detalle_H_dieta")).toString(), QStringLiteral("Eliminado"));
    }

    // A failure in the middle of a save leaves nothing of it: not the ration, its lines, its
    // version nor the bunk readings.
    void unFalloNoDejaNada_data()
    {
        // The missing table decides how far the save gets before it fails. The rows with
        // escenarios need the update of readings switched on, which the test does by passing true.
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("tablaQueFalta");
        QTest::addColumn<bool>("modificar");
        for (Engine engine : test::enginesUnderTest()) {
            const QByteArray m = test::engineName(engine).toUtf8();
            QTest::addRow("%s: the history's lines", m.data()) << engine << QStringLiteral("Detalle_H_dieta") << true;
            QTest::addRow("%s: the bunk readings, modifying", m.data()) << engine << QStringLiteral("escenarios") << true;
            QTest::addRow("%s: the bunk readings, adding", m.data()) << engine << QStringLiteral("escenarios") << false;
        }
    }
    void unFalloNoDejaNada()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, tablaQueFalta);
        QFETCH(bool, modificar);
        test::TestDatabase base(engine);
        db::Conexion& c = granja(base);
        const qint64 id = test::Granja(c).racion(
            {.descripcion = QStringLiteral("Antes"), .lineas = {{.alimento = kMaiz, .cantidad = 1, .ctc = 4}}});
        // Dropped only after the farm and the ration exist, so that the failure comes from the
        // save under test and not from its preparation.
        c.execute(QStringLiteral("DROP TABLE ") + tablaQueFalta);

        // Id 0 asks for a new ration, any other id for a change to that one. Both lines differ
        // from the stored state, the maize by its place, so a partial write would show.
        const RecetaEditada r{.id = modificar ? id : 0, .descripcion = QStringLiteral("Despues"),
                              .lineas = {linea(kSoja, 2, 4), linea(kMaiz, 1, 4)}};
        QVERIFY(test::errorRaised([&] { rations::guardarReceta(c, r, true); }));
        // A level of 0 shows that the failed save left no transaction open on the connection, so
        // the checks below read the settled state.
        QCOMPARE(c.transactionLevel(), 0);
        // No WHERE is needed because only one ration may exist; the count that follows confirms
        // it, also for the row that tried to add a second.
        QCOMPARE(c.scalar(QStringLiteral("SELECT descripcion FROM dietas")).toString(), QStringLiteral("Antes"));
        QCOMPARE(filas(c, QStringLiteral("dietas")), 1);
        QCOMPARE(lineasGuardadas(c, id), QStringList{"7 1 4 1 0"});
        QCOMPARE(filas(c, QStringLiteral("detalle_dieta")), 1);
        QCOMPARE(filas(c, QStringLiteral("H_dietas")), 0);
    }

    void modificarUnaRecetaBorrada_data() { test::addEngineRows(); }
    void modificarUnaRecetaBorrada()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = granja(base);
        // granja creates no rations, so id 40 matches nothing. The save has to fail with error
        // 3021 rather than add the ration again under that id or a new one.
        const RecetaEditada r{.id = 40, .descripcion = QStringLiteral("R"), .lineas = {linea(kMaiz, 1, 4)}};
        QCOMPARE(test::errorNumber([&] { rations::guardarReceta(c, r, false); }), 3021);
        QCOMPARE(filas(c, QStringLiteral("dietas")), 0);
        QCOMPARE(filas(c, QStringLiteral("detalle_dieta")), 0);
    }

    // Herd 4 eats, in scenario 1, this ration (12 kg of dry matter) and another (8 kg); herd
    // 9, the last one, this ration alone from a trip named after no ration; herd 5 only the
    // other ration; scenario 2 feeds herd 4 the other ration.
    void lecturasDeComederos_data()
    {
        // With the update on, a reading becomes the mean dry matter of the rations the herd eats
        // in that scenario: herd 4 gets (12 + 8) / 2 = 10 and herd 9 gets 12. Readings of a herd
        // and scenario that do not use the saved ration keep their 1, as do all of them with the
        // update off.
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("actualizar");
        QTest::addColumn<QStringList>("lecturas");  // "herd scenario kgcab"
        for (Engine engine : test::enginesUnderTest()) {
            const QByteArray m = test::engineName(engine).toUtf8();
            QTest::addRow("%s: off", m.data()) << engine << false << QStringList{"4 1 1", "4 2 1", "5 1 1", "9 1 1"};
            QTest::addRow("%s: on", m.data()) << engine << true << QStringList{"4 1 10", "4 2 1", "5 1 1", "9 1 12"};
        }
    }
    void lecturasDeComederos()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, actualizar);
        QFETCH(QStringList, lecturas);
        test::TestDatabase base(engine);
        db::Conexion& c = granja(base);
        test::Granja g(c);
        // Scenarios already present are left alone, so the insert cannot repeat an id.
        for (int e : {1, 2})
            if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM escenarios WHERE id = ?"), {e}).toInt() == 0)
                c.execute(QStringLiteral("INSERT INTO escenarios (id, descripcion) VALUES (?, ?)"), {e, QStringLiteral("E%1").arg(e)});
        // Stored with 1 kg and saved below with 5 + 7 = 12 kg, so the result also tells which
        // lines were used: the old ones would give herd 4 a mean of 4.5 instead of 10.
        const qint64 estaRacion = g.racion({.descripcion = QStringLiteral("Esta"), .lineas = {{.alimento = kMaiz, .cantidad = 1}}});
        const qint64 otra = g.racion({.descripcion = QStringLiteral("Otra"), .lineas = {{.alimento = kSoja, .cantidad = 8}}});
        g.viaje({.racion = estaRacion, .descargas = {{QStringLiteral("4")}}});
        g.viaje({.racion = otra, .descargas = {{QStringLiteral("4")}, {QStringLiteral("5")}}});
        g.viaje({.racion = otra, .descargas = {{QStringLiteral("4")}}, .escenario = 2});
        g.viaje({.racion = estaRacion, .descargas = {{QStringLiteral("9")}}, .descripcion = QStringLiteral("Ninguna")});
        // Each reading starts at 1 kg, a value that none of the expected means equals, so a
        // reading that was touched can be told from one that was not.
        for (const char* lectura : {"4 1", "4 2", "5 1", "9 1"}) {
            const QStringList p = QString::fromLatin1(lectura).split(QLatin1Char(' '));
            c.execute(QStringLiteral("INSERT INTO lectura_comederos (id_cor, escenario, kgcab, porc) VALUES (?, ?, 1, 100)"),
                      {p[0], p[1].toInt()});
        }

        rations::guardarReceta(c, {.id = estaRacion, .descripcion = QStringLiteral("Esta"),
                                   .lineas = {linea(kMaiz, 5, 20), linea(kSoja, 7, 14)}},
                               actualizar);
        const db::Recordset rs =
            c.query(QStringLiteral("SELECT id_cor, escenario, kgcab FROM lectura_comederos ORDER BY id_cor, escenario"));
        QStringList obtenidas;
        for (int i = 0; i < rs.RecordCount(); ++i)
            obtenidas << QStringLiteral("%1 %2 %3").arg(rs.at(i, 0).toString()).arg(rs.at(i, 1).toInt()).arg(db::comoNumero(rs.at(i, 2)));
        QCOMPARE(obtenidas, lecturas);
    }

    void eliminar_data() { test::addEngineRows(); }
    // Deleting returns the reason for a refusal, or no value when the ration is gone. One ration
    // is free, one is given to a herd and one is used by a trip, so each refusal has a single
    // cause.
    void eliminar()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = granja(base);
        test::Granja g(c);
        const qint64 libre = g.racion({.descripcion = QStringLiteral("Libre"), .lineas = {{.alimento = kMaiz, .ctc = 1}}});
        const qint64 deRodeo = g.racion({.descripcion = QStringLiteral("De rodeo"), .lineas = {{.alimento = kMaiz, .ctc = 1}}});
        const qint64 deViaje = g.racion({.descripcion = QStringLiteral("De viaje"), .lineas = {{.alimento = kMaiz, .ctc = 1}}});
        g.rodeo({.id = QStringLiteral("3"), .descripcion = QStringLiteral("Vaquillonas"), .racion = deRodeo});
        g.viaje({.racion = deViaje, .libre = true});

        QCOMPARE(rations::eliminarReceta(c, deRodeo).value_or(QString()),
                 QStringLiteral("No se puede eliminar la receta por que pertenece a la distribución del Rodeo: Vaquillonas"));
        QCOMPARE(rations::eliminarReceta(c, deViaje).value_or(QString()),
                 QStringLiteral("No se puede eliminar la receta por que la usa un viaje planificado"));
        QVERIFY(!rations::eliminarReceta(c, libre));
        // The two refused rations must remain whole, one row and one line each, while the free one
        // has lost both its row and its lines.
        QCOMPARE(filas(c, QStringLiteral("dietas")), 2);
        QCOMPARE(lineasGuardadas(c, libre), QStringList{});
        QCOMPARE(filas(c, QStringLiteral("detalle_dieta")), 2);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRecetas)
#include "tst_recetas.moc"
