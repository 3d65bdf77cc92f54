/*
 * Checks how the edited distribution of a herd is matched with the stored trips to give a save
 * plan, how kilograms as fed are worked out, and which faults stop a save. Trips and rows are
 * written as short strings: tablas and fila parse them into the structures the functions take, and
 * describir turns a plan back into text, so a case is a comparison of string lists. The plan cases
 * share the stored trips in kAntes and edit herd 10. Everything runs in memory, without a
 * database.
 */
#include <QTest>

#include "herds/GuardadoRodeo.h"

using namespace forrax;
using herds::FilaDistribucion;
using herds::PlanGuardado;
using herds::RodeoEditado;
using herds::TablasViajes;

namespace {

// "id hora turno receta escenario [libre]: rodeo porc, rodeo porc"
TablasViajes tablas(const QStringList& viajes)
{
    TablasViajes t;
    for (const QString& linea : viajes) {
        // The hour has a colon of its own, so "1 08:00 M 1 1: 10 100" splits into "1 08", "00 M 1
        // 1" and " 10 100". The first two pieces are joined again below and the third holds the
        // unloads.
        const QStringList partes = linea.split(QLatin1Char(':')).mid(0, 3);
        const QStringList v = (partes[0] + QLatin1Char(':') + partes[1]).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Any sixth word marks the trip as free; its text is not looked at.
        t.viajes.push_back({v[0].toLongLong(), v[1], v[2], v[3].toLongLong(), v[4].toLongLong(), v.size() > 5});
        // Without a second colon the trip has no unloads, as with trip 4 in kAntes.
        if (partes.size() < 3)
            continue;
        for (const QString& d : partes[2].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList campos = d.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Each unload must have both a herd and a share, since both are read by position
            // without a check.
            t.descargas.push_back({v[0].toLongLong(), campos[0], campos[1].toDouble(), 1});
        }
    }
    return t;
}

// "hora turno receta escenario porc idVia [0kg]"; porc "-" for none; "0kg" for a row that
// brings no kilograms.
FilaDistribucion fila(const QString& texto)
{
    // Empty parts are kept here, unlike in tablas: a text that begins with a space gives a row
    // with an empty hour and the other fields still in place.
    const QStringList f = texto.split(QLatin1Char(' '));
    // The text puts the ration before the scenario, so f[2] is the ration and f[3] the scenario.
    // Any seventh word sets the kilograms to 0; otherwise they are 10.
    FilaDistribucion r{.hora = f[0], .escenario = f[3].toLongLong(), .turno = f[1], .receta = f[2].toLongLong(),
                       .nombreReceta = QStringLiteral("R") + f[2], .kg = f.size() > 6 ? 0.0 : 10.0,
                       .idVia = f[5].toLongLong()};
    // "-" leaves the share unset, which is not the same as a share of 0.
    if (f[4] != QLatin1String("-"))
        r.porc = f[4].toDouble();
    return r;
}

// The lines come out section by section, not in the order things would happen, so expected plans
// must list destinations, removals, shares, joins, new trips, deletions and lost rows in that
// order.
QStringList describir(const PlanGuardado& p)
{
    QStringList s;
    // A destination of 0 means that no stored trip takes the row; in the cases below such a row
    // also has a "nuevo" line.
    for (int i = 0; i < p.destino.size(); ++i)
        s << QStringLiteral("fila %1 -> %2").arg(i).arg(p.destino[i]);
    for (qint64 v : p.descargasQuitadas)
        s << QStringLiteral("quita %1").arg(v);
    for (const auto& c : p.porcentajes)
        s << QStringLiteral("porc %1 fila %2").arg(c.idVia).arg(c.fila);
    for (const auto& d : p.descargasNuevas)
        s << QStringLiteral("une %1 fila %2").arg(d.idVia).arg(d.fila);
    for (const auto& n : p.viajesNuevos)
        s << QStringLiteral("nuevo fila %1 sobrantes %2").arg(n.fila).arg(n.sobrantesDe);
    for (qint64 v : p.viajesVaciados)
        s << QStringLiteral("borra %1").arg(v);
    for (int f : p.filasPerdidas)
        s << QStringLiteral("pierde fila %1").arg(f);
    return s;
}

// Herd 10 unloads from trips 1, 2 and 5. A case whose rows leave one of these out expects a
// "quita" line for it.
const QStringList kAntes{
    "1 08:00 M 1 1: 10 100",         // only herd 10
    "2 09:00 M 1 1: 10 50, 20 50",   // shared
    "3 10:00 M 2 1: 20 100",         // another herd's
    "4 11:00 M 2 1",                 // planned by hand, nothing unloads yet
    "5 12:00 T 1 1 libre: 10 100",   // a free trip
};

}  // namespace

