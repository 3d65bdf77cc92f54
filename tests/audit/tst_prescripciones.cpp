/*
 * Checks how sent prescriptions are read from the database and turned into grid rows and a flat
 * sheet. The database tests store the same prescriptions through enviar and read them back as
 * PrescripcionEnviada, while the grid test builds one by hand. The grid holds text formatted for
 * display and the sheet keeps raw values, so kilograms appear rounded in the first and with their
 * decimals in the second.
 */
#include <QTest>

#include "audit/GrillaPrescripciones.h"
#include "audit/PlanillaPrescripciones.h"
#include "audit/Prescripciones.h"
#include "core/Formato.h"
#include "support/Granja.h"
#include "support/TestDatabase.h"

using namespace forrax;
using namespace forrax::audit;
using db::Engine;
using G = test::Granja;

namespace {

// Two prescriptions on 10 March (the later one at 18:00) and one on 2 March.
void enviar(test::Granja& g)
{
    // Several details invite mix-ups. Heno is sent but used in no trip; herd 9 is absent from the
    // recorded herds and shares its name with the feed Maiz; the ration name holds a dot and a
    // comma, which must survive unchanged.
    g.prescripcion({.id = 1, .fecha = QDate(2026, 3, 10), .hora = QTime(8, 0), .precioLeche = 0.35,
                    .alimentos = {QStringLiteral("Maiz"), QStringLiteral("Soja"), QStringLiteral("Heno")},
                    .rodeos = {{QStringLiteral("4"), QStringLiteral("Lote 4"), 80}},
                    .viajes = {G::ViajeEnviado{.numero = 1, .receta = QStringLiteral("Recria 1.5, nueva"),
                                               .kilos = 1234.5,
                                               .alimentos = {{10, QStringLiteral("Maiz"), 60.5, 1000},
                                                             {11, QStringLiteral("Soja"), 39.5, 234.5}},
                                               .sobrantes = {{12, QStringLiteral("Rollo"), 5}},
                                               .descargas = {{QStringLiteral("4"), QStringLiteral("Lote 4"), 70, 864},
                                                             {QStringLiteral("9"), QStringLiteral("Maiz"), 30, 370.5}},
                                               .operarios = {{3, QStringLiteral("Juan")}}},
                               G::ViajeEnviado{.numero = 2, .receta = QStringLiteral("Vacas")}}});
    // A feed named Fecha clashes with the sheet's own date field, and the trip lists its feeds in
    // a different order from the one sent. The trip number is 1, as in the first prescription, so
    // the number alone does not identify a trip.
    g.prescripcion({.id = 2, .fecha = QDate(2026, 3, 10), .hora = QTime(18, 0),
                    .alimentos = {QStringLiteral("Maiz"), QStringLiteral("Fecha"), QStringLiteral("Expeller")},
                    .viajes = {G::ViajeEnviado{.numero = 1, .receta = QStringLiteral("Vacas"), .turno = QStringLiteral("Tarde"),
                                               .kilos = 500,
                                               .alimentos = {{13, QStringLiteral("Expeller"), 80, 400},
                                                             {14, QStringLiteral("Fecha"), 20, 100}},
                                               .descargas = {{QStringLiteral("6"), QStringLiteral("Lote 6"), 100, 500}}}}});
    // Has no trips and falls on the first day of the widest range asked for, which tests that the
    // lower bound is included.
    g.prescripcion({.id = 3, .fecha = QDate(2026, 3, 2)});
}

QStringList textos(const FilaPrescripciones& fila)
{
    QStringList t;
    for (const QVariant& celda : fila.celdas)
        t << celda.toString();
    return t;
}

// Reads by position because the sheet can hold two fields of the same name. QVariant writes
// numbers with a point whatever the program's locale, hence "234.5" in the expected rows.
QStringList fila(const db::Recordset& rs, int r)
{
    QStringList t;
    for (int c = 0; c < rs.fieldCount(); ++c)
        t << rs.at(r, c).toString();
    return t;
}

}  // namespace

