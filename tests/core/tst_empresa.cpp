/*
 * Fills a core::Empresa from database rows through leerEmpresa and leerConfiguraciones, once for
 * each engine that addEngineRows lists, and compares the fields. Each run makes its own
 * TestDatabase and changes the rows by SQL before reading them. The Empresa goes in by reference
 * and keeps its old value where a reading does not reach, so a value set beforehand shows whether
 * a field was touched.
 */
#include <QTest>

#include "core/Empresa.h"
#include "support/Errores.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;

class TestEmpresa : public QObject {
    Q_OBJECT
private slots:
    void readsEveryPositionByItsRules_data() { test::addEngineRows(); }
    void readsEveryPositionByItsRules()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        // The minutes, path and type are filled while descauto and DesDelpo are 0, so the 0.0 and
        // the empty texts expected below come from the switches and not from missing data.
        c.execute(QStringLiteral("UPDATE mi_empresa SET nombre = 'La Cañada', conexion = 'ODBC', descauto = 0, minutos = 15, "
                                 "DesDelpo = 0, RutaDelpo = '/datos', TipoDelpo = 'dairy', alasucgraf = 'PC', dias_backup = 9, "
                                 "puntaje_bien = 8.5, pass_cliente = NULL"));
        core::Empresa e;
        core::leerEmpresa(c, e);
        QCOMPARE(e.Empresa_Nombre.toString(), QStringLiteral("La Cañada"));
        QCOMPARE(e.Conexion_Nube, QStringLiteral("ODBC"));
        QCOMPARE(e.Minutos_Descarga, 0.0);  // only read with automatic download on
        QCOMPARE(e.Ruta_Delpro, QString());  // only read with the import on
        QCOMPARE(e.Tipo_Delpro, QString());
        QCOMPARE(e.Modo_Grafico, QStringLiteral("PC"));
        QCOMPARE(int(e.Dias_Backup), 9);
        QCOMPARE(e.Puntaje_Bien, 8.5);
        QCOMPARE(e.Pass_Cliente, QString());  // a text read as value & "" takes a null as empty

        // 15, /datos and dairy are still in the row from the first UPDATE, so turning both
        // switches to -1 is enough to bring them in. A null conexion reads as WEB.
        c.execute(QStringLiteral("UPDATE mi_empresa SET conexion = NULL, descauto = -1, DesDelpo = -1"));
        core::leerEmpresa(c, e);
        QCOMPARE(e.Conexion_Nube, QStringLiteral("WEB"));
        QCOMPARE(e.Minutos_Descarga, 15.0);
        QCOMPARE(e.Ruta_Delpro, QStringLiteral("/datos"));
        QCOMPARE(e.Tipo_Delpro, QStringLiteral("dairy"));
    }

    void aNullStopsTheReadingWhereItIs_data() { test::addEngineRows(); }
    void aNullStopsTheReadingWhereItIs()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        c.execute(QStringLiteral("UPDATE mi_empresa SET dias_sin_stock = 2, puntaje_regular1 = NULL, puntaje_mal = 1"));
        core::Empresa e;
        // Differs from the 1 stored in puntaje_mal, so a reading that went on past the null would
        // show.
        e.Puntaje_Mal = 4.9;
        e.Modo_Grafico = QStringLiteral("antes");
        QCOMPARE(test::errorNumber([&] { core::leerEmpresa(c, e); }), 94);
        QCOMPARE(e.Dias_Sin_Stock, 2.0);            // read before the null
        QCOMPARE(e.Modo_Grafico, QStringLiteral("PCD"));  // position 36 comes right after 15
        QCOMPARE(e.Puntaje_Mal, 4.9);               // after it: the previous value
    }

    void emptyTablesChangeNothing_data() { test::addEngineRows(); }
    void emptyTablesChangeNothing()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        core::Empresa e;
        core::leerConfiguraciones(c, e);
        QCOMPARE(e.Mostrar_Confirmacion, QStringLiteral("Si"));
        QCOMPARE(e.Config_Opcion1, QStringLiteral("No"));
        c.execute(QStringLiteral("DELETE FROM mi_empresa"));
        c.execute(QStringLiteral("DELETE FROM configuraciones"));
        // The two readers differ on an empty table: leerEmpresa keeps this 33, while
        // leerConfiguraciones turns the Si of its first reading into No.
        e.Dias_Backup = 33;
        core::leerEmpresa(c, e);
        QCOMPARE(int(e.Dias_Backup), 33);
        core::leerConfiguraciones(c, e);
        QCOMPARE(e.Mostrar_Confirmacion, QStringLiteral("No"));
    }
};

QTEST_GUILESS_MAIN(TestEmpresa)
#include "tst_empresa.moc"
