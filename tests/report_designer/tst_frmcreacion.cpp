/*
 * Drives the report designer window with simulated clicks and keys, and compares what it shows
 * with what the local database and a test cloud hold. Before each test a new program is opened on
 * a small farm, so that the sample query has data to run on. A test usually stores sample reports,
 * builds the window, which then loads its tree, and reads back widgets, dialog texts and stored
 * definitions after each action. Answers to questions are queued before the click that asks them.
 * A modal window holds up the click that opens it, so a timer set beforehand works that window
 * from inside.
 */
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "core/Globales.h"
#include "exchange/NubeCanal.h"
#include "platform/db/Conexion.h"
#include "platform/ui/Cinta.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "report_designer/AlmacenReportes.h"
#include "report_designer/FrmCreacion.h"
#include "report_designer/FrmSQL.h"
#include "report_designer/GrillasDisenador.h"
#include "report_designer/NubeReportes.h"
#include "report_designer/PaginaOpcion.h"
#include "shell/MdiPrincipal.h"
#include "shell/ModeloCinta.h"
#include "support/EdicionGrilla.h"
#include "support/Granja.h"
#include "support/NubeDePrueba.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"

using namespace forrax;
using namespace forrax::report_designer;
using G = test::Granja;
using exchange::ModoNube;

// Lets the connection mode be a QTest data column and be fetched by name; the macro has to stand
// at global scope.
Q_DECLARE_METATYPE(ModoNube)

namespace {

// A query with two category columns and two value columns, that runs on the test farm.
const QString kPorRodeo = QStringLiteral(
    "SELECT descripcion AS Rodeo, categoria AS Categoria, SUM(kg_real) AS `Real'`, AVG(cabezas) AS `Cabezas^` "
    "FROM lectura_descarga WHERE descripcion = 'Novillos' GROUP BY descripcion, categoria");

// The sample report behind nearly all the tests. Only its first option is filled, so it stores one
// row in detalle_reporte, and the other options show how empty ones behave. The expected values in
// the tests follow from the columns of kPorRodeo: Rodeo 0, Categoria 1, Real' 2, Cabezas^ 3.
DefinicionReporte reportePorRodeo(const QString& nombre)
{
    DefinicionReporte d;
    d.nombre = nombre;
    d.icono = 5;
    OpcionReporte& o = d.opciones[0];
    // Tests compare whole options with those read back from the store, where a stored option has
    // this flag set, so it has to be set here as well.
    o.guardada = true;
    o.nombre = QStringLiteral("Por rodeo");
    o.sql = kPorRodeo;
    o.subSql = QStringLiteral("SELECT * FROM lectura_descarga");
    o.filtros[0] = {QStringLiteral("Rodeo"), QStringLiteral("Texto"), QStringLiteral("descripcion = 'Novillos'"), QString()};
    // Slot 1 is left empty on purpose. Tests pick a text into that empty row, delete it, and see
    // the gap close when a report passes through a file.
    o.filtros[2] = {QStringLiteral("Tercero"), QStringLiteral("Numerico"), QStringLiteral("x = 1"), QString()};
    o.grafico = {{QStringLiteral("Barras"), QStringLiteral("X"), QStringLiteral("Categoria")},
                 {QStringLiteral("Barras"), QStringLiteral("Y"), QStringLiteral("Real'")}};
    // The word "agrupa" marks a grouping column; another word is the function applied to the
    // column. The editor shows the two apart, as a tick and as a function name.
    o.agrupa = {{QStringLiteral("Rodeo"), QStringLiteral("agrupa")},
                {QStringLiteral("Categoria"), QStringLiteral("Suma")},
                {QStringLiteral("Real'"), QStringLiteral("Promedia")},
                {QStringLiteral("Cabezas^"), QStringLiteral("Suma")}};
    // The numbers are the columns' positions in the query, counted from 0. Cabezas^ has a row
    // without a function, so that an unset total is covered too.
    o.totaliza = {{2, QStringLiteral("Real'"), QStringLiteral("Suma")}, {3, QStringLiteral("Cabezas^"), QString()}};
    return d;
}

// Stores a report of that name, under `padre` when one is given; its id.
qint64 guardar(const QString& nombre, std::optional<qint64> padre = std::nullopt)
{
    // Since the id is returned, calls can be nested: guardar("Sub", guardar("Zeta")) stores Zeta
    // first and then Sub under it.
    DefinicionReporte d = reportePorRodeo(nombre);
    d.hijo = padre;
    return guardarComoNuevo(core::conexion(), d);
}

// The shown rows of the tree (or of the server panel's list) as "name" and "  sub-report name".
QStringList arbol(const ui::ReportGrid& g)
{
    // Both helpers read the name through col_arbol::Nombre, whichever grid they are given. If the
    // two layouts ever differ, the build stops here instead of the tests reading a wrong column.
    static_assert(col_arbol::Nombre == col_nube::Nombre);
    QStringList l;
    for (int i = 0; i < g.rowCount(); ++i) {
        const ui::Fila* f = g.row(i);
        // Two spaces for each level of depth: a top-level report gives "Zeta", its sub-report "
        // Sub".
        l << QString(f->depth() * 2, QLatin1Char(' ')) + f->record()->item(col_arbol::Nombre)->text();
    }
    return l;
}

// The last shown row of that name.
int filaDe(const ui::ReportGrid& g, const QString& nombre)
{
    // Searching from the end makes the latest of several equal names win. After an import the rows
    // are Consumos, Detalle, Consumos, Detalle, and "Detalle" gives 3, the imported one, not 1.
    for (int i = g.rowCount() - 1; i >= 0; --i)
        if (g.row(i)->record()->item(col_arbol::Nombre)->text() == nombre)
            return i;
    // Callers use the result as a row without checking it, so the name they ask for must be on
    // show.
    return -1;
}

// The test cloud with the company (client 15, "Campo Norte") reaching it the case's way,
// and client 16, "La Otra", whose report "Stock" is there with its sub-report "Lotes".
struct NubeConReportes {
    test::NubeDePrueba nube;

    // Fetches the column "modo" itself, so it can only be built inside a test whose data function
    // adds that column, as porCamino does.
    NubeConReportes()
    {
        QFETCH(ModoNube, modo);
        nube.agregarCliente(15, QStringLiteral("clave"));
        nube.agregarCliente(16, QStringLiteral("otra"));
        // Names both clients in one statement: id 15 becomes Campo Norte, and the ELSE branch
        // names the other one.
        nube.conexion().execute(QStringLiteral("UPDATE clientes SET Empresa = CASE id WHEN 15 THEN 'Campo Norte' "
                                               "ELSE 'La Otra' END"));
        nube.conectarEmpresa(modo == ModoNube::Odbc ? QStringLiteral("ODBC") : QStringLiteral("WEB"));
        // The last value is the parent's id: Stock has none and is top-level, while Lotes points
        // to 40.
        nube.conexion().execute(QStringLiteral("INSERT INTO reportes VALUES ('16', '40', 'Stock', '4', ''), "
                                               "('16', '41', 'Lotes', '2', '40')"));
        // The text holds !A! where the downloaded report must show 'A', so the test sees the quote
        // marks being put back on the way down.
        nube.conexion().execute(QStringLiteral(
            "INSERT INTO detalle_reporte (id_cli, id, opcion, Nombre, SQLdb, subsqldb) VALUES "
            "('16', '40', '0', 'Kilos', 'SELECT * FROM rodeos WHERE nombre = !A!', ''), "
            "('16', '41', '0', 'Uno', 'SELECT 1', '')"));
    }

