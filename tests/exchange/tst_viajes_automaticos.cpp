#include <QTest>

#include "exchange/ViajesAutomaticos.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "support/Errores.h"
#include "support/Granja.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;

namespace {

const QDate kHoy(2026, 12, 17);

struct DescargaPlantilla {
    qint64 rodeo = 0;
    double kgCab = 0;
};
struct CargaPlantilla {
    qint64 alimento = 0;
    double porc = 0;
};

// A template as the outflow window leaves it, with its unloads and loads in order.
qint64 plantilla(db::Conexion& c, const QDate& fecha, const QVariant& actualizado,
                 const QList<DescargaPlantilla>& descargas = {}, const QList<CargaPlantilla>& cargas = {})
{
    db::NuevaFila v = c.newRow(QStringLiteral("Viajes_Automaticos"));
    v.set(QStringLiteral("turno"), 3);
    v.set(QStringLiteral("id_receta"), 4);
    v.set(QStringLiteral("des_receta"), QStringLiteral("Engorde"));
    v.set(QStringLiteral("fecha"), fecha);
    v.set(QStringLiteral("cab_tot"), 999);
    v.set(QStringLiteral("kg_tot_real"), 999);
    v.set(QStringLiteral("id_prg"), 8);
    v.set(QStringLiteral("id_pres"), 9);
    v.set(QStringLiteral("Kg_Tot_Pres"), 500);
    v.set(QStringLiteral("Actualizado"), actualizado);
    const qint64 id = v.insert().toLongLong();
    for (const DescargaPlantilla& d : descargas)
        c.execute(QStringLiteral("INSERT INTO Descargas_Automaticos (id_viaje, id_rodeo, descripcion, cabezas, categoria, "
                                 "kg_sug, hora, Kg_Prescriptos) VALUES (?, ?, 'Rodeo', 1, 2, ?, ?, 40)"),
                  {id, d.rodeo, d.kgCab, QTime(9, 30, 45)});
    for (const CargaPlantilla& k : cargas)
        c.execute(QStringLiteral("INSERT INTO Cargas_Automaticos (id_viaje, id_alim, descripcion, reservado, hora, "
                                 "Kg_Prescriptos) VALUES (?, ?, 'Maiz', ?, ?, 20)"),
                  {id, k.alimento, k.porc, QTime(8, 15)});
    return id;
}

QDateTime actualizadoDe(db::Conexion& c, qint64 plantilla)
{
    return db::comoFechaHora(
        c.scalar(QStringLiteral("SELECT Actualizado FROM Viajes_Automaticos WHERE Id = ?"), {plantilla}));
}

// The rows a query gives, one line each: the columns named, in their order, a number as
// a number, a day and a time as ISO text, an empty column as "-".
QStringList renglones(db::Conexion& c, const QString& sql, const QStringList& columnas, const QVariantList& params = {})
{
    QStringList l;
    for (db::Recordset rs = c.query(sql, params); !rs.eof(); rs.MoveNext()) {
        QStringList f;
        for (const QString& columna : columnas) {
            const QVariant v = rs.value(columna);
            bool numero = false;
            const double n = v.toDouble(&numero);
            if (v.isNull())
                f << QStringLiteral("-");
            else if (columna == QStringLiteral("fecha"))
                f << db::comoFecha(v).toString(Qt::ISODate);
            else if (columna == QStringLiteral("hora"))
                f << db::comoHora(v).toString(Qt::ISODate);
            else
                f << (numero ? QString::number(n) : v.toString());
        }
        l << f.join(QLatin1Char(' '));
    }
    return l;
}

// The booked trips by id, highest first.
QStringList viajes(db::Conexion& c)
{
    const QStringList columnas{"id", "fecha", "cab_tot", "kg_tot_sug", "kg_tot_real", "turno", "id_receta", "des_receta",
                               "id_prg", "id_pres", "Kg_Tot_Pres"};
    return renglones(c, QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) +
                            QStringLiteral(" FROM lectura_viajes ORDER BY id DESC"),
                     columnas);
}

// The unloads, then the loads, of one booked trip.
QStringList filas(db::Conexion& c, qint64 viaje)
{
    const QStringList descargas{"id_rodeo", "cabezas", "kg_sug", "kg_real", "hora", "operario", "Kg_Prescriptos",
                                "id_tablet", "nom_tablet", "gps", "estado"};
    const QStringList cargas{"id_alim", "reservado", "kg_sug", "kg_real", "hora", "operario", "Kg_Prescriptos",
                             "id_tablet", "nom_tablet", "estado"};
    const auto consulta = [](const QStringList& columnas, const char* tabla) {
        return QStringLiteral("SELECT %1 FROM %2 WHERE id_viaje = ? ORDER BY id_mod")
            .arg(columnas.join(QStringLiteral(", ")), QString::fromLatin1(tabla));
    };
    return renglones(c, consulta(descargas, "lectura_descarga"), descargas, {viaje}) +
           renglones(c, consulta(cargas, "lectura_carga"), cargas, {viaje});
}

int contar(db::Conexion& c, const QString& tabla)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt();
}

// Herd 1 of 5 heads, herd 2 of 10 heads (its id written "02"), and a trip made on the
// desktop before, id -4.
void campo(db::Conexion& c)
{
    test::Granja g(c);
    g.rodeo({.id = QStringLiteral("1"), .cabezas = 5});
    g.rodeo({.id = QStringLiteral("02"), .cabezas = 10});
    c.execute(QStringLiteral("INSERT INTO lectura_viajes (id, turno, fecha) VALUES (-4, 0, ?)"), {kHoy.addDays(-30)});
}

}  // namespace

