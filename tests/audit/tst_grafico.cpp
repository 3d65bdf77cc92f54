/*
 * Checks how audit totals become a three-series comparison chart, first as plain data and then as
 * drawn in a window. Totals per day or per group go through graficoPorDia or graficoPorGrupo into
 * a DatosGrafico, which Dibujar_Grafico hands to the Qt chart. Groups and recorded trips reach the
 * per-day form through totalesPorDia. The window tests wait for exposure and layout before they
 * map chart values to pixels. The double-click test also installs the form's shared abrirDia hook
 * and clears it again.
 */
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "audit/FrmGrafico.h"
#include "audit/GraficoAuditoria.h"
#include "core/Formato.h"
#include "support/Granja.h"
#include "support/Raton.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

using namespace forrax;
using namespace forrax::audit;
using db::Engine;

namespace {

// A Monday, so a range of kLunes to kLunes plus 6 days is one whole week, and adding n days gives
// the point at index n.
const QDate kLunes(2026, 3, 9);

// Writes an absent value as "-", so a comparison can tell a gap in the line from a real 0.
QStringList valores(const SerieGrafico& s)
{
    QStringList t;
    for (const std::optional<double>& v : s.valores)
        t << (v ? QString::number(*v) : QStringLiteral("-"));
    return t;
}

}  // namespace

