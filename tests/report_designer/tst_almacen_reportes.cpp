/*
 * Checks the report store against a real database on each engine under test: what is saved reads
 * back equal, lists come in the stated order, and deletes and failed saves leave no stray rows.
 * The database tests open a TestDatabase, take the connection from conEsquema(), save definitions
 * with guardarComoNuevo(), act, and then look both through the store's own readers and through
 * direct SQL counts. A test gets its rows from the slot of the same name ending in _data, which Qt
 * Test runs first. The counts compared rely on each test starting with empty report tables.
 */
#include <QTest>

#include "platform/base/AppError.h"
#include "report_designer/AlmacenReportes.h"
#include "report_designer/Definiciones.h"
#include "support/TestDatabase.h"

using namespace forrax;
using namespace forrax::report_designer;
using forrax::db::Engine;

namespace {

// Builds a minimal report: option 0 with a short SQL and no name, filters, chart, grouping or
// totals. The parent's id goes in hijo; left empty, it makes the report a top-level one.
DefinicionReporte simple(const QString& nombre, std::optional<qint64> padre = std::nullopt)
{
    DefinicionReporte d;
    d.nombre = nombre;
    d.icono = 1;
    d.hijo = padre;
    d.opciones[0].guardada = true;
    d.opciones[0].sql = QStringLiteral("SELECT 1");
    return d;
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the members.
QStringList nombres(const std::vector<EntradaReporte>& lista)
{
    QStringList n;
    for (const EntradaReporte& e : lista)
        n << e.nombre;
    return n;
}

}  // namespace

// Has no fields and no init or cleanup slots: each test that needs a database opens its own, so a
// test can be run alone by name.
class TestAlmacenReportes : public QObject {
    Q_OBJECT
private slots:
    void valueColumnsAreMarkedByTheirAlias_data()
    {
        QTest::addColumn<QString>("columna");
        QTest::addColumn<bool>("deValor");
        QTest::newRow("summed") << "Kilos'" << true;
        QTest::newRow("averaged") << "Promedio^" << true;
        QTest::newRow("tilde") << "Valor~" << true;
        // The mark counts wherever it stands: K'g has it in the middle, so looking at the last
        // character alone would fail here.
        QTest::newRow("mark inside") << "K'g" << true;
        QTest::newRow("category") << "Rodeo" << false;
        QTest::newRow("empty") << "" << false;
    }
    void valueColumnsAreMarkedByTheirAlias()
    {
        QFETCH(QString, columna);
        QFETCH(bool, deValor);
        QCOMPARE(esColumnaDeValor(columna), deValor);
    }

    // What is stored reads back whole, whichever parts of a definition it uses.
    void aDefinitionReadsBackAsStored_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<DefinicionReporte>("definicion");
        DefinicionReporte soloGrafico;  // chart rows for an option without its row of texts
        soloGrafico.nombre = QStringLiteral("Solo gráfico");
        // Option 1 keeps guardada false while it holds a chart row. It must come back that way:
        // the reader may neither drop the row nor mark the option as stored because a chart exists
        // for it.
        soloGrafico.opciones[1].grafico = {{QStringLiteral("Torta"), QStringLiteral("X"), QStringLiteral("Rodeo")}};
        DefinicionReporte vacio;
        vacio.nombre = QStringLiteral("Vacío");
        for (Engine engine : test::enginesUnderTest()) {
            const QString e = test::engineName(engine);
            QTest::newRow(qPrintable(e + " every part")) << engine << test::reporteCompleto();
            QTest::newRow(qPrintable(e + " chart only")) << engine << soloGrafico;
            QTest::newRow(qPrintable(e + " no option")) << engine << vacio;
        }
    }
    void aDefinitionReadsBackAsStored()
    {
        QFETCH(Engine, engine);
        QFETCH(DefinicionReporte, definicion);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const qint64 id = guardarComoNuevo(c, definicion);
        QVERIFY(id > 0);
        // A report without a parent is stored with NULL in Hijo, not with 0.
        QCOMPARE(c.scalar(QStringLiteral("SELECT Hijo FROM reportes WHERE Id = ?"), {id}).isNull(), true);
        // The definition was built without an id, so the new one is put in before the two are
        // compared whole.
        definicion.id = id;
        const std::optional<DefinicionReporte> leido = leerReporte(c, id);
        QVERIFY(leido.has_value());
        QVERIFY(*leido == definicion);
        QCOMPARE(buscarReportePorNombre(c, definicion.nombre), std::optional<qint64>(id));
        // Just one report is stored, so id + 1000 belongs to none; the reader answers with an
        // empty optional.
        QVERIFY(!leerReporte(c, id + 1000).has_value());
    }

