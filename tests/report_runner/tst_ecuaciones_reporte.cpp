/*
 * Checks that guardarEcuaciones stores the expressions of one report option and leaves the rest of
 * the report alone. The tests run once per engine, on a new database holding one complete stored
 * report. The definition read before the save is edited by hand into the expected one and compared
 * whole with what leerReporte gives afterwards, so an unwanted change in another field shows too;
 * refusals are compared by their message.
 */
#include <QTest>

#include "platform/base/AppError.h"
#include "report_designer/AlmacenReportes.h"
#include "report_designer/Definiciones.h"
#include "report_runner/EcuacionesReporte.h"
#include "support/TestDatabase.h"

using namespace forrax;
using namespace forrax::report_runner;
using forrax::db::Engine;
using forrax::report_designer::DefinicionReporte;
using forrax::report_designer::FilaTotaliza;

class TestEcuacionesReporte : public QObject {
    Q_OBJECT
private slots:
    void engines_data()
    {
        QTest::addColumn<Engine>("engine");
        for (Engine engine : test::enginesUnderTest())
            QTest::newRow(qPrintable(test::engineName(engine))) << engine;
    }

    // The designer stores totals rows for value columns only: an expression on a category
    // column gets its row, one on a value column goes into the row of its name, and the
    // rest of the report stays as it was.
    void validarStoresEveryChangedExpression_data() { engines_data(); }
    void validarStoresEveryChangedExpression()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const DefinicionReporte antes = test::reporteCompletoGuardado(c);
        guardarEcuaciones(c, antes.id, 0,
                          {{0, QStringLiteral("Rodeo"), QStringLiteral("(1)*2")}, {1, QStringLiteral("Kilos'"), QStringLiteral("(1)/2")}});
        DefinicionReporte esperado = antes;
        esperado.opciones[0].totaliza = {{0, QStringLiteral("Rodeo"), QStringLiteral("(1)*2")},
                                         {1, QStringLiteral("Kilos'"), QStringLiteral("(1)/2")}};
        QCOMPARE(report_designer::leerReporte(c, antes.id), std::optional<DefinicionReporte>(esperado));

        guardarEcuaciones(c, antes.id, 2, {{0, QStringLiteral("Uno^"), QStringLiteral("Round((0), 1)")}});
        // The expected definition still carries what the first save put in option 0, so this
        // compare also shows that saving option 2 leaves another option's rows alone.
        esperado.opciones[2].totaliza = {{0, QStringLiteral("Uno^"), QStringLiteral("Round((0), 1)")}};
        QCOMPARE(report_designer::leerReporte(c, antes.id), std::optional<DefinicionReporte>(esperado));
    }

    // A save that cannot be made stores nothing and says why.
    void aRefusedSaveStoresNothing_data() { engines_data(); }
    void aRefusedSaveStoresNothing()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const DefinicionReporte antes = test::reporteCompletoGuardado(c);
        // Four characters and 300 digits make 304, past the 255 that the refusal names.
        const CambioEcuacion largo{0, QStringLiteral("Rodeo"), QStringLiteral("(1)+") + QString(300, QLatin1Char('1'))};
        const CambioEcuacion bueno{1, QStringLiteral("Kilos'"), QStringLiteral("(1)/2")};
        // The good change goes first in the list: a save that wrote row by row and stopped at the
        // long one would leave it behind, and the next compare would fail.
        QVERIFY(test::errorDe([&] { guardarEcuaciones(c, antes.id, 0, {bueno, largo}); }).contains(QStringLiteral("255")));
        QCOMPARE(report_designer::leerReporte(c, antes.id), std::optional<DefinicionReporte>(antes));

        // The call counts options from 0 and the message from 1, so index 3 is told as option 4.
        QCOMPARE(test::errorDe([&] { guardarEcuaciones(c, antes.id, 3, {bueno}); }), QStringLiteral("Un reporte no tiene la opción 4."));

        report_designer::eliminarReporte(c, antes.id);
        QCOMPARE(test::errorDe([&] { guardarEcuaciones(c, antes.id, 0, {bueno}); }),
                 QStringLiteral("El reporte ya no existe: otro puesto lo eliminó, y sus cálculos no se guardaron."));
        // The refused save must not leave rows behind for a report that is gone.
        QCOMPARE(test::filasDelReporte(c, antes.id), 0);
    }
};

QTEST_GUILESS_MAIN(TestEcuacionesReporte)
#include "tst_ecuaciones_reporte.moc"
