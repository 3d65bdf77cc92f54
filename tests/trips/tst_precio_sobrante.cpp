/*
 * Checks the price given to a leftover feed, which is worked out from the ration of a trip that
 * fed the herd it came from. Campo fills a fresh database with prices, a concentrate, a herd and
 * the link from leftover to herd; the tests add rations first, then trips that use them, and then
 * ask for the price. One test follows which trip is chosen as trips are added or lose their
 * unload, and the other breaks one condition at a time and expects 0.
 */
#include <QTest>

#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "support/Granja.h"
#include "support/TestDatabase.h"
#include "trips/PrecioSobrante.h"

using namespace forrax;
using forrax::db::Engine;
using Clase = test::Granja::Clase;

namespace {

// Must differ from trips::kEscenarioBase, or the summer trips would count as base ones.
constexpr qint64 kVerano = 7;

// Steers fed by two trips of the base scenario and one of summer; the leftover of their
// bunk comes from them. Corn costs 100; the concentrate is 60 of corn and 40 of a feed at
// 50, plus 10 %: 88; hay has no current price.
struct Campo {
    explicit Campo(db::Conexion& conexion)
        : c(conexion)
        , g(conexion)
    {
        maiz = g.alimento({.descripcion = QStringLiteral("Maiz")});
        heno = g.alimento({.descripcion = QStringLiteral("Heno")});
        const qint64 afrechillo = g.alimento({.descripcion = QStringLiteral("Afrechillo")});
        g.precio({.alimento = maiz, .precio = 100});
        g.precio({.alimento = afrechillo, .precio = 50});
        // 0.6 x 100 + 0.4 x 50 = 80, and the added 10 % makes 88.
        nucleo = g.concentrado({.descripcion = QStringLiteral("Nucleo"), .otras = {{QStringLiteral("adicionado"), 10}}},
                               {{maiz, 60}, {afrechillo, 40}});
        sobrante = g.alimento({.descripcion = QStringLiteral("Sobrante"), .clase = Clase::Sobrante});
        g.rodeo({.id = QStringLiteral("4"), .descripcion = QStringLiteral("Novillos")});
        c.execute(QStringLiteral("INSERT INTO escenarios (id, descripcion) VALUES (?, 'Verano')"), {kVerano});
        // Herd '4' is the same id that viaje() unloads to; this row is what leads from the
        // leftover to those trips.
        c.execute(QStringLiteral("INSERT INTO sobrantes_x_rodeos (id_sobrante, id_rodeo) VALUES (?, '4')"), {sobrante});
    }

    qint64 racion(const QString& nombre, const QList<test::Granja::Linea>& lineas)
    {
        return g.racion({.descripcion = nombre, .lineas = lineas});
    }
    void viaje(qint64 id, qint64 racion, qint64 escenario = trips::kEscenarioBase)
    {
        // Ids are given by hand because the trips differ in nothing else that could order them: a
        // lower id comes first, whenever it was inserted.
        g.viaje({.id = id, .racion = racion, .descargas = {{QStringLiteral("4"), 100}}, .escenario = escenario});
    }

    db::Conexion& c;
    test::Granja g;
    qint64 maiz = 0;
    qint64 heno = 0;
    qint64 nucleo = 0;
    qint64 sobrante = 0;
};

}  // namespace

class TestPrecioSobrante : public QObject {
    Q_OBJECT
private slots:
    // Only the first trip of the base scenario prices the leftover; its hay, without a
    // price, weighs nothing in it.
    void precioDeLaRacionDelPrimerViaje_data() { test::addEngineRows(); }
    void precioDeLaRacionDelPrimerViaje()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        // Campo keeps a reference to the connection, so base has to be declared first and outlive
        // it.
        Campo campo(base.conEsquema());
        const qint64 soloNucleo = campo.racion(QStringLiteral("Solo nucleo"), {{.alimento = campo.nucleo, .ctc = 10}});
        // The 5 of hay must leave the divisor as well as the sum: counted there, the price would
        // be 1880 / 25 = 75.2 and not 94.
        const qint64 engorde = campo.racion(QStringLiteral("Engorde"), {{.alimento = campo.maiz, .ctc = 10},
                                                                         {.alimento = campo.heno, .ctc = 5},
                                                                         {.alimento = campo.nucleo, .ctc = 10}});
        const qint64 recria = campo.racion(QStringLiteral("Recria"), {{.alimento = campo.maiz, .ctc = 4}});
        campo.viaje(3, recria, kVerano);      // another scenario
        // Were this trip taken, the price would be 88, that of the concentrate alone.
        campo.viaje(5, soloNucleo);           // no plain feed with a price
        campo.viaje(7, engorde);
        campo.viaje(12, recria);
        // (10 x 100 + 10 x 88) / 20
        QCOMPARE(trips::Buscar_Precio_Sobrante(campo.c, campo.sobrante), 94.0);

        // Trip 7 stays but no longer unloads to the herd, so the search goes on to trip 12, which
        // is all corn at 100.
        campo.c.execute(QStringLiteral("DELETE FROM viajes_descarga WHERE id_via = 7"));
        QCOMPARE(trips::Buscar_Precio_Sobrante(campo.c, campo.sobrante), 100.0);

        // a concentrate that cannot be priced fails rather than price the leftover wrongly
        campo.c.execute(QStringLiteral("UPDATE detalle_concentrado SET prop = 0"));
        // Id 2 puts this trip ahead of the others, and its ration holds the concentrate. Trip 12,
        // without concentrate, would still give 100 and hide the failure.
        campo.viaje(2, engorde);
        QVERIFY_THROWS_EXCEPTION(AppError, trips::Buscar_Precio_Sobrante(campo.c, campo.sobrante));
    }

    void sinViajeQueLoPrecie_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("falta");
        // One row for each pair of engine and missing piece; the piece's name tells the test what
        // to break.
        for (const Engine engine : test::enginesUnderTest())
            for (const char* falta : {"rodeo", "escenario", "precio"})
                QTest::addRow("%s %s", qPrintable(test::engineName(engine)), falta) << engine << QString::fromLatin1(falta);
    }
    void sinViajeQueLoPrecie()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, falta);
        test::TestDatabase base(engine);
        Campo campo(base.conEsquema());
        const qint64 engorde = campo.racion(QStringLiteral("Engorde"), {{.alimento = campo.maiz, .ctc = 10}});
        // With nothing broken the price would be 100, so a 0 below can come only from the one
        // thing this row takes away.
        campo.viaje(7, engorde, falta == QLatin1String("escenario") ? kVerano : trips::kEscenarioBase);
        if (falta == QLatin1String("rodeo"))
            campo.c.execute(QStringLiteral("DELETE FROM sobrantes_x_rodeos"));
        if (falta == QLatin1String("precio"))
            campo.c.execute(QStringLiteral("DELETE FROM precio_x_alimento"));
        // Having no trip to price from is an ordinary answer of 0, unlike the concentrate that
        // cannot be priced, which throws.
        QCOMPARE(trips::Buscar_Precio_Sobrante(campo.c, campo.sobrante), 0.0);
    }
};

QTEST_MAIN(TestPrecioSobrante)
#include "tst_precio_sobrante.moc"