class TestPrescripciones : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { core::fijarLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    // Both days are included, the newest first; every detail hangs under its trip.
    void enviadas_data() { test::addEngineRows(); }
    void enviadas()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        test::Granja g(base.conEsquema());
        enviar(g);
        const QVector<PrescripcionEnviada> l = prescripcionesEnviadas(base.conexion(), QDate(2026, 3, 2), QDate(2026, 3, 10));
        QCOMPARE(l.size(), 3);
        // Within a day the later hour comes first: 10 March at 18:00, then at 8:00, then 2 March.
        QCOMPARE(l[0].id, 2);
        QCOMPARE(l[1].id, 1);
        QCOMPARE(l[2].id, 3);
        QCOMPARE(l[1].hora, QTime(8, 0));
        QCOMPARE(l[1].precioLeche, 0.35);
        QCOMPARE(l[1].alimentosEnviados, (QStringList{"Maiz", "Soja", "Heno"}));
        QCOMPARE(l[1].viajes.size(), 2);
        const ViajePrescripto& v = l[1].viajes[0];
        QCOMPARE(v.receta, QStringLiteral("Recria 1.5, nueva"));
        QCOMPARE(v.modificado, QDate(2026, 3, 10));
        QCOMPARE(v.alimentos.size(), 2);
        QCOMPARE(v.sobrantes.size(), 1);
        QCOMPARE(v.operarios.size(), 1);
        // An unload whose herd the dispatch did not record still shows, without heads.
        QCOMPARE(v.descargas.size(), 2);
        // The 80 heads come from the herds recorded with the prescription, as the unload itself
        // gives none. Herd 9 was not recorded, so its heads are null and not 0.
        QCOMPARE(v.descargas[0].cabezas.toInt(), 80);
        QVERIFY(v.descargas[1].cabezas.isNull());
        QVERIFY(l[2].viajes.isEmpty());

