#include <QAction>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/Empresa.h"
#include "core/Globales.h"
#include "exchange/NubeCanal.h"
#include "platform/db/Conexion.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "production/Produccion.h"
#include "support/Granja.h"
#include "support/InformeEstandar.h"
#include "support/NubeDePrueba.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/VistaEspera.h"
#include "trips/FrmViajes.h"
#include "util/frmBack.h"

using namespace forrax;

namespace {

QString viajesEnNube(test::NubeDePrueba& nube)
{
    return nube.conexion()
        .scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id, '@', id_pres) ORDER BY id) FROM prg_viajes_feed"))
        .toString();
}

}  // namespace

class TstEnvioNube : public QObject {
    Q_OBJECT
private slots:
    void init() { test::abrirProgramaNuevo(datos_.path()); }
    void cleanup() { core::globales().conexion.close(); }

    // From the planner's "Nube" to the service's web script, once however often it is
    // clicked while the plan travels, with the snapshot's id on every trip.
    void thePlannerSendsThePlanToTheCloud()
    {
        if (!test::enginesUnderTest().contains(db::Engine::MariaDb))
            QSKIP("no MariaDB test server");
        test::NubeDePrueba nube;
        const qint64 viaje = conOrdenePendiente(nube);
        test::ScriptedDialogs dialogs;
        trips::FrmViajes w;
        w.show();
        w.Form_Load();
        w.Report->records().at(0)->setExpanded(true);
        bool botonDuranteElEnvio = true;
        QTimer::singleShot(0, &w, [&] {
            botonDuranteElEnvio = w.CmdEnviar->isEnabled();
            w.nube->trigger();
        });
        const test::VistaEspera vista;
        w.nube->trigger();

        QCOMPARE(dialogs.lastText(), QStringLiteral("Se envió correctamente la informacion al servidor"));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Informacion... Exitosa"));
        QVERIFY(!dialogs.shown.last().underWaitWindow);
        QVERIFY(!botonDuranteElEnvio);
        QVERIFY(w.CmdEnviar->isEnabled());
        QVERIFY(!w.Report->records().at(0)->isExpanded());
        // The plan's client check; the milk upload's client check, download, read-back,
        // insert and read-back; then the plan.
        QCOMPARE(nube.cuerpos().size(), 7);
        QCOMPARE(nube.conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM cabezas_produccion")).toInt(), 1);
        const QString pres = core::conexion().scalar(QStringLiteral("SELECT MAX(id) FROM prescripcion")).toString();
        QCOMPARE(viajesEnNube(nube), QStringLiteral("%1@%2").arg(viaje).arg(pres));
        QCOMPARE(vista.mensajes.mid(0, 5),
                 (QStringList{"Iniciando conexion con el servidor", "Sincronizando produccion diaria",
                              "Guardando Prescripciones", "Enviando... Viajes", "Enviando... Rodeos"}));
        QCOMPARE(vista.mensajes.last(), QStringLiteral("Enviando... Lectura de Comederos"));
    }

    // A plan the service does not take whole is a failure, and the previous plan stays:
    // refused by the web script, refused by the database, or from an unknown client.
    void aPlanNotTakenIsReportedAndLeavesTheCloudAsItWas()
    {
        if (!test::enginesUnderTest().contains(db::Engine::MariaDb))
            QSKIP("no MariaDB test server");
        test::NubeDePrueba nube;
        nube.agregarCliente(15, QStringLiteral("clave"));
        nube.conexion().execute(
            QStringLiteral("INSERT INTO prg_viajes_feed (cliente, id, id_pres) VALUES ('15', '9', '1')"));
        nube.conexion().execute(QStringLiteral("ALTER TABLE rodeos_feed DROP COLUMN produce"));
        unViaje();
        test::ScriptedDialogs dialogs;
        trips::FrmViajes w;
        w.show();
        w.Form_Load();

        nube.conectarEmpresa(QStringLiteral("odbc"));  // only the exact word selects the database
        w.nube->trigger();
        QCOMPARE(w.Modo_Envio, QStringLiteral("Nube"));
        QCOMPARE(dialogs.lastText(),
                 QStringLiteral("El servidor rechazó el plan enviado: en la nube sigue el plan anterior."));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Error"));

        nube.conectarEmpresa(QStringLiteral("ODBC"));
        w.nube->trigger();
        QCOMPARE(w.Modo_Envio, QStringLiteral("ODBC"));
        QVERIFY2(dialogs.lastText().endsWith(QStringLiteral(") en procedimiento EnviarTV de Formulario FrmViajes")),
                 qPrintable(dialogs.lastText()));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Error en EnviarTV "));

        // A wrong password is told once, though the milkings would go along.
        core::globales().empresa.Pass_Cliente = QStringLiteral("otra");
        core::globales().empresa.Sinc_Produccion = true;
        production::guardarOrdene(core::conexion(), {.fecha = QDate(2024, 3, 5), .turno = QStringLiteral("Mañana"),
                                                     .totalCabezas = 80, .totalLitros = 1500});
        const int prescripciones = core::conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM prescripcion")).toInt();
        const qsizetype antes = dialogs.shown.size();
        w.nube->trigger();
        QCOMPARE(dialogs.shown.size(), antes + 1);
        QCOMPARE(dialogs.lastText(), exchange::kClienteInvalido);
        QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM prescripcion")).toInt(), prescripciones);

        QCOMPARE(viajesEnNube(nube), QStringLiteral("9@1"));
        QVERIFY(!util::frmBack::cargada());
        QVERIFY(w.CmdEnviar->isEnabled());
    }

    // Milkings the cloud refuses while they go along with the plan are reported once the
    // wait window is gone; the plan still goes.
    void aRefusedMilkingUploadIsReportedAndThePlanGoes()
    {
        if (!test::enginesUnderTest().contains(db::Engine::MariaDb))
            QSKIP("no MariaDB test server");
        test::NubeDePrueba nube;
        const qint64 viaje = conOrdenePendiente(nube);
        // The plan's client check; the milk upload's client check, download and read-back; then its insert.
        nube.fallar(5, test::NubeDePrueba::Falla::Rechazo);
        test::ScriptedDialogs dialogs;
        const test::LineasDeSucesos sucesos;
        trips::FrmViajes w;
        w.show();
        w.Form_Load();
        w.nube->trigger();
        core::globales().empresa.Sinc_Produccion = false;
        const QString falta = test::faltaEnInforme(dialogs, sucesos, QStringLiteral("FrmViajes"), QStringLiteral("EnviarTV"));
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        QVERIFY(dialogs.shown.first().text.contains(QStringLiteral("(ERROR Carga receta)")));
        QCOMPARE(dialogs.lastText(), QStringLiteral("Se envió correctamente la informacion al servidor"));
        QCOMPARE(nube.conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM cabezas_produccion")).toInt(), 0);
        const QString pres = core::conexion().scalar(QStringLiteral("SELECT MAX(id) FROM prescripcion")).toString();
        QCOMPARE(viajesEnNube(nube), QStringLiteral("%1@%2").arg(viaje).arg(pres));
    }

private:
    // The company sends to `nube` through its web script, its milkings going along, one of
    // them pending; a planned trip (its id given back) to send.
    qint64 conOrdenePendiente(test::NubeDePrueba& nube)
    {
        nube.agregarCliente(15, QStringLiteral("clave"));
        nube.conectarEmpresa(QStringLiteral("WEB"));
        core::globales().empresa.Sinc_Produccion = true;
        const qint64 viaje = unViaje();
        production::guardarOrdene(core::conexion(), {.fecha = QDate(2024, 3, 5), .turno = QStringLiteral("Mañana"),
                                                     .totalCabezas = 80, .totalLitros = 1500});
        return viaje;
    }

    // A planned trip of a one-feed ration to one herd.
    qint64 unViaje()
    {
        test::Granja g(core::conexion());
        const qint64 maiz = g.alimento({.descripcion = QStringLiteral("Maíz"), .ms = 88});
        const qint64 engorde =
            g.racion({.descripcion = QStringLiteral("Engorde"), .lineas = {{.alimento = maiz, .cantidad = 5, .ctc = 10}}});
        g.rodeo({.id = QStringLiteral("4"), .descripcion = QStringLiteral("Novillos"), .cabezas = 120});
        return g.viaje({.racion = engorde, .descargas = {{QStringLiteral("4"), 100}}});
    }

    QTemporaryDir datos_;
};

QTEST_MAIN(TstEnvioNube)
#include "tst_envio_nube.moc"
