// The ribbon's report entries: each opens its window modally over the main window, with
// the picture of the main window's list the entry gives it as its icon.
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>

#include "platform/ui/IconosPorId.h"
#include "platform/ui/grid/ListaRegistros.h"
#include "platform/ui/grid/ReportGrid.h"
#include "reports/CintaInformes.h"
#include "reports/ConsultaLibre.h"
#include "reports/FrmBonif.h"
#include "reports/FrmConsxRod.h"
#include "reports/FrmGrafHor.h"
#include "reports/FrmReportD.h"
#include "reports/FrmViaFalt.h"
#include "reports/GranjaInformes.h"
#include "reports/Frminfter.h"
#include "support/GranjaBonificacion.h"
#include "support/LecturaVentana.h"
#include "support/PantallaDePrueba.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"

using namespace forrax;

namespace {

// Whether the entry `clave` opened a W whose icon is the list's picture `icono`.
template <typename W> bool abreConIcono(const QString& clave, int icono)
{
    qint64 icono_abierta = -1;
    const bool abierta = test::abrirDesdeLaCinta<W>(clave, [&](W& w) { icono_abierta = w.windowIcon().cacheKey(); });
    return abierta && icono_abierta == ui::iconoPorId(icono).cacheKey();
}

// What the window W that the entry `clave` opens shows wrong once it has loaded its range:
// on the smallest screen it takes the work area, its grid gets the room beside the filter
// panel and more when the panel folds, and no name or date in it is cut.
template <typename W> QStringList faltasTrasCargar(const QString& clave)
{
    QStringList faltas;
    const bool abierta = test::abrirDesdeLaCinta<W>(clave, [&](W& w) {
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QApplication::processEvents();
        const QRect area = w.screen()->availableGeometry();
        if (w.frameGeometry().width() < area.width() * 9 / 10 || w.frameGeometry().height() < area.height() * 9 / 10)
            faltas << QStringLiteral("window %1x%2 in an area of %3x%4")
                          .arg(w.width()).arg(w.height()).arg(area.width()).arg(area.height());
        if (w.Report->records().count() == 0)
            faltas << QStringLiteral("nothing loaded");
        faltas << test::valoresCortados(w) << test::partesChicas(w) << test::fueraDeAlcance(w);
        const int ancho = w.Report->width();
        if (ancho < area.width() / 2)
            faltas << QStringLiteral("grid %1 px wide").arg(ancho);
        QTest::mouseClick(w.cmdcer, Qt::LeftButton);
        QApplication::processEvents();
        if (w.Report->width() <= ancho)
            faltas << QStringLiteral("the folded panel leaves the grid %1 px").arg(w.Report->width());
    });
    if (!abierta)
        faltas << QStringLiteral("no window");
    return faltas;
}

// Whether the entry `clave` opened a W.
template <typename W> bool abre(const QString& clave)
{
    return test::abrirDesdeLaCinta<W>(clave, [](W&) {});
}

} // namespace

class TestCintaInformes : public QObject {
    Q_OBJECT

private slots:
    void init() { test::abrirProgramaNuevo(datos_.path()); }

    void cadaEntradaAbreSuVentana()
    {
        test::ScriptedDialogs dialogs;
        QVERIFY(abreConIcono<reports::FrmViaFalt>(QStringLiteral("vifal"), 22));
        reports::SQL_Reporte() = QStringLiteral("SELECT 1 AS uno"); // as a drill-down leaves it
        QVERIFY(abreConIcono<reports::FrmReportD>(QStringLiteral("reportd"), 35));
        QVERIFY(abreConIcono<reports::FrmGrafHor>(QStringLiteral("grafhor"), 51));
        QVERIFY(abreConIcono<reports::FrmConsxRod>(QStringLiteral("coxcor"), 52));
        QVERIFY(abre<reports::Frminfter>(QStringLiteral("comppres")));
        QVERIFY(abre<reports::FrmBonif>(QStringLiteral("bonop")));
        QVERIFY2(dialogs.shown.isEmpty(), dialogs.shown.isEmpty() ? "" : qPrintable(dialogs.shown[0].text));
    }

    // The missing trips and the bonus open over the work area on their latest week, and what
    // they load reads whole.
    void theReportsOpenLargeAndReadWhole()
    {
        test::ScriptedDialogs dialogs;
        const test::GranjaBonificacion bonificacion(core::conexion());
        test::granjaPrescriptaYLeida(core::conexion());
        const QStringList faltas = QStringList{faltasTrasCargar<reports::FrmViaFalt>(QStringLiteral("vifal"))}
                                   << faltasTrasCargar<reports::FrmBonif>(QStringLiteral("bonop"));
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
        QVERIFY2(dialogs.shown.isEmpty(), dialogs.shown.isEmpty() ? "" : qPrintable(dialogs.shown[0].text));
    }

private:
    QTemporaryDir datos_;
};

int main(int argc, char** argv)
{
    return test::ejecutarEnPantalla<TestCintaInformes>(test::kPantallaChica, argc, argv);
}
#include "tst_cinta_informes.moc"
