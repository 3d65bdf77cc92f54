/*
 * Tests user types and the ribbon entries withheld from each, at two levels. The logic tests call
 * the shell functions on a TestDatabase of their own, once per engine row; the window tests drive
 * frmTipoUsuario with simulated clicks and keys over the global connection that init() sets up and
 * cleanup() closes. Small helpers turn tables, grids, ribbons and enabled controls into strings,
 * lists and sets, so a test compares a whole state at once. Message boxes go through
 * ScriptedDialogs, so the answer to a question has to be queued before the click that raises it.
 */
#include <memory>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "core/Acceso.h"
#include "core/Globales.h"
#include "platform/ui/Cinta.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "shell/MdiPrincipal.h"
#include "shell/ModeloCinta.h"
#include "shell/TiposUsuario.h"
#include "shell/frmTipoUsuario.h"
#include "support/ProgramaDePrueba.h"
#include "support/Errores.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;
using shell::EntradaPerfil;

namespace {

// The tab's caption as pestanasMenu gives it, with no access-key mark. Captions taken from
// construirCinta keep the mark, so comparisons with the ribbon need the other constant.
const QString kHerramientas = QStringLiteral("Herramientas");
const QString kHerramientasEnLaCinta = QStringLiteral("He&rramientas");  // with its access key

// Rows of DetallePerfil as "type:entry:sub", in a set.
QSet<QString> filasPerfil(db::Conexion& c)
{
    // The whole table is read, with no filter by type, so that a save which touches another type's
    // rows shows up too. Being a set, the result says nothing of row order.
    const db::Recordset rs
        = c.query(QStringLiteral("SELECT Id_Tipo_Usuario, id_Detalle_menu, id_sub FROM DetallePerfil"));
    QSet<QString> filas;
    for (int i = 0; i < rs.RecordCount(); ++i)
        filas.insert(
            QStringLiteral("%1:%2:%3").arg(rs.at(i, 0).toInt()).arg(rs.at(i, 1).toInt()).arg(rs.at(i, 2).toInt()));
    return filas;
}

// Builds the expected key for one entry in the same format as filasPerfil; the two must change
// together or the set comparisons stop matching.
QString fila(int tipo, const EntradaPerfil& e)
{
    return QStringLiteral("%1:%2:%3").arg(tipo).arg(e.clave).arg(e.sub);
}

// Gives the id of the tab with exactly this caption, or -1 when there is none.
int idPestana(db::Conexion& c, const QString& caption)
{
    for (const shell::PestanaMenu& p : shell::pestanasMenu(c))
        if (p.descripcion == caption)
            return p.id;
    return -1;
}

// Finds an entry by its name within one tab's catalogue, so the tests need not fix its clave and
// sub. A name that is not found gives a default-constructed entry, not a failure at this point.
EntradaPerfil entrada(db::Conexion& c, const QString& nombre, const QString& pestana = kHerramientas)
{
    for (const EntradaPerfil& e : shell::entradasPestana(c, idPestana(c, pestana)))
        if (e.nombre == nombre)
            return e;
    return {};
}

// Reads the name with plain SQL, so the check does not pass through the shell functions being
// tested.
QString nombreTipo(db::Conexion& c, int id)
{
    return c.scalar(QStringLiteral("SELECT nombre_tipo FROM Tipo_de_Usuario WHERE id_tipo_usuario = ?"), { id })
        .toString();
}

// Every button of the ribbon as "tab/caption", and each list item as "tab/caption/item".
QSet<QString> botones(const ui::ContenidoCinta& cinta)
{
    // Captions are joined as they stand, access-key marks included, and lists are followed one
    // level down, as in "He&rramientas/Mantenimiento de Tablas/Corrales". Groups leave no trace in
    // the path.
    QSet<QString> todos;
    for (const ui::PestanaCinta& p : cinta.pestanas)
        for (const ui::GrupoCinta& g : p.grupos)
            for (const ui::BotonCinta& b : g.botones) {
                todos.insert(p.caption + QLatin1Char('/') + b.caption);
                for (const ui::BotonCinta& s : b.lista)
                    todos.insert(p.caption + QLatin1Char('/') + b.caption + QLatin1Char('/') + s.caption);
            }
    return todos;
}

// Texts of one item across the rows, in row order. The item number depends on the grid: the name
// is item 2 in lstDetalle and 3 in lisMenu, whose item 2 is the tab; lstInicial has the caption in
// 0; ListCli has the id in 0 and the name in 1.
QStringList textos(const ui::ReportGrid* lista, int item)
{
    QStringList l;
    for (int i = 0; i < lista->rowCount(); ++i)
        l << lista->row(i)->record()->item(item)->text();
    return l;
}

// The point is the centre of the last column's cell, not of the whole row, and is in viewport
// coordinates. That is why the click helpers send their events to the viewport and not to the
// view.
QPoint centroFila(const ui::ReportGrid* lista, int fila)
{
    QTreeView* v = lista->vistaFilas();
    return v->visualRect(v->model()->index(fila, v->model()->columnCount() - 1)).center();
}

// The modifier keys let a test extend a selection, with Ctrl for example; without them a click
// selects afresh.
void clic(const ui::ReportGrid* lista, int fila, Qt::KeyboardModifiers teclas = {})
{
    QTest::mouseClick(lista->vistaFilas()->viewport(), Qt::LeftButton, teclas, centroFila(lista, fila));
}

void dobleClic(const ui::ReportGrid* lista, int fila)
{
    QTest::mouseDClick(lista->vistaFilas()->viewport(), Qt::LeftButton, {}, centroFila(lista, fila));
}

// Clicks the row whose item shows the text; false when no row does.
// The window loaded and shown, as its command opens it.
void abrir(shell::frmTipoUsuario& w)
{
    // Form_Load is called by hand, before the window is shown. The wait for exposure comes before
    // any simulated mouse event, which needs the rows laid out. If it times out, QVERIFY returns
    // from this helper only: the failure is recorded but the calling test runs on.
    w.Form_Load();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

// The text must match exactly and the first match is the one clicked. The result tells whether
// there was a row to click, not whether the click had any effect, so callers wrap it in QVERIFY.
bool elegir(const ui::ReportGrid* lista, int item, const QString& texto, Qt::KeyboardModifiers teclas = {})
{
    const int i = int(textos(lista, item).indexOf(texto));
    if (i < 0)
        return false;
    clic(lista, i, teclas);
    return true;
}

// What the A.B.M controls show: Agregar, Modificar, Grabar, Cancelar, frames, id box.
QString estado(const shell::frmTipoUsuario& w)
{
    // One digit per control, 1 for enabled. "100101" is the window at rest: Agregar and the id box
    // are open. "001110" is an edit in progress: Grabar, Cancelar and FrMenu are open and the id
    // box is locked.
    QString s;
    // The casts give the list a single element type; the loop could not deduce one from a mix of
    // pointer types.
    for (const QWidget* c : { static_cast<const QWidget*>(w.CmdAp), static_cast<const QWidget*>(w.CmdMp),
             static_cast<const QWidget*>(w.cmdGP), static_cast<const QWidget*>(w.CmdCp),
             static_cast<const QWidget*>(w.FrMenu), static_cast<const QWidget*>(w.txtTipo) })
        s += c->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// Return in the id box starts the search. A disabled box receives no keys, so this has to be
// called while no edit is open.
void buscar(shell::frmTipoUsuario& w, const QString& id)
{
    w.txtTipo->setText(id);
    QTest::keyClick(w.txtTipo, Qt::Key_Return);
}

} // namespace

// A slot named X_data supplies the rows for X. QtTest runs init() and cleanup() around every row,
// so what one row changes in the database is not seen by the next.
class TestTiposUsuario : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Each run gets a new directory, which must exist before the program's data is opened in
        // it.
        datos_ = std::make_unique<QTemporaryDir>();
        test::abrirProgramaDePrueba(datos_->path());
        // The logged-in user is of type 1, Administrador in the test data.
        core::globales().login.Tipo_Usuario = 1;
    }
    void cleanup()
    {
        // The connection is closed first because QTemporaryDir deletes its folder when destroyed,
        // and on some platforms a file still open in it cannot be removed.
        core::globales().conexion.close();
        datos_.reset();
    }