    // The designer lists the top-level reports by name and the ribbon by id; the
    // sub-reports come by name; a report below a sub-report is not listed.
    void theTreeHasTwoLevels_data() { test::addEngineRows(); }
    void theTreeHasTwoLevels()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        // Zeta is stored before alfa, so the two orders give opposite lists. The mixed case
        // matters as well: by character code Z (90) comes before a (97), so a plain binary sort by
        // name would put Zeta first.
        const qint64 zeta = guardarComoNuevo(c, simple(QStringLiteral("Zeta")));
        const qint64 alfa = guardarComoNuevo(c, simple(QStringLiteral("alfa")));
        const qint64 sub = guardarComoNuevo(c, simple(QStringLiteral("Sub B"), zeta));
        // Goes past the store with direct SQL, since guardarComoNuevo() refuses a report under a
        // sub-report.
        test::nietoDeVersionAnterior(c, sub);
        guardarComoNuevo(c, simple(QStringLiteral("sub a"), zeta));

        const auto porNombre = arbolReportes(c, OrdenReportes::PorNombre);
        // Five reports are stored, but "Sub B" and "sub a" hang from Zeta and Nieto from "Sub B",
        // so two remain at the top.
        QCOMPARE(porNombre.size(), size_t(2));
        QCOMPARE(porNombre[0].reporte.nombre, QStringLiteral("alfa"));
        QCOMPARE(porNombre[1].reporte.id, zeta);
        QCOMPARE(nombres(porNombre[1].subreportes), (QStringList{QStringLiteral("sub a"), QStringLiteral("Sub B")}));
        QCOMPARE(porNombre[1].subreportes[1].hijo, std::optional<qint64>(zeta));
        const auto porId = arbolReportes(c, OrdenReportes::PorId);
        QCOMPARE(porId[0].reporte.id, zeta);
        QCOMPARE(porId[1].reporte.id, alfa);
        // Asked directly for the children of "Sub B", subreportes() does give Nieto, so the level
        // the tree leaves out can still be reached.
        QCOMPARE(nombres(subreportes(c, sub)), QStringList{QStringLiteral("Nieto")});
    }

    void twoReportsMayShareAName_data() { test::addEngineRows(); }
    void twoReportsMayShareAName()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const QString nombre = QStringLiteral("Kilos d'hoy");
        QVERIFY(!nombreUsado(c, nombre));
        const qint64 primero = guardarComoNuevo(c, simple(nombre));
        const qint64 segundo = guardarComoNuevo(c, simple(nombre));
        QVERIFY(segundo != primero);
        // With two reports of the same name the lookup gives the one stored first.
        QCOMPARE(buscarReportePorNombre(c, nombre), std::optional<qint64>(primero));
        QVERIFY(nombreUsado(c, nombre));
        // The third argument leaves one report out of the search. Without primero the name is
        // still taken, by segundo; leaving out the single report called Otro makes its name free,
        // so a report does not clash with itself.
        QVERIFY(nombreUsado(c, nombre, primero));
        guardarComoNuevo(c, simple(QStringLiteral("Otro")));
        QVERIFY(!nombreUsado(c, QStringLiteral("Otro"), buscarReportePorNombre(c, QStringLiteral("Otro"))));
        // The lookup is exact: this text differs in the case of its first letter and in a blank at
        // the end, which a database collation may treat as equal.
        QVERIFY(!buscarReportePorNombre(c, QStringLiteral("kilos d'hoy ")).has_value());
    }

    // After a change the detail tables hold exactly what was saved: an option that lost its
    // grouping loses its rows. The parent stays.
    void aChangeReplacesEveryDetail_data() { test::addEngineRows(); }
    void aChangeReplacesEveryDetail()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const qint64 padre = guardarComoNuevo(c, simple(QStringLiteral("Padre")));
        DefinicionReporte d = test::reporteCompleto();
        d.hijo = padre;
        d.id = guardarComoNuevo(c, d);
        d.nombre = QStringLiteral("Renombrado");
        d.icono = 3;
        d.hijo = std::nullopt;  // not written by a change
        // These edits change the details in several ways: rows removed from an option that stays,
        // a filter slot emptied, a whole option dropped, and an option added where none was.
        d.opciones[0].agrupa.clear();
        d.opciones[0].filtros[2] = {};
        d.opciones[2] = {};
        d.opciones[1].guardada = true;
        d.opciones[1].sql = QStringLiteral("SELECT 2");
        actualizarReporte(c, d);
        // Puts the parent back in the expected value, since the stored Hijo is to stay as it was.
        d.hijo = padre;
        QVERIFY(*leerReporte(c, d.id) == d);
        // Padre has no grouping, so a count over the whole table is zero only if the rows of d are
        // gone.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM detalle_reporte_agrupa")).toInt(), 0);
        // Options 0 and 1 are stored now and option 2 is not: two rows, as before the change, but
        // for a different pair of options.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM detalle_reporte WHERE id = ?"), {d.id}).toInt(), 2);
    }

    // Another workstation deleted the report while it was being edited: the save says so and
    // leaves no rows behind.
    void aChangeToADeletedReportStoresNothing_data() { test::addEngineRows(); }
    void aChangeToADeletedReportStoresNothing()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const DefinicionReporte d = test::reporteCompletoGuardado(c);
        eliminarReporte(c, d.id);
        // An UPDATE that matches no row is no error to the database, so the absent report has to
        // be noticed by the store itself; going on to the details would insert rows that belong to
        // no report.
        QVERIFY_THROWS_EXCEPTION(AppError, actualizarReporte(c, d));
        QCOMPARE(test::filasDelReporte(c, d.id), 0);
    }

    // Deleting a report leaves no row of it, of its sub-reports or of theirs in any of the
    // five tables; other reports stay whole.
    void deletingTakesTheWholeBranch_data() { test::addEngineRows(); }
    void deletingTakesTheWholeBranch()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        // Saves a parent and two children in one call; the children are given without hijo and end
        // up under the new id. All three use every detail table, so each has rows to delete.
        const qint64 raiz = guardarComoNuevo(c, test::reporteCompleto(), {test::reporteCompleto(QStringLiteral("A")), test::reporteCompleto(QStringLiteral("B"))});
        const std::vector<EntradaReporte> subs = subreportes(c, raiz);
        QCOMPARE(subs.size(), size_t(2));
        // Adds a third level with its own row of options, so a delete that stopped at the direct
        // children would leave rows behind.
        const qint64 idNieto = test::nietoDeVersionAnterior(c, subs[0].id);
        const qint64 otro = guardarComoNuevo(c, test::reporteCompleto(QStringLiteral("Otro")));
        const int filasOtro = test::filasDelReporte(c, otro);
        // Gives the comparison at the end its weight: the full report has its own row plus two
        // options and two entries each of chart, grouping and totals.
        QVERIFY(filasOtro > 5);

        eliminarReporte(c, raiz);
        for (const qint64 id : {raiz, subs[0].id, subs[1].id, idNieto})
            QCOMPARE(test::filasDelReporte(c, id), 0);
        QCOMPARE(test::filasDelReporte(c, otro), filasOtro);
        QCOMPARE(test::reportesGuardados(c), 1);
    }

    // A failure met halfway through a save keeps none of it: not the report's row, not its
    // first details, not its sub-reports.
    void aSaveThatFailsHalfwayStoresNothing_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("tabla");
        // One row for each pair of engine and detail table, so the save breaks at different
        // points. The full report has entries for all four tables, so the failing insert is
        // reached in each case.
        for (Engine engine : test::enginesUnderTest())
            for (const char* tabla : {"detalle_reporte", "detalle_reporte_agrupa", "detalle_reporte_grafico", "detalle_reporte_totaliza"})
                QTest::newRow(qPrintable(test::engineName(engine) + QLatin1Char(' ') + QLatin1String(tabla))) << engine << QString::fromLatin1(tabla);
    }
    void aSaveThatFailsHalfwayStoresNothing()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, tabla);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const DefinicionReporte d = test::reporteCompletoGuardado(c);
        // Set up after d is stored, as that first save inserts into the same table.
        test::fallarAlInsertar(c, tabla);
        QVERIFY_THROWS_EXCEPTION(AppError, guardarComoNuevo(c, test::reporteCompleto(QStringLiteral("Nuevo")), {simple(QStringLiteral("Sub"))}));
        QCOMPARE(test::reportesGuardados(c), 1);
        DefinicionReporte cambiado = d;
        cambiado.nombre = QStringLiteral("Cambiado");
        QVERIFY_THROWS_EXCEPTION(AppError, actualizarReporte(c, cambiado));
        // A change replaces the details, so when it fails the old ones must still be there; d has
        // to read back whole, under its former name.
        QVERIFY(*leerReporte(c, d.id) == d);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM detalle_reporte")).toInt(), 2);
    }

    // A short text longer than its column is refused alike on both engines (the server
    // would refuse it, the local file keep it), naming what is too long; nothing is written.
    void aTextTooLongIsRefusedByName_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("que");
        // The order is that of the pointers in the test below, which caso indexes, so a new case
        // needs an entry in both. Messages count from 1 and the arrays from 0: filtros[2] of
        // opciones[0] is filter 3 of option 1.
        const QStringList casos{"su nombre", "el nombre de la opción 1", "el tipo del filtro 3 de la opción 1",
                                "una fila del gráfico de la opción 1", "una fila de la agrupación de la opción 1",
                                "una fila de los totales de la opción 3"};
        for (Engine engine : test::enginesUnderTest())
            for (int i = 0; i < casos.size(); ++i)
                QTest::newRow(qPrintable(test::engineName(engine) + QLatin1Char(' ') + casos[i])) << engine << i << casos[i];
    }
    void aTextTooLongIsRefusedByName()
    {
        QFETCH(Engine, engine);
        QFETCH(int, caso);
        QFETCH(QString, que);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const DefinicionReporte d = test::reporteCompletoGuardado(c);
        const QString largo(256, QLatin1Char('x'));
        DefinicionReporte cambiado = d;
        QString* textos[] = {&cambiado.nombre, &cambiado.opciones[0].nombre, &cambiado.opciones[0].filtros[2].tipo,
                             &cambiado.opciones[0].grafico[1].campo, &cambiado.opciones[0].agrupa[0].operacion,
                             &cambiado.opciones[2].totaliza[0].operacion};
        *textos[caso] = largo;
        for (const QString& error : {test::errorDe([&] { guardarComoNuevo(c, cambiado); }),
                                     test::errorDe([&] { actualizarReporte(c, cambiado); })})
            QVERIFY2(error.contains(que + QStringLiteral(" tiene más de 255 caracteres")), qPrintable(error));
        QCOMPARE(test::reportesGuardados(c), 1);
        QVERIFY(*leerReporte(c, d.id) == d);
        // Starts again from the stored definition, to drop the text that was too long, and then
        // tries what is allowed: a name of exactly 255 characters and an SQL text of 512.
        cambiado = d;
        cambiado.opciones[0].sql = largo + largo;  // the SQL texts have no such bound
        cambiado.nombre = QString(255, QLatin1Char('n'));
        actualizarReporte(c, cambiado);
        QVERIFY(*leerReporte(c, d.id) == cambiado);
    }

    // A report under a parent that is no longer stored, or under a sub-report, would be
    // listed nowhere; a sub-report given with its parent goes one level down only.
    void onlyATopLevelReportTakesSubReports_data() { test::addEngineRows(); }
    void onlyATopLevelReportTakesSubReports()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        // Saving and deleting gives an id that was once valid. The orphan is tried before Padre is
        // stored, so no other report can have taken over that id.
        const qint64 borrado = guardarComoNuevo(c, simple(QStringLiteral("Borrado")));
        eliminarReporte(c, borrado);
        QCOMPARE(test::errorDe([&] { guardarComoNuevo(c, simple(QStringLiteral("Huérfano"), borrado)); }),
                 QStringLiteral("El reporte bajo el que se guardaría \"Huérfano\" ya no existe."));
        const qint64 padre = guardarComoNuevo(c, simple(QStringLiteral("Padre")));
        const qint64 sub = guardarComoNuevo(c, simple(QStringLiteral("Sub"), padre));
        QCOMPARE(test::errorDe([&] { guardarComoNuevo(c, simple(QStringLiteral("Nieto"), sub)); }),
                 QStringLiteral("\"Nieto\" no se guardó: \"Sub\" es un sub-reporte, y un sub-reporte no tiene sub-reportes."));
        // Otro would already be at the third level and its own child at the fourth; the call must
        // store neither.
        QVERIFY_THROWS_EXCEPTION(AppError, guardarComoNuevo(c, simple(QStringLiteral("Otro"), sub), {simple(QStringLiteral("Nieto"))}));
        QCOMPARE(test::reportesGuardados(c), 2);
    }
};

// Runs the class under a QCoreApplication, so no display is needed. The .moc file is included
// because the class with Q_OBJECT is defined in this .cpp file and its meta-object code needs that
// definition in view.
QTEST_GUILESS_MAIN(TestAlmacenReportes)
#include "tst_almacen_reportes.moc"
