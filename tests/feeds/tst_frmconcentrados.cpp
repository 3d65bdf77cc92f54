/*
 * Drives a FrmConcentrados window with simulated mouse and keyboard input and checks what the user
 * sees and what the database holds afterwards. The helpers read and type into grid cells, and
 * componerEjemplo() builds the two-component mix that many tests start from. Qt Test runs init()
 * before and cleanup() after each test and each data row, so every case gets its own form over
 * freshly stored foods, prices and one concentrate. Message boxes go through a ScriptedDialogs
 * object: a test queues an answer before the click that asks for it, then inspects what was shown.
 */
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "core/Formato.h"
#include "core/Globales.h"
#include "feeds/FrmConcentrados.h"
#include "feeds/PanelHistorial.h"
#include "platform/ui/grid/ReportGrid.h"
#include "support/EdicionGrilla.h"
#include "support/Granja.h"
#include "support/InformeEstandar.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"

using namespace forrax;
using feeds::FrmConcentrados;

namespace {

// Columns of the composition grid.
constexpr int kAlimento = 1;
constexpr int kProporcion = 2;
constexpr int kKgMs = 3;
constexpr int kPrecio = 4;
// Columns 7 and 8 hold buttons, pressed through clicEnBoton: the first drops its row, the second
// adds a blank row below it.
constexpr int kQuitar = 7;
constexpr int kInsertar = 8;
// The order shown here starts at 1 and follows the row's position, so moving or removing rows
// renumbers it.
constexpr int kOrden = 9;

// Id of the concentrate init() stores. It is the only one at that point, so it is also row 0 of
// the list.
constexpr qint64 kBalanceado = 20;

// fila counts the rows shown at the moment. In the concentrate list an opened component takes a
// row number too, so Soja is row 2 once row 0 is open.
QString texto(ui::ReportGrid& g, int fila, int columna)
{
    return g.row(fila)->record()->item(columna)->text();
}

// "name:order" of each composition row, as shown.
QStringList filas(FrmConcentrados& w)
{
    // A row without a food gives just its order, such as ":3", so blank rows are checked along
    // with the filled ones.
    QStringList l;
    for (int i = 0; i < w.ReportDetalle->rowCount(); ++i)
        l << texto(*w.ReportDetalle, i, kAlimento) + QLatin1Char(':') + texto(*w.ReportDetalle, i, kOrden);
    return l;
}

// Types into a cell of the composition grid and confirms with Enter, as a user does.
bool escribir(FrmConcentrados& w, int fila, int columna, const QString& valor)
{
    // The result tells whether an editor opened and closed again, not whether the value was
    // accepted: a refused "abc" also returns true, and the caller has to look at the cell and the
    // dialogs.
    ui::ReportGrid& g = *w.ReportDetalle;
    g.editCell(g.row(fila), g.column(columna));
    // The editor is found through the keyboard focus, which Qt reports only while a window of the
    // program is active. This is why init() waits for the window.
    QWidget* foco = QApplication::focusWidget();
    auto* combo = qobject_cast<QComboBox*>(foco);
    // A list column edits in a combo box, whose inner line edit takes the keys; other columns give
    // a line edit directly. If neither has the focus there is nothing to type into.
    QLineEdit* editor = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(foco);
    if (!editor)
        return false;
    // With the old text selected, the first key replaces it. Otherwise "40" could be added to what
    // the cell already held.
    editor->selectAll();
    QTest::keyClicks(editor, valor);
    QTest::keyClick(editor, Qt::Key_Return);
    return !g.isEditing();
}

// Clicks the name column of a top-level row. visualRect() answers in viewport coordinates, so the
// click has to go to the viewport and not to the view itself.
void clicLista(FrmConcentrados& w, int fila)
{
    QTreeView* v = w.ReportConcentrados->vistaFilas();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(fila, 1)).center());
}

// The list row of a concentrate, found by its name.
int filaDeLista(FrmConcentrados& w, const QString& nombre)
{
    // Compares with the rows as shown, so the list must already have been loaded with the
    // concentrate. A name that is absent gives -1.
    for (int i = 0; i < w.ReportConcentrados->rowCount(); ++i)
        if (texto(*w.ReportConcentrados, i, 1) == nombre)
            return i;
    return -1;
}

