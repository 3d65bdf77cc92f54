#include <QTest>

#include "core/Formato.h"
#include "platform/db/Conexion.h"
#include "reports/GraficosInicio.h"
#include "reports/PrescriptoReal.h"
#include "reports/PuntajeOperarios.h"
#include "reports/SemanaInicio.h"
#include "support/Granja.h"
#include "support/LocaleDePrueba.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;
using reports::DiaGrafico;

namespace {

// The day after the latest recorded trip: the week shown is 4 to 10 March.
const QDate kDatosReales(2026, 3, 11);

QDate marzo(int dia)
{
    return QDate(2026, 3, dia);
}

struct Base {
    test::TestDatabase base;
    db::Conexion& c;
    test::Granja granja;
    explicit Base(Engine engine) : base(engine), c(base.conEsquema()), granja(c) {}

    qint64 usuario(const QString& nombre, const QString& apellido, bool operario)
    {
        c.execute(QStringLiteral("INSERT INTO usuario (nombre, apellido, nick, operario) VALUES (?, ?, ?, ?)"),
                  {nombre, apellido, nombre.toLower(), operario ? -1 : 0});
        return c.scalar(QStringLiteral("SELECT MAX(id) FROM usuario")).toLongLong();
    }
    qint64 alimento(const QString& nombre, int rigurosidad)
    {
        return granja.alimento({.descripcion = nombre, .otras = {{QStringLiteral("rigurosidad"), rigurosidad}}});
    }
};

// Operators' loads around the week of 4 to 10 March.
struct Operarios : Base {
    explicit Operarios(Engine engine) : Base(engine)
    {
        const qint64 juan = usuario(QStringLiteral("Juan"), QStringLiteral("Perez"), true);
        const qint64 ana = usuario(QStringLiteral("Ana"), QStringLiteral("Gomez"), true);
        usuario(QStringLiteral("Pedro"), QStringLiteral("Sosa"), true);  // no loads
        const qint64 carlos = usuario(QStringLiteral("Carlos"), QStringLiteral("Ruiz"), false);
        const qint64 maiz = alimento(QStringLiteral("Maiz"), 1);
        const qint64 soja = alimento(QStringLiteral("Soja"), 2);
        const qint64 heno = alimento(QStringLiteral("Heno"), 10);
        const qint64 pasto = alimento(QStringLiteral("Pasto"), 5);
        const qint64 sal = alimento(QStringLiteral("Sal"), 0);
        const qint64 racion = granja.racion({.descripcion = QStringLiteral("Engorde"), .lineas = {{maiz, 5}}});
        granja.lecturaViaje({.racion = racion,
                             .fecha = marzo(4),
                             .cargas = {{maiz, 1050, 1000, juan},  // 5 % over, strictness 1: 5
                                        {soja, 950, 1000, juan},   // 5 % under, strictness 2: 7.5
                                        {sal, 500, 1000, juan},    // a feed not scored
                                        {maiz, 0, 1000, juan},     // nothing loaded
                                        {maiz, 300, 0, juan},      // nothing suggested
                                        {pasto, 200, 100, ana},    // twice the suggestion, strictness 5: -10
                                        {heno, 300, 300, carlos}}});
        granja.lecturaViaje({.racion = racion,
                             .fecha = marzo(10),
                             .cargas = {{heno, 1000, 1000, juan}, {heno, 400, 400, ana}, {heno, 250, 250, ana}}});
        // Outside the week: the day before it and the day of the latest trip's morrow.
        granja.lecturaViaje({.racion = racion, .fecha = marzo(3), .cargas = {{heno, 3000, 1000, juan}}});
        granja.lecturaViaje({.racion = racion, .fecha = marzo(11), .cargas = {{heno, 3000, 1000, ana}}});
    }
};

QStringList nombres(const QVector<reports::PuntajeOperario>& lista)
{
    QStringList n;
    for (const auto& p : lista)
        n << p.nombre;
    return n;
}

// A week of trips with their loads, unloads and prescriptions:
//  4 March: one trip loading 100, no prescription of its own (the one of 2 March is in force);
//  5 March: prescriptions 11 and 12; two trips planned in 11, in scenarios 1 and 2;
//  7 March: one trip not planned; 9 March: prescription 13, nothing recorded;
// 10 March: one trip of 13's scenario 2; 3 and 11 March: trips outside the week.
struct Semana : Base {
    explicit Semana(Engine engine) : Base(engine)
    {
        const qint64 maiz = alimento(QStringLiteral("Maiz"), 1);
        prescripcion(10, marzo(2), {{1, 1000}, {2, 3000}});
        prescripcion(11, marzo(5), {{1, 2000}, {2, 300}});
        prescripcion(12, marzo(5), {{1, 9999}});
        prescripcion(13, marzo(9), {{1, 700}, {2, 400}});
        viaje(marzo(3), 0, 0, 5000, {{maiz, 5000, 0}}, 5000);
        viaje(marzo(4), 0, 0, 0, {{maiz, 100, 0}}, 0);
        viaje(marzo(5), 11, 1, 1000, {{maiz, 600, 0}, {maiz, 390, 0}}, 980);
        viaje(marzo(5), 11, 2, 500, {{maiz, 510, 0}}, 500);
        viaje(marzo(7), 0, 0, 800, {{maiz, 790, 0}}, 0);
        viaje(marzo(10), 13, 2, 420, {{maiz, 420, 0}}, 415);
        viaje(marzo(11), 13, 1, 7000, {{maiz, 7000, 0}}, 7000);
    }

