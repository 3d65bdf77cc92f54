/*
 * Checks the arithmetic that ties together the kilograms per head (kgcab), the percentage read
 * (porc) and the final kilograms, and then the loading and folding of stored readings. The first
 * test needs no database: it hands a typed text to editarLectura and compares the record or the
 * refusal that comes back. The second runs once per engine: it stores readings, loads them with
 * Cargar_Lecturas, passes that same list to Actualizar_Kgms and loads again to see what was
 * written.
 */
#include <QTest>

#include "core/Formato.h"
#include "herds/LecturasComederos.h"
#include "support/Granja.h"
#include "support/TestDatabase.h"

using namespace forrax;
using namespace forrax::herds;
using forrax::db::Engine;

// Registers the enum with Qt's meta-type system so that addColumn and QFETCH can carry it through
// the data table. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(forrax::herds::ValorLectura)

namespace {

// Stores a reading by plain SQL, so id_cor may name a herd that does not exist; the second test
// does this with herd 7.
void lectura(db::Conexion& c, const QString& rodeo, qint64 escenario, double kg, double porc)
{
    c.execute(QStringLiteral("INSERT INTO lectura_comederos (id_cor, escenario, kgcab, porc) VALUES (?, ?, ?, ?)"),
              {rodeo, escenario, kg, porc});
}

}  // namespace

class TestLecturasComederos : public QObject {
    Q_OBJECT
private slots:
    // Typed on a machine whose decimal separator is ",".
    void initTestCase() { core::fijarLocalePrograma(QLocale(QStringLiteral("es_AR"))); }

    void aTypedValueSetsTheOtherTwo_data()
    {
        QTest::addColumn<double>("kg");  // -1: never set
        QTest::addColumn<double>("porc");
        QTest::addColumn<ValorLectura>("valor");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("kgDespues");  // -1: refused
        QTest::addColumn<double>("porcDespues");
        QTest::addColumn<QString>("mensaje");  // of a refusal; none for a text the number filter tells
        QTest::newRow("reading") << 10.0 << 100.0 << ValorLectura::Lectura << "90" << 10.0 << 90.0 << QString();
        // The final is kgcab * porc / 100, so a typed final is turned back into a percentage and
        // the plan stays: 9 / 10 * 100 = 90.
        QTest::newRow("final") << 10.0 << 100.0 << ValorLectura::Final << "9" << 10.0 << 90.0 << QString();
        QTest::newRow("final with a comma") << 10.0 << 100.0 << ValorLectura::Final << "9,5" << 10.0 << 95.0 << QString();
        // In es_AR the point groups thousands, which would make this 1250; 1.25 is expected all
        // the same.
        QTest::newRow("a point is the decimal point") << 10.0 << 100.0 << ValorLectura::KgCab << "1.250" << 1.25 << 100.0 << QString();
        QTest::newRow("a share with a point") << 12.0 << 100.0 << ValorLectura::Lectura << "33.333" << 12.0 << 33.333 << QString();
        QTest::newRow("planned keeps the reading") << 10.0 << 90.0 << ValorLectura::KgCab << "12" << 12.0 << 90.0 << QString();
        // With no percentage stored, 100 is filled in, so the final equals the plan.
        QTest::newRow("planned without reading") << -1.0 << -1.0 << ValorLectura::KgCab << "12" << 12.0 << 100.0 << QString();
        // A percentage alone gives no kilograms, so the missing plan becomes 0.
        QTest::newRow("reading without plan") << -1.0 << -1.0 << ValorLectura::Lectura << "80" << 0.0 << 80.0 << QString();
        // A plan of 0 leaves nothing to divide by, so the typed final becomes the plan itself, at
        // 100 %.
        QTest::newRow("final without plan") << 0.0 << 100.0 << ValorLectura::Final << "7" << 7.0 << 100.0 << QString();
        QTest::newRow("letters") << 10.0 << 100.0 << ValorLectura::Lectura << "abc" << -1.0 << -1.0 << QString();
        QTest::newRow("empty") << 10.0 << 100.0 << ValorLectura::KgCab << "" << -1.0 << -1.0 << QString();
        const QString negativa = QString::fromUtf8(herds::kLecturaNegativa);
        QTest::newRow("negative planned") << 10.0 << 100.0 << ValorLectura::KgCab << "-5" << -1.0 << -1.0 << negativa;
        QTest::newRow("negative reading") << 10.0 << 100.0 << ValorLectura::Lectura << "-90" << -1.0 << -1.0 << negativa;
        QTest::newRow("negative final") << 10.0 << 100.0 << ValorLectura::Final << "-1" << -1.0 << -1.0 << negativa;
    }
    void aTypedValueSetsTheOtherTwo()
    {
        QFETCH(double, kg);
        QFETCH(double, porc);
        QFETCH(ValorLectura, valor);
        QFETCH(QString, texto);
        QFETCH(double, kgDespues);
        QFETCH(double, porcDespues);
        QFETCH(QString, mensaje);
        LecturaComedero antes;
        // A -1 leaves the optional field empty, which is a different starting point from a stored
        // 0.
        if (kg >= 0)
            antes.kgcab = kg;
        if (porc >= 0)
            antes.porc = porc;
        const auto editada = herds::editarLectura(antes, valor, texto);
        const auto* despues = std::get_if<LecturaComedero>(&editada);
        // QCOMPARE leaves the function when it fails, so a null despues does not reach the lines
        // that dereference it.
        QCOMPARE(despues != nullptr, kgDespues >= 0);
        if (!despues) {
            QCOMPARE(std::get<herds::Rechazo>(editada).mensaje, mensaje);
            return;
        }
        QCOMPARE(despues->kgcab.value(), kgDespues);
        QCOMPARE(despues->porc.value(), porcDespues);
    }

