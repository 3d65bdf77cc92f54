/*
 * Tests the rules that the ration grid applies to its lines in memory, without a database:
 * choosing a feed, typing weights, balancing with water, moving lines and turning lines into cells
 * and back. Most cases start from two feeds with 10 kg of dry matter each, which compute to 20 and
 * 40 kg as fed. An edit changes the list it is given and returns a result with a message, a cancel
 * mark and possibly a balance, so the tests check both that result and a text summary of every
 * line. The program locale is set before the first test.
 */
#include <QTest>

#include "core/Formato.h"
#include "rations/GrillaRecetas.h"
#include "rations/ReglasRecetas.h"

using namespace forrax;
using rations::LineaReceta;

namespace {

using Lineas = QVector<LineaReceta>;

// Leaves kgTc at its initial 0, so a summary shows whether the ration has been computed: "Maiz 10
// 0" before and "Maiz 10 20" after.
LineaReceta alimento(qint64 id, const QString& nombre, double kgMs, double ms)
{
    LineaReceta l;
    l.calculo = {.idAlimento = id, .conAlimento = true, .kgMs = kgMs, .ms = ms};
    l.nombre = nombre;
    return l;
}

// The grid's empty last line: no feed, and no as-fed weight at all, which the summary shows as "-"
// instead of 0.
LineaReceta enBlanco()
{
    LineaReceta l;
    l.conKgTc = false;
    return l;
}

// "name kgMs kgTc" of each line.
QStringList resumen(const Lineas& lineas)
{
    // The numbers are written with a decimal point whatever the program's locale is, since plain
    // arg and QString::number do not use it. The comma is checked on the cells instead.
    QStringList s;
    for (const LineaReceta& l : lineas)
        s << QStringLiteral("%1 %2 %3").arg(l.nombre).arg(l.calculo.kgMs).arg(l.conKgTc ? QString::number(l.calculo.kgTc) : "-");
    return s;
}

// As fed is dry matter divided by ms: 10 / 0.5 = 20 and 10 / 0.25 = 40, together 60 kg with 20 of
// dry matter, or 33.33 %. Each test edits its own copy, so this one keeps its values.
const Lineas kDos{alimento(2, QStringLiteral("Maiz"), 10, 0.5), alimento(3, QStringLiteral("Soja"), 10, 0.25)};

}  // namespace

Q_DECLARE_METATYPE(Lineas)

