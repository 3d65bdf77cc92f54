/*
 * Drives the column chooser through a real window and compares its check boxes with the grid's
 * columns. Building a Ventana adds the columns, hides one, fills the list and clicks the button,
 * so a test begins with the chooser already open. The tests then read the list, tick items with
 * the keyboard or close the chooser, and check the grid and the chooser's signal afterwards.
 */
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include "platform/ui/grid/ReportGrid.h"
#include "platform/ui/grid/SelectorColumnas.h"

using namespace forrax::ui;

namespace {

const QStringList kCaptions = {"ID", "Descripcion", "Precio $", "Stock", "MS", "PB", "PB_DEG", "PB_BY", "FDA",
                               "FDN", "EE", "TND", "ED", "EM", "ENI", "ENm", "Ca", "P", "Mg", "Cod Mixer",
                               "Cod Consumo", "Graba", "Fecha Modificacion", "Rigurosidad Puntuacion"};

// A window with a grid of many columns, its chooser and the button that opens it.
struct Ventana {
    // Comes first because members are built in declaration order and the ones below take its
    // address.
    QWidget w;
    ReportGrid* grid = new ReportGrid(&w);
    QPushButton* boton = new QPushButton(QStringLiteral("Columnas Visibles"), &w);
    SelectorColumnas* selector = new SelectorColumnas(*grid, &w);

    Ventana()
    {
        auto* capa = new QHBoxLayout(&w);
        capa->addWidget(grid, 1);
        capa->addWidget(boton, 0, Qt::AlignBottom);
        // The column's number is also its index in kCaptions and its row in the list, so the tests
        // use one number for all three.
        for (int i = 0; i < kCaptions.size(); ++i)
            grid->addColumn(i, kCaptions[i], i == 0 ? 0 : 40);
        // Hidden before llenar, so Stock is the one box that starts unticked.
        grid->column(3)->setVisible(false);
        QObject::connect(boton, &QPushButton::clicked, selector, [this] { selector->abrirJunto(*boton); });
        selector->llenar();
        w.resize(700, 500);
        w.show();
        w.activateWindow();
        // On failure this returns from the constructor, so the click below goes only to an active
        // window.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(boton, Qt::LeftButton);
    }
    QListWidget* lista() const { return selector->List; }
};

enum class Cierre { Boton, Escape, ClicAfuera };

}  // namespace

// Lets QVariant carry the enum through the test's data table. It specialises a Qt template, so it
// stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Cierre)

class TestSelectorColumnas : public QObject {
    Q_OBJECT
private slots:
    // Every caption in full, every row without scrolling, a box per column.
    void opensShowingEveryColumn()
    {
        Ventana v;
        QVERIFY(v.selector->isVisible());
        QListWidget* l = v.lista();
        QCOMPARE(l->count(), kCaptions.size());
        for (int i = 0; i < l->count(); ++i) {
            QCOMPARE(l->item(i)->text(), kCaptions[i]);
            QVERIFY(l->item(i)->flags() & Qt::ItemIsUserCheckable);
            QCOMPARE(l->item(i)->checkState(), i == 3 ? Qt::Unchecked : Qt::Checked);
        }
        // Item rectangles are in viewport coordinates: a last row that ends inside the viewport
        // leaves nothing to scroll to.
        const QRect ultima = l->visualItemRect(l->item(l->count() - 1));
        QVERIFY(ultima.bottom() <= l->viewport()->height());
        const int masLarga = l->visualItemRect(l->item(kCaptions.indexOf("Rigurosidad Puntuacion"))).width();
        QVERIFY(masLarga <= l->viewport()->width());
        QVERIFY(l->sizeHintForColumn(0) <= l->viewport()->width());
        QVERIFY(v.selector->cerrar->isVisible());
        // Both rectangles are in screen coordinates; the message gives the chooser's position and
        // size.
        QVERIFY2(v.w.screen()->availableGeometry().contains(v.selector->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(v.selector->x()).arg(v.selector->y()).arg(v.selector->width()).arg(v.selector->height())));
    }

    // Space on an item, as on any check box, shows or hides its column and tells the window.
    void tickingShowsAndHidesTheColumn()
    {
        Ventana v;
        // Made after the chooser has opened, so it counts just the two ticks below.
        QSignalSpy cambios(v.selector, &SelectorColumnas::cambiado);
        const int stock = 3;
        const int pb = 5;
        v.lista()->setCurrentRow(pb);
        QTest::keyClick(v.lista()->viewport(), Qt::Key_Space);
        QVERIFY(!v.grid->column(pb)->isVisible());
        // The column's own flag is not enough: the view that draws the rows must hide it too.
        QVERIFY(v.grid->vistaFilas()->isColumnHidden(pb));
        // Stock was hidden from the start, and PB now joins it.
        QCOMPARE(v.selector->sinMarcar(), QStringList({"Stock", "PB"}));
        v.lista()->setCurrentRow(stock);
        QTest::keyClick(v.lista()->viewport(), Qt::Key_Space);
        QVERIFY(v.grid->column(stock)->isVisible());
        QCOMPARE(v.selector->sinMarcar(), QStringList({"PB"}));
        QCOMPARE(cambios.count(), 2);
        QVERIFY(v.selector->isVisible());
    }

    void closes_data()
    {
        QTest::addColumn<Cierre>("cierre");
        QTest::newRow("its button") << Cierre::Boton;
        QTest::newRow("escape") << Cierre::Escape;
        QTest::newRow("a click elsewhere") << Cierre::ClicAfuera;
    }
    void closes()
    {
        QFETCH(Cierre, cierre);
        Ventana v;
        QVERIFY(v.selector->isVisible());
        if (cierre == Cierre::Boton) {
            QTest::mouseClick(v.selector->cerrar, Qt::LeftButton);
        } else if (cierre == Cierre::Escape) {
            QTest::keyClick(v.lista(), Qt::Key_Escape);
        } else {
            const QPoint afuera = v.grid->mapTo(&v.w, QPoint(5, 5));
            // Makes sure the chooser does not cover the point about to be clicked.
            QVERIFY(!v.selector->frameGeometry().contains(v.w.mapToGlobal(afuera)));
            // Given to the window and not to a widget, the click takes the application's usual
            // route, where an open popup can notice it.
            QTest::mouseClick(v.w.windowHandle(), Qt::LeftButton, {}, afuera);
        }
        QTRY_VERIFY(!v.selector->isVisible());
        // Closing leaves the columns as they were.
        QCOMPARE(v.grid->column(5)->isVisible(), true);
        // And it opens again.
        QTest::mouseClick(v.boton, Qt::LeftButton);
        QVERIFY(v.selector->isVisible());
    }
};

QTEST_MAIN(TestSelectorColumnas)
#include "tst_selectorcolumnas.moc"
