/*
 * Checks the wait window frmBack through its static calls: Mostrar loads and shows it or changes
 * its message, Cerrar unloads it, and instancia() gives the one current window, loading it if need
 * be. The tests share that single window, so cleanup() closes it and carries out its pending
 * deletion before the next test starts. Ticks of the progress bar are mostly produced by calling
 * Timer1_Timer() directly instead of waiting for the timer. The last tests cover the two forms
 * that close the window by themselves, enEspera() around a piece of work and the scoped Espera, on
 * success and on an exception.
 */
#include <functional>
#include <stdexcept>

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include "util/frmBack.h"

using forrax::util::frmBack;

class TestFrmBack : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after every test function, failed ones included. Deferred deletions
    // otherwise wait for an event loop, so they are sent by hand here; without that, an old window
    // could live on into the next test.
    void cleanup()
    {
        frmBack::Cerrar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void showsTheMessageOwnerlessNotModalAndOnTop()
    {
        frmBack::Mostrar(QStringLiteral("Actualizando Base de Datos... Por Favor Espere"));
        frmBack& w = frmBack::instancia();
        QVERIFY(w.isVisible());
        QVERIFY(w.isWindow());
        QCOMPARE(w.parentWidget(), nullptr);
        QVERIFY(!w.isModal());
        QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(w.Lbl->text(), QStringLiteral("Actualizando Base de Datos... Por Favor Espere"));
        QCOMPARE(w.bar->value(), 0);
        QCOMPARE(w.bar->maximum(), 100);
        QCOMPARE(w.Timer1->interval(), 1500);
        QVERIFY(w.Timer1->isActive());
    }

    // Twelve ticks take the bar past its maximum: the tenth gives 100 and the eleventh gives 10,
    // not 0.
    void barCountsUpByTenAndWrapsToTen()
    {
        frmBack::Mostrar(QStringLiteral("Realizando Backup... Por Favor Espere"));
        frmBack& w = frmBack::instancia();
        QList<int> valores;
        for (int tick = 0; tick < 12; ++tick) {
            w.Timer1_Timer();
            valores.append(w.bar->value());
        }
        QCOMPARE(valores, (QList<int> { 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 10, 20 }));
    }

    void barMovesOnlyWhileTheEventLoopRuns()
    {
        frmBack::Mostrar(QStringLiteral("Sincronizando Produccion... Por Favor Espere"));
        frmBack& w = frmBack::instancia();
        // Work that never lets the loop run leaves the bar still.
        QTest::qSleep(1700);
        // The sleep is longer than the 1500 ms interval, so the timer is due by now, but its event
        // cannot arrive while the thread is blocked.
        QCOMPARE(w.bar->value(), 0);
        // This wait does run the event loop. It asks for 10 or more, because further ticks may
        // arrive before the value is looked at.
        QTRY_VERIFY_WITH_TIMEOUT(w.bar->value() >= 10, 5000);
    }

    void secondPhaseChangesTheMessageWithoutClosingOrResetting()
    {
        frmBack::Mostrar(QStringLiteral("Realizando Backup... Por Favor Espere"));
        // A QPointer turns null if its object is destroyed, so the comparison below also shows
        // that the second message did not replace the window.
        QPointer<frmBack> primera = &frmBack::instancia();
        primera->Timer1_Timer();
        primera->Timer1_Timer();
        frmBack::Mostrar(QStringLiteral("Compactando Base de Datos... Por Favor Espere"));
        QCOMPARE(&frmBack::instancia(), primera.data());
        QVERIFY(primera->isVisible());
        QCOMPARE(primera->Lbl->text(), QStringLiteral("Compactando Base de Datos... Por Favor Espere"));
        // Two ticks had brought the bar to 20, and a new message must not set it back.
        QCOMPARE(primera->bar->value(), 20);
    }

    void closingUnloadsAndTheNextReferenceLoadsAFreshWindow()
    {
        frmBack::Mostrar(QStringLiteral("Comprobando si hay actualizaciones... Por Favor Espere"));
        QPointer<frmBack> vieja = &frmBack::instancia();
        vieja->Timer1_Timer();
        frmBack::Cerrar();
        // The window counts as unloaded as soon as Cerrar() returns, while the object itself goes
        // with the deferred deletion sent next.
        QVERIFY(!frmBack::cargada());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(vieja.isNull());
        frmBack::Cerrar();  // closing an unloaded window does nothing

        frmBack& nueva = frmBack::instancia();
        // Referring to the window loads it without showing it, with an empty message; Mostrar()
        // then uses this same object.
        QVERIFY(!nueva.isVisible());
        QCOMPARE(nueva.Lbl->text(), QString());
        frmBack::Mostrar(QStringLiteral("otra"));
        QCOMPARE(nueva.bar->value(), 0);
    }

    void aClickOnThePictureClosesIt()
    {
        frmBack::Mostrar(QStringLiteral("Realizando Backup... Por Favor Espere"));
        frmBack& w = frmBack::instancia();
        w.Timer1_Timer();
        QTest::mouseClick(w.Image1, Qt::LeftButton);
        QVERIFY(!frmBack::cargada());
        // Reading w after the click relies on the deletion being deferred: the object is closed
        // but not yet destroyed. The reference must not be used once deferred deletions have been
        // sent.
        QVERIFY(!w.isVisible());

        // The caller's next message loads it again, with the bar from 0.
        frmBack::Mostrar(QStringLiteral("Compactando Base de Datos... Por Favor Espere"));
        QVERIFY(frmBack::instancia().isVisible());
        QCOMPARE(frmBack::instancia().bar->value(), 0);
    }

    // A box the caller shows without closing the wait window first stays below it.
    void itStaysUpAboveAModalWindowOpenedMeanwhile()
    {
        frmBack::Mostrar(QStringLiteral("Realizando Backup... Por Favor Espere"));
        QDialog caja;
        bool arriba = false;
        // exec() blocks, so the check is queued to run inside the dialog's own event loop, and it
        // has to accept the dialog or exec() would not return. The result goes into a flag because
        // a QVERIFY in the lambda would leave just the lambda, not the test.
        QTimer::singleShot(0, &caja, [&] {
            arriba = frmBack::cargada() && frmBack::instancia().isVisible() &&
                     frmBack::instancia().windowFlags().testFlag(Qt::WindowStaysOnTopHint) && caja.isVisible();
            caja.accept();
        });
        caja.exec();
        QVERIFY(arriba);
        QVERIFY(frmBack::instancia().isVisible());
        QCOMPARE(frmBack::instancia().Lbl->text(), QStringLiteral("Realizando Backup... Por Favor Espere"));
    }

    void aNonModalWindowLeavesItShown()
    {
        frmBack::Mostrar(QStringLiteral("Realizando Backup... Por Favor Espere"));
        QWidget ventana;
        ventana.show();
        QVERIFY(frmBack::instancia().isVisible());
    }

    // Work that announces its phases shows the window only from the first one on, and
    // the window is closed when the work returns or fails.
    void workThatAnnouncesItsPhases()
    {
        // Builds a piece of work that announces the given messages and returns what the label
        // showed after each one. Comparing that list with the messages proves both that the window
        // was visible at every phase and that enEspera() hands back the result of the work.
        const auto fases = [](const QStringList& mensajes) {
            return [mensajes](const std::function<void(const QString&)>& fase) {
                QStringList vistos;
                for (const QString& m : mensajes) {
                    fase(m);
                    vistos << (frmBack::instancia().isVisible() ? frmBack::instancia().Lbl->text() : QString());
                }
                return vistos;
            };
        };
        // Work with no phases returns an empty list and leaves no window loaded.
        QCOMPARE(frmBack::enEspera(fases({})), QStringList());
        QVERIFY(!frmBack::cargada());

        const QStringList dos = {QStringLiteral("Realizando Backup... Por Favor Espere"),
                                 QStringLiteral("Compactando Base de Datos... Por Favor Espere")};
        QCOMPARE(frmBack::enEspera(fases(dos)), dos);
        QVERIFY(!frmBack::cargada());

        // The exception must come through enEspera() to the caller unchanged, with the window
        // closed on the way.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, frmBack::enEspera([](const std::function<void(const QString&)>& fase) {
            fase(QStringLiteral("Actualizando Base de Datos... Por Favor Espere"));
            throw std::runtime_error("falla");
        }));
        QVERIFY(!frmBack::cargada());
    }

    void theScopedFormClosesItOnTheFailurePath()
    {
        try {
            frmBack::Espera espera(QStringLiteral("Realizando Backup... Por Favor Espere"));
            QVERIFY(frmBack::instancia().isVisible());
            espera.mensaje(QStringLiteral("Compactando Base de Datos... Por Favor Espere"));
            QCOMPARE(frmBack::instancia().Lbl->text(), QStringLiteral("Compactando Base de Datos... Por Favor Espere"));
            throw std::runtime_error("falla");
        } catch (const std::runtime_error&) {
            // The stack is unwound before the handler runs, so espera is already destroyed here
            // and must have closed the window.
            QVERIFY(!frmBack::cargada());
        }
    }
};

// The window is a widget, so this main has to create a full QApplication.
QTEST_MAIN(TestFrmBack)
#include "tst_frmback.moc"
