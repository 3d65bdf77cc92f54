#include <algorithm>
#include <functional>
#include <stdexcept>

#include <QAction>
#include <QDir>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "app/Aplicacion.h"
#include "audit/FrmAuditoria.h"
#include "audit/FrmHistorialModif.h"
#include "audit/FrmPrescripciones.h"
#include "audit/FrmVerPres.h"
#include "core/Globales.h"
#include "core/Sucesos.h"
#include "exchange/FrmMixers.h"
#include "exchange/FrmSucesos.h"
#include "feeds/FrmAlimentos.h"
#include "feeds/FrmConcentrados.h"
#include "feeds/FrmHistorialAlim.h"
#include "feeds/FrmPrecioLeche.h"
#include "herds/FrmAgregar.h"
#include "herds/FrmComederos.h"
#include "herds/FrmRodeos.h"
#include "herds/FrmSobrantes.h"
#include "outflows/FrmEgresoxAlim.h"
#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/ui/WaitCursor.h"
#include "rations/FrmRecetas.h"
#include "shell/RegistroVentanas.h"
#include "stock/FrmConStock.h"
#include "stock/FrmProyStk.h"
#include "stock/FrmStockIn.h"
#include "stock/FrmStockOut.h"
#include "herds/GrillaRodeos.h"
#include "platform/ui/grid/Columna.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "support/EdicionGrilla.h"
#include "support/Granja.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"
#include "trips/FrmViajes.h"
#include "util/frmBack.h"

using namespace forrax;

namespace {

// A window whose handlers fail the way a real one's do: inside the wait cursor, the
// wait window and a busy flag, each held by its scope guard.
class FrmPrueba : public QWidget {
public:
    FrmPrueba()
    {
        setObjectName(QStringLiteral("FrmPrueba"));
        CmdGrabar = new QPushButton(QStringLiteral("Grabar"), this);
        CmdGrabar->setObjectName(QStringLiteral("CmdGrabar"));
        sinNombre = new QPushButton(QStringLiteral("Otro"), this);
        sinNombre->move(0, 40);
        connect(CmdGrabar, &QPushButton::clicked, this, [this] { fallar(); });
        connect(sinNombre, &QPushButton::clicked, this, [this] { fallar(); });
    }