    // A prescription whose planned trip n (from 1) is in scenario n with the given kilograms.
    void prescripcion(qint64 id, const QDate& fecha, const QList<std::pair<qint64, double>>& escenarios)
    {
        test::Granja::Prescripcion p{.id = id, .fecha = fecha};
        qint64 numero = 0;
        for (const auto& [escenario, kilos] : escenarios)
            p.viajes.append({.numero = ++numero,
                             .receta = QStringLiteral("Engorde"),
                             .kilos = kilos,
                             .idEscenario = escenario,
                             .alimentos = {{1, QStringLiteral("Maiz"), 60, kilos * 0.6}, {2, QStringLiteral("Soja"), 40, kilos * 0.4}}});
        granja.prescripcion(p);
    }
    void viaje(const QDate& fecha, qint64 pres, qint64 prg, double prescripto, const QList<test::Granja::Carga>& cargas,
               double descargado)
    {
        QList<test::Granja::DescargaLeida> descargas;
        if (descargado > 0)
            descargas.append({.rodeo = 4, .kgReal = descargado, .cabezas = 10});
        const qint64 id = granja.lecturaViaje({.fecha = fecha, .cargas = cargas, .descargas = descargas,
                                               .descripcion = QStringLiteral("Engorde")});
        c.execute(QStringLiteral("UPDATE lectura_viajes SET id_pres = ?, id_prg = ?, kg_tot_pres = ? WHERE id = ?"),
                  {pres, prg, prescripto, id});
    }
};

QList<double> lado(const QVector<DiaGrafico>& dias, double DiaGrafico::*campo)
{
    QList<double> valores;
    for (const DiaGrafico& d : dias)
        valores << d.*campo;
    return valores;
}

}  // namespace

class TestInicio : public QObject {
    Q_OBJECT
private slots:
    void laSemanaTerminaEnElUltimoDiaLeido()
    {
        const reports::SemanaInicio s = reports::semanaInicio(kDatosReales);
        QCOMPARE(s.desde, marzo(4));
        QCOMPARE(s.hasta, marzo(10));
        QCOMPARE(reports::textoSemana(s), QStringLiteral("desde 04/03/2026 hasta 10/03/2026"));
    }

    void puntajes_data() { test::addEngineRows(); }
    void puntajes()
    {
        QFETCH(Engine, engine);
        Operarios g(engine);
        const auto lista = reports::puntajesOperarios(g.c, reports::semanaInicio(kDatosReales));
        // Only operators, each once, those without loads included.
        QCOMPARE(nombres(lista), (QStringList{"Ana, Gomez", "Juan, Perez", "Pedro, Sosa"}));
        QCOMPARE(lista[0].cargas, 3);
        QVERIFY(qAbs(lista[0].puntaje - 10.0 / 3) < 1e-9);  // (-10 + 10 + 10) / 3
        QCOMPARE(reports::textoPuntaje(lista[0].puntaje), QStringLiteral("3") + core::localePrograma().decimalPoint() + QStringLiteral("3"));
        QCOMPARE(lista[1].cargas, 3);
        QVERIFY(qAbs(lista[1].puntaje - 7.5) < 1e-9);  // (5 + 7.5 + 10) / 3
        QCOMPARE(lista[2].cargas, 0);
        QCOMPARE(reports::textoPuntaje(lista[2].puntaje), QStringLiteral("0") + core::localePrograma().decimalPoint() + QStringLiteral("0"));
    }