class TestReglasRecetas : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the other tests. Cell texts such as "8,126" and "20,00 Kg"
    // depend on this locale's decimal comma.
    void initTestCase() { core::fijarLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    void elegirAlimento_data()
    {
        QTest::addColumn<int>("fila");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<double>("nominal");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QStringList>("despues");
        QTest::newRow("a feed another line has")
            << 2 << qint64(2) << QStringLiteral("Maiz") << 0.0 << QStringLiteral("Ya existe este alimento en la grilla")
            << QStringList{"Maiz 10 0", "Soja 10 0", " 0 -"};
        // The search for a repeated feed has to leave out the line being edited; otherwise
        // confirming the same feed would be refused.
        QTest::newRow("the feed the line has already computes the ration")
            << 0 << qint64(2) << QStringLiteral("Maiz") << 0.0 << QString()
            << QStringList{"Maiz 10 20", "Soja 10 40", " 0 -"};
        // Taking the feed gives the line an as-fed weight of 0 in place of none, so "-" becomes 0.
        // The other lines still show 0 as fed because nothing is computed.
        QTest::newRow("water without a nominal only takes its place")
            << 2 << qint64(1) << QStringLiteral("Agua") << 0.0 << QString() << QStringList{"Maiz 10 0", "Soja 10 0", "Agua 0 -"};
        // 20 kg of dry matter at 30 % need 20 / 0.30 = 66.67 kg as fed; the feeds give 60, so the
        // water is 6.67.
        QTest::newRow("water with a nominal is balanced at once")
            << 2 << qint64(1) << QStringLiteral("Agua") << 30.0 << QString()
            << QStringList{"Maiz 10 20", "Soja 10 40", "Agua 0 6.67"};
    }
    void elegirAlimento()
    {
        QFETCH(int, fila);
        QFETCH(qint64, id);
        QFETCH(QString, nombre);
        QFETCH(double, nominal);
        QFETCH(QString, mensaje);
        QFETCH(QStringList, despues);
        Lineas lineas = kDos + Lineas{enBlanco()};  // as typed, not computed yet
        const rations::ResultadoEdicion r = rations::elegirAlimento(lineas, fila, id, nombre, 0.5, nominal);
        QCOMPARE(r.mensaje, mensaje);
        QCOMPARE(resumen(lineas), despues);
    }

    // Typing in one column sets the other on the same line: as fed = dry matter / ms, and dry
    // matter = as fed * ms. The expected lists include all lines, to show that the rest are not
    // disturbed.
    void cantidadesTecleadas_data()
    {
        QTest::addColumn<int>("columna");
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QStringList>("despues");
        const QString sinMs =
            QStringLiteral("El Alimento seleccionado no posee materia seca, no puede ingresar un valor en tal columna");
        using namespace rations::col_lineas;
        // 12.5 / 0.5 = 25. The next row types the same quantity with a comma and must give the
        // same line.
        QTest::newRow("dry matter with a point") << KgMs << 0 << QStringLiteral("12.5") << QString()
                                                 << QStringList{"Maiz 12.5 25", "Soja 10 40", "Paja 0 0"};
        QTest::newRow("dry matter with a comma") << KgMs << 0 << QStringLiteral("12,5") << QString()
                                                 << QStringList{"Maiz 12.5 25", "Soja 10 40", "Paja 0 0"};
        QTest::newRow("an empty cell counts 0") << KgMs << 0 << QString() << QString()
                                                << QStringList{"Maiz 0 0", "Soja 10 40", "Paja 0 0"};
        // Paja has ms 0, so 3 kg of dry matter has no as-fed weight to match it and is refused.
        // The 0 in the next row needs no division and is accepted.
        QTest::newRow("dry matter on a feed without any") << KgMs << 2 << QStringLiteral("3") << sinMs
                                                          << QStringList{"Maiz 10 20", "Soja 10 40", "Paja 0 0"};
        QTest::newRow("0 on a feed without any") << KgMs << 2 << QStringLiteral("0") << QString()
                                                 << QStringList{"Maiz 10 20", "Soja 10 40", "Paja 0 0"};
        QTest::newRow("as fed carries its dry matter, the others keep theirs")
            << KgTc << 0 << QStringLiteral("2") << QString() << QStringList{"Maiz 1 2", "Soja 10 40", "Paja 0 0"};
        // The edit computes with two decimals, as the cell's format shows the quantity, and
        // the line keeps it as typed; "." is the decimal point, never a thousands mark.
        QTest::newRow("dry matter kept as typed") << KgMs << 0 << QStringLiteral("8.126") << QString()
                                                  << QStringList{"Maiz 8.126 16.26", "Soja 10 40", "Paja 0 0"};
        // 0.125 counts as 0.13 in the edit, and 0.13 / 0.5 = 0.26.
        QTest::newRow("a leading 0 is no thousands") << KgMs << 0 << QStringLiteral("0.125") << QString()
                                                     << QStringList{"Maiz 0.125 0.26", "Soja 10 40", "Paja 0 0"};
        QTest::newRow("three decimals are no thousands") << KgMs << 0 << QStringLiteral("33.333") << QString()
                                                         << QStringList{"Maiz 33.333 66.66", "Soja 10 40", "Paja 0 0"};
        // With a comma in the text, the point before it does group thousands: 1.234,5 is 1234.5,
        // and 1234.5 / 0.5 = 2469.
        QTest::newRow("grouped with a comma") << KgMs << 0 << QStringLiteral("1.234,5") << QString()
                                              << QStringList{"Maiz 1234.5 2469", "Soja 10 40", "Paja 0 0"};
        // The other direction rounds as well: 8.13 * 0.5 = 4.065, which ends as 4.06, while the
        // as-fed weight keeps its three decimals.
        QTest::newRow("as fed kept as typed") << KgTc << 0 << QStringLiteral("8.126") << QString()
                                              << QStringList{"Maiz 4.06 8.126", "Soja 10 40", "Paja 0 0"};
    }
    void cantidadesTecleadas()
    {
        QFETCH(int, columna);
        QFETCH(int, fila);
        QFETCH(QString, tecleado);
        QFETCH(QString, mensaje);
        QFETCH(QStringList, despues);
        Lineas lineas = kDos + Lineas{alimento(4, QStringLiteral("Paja"), 0, 0)};
        rations::recalcularReceta(lineas, 0);
        const rations::ResultadoEdicion r = columna == rations::col_lineas::KgMs
                                                ? rations::escribirKgMs(lineas, fila, tecleado, 0)
                                                : rations::escribirKgTc(lineas, fila, tecleado, 0);
        QCOMPARE(r.mensaje, mensaje);
        // In these rows a message and a cancelled edit go together. A text that is no number
        // breaks that pairing, as cantidadesRechazadas shows.
        QCOMPARE(r.cancelar, !mensaje.isEmpty());
        QCOMPARE(resumen(lineas), despues);
    }

    // A text that is no number and negative kilograms are refused, each with its message,
    // and every line stays as it was.
    void cantidadesRechazadas_data()
    {
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<bool>("noEsNumero");
        QTest::addColumn<QString>("mensaje");
        using namespace rations::col_lineas;
        const QString negativos = QString::fromUtf8(rations::kKilosNegativos);
        // For text that is no number the result carries noEsNumero and an empty message, so a
        // caller cannot recognise a refusal by the message alone; cancelar is set in both kinds.
        QTest::newRow("dry matter in words") << KgMs << QStringLiteral("mucho") << true << QString();
        QTest::newRow("as fed in words") << KgTc << QStringLiteral("abc") << true << QString();
        QTest::newRow("negative dry matter") << KgMs << QStringLiteral("-2") << false << negativos;
        QTest::newRow("negative as fed") << KgTc << QStringLiteral("-2") << false << negativos;
        QTest::newRow("negative with a point") << KgTc << QStringLiteral("-0.5") << false << negativos;
    }
    void cantidadesRechazadas()
    {
        QFETCH(int, columna);
        QFETCH(QString, tecleado);
        QFETCH(bool, noEsNumero);
        QFETCH(QString, mensaje);
        Lineas lineas = kDos;
        rations::recalcularReceta(lineas, 0);
        // Taken after the computation, so the comparison at the end covers the as-fed weights too.
        const QStringList antes = resumen(lineas);
        const rations::ResultadoEdicion r = columna == rations::col_lineas::KgMs
                                                ? rations::escribirKgMs(lineas, 0, tecleado, 0)
                                                : rations::escribirKgTc(lineas, 0, tecleado, 0);
        QVERIFY(r.cancelar);
        QCOMPARE(r.noEsNumero, noEsNumero);
        QCOMPARE(r.mensaje, mensaje);
        // A refused edit brings no balance, so there is nothing new to show for the ration.
        QVERIFY(!r.balance);
        QCOMPARE(resumen(lineas), antes);
    }

    // A quantity typed shows as typed, "." turned into the decimal separator, and the next
    // computation uses it whole.
    void cantidadTecleadaParaElCalculoSiguiente()
    {
        Lineas lineas = kDos;
        rations::recalcularReceta(lineas, 0);
        rations::escribirKgMs(lineas, 0, QStringLiteral("8.126"), 0);
        QCOMPARE(rations::celdasLinea(lineas[0], 1)[rations::col_lineas::KgMs].texto, QStringLiteral("8,126"));
        // The line is rebuilt from its cells alone, so the full 8.126 must survive in the shown
        // text; a cell rounded to 8,13 would lose it for good.
        const LineaReceta leida = rations::lineaDesdeCeldas(rations::celdasLinea(lineas[0], 1), false);
        QCOMPARE(leida.calculo.kgMs, 8.126);
        QCOMPARE(leida.kgMsTecleado, QStringLiteral("8,126"));
        rations::recalcularReceta(lineas, 0);
        // Now the whole quantity is used: 8.126 / 0.5 = 16.252, where the edit itself had left
        // 16.26.
        QCOMPARE(resumen(lineas), (QStringList{"Maiz 8.126 16.252", "Soja 10 40"}));
        QCOMPARE(rations::celdasLinea(lineas[0], 1)[rations::col_lineas::KgMs].texto, QStringLiteral("8,126"));
    }

    // Water typed and then balanced to the nominal keeps the balanced weight, not the typed one.
    void aguaTecleadaYBalanceada()
    {
        Lineas lineas = kDos + Lineas{alimento(1, QStringLiteral("Agua"), 0, 0)};
        rations::recalcularReceta(lineas, 0);
        // With nominal 30 the balance runs within the edit and replaces the typed 2.555 by 6.67.
        // The text kept as typed has to go too, or the cell would show a weight that the line no
        // longer has.
        rations::escribirKgTc(lineas, 2, QStringLiteral("2.555"), 30);
        QCOMPARE(resumen(lineas).last(), QStringLiteral("Agua 0 6.67"));
        QCOMPARE(rations::celdasLinea(lineas[2], 3)[rations::col_lineas::KgTc].texto, QStringLiteral("6,67"));
        // With nominal 0 there is no balance, so the typed weight stays, all its decimals
        // included.
        rations::escribirKgTc(lineas, 2, QStringLiteral("2.555"), 0);
        QCOMPARE(resumen(lineas).last(), QStringLiteral("Agua 0 2.555"));
        QCOMPARE(rations::celdasLinea(lineas[2], 3)[rations::col_lineas::KgTc].texto, QStringLiteral("2,555"));
    }

    // The ration's actual dry matter, and the water that brings it to the nominal.
    void Ajustar_MS_Nominal_data()
    {
        QTest::addColumn<bool>("conAgua");
        QTest::addColumn<QStringList>("despues");
        QTest::addColumn<double>("msActual");
        QTest::addColumn<bool>("alcanzaNominal");
        // The water takes the total from 60 to 66.67 kg as fed, and 20 / 66.67 is 30 %. Without a
        // water line nothing can be diluted: the ration stays at 33.33 % and the nominal is not
        // reached.
        QTest::newRow("water balanced") << true << QStringList{"Maiz 10 20", "Soja 10 40", "Agua 0 6.67"} << 30.0 << true;
        QTest::newRow("no water") << false << QStringList{"Maiz 10 20", "Soja 10 40"} << 33.33 << false;
    }
    void Ajustar_MS_Nominal()
    {
        QFETCH(bool, conAgua);
        QFETCH(QStringList, despues);
        QFETCH(double, msActual);
        QFETCH(bool, alcanzaNominal);
        Lineas lineas = kDos;
        if (conAgua)
            lineas << alimento(1, QStringLiteral("Agua"), 0, 0);
        // The balance starts from the as-fed weights, so they are computed first, with nominal 0
        // to keep the water at 0 until the call under test.
        rations::recalcularReceta(lineas, 0);
        const core::BalanceRacion b = rations::Ajustar_MS_Nominal(lineas, 30);
        QCOMPARE(resumen(lineas), despues);
        // The -1 stands in when there is no msActual; no row expects it, so a missing value fails
        // the comparison.
        QCOMPARE(b.msActual.value_or(-1), msActual);
        QCOMPARE(b.alcanzaNominal, alcanzaNominal);
    }

    // A stored line whose feed has lost its dry matter: the ration cannot be computed,
    // the user is told which feed, and every line stays as it was.
    void unAlimentoQuePerdioSuMateriaSeca()
    {
        Lineas lineas = kDos;
        rations::recalcularReceta(lineas, 0);
        // Removed after a good computation, and from a line that has 10 kg of dry matter. The
        // maize comes earlier in the list and must keep its 20 too, so the failure may not leave
        // the ration half computed.
        lineas[1].calculo.ms = 0;
        const rations::ResultadoEdicion r = rations::recalcularReceta(lineas, 30);
        QCOMPARE(r.mensaje, QStringLiteral("El Alimento Soja no posee materia seca, no se puede calcular la receta"));
        QVERIFY(!r.balance);
        QCOMPARE(resumen(lineas), (QStringList{"Maiz 10 20", "Soja 10 40"}));
    }

    // The selection moves by one place as a block, and the result gives its new positions so that
    // the grid can select the same lines again. At either end both the order and the selection
    // stay as they are.
    void moverLineas_data()
    {
        QTest::addColumn<QVector<int>>("elegidas");
        QTest::addColumn<bool>("arriba");
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QVector<int>>("despues");
        QTest::newRow("the first goes no higher") << QVector<int>{0} << true << QStringLiteral("ABCD") << QVector<int>{0};
        QTest::newRow("the last goes no lower") << QVector<int>{3} << false << QStringLiteral("ABCD") << QVector<int>{3};
        QTest::newRow("one up") << QVector<int>{2} << true << QStringLiteral("ACBD") << QVector<int>{1};
        QTest::newRow("one down") << QVector<int>{1} << false << QStringLiteral("ACBD") << QVector<int>{2};
        QTest::newRow("two together up") << QVector<int>{1, 2} << true << QStringLiteral("BCAD") << QVector<int>{0, 1};
        // The order of the swaps matters here: moving B down first and then the line at index 2
        // would carry B twice and give ACDB.
        QTest::newRow("two together down") << QVector<int>{1, 2} << false << QStringLiteral("ADBC") << QVector<int>{2, 3};
    }
    void moverLineas()
    {
        QFETCH(QVector<int>, elegidas);
        QFETCH(bool, arriba);
        QFETCH(QString, orden);
        QFETCH(QVector<int>, despues);
        Lineas lineas;
        // Ids run from 2 to 5, which keeps them apart and away from the 1 that the water has in
        // these tests.
        for (const QChar c : QStringLiteral("ABCD"))
            lineas << alimento(lineas.size() + 2, QString(c), 0, 0.5);
        QCOMPARE(rations::moverLineas(lineas, elegidas, arriba), despues);
        QString obtenido;
        for (const LineaReceta& l : lineas)
            obtenido += l.nombre;
        QCOMPARE(obtenido, orden);
    }

    // What a line shows is what it reads back as.
    void celdasDeIdaYVuelta()
    {
        // The blank line is included because its missing as-fed weight must come back as missing
        // and not as 0.
        Lineas lineas = kDos + Lineas{enBlanco()};
        rations::recalcularReceta(lineas, 0);
        lineas[0].fijo = true;
        for (int i = 0; i < lineas.size(); ++i) {
            const QVector<rations::Celda> celdas = rations::celdasLinea(lineas[i], i + 1);
            const LineaReceta leida = rations::lineaDesdeCeldas(celdas, lineas[i].fijo);
            QCOMPARE(resumen({leida}), resumen({lineas[i]}));
            QCOMPARE(leida.fijo, lineas[i].fijo);
            // The place shown counts from 1, while the list index counts from 0.
            QCOMPARE(celdas[rations::col_lineas::Orden].texto, QString::number(i + 1));
        }
        // Soya's share as fed is 40 / 60 = 66.67 %. The totals are 10 + 10 = 20 kg of dry matter
        // and 20 + 40 = 60 kg as fed; the blank line adds nothing.
        QCOMPARE(rations::celdasLinea(lineas[1], 2)[rations::col_lineas::PorcTc].texto, QStringLiteral("66,67"));
        QCOMPARE(rations::piesTotales(rations::totales(lineas)),
                 (QVector<QString>{"20,00 Kg", "% 100,00", "60,00 Kg", "% 100,00"}));
    }
};

QTEST_GUILESS_MAIN(TestReglasRecetas)
#include "tst_reglas_recetas.moc"
