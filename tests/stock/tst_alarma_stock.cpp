#include <functional>

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/Globales.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/ListaRegistros.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "shell/MdiPrincipal.h"
#include "shell/ModeloCinta.h"
#include "stock/CalculoAlarma.h"
#include "stock/ReglasProyeccion.h"
#include "support/DatosStock.h"
#include "support/Granja.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"
#include "support/VentanaModal.h"

using namespace forrax;

namespace {

constexpr qint64 kMaiz = 7;
constexpr qint64 kSoja = 8;

// The alarm as "icon name days", with the lots beneath as "  remaining price".
QStringList alarma(const ui::ReportGrid& g)
{
    QStringList l;
    for (int i = 0; i < g.records().count(); ++i) {
        const ui::Registro* r = g.records().at(i);
        l << QStringLiteral("%1 %2 %3").arg(r->item(0)->iconNumber()).arg(r->item(0)->text(), r->item(1)->text());
        if (const ui::ListaRegistros* hijos = r->childrenIfAny())
            for (int h = 0; h < hijos->count(); ++h)
                l << QStringLiteral("  ") + hijos->at(h)->item(0)->text() + QLatin1Char(' ') + hijos->at(h)->item(1)->text();
    }
    return l;
}

// The alarm list filled `veces` times since `llenada` was made: the rows come back from
// their own thread through the event loop.
bool llenadaVeces(QSignalSpy& llenada, int veces)
{
    while (llenada.count() < veces)
        if (!llenada.wait())
            return false;
    return true;
}

// Shows the main window, made after the company settings were read, on the latest
// prescription and the program's own levels, once its first alarm is in the list.
bool mostrar(shell::MdiPrincipal& w)
{
    core::globales().empresa.Alarma_Stock_Real = false;
    core::globales().empresa.Alarma_Stock_Predet = false;
    QSignalSpy llenada(&w, &shell::MdiPrincipal::alarmaStockLlenada);
    w.show();
    return QTest::qWaitForWindowActive(&w) && llenadaVeces(llenada, 1);
}

// Does `accion`, then waits for the alarm it works out again.
bool rellenada(shell::MdiPrincipal& w, const std::function<void()>& accion)
{
    QSignalSpy llenada(&w, &shell::MdiPrincipal::alarmaStockLlenada);
    accion();
    return llenadaVeces(llenada, 1);
}

}  // namespace

