/*
 * Checks audit::explicacionOrigen, which turns the view and the origin code of a record into a
 * sentence for the user. The data table pairs a view and a code with the expected text, and the
 * test method compares them row by row.
 */
#include <QTest>

#include "audit/Explicaciones.h"

using namespace forrax;
using audit::Vista;

// Lets a Vista travel in the QVariant-based data table, from addColumn to QFETCH.
Q_DECLARE_METATYPE(forrax::audit::Vista)

class TestExplicaciones : public QObject {
    Q_OBJECT
private slots:
    void origen_data()
    {
        QTest::addColumn<Vista>("vista");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensaje");  // empty: nothing is said
        QTest::newRow("tablet") << Vista::Cargas << QString()
                                << "El suceso fue generado por los procesos automaticos de la tablet";
        QTest::newRow("grabar") << Vista::Descargas << "M"
                                << "El suceso fue grabado presionando el boton GRABAR por el operario";
        // The trips and unloads views spell this sentence differently, so each text is tied to its
        // view.
        QTest::newRow("libre en viajes") << Vista::Viajes << "L"
                                         << "El suceso fue grabado a través del ''MODO LIBRE''";
        QTest::newRow("libre en descargas") << Vista::Descargas << "L"
                                            << "El suceso fue grabado a travez del ''MODO LIBRE''";
        QTest::newRow("libre en cargas") << Vista::Cargas << "L" << QString();
        QTest::newRow("abortado") << Vista::Viajes << "X" << "El Suceso fue Abortado por el Usuario";
        // Codes match exactly: lower case or a trailing blank finds no sentence.
        QTest::newRow("minuscula") << Vista::Viajes << "m" << QString();
        QTest::newRow("con blanco") << Vista::Viajes << "M " << QString();
        QTest::newRow("modificado") << Vista::Cargas << "modif" << QString();
    }
    void origen()
    {
        QFETCH(Vista, vista);
        QFETCH(QString, codigo);
        QFETCH(QString, mensaje);
        QCOMPARE(audit::explicacionOrigen(vista, codigo).value_or(QString()), mensaje);
    }
};

QTEST_GUILESS_MAIN(TestExplicaciones)
#include "tst_explicaciones.moc"
