#include <cmath>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QLineSeries>
#include <QValueAxis>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/Formato.h"
#include "core/Globales.h"
#include "platform/chart/ChartView.h"
#include "platform/ui/Cinta.h"
#include "platform/ui/TamanoVentana.h"
#include "platform/ui/grid/ReportGrid.h"
#include "shell/ModeloCinta.h"
#include "rations/FrmRecetas.h"
#include "report_designer/AlmacenReportes.h"
#include "report_designer/FrmCreacion.h"
#include "report_designer/FrmSQL.h"
#include "report_designer/PaginaOpcion.h"
#include "report_runner/FiltrosReporte.h"
#include "report_runner/FrEcu.h"
#include "report_runner/FrmReportes.h"
#include "shell/MdiPrincipal.h"
#include "support/DibujoGrilla.h"
#include "support/Granja.h"
#include "support/LecturaVentana.h"
#include "support/PantallaDePrueba.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"

using namespace forrax;

namespace {

const QSize kPantalla = test::kPantallaChica;

// Shown columns whose section is narrower than what their rows show, as "caption: width < needed".
QStringList columnasEstrechas(const ui::ReportGrid& grilla)
{
    QStringList estrechas;
    const QTreeView* vista = grilla.vistaFilas();
    const QAbstractItemView* celdas = vista;  // what each column's rows show
    for (int i = 0; i < grilla.columnCount(); ++i) {
        const ui::Columna* c = grilla.column(i);
        const int ancho = vista->header()->sectionSize(i);
        const int necesita = celdas->sizeHintForColumn(i);
        if (c->isVisible() && c->width() > 0 && ancho < necesita)
            estrechas << QStringLiteral("%1: %2 < %3").arg(c->caption()).arg(ancho).arg(necesita);
    }
    return estrechas;
}

// Rows with rows under them whose expand button shows nothing.
QStringList botonesInvisibles(const ui::ReportGrid& grilla)
{
    int arbol = 0;
    while (arbol < grilla.columnCount() && !(grilla.column(arbol)->isVisible() && grilla.column(arbol)->width() > 0))
        ++arbol;
    QStringList invisibles;
    for (int i = 0; i < grilla.rowCount(); ++i)
        if (grilla.row(i)->hasChildren() && test::puntosDelBotonExpandir(grilla, i, arbol) == 0)
            invisibles << QStringLiteral("row %1").arg(i);
    return invisibles;
}

// What of a window lies outside the work area, or outside the window: its frame, a visible
// button or tab bar; as "window: what x,y wxh".
QStringList fueraDelArea(const QString& nombre, const QWidget& ventana, const QRect& area)
{
    const auto texto = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QStringList fuera;
    const QRect marco = ventana.isWindow() ? ventana.frameGeometry()
                                           : QRect(ventana.parentWidget()->mapToGlobal(ventana.pos()), ventana.size());
    if (!area.contains(marco))
        fuera << QStringLiteral("%1: frame %2").arg(nombre, texto(marco));
    const QRect dentro(ventana.mapToGlobal(QPoint(0, 0)), ventana.size());
    QList<QWidget*> partes;
    for (QAbstractButton* b : ventana.findChildren<QAbstractButton*>())
        partes << b;
    for (QTabBar* t : ventana.findChildren<QTabBar*>())
        partes << t;
    for (const QWidget* p : partes) {
        if (!p->isVisible() || p->window() != ventana.window() || p->parentWidget()->inherits("QTabBar"))
            continue;
        const QRect lugar(p->mapToGlobal(QPoint(0, 0)), p->size());
        const auto* pestanas = qobject_cast<const QTabBar*>(p);
        const bool cortadas = pestanas && pestanas->sizeHint().width() > pestanas->width();  // tabs cut, scroll arrows
        if (!area.contains(lugar) || !dentro.contains(lugar) || cortadas)
            fuera << QStringLiteral("%1: %2 \"%3\" %4")
                         .arg(nombre, QString::fromLatin1(p->metaObject()->className()), p->property("text").toString(),
                              texto(lugar));
    }
    return fuera;
}

// Every entry of the ribbon and of the application menu, as "id caption key".
QVector<ui::BotonCinta> entradas(const ui::ContenidoCinta& cinta)
{
    QVector<ui::BotonCinta> todas;
    std::function<void(const QVector<ui::BotonCinta>&)> agregar = [&](const QVector<ui::BotonCinta>& botones) {
        for (const ui::BotonCinta& b : botones) {
            if (b.lista.isEmpty())
                todas << b;
            agregar(b.lista);
        }
    };
    agregar(cinta.menuAplicacion);
    for (const ui::PestanaCinta& p : cinta.pestanas)
        for (const ui::GrupoCinta& g : p.grupos)
            agregar(g.botones);
    return todas;
}

// Ribbon entries that open no window of the work: the program ends, a file is chosen or
// opened, the user logs in again, or the background changes.
bool abreVentana(const ui::BotonCinta& b)
{
    static const QSet<QString> sinVentana{QStringLiteral("sal"), QStringLiteral("cont"), QStringLiteral("cu")};
    return !sinVentana.contains(b.clave.toLower()) && b.id != shell::ids::SalirDelPrograma && b.id != shell::ids::CambiarFondo;
}

// Those that show no window at all, besides: the menu closes, the help site opens in the
// browser, or the entry does nothing on this system.
bool muestraVentana(const ui::BotonCinta& b)
{
    static const QSet<QString> nada{QStringLiteral("cc"), QStringLiteral("ayu")};
    static const QSet<int> idsSinNada{shell::ids::CambiarPuerto, shell::ids::FondoOriginal};
    return abreVentana(b) && !nada.contains(b.clave.toLower()) && !idsSinNada.contains(b.id);
}

QString rotulo(const ui::BotonCinta& b)
{
    return QStringLiteral("%1 %2").arg(b.id).arg(QString(b.caption).remove(QLatin1Char('&')));
}

// Runs `abrir` and hands `revisar` every window it opened: the modal one while it shows,
// then those left open beside the main window or in its work area. Each is closed after.
void revisarLoQueAbre(shell::MdiPrincipal& w, const std::function<void()>& abrir,
                      const std::function<void(QWidget&)>& revisar)
{
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            revisar(*modal);
            modal->close();
            modal->hide();
        }
    });
    abrir();
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t != &w && t->isVisible() && t->isWindow() && !t->inherits("QMenu")) {
            revisar(*t);
            t->close();
        }
    for (QMdiSubWindow* s : w.findChild<QMdiArea*>()->subWindowList())
        if (s->isVisible()) {
            revisar(*s);
            s->close();
        }
}

