/*
 * Drives the window of feed consumption per herd: herds marked in a list, a range, an operator and
 * the options chosen, then the grid, the printed page and the exported workbook compared with what
 * the seeded farm should give. Before each test, init builds the folder, the database, the farm
 * and the loaded window in that order. The file URLs that an export opens go to the Escritorio
 * member, which records them. That handler is installed by consumoDeLoteDAngelo and removed in
 * cleanup, because it belongs to the whole application and not to one test.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFileInfo>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/Globales.h"
#include "platform/db/Conexion.h"
#include "platform/db/Recordset.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "platform/ui/grid/TotalesGrilla.h"
#include "reports/FrmConsxRod.h"
#include "reports/GrillaConsumo.h"
#include "support/DialogoExcel.h"
#include "support/Escritorio.h"
#include "support/GranjaConsumo.h"
#include "support/InformeEstandar.h"
#include "support/Pdf.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"

using namespace forrax;
using reports::FrmConsxRod;
namespace col = reports::col_consumo;

namespace {

// The grid's rows as shown: a herd's group, then its days "date|Maiz|Silo", then its total.
QStringList filas(const ui::ReportGrid& g)
{
    QStringList l;
    for (int i = 0; i < g.rowCount(); ++i) {
        const ui::Fila* f = g.row(i);
        // Headings carry a caption and are handled before any record is read.
        if (f->isGroupRow()) {
            l << f->groupCaption();
            continue;
        }
        const ui::Registro* r = f->record();
        QStringList celdas;
        // The feeds occupy the columns from PrimerAlimento on, in the order of the result; the
        // second is Silo for this farm.
        for (const int c : {col::Fecha, col::PrimerAlimento, col::PrimerAlimento + 1})
            celdas << r->item(c)->text();
        // The label takes the place of the date cell, so a total cannot be mistaken for a day in
        // the expected lists.
        if (r->isGroupTotal())
            celdas[0] = ui::kTotalGrupal;
        l << celdas.join(QLatin1Char('|'));
    }
    return l;
}

void marcar(QListWidget& lista, const QString& rodeo)
{
    const QList<QListWidgetItem*> items = lista.findItems(rodeo, Qt::MatchExactly);
    // On a mismatch QCOMPARE leaves just this helper: the failure is recorded and nothing is
    // selected, but the calling test goes on.
    QCOMPARE(items.size(), 1);
    // Adds to the selection, so marking two herds one after the other keeps both.
    items[0]->setSelected(true);
}

}  // namespace

class TestFrmConsxRod : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // A folder of its own for each test: the database and the files it writes.
        datos_ = std::make_unique<QTemporaryDir>();
        test::abrirProgramaNuevo(datos_->path());
        // The farm has to be in the database before Form_Load, which fills the herd and operator
        // lists from it. The dates are set last because Form_Load chooses its own.
        granja_ = std::make_unique<test::GranjaConsumo>(core::conexion());
        w_ = std::make_unique<FrmConsxRod>();
        w_->Form_Load();
        w_->DTdesde->setDate(test::GranjaConsumo::desde());
        w_->DThasta->setDate(test::GranjaConsumo::hasta());
    }
    void cleanup()
    {
        w_.reset();
        // The handler points at a member of this object and would outlive the test. Tests that
        // installed none pass through here too.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        // The recorder lives as long as the test class, so its list is emptied by hand.
        escritorio_.abiertos.clear();
    }

    void listas()
    {
        FrmConsxRod& w = *w_;
        QCOMPARE(w.ListRodeos->count(), 2);
        QCOMPARE(w.CmbOperario->itemText(0), QStringLiteral("Todos"));
        QCOMPARE(w.CmbOperario->itemText(1), QStringLiteral("Juancito"));
        // Real consumption is the starting choice, so cargar has to click for the suggested one.
        QVERIFY(w.OptRea->isChecked());
    }

    // The window opens on the week up to the latest day with trips; a range without any
    // says so.
    void abreEnLosUltimosViajes()
    {
        test::ScriptedDialogs dialogs;
        // A second window, since init has already replaced the opening dates of the shared one.
        FrmConsxRod w;
        w.Form_Load();
        const QDate ultimo = db::comoFecha(core::conexion().scalar(QStringLiteral("SELECT MAX(fecha) FROM lectura_viajes")));
        QCOMPARE(w.DThasta->date(), ultimo);
        // Six days back, a week with both ends counted.
        QCOMPARE(w.DTdesde->date(), ultimo.addDays(-6));
        for (int i = 0; i < w.ListRodeos->count(); ++i)
            w.ListRodeos->item(i)->setSelected(true);
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QVERIFY(w.Report->rowCount() > 0);
        // A range with trips must not bring up any message.
        QVERIFY(dialogs.shown.isEmpty());

        // The day before the farm's first. The herds stay selected, so the message comes from the
        // range and not from an empty selection, which the next test shows to be silent.
        w.DThasta->setDate(test::GranjaConsumo::desde().addDays(-1));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("No hay viajes en el rango elegido"));
        QCOMPARE(w.Report->rowCount(), 0);
    }

    void sinRodeosNoMuestraNada()
    {
        test::ScriptedDialogs dialogs;
        FrmConsxRod& w = *w_;
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(w.Report->rowCount(), 0);
        QVERIFY(dialogs.shown.isEmpty());
    }

    // The days under their herd, the herd's range added up under them, by the options.
    void cargar_data()
    {
        QTest::addColumn<bool>("totales");
        QTest::addColumn<bool>("sugerido");
        QTest::addColumn<QStringList>("esperado");
        // Per head for 100 heads: 620 kg is 6,2 and 280 kg is 2,8. The total adds the days, 2,8 +
        // 5,0 = 7,80, and has two decimals where the days have one. A feed not given that day is
        // blank, not 0.
        QTest::newRow("por cabeza") << false << false
                                    << QStringList{QStringLiteral("Corral: Lote 4"), QStringLiteral("10/03/2026|6,2|2,8"),
                                                   QStringLiteral("11/03/2026||5,0"),
                                                   ui::kTotalGrupal + QStringLiteral("|6,20|7,80")};
        // The same days undivided: 280 + 500 gives 780,00 for the second feed.
        QTest::newRow("totales") << true << false
                                 << QStringList{QStringLiteral("Corral: Lote 4"), QStringLiteral("10/03/2026|620,0|280,0"),
                                                QStringLiteral("11/03/2026||500,0"),
                                                ui::kTotalGrupal + QStringLiteral("|620,00|780,00")};
        // The second day drops out, as its trip has no suggested loads.
        QTest::newRow("sugerido") << true << true
                                  << QStringList{QStringLiteral("Corral: Lote 4"), QStringLiteral("10/03/2026|300,0|300,0"),
                                                 ui::kTotalGrupal + QStringLiteral("|300,00|300,00")};
    }
    void cargar()
    {
        QFETCH(bool, totales);
        QFETCH(bool, sugerido);
        QFETCH(QStringList, esperado);
        FrmConsxRod& w = *w_;
        marcar(*w.ListRodeos, QStringLiteral("Lote 4"));
        // The window is new for each row, so one click turns the option on.
        if (totales)
            QTest::mouseClick(w.ChTot, Qt::LeftButton);
        if (sugerido)
            QTest::mouseClick(w.OptSug, Qt::LeftButton);
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(w.Report->column(col::PrimerAlimento)->caption(), QStringLiteral("Maiz"));
        QCOMPARE(filas(*w.Report), esperado);
    }

    void elegirOperarioCarga()
    {
        FrmConsxRod& w = *w_;
        marcar(*w.ListRodeos, QStringLiteral("Lote 4"));
        marcar(*w.ListRodeos, QStringLiteral("Lote D'Angelo"));
        QTest::mouseClick(w.ChTot, Qt::LeftButton);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the test emits it. The index is set first, so the combo already holds the new choice.
        // CmdVer is not clicked: choosing an operator fills the grid by itself.
        w.CmbOperario->setCurrentIndex(1);
        emit w.CmbOperario->activated(1);
        // Only his unloads: trip 2's to Lote 4 and every one to Lote D'Angelo are left out.
        QCOMPARE(filas(*w.Report), (QStringList{QStringLiteral("Corral: Lote 4"), QStringLiteral("10/03/2026|420,0|280,0"),
                                                QStringLiteral("11/03/2026||500,0"),
                                                ui::kTotalGrupal + QStringLiteral("|420,00|780,00")}));
        w.CmbOperario->setCurrentIndex(0);
        emit w.CmbOperario->activated(0);
        QCOMPARE(w.Report->row(0)->groupCaption(), QStringLiteral("Corral: Lote 4"));
        QVERIFY(filas(*w.Report).contains(QStringLiteral("Corral: Lote D'Angelo")));
    }

    // A workbook that cannot take the chosen place (a folder of that name is there) is
    // told in the standard form; nothing is opened.
    void unaExportacionQueNoSePuedeEscribirSeInforma()
    {
        test::ScriptedDialogs dialogs;
        const test::LineasDeSucesos sucesos;
        FrmConsxRod& w = consumoDeLoteDAngelo();
        QTemporaryDir elegida;
        const QString archivo = elegida.filePath(QStringLiteral("Consumo de marzo.xlsx"));
        // A folder with the workbook's own name makes the write fail without depending on file
        // permissions.
        QVERIFY(QDir().mkdir(archivo));
        test::exportarComoElija(dialogs, w.CmdExportar, QStringLiteral("Consumo x Corral.xlsx"), archivo);
        // The helper returns what the report lacks, so an empty text means it is complete, with
        // the form and the handler that failed.
        const QString falta =
            test::faltaEnInforme(dialogs, sucesos, QStringLiteral("FrmConsxRod"), QStringLiteral("CmdExportar_Click"));
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        QVERIFY2(dialogs.lastText().contains(archivo), qPrintable(dialogs.lastText()));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral(" Error FrmConsxRod"));
        QVERIFY(escritorio_.abiertos.isEmpty());
        // The failed export must leave what was at that path in place.
        QVERIFY(QFileInfo(archivo).isDir());
    }

    void exportarEImprimir()
    {
        test::ScriptedDialogs dialogs;
        FrmConsxRod& w = consumoDeLoteDAngelo();
        QTemporaryDir elegida;
        const QString archivo = elegida.filePath(QStringLiteral("Consumo de marzo.xlsx"));
        test::exportarComoElija(dialogs, w.CmdExportar, QStringLiteral("Consumo x Corral.xlsx"), archivo);
        QVERIFY(QFileInfo::exists(archivo));
        // Comparing the whole list checks that the workbook was opened exactly once, and from the
        // chosen place.
        QCOMPARE(escritorio_.abiertos, QList<QUrl>{QUrl::fromLocalFile(archivo)});
        // No copy under the proposed name may remain in the program's folder.
        QCOMPARE(QDir(datos_->path()).entryList({QStringLiteral("Consumo x Corral.xls*")}), QStringList());

        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(datos_->filePath(QStringLiteral("consumo.pdf")));
        w.Imprimir(printer);
        const QString pagina = test::textoPdf(printer.outputFileName()).simplified();
        // 3,6 is the Maiz per head of this herd: 180 kg over 50 heads.
        for (const QString& texto : {QStringLiteral("Consumo x Corral"), QStringLiteral("Lote D'Angelo"),
                                     QStringLiteral("Maiz"), QStringLiteral("3,6")})
            QVERIFY2(pagina.contains(texto), qPrintable(texto + QStringLiteral(" in ") + pagina));
    }

private:
    // The window listing Lote D'Angelo, ready to export; the desktop's spreadsheet is
    // the test's.
    FrmConsxRod& consumoDeLoteDAngelo()
    {
        // Installed before any export, so that opening the workbook calls abrir instead of
        // starting a real application.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &escritorio_, "abrir");
        marcar(*w_->ListRodeos, QStringLiteral("Lote D'Angelo"));
        QTest::mouseClick(w_->CmdVer, Qt::LeftButton);
        return *w_;
    }

    std::unique_ptr<QTemporaryDir> datos_;
    test::Escritorio escritorio_;
    std::unique_ptr<test::GranjaConsumo> granja_;
    // Last of the members and so destroyed first, before the farm and the folder.
    std::unique_ptr<FrmConsxRod> w_;
};

QTEST_MAIN(TestFrmConsxRod)
#include "tst_frmconsxrod.moc"
