#include <QTest>

#include "core/Formato.h"
#include "herds/ListaRodeos.h"
#include "herds/ViajesRodeo.h"
#include "platform/db/Conexion.h"
#include "support/Granja.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;

namespace {

// Scenarios 1 "Normal" and 2 "Seca"; rations 1 "Recria" (10 kg of dry matter per head)
// and 2 "Engorde" (8 kg), both of 50 % dry matter; herds 10 (40 heads, 10 kg per head
// in scenario 1), 20 (30 heads, 12 kg read at 50 %) and 30 (10 heads, no reading).
// Trips: 08:00 of ration 1 to herds 10 and 20; 08:00 of ration 2 to herd 30; 09:00 of
// ration 1 in a scenario that is gone, to herd 10; 10:00 of a ration that is gone, to 20.
void granja(db::Conexion& c)
{
    c.execute(QStringLiteral("DELETE FROM escenarios"));
    c.execute(QStringLiteral("INSERT INTO escenarios (id, descripcion) VALUES (1, 'Normal'), (2, 'Seca')"));
    test::Granja g(c);
    const qint64 maiz = g.alimento({.descripcion = QStringLiteral("Maiz"), .ms = 0.5});
    g.racion({.id = 1,
              .descripcion = QStringLiteral("Recria"),
              .lineas = {{.alimento = maiz, .cantidad = 5, .porc = 50, .ctc = 10, .ptc = 50},
                         {.alimento = maiz, .cantidad = 5, .porc = 50, .ctc = 10, .ptc = 50}}});
    g.racion({.id = 2,
              .descripcion = QStringLiteral("Engorde"),
              .lineas = {{.alimento = maiz, .cantidad = 8, .porc = 100, .ctc = 16, .ptc = 100}}});
    g.rodeo({.id = QStringLiteral("10"), .cabezas = 40});
    g.rodeo({.id = QStringLiteral("20"), .cabezas = 30});
    g.rodeo({.id = QStringLiteral("30"), .cabezas = 10});
    c.execute(
        QStringLiteral("INSERT INTO lectura_comederos (id_cor, escenario, kgcab, porc) VALUES "
                       "('10', 1, 10, 100), ('20', 1, 12, 50)"));
    g.viaje({.racion = 1, .descargas = {{QStringLiteral("10"), 60}, {QStringLiteral("20"), 40}}});
    g.viaje({.racion = 2, .descargas = {{QStringLiteral("30")}}});
    g.viaje({.racion = 1, .descargas = {{QStringLiteral("10")}}, .hora = QTime(9, 0), .escenario = 9});
    const qint64 viejo = g.viaje({.racion = 2, .descargas = {{QStringLiteral("20")}}, .hora = QTime(10, 0)});
    c.execute(QStringLiteral("UPDATE viajes SET receta = 77, descripcion = 'Vieja' WHERE id = ?"), {viejo});
}

// Each trip as "hora receta escenario turno kg: rodeo porc kg, ...".
QStringList enTexto(const QVector<herds::ViajeListado>& viajes)
{
    QStringList s;
    for (const herds::ViajeListado& v : viajes) {
        QString linea = QStringLiteral("%1 %2 %3 %4 %5:").arg(v.hora, v.receta, v.escenario, v.turno).arg(v.kg);
        for (const herds::DescargaListada& d : v.descargas)
            linea += QStringLiteral(" %1 %2 %3").arg(d.rodeo).arg(d.porc).arg(d.kg);
        s << linea;
    }
    return s;
}

}  // namespace

class TestViajesRodeo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { core::fijarLocalePrograma(QLocale(QStringLiteral("es_AR"))); }

    // An unload brings heads × final kilograms per head × share ÷ dry matter of the
    // ration; trips that leave at one time stay apart.
    void Cargar_Viajes_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("rodeo");  // empty: every trip
        QTest::addColumn<QStringList>("viajes");
        const QString compartido = QStringLiteral("08:00 Recria Normal Mañana 624: Rodeo 10 60 480 Rodeo 20 40 144");
        const QString gone = QStringLiteral("09:00 Recria Inexistente Mañana 0: Rodeo 10 100 0");
        for (Engine engine : test::enginesUnderTest()) {
            const QString motor = test::engineName(engine);
            QTest::addRow("%s: the herd's trips", qPrintable(motor))
                << engine << QStringLiteral("10") << QStringList{compartido, gone};
            QTest::addRow("%s: every trip", qPrintable(motor))
                << engine << QString()
                << QStringList{compartido, QStringLiteral("08:00 Engorde Normal Mañana 0: Rodeo 30 100 0"), gone,
                               QStringLiteral("10:00 Vieja Normal Mañana 0: Rodeo 20 100 0")};
            QTest::addRow("%s: a herd on no trip", qPrintable(motor))
                << engine << QStringLiteral("40") << QStringList{};
        }
    }
    void Cargar_Viajes()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, rodeo);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        granja(c);
        const auto cual = rodeo.isEmpty() ? std::nullopt : std::optional(rodeo);
        QTEST(enTexto(herds::Cargar_Viajes(c, cual, herds::Cargar_Recetas(c))), "viajes");
    }

    // The readings of a scenario the distribution names take the mean of its rations'
    // kilograms per head; the others stay as they are.
    void lecturasDesdeRaciones_data() { test::addEngineRows(); }
    void lecturasDesdeRaciones()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        granja(c);
        const QVector<herds::FilaDistribucion> filas{{.escenario = 1, .receta = 1},
                                                      {.escenario = 1, .receta = 2},
                                                      {.escenario = 2, .receta = 2},
                                                      {.escenario = 0, .receta = 1}};
        // A blank reading row and a blank distribution row name no scenario: nothing to follow.
        const QVector<herds::LecturaRodeo> lecturas =
            herds::lecturasDesdeRaciones(c, {{1, 3, 90}, {2, 4, 100}, {5, 7, 100}, {0, 6, 100}}, filas);
        QCOMPARE(lecturas.size(), 4);
        QCOMPARE(lecturas[3].kgcab, 6.0);
        QCOMPARE(lecturas[0].kgcab, 9.0);
        QCOMPARE(lecturas[0].porc, 90.0);
        QCOMPARE(lecturas[1].kgcab, 8.0);
        QCOMPARE(lecturas[2].kgcab, 7.0);
    }
};

QTEST_GUILESS_MAIN(TestViajesRodeo)
#include "tst_viajes_rodeo.moc"
