/*
 * Drives the prescriptions window through its real widgets and checks the grid, the exported
 * workbook, the failure message and the printout. Before each test a new program is opened and
 * three prescriptions dated relative to today are stored, so the expected row counts follow from
 * those dates. Each test shows the window, calls Form_Load and then works by mouse clicks, while
 * scripted dialogs record the messages shown. Exports are caught by a handler for file addresses,
 * so no spreadsheet program starts. That handler is global to the process and has to be unset
 * before its receiver goes out of scope.
 */
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "audit/FrmPrescripciones.h"
#include "audit/GrillaPrescripciones.h"
#include "core/Globales.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/ListaRegistros.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "support/EdicionGrilla.h"
#include "support/Granja.h"
#include "support/InformeEstandar.h"
#include "support/Pdf.h"
#include "support/ProgramaDePrueba.h"
#include "support/Escritorio.h"
#include "support/ScriptedDialogs.h"
#include "util/tst_excel_lector.h"

using namespace forrax;
using namespace forrax::audit;
using G = test::Granja;

class TestFrmPrescripciones : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test, so none depends on what another stored. The ages of 1, 0 and 8 days
    // are chosen around the window's starting range: id 3 falls outside it and shows only once the
    // range is widened.
    void init()
    {
        test::abrirProgramaNuevo(datos_.path());
        test::Granja g(core::conexion());
        const QDate hoy = QDate::currentDate();
        // Only this prescription has a trip with both an ingredient and an unloading, which gives
        // the exported sheet one column of each kind to check.
        g.prescripcion({.id = 1, .fecha = hoy.addDays(-1), .alimentos = {QStringLiteral("Maiz")},
                        .viajes = {G::ViajeEnviado{.numero = 1, .receta = QStringLiteral("Recria"), .kilos = 900,
                                                   .alimentos = {{10, QStringLiteral("Maiz"), 100, 900}},
                                                   .descargas = {{QStringLiteral("4"), QStringLiteral("Lote 4"), 100, 900}}}}});
        g.prescripcion({.id = 2, .fecha = hoy, .alimentos = {QStringLiteral("Soja")},
                        .viajes = {G::ViajeEnviado{.numero = 1, .receta = QStringLiteral("Vacas"), .kilos = 50}}});
        g.prescripcion({.id = 3, .fecha = hoy.addDays(-8)});
    }
    // Called even when a test fails, so the next init does not meet an open connection.
    void cleanup() { core::globales().conexion.close(); }

    // The last seven days show at once; only prescriptions carry a tick box, and the
    // ticked one reaches the workbook, which opens with the desktop's spreadsheet.
    void cargaYExporta()
    {
        test::ScriptedDialogs dialogs;
        FrmPrescripciones w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load();
        ui::ReportGrid& g = *w.Report;
        // Ids 1 and 2 are in range and id 3 is not. The newest comes first, so row 0 is id 2 and
        // row 1 is id 1.
        QCOMPARE(g.records().count(), 2);
        QCOMPARE(g.records().at(0)->item(col_prescripciones::Id)->value().toLongLong(), 2);
        QCOMPARE(g.records().at(1)->item(col_prescripciones::Id)->value().toLongLong(), 1);
        QVERIFY(g.records().at(1)->item(col_prescripciones::Seleccion)->hasCheckBox());
        // The trip is the second child; index 0 would not give the row with the recipe name.
        const ui::Registro* viaje = g.records().at(1)->children().at(1);
        QCOMPARE(viaje->item(1)->text(), QStringLiteral("Recria"));
        // Either no item at all or an item without a box is accepted for the trip.
        QVERIFY(!viaje->item(col_prescripciones::Seleccion) || !viaje->item(col_prescripciones::Seleccion)->hasCheckBox());

        // Ticks row 1, which is id 1, the prescription whose cells are compared below.
        test::clicEnCasilla(g, 1, col_prescripciones::Seleccion);
        QVERIFY(g.records().at(1)->item(col_prescripciones::Seleccion)->isChecked());
        test::Escritorio escritorio;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &escritorio, "abrir");
        QTest::mouseClick(w.CmdExportar, Qt::LeftButton);
        // Unset before the next check, because a failing QVERIFY returns at once and would leave
        // the handler pointing at a destroyed local object.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QVERIFY(dialogs.shown.isEmpty());
        const QString ruta = FrmPrescripciones::archivoExportacion();
        QCOMPARE(escritorio.abiertos, QList<QUrl>{QUrl::fromLocalFile(ruta)});

        const test::LibroLeido libro(ruta);
        QVERIFY2(libro.error.isEmpty(), qPrintable(libro.error));
        QCOMPARE(libro.hojas, QStringList{QStringLiteral("Hoja1")});
        // Each expected value starts with the kind of cell: s for text, d for an ISO date, n for a
        // number. Headings are in capitals on row 4, so Maiz becomes MAIZ, and its 900 kilos stand
        // below it in E5. The empty A6 proves that the unticked id 2 was not exported.
        const QList<QPair<QString, QString>> esperadas = {
            {"A1", "s:Historial de Prescripciones"}, {"A4", "s:FECHA"}, {"B4", "s:RECETA"}, {"C4", "s:TURNO"},
            {"D4", "s:ESCENARIO"}, {"E4", "s:MAIZ"}, {"F4", "s:LOTE 4"},
            {"A5", "d:" + QDate::currentDate().addDays(-1).toString(Qt::ISODate)}, {"B5", "s:Recria"},
            {"C5", "s:Mañana"}, {"D5", "s:Verano"}, {"E5", "n:900"}, {"F5", "n:900"}, {"A6", ""}};
        for (const auto& [celda, valor] : esperadas)
            QCOMPARE(libro.celda(celda), valor);
    }

    // A workbook that cannot be written (a folder of its name is in its place) is told in
    // the standard form once the cursor is back; nothing is opened.
    void unaExportacionQueNoSePuedeEscribirSeInforma()
    {
        test::ScriptedDialogs dialogs;
        const test::LineasDeSucesos sucesos;
        const QString ruta = FrmPrescripciones::archivoExportacion();
        // An earlier export may have left a file here, and mkdir fails when the name is taken.
        QFile::remove(ruta);
        QVERIFY(QDir().mkdir(ruta));
        // Frees the name however the test ends, so that a later export can write its file there.
        const auto sinCarpeta = qScopeGuard([&] { QDir().rmdir(ruta); });
        FrmPrescripciones w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load();
        test::Escritorio escritorio;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &escritorio, "abrir");
        // Declared after escritorio, so it runs first on leaving and the handler never outlives
        // its receiver.
        const auto sinEscritorio = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });
        QTest::mouseClick(w.CmdExportar, Qt::LeftButton);
        // The helper gives back what is missing from the report, so an empty text means it is
        // complete, and any other text becomes the failure message.
        const QString falta = test::faltaEnInforme(dialogs, sucesos, QStringLiteral("FrmPrescripciones"),
                                                   QStringLiteral("CmdExportar_Click"));
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        // The leading space is part of the title.
        QCOMPARE(dialogs.lastTitle(), QStringLiteral(" Error FrmPrescripciones"));
        QVERIFY(escritorio.abiertos.isEmpty());
    }

    // A later range and "Cargar" rebuild the grid; the printout carries its heading
    // and the grid's rows.
    void recargaEImprime()
    {
        test::ScriptedDialogs dialogs;
        FrmPrescripciones w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load();
        // Thirty days back takes in id 3, eight days old, which makes three rows.
        w.DTdesde->setDate(QDate::currentDate().addDays(-30));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(w.Report->records().count(), 3);
        // No prescription is dated tomorrow or later, so the grid empties but must keep its six
        // columns.
        w.DTdesde->setDate(QDate::currentDate().addDays(1));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(w.Report->records().count(), 0);
        QCOMPARE(w.Report->columnCount(), 6);

        // Starting from yesterday brings ids 1 and 2 back, so there are rows to print.
        w.DTdesde->setDate(QDate::currentDate().addDays(-1));
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        const QString pdf = datos_.filePath(QStringLiteral("prescripciones.pdf"));
        // Has to be set before the click, so that the preview is already directed to the PDF when
        // printing starts.
        test::imprimirVistaPreviaEn(pdf);
        QTest::mouseClick(w.CmdImprimir, Qt::LeftButton);
        const QString texto = test::textoPdf(pdf);
        QVERIFY2(texto.contains(QStringLiteral("Prescripciones")), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("id_prescripcion")));
        QVERIFY(dialogs.shown.isEmpty());
    }

private:
    // One test object serves the whole run, so the tests share this folder; it is removed when the
    // object is destroyed.
    QTemporaryDir datos_;
};

QTEST_MAIN(TestFrmPrescripciones)
#include "tst_frmprescripciones.moc"
