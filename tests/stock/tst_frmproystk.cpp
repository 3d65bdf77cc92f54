/*
 * Drives the stock projection window and checks what it projects from a prescription or from real
 * loads, and how its grid takes edits, exports and prints. init seeds a prescription over two
 * scenarios, a concentrate with one component, stock and one trip reading, then loads the window.
 * The figures follow from that seed: projected stock is stock less projected consumption, and the
 * time left is stock over daily consumption, rounded to whole days. Tests change the scenario
 * through the combo box and type into cells through the grid's editor.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "core/Formato.h"
#include "core/Globales.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "stock/FrmProyStk.h"
#include "stock/GrillaProyeccion.h"
#include "support/DatosStock.h"
#include "support/EdicionGrilla.h"
#include "support/Granja.h"
#include "support/InformeEstandar.h"
#include "support/Pdf.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"

using namespace forrax;
using stock::FrmProyStk;
namespace col = stock::col_proyeccion;

namespace {

constexpr qint64 kMaiz = 7;
constexpr qint64 kSoja = 8;
// The concentrate: its component, kUrea, is in no trip and reaches the grid only through the
// recipe.
constexpr qint64 kBalanceado = 9;
constexpr qint64 kUrea = 10;

// The rows as "Alimento Consumo Stock Proyectado StockProyectado Tiempo".
QStringList filas(const ui::ReportGrid& g)
{
    QStringList l;
    for (int i = 0; i < g.records().count(); ++i) {
        const ui::Registro* r = g.records().at(i);
        QStringList celdas;
        // The order of this list, not that of the grid's columns, fixes the order of the texts the
        // tests expect.
        for (const int c : {col::Alimento, col::Consumo, col::StockActual, col::ConsumoProyectado, col::StockProyectado, col::EnElTiempo})
            celdas << r->item(c)->text();
        l << celdas.join(QLatin1Char('|'));
    }
    return l;
}

// Gives the first displayed row for that feed, or -1 when there is none. An inserted row has an
// empty feed name until one is typed.
int filaDe(const ui::ReportGrid& g, const QString& alimento)
{
    for (int i = 0; i < g.rowCount(); ++i)
        if (g.row(i)->record()->item(col::Alimento)->text() == alimento)
            return i;
    return -1;
}

}  // namespace

class TestFrmProyStk : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        test::abrirProgramaNuevo(datos_.path());
        // The trips below refer to these ids. In the combo box Invierno is index 0 and Verano
        // index 1, until a test adds a scenario that sorts between them.
        core::conexion().execute(QStringLiteral("INSERT INTO escenarios (id, descripcion) VALUES (1, 'Invierno'), (2, 'Verano')"));
        test::Granja g(core::conexion());
        g.alimento({.id = kMaiz, .descripcion = QStringLiteral("Maiz")});
        g.alimento({.id = kSoja, .descripcion = QStringLiteral("Soja")});
        g.alimento({.id = kBalanceado, .descripcion = QStringLiteral("Balanceado"), .clase = test::Granja::Clase::Concentrado});
        g.alimento({.id = kUrea, .descripcion = QStringLiteral("Urea")});
        test::DatosStock s(core::conexion());
        // Scenario 1 takes 100 kg of maize and 50 kg of concentrate, scenario 2 takes 70 kg of
        // soya. The 20 of the component is a percentage: 20% of 50 kg gives the 10 kg of urea in
        // the grid.
        s.prescripcion({.id = 4,
                        .viajes = {{QStringLiteral("Recria"), 1, {{kMaiz, QStringLiteral("Maiz"), 100}, {kBalanceado, QStringLiteral("Balanceado"), 50}}},
                                   {QStringLiteral("Engorde"), 2, {{kSoja, QStringLiteral("Soja"), 70}}}},
                        .componentes = {{kBalanceado, kUrea, QStringLiteral("Urea"), 20}}});
        s.vale({.id = 1, .lineas = {{kMaiz, QStringLiteral("Maiz"), 1234}, {kSoja, QStringLiteral("Soja"), 700}}});
        // Takes 35 kg of soya from the 700 in stock, hence the 665 in the tests. It is also the
        // one day of real loads that OptReal can show.
        g.lecturaViaje({.racion = 1, .fecha = QDate(2026, 3, 2), .cargas = {{kSoja, 35}}, .descripcion = QStringLiteral("Engorde")});
        w_ = std::make_unique<FrmProyStk>();
        w_->show();
        QVERIFY(QTest::qWaitForWindowActive(w_.get()));
        // Called explicitly once the window is active; tests that add scenarios or prescriptions
        // call it again to have them read.
        w_->Form_Load();
    }
    void cleanup()
    {
        // The window goes first, while the connection it uses is still open.
        w_.reset();
        core::globales().conexion.close();
    }

    // It opens on the latest prescription for the first scenario, concentrates spread,
    // projected for today.
    void abreConLaUltimaPrescripcion()
    {
        test::ScriptedDialogs dialogs;
        FrmProyStk& w = *w_;
        QCOMPARE(w.CmbEscenario->currentText(), QStringLiteral("Invierno"));
        QVERIFY(w.Lbl->text().startsWith(QStringLiteral("Datos tomados de la ultima prescripcion Nº 4 - ")));
        // Maize: 1,234 - 100 = 1,134 left, and 1,234 / 100 = 12.34 gives 12 days. Feeds without
        // stock go negative and read "Sin Stock" in place of days. The concentrate keeps its own
        // row beside its component.
        QCOMPARE(filas(*w.Report), (QStringList{"Balanceado|50|0|50|-50|Sin Stock", "Maiz|100|1.234|100|1.134|12 Días",
                                                 "Urea|10|0|10|-10|Sin Stock"}));
        QCOMPARE(w.Report->records().at(1)->item(col::StockActual)->foreColor(), std::optional<quint32>(stock::kVerde));
        QCOMPARE(w.Report->column(col::Consumo)->caption(), QStringLiteral("Consumo del Dia "));
        // 50 + 100 + 10: the concentrate and the urea it contains both count.
        QCOMPARE(w.Report->column(col::Consumo)->footerText(), QStringLiteral("160 Kg"));
        // The breakdown is already filled while its panel is hidden; the button only shows it.
        QCOMPARE(w.ReportCon->records().count(), 1);
        QVERIFY(!w.FrDesglose->isVisible());
        QTest::mouseClick(w.PushButton1, Qt::LeftButton);
        QVERIFY(w.FrDesglose->isVisible());

        // Ten days ahead: eleven days projected.
        w.DT->setDate(QDate::currentDate().addDays(10));
        // Today counts as a day, so ten days ahead make 11: maize 100 x 11 = 1,100, and the footer
        // 160 x 11 = 1,760.
        QCOMPARE(w.Dias_Proyeccion, 11.0);
        QCOMPARE(w.Report->records().at(1)->item(col::ConsumoProyectado)->text(), QStringLiteral("1.100"));
        QCOMPARE(w.Report->column(col::ConsumoProyectado)->footerText(), QStringLiteral("1.760 Kg"));
        // A date before today is refused and the date stays.
        w.DT->setDate(QDate::currentDate().addDays(-1));
        QCOMPARE(dialogs.lastText(), QStringLiteral("No puede elegir una fecha de proyección menor a la actual "));
        QCOMPARE(w.DT->date(), QDate::currentDate().addDays(10));

        // The real loads of the latest day, whatever the scenario.
        w.OptReal->click();
        QCOMPARE(w.Lbl->text(), QStringLiteral("Datos tomados del dia 02/03/2026"));
        // The eleven days set above still hold: 35 x 11 = 385 and 665 - 385 = 280. The time left
        // does not depend on the date: 665 / 35 = 19.
        QCOMPARE(filas(*w.Report), QStringList{"Soja|35|665|385|280|19 Días"});
        // The two breakdown grids go with the source of the data: real loads fill this one and
        // empty that of the concentrates.
        QCOMPARE(w.ReportRe->records().count(), 1);
        QCOMPARE(w.ReportCon->records().count(), 0);
    }

    // A scenario the latest prescription planned no trip for: the label says why the
    // grid is empty. Dry matter shows in the program's numbers.
    void unEscenarioSinViajesLoDice()
    {
        test::ScriptedDialogs dialogs;
        FrmProyStk& w = *w_;
        QCOMPARE(w.Report->records().at(1)->item(col::StockMs)->text(), QStringLiteral("0,50"));
        core::conexion().execute(QStringLiteral("INSERT INTO escenarios (id, descripcion) VALUES (3, 'Primavera')"));
        w.Form_Load();
        // Confirms that the new scenario sorts between Invierno and Verano, since the steps below
        // select it by index 1.
        QCOMPARE(w.CmbEscenario->itemText(1), QStringLiteral("Primavera"));
        w.CmbEscenario->setCurrentIndex(1);
        // QComboBox emits activated only when the user picks an item, not from setCurrentIndex, so
        // the signal is emitted by hand.
        emit w.CmbEscenario->activated(1);
        QCOMPARE(w.Report->records().count(), 0);
        QCOMPARE(w.Lbl->text(), QStringLiteral("La ultima prescripcion Nº 4 no tiene viajes del escenario Primavera: elija otro escenario"));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Opened after a plan for the second scenario by name, it shows that scenario's.
    void abreEnElEscenarioDelPlan()
    {
        test::ScriptedDialogs dialogs;
        // Prescription 5 becomes the latest and has trips for scenario 2 alone, so loading again
        // has to move the window away from Invierno.
        test::DatosStock(core::conexion())
            .prescripcion({.id = 5, .viajes = {{QStringLiteral("Engorde"), 2, {{kSoja, QStringLiteral("Soja"), 70}}}}});
        FrmProyStk& w = *w_;
        w.Form_Load();
        QCOMPARE(w.CmbEscenario->currentText(), QStringLiteral("Verano"));
        QCOMPARE(w.Escenario_Elegido, 2);
        // 665 / 70 = 9.5, which is shown as 10 days.
        QCOMPARE(filas(*w.Report), QStringList{"Soja|70|665|70|595|10 Días"});
    }

    void escenarioYRecetas()
    {
        test::ScriptedDialogs dialogs;
        FrmProyStk& w = *w_;
        w.CmbEscenario->setCurrentIndex(1);
        emit w.CmbEscenario->activated(1);
        QCOMPARE(w.Escenario_Elegido, 2);
        QCOMPARE(filas(*w.Report), QStringList{"Soja|70|665|70|595|10 Días"});
        // Unticking the concentrates reloads the recipes.
        w.ChInc->click();
        w.CmbEscenario->setCurrentIndex(0);
        emit w.CmbEscenario->activated(0);
        // Scenario 1 gave three rows with the concentrates ticked; without them it gives two.
        QCOMPARE(filas(*w.Report).size(), 2);
        QVERIFY(dialogs.shown.isEmpty());
    }

    // A consumption typed with a point is read as the decimal it is; a feed already in
    // the grid is refused and its row emptied; rows are inserted and deleted.
    void edicion()
    {
        test::ScriptedDialogs dialogs;
        FrmProyStk& w = *w_;
        const int maiz = filaDe(*w.Report, QStringLiteral("Maiz"));
        QVERIFY(test::escribirEnCelda(*w.Report, w.Report->row(maiz), w.Report->column(col::Consumo), QStringLiteral("12.5")));
        // The projected 12.5 kg is rounded to 13 and the stock left matches the rounded figure,
        // 1,234 - 13 = 1,221. The days use the value typed: 1,234 / 12.5 = 98.72, shown as 99.
        QCOMPARE(filas(*w.Report)[1], QStringLiteral("Maiz|12,50|1.234|13|1.221|99 Días"));
        QVERIFY(test::escribirEnCelda(*w.Report, w.Report->row(maiz), w.Report->column(col::Consumo), QStringLiteral("doce")));
        QCOMPARE(dialogs.lastText(),
                 QStringLiteral("Error 13 (Tipos no coinciden) en procedimiento Report_ValueChanging de Formulario FrmProyStk"));
        // A value that is not a number leaves the whole row as it was, with the 12,50 typed
        // before.
        QCOMPARE(filas(*w.Report)[1], QStringLiteral("Maiz|12,50|1.234|13|1.221|99 Días"));

        test::clicEnBoton(*w.Report, maiz, col::Insertar);
        QCOMPARE(w.Report->records().count(), 4);
        // The new row goes right below the one whose button was clicked: maize is at 1, the empty
        // row at 2 and urea moves to 3.
        QCOMPARE(filas(*w.Report)[2], QStringLiteral("|||||"));
        QVERIFY(test::escribirEnCelda(*w.Report, w.Report->row(2), w.Report->column(col::Alimento), QStringLiteral("Maiz")));
        QCOMPARE(dialogs.lastText(), QStringLiteral("Ya existe este alimento en la grilla"));
        QCOMPARE(filas(*w.Report)[2], QStringLiteral("|||||"));
        QVERIFY(test::escribirEnCelda(*w.Report, w.Report->row(2), w.Report->column(col::Alimento), QStringLiteral("Soja")));
        // Choosing the feed brings in its stock; the projected columns stay empty until a
        // consumption is typed.
        QCOMPARE(filas(*w.Report)[2], QStringLiteral("Soja||665|||"));
        QVERIFY(test::escribirEnCelda(*w.Report, w.Report->row(2), w.Report->column(col::Consumo), QStringLiteral("70")));
        QCOMPARE(filas(*w.Report)[2], QStringLiteral("Soja|70,00|665|70|595|10 Días"));

        // Read before the row is removed, because the last check is that the footer text stays the
        // same.
        const QString pie = w.Report->column(col::ConsumoProyectado)->footerText();
        test::clicEnBoton(*w.Report, 0, col::Quitar);
        QCOMPARE(w.Report->records().count(), 3);
        QCOMPARE(w.Report->column(col::ConsumoProyectado)->footerText(), pie);
    }

    // A consumption typed with a point that could group thousands is still the decimal
    // the cell turns it into; one beyond what the stock keeps is refused and told in the
    // window's standard form.
    void consumoTecleado_data()
    {
        // An empty `fila` means the row must stay as it was, and an empty `error` that no dialog
        // may appear.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("fila");
        QTest::addColumn<QString>("error");
        // The point is the decimal mark even with three digits behind it: 12.5 kg, not 12,500.
        QTest::newRow("point") << "12.500" << "Maiz|12,50|1.234|13|1.221|99 Días" << QString();
        // With a comma present the point groups thousands: 1,234.5 kg, projected as 1,235, leaves
        // 1,234 - 1,235 = -1. The ratio is just under one and rounds to 1 day.
        QTest::newRow("grouped with decimals") << "1.234,5" << "Maiz|1.234,50|1.234|1.235|-1|1 Días" << QString();
        QTest::newRow("too large") << "2000000000000000" << QString() << "Error 6 (Desbordamiento)";
        QTest::newRow("not a number") << "doce" << QString() << "Error 13 (Tipos no coinciden)";
    }
    void consumoTecleado()
    {
        QFETCH(QString, texto);
        QFETCH(QString, fila);
        QFETCH(QString, error);
        test::ScriptedDialogs dialogs;
        FrmProyStk& w = *w_;
        const int maiz = filaDe(*w.Report, QStringLiteral("Maiz"));
        // The same index serves the displayed row and the record, which holds as long as the grid
        // shows its records in their own order.
        const QString antes = filas(*w.Report)[maiz];
        QVERIFY(test::escribirEnCelda(*w.Report, w.Report->row(maiz), w.Report->column(col::Consumo), texto));
        QCOMPARE(filas(*w.Report)[maiz], fila.isEmpty() ? antes : fila);
        QCOMPARE(dialogs.lastText(),
                 error.isEmpty() ? QString()
                                 : error + QStringLiteral(" en procedimiento Report_ValueChanging de Formulario FrmProyStk"));
        QCOMPARE(dialogs.lastTitle(), error.isEmpty() ? QString() : QStringLiteral(" Error FrmProyStk"));
    }

    // A workbook that cannot be written in the program's folder (a folder of its name is
    // there) is told in the standard form.
    void unaExportacionQueNoSePuedeEscribirSeInforma()
    {
        test::ScriptedDialogs dialogs;
        const test::LineasDeSucesos sucesos;
        const QString archivo = datos_.filePath(QStringLiteral("Proyeccion de Stock.xlsx"));
        // mkdir fails if the name is taken, and exportarEImprimir writes a workbook of this name
        // in the same folder. Qt Test runs the functions in the order they are declared, so this
        // one comes first.
        QVERIFY(QDir().mkdir(archivo));
        // Removes the folder even when a check below returns early; left behind, it would block
        // the export in exportarEImprimir.
        const auto sinCarpeta = qScopeGuard([&] { QDir().rmdir(archivo); });
        QTest::mouseClick(w_->CmdExportar, Qt::LeftButton);
        const QString falta =
            test::faltaEnInforme(dialogs, sucesos, QStringLiteral("FrmProyStk"), QStringLiteral("CmdExportar_Click"));
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral(" Error FrmProyStk"));
        // The failed export must not have replaced or removed what was in its way.
        QVERIFY(QFileInfo(archivo).isDir());
    }

    void exportarEImprimir()
    {
        test::ScriptedDialogs dialogs;
        FrmProyStk& w = *w_;
        // No path is queued: this window asks for no destination and writes the workbook straight
        // into the program's folder.
        QTest::mouseClick(w.CmdExportar, Qt::LeftButton);
        QVERIFY(QFileInfo::exists(datos_.filePath(QStringLiteral("Proyeccion de Stock.xlsx"))));

        // A date other than today shows that the printed heading follows the chosen date.
        w.DT->setDate(QDate::currentDate().addDays(3));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(datos_.filePath(QStringLiteral("proyeccion.pdf")));
        w.Imprimir(printer);
        const QString pagina = test::textoPdf(printer.outputFileName()).simplified();
        for (const QString& texto : {QStringLiteral("Consumo Proyectado al dia ") + core::formatoFecha(QDate::currentDate().addDays(3)),
                                     QStringLiteral("Sin Stock"), QStringLiteral("1.234")})
            QVERIFY2(pagina.contains(texto), qPrintable(texto + QStringLiteral(" in ") + pagina));
    }

private:
    // One folder serves all the tests of the class and is removed with the object, after the last
    // of them.
    QTemporaryDir datos_;
    std::unique_ptr<FrmProyStk> w_;
};

// The .moc has to follow the class, since Q_OBJECT is used in a .cpp and not in a header.
QTEST_MAIN(TestFrmProyStk)
#include "tst_frmproystk.moc"