    // The logic, on both engines.

    void aNewTypeTakesTheHighestIdPlusOne_data() { test::addEngineRows(); }
    void aNewTypeTakesTheHighestIdPlusOne()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        // The highest id is not the last one added.
        c.execute(QStringLiteral(
            "INSERT INTO Tipo_de_Usuario (id_tipo_usuario, nombre_tipo) VALUES (7, 'Capataz'), (3, 'Chofer')"));
        const EntradaPerfil notas = entrada(c, QStringLiteral("Notas"));
        shell::modificarTipo(c, 2, QStringLiteral("Operario"), { notas });

        // The ids are now 1, 2, 7 and 3, so the next is 7 + 1 = 8. Counting on from the last one
        // inserted would give 4, and counting the rows would give 5.
        QCOMPARE(shell::proximoTipo(c), 8);
        QCOMPARE(shell::agregarTipo(c, QStringLiteral("Veterinario"), { notas }), 8);
        QCOMPARE(nombreTipo(c, 8), QStringLiteral("Veterinario"));
        // Type 2 has the same entry withheld and must keep its row next to the new one.
        QCOMPARE(filasPerfil(c), QSet<QString>({ fila(2, notas), fila(8, notas) }));

        // With no types left there is no highest id and numbering starts at 0, not 1. The empty
        // entry list is accepted as well.
        c.execute(QStringLiteral("DELETE FROM Tipo_de_Usuario"));
        QCOMPARE(shell::agregarTipo(c, QStringLiteral("Primero"), {}), 0);
        QCOMPARE(nombreTipo(c, 0), QStringLiteral("Primero"));
    }

    void savingReplacesTheTypesRestrictions_data() { test::addEngineRows(); }
    void savingReplacesTheTypesRestrictions()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const EntradaPerfil notas = entrada(c, QStringLiteral("Notas"));
        const EntradaPerfil corrales = entrada(c, QStringLiteral("Corrales"));
        const EntradaPerfil usuarios = entrada(c, QStringLiteral("Usuarios"));
        // Types 1 and 2 share an entry on purpose: a delete by entry instead of by type would take
        // type 1's row along with type 2's.
        shell::modificarTipo(c, 1, QStringLiteral("Administrador"), { usuarios });
        shell::modificarTipo(c, 2, QStringLiteral("Operario"), { notas, usuarios });

        // The new list overlaps the old one: usuarios stays, notas goes and corrales comes in, so
        // the save must neither add to the old rows nor trip over the repeated one.
        shell::modificarTipo(c, 2, QStringLiteral("Operarios"), { usuarios, corrales });
        QCOMPARE(nombreTipo(c, 2), QStringLiteral("Operarios"));
        QCOMPARE(filasPerfil(c), QSet<QString>({ fila(1, usuarios), fila(2, usuarios), fila(2, corrales) }));
        // Read back with the tab's caption; a sub-entry with its own name and icon.
        const QVector<EntradaPerfil> leidas = shell::restriccionesTipo(c, 2);
        // The entries were saved as Usuarios, Corrales and come back with Corrales first, so
        // callers cannot count on the order of saving.
        QCOMPARE(leidas.size(), 2);
        QCOMPARE(leidas[0].nombre, QStringLiteral("Corrales"));
        QCOMPARE(leidas[0].icono, corrales.icono);
        QCOMPARE(leidas[1].nombre, QStringLiteral("Usuarios"));
        for (const EntradaPerfil& e : leidas)
            QCOMPARE(e.pestana, kHerramientas);

        // An empty list is a valid save that frees the type of everything; type 1's row must
        // survive it.
        shell::modificarTipo(c, 2, QStringLiteral("Operarios"), {});
        QCOMPARE(filasPerfil(c), QSet<QString>({ fila(1, usuarios) }));
        QVERIFY(shell::restriccionesTipo(c, 2).isEmpty());
    }

    void aFailedSaveLeavesEverythingAsItWas_data() { test::addEngineRows(); }
    void aFailedSaveLeavesEverythingAsItWas()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const EntradaPerfil notas = entrada(c, QStringLiteral("Notas"));
        const EntradaPerfil corrales = entrada(c, QStringLiteral("Corrales"));
        shell::modificarTipo(c, 2, QStringLiteral("Operario"), { notas });
        // The second row of a list refuses to go in, after the old rows were deleted.
        c.execute(QStringLiteral("CREATE UNIQUE INDEX ux_prueba ON DetallePerfil (Id_Tipo_Usuario)"));

        // The index allows one row per type, so corrales goes in and notas fails. By then the old
        // row is gone, and only undoing the whole save can bring back both the row and the name
        // "Operario".
        QVERIFY(test::errorNumber([&] {
            shell::modificarTipo(c, 2, QStringLiteral("Otro"), { corrales, notas });
        }) != 0);
        QCOMPARE(nombreTipo(c, 2), QStringLiteral("Operario"));
        QCOMPARE(filasPerfil(c), QSet<QString>({ fila(2, notas) }));

        // The same failure on a new type: its row in Tipo_de_Usuario must go too, which leaves the
        // two types of the test data.
        QVERIFY(test::errorNumber([&] { shell::agregarTipo(c, QStringLiteral("Nuevo"), { corrales, notas }); }) != 0);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Tipo_de_Usuario")).toInt(), 2);
        QCOMPARE(filasPerfil(c), QSet<QString>({ fila(2, notas) }));
        // The failed saves must also end their transactions. One left open would keep later work
        // on this connection uncommitted.
        QCOMPARE(c.transactionLevel(), 0);
    }

    void aTabsCatalogueHasItsEntriesThenItsSubEntries_data() { test::addEngineRows(); }
    void aTabsCatalogueHasItsEntriesThenItsSubEntries()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        // The entry that opens a list lends its clave to its sub-entries, which differ from one
        // another in sub.
        const int clave
            = c.scalar(QStringLiteral("SELECT clave FROM detalle_menue WHERE nombre = 'Mantenimiento de Tablas'"))
                  .toInt();
        const QVector<EntradaPerfil> catalogo = shell::entradasPestana(c, idPestana(c, kHerramientas));
        QStringList nombres;
        int primeraSub = -1;
        for (int i = 0; i < catalogo.size(); ++i) {
            nombres << catalogo[i].nombre;
            if (catalogo[i].sub != 0 && primeraSub < 0)
                primeraSub = i;
            // Checks both directions at once: sub is nonzero exactly when clave belongs to the
            // entry that opens the list. Notas has sub 0 and a clave of its own; Corrales has the
            // list's clave and a nonzero sub.
            QCOMPARE(catalogo[i].sub != 0, catalogo[i].clave == clave);
        }
        // The entry that opens a list is not offered itself: its sub-entries are.
        QVERIFY(!nombres.contains(QStringLiteral("Mantenimiento de Tablas")));
        // Taking everything from the first sub-entry to the end also proves that no plain entry
        // comes after them.
        QCOMPARE(nombres.mid(primeraSub),
            QStringList({ "Sobrantes", "Turnos", "Escenarios", "Categorias de Hacienda", "Actividades", "Corrales",
                "Mixers" }));
        QVERIFY(nombres.indexOf(QStringLiteral("Notas")) < primeraSub);
        // The icon number is the stored id_ico plus one; a stored 44 is shown as icon 45.
        QCOMPARE(entrada(c, QStringLiteral("Notas")).icono,
            c.scalar(QStringLiteral("SELECT id_ico FROM detalle_menue WHERE nombre = 'Notas'")).toInt() + 1);
    }

    // The tabs show their captions as the ribbon does, without the access-key marks,
    // and the "-" that split a tab's groups are nothing to restrict.
    void theListsShowCaptionsAndEntriesOnly_data() { test::addEngineRows(); }
    void theListsShowCaptionsAndEntriesOnly()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        // In this caption "&&" stands for one literal ampersand and the single "&" marks the
        // access key, so "Carga && &Descarga" must read "Carga & Descarga". Simply removing every
        // "&" would lose the visible one.
        c.execute(QStringLiteral(
            "INSERT INTO menue (id_menu, Descripción_Menue, clave) VALUES (9, 'Carga && &Descarga', 'cd')"));
        QStringList pestanas;
        for (const shell::PestanaMenu& p : shell::pestanasMenu(c))
            pestanas << p.descripcion;
        QCOMPARE(pestanas.first(), QStringLiteral("Alimentos y Dietas"));
        QVERIFY(pestanas.contains(kHerramientas));
        QCOMPARE(pestanas.last(), QStringLiteral("Carga & Descarga"));

        QStringList alimentos;
        for (const EntradaPerfil& e : shell::entradasPestana(c, idPestana(c, QStringLiteral("Alimentos y Dietas"))))
            alimentos << e.nombre;
        QCOMPARE(alimentos, QStringList({ "Alimentos", "Concentrados", "Historial de Precios", "Dietas" }));

        const EntradaPerfil notas = entrada(c, QStringLiteral("Notas"));
        shell::modificarTipo(c, 2, QStringLiteral("Operario"), { notas });
        // Restrictions read back carry the caption without its mark too, the same text that the
        // tab list shows.
        QCOMPARE(shell::restriccionesTipo(c, 2).first().pestana, kHerramientas);
    }

    void aTypeWithoutANameIsRefused_data() { test::addEngineRows(); }
    void aTypeWithoutANameIsRefused()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        const EntradaPerfil notas = entrada(c, QStringLiteral("Notas"));
        // Spaces alone count as no name, just like a null string, and both raise error 5.
        QCOMPARE(test::errorNumber([&] { shell::agregarTipo(c, QStringLiteral("  "), { notas }); }), 5);
        QCOMPARE(test::errorNumber([&] { shell::modificarTipo(c, 2, QString(), { notas }); }), 5);
        // Neither refused call leaves a trace: still two types, the old name, and no row for the
        // entry that was passed along.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Tipo_de_Usuario")).toInt(), 2);
        QCOMPARE(nombreTipo(c, 2), QStringLiteral("Operario"));
        QVERIFY(filasPerfil(c).isEmpty());
    }

    // The window, through its buttons and lists.

    void savingWithoutANameAsksForOne()
    {
        // Records each dialog in shown and answers from queue(). It is declared before the window,
        // so it is destroyed after it.
        test::ScriptedDialogs dialogs;
        shell::frmTipoUsuario w;
        abrir(w);
        QTest::mouseClick(w.CmdAp, Qt::LeftButton);
        QTest::keyClicks(w.txtDescripcion, QStringLiteral("   "));
        QTest::mouseClick(w.cmdGP, Qt::LeftButton);  // no question is asked
        QCOMPARE(dialogs.lastText(), QStringLiteral("Debe ingresar la Descripción del Tipo de Usuario"));
        QCOMPARE(dialogs.shown.last().icon, MsgIcon::Warning);
        // The edit stays open, so a name can be typed and the save tried again.
        QVERIFY(w.cmdGP->isEnabled());
        QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM Tipo_de_Usuario")).toInt(), 2);
    }

    void restrictingAndFreeingThroughTheLists()
    {
        test::ScriptedDialogs dialogs;
        shell::frmTipoUsuario w;
        abrir(w);
        buscar(w, QStringLiteral("2"));
        QCOMPARE(w.txtDescripcion->text(), QStringLiteral("Operario"));
        QVERIFY(w.lisMenu->rowCount() == 0);
        QTest::mouseClick(w.CmdMp, Qt::LeftButton);
        QCOMPARE(estado(w), QStringLiteral("001110"));

        // Clicking a tab fills lstDetalle with that tab's entries, so the tab has to be chosen
        // before any entry.
        QVERIFY(elegir(w.lstInicial, 0, kHerramientas));
        QVERIFY(textos(w.lstDetalle, 2).contains(QStringLiteral("Corrales")));
        QVERIFY(elegir(w.lstDetalle, 2, QStringLiteral("Notas")));
        // Ctrl adds to the selection; a plain click would drop Notas, and the button would then
        // add Corrales alone.
        QVERIFY(elegir(w.lstDetalle, 2, QStringLiteral("Corrales"), Qt::ControlModifier));
        QTest::mouseClick(w.Agregaruno, Qt::LeftButton);
        QCOMPARE(textos(w.lisMenu, 3), QStringList({ "Notas", "Corrales" }));
        QCOMPARE(textos(w.lisMenu, 2), QStringList({ kHerramientas, kHerramientas }));
        // Corrales is a sub-entry, so item 1 of its row must not be 0.
        QVERIFY(w.lisMenu->row(1)->record()->item(1)->value().toInt() != 0);
        QVERIFY(dialogs.shown.isEmpty());

        // The same entry again: said, and not added.
        QVERIFY(elegir(w.lstDetalle, 2, QStringLiteral("Corrales")));
        QTest::mouseClick(w.Agregaruno, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral(" Corrales, ya esta agregada"));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("INFORMACION"));
        // A whole tab with one entry already restricted: nothing at all.
        QTest::mouseClick(w.AgregarTodos, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(),
            QStringLiteral("Al menos un Detalle ya esta agregada, debera agregar los menu uno a uno"));
        QCOMPARE(w.lisMenu->rowCount(), 2);

        QVERIFY(elegir(w.lisMenu, 3, QStringLiteral("Notas")));
        QTest::mouseClick(w.QuitarUno, Qt::LeftButton);
        QCOMPARE(textos(w.lisMenu, 3), QStringList({ "Corrales" }));
        // A double click adds the entry without the button, after those already in the list.
        dobleClic(w.lstDetalle, int(textos(w.lstDetalle, 2).indexOf(QStringLiteral("Usuarios"))));
        QCOMPARE(textos(w.lisMenu, 3), QStringList({ "Corrales", "Usuarios" }));

        // Remembers where the next dialog will land in shown, so the question is read by its
        // position and not as the last dialog, whatever may follow it.
        const int antes = int(dialogs.shown.size());
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdGP, Qt::LeftButton);
        QCOMPARE(dialogs.shown.at(antes).text, QStringLiteral("Esta seguro de Modificar el Tipo de Usuario: Operario"));
        QCOMPARE(dialogs.shown.at(antes).title, QStringLiteral("Modificar Tipo de Usuario"));
        QCOMPARE(estado(w), QStringLiteral("100101"));

        // The type's ribbon withholds exactly those two.
        db::Conexion& c = core::conexion();
        // Type 1 has no restrictions in this test, so its ribbon serves as the full one.
        const QSet<QString> todos = botones(shell::construirCinta(c, 1));
        const QSet<QString> suyos = botones(shell::construirCinta(c, 2));
        // The set difference below would not show a button that only type 2 has; this check rules
        // that out.
        QVERIFY(todos.contains(suyos));
        // Only the Corrales item leaves its list. The button "Mantenimiento de Tablas" that opens
        // the list stays, or it would be in the difference too.
        QCOMPARE(todos - suyos,
            QSet<QString>({ kHerramientasEnLaCinta + QStringLiteral("/Mantenimiento de Tablas/Corrales"),
                kHerramientasEnLaCinta + QStringLiteral("/Usuarios") }));

        // Freeing them all and saving gives the type the whole ribbon back.
        buscar(w, QStringLiteral("2"));
        // The search reloads the list from the database, which shows that the save stored both the
        // entry and the sub-entry.
        QCOMPARE(textos(w.lisMenu, 3), QStringList({ "Corrales", "Usuarios" }));
        QTest::mouseClick(w.CmdMp, Qt::LeftButton);
        QTest::mouseClick(w.QuitarTodos, Qt::LeftButton);
        QCOMPARE(w.lisMenu->rowCount(), 0);
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdGP, Qt::LeftButton);
        QCOMPARE(botones(shell::construirCinta(c, 2)), todos);
    }

    void addingAType_data()
    {
        QTest::addColumn<bool>("vacia");
        QTest::addColumn<QString>("id");
        // The estado() string expected right after Agregar is clicked.
        QTest::addColumn<QString>("estadoAgregando");
        // The test data has types 1 and 2, so the new one is 3.
        QTest::newRow("after the highest id") << false << QStringLiteral("3") << QStringLiteral("001110");
        // The first type: only the save is offered, no restrictions.
        QTest::newRow("first type") << true << QStringLiteral("0") << QStringLiteral("101100");
    }
    void addingAType()
    {
        QFETCH(bool, vacia);
        QFETCH(QString, id);
        QFETCH(QString, estadoAgregando);
        test::ScriptedDialogs dialogs;
        db::Conexion& c = core::conexion();
        const EntradaPerfil notas = entrada(c, QStringLiteral("Notas"));
        // Gives another type a row, so that there is something a wrong save could damage.
        shell::modificarTipo(c, 1, QStringLiteral("Administrador"), { notas });
        if (vacia)
            c.execute(QStringLiteral("DELETE FROM Tipo_de_Usuario"));
        // Taken after the optional DELETE, so the later difference holds only what the window's
        // save did.
        const QSet<QString> antes = filasPerfil(c);

        shell::frmTipoUsuario w;
        abrir(w);
        QCOMPARE(estado(w), QStringLiteral("100101"));
        QTest::mouseClick(w.CmdAp, Qt::LeftButton);
        QCOMPARE(w.txtTipo->text(), id);
        QCOMPARE(estado(w), estadoAgregando);
        QTest::keyClicks(w.txtDescripcion, QStringLiteral("Capataz"));
        QStringList stock;
        // For the first type FrMenu is disabled and there is nothing to choose. stock stays empty,
        // and the count below then expects no new rows.
        if (!vacia) {
            QVERIFY(elegir(w.lstInicial, 0, QStringLiteral("Stock")));
            stock = textos(w.lstDetalle, 2);
            QTest::mouseClick(w.AgregarTodos, Qt::LeftButton);
            // A whole tab is added at once, with its entries in the order in which lstDetalle
            // shows them.
            QCOMPARE(textos(w.lisMenu, 3), stock);
        }
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdGP, Qt::LeftButton);
        // The question is still the last dialog after the save, so a successful save adds no
        // message of its own.
        QCOMPARE(dialogs.lastText(), QStringLiteral("Esta seguro de agregar el Nuevo Tipo de Usuario"));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Nuevo Tipo de Usuario"));
        QCOMPARE(estado(w), QStringLiteral("100101"));
        QCOMPARE(nombreTipo(c, id.toInt()), QStringLiteral("Capataz"));
        // Its own rows are added; nobody else's are touched.
        const QSet<QString> despues = filasPerfil(c);
        // The counts alone would not notice an old row being removed, so the old set must be
        // contained in the new one.
        QVERIFY(despues.contains(antes));
        QCOMPARE(int((despues - antes).size()), int(stock.size()));
        // The colon belongs to the check: with id 3 a row must begin "3:", which a row of type 30
        // does not.
        for (const QString& f : despues - antes)
            QVERIFY(f.startsWith(id + QLatin1Char(':')));
    }

    // The entries of a tab cannot be read: the window tells it in its standard form.
    void aTabWhoseEntriesCannotBeReadSaysSo()
    {
        test::ScriptedDialogs dialogs;
        shell::frmTipoUsuario w;
        abrir(w);
        QTest::mouseClick(w.CmdAp, Qt::LeftButton);
        // The table goes only after the window has loaded, so loading succeeds and the failure
        // comes from the click on a tab.
        core::conexion().execute(QStringLiteral("DROP TABLE detalle_menue"));
        QVERIFY(elegir(w.lstInicial, 0, kHerramientas));
        QVERIFY(!dialogs.shown.isEmpty());
        QCOMPARE(dialogs.shown.last().icon, MsgIcon::Critical);
        // The three text checks fix the beginning, the missing table and the ending with the
        // procedure and form names, and leave the error number and the rest of the message open.
        QVERIFY2(dialogs.lastText().startsWith(QStringLiteral("Error ")), qPrintable(dialogs.lastText()));
        QVERIFY(dialogs.lastText().contains(QStringLiteral("(No existe la tabla detalle_menue")));
        QVERIFY(dialogs.lastText().endsWith(QStringLiteral(") en procedimiento lstInicial_Click de Formulario frmTipoUsuario")));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral(" error Perfiles de Usuarios "));
    }

    void aFailedSaveKeepsTheOldRestrictionsAndTheEdit()
    {
        test::ScriptedDialogs dialogs;
        db::Conexion& c = core::conexion();
        const EntradaPerfil notas = entrada(c, QStringLiteral("Notas"));
        shell::modificarTipo(c, 2, QStringLiteral("Operario"), { notas });
        // Type 2 has one row, so the index can be created. Saving Notas and Corrales together
        // needs two rows for the type and must fail.
        c.execute(QStringLiteral("CREATE UNIQUE INDEX ux_prueba ON DetallePerfil (Id_Tipo_Usuario)"));

        shell::frmTipoUsuario w;
        abrir(w);
        buscar(w, QStringLiteral("2"));
        QTest::mouseClick(w.CmdMp, Qt::LeftButton);
        w.txtDescripcion->setText(QStringLiteral("Otro nombre"));
        QVERIFY(elegir(w.lstInicial, 0, kHerramientas));
        QVERIFY(elegir(w.lstDetalle, 2, QStringLiteral("Corrales")));
        QTest::mouseClick(w.Agregaruno, Qt::LeftButton);
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdGP, Qt::LeftButton);

        QCOMPARE(dialogs.shown.last().icon, MsgIcon::Critical);
        QCOMPARE(dialogs.lastTitle(), QStringLiteral(" error Perfiles de Usuarios "));
        QVERIFY(dialogs.lastText().startsWith(QStringLiteral("Error ")));
        // The database keeps the old name and the old row although both were changed in the
        // window.
        QCOMPARE(nombreTipo(c, 2), QStringLiteral("Operario"));
        QCOMPARE(filasPerfil(c), QSet<QString>({ fila(2, notas) }));
        // The window, on the other hand, keeps the edit: Grabar stays enabled and both entries
        // stay listed, so nothing has to be entered again.
        QVERIFY(w.cmdGP->isEnabled());
        QCOMPARE(textos(w.lisMenu, 3), QStringList({ "Notas", "Corrales" }));
    }

    // The id box edited after a type was shown does not move the save to another type.
    void theSaveWritesTheTypeShown()
    {
        test::ScriptedDialogs dialogs;
        shell::frmTipoUsuario w;
        abrir(w);
        buscar(w, QStringLiteral("2"));
        // Only the text changes: with no Return there is no search, so type 2 is still the one
        // shown.
        w.txtTipo->setText(QStringLiteral("1"));
        QTest::mouseClick(w.CmdMp, Qt::LeftButton);
        // Modificar puts the id of the type shown back in the box and then locks it, so the two
        // cannot drift apart during the edit.
        QCOMPARE(w.txtTipo->text(), QStringLiteral("2"));
        QVERIFY(!w.txtTipo->isEnabled());
        QVERIFY(elegir(w.lstInicial, 0, kHerramientas));
        QVERIFY(elegir(w.lstDetalle, 2, QStringLiteral("Notas")));
        QTest::mouseClick(w.Agregaruno, Qt::LeftButton);
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.cmdGP, Qt::LeftButton);
        db::Conexion& c = core::conexion();
        QCOMPARE(filasPerfil(c), QSet<QString>({ fila(2, entrada(c, QStringLiteral("Notas"))) }));
        // Had the save followed the edited box, type 1 would now be called "Operario".
        QCOMPARE(nombreTipo(c, 1), QStringLiteral("Administrador"));
    }

    void searching_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("nombre");
        // An empty box is turned down with its own message, before any lookup clears what the
        // window shows.
        QTest::newRow("empty box") << QString()
                                   << QStringLiteral("Debe ingresar un Numero para poder concretar la busqueda")
                                   << QStringLiteral("Buscar Perfil") << QString();
        QTest::newRow("no such type") << QStringLiteral("77") << QStringLiteral("El Perfil no existe")
                                      << QStringLiteral("Buscar Usuario") << QString();
        // "1.5" must not be cut down to 1: that type exists and would be shown as if it had been
        // asked for.
        QTest::newRow("not a number") << QStringLiteral("1.5") << QStringLiteral("El Perfil no existe")
                                      << QStringLiteral("Buscar Usuario") << QString();
        // A successful search raises no dialog, hence the empty message and title.
        QTest::newRow("a type without restrictions")
            << QStringLiteral("1") << QString() << QString() << QStringLiteral("Administrador");
    }
    void searching()
    {
        QFETCH(QString, tecleado);
        QFETCH(QString, mensaje);
        QFETCH(QString, titulo);
        QFETCH(QString, nombre);
        test::ScriptedDialogs dialogs;
        shell::frmTipoUsuario w;
        abrir(w);
        // A marker that tells a description left alone from one that was cleared.
        w.txtDescripcion->setText(QStringLiteral("previo"));
        w.txtTipo->setText(tecleado);
        QTest::mouseClick(w.CmdBuscardoc, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), mensaje);
        QCOMPARE(dialogs.lastTitle(), titulo);
        // There are three outcomes: an empty box leaves "previo" in place, an id that is not found
        // clears the description, and a found type shows its name.
        QCOMPARE(w.txtDescripcion->text(), nombre.isNull() && tecleado.isEmpty() ? QStringLiteral("previo") : nombre);
        // Modificar opens up only once a type has been found.
        QCOMPARE(w.CmdMp->isEnabled(), !nombre.isEmpty());
        QCOMPARE(w.lisMenu->rowCount(), 0);
    }

    void aTabWithOneEntryOffersItAlone()
    {
        test::ScriptedDialogs dialogs;
        core::conexion().execute(
            QStringLiteral("INSERT INTO menue (id_menu, Descripción_Menue, clave) VALUES (9, 'Solo', 'solo')"));
        // The new tab has this one entry, with no sub-entries; its id_ico 44 is expected below as
        // icon 45.
        core::conexion().execute(
            QStringLiteral("INSERT INTO detalle_menue (menue, clave, nombre, descripcion, id_ico, submenu, "
                           "comando) VALUES (9, 900, 'Unica', '', 44, 0, 'uni')"));
        shell::frmTipoUsuario w;
        abrir(w);
        QTest::mouseClick(w.CmdAp, Qt::LeftButton);
        // Until a tab is chosen there is no entry to add, even with the edit open.
        QVERIFY(!w.Agregaruno->isEnabled());
        QVERIFY(elegir(w.lstInicial, 0, QStringLiteral("Solo")));
        QCOMPARE(textos(w.lstDetalle, 2), QStringList({ "Unica" }));
        QCOMPARE(w.lstDetalle->row(0)->record()->item(0)->iconNumber(), 45);
        QVERIFY(w.Agregaruno->isEnabled());
        // With a single entry, adding all would be the same as adding one, so only the single
        // button is offered.
        QVERIFY(!w.AgregarTodos->isEnabled());
    }

    void withoutTabsTheWindowSaysSo()
    {
        test::ScriptedDialogs dialogs;
        core::conexion().execute(QStringLiteral("DELETE FROM menue"));
        shell::frmTipoUsuario w;
        // Loading alone raises the message; the window is not shown here.
        w.Form_Load();
        QCOMPARE(dialogs.lastText(), QStringLiteral("NO EXISTEN TIPOS DE MENUE"));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Forrax Pleniter"));
        QCOMPARE(w.lstInicial->rowCount(), 0);
    }

    void theTypeListSortsAndShowsAType()
    {
        test::ScriptedDialogs dialogs;
        core::conexion().execute(
            QStringLiteral("INSERT INTO Tipo_de_Usuario (id_tipo_usuario, nombre_tipo) VALUES (10, 'Chofer')"));
        shell::frmTipoUsuario w;
        abrir(w);
        QTest::mouseClick(w.CmdVer, Qt::LeftButton);
        QVERIFY(w.frtod->isVisible());
        // The list opens sorted by name, which puts the Chofer just inserted between the two
        // others.
        QCOMPARE(textos(w.ListCli, 1), QStringList({ "Administrador", "Chofer", "Operario" }));
        QHeaderView* cabecera = w.ListCli->vistaFilas()->header();
        // A point 5 pixels into the id column and halfway down the header, in the coordinates of
        // the header's viewport.
        const QPoint id(cabecera->sectionViewportPosition(0) + 5, cabecera->height() / 2);
        QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {}, id);
        // The ids sort as numbers, although textos returns them as text: sorted as text they would
        // be 1, 10, 2. A second click on the same column reverses the order.
        QCOMPARE(textos(w.ListCli, 0), QStringList({ "1", "2", "10" }));
        QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {}, id);
        QCOMPARE(textos(w.ListCli, 0), QStringList({ "10", "2", "1" }));

        // After the reversed sort the first row is type 10, so the double click has to follow the
        // displayed order. It also closes the panel and loads the type as a search would.
        dobleClic(w.ListCli, 0);
        QVERIFY(!w.frtod->isVisible());
        QCOMPARE(w.txtTipo->text(), QStringLiteral("10"));
        QCOMPARE(w.txtDescripcion->text(), QStringLiteral("Chofer"));
        QVERIFY(w.CmdMp->isEnabled());
    }

    void theRibbonEntryOpensTheWindowWithTheTabs()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal principal;
        principal.show();
        // The ribbon identifies the action by the stored id_ico plus one, together with its
        // caption.
        const int id = core::conexion()
                           .scalar(QStringLiteral("SELECT id_ico FROM detalle_menue WHERE comando = 'creper'"))
                           .toInt()
            + 1;
        QAction* entrada = principal.cinta()->accion(id, QStringLiteral("Tipos de Usuario y Permisos"));
        QVERIFY(entrada);
        QStringList pestanas;
        bool modal = false;
        // trigger() below does not return while the modal window is open. The timer is set
        // beforehand so that it fires inside that window's event loop, reads the tabs and closes
        // it; reject() is what lets the test go on.
        QTimer::singleShot(0, [&] {
            if (auto* w = qobject_cast<shell::frmTipoUsuario*>(QApplication::activeModalWidget())) {
                modal = true;
                pestanas = textos(w->lstInicial, 0);
                w->reject();
            }
        });
        entrada->trigger();
        // Stays false if some other modal window, or none, was active when the timer fired.
        QVERIFY(modal);
        QVERIFY(pestanas.contains(kHerramientas));
    }

    void leavingWithAnUnsavedChangeAsks()
    {
        test::ScriptedDialogs dialogs;
        shell::frmTipoUsuario w;
        abrir(w);
        // Opening an edit is enough to count as an unsaved change; nothing needs to be typed.
        QTest::mouseClick(w.CmdAp, Qt::LeftButton);
        dialogs.queue(MsgResult::No);
        QTest::mouseClick(w.CmdSp, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Esta seguro de salir sin guardar los cambios???"));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Salir???"));
        // Answering No keeps the window open.
        QVERIFY(w.isVisible());
        QTest::mouseClick(w.CmdCp, Qt::LeftButton);
        QCOMPARE(estado(w), QStringLiteral("100101"));
        // Cancelar also empties the id box, where Agregar had put the proposed id.
        QCOMPARE(w.txtTipo->text(), QString());
        // With the edit cancelled there is nothing left to lose, so the second exit must close the
        // window without adding a dialog to this count.
        const int mostrados = int(dialogs.shown.size());
        QTest::mouseClick(w.CmdSp, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(int(dialogs.shown.size()), mostrados);
    }

private:
    // Held by pointer so that init() can create a new directory for each run and cleanup() can
    // remove it once the connection is closed.
    std::unique_ptr<QTemporaryDir> datos_;
};

// Creates the QApplication that the widgets need and runs the slots. The .moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestTiposUsuario)
#include "tst_tiposusuario.moc"