    // The rows the store holds for the client's report in its five tables.
    int filas(qint64 cliente, qint64 id)
    {
        // Adds up the rows of one report over the five tables. Sub-reports have ids of their own
        // and are not included. An uploaded sample report gives 10, and 0 means that nothing of it
        // is left.
        int n = 0;
        for (const char* t : {"reportes", "detalle_reporte", "detalle_reporte_agrupa", "detalle_reporte_grafico",
                              "detalle_reporte_totaliza"})
            n += nube.conexion()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id_cli = '%2' AND id = '%3'")
                                 .arg(QLatin1String(t))
                                 .arg(cliente)
                                 .arg(id))
                     .toInt();
        return n;
    }
};

// Runs a cloud test once for each way of reaching the store. The column name must stay "modo",
// since NubeConReportes fetches it.
void porCamino()
{
    QTest::addColumn<ModoNube>("modo");
    QTest::newRow("ODBC") << ModoNube::Odbc;
    QTest::newRow("web") << ModoNube::Web;
}

// Counts top-level reports and sub-reports alike, so downloading a report with one sub-report adds
// 2.
int reportesLocales()
{
    return core::conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM reportes")).toInt();
}

// Once the SQL test window is open, hands it to `usar`, which closes it; whether it opened.
// The timer waits for the window, so that the events the click goes through first pass by.
class AlAbrirPrueba {
public:
    // Must be created before the click that opens the window, and must live until that click
    // returns: the callback writes to this object, and the click is held up while the modal window
    // is open. Every 10 ms the timer looks for an active modal FrmSQL; other modal windows are
    // passed over.
    explicit AlAbrirPrueba(std::function<void(FrmSQL&)> usar)
    {
        QObject::connect(&reloj_, &QTimer::timeout, [this, usar] {
            if (auto* w = qobject_cast<FrmSQL*>(QApplication::activeModalWidget())) {
                // Stopped before usar runs, because usar may process events while the window is
                // still the active one, and a further tick would then call it a second time.
                reloj_.stop();
                abierta = true;
                usar(*w);
            }
        });
        reloj_.start(10);
    }
    bool abierta = false;

private:
    QTimer reloj_;
};

// Presses `boton`, which opens the SQL test window, and there leaves `sql` in its box
// and closes it with "Salir"; whether the window opened.
bool editarEnPrueba(QPushButton* boton, const QString& sql)
{
    // Holding sql by reference is enough, since the object, and the callback with it, ends with
    // this function.
    AlAbrirPrueba prueba([&sql](FrmSQL& w) {
        w.TxtSql->setPlainText(sql);
        QTest::mouseClick(w.cmdsalir, Qt::LeftButton);
    });
    // The flag can be read on the next line because the click returns only when the window has
    // closed again.
    QTest::mouseClick(boton, Qt::LeftButton);
    return prueba.abierta;
}

// The designer window, shown and loaded, with shortcuts for what a user does in it. Reports meant
// to be in the tree are stored before it is built, because the constructor loads the list.
struct Ventana {
    FrmCreacion w;
    Ventana()
    {
        w.show();
        w.activateWindow();
        // When the window does not become active, QVERIFY marks the test as failed and leaves the
        // constructor, so Form_Load is not run.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The tests call the load step themselves, once the window is on screen and active.
        w.Form_Load();
    }
    // Clicks the report's name: a click at the row's end may meet its "Subir" button.
    void elegir(const QString& nombre)
    {
        // Mouse events go to the tree's viewport, and visualRect gives its coordinates there.
        QTreeView* t = w.Report->vistaFilas();
        // Pending layout work is done first, so that the rectangle asked for below is the one on
        // screen.
        QApplication::processEvents();
        // The shown row number serves directly as the model's row, for sub-reports too, so no
        // parent index is needed.
        const QModelIndex celda = t->model()->index(filaDe(*w.Report, nombre), col_arbol::Nombre);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(celda).center());
    }
    // The report has to be chosen first, because CmdModificar stays disabled while none is.
    void modificar(const QString& nombre)
    {
        elegir(nombre);
        QTest::mouseClick(w.CmdModificar, Qt::LeftButton);
    }
    PaginaOpcion& opcion(int i) { return *w.Opciones[i]; }
    // The tree's "Subir" button of the report of that name.
    void subir(const QString& nombre) { test::clicEnBoton(*w.Report, filaDe(*w.Report, nombre), col_arbol::Subir); }
    // Meant for top-level reports of the server list; the rows of sub-reports have no box to tick.
    void tildar(const QString& nombre)
    {
        test::clicEnCasilla(*w.ReportWeb, filaDe(*w.ReportWeb, nombre), col_nube::Sel);
    }
    QString celdaNube(const QString& nombre, int columna)
    {
        return w.ReportWeb->row(filaDe(*w.ReportWeb, nombre))->record()->item(columna)->text();
    }
};

}  // namespace

