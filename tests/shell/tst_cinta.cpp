/*
 * Tests how the ribbon is built from the database and how a chosen button finds its command.
 * construirCinta turns the menu tables, the user's restrictions and the reports into plain data
 * (tabs, groups, buttons and drop-down lists), which is checked without any window. The dispatcher
 * is tested apart from it, with handlers that only note that they ran.
 */
#include <QTest>

#include "shell/Despachador.h"
#include "shell/ModeloCinta.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;

namespace {

// Returns a pointer into the ribbon passed in, valid only while that ribbon exists, or nullptr if
// no tab has the caption.
const ui::PestanaCinta* pestana(const ui::ContenidoCinta& c, const QString& caption)
{
    for (const ui::PestanaCinta& p : c.pestanas)
        if (p.caption == caption)
            return &p;
    return nullptr;
}

// Every caption a user can reach in a tab, drop-down lists included.
QStringList captions(const ui::PestanaCinta& p)
{
    QStringList list;
    for (const ui::GrupoCinta& g : p.grupos)
        for (const ui::BotonCinta& b : g.botones) {
            list << b.caption;
            // A list item is written with its button's caption in front, such as "Mantenimiento de
            // Tablas/Mixers", so it cannot be confused with a button of the same name. Only one
            // level of list is followed.
            for (const ui::BotonCinta& s : b.lista)
                list << b.caption + QLatin1Char('/') + s.caption;
        }
    return list;
}

}  // namespace

// The ribbon tests need a database with the full schema for each engine; the dispatch test needs
// none and takes its cases from a table.
class TestCinta : public QObject {
    Q_OBJECT
private slots:
    void ribbonOfAUserTypeLeavesOutItsRestrictions_data() { test::addEngineRows(); }
    void ribbonOfAUserTypeLeavesOutItsRestrictions()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();

        // The ribbon of type 1 is the reference. The restrictions added further down are all for
        // type 2, so whatever differs between the two ribbons comes from them.
        const ui::ContenidoCinta todo = shell::construirCinta(c, 1);
        QCOMPARE(todo.pestanas.size(), c.scalar(QStringLiteral("SELECT COUNT(*) FROM menue")).toInt());
        QCOMPARE(todo.menuAplicacion.last().caption, QStringLiteral("Salir"));
        QVERIFY(todo.menuAplicacion.last().nuevoGrupo);
        QCOMPARE(todo.filaSuperior.first().id, shell::ids::About);
        const ui::PestanaCinta* consultas = pestana(todo, shell::kTabConsultas);
        QVERIFY(consultas);
        QVERIFY(captions(*consultas).contains(QStringLiteral("Bonificacion Operarios")));  // added by the upgrade
        // The group of user reports comes after the groups of the tab that the menu tables give.
        QCOMPARE(consultas->grupos.last().caption, QStringLiteral("Reportes Creados"));
        // The counter is declared outside both loops, so it does not restart at each tab: if the
        // first tab ends with group 3, the next must begin with 4.
        int ultimoGrupo = 0;
        for (const ui::PestanaCinta& p : todo.pestanas)
            for (const ui::GrupoCinta& g : p.grupos) {
                QCOMPARE(g.id, ultimoGrupo + 1);  // groups are numbered over the whole ribbon
                ultimoGrupo = g.id;
            }

        // Type 2 may not use the user types entry nor the "Mixers" sub-entry; a restriction
        // on the entry that holds sub-entries does not touch its drop-down.
        const db::Recordset tipos = c.query(QStringLiteral(
            "SELECT d.clave, d.nombre FROM detalle_menue d WHERE d.comando = 'creper' OR d.nombre = 'Mantenimiento de Tablas'"));
        // Both entries must be found, or the restrictions below would be incomplete and the test
        // would check less than it says.
        QCOMPARE(tipos.RecordCount(), 2);
        const QVariant mixers = c.scalar(QStringLiteral("SELECT id_submenu FROM submenu WHERE nombre = 'Mixers'"));
        for (int i = 0; i < tipos.RecordCount(); ++i)
            c.execute(QStringLiteral("INSERT INTO DetallePerfil (Id_Tipo_Usuario, id_Detalle_menu, id_sub) VALUES (2, ?, 0)"),
                      {tipos.at(i, 0)});
        // This row has 0 as its entry and only the id of the sub-entry, which must be enough to
        // hide "Mixers".
        c.execute(QStringLiteral("INSERT INTO DetallePerfil (Id_Tipo_Usuario, id_Detalle_menu, id_sub) VALUES (2, 0, ?)"), {mixers});