class TestAlarmaStock : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        test::abrirProgramaNuevo(datos_.path());
        core::globales().login.Tipo_Usuario = 1;
        core::globales().Alarma_Stock_Lista = 0;
        db::Conexion& c = core::conexion();
        c.execute(QStringLiteral("INSERT INTO escenarios (id, descripcion) VALUES (1, 'Invierno')"));
        test::Granja g(c);
        g.alimento({.id = kMaiz, .descripcion = QStringLiteral("Maiz")});
        g.alimento({.id = kSoja, .descripcion = QStringLiteral("Soja")});
        test::DatosStock s(c);
        s.prescripcion({.id = 1, .viajes = {{QStringLiteral("Recria"), 1, {{kMaiz, QStringLiteral("Maiz"), 100}, {kSoja, QStringLiteral("Soja"), 50}}}}});
        s.vale({.id = 1, .lineas = {{kMaiz, QStringLiteral("Maiz"), 3100}}});
        s.lote({kMaiz, 1200, 2.5});
        s.lote({kMaiz, 1900, 2.75});
    }
    void cleanup() { core::globales().conexion.close(); }

    // The first activation after start-up fills the alarm from the projection of today,
    // once; then only a change of stock does.
    void alActivarYAlCambiarElStock()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        QVERIFY(mostrar(w));
        QCOMPARE(alarma(*w.Report), (QStringList{"1 Maiz 31 Días", "  Cantidad Restante Proximo Precio", "  1.200 Kg $ 2,500",
                                                  "  1.900 Kg $ 2,750", "3 Soja Sin Stock"}));
        QCOMPARE(w.Report->records().at(0)->children().at(0)->item(0)->backColor(), std::optional<quint32>(0xE0E0E0));
        QCOMPARE(core::globales().Alarma_Stock_Lista, 1);

        test::DatosStock(core::conexion()).vale({.id = 2, .lineas = {{kSoja, QStringLiteral("Soja"), 1000}}});
        w.Actualizar_Alarma_Stock();
        QCOMPARE(alarma(*w.Report).last(), QStringLiteral("3 Soja Sin Stock"));  // not due yet

        // The user's projection leaves the alarm as it is.
        QCOMPARE(test::ventanaModal([&w] { w.CommandBars_Execute({0, {}, QStringLiteral("proy")}); }), QStringLiteral("forrax::stock::FrmProyStk"));
        QCOMPARE(alarma(*w.Report).last(), QStringLiteral("3 Soja Sin Stock"));

        // Closing the stock ledger works it out again.
        QString ventana;
        QVERIFY(rellenada(w, [&w, &ventana] {
            ventana = test::ventanaModal([&w] { w.CommandBars_Execute({0, {}, QStringLiteral("consmov")}); });
        }));
        QCOMPARE(ventana, QStringLiteral("forrax::stock::FrmConStock"));
        QCOMPARE(alarma(*w.Report).last(), QStringLiteral("2 Soja 20 Días"));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Closing a window that may change the stock or what the projection counts works the
    // alarm out again.
    void alCerrarUnaVentana_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("ventana");
        QTest::newRow("stock ledger") << "consmov" << "forrax::stock::FrmConStock";
        QTest::newRow("outflow voucher") << "merma" << "forrax::stock::FrmStockOut";
        QTest::newRow("trip download") << "suce" << "forrax::exchange::FrmSucesos";
        QTest::newRow("trip audit") << "consprop" << "forrax::audit::FrmAuditoria";
    }
    void alCerrarUnaVentana()
    {
        QFETCH(QString, clave);
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        QVERIFY(mostrar(w));
        QCOMPARE(alarma(*w.Report).last(), QStringLiteral("3 Soja Sin Stock"));
        test::DatosStock(core::conexion()).vale({.id = 2, .lineas = {{kSoja, QStringLiteral("Soja"), 1000}}});

        QString ventana;
        QVERIFY(rellenada(w, [&w, &clave, &ventana] { ventana = test::ventanaModal([&w, &clave] { w.CommandBars_Execute({0, {}, clave}); }); }));
        QTEST(ventana, "ventana");
        QCOMPARE(alarma(*w.Report).last(), QStringLiteral("2 Soja 20 Días"));
        QCOMPARE(core::globales().Alarma_Stock_Lista, 1);
        QVERIFY(dialogs.shown.isEmpty());
    }

    // The automatic-download tick, once its minutes are up, works the alarm out again,
    // on the company's limits now: water is left out.
    void conElReloj()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        QVERIFY(mostrar(w));
        test::Granja(core::conexion()).alimento({.id = 20, .descripcion = QStringLiteral("Agua")});
        test::DatosStock(core::conexion()).prescripcion({.id = 2, .viajes = {{QStringLiteral("Recria"), 1, {{20, QStringLiteral("Agua"), 5000}}}}});
        core::Empresa& empresa = core::globales().empresa;
        empresa.Alarma_Stock_Predet = true;
        empresa.Minutos_Descarga = 2;
        w.Contador_Minutos = 0;
        QSignalSpy iniciados(w.CalculoAlarma, &stock::CalculoAlarma::iniciado);
        QMetaObject::invokeMethod(w.TimeDesc, "timeout", Qt::DirectConnection);
        QCOMPARE(iniciados.count(), 0);
        QCOMPARE(alarma(*w.Report).size(), 5);
        QVERIFY(rellenada(w, [&w] { QMetaObject::invokeMethod(w.TimeDesc, "timeout", Qt::DirectConnection); }));
        QCOMPARE(alarma(*w.Report), QStringList{"3 Agua Sin Stock"});
        QVERIFY(!w.Report->records().at(0)->isVisible());
    }

    // A tick while the alarm is being worked out starts no second computation.
    void unTickMientrasSeCalcula()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        QVERIFY(mostrar(w));
        core::globales().empresa.Minutos_Descarga = 0;
        QSignalSpy iniciados(w.CalculoAlarma, &stock::CalculoAlarma::iniciado);
        QVERIFY(rellenada(w, [&w] {
            for (int tick = 0; tick < 3; ++tick)
                QMetaObject::invokeMethod(w.TimeDesc, "timeout", Qt::DirectConnection);
        }));
        QCOMPARE(iniciados.count(), 1);
        QCOMPARE(alarma(*w.Report).size(), 5);
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Rows worked out before a change of stock are not shown: the alarm is worked out again.
    void unCambioMientrasSeCalcula()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        QVERIFY(mostrar(w));
        QSignalSpy iniciados(w.CalculoAlarma, &stock::CalculoAlarma::iniciado);
        QVERIFY(rellenada(w, [&w] {
            w.Recalcular_Alarma_Stock();
            test::DatosStock(core::conexion()).vale({.id = 2, .lineas = {{kSoja, QStringLiteral("Soja"), 1000}}});
            w.Recalcular_Alarma_Stock();
        }));
        QCOMPARE(iniciados.count(), 2);
        QCOMPARE(alarma(*w.Report).last(), QStringLiteral("2 Soja 20 Días"));
    }

    // A failure while the alarm is worked out is told as before, the list left empty, and
    // the program goes on: the next change of stock fills it.
    void unaFallaSeAvisa()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        QVERIFY(mostrar(w));
        db::Conexion& c = core::conexion();
        c.execute(QStringLiteral("ALTER TABLE stock_compra RENAME TO stock_compra_aparte"));
        QVERIFY(rellenada(w, [&w] { w.Recalcular_Alarma_Stock(); }));
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY2(dialogs.lastText().endsWith(QStringLiteral(" en procedimiento Proyectar de Formulario MdiPrincipal")),
                 qPrintable(dialogs.lastText()));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral(" Error MdiPrincipal"));
        QVERIFY(alarma(*w.Report).isEmpty());
        QCOMPARE(core::globales().Alarma_Stock_Lista, 1);

        c.execute(QStringLiteral("ALTER TABLE stock_compra_aparte RENAME TO stock_compra"));
        QVERIFY(rellenada(w, [&w] { w.Recalcular_Alarma_Stock(); }));
        QCOMPARE(alarma(*w.Report).size(), 5);
        QCOMPARE(dialogs.shown.size(), 1);
    }

    // Leaving a restored backup works the alarm out again on the normal database.
    void alSalirDelBackup()
    {
        db::Conexion& c = core::conexion();
        core::Globales& g = core::globales();
        const QString copia = QDir(datos_.path()).filePath(QStringLiteral("copia.db"));
        c.execute(QStringLiteral("VACUUM INTO '%1'").arg(copia));
        test::DatosStock(c).vale({.id = 2, .lineas = {{kSoja, QStringLiteral("Soja"), 1000}}});
        // The company settings are read again from it: on the prescription.
        c.updateAllRows(QStringLiteral("mi_empresa"), {{QStringLiteral("Ala_Stock_Real"), 0}});
        db::ConnectionSettings enCopia = c.settings();
        enCopia.path = copia;
        c.open(enCopia);
        g.Ruta_Backup = copia;

        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        QVERIFY(mostrar(w));
        QCOMPARE(alarma(*w.Report).last(), QStringLiteral("3 Soja Sin Stock"));
        QVERIFY(rellenada(w, [&w] { w.CommandBars_Execute({shell::ids::SalirDelBackup, QStringLiteral("Salir del Backup"), {}}); }));
        QCOMPARE(c.settings().path, g.Ruta_BD);
        QVERIFY(alarma(*w.Report).last().endsWith(QStringLiteral(" Soja 20 Días")));
    }

private:
    QTemporaryDir datos_;
};

QTEST_MAIN(TestAlarmaStock)
#include "tst_alarma_stock.moc"