// Where the windows' pictures go: beside the test program, in the build folder.
QDir carpetaDeImagenes()
{
    QDir carpeta(QCoreApplication::applicationDirPath());
    carpeta.mkpath(QStringLiteral("ventanas"));
    carpeta.cd(QStringLiteral("ventanas"));
    return carpeta;
}

}  // namespace

class TestTamanos : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        test::abrirProgramaNuevo(datos_.path());
        core::globales().login.Tipo_Usuario = 1;
        db::Conexion& c = core::conexion();
        test::Granja granja(c);
        const qint64 maiz = granja.alimento({.descripcion = QStringLiteral("Silaje de maiz"), .ms = 0.35});
        const qint64 soja = granja.alimento({.descripcion = QStringLiteral("Expeller de soja"), .ms = 0.9});
        granja.precio({.alimento = maiz, .precio = 1234.5});
        c.execute(QStringLiteral("INSERT INTO stock_compra (id, id_alim, FECHA_COMPRA, STK_FECHA, STOCK_COMPRA, restante, "
                                 "precio_uni) VALUES (1, ?, ?, 0, 1000000, 400000, 11)"),
                  {maiz, QDate(2026, 1, 1)});
        granja.concentrado({.descripcion = QStringLiteral("Balanceado terminacion"), .ms = 0.85},
                           {{maiz, 70}, {soja, 30}});
    }
    void cleanup() { core::globales().conexion.close(); }

    void theMainWindowFitsTheScreen()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect disponible = w.screen()->availableGeometry();
        QCOMPARE(disponible.size(), kPantalla);
        QVERIFY(w.minimumSizeHint().width() <= disponible.width());
        QVERIFY(w.minimumSizeHint().height() <= disponible.height());
        QVERIFY2(disponible.contains(w.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                         .arg(w.frameGeometry().x())
                                                                         .arg(w.frameGeometry().y())
                                                                         .arg(w.frameGeometry().width())
                                                                         .arg(w.frameGeometry().height())));
    }

    // Each window opens wide enough for what its grids show, and no larger than the
    // screen's work area; rows with rows under them show their expand button.
    void windowsOpenShowingTheirColumns_data()
    {
        // The ids are the ribbon's: its entry's icon number + 1.
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("clave");
        QTest::newRow("feed catalogue") << 6 << "carali";
        QTest::newRow("concentrates") << 7 << "caralicon";
        QTest::newRow("price history") << 8 << "hispre";
    }
    void windowsOpenShowingTheirColumns()
    {
        QFETCH(int, id);
        QFETCH(QString, clave);
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QSize area = w.screen()->availableGeometry().size();
        QSize marco;
        QStringList estrechas;
        QStringList sinBoton;
        int grillas = 0;
        revisarLoQueAbre(w, [&] { w.CommandBars_Execute({id, QString(), clave}); }, [&](QWidget& ventana) {
            marco = ventana.frameGeometry().size();
            for (const ui::ReportGrid* g : ventana.findChildren<ui::ReportGrid*>())
                if (g->isVisible() && g->columnCount() > 0) {
                    ++grillas;
                    estrechas << columnasEstrechas(*g);
                    sinBoton << botonesInvisibles(*g);
                }
        });
        QVERIFY(grillas > 0);
        QVERIFY2(estrechas.isEmpty(), qPrintable(estrechas.join(QStringLiteral("; "))));
        QVERIFY2(sinBoton.isEmpty(), qPrintable(sinBoton.join(QStringLiteral("; "))));
        QVERIFY(marco.width() <= area.width());
        QVERIFY(marco.height() <= area.height());
    }

    // The SQL test window and a report's window with every option and filter row in use
    // fit the small screen with every control reachable.
    void theReportWindowsFitTheScreen()
    {
        test::ScriptedDialogs dialogs;
        report_designer::FrmSQL sql;
        sql.Form_Load(QStringLiteral("SELECT id, descripcion FROM alimentos"));
        sql.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sql));
        QVERIFY2(test::fueraDeAlcance(sql).isEmpty(), qPrintable(test::fueraDeAlcance(sql).join(QLatin1Char('\n'))));

        report_designer::DefinicionReporte d;
        d.nombre = QStringLiteral("Consumo de alimentos por corral y categoria de hacienda");
        for (int o = 0; o < report_designer::kOpcionesPorReporte; ++o) {
            report_designer::OpcionReporte& opcion = d.opciones[size_t(o)];
            opcion.guardada = true;
            opcion.nombre = QStringLiteral("Opcion de consulta numero %1").arg(o + 1);
            opcion.sql = QStringLiteral("SELECT id AS Id, descripcion AS Descripcion FROM alimentos");
            for (int f = 0; f < report_runner::kFilasDeFiltro; ++f)
                opcion.filtros[size_t(f)] = {QStringLiteral("Filtro de descripcion %1").arg(f + 1), QStringLiteral("Texto"),
                                             QStringLiteral("descripcion = 'x'"),
                                             QStringLiteral("SELECT descripcion FROM alimentos")};
        }
        report_runner::FrmReportes w;
        w.Form_Load(report_designer::guardarComoNuevo(core::conexion(), d), QDate(2026, 3, 10));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY2(test::fueraDeAlcance(w).isEmpty(), qPrintable(test::fueraDeAlcance(w).join(QLatin1Char('\n'))));
    }

    // The report designer opened from the ribbon on the small screen, adding a report: the
    // report's name shows whole, the filter grid all of its rows with whole captions, the
    // sub-query's hint whole, and the window stays within the work area.
    void theDesignerShowsWholeValues()
    {
        test::ScriptedDialogs dialogs;
        shell::MdiPrincipal w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QStringList faltas;
        bool abierta = false;
        QTimer::singleShot(0, [&] {
            auto* disenador = qobject_cast<report_designer::FrmCreacion*>(QApplication::activeModalWidget());
            if (!disenador)
                return;
            abierta = true;
            QTest::mouseClick(disenador->cmdagregar, Qt::LeftButton);
            disenador->TxtNombre->setText(QStringLiteral("Prueba Borrar Alimentos"));
            QApplication::processEvents();
            disenador->grab().save(carpetaDeImagenes().filePath(QStringLiteral("Crear Reporte, nuevo.png")));
            faltas << test::valoresCortados(*disenador) << test::fueraDeAlcance(*disenador);
            const report_designer::PaginaOpcion& pagina = *disenador->Opciones[0];
            const QTreeView* filtros = pagina.ReportF1->vistaFilas();
            if (test::filasVisibles(*filtros) < report_designer::kFiltrosPorOpcion)
                faltas << QStringLiteral("filters: %1 rows").arg(test::filasVisibles(*filtros));
            for (int c = 0; c < pagina.ReportF1->columnCount(); ++c) {
                const QString caption = pagina.ReportF1->column(c)->caption();
                const int ancho = filtros->header()->sectionSize(c);
                if (!filtros->header()->isSectionHidden(c) && ancho < filtros->header()->fontMetrics().horizontalAdvance(caption) + 8)
                    faltas << QStringLiteral("filter caption %1: %2 px").arg(caption).arg(ancho);
            }
            for (const QLabel* l : pagina.findChildren<QLabel*>())
                if (l->wordWrap() && l->isVisible() && l->heightForWidth(l->contentsRect().width()) > l->contentsRect().height())
                    faltas << QStringLiteral("label cut: ") + l->text();
            disenador->close();
            disenador->hide();
        });
        w.CommandBars_Execute({shell::ids::CrearReporte, QStringLiteral("Crear Reporte"), QString()});
        QVERIFY(abierta);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
    }

    // The expression editor of a report of many long-named columns fits the small screen.
    void theExpressionEditorFitsTheScreen()
    {
        std::vector<report_runner::ColumnaEcuacion> columnas;
        for (int c = 0; c < 40; ++c) {
            const QString titulo = QStringLiteral("Consumo de materia seca por cabeza en el corral %1").arg(c);
            columnas.push_back({titulo + u'\'', titulo, QStringLiteral("((%1)-(2))/(3)*100").arg(c)});
        }
        report_runner::FrEcu w;
        w.cargar(1, 0, columnas);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY2(test::fueraDeAlcance(w).isEmpty(), qPrintable(test::fueraDeAlcance(w).join(QLatin1Char('\n'))));
    }

    // Every window the ribbon opens, chosen as a user does, lies inside the work area with its
    // buttons and tabs.
    void everyWindowOfTheRibbonFitsTheWorkArea()
    {
        test::ScriptedDialogs dialogs;
        granjaDeTrabajo();
        shell::MdiPrincipal w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect area = w.screen()->availableGeometry();
        QStringList fuera;
        QStringList abiertas;
        for (const ui::BotonCinta& b : entradas(w.cinta()->contenido())) {
            if (!abreVentana(b))
                continue;
            const QString nombre = b.caption;
            QAction* accion = w.cinta()->accion(b.id, b.caption);
            QVERIFY2(accion, qPrintable(nombre));
            revisarLoQueAbre(w, [accion] { accion->trigger(); }, [&](QWidget& ventana) {
                abiertas << nombre;
                fuera << fueraDelArea(nombre, ventana, area);
                // A window that opens a part of itself on a click fits with that part open too.
                if (auto* recetas = qobject_cast<rations::FrmRecetas*>(&ventana)) {
                    QTest::mouseClick(recetas->cmdagregar, Qt::LeftButton);
                    QApplication::processEvents();  // the layout takes the open editor
                    fuera << fueraDelArea(nombre + QStringLiteral(" adding"), ventana, area);
                    dialogs.queue(MsgResult::Yes);  // leaving the new ration unsaved
                }
                if (auto* disenador = qobject_cast<report_designer::FrmCreacion*>(&ventana)) {
                    QTest::mouseClick(disenador->cmdagregar, Qt::LeftButton);
                    QApplication::processEvents();
                    fuera << fueraDelArea(nombre + QStringLiteral(" adding"), ventana, area);
                }
            });
        }
        qInfo() << "opened:" << abiertas.join(QStringLiteral(", "));
        QVERIFY(abiertas.size() > 20);
        QVERIFY2(fuera.isEmpty(), qPrintable(fuera.join(QStringLiteral("\n"))));
    }

    // Every window the ribbon opens, on the small farm in Spanish (Argentina): each box and
    // each name or date of its grids shows its value whole, no chart or grid is too small
    // to use, and nothing of it lies out of reach. Each window's picture goes to the folder
    // "ventanas" beside the test program, for a reviewer to see them in one place.
    void everyWindowOfTheRibbonShowsItsValues_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("caption");
        QTemporaryDir carpeta;
        test::abrirProgramaNuevo(carpeta.path());
        const ui::ContenidoCinta cinta = shell::construirCinta(core::conexion(), 1);
        core::globales().conexion.close();
        for (const ui::BotonCinta& b : entradas(cinta))
            if (muestraVentana(b))
                QTest::newRow(qPrintable(rotulo(b))) << b.id << b.caption;
    }
    void everyWindowOfTheRibbonShowsItsValues()
    {
        QFETCH(int, id);
        QFETCH(QString, caption);
        test::ScriptedDialogs dialogs;
        granjaDeTrabajo();
        shell::MdiPrincipal w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QStringList faltas;
        int vistas = 0;
        const auto revisar = [&](QWidget& ventana) {
            QApplication::processEvents();  // layouts and charts take their sizes
            ventana.grab().save(carpetaDeImagenes().filePath(
                QStringLiteral("%1 %2.png").arg(QString::number(id), QString(caption).remove(QLatin1Char('&')).replace(QLatin1Char('/'), QLatin1Char('-')))));
            ++vistas;
            faltas << test::valoresCortados(ventana) << test::partesChicas(ventana) << test::fueraDeAlcance(ventana);
        };
        QAction* accion = w.cinta()->accion(id, caption);
        QVERIFY(accion);
        revisarLoQueAbre(w, [accion] { accion->trigger(); }, revisar);
        QVERIFY2(vistas > 0, "no window opened");
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
    }

    // The report windows open as large as the work area, on the days of the latest trips:
    // loaded at once, with every herd chosen, their names and dates show whole, a number
    // column gives way first, and every caption shows whole at least as its tip.
    void reportWindowsOpenLargeOnTheirData_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::newRow("consumption per herd") << "coxcor";
        QTest::newRow("prescribed against real") << "comppres";
    }
    void reportWindowsOpenLargeOnTheirData()
    {
        QFETCH(QString, clave);
        test::ScriptedDialogs dialogs;
        granjaDeTrabajo();
        shell::MdiPrincipal w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect area = w.screen()->availableGeometry();
        ui::BotonCinta boton;
        for (const ui::BotonCinta& b : entradas(w.cinta()->contenido()))
            if (b.clave.compare(clave, Qt::CaseInsensitive) == 0)
                boton = b;
        QVERIFY(boton.id != 0);
        QStringList faltas;
        QSize marco;
        int filas = 0;
        revisarLoQueAbre(w, [&] { w.CommandBars_Execute({boton.id, QString(), boton.clave}); }, [&](QWidget& ventana) {
            marco = ventana.frameGeometry().size();
            for (QListWidget* lista : ventana.findChildren<QListWidget*>())
                for (int i = 0; i < lista->count(); ++i)
                    lista->item(i)->setSelected(true);
            for (QPushButton* b : ventana.findChildren<QPushButton*>())
                if (b->text() == QLatin1String("Cargar"))
                    QTest::mouseClick(b, Qt::LeftButton);
            QApplication::processEvents();
            ventana.grab().save(carpetaDeImagenes().filePath(clave + QStringLiteral(" cargado.png")));
            faltas << test::valoresCortados(ventana) << test::partesChicas(ventana) << test::fueraDeAlcance(ventana);
            for (const ui::ReportGrid* g : ventana.findChildren<ui::ReportGrid*>()) {
                filas += g->rowCount();
                const QAbstractItemModel* modelo = g->vistaFilas()->model();
                for (int c = 0; c < g->columnCount(); ++c)
                    if (modelo->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString() != g->column(c)->caption())
                        faltas << QStringLiteral("no tip for \"%1\"").arg(g->column(c)->caption());
            }
        });
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.lastText()));
        QVERIFY(filas > 0);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
        // As large as the work area, give or take the title bar the offscreen screen leaves out.
        QVERIFY2(marco.width() >= area.width() - 40 && marco.height() >= area.height() - 40,
                 qPrintable(QStringLiteral("%1x%2 in %3x%4").arg(marco.width()).arg(marco.height()).arg(area.width()).arg(area.height())));
    }

    // The start screen's chart of the week reads whole on the small screen: every date of
    // its days, no two marks of its scale alike (a new database has only zeros), and the
    // line of what was unloaded leaves that of what was loaded in sight under it.
    void theStartScreensChartReadsWhole_data()
    {
        QTest::addColumn<bool>("conViajes");
        QTest::newRow("a new database") << false;
        QTest::newRow("a week of trips") << true;
    }
    void theStartScreensChartReadsWhole()
    {
        QFETCH(bool, conViajes);
        test::ScriptedDialogs dialogs;
        core::conexion().execute(QStringLiteral(
            "UPDATE mi_empresa SET mostrar_alarma_grafico = -1, alasucgraf = 'PCD'"));
        if (conViajes)
            granjaDeTrabajo();
        shell::MdiPrincipal w;
        w.T2->stop();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QMetaObject::invokeMethod(w.T2, "timeout", Qt::DirectConnection);
        QApplication::processEvents();
        w.grab().save(carpetaDeImagenes().filePath(conViajes ? QStringLiteral("inicio.png") : QStringLiteral("inicio vacío.png")));
        QChart* grafico = w.Chart->chart();
        QCOMPARE(grafico->series().size(), 3);
        for (const QAbstractAxis* eje : grafico->axes()) {
            QVERIFY2(!eje->labelsTruncated(), qPrintable(eje->titleText()));
            const auto* escala = qobject_cast<const QValueAxis*>(eje);
            if (!escala)
                continue;
            QStringList marcas;
            for (double v = std::ceil(escala->min() / escala->tickInterval()) * escala->tickInterval(); v <= escala->max();
                 v += escala->tickInterval())
                marcas << core::localePrograma().toString(v, 'f', w.Chart->design().y.decimals);
            QCOMPARE(QSet<QString>(marcas.begin(), marcas.end()).size(), marcas.size());
        }
        const auto* carga = qobject_cast<const QLineSeries*>(grafico->series().at(1));
        const auto* descarga = qobject_cast<const QLineSeries*>(grafico->series().at(2));
        QCOMPARE(carga->name(), QStringLiteral("Carga"));
        QVERIFY(descarga->pen().widthF() < carga->pen().widthF() || descarga->pen().style() != carga->pen().style());
    }

    // A window that grows as a part of it opens, low on the screen, stays in the work area:
    // it moves up, and no higher than the area's top.
    void aWindowThatGrowsStaysInTheWorkArea()
    {
        QDialog ventana;
        auto* capa = new QVBoxLayout(&ventana);
        capa->addWidget(new QLabel(QStringLiteral("Recetas"), &ventana));
        auto* editor = new QWidget(&ventana);
        editor->setMinimumHeight(400);
        editor->hide();
        capa->addWidget(editor);
        ui::mantenerEnArea(ventana);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        const QRect area = ventana.screen()->availableGeometry();
        ventana.move(100, area.bottom() - ventana.frameGeometry().height() - 10);
        editor->show();
        QApplication::processEvents();  // the layout takes the open part
        QVERIFY(ventana.height() >= 400);
        QVERIFY(area.contains(ventana.frameGeometry()));
    }