// Each test runs between init and cleanup with its own database contents, so none depends on
// reports left by another. The data folder is shared by the whole run, so files written there need
// names of their own.
class TestFrmCreacion : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Starts again in the same folder for each test, and also for each data row.
        test::abrirProgramaNuevo(datos_.path());
        G g(core::conexion());
        const qint64 maiz = g.alimento({.descripcion = QStringLiteral("Maiz")});
        const qint64 racion = g.racion({.descripcion = QStringLiteral("Engorde"), .lineas = {{maiz, 5}}});
        // The herd is stored as "4" and the unloading below names it as 4. That reading, 1200 kg
        // for 80 head, is what the sample query finds under 'Novillos'.
        g.rodeo({.id = QStringLiteral("4"), .descripcion = QStringLiteral("Novillos"), .racion = racion});
        g.lecturaViaje({.racion = racion, .descargas = {{.rodeo = 4, .kgReal = 1200, .cabezas = 80}}});
    }
    // Closes the connection that this test used, so that the next init opens the program anew.
    void cleanup() { core::globales().conexion.close(); }

    // The tree lists the top-level reports by name with their sub-reports, which have no
    // sub-reports of their own.
    void theTreeListsTwoLevelsByName()
    {
        test::ScriptedDialogs dialogs;
        // Zeta is stored before Alfa, so the expected order can only come from sorting by name,
        // not from the ids.
        guardar(QStringLiteral("Sub"), guardar(QStringLiteral("Zeta")));
        guardar(QStringLiteral("Alfa"));
        Ventana v;
        QCOMPARE(arbol(*v.w.Report), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Zeta"), QStringLiteral("  Sub")}));
        QVERIFY(!v.w.FrAdd->isVisible());
        // With no report chosen there is nothing to modify.
        QVERIFY(!v.w.CmdModificar->isEnabled());
        v.elegir(QStringLiteral("Zeta"));
        QVERIFY(v.w.CmdSub->isEnabled());
        v.elegir(QStringLiteral("Sub"));
        QVERIFY(v.w.CmdModificar->isEnabled());
        // A sub-report can be modified but cannot be given sub-reports, which keeps the tree at
        // two levels.
        QVERIFY(!v.w.CmdSub->isEnabled());
    }

    // Choosing a report loads it whole: its options' texts and filters, and the lists of
    // its query's columns with the stored chart, totals and grouping.
    void choosingAReportLoadsIt()
    {
        test::ScriptedDialogs dialogs;
        const qint64 id = guardar(QStringLiteral("Consumos"));
        Ventana v;
        v.elegir(QStringLiteral("Consumos"));
        QCOMPARE(v.w.Id_Reporte, id);
        QCOMPARE(v.w.TxtNombre->text(), QStringLiteral("Consumos"));
        QCOMPARE(v.w.SQL_Opcion[0], kPorRodeo);
        QVERIFY(v.w.SQL_Opcion[1].isEmpty());
        QVERIFY(v.w.CmdModificar->isEnabled());
        PaginaOpcion& p = v.opcion(0);
        QCOMPARE(p.TxtNomOp->text(), QStringLiteral("Por rodeo"));
        const QVector<FilaFiltro> filtros = p.filtros();
        // The editor shows ten filter rows however few are filled; this report fills two.
        QCOMPARE(filtros.size(), 10);
        QCOMPARE(filtros[0].nombre, QStringLiteral("Rodeo"));
        QCOMPARE(filtros[2].tipo, QStringLiteral("Numerico"));
        // A row's order number is text and starts at 1, so the row at index 9 carries "10".
        QCOMPARE(filtros[9].orden, QStringLiteral("10"));
        const ListasOpcion l = p.listas();
        // Rodeo and Categoria are offered as categories; the two computed columns go to the totals
        // instead.
        QCOMPARE(l.categorias.size(), 2);
        QCOMPARE(l.columnaX, QStringLiteral("Categoria"));
        QCOMPARE(l.tipoGrafico, QStringLiteral("Barras"));
        // Real' has a stored Y entry and the function Suma, and shows a tick and that function.
        // Cabezas^ has no Y entry and an empty function, and shows neither.
        QCOMPARE(l.totales, (QVector<FilaTotales>{{2, QStringLiteral("Real'"), true, QStringLiteral("Suma")},
                                                   {3, QStringLiteral("Cabezas^"), false, QString()}}));
        QVERIFY(l.agrupar);
        // The stored word "agrupa" arrives as the tick with no function name, while "Promedia" on
        // Real' arrives as the function with no tick.
        QCOMPARE(l.agrupa[0], (ColumnaAgrupa{QStringLiteral("Rodeo"), true, QString()}));
        QCOMPARE(l.agrupa[2], (ColumnaAgrupa{QStringLiteral("Real'"), false, QStringLiteral("Promedia")}));
        // The columns in ReportA stand in query order, so column 2 is Real', and its numbers are
        // aligned to the right.
        QCOMPARE(p.ReportA->column(2)->alignment(), Qt::AlignRight);
    }

    // Saving a change writes back exactly what the editor shows.
    void aChangeIsSavedAsShown()
    {
        test::ScriptedDialogs dialogs;
        const qint64 id = guardar(QStringLiteral("Consumos"));
        Ventana v;
        v.modificar(QStringLiteral("Consumos"));
        QVERIFY(v.w.FrAdd->isVisible());
        v.w.TxtNombre->setText(QStringLiteral("Consumos por rodeo"));
        PaginaOpcion& p = v.opcion(0);
        test::clicEnCasilla(*p.ReportA, 0, 0);  // grouping by Rodeo off: no grouping column left
        // With grouping off, the functions still listed for the other columns are not stored
        // either, so agrupa is expected to be wholly empty below.
        p.CHAgru->setChecked(false);
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(v.w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Desea modificar el reporte"));
        QVERIFY(!v.w.FrAdd->isVisible());
        const DefinicionReporte d = *leerReporte(core::conexion(), id);
        QCOMPARE(d.nombre, QStringLiteral("Consumos por rodeo"));
        QVERIFY(d.opciones[0].agrupa.empty());
        // The name passed to reportePorRodeo does not touch the options, so an empty one serves
        // for building the expected values.
        QCOMPARE(d.opciones[0].grafico, reportePorRodeo({}).opciones[0].grafico);
        QCOMPARE(d.opciones[0].totaliza, reportePorRodeo({}).opciones[0].totaliza);
        // The comparison takes in the empty slot: Tercero must still be in slot 2 after a save
        // from the editor, not moved up to 1.
        QCOMPARE(d.opciones[0].filtros, reportePorRodeo({}).opciones[0].filtros);
        QCOMPARE(d.opciones[0].subSql, QStringLiteral("SELECT * FROM lectura_descarga"));
        // Saving must not turn the options left empty into stored ones.
        QVERIFY(!d.opciones[1].guardada);
        QCOMPARE(arbol(*v.w.Report), QStringList{QStringLiteral("Consumos por rodeo")});
    }

    void aNewReportStartsEmpty()
    {
        test::ScriptedDialogs dialogs;
        guardar(QStringLiteral("Consumos"));
        Ventana v;
        // A filled report is loaded first, so that the checks below prove its texts and lists are
        // cleared and not merely absent from the start.
        v.elegir(QStringLiteral("Consumos"));
        QTest::mouseClick(v.w.cmdagregar, Qt::LeftButton);
        QVERIFY(v.w.TxtNombre->text().isEmpty());
        QCOMPARE(v.w.Modo_Edicion, QStringLiteral("agregar"));
        for (int i = 0; i < kOpcionesPorReporte; ++i) {
            QVERIFY(v.w.SQL_Opcion[i].isEmpty());
            QVERIFY(v.w.SubSQL_Opcion[i].isEmpty());
            QCOMPARE(v.opcion(i).filtros(), filtrosVacios());
            // An empty option looks the same as one whose query gave no columns at all.
            QCOMPARE(v.opcion(i).listas(), listasDeColumnas({}));
            QCOMPARE(v.opcion(i).CmbTipo->currentText(), QStringLiteral("Lineas"));
        }
    }

    // No answer is queued, because the name is checked before the question whether to save is
    // asked. The message is the last one shown, and the table stays empty.
    void anEmptyNameIsRefused()
    {
        test::ScriptedDialogs dialogs;
        Ventana v;
        QTest::mouseClick(v.w.cmdagregar, Qt::LeftButton);
        QTest::mouseClick(v.w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("El campo Nombre no puede ser nulo"));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Guardar Reporte"));
        QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM reportes")).toInt(), 0);
    }

    // Refusing the question goes back to the editor: the panel stays open and the mode is still
    // "agregar", so the typed name is not lost and saving can be tried again.
    void answeringNoWritesNothing()
    {
        test::ScriptedDialogs dialogs;
        Ventana v;
        QTest::mouseClick(v.w.cmdagregar, Qt::LeftButton);
        QTest::keyClicks(v.w.TxtNombre, QStringLiteral("Nuevo"));
        dialogs.queue(MsgResult::No);
        QTest::mouseClick(v.w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Desea Agregar el Reporte actual"));
        QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM reportes")).toInt(), 0);
        QVERIFY(v.w.FrAdd->isVisible());
        QCOMPARE(v.w.Modo_Edicion, QStringLiteral("agregar"));
    }

    // "Sub- Reporte" stores the editor's content under the report loaded last.
    void aSubReportHangsFromTheCurrentReport()
    {
        test::ScriptedDialogs dialogs;
        const qint64 id = guardar(QStringLiteral("Consumos"));
        Ventana v;
        v.elegir(QStringLiteral("Consumos"));
        QTest::mouseClick(v.w.CmdSub, Qt::LeftButton);
        v.w.TxtNombre->setText(QStringLiteral("Detalle"));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(v.w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(arbol(*v.w.Report), (QStringList{QStringLiteral("Consumos"), QStringLiteral("  Detalle")}));
        // After the save Id_Reporte is the id of the new sub-report, no longer that of the parent.
        const DefinicionReporte sub = *leerReporte(core::conexion(), v.w.Id_Reporte);
        QCOMPARE(sub.hijo, std::optional<qint64>(id));
        // The query was not typed here: the editor kept it from the report chosen before, and only
        // the name was replaced.
        QCOMPARE(sub.opciones[0].sql, kPorRodeo);
    }

    void deletingTakesTheSubReports()
    {
        test::ScriptedDialogs dialogs;
        guardar(QStringLiteral("Detalle"), guardar(QStringLiteral("Consumos")));
        guardar(QStringLiteral("Otro"));
        Ventana v;
        v.elegir(QStringLiteral("Consumos"));
        dialogs.queue(MsgResult::No);
        QTest::mouseClick(v.w.cmdborrar, Qt::LeftButton);
        // After a No all three rows are still there: Consumos, its sub-report Detalle, and Otro.
        QCOMPARE(v.w.Report->rowCount(), 3);
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(v.w.cmdborrar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Desea eliminar el registro actual"));
        QCOMPARE(arbol(*v.w.Report), QStringList{QStringLiteral("Otro")});
        // Each sample report has one option row, so the single row left belongs to Otro, and the
        // options of the parent and its sub-report are gone.
        QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM detalle_reporte")).toInt(), 1);
    }

    // The replacement text is picked from what follows the option's "where", and its type
    // proposed from what was picked.
    void aReplacementTextIsPickedFromTheQuery()
    {
        test::ScriptedDialogs dialogs;
        guardar(QStringLiteral("Consumos"));
        Ventana v;
        v.modificar(QStringLiteral("Consumos"));
        PaginaOpcion& p = v.opcion(0);
        test::clicEnBoton(*p.ReportF1, 1, col_filtros::Reemplazo);
        QVERIFY(v.w.FrReemp->isVisible());
        // The box starts right after the word WHERE and its space, so position 0 is the first
        // character of the condition.
        QVERIFY(v.w.TxtSql->toPlainText().startsWith(QStringLiteral("descripcion = 'Novillos' GROUP BY")));
        QVERIFY(!v.w.TxtSql->textCursor().hasSelection());  // the row had no text yet
        QTest::mouseClick(v.w.CmdSel, Qt::LeftButton);  // nothing selected: nothing changes
        QVERIFY(v.w.FrReemp->isVisible());
        // textCursor returns a copy, so the selection shows only once it is set back. The first
        // setPosition places the anchor, and the second one, with KeepAnchor, extends the
        // selection to the end of the condition.
        QTextCursor cursor = v.w.TxtSql->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(int(QStringLiteral("descripcion = 'Novillos'").size()), QTextCursor::KeepAnchor);
        v.w.TxtSql->setTextCursor(cursor);
        QTest::mouseClick(v.w.CmdSel, Qt::LeftButton);
        QVERIFY(!v.w.FrReemp->isVisible());
        QCOMPARE(p.filtros()[1].reemplazo, QStringLiteral("descripcion = 'Novillos'"));
        // The picked text compares with a quoted value, for which the type proposed is Texto.
        QCOMPARE(p.filtros()[1].tipo, QStringLiteral("Texto"));

        // The first row's text is found and selected again.
        test::clicEnBoton(*p.ReportF1, 0, col_filtros::Reemplazo);
        QCOMPARE(v.w.TxtSql->textCursor().selectedText(), QStringLiteral("descripcion = 'Novillos'"));
        QTest::mouseClick(v.w.PushButton2, Qt::LeftButton);
        QVERIFY(!v.w.FrReemp->isVisible());
    }

    // A report from an old file or the cloud, its texts with CR LF line ends: its
    // replacement text spanning lines is found and shown selected where it stands, a pick
    // takes the query's own characters, and looking at the query in the SQL test window
    // changes none of its bytes.
    void aQueryWithCrLfKeepsItsLineEnds()
    {
        test::ScriptedDialogs dialogs;
        DefinicionReporte d = reportePorRodeo(QStringLiteral("Viejo"));
        OpcionReporte& o = d.opciones[0];
        // The texts are found in two places: one spans a line end, the other stands at the start
        // of the condition. A text edit keeps line ends as single characters, so positions in the
        // box fall behind those in the query by one for each CR LF passed.
        o.sql = QStringLiteral("SELECT descripcion AS Rodeo, categoria AS Categoria, SUM(kg_real) AS `Real'`, "
                               "AVG(cabezas) AS `Cabezas^`\r\nFROM lectura_descarga\r\nWHERE kg_real >= 0\r\n"
                               "  AND descripcion =\r\n  'Novillos'\r\nGROUP BY descripcion, categoria");
        o.filtros[0].reemplazo = QStringLiteral("descripcion =\r\n  'Novillos'");
        o.filtros[2].reemplazo = QStringLiteral("kg_real >= 0");
        const qint64 id = guardarComoNuevo(core::conexion(), d);
        Ventana v;
        v.modificar(QStringLiteral("Viejo"));
        PaginaOpcion& p = v.opcion(0);
        const auto elegido = [&v] {
            // Qt gives the line ends of a selection as paragraph separators, so they are turned
            // into LF to compare them with ordinary strings.
            return v.w.TxtSql->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        };

        test::clicEnBoton(*p.ReportF1, 0, col_filtros::Reemplazo);
        QVERIFY(v.w.FrReemp->isVisible());
        QCOMPARE(elegido(), QStringLiteral("descripcion =\n  'Novillos'"));
        QCOMPARE(dialogs.shown.size(), 0);
        QTest::mouseClick(v.w.CmdSel, Qt::LeftButton);  // picked again as it is shown
        // The box showed LF, yet the stored text must have its CR LF again: the pick is cut out of
        // the query, not out of the box.
        QCOMPARE(p.filtros()[0].reemplazo, o.filtros[0].reemplazo);

        // A text stored with LF line ends is found in the query with CR LF all the same.
        QVector<FilaFiltro> filas = p.filtros();
        // The row keeps its order number while its other fields are replaced. The text has a plain
        // LF where the query has CR LF.
        filas[1] = {QStringLiteral("Kilos"), QStringLiteral("Numerico"), QStringLiteral("kg_real >= 0\n  AND"), QString(),
                    filas[1].orden};
        p.mostrarFiltros(filas);
        test::clicEnBoton(*p.ReportF1, 1, col_filtros::Reemplazo);
        QCOMPARE(elegido(), QStringLiteral("kg_real >= 0\n  AND"));
        // No message means that the text was found; so far this test has shown no dialog at all.
        QCOMPARE(dialogs.shown.size(), 0);
        // A new pick over a line end takes the query's own characters.
        const QString hasta = QStringLiteral("descripcion =");
        QTextCursor cursor = v.w.TxtSql->textCursor();
        cursor.setPosition(0);
        // In the box "descripcion =" starts at 19 and is 13 long, so the selection ends at 32. The
        // same stretch of the query has 33 characters, since its line end counts as two.
        cursor.setPosition(int(v.w.TxtSql->toPlainText().indexOf(hasta) + hasta.size()), QTextCursor::KeepAnchor);
        v.w.TxtSql->setTextCursor(cursor);
        QTest::mouseClick(v.w.CmdSel, Qt::LeftButton);
        QCOMPARE(p.filtros()[1].reemplazo, QStringLiteral("kg_real >= 0\r\n  AND descripcion ="));

        // Tried in the SQL test window and left untouched, the query keeps its bytes.
        AlAbrirPrueba prueba([](FrmSQL& w) {
            QTest::mouseClick(w.cmdProbar, Qt::LeftButton);
            QTest::mouseClick(w.cmdsalir, Qt::LeftButton);
        });
        QTest::mouseClick(p.CmdProbar1, Qt::LeftButton);
        QVERIFY(prueba.abierta);
        QCOMPARE(v.w.SQL_Opcion[0], o.sql);
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(v.w.cmdgrabar, Qt::LeftButton);
        // Read back from the store, so the bytes are checked after the save as well as in the
        // window.
        const OpcionReporte guardada = leerReporte(core::conexion(), id)->opciones[0];
        QCOMPARE(guardada.sql, o.sql);
        QCOMPARE(guardada.filtros[0].reemplazo, o.filtros[0].reemplazo);
    }

    void aQueryWithoutWhereHasNothingToReplace()
    {
        test::ScriptedDialogs dialogs;
        DefinicionReporte d = reportePorRodeo(QStringLiteral("Todo"));
        // The first filter row still has its replacement text from the sample, but without a WHERE
        // there is no condition to show it in, and the panel stays closed.
        d.opciones[0].sql = QStringLiteral("SELECT descripcion AS Rodeo FROM lectura_descarga");
        guardarComoNuevo(core::conexion(), d);
        Ventana v;
        v.elegir(QStringLiteral("Todo"));
        test::clicEnBoton(*v.opcion(0).ReportF1, 0, col_filtros::Reemplazo);
        QCOMPARE(dialogs.lastText(), QStringLiteral("la consulta no posee filtros, agrege la clausula where a la misma"));
        QVERIFY(!v.w.FrReemp->isVisible());
    }

    void filterRowsMoveAndGo()
    {
        test::ScriptedDialogs dialogs;
        guardar(QStringLiteral("Consumos"));
        Ventana v;
        v.elegir(QStringLiteral("Consumos"));
        PaginaOpcion& p = v.opcion(0);
        // Removes the empty row, so Tercero moves from index 2 to 1 and nine rows remain.
        test::clicEnBoton(*p.ReportF1, 1, col_filtros::Elim);
        QCOMPARE(p.filtros().size(), 9);
        QCOMPARE(p.filtros()[1].nombre, QStringLiteral("Tercero"));
        // CmdUp works on the current row, so the row is clicked first.
        test::clicEnFila(*p.ReportF1, 1);
        QTest::mouseClick(p.CmdUp, Qt::LeftButton);
        QCOMPARE(p.filtros()[0].nombre, QStringLiteral("Tercero"));
        // The numbers after the move are 2 and 3, not 1 and 2: once a row has been deleted, the
        // order number is not the row's position plus one.
        QCOMPARE(p.filtros()[0].orden, QStringLiteral("2"));
        QCOMPARE(p.filtros()[1].nombre, QStringLiteral("Rodeo"));
        QCOMPARE(p.filtros()[1].orden, QStringLiteral("3"));
    }

    // A type can be typed freely into the cell, but only a known one is kept: "Lista" leaves the
    // type empty, while "Fecha" is taken.
    void theFilterTypeIsOneTheRunnerKnows()
    {
        test::ScriptedDialogs dialogs;
        Ventana v;
        QTest::mouseClick(v.w.cmdagregar, Qt::LeftButton);
        ui::ReportGrid& g = *v.opcion(0).ReportF1;
        QVERIFY(test::escribirEnCelda(g, g.row(0), g.column(col_filtros::Nombre), QStringLiteral("Desde")));
        QVERIFY(test::escribirEnCelda(g, g.row(0), g.column(col_filtros::Tipo), QStringLiteral("Lista")));
        QCOMPARE(v.opcion(0).filtros()[0].tipo, QString());
        QVERIFY(test::escribirEnCelda(g, g.row(0), g.column(col_filtros::Tipo), QStringLiteral("Fecha")));
        QCOMPARE(v.opcion(0).filtros()[0].tipo, QStringLiteral("Fecha"));
    }

    // Testing the option's SQL again lists its columns anew, keeping by name what the
    // author had chosen for them.
    void testingAgainKeepsTheChoicesByName()
    {
        test::ScriptedDialogs dialogs;
        guardar(QStringLiteral("Consumos"));
        Ventana v;
        v.modificar(QStringLiteral("Consumos"));
        PaginaOpcion& p = v.opcion(0);
        // Written in the old program's SQL, as stored reports are.
        const QString sql = QStringLiteral(
            "SELECT categoria AS Categoria, SUM(kg_real) AS [Real'], descripcion AS Rodeo, AVG(cabezas) AS [Cab^] "
            "FROM lectura_descarga GROUP BY descripcion, categoria");
        QVERIFY(editarEnPrueba(p.CmdProbar1, sql));
        // The square brackets stay in the stored text; it is kept as it was typed, even though the
        // query can be run.
        QCOMPARE(v.w.SQL_Opcion[0], sql);
        const ListasOpcion l = p.listas();
        // The second value is the column's new position: Rodeo has moved from 0 to 2.
        QCOMPARE(l.categorias, (QVector<ColumnaCategoria>{{QStringLiteral("Categoria"), 0}, {QStringLiteral("Rodeo"), 2}}));
        QCOMPARE(l.columnaX, QStringLiteral("Categoria"));
        QCOMPARE(l.tipoGrafico, QStringLiteral("Barras"));
        // Real' has moved from 2 to 1 and keeps its tick and Suma. Cab^ is a new name, so it
        // starts without either.
        QCOMPARE(l.totales, (QVector<FilaTotales>{{1, QStringLiteral("Real'"), true, QStringLiteral("Suma")},
                                                   {3, QStringLiteral("Cab^"), false, QString()}}));
        QCOMPARE(l.agrupa[2], (ColumnaAgrupa{QStringLiteral("Rodeo"), true, QString()}));
        QCOMPARE(l.agrupa[1], (ColumnaAgrupa{QStringLiteral("Real'"), false, QStringLiteral("Promedia")}));
        // Cabezas^ had Suma here; the renamed column does not inherit it.
        QCOMPARE(l.agrupa[3], (ColumnaAgrupa{QStringLiteral("Cab^"), false, QString()}));
    }

    void aQueryTheEngineRefusesLeavesTheLists()
    {
        test::ScriptedDialogs dialogs;
        guardar(QStringLiteral("Consumos"));
        Ventana v;
        v.elegir(QStringLiteral("Consumos"));
        // Taken after the report is loaded and before the failing query, so that any change made
        // by the failure would show.
        const ListasOpcion antes = v.opcion(0).listas();
        QVERIFY(editarEnPrueba(v.opcion(0).CmdProbar1, QStringLiteral("SELECT nada FROM ninguna")));
        // The message starts with the engine's own error, which varies, so only its fixed ending
        // is compared.
        QVERIFY(dialogs.lastText().endsWith(QStringLiteral(") en procedimiento CmdProbar1_Click de Formulario FrmCreacion")));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Error en CmdProbar1_Click "));
        QCOMPARE(v.opcion(0).listas(), antes);
        QCOMPARE(v.w.SQL_Opcion[0], QStringLiteral("SELECT nada FROM ninguna"));  // kept to be mended
    }

    // An option's SQL emptied in the test window ends the test quietly; the option is then
    // not stored.
    void anEmptiedQueryEndsTheTestQuietly()
    {
        test::ScriptedDialogs dialogs;
        const qint64 id = guardar(QStringLiteral("Consumos"));
        Ventana v;
        v.modificar(QStringLiteral("Consumos"));
        const ListasOpcion antes = v.opcion(0).listas();
        // Leaves the window with an empty box. The lists must stay as they were, even though the
        // option no longer has a query.
        QVERIFY(editarEnPrueba(v.opcion(0).CmdProbar1, QString()));
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(v.opcion(0).listas(), antes);
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(v.w.cmdgrabar, Qt::LeftButton);
        // An option without SQL is not written, so it reads back as not stored, although its lists
        // were still on show when the report was saved.
        QVERIFY(!leerReporte(core::conexion(), id)->opciones[0].guardada);
    }

    // A report whose SQL no longer runs (a column renamed since) loads whole and saves
    // without losing its chart, grouping or totals.
    void aReportWhoseQueryNoLongerRunsKeepsItsLists()
    {
        test::ScriptedDialogs dialogs;
        DefinicionReporte d = reportePorRodeo(QStringLiteral("Viejo"));
        // The query now names a column the table does not have, so its columns cannot be read when
        // the report loads.
        d.opciones[0].sql.replace(QStringLiteral("categoria AS"), QStringLiteral("categoria_vieja AS"));
        const qint64 id = guardarComoNuevo(core::conexion(), d);
        Ventana v;
        v.modificar(QStringLiteral("Viejo"));
        // With no columns to be had from the query, the lists must come from what was stored with
        // the report.
        QCOMPARE(v.opcion(0).listas().columnaX, QStringLiteral("Categoria"));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(v.w.cmdgrabar, Qt::LeftButton);
        // Compares every option whole, so a lost chart entry, grouping column or total would fail
        // the test.
        QCOMPARE(leerReporte(core::conexion(), id)->opciones, d.opciones);
    }

    // The drill-down query and a filter's choice list are edited in the SQL test window and
    // kept as it leaves them, without being run by the designer.
    void theOtherQueriesGoThroughTheTestWindow()
    {
        test::ScriptedDialogs dialogs;
        const qint64 id = guardar(QStringLiteral("Consumos"));
        Ventana v;
        v.modificar(QStringLiteral("Consumos"));
        PaginaOpcion& p = v.opcion(0);
        QVERIFY(editarEnPrueba(p.CmdProbar2, QStringLiteral("SELECT * FROM rodeos")));
        QCOMPARE(v.w.SubSQL_Opcion[0], QStringLiteral("SELECT * FROM rodeos"));
        bool vacia = false;
        // Created after the first window has closed; made earlier, its timer would have caught
        // that window instead. The filter has no choice list yet, so the box must open empty, and
        // the flag notes this before the text is replaced.
        AlAbrirPrueba prueba([&vacia](FrmSQL& w) {
            vacia = w.TxtSql->toPlainText().isEmpty();
            w.TxtSql->setPlainText(QStringLiteral("SELECT descripcion FROM rodeos"));
            w.close();  // the close box hands the text back too
        });
        test::clicEnBoton(*p.ReportF1, 0, col_filtros::Sql);
        QVERIFY(prueba.abierta);
        QVERIFY(vacia);
        QCOMPARE(p.filtros()[0].sql, QStringLiteral("SELECT descripcion FROM rodeos"));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(v.w.cmdgrabar, Qt::LeftButton);
        const OpcionReporte o = leerReporte(core::conexion(), id)->opciones[0];
        QCOMPARE(o.subSql, QStringLiteral("SELECT * FROM rodeos"));
        QCOMPARE(o.filtros[0].sql, QStringLiteral("SELECT descripcion FROM rodeos"));
    }

    // A stored report whose SQL would write is loaded with its texts and changes nothing.
    void aHostileDefinitionChangesNothing_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("delete") << "DELETE FROM alimentos";
        // Here a valid SELECT comes first, so a look at the start of the text alone would not find
        // the statement that writes.
        QTest::newRow("drop behind a semicolon") << "SELECT 1 AS Uno; DROP TABLE alimentos";
    }
    void aHostileDefinitionChangesNothing()
    {
        QFETCH(QString, sql);
        test::ScriptedDialogs dialogs;
        DefinicionReporte d = reportePorRodeo(QStringLiteral("Malo"));
        d.opciones[0].sql = sql;
        guardarComoNuevo(core::conexion(), d);
        const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM alimentos");
        // Counted before the window exists, because choosing the report may already try its query.
        const int alimentos = core::conexion().scalar(cuenta).toInt();
        Ventana v;
        v.elegir(QStringLiteral("Malo"));
        QCOMPARE(v.w.SQL_Opcion[0], sql);
        // Tries the statement a second way, through the test window, after loading has had its
        // chance to run it.
        QVERIFY(editarEnPrueba(v.opcion(0).CmdProbar1, sql));
        QCOMPARE(core::conexion().scalar(cuenta).toInt(), alimentos);
    }

    // The chosen reports go into one file, which comes back as new top-level reports.
    void exportAndImportThroughAFile()
    {
        test::ScriptedDialogs dialogs;
        guardar(QStringLiteral("Detalle"), guardar(QStringLiteral("Consumos")));
        Ventana v;
        test::clicEnFila(*v.w.Report, filaDe(*v.w.Report, QStringLiteral("Consumos")));
        // The Ctrl key adds the sub-report to the selection, so both rows are exported.
        test::clicEnFila(*v.w.Report, filaDe(*v.w.Report, QStringLiteral("Detalle")), Qt::ControlModifier);
        // An empty path stands for a file dialog that was cancelled.
        dialogs.queuePath(QString());
        QTest::mouseClick(v.w.CmdExpor, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("No se selecciono el destino del archivo"));
        const QString archivo = datos_.filePath(QStringLiteral("reportes.txt"));
        QVERIFY(!QFile::exists(archivo));
        dialogs.queuePath(archivo);
        QTest::mouseClick(v.w.CmdExpor, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("El archivo se exportó correctamente"));

        dialogs.queuePath(archivo);
        QTest::mouseClick(v.w.CmdImpo, Qt::LeftButton);
        // The file does not bring back the link between parent and sub-report: the imported
        // Detalle stands at the top level, after the imported Consumos.
        QCOMPARE(arbol(*v.w.Report), (QStringList{QStringLiteral("Consumos"), QStringLiteral("  Detalle"),
                                                  QStringLiteral("Consumos"), QStringLiteral("Detalle")}));
        // Two rows have this name, and the last one, the imported report, is the one clicked.
        v.elegir(QStringLiteral("Detalle"));
        QCOMPARE(v.w.SQL_Opcion[0], kPorRodeo);
        QCOMPARE(v.opcion(0).filtros()[1].nombre, QStringLiteral("Tercero"));  // filters take the first slots
    }

    void aBadFileStoresNothing()
    {
        test::ScriptedDialogs dialogs;
        const QString archivo = datos_.filePath(QStringLiteral("malo.txt"));
        QFile f(archivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The first report is complete and only the second is bad, its icon not being a number.
        // The empty tree below shows that Uno is not stored either.
        f.write("\r\nReporte: Uno\r\nIcono: 3\r\nOpcion: 0\r\nNombre: a\r\nSql: select 1\r\nReporte: Dos\r\nIcono: x");
        f.close();
        Ventana v;
        dialogs.queuePath(archivo);
        QTest::mouseClick(v.w.CmdImpo, Qt::LeftButton);
        QVERIFY2(dialogs.lastText().startsWith(QStringLiteral("Error ")), qPrintable(dialogs.lastText()));
        QVERIFY(dialogs.lastText().endsWith(QStringLiteral(") en procedimiento CmdImpo_Click de Formulario FrmCreacion")));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral(" Error FrmCreacion"));
        QCOMPARE(v.w.Report->rowCount(), 0);
    }

    // A copy goes under the chosen report or to the top level, with everything but its
    // sub-reports.
    void copyAndPaste()
    {
        test::ScriptedDialogs dialogs;
        guardar(QStringLiteral("Detalle"), guardar(QStringLiteral("Consumos")));
        guardar(QStringLiteral("Otro"));
        Ventana v;
        // There is nothing to paste until a report has been copied.
        QVERIFY(!v.w.MnuPegar->isEnabled());
        v.elegir(QStringLiteral("Consumos"));
        v.w.mnuCopiar->trigger();
        QVERIFY(v.w.MnuPegar->isEnabled());
        v.elegir(QStringLiteral("Otro"));
        v.w.MnuPegar->trigger();
        QCOMPARE(dialogs.lastText(), QStringLiteral("reporte copiado correctamente en la ubicacion seleccionada"));
        // The copy can be pasted again: the first paste went under Otro, and this one goes to the
        // top level.
        v.w.MnuPegarN->trigger();
        // Detalle appears once, under its original parent; neither copy of Consumos has brought it
        // along.
        QCOMPARE(arbol(*v.w.Report), (QStringList{QStringLiteral("Consumos"), QStringLiteral("  Detalle"),
                                                  QStringLiteral("Consumos"), QStringLiteral("Otro"),
                                                  QStringLiteral("  Consumos")}));
        v.elegir(QStringLiteral("Otro"));
        const qint64 otro = v.w.Id_Reporte;
        // The tree gives no ids, so the copy is looked up in the store through its parent.
        const std::vector<EntradaReporte> bajoOtro = subreportes(core::conexion(), otro);
        QCOMPARE(int(bajoOtro.size()), 1);
        const DefinicionReporte copia = *leerReporte(core::conexion(), bajoOtro[0].id);
        QCOMPARE(copia.opciones, reportePorRodeo({}).opciones);

        // A paste that fails is told in the window's standard form.
        core::conexion().execute(QStringLiteral("DROP TABLE detalle_reporte"));
        v.w.MnuPegarN->trigger();
        QVERIFY2(dialogs.lastText().startsWith(QStringLiteral("Error ")), qPrintable(dialogs.lastText()));
        QVERIFY(dialogs.lastText().contains(QStringLiteral("(No existe la tabla detalle_reporte")));
        QVERIFY(dialogs.lastText().endsWith(QStringLiteral(") en procedimiento Pegar de Formulario FrmCreacion")));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Error en Pegar"));
    }

    void leavingWithUnsavedEditsAsks()
    {
        test::ScriptedDialogs dialogs;
        Ventana v;
        QTest::mouseClick(v.w.cmdagregar, Qt::LeftButton);
        QTest::keyClicks(v.w.TxtNombre, QStringLiteral("Nuevo"));
        dialogs.queue(MsgResult::No);
        // Escape takes the same way out as leaving the window, so it asks first, and the queued No
        // keeps the window open.
        QTest::keyClick(&v.w, Qt::Key_Escape);
        QCOMPARE(dialogs.lastText(), QStringLiteral("¿Esta seguro de salir sin guardar los cambios?"));
        QVERIFY(v.w.isVisible());
        QTest::mouseClick(v.w.cmdcancelar, Qt::LeftButton);
        // Counted after the edit was cancelled. Leaving now must add no question, because nothing
        // unsaved is left.
        const int preguntas = int(dialogs.shown.size());
        QTest::mouseClick(v.w.cmdsalir, Qt::LeftButton);
        QCOMPARE(int(dialogs.shown.size()), preguntas);
        QVERIFY(!v.w.isVisible());
    }

    // The application menu's "Crear Reporte" opens the designer; once it closes, the
    // ribbon lists the report saved in it, carrying its id.
    void theMenuOpensTheDesignerAndTheRibbonFollows()
    {
        test::ScriptedDialogs dialogs;
        core::globales().login.Tipo_Usuario = 1;
        shell::MdiPrincipal principal;
        // Stored after the main window was built, under the same name as the report made later.
        // Both show in the ribbon only if it is read again, and only their ids tell them apart.
        const qint64 otro = guardar(QStringLiteral("Nuevo"));
        bool abierta = false;
        // Set before the menu command, which does not return while the designer is open; the timer
        // fires inside the designer's own event loop. If another window is active the function
        // returns early, and abierta stays false.
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<FrmCreacion*>(QApplication::activeModalWidget());
            if (!w)
                return;
            abierta = true;
            QTest::mouseClick(w->cmdagregar, Qt::LeftButton);
            QTest::keyClicks(w->TxtNombre, QStringLiteral("Nuevo"));
            dialogs.queue(MsgResult::Yes);
            QTest::mouseClick(w->cmdgrabar, Qt::LeftButton);
            // Ends the modal window, so that CommandBars_Execute can return and the checks can go
            // on.
            w->close();
        });
        principal.CommandBars_Execute({shell::ids::CrearReporte, QStringLiteral("Crear Reporte"), {}});
        QVERIFY(abierta);
        // The designer was the last to store a report, so the highest id is the new one.
        const qint64 nuevo = core::conexion().scalar(QStringLiteral("SELECT MAX(Id) FROM reportes")).toLongLong();
        QVERIFY(nuevo != otro);
        QVector<qint64> ids;
        // Looks in the last group of the queries tab and gathers the ids behind the buttons with
        // this name.
        for (const ui::PestanaCinta& p : principal.cinta()->contenido().pestanas)
            if (p.caption == shell::kTabConsultas)
                for (const ui::BotonCinta& b : p.grupos.last().botones)
                    if (b.caption == QStringLiteral("Nuevo"))
                        ids << b.referencia;
        QCOMPARE(ids, (QVector<qint64>{otro, nuevo}));
    }

    // Choosing a report in the ribbon opens that report, never the command its icon number
    // names: the number of the backup's command included.
    void aReportOfTheRibbonRunsNotItsIconsCommand()
    {
        test::ScriptedDialogs dialogs;
        DefinicionReporte d = reportePorRodeo(QStringLiteral("Con icono de backup"));
        // Gives the report the command number of the backup, so that a choice made by that number
        // alone would start a backup.
        d.icono = shell::ids::Backup;
        guardarComoNuevo(core::conexion(), d);
        core::globales().login.Tipo_Usuario = 1;
        shell::MdiPrincipal principal;
        // The number alone is ambiguous here, so the entry is found by number and caption
        // together.
        QAction* entrada = principal.cinta()->accion(shell::ids::Backup, QStringLiteral("Con icono de backup"));
        QVERIFY(entrada);
        const int mostrados = int(dialogs.shown.size());
        entrada->trigger();
        QCOMPARE(int(dialogs.shown.size()), mostrados);  // a backup would say where it went
    }

    // Through the server panel the cloud's reports are listed with their sub-reports and
    // clients; a ticked one comes down whole as a new report of the tree; the tree's "Subir"
    // puts the current report in the cloud; F5 shows the delete buttons, and a deletion asks.
    void theServerPanelListsDownloadsUploadsAndDeletes_data() { porCamino(); }
    void theServerPanelListsDownloadsUploadsAndDeletes()
    {
        // Stands before the cloud is built, so that the test is skipped where none can be had.
        SALTAR_SIN_NUBE();
        test::ScriptedDialogs dialogs;
        NubeConReportes nube;
        const qint64 id = guardar(QStringLiteral("Consumos"));
        const qint64 detalle = guardar(QStringLiteral("Detalle"), id);
        Ventana v;
        QVERIFY(v.w.CmdEnviar->isEnabled());
        QVERIFY(!v.w.FrReportes->isVisible());

        v.subir(QStringLiteral("Consumos"));
        QCOMPARE(dialogs.lastText(), kReporteSubido);
        QCOMPARE(v.w.Id_Reporte, id);
        // One report row, one option, four grouping columns, two chart entries and two totals: 10
        // rows, in the order of the tables in filas.
        QCOMPARE(nube.filas(15, id), 1 + 1 + 4 + 2 + 2);
        // Only the parent's button was pressed; its sub-report went up with it.
        QCOMPARE(nube.filas(15, detalle), 1 + 1 + 4 + 2 + 2);

        QTest::mouseClick(v.w.CmdEnviar, Qt::LeftButton);
        QVERIFY(v.w.FrReportes->isVisible());
        QCOMPARE(arbol(*v.w.ReportWeb), (QStringList{QStringLiteral("Consumos"), QStringLiteral("  Detalle"),
                                                     QStringLiteral("Stock"), QStringLiteral("  Lotes")}));
        QCOMPARE(v.celdaNube(QStringLiteral("Consumos"), col_nube::Cliente), QStringLiteral("Campo Norte"));
        QCOMPARE(v.celdaNube(QStringLiteral("Stock"), col_nube::Cliente), QStringLiteral("La Otra"));
        QVERIFY(!v.w.ReportWeb->column(col_nube::Elim)->isVisible());
        const ui::Registro* lotes = v.w.ReportWeb->row(filaDe(*v.w.ReportWeb, QStringLiteral("Lotes")))->record();
        // A sub-report comes down with its parent, so it offers no box of its own.
        QVERIFY(!lotes->item(col_nube::Sel)->hasCheckBox());

        const int antes = reportesLocales();
        // With nothing ticked the button only asks for a choice and stores nothing.
        QTest::mouseClick(v.w.CmdDescargar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), kTildarReportes);
        QCOMPARE(reportesLocales(), antes);

        v.tildar(QStringLiteral("Stock"));
        const int mostrados = int(dialogs.shown.size());
        // Starts as true, so the check below also fails if the timer never fires during the
        // exchange.
        bool habilitadaDurante = true;  // events run during the exchange: the window takes no input then
        QTimer::singleShot(0, &v.w, [&] { habilitadaDurante = v.w.isEnabled(); });
        QTest::mouseClick(v.w.CmdDescargar, Qt::LeftButton);
        QVERIFY(!habilitadaDurante);
        QVERIFY(v.w.isEnabled());
        // A download that succeeds is shown by the tree alone, without a message.
        QCOMPARE(int(dialogs.shown.size()), mostrados);
        // The client's name is added to the downloaded top-level report; its sub-report keeps the
        // plain name.
        QCOMPARE(arbol(*v.w.Report), (QStringList{QStringLiteral("Consumos"), QStringLiteral("  Detalle"),
                                                  QStringLiteral("Stock (La Otra)"), QStringLiteral("  Lotes")}));
        v.elegir(QStringLiteral("Stock (La Otra)"));
        // Stored in the cloud as !A!; the marks have become quotes again, so the query can be run
        // here.
        QCOMPARE(v.w.SQL_Opcion[0], QStringLiteral("SELECT * FROM rodeos WHERE nombre = 'A'"));
        // Stock and Lotes: the sub-report counts as a report too.
        QCOMPARE(reportesLocales(), antes + 2);

        // Each press of F5 in the list shows or hides the delete buttons.
        QTest::keyClick(v.w.ReportWeb->vistaFilas(), Qt::Key_F5);
        QVERIFY(v.w.ReportWeb->column(col_nube::Elim)->isVisible());
        dialogs.queue(MsgResult::No);
        test::clicEnBoton(*v.w.ReportWeb, filaDe(*v.w.ReportWeb, QStringLiteral("Consumos")), col_nube::Elim);
        QCOMPARE(dialogs.lastText(), kConfirmarBorradoNube);
        // All 10 rows are still there after the No.
        QCOMPARE(nube.filas(15, id), 10);
        // Another company's report is that company's to delete.
        dialogs.queue(MsgResult::Yes);
        test::clicEnBoton(*v.w.ReportWeb, filaDe(*v.w.ReportWeb, QStringLiteral("Stock")), col_nube::Elim);
        QVERIFY2(dialogs.lastText().contains(QStringLiteral("otra empresa")), qPrintable(dialogs.lastText()));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Error en reportweb_ItemButtonClick"));
        // The question was answered with Yes, yet both rows of Stock, the report and its one
        // option, remain.
        QCOMPARE(nube.filas(16, 40), 2);
        dialogs.queue(MsgResult::Yes);
        test::clicEnBoton(*v.w.ReportWeb, filaDe(*v.w.ReportWeb, QStringLiteral("Consumos")), col_nube::Elim);
        QCOMPARE(nube.filas(15, id), 0);
        // Deleting the parent in the cloud takes its sub-report as well.
        QCOMPARE(nube.filas(15, detalle), 0);
        QCOMPARE(arbol(*v.w.ReportWeb), (QStringList{QStringLiteral("Stock"), QStringLiteral("  Lotes")}));
        // After a deletion the buttons are hidden again, so a further one needs F5 once more.
        QVERIFY(!v.w.ReportWeb->column(col_nube::Elim)->isVisible());
        QCOMPARE(reportesLocales(), antes + 2);  // the local reports stay

        QTest::mouseClick(v.w.PushButton1, Qt::LeftButton);
        QVERIFY(!v.w.FrReportes->isVisible());
    }

    // A client the service does not know lists nothing and uploads nothing.
    void aRefusedClientIsTold_data() { porCamino(); }
    void aRefusedClientIsTold()
    {
        SALTAR_SIN_NUBE();
        test::ScriptedDialogs dialogs;
        NubeConReportes nube;
        // The key holds quotes and must be refused like any other wrong key, whichever way the
        // service is reached.
        core::globales().empresa.Pass_Cliente = QStringLiteral("' or '1'='1");
        const qint64 id = guardar(QStringLiteral("Consumos"));
        Ventana v;
        QTest::mouseClick(v.w.CmdEnviar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), exchange::kClienteInvalido);
        QCOMPARE(v.w.ReportWeb->rowCount(), 0);
        // With no report chosen there is nothing to upload.
        const int pedidos = int(nube.nube.cuerpos().size());
        QTest::mouseClick(v.w.CmdSubir, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Elija el reporte que desea subir al servidor"));
        QCOMPARE(int(nube.nube.cuerpos().size()), pedidos);
        v.subir(QStringLiteral("Consumos"));
        QCOMPARE(dialogs.lastText(), exchange::kClienteInvalido);
        QCOMPARE(nube.filas(15, id), 0);
        // The wait window must be gone before the message appears, or it would stand in front of
        // it.
        QVERIFY(!dialogs.shown.last().underWaitWindow);
    }

    // A store that refuses, or a reply cut short, is told plainly: the download writes
    // nothing here and the upload leaves the cloud's copy as it was.
    void aRefusalOrACutReplyChangesNothing_data()
    {
        QTest::addColumn<ModoNube>("modo");
        QTest::addColumn<QString>("rechazo");  // a statement that makes the store refuse
        QTest::addColumn<QString>("corte");    // or the request whose reply is cut short
        // Both directions use this column of the options table, so without it the store refuses
        // the download as well as the upload.
        const QString columna = QStringLiteral("ALTER TABLE detalle_reporte DROP COLUMN subsqldb");
        QTest::newRow("ODBC, refused") << ModoNube::Odbc << columna << QString();
        QTest::newRow("web, refused") << ModoNube::Web << columna << QString();
        // The text picks the request whose reply is cut. Cutting replies applies to the web
        // service, so there is no such row for ODBC.
        QTest::newRow("web, cut") << ModoNube::Web << QString() << QStringLiteral("from detalle_reporte where");
    }
    void aRefusalOrACutReplyChangesNothing()
    {
        SALTAR_SIN_NUBE();
        QFETCH(QString, rechazo);
        QFETCH(QString, corte);
        test::ScriptedDialogs dialogs;
        NubeConReportes nube;
        const qint64 id = guardar(QStringLiteral("Consumos"));
        Ventana v;
        // The report is uploaded and the list filled while the store still works; the later
        // failures then have a copy in the cloud that they could damage.
        v.subir(QStringLiteral("Consumos"));
        QTest::mouseClick(v.w.CmdEnviar, Qt::LeftButton);
        v.tildar(QStringLiteral("Stock"));
        // Two reports are ticked, and the message must say that none was downloaded, not just the
        // one that failed.
        v.tildar(QStringLiteral("Consumos"));
        if (!rechazo.isEmpty())
            nube.nube.conexion().execute(rechazo);
        nube.nube.cortarRespuestas(corte);

        const QStringList arbolAntes = arbol(*v.w.Report);
        const int antes = reportesLocales();
        QTest::mouseClick(v.w.CmdDescargar, Qt::LeftButton);
        const QString mensaje = dialogs.lastText();
        QVERIFY2(mensaje.contains(QStringLiteral("No se descargó ningún reporte.")), qPrintable(mensaje));
        QVERIFY(mensaje.endsWith(QStringLiteral(" en procedimiento CmdDescargar_Click de Formulario FrmCreacion")));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Error en CmdDescargar_Click "));
        QVERIFY(!dialogs.shown.last().underWaitWindow);
        QCOMPARE(reportesLocales(), antes);
        QCOMPARE(arbol(*v.w.Report), arbolAntes);

        // Counted after the store was broken, so it is compared with itself under the same
        // conditions; the number may not change through the failed upload.
        const int enNube = nube.filas(15, id);
        v.elegir(QStringLiteral("Consumos"));
        QTest::mouseClick(v.w.CmdSubir, Qt::LeftButton);
        const QString subida = dialogs.lastText();
        QVERIFY2(subida.endsWith(QStringLiteral(" en procedimiento CmdSubir_Click de Formulario FrmCreacion")),
                 qPrintable(subida));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Error en CmdSubir_Click "));
        QCOMPARE(nube.filas(15, id), enNube);
    }

private:
    // Lives as long as the test object, and the folder is removed with it. The program data and
    // the exchanged files are both kept here.
    QTemporaryDir datos_;
};

// Provides the QApplication that the widgets need, as well as running the tests.
QTEST_MAIN(TestFrmCreacion)
#include "tst_frmcreacion.moc"
