#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/Globales.h"
#include "platform/chart/ChartView.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "reports/FrmBonif.h"
#include "reports/GrillaBonificacion.h"
#include "support/DialogoExcel.h"
#include "support/GranjaBonificacion.h"
#include "support/Pdf.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"

using namespace forrax;
using reports::FrmBonif;
namespace col = reports::col_bonificacion;

namespace {

// Each operator's heading and the bonus his group adds up to: "OPERARIO: Perez Juan=165,00".
QStringList bonos(const ui::ReportGrid& g)
{
    QStringList l;
    for (int i = 0; i < g.rowCount(); ++i) {
        const ui::Fila* f = g.row(i);
        if (f->isGroupRow())
            l << f->groupCaption();
        else if (f->record()->isGroupTotal())
            l.last() += QLatin1Char('=') + f->record()->item(col::Precio)->text();
    }
    return l;
}

// The rows of one operator and kind: "Bien|1|33,33%|$ 100,00".
QStringList filas(const ui::ReportGrid& g, const QString& operario, const QString& tipo)
{
    QStringList l;
    for (int i = 0; i < g.records().count(); ++i) {
        const ui::Registro* r = g.records().at(i);
        if (r->isGroupTotal() || r->item(col::Operario)->text() != operario || r->item(col::Tipo)->text() != tipo)
            continue;
        l << QStringList{r->item(col::Descripcion)->text(), r->item(col::Cantidad)->text(),
                         r->item(col::Proporcion)->text(), r->item(col::Precio)->text()}
                 .join(QLatin1Char('|'));
    }
    return l;
}

}  // namespace

class TestFrmBonif : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        datos_ = std::make_unique<QTemporaryDir>();
        test::abrirProgramaNuevo(datos_->path());
        test::GranjaBonificacion granja(core::conexion());
        w_ = std::make_unique<FrmBonif>();
        w_->Form_Load();
        w_->DTdesde->setDate(QDate(2026, 3, 10));
        w_->DThasta->setDate(QDate(2026, 3, 11));
        const std::pair<QLineEdit*, const char*> importes[] = {{w_->TxtBienC, "100"}, {w_->TxtRegC, "50"},
                                                               {w_->TxtMalC, "0"},    {w_->TxtBienD, "10"},
                                                               {w_->TxtRegD, "5"},    {w_->TxtMalD, ""}};
        for (const auto& [caja, texto] : importes)
            caja->setText(QString::fromLatin1(texto));
    }
    void cleanup() { w_.reset(); }

    void cargar()
    {
        FrmBonif& w = *w_;
        QCOMPARE(w.CmbOperario->itemText(0), QStringLiteral("Todos"));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(bonos(*w.Report), (QStringList{QStringLiteral("OPERARIO: Gomez Juan=0,00"),
                                                QStringLiteral("OPERARIO: Perez Juan=165,00")}));
        QCOMPARE(filas(*w.Report, QStringLiteral("Perez Juan"), QStringLiteral("Cargas")),
                 (QStringList{QStringLiteral("2 Viajes|2|100,00%|"), QStringLiteral("Bien|1|33,33%|$ 100,00"),
                              QStringLiteral("Regular|1|33,33%|$ 50,00"), QStringLiteral("Mal|1|33,33%|$ 0,00")}));
        // An operator with no trip: 0 trips and no share of nothing.
        QCOMPARE(filas(*w.Report, QStringLiteral("Gomez Juan"), QStringLiteral("Descargas")).first(),
                 QStringLiteral("0 Viajes|0|0,00%|"));

        // The amounts are there the next time the window opens.
        FrmBonif otra;
        otra.Form_Load();
        QCOMPARE(otra.TxtBienC->text(), QStringLiteral("100,00"));
        QCOMPARE(otra.TxtRegD->text(), QStringLiteral("5,00"));
    }

    // A pair of bars per operator: what his loads and his unloads earn; printed on its page.
    void grafico()
    {
        FrmBonif& w = *w_;
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        const chart::ChartDesign& design = w.Chart->design();
        QCOMPARE(design.labels, (QStringList{QStringLiteral("Gomez Juan"), QStringLiteral("Perez Juan")}));
        QCOMPARE(design.series.size(), 2);
        QCOMPARE(design.series[0].points[1].y, 150.0);
        QCOMPARE(design.series[1].points[1].y, 15.0);
        QCOMPARE(design.series[0].points[0].y, 0.0);

        w.resize(1000, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Tabs->setCurrentWidget(w.Chart);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(datos_->filePath(QStringLiteral("grafico.pdf")));
        w.Imprimir(printer);
        const QString pagina = test::textoPdf(printer.outputFileName()).simplified();
        QVERIFY2(pagina.contains(QStringLiteral("Perez Juan")), qPrintable(pagina));
        QVERIFY2(!pagina.contains(QStringLiteral("CARGA/DESCARGA")), qPrintable(pagina));
    }

    void unOperario()
    {
        FrmBonif& w = *w_;
        w.CmbOperario->setCurrentIndex(w.CmbOperario->findText(QStringLiteral("Perez Juan")));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(bonos(*w.Report), QStringList{QStringLiteral("OPERARIO: Perez Juan=165,00")});
    }

    void importeQueNoEsNumero()
    {
        test::ScriptedDialogs dialogs;
        FrmBonif& w = *w_;
        w.TxtMalD->setText(QStringLiteral("diez"));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("El importe ingresado no es un numero: diez"));
        QCOMPARE(w.Report->rowCount(), 0);
        // Nothing typed was kept.
        QCOMPARE(reports::leerImportes(datos_->path()).cargas.bien, 0.0);
    }

    void expandir()
    {
        FrmBonif& w = *w_;
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QVERIFY(w.Report->rowCount() > 2);
        QTest::mouseClick(w.ChExp, Qt::LeftButton);
        QCOMPARE(w.Report->rowCount(), 2);
        QTest::mouseClick(w.ChExp, Qt::LeftButton);
        QVERIFY(w.Report->rowCount() > 2);
    }

    void exportarEImprimir()
    {
        test::ScriptedDialogs dialogs;
        FrmBonif& w = *w_;
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QTemporaryDir elegida;
        const QString archivo = elegida.filePath(QStringLiteral("Bonos de marzo.xlsx"));
        test::exportarComoElija(dialogs, w.CmdExportar, QStringLiteral("Bonificacion.xlsx"), archivo);
        QCOMPARE(dialogs.lastText(), QStringLiteral(" Datos exportados en ") + archivo);
        QVERIFY(QFileInfo::exists(archivo));
        QCOMPARE(QDir(datos_->path()).entryList({QStringLiteral("Bonificacion.xls*")}), QStringList());

        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(datos_->filePath(QStringLiteral("bonificacion.pdf")));
        w.Imprimir(printer);
        const QString pagina = test::textoPdf(printer.outputFileName()).simplified();
        for (const QString& texto : {QStringLiteral("Bonificacion Operarios"), QStringLiteral("Perez Juan"),
                                     QStringLiteral("2 Viajes"), QStringLiteral("165,00")})
            QVERIFY2(pagina.contains(texto), qPrintable(texto + QStringLiteral(" in ") + pagina));
    }

private:
    std::unique_ptr<QTemporaryDir> datos_;
    std::unique_ptr<FrmBonif> w_;
};

QTEST_MAIN(TestFrmBonif)
#include "tst_frmbonif.moc"