    void readingsListByHerdNumberAndFoldIntoThePlan_data() { test::addEngineRows(); }
    void readingsListByHerdNumberAndFoldIntoThePlan()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        db::NuevaFila act = c.newRow(QStringLiteral("actividad"));
        act.set(QStringLiteral("descripcion"), QStringLiteral("Tambo"));
        const qint64 tambo = act.insert().toLongLong();
        test::Granja g(c);
        g.rodeo({.id = QStringLiteral("10"), .descripcion = QStringLiteral("Vaquillonas"), .actividad = int(tambo)});
        g.rodeo({.id = QStringLiteral("2"), .descripcion = QStringLiteral("Vacas"), .actividad = 99});
        lectura(c, QStringLiteral("10"), 1, 10, 90);
        lectura(c, QStringLiteral("2"), 1, 8, 100);
        lectura(c, QStringLiteral("7"), 1, 5, 50);
        lectura(c, QStringLiteral("2"), 2, 20, 100);

        // The order is by number: 2, 7, 10. Sorted as text, "10" would come first.
        const QVector<LecturaComedero> lista = Cargar_Lecturas(c, 1);
        QCOMPARE(lista.size(), 3);
        QCOMPARE(lista[0].rodeo, QStringLiteral("Vacas"));
        QCOMPARE(lista[0].actividad, QStringLiteral("Sin Actividad"));
        QCOMPARE(lista[1].rodeo, QStringLiteral("Inexistente"));
        QCOMPARE(lista[2].idRodeo, QStringLiteral("10"));
        QCOMPARE(lista[2].actividad, QStringLiteral("Tambo"));
        QCOMPARE(kgFinal(lista[2]), 9.0);

        // Folding writes the final as the new plan and puts the percentage back to 100. Herd 10
        // goes from 10 at 90 % to 9 at 100 %; herd 7, which has no herd record, is folded too: 5 *
        // 50 / 100 = 2.5.
        Actualizar_Kgms(c, lista);
        const QVector<LecturaComedero> despues = Cargar_Lecturas(c, 1);
        QCOMPARE(despues[2].kgcab.value(), 9.0);
        QCOMPARE(despues[2].porc.value(), 100.0);
        QCOMPARE(despues[1].kgcab.value(), 2.5);
        QCOMPARE(Cargar_Lecturas(c, 2)[0].kgcab.value(), 20.0);  // another scenario stays
    }
};

QTEST_GUILESS_MAIN(TestLecturasComederos)
#include "tst_lecturas_comederos.moc"