    std::function<void()> falla = [] { throw AppError(3709, QStringLiteral("La conexión está cerrada")); };
    bool ocupada = false;
    QPushButton* CmdGrabar = nullptr;
    QPushButton* sinNombre = nullptr;

private:
    void fallar()
    {
        QVERIFY(!ocupada);
        ocupada = true;
        const auto libre = qScopeGuard([this] { ocupada = false; });
        const ui::WaitCursor cursor;
        const util::frmBack::Espera espera(QStringLiteral("Guardando datos... ESPERE"));
        falla();
    }
};

QStringList sucesos()
{
    QStringList lineas;
    for (const core::Suceso& s : core::sucesosRecientes(core::conexion()))
        lineas << s.descripcion;
    return lineas;
}

// Runs `accion` as an event of `receptor`, the way the program's handlers run.
void comoEvento(QObject* receptor, std::function<void()> accion)
{
    QMetaObject::invokeMethod(receptor, std::move(accion), Qt::QueuedConnection);
    QCoreApplication::processEvents();
}

// The one critical box shown: it has the standard form `forma` (a pattern) and its line is
// in the event log; it was not shown under the wait cursor or the wait window.
void unaCajaEstandar(const test::ScriptedDialogs& dialogs, const QString& forma)
{
    QList<test::ScriptedDialogs::Shown> criticas;
    for (const test::ScriptedDialogs::Shown& caja : dialogs.shown)
        if (caja.icon == MsgIcon::Critical)
            criticas << caja;
    QCOMPARE(criticas.size(), 1);
    const QRegularExpression estandar(forma);
    QVERIFY2(estandar.match(criticas[0].text).hasMatch(), qPrintable(criticas[0].text));
    QVERIFY(!criticas[0].underWaitCursor);
    QVERIFY(!criticas[0].underWaitWindow);
    QVERIFY2(sucesos().contains(criticas[0].text), qPrintable(criticas[0].text));
}

QPushButton* botonDe(QWidget* ventana, const QString& texto)
{
    for (QPushButton* b : ventana->findChildren<QPushButton*>())
        if (b->text() == texto && b->isVisibleTo(ventana) && b->isEnabled())
            return b;
    return nullptr;
}

template <typename W>
std::function<QWidget*()> conCarga()
{
    return [] {
        auto* w = new W;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        comoEvento(w, [w] { w->Form_Load(); });
        return w;
    };
}

// The windows of the feeds, rations, herds, trips, exchange, audit, stock and outflows,
// each opened and loaded as its command does.
const QHash<QString, std::function<QWidget*()>>& ventanas()
{
    static const QHash<QString, std::function<QWidget*()>> v{
        {QStringLiteral("FrmAlimentos"), conCarga<feeds::FrmAlimentos>()},
        {QStringLiteral("FrmConcentrados"), conCarga<feeds::FrmConcentrados>()},
        {QStringLiteral("FrmHistorialAlim"), conCarga<feeds::FrmHistorialAlim>()},
        {QStringLiteral("FrmPrecioLeche"), conCarga<feeds::FrmPrecioLeche>()},
        {QStringLiteral("FrmRecetas"), conCarga<rations::FrmRecetas>()},
        {QStringLiteral("FrmRodeos"), conCarga<herds::FrmRodeos>()},
        {QStringLiteral("FrmComederos"), conCarga<herds::FrmComederos>()},
        {QStringLiteral("FrmSobrantes"), conCarga<herds::FrmSobrantes>()},
        {QStringLiteral("FrmAgregar"),
         [] {
             auto* w = new herds::FrmAgregar;
             w->setAttribute(Qt::WA_DeleteOnClose);
             w->show();
             comoEvento(w, [w] { w->Form_Load(QStringLiteral("turnos")); });
             return w;
         }},
        {QStringLiteral("FrmViajes"), conCarga<trips::FrmViajes>()},
        {QStringLiteral("FrmSucesos"), conCarga<exchange::FrmSucesos>()},
        {QStringLiteral("FrmMixers"), conCarga<exchange::FrmMixers>()},
        {QStringLiteral("FrmAuditoria"), conCarga<audit::FrmAuditoria>()},
        {QStringLiteral("FrmPrescripciones"), conCarga<audit::FrmPrescripciones>()},
        {QStringLiteral("FrmVerPres"), conCarga<audit::FrmVerPres>()},
        {QStringLiteral("FrmHistorialModif"), conCarga<audit::FrmHistorialModif>()},
        {QStringLiteral("FrmStockIn"), conCarga<stock::FrmStockIn>()},
        {QStringLiteral("FrmStockOut"), conCarga<stock::FrmStockOut>()},
        {QStringLiteral("FrmConStock"), conCarga<stock::FrmConStock>()},
        {QStringLiteral("FrmProyStk"), conCarga<stock::FrmProyStk>()},
        {QStringLiteral("FrmEgresoxAlim"), conCarga<outflows::FrmEgresoxAlim>()},
    };
    return v;
}

}  // namespace