class TstViajesAutomaticos : public QObject {
    Q_OBJECT
private slots:
    // Which templates are due and for which days: a day per day after the last one
    // booked through today, none before the template's own date or before it was ever set.
    void diasReservados_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<QVariant>("actualizado");
        QTest::addColumn<QList<QDate>>("dias");
        const QDateTime ayer(kHoy.addDays(-1), QTime(15, 0));
        struct Caso {
            const char* nombre;
            QDate fecha;
            QVariant actualizado;
            QList<QDate> dias;
        };
        const QList<Caso> casos{
            {"three days missed", kHoy.addDays(-10), QDateTime(kHoy.addDays(-3), QTime(0, 0)),
             {kHoy.addDays(-2), kHoy.addDays(-1), kHoy}},
            {"yesterday afternoon: today, without its time", kHoy.addDays(-10), ayer, {kHoy}},
            {"up to date", kHoy.addDays(-10), QDateTime(kHoy, QTime(0, 0)), {}},
            {"starts tomorrow", kHoy.addDays(1), ayer, {}},
            {"saved ahead of its day, which was yesterday", kHoy.addDays(-1), QDateTime(kHoy.addDays(-4), QTime(0, 0)),
             {kHoy.addDays(-1), kHoy}},
            {"saved ahead of its day, which is today", kHoy, QDateTime(kHoy.addDays(-6), QTime(0, 0)), {kHoy}},
            {"never set", kHoy.addDays(-10), QVariant(), {}},
        };
        for (Engine e : test::enginesUnderTest())
            for (const Caso& k : casos)
                QTest::newRow(qPrintable(test::engineName(e) + QLatin1Char(' ') + QLatin1String(k.nombre)))
                    << e << k.fecha << k.actualizado << k.dias;
    }
    void diasReservados()
    {
        QFETCH(Engine, engine);
        QFETCH(QDate, fecha);
        QFETCH(QVariant, actualizado);
        QFETCH(QList<QDate>, dias);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        campo(c);
        const qint64 id = plantilla(c, fecha, actualizado, {{1, 2}});
        const QDateTime antes = actualizadoDe(c, id);

        QCOMPARE(exchange::reservarViajesAutomaticos(c, kHoy), dias.size());
        QStringList esperados;
        qint64 viaje = -5;
        for (const QDate& d : dias)
            esperados << QStringLiteral("%1 %2 5 10 10 0 4 Engorde 8 9 500").arg(viaje--).arg(d.toString(Qt::ISODate));
        QCOMPARE(viajes(c).mid(1), esperados);  // after the trip made before
        QCOMPARE(actualizadoDe(c, id), dias.isEmpty() ? antes : QDateTime(kHoy, QTime(0, 0)));
        // a second run the same day books nothing more
        QCOMPARE(exchange::reservarViajesAutomaticos(c, kHoy), 0);
    }

    // Each day's trip with today's heads: an unload its kilograms per head times the heads
    // in whole kilograms, the trip the sum of its unloads, each load its share of it. A
    // herd that is gone unloads nothing; shares need not add up to 100.
    void contenidoDeUnViaje_data() { test::addEngineRows(); }
    void contenidoDeUnViaje()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        campo(c);
        const QDateTime hace2(kHoy.addDays(-2), QTime(0, 0));
        plantilla(c, kHoy.addDays(-5), hace2, {{1, 2.5}, {2, 3.3}, {77, 4}}, {{10, 50}, {11, 30}});
        plantilla(c, kHoy.addDays(-5), QDateTime(kHoy.addDays(-1), QTime(0, 0)));
        QCOMPARE(exchange::reservarViajesAutomaticos(c, kHoy), 3);

        // 2.5 x 5 = 12.5 stores 13, 3.3 x 10 = 33: the trip carries 46 kg for 15 heads
        const QString dia1 = kHoy.addDays(-1).toString(Qt::ISODate);
        const QString dia2 = kHoy.toString(Qt::ISODate);
        QCOMPARE(viajes(c).mid(1), (QStringList{"-5 " + dia1 + " 15 46 46 0 4 Engorde 8 9 500",
                                                "-6 " + dia2 + " 15 46 46 0 4 Engorde 8 9 500",
                                                "-7 " + dia2 + " 0 0 0 0 4 Engorde 8 9 500"}));
        // no operator, no tablet: an automatic record
        const QStringList esperadas{"1 5 13 13 09:30:00 0 40 - - - -", "2 10 33 33 09:30:00 0 40 - - - -",
                                    "77 0 0 0 09:30:00 0 40 - - - -",  "10 50 23 23 08:15:00 0 20 - - -",
                                    "11 30 14 14 08:15:00 0 20 - - -"};
        QCOMPARE(filas(c, -5), esperadas);
        QCOMPARE(filas(c, -6), esperadas);
        QVERIFY(filas(c, -7).isEmpty());
    }

    // A failure in the middle of the booking leaves no trip and every template as it was.
    void unaFallaNoDejaNada_data() { test::addEngineRows(); }
    void unaFallaNoDejaNada()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        campo(c);
        const QDateTime hace3(kHoy.addDays(-3), QTime(0, 0));
        const qint64 id = plantilla(c, kHoy.addDays(-5), hace3, {{1, 2}}, {{10, 100}});
        test::fallarAlInsertar(c, QStringLiteral("lectura_carga"));
        QVERIFY(test::errorRaised([&] { exchange::reservarViajesAutomaticos(c, kHoy); }).has_value());
        QCOMPARE(c.transactionLevel(), 0);
        QCOMPARE(contar(c, QStringLiteral("lectura_viajes")), 1);
        QCOMPARE(contar(c, QStringLiteral("lectura_descarga")), 0);
        QCOMPARE(actualizadoDe(c, id), hace3);
    }
};

QTEST_GUILESS_MAIN(TstViajesAutomaticos)
#include "tst_viajes_automaticos.moc"