    // The average is of the loads' scores as shown, with one decimal: 9.04, 9.04 and 9.14
    // are 9.0, 9.0 and 9.1, which average 9.0 (their unrounded average would show 9.1).
    void puntajesRedondeados_data() { test::addEngineAndLocaleRows(); }
    void puntajesRedondeados()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, locale);
        const test::LocaleDePrueba enEsteLocale(locale);
        Base g(engine);
        const qint64 juan = g.usuario(QStringLiteral("Juan"), QStringLiteral("Perez"), true);
        const qint64 heno = g.alimento(QStringLiteral("Heno"), 10);
        g.granja.lecturaViaje({.fecha = marzo(6), .cargas = {{heno, 1096, 1000, juan}, {heno, 1096, 1000, juan},
                                                             {heno, 1086, 1000, juan}}});
        const auto lista = reports::puntajesOperarios(g.c, reports::semanaInicio(kDatosReales));
        QCOMPARE(lista.size(), 1);
        QCOMPARE(reports::textoPuntaje(lista[0].puntaje), locale == QLatin1String("C") ? QStringLiteral("9.0") : QStringLiteral("9,0"));
    }

    // Without any trip the week lies before the data, and everyone scores 0.
    void sinViajesTodosEnCero_data() { test::addEngineRows(); }
    void sinViajesTodosEnCero()
    {
        QFETCH(Engine, engine);
        Operarios g(engine);
        const auto lista = reports::puntajesOperarios(g.c, reports::semanaInicio(marzo(1)));
        QCOMPARE(lista.size(), 3);
        for (const auto& p : lista)
            QCOMPARE(p.puntaje, 0.0);
    }

    // More loads in a week than a 16-bit counter holds are still averaged.
    void muchasCargas_data() { test::addEngineRows(); }
    void muchasCargas()
    {
        QFETCH(Engine, engine);
        Base g(engine);
        const qint64 juan = g.usuario(QStringLiteral("Juan"), QStringLiteral("Perez"), true);
        const qint64 heno = g.alimento(QStringLiteral("Heno"), 10);
        const qint64 viaje = g.granja.lecturaViaje({.fecha = marzo(6)});
        const QString digito = QStringLiteral("(SELECT 0 AS d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 "
                                              "UNION ALL SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 "
                                              "UNION ALL SELECT 8 UNION ALL SELECT 9)");
        // 40,000 exact loads: 4 x 10,000.
        g.c.execute(QStringLiteral("INSERT INTO lectura_carga (id_viaje, id_alim, descripcion, kg_sug, kg_real, operario) "
                                   "SELECT ?, ?, 'Heno', 100, 100, ? FROM %1 a, %1 b, %1 c, %1 d, %1 e WHERE e.d < 4")
                        .arg(digito),
                    {viaje, heno, juan});
        const auto lista = reports::puntajesOperarios(g.c, reports::semanaInicio(kDatosReales));
        QCOMPARE(lista.size(), 1);
        QCOMPARE(lista[0].cargas, 40000);
        QCOMPARE(lista[0].puntaje, 10.0);
    }

    void modos_data()
    {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<bool>("comparativo");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("PCD") << QStringLiteral("PCD") << true;
        QTest::newRow("PC") << QStringLiteral("PC") << false;
    }
    void modos()
    {
        QFETCH(QString, ajuste);
        QFETCH(bool, comparativo);
        QCOMPARE(reports::modoGrafico(ajuste) == reports::ModoGrafico::Comparativo, comparativo);
    }

    void comparativo_data() { test::addEngineRows(); }
    void comparativo()
    {
        QFETCH(Engine, engine);
        Semana g(engine);
        const auto dias = reports::comparativoSemana(g.c, reports::semanaInicio(kDatosReales));
        QCOMPARE(dias.size(), 7);
        QCOMPARE(dias.first().fecha, marzo(4));
        QCOMPARE(dias.last().fecha, marzo(10));
        QCOMPARE(lado(dias, &DiaGrafico::prescripto), (QList<double>{0, 1500, 0, 800, 0, 0, 420}));
        QCOMPARE(lado(dias, &DiaGrafico::carga), (QList<double>{100, 1500, 0, 790, 0, 0, 420}));
        QCOMPARE(lado(dias, &DiaGrafico::descarga), (QList<double>{0, 1480, 0, 0, 0, 0, 415}));
    }

    // Per day: the prescription in force, the scenarios fed that day (or the first one),
    // against what was loaded.
    void prescriptoReal_data() { test::addEngineRows(); }
    void prescriptoReal()
    {
        QFETCH(Engine, engine);
        Semana g(engine);
        const auto dias = reports::prescriptoRealSemana(g.c, reports::semanaInicio(kDatosReales));
        QCOMPARE(lado(dias, &DiaGrafico::prescripto), (QList<double>{1000, 2300, 9999, 9999, 9999, 700, 400}));
        QCOMPARE(lado(dias, &DiaGrafico::carga), (QList<double>{100, 1500, 0, 790, 0, 0, 420}));
    }

    // With no prescription on or before a day, the day stays at 0 even with trips.
    void sinPrescripcionAnterior_data() { test::addEngineRows(); }
    void sinPrescripcionAnterior()
    {
        QFETCH(Engine, engine);
        Semana g(engine);
        g.c.execute(QStringLiteral("DELETE FROM prescripcion WHERE id = 10"));
        const auto dias = reports::prescriptoRealSemana(g.c, reports::semanaInicio(kDatosReales));
        QCOMPARE(dias[0].prescripto, 0.0);
        QCOMPARE(dias[0].carga, 0.0);
        QCOMPARE(dias[1].prescripto, 2300.0);
    }

    // Every day's point of the chart is what the prescribed against real report gives for
    // that day, the report run over the week by day and over the day alone: days with
    // alternatives of one feeding, a day of two prescriptions, days without trips and, with
    // the earlier prescription gone, a day of trips without any prescription.
    void elGraficoYElInformeDicenLoMismo_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("sinAnterior");
        for (const Engine engine : test::enginesUnderTest()) {
            QTest::newRow(qPrintable(test::engineName(engine))) << engine << false;
            QTest::newRow(qPrintable(test::engineName(engine) + QStringLiteral(", no earlier prescription"))) << engine << true;
        }
    }
    void elGraficoYElInformeDicenLoMismo()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, sinAnterior);
        Semana g(engine);
        if (sinAnterior)
            g.c.execute(QStringLiteral("DELETE FROM prescripcion WHERE id = 10"));
        const reports::SemanaInicio semana = reports::semanaInicio(kDatosReales);
        const QVector<DiaGrafico> dias = reports::prescriptoRealSemana(g.c, semana);
        QCOMPARE(dias.size(), 7);
        const QVector<reports::FilaPrescriptoReal> porDia =
            reports::prescriptoVsReal(g.c, {.desde = semana.desde, .hasta = semana.hasta, .porFecha = true});
        for (const DiaGrafico& d : dias) {
            const auto suma = [&d](const QVector<reports::FilaPrescriptoReal>& filas) {
                std::pair<double, double> t{0, 0};
                for (const reports::FilaPrescriptoReal& f : filas)
                    if (!f.dia.isValid() || f.dia == d.fecha) {
                        t.first += f.prescriptos;
                        t.second += f.reales;
                    }
                return t;
            };
            const std::pair<double, double> enLaSemana = suma(porDia);
            const std::pair<double, double> solo = suma(reports::prescriptoVsReal(g.c, {.desde = d.fecha, .hasta = d.fecha}));
            const QByteArray dia = d.fecha.toString(Qt::ISODate).toLatin1();
            QVERIFY2(d.prescripto == enLaSemana.first && d.carga == enLaSemana.second, dia.constData());
            QVERIFY2(d.prescripto == solo.first && d.carga == solo.second, dia.constData());
        }
        QCOMPARE(dias[0].carga, sinAnterior ? 0.0 : 100.0);
    }

    // A week with no trips and no prescriptions: seven days at 0.
    void semanaVacia_data() { test::addEngineRows(); }
    void semanaVacia()
    {
        QFETCH(Engine, engine);
        Base g(engine);
        for (const auto modo : {reports::ModoGrafico::Comparativo, reports::ModoGrafico::PrescriptoReal}) {
            const auto dias = reports::semanaGraficada(g.c, reports::semanaInicio(kDatosReales), modo);
            QCOMPARE(dias.size(), 7);
            for (const DiaGrafico& d : dias)
                QVERIFY(d.prescripto == 0 && d.carga == 0 && d.descarga == 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestInicio)
#include "tst_inicio.moc"
