/*
 * Tests saving and deleting a herd together with what hangs on it: readings, leftovers and its
 * unloads on the planned trips. Each test builds the same farm with granja, hands guardarRodeo an
 * edited herd or eliminarRodeos a list of ids, and compares the whole trip plan, written as text
 * by viajes, with the expected one. Trips are shared between herds, so the central question is
 * which trips change, move, appear or go when one herd's rows change. Refused and failing saves
 * must leave that text equal to kAntes, with no transaction open.
 */
#include <QTest>

#include "herds/Rodeos.h"
#include "platform/db/Conexion.h"
#include "support/Errores.h"
#include "support/Granja.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;
using herds::FilaDistribucion;
using herds::RodeoEditado;

namespace {

// A fixed date passed as today, so the tests do not depend on the clock.
const QDate kHoy(2026, 12, 17);

// Herds 10 (priority 3) and 20; trips of rations 1 and 2 in scenario 1:
// 08:00 only herd 10, with a leftover; 09:00 shared; 10:00 herd 20's; 11:00 planned by
// hand without unloads; 12:00 a free trip of herd 10.
struct Antes {
    qint64 solo = 0;
    qint64 compartido = 0;
};

Antes granja(db::Conexion& c)
{
    test::Granja g(c);
    const qint64 maiz = g.alimento({.descripcion = QStringLiteral("Maiz")});
    g.racion({.id = 1, .descripcion = QStringLiteral("R1"), .lineas = {{maiz, 5}}});
    g.racion({.id = 2, .descripcion = QStringLiteral("R2"), .lineas = {{maiz, 5}}});
    g.rodeo({.id = QStringLiteral("10"), .prioridad = 3});
    g.rodeo({.id = QStringLiteral("20"), .prioridad = 1});
    Antes a;
    a.solo = g.viaje({.racion = 1, .descargas = {{QStringLiteral("10")}}, .hora = QTime(8, 0), .turno = QStringLiteral("M")});
    // Herd 20 is listed first and so gets order 1, and herd 10 gets order 2, whatever their
    // priorities. An unload without a share, as in the other trips, counts as 100.
    a.compartido = g.viaje({.racion = 1, .descargas = {{QStringLiteral("20"), 50}, {QStringLiteral("10"), 50}},
                            .hora = QTime(9, 0), .turno = QStringLiteral("M")});
    g.viaje({.racion = 2, .descargas = {{QStringLiteral("20")}}, .hora = QTime(10, 0), .turno = QStringLiteral("M")});
    g.viaje({.racion = 2, .hora = QTime(11, 0), .turno = QStringLiteral("M")});
    g.viaje({.racion = 1, .descargas = {{QStringLiteral("10")}}, .hora = QTime(12, 0), .turno = QStringLiteral("T"),
             .libre = true});
    // The leftover is on the 08:00 trip, so it shows whether that trip was kept, moved or deleted.
    c.execute(QStringLiteral("INSERT INTO viajes_sobrantes (id_viaje, id_sob, porc) VALUES (?, 99, 10)"), {a.solo});
    c.execute(QStringLiteral("INSERT INTO lectura_comederos (id_cor, escenario, kgcab, porc) VALUES ('10', 1, 12, 100)"));
    c.execute(QStringLiteral("INSERT INTO sobrantes_x_rodeos (id_sobrante, id_rodeo) VALUES (99, '10')"));
    return a;
}

// Every planned trip as "hora turno receta escenario [libre]: herd porc order, ...
// [sobrante 99] [ops N]", in time order.
QStringList viajes(db::Conexion& c)
{
    const db::Recordset t = c.query(QStringLiteral("SELECT id, hora, turno, receta, escenario, libre FROM viajes"));
    QStringList s;
    for (int n = 0; n < t.RecordCount(); ++n) {
        const herds::ViajePlaneado v{t.at(n, 0).toLongLong(), herds::textoHora(t.at(n, 1)), t.at(n, 2).toString(),
                                     t.at(n, 3).toLongLong(), t.at(n, 4).toLongLong(), db::comoBool(t.at(n, 5))};
        QString linea = QStringLiteral("%1 %2 R%3 E%4%5:").arg(v.hora, v.turno).arg(v.receta).arg(v.escenario)
                            .arg(v.libre ? QStringLiteral(" libre") : QString());
        // Ordered by orden first, so the text shows the unloading sequence; the herd id settles
        // ties.
        const db::Recordset d = c.query(
            QStringLiteral("SELECT id_corral, porc, orden FROM viajes_descarga WHERE id_via = ? ORDER BY orden, id_corral"),
            {v.id});
        for (int i = 0; i < d.RecordCount(); ++i)
            linea += QStringLiteral(" %1 %2 %3").arg(d.at(i, 0).toString()).arg(db::comoNumero(d.at(i, 1))).arg(d.at(i, 2).toInt());
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM viajes_sobrantes WHERE id_viaje = ?"), {v.id}).toInt() > 0)
            linea += QStringLiteral(" sobrante");
        const int ops = c.scalar(QStringLiteral("SELECT COUNT(*) FROM viajes_operarios WHERE id_viaje = ?"), {v.id}).toInt();
        if (ops > 0)
            linea += QStringLiteral(" ops %1").arg(ops);
        s << linea;
    }
    // Each line starts with the hour as two digits, so sorting the text puts the trips in time
    // order and the query above needs no ORDER BY.
    std::sort(s.begin(), s.end());
    return s;
}

QStringList lecturas(db::Conexion& c)
{
    const db::Recordset rs =
        c.query(QStringLiteral("SELECT id_cor, escenario, kgcab, porc FROM lectura_comederos ORDER BY id_cor, escenario"));
    QStringList s;
    for (int i = 0; i < rs.RecordCount(); ++i)
        s << QStringLiteral("%1 %2 %3 %4").arg(rs.at(i, 0).toString()).arg(rs.at(i, 1).toInt())
                 .arg(db::comoNumero(rs.at(i, 2))).arg(db::comoNumero(rs.at(i, 3)));
    return s;
}

// An idVia of 0 stands for a row that is not on a stored trip yet. The 100 kg matter: a stored row
// that moves with 0 kg is refused, as the "sin kg" case shows.
FilaDistribucion fila(const QString& hora, qint64 receta, double porc, qint64 idVia, const QString& turno = QStringLiteral("M"))
{
    return {.hora = hora, .escenario = 1, .turno = turno, .receta = receta,
            .nombreReceta = QStringLiteral("R%1").arg(receta), .porc = porc, .kg = 100, .idVia = idVia};
}

// The name and the reading differ from what granja stores ("Rodeo 10", and 12 at 100 %), so the
// checks can tell a written save from one that wrote nothing. The previous id equals the id, which
// means an edit without an id change.
RodeoEditado rodeo10(const QVector<FilaDistribucion>& filas)
{
    return {.id = QStringLiteral("10"), .idAnterior = QStringLiteral("10"), .idCategoria = 1,
            .descripcion = QStringLiteral("Vacas"), .cabezas = 80, .actividad = 1, .corral = 1, .prioridad = 3,
            .lecturas = {{1, 11, 90}}, .distribucion = filas};
}

// The text of the plan right after granja. It is checked as the starting point and again as the
// result that refused and failed saves must leave.
const QStringList kAntes{
    "08:00 M R1 E1: 10 100 1 sobrante", "09:00 M R1 E1: 20 50 1 10 50 2", "10:00 M R2 E1: 20 100 1",
    "11:00 M R2 E1:", "12:00 T R1 E1 libre: 10 100 1"};

}  // namespace

