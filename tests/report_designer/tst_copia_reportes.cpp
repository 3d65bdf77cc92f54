/*
 * Checks pegarReporte, which copies a stored report under a parent or to the top level, against
 * real databases. The data functions give rows for the engines under test, and each row starts
 * with a fresh test schema. A test stores sample reports, pastes, then reads back whole
 * definitions and row counts. Comparing the source as well as the copy shows that a paste leaves
 * its origin alone, and the counts show that a refused paste stores nothing.
 */
#include <QTest>

#include "platform/base/AppError.h"
#include "report_designer/AlmacenReportes.h"
#include "report_designer/CopiaReportes.h"
#include "report_designer/Definiciones.h"
#include "support/TestDatabase.h"

using namespace forrax;
using namespace forrax::report_designer;
using forrax::db::Engine;

namespace {

// Where the copy goes: Raiz becomes an empty parent, OtroReporte the id of the unrelated report,
// and ElMismo the source's own id.
enum class Destino { Raiz, OtroReporte, ElMismo };

}  // namespace

// QTest data columns and QFETCH need the type registered, and the macro must stand outside any
// namespace.
Q_DECLARE_METATYPE(Destino)

class TestCopiaReportes : public QObject {
    Q_OBJECT
private slots:
    // A copy carries every detail of its source, under a new id and the chosen parent;
    // neither the source's parent nor its sub-reports go with it, and nothing goes under a
    // sub-report. Ids beyond 16 bits are copied like any other.
    void aCopyCarriesEveryDetail_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("desdeSubreporte");
        QTest::addColumn<Destino>("destino");
        for (Engine engine : test::enginesUnderTest()) {
            const QString e = test::engineName(engine);
            QTest::newRow(qPrintable(e + " as a new report")) << engine << false << Destino::Raiz;
            QTest::newRow(qPrintable(e + " under another report")) << engine << false << Destino::OtroReporte;
            QTest::newRow(qPrintable(e + " under itself")) << engine << false << Destino::ElMismo;
            QTest::newRow(qPrintable(e + " sub-report as a new report")) << engine << true << Destino::Raiz;
            QTest::newRow(qPrintable(e + " sub-report under another report")) << engine << true << Destino::OtroReporte;
        }
    }
    void aCopyCarriesEveryDetail()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, desdeSubreporte);
        QFETCH(Destino, destino);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        // The row pushes the next generated ids past 40000, beyond the signed 16-bit limit of
        // 32767; the check on fuente.id below confirms it.
        c.execute(QStringLiteral("INSERT INTO reportes (Id, Nombre, Icono) VALUES (40000, 'Alto', '1')"));
        const qint64 otro = guardarComoNuevo(c, test::reporteCompleto(QStringLiteral("Otro")));
        DefinicionReporte principal = test::reporteCompleto();
        DefinicionReporte sub = test::reporteCompleto(QStringLiteral("Sub"));
        principal.id = guardarComoNuevo(c, principal, {sub});
        // The sub-report gets its id while its parent is stored, so it is read back. With its
        // parent set too, sub equals the stored row and can serve as the expected value.
        sub.id = subreportes(c, principal.id).front().id;
        sub.hijo = principal.id;
        const DefinicionReporte& fuente = desdeSubreporte ? sub : principal;
        QVERIFY(fuente.id > 40000);
        const std::optional<qint64> padre = destino == Destino::Raiz          ? std::nullopt
                                            : destino == Destino::OtroReporte ? std::optional<qint64>(otro)
                                                                              : std::optional<qint64>(fuente.id);

        const std::optional<qint64> copia = pegarReporte(c, fuente.id, padre);
        QVERIFY(copia.has_value());
        QVERIFY(*copia != fuente.id);
        // Only the id and the parent may differ from the source, so these two are replaced and
        // everything else is compared as it stands.
        DefinicionReporte esperado = fuente;
        esperado.id = *copia;
        esperado.hijo = padre;
        QVERIFY(*leerReporte(c, *copia) == esperado);
        QVERIFY(subreportes(c, *copia).empty());
        QVERIFY(*leerReporte(c, fuente.id) == fuente);
        // Five reports: Alto, Otro, the main report, its sub-report and the copy.
        QCOMPARE(test::reportesGuardados(c), 5);
        // A sub-report cannot be a parent: the paste throws, and the count stays at five.
        QVERIFY_THROWS_EXCEPTION(AppError, pegarReporte(c, fuente.id, sub.id));
        QCOMPARE(test::reportesGuardados(c), 5);
    }

    // Two pastes give two reports of the same name that change apart.
    void twoPastesGiveTwoCopies_data() { test::addEngineRows(); }
    void twoPastesGiveTwoCopies()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const qint64 fuente = guardarComoNuevo(c, test::reporteCompleto());
        const qint64 primera = *pegarReporte(c, fuente, std::nullopt);
        const qint64 segunda = *pegarReporte(c, fuente, std::nullopt);
        QVERIFY(primera != segunda);
        // If the copies shared rows, deleting the first would take some from the second or from
        // the source.
        eliminarReporte(c, primera);
        QCOMPARE(test::filasDelReporte(c, segunda), test::filasDelReporte(c, fuente));
    }

    // A report deleted between "Copiar" and "Pegar" gives no copy; a paste that fails
    // halfway leaves no row of the copy.
    void aPasteThatCannotFinishStoresNothing_data() { test::addEngineRows(); }
    void aPasteThatCannotFinishStoresNothing()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const qint64 borrado = guardarComoNuevo(c, test::reporteCompleto());
        eliminarReporte(c, borrado);
        QVERIFY(!pegarReporte(c, borrado, std::nullopt).has_value());
        QCOMPARE(test::reportesGuardados(c), 0);

        const qint64 fuente = guardarComoNuevo(c, test::reporteCompleto());
        // Inserts into the totals table now fail, so the paste breaks after it has begun.
        test::fallarAlInsertar(c, QStringLiteral("detalle_reporte_totaliza"));
        QVERIFY_THROWS_EXCEPTION(AppError, pegarReporte(c, fuente, fuente));
        QCOMPARE(test::reportesGuardados(c), 1);
        // The two option rows left are the source's own.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM detalle_reporte")).toInt(), 2);
    }
};

QTEST_GUILESS_MAIN(TestCopiaReportes)
#include "tst_copia_reportes.moc"