        const ui::ContenidoCinta restringida = shell::construirCinta(c, 2);
        QStringList antes;
        QStringList despues;
        for (const ui::PestanaCinta& p : todo.pestanas)
            antes << captions(p);
        for (const ui::PestanaCinta& p : restringida.pestanas)
            despues << captions(p);
        QStringList quitados;
        // Keeps what type 1 sees and type 2 does not, in ribbon order. The maintenance entry was
        // restricted too, but only its "Mixers" item may appear here; the entry itself stays.
        for (const QString& caption : antes)
            if (!despues.contains(caption))
                quitados << caption;
        QCOMPARE(quitados, (QStringList{QStringLiteral("Mantenimiento de Tablas/Mixers"), QStringLiteral("Tipos de Usuario y Permisos")}));
        QCOMPARE(restringida.pestanas.size(), todo.pestanas.size());  // tabs and groups stay
    }

    void reportsHangFromTheQueriesTab_data() { test::addEngineRows(); }
    void reportsHangFromTheQueriesTab()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        // Hijo holds the id of the parent report, or NULL for one at the top. Reports 3 and 4 hang
        // from 1, report 5 from 3, and 2 and 6 share a name.
        c.execute(QStringLiteral("INSERT INTO reportes (Id, Nombre, Icono, Hijo) VALUES "
                                 "(1, 'Consumos', 12, NULL), (2, 'Stock', 13, NULL), (3, 'Zeta', 14, 1), (4, 'Alfa', 15, 1), "
                                 "(5, 'Nieto', 16, 3), (6, 'Stock', 17, NULL)"));
        const ui::ContenidoCinta cinta = shell::construirCinta(c, 1);
        // The reference points into cinta, which has to outlive it.
        const ui::GrupoCinta& reportes = pestana(cinta, shell::kTabConsultas)->grupos.last();
        QCOMPARE(reportes.botones.size(), 3);
        const ui::BotonCinta& consumos = reportes.botones[0];
        QVERIFY(consumos.clave.isEmpty());  // a report with children opens their list
        QCOMPARE(consumos.lista.size(), 2);  // grandchildren are not shown
        // "Alfa" has the higher id (4) but comes before "Zeta" (3): the list goes by name.
        QCOMPARE(consumos.lista[0].caption, QStringLiteral("Alfa"));
        QCOMPARE(consumos.lista[0].clave, QStringLiteral("reportes"));
        // The button id of a report is its icon number as stored, 15 here, without the added 1
        // that menu entries get. The report to open is told by referencia, which holds its Id.
        QCOMPARE(consumos.lista[0].id, 15);
        QCOMPARE(consumos.lista[0].referencia, 4);
        QCOMPARE(consumos.lista[1].referencia, 3);
        QCOMPARE(reportes.botones[1].clave, QStringLiteral("reportes"));
        QCOMPARE(reportes.botones[1].id, 13);
        // Two reports of one name: each button opens its own.
        QCOMPARE(reportes.botones[1].referencia, 2);
        QCOMPARE(reportes.botones[2].caption, QStringLiteral("Stock"));
        QCOMPARE(reportes.botones[2].referencia, 6);
    }

    void dispatchGoesByIdThenByKey_data()
    {
        // The expected column holds the names of the handlers that ran, in order and joined by
        // commas; empty means that none did.
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<qint64>("reporte");
        QTest::newRow("key in any case") << 100 << "PRES" << "pres" << qint64(0);
        QTest::newRow("fixed id then key") << 3 << "pres" << "backup,pres" << qint64(0);
        QTest::newRow("id that stops") << 65 << "pres" << "about" << qint64(0);
        // The key "pres" has a handler, yet it does not run: an id registered this way ends the
        // search even when its own handler is skipped.
        QTest::newRow("id only without key, with key: no lookup") << 58 << "pres" << "" << qint64(0);
        QTest::newRow("id only without key, without key") << 58 << "" << "fondo" << qint64(0);
        QTest::newRow("unknown key does nothing") << 100 << "nadie" << "" << qint64(0);
        // No handler is registered for id 12, so the key alone decides and its handler runs once.
        QTest::newRow("report runner twice") << 12 << "reportes" << "reportes" << qint64(0);
        // A report whose icon number is the backup's id opens the report, and only that.
        QTest::newRow("report with a command's number") << 3 << "reportes" << "reportes" << qint64(7);
    }
    void dispatchGoesByIdThenByKey()
    {
        QFETCH(int, id);
        QFETCH(QString, clave);
        QFETCH(QString, expected);
        QFETCH(qint64, reporte);
        QStringList hecho;
        shell::Despachador d;
        // With the default arguments the search goes on to the key after the id handler. The first
        // flag, when false, stops it there; the second, when true, runs the handler only if the
        // button has no key.
        d.porId(3, [&](const shell::Comando&) { hecho << QStringLiteral("backup"); });
        d.porId(65, [&](const shell::Comando&) { hecho << QStringLiteral("about"); }, false);
        d.porId(58, [&](const shell::Comando&) { hecho << QStringLiteral("fondo"); }, false, true);
        d.porClave(QStringLiteral("pres"), [&](const shell::Comando&) { hecho << QStringLiteral("pres"); });
        d.porClave(QStringLiteral("reportes"), [&](const shell::Comando& c) {
            // A failed QCOMPARE leaves only this lambda, before the name is noted, so the final
            // comparison fails as well.
            QCOMPARE(c.caption, QStringLiteral("Consumos"));
            hecho << QStringLiteral("reportes");
        });
        d.ejecutar({id, QStringLiteral("Consumos"), clave, reporte});
        QCOMPARE(hecho.join(QLatin1Char(',')), expected);
    }
};

QTEST_GUILESS_MAIN(TestCinta)
#include "tst_cinta.moc"