// Maiz and Soja in the first two rows, 60 and 40 as fed, and a blank third row.
bool componerEjemplo(FrmConcentrados& w)
{
    // Needs the single blank row that CmdAgregar leaves at index 0. Each insert button then makes
    // the next row: row 0 creates row 1, and row 1 creates the blank row 2. The mix costs (60 x 10
    // + 40 x 20) / 100 = 14 a kilogram before the added percentage.
    if (!escribir(w, 0, kAlimento, QStringLiteral("Maiz")) || !escribir(w, 0, kProporcion, QStringLiteral("60")))
        return false;
    test::clicEnBoton(*w.ReportDetalle, 0, kInsertar);
    if (!escribir(w, 1, kAlimento, QStringLiteral("Soja")) || !escribir(w, 1, kProporcion, QStringLiteral("40")))
        return false;
    test::clicEnBoton(*w.ReportDetalle, 1, kInsertar);
    return true;
}

}  // namespace

// Slots ending in _data supply the rows for the slot of the same name without the ending. A test
// may change the database or the settings freely, since the next case begins with init() again.
class TestFrmConcentrados : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The directory is shared by all the cases, but tests count rows in whole tables and reuse
        // ids, so each one depends on starting with a new database.
        test::abrirProgramaNuevo(datos_.path());
        // With "No" a successful save shows only its question. componerYGuardar() sets the value
        // itself to cover both settings.
        core::globales().empresa.Mostrar_Confirmacion = QStringLiteral("No");
        test::Granja granja(core::conexion());
        granja.alimento({.id = 7, .descripcion = QStringLiteral("Maiz"), .ms = 0.9});
        granja.alimento({.id = 8, .descripcion = QStringLiteral("Soja"), .ms = 0.8});
        granja.precio({.alimento = 7, .precio = 10, .fecha = QDate(2026, 1, 5)});
        granja.precio({.alimento = 8, .precio = 20, .fecha = QDate(2026, 1, 5)});
        // Both components weigh the same, so the base price is (10 + 20) / 2 = 15, and the 10 %
        // added makes it 16.50.
        granja.concentrado({.id = kBalanceado, .descripcion = QStringLiteral("Balanceado"), .ms = 0.85,
                            .otras = {{QStringLiteral("adicionado"), 10}}},
                           {{7, 50}, {8, 50}});
        w_ = std::make_unique<FrmConcentrados>();
        w_->show();
        QVERIFY(QTest::qWaitForWindowActive(w_.get()));
        // Loading comes after the data is stored, so that the list and the food choices already
        // include it. Anything a test stores later needs a click on CmdCargar to be listed.
        w_->Form_Load();
    }
    void cleanup()
    {
        // The form is destroyed first, so it never outlives the open connection it works on.
        w_.reset();
        core::globales().conexion.close();
    }

    void unConcentradoNuevoEmpiezaEnBlanco()
    {
        test::ScriptedDialogs dialogs;
        FrmConcentrados& w = *w_;
        // Nothing is chosen in the list yet, so there is nothing to modify and the data frame
        // stays hidden.
        QVERIFY(!w.CmdModificar->isEnabled() && !w.FrDatos->isVisible());
        QTest::mouseClick(w.CmdAgregar, Qt::LeftButton);
        QCOMPARE(w.Modo, FrmConcentrados::kAgregar);
        QVERIFY(w.FrDatos->isVisible());
        QCOMPARE(filas(w), QStringList{":1"});
        // A new concentrate starts with 7 % added. Tests that leave the box alone get prices
        // multiplied by 1.07.
        QCOMPARE(w.TxtAdicionado->text(), QStringLiteral("7"));
        QCOMPARE(w.TxtPrecio->text(), QStringLiteral("0"));
        for (QPushButton* b : {w.CmdAgregar, w.CmdImprimir, w.CmdModificar, w.CmdEliminar})
            QVERIFY(!b->isEnabled());
        // Existing concentrates are offered as components next to plain foods, in alphabetical
        // order. Agua is offered although init() does not store it.
        QStringList opciones;
        for (const ui::OpcionLista& o : w.ReportDetalle->column(kAlimento)->choices())
            opciones << o.caption;
        QCOMPARE(opciones, (QStringList{"Agua", "Balanceado", "Maiz", "Soja"}));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // 60 % at 10 and 40 % at 20 with 5 % added: 14.70 a kilogram. The blank row is not saved.
    void componerYGuardar_data()
    {
        QTest::addColumn<QString>("confirmacion");
        QTest::addColumn<int>("mensajes");
        // The count includes the question before saving, so "Si" gives two messages and "No" gives
        // one.
        QTest::newRow("confirmation shown") << "Si" << 2;
        QTest::newRow("no confirmation") << "No" << 1;
    }
    void componerYGuardar()
    {
        QFETCH(QString, confirmacion);
        QFETCH(int, mensajes);
        test::ScriptedDialogs dialogs;
        core::globales().empresa.Mostrar_Confirmacion = confirmacion;
        FrmConcentrados& w = *w_;
        QTest::mouseClick(w.CmdAgregar, Qt::LeftButton);
        QTest::keyClicks(w.TxtDescripcion, QStringLiteral("Iniciador"));
        // The box already holds the default, so it is selected for the typed 5 to replace it.
        w.TxtAdicionado->selectAll();
        QTest::keyClicks(w.TxtAdicionado, QStringLiteral("5"));
        QVERIFY(componerEjemplo(w));
        QCOMPARE(filas(w), (QStringList{"Maiz:1", "Soja:2", ":3"}));
        // The price was never typed: choosing Soja brought in its stored price.
        QCOMPARE(texto(*w.ReportDetalle, 1, 4), QStringLiteral("20,00"));
        QCOMPARE(w.ReportDetalle->column(kProporcion)->footerText(), QStringLiteral("100,00"));
        QCOMPARE(w.TxtPrecio->text(), QStringLiteral("14,700"));

        // The answer has to be waiting before the click, because the question is asked while the
        // click is being handled.
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.CmdGrabar, Qt::LeftButton);
        QCOMPARE(dialogs.shown.size(), mensajes);
        QCOMPARE(dialogs.shown.first().text, QStringLiteral("Desea Agregar el Concentrado actual"));
        if (mensajes == 2)
            QCOMPARE(dialogs.lastText(), QStringLiteral("El Concentrado se agregó correctamente"));
        QVERIFY(!w.FrDatos->isVisible() && w.Modo.isEmpty() && w.CmdModificar->isEnabled());

        // Id_Actual already identifies the concentrate just saved, so the query needs no search by
        // name.
        const db::Recordset rs = core::conexion().query(
            QStringLiteral("SELECT id_ali, prop, orden FROM detalle_concentrado WHERE id_con = ? ORDER BY orden"),
            {w.Id_Actual});
        QCOMPARE(rs.RecordCount(), 2);
        // Index 1 is the second component, Soja, saved with id 8 and order 2.
        QCOMPARE(rs.at(1, 0).toLongLong(), 8);
        QCOMPARE(rs.at(1, 2).toInt(), 2);
        // After saving, the list is left with the new concentrate selected and its two components
        // as child records. The list shows the price with two decimals, the form with three.
        const auto seleccion = w.ReportConcentrados->selectedRows();
        QCOMPARE(seleccion.size(), 1);
        QCOMPARE(seleccion.first()->record()->item(1)->text(), QStringLiteral("Iniciador"));
        QCOMPARE(seleccion.first()->record()->item(3)->text(), QStringLiteral("14,70"));
        QCOMPARE(seleccion.first()->record()->children().count(), 2);
    }

    // "% Adicionado:" reads "12,5" and "12.5" alike in either locale: 14 a kilogram plus
    // 12.5 % is 15.75, shown and saved.
    void elAdicionadoEnCualquierLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("teclas");
        // Two locales by two spellings give four rows, each named after its pair, such as "es_AR
        // 12.5".
        for (const char* locale : {"es_AR", "C"})
            for (const char* teclas : {"12,5", "12.5"})
                QTest::addRow("%s %s", locale, teclas) << QString::fromLatin1(locale) << QString::fromLatin1(teclas);
    }
    void elAdicionadoEnCualquierLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, teclas);
        core::fijarLocalePrograma(QLocale(locale));
        test::ScriptedDialogs dialogs;
        FrmConcentrados& w = *w_;
        QTest::mouseClick(w.CmdAgregar, Qt::LeftButton);
        QTest::keyClicks(w.TxtDescripcion, QStringLiteral("Iniciador"));
        w.TxtAdicionado->selectAll();
        QTest::keyClicks(w.TxtAdicionado, teclas);
        QVERIFY(componerEjemplo(w));
        // The expected text is built with the program's own formatting, because its decimal
        // separator changes with the locale of the row.
        QCOMPARE(w.TxtPrecio->text(), core::formatoNumero(15.75, 3));

        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.CmdGrabar, Qt::LeftButton);
        QVERIFY(!w.FrDatos->isVisible());
        // The stored value is compared as a number, so this check does not depend on how the
        // locale writes it.
        QCOMPARE(db::comoNumero(core::conexion().scalar(
                     QStringLiteral("SELECT adicionado FROM alimentos WHERE id = ?"), {w.Id_Actual})),
                 12.5);
    }

    void unAlimentoRepetidoVaciaLaFila()
    {
        test::ScriptedDialogs dialogs;
        FrmConcentrados& w = *w_;
        QTest::mouseClick(w.CmdAgregar, Qt::LeftButton);
        QVERIFY(componerEjemplo(w));
        // Row 0 already holds Maiz, so choosing it again in row 1 is the repetition. The blank row
        // 2 does not count as one.
        QVERIFY(escribir(w, 1, kAlimento, QStringLiteral("Maiz")));
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Ya existe este alimento en la grilla"));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Alimento ya esta agregado"));
        QCOMPARE(dialogs.shown.last().icon, MsgIcon::Warning);
        // The row is emptied but not removed: it keeps its place and its order 2.
        QCOMPARE(filas(w), (QStringList{"Maiz:1", ":2", ":3"}));
        QCOMPARE(texto(*w.ReportDetalle, 1, kProporcion), QString());
        // Only Maiz still counts: 60 x 10 / 60 = 10, plus the default 7 %, is 10.70. The price is
        // divided by the sum of the shares present, not by 100.
        QCOMPARE(w.TxtPrecio->text(), QStringLiteral("10,700"));
    }

    void numerosEnLasCeldas_data()
    {
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("celda");
        QTest::addColumn<bool>("rechazado");
        // The refused text leaves the 60 that componerEjemplo() typed.
        QTest::newRow("letters as fed") << kProporcion << "abc" << "60,00" << true;
        // The whole entry is refused: the 1 before the letter is not taken as a number, so the
        // cell shows 0,00 and not 1,00.
        QTest::newRow("letters in Kg MS") << kKgMs << "1x" << "0,00" << true;
        QTest::newRow("point in Kg MS") << kKgMs << "12.5" << "12,50" << false;
    }
    void numerosEnLasCeldas()
    {
        QFETCH(int, columna);
        QFETCH(QString, escrito);
        QFETCH(QString, celda);
        QFETCH(bool, rechazado);
        test::ScriptedDialogs dialogs;
        FrmConcentrados& w = *w_;
        QTest::mouseClick(w.CmdAgregar, Qt::LeftButton);
        QVERIFY(componerEjemplo(w));
        // This holds for the refused entries too, since the editor closes in both cases.
        QVERIFY(escribir(w, 0, columna, escrito));
        QCOMPARE(texto(*w.ReportDetalle, 0, columna), celda);
        QCOMPARE(dialogs.shown.size(), rechazado ? 1 : 0);
        if (rechazado) {
            QCOMPARE(dialogs.lastText(), QStringLiteral("Solo puede ingresar numeros"));
            QCOMPARE(dialogs.shown.last().icon, MsgIcon::Warning);
        }
    }

    // A share typed in either locale: "." is the decimal point where the cell turns it into
    // the decimal separator, and a leading 0 never groups thousands; the total follows.
    void unaProporcionEnCualquierLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("celda");
        QTest::addColumn<QString>("total");
        // Each total is the new share plus the 40 of Soja, here 33.33 + 40 = 73.33. The point is
        // read as a decimal one, not as grouping that would give 33333.
        QTest::newRow("es_AR three decimals") << "es_AR" << "33.333" << "33,33" << "73,33";
        // 0.125 lies exactly between two hundredths and is shown rounded up, to 0,13.
        QTest::newRow("es_AR leading 0") << "es_AR" << "0.125" << "0,13" << "40,13";
        // With a decimal comma present the point does group thousands: 1234.5 + 40 = 1274.50.
        QTest::newRow("es_AR grouped") << "es_AR" << "1.234,5" << "1.234,50" << "1.274,50";
        QTest::newRow("C three decimals") << "C" << "33.333" << "33.33" << "73.33";
        QTest::newRow("C leading 0") << "C" << "0,125" << "0.13" << "40.13";
        // Without a leading 0 the comma groups in this locale, so the text means 1440, while
        // "0,125" in the row above is a fraction.
        QTest::newRow("C comma groups") << "C" << "1,440" << "1,440.00" << "1,480.00";
    }
    void unaProporcionEnCualquierLocale()
    {
        QFETCH(QString, locale);
        core::fijarLocalePrograma(QLocale(locale));
        test::ScriptedDialogs dialogs;
        FrmConcentrados& w = *w_;
        QTest::mouseClick(w.CmdAgregar, Qt::LeftButton);
        QVERIFY(componerEjemplo(w));
        QFETCH(QString, escrito);
        QVERIFY(escribir(w, 0, kProporcion, escrito));
        // QTEST compares with the named column of the current data row, so no QFETCH is needed for
        // it.
        QTEST(texto(*w.ReportDetalle, 0, kProporcion), "celda");
        QTEST(w.ReportDetalle->column(kProporcion)->footerText(), "total");
        QVERIFY(dialogs.shown.isEmpty());
    }

    void moverYQuitarFilas()
    {
        test::ScriptedDialogs dialogs;
        FrmConcentrados& w = *w_;
        ui::ReportGrid& g = *w.ReportDetalle;
        QTest::mouseClick(w.CmdAgregar, Qt::LeftButton);
        QVERIFY(componerEjemplo(w));
        g.row(0)->setSelected(true);
        // The first row cannot go higher, so the order is unchanged.
        QTest::mouseClick(w.CmdSubir, Qt::LeftButton);
        QCOMPARE(filas(w), (QStringList{"Maiz:1", "Soja:2", ":3"}));
        QTest::mouseClick(w.CmdBajar, Qt::LeftButton);
        QCOMPARE(filas(w), (QStringList{"Soja:1", "Maiz:2", ":3"}));
        // The selection travels with the moved row, so pressing the button again would move Maiz
        // and not the row that took its place.
        QCOMPARE(g.selectedRows().first()->index(), 1);
        // Maiz is still selected after the move. Clearing it leaves the last row as the only one
        // the button acts on, and that one cannot go lower.
        g.clearSelection();
        g.row(2)->setSelected(true);
        QTest::mouseClick(w.CmdBajar, Qt::LeftButton);
        QCOMPARE(filas(w), (QStringList{"Soja:1", "Maiz:2", ":3"}));

        // Removing Soja renumbers the rows below it, and the footer drops to the 60 of Maiz.
        test::clicEnBoton(g, 0, kQuitar);
        QCOMPARE(filas(w), (QStringList{"Maiz:1", ":2"}));
        QCOMPARE(g.column(kProporcion)->footerText(), QStringLiteral("60,00"));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Shown from the list, modified to hold itself: refused, nothing stored.
    void unConcentradoNoSeContieneASiMismo()
    {
        test::ScriptedDialogs dialogs;
        FrmConcentrados& w = *w_;
        clicLista(w, 0);
        QCOMPARE(w.Id_Actual, kBalanceado);
        QCOMPARE(w.TxtDescripcion->text(), QStringLiteral("Balanceado"));
        QCOMPARE(w.TxtAdicionado->text(), QStringLiteral("10,00"));
        QCOMPARE(w.TxtPrecio->text(), QStringLiteral("16,500"));
        QCOMPARE(filas(w), (QStringList{"Maiz:1", "Soja:2"}));
        QTest::mouseClick(w.CmdModificar, Qt::LeftButton);
        QCOMPARE(w.Modo, FrmConcentrados::kModificar);
        // A stored concentrate opens without a blank row at the end, so row 2 has to be inserted
        // before it can be filled.
        test::clicEnBoton(*w.ReportDetalle, 1, kInsertar);
        QVERIFY(escribir(w, 2, kAlimento, QStringLiteral("Balanceado")));
        QVERIFY(escribir(w, 2, kProporcion, QStringLiteral("10")));
        QTest::mouseClick(w.CmdGrabar, Qt::LeftButton);
        // No answer was queued: the refusal comes before the question about saving and is the only
        // message.
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.lastText().endsWith(QStringLiteral("Revise el componente: Balanceado")));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Guardar Concentrado"));
        // The two rows left are the original components of Balanceado.
        QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM detalle_concentrado")).toInt(), 2);
        QVERIFY(w.FrDatos->isVisible());
    }

    // A concentrate whose proportions add up to 0 has no price: choosing it says so and
    // the row keeps the price it had; listing one that holds it says so too.
    void unPrecioSinProporcionesSeInforma()
    {
        test::ScriptedDialogs dialogs;
        FrmConcentrados& w = *w_;
        test::Granja granja(core::conexion());
        granja.concentrado({.id = 23, .descripcion = QStringLiteral("Sin proporciones")}, {{7, 0}});
        // The second concentrate holds the first, so its own price depends on one that cannot be
        // worked out.
        granja.concentrado({.id = 26, .descripcion = QStringLiteral("Con uno sin proporciones")}, {{23, 50}, {8, 50}});
        const QString error = QStringLiteral("Error 11 (División por cero) en procedimiento Buscar_Precio_C de "
                                             "Formulario FrmDietas");

        // Both were stored after the form loaded, so the list has to be read again, and that is
        // when the message appears.
        QTest::mouseClick(w.CmdCargar, Qt::LeftButton);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.lastText(), error);
        QCOMPARE(dialogs.lastTitle(), QStringLiteral(" Error FrmDietas"));

        QTest::mouseClick(w.CmdAgregar, Qt::LeftButton);
        // Maiz goes in first so that the row has a price of 10 to keep when the next choice fails
        // to give one.
        QVERIFY(escribir(w, 0, kAlimento, QStringLiteral("Maiz")));
        QVERIFY(escribir(w, 0, kProporcion, QStringLiteral("60")));
        QVERIFY(escribir(w, 0, kAlimento, QStringLiteral("Sin proporciones")));
        QCOMPARE(dialogs.shown.size(), 2);
        QCOMPARE(dialogs.lastText(), error);
        QCOMPARE(texto(*w.ReportDetalle, 0, kAlimento), QStringLiteral("Sin proporciones"));
        QCOMPARE(texto(*w.ReportDetalle, 0, kPrecio), QStringLiteral("10,00"));
        // The food changed but the price stayed at 10, and with the default 7 % the kilogram
        // remains at 10.70.
        QCOMPARE(w.TxtPrecio->text(), QStringLiteral("10,700"));
    }

    // The figures taken back from the cells are the ones they show, in either locale: a
    // component at 1.2345 shows 1.23, and the price per kilogram follows what is shown.
    void losNumerosSonLosQueSeMuestran_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("precioFila");
        QTest::addColumn<QString>("precioKilo");
        QTest::newRow("es_AR") << "es_AR" << "1,23" << "1,230";
        QTest::newRow("C") << "C" << "1.23" << "1.230";
    }
    void losNumerosSonLosQueSeMuestran()
    {
        QFETCH(QString, locale);
        core::fijarLocalePrograma(QLocale(locale));
        test::ScriptedDialogs dialogs;
        FrmConcentrados& w = *w_;
        test::Granja granja(core::conexion());
        granja.alimento({.id = 9, .descripcion = QStringLiteral("Urea")});
        // Four decimals make the difference visible: working from the stored price would not give
        // exactly 1.230, while the shown 1.23 does.
        granja.precio({.alimento = 9, .precio = 1.2345, .fecha = QDate(2026, 1, 5)});
        granja.concentrado({.id = 27, .descripcion = QStringLiteral("Premezcla")}, {{9, 100}});
        // Premezcla was stored after Form_Load(), so it is not in the list until this click.
        QTest::mouseClick(w.CmdCargar, Qt::LeftButton);
        clicLista(w, filaDeLista(w, QStringLiteral("Premezcla")));
        QCOMPARE(w.Id_Actual, 27);
        QTEST(texto(*w.ReportDetalle, 0, kPrecio), "precioFila");
        QTEST(w.TxtPrecio->text(), "precioKilo");
        QVERIFY(dialogs.shown.isEmpty());
    }

    // The refusal names the concentrate being deleted, whatever the box holds by then.
    // The components open under their concentrate by the arrow keys, and by the double
    // click that also brings the concentrate up for changing.
    void losComponentesSeAbrenBajoSuConcentrado()
    {
        test::ScriptedDialogs dialogs;
        ui::ReportGrid& g = *w_->ReportConcentrados;
        QTreeView* v = g.vistaFilas();
        // The click makes the row current in the view, which is the row the arrow keys then open
        // and close.
        clicLista(*w_, 0);
        QTest::keyClick(v, Qt::Key_Right);
        // The concentrate and its two components; closed again, only the concentrate is counted.
        QCOMPARE(g.rowCount(), 3);
        QCOMPARE(texto(g, 2, 1), QStringLiteral("Soja"));
        QTest::keyClick(v, Qt::Key_Left);
        QCOMPARE(g.rowCount(), 1);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(0, 1)).center());
        QCOMPARE(g.rowCount(), 3);
        QVERIFY(w_->FrDatos->isVisible());
    }

    void eliminar()
    {
        test::ScriptedDialogs dialogs;
        FrmConcentrados& w = *w_;
        // A ration line that uses the concentrate is what blocks the deletion, and the ration's
        // name ends the message.
        test::Granja(core::conexion())
            .racion({.id = 1, .descripcion = QStringLiteral("Engorde"), .lineas = {{kBalanceado}}});
        clicLista(w, 0);
        QTest::mouseClick(w.CmdModificar, Qt::LeftButton);
        // The box now differs from the stored name, so the title checked below can only come from
        // the concentrate itself.
        w.TxtDescripcion->setText(QStringLiteral("Otro nombre"));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.CmdEliminar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("No se puede eliminar el Concentrado por que pertenece a la Receta: Engorde"));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("No se puede eliminar el Concentrado Balanceado"));
        // records() counts the concentrates, whether or not their components are open.
        QCOMPARE(w.ReportConcentrados->records().count(), 1);

        // Only the ration's lines go, not the ration. This is enough to free the concentrate, and
        // its component rows are then deleted along with it.
        core::conexion().execute(QStringLiteral("DELETE FROM detalle_dieta"));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.CmdEliminar, Qt::LeftButton);
        QCOMPARE(w.ReportConcentrados->records().count(), 0);
        QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM detalle_concentrado")).toInt(), 0);
        QVERIFY(!w.CmdEliminar->isEnabled() && !w.FrDatos->isVisible());
    }

    // A save that fails is told in the standard form under the diet window's name, the
    // program's own wording, and leaves nothing stored and the concentrate being edited.
    void unGuardadoFallidoSeInforma()
    {
        test::ScriptedDialogs dialogs;
        const test::LineasDeSucesos sucesos;
        FrmConcentrados& w = *w_;
        QTest::mouseClick(w.CmdAgregar, Qt::LeftButton);
        QTest::keyClicks(w.TxtDescripcion, QStringLiteral("Iniciador"));
        QVERIFY(componerEjemplo(w));
        // Dropped only after the form has loaded and the rows are composed, so that the save is
        // the step that fails.
        core::conexion().execute(QStringLiteral("DROP TABLE detalle_concentrado"));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.CmdGrabar, Qt::LeftButton);
        const QString falta =
            test::faltaEnInforme(dialogs, sucesos, QStringLiteral("FrmDieta"), QStringLiteral("CmdGrabar_Click"));
        // faltaEnInforme() returns an empty text when the report is complete; otherwise its text
        // becomes the failure message.
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral(" Error FrmDieta"));
        // The food row must not remain when its components cannot be stored: both are kept or
        // neither is.
        QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM alimentos WHERE descripcion = 'Iniciador'"))
                     .toInt(),
                 0);
        QVERIFY(w.FrDatos->isVisible());
        QCOMPARE(w.Modo, FrmConcentrados::kAgregar);
    }

    // The history panel of this window tells a failed correction under the feed
    // catalogue's name, as it does in the catalogue.
    void unaCorreccionFallidaDelHistorialSeInforma()
    {
        test::ScriptedDialogs dialogs;
        const test::LineasDeSucesos sucesos;
        FrmConcentrados& w = *w_;
        // The history is opened for the concentrate chosen in the list, so one has to be chosen
        // first.
        clicLista(w, 0);
        QTest::mouseClick(w.CmdHistorial, Qt::LeftButton);
        // Text that is not a number is what makes the correction fail.
        QTest::keyClicks(w.FRMatSec->TxtMs, QStringLiteral("mucha"));
        dialogs.queue(MsgResult::Yes);
        QTest::mouseClick(w.FRMatSec->cmdModif, Qt::LeftButton);
        const QString falta =
            test::faltaEnInforme(dialogs, sucesos, QStringLiteral("FrmAlimentos"), QStringLiteral("cmdModif_Click"));
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
    }

private:
    // Declared before the form, so it is destroyed after it. It lasts for the whole run, while the
    // form is replaced for every case.
    QTemporaryDir datos_;
    std::unique_ptr<FrmConcentrados> w_;
};

// The class is declared in a .cpp file, so its moc output has to be included at the end for
// Q_OBJECT to link.
QTEST_MAIN(TestFrmConcentrados)
#include "tst_frmconcentrados.moc"
