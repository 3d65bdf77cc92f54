/*
 * Drives the stock ledger window against a newly opened program and checks its rows, balances,
 * deletions, voucher opening, export and printing. init seeds three vouchers and one trip reading,
 * dated relative to today, then shows and loads the window. The tests start from that state and
 * reach the view they need through the feed and consumption check boxes. Expected texts follow
 * from the seeded amounts, so changing a quantity or a date in init moves figures in several
 * tests. Answers for the dialogs are queued before the click that asks for them.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "ProgramVersion.h"
#include "core/Globales.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "stock/FrmConStock.h"
#include "stock/GrillaLibro.h"
#include "support/DatosStock.h"
#include "support/Granja.h"
#include "support/Pdf.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"

using namespace forrax;
using stock::FrmConStock;
namespace col = stock::col_libro;

namespace {

constexpr qint64 kMaiz = 7;
constexpr qint64 kSoja = 8;

// The displayed rows as "Tipo Descripcion Ingreso Egreso".
QStringList filas(const ui::ReportGrid& g)
{
    QStringList l;
    for (int i = 0; i < g.rowCount(); ++i) {
        const ui::Registro* r = g.row(i)->record();
        // An empty cell still gets its bar, so a purchase without outflow reads
        // "COMPRA|Compra|1.700|", ending in a bar.
        l << QStringList{r->item(col::Tipo)->text(), r->item(col::Descripcion)->text(), r->item(col::Ingreso)->text(),
                         r->item(col::Egreso)->text()}
                 .join(QLatin1Char('|'));
    }
    return l;
}

// Gives the first displayed row of that type, or -1 when there is none. Rows are looked up by type
// because their index shifts once the consumption rows are shown.
int filaDe(const ui::ReportGrid& g, const QString& tipo)
{
    for (int i = 0; i < g.rowCount(); ++i)
        if (g.row(i)->record()->item(col::Tipo)->text() == tipo)
            return i;
    return -1;
}

// Sends a mouse double click to the middle of the row's third cell, so the window's own handling
// runs. The position comes from visualRect, so the row has to be laid out inside the viewport.
void dobleClic(ui::ReportGrid& g, int fila)
{
    QTreeView* v = g.vistaFilas();
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(fila, 2)).center());
}

}  // namespace

class TestFrmConStock : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function. The order matters: the database is opened, then seeded, and
    // the window is made and loaded last, so that the load finds the data.
    void init()
    {
        test::abrirProgramaNuevo(datos_.path());
        core::globales().empresa.Empresa_Nombre = QStringLiteral("La Tranquera");
        test::Granja g(core::conexion());
        g.alimento({.id = kMaiz, .descripcion = QStringLiteral("Maiz")});
        g.alimento({.id = kSoja, .descripcion = QStringLiteral("Soja")});
        test::DatosStock s(core::conexion());
        const QDate hoy = QDate::currentDate();
        // Thirty days back is outside the week the ledger opens on, so these 1,000 kg show up only
        // as the previous balance.
        s.vale({.id = 1, .fecha = hoy.addDays(-30), .lineas = {{kMaiz, QStringLiteral("Maiz"), 1000}}});
        // Its totals stored by a workstation whose numbers are written otherwise.
        s.vale({.id = 2, .fecha = hoy.addDays(-2), .descripcion = QStringLiteral("Compra"),
                .lineas = {{kMaiz, QStringLiteral("Maiz"), 1500, 2}, {kSoja, QStringLiteral("Soja"), 200, 3}},
                .totKg = QStringLiteral("1,700.00 Kg"), .totPre = QStringLiteral("$ 3,600.00")});
        // The only outflow voucher; the ledger lists it as RECUENTO, and the tests find it by that
        // type.
        s.vale({.id = 3, .clase = test::DatosStock::Clase::Egreso, .fecha = hoy, .lineas = {{kMaiz, QStringLiteral("Maiz"), 2500}}});
        // A consumption of 300 kg that comes from a trip reading, not from a voucher. It is listed
        // only after ChConsu is ticked, and it can be neither deleted nor opened from the ledger.
        g.lecturaViaje({.id = 1, .racion = 1, .fecha = hoy.addDays(-1), .cargas = {{kMaiz, 300}}});
        w_ = std::make_unique<FrmConStock>();
        w_->show();
        QVERIFY(QTest::qWaitForWindowActive(w_.get()));
        w_->Form_Load();
    }
    void cleanup()
    {
        // The window is destroyed while the connection it works on is still open.
        w_.reset();
        core::globales().conexion.close();
    }

    // It opens on the last week of all feeds, the totals in the program's numbers; one
    // feed with its consumption shows the balance before (no date), the movements and
    // the totals.
    void unAlimentoConSaldo()
    {
        test::ScriptedDialogs dialogs;
        FrmConStock& w = *w_;
        QCOMPARE(w.DTdesde->date(), QDate::currentDate().addDays(-7));
        // With all feeds shown a voucher takes one row: the 1,500 kg of maize and 200 kg of soya
        // of voucher 2 add up to 1.700. With one feed chosen, the row carries that feed's name and
        // its 1.500 alone.
        QCOMPARE(filas(*w.Report), (QStringList{"COMPRA|Compra|1.700|", "RECUENTO|||2.500"}));
        QCOMPARE(w.Report->row(0)->record()->item(col::ImporteTodos)->text(), QStringLiteral("$ 3.600,00"));
        QVERIFY(!w.GroupBox2->isEnabled());
        w.ChAlim->click();
        QVERIFY(w.GroupBox2->isEnabled());
        w.CmbAlimentos->setCurrentIndex(w.CmbAlimentos->findText(QStringLiteral("Maiz")));
        w.ChConsu->click();
        QCOMPARE(filas(*w.Report), (QStringList{"Saldo anterior a las fechas|||", "COMPRA|Maiz|1.500|", "CONSUMO|Maiz||300",
                                                 "RECUENTO|Maiz||2.500"}));
        QCOMPARE(w.Report->row(0)->record()->item(col::Saldo)->text(), QStringLiteral("1.000"));
        QCOMPARE(w.Report->row(0)->record()->item(col::Fecha)->text(), QString());
        // The balance runs down the rows: 1,000 before the dates, plus 1,500 bought is 2,500, less
        // 300 consumed is 2,200, less 2,500 out is -300. A negative balance is shown as it is, and
        // the footer repeats the last one.
        QCOMPARE(w.Report->row(3)->record()->item(col::Saldo)->text(), QStringLiteral("-300"));
        QCOMPARE(w.Report->column(col::Saldo)->footerText(), QStringLiteral("-300"));
        // Consumption counts as outflow here: 300 + 2,500 = 2,800.
        QCOMPARE(w.Report->column(col::Egreso)->footerText(), QStringLiteral("2.800"));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Deleting a consumption and a line: the consumption is refused once, the line goes;
    // answering No changes nothing.
    void eliminarSeleccion()
    {
        test::ScriptedDialogs dialogs;
        FrmConStock& w = *w_;
        w.ChAlim->click();
        w.CmbAlimentos->setCurrentIndex(w.CmbAlimentos->findText(QStringLiteral("Maiz")));
        w.ChConsu->click();
        // One row that may not be deleted and one that may, selected together, show that the
        // refusal of the first does not stop the second.
        w.Report->row(filaDe(*w.Report, QStringLiteral("CONSUMO")))->setSelected(true);
        w.Report->row(filaDe(*w.Report, QStringLiteral("RECUENTO")))->setSelected(true);
        dialogs.queue(MsgResult::No);
        QTest::mouseClick(w.cmdEliminar, Qt::LeftButton);
        QCOMPARE(w.Report->rowCount(), 4);
        // The rows are not selected again, so this relies on the selection outliving the No.
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdEliminar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("No puede eliminar un consumo o el ''Saldo anterior a las fechas''"));
        // Three dialogs in all: the question answered No, the question answered Yes, and the
        // refusal of the consumption.
        QCOMPARE(dialogs.shown.size(), 3);
        QCOMPARE(filas(*w.Report), (QStringList{"Saldo anterior a las fechas|||", "COMPRA|Maiz|1.500|", "CONSUMO|Maiz||300"}));
        QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM Movimientos_Stock WHERE id = 3")).toInt(), 0);
    }

    // A voucher opens in its window through the hook, and the ledger reloads; the
    // previous balance opens nothing.
    void abrirVale()
    {
        test::ScriptedDialogs dialogs;
        FrmConStock& w = *w_;
        QList<std::pair<qint64, bool>> abiertos;
        // Set in place of the voucher window: it notes the id and direction it is given and
        // deletes voucher 3, so a reload afterwards can be told from a list left as it was.
        w.AbrirVale = [&abiertos](qint64 id, bool ingreso) {
            abiertos.append({id, ingreso});
            core::conexion().execute(QStringLiteral("DELETE FROM Movimientos_Stock WHERE id = 3"));
        };
        dobleClic(*w.Report, filaDe(*w.Report, QStringLiteral("RECUENTO")));
        // The flag is false because voucher 3 is an outflow; voucher 2, a purchase, gives true
        // further down.
        QCOMPARE(abiertos, (QList<std::pair<qint64, bool>>{{3, false}}));
        // Only the purchase is left, which shows the ledger was read again after the hook
        // returned.
        QCOMPARE(w.Report->rowCount(), 1);
        dobleClic(*w.Report, 0);
        QCOMPARE(abiertos.last(), (std::pair<qint64, bool>{2, true}));

        w.ChAlim->click();
        w.CmbAlimentos->setCurrentIndex(w.CmbAlimentos->findText(QStringLiteral("Maiz")));
        w.ChConsu->click();
        dobleClic(*w.Report, 0);
        QCOMPARE(dialogs.lastText(), QStringLiteral("No puede modificar un consumo o el ''Saldo anterior a las fechas''"));
        // Still the two calls from before: the previous balance was refused without reaching the
        // hook.
        QCOMPARE(abiertos.size(), 2);
    }

    void exportarEImprimir()
    {
        test::ScriptedDialogs dialogs;
        FrmConStock& w = *w_;
        dialogs.queuePath(QString());  // cancelled: nothing happens
        QTest::mouseClick(w.CmdExportar, Qt::LeftButton);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.last().title, QStringLiteral("Seleccione la carpeta de destino"));
        // Never in the folder of the open database, whose files the dialog would read; the
        // name and the kind offered are those of the workbook written.
        QCOMPARE(QFileInfo(dialogs.shown.last().start).fileName(), QStringLiteral("Consulta de Stock.xlsx"));
        QCOMPARE(dialogs.shown.last().filter, QStringLiteral("Archivos de Excel (*.xlsx)"));
        QVERIFY(QFileInfo(dialogs.shown.last().start).absoluteDir() != QDir(datos_.path()));
        const QString archivo = datos_.filePath(QStringLiteral("Consulta de Stock.xlsx"));
        dialogs.queuePath(archivo);
        QTest::mouseClick(w.CmdExportar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral(" Datos exportados en ") + archivo);
        QVERIFY(QFileInfo::exists(archivo));
        // The name chosen last is offered again as it was written.
        dialogs.queuePath(QString());
        QTest::mouseClick(w.CmdExportar, Qt::LeftButton);
        QCOMPARE(QFileInfo(dialogs.shown.last().start).fileName(), QStringLiteral("Consulta de Stock.xlsx"));

        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(datos_.filePath(QStringLiteral("libro.pdf")));
        w.Imprimir(printer);
        // Line breaks and runs of spaces in the text taken from the PDF depend on the layout;
        // simplified() turns them into single spaces so that contains can match.
        const QString pagina = test::textoPdf(printer.outputFileName()).simplified();
        for (const QString& texto : {QStringLiteral("Consulta de Stock"), QStringLiteral("RECUENTO"), QStringLiteral("2.500"),
                                     QStringLiteral("La Tranquera"), QString::fromLatin1(kProgramTitle)})
            QVERIFY2(pagina.contains(texto), qPrintable(texto + QStringLiteral(" in ") + pagina));
    }

private:
    QTemporaryDir datos_;
    std::unique_ptr<FrmConStock> w_;
};

// The class with Q_OBJECT is declared in a .cpp, so the moc output has to be included after it.
QTEST_MAIN(TestFrmConStock)
#include "tst_frmconstock.moc"
