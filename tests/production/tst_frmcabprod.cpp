#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QTreeView>

#include "core/Empresa.h"
#include "core/Formato.h"
#include "core/Globales.h"
#include "platform/chart/ChartView.h"
#include "platform/db/Conexion.h"
#include "platform/files/LibroExcel.h"
#include "platform/ui/grid/ReportGrid.h"
#include "production/EnvioProduccion.h"
#include "production/FrmCabProd.h"
#include "production/GrillaProduccion.h"
#include "production/Produccion.h"
#include "ArchivosOrdene.h"
#include "support/EdicionGrilla.h"
#include "support/Granja.h"
#include "support/InformeEstandar.h"
#include "support/NubeDePrueba.h"
#include "support/Pdf.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"
#include "support/VistaEspera.h"
#include "util/frmBack.h"

using namespace forrax;
using namespace forrax::production;

namespace {

// The displayed row of a record whose item `item` reads `texto`; -1 when none shows.
int filaDe(const ui::ReportGrid& g, int item, const QString& texto)
{
    for (int i = 0; i < g.rowCount(); ++i)
        if (const ui::Registro* r = g.row(i)->record(); r && r->item(item)->value().toString() == texto)
            return i;
    return -1;
}

void escribir(ui::ReportGrid& g, const QString& rodeo, int item, const QString& texto)
{
    const int fila = filaDe(g, col_entrada::IdRodeo, rodeo);
    QVERIFY(fila >= 0);
    QVERIFY(test::escribirEnCelda(g, g.row(fila), g.column(item), texto));
}

QStringList pie(const ui::ReportGrid& g)
{
    return {g.column(col_entrada::Cabezas)->footerText(), g.column(col_entrada::Litros)->footerText(),
            g.column(col_entrada::Promedio)->footerText()};
}

int contar(const QString& sql)
{
    return core::conexion().scalar(sql).toInt();
}

qint64 ordene(const QString& turno, qint64 litros)
{
    return guardarOrdene(core::conexion(), nuevoOrdene(QDate::currentDate(), QStringLiteral("Pérez, Juan"), turno,
                                                       {{QStringLiteral("7"), 80, litros}}));
}

// The company reads the exports of that herd program from that folder.
core::Empresa& carpetaDeExportaciones(const QString& tipo, const QString& ruta, const QString& archivo)
{
    core::Empresa& e = core::globales().empresa;
    e.Tipo_Delpro = tipo;
    e.Ruta_Delpro = ruta;
    e.Archivo_Delpro = archivo;
    return e;
}

// DelPro exports dropped into `carpeta` as "prod_<day>.csv", ";" between fields and "," the
// decimal mark; herd 7 takes their group 12.
void exportacionesDelPro(const QString& carpeta)
{
    core::Empresa& e = carpetaDeExportaciones(QStringLiteral("delpro"), carpeta, QStringLiteral("prod"));
    e.Delim_Campo = QStringLiteral(";");
    e.Delim_Decimal = QStringLiteral(",");
    core::conexion().execute(QStringLiteral("UPDATE rodeos SET consumo = '12' WHERE id = '7'"));
}

// An export of group 12 with 40 heads and 800 litres, or with heads that are no number.
QString exportacion(const QString& carpeta, const QString& nombre, bool legible)
{
    return test::escribirExportacion(
        carpeta, nombre,
        {QStringLiteral("Grupo;Nombre;Vacas;Litros;Promedio;Kg Fosa"),
         legible ? QStringLiteral("12;Vacas;40;800;x;5") : QStringLiteral("12;Vacas;muchas;800;x;5")});
}

// The window shown and loaded, as its command opens it.
bool abierta(FrmCabProd& w)
{
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return false;
    w.Form_Load();
    return true;
}

// The company reaches the test cloud through its web script as client 15.
void conNube(test::NubeDePrueba& nube)
{
    nube.agregarCliente(15, QStringLiteral("clave"));
    nube.conectarEmpresa(QStringLiteral("WEB"));
}

// Reads `ruta` through the import panel as the kind `tipo` chooses; the messages the wait
// window showed meanwhile.
QStringList leerDesdeElPanel(test::ScriptedDialogs& dialogs, FrmCabProd& w, QRadioButton* tipo, const QString& ruta)
{
    QTest::mouseClick(w.CmdImportar, Qt::LeftButton);
    tipo->setChecked(true);
    dialogs.queuePath(ruta);
    const test::VistaEspera vista;
    QTest::mouseClick(w.CmdAb, Qt::LeftButton);
    w.mnu->close();
    return vista.mensajes;
}

}  // namespace

