/*
 * Checks the texts of the audit grid's total row and the contents of the filter lists. The
 * total-row tests pass hand-made sums and a made-up last row straight to filaTotal, so they need
 * no database. The list tests fill a fresh database on each engine and read it back through the
 * list functions and rodeoDe.
 */
#include <QTest>

#include "audit/GrillaAuditoria.h"
#include "audit/ListasAuditoria.h"
#include "core/Formato.h"
#include "support/Granja.h"
#include "support/TestDatabase.h"

using namespace forrax;
using audit::Vista;
using forrax::db::Engine;

// QFETCH and addColumn carry the enum as a meta type. The macro has to stand at global scope with
// the fully qualified name.
Q_DECLARE_METATYPE(forrax::audit::Vista)

namespace {

// Shows a cell by its formatted text and falls back to its raw value when the text is empty, so
// copied context cells and computed cells compare alike.
QStringList textos(const audit::FilaAuditoria& fila)
{
    QStringList t;
    for (const audit::CeldaAuditoria& c : fila)
        t << (c.texto.isEmpty() ? c.valor.toString() : c.texto);
    return t;
}

}  // namespace

class TestGrillaAuditoria : public QObject {
    Q_OBJECT
private slots:
    // The expected "3.000" and "-4,14" need a dot for thousands and a comma for decimals.
    void initTestCase() { core::fijarLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    // Kilograms are summed, the difference and percent taken on the sums, heads averaged;
    // the context comes from the group's last row.
    void filaTotal_data()
    {
        QTest::addColumn<Vista>("vista");
        QTest::addColumn<bool>("porViaje");
        QTest::addColumn<QStringList>("esperada");
        // Difference: 3100 - 3234 = -134. Percent: -134 / 3234 = -4.14 %, measured against the
        // second sum and not the prescribed 3000.
        QTest::newRow("viajes") << Vista::Viajes << false
                                << QStringList{"TOTAL GRUPAL", "c1", "c2", "c3", "c4", "3.000", "3.234", "3.100", "-134",
                                               "-4,14", "", "", "", ""};
        QTest::newRow("cargas") << Vista::Cargas << false
                                << QStringList{"TOTAL GRUPAL", "c1", "c2", "c3", "c4", "3.000", "3.234", "3.100", "-134",
                                               "-4,14", "c10"};
        // Grouped by trip, the label moves to the second column and the first keeps the last row's
        // value.
        QTest::newRow("cargas por viaje") << Vista::Cargas << true
                                          << QStringList{"c0", "TOTAL GRUPAL", "c2", "c3", "c4", "3.000", "3.234",
                                                         "3.100", "-134", "-4,14", "c10"};
        // Heads are averaged over the rows, 453 / 3 = 151, while the kilograms beside them stay
        // sums.
        QTest::newRow("descargas") << Vista::Descargas << false
                                   << QStringList{"TOTAL GRUPAL", "c1", "c2", "c3", "c4", "c5", "c6", "151", "3.000",
                                                  "3.234", "3.100", "-134", "-4,14", "c13"};
    }
    void filaTotal()
    {
        QFETCH(Vista, vista);
        QFETCH(bool, porViaje);
        QVector<QVariant> ultima;
        // Each value names its own column, so a "c10" in the result shows exactly which cell of
        // the last row it was copied from. The 18 values cover every column expected above.
        for (int i = 0; i < 18; ++i)
            ultima << QStringLiteral("c%1").arg(i);
        const audit::SumaGrupo suma{.prescriptos = 3000, .sugeridos = 3234, .reales = 3100, .cabezas = 453, .filas = 3};
        QTEST(textos(audit::filaTotal(vista, suma, ultima, porViaje)), "esperada");
    }

    void sinSugeridos()
    {
        // nothing suggested or loaded: 0 %, never a division by zero
        const audit::FilaAuditoria f = audit::filaTotal(Vista::Viajes, {.reales = 10, .filas = 1}, {}, false);
        // The last row passed here is empty, so the total row must also cope with having no
        // context to copy.
        QCOMPARE(f[audit::col_viajes::Porcentaje].texto, QStringLiteral("0,00"));
        // The same rule holds for a single pair of amounts, where the second is the divisor.
        QCOMPARE(audit::kgCorregidos(10, 0).porcentaje.texto, QStringLiteral("0,00"));
    }

    // The filter lists: "Todos..." first, always for herds, shifts and scenarios, only
    // with rows for rations, feeds and operators.
    void listas_data() { test::addEngineRows(); }
    void listas()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        QVERIFY(audit::listaOperarios(c).isEmpty());
        QCOMPARE(audit::listaTurnos(c).first().texto, audit::kTodos);
        test::Granja g(c);
        // "Lote B" goes in first, so finding "Lote A" ahead of it below cannot be a result of
        // insertion order.
        g.rodeo({.id = QStringLiteral("12"), .descripcion = QStringLiteral("Lote B")});
        g.rodeo({.id = QStringLiteral("4"), .descripcion = QStringLiteral("Lote A")});
        c.execute(QStringLiteral("INSERT INTO prescripcion (id, fecha) VALUES (1, '2026-03-01'), (2, '2026-03-02')"));
        c.execute(QStringLiteral("INSERT INTO prescripcion_viajes (id_prescripcion, id_viaje) VALUES (1, 1), (2, 1), (2, 2)"));
        c.execute(QStringLiteral("INSERT INTO prescripcion_operarios (id_prescripcion, id_viaje, id_ope, nom_ope) "
                                 "VALUES (1, 1, 7, 'Zoe'), (2, 1, 7, 'Zoe'), (2, 2, 3, 'Ana')"));
        QStringList rodeos;
        for (const audit::OpcionFiltro& o : audit::listaRodeos(c))
            rodeos << o.texto;
        QCOMPARE(rodeos, (QStringList{"Todos...", "Lote A", "Lote B"}));
        const QVector<audit::OpcionFiltro> operarios = audit::listaOperarios(c);
        QCOMPARE(operarios.size(), 3);
        QCOMPARE(operarios[1].texto, QStringLiteral("Ana"));
        QCOMPARE(operarios[2].dato.toLongLong(), 7);
        // Turns a description back into the herd's id; an unknown description gives no value
        // rather than 0.
        QCOMPARE(audit::rodeoDe(c, QStringLiteral("Lote B")), std::optional<qint64>(12));
        QCOMPARE(audit::rodeoDe(c, QStringLiteral("Lote C")), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestGrillaAuditoria)
#include "tst_grilla_auditoria.moc"
