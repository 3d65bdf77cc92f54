/*
 * Exercises the report grid's in-cell editing, check boxes, cell buttons, selection and key
 * handling with simulated input. Fixture builds three records with a child under the first, shows
 * the window and offers helpers that turn a row and a column into a point to click. Cases connect
 * handlers to the grid's signals, act as a user would, and compare the signals received with the
 * state left in records and view. A stored edit raises editStarted, valueChanging and
 * valueChanged, then the key release; the valueChanging handler may rewrite or cancel the value,
 * and some handlers rebuild the grid during the signal.
 */
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "platform/ui/grid/ReportGrid.h"

using namespace forrax::ui;

namespace {

// A grid of three feeds: name and kilograms editable, a check box column, a column
// of delete buttons; the feed "a" has one component.
struct Fixture {
    ReportGrid grid;
    Columna* nombre = nullptr;
    Columna* kg = nullptr;
    Columna* sel = nullptr;
    Columna* borrar = nullptr;
    QStringList log;

    explicit Fixture(bool selEditable = true)
    {
        grid.resize(640, 320);
        armar(selEditable);
        grid.show();
        grid.activateWindow();
        // The helpers reach the editor through the application's focus widget, which needs an
        // active window.
        QVERIFY(QTest::qWaitForWindowActive(&grid));
    }

    void armar(bool selEditable)
    {
        nombre = grid.addColumn(0, QStringLiteral("Nombre"), 100);
        nombre->setEditable(true);
        kg = grid.addColumn(1, QStringLiteral("Kg"), 60);
        kg->setEditable(true);
        sel = grid.addColumn(2, QStringLiteral("Sel"), 30);
        sel->setEditable(selEditable);
        borrar = grid.addColumn(3, QStringLiteral("Borrar"), 30);
        grid.setAllowEdit(true);
        for (const char* n : {"a", "b", "c"}) {
            Registro* r = grid.records().add();
            // The empty third value belongs to the check box column; the fourth item, added below,
            // carries one button, which the signals report as index 0.
            r->addItems({QString::fromLatin1(n), QStringLiteral("7"), QVariant()});
            r->item(2)->setHasCheckBox(true);
            r->addItem()->addButton(BotonItem{});
        }
        // While "a" is collapsed, rows 0 to 2 match records 0 to 2. Once it is expanded, the child
        // takes row 1 and "b" moves to row 2.
        grid.records().at(0)->children().add()->addItems({QStringLiteral("a.1"), QStringLiteral("3")});
        grid.populate();
    }

    QTreeView* vista() const { return grid.vistaFilas(); }
    QRect celda(int fila, const Columna* c) const
    {
        // fila counts the rows on show, children included, since the model lists them all at the
        // top level.
        return vista()->visualRect(vista()->model()->index(fila, c->index()));
    }
    void clic(int fila, const Columna* c, Qt::KeyboardModifiers teclas = {})
    {
        QTest::mouseClick(vista()->viewport(), Qt::LeftButton, teclas, celda(fila, c).center());
    }
    QPoint casilla(int fila) const
    {
        QStyleOptionViewItem opt;
        opt.initFrom(vista());
        opt.rect = celda(fila, sel);
        // Without this feature the style lays out no check indicator. Asking the style for the
        // place keeps the click on the box whatever the platform's look.
        opt.features = QStyleOptionViewItem::HasCheckIndicator;
        return vista()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, vista()).center();
    }
    QPoint boton(int fila) const
    {
        // The button sits at the right end of the cell, so the point lies 8 pixels in from that
        // edge.
        const QRect r = celda(fila, borrar);
        return QPoint(r.right() - 8, r.center().y());
    }
    // Selects the cell, then clicks it again to edit it, as a user does.
    QLineEdit* editarComoUsuario(int fila, const Columna* c)
    {
        clic(fila, c);
        clic(fila, c);
        // The editor may open a moment after the second click, so the helper runs the event loop
        // until it does; null means it did not come or is no line edit.
        if (!QTest::qWaitFor([this] { return grid.isEditing(); }))
            return nullptr;
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }
    // Goes to the window and not to the editor, so Qt hands each event to the widget that has the
    // focus by then. The press closes the editor and the release reaches the grid, where
    // keyReleased reports it.
    void enter() { QTest::keyClick(grid.windowHandle(), Qt::Key_Return); }
    QStringList nombres() const
    {
        QStringList l;
        for (int i = 0; i < grid.records().count(); ++i)
            l.append(grid.records().at(i)->item(0)->text());
        return l;
    }
};

}  // namespace