class TestErrores : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        test::abrirProgramaNuevo(datos_.path());
        QVERIFY(QDir(datos_.path()).mkpath(QStringLiteral(".")));
    }
    void cleanup()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->testAttribute(Qt::WA_DeleteOnClose))
                w->close();
        QCoreApplication::processEvents();
        core::globales().conexion.close();
    }

    // An error out of a click is told in the standard box naming the window and, where
    // the button has a name, the handler; the event log keeps the line; the wait cursor,
    // the wait window and the busy flag are given back, and the window works on.
    void aClickThatFailsLeavesTheWindowWorking_data()
    {
        QTest::addColumn<bool>("nombrado");
        QTest::addColumn<bool>("estandar");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("named button") << true << false
                                      << QStringLiteral("Error 3709 (La conexión está cerrada) en procedimiento "
                                                        "CmdGrabar_Click de Formulario FrmPrueba");
        QTest::newRow("unnamed button")
            << false << false << QStringLiteral("Error 3709 (La conexión está cerrada) en Formulario FrmPrueba");
        QTest::newRow("standard exception")
            << true << true << QStringLiteral("Error 51 (vector) en procedimiento CmdGrabar_Click de Formulario FrmPrueba");
    }
    void aClickThatFailsLeavesTheWindowWorking()
    {
        QFETCH(bool, nombrado);
        QFETCH(bool, estandar);
        QFETCH(QString, esperado);
        test::ScriptedDialogs dialogs;
        FrmPrueba w;
        if (estandar)
            w.falla = [] { throw std::out_of_range("vector"); };
        w.show();
        QPushButton* boton = nombrado ? w.CmdGrabar : w.sinNombre;

        for (int vez = 1; vez <= 2; ++vez) {
            QTest::mouseClick(boton, Qt::LeftButton);
            QCOMPARE(dialogs.shown.size(), vez);
            QCOMPARE(dialogs.lastText(), esperado);
            QCOMPARE(dialogs.lastTitle(), QStringLiteral(" Error FrmPrueba"));
            QCOMPARE(dialogs.shown.last().icon, MsgIcon::Critical);
            QVERIFY(!dialogs.shown.last().underWaitCursor);
            QVERIFY(!dialogs.shown.last().underWaitWindow);
            QCOMPARE(sucesos().count(esperado), vez);
            QVERIFY(!QApplication::overrideCursor());
            QVERIFY(!util::frmBack::cargada());
            QVERIFY(!w.ocupada);
            QVERIFY(w.isVisible());
        }
    }

    // A window that cannot load, opened as its command opens it: the box names the
    // window and its load.
    void aWindowThatCannotLoadIsNamedWithItsLoad()
    {
        core::conexion().execute(QStringLiteral("DROP TABLE lectura_viajes"));
        test::ScriptedDialogs dialogs;
        QMdiArea area;
        area.show();
        shell::RegistroVentanas ventanas(&area);
        comoEvento(&area, [&] {
            ventanas.sinEsperar<exchange::FrmSucesos>([](exchange::FrmSucesos& w) { w.Form_Load(); });
        });
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY2(dialogs.lastText().endsWith(QStringLiteral(") en procedimiento Form_Load de Formulario FrmSucesos")),
                 qPrintable(dialogs.lastText()));
        QVERIFY(dialogs.lastText().contains(QStringLiteral("lectura_viajes")));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral(" Error FrmSucesos"));
        QCOMPARE(sucesos().value(0), dialogs.lastText());
    }

    // An error of no window (a timer of the program's own) is told with its number.
    void anErrorOutsideAnyWindowIsTold()
    {
        test::ScriptedDialogs dialogs;
        QTimer::singleShot(0, [] { throw AppError(53, QStringLiteral("No se encontró el archivo")); });
        QTRY_COMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Error 53 (No se encontró el archivo)"));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Forrax Pleniter"));
        QCOMPARE(sucesos().value(0), dialogs.lastText());
    }

    // An error of a worker thread is told by the user-interface thread.
    void anErrorOfAnotherThreadIsToldByTheWindowsThread()
    {
        test::ScriptedDialogs dialogs;
        QThread hilo;
        QObject trabajador;
        trabajador.moveToThread(&hilo);
        hilo.start();
        QMetaObject::invokeMethod(
            &trabajador, [] { throw AppError(3709, QStringLiteral("La conexión está cerrada")); }, Qt::QueuedConnection);
        QTRY_COMPARE(dialogs.shown.size(), 1);
        hilo.quit();
        hilo.wait();
        QCOMPARE(dialogs.lastText(), QStringLiteral("Error 3709 (La conexión está cerrada)"));
        QCOMPARE(sucesos().value(0), dialogs.lastText());
    }

    // With the event log itself gone the box is still shown.
    void theBoxIsShownWhenTheEventLogCannotBeWritten()
    {
        core::conexion().execute(QStringLiteral("DROP TABLE sucesos"));
        test::ScriptedDialogs dialogs;
        FrmPrueba w;
        w.show();
        QTest::mouseClick(w.CmdGrabar, Qt::LeftButton);
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.lastText().startsWith(QStringLiteral("Error 3709 ")));
    }

    // A table missing under a window of the subsystems, before it loads or before a
    // click: the standard box, in Spanish first with the engine's words after, whether
    // the window traps the error or not, the same line in the event log, the window
    // still open and usable, no wait cursor or wait window left behind.
    void aMissingTableNeverEndsTheProgram_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("boton");  // "" when the table goes before the window loads
        const QList<std::tuple<const char*, const char*, const char*>> casos{
            {"FrmAlimentos", "alimentos", ""},
            {"FrmAlimentos", "detalle_Movimiento_Stock", ""},  // the stock of the catalogue
            {"FrmConcentrados", "alimentos", ""},
            {"FrmHistorialAlim", "alimentos", ""},
            {"FrmPrecioLeche", "Precio_Leche", ""},
            {"FrmRecetas", "dietas", ""},
            {"FrmRodeos", "rodeos", ""},
            {"FrmComederos", "rodeos", ""},
            {"FrmSobrantes", "sobrantes_x_rodeos", ""},
            {"FrmAgregar", "turnos", ""},
            {"FrmViajes", "viajes", ""},
            {"FrmSucesos", "lectura_viajes", ""},
            {"FrmMixers", "Mixers", ""},
            {"FrmAuditoria", "lectura_viajes", ""},
            {"FrmPrescripciones", "prescripcion", ""},
            {"FrmVerPres", "prescripcion", ""},
            {"FrmHistorialModif", "historial_modificaciones", ""},
            {"FrmStockIn", "alimentos", ""},
            {"FrmStockOut", "alimentos", ""},
            {"FrmConStock", "alimentos", ""},
            {"FrmProyStk", "alimentos", ""},
            {"FrmEgresoxAlim", "Viajes_Automaticos", ""},
            {"FrmHistorialAlim", "precio_x_alimento", "Consultar"},
            {"FrmPrecioLeche", "Precio_Leche", "Grabar"},
            {"FrmComederos", "lectura_comederos", "Actualizar KGMS"},
            {"FrmViajes", "viajes", "Cargar"},
            {"FrmSucesos", "lectura_viajes", "Grabar"},
            {"FrmAuditoria", "lectura_viajes", "Cargar"},
            {"FrmPrescripciones", "prescripcion", "Cargar"},
            {"FrmConStock", "Movimientos_Stock", "Cargar"},
        };
        for (const auto& [ventana, tabla, boton] : casos)
            QTest::addRow("%s %s %s", ventana, tabla, *boton ? boton : "(load)")
                << QString::fromLatin1(ventana) << QString::fromLatin1(tabla) << QString::fromUtf8(boton);
    }
    void aMissingTableNeverEndsTheProgram()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, tabla);
        QFETCH(QString, boton);
        test::ScriptedDialogs dialogs;
        // Every question is answered yes, so that the action goes on to the table.
        for (int i = 0; i < 8; ++i)
            dialogs.queue(MsgResult::Yes);
        if (boton.isEmpty())
            core::conexion().execute(QStringLiteral("DROP TABLE ") + tabla);
        QPointer<QWidget> w = ventanas().value(ventana)();
        if (!boton.isEmpty()) {
            QVERIFY(dialogs.shown.isEmpty());
            core::conexion().execute(QStringLiteral("DROP TABLE ") + tabla);
            QPushButton* b = botonDe(w, boton);
            QVERIFY(b);
            QTest::mouseClick(b, Qt::LeftButton);
        }
        QCoreApplication::processEvents();

        const auto error = std::find_if(dialogs.shown.cbegin(), dialogs.shown.cend(),
                                        [](const auto& s) { return s.icon == MsgIcon::Critical; });
        QVERIFY(error != dialogs.shown.cend());
        const test::ScriptedDialogs::Shown primero = *error;
        static const QRegularExpression estandar(
            QStringLiteral(R"(^Error -?\d+ \(No existe la tabla (\S+) \(.+\)\)( en procedimiento \w+ de| en) Formulario \w+$)"));
        const QRegularExpressionMatch forma = estandar.match(primero.text);
        QVERIFY2(forma.hasMatch(), qPrintable(primero.text));
        QCOMPARE(forma.captured(1).toLower(), tabla.toLower());
        QVERIFY(!primero.underWaitCursor);
        QVERIFY(!primero.underWaitWindow);
        for (const test::ScriptedDialogs::Shown& caja : dialogs.shown)
            if (caja.icon == MsgIcon::Critical)
                QVERIFY2(sucesos().contains(caja.text), qPrintable(caja.text));
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QVERIFY(w->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!util::frmBack::cargada() || !util::frmBack::instancia().isVisible());
    }

    // The next voucher number cannot be read from what is stored: the stock window that
    // asked for it tells so, in the standard form, not the routine in a form of its own.
    void anUnreadableVoucherNumberIsToldByTheStockWindow()
    {
        core::conexion().execute(QStringLiteral("INSERT INTO Movimientos_Stock (id, Descripcion, N_Operacion, Fecha, Egreso, "
                                                "Compra, Recuento, Produccion) VALUES (1, 'Recuento', 'A-12', ?, 0, 0, -1, 0)"),
                                 {QDate::currentDate()});
        test::ScriptedDialogs dialogs;
        QPointer<QWidget> w = ventanas().value(QStringLiteral("FrmStockOut"))();
        unaCajaEstandar(dialogs, QStringLiteral(R"(^Error 13 \(Tipos no coinciden\)( en procedimiento \w+ de| en) Formulario FrmStockOut$)"));
        QVERIFY(w && w->isVisible());
    }

    // A reorder of the planned unloads that fails after a priority typed in the herd list
    // is told by the herd window, Spanish first with the engine's words after.
    void aFailedReorderIsToldByTheHerdWindow()
    {
        test::Granja(core::conexion()).rodeo({.id = QStringLiteral("10"), .descripcion = QStringLiteral("Recria")});
        test::ScriptedDialogs dialogs;
        QPointer<QWidget> w = ventanas().value(QStringLiteral("FrmRodeos"))();
        auto* rodeos = qobject_cast<herds::FrmRodeos*>(w.data());
        QVERIFY(rodeos);
        core::conexion().execute(QStringLiteral("DROP TABLE viajes_descarga"));
        ui::Fila* fila = nullptr;
        for (int i = 0; i < rodeos->Report->rowCount(); ++i)
            if (rodeos->Report->row(i)->record()
                && rodeos->Report->row(i)->record()->item(herds::col_rodeos::Id)->text() == QLatin1String("10"))
                fila = rodeos->Report->row(i);
        QVERIFY(fila);
        test::escribirEnCelda(*rodeos->Report, fila, rodeos->Report->column(herds::col_rodeos::Prioridad),
                              QStringLiteral("3"));
        unaCajaEstandar(dialogs, QStringLiteral(R"(^Error -?\d+ \(No existe la tabla viajes_descarga \(.+\)\) )"
                                                R"(en procedimiento Report_ValueChanging de Formulario FrmRodeos$)"));
        QVERIFY(w->isEnabled());
    }

    // An export that cannot write its workbook is told by the window that exported.
    void aFailedExportIsToldByTheWindowThatExported()
    {
        test::ScriptedDialogs dialogs;
        QPointer<QWidget> w = ventanas().value(QStringLiteral("FrmConStock"))();
        dialogs.queuePath(QDir(datos_.path()).filePath(QStringLiteral("no-existe/Consulta de Stock.xlsx")));
        QPushButton* exportar = botonDe(w, QStringLiteral("EXPORTAR"));
        QVERIFY(exportar);
        QTest::mouseClick(exportar, Qt::LeftButton);
        unaCajaEstandar(dialogs,
                        QStringLiteral(R"(^Error 75 \(No se puede crear el archivo .+\)( en procedimiento \w+ de| en) Formulario FrmConStock$)"));
        QVERIFY(!dialogs.lastText().contains(QLatin1String("Datos exportados")));
        QVERIFY(!QApplication::overrideCursor());
    }

    // The cloud settings file cannot be read: "Enviar TV" → "Nube" tells so, and the
    // next sending can start.
    void anUnreadableCloudSettingsFileEndsOnlyTheSending()
    {
        // A folder where the file should be: no user, the administrator included, reads it.
        QVERIFY(QDir(datos_.path()).mkdir(QStringLiteral("Seteos_Nube.ini")));
        test::ScriptedDialogs dialogs;
        trips::FrmViajes w;
        w.show();
        w.Form_Load();
        for (int vez = 1; vez <= 2; ++vez) {
            QTest::mouseClick(w.CmdEnviar, Qt::LeftButton);
            QTRY_VERIFY(w.mnu->isVisible());
            QTest::mouseClick(w.mnu, Qt::LeftButton, {}, w.mnu->actionGeometry(w.nube).center());
            QCOMPARE(dialogs.shown.size(), vez);
            QVERIFY2(dialogs.lastText().startsWith(QStringLiteral("Error 75 (")), qPrintable(dialogs.lastText()));
            QVERIFY(dialogs.lastText().endsWith(QStringLiteral(" en Formulario FrmViajes")));
            QVERIFY(!dialogs.shown.last().underWaitWindow);
            QCOMPARE(sucesos().count(dialogs.lastText()), vez);
            QVERIFY(w.CmdEnviar->isEnabled());
            QVERIFY(!util::frmBack::cargada());
        }
    }

private:
    QTemporaryDir datos_;
};

int main(int argc, char** argv)
{
    app::Aplicacion aplicacion(argc, argv);
    TestErrores prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_errores.moc"
