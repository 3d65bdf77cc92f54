/*
 * Drives the feeds window through real clicks and keys and checks what the grid shows, which
 * messages appear and what reaches the database. Before each test, init() opens a fresh program
 * database on the global connection and adds maize and soy to the water already there; cleanup()
 * closes it. A test first creates ScriptedDialogs, which answers and records the messages, and
 * then a Ventana, which shows the window and loads it. Anything the load must find, such as a
 * locale, a history row or a missing table, has to be set between init() and the Ventana.
 */
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "core/Formato.h"
#include "core/Globales.h"
#include "feeds/FrmAlimentos.h"
#include "feeds/GrillaAlimentos.h"
#include "feeds/PanelHistorial.h"
#include "platform/ui/grid/ReportGrid.h"
#include "platform/ui/grid/SelectorColumnas.h"
#include "support/EdicionGrilla.h"
#include "support/Granja.h"
#include "support/InformeEstandar.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"

using namespace forrax;
using namespace forrax::feeds;

namespace {

// Water is already in the database that init() opens, so these ids must not be its id.
constexpr qint64 kMaiz = 2;
constexpr qint64 kSoja = 3;

// Reads through the program's own connection, the one the window uses, so a test sees what the
// window has stored without opening the database a second time.
double numero(const QString& sql, const QVariantList& params = {})
{
    return db::comoNumero(core::conexion().scalar(sql, params));
}

// A prescription of yesterday that recorded maize at 9.5 with dry matter 0.5.
void maizRecetadoAyer()
{
    // The recorded name, price and dry matter all differ from those of the current feed, "Maiz" at
    // 12.5, so a test can tell whether the panel shows the history or the catalogue. Call this
    // before the panel is opened, as the rows are read then.
    db::Conexion& c = core::conexion();
    c.execute(QStringLiteral("INSERT INTO prescripcion (id, fecha) VALUES (7, ?)"), {QDate::currentDate().addDays(-1)});
    c.execute(QStringLiteral("INSERT INTO prescripcion_alimentos (id_prescripcion, id_alim, nombre, tipo, precio, ms) "
                             "VALUES (7, ?, 'Maiz viejo', 'Alimento', 9.5, 0.5)"),
              {kMaiz});
}

// The window shown on a farm of water, maize (with a price and two purchase lots) and soy.
struct Ventana {
    // Held by value, so the window goes away with the Ventana at the end of its scope. The tests
    // declare ScriptedDialogs first, and it therefore outlives the window and also catches
    // messages raised while loading.
    FrmAlimentos w;
    Ventana()
    {
        w.show();
        w.activateWindow();
        // The typed keys go to the widget with the focus, which exists only once the window is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Loading is called by hand after the window is shown. Without it the grid would hold no
        // feeds and the lookups by name would find nothing.
        w.Form_Load();
    }
    // Searches the feeds only, since the purchase lots are children of their records and not part
    // of this list. Returns null for an unknown name, and celda() uses the result unchecked, so it
    // may only be asked for a feed that is listed.
    ui::Registro* registro(const QString& nombre) const
    {
        for (int i = 0; i < w.Report->records().count(); ++i)
            if (w.Report->records().at(i)->item(col_alimentos::Descripcion)->text() == nombre)
                return w.Report->records().at(i);
        return nullptr;
    }
    // Goes through the rows on display, whose indexes shift when a feed is expanded, and matches
    // them by record. Look a row up again after expanding or collapsing and do not keep its index.
    ui::Fila* fila(const QString& nombre) const
    {
        for (int i = 0; i < w.Report->rowCount(); ++i)
            if (w.Report->row(i)->record() == registro(nombre))
                return w.Report->row(i);
        return nullptr;
    }
    // The result does not tell whether the value was accepted: it is also true for the "abc" that
    // the window refuses. Check the cell or the dialogs for that.
    bool escribir(const QString& nombre, int columna, const QString& texto)
    {
        return test::escribirEnCelda(*w.Report, fila(nombre), w.Report->column(columna), texto);
    }
    QString celda(const QString& nombre, int columna) const { return registro(nombre)->item(columna)->text(); }
    void elegir(std::initializer_list<QString> nombres)
    {
        // The rows already selected must go first, or the new choice would be added to the old
        // one.
        w.Report->clearSelection();
        for (const QString& n : nombres)
            fila(n)->setSelected(true);
    }
    // The history panel of the feed `nombre`, opened by its button.
    PanelHistorial* historial(const QString& nombre)
    {
        // The panel lists the feed that is selected when the button is pressed, so the selection
        // has to come before the click.
        elegir({nombre});
        QTest::mouseClick(w.CmdHistorial, Qt::LeftButton);
        return w.FRMatSec;
    }
};

}  // namespace