// Fixtures are built inside the cases, so the handlers, columns and records of one case do not
// reach another.
class TestReportGridEdicion : public QObject {
    Q_OBJECT
private slots:
    void editReportsInOrderAndStoresTheHooksValue_data()
    {
        // accion selects what the valueChanging handler does, celda is the text the cell must end
        // with, and esperado is the whole signal log.
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QString>("celda");
        QTest::addColumn<QStringList>("esperado");
        const QString begin = QStringLiteral("begin Kg"), changing = QStringLiteral("changing 12,5"),
                      keyup = QStringLiteral("keyup Return");
        QTest::newRow("as typed") << "nada" << "12,5"
                                  << QStringList({begin, changing, "changed 12,5", keyup});
        QTest::newRow("rewritten") << "reescribe" << "0,350"
                                   << QStringList({begin, changing, "changed 0,350", keyup});
        // A refusal leaves out valueChanged alone; the key release still arrives.
        QTest::newRow("refused") << "rechaza" << "7" << QStringList({begin, changing, keyup});
        // The handler writes 99 into the cell, but the proposed 12,5 is stored after it and wins.
        QTest::newRow("handler wrote the cell") << "escribe" << "12,5"
                                                << QStringList({begin, changing, "changed 12,5", keyup});
        QTest::newRow("handler repopulated") << "repuebla" << "12,5"
                                             << QStringList({begin, changing, "changed 12,5", keyup});
    }
    void editReportsInOrderAndStoresTheHooksValue()
    {
        QFETCH(QString, accion);
        QFETCH(QString, celda);
        QFETCH(QStringList, esperado);
        Fixture f;
        ReportGrid& g = f.grid;
        connect(&g, &ReportGrid::editStarted, &g,
                [&f](Fila*, Columna* c, Item*) { f.log << QStringLiteral("begin ") + c->caption(); });
        connect(&g, &ReportGrid::valueChanging, &g, [&](Fila* fila, Columna*, Item* item, CambioValor& cambio) {
            f.log << QStringLiteral("changing ") + cambio.newValue.toString();
            if (accion == QLatin1String("reescribe"))
                cambio.newValue = QStringLiteral("0,350");
            if (accion == QLatin1String("rechaza")) {
                // Writing another cell while refusing shows that the refusal concerns the edited
                // cell alone: the name stays empty and the kilograms stay 7.
                fila->record()->item(0)->setValue(QString());
                cambio.cancel = true;
            }
            if (accion == QLatin1String("escribe"))
                item->setValue(QStringLiteral("99"));
            if (accion == QLatin1String("repuebla")) {
                // Removes "a" in the middle of storing the edit, so "b" goes from record 1 to
                // record 0. The value still has to land in "b".
                g.records().at(0)->remove();
                g.populate();
            }
        });
        connect(&g, &ReportGrid::valueChanged, &g,
                [&f](Fila*, Columna*, Item* item) { f.log << QStringLiteral("changed ") + item->text(); });
        connect(&g, &ReportGrid::keyReleased, &g, [&f](int tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_Return)
                f.log << QStringLiteral("keyup Return");
        });