class TestGuardadoRodeo : public QObject {
    Q_OBJECT
private slots:
    // In a row, the last number is the trip it was loaded from, 0 for a new row. Hour, turn,
    // ration and scenario are the four values that match a new row to a stored trip.
    void plan_data()
    {
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<QStringList>("plan");
        QTest::newRow("unchanged rows keep their trips")
            << QStringList{"08:00 M 1 1 100 1", "09:00 M 1 1 50 2", "12:00 T 1 1 100 5"}
            << QStringList{"fila 0 -> 1", "fila 1 -> 2", "fila 2 -> 5", "porc 1 fila 0", "porc 2 fila 1", "porc 5 fila 2"};
        // The new row has the same four values as trip 3, so herd 10 gets an unload on that trip
        // and no second trip is made for 10:00.
        QTest::newRow("a new row joins another herd's trip")
            << QStringList{"08:00 M 1 1 100 1", "09:00 M 1 1 50 2", "12:00 T 1 1 100 5", "10:00 M 2 1 40 0"}
            << QStringList{"fila 0 -> 1", "fila 1 -> 2", "fila 2 -> 5", "fila 3 -> 3", "porc 1 fila 0", "porc 2 fila 1",
                           "porc 5 fila 2", "une 3 fila 3"};
        QTest::newRow("a trip planned by hand is joined, not deleted")
            << QStringList{"08:00 M 1 1 100 1", "09:00 M 1 1 50 2", "12:00 T 1 1 100 5", "11:00 M 2 1 40 0"}
            << QStringList{"fila 0 -> 1", "fila 1 -> 2", "fila 2 -> 5", "fila 3 -> 4", "porc 1 fila 0", "porc 2 fila 1",
                           "porc 5 fila 2", "une 4 fila 3"};
        QTest::newRow("no trip of the four: a new one")
            << QStringList{"08:00 M 1 1 100 1", "09:00 M 1 1 50 2", "12:00 T 1 1 100 5", "13:00 M 2 1 30 0"}
            << QStringList{"fila 0 -> 1", "fila 1 -> 2", "fila 2 -> 5", "fila 3 -> 0", "porc 1 fila 0", "porc 2 fila 1",
                           "porc 5 fila 2", "nuevo fila 3 sobrantes 0"};
        // Both trips lose the herd but neither is deleted: trip 2 still unloads to herd 20, and
        // trip 5 stays because it is free even though nothing unloads from it any more.
        QTest::newRow("the herd leaves a shared trip and a free one")
            << QStringList{"08:00 M 1 1 100 1"}
            << QStringList{"fila 0 -> 1", "quita 2", "quita 5", "porc 1 fila 0"};
        // No stored trip is at 08:30, so row 0 needs a new one. Trip 1 served this herd alone and
        // ends up empty, so it is deleted, and the new trip names it as the source of its
        // leftovers.
        QTest::newRow("a trip of its own moved to another time takes its leftovers")
            << QStringList{"08:30 M 1 1 100 1", "09:00 M 1 1 50 2", "12:00 T 1 1 100 5"}
            << QStringList{"fila 0 -> 0", "fila 1 -> 2", "fila 2 -> 5", "quita 1", "porc 2 fila 1", "porc 5 fila 2",
                           "nuevo fila 0 sobrantes 1", "borra 1"};
        // Row 0 already holds trip 1, so the second row cannot join it even though the four values
        // match; otherwise the herd would unload twice from one trip.
        QTest::newRow("two rows of the same four: the second gets a trip of its own")
            << QStringList{"08:00 M 1 1 50 1", "08:00 M 1 1 50 0"}
            << QStringList{"fila 0 -> 1", "fila 1 -> 0", "quita 2", "quita 5", "porc 1 fila 0", "nuevo fila 1 sobrantes 0"};
        // Without a share the row gives no "porc" line, but it still claims trip 1, which keeps
        // the trip from being removed as abandoned.
        QTest::newRow("a row not saved keeps its unload as stored")
            << QStringList{"08:00 M 1 1 - 1"}
            << QStringList{"fila 0 -> 1", "quita 2", "quita 5"};
        // The row cannot be saved without a share, yet its hour differs from the stored 08:00. The
        // plan leaves trip 1 as it is and reports row 0, so the change is not dropped silently.
        QTest::newRow("a row not saved whose trip was changed would lose the change")
            << QStringList{"08:30 M 1 1 - 1", "09:00 M 1 1 50 2"}
            << QStringList{"fila 0 -> 1", "fila 1 -> 2", "quita 5", "porc 2 fila 1", "pierde fila 0"};
        // The share of 60 differs from the stored 100 and a row of 0 kg is not written, so it is
        // reported as lost. With the share still at 100, the next case has nothing to report.
        QTest::newRow("a row of no kilograms whose share was changed would lose the change")
            << QStringList{"08:00 M 1 1 60 1 0kg"}
            << QStringList{"fila 0 -> 1", "quita 2", "quita 5", "pierde fila 0"};
        QTest::newRow("a row of no kilograms as stored keeps it")
            << QStringList{"08:00 M 1 1 100 1 0kg"}
            << QStringList{"fila 0 -> 1", "quita 2", "quita 5"};
        // Trip 1 alone is deleted: 2 still has herd 20, 5 is free, and 3 and 4 never unloaded to
        // this herd.
        QTest::newRow("an empty distribution empties its own trips only")
            << QStringList{} << QStringList{"quita 1", "quita 2", "quita 5", "borra 1"};
    }
    void plan()
    {
        QFETCH(QStringList, filas);
        QFETCH(QStringList, plan);
        // Both ids are 10, so the herd is not renamed and the unloads stored under 10 are its own.
        RodeoEditado rodeo{.id = QStringLiteral("10"), .idAnterior = QStringLiteral("10")};
        for (const QString& f : filas)
            rodeo.distribucion.push_back(fila(f));
        QCOMPARE(describir(herds::planGuardado(rodeo, tablas(kAntes))), plan);
    }