        // A range that ends before it starts gives an empty list and no error.
        QVERIFY(prescripcionesEnviadas(base.conexion(), QDate(2026, 3, 11), QDate(2026, 3, 10)).isEmpty());
        QCOMPARE(prescripcionesEnviadas(base.conexion(), QDate(2026, 3, 3), QDate(2026, 3, 10)).size(), 2);
    }

    // One prescription by its id, with its details and none of the others'; none for
    // an id that was never sent.
    void unaPorId_data() { test::addEngineRows(); }
    void unaPorId()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        test::Granja g(base.conEsquema());
        enviar(g);
        const std::optional<PrescripcionEnviada> p = prescripcionEnviada(base.conexion(), 2);
        QVERIFY(p.has_value());
        QCOMPARE(p->id, 2);
        QCOMPARE(p->hora, QTime(18, 0));
        QCOMPARE(p->viajes.size(), 1);
        QCOMPARE(p->viajes[0].turno, QStringLiteral("Tarde"));
        // Prescription 1 also has a trip number 1. Gathering details by that number alone would
        // give 4 feeds and 3 unloads.
        QCOMPARE(p->viajes[0].alimentos.size(), 2);
        QCOMPARE(p->viajes[0].descargas.size(), 1);
        QVERIFY(!prescripcionEnviada(base.conexion(), 99).has_value());
    }

    // Headings first, every group headed even when empty, in the program's number format.
    void filasDeLaGrilla()
    {
        PrescripcionEnviada p;
        p.id = 1;
        p.fecha = QDate(2026, 3, 10);
        p.hora = QTime(8, 0);
        ViajePrescripto v;
        v.numero = 1;
        v.receta = QStringLiteral("Recria");
        v.modificado = QDate(2026, 3, 9);
        v.turno = QStringLiteral("Mañana");
        v.escenario = QStringLiteral("Verano");
        v.kilos = 1234.5;
        v.alimentos = {{10, QStringLiteral("Maiz"), 60.5, 1000}};
        v.descargas = {{QStringLiteral("9"), QStringLiteral("Lote 9"), 30, 370.5, QVariant()}};
        p.viajes = {v};
        const FilaPrescripciones raiz = filaPrescripcion(p);
        QCOMPARE(textos(raiz), (QStringList{"1", "10/03/2026", "08:00:00", "0", ""}));
        QCOMPARE(raiz.hijos.size(), 2);
        QCOMPARE(raiz.hijos[0].fondo, 0xC0E0FFu);
        // 1234.5 shows as "1.235": no decimals, the half rounded up and the dot grouping
        // thousands.
        QCOMPARE(textos(raiz.hijos[1]), (QStringList{"1", "Recria", "09/03/2026", "Mañana", "Verano", "1.235"}));
        QStringList hijos;
        // The "# " mark makes headings visible in the flat list, so the comparison covers which
        // rows are headings as well as their text.
        for (const FilaPrescripciones& h : raiz.hijos[1].hijos)
            hijos << (h.esEncabezado() ? QStringLiteral("# ") : QString()) + textos(h).join(QLatin1Char('|'));
        // Leftovers and operators have a heading and no rows. The herd row ends in a bare
        // separator because its heads are null.
        QCOMPARE(hijos, (QStringList{"# Id_Alimento|Alimentos|Porcentaje|Kilos", "10|Maiz|60,50|1.000",
                                     "# id_sobrante|Sobrante|Porcentaje", "# Id_Corral|Corral|Porcentaje|Kilos|Cabezas",
                                     "9|Lote 9|30,00|371|", "# Id_op|Operarios"}));
    }

    // One field per feed and per herd in the order first met, one row per planned
    // trip; texts and kilograms as they are.
    void planilla_data() { test::addEngineRows(); }
    void planilla()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        test::Granja g(base.conEsquema());
        enviar(g);
        QVector<PrescripcionEnviada> l = prescripcionesEnviadas(base.conexion(), QDate(2026, 3, 10), QDate(2026, 3, 10));
        // The query gives the later prescription first. Swapping puts prescription 1 in front, and
        // the expected order of fields and rows depends on that.
        std::swap(l[0], l[1]);
        const db::Recordset rs = planillaPrescripciones(l);
        QStringList campos;
        for (int c = 0; c < rs.fieldCount(); ++c)
            campos << rs.fieldName(c);
        // Within a prescription, feeds come before herds. The feed Maiz of prescription 2 reuses
        // the field it already has; the second Maiz is the herd, and the second Fecha is the feed.
        // Heno gets a field although no trip uses it.
        QCOMPARE(campos, (QStringList{"Fecha", "Receta", "Turno", "Escenario", "Maiz", "Soja", "Heno", "Lote 4", "Maiz",
                                      "Fecha", "Expeller", "Lote 6"}));
        QCOMPARE(rs.RecordCount(), 3);
        QCOMPARE(rs.at(0, 0).toDate(), QDate(2026, 3, 10));
        QCOMPARE(fila(rs, 0).mid(1), (QStringList{"Recria 1.5, nueva", "Mañana", "Verano", "1000", "234.5", "", "864",
                                                  "370.5", "", "", ""}));
        // A trip without feeds or unloads still gets its row, with blanks and not zeros.
        QCOMPARE(fila(rs, 1).mid(1), (QStringList{"Vacas", "Mañana", "Verano", "", "", "", "", "", "", "", ""}));
        // Kilograms land by name and kind: Fecha takes 100 and Expeller 400, although the trip
        // lists Expeller first.
        QCOMPARE(fila(rs, 2).mid(1), (QStringList{"Vacas", "Tarde", "Verano", "", "", "", "", "", "100", "400", "500"}));

        // With no prescriptions only the four fixed fields remain, so a caller still gets a
        // usable, empty sheet.
        const db::Recordset vacia = planillaPrescripciones({});
        QCOMPARE(vacia.fieldCount(), 4);
        QCOMPARE(vacia.RecordCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPrescripciones)
#include "tst_prescripciones.moc"