        QLineEdit* editor = f.editarComoUsuario(1, f.kg);
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("7"));
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("12,5"));
        f.enter();
        QVERIFY(!g.isEditing());
        QCOMPARE(f.log, esperado);
        const bool repoblada = accion == QLatin1String("repuebla");
        const Registro* b = g.records().at(repoblada ? 0 : 1);
        // The selection belongs to the record and outlives the populate.
        QCOMPARE(g.selectedRows().size(), 1);
        QCOMPARE(g.selectedRows().first()->record(), b);
        QCOMPARE(b->item(1)->text(), celda);
        QCOMPARE(b->item(0)->text(), accion == QLatin1String("rechaza") ? QString() : QStringLiteral("b"));
        // The view's model is read as well, because a record could be right while the cell on show
        // is out of date.
        QCOMPARE(g.vistaFilas()->model()->index(repoblada ? 0 : 1, 1).data().toString(), celda);
    }

    void confirmingWithoutAChangeReportsNothing()
    {
        Fixture f;
        int cambios = 0;
        connect(&f.grid, &ReportGrid::valueChanging, &f.grid, [&](auto...) { ++cambios; });
        QVERIFY(f.editarComoUsuario(1, f.kg));
        // An edit did open, and Enter closes it with the text it started with, so not even
        // valueChanging is raised.
        f.enter();
        QCOMPARE(cambios, 0);
    }

    // Typing row after row: Enter stores the value, and the key release that follows
    // lets the window open the same column in the next row.
    void enterLetsTheWindowEditTheNextRow()
    {
        Fixture f;
        ReportGrid& g = f.grid;
        Columna* ultima = nullptr;
        connect(&g, &ReportGrid::editStarted, &g, [&](Fila*, Columna* c, Item*) { ultima = c; });
        connect(&g, &ReportGrid::keyReleased, &g, [&](int tecla, Qt::KeyboardModifiers) {
            if (tecla != Qt::Key_Return || g.selectedRows().isEmpty())
                return;
            // row() gives null past the last row, which ends the chain: after 9 goes into row 2,
            // row 3 does not exist and "c" stays selected.
            Fila* siguiente = g.row(g.selectedRows().first()->index() + 1);
            if (!siguiente)
                return;
            // Cleared first, so that the next row ends up as the only one selected, as the end of
            // the case expects.
            g.clearSelection();
            siguiente->setSelected(true);
            g.editCell(siguiente, ultima);
        });
        QLineEdit* editor = f.editarComoUsuario(1, f.kg);
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("8"));
        f.enter();
        // The handler ran during enter(), on the key release, so the editor of row 2 is open
        // already.
        QVERIFY(g.isEditing());
        editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("9"));
        f.enter();
        QCOMPARE(g.records().at(1)->item(1)->text(), QStringLiteral("8"));
        QCOMPARE(g.records().at(2)->item(1)->text(), QStringLiteral("9"));
        QCOMPARE(g.selectedRows().size(), 1);
        QCOMPARE(g.selectedRows().first()->record(), g.records().at(2));
    }

    // Tab takes the edit across the row to the next cell typed into, past check boxes,
    // buttons and hidden columns, then on to the next row; Shift+Tab comes back.
    void tabGoesAcrossTheRow()
    {
        Fixture f;
        ReportGrid& g = f.grid;
        Columna* oculta = g.addColumn(4, QStringLiteral("Oculta"), 30);
        // Editable on purpose: nothing but being hidden keeps Tab out of this column.
        oculta->setEditable(true);
        oculta->setVisible(false);
        g.populate();
        const auto escribir = [](const char* texto, Qt::Key tecla, Qt::KeyboardModifiers teclas = {}) {
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            // No focused line edit means the last key opened no editor. The lambda returns that as
            // false for the caller's QVERIFY to report.
            if (!editor)
                return false;
            editor->selectAll();
            QTest::keyClicks(editor, QString::fromLatin1(texto));
            QTest::keyClick(editor, tecla, teclas);
            return true;
        };
        int b = 0;
        while (g.row(b)->record() != g.records().at(1))
            ++b;
        QVERIFY(f.editarComoUsuario(b, f.nombre));
        // The path: b's name, b's kilograms, c's name, back to b's kilograms, back to b's name.
        // The 5 is overwritten by the 6, and Return ends the walk, leaving b4|6 and c3|7.
        QVERIFY(escribir("b2", Qt::Key_Tab));
        QVERIFY(escribir("5", Qt::Key_Tab));
        QVERIFY(escribir("c3", Qt::Key_Backtab, Qt::ShiftModifier));
        QVERIFY(escribir("6", Qt::Key_Backtab, Qt::ShiftModifier));
        QVERIFY(escribir("b4", Qt::Key_Return));
        QVERIFY(!g.isEditing());
        const auto fila = [&g](int i) { return g.records().at(i)->item(0)->text() + u'|' + g.records().at(i)->item(1)->text(); };
        QCOMPARE(fila(1), QStringLiteral("b4|6"));
        QCOMPARE(fila(2), QStringLiteral("c3|7"));
    }

    void checkBoxesToggleOnlyInEditableColumns_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::newRow("editable column") << true;
        QTest::newRow("locked column") << false;
    }
    void checkBoxesToggleOnlyInEditableColumns()
    {
        QFETCH(bool, editable);
        Fixture f(editable);
        ReportGrid& g = f.grid;
        // The window keeps one feed ticked: it unticks all, then ticks the clicked one.
        connect(&g, &ReportGrid::itemChecked, &g, [&](Fila* fila, Columna*, Item* item) {
            // The signal comes after the toggle, so isChecked() is the new state: 1 when "b" gets
            // ticked, 0 when it is unticked.
            f.log << QStringLiteral("check %1 %2").arg(fila->record()->item(0)->text()).arg(item->isChecked());
            // setChecked() raises no itemChecked, or this handler would call itself again.
            for (int i = 0; i < g.records().count(); ++i)
                g.records().at(i)->item(2)->setChecked(false);
            item->setChecked(true);
        });
        connect(&g, &ReportGrid::itemClicked, &g, [&](Fila*, Columna* c, Item*) { f.log << c->caption(); });
        g.records().at(0)->item(2)->setChecked(true);  // by code: silent
        QTest::mouseClick(f.vista()->viewport(), Qt::LeftButton, {}, f.casilla(1));
        QVERIFY(!g.isEditing());
        if (!editable) {
            QCOMPARE(f.log, QStringList({"Sel"}));
            // A locked box reports the click alone, and the ticks stay as the code set them.
            QVERIFY(g.records().at(0)->item(2)->isChecked() && !g.records().at(1)->item(2)->isChecked());
            return;
        }
        QCOMPARE(f.log, QStringList({"check b 1", "Sel"}));
        // Unticking the ticked one leaves it ticked.
        QTest::mouseClick(f.vista()->viewport(), Qt::LeftButton, {}, f.casilla(1));
        QCOMPARE(f.log.at(2), QStringLiteral("check b 0"));
        QVERIFY(!g.records().at(0)->item(2)->isChecked());
        QVERIFY(g.records().at(1)->item(2)->isChecked());
    }

    void anInCellButtonRaisesOnlyItsClick()
    {
        Fixture f;
        ReportGrid& g = f.grid;
        connect(&g, &ReportGrid::itemButtonClicked, &g, [&](Fila* fila, Columna* c, Item*, int boton) {
            f.log << QStringLiteral("button %1 %2 %3").arg(c->caption(), fila->record()->item(0)->text()).arg(boton);
        });
        connect(&g, &ReportGrid::itemClicked, &g, [&](auto...) { f.log << QStringLiteral("click"); });
        connect(&g, &ReportGrid::selectionChanged, &g, [&] { f.log << QStringLiteral("selection"); });
        connect(&g, &ReportGrid::editStarted, &g, [&](auto...) { f.log << QStringLiteral("begin"); });
        QTest::mouseClick(f.vista()->viewport(), Qt::LeftButton, {}, f.boton(2));
        // The click on the button goes no further: the row is not selected, no edit begins and
        // itemClicked stays silent.
        QCOMPARE(f.log, QStringList({"button Borrar c 0"}));
        QVERIFY(g.selectedRows().isEmpty());
    }

    // The handler of a button removes the clicked row's own record, or rebuilds the
    // whole grid, and keeps reading what it was handed.
    void handlersMayRebuildTheGrid_data()
    {
        QTest::addColumn<bool>("reconstruir");
        QTest::addColumn<QStringList>("quedan");
        QTest::newRow("remove the clicked record") << false << QStringList({"a", "c"});
        QTest::newRow("rebuild everything") << true << QStringList({"nuevo"});
    }
    void handlersMayRebuildTheGrid()
    {
        QFETCH(bool, reconstruir);
        QFETCH(QStringList, quedan);
        Fixture f;
        ReportGrid& g = f.grid;
        g.row(0)->setExpanded(true);  // row 2 now shows record 1
        QString leido;
        connect(&g, &ReportGrid::itemButtonClicked, &g, [&](Fila* fila, Columna* c, Item* item, int) {
            if (reconstruir) {
                g.clearColumns();
                g.clearRecords();
                g.addColumn(0, QStringLiteral("Nombre"), 100);
                g.records().add()->addItem(QStringLiteral("nuevo"));
            } else {
                // The record goes away while its own signal is being handled. The grid has to keep
                // row, column and item readable until the handler returns, as the read after
                // populate() checks.
                fila->record()->remove();
            }
            g.populate();
            leido = fila->record()->item(0)->text() + c->caption() + QString::number(item->buttons().size());
        });
        QTest::mouseClick(f.vista()->viewport(), Qt::LeftButton, {}, f.boton(2));
        QCOMPARE(leido, QStringLiteral("bBorrar1"));
        QCOMPARE(f.nombres(), quedan);
    }

    void clicksSelectAndReportInOrder()
    {
        Fixture f;
        ReportGrid& g = f.grid;
        g.setMultipleSelection(true);
        connect(&g, &ReportGrid::selectionChanged, &g, [&] { f.log << QStringLiteral("selection"); });
        connect(&g, &ReportGrid::itemClicked, &g, [&](Fila* fila, Columna* c, Item* item) {
            f.log << QStringLiteral("click %1 %2 %3").arg(fila->index()).arg(c->caption(), item->text());
        });
        connect(&g, &ReportGrid::mouseReleased, &g,
                [&](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint) { f.log << QStringLiteral("up %1").arg(b); });
        connect(&g, &ReportGrid::rowDoubleClicked, &g,
                [&](Fila* fila, Columna*, Item*) { f.log << QStringLiteral("double %1").arg(fila->index()); });
        f.clic(2, f.kg);
        // Qt::LeftButton is 1, hence "up 1". The selection changes before itemClicked, so a click
        // handler sees the new selection.
        QCOMPARE(f.log, QStringList({"selection", "click 2 Kg 7", "up 1"}));
        QCOMPARE(g.focusedRow(), g.row(2));
        f.clic(0, f.nombre, Qt::ControlModifier);
        QStringList elegidas;
        for (const auto& fila : g.selectedRows())
            elegidas << fila->record()->item(0)->text();
        // Row 2 was clicked first and row 0 second, yet the list comes in row order.
        QCOMPARE(elegidas, QStringList({"a", "c"}));

        f.log.clear();
        QTest::mouseDClick(f.vista()->viewport(), Qt::LeftButton, {}, f.celda(1, f.kg).center());
        QVERIFY(f.log.contains(QStringLiteral("double 1")));
        // A double click reports rowDoubleClicked but opens no editor, although Kg is editable.
        QVERIFY(!g.isEditing());
    }

    void selectionByCodeIsSilentAndShown()
    {
        Fixture f;
        ReportGrid& g = f.grid;
        int avisos = 0;
        connect(&g, &ReportGrid::selectionChanged, &g, [&] { ++avisos; });
        g.row(1)->setSelected(true);
        QVERIFY(g.vistaFilas()->selectionModel()->isRowSelected(1, {}));
        g.populate();
        // The selection has to be there again after populate(), in the view as well as in the
        // grid.
        QVERIFY(g.vistaFilas()->selectionModel()->isRowSelected(1, {}));
        g.clearSelection();
        QVERIFY(!g.vistaFilas()->selectionModel()->hasSelection());
        // Selecting, repopulating and clearing by code raise no selectionChanged, so a handler may
        // do them without calling itself.
        QCOMPARE(avisos, 0);
    }

    void dropDownCommitsTheChosenCaption()
    {
        Fixture f;
        ReportGrid& g = f.grid;
        // With choices the column opens a combo box instead of a line edit.
        f.nombre->addChoice(QStringLiteral("Maiz"), 1);
        f.nombre->addChoice(QStringLiteral("Soja"), 2);
        QVariant id;
        connect(&g, &ReportGrid::valueChanging, &g, [&](Fila*, Columna* c, Item*, CambioValor& cambio) {
            // The new value is the caption; the handler finds the entry's data by comparing
            // captions, so Soja gives 2.
            for (const OpcionLista& o : c->choices())
                if (o.caption == cambio.newValue.toString())
                    id = o.data;
        });
        g.editCell(g.row(1), f.nombre);
        auto* combo = f.vista()->findChild<QComboBox*>();
        QVERIFY(combo);
        QCOMPARE(combo->currentText(), QStringLiteral("b"));
        combo->showPopup();
        QAbstractItemView* lista = combo->view();
        QTRY_VERIFY(lista->isVisible());
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(lista->model()->index(1, 0)).center());
        // Picking an entry stores it and ends the edit without Enter.
        QTRY_VERIFY(!g.isEditing());
        QCOMPARE(g.records().at(1)->item(0)->text(), QStringLiteral("Soja"));
        QCOMPARE(id, QVariant(2));

        // Text that matches no entry is taken as typed.
        g.editCell(g.row(2), f.nombre);
        // An editable combo box is the focus proxy of its line edit, so the focus widget is the
        // combo box itself.
        combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
        QVERIFY(combo);
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, QStringLiteral("Avena"));
        f.enter();
        QCOMPARE(g.records().at(2)->item(0)->text(), QStringLiteral("Avena"));
    }

    void theEditorButtonLetsTheWindowEndTheEdit()
    {
        Fixture f;
        ReportGrid& g = f.grid;
        f.kg->setEditButton(true);
        int cambios = 0;
        connect(&g, &ReportGrid::valueChanging, &g, [&](auto...) { ++cambios; });
        connect(&g, &ReportGrid::editButtonClicked, &g, [&](Fila* fila, Columna* c, Item*) {
            f.log << fila->record()->item(0)->text() + c->caption();
            // Ends the edit without storing: the typed 5 is dropped, valueChanging stays silent
            // and the cell keeps its 7.
            g.endEdit();
        });
        g.editCell(g.row(2), f.kg);
        QVERIFY(g.isEditing());
        auto* editor = f.vista()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("5"));
        auto* boton = f.vista()->findChild<QToolButton*>();
        QVERIFY(boton);
        QTest::mouseClick(boton, Qt::LeftButton);
        QCOMPARE(f.log, QStringList({"cKg"}));
        QVERIFY(!g.isEditing());
        QCOMPARE(cambios, 0);
        QCOMPARE(g.records().at(2)->item(1)->text(), QStringLiteral("7"));
    }

    void keysReachTheWindow()
    {
        Fixture f;
        ReportGrid& g = f.grid;
        connect(&g, &ReportGrid::keyPressed, &g, [&](int tecla, Qt::KeyboardModifiers) {
            // The handler hides a column from within the key signal; the header must follow at
            // once.
            if (tecla == Qt::Key_F5)
                f.borrar->setVisible(!f.borrar->isVisible());
        });
        f.clic(0, f.nombre);
        QTest::keyClick(g.windowHandle(), Qt::Key_F5);
        QVERIFY(!f.borrar->isVisible());
        QVERIFY(f.vista()->header()->isSectionHidden(f.borrar->index()));
    }
};

QTEST_MAIN(TestReportGridEdicion)
#include "tst_reportgrid_edicion.moc"
