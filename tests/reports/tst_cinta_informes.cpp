// The ribbon's report entries: each opens its window modally over the main window, with
// the picture of the main window's list the entry gives it as its icon.
#include <QTemporaryDir>
#include <QTest>

#include "platform/ui/IconosPorId.h"
#include "reports/CintaInformes.h"
#include "reports/ConsultaLibre.h"
#include "reports/FrmBonif.h"
#include "reports/FrmConsxRod.h"
#include "reports/FrmGrafHor.h"
#include "reports/FrmReportD.h"
#include "reports/FrmViaFalt.h"
#include "reports/Frminfter.h"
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

private:
    QTemporaryDir datos_;
};

QTEST_MAIN(TestCintaInformes)
#include "tst_cinta_informes.moc"
