#include <QPushButton>
#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "core/Globales.h"
#include "outflows/FrmEgresoxAlim.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/ReportGrid.h"
#include "shell/MdiPrincipal.h"
#include "support/DatosStock.h"
#include "support/Granja.h"
#include "support/PantallaDePrueba.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"

using namespace forrax;

namespace {

// Rows a grid must show at once to be worked in.
constexpr int kFilasVisibles = 4;

// The shown grids whose rows show fewer than kFilasVisibles rows at once, by object name.
QStringList grillasChicas(const QWidget& ventana)
{
    QStringList chicas;
    for (const ui::ReportGrid* g : ventana.findChildren<ui::ReportGrid*>()) {
        if (!g->isVisible())
            continue;
        const QTreeView* vista = g->vistaFilas();
        const int fila = qMax(vista->sizeHintForRow(0), vista->fontMetrics().height() + 4);
        if (vista->viewport()->height() < kFilasVisibles * fila)
            chicas << QStringLiteral("%1 (%2): %3 px").arg(g->objectName(), g->column(0)->caption()).arg(vista->viewport()->height());
    }
    return chicas;
}

}  // namespace

class TestPantallaStock : public QObject {
    Q_OBJECT
private slots:
    // A farm with a ration, a herd and the latest prescription of a long number, whose
    // label is the projection's widest text.
    void init()
    {
        test::abrirProgramaNuevo(datos_.path());
        core::globales().login.Tipo_Usuario = 1;
        test::Granja granja(core::conexion());
        const qint64 silo = granja.alimento({.descripcion = QStringLiteral("Silo de sorgo")});
        const qint64 pellet = granja.alimento({.descripcion = QStringLiteral("Pellet de girasol"), .ms = 0.888496});
        granja.racion({.descripcion = QStringLiteral("Terminacion"), .lineas = {{silo, 3, 0, 8}, {pellet, 1, 0, 1}}});
        granja.rodeo({.id = QStringLiteral("4"), .descripcion = QStringLiteral("Novillos corral 4"), .cabezas = 80});
        core::conexion().execute(QStringLiteral("INSERT INTO escenarios (id, descripcion) VALUES (1, 'Invierno')"));
        test::DatosStock(core::conexion())
            .prescripcion({.id = 123456, .viajes = {{QStringLiteral("Terminacion"), 1,
                                                     {{silo, QStringLiteral("Silo de sorgo"), 2400},
                                                      {pellet, QStringLiteral("Pellet de girasol"), 300}}}}});
    }
    void cleanup() { core::globales().conexion.close(); }

    // Opened from the ribbon, each window lies inside the work area with every button on
    // it; the outflow window's grids, its editor open, each show rows enough to work in.
    void lasVentanasCabenEnLaPantalla_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::newRow("projection") << "proy";
        QTest::newRow("outflows") << "egxali";
    }
    void lasVentanasCabenEnLaPantalla()
    {
        QFETCH(QString, clave);
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.screen()->availableGeometry().size(), test::kPantallaChica);
        bool abierta = false;
        QStringList fuera, chicas;
        QTimer::singleShot(0, [&] {
            QWidget* ventana = QApplication::activeModalWidget();
            if (!ventana)
                return;
            abierta = true;
            if (auto* egresos = qobject_cast<outflows::FrmEgresoxAlim*>(ventana)) {
                QTest::mouseClick(egresos->cmdagregar, Qt::LeftButton);
                ventana->layout()->activate();
            }
            fuera = test::fueraDeAlcance(*ventana);
            chicas = grillasChicas(*ventana);
            ventana->close();
        });
        w.CommandBars_Execute({0, QString(), clave});
        QVERIFY(abierta);
        QVERIFY2(fuera.isEmpty(), qPrintable(fuera.join(QStringLiteral("; "))));
        QVERIFY2(chicas.isEmpty(), qPrintable(chicas.join(QStringLiteral("; "))));
    }

private:
    QTemporaryDir datos_;
};

int main(int argc, char** argv)
{
    return test::ejecutarEnPantalla<TestPantallaStock>(test::kPantallaChica, argc, argv);
}

#include "tst_pantalla_stock.moc"
