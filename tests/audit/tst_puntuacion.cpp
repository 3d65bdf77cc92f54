/*
 * Checks the points given to loads and unloads, the state a score earns, the differences shown and
 * the icon of an origin code, all through plain calls with fixed numbers. The rule behind most of
 * the state cases is that a score is judged as the grid shows it, rounded to one decimal, so that
 * text and state agree. The score bands are either the built-in ones or those of the company.
 */
#include <QTest>

#include "audit/GrillaAuditoria.h"
#include "audit/Puntuacion.h"
#include "core/Formato.h"
#include "core/Empresa.h"

using namespace forrax;
using audit::Estado;
using audit::Umbrales;

Q_DECLARE_METATYPE(forrax::audit::Estado)
Q_DECLARE_METATYPE(forrax::audit::Umbrales)

class TestPuntuacion : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { core::fijarLocalePrograma(QLocale::c()); }

    void estados_data()
    {
        QTest::addColumn<double>("puntaje");
        QTest::addColumn<Umbrales>("umbrales");
        QTest::addColumn<Estado>("estado");
        const Umbrales propia;
        // The figures are where Bien starts, where Regular starts and ends, and where Mal ends.
        // Between 4 and 6 there is no band, so 5.0 gets Ninguno.
        const Umbrales conHueco{9, 6, 8, 4};
        // Mal ends at 0.5 and Regular starts at 1.5, so 0.8 lies in no band; it is Mal because it
        // is below one, while 1.0 gets no state.
        const Umbrales malBajo{9, 1.5, 8.9, 0.5};
        // The bands overlap: 5.0 fits Bien (from 3), Regular (5 to 8) and Mal (up to 9), so the
        // order of the checks decides.
        const Umbrales invertida{3, 5, 8, 9};
        QTest::newRow("perfect") << 10.0 << propia << Estado::Bien;
        QTest::newRow("8.96 rounds up to Bien") << 8.96 << propia << Estado::Bien;
        QTest::newRow("8.94 is Regular") << 8.94 << propia << Estado::Regular;
        QTest::newRow("4.96 rounds up to Regular") << 4.96 << propia << Estado::Regular;
        QTest::newRow("4.94 is Mal") << 4.94 << propia << Estado::Mal;
        // just below 6.95: ten times it is 69.5 in binary, yet it shows "6.9"
        const Umbrales sieteYCinco{7.0, 5.0, 6.9, 4.9};
        QTest::newRow("judged as shown, below the half") << 6.949999999999999 << sieteYCinco << Estado::Regular;
        QTest::newRow("judged as shown, at the half") << 6.95 << sieteYCinco << Estado::Bien;
        // just below 1.15, at the half in binary, shown "1.2"
        QTest::newRow("judged as shown, a half in decimals") << 1.15 << Umbrales{1.2, 0.5, 1.1, 0.4} << Estado::Bien;
        QTest::newRow("judged as shown, far from a half") << 6.87 << sieteYCinco << Estado::Regular;
        QTest::newRow("zero") << 0.0 << propia << Estado::Mal;
        QTest::newRow("below one is Mal whatever the bands") << 0.8 << malBajo << Estado::Mal;
        QTest::newRow("between Mal and Regular") << 1.0 << malBajo << Estado::Ninguno;
        QTest::newRow("in a gap") << 5.0 << conHueco << Estado::Ninguno;
        QTest::newRow("gap's Regular") << 7.0 << conHueco << Estado::Regular;
        QTest::newRow("inverted: Bien is checked first") << 5.0 << invertida << Estado::Bien;
        QTest::newRow("inverted: below Bien is Mal") << 2.0 << invertida << Estado::Mal;
    }
    void estados()
    {
        QFETCH(double, puntaje);
        QFETCH(Umbrales, umbrales);
        QFETCH(Estado, estado);
        QCOMPARE(audit::estadoDePuntaje(puntaje, umbrales), estado);
    }

    // The state a row gets is the one its shown score falls in.
    void elEstadoVaConElPuntajeMostrado()
    {
        const Umbrales bandas{7.0, 5.0, 6.9, 4.9};
        for (const double puntaje :
             {6.949999999999999, 6.95, 8.949999999999999, 4.949999999999999, 0.95, 9.96, 1.15, 4.85, 6.87, 9.99}) {
            const QString mostrado = audit::celdaPuntos(puntaje).texto;
            // Reading the shown text back gives the rounded score, which must earn the same state
            // as the full one. For example, 6.949999999999999 shows as "6.9", and both are
            // Regular.
            const double leido = core::leerNumero(mostrado, QLocale::c()).value();
            QVERIFY2(audit::estadoDePuntaje(puntaje, bandas) == audit::estadoDePuntaje(leido, bandas),
                     qPrintable(mostrado));
        }
    }

    void laEscalaDeLaEmpresaRigeSoloConSuOpcion()
    {
        core::Empresa e;
        e.Puntaje_Bien = 7;
        e.Puntaje_Regular1 = 3;
        e.Puntaje_Regular2 = 6.9;
        e.Puntaje_Mal = 2.9;
        // The company's Bien starts at 7, but with its option off the built-in bands apply and 7.5
        // is only Regular.
        QCOMPARE(audit::estadoDePuntaje(7.5, audit::umbralesEnVigor(e)), Estado::Regular);
        e.Mostrar_Alarma_Grafico = true;
        QCOMPARE(audit::estadoDePuntaje(7.5, audit::umbralesEnVigor(e)), Estado::Bien);
        QCOMPARE(audit::nombreEstado(Estado::Regular), QStringLiteral("Regular"));
        QCOMPARE(audit::nombreEstado(Estado::Ninguno), QString());
    }

    void puntajes_data()
    {
        QTest::addColumn<double>("real");
        QTest::addColumn<double>("sugerido");
        QTest::addColumn<double>("rigurosidad");
        QTest::addColumn<double>("carga");
        QTest::addColumn<double>("descarga");
        QTest::newRow("exact") << 500.0 << 500.0 << 5.0 << 10.0 << 10.0;
        // A shortfall of 10 % costs an unload one point. A load loses two at strictness 5 and one
        // at strictness 10, so a lower figure is the harsher one.
        QTest::newRow("10 % with strictness 5") << 900.0 << 1000.0 << 5.0 << 8.0 << 9.0;
        QTest::newRow("strictness 10 is plain") << 900.0 << 1000.0 << 10.0 << 9.0 << 9.0;
        // At strictness 0 even an exact load scores 0; the unload score takes no strictness and
        // stays at 10.
        QTest::newRow("strictness 0") << 1000.0 << 1000.0 << 0.0 << 0.0 << 10.0;
        // With nothing suggested there is no base for a proportion, so both scores are 0.
        QTest::newRow("nothing suggested") << 50.0 << 0.0 << 10.0 << 0.0 << 0.0;
    }
    void puntajes()
    {
        QFETCH(double, real);
        QFETCH(double, sugerido);
        QFETCH(double, rigurosidad);
        QFETCH(double, carga);
        QFETCH(double, descarga);
        QCOMPARE(audit::puntajeCarga(real, sugerido, rigurosidad), carga);
        QCOMPARE(audit::puntajeDescarga(real, sugerido), descarga);
    }

    void diferencias_data()
    {
        QTest::addColumn<double>("real");
        QTest::addColumn<double>("sugerido");
        QTest::addColumn<double>("kg");
        QTest::addColumn<double>("porcentaje");
        QTest::newRow("under a half") << 100.4 << 100.0 << 0.0 << 0.0;
        QTest::newRow("half up") << 100.5 << 100.0 << 1.0 << 1.0;
        // Halves round away from zero: -0.5 becomes -1, just as 0.5 becomes 1.
        QTest::newRow("half down") << 99.5 << 100.0 << -1.0 << -1.0;
        // The whole 40 kilograms count as difference, but the percentage is 0 because it has no
        // base to divide by.
        QTest::newRow("nothing suggested") << 40.0 << 0.0 << 40.0 << 0.0;
    }
    void diferencias()
    {
        QFETCH(double, real);
        QFETCH(double, sugerido);
        QFETCH(double, kg);
        QFETCH(double, porcentaje);
        // QCOMPARE allows doubles a tiny relative error, which shrinks to nothing at 0, so an
        // expected 0 must be met exactly.
        QCOMPARE(audit::diferenciaKg(real, sugerido), kg);
        QCOMPARE(audit::diferenciaPorcentual(real, sugerido), porcentaje);
    }

    void origenes()
    {
        // Codes are matched with their case: "M" gives 10, but "m" gets 9, the same as an empty
        // code.
        const QList<std::pair<QString, int>> origenes{{"M", 10}, {"L", 13},    {"S", 11}, {"I", 12}, {"X", 14},
                                                      {"E", 15}, {"modif", 2}, {"", 9},   {"m", 9}};
        for (const auto& [codigo, icono] : origenes)
            QCOMPARE(audit::iconoOrigen(codigo), icono);
    }
};

QTEST_GUILESS_MAIN(TestPuntuacion)
#include "tst_puntuacion.moc"
