/*
 * Checks the arithmetic and the row editing behind a composition, a list of FilaDetalle rows. The
 * anonymous helpers build rows and reduce a list to plain values that QCOMPARE can check in one
 * go. Rows pass through totals into a price per kilogram, while the editing calls change a list in
 * place and must keep proportions, Kg MS, H and row order in step. Qt Test runs initTestCase
 * first, and the locale it sets decides how the later tests read and write numbers.
 */
#include <optional>

#include <QLocale>
#include <QTest>

#include "core/Formato.h"
#include "feeds/ComposicionConcentrado.h"
#include "feeds/EdicionComposicion.h"

using namespace forrax;
using feeds::FilaDetalle;

// Lets std::optional<double> travel in a QVariant, which addColumn and QFETCH use to hand data
// rows to the tests.
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// The optional arguments keep "no value" apart from 0, a difference several tests turn on. The
// order number is not set here, so a test that checks order has to number the rows itself.
FilaDetalle fila(qint64 id, std::optional<double> proporcion, double precio = 0,
                 std::optional<double> kgMs = std::nullopt, double materiaSeca = 0,
                 std::optional<double> kgTalCual = std::nullopt)
{
    FilaDetalle f;
    f.idAlimento = id;
    f.nombre = QStringLiteral("A%1").arg(id);
    f.proporcion = proporcion;
    f.precio = precio;
    f.kgMateriaSeca = kgMs;
    f.materiaSeca = materiaSeca;
    f.kgTalCual = kgTalCual;
    return f;
}

QVector<double> proporciones(const QVector<FilaDetalle>& filas)
{
    QVector<double> v;
    // A missing proportion becomes -1, so it cannot pass for a real 0 in a comparison.
    for (const FilaDetalle& f : filas)
        v << f.proporcion.value_or(-1);
    return v;
}

// "id:orden" of each row, in order; a blank row shows as "-".
QStringList filasYOrdenes(const QVector<FilaDetalle>& filas)
{
    QStringList l;
    // Id 0 marks a blank row, one with no component chosen yet.
    for (const FilaDetalle& f : filas)
        l << (f.idAlimento ? QString::number(f.idAlimento) : QStringLiteral("-")) + QLatin1Char(':') +
                 QString::number(f.orden);
    return l;
}

}  // namespace

