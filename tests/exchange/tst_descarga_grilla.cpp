/*
 * Checks what the user is shown about trips read from a tablet: the status texts of a download and
 * the grid rows of one trip. The trips are built in memory and handed to free functions, so no
 * network, database or window takes part. The tests share no state and can run in any order.
 */
#include <QTest>

#include "exchange/DescargaGrilla.h"

using namespace forrax;
using exchange::ViajeLeido;
namespace col = exchange::col_sucesos;

class TstDescargaGrilla : public QObject {
    Q_OBJECT
private slots:
    void laDuracionDeUnaDescarga_data()
    {
        QTest::addColumn<QTime>("inicio");
        QTest::addColumn<QTime>("fin");
        QTest::addColumn<QString>("estado");
        QTest::newRow("75 segundos") << QTime(10, 0, 0) << QTime(10, 1, 15) << "se descargaron 3 viajes en 00:01:15";
        QTest::newRow("en el mismo segundo") << QTime(10, 0, 0) << QTime(10, 0, 0) << "se descargaron 3 viajes en 00:00:00";
        // The end is earlier than the start because the day changed: 30 seconds up to midnight
        // plus 45 after it give 75, the same 00:01:15 as in the first row. A plain subtraction
        // would come out negative.
        QTest::newRow("pasada la medianoche") << QTime(23, 59, 30) << QTime(0, 0, 45) << "se descargaron 3 viajes en 00:01:15";
    }
    void laDuracionDeUnaDescarga()
    {
        QFETCH(QTime, inicio);
        QFETCH(QTime, fin);
        QTEST(exchange::textoDescargados(3, exchange::duracionDescarga(inicio, fin)), "estado");
    }

    // The status line names every unload that came without heads.
    void lasDescargasSinCabezasSeNombran()
    {
        ViajeLeido v{.id = 11};
        v.descargas << exchange::DescargaLeida{.descripcion = QStringLiteral("Novillos"), .cabezas = 60}
                    << exchange::DescargaLeida{.descripcion = QStringLiteral("Vacas"), .sinCabezas = true};
        ViajeLeido otro{.id = 12};
        otro.descargas << exchange::DescargaLeida{.descripcion = QStringLiteral("Terneros"), .sinCabezas = true};
        QCOMPARE(exchange::textoSinCabezas({v, otro}),
                 QStringLiteral("; descargas sin cabezas (se guardan con 0): Vacas (viaje 11), Terneros (viaje 12)"));
        // A trip without unloads gives an empty text, so the result can be appended to a status
        // line as it is.
        QCOMPARE(exchange::textoSinCabezas({ViajeLeido{.id = 1}}), QString());
    }

    // Loads first, then unloads; a time of one-digit hour with two; an operator the farm
    // does not know shown as such.
    void unViajeEnLaGrilla()
    {
        ViajeLeido v{.id = 9, .desReceta = QStringLiteral("Recria"), .fecha = QDate(2026, 12, 17)};
        v.descargas << exchange::DescargaLeida{.idRodeo = 4, .descripcion = QStringLiteral("Novillos"), .hora = QTime(8, 0),
                                               .operario = 77, .gps = QStringLiteral("-34.6,-58.4")};
        v.cargas << exchange::CargaLeida{.idAlimento = 2, .descripcion = QStringLiteral("Maiz"), .hora = QTime(7, 5, 9),
                                         .operario = 5, .estado = QStringLiteral("M")};
        const trips::ViajeEnGrilla g = exchange::viajeLeidoEnGrilla(v, {{5, QStringLiteral("Perez, Juan")}});
        // Compared first because the checks below index the cells by column.
        QCOMPARE(g.fila.celdas.size(), col::Cantidad);
        QCOMPARE(g.hijos.size(), 2);
        // Child rows reuse the trip's columns for other data: Fecha holds the time of day, Cabezas
        // the operator's name and Suceso the load's state. The load is the first child though its
        // list was filled second.
        const QVector<QVariant>& carga = g.hijos[0].celdas;
        QCOMPARE(carga[col::Id].toString(), exchange::kCarga);
        QCOMPARE(carga[col::Fecha].toString(), QStringLiteral("07:05:09"));
        QCOMPARE(carga[col::Cabezas].toString(), QStringLiteral("Perez, Juan"));
        QCOMPARE(carga[col::Suceso].toString(), QStringLiteral("M"));
        const QVector<QVariant>& descarga = g.hijos[1].celdas;
        QCOMPARE(descarga[col::Id].toString(), exchange::kDescarga);
        QCOMPARE(descarga[col::Fecha].toString(), QStringLiteral("08:00:00"));
        // Operator 77 is not in the map passed in, which has just 5, so the fixed text takes the
        // place of the name.
        QCOMPARE(descarga[col::Cabezas].toString(), exchange::kAnonimo);
        QCOMPARE(descarga[col::Gps].toString(), QStringLiteral("-34.6,-58.4"));
    }

    void elTextoDeEspera()
    {
        const ViajeLeido v{.desReceta = QStringLiteral("Engorde"), .fecha = QDate(2024, 3, 5)};
        QCOMPARE(exchange::textoDescargando(v), QStringLiteral("Descargando 05/03/2024 - Engorde ... ESPERE"));
    }
};

QTEST_GUILESS_MAIN(TstDescargaGrilla)
#include "tst_descarga_grilla.moc"
