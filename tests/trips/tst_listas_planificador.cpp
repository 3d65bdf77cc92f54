#include <QTest>

#include "core/Formato.h"
#include "platform/db/Conexion.h"
#include "support/Granja.h"
#include "support/TestDatabase.h"
#include "trips/GrillaViajes.h"
#include "trips/LecturaViajes.h"
#include "trips/ListasPlanificador.h"

using namespace forrax;
using forrax::db::Engine;
using trips::Viaje;

namespace {

constexpr qint64 kVerano = 7;
const QDate kHoy(2026, 12, 17);

// Two rations, herds 1, 2 and 10 with readings under the summer scenario but herd 2,
// a leftover linked to two herds and two users of whom one drives the wagons.
struct Campo {
    explicit Campo(db::Conexion& conexion)
        : c(conexion)
        , g(conexion)
    {
        const qint64 maiz = g.alimento({.descripcion = QStringLiteral("Maiz"), .ms = 0.5});
        const qint64 sal = g.alimento({.descripcion = QStringLiteral("Sal"), .ms = 1});
        engorde = g.racion({.descripcion = QStringLiteral("Engorde"),
                            .lineas = {{.alimento = maiz, .cantidad = 5, .ctc = 10}, {.alimento = sal, .cantidad = 0.1, .ctc = 0.1, .fijo = true}}});
        recria = g.racion({.descripcion = QStringLiteral("Recria"), .lineas = {{.alimento = maiz, .cantidad = 2, .ctc = 4}}});
        sobrante = g.alimento({.descripcion = QStringLiteral("Sobrante"), .ms = 0.4, .clase = test::Granja::Clase::Sobrante});
        g.rodeo({.id = QStringLiteral("2"), .descripcion = QStringLiteral("Vaquillonas"), .cabezas = 80});
        g.rodeo({.id = QStringLiteral("10"), .descripcion = QStringLiteral("Terneros"), .cabezas = 40, .prioridad = 3});
        g.rodeo({.id = QStringLiteral("1"), .descripcion = QStringLiteral("Novillos"), .cabezas = 120});
        c.execute(QStringLiteral("INSERT INTO escenarios (id, descripcion) VALUES (?, 'Verano')"), {kVerano});
        for (const auto& [rodeo, kgcab, porc] : {std::tuple{"1", 10.5, 110.0}, std::tuple{"1", 99.0, 100.0}, std::tuple{"10", 10.0, 100.0}})
            c.execute(QStringLiteral("INSERT INTO lectura_comederos (id_cor, escenario, kgcab, porc) VALUES (?, ?, ?, ?)"),
                      {QString::fromLatin1(rodeo), kVerano, kgcab, porc});
        for (const char* rodeo : {"1", "10"})
            c.execute(QStringLiteral("INSERT INTO sobrantes_x_rodeos (id_sobrante, id_rodeo) VALUES (?, ?)"),
                      {sobrante, QString::fromLatin1(rodeo)});
        for (const auto& [apellido, nombre, operario] : {std::tuple{"Perez", "Juan", -1}, std::tuple{"Gomez", "Ana", 0}}) {
            db::NuevaFila u = c.newRow(QStringLiteral("usuario"));
            u.set(QStringLiteral("apellido"), QString::fromLatin1(apellido));
            u.set(QStringLiteral("nombre"), QString::fromLatin1(nombre));
            u.set(QStringLiteral("operario"), operario);
            u.insert();
        }
    }

    db::Conexion& c;
    test::Granja g;
    qint64 engorde = 0;
    qint64 recria = 0;
    qint64 sobrante = 0;
};

QStringList textos(const trips::FilaViaje& f)
{
    QStringList t;
    for (const QVariant& v : f.celdas)
        t << v.toString();
    return t;
}

// A row with the rows under it, one line each, indented by depth: its cells joined by "|".
void aplanar(const trips::FilaViaje& f, int nivel, QStringList& lineas)
{
    lineas << QString(nivel, QLatin1Char('>')) + textos(f).join(QLatin1Char('|'));
    for (const trips::FilaViaje& h : f.hijos)
        aplanar(h, nivel + 1, lineas);
}

}  // namespace