class TstFrmCabProd : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        test::abrirProgramaNuevo(datos_.path());
        core::Globales& g = core::globales();
        g.login.Nombre_Usuario = QStringLiteral("Pérez, Juan");
        g.empresa.Sinc_Produccion = false;
        db::Conexion& c = core::conexion();
        c.execute(QStringLiteral("INSERT INTO actividad (id, descripcion) VALUES (1, 'Tambo'), (2, 'Guachera')"));
        test::Granja granja(c);
        granja.rodeo({.id = QStringLiteral("7"), .descripcion = QStringLiteral("Punta"), .produceLeche = true});
        granja.rodeo({.id = QStringLiteral("8"), .descripcion = QStringLiteral("Cola"), .produceLeche = true});
        granja.rodeo({.id = QStringLiteral("9"), .descripcion = QStringLiteral("Terneras"), .actividad = 2,
                      .produceLeche = true});
    }
    void cleanup() { core::globales().conexion.close(); }

    void aMilkingIsEnteredHerdByHerdModifiedAndDeleted()
    {
        test::ScriptedDialogs dialogs;
        FrmCabProd w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load();
        QCOMPARE(w.Report->records().count(), 0);
        QTest::mouseClick(w.cmdagregar, Qt::LeftButton);
        QVERIFY(w.FrRegistrar->isVisible());
        ui::ReportGrid& r = *w.ReportR;
        QCOMPARE(r.records().count(), 3);

        // A value typed with a decimal point shows whole; the other cell of the row becomes 0.
        escribir(r, QStringLiteral("7"), col_entrada::Litros, QStringLiteral("1500.4"));
        QCOMPARE(r.records().at(0)->item(col_entrada::Cabezas)->text(), QStringLiteral("0"));
        QCOMPARE(r.records().at(0)->item(col_entrada::Promedio)->text(), QStringLiteral("0,0"));
        escribir(r, QStringLiteral("7"), col_entrada::Cabezas, QStringLiteral("80"));
        escribir(r, QStringLiteral("8"), col_entrada::Cabezas, QStringLiteral("40"));
        escribir(r, QStringLiteral("8"), col_entrada::Litros, QStringLiteral("abc"));
        QCOMPARE(pie(r), (QStringList{"120", "1.500", "12,5"}));
        escribir(r, QStringLiteral("8"), col_entrada::Litros, QStringLiteral("700"));
        escribir(r, QStringLiteral("9"), col_entrada::Litros, QStringLiteral("90"));
        QCOMPARE(pie(r), (QStringList{"120", "2.290", "19,1"}));
        // The herd taken out of the milking leaves the totals at once.
        test::clicEnBoton(r, filaDe(r, col_entrada::IdRodeo, QStringLiteral("9")), col_entrada::Eliminar);
        QCOMPARE(pie(r), (QStringList{"120", "2.200", "18,3"}));

        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("El campo Turno no puede estar en blanco"));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM Produccion_Lactea")), 0);
        w.CmbNTurno->setEditText(QStringLiteral("Mañana"));
        dialogs.queue(MsgResult::No);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM Produccion_Lactea")), 0);
        QVERIFY(w.FrRegistrar->isVisible());
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Desea Agregar el Ordeñe actual"));
        QVERIFY(!w.FrRegistrar->isVisible());
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM Detalle_Produccion_Lactea")), 2);
        QCOMPARE(contar(QStringLiteral("SELECT Total_Litros FROM Produccion_Lactea WHERE Turno = 'Mañana' "
                                       "AND Total_Cabezas = 120 AND Usuario = 'Pérez, Juan' AND Proceso = 'AGREGAR'")),
                 2200);

        // The list: one day and activity, its herds and its milking, pending.
        ui::ReportGrid& l = *w.Report;
        QCOMPARE(l.records().count(), 1);
        QCOMPARE(l.records().at(0)->item(col_lista::Nombre)->text(), QStringLiteral("Tambo"));
        QCOMPARE(l.column(col_lista::Litros)->footerText(), QStringLiteral("2.200"));
        QCOMPARE(l.column(col_lista::Nombre)->footerText(), QStringLiteral("Total Global"));
        w.ChExp->setChecked(true);
        const int fila = filaDe(l, col_lista::Nombre, QStringLiteral("Mañana"));
        QVERIFY(fila >= 0);
        QCOMPARE(l.row(fila)->record()->item(col_lista::Update)->buttons().first().iconoNormal, kIconoPendiente);

        // Modify: choosing an activity narrows the grid, the other herds' lines stay.
        test::clicEnFila(l, fila);
        QVERIFY(w.CmdModificar->isEnabled());
        QTest::mouseClick(w.CmdModificar, Qt::LeftButton);
        QCOMPARE(r.records().count(), 2);
        QCOMPARE(w.CmbNTurno->currentText(), QStringLiteral("Mañana"));
        const int guachera = w.CmbActividad->findText(QStringLiteral("Guachera"));
        w.CmbActividad->setCurrentIndex(guachera);
        emit w.CmbActividad->activated(guachera);
        QCOMPARE(filaDe(r, col_entrada::IdRodeo, QStringLiteral("7")), -1);
        w.CmbNTurno->setEditText(QStringLiteral("Tarde"));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Desea modificar el Ordeñe actual"));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM Detalle_Produccion_Lactea")), 2);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM Produccion_Lactea WHERE Turno = 'Tarde'")), 1);

        // A double click on a milking opens it; Enter moves the entry down the column.
        ordene(QStringLiteral("Noche"), 500);
        const int tarde = filaDe(l, col_lista::Nombre, QStringLiteral("Tarde"));
        test::dobleClicEnFila(l, tarde);
        QVERIFY(w.FrRegistrar->isVisible());
        QCOMPARE(w.Modo, QStringLiteral("modificar"));
        r.clearSelection();
        r.row(filaDe(r, col_entrada::IdRodeo, QStringLiteral("7")))->setSelected(true);
        escribir(r, QStringLiteral("7"), col_entrada::Litros, QStringLiteral("1510"));
        QTest::keyRelease(r.vistaFilas(), Qt::Key_Return);
        QVERIFY(r.row(filaDe(r, col_entrada::IdRodeo, QStringLiteral("8")))->isSelected());
        QVERIFY(r.isEditing());
        r.endEdit();
        QTest::mouseClick(w.cmdcancelar, Qt::LeftButton);
        QVERIFY(!w.FrRegistrar->isVisible());
        QCOMPARE(contar(QStringLiteral("SELECT SUM(Litros) FROM Detalle_Produccion_Lactea")), 2700);

        // A filter ticked waits for a choice; the choice reloads the list.
        QVERIFY(!w.CmbTurno->isEnabled());
        w.ChTurno->setChecked(true);
        QVERIFY(w.CmbTurno->isEnabled());
        QCOMPARE(l.column(col_lista::Litros)->footerText(), QStringLiteral("2.200"));
        const int noche = w.CmbTurno->findText(QStringLiteral("Noche"));
        QVERIFY(noche >= 0);
        w.CmbTurno->setCurrentIndex(noche);
        emit w.CmbTurno->activated(noche);
        QCOMPARE(l.column(col_lista::Litros)->footerText(), QStringLiteral("500"));
        w.ChTurno->setChecked(false);
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QCOMPARE(l.column(col_lista::Litros)->footerText(), QStringLiteral("2.700"));
        w.ChExp->setChecked(true);

        // A day's row stands for every milking under it: it can be deleted, not modified.
        test::clicEnFila(l, filaDe(l, col_lista::Nombre, QStringLiteral("Tambo")));
        QVERIFY(!w.CmdModificar->isEnabled());
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdborrar, Qt::LeftButton);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM Produccion_Lactea")), 0);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM Detalle_Produccion_Lactea")), 0);
        QCOMPARE(l.records().count(), 0);
    }

    // The entry grid lists the herds in the herd list's order; Tab goes across the row;
    // heads are whole (a fraction is refused with the number boxes' message), litres are
    // kept whole and the user is told when they were rounded; an emptied cell counts 0.
    void theEntryGridGoesAcrossTheRowAndKeepsWholeNumbers_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("fraccion");  // typed as the locale writes it
        QTest::addColumn<QStringList>("totales");
        QTest::addColumn<QString>("redondeo");
        QTest::newRow("es_AR") << "es_AR" << "3150,5" << QStringList{"80", "3.151", "39,4"}
                               << "Los litros se registran en números enteros: se tomaron 3.151 litros.";
        QTest::newRow("C") << "C" << "3150.5" << QStringList{"80", "3,151", "39.4"}
                           << "Los litros se registran en números enteros: se tomaron 3,151 litros.";
    }
    void theEntryGridGoesAcrossTheRowAndKeepsWholeNumbers()
    {
        QFETCH(QString, locale);
        QFETCH(QString, fraccion);
        QFETCH(QStringList, totales);
        QFETCH(QString, redondeo);
        core::fijarLocalePrograma(QLocale(locale));
        test::Granja granja(core::conexion());
        for (const char* id : {"13", "10", "12", "11"})
            granja.rodeo({.id = QString::fromLatin1(id), .produceLeche = true});
        test::ScriptedDialogs dialogs;
        FrmCabProd w;
        QVERIFY(abierta(w));
        QTest::mouseClick(w.cmdagregar, Qt::LeftButton);
        ui::ReportGrid& r = *w.ReportR;
        QStringList orden;
        for (int i = 0; i < r.rowCount(); ++i)
            if (const ui::Registro* registro = r.row(i)->record())
                orden << registro->item(col_entrada::IdRodeo)->value().toString();
        QCOMPARE(orden, (QStringList{"9", "7", "8", "10", "11", "12", "13"}));

        // Heads, Tab, litres: both land in herd 7's row.
        const auto fila7 = [&r] { return r.row(filaDe(r, col_entrada::IdRodeo, QStringLiteral("7"))); };
        r.editCell(fila7(), r.column(col_entrada::Cabezas));
        QVERIFY(test::escribirEnEditor(r, QStringLiteral("80"), Qt::Key_Tab));
        QVERIFY(test::escribirEnEditor(r, QStringLiteral("3000")));
        const ui::Registro& r7 = *fila7()->record();
        QCOMPARE(r7.item(col_entrada::Cabezas)->text(), QStringLiteral("80"));
        QCOMPARE(r7.item(col_entrada::Litros)->text(), core::formatoNumero(3000, 0));
        QCOMPARE(r.records().at(1)->item(col_entrada::Cabezas)->text(), QString());

        // Heads with a fraction are refused; litres with one are rounded, and said so.
        escribir(r, QStringLiteral("7"), col_entrada::Cabezas, fraccion);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Solo Puede Ingresar Numeros"));
        QCOMPARE(r7.item(col_entrada::Cabezas)->text(), QStringLiteral("80"));
        escribir(r, QStringLiteral("7"), col_entrada::Litros, fraccion);
        QCOMPARE(dialogs.lastText(), redondeo);
        QCOMPARE(pie(r), totales);

        // An emptied cell counts 0; the saved line keeps it.
        escribir(r, QStringLiteral("8"), col_entrada::Cabezas, QStringLiteral("40"));
        escribir(r, QStringLiteral("8"), col_entrada::Cabezas, QString());
        QCOMPARE(r.row(filaDe(r, col_entrada::IdRodeo, QStringLiteral("8")))->record()->item(col_entrada::Cabezas)->text(),
                 QStringLiteral("0"));
        w.CmbNTurno->setEditText(QStringLiteral("Mañana"));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(contar(QStringLiteral("SELECT Litros FROM Detalle_Produccion_Lactea WHERE Rodeo = '7'")), 3151);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM Detalle_Produccion_Lactea WHERE Rodeo = '8' AND Cabezas = 0")),
                 1);
    }

    // The milking saved is the one opened, whatever row is clicked meanwhile; leaving with
    // the entry open asks, and "No" keeps it.
    void theOpenedMilkingIsSavedAndLeavingAsks()
    {
        test::ScriptedDialogs dialogs;
        const qint64 manana = ordene(QStringLiteral("Mañana"), 1000);
        ordene(QStringLiteral("Tarde"), 700);
        FrmCabProd w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load();
        w.ChExp->setChecked(true);
        ui::ReportGrid& l = *w.Report;
        test::clicEnFila(l, filaDe(l, col_lista::Nombre, QStringLiteral("Mañana")));
        QTest::mouseClick(w.CmdModificar, Qt::LeftButton);
        test::clicEnFila(l, filaDe(l, col_lista::Nombre, QStringLiteral("Tarde")));
        escribir(*w.ReportR, QStringLiteral("7"), col_entrada::Litros, QStringLiteral("1100"));

        dialogs.queue(MsgResult::No);
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(dialogs.lastText(), QStringLiteral("¿Esta seguro de salir sin guardar los cambios?"));
        QVERIFY(w.isVisible());
        QVERIFY(w.FrRegistrar->isVisible());

        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(contar(QStringLiteral("SELECT Total_Litros FROM Produccion_Lactea WHERE Id = %1").arg(manana)), 1100);
        QCOMPARE(contar(QStringLiteral("SELECT Total_Litros FROM Produccion_Lactea WHERE Turno = 'Tarde'")), 700);
        const int antes = int(dialogs.shown.size());
        QTest::mouseClick(w.cmdsalir, Qt::LeftButton);
        QCOMPARE(int(dialogs.shown.size()), antes);
        QVERIFY(!w.isVisible());
    }

    // The list opens on the week up to the latest day milked, which it shows.
    void opensOnTheLatestMilkings()
    {
        test::ScriptedDialogs dialogs;
        const QDate ultimo(2026, 3, 10);
        guardarOrdene(core::conexion(), nuevoOrdene(ultimo, QStringLiteral("Pérez, Juan"), QStringLiteral("Mañana"),
                                                    {{QStringLiteral("7"), 80, 1600}}));
        FrmCabProd w;
        w.Form_Load();
        QCOMPARE(w.DThasta->date(), ultimo);
        QCOMPARE(w.DTdesde->date(), QDate(2026, 3, 4));
        QVERIFY(w.Report->rowCount() > 0);
    }

    void theListPrintsAndCharts()
    {
        test::ScriptedDialogs dialogs;
        ordene(QStringLiteral("Mañana"), 1600);
        FrmCabProd w;
        w.Form_Load();
        const QString hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        QCOMPARE(w.Chart->design().title, QStringLiteral("Promedio de Produccion Diaria desde %1 hasta %1").arg(hoy));
        QCOMPARE(w.Chart->design().series.first().points.first().y, 20.0);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(datos_.filePath(QStringLiteral("ordenes.pdf")));
        w.Imprimir(printer);
        const QString texto = test::textoPdf(printer.outputFileName()).simplified();
        for (const QString& t : {QStringLiteral("Listado de Ordeñes Realizados"), QStringLiteral("Tambo"),
                                 QStringLiteral("1.600"), QStringLiteral("Total Global"), QStringLiteral("Forrax Pleniter")})
            QVERIFY2(texto.contains(t), qPrintable(texto));
    }

    // "Sincronizar en la Nube", and a save while the cloud is kept in step, bring the
    // cloud up to date and the list shows it.
    // "Leer Archivo Externo" stores each unread export of the herd program's folder and
    // marks it read; one that cannot be read is named with its line and stays unread.
    void theFolderOfExportsIsReadFromTheMenu()
    {
        test::ScriptedDialogs dialogs;
        QTemporaryDir carpeta;
        exportacionesDelPro(carpeta.path());
        exportacion(carpeta.path(), QStringLiteral("prod_20261215.csv"), true);
        exportacion(carpeta.path(), QStringLiteral("prod_20261216.csv"), false);
        FrmCabProd w;
        w.Form_Load();
        w.mnudelP->trigger();
        QVERIFY(dialogs.lastText().contains(QStringLiteral("prod_20261216.csv")));
        QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("--leido--prod_20261215.csv"), QStringLiteral("prod_20261216.csv")}));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM Produccion_Lactea WHERE Usuario = 'Quinterm'")), 1);
        QCOMPARE(contar(QStringLiteral("SELECT SUM(Litros) FROM Detalle_Produccion_Lactea")), 800);

        // No folder: said, and nothing read.
        core::globales().empresa.Ruta_Delpro = carpeta.filePath(QStringLiteral("no"));
        w.mnudelP->trigger();
        QVERIFY(dialogs.lastText().startsWith(QStringLiteral("no pudo encontrar la ruta")));
    }

    // With the head counts to be refreshed after the folder and no milking with lines to
    // take them from, the user is told so and no herd changes.
    void aFolderRunWithoutMilkingsSaysThereAreNoHeadCounts()
    {
        test::ScriptedDialogs dialogs;
        QTemporaryDir carpeta;
        carpetaDeExportaciones(QStringLiteral("dairy"), carpeta.path(), QStringLiteral("produccion"))
            .Act_Cabezas_Delpro = true;
        const int cabezas = contar(QStringLiteral("SELECT SUM(cabezas) FROM rodeos"));
        FrmCabProd w;
        w.Form_Load();
        w.mnudelP->trigger();
        QCOMPARE(dialogs.lastText(), QStringLiteral("No hay datos a sincronizar"));
        QCOMPARE(dialogs.lastTitle(), QString());
        QCOMPARE(contar(QStringLiteral("SELECT SUM(cabezas) FROM rodeos")), cabezas);
    }

    // "Importar" opens the panel; "Abrir" asks for a kind first, then reads the chosen
    // export as one milking of the user, or names the file and line it cannot read.
    void aFileChosenByHandIsImportedFromThePanel()
    {
        test::ScriptedDialogs dialogs;
        QTemporaryDir carpeta;
        exportacionesDelPro(carpeta.path());
        const QString cabecera = QStringLiteral("Grupo;Nombre;Vacas;Litros;Promedio;Kg Fosa");
        // A group no herd takes is left out and told.
        const QString buena =
            test::escribirExportacion(carpeta.path(), QStringLiteral("prod_20261215.csv"),
                                      {cabecera, QStringLiteral("12;Vacas;40;800,4;x;5"), QStringLiteral("99;Secas;3;30")});
        const QString mala = test::escribirExportacion(carpeta.path(), QStringLiteral("prod_20261216.csv"),
                                                       {cabecera, QStringLiteral("12;Vacas;muchas;800;x;5")});
        FrmCabProd w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load();
        QTest::mouseClick(w.CmdImportar, Qt::LeftButton);
        QVERIFY(w.FrDesFin->isVisible());
        QTest::mouseClick(w.CmdAb, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Seleccione un tipo de archivo"));

        w.RadioButton2->setChecked(true);
        dialogs.queuePath(mala);
        QTest::mouseClick(w.CmdAb, Qt::LeftButton);
        QVERIFY(dialogs.lastText().contains(QStringLiteral("prod_20261216.csv")));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM Produccion_Lactea")), 0);

        QTest::mouseClick(w.CmdImportar, Qt::LeftButton);
        dialogs.queuePath(buena);
        QTest::mouseClick(w.CmdAb, Qt::LeftButton);
        w.mnu->close();
        QVERIFY(!w.FrDesFin->isVisible());
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM Produccion_Lactea WHERE Usuario = 'Pérez, Juan' "
                                       "AND Turno = 'Delpro' AND Total_Litros = 800")),
                 1);
        QCOMPARE(dialogs.lastText(), QStringLiteral("El archivo prod_20261215.csv se importo sin los grupos que ningun "
                                                    "rodeo toma (ID al Importar): 99 (3 cabezas, 30 litros)"));
    }

    // While a file chosen by hand is read the wait window says so; it is gone before the
    // window says anything, also when the file cannot be read.
    void theWaitWindowShowsWhileAFileIsRead_data()
    {
        QTest::addColumn<bool>("legible");
        QTest::newRow("read") << true;
        QTest::newRow("cannot be read") << false;
    }
    void theWaitWindowShowsWhileAFileIsRead()
    {
        QFETCH(bool, legible);
        test::ScriptedDialogs dialogs;
        QTemporaryDir carpeta;
        exportacionesDelPro(carpeta.path());
        const QString ruta = exportacion(carpeta.path(), QStringLiteral("prod_20250601.csv"), legible);
        FrmCabProd w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load();
        QCOMPARE(leerDesdeElPanel(dialogs, w, w.RadioButton2, ruta), QStringList{QStringLiteral("Leyendo... Espere!!!")});
        QVERIFY(!util::frmBack::cargada());
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM Produccion_Lactea")), legible ? 1 : 0);
        if (!legible) {
            QVERIFY(dialogs.lastText().contains(QStringLiteral("prod_20250601.csv")));
            QVERIFY(!dialogs.shown.last().underWaitWindow);
        }
    }

    // A workbook is read under the same wait window; that it had nothing new is said once the
    // wait window is gone.
    void aWorkbookWithNothingNewIsSaidAfterTheWaitWindow()
    {
        test::ScriptedDialogs dialogs;
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("ordenes.xlsx"));
        {
            files::LibroExcel libro(ruta, QStringLiteral("FORRAX"));
            libro.numero(3, 2, 12);
            libro.guardar();
        }
        FrmCabProd w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load();
        QCOMPARE(leerDesdeElPanel(dialogs, w, w.RadioButton3, ruta), QStringList{QStringLiteral("Leyendo... Espere!!!")});
        QVERIFY(!util::frmBack::cargada());
        QVERIFY(dialogs.lastText().startsWith(QStringLiteral("No hay nuevos datos a tomar desde")));
        QVERIFY(!dialogs.shown.last().underWaitWindow);
        QVERIFY(!dialogs.shown.last().underWaitCursor);
    }

    // While the folder is read, and then while the head counts are taken, the wait window
    // says so; it is gone before the window tells how the run went.
    void theWaitWindowShowsWhileTheFolderIsRead()
    {
        test::ScriptedDialogs dialogs;
        QTemporaryDir carpeta;
        exportacionesDelPro(carpeta.path());
        core::globales().empresa.Act_Cabezas_Delpro = true;
        exportacion(carpeta.path(), QStringLiteral("prod_20250601.csv"), true);
        exportacion(carpeta.path(), QStringLiteral("prod_20250602.csv"), false);
        FrmCabProd w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Form_Load();
        const test::VistaEspera vista;
        w.mnudelP->trigger();
        QCOMPARE(vista.mensajes, (QStringList{QStringLiteral("Leyendo... Espere!!!"),
                                              QStringLiteral("Espere...Actualizando Cabezas de Rodeos")}));
        QVERIFY(!util::frmBack::cargada());
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM Produccion_Lactea")), 1);
        QCOMPARE(contar(QStringLiteral("SELECT cabezas FROM rodeos WHERE id = '7'")), 40);
        QCOMPARE(dialogs.shown.size(), 2);  // the file left unread, then the head counts
        QVERIFY(dialogs.shown.first().text.contains(QStringLiteral("prod_20250602.csv")));
        for (const test::ScriptedDialogs::Shown& mostrado : std::as_const(dialogs.shown))
            QVERIFY(!mostrado.underWaitWindow);
    }

    void theCloudIsKeptInStepFromTheWindow()
    {
        SALTAR_SIN_NUBE();
        test::ScriptedDialogs dialogs;
        test::NubeDePrueba nube;
        conNube(nube);
        ordene(QStringLiteral("Mañana"), 1600);
        FrmCabProd w;
        QVERIFY(abierta(w));
        w.ChExp->setChecked(true);
        w.mnusincN->trigger();
        QCOMPARE(dialogs.lastText(), QStringLiteral("Datos Sincronizados correctamente con el servidor"));
        ui::ReportGrid& l = *w.Report;
        const int fila = filaDe(l, col_lista::Nombre, QStringLiteral("Mañana"));
        QCOMPARE(l.row(fila)->record()->item(col_lista::Update)->buttons().first().iconoNormal, kIconoActualizado);

        core::globales().empresa.Sinc_Produccion = true;
        test::clicEnFila(l, filaDe(l, col_lista::Nombre, QStringLiteral("Tambo")));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdborrar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Datos Sincronizados correctamente con el servidor"));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM Produccion_Lactea")), 0);
        QCOMPARE(nube.conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM cabezas_produccion")).toInt(), 0);

        // Unreachable, the cloud is waited for: the milking stays pending, said once.
        core::globales().empresa.Servidor_Remoto = QStringLiteral("127.0.0.1:1/fremoto.php");
        QTest::mouseClick(w.cmdagregar, Qt::LeftButton);
        escribir(*w.ReportR, QStringLiteral("7"), col_entrada::Litros, QStringLiteral("100"));
        w.CmbNTurno->setEditText(QStringLiteral("Noche"));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Sin conexion con el servidor"));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM Produccion_Lactea WHERE Actualizado = 0")), 1);
    }

    // While an upload waits for the cloud, "Sincronizar en la Nube", "Grabar" and the
    // start-up timer start no second one: each milking reaches the cloud once.
    void anUploadWaitingForTheCloudStartsNoSecondOne()
    {
        SALTAR_SIN_NUBE();
        test::ScriptedDialogs dialogs;
        test::NubeDePrueba nube;
        conNube(nube);
        core::globales().empresa.Sinc_Produccion = true;
        ordene(QStringLiteral("Mañana"), 1600);
        FrmCabProd w;
        QVERIFY(abierta(w));
        QTest::mouseClick(w.cmdagregar, Qt::LeftButton);
        escribir(*w.ReportR, QStringLiteral("7"), col_entrada::Litros, QStringLiteral("100"));
        w.CmbNTurno->setEditText(QStringLiteral("Noche"));
        // The cloud answers slowly the look for copies of what is to go up: the user and
        // the timer act then.
        const QString busqueda = QStringLiteral("id_prg in");
        nube.demorarRespuestas(busqueda, 1000);
        QTimer vigia;
        bool hecho = false;
        QObject::connect(&vigia, &QTimer::timeout, &w, [&] {
            const QList<QByteArray> cuerpos = nube.cuerpos();
            if (hecho || cuerpos.isEmpty() || !QString::fromUtf8(cuerpos.last()).contains(busqueda))
                return;
            hecho = true;
            w.mnusincN->trigger();
            QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
            Enviar_Produccion(true);
        });
        vigia.start(5);
        w.mnusincN->trigger();
        vigia.stop();
        QVERIFY(hecho);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Datos Sincronizados correctamente con el servidor"));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM Produccion_Lactea")), 1);
        QCOMPARE(nube.conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM cabezas_produccion")).toInt(), 1);
        QVERIFY(std::any_of(dialogs.shown.cbegin(), dialogs.shown.cend(), [](const test::ScriptedDialogs::Shown& m) {
            return m.text == kSincronizando;
        }));
        // Once the run is over, the entry still open is saved and goes up.
        nube.demorarRespuestas({}, 0);
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Datos Sincronizados correctamente con el servidor"));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM Produccion_Lactea WHERE Actualizado <> 0")), 2);
        QCOMPARE(nube.conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM cabezas_produccion")).toInt(), 2);
    }

    // How an upload ended is told as the caller asked: silent, only what the user must
    // act on; a failure after the wait window is gone.
    void theUploadTellsHowItEnded_data()
    {
        QTest::addColumn<QString>("falla");
        QTest::addColumn<bool>("silencioso");
        QTest::addColumn<QString>("titulo");  // of the message; empty: none
        const QString exito = QStringLiteral("Informacion... Exitosa");
        const QString sinConexion = QStringLiteral("Sin conexion con el servidor");
        const QString cliente = QString::fromLatin1("Forrax Pleniter");
        for (const bool silencioso : {false, true}) {
            const char* modo = silencioso ? "silent" : "told";
            QTest::addRow("%s, done", modo) << "" << silencioso << (silencioso ? QString() : exito);
            // Given back, silent or not, for the window to report.
            QTest::addRow("%s, refused", modo) << "rechazo" << silencioso << QString();
            QTest::addRow("%s, cut short", modo) << "corte" << silencioso << (silencioso ? QString() : sinConexion);
            QTest::addRow("%s, unknown client", modo) << "cliente" << silencioso << cliente;
            // Given back for the window that asked to tell it through the program's one reporter.
            QTest::addRow("%s, bad client id", modo) << "numero" << silencioso << QString();
        }
    }
    void theUploadTellsHowItEnded()
    {
        SALTAR_SIN_NUBE();
        QFETCH(QString, falla);
        QFETCH(bool, silencioso);
        QFETCH(QString, titulo);
        test::ScriptedDialogs dialogs;
        test::NubeDePrueba nube;
        conNube(nube);
        ordene(QStringLiteral("Mañana"), 1600);
        core::Empresa& e = core::globales().empresa;
        // The client check, the download, the look for copies, then the insert.
        if (falla == QLatin1String("rechazo"))
            nube.fallar(4, test::NubeDePrueba::Falla::Rechazo);
        else if (falla == QLatin1String("corte"))
            nube.fallar(4, test::NubeDePrueba::Falla::Corte);
        else if (falla == QLatin1String("cliente"))
            e.Pass_Cliente = QStringLiteral("otra");
        else if (falla == QLatin1String("numero"))
            e.Id_Cliente = QStringLiteral("x15");
        std::optional<AppError> fallo;
        {
            const util::frmBack::Espera espera(QStringLiteral("Sincronizando Produccion... Por Favor Espere"));
            fallo = Enviar_Produccion(silencioso);
        }
        const bool rechazo = falla == QLatin1String("rechazo");
        QCOMPARE(fallo.has_value(), (falla == QLatin1String("numero") && !silencioso) || rechazo);
        if (rechazo)
            QCOMPARE(fallo->description(), QStringLiteral("ERROR Carga receta"));
        QCOMPARE(dialogs.lastTitle(), titulo);
        if (!titulo.isEmpty())
            QCOMPARE(dialogs.shown.last().underWaitWindow, falla.isEmpty());
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM Produccion_Lactea WHERE Actualizado = 0")),
                 falla.isEmpty() ? 0 : 1);
    }

    // A statement the cloud refuses is reported by the window, once the wait window is gone.
    void aRefusedUploadIsReportedByTheWindow()
    {
        SALTAR_SIN_NUBE();
        test::ScriptedDialogs dialogs;
        const test::LineasDeSucesos sucesos;
        test::NubeDePrueba nube;
        conNube(nube);
        ordene(QStringLiteral("Mañana"), 1600);
        FrmCabProd w;
        QVERIFY(abierta(w));
        nube.fallar(4, test::NubeDePrueba::Falla::Rechazo);  // the insert, after the check, download and look
        w.mnusincN->trigger();
        const QString falta = test::faltaEnInforme(dialogs, sucesos, QStringLiteral("FrmCabProd"),
                                                   QStringLiteral("mnusincN_Click"));
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        QVERIFY(dialogs.lastText().contains(QStringLiteral("(ERROR Carga receta)")));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM Produccion_Lactea WHERE Actualizado = 0")), 1);
    }

    // A file whose milking the database cannot store is an error of the program, reported
    // with the reader that met it; a file's content it refuses stays a warning (above).
    void aFileTheDatabaseCannotStoreIsReported_data()
    {
        QTest::addColumn<bool>("excel");
        QTest::newRow("export") << false;
        QTest::newRow("workbook") << true;
    }
    void aFileTheDatabaseCannotStoreIsReported()
    {
        QFETCH(bool, excel);
        test::ScriptedDialogs dialogs;
        const test::LineasDeSucesos sucesos;
        QTemporaryDir carpeta;
        exportacionesDelPro(carpeta.path());
        QString ruta;
        if (excel) {
            ruta = carpeta.filePath(QStringLiteral("ordenes.xlsx"));
            files::LibroExcel libro(ruta, QStringLiteral("FORRAX"));
            libro.numero(3, 2, 12);
            libro.fecha(4, 1, QDate(2025, 6, 1));
            libro.numero(4, 2, 40);
            libro.numero(4, 3, 800);
            libro.guardar();
        } else {
            ruta = exportacion(carpeta.path(), QStringLiteral("prod_20250601.csv"), true);
        }
        FrmCabProd w;
        QVERIFY(abierta(w));
        core::conexion().execute(QStringLiteral("DROP TABLE Detalle_Produccion_Lactea"));
        leerDesdeElPanel(dialogs, w, excel ? w.RadioButton3 : w.RadioButton2, ruta);
        const QString falta = test::faltaEnInforme(dialogs, sucesos, QStringLiteral("FrmCabProd"),
                                                   excel ? QStringLiteral("LeerDatos_Exel") : QStringLiteral("LeerDatos_CSV"));
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM Produccion_Lactea")), 0);
    }

private:
    QTemporaryDir datos_;
};

QTEST_MAIN(TstFrmCabProd)
#include "tst_frmcabprod.moc"