class TestRodeos : public QObject {
    Q_OBJECT
private slots:
    void guardarRodeo_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("despues");
        // Names and expected plans are paired by position, so a new case needs an entry at the
        // same place in both lists and a branch in guardarRodeo.
        const QStringList casos{"unchanged", "joins a shared trip", "new trip", "leaves a shared trip", "moves its own trip",
                                "id change", "empty distribution"};
        // A planned trip that loses its last unload goes, together with its leftover, while a free
        // trip stays empty (12:00). The 11:00 trip, which had no unloads to begin with, is left
        // alone. Operators appear only on a trip that is created or moved. When herd 10 leaves the
        // 09:00 trip, herd 20 keeps its 50 and is not raised to 100.
        const QList<QStringList> despues{
            {"08:00 M R1 E1: 10 70 1 sobrante", "09:00 M R1 E1: 20 50 1 10 30 2", "10:00 M R2 E1: 20 100 1",
             "11:00 M R2 E1:", "12:00 T R1 E1 libre: 10 100 1"},
            {"08:00 M R1 E1: 10 100 1 sobrante", "09:00 M R1 E1: 20 50 1 10 50 2", "10:00 M R2 E1: 20 100 1 10 40 3",
             "11:00 M R2 E1:", "12:00 T R1 E1 libre: 10 100 1"},
            {"08:00 M R1 E1: 10 100 1 sobrante", "09:00 M R1 E1: 20 50 1 10 50 2", "10:00 M R2 E1: 20 100 1",
             "11:00 M R2 E1:", "12:00 T R1 E1 libre: 10 100 1", "13:00 M R2 E1: 10 30 1 ops 2"},
            {"08:00 M R1 E1: 10 100 1 sobrante", "09:00 M R1 E1: 20 50 1", "10:00 M R2 E1: 20 100 1", "11:00 M R2 E1:",
             "12:00 T R1 E1 libre:"},
            {"08:30 M R1 E1: 10 100 1 sobrante ops 2", "09:00 M R1 E1: 20 50 1", "10:00 M R2 E1: 20 100 1",
             "11:00 M R2 E1:", "12:00 T R1 E1 libre:"},
            {"08:00 M R1 E1: 15 100 1 sobrante", "09:00 M R1 E1: 20 50 1 15 50 2", "10:00 M R2 E1: 20 100 1",
             "11:00 M R2 E1:", "12:00 T R1 E1 libre: 15 100 1"},
            {"09:00 M R1 E1: 20 50 1", "10:00 M R2 E1: 20 100 1", "11:00 M R2 E1:", "12:00 T R1 E1 libre:"}};
        for (Engine engine : test::enginesUnderTest())
            for (int i = 0; i < casos.size(); ++i)
                QTest::addRow("%s: %s", qPrintable(test::engineName(engine)), qPrintable(casos[i]))
                    << engine << casos[i] << despues[i];
    }
    void guardarRodeo()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, caso);
        QFETCH(QStringList, despues);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const Antes a = granja(c);
        // The flag is cleared for the users already there, so that exactly two of the three added
        // below are operators; this gives the "ops 2" in the expected plans.
        c.execute(QStringLiteral("UPDATE usuario SET operario = 0"));
        c.execute(QStringLiteral("INSERT INTO usuario (id_tipo_usuario, apellido, nombre, nick, operario) VALUES "
                                 "(1, 'A', 'A', 'a', -1), (1, 'B', 'B', 'b', -1), (1, 'C', 'C', 'c', 0)"));
        QCOMPARE(viajes(c), kAntes);
        const qint64 libre = c.scalar(QStringLiteral("SELECT id FROM viajes WHERE libre <> 0")).toLongLong();
        // The complete set of herd 10's unloads, including the free trip. A stored unload that is
        // missing from the saved rows is removed, so the cases start from all three.
        QVector<FilaDistribucion> filas{fila("08:00", 1, 100, a.solo), fila("09:00", 1, 50, a.compartido),
                                        fila("12:00", 1, 100, libre, QStringLiteral("T"))};
        RodeoEditado r = rodeo10(filas);
        if (caso == QLatin1String("unchanged")) {
            // "Unchanged" refers to the trips: only the shares differ, and they must be written to
            // the existing unloads without moving, recreating or reordering anything.
            r.distribucion[0].porc = 70;
            r.distribucion[1].porc = 30;
        } else if (caso == QLatin1String("joins a shared trip")) {
            // The row has no trip of its own but agrees with herd 20's 10:00 trip in hour, shift,
            // ration and scenario, so it joins that one instead of creating a second. Its order is
            // 3, equal to the herd's priority, where the next free place would be 2.
            r.distribucion.push_back(fila("10:00", 2, 40, 0));
        } else if (caso == QLatin1String("new trip")) {
            // No stored trip is at 13:00, so one is created, and its only unload gets order 1.
            r.distribucion.push_back(fila("13:00", 2, 30, 0));
        } else if (caso == QLatin1String("leaves a shared trip")) {
            r.distribucion = {filas[0]};
        } else if (caso == QLatin1String("moves its own trip")) {
            // Herd 10 is alone on this trip, so the trip itself moves to 08:30 and keeps its
            // leftover. The other two rows are left out, which takes the herd off the 09:00 and
            // 12:00 trips.
            r.distribucion = {fila("08:30", 1, 100, a.solo)};
        } else if (caso == QLatin1String("id change")) {
            // Only the id changes while the previous id stays 10; unloads, readings and leftovers
            // must follow to 15.
            r.id = QStringLiteral("15");
        } else {
            r.distribucion.clear();
        }
        const herds::ResultadoGuardado g = herds::guardarRodeo(c, r, kHoy);
        QVERIFY(!g.rechazo);
        QCOMPARE(viajes(c), despues);
        // The edited reading replaces the stored one; a second line here would mean that the old
        // reading survived, perhaps under the old id.
        QCOMPARE(lecturas(c), QStringList{r.id + QStringLiteral(" 1 11 90")});
        QCOMPARE(c.scalar(QStringLiteral("SELECT descripcion FROM rodeos WHERE id = ?"), {r.id}).toString(),
                 QStringLiteral("Vacas"));
        // Still two herds: an id change renames the record and does not add another.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM rodeos")).toInt(), 2);
        QCOMPARE(c.scalar(QStringLiteral("SELECT id_rodeo FROM sobrantes_x_rodeos")).toString(), r.id);
        // The trip each row ended on, for the window to keep.
        for (int i = 0; i < r.distribucion.size(); ++i)
            QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM viajes_descarga WHERE id_via = ? AND id_corral = ?"),
                              {g.viajes[i], r.id}).toInt(), 1);
        if (caso == QLatin1String("unchanged"))
            QCOMPARE(g.viajes[0], a.solo);
    }

    void guardarRodeoRechazaSinEscribir_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("motivo");
        for (Engine engine : test::enginesUnderTest()) {
            // Kept in a named variable because the pointer from data() is valid only as long as
            // the array lives.
            const QByteArray m = test::engineName(engine).toUtf8();
            QTest::addRow("%s: a new herd with a used id", m.data())
                << engine << "agregar" << "Ya existe un rodeo con el Id 20";
            QTest::addRow("%s: an id changed to a used one", m.data())
                << engine << "cambiar" << "Ya existe un rodeo con el Id 20";
            QTest::addRow("%s: a herd deleted meanwhile", m.data())
                << engine << "borrado" << "No se puede modificar el rodeo, no se a encontrado el Id";
            QTest::addRow("%s: a row without ration", m.data())
                << engine << "receta" << "No selecciono Receta para una distribucion de alimentos, no se guardaran los cambios";
            QTest::addRow("%s: a stored row moved that brings no kilograms", m.data())
                << engine << "sin kg"
                << "La distribucion de alimentos de las 08:30 da 0 Kg Totales (revise las cabezas y la lectura de "
                   "comederos de su escenario), no se guardaran los cambios";
        }
    }
    void guardarRodeoRechazaSinEscribir()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, caso);
        QFETCH(QString, motivo);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const Antes a = granja(c);
        // The common start is an edit of herd 10 that takes the id of herd 20, which is already
        // the "cambiar" case; the branches below turn it into the others.
        RodeoEditado r = rodeo10({fila("13:00", 2, 30, 0)});
        r.id = QStringLiteral("20");
        if (caso == QLatin1String("agregar"))
            r.idAnterior.clear();
        else if (caso == QLatin1String("borrado"))
            r.idAnterior = QStringLiteral("77");
        else if (caso == QLatin1String("receta"))
            r.distribucion[0].receta = 0;
        if (caso == QLatin1String("sin kg")) {
            // Starts again with id 10, so that nothing but the kilograms can be refused: the
            // stored 08:00 row moves to 08:30 and brings 0 kg.
            r = rodeo10({fila("08:30", 1, 100, a.solo)});
            r.distribucion[0].kg = 0;
        }
        // A save that is accepted gives an empty text here and fails against the expected reason.
        QCOMPARE(herds::guardarRodeo(c, r, kHoy).rechazo.value_or(QString()), motivo);
        QCOMPARE(viajes(c), kAntes);
        QCOMPARE(lecturas(c), QStringList{"10 1 12 100"});
        QCOMPARE(c.scalar(QStringLiteral("SELECT descripcion FROM rodeos WHERE id = '10'")).toString(),
                 QStringLiteral("Rodeo 10"));
        // A refusal must also close whatever transaction it opened, or later work on this
        // connection would run inside it.
        QCOMPARE(c.transactionLevel(), 0);
    }

    // A step that fails halfway (the new trip's unload is refused) undoes the herd, its
    // readings and the unloads already moved.
    void guardarRodeoFallaSinEscribirNada_data() { test::addEngineRows(); }
    void guardarRodeoFallaSinEscribirNada()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const Antes a = granja(c);
        // Set only after granja, which itself inserts unloads and would be stopped by it.
        test::fallarAlInsertar(c, QStringLiteral("viajes_descarga"));
        // The first row changes the share of a stored unload and needs no insert; the second needs
        // a new trip with a new unload, and there the save fails. The id change to 15 adds the
        // herd and its readings to what must be undone.
        RodeoEditado r = rodeo10({fila("09:00", 1, 100, a.compartido), fila("13:00", 2, 30, 0)});
        r.id = QStringLiteral("15");
        // A failed write is thrown, unlike a refusal, which comes back in the result.
        QVERIFY(test::errorRaised([&] { herds::guardarRodeo(c, r, kHoy); }).has_value());
        QCOMPARE(c.transactionLevel(), 0);
        QCOMPARE(viajes(c), kAntes);
        QCOMPARE(lecturas(c), QStringList{"10 1 12 100"});
        QCOMPARE(c.scalar(QStringLiteral("SELECT descripcion FROM rodeos WHERE id = '10'")).toString(),
                 QStringLiteral("Rodeo 10"));
    }

    void eliminarRodeos_data() { test::addEngineRows(); }
    void eliminarRodeos()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        granja(c);
        // Herd 30 has no unloads or readings, so the same call must also cope with a herd that has
        // nothing attached.
        test::Granja(c).rodeo({.id = QStringLiteral("30")});
        herds::eliminarRodeos(c, {QStringLiteral("10"), QStringLiteral("30")});
        // The same rule as for an emptied distribution: the 08:00 trip goes with its last unload,
        // the shared trip keeps herd 20, and the free trip stays without unloads.
        QCOMPARE(viajes(c), (QStringList{"09:00 M R1 E1: 20 50 1", "10:00 M R2 E1: 20 100 1", "11:00 M R2 E1:",
                                         "12:00 T R1 E1 libre:"}));
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM rodeos")).toInt(), 1);
        QCOMPARE(lecturas(c), QStringList{});
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM sobrantes_x_rodeos")).toInt(), 0);
        // The leftover hung on the 08:00 trip, not on the herd, so it has to go when that trip
        // does.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM viajes_sobrantes")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestRodeos)
#include "tst_rodeos.moc"
