/*
 * Exercises the wait cursor's guard, the real Qt boxes and the window error reporter. The override
 * cursor belongs to the whole application, so a test has to leave it unset for the next one.
 * Reporter tests create a ScriptedDialogs first and then read the boxes from its `shown` list.
 * Tests of real boxes start a repeating timer first, because the call that opens a modal box does
 * not return until something closes it.
 */
#include <stdexcept>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "platform/base/AppError.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowErrors.h"
#include "support/InformeEstandar.h"
#include "support/ScriptedDialogs.h"

using namespace forrax;

namespace {

// Qt returns null when no override cursor is on its stack, so this answers for an override of
// whatever shape.
bool waitCursorSet()
{
    return QGuiApplication::overrideCursor() != nullptr;
}

const AppError kError(13, QStringLiteral("Tipos no coinciden"));

}  // namespace

// The pieces every window shares: the wait cursor's guard and the error boxes.
class TestVentanas : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row, so a cursor left behind is
    // charged to the test that left it.
    void cleanup() { QVERIFY(!waitCursorSet()); }

    void theCursorIsSetForTheScope()
    {
        {
            ui::WaitCursor cursor;
            QVERIFY(waitCursorSet());
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QVERIFY(!waitCursorSet());
    }

    void anyExceptionRestoresTheCursor_data()
    {
        QTest::addColumn<bool>("deLaAplicacion");
        QTest::newRow("the program's error") << true;
        QTest::newRow("any other exception") << false;
    }
    void anyExceptionRestoresTheCursor()
    {
        QFETCH(bool, deLaAplicacion);
        try {
            // The guard lives inside the try block: unwinding destroys it before the handler runs.
            // Declared outside, it would still hold the cursor at the check.
            ui::WaitCursor cursor;
            if (deLaAplicacion)
                throw kError;
            throw std::runtime_error("otra falla");
        } catch (const std::exception&) {
            QVERIFY(!waitCursorSet());
        }
    }

    // The box of a failed scope appears under the normal cursor.
    void theErrorBoxFollowsTheRestoredCursor()
    {
        // The reporter is not handed this object, yet its box is looked up in `shown`, so it must
        // exist before `show` is called.
        test::ScriptedDialogs dialogs;
        const ui::WindowErrors errores(QStringLiteral("FrmPrueba"));
        try {
            ui::WaitCursor cursor;
            throw kError;
        } catch (const AppError& e) {
            errores.show(e, QStringLiteral("Cargar"));
        }
        // A failed QCOMPARE returns from the test, which keeps the index below within the list.
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(!dialogs.shown[0].underWaitCursor);
    }

    void restoringEarlyLeavesNothingForTheEnd()
    {
        test::ScriptedDialogs dialogs;
        {
            ui::WaitCursor cursor;
            dialogs.info(QStringLiteral("bajo el reloj"), {});
            cursor.restore();
            dialogs.info(QStringLiteral("hecho"), {});
            // The second call, and the destructor after it, must find nothing left to undo: one
            // more pop of Qt's cursor stack would end the cursor of an enclosing guard.
            cursor.restore();
        }
        QVERIFY(dialogs.shown[0].underWaitCursor);
        QVERIFY(!dialogs.shown[1].underWaitCursor);
    }

    void nestedScopesKeepTheCursorToTheOuterEnd()
    {
        ui::WaitCursor afuera;
        {
            ui::WaitCursor adentro;
        }
        // The inner guard has ended here and must have undone no more than its own part.
        QVERIFY(waitCursorSet());
        afuera.restore();
    }

    // A routine that shows a box in the middle of a long operation: the real box waits
    // under the normal pointer, and the wait cursor is back when it closes.
    void aRealBoxWaitsUnderTheNormalPointer()
    {
        ui::QtDialogs real;
        ui::WaitCursor cursor;
        // Starts with the shape that must not be seen, so the test also fails if the timer never
        // meets an open box.
        Qt::CursorShape whileOpen = Qt::WaitCursor;
        QTimer closer;
        // The modal box runs its own event loop, which lets this fire while `message` is still
        // waiting. Ticks that find no visible box do nothing.
        QObject::connect(&closer, &QTimer::timeout, [&whileOpen] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    // Reads the shape through the override, so the normal pointer is expected as
                    // an arrow override and not as the absence of one.
                    whileOpen = QGuiApplication::overrideCursor()->shape();
                    box->close();
                }
        });
        closer.start(10);
        real.message(QStringLiteral("Aviso"), QStringLiteral("Prueba"), MsgIcon::Information, MsgButtons::Ok);
        QCOMPARE(whileOpen, Qt::ArrowCursor);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }

    // A box given no title bears the title of the window that shows it: the work window in
    // front inside the main window, a window of its own, or the program's name when none is.
    void aBoxWithoutTitleBearsItsWindows_data()
    {
        QTest::addColumn<QString>("ventana");  // "mdi", "dialog" or "none"
        QTest::addColumn<QString>("titulo");
        QTest::newRow("a work window of the main window") << "mdi" << "Catálogo de Alimentos";
        QTest::newRow("a window of its own") << "dialog" << "Rodeos";
        QTest::newRow("no window") << "none" << "Forrax Pleniter";
    }
    void aBoxWithoutTitleBearsItsWindows()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, titulo);
        QMainWindow principal;
        // Differs from the work window's title, so in the "mdi" row a box that took the main
        // window's title would fail.
        principal.setWindowTitle(QStringLiteral("Forrax Pleniter - La Tranquera"));
        auto* area = new QMdiArea(&principal);
        principal.setCentralWidget(area);
        QDialog propia;
        // Set in every row, but the dialog is shown only in the "dialog" row. With "none" no
        // window is shown at all.
        propia.setWindowTitle(titulo);
        if (ventana == u"mdi") {
            auto* hija = area->addSubWindow(new QWidget);
            hija->setWindowTitle(titulo);
            principal.show();
            hija->show();
            principal.activateWindow();
            // Activation comes from the window system some time after the request; without the
            // wait the box could open before any window is active.
            QVERIFY(QTest::qWaitForWindowActive(&principal));
            area->setActiveSubWindow(hija);
        } else if (ventana == u"dialog") {
            propia.show();
            propia.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&propia));
        }
        ui::QtDialogs real;
        QStringList titulos;
        QTimer closer;
        // Collects titles in the order the boxes open. Closing hides a box at once, so the next
        // tick does not record it twice.
        QObject::connect(&closer, &QTimer::timeout, [&titulos] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if ((qobject_cast<QMessageBox*>(w) || qobject_cast<QInputDialog*>(w)) && w->isVisible()) {
                    titulos << w->windowTitle();
                    w->close();
                }
        });
        closer.start(10);
        real.message(QStringLiteral("Debe ingresar una descripción"), {}, MsgIcon::Information, MsgButtons::Ok);
        // The first box took the activation, so the window must regain it before the second opens.
        // The cast is needed because QMainWindow* and QDialog* have no conversion between them;
        // "none" gives null and skips the wait.
        if (QWidget* activa = ventana == u"mdi" ? static_cast<QWidget*>(&principal) : ventana == u"dialog" ? &propia : nullptr) {
            activa->activateWindow();  // the window is in front again
            QVERIFY(QTest::qWaitForWindowActive(activa));
        }
        real.input(QStringLiteral("Nombre"), {}, {}, false);
        // One title comes from `message` and one from `input`, so a box that was missed or
        // recorded twice fails as well.
        QCOMPARE(titulos, QStringList({titulo, titulo}));
    }

    // Every form goes through the one reporter: the standard text, the window named once.
    void theErrorBoxesNameTheWindowOnce_data()
    {
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("tituloMostrado");
        const QString largo = QStringLiteral("Error 13 (Tipos no coinciden) en procedimiento Cargar de Formulario FrmPrueba");
        // The leading space belongs to the expected title; the comparison is exact.
        QTest::newRow("long form, the window's title") << "show" << "" << largo << " Error FrmPrueba";
        QTest::newRow("long form, the window's own title") << "show" << "Prueba" << largo << "Prueba";
        QTest::newRow("long form, a title of the box") << "showTitled" << "" << largo << "Error en Cargar ";
        // Without a routine the "en procedimiento Cargar" part drops out, and the window's own
        // title keeps its outer spaces.
        QTest::newRow("a handler without a name") << "showUnnamed" << " error Prueba "
                                                  << "Error 13 (Tipos no coinciden) en Formulario FrmPrueba"
                                                  << " error Prueba ";
        QTest::newRow("from a part of the window") << "showOfPart" << "" << largo << " Error FrmPrueba";
        // The program's sentence comes first and the engine's message follows in inner brackets.
        // The table name in the sentence can only come from that message, "no such table:
        // alimentos".
        QTest::newRow("the engine's words") << "showEngine" << ""
                                            << "Error -2147217900 (No existe la tabla alimentos (no such table: alimentos)) "
                                               "en procedimiento Cargar de Formulario FrmPrueba"
                                            << " Error FrmPrueba";
    }
    void theErrorBoxesNameTheWindowOnce()
    {
        QFETCH(QString, forma);
        QFETCH(QString, titulo);
        test::ScriptedDialogs dialogs;
        const ui::WindowErrors errores(QStringLiteral("FrmPrueba"), titulo);
        const QString rutina = QStringLiteral("Cargar");
        // Picks the call under test by name; a name not listed here falls to the last branch,
        // which reports from a child widget.
        if (forma == QLatin1String("show"))
            errores.show(kError, rutina);
        else if (forma == QLatin1String("showTitled"))
            errores.show(kError, rutina, QStringLiteral("Error en Cargar "));
        else if (forma == QLatin1String("showUnnamed"))
            errores.show(kError);
        else if (forma == QLatin1String("showEngine"))
            errores.show(AppError::delMotor(AppError::kDatabaseError, QStringLiteral("no such table: alimentos"),
                                            DbErrorKind::MissingTable),
                         rutina);
        else {
            QWidget ventana;
            ventana.setObjectName(QStringLiteral("FrmPrueba"));
            // Declared after its parent so that it is destroyed first and leaves the parent's
            // child list. In the other order the parent would delete an object on the stack.
            const QWidget parte(&ventana);
            // Only the parent bears the name FrmPrueba, so the expected text proves that the
            // reporter goes from the part up to its window.
            ui::WindowErrors(&parte).show(kError, rutina);
        }
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].icon, MsgIcon::Critical);
        // QTEST compares with the current row's column of that name, so the two expected columns
        // need no QFETCH.
        QTEST(dialogs.shown[0].text, "texto");
        QTEST(dialogs.shown[0].title, "tituloMostrado");
    }

    // A failure the window explains in its own words: a warning with those words under the
    // title given, the standard text in the event log all the same.
    void aWarningKeepsTheStandardTextInTheLog()
    {
        test::ScriptedDialogs dialogs;
        // Has to exist before `warn` runs, since the line is looked for in its list afterwards.
        const test::LineasDeSucesos sucesos;
        ui::WindowErrors(QStringLiteral("FrmPrueba")).warn(kError, QStringLiteral("Cargar"), QStringLiteral("No se puede cargar"));
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].icon, MsgIcon::Warning);
        QCOMPARE(dialogs.shown[0].text, QStringLiteral("No se puede cargar"));
        // No title was passed to `warn`, and none is made up: the " Error FrmPrueba" of the error
        // boxes does not appear here.
        QCOMPARE(dialogs.shown[0].title, QString());
        // Compares the whole list, so a second log line would fail too.
        QCOMPARE(sucesos.lineas,
                 QStringList{QStringLiteral("Error 13 (Tipos no coinciden) en procedimiento Cargar de Formulario FrmPrueba")});
        const QString falta = test::faltaEnInforme(dialogs, sucesos, QStringLiteral("FrmPrueba"), QStringLiteral("Cargar"),
                                                   MsgIcon::Warning);
        // The helper answers with what is missing, which becomes the failure message.
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
    }
};

// Creates a QApplication, which widgets and the override cursor need.
QTEST_MAIN(TestVentanas)
#include "tst_ventanas.moc"