// Qt Test finds the tests through the private slots; a slot ending in _data fills the table for
// the slot of the same name, which then runs once per row.
class TestComposicionConcentrado : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { core::fijarLocalePrograma(QLocale(QStringLiteral("es_AR"))); }

    void ejemploDelPrecioPorKilo()
    {
        // 60 % at 10 and 40 % at 20 per kilogram, 5 % added: (600 + 800) / 100 * 1.05.
        const QVector<FilaDetalle> filas{fila(7, 60, 10), fila(8, 40, 20), fila(0, std::nullopt)};
        // The cost is the plain sum of proportion times price, 60 * 10 + 40 * 20 = 1400; dividing
        // by the total proportion is left to precioPorKilo. The blank row adds nothing to either
        // total.
        const feeds::TotalesComposicion t = feeds::totales(filas);
        QCOMPARE(t.proporcion, 100.0);
        QCOMPARE(t.costo, 1400.0);
        // The 5 is a percentage on top. The fallback 0 makes a missing price fail the comparison.
        QCOMPARE(feeds::precioPorKilo(t, 5).value_or(0), 14.70);
        QCOMPARE(core::formatoNumero(feeds::precioConcentrado(filas, 5), 3), QStringLiteral("14,700"));
    }

    void sinProporcionesElPrecioEsCero_data()
    {
        QTest::addColumn<QVector<FilaDetalle>>("filas");
        QTest::newRow("no components") << QVector<FilaDetalle>{};
        // This row has a proportion and a price but id 0, so it must not count; otherwise the
        // price would be 10.5.
        QTest::newRow("only a blank row") << QVector<FilaDetalle>{fila(0, 50, 10)};
        QTest::newRow("proportions add up to 0") << QVector<FilaDetalle>{fila(7, 0, 10), fila(8, std::nullopt, 20)};
    }
    void sinProporcionesElPrecioEsCero()
    {
        QFETCH(QVector<FilaDetalle>, filas);
        // With no proportion to divide by, precioPorKilo gives no value, and precioConcentrado
        // turns that into 0.
        QVERIFY(!feeds::precioPorKilo(feeds::totales(filas), 5));
        QCOMPARE(feeds::precioConcentrado(filas, 5), 0.0);
    }

    // On a "," locale the point typed is the decimal point too; anything else is refused.
    void numerosDeUnaCelda_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<std::optional<double>>("numero");
        QTest::newRow("point") << "12.5" << std::optional<double>(12.5);
        QTest::newRow("comma") << "12,5" << std::optional<double>(12.5);
        QTest::newRow("blanks around") << " 7 " << std::optional<double>(7);
        QTest::newRow("letters") << "12a" << std::optional<double>();
        // Empty text gives no number instead of 0, so the caller can tell a cleared cell from a
        // typed zero.
        QTest::newRow("empty") << "" << std::optional<double>();
    }
    void numerosDeUnaCelda()
    {
        QFETCH(QString, texto);
        QFETCH(std::optional<double>, numero);
        QCOMPARE(core::leerNumeroTecleado(texto), numero);
    }

    // The Kg MS follow a new proportion in the same ratio; with nothing to scale from they are 0.
    void nuevaProporcion_data()
    {
        QTest::addColumn<std::optional<double>>("anterior");
        QTest::addColumn<std::optional<double>>("kgMs");
        QTest::addColumn<double>("nueva");
        QTest::addColumn<double>("kgMsEsperados");
        // 20 * 25 / 50 = 10. The next row gives 1 * 1 / 3, which is rounded to 0.33.
        QTest::newRow("scaled") << std::optional<double>(50) << std::optional<double>(20) << 25.0 << 10.0;
        QTest::newRow("rounded to 2") << std::optional<double>(3) << std::optional<double>(1) << 1.0 << 0.33;
        QTest::newRow("no proportion before") << std::optional<double>() << std::optional<double>(20) << 25.0 << 0.0;
        QTest::newRow("proportion 0 before") << std::optional<double>(0) << std::optional<double>(20) << 25.0 << 0.0;
        QTest::newRow("no Kg MS") << std::optional<double>(50) << std::optional<double>() << 25.0 << 0.0;
    }
    void nuevaProporcion()
    {
        QFETCH(std::optional<double>, anterior);
        QFETCH(std::optional<double>, kgMs);
        QFETCH(double, nueva);
        QFETCH(double, kgMsEsperados);
        // The H starts at 40 and has to stay there: a new proportion rescales the Kg MS but leaves
        // the H alone.
        FilaDetalle f = fila(7, anterior, 10, kgMs, 0.5, 40);
        feeds::cambiarProporcion(f, nueva);
        QCOMPARE(f.proporcion, std::optional<double>(nueva));
        QCOMPARE(f.kgMateriaSeca, std::optional<double>(kgMsEsperados));
        QCOMPARE(f.kgTalCual, std::optional<double>(40));
        // The cost of a row is proportion times price, not divided by 100: 25 at 10 gives 250.
        QCOMPARE(feeds::costo(f), nueva * 10);
    }

    // Kg MS typed in one row: the rows with an H become percentages of their H total.
    void kgMsDefinenLasProporciones_data()
    {
        QTest::addColumn<QVector<FilaDetalle>>("filas");
        QTest::addColumn<double>("kgMs");
        QTest::addColumn<QVector<double>>("esperadas");
        // The H expected in row 0 is Kg MS over dry matter. In the first case the H total is 60 +
        // 40 = 100, so those rows get 60 and 40; the third row has no H and stays at 33, outside
        // that total.
        QTest::addColumn<double>("h");
        // H of row 0 becomes 30 / 0.5 = 60; row 1 has 40; row 2 never had Kg MS.
        QTest::newRow("rows without H keep theirs")
            << QVector<FilaDetalle>{fila(7, 10, 1, 0, 0.5, 0), fila(8, 10, 1, 20, 0.5, 40), fila(9, 33, 1)} << 30.0
            << QVector<double>{60, 40, 33} << 60.0;
        // Loaded rows without Kg MS have H 0: the row typed takes everything.
        QTest::newRow("loaded rows without Kg MS")
            << QVector<FilaDetalle>{fila(7, 60, 1, 0, 0.9, 0), fila(8, 40, 1, 0, 0.8, 0)} << 9.0
            << QVector<double>{100, 0} << 10.0;
        // No dry matter: H is 0 and, with no other H, nothing can be derived.
        QTest::newRow("component without dry matter")
            << QVector<FilaDetalle>{fila(7, 60, 1, 0, 0, std::nullopt), fila(8, 40, 1)} << 9.0
            << QVector<double>{60, 40} << 0.0;
    }
    void kgMsDefinenLasProporciones()
    {
        QFETCH(QVector<FilaDetalle>, filas);
        QFETCH(double, kgMs);
        QFETCH(QVector<double>, esperadas);
        QFETCH(double, h);
        // Typing in row 0 can rewrite the proportion of the other rows too, so the whole list is
        // compared afterwards.
        feeds::cambiarKgMateriaSeca(filas, 0, kgMs);
        QCOMPARE(filas[0].kgMateriaSeca, std::optional<double>(kgMs));
        // With dry matter 0 the H is stored as 0, not left without a value, and no division takes
        // place.
        QCOMPARE(filas[0].kgTalCual, std::optional<double>(h));
        QCOMPARE(proporciones(filas), esperadas);
    }

    void filasQuitadasEInsertadas_data()
    {
        QTest::addColumn<QString>("accion");
        QTest::addColumn<int>("fila");
        QTest::addColumn<QStringList>("esperadas");
        QTest::newRow("remove renumbers") << "quitar" << 0 << QStringList{"8:1", "9:2"};
        QTest::newRow("insert below") << "insertar" << 0 << QStringList{"7:1", "-:2", "8:3", "9:4"};
        QTest::newRow("insert below the last") << "insertar" << 2 << QStringList{"7:1", "8:2", "9:3", "-:4"};
        QTest::newRow("up at the top") << "subir" << 0 << QStringList{"7:1", "8:2", "9:3"};
        QTest::newRow("up") << "subir" << 2 << QStringList{"7:1", "9:2", "8:3"};
        QTest::newRow("down at the bottom") << "bajar" << 2 << QStringList{"7:1", "8:2", "9:3"};
        QTest::newRow("down") << "bajar" << 0 << QStringList{"8:1", "7:2", "9:3"};
    }
    void filasQuitadasEInsertadas()
    {
        QFETCH(QString, accion);
        QFETCH(int, fila);
        QFETCH(QStringList, esperadas);
        // The fetched variable fila hides the helper of the same name, hence the leading ::.
        QVector<FilaDetalle> filas{::fila(7, 50), ::fila(8, 30), ::fila(9, 20)};
        // Numbered from 1 beforehand, because a move at either end changes nothing and must still
        // show 1, 2, 3.
        for (int i = 0; i < filas.size(); ++i)
            filas[i].orden = i + 1;
        if (accion == QLatin1String("quitar"))
            feeds::quitarFila(filas, fila);
        else if (accion == QLatin1String("insertar"))
            feeds::insertarFilaDebajo(filas, fila);
        else if (accion == QLatin1String("subir"))
            QCOMPARE(feeds::subirFila(filas, fila), qMax(0, fila - 1));
        else
            QCOMPARE(feeds::bajarFila(filas, fila), qMin(2, fila + 1));
        // Moves return the index where the row ends up, so a selection can follow it; at the top
        // or bottom that is the index given.
        QCOMPARE(filasYOrdenes(filas), esperadas);
    }

    void laUltimaFilaQuitadaDejaUnaEnBlanco()
    {
        // A new composition holds one blank row numbered 1, and removing the only row must lead
        // back to that same state instead of an empty list.
        QVector<FilaDetalle> filas = feeds::composicionNueva();
        QCOMPARE(filasYOrdenes(filas), QStringList{"-:1"});
        filas[0] = fila(7, 50);
        feeds::quitarFila(filas, 0);
        QCOMPARE(filasYOrdenes(filas), QStringList{"-:1"});
    }

    // Only removing a row without Kg MS makes the others follow their dry matter.
    void quitarUnaFilaSinKgMs_data()
    {
        QTest::addColumn<int>("quitada");
        QTest::addColumn<QVector<double>>("esperadas");
        // Rows 7 and 8 remain with Kg MS 5 and 15, that is 25 % and 75 % of 20. Removing row 8,
        // which has Kg MS, leaves 10 and 50 untouched even though they no longer add up to 100.
        QTest::newRow("row without Kg MS") << 2 << QVector<double>{25, 75};
        QTest::newRow("row with Kg MS") << 1 << QVector<double>{10, 50};
    }
    void quitarUnaFilaSinKgMs()
    {
        QFETCH(int, quitada);
        QFETCH(QVector<double>, esperadas);
        QVector<FilaDetalle> filas{fila(7, 10, 1, 5, 0.5, 10), fila(8, 30, 1, 15, 0.5, 30), fila(9, 50, 1)};
        feeds::quitarFila(filas, quitada);
        QCOMPARE(proporciones(filas), esperadas);
    }
};

// The .moc include below brings in the meta-object code of a Q_OBJECT class declared in a .cpp;
// its name has to match this file's.
QTEST_MAIN(TestComposicionConcentrado)
#include "tst_composicion_concentrado.moc"