class TestListasPlanificador : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { core::fijarLocalePrograma(QLocale(QStringLiteral("es_AR"))); }

    void listasDelEditor_data() { test::addEngineRows(); }
    void listasDelEditor()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        Campo campo(base.conEsquema());
        const trips::ListasPlanificador l = trips::leerListas(campo.c);

        QStringList rodeos;
        for (const trips::RodeoPlan& r : l.rodeos)
            rodeos << r.id + QLatin1Char(' ') + trips::textoKgCab(r, kVerano) + QLatin1Char(' ') + trips::textoTotal(r, kVerano);
        // by number; the first reading of a herd counts; no reading shows as such
        QCOMPARE(rodeos, (QStringList{"1 11,55 1.386", "2 ¿Escenario? 0", "10 10,00 400"}));
        QCOMPARE(l.rodeos[2].prioridad, 3);

        QCOMPARE(l.recetas.size(), 2);
        const trips::RecetaPlan& engorde = *l.receta(campo.engorde);
        QCOMPARE(engorde.nombre, QStringLiteral("Engorde"));
        QCOMPARE(*engorde.msReal, 50.5);  // 5.1 kg of dry matter in 10.1 kg as fed
        QCOMPARE(engorde.lineas.size(), 2);
        QVERIFY(!engorde.lineas[0].fijo && engorde.lineas[1].fijo);
        QCOMPARE(engorde.lineas[0].ms, 0.5);

        QCOMPARE(l.sobrantes.size(), 1);
        QCOMPARE(l.sobrantes[0].rodeos.size(), 2);
        QCOMPARE(l.operarios.size(), 1);
        QCOMPARE(l.operarios[0].nombre, QStringLiteral("Perez, Juan"));
        QCOMPARE(l.escenarios.size(), 1);
    }

    // The editor's ration list: a ration's lines, each concentrate with its components
    // under it to any depth, each row with its own price; a concentrate with nothing to
    // show under it is offered as a plain feed.
    void recetaConConcentrados_data() { test::addEngineRows(); }
    void recetaConConcentrados()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        test::Granja g(c);
        const qint64 maiz = g.alimento({.id = 2, .descripcion = QStringLiteral("Maiz"), .ms = 0.5});
        const qint64 soja = g.alimento({.id = 3, .descripcion = QStringLiteral("Soja"), .ms = 0.9});
        const qint64 sal = g.alimento({.id = 4, .descripcion = QStringLiteral("Sal"), .ms = 1});
        for (const auto& [alimento, precio] : {std::pair{maiz, 2.0}, std::pair{soja, 4.0}, std::pair{sal, 1.0}})
            g.precio({.alimento = alimento, .precio = precio});
        const qint64 nucleo = g.concentrado({.id = 5, .descripcion = QStringLiteral("Nucleo")}, {{maiz, 60}, {soja, 40}});
        g.precio({.alimento = nucleo, .precio = 3});
        const qint64 balanceado = g.concentrado({.id = 6, .descripcion = QStringLiteral("Balanceado")}, {{nucleo, 50}, {sal, 50}});
        const qint64 vacio = g.concentrado({.id = 7, .descripcion = QStringLiteral("Vacio")}, {});
        g.precio({.alimento = vacio, .precio = 5});
        g.racion({.descripcion = QStringLiteral("Terminacion"),
                  .lineas = {{.alimento = maiz, .cantidad = 5, .ctc = 10},
                             {.alimento = balanceado, .cantidad = 1, .ctc = 1.1},
                             {.alimento = vacio, .cantidad = 0.5, .ctc = 0.5, .fijo = true}},
                  .fecha = QDate(2026, 3, 5), .calculaKgTc = false});

        const trips::ListasPlanificador l = trips::leerListas(c);
        QStringList filas;
        aplanar(trips::recetaEnLista(l.recetas.front()).fila, 0, filas);
        for (const trips::FilaViaje& f : trips::recetaEnLista(l.recetas.front()).hijos)
            aplanar(f, 1, filas);
        // 6.5 kg of dry matter in 11.6 kg as fed; under a concentrate: the share, nothing as fed
        QCOMPARE(filas, (QStringList{"1|Terminacion|" + core::formatoFecha(QDate(2026, 3, 5)) + "|NO|56,03|||1",
                                     ">2|Maiz|5,00|10,00|0,50|2,00|Alimento|0",
                                     ">6|Balanceado|1,00|1,10|0,50|2,00|Concentrado|0",
                                     ">>5|Nucleo|50,00|0,00|0,50|2,80|Concentrado|0",
                                     ">>>2|Maiz|60,00|0,00|0,50|2,00|Alimento|0",
                                     ">>>3|Soja|40,00|0,00|0,90|4,00|Alimento|0",
                                     ">>4|Sal|50,00|0,00|1,00|1,00|Alimento|0",
                                     ">7|Vacio|0,50|0,50|0,50|5,00|Alimento|1"}));
        // the trip composed from it carries the same kind of feed
        QCOMPARE(trips::alimentosDelViaje(l.recetas.front().lineas, 1160, 100).at(2).concentrado, false);
    }

    // A saved trip is shown with today's heads, readings and ration, whatever it was saved with.
    void viajeComoHoy_data() { test::addEngineRows(); }
    void viajeComoHoy()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        Campo campo(base.conEsquema());
        const qint64 id = campo.g.viaje({.racion = campo.recria,
                                         .descargas = {{QStringLiteral("10"), 100}, {QStringLiteral("9"), 50}, {QStringLiteral("1"), 50}},
                                         .fecha = kHoy, .escenario = kVerano});
        campo.c.execute(QStringLiteral("INSERT INTO viajes_sobrantes (id_viaje, id_sob, porc) VALUES (?, ?, 10)"), {id, campo.sobrante});
        const trips::ListasPlanificador l = trips::leerListas(campo.c);
        QVector<Viaje> viajes = trips::leerViajes(campo.c, {.desde = kHoy, .hasta = kHoy});
        QCOMPARE(viajes.size(), 1);
        Viaje& v = viajes[0];
        trips::calcularComoHoy(v, l);

        // ration at 50 % dry matter: 400 x 100 / 50 and 1386 x 50 / 50
        QCOMPARE(v.kg, 800.0 + 1386.0);
        QCOMPARE(v.descargas[0].kgTc, 800.0);
        QVERIFY(!v.descargas[1].rodeoExiste);
        QCOMPARE(v.descargas[2].orden, 2);  // the herd gone leaves no gap
        QCOMPARE(v.alimentos.size(), 1);
        QCOMPARE(v.alimentos[0].kgTc, 2186.0);
        QCOMPARE(v.alimentos[0].kgMs, 1093.0);
        // the trip's dry matter 1093 kg as leftover of 40 % dry matter, a tenth of it
        QCOMPARE(v.sobrantes[0].kgTc, 273.25);

        campo.c.execute(QStringLiteral("DELETE FROM dietas WHERE id_dieta = ?"), {campo.recria});
        Viaje sinReceta = trips::leerViajes(campo.c, {.desde = kHoy, .hasta = kHoy}).front();
        trips::calcularComoHoy(sinReceta, trips::leerListas(campo.c));
        QCOMPARE(sinReceta.kg, 0.0);
        QVERIFY(sinReceta.alimentos.isEmpty());
        QCOMPARE(sinReceta.receta, trips::kEliminada);
    }

    // The saved-trip grid: the trip's row, then its sections in their order, each child
    // numbered so that sorting by the order column keeps them as added.
    void filasDeUnViajeGuardado()
    {
        Viaje v{.id = 5, .fecha = kHoy, .hora = QTime(7, 5), .turno = QStringLiteral("Mañana"), .receta = QStringLiteral("Engorde"),
                .idEscenario = kVerano, .escenario = QStringLiteral("Verano"), .kg = 2000};
        v.alimentos = {{.idAlimento = 1, .nombre = QStringLiteral("Maiz"), .porcCarga = 50, .kgTc = 1000, .kgMs = 400, .ms = 0.4},
                       {.idAlimento = 2, .nombre = QStringLiteral("Soja"), .porcCarga = 50, .kgTc = 1000, .kgMs = 900, .ms = 0.9}};
        v.descargas = {{.idRodeo = QStringLiteral("1"), .nombre = QStringLiteral("Novillos"), .porc = 100, .orden = 1, .cabezas = 120, .kgTc = 2000},
                       {.idRodeo = QStringLiteral("3"), .nombre = QStringLiteral("Sin carga"), .porc = 0, .orden = 2, .kgTc = 0}};
        v.operarios = {{9, QStringLiteral("Perez, Juan")}};
        int hijo = 10;
        const trips::ViajeEnGrilla g = trips::viajeGuardado(v, 3, hijo, 50.0);
        QCOMPARE(textos(g.fila), (QStringList{"5", kHoy.toString(Qt::ISODate), "07:05", "Mañana", "Verano", "Engorde", "2.000",
                                               "7", "0", "3", "50,00"}));
        QStringList resumen;
        for (const trips::FilaViaje& f : g.hijos)
            resumen << textos(f).mid(0, 3).join(QLatin1Char('|')) + QLatin1Char('#') + textos(f).at(trips::col_guardados::Orden);
        // a herd that gets nothing today is not unloaded
        QCOMPARE(resumen, (QStringList{"|Id|ALIMENTOS#11", "|1|Maiz#12", "|2|Soja#13", "|Id|SOBRANTES#14", "|Id|RODEOS#15",
                                       "|1|Novillos#16", "|Id|OPERARIOS#17", "|9|Perez, Juan#18"}));
        QCOMPARE(hijo, 18);
        QCOMPARE(g.hijos[0].color, 0xC0FFC0u);
        QCOMPARE(textos(g.hijos[5]).at(7), QStringLiteral("1"));
        QCOMPARE(textos(g.hijos[5]).at(8), QStringLiteral("120"));

        // waiting to be saved: no leading empty cell and no running number
        const trips::ViajeEnGrilla e = trips::viajeEnEspera(v);
        QCOMPARE(textos(e.hijos[0]).mid(0, 2), (QStringList{"Id", "ALIMENTOS"}));
        QCOMPARE(textos(e.hijos[1]).mid(0, 5), (QStringList{"1", "Maiz", "50,00", "1.000", "400"}));
    }

    // A row aligns only cells it has: a waiting trip's leftover ends at its share.
    void cadaFilaAlineaSusCeldas()
    {
        Viaje v{.kg = 1000};
        v.alimentos = {{.idAlimento = 1, .nombre = QStringLiteral("Maiz")}};
        v.sobrantes = {{.idAlimento = 30, .nombre = QStringLiteral("Sobrante"), .porc = 10}};
        v.descargas = {{.idRodeo = QStringLiteral("1"), .nombre = QStringLiteral("Novillos"), .porc = 100, .kgTc = 1000}};
        v.operarios = {{9, QStringLiteral("Perez, Juan")}};
        int hijo = 0;
        const trips::ViajeEnGrilla espera = trips::viajeEnEspera(v);
        QCOMPARE(textos(espera.hijos[3]), (QStringList{"30", "Sobrante", "10,00"}));
        for (const trips::ViajeEnGrilla& g : {trips::viajeGuardado(v, 1, hijo, 50.0), espera})
            for (const trips::FilaViaje& f : g.hijos)
                for (const int i : f.derecha)
                    QVERIFY2(i < f.celdas.size(), qPrintable(textos(f).join(QLatin1Char('|'))));
    }
};

QTEST_GUILESS_MAIN(TestListasPlanificador)
#include "tst_listas_planificador.moc"