class TestGrafico : public QObject {
    Q_OBJECT
private slots:
    // Expected texts such as "1.234" rely on the dot as thousands separator, so the locale is
    // fixed before any test runs.
    void initTestCase() { core::fijarLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    void titulo_data()
    {
        QTest::addColumn<QStringList>("filtros");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("ninguno") << QStringList{"Todos...", "", "Todos..."} << QStringLiteral("Comparativo");
        QTest::newRow("alimento y receta") << QStringList{"Todos...", "Maiz", "Recria"}
                                           << QStringLiteral("Comparativo por:  - Maiz - Recria");
    }
    void titulo()
    {
        QFETCH(QStringList, filtros);
        QFETCH(QString, titulo);
        QCOMPARE(tituloGrafico(filtros), titulo);
    }

    // A week with figures on its second and fifth days: 0 on the days between, none
    // after the last; each day in whole kilograms; figures outside the week left out.
    void porDia()
    {
        // The fractions are chosen to round both ways: 1000.4 becomes 1000 and 900.6 becomes 901.
        // The third total lies 20 days after Monday, outside the week, and must not add a point.
        const QVector<TotalDia> totales = {{kLunes.addDays(1), 1000.4, 900.6, 880},
                                           {kLunes.addDays(4), 500, 510, 505},
                                           {kLunes.addDays(20), 1, 1, 1}};
        const DatosGrafico g = graficoPorDia(kLunes, kLunes.addDays(6), Vista::Viajes, totales, {});
        QCOMPARE(g.dias.size(), 7);
        QCOMPARE(g.titulo, QStringLiteral("Comparativo"));
        QCOMPARE(g.tituloEjeX, QStringLiteral("Fecha"));
        QCOMPARE(g.series.size(), 3);
        QCOMPARE(g.series[0].nombre, QStringLiteral("Kg Prescriptos"));
        QCOMPARE(g.series[0].colorRgb, 0x0000FFu);
        // Monday comes before the first figure and still gets 0, as do the two days between the
        // figures. After Friday's 500 the line ends, so Saturday and Sunday hold no value at all.
        QCOMPARE(valores(g.series[0]), (QStringList{"0", "1000", "0", "0", "500", "-", "-"}));
        QCOMPARE(valores(g.series[1]), (QStringList{"0", "901", "0", "0", "510", "-", "-"}));
        QCOMPARE(g.series[1].nombre, QStringLiteral("Kg Carga"));
        QCOMPARE(g.series[2].nombre, QStringLiteral("Kg Descarga"));

        // With no totals there is no last figure, so even the single day of the range holds no
        // value rather than 0.
        const DatosGrafico cargas = graficoPorDia(kLunes, kLunes, Vista::Cargas, {}, {});
        QCOMPARE(cargas.series[1].nombre, QStringLiteral("Kg Sugeridos"));
        QCOMPARE(cargas.series[2].nombre, QStringLiteral("Kg Reales"));
        QCOMPARE(valores(cargas.series[2]), QStringList{"-"});
        QCOMPARE(g.etiquetas.first(), QStringLiteral("09/03/2026"));
        QCOMPARE(textoPunto(QStringLiteral("Kg Carga"), g.etiquetas.first(), 1234.4),
                 QStringLiteral("[Kg Carga] Día 09/03/2026: 1.234"));
    }

    // Grouped by another column, a point per group in the grid's order, labelled with
    // the group's value; grouped by day, groups of one day under different outer
    // groups add up.
    void porGrupo()
    {
        // "Maiz" appears on two days and Tuesday appears under two groups, so the same input
        // serves both the per-group chart and the adding up by day.
        const QVector<TotalGrupo> grupos = {{QStringLiteral("Maiz"), kLunes, 1000.4, 900.6, 880},
                                            {QStringLiteral("Soja"), kLunes.addDays(1), 10, 20, 30},
                                            {QStringLiteral("Maiz"), kLunes.addDays(1), 5, 5, 5}};
        const DatosGrafico g =
            graficoPorGrupo(Vista::Cargas, QStringLiteral("Alimento"), grupos, {QStringLiteral("Recria")});
        QCOMPARE(g.titulo, QStringLiteral("Comparativo por:  - Recria"));
        QCOMPARE(g.tituloEjeX, QStringLiteral("Alimento"));
        QCOMPARE(g.etiquetas, (QStringList{"Maiz", "Soja", "Maiz"}));
        // Without days a point has nothing to open, which is what the double-click test relies on
        // for its error box.
        QVERIFY(g.dias.isEmpty());
        QCOMPARE(g.series[1].nombre, QStringLiteral("Kg Sugeridos"));
        QCOMPARE(valores(g.series[0]), (QStringList{"1000", "10", "5"}));
        QCOMPARE(valores(g.series[2]), (QStringList{"880", "30", "5"}));

        // Tuesday collects the Soja and the second Maiz group: 10 + 5 = 15 prescribed and 30 + 5 =
        // 35 for the third total. Monday keeps its single group.
        const QVector<TotalDia> dias = totalesPorDia(grupos);
        QCOMPARE(dias.size(), 2);
        QCOMPARE(dias[1].dia, kLunes.addDays(1));
        QCOMPARE(dias[1].prescriptos, 15.0);
        QCOMPARE(dias[1].tercero, 35.0);
    }

    // Groups whose labels repeat (the same ration under two days) keep a point each, in
    // place, under labels that read the same.
    void etiquetasRepetidas()
    {
        // A QBarCategoryAxis needs unique categories and would drop repeats, so each of the four
        // labels must come back as its own entry.
        QCOMPARE(etiquetasDelEje({"Maiz", "Soja", "Maiz", "Maiz"}).size(), 4);
        FrmGrafico w;
        w.resize(900, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Dibujar_Grafico(graficoPorGrupo(Vista::Cargas, QStringLiteral("Receta"),
                                          {{QStringLiteral("Recria"), {}, 100, 200, 300},
                                           {QStringLiteral("Engorde"), {}, 400, 500, 600},
                                           {QStringLiteral("Recria"), {}, 700, 800, 900}},
                                          {}));
        QChart* chart = w.Chart->chart();
        auto* eje = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
        QVERIFY(eje);
        QStringList leidas;
        // Zero-width spaces are stripped before comparing: they may make repeated labels distinct
        // for the axis while the reader sees the same word. The loop variable is a copy because
        // remove() edits the string in place.
        for (QString c : eje->categories())
            leidas << c.remove(QChar(0x200B));
        QCOMPARE(leidas, (QStringList{"Recria", "Engorde", "Recria"}));
        auto* reales = qobject_cast<QLineSeries*>(chart->series().at(2));
        QCOMPARE(reales->count(), 3);
        // the third point stands inside the plot, right of the second
        QTest::qWait(50);
        // Had the second "Recria" been dropped from the axis, only two slots would exist and the
        // point at index 2 would fall outside the plot.
        const QPointF segundo = chart->mapToPosition(reales->at(1), reales);
        const QPointF tercero = chart->mapToPosition(reales->at(2), reales);
        QVERIFY(tercero.x() > segundo.x());
        // The plot area is widened by one pixel on each side so that a point on its very edge
        // still counts as inside.
        QVERIFY(chart->plotArea().adjusted(-1, -1, 1, 1).contains(tercero));
    }

    // The recorded trips of a period add up by day, on either engine.
    void totalesDeLosViajes_data() { test::addEngineRows(); }
    void totalesDeLosViajes()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        test::Granja g(base.conEsquema());
        const qint64 maiz = g.alimento({.descripcion = QStringLiteral("Maiz")});
        const qint64 recria = g.racion({.descripcion = QStringLiteral("Recria"), .lineas = {{maiz, 5}}});
        g.rodeo({.id = QStringLiteral("4"), .descripcion = QStringLiteral("Lote 4")});
        // A load reads feed, real kilograms, suggested kilograms; an unload reads herd, real
        // kilograms, heads.
        g.lecturaViaje({.racion = recria, .fecha = kLunes, .cargas = {{maiz, 900, 1000}}, .descargas = {{4, 880, 10}}});
        g.lecturaViaje({.racion = recria, .fecha = kLunes, .cargas = {{maiz, 100, 100}}, .descargas = {{4, 100, 10}}});
        g.lecturaViaje({.racion = recria, .fecha = kLunes.addDays(2), .cargas = {{maiz, 50, 60}}});
        const FiltroAuditoria filtro{.desde = kLunes, .hasta = kLunes.addDays(6)};
        // For trips the second total is what was loaded, 900 + 100 = 1000, and the third what was
        // unloaded, 880 + 100 = 980. The empty Tuesday yields no entry here; graficoPorDia is what
        // fills such days.
        const QVector<TotalDia> viajes = totalesPorDia(viajesAuditados(base.conexion(), filtro, Umbrales{}));
        QCOMPARE(viajes.size(), 2);
        QCOMPARE(viajes[0].dia, kLunes);
        QCOMPARE(viajes[0].segundo, 1000.0);
        QCOMPARE(viajes[0].tercero, 980.0);
        // For loads the second total is the suggested amount, 1000 + 100 = 1100, and the third the
        // real one, 50 on Wednesday.
        const QVector<TotalDia> cargas = totalesPorDia(cargasAuditadas(base.conexion(), filtro, Umbrales{}));
        QCOMPARE(cargas[0].segundo, 1100.0);
        QCOMPARE(cargas[1].dia, kLunes.addDays(2));
        QCOMPARE(cargas[1].tercero, 50.0);
    }

    // The chart shows the three series; a double click on a point hands its day over.
    void dobleClicAbreElDia()
    {
        FrmGrafico w;
        w.resize(900, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QVector<TotalDia> totales = {{kLunes, 100, 200, 300}, {kLunes.addDays(2), 400, 500, 600}};
        w.Dibujar_Grafico(graficoPorDia(kLunes, kLunes.addDays(3), Vista::Viajes, totales,
                                        {QStringLiteral("Recria")}));
        QChart* chart = w.Chart->chart();
        QCOMPARE(chart->title(), QStringLiteral("Comparativo por:  - Recria"));
        QCOMPARE(chart->series().size(), 3);
        auto* prescriptos = qobject_cast<QLineSeries*>(chart->series().at(0));
        QCOMPARE(prescriptos->name(), QStringLiteral("Kg Prescriptos"));
        // Four days are charted but only three points drawn: Monday, a 0 for Tuesday, and
        // Wednesday. Thursday follows the last figure and gets no point.
        QCOMPARE(prescriptos->count(), 3);
        QCOMPARE(prescriptos->color(), QColor(0, 0, 255));

        QList<QDate> abiertos;
        // The hook is static, shared by every FrmGrafico, and this lambda refers to a local list,
        // so it must not outlive this test.
        FrmGrafico::abrirDia() = [&abiertos](const QDate& dia) { abiertos.append(dia); };
        QTest::qWait(50);
        // The x value is the day's index, so 2 is Wednesday, and 600 is its third total.
        const QPointF punto = chart->mapToPosition(QPointF(2, 600), chart->series().at(2));
        // The point passes from chart to scene to view coordinates, because the mouse event is
        // sent to the viewport in widget pixels.
        const QPoint enVista = w.Chart->mapFromScene(chart->mapToScene(punto));
        test::dobleClic(w.Chart->viewport(), enVista);
        QCOMPARE(abiertos, QList<QDate>{kLunes.addDays(2)});

        // a point of a chart per group is no day: the error box says so
        test::ScriptedDialogs dialogs;
        w.Dibujar_Grafico(graficoPorGrupo(Vista::Viajes, QStringLiteral("Receta"),
                                          {{QStringLiteral("Recria"), {}, 100, 200, 300},
                                           {QStringLiteral("Engorde"), {}, 400, 500, 600}},
                                          {}));
        QTest::qWait(50);
        // The chart is fetched again after drawing, since the earlier pointer need not be the one
        // now on show.
        chart = w.Chart->chart();
        const QPointF grupo = chart->mapToPosition(QPointF(1, 600), chart->series().at(2));
        test::dobleClic(w.Chart->viewport(), w.Chart->mapFromScene(chart->mapToScene(grupo)));
        FrmGrafico::abrirDia() = nullptr;
        // The list still holds only Wednesday, so the click on a group never reached the hook.
        QCOMPARE(abiertos.size(), 1);
        QCOMPARE(dialogs.lastText(),
                 QStringLiteral("Error 13 (Tipos no coinciden) en procedimiento Chart_DblClickHotSpot de Formulario FrmAuditoria"));
    }
};

// Creates the QApplication that the chart windows need.
QTEST_MAIN(TestGrafico)
#include "tst_grafico.moc"