    // The kilograms as fed that bring a share of the herd's dry matter: 120 heads × 10.5 kg
    // is 1260 kg of dry matter, and 50 % of it in a ration of 45 % dry matter is 1400 kg.
    void kgTotales_data()
    {
        QTest::addColumn<double>("cabezas");
        QTest::addColumn<double>("kgFinal");
        QTest::addColumn<double>("porc");
        QTest::addColumn<double>("ms");
        QTest::addColumn<double>("kg");
        QTest::newRow("half the ration") << 120.0 << 10.5 << 50.0 << 45.0 << 1400.0;
        QTest::newRow("the whole ration") << 40.0 << 10.0 << 100.0 << 50.0 << 800.0;
        // 3 × 3.333 is 9.999, which rounds to 10.00 before the division by the dry matter; without
        // the rounding the result would be 9.999.
        QTest::newRow("dry matter rounded to two decimals first") << 3.0 << 3.333 << 100.0 << 100.0 << 10.0;
        QTest::newRow("no heads") << 0.0 << 10.5 << 50.0 << 45.0 << 0.0;
        QTest::newRow("no reading") << 120.0 << 0.0 << 50.0 << 45.0 << 0.0;
        // The dry matter is the divisor, so 0 % has to give 0 kg instead of an infinite result.
        QTest::newRow("a ration of no dry matter") << 120.0 << 10.5 << 50.0 << 0.0 << 0.0;
    }
    void kgTotales()
    {
        QFETCH(double, cabezas);
        QFETCH(double, kgFinal);
        QFETCH(double, porc);
        QFETCH(double, ms);
        QTEST(herds::kgTotales(cabezas, kgFinal, porc, ms), "kg");
    }

