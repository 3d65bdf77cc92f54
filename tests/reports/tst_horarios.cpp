/*
 * Checks how a herd's unloads are numbered within each day and read back from the database. Fixed
 * values go through textoHora, numerarPorDia and maximoViajes first; horariosDeRodeos then runs on
 * each engine against a prepared farm, and its lists are compared in the same short text form.
 */
#include <QTest>

#include "reports/GranjaInformes.h"
#include "reports/HorariosRodeo.h"
#include "support/TestDatabase.h"

using namespace forrax;
using namespace forrax::reports;
using db::Engine;

namespace {

// "day place HHMM" of each unload.
QStringList textos(const QVector<Descarga>& descargas)
{
    QStringList t;
    for (const Descarga& d : descargas)
        t << QStringLiteral("%1 %2 %3").arg(d.dia.toString(QStringLiteral("dd"))).arg(d.viaje).arg(textoHora(d.hora));
    return t;
}

}  // namespace

class TestHorarios : public QObject {
    Q_OBJECT
private slots:
    void horas_data()
    {
        QTest::addColumn<QTime>("hora");
        QTest::addColumn<QString>("texto");
        QTest::newRow("morning") << QTime(7, 30) << QStringLiteral("0730");
        QTest::newRow("afternoon") << QTime(14, 5) << QStringLiteral("1405");
        QTest::newRow("after midnight") << QTime(0, 5) << QStringLiteral("0005");
        // An invalid time gives an empty text, while five past midnight keeps its leading zeros.
        QTest::newRow("none") << QTime() << QString();
    }
    void horas()
    {
        QFETCH(QTime, hora);
        QFETCH(QString, texto);
        QCOMPARE(textoHora(hora), texto);
    }

    // The place counts the unloads of a day and starts again the next day.
    void lugaresDelDia()
    {
        const QDate d(2026, 3, 10);
        const QVector<Descarga> n = numerarPorDia({{d, QTime(7, 30)}, {d, QTime(14, 5)}, {d.addDays(1), QTime(8, 10)}});
        QCOMPARE(textos(n), (QStringList{"10 1 0730", "10 2 1405", "11 1 0810"}));
        // The highest place reached on any day, here 2 on the 10th, and not the three unloads in
        // all; without unloads it is 0.
        QCOMPARE(maximoViajes(n), 2);
        QCOMPARE(maximoViajes({}), 0);
    }

    void deLaBase_data() { test::addEngineRows(); }
    void deLaBase()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        test::granjaDeHorarios(c);
        QCOMPARE(rodeosDescargados(c), (QStringList{"Lote 4", "Lote 6"}));
        // The result follows the order of the names asked for, one list each, so Nadie, without
        // unloads, still keeps an empty place.
        const QVector<QVector<Descarga>> h = horariosDeRodeos(
            c, QDate(2026, 3, 10), QDate(2026, 3, 11), {QStringLiteral("Lote 6"), QStringLiteral("Nadie"), QStringLiteral("Lote 4")});
        QCOMPARE(h.size(), 3);
        QCOMPARE(textos(h[0]), QStringList{"10 1 0900"});
        QVERIFY(h[1].isEmpty());
        QCOMPARE(textos(h[2]), (QStringList{"10 1 0730", "10 2 1405", "11 1 0810"}));
        QVERIFY(horariosDeRodeos(c, QDate(2026, 3, 10), QDate(2026, 3, 11), {}).isEmpty());
        // Twelve unloads on one day show that the place goes past a single digit.
        QCOMPARE(maximoViajes(horariosDeRodeos(c, QDate(2026, 3, 12), QDate(2026, 3, 12), {"Lote 6"}).first()), 12);
    }
};

QTEST_GUILESS_MAIN(TestHorarios)
#include "tst_horarios.moc"