private:
    // A small farm with some of everything the windows list, under the names farms give:
    // rations, herds of one and two digits, today's planned trips and six weeks of read trips.
    void granjaDeTrabajo()
    {
        test::Granja granja(core::conexion());
        const qint64 maiz = core::conexion().scalar(QStringLiteral("SELECT id FROM alimentos WHERE descripcion = 'Silaje de maiz'")).toLongLong();
        const qint64 partido = granja.alimento({.descripcion = QStringLiteral("Maíz Grano Partido"), .ms = 0.88});
        const qint64 humedo = granja.alimento({.descripcion = QStringLiteral("Maíz Grano Húmedo"), .ms = 0.7});
        const QDate hoy = QDate::currentDate();
        QList<qint64> raciones;
        for (int i = 1; i <= 3; ++i) {
            const QString n = QString::number(i);
            raciones << granja.racion({.descripcion = QStringLiteral("Tambo Producción 0") + n,
                                       .lineas = {{.alimento = maiz, .cantidad = 10, .porc = 60, .ctc = 28, .ptc = 70},
                                                  {.alimento = partido, .cantidad = 4, .porc = 25, .ctc = 4.5, .ptc = 15},
                                                  {.alimento = humedo, .cantidad = 2.5, .porc = 15, .ctc = 3.6, .ptc = 15}},
                                       .fecha = hoy});
            granja.rodeo({.id = n, .descripcion = QStringLiteral("Novillos Corral ") + n, .racion = raciones.last()});
        }
        for (int i = 10; i <= 12; ++i)
            granja.rodeo({.id = QString::number(i), .descripcion = QStringLiteral("Engorde - Terminación Corral %1").arg(i),
                          .cabezas = 120, .racion = raciones.first()});
        for (int i = 0; i < 3; ++i)
            granja.viaje({.racion = raciones[i], .descargas = {{QString::number(i + 1), 50}, {QString::number(i + 10), 50}},
                          .fecha = hoy, .hora = QTime(6 + 2 * i, 30)});
        const auto linea = [](qint64 id, const QString& nombre, double kilos) {
            return test::Granja::LineaEnviada{.alimento = id, .nombre = nombre, .kilos = kilos};
        };
        granja.prescripcion({.id = 1,
                             .fecha = hoy.addDays(-43),
                             .viajes = {{.numero = 1,
                                         .receta = QStringLiteral("Tambo Producción 01"),
                                         .alimentos = {linea(maiz, QStringLiteral("Silaje de maiz"), 2450),
                                                       linea(partido, QStringLiteral("Maíz Grano Partido"), 960)}}}});
        for (int d = 42; d >= 1; --d)
            granja.lecturaViaje({.racion = raciones.first(), .fecha = hoy.addDays(-d),
                                 .cargas = {{.alimento = maiz, .kgReal = 2400, .kgSug = 2450},
                                            {.alimento = partido, .kgReal = 980, .kgSug = 960}},
                                 .descargas = {{.rodeo = 1, .kgReal = 1650, .cabezas = 100, .hora = QTime(7, d % 50)},
                                               {.rodeo = 10, .kgReal = 1730, .cabezas = 120, .hora = QTime(8, d % 50)}}});
    }

    QTemporaryDir datos_;
};

int main(int argc, char** argv)
{
    return test::ejecutarEnPantalla<TestTamanos>(kPantalla, argc, argv);
}

#include "tst_tamanos.moc"