    void motivoParaNoGuardar_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("no name") << "descripcion" << "El campo Descripcion no puede ser nulo";
        QTest::newRow("no id") << "id" << "El campo id Corral no puede ser nulo";
        QTest::newRow("no category") << "categoria" << "Seleccione una categoria";
        QTest::newRow("a saved row without scenario")
            << "escenario" << "No selecciono escenario para una distribucion de alimentos, no se guardaran los cambios";
        QTest::newRow("a saved row without ration")
            << "receta" << "No selecciono Receta para una distribucion de alimentos, no se guardaran los cambios";
        QTest::newRow("priority 0") << "prioridad" << QString::fromUtf8(herds::kPrioridadFueraDeRango);
        QTest::newRow("negative heads") << "cabezas" << QString::fromUtf8(herds::kCabezasFueraDeRango);
        // The row comes from no stored trip, so 0 kg stops the save. The same 0 kg is accepted
        // further down for a row that already belongs to trip 7.
        QTest::newRow("a new row of no kilograms")
            << "sin kg"
            << "La distribucion de alimentos de las 08:00 da 0 Kg Totales (revise las cabezas y la lectura de "
               "comederos de su escenario), no se guardaran los cambios";
        QTest::newRow("a new row without share")
            << "sin porc" << "La distribucion de alimentos de las 08:00 no tiene % Receta, no se guardaran los cambios";
        // With no hour to name the row by, the message uses a general wording.
        QTest::newRow("a new row without time or share")
            << "sin hora ni porc" << "Una distribucion de alimentos no tiene % Receta, no se guardaran los cambios";
        // This row lacks both scenario and kilograms; the missing scenario is the reason given,
        // ahead of the 0 kg.
        QTest::newRow("a new row begun without scenario")
            << "sin escenario ni kg"
            << "No selecciono escenario para una distribucion de alimentos, no se guardaran los cambios";
        QTest::newRow("a stored row of no kilograms keeps its trip") << "guardada sin kg" << "";
        QTest::newRow("complete") << "" << "";
    }
    void motivoParaNoGuardar()
    {
        QFETCH(QString, campo);
        QFETCH(QString, motivo);
        RodeoEditado r{.id = QStringLiteral("4"), .idCategoria = 2, .descripcion = QStringLiteral("Vacas")};
        // The second row has no ration, scenario, share or trip. The "complete" case expects no
        // reason with it present, so a row left blank must not stop the save.
        r.distribucion = {fila(QStringLiteral("08:00 M 1 1 100 0")), fila(QStringLiteral("09:00 M 0 0 - 0"))};
        // Each branch spoils the valid herd in one way, and an empty campo leaves it intact. A
        // description of just blanks counts as missing.
        if (campo == QLatin1String("descripcion"))
            r.descripcion = QStringLiteral("  ");
        else if (campo == QLatin1String("id"))
            r.id.clear();
        else if (campo == QLatin1String("categoria"))
            r.idCategoria = 0;
        else if (campo == QLatin1String("escenario"))
            r.distribucion[0].escenario = 0;
        else if (campo == QLatin1String("receta"))
            r.distribucion[0].receta = 0;
        else if (campo == QLatin1String("prioridad"))
            r.prioridad = 0;
        else if (campo == QLatin1String("cabezas"))
            r.cabezas = -5;
        else if (campo == QLatin1String("sin kg"))
            r.distribucion[0].kg = 0;
        else if (campo == QLatin1String("sin porc"))
            r.distribucion[0].porc.reset();
        else if (campo == QLatin1String("sin hora ni porc"))
            r.distribucion[0] = fila(QStringLiteral(" M 1 1 - 0"));
        else if (campo == QLatin1String("sin escenario ni kg"))
            r.distribucion[0] = fila(QStringLiteral("08:00 M 1 0 100 0 0kg"));
        else if (campo == QLatin1String("guardada sin kg"))
            r.distribucion[0] = fila(QStringLiteral("08:00 M 1 1 100 7 0kg"));
        // No reason at all becomes an empty string, which is what the cases that may be saved
        // expect.
        QCOMPARE(herds::motivoParaNoGuardar(r).value_or(QString()), motivo);
    }
};

QTEST_GUILESS_MAIN(TestGuardadoRodeo)
#include "tst_guardado_rodeo.moc"