class TestFrmAlimentos : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The folder lives as long as the test class, so the columns hidden by one test would
        // still be hidden in the next if this file stayed.
        QFile::remove(datos_.filePath(QStringLiteral("Seteos_Alimentos.ini")));
        test::abrirProgramaNuevo(datos_.path());
        db::Conexion& c = core::conexion();
        test::Granja granja(c);
        // Soy gets no price, which lets the tests see both an empty price and the first one being
        // stored. The dry matter is left at the builder's default, which the window shows as 0,5.
        for (const auto& [id, nombre] : {std::pair{kMaiz, "Maiz"}, std::pair{kSoja, "Soja"}})
            granja.alimento({.id = id, .descripcion = QString::fromLatin1(nombre),
                             .otras = {{QStringLiteral("rigurosidad"), 10}}});
        granja.precio({.alimento = kMaiz, .precio = 12.5, .fecha = QDate(2026, 1, 1)});
        // The two lots differ only in their id and purchase date, 1 and 2 January, so the date
        // tells them apart in the grid.
        for (int lote = 1; lote <= 2; ++lote)
            c.execute(QStringLiteral("INSERT INTO stock_compra (id, id_alim, FECHA_COMPRA, STK_FECHA, STOCK_COMPRA, restante, "
                                     "precio_uni) VALUES (?, ?, ?, 0, 1000, 400, 11)"),
                      {lote, kMaiz, QDate(2026, 1, lote)});
    }
    void cleanup() { core::globales().conexion.close(); }

    void opensWithFeedsAndTheirLots()
    {
        test::ScriptedDialogs dialogs;
        Ventana v;
        QCOMPARE(v.w.Report->columnCount(), 24);
        QCOMPARE(v.w.Report->records().count(), 3);
        QCOMPARE(v.celda(QStringLiteral("Maiz"), col_alimentos::Precio), QStringLiteral("12,500"));
        QCOMPARE(v.celda(QStringLiteral("Soja"), col_alimentos::Precio), QStringLiteral("0,000"));
        const ui::ListaRegistros& lotes = v.registro(QStringLiteral("Maiz"))->children();
        // Three children for two lots: child 0 is a heading row with the captions and its own
        // background, and the lots start at child 1.
        QCOMPARE(lotes.count(), 3);
        QCOMPARE(lotes.at(0)->item(1)->text(), QStringLiteral("Cantidad Restante"));
        QCOMPARE(lotes.at(0)->item(4)->backColor(), std::optional<quint32>(kFondoEncabezadoLotes));
        QCOMPARE(lotes.at(1)->item(1)->text(), QStringLiteral("400 Kg"));
        QCOMPARE(lotes.at(1)->item(2)->text(), QStringLiteral("$ 11,000"));  // money as every window shows it
        // The day comes first: this is 2 January, the second lot.
        QCOMPARE(lotes.at(2)->item(4)->text(), QStringLiteral("02/01/2026"));
        // A feed without lots may have no child list at all or an empty one; both are accepted.
        QVERIFY(!v.registro(QStringLiteral("Soja"))->childrenIfAny() ||
                v.registro(QStringLiteral("Soja"))->childrenIfAny()->count() == 0);
        QVERIFY(v.w.cmdagregar->isEnabled() && v.w.cmdBorrar->isEnabled());
        // Saving and cancelling become available only when a row has been changed.
        QVERIFY(!v.w.CmdGrabar->isEnabled() && !v.w.cmdcancelar->isEnabled());
        QVERIFY(dialogs.shown.isEmpty());
    }

    // The lots open under their feed from the feed's name: the id column before it has no width.
    void theLotsOpenUnderTheirFeed()
    {
        test::ScriptedDialogs dialogs;
        Ventana v;
        QTreeView* vista = v.w.Report->vistaFilas();
        ui::Fila* maiz = v.fila(QStringLiteral("Maiz"));
        const QRect nombre = vista->visualRect(vista->model()->index(maiz->index(), col_alimentos::Descripcion));
        QVERIFY(nombre.width() > 0);
        // A few pixels inside the left edge of the name lies the mark that opens the row. The
        // rectangle stays right after opening, because the lots are inserted below maize.
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, QPoint(nombre.left() + 6, nombre.center().y()));
        QVERIFY(maiz->isExpanded());
        // The 3 feeds plus the heading and the 2 lots make 6 rows.
        QCOMPARE(v.w.Report->rowCount(), 6);
        // One row below maize is the heading, so the first lot is two below.
        QCOMPARE(v.w.Report->row(maiz->index() + 2)->record()->item(1)->text(), QStringLiteral("400 Kg"));
        // Clicking the middle of the name makes maize the current row without closing it, so that
        // the Left key then collapses that feed.
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, nombre.center());
        QTest::keyClick(vista, Qt::Key_Left);
        QCOMPARE(v.w.Report->rowCount(), 3);
        QVERIFY(dialogs.shown.isEmpty());
    }

    // A catalogue that cannot be read is reported under the normal cursor, and no wait
    // cursor is left behind.
    void aFailedLoadIsReportedUnderTheNormalCursor()
    {
        test::ScriptedDialogs dialogs;
        // The table has to be gone before the window exists, since the constructor of Ventana does
        // the loading.
        core::conexion().execute(QStringLiteral("ALTER TABLE alimentos RENAME TO alimentos_aparte"));
        Ventana v;
        QVERIFY(!dialogs.shown.isEmpty());
        QVERIFY(dialogs.shown[0].text.endsWith(QStringLiteral(" en procedimiento Cargar_Alimentos de Formulario FrmAlimentos")));
        QCOMPARE(dialogs.shown[0].title, QStringLiteral(" Error FrmAlimentos"));
        // Every message is checked, not just the first, because a failed load can report more than
        // once.
        for (const test::ScriptedDialogs::Shown& caja : dialogs.shown)
            QVERIFY(!caja.underWaitCursor);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void editingAndSavingTheMarkedRows()
    {
        test::ScriptedDialogs dialogs;
        Ventana v;
        // A dry matter typed as a percentage is turned into a fraction: 30 becomes 0.3 and is
        // shown with three decimals.
        QVERIFY(v.escribir(QStringLiteral("Maiz"), col_alimentos::Ms, QStringLiteral("30")));
        QCOMPARE(v.celda(QStringLiteral("Maiz"), col_alimentos::Ms), QStringLiteral("0,300"));
        QVERIFY(v.w.CmdGrabar->isEnabled() && v.w.cmdcancelar->isEnabled());
        // The refused text leaves the cell empty and still marks the row as changed. The save
        // below therefore writes soy as well.
        QVERIFY(v.escribir(QStringLiteral("Soja"), col_alimentos::PrimerNutriente, QStringLiteral("abc")));
        QCOMPARE(dialogs.lastText(), QStringLiteral("Solo puede ingresar numeros"));
        QCOMPARE(v.celda(QStringLiteral("Soja"), col_alimentos::PrimerNutriente), QString());  // stored empty

        // A purchase lot cannot be edited.
        ui::Fila* maiz = v.fila(QStringLiteral("Maiz"));
        maiz->setExpanded(true);
        // Child row 0 is the heading, so 1 is the first real lot. The lot must be expanded to have
        // a row that can be edited.
        test::escribirEnCelda(*v.w.Report, maiz->childRows().at(1), v.w.Report->column(col_alimentos::Descripcion),
                              QStringLiteral("x"));
        QCOMPARE(dialogs.lastText(), QStringLiteral("No se pueden modificar estos datos"));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Modificar"));

        // Answers are queued before the click, because the click runs the whole save, confirmation
        // included, before it returns.
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(v.w.CmdGrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Datos guardados correctamente"));
        QCOMPARE(numero(QStringLiteral("SELECT ms FROM alimentos WHERE id = ?"), {kMaiz}), 0.3);
        // Soy was marked by the refused entry and saved as it was, with its first price.
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM precio_x_alimento WHERE id_ali = ? AND vigente <> 0"), {kSoja}), 1.0);
        QVERIFY(!v.w.CmdGrabar->isEnabled());
        // The mark of a changed row must be cleared after saving, or the next save would write the
        // row again.
        QCOMPARE(v.celda(QStringLiteral("Maiz"), col_alimentos::Graba), QStringLiteral("0"));
    }

    // The concentrates cannot follow a changed dry matter: the save is undone and told in
    // the window's standard form, Spanish first with the engine's words after.
    void aSaveWhoseConcentratesCannotFollowIsTold()
    {
        test::ScriptedDialogs dialogs;
        Ventana v;
        QVERIFY(v.escribir(QStringLiteral("Maiz"), col_alimentos::Ms, QStringLiteral("30")));
        // Dropped only after the window has loaded and the cell has been changed, so that the
        // failure happens in the middle of the save and not before it.
        core::conexion().execute(QStringLiteral("DROP TABLE detalle_concentrado"));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(v.w.CmdGrabar, Qt::LeftButton);
        QCOMPARE(dialogs.shown.last().icon, MsgIcon::Critical);
        QVERIFY2(dialogs.lastText().startsWith(QStringLiteral("Error ")), qPrintable(dialogs.lastText()));
        QVERIFY(dialogs.lastText().contains(QStringLiteral("No existe la tabla detalle_concentrado")));
        // The save has always named the services window.
        QVERIFY(dialogs.lastText().endsWith(QStringLiteral(") en procedimiento CmdGrabar_Click de Formulario FrmServicios")));
        // The feed is written in the same save as the concentrates, so its new dry matter must be
        // undone with them.
        QVERIFY(numero(QStringLiteral("SELECT ms FROM alimentos WHERE id = ?"), {kMaiz}) != 0.3);
    }

    // Going down to the first selected feed, a selected purchase lot under a feed that is
    // not selected stops the change of any cell; below a selected feed it does not.
    void aLotSelectedAboveTheFeedsStopsAChange()
    {
        test::ScriptedDialogs dialogs;
        Ventana v;
        v.fila(QStringLiteral("Maiz"))->setExpanded(true);
        // The lot is selected last, because elegir() clears the selection. Maize itself is never
        // among the names, so its lot is always one under a feed that is not selected.
        auto elegirConLote = [&v](std::initializer_list<QString> nombres) {
            v.elegir(nombres);
            v.fila(QStringLiteral("Maiz"))->childRows().at(1)->setSelected(true);
        };
        const QString antes = v.celda(QStringLiteral("Soja"), col_alimentos::Ms);

        // From the top, the lot under maize comes before soy, the first selected feed, so the
        // change is refused. The cell keeps its text, the row is not marked and saving stays off.
        elegirConLote({QStringLiteral("Soja")});
        test::escribirEnCelda(*v.w.Report, v.fila(QStringLiteral("Soja")), v.w.Report->column(col_alimentos::Ms),
                              QStringLiteral("30"));
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.lastText(), QStringLiteral("No se pueden modificar estos datos"));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Modificar"));
        QCOMPARE(v.celda(QStringLiteral("Soja"), col_alimentos::Ms), antes);
        QCOMPARE(v.celda(QStringLiteral("Soja"), col_alimentos::Graba), QStringLiteral("0"));
        QVERIFY(!v.w.CmdGrabar->isEnabled());

        // Now water, above the lot, is the first selected feed, so the look down the rows ends
        // there and the lot is not reached. The number of messages staying at 1 shows that no new
        // refusal was raised.
        elegirConLote({QStringLiteral("Agua"), QStringLiteral("Soja")});
        QVERIFY(v.escribir(QStringLiteral("Soja"), col_alimentos::Ms, QStringLiteral("30")));
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(v.celda(QStringLiteral("Soja"), col_alimentos::Ms), QStringLiteral("0,300"));
        QVERIFY(v.w.CmdGrabar->isEnabled());
    }

    // A number is read as typed with either mark in either locale, "." the decimal point
    // where the cell turns it into the decimal separator, and the grid's own grouped text
    // typed back reads as it shows.
    void typedNumbersInEitherLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("celda");
        QTest::addColumn<double>("guardado");
        QTest::newRow("es_AR point") << "es_AR" << "12.5" << "12,500" << 12.5;
        QTest::newRow("es_AR comma") << "es_AR" << "12,5" << "12,500" << 12.5;
        QTest::newRow("es_AR grouped") << "es_AR" << "2.800,5" << "2.800,500" << 2800.5;
        // In es_AR a typed "." becomes the decimal comma, so "1.234" is one and a bit. It takes a
        // comma after it, as in "2.800,5", to make the point a thousands mark.
        QTest::newRow("es_AR three decimals are no thousands") << "es_AR" << "1.234" << "1,234" << 1.234;
        QTest::newRow("es_AR leading 0") << "es_AR" << "0.125" << "0,125" << 0.125;
        QTest::newRow("C comma") << "C" << "12,5" << "12.500" << 12.5;
        QTest::newRow("C point") << "C" << "12.5" << "12.500" << 12.5;
        QTest::newRow("C grouped") << "C" << "2,800.5" << "2,800.500" << 2800.5;
        QTest::newRow("C three decimals") << "C" << "33.333" << "33.333" << 33.333;
        // In the C locale a comma is read by where it stands. "0,125" cannot be a thousands group
        // because of its leading 0, so it is a decimal, while "1,440" below is a well-formed group
        // and gives 1440. "12,5" has too few digits after the comma to be a group.
        QTest::newRow("C leading 0") << "C" << "0,125" << "0.125" << 0.125;
        QTest::newRow("C comma groups") << "C" << "1,440" << "1,440.000" << 1440.0;
    }
    void typedNumbersInEitherLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, teclas);
        // Set after init() and before the window loads, so that both the display and the typed
        // keys go by the locale of this row.
        core::fijarLocalePrograma(QLocale(locale));
        test::ScriptedDialogs dialogs;
        Ventana v;
        QVERIFY(v.escribir(QStringLiteral("Soja"), col_alimentos::UltimoNutriente, teclas));
        // QTEST takes the expected value from the data column of that name, so "celda" and
        // "guardado" need no QFETCH.
        QTEST(v.celda(QStringLiteral("Soja"), col_alimentos::UltimoNutriente), "celda");
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(v.w.CmdGrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Datos guardados correctamente"));
        // Mg is the database field behind the UltimoNutriente column, so moving that column means
        // changing this query too.
        QTEST(numero(QStringLiteral("SELECT Mg FROM alimentos WHERE id = ?"), {kSoja}), "guardado");
    }

    // A stored figure shows as stored, no thousands grouped, so that a "." in the cell is
    // always a decimal point the user typed.
    void aStoredWholeNutrientShowsUngrouped()
    {
        // Written to the table before the window loads, so the cell shows the stored figure and
        // not one formatted after typing, which would be grouped as "1.234,000".
        core::conexion().execute(QStringLiteral("UPDATE alimentos SET Mg = 1234 WHERE id = ?"), {kSoja});
        test::ScriptedDialogs dialogs;
        Ventana v;
        QCOMPARE(v.celda(QStringLiteral("Soja"), col_alimentos::UltimoNutriente), QStringLiteral("1234"));
        // The user adds to the text shown. Had it been grouped as "1.234", a point in the cell
        // could mean either thousands or decimals.
        QVERIFY(v.escribir(QStringLiteral("Soja"), col_alimentos::UltimoNutriente, QStringLiteral("1234.5")));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(v.w.CmdGrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Datos guardados correctamente"));
        QCOMPARE(numero(QStringLiteral("SELECT Mg FROM alimentos WHERE id = ?"), {kSoja}), 1234.5);
    }

    void aNewFeedNeedsDryMatter()
    {
        test::ScriptedDialogs dialogs;
        Ventana v;
        QTest::mouseClick(v.w.cmdagregar, Qt::LeftButton);
        // Adding opens the name cell of the new row for editing at once, so the keys below go to
        // whatever widget has the focus and not to the grid.
        QVERIFY(v.w.Report->isEditing());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Sorgo, grano"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The comma is dropped from the name as it is entered. The new feed is the fourth record,
        // at index 3, after the three loaded ones.
        QCOMPARE(v.w.Report->records().at(3)->item(col_alimentos::Descripcion)->text(), QStringLiteral("Sorgo grano"));

        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(v.w.CmdGrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(),
                 QStringLiteral("El alimento Sorgo grano no tiene valor de Materia Seca, este dato es requerido para continuar"));
        // The refusal must come before anything is written, so the table still holds the three
        // feeds, while the new row stays in the grid to be completed.
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM alimentos")), 3.0);

        QVERIFY(v.escribir(QStringLiteral("Sorgo grano"), col_alimentos::Ms, QStringLiteral("88")));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(v.w.CmdGrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Datos guardados correctamente"));
        const qint64 id = core::conexion().scalar(QStringLiteral("SELECT id FROM alimentos WHERE descripcion = 'Sorgo grano'")).toLongLong();
        // The new row takes its id from the database after saving. Without it, a later save could
        // not tell that the feed is already stored.
        QCOMPARE(v.celda(QStringLiteral("Sorgo grano"), col_alimentos::Id), QString::number(id));
        // No rigor was typed for this feed, so the 10 is the value a new feed is saved with.
        QCOMPARE(numero(QStringLiteral("SELECT rigurosidad FROM alimentos WHERE id = ?"), {id}), 10.0);
    }

    // The price cell's button chooses the day a new price applies from; alone it saves nothing.
    void thePriceAppliesFromTheChosenDay()
    {
        test::ScriptedDialogs dialogs;
        Ventana v;
        v.w.Report->editCell(v.fila(QStringLiteral("Soja")), v.w.Report->column(col_alimentos::Precio));
        // The button belongs to the cell's editor and can be found only while the price cell is
        // being edited.
        auto* boton = v.w.Report->vistaFilas()->findChild<QToolButton*>();
        QVERIFY(boton);
        // The date has to be waiting before the click, which opens the date choice and does not
        // return until it is answered.
        dialogs.queueDate(QDate(2026, 3, 5));
        QTest::mouseClick(boton, Qt::LeftButton);
        // Choosing a day ends the editing and changes only the date shown. The row does not count
        // as changed until a price is entered.
        QVERIFY(!v.w.Report->isEditing());
        QCOMPARE(v.celda(QStringLiteral("Soja"), col_alimentos::FechaModificacion), QStringLiteral("05/03/2026"));
        QVERIFY(!v.w.CmdGrabar->isEnabled());

        QVERIFY(v.escribir(QStringLiteral("Soja"), col_alimentos::Precio, QStringLiteral("1234.5")));
        QCOMPARE(v.celda(QStringLiteral("Soja"), col_alimentos::Precio), QStringLiteral("1.234,500"));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(v.w.CmdGrabar, Qt::LeftButton);
        const db::Recordset rs = core::conexion().query(
            QStringLiteral("SELECT fecha, precio FROM precio_x_alimento WHERE id_ali = ? AND vigente <> 0"), {kSoja});
        // The price is stored under the chosen day and not under the day of the save, although the
        // two were entered in separate steps.
        QCOMPARE(db::comoFecha(rs[0]), QDate(2026, 3, 5));
        QCOMPARE(db::comoNumero(rs[1]), 1234.5);
    }

    void deletingFeeds()
    {
        test::ScriptedDialogs dialogs;
        Ventana v;
        v.elegir({QStringLiteral("Agua"), QStringLiteral("Soja")});
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(v.w.cmdBorrar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("No se puede eliminar el Agua"));
        // Water cannot be deleted, and its presence in the selection stops the whole deletion:
        // soy, chosen with it, is still there too.
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM alimentos")), 3.0);

        v.elegir({QStringLiteral("Soja")});
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(v.w.cmdBorrar, Qt::LeftButton);
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM alimentos")), 2.0);
        // The grid has to drop the record as well, or a later save could act on a feed that is
        // gone.
        QCOMPARE(v.w.Report->records().count(), 2);
    }

    void hiddenColumnsAreRemembered()
    {
        test::ScriptedDialogs dialogs;
        {
            // The inner scope destroys the first window, so the second one can know the hidden
            // column only from the file.
            Ventana v;
            QTest::mouseClick(v.w.CmdColumn, Qt::LeftButton);
            QVERIFY(v.w.Columnas->isVisible());
            QListWidget* lista = v.w.Columnas->List;
            QCOMPARE(lista->count(), 24);
            // The list has one entry for each column in the same order, so a column's index is
            // also its row in the list.
            lista->setCurrentRow(col_alimentos::Stock);
            QTest::keyClick(lista->viewport(), Qt::Key_Space);
            QVERIFY(!v.w.Report->column(col_alimentos::Stock)->isVisible());
            QTest::keyClick(lista, Qt::Key_Escape);
            QVERIFY(!v.w.Columnas->isVisible());
        }
        QFile archivo(datos_.filePath(QStringLiteral("Seteos_Alimentos.ini")));
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        // Read as raw bytes, so the line ending counts as well. The file lists the hidden columns
        // by caption, one on each line, and not the visible ones.
        QCOMPARE(archivo.readAll(), QByteArray("Stock\r\n"));
        archivo.close();
        QVERIFY(archivo.open(QIODevice::Append));
        // An unknown caption must be passed over. It starts with the caption of a real column on
        // purpose: Precio staying visible shows that captions are compared whole.
        archivo.write("Precio viejo\r\n");  // a caption no column has any more
        archivo.close();
        Ventana v;
        QVERIFY(!v.w.Report->column(col_alimentos::Stock)->isVisible());
        QCOMPARE(v.w.Columnas->List->item(col_alimentos::Stock)->checkState(), Qt::Unchecked);
        QVERIFY(v.w.Report->column(col_alimentos::Precio)->isVisible());
    }

    void leavingWithUnsavedChangesAsks()
    {
        test::ScriptedDialogs dialogs;
        Ventana v;
        QVERIFY(v.escribir(QStringLiteral("Soja"), col_alimentos::Ms, QStringLiteral("0,9")));
        // The answer No keeps the window open with its changes; the question is asked only because
        // a row is marked.
        dialogs.queue(MsgResult::No);
        QTest::mouseClick(v.w.cmdsalir, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("¿Esta seguro de salir sin guardar los cambios?"));
        QVERIFY(v.w.isVisible());
        QTest::mouseClick(v.w.cmdcancelar, Qt::LeftButton);
        // Cancelling brings back the stored figure, shown as stored, "0,5", and not in the three
        // decimals a typed value gets.
        QCOMPARE(v.celda(QStringLiteral("Soja"), col_alimentos::Ms), QStringLiteral("0,5"));
        QVERIFY(!v.w.CmdGrabar->isEnabled());
        // With nothing left to save, no question is needed, and so no answer is queued for this
        // click.
        QTest::mouseClick(v.w.cmdsalir, Qt::LeftButton);
        QVERIFY(!v.w.isVisible());
    }

    // The history panel lists what the prescriptions recorded of the chosen feed and
    // corrects them.
    void historyOfTheChosenFeed()
    {
        test::ScriptedDialogs dialogs;
        maizRecetadoAyer();
        Ventana v;
        PanelHistorial* panel = v.historial(QStringLiteral("Maiz"));
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->ReportH->records().count(), 1);
        // The name comes from the prescription and not from the catalogue, where the feed is
        // called "Maiz".
        QCOMPARE(panel->LblAlim->text(), QStringLiteral("Alimento: Maiz viejo"));
        QCOMPARE(panel->ReportH->records().at(0)->item(2)->text(), QStringLiteral("9,50"));

        // Both boxes are still empty here, so even a confirmed correction must change nothing and
        // say so.
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(panel->cmdModif, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("No se modifico nada por que no hay valores  en el cuadro de texto Precio y/o MS"));
        QTest::keyClicks(panel->txtPrecio, QStringLiteral("10,25"));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(panel->cmdModif, Qt::LeftButton);
        QCOMPARE(panel->ReportH->records().at(0)->item(2)->text(), QStringLiteral("10,25"));
        // Only the price box was filled. A box left empty leaves its figure alone, so the recorded
        // dry matter stays 0.5.
        QCOMPARE(numero(QStringLiteral("SELECT ms FROM prescripcion_alimentos")), 0.5);

        // Another feed chosen while the panel is open lists that one.
        v.elegir({QStringLiteral("Soja")});
        // The signal is sent by hand so that the panel is sure to hear of the rows selected
        // through code. The panel's feed is also kept in the program's globals, and that copy must
        // change with the selection.
        emit v.w.Report->selectionChanged();
        QCOMPARE(panel->ReportH->records().count(), 0);
        QCOMPARE(core::globales().Id_Alimento_Historial, kSoja);
        QTest::mouseClick(panel->CmdCerr, Qt::LeftButton);
        QVERIFY(!panel->isVisible());
    }

    // The history's correction boxes read "10,25" and "10.25" alike in either locale.
    void aHistoryCorrectionInEitherLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("precio");
        QTest::addColumn<QString>("ms");
        // Every text is typed in both locales, so one of the two marks is the foreign one in each
        // pair of rows.
        for (const char* locale : {"es_AR", "C"}) {
            QTest::addRow("%s comma", locale) << QString::fromLatin1(locale) << "10,25" << "0,75";
            QTest::addRow("%s point", locale) << QString::fromLatin1(locale) << "10.25" << "0.75";
        }
    }
    void aHistoryCorrectionInEitherLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, precio);
        QFETCH(QString, ms);
        core::fijarLocalePrograma(QLocale(locale));
        test::ScriptedDialogs dialogs;
        maizRecetadoAyer();
        Ventana v;
        PanelHistorial* panel = v.historial(QStringLiteral("Maiz"));
        QTest::keyClicks(panel->txtPrecio, precio);
        // The dry matter is entered here as the fraction itself: 0.75 is stored as 0.75.
        QTest::keyClicks(panel->TxtMs, ms);
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(panel->cmdModif, Qt::LeftButton);
        QCOMPARE(numero(QStringLiteral("SELECT precio FROM prescripcion_alimentos")), 10.25);
        QCOMPARE(numero(QStringLiteral("SELECT ms FROM prescripcion_alimentos")), 0.75);
    }

    // A correction that fails is told in the standard form under the catalogue's name,
    // whichever window holds the panel, and the history is left as it was.
    void aFailedHistoryCorrectionIsTold_data()
    {
        QTest::addColumn<QString>("precio");
        QTest::addColumn<bool>("sinTabla");
        QTest::addColumn<QString>("descripcion");
        // The two rows fail at different points: "diez" cannot be read as a number, while the
        // valid "10,25" gets as far as the missing table. The second text is left open because it
        // is only searched for inside the message.
        QTest::newRow("text for a number") << "diez" << false << "(Tipos no coinciden)";
        QTest::newRow("history gone") << "10,25" << true << "(No existe la tabla prescripcion_alimentos";
    }
    void aFailedHistoryCorrectionIsTold()
    {
        QFETCH(QString, precio);
        QFETCH(bool, sinTabla);
        QFETCH(QString, descripcion);
        test::ScriptedDialogs dialogs;
        // Has to exist before the failure, so that the lines logged for it can be compared with
        // the message shown.
        const test::LineasDeSucesos sucesos;
        maizRecetadoAyer();
        Ventana v;
        PanelHistorial* panel = v.historial(QStringLiteral("Maiz"));
        QTest::keyClicks(panel->txtPrecio, precio);
        if (sinTabla)
            core::conexion().execute(QStringLiteral("DROP TABLE prescripcion_alimentos"));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(panel->cmdModif, Qt::LeftButton);
        // Returns what the report lacks, or an empty text when it is complete, and QVERIFY2 prints
        // that text when the check fails.
        const QString falta = test::faltaEnInforme(dialogs, sucesos, QStringLiteral("FrmAlimentos"),
                                                   QStringLiteral("cmdModif_Click"));
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        QVERIFY2(dialogs.lastText().contains(descripcion), qPrintable(dialogs.lastText()));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral(" Error FrmAlimentos"));
        // With the table gone there is no price left to read, so only the refused text can be
        // checked for an unchanged history.
        if (!sinTabla)
            QCOMPARE(numero(QStringLiteral("SELECT precio FROM prescripcion_alimentos")), 9.5);
    }

private:
    // One folder serves all the tests and holds the program's data and the column settings. It is
    // removed when the class is destroyed, so what must not last from one test to the next is
    // cleared in init().
    QTemporaryDir datos_;
};

QTEST_MAIN(TestFrmAlimentos)
#include "tst_frmalimentos.moc"
