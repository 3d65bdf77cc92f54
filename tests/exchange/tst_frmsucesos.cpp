/*
 * Tests the window that downloads feeding trips, from a tablet over a direct connection or from
 * the cloud, lists them as a tree and stores them. A fake tablet, a test cloud service or a small
 * HTTP server plays the other end, while dialogs are scripted and recorded. Each test starts with
 * trip 8 already stored, so a count of one trip means that nothing was saved. Tablet replies come
 * in through the event loop and are awaited with QTRY_COMPARE; cloud downloads are finished when
 * the menu action returns.
 */
#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QScopeGuard>
#include <QThread>

#include "core/Globales.h"
#include "core/Nube.h"
#include "exchange/DescargaGrilla.h"
#include "exchange/FrmSucesos.h"
#include "exchange/NubeCanal.h"
#include "platform/db/Conexion.h"
#include "platform/ui/grid/Fila.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "support/EdicionGrilla.h"
#include "support/Granja.h"
#include "support/NubeDePrueba.h"
#include "support/Pdf.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"
#include "support/ServidorHttp.h"
#include "support/TabletaDePrueba.h"
#include "support/TestDatabase.h"
#include "support/VistaEspera.h"
#include "util/AbrirMapa.h"

using namespace forrax;
using exchange::FrmSucesos;
using exchange::ModoNube;
namespace col = exchange::col_sucesos;

// Lets the type travel through QTest::addColumn and QFETCH, which keep their values in a
// QVariant-like form. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(ModoNube)

namespace {

// Trip 8 was stored before; trip 9 is new, with a load by a known operator and two
// unloads by one the farm does not know, the first without a position.
const QByteArray kRespuesta =
    R"([{"id_viaje":"8","fecha":"2026-12-16","des_receta":"Engorde","turno":"1","id_prg":"0","id_pres":"0"},)"
    R"({"id_viaje":"9","fecha":"2026-12-17","des_receta":"Recria","turno":"1","id_prg":"0","id_pres":"0"}])"
    R"([{"hora":"07:05:00","des_alim":"Maiz","operario":"%1","kg_sug":"100","kg_real":"98","id_alim":"2","suceso":"M","id_viaje":"9"}])"
    R"([{"hora":"08:00:00","nom_rodeo":"Novillos","operario":"77","kg_sug":"100","kg_real":"98","id_rodeo":"4",)"
    R"("gps":",","suceso":"M","id_viaje":"9"},)"
    R"({"hora":"08:10:00","nom_rodeo":"Novillos","operario":"77","kg_sug":"10","kg_real":"9","id_rodeo":"4",)"
    R"("gps":"-34.6,-58.4","suceso":"M","id_viaje":"9"}])";

// The table name is joined into the SQL as it is, so it is meant for the fixed names used below.
int filas(const QString& tabla)
{
    return core::conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt();
}

// Only the top-level records, which are the trips, in the order shown; loads and unloads are their
// children and are not counted.
QStringList ids(const ui::ReportGrid& grilla)
{
    QStringList ids;
    for (int i = 0; i < grilla.records().count(); ++i)
        ids << grilla.records().at(i)->item(col::Id)->text();
    return ids;
}

}  // namespace

class TstFrmSucesos : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        test::abrirProgramaNuevo(datos_.path());
        // Herd 4 and trip 8 are the ones the canned reply names: the unloads find their herd, and
        // trip 8 is taken as stored already.
        test::Granja g(core::conexion());
        g.rodeo({.id = QStringLiteral("4"), .descripcion = QStringLiteral("Novillos")});
        g.lecturaViaje({.id = 8});
        db::NuevaFila u = core::conexion().newRow(QStringLiteral("usuario"));
        u.set(QStringLiteral("apellido"), QStringLiteral("Perez"));
        u.set(QStringLiteral("nombre"), QStringLiteral("Juan"));
        // The key the database gave to Juan Perez. It is put in place of the reply's "%1", so that
        // the load belongs to a known operator.
        operario_ = u.insert().toLongLong();
        // Built last, once the database has its data, because Form_Load works on the open program.
        w_ = std::make_unique<FrmSucesos>();
        w_->show();
        w_->resize(1600, 900);  // room for the narrow GPS column's button
        w_->Form_Load();
    }
    void cleanup()
    {
        // The window goes first, while the tablet it may be talking to and the connection it uses
        // are still there.
        w_.reset();
        tableta_.reset();
        // The map test installs a function that refers to a list of its own. It has to be replaced
        // before another test can call it, as that list no longer exists.
        util::abrirDireccion() = [](const QUrl&) {};
        core::globales().conexion.close();
    }

    // Fetched from a tablet, listed with the stored mark, stored once whatever the
    // number of presses.
    void descargarDeLaTabletaYGrabar()
    {
        test::ScriptedDialogs dialogs;
        FrmSucesos& w = *w_;
        descargarDeTableta(dialogs);
        QVERIFY(w.LblEstado->text().startsWith(QStringLiteral("se descargaron 2 viajes en ")));
        QCOMPARE(w.Modo_Descarga, exchange::kModoTableta);
        // The first dialog on record is the one that asks for the tablet's address.
        QCOMPARE(dialogs.shown.at(0).title, QStringLiteral("Conexion Directa Via WIFI"));
        ui::Registro* guardado = w.Report->records().at(0);
        ui::Registro* nuevo = w.Report->records().at(1);
        // The icon on the Id cell is the stored mark: 1 for trip 8, which init() put in the table,
        // and 0 for trip 9.
        QCOMPARE(guardado->item(col::Id)->iconNumber(), 1);
        QCOMPARE(nuevo->item(col::Id)->iconNumber(), 0);
        // One load and two unloads, with the load first.
        QCOMPARE(nuevo->children().count(), 3);
        QCOMPARE(nuevo->children().at(0)->item(col::Id)->text(), exchange::kCarga);
        // On load and unload rows this column holds the operator. The load's operator is found in
        // the user table; 77 is not there, so the unload shows the anonymous text.
        QCOMPARE(nuevo->children().at(0)->item(col::Cabezas)->text(), QStringLiteral("Perez, Juan"));
        QCOMPARE(nuevo->children().at(1)->item(col::Cabezas)->text(), exchange::kAnonimo);

        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Los Viajes se Guardaron correctamente"));
        // Trip 8 from init() plus trip 9. The reply brought trip 8 again, and it must not make a
        // third row.
        QCOMPARE(filas(QStringLiteral("lectura_viajes")), 2);
        QCOMPARE(filas(QStringLiteral("lectura_carga")), 1);
        // The second press finds both trips stored and must leave the counts at 2 trips, 1 load
        // and 2 unloads.
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(filas(QStringLiteral("lectura_viajes")), 2);
        QCOMPARE(filas(QStringLiteral("lectura_carga")), 1);
        QCOMPARE(filas(QStringLiteral("lectura_descarga")), 2);
    }

    // The herds' head counts cannot be brought up to date after a save: the window tells
    // it in its standard form, the trips stay stored.
    void unaActualizacionDeCabezasQueFallaLaDiceLaVentana()
    {
        test::ScriptedDialogs dialogs;
        FrmSucesos& w = *w_;
        core::globales().empresa.Act_Cabezas_Nube = true;
        // The globals outlive the test, and a failed check returns at once, so the setting is put
        // back by a guard and not by a last line.
        const auto restaurar = qScopeGuard([] { core::globales().empresa.Act_Cabezas_Nube = false; });
        descargarDeTableta(dialogs);
        // Dropped after the download, so the trips are already listed and only the update of the
        // head counts can miss the table.
        core::conexion().execute(QStringLiteral("DROP TABLE rodeos"));
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.shown.last().icon, MsgIcon::Critical);
        QVERIFY2(dialogs.lastText().startsWith(QStringLiteral("Error ")), qPrintable(dialogs.lastText()));
        QVERIFY(dialogs.lastText().contains(QStringLiteral("(No existe la tabla rodeos")));
        QVERIFY(dialogs.lastText().endsWith(QStringLiteral(") en procedimiento SincroCab de Formulario FrmSucesos")));
        QCOMPARE(dialogs.lastTitle(), QStringLiteral("Error en SincroCab "));
        // Trips 8 and 9: the error comes after the trips are stored and does not undo them.
        QCOMPARE(filas(QStringLiteral("lectura_viajes")), 2);
    }

    // The look-up of the stored trips fails: the download window tells it in the standard
    // form, Spanish first, and still lists the trips, unmarked.
    void unaMarcaDeGuardadosQueFallaLaDiceLaVentana()
    {
        test::ScriptedDialogs dialogs;
        // All three tables go before the download, because the look-up of stored trips runs as the
        // list is filled.
        core::conexion().execute(QStringLiteral("DROP TABLE lectura_descarga"));
        core::conexion().execute(QStringLiteral("DROP TABLE lectura_carga"));
        core::conexion().execute(QStringLiteral("DROP TABLE lectura_viajes"));
        descargarDeTableta(dialogs);
        // Searched by icon because the address prompt is on record too, and the error need not be
        // in a fixed place.
        const auto error = std::find_if(dialogs.shown.cbegin(), dialogs.shown.cend(),
                                        [](const auto& s) { return s.icon == MsgIcon::Critical; });
        QVERIFY(error != dialogs.shown.cend());
        QVERIFY2(error->text.startsWith(QStringLiteral("Error ")), qPrintable(error->text));
        QVERIFY(error->text.contains(QStringLiteral("No existe la tabla lectura_viajes")));
        QVERIFY(error->text.endsWith(QStringLiteral(") en procedimiento Comparar_Guardados de Formulario FrmSucesos")));
        // A message raised while the wait window is up could be hidden behind it, so the error has
        // to come once that window is gone.
        QVERIFY(!error->underWaitWindow);
        // Trip 8 would carry a 1 here; with the look-up failed it is listed with no mark.
        QCOMPARE(w_->Report->records().at(0)->item(col::Id)->iconNumber(), 0);
    }

    // "Grabar" pressed while a tablet's reply is on its way: the reply neither replaces
    // the list being stored nor gets stored unseen; it is listed once it has come, and
    // stored by the next press.
    void grabarMientrasLlegaUnaRespuesta()
    {
        test::ScriptedDialogs dialogs;
        FrmSucesos& w = *w_;
        descargarDeTableta(dialogs);  // trip 8, stored before, and trip 9
        // A reply with one trip and empty lists of loads and unloads, so that the number 20 alone
        // tells which reply is on screen.
        test::TabletaDePrueba otra({R"([{"id_viaje":"20","fecha":"2026-12-17","des_receta":"Otra","turno":"1",)"
                                    R"("id_prg":"0","id_pres":"0"}][][])",
                                    "'fin'"});
        w.Puerto = quint16(otra.port());
        dialogs.queueText(QStringLiteral("127.0.0.1"));
        w.dire->trigger();
        // These are the last characters of the request, so the tablet has been asked in full
        // before the test goes on.
        QVERIFY(otra.esperarRecibido("a; 0.5"));
        QThread::msleep(300);  // the reply waits, unread, for the window to let events run
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        // The press lets the waiting reply in. It takes the place of trips 8 and 9 in the list,
        // and the table still has its single trip, so that press stored nothing.
        QTRY_COMPARE(ids(*w.Report), QStringList{"20"});
        QCOMPARE(filas(QStringLiteral("lectura_viajes")), 1);
        QCOMPARE(w.Report->records().at(0)->item(col::Id)->iconNumber(), 0);
        QVERIFY(w.cmdgrabar->isEnabled());
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Los Viajes se Guardaron correctamente"));
        // Leaves out the trip from init(), so the number found is that of the trip just saved.
        QCOMPARE(core::conexion().scalar(QStringLiteral("SELECT id FROM lectura_viajes WHERE id <> 8")).toInt(), 20);
        // After the save the row gets the stored mark without a new download.
        QCOMPARE(w.Report->records().at(0)->item(col::Id)->iconNumber(), 1);
    }

    // A tablet that never takes the connection ends the wait with a message that names
    // it, and the window is free again.
    void unaTabletaQueNoContestaLiberaLaVentana()
    {
        test::ScriptedDialogs dialogs;
        FrmSucesos& w = *w_;
        w.Puerto = 9;  // nothing listens there: the connection is refused or never comes up
        dialogs.queueText(QStringLiteral("127.0.0.1"));
        w.dire->trigger();
        // Checked straight after the action: the connection goes on in the background, and saving
        // is barred until it ends.
        QVERIFY(!w.cmdgrabar->isEnabled());
        // The address prompt is the first dialog and the failure message the second.
        QTRY_COMPARE(dialogs.shown.size(), 2);
        QVERIFY2(dialogs.lastText().startsWith(QStringLiteral("No se pudo conectar con la tablet en 127.0.0.1 (puerto 9): ")),
                 qPrintable(dialogs.lastText()));
        QVERIFY(w.cmdgrabar->isEnabled());
        QVERIFY(!w.receptor().recibiendo());
    }

    // A long reply is listed, read under the wait window; the receive panel shows its
    // first megabyte and says so.
    void unaRespuestaLargaSeMuestraEnParte()
    {
        // 1100 KiB is 1,126,400 bytes, just over the 1,048,576 of the panel's limit, so the first
        // filler alone is enough to pass it.
        const QByteArray relleno(1100 * 1024, ' ');  // white space between the lists
        // The reply has three lists and so two "][" joints. Both get the filler, which makes about
        // 2.2 million bytes; JSON ignores the space between its lists.
        const QByteArray respuesta =
            QString::fromLatin1(kRespuesta).arg(operario_).toLatin1().replace("][", "]" + relleno + "[");
        test::TabletaDePrueba tableta({respuesta, "'fin'"});
        test::ScriptedDialogs dialogs;
        test::VistaEspera espera;
        FrmSucesos& w = *w_;
        w.Puerto = quint16(tableta.port());
        dialogs.queueText(QStringLiteral("127.0.0.1"));
        w.dire->trigger();
        // Both trips are listed although the second and third lists lie beyond the part the panel
        // shows: the cut is for display only.
        QTRY_COMPARE(ids(*w.Report), (QStringList{"8", "9"}));
        QVERIFY(espera.mensajes.contains(QStringLiteral("Descargando datos... ESPERE")));
        const QString panel = w.TxtRec->toPlainText();
        // The 1000 characters over the mega leave room for the closing note.
        QVERIFY(panel.size() < 1024 * 1024 + 1000);
        QVERIFY(panel.startsWith(QStringLiteral("[{\"id_viaje\":\"8\"")));
        QVERIFY(panel.endsWith(QStringLiteral("[...] (se muestra solo el primer mega de la respuesta)")));
    }

    // A tablet that trickles its reply is cut off when the download's time is up: the
    // window says so, lists nothing and is free again.
    void unaTabletaQueGoteaSeCorta()
    {
        test::TabletaDePrueba tableta(test::TabletaDePrueba::enPiezas(kRespuesta, 1), false, 100);
        test::ScriptedDialogs dialogs;
        FrmSucesos& w = *w_;
        w.Puerto = quint16(tableta.port());
        // The silence limit is ten times the total, so only the total can end this download. Its
        // 500 ms are the "0.5 segundos" of the message.
        w.Limites = {.silencioMs = 5000, .totalMs = 500};
        dialogs.queueText(QStringLiteral("127.0.0.1"));
        w.dire->trigger();
        QTRY_COMPARE(dialogs.shown.size(), 2);
        QCOMPARE(dialogs.lastText(), QStringLiteral("La tablet 127.0.0.1 no terminó de enviar los viajes en 0.5 "
                                                    "segundos; no se descargó ningún viaje"));
        // The part of the reply that did arrive is thrown away and not listed as if it were whole.
        QCOMPARE(w.Report->records().count(), 0);
        QVERIFY(w.cmdgrabar->isEnabled());
        QVERIFY(!w.receptor().recibiendo());
    }

    void unaTabletaSinViajesLoDice()
    {
        // The tablet answers 'no' in place of the lists when it has no trips for the dates.
        test::TabletaDePrueba tableta({"'no'"});
        test::ScriptedDialogs dialogs;
        FrmSucesos& w = *w_;
        w.Puerto = quint16(tableta.port());
        w.DTdesde->setDate(QDate(2024, 1, 5));
        w.DThasta->setDate(QDate(2024, 1, 20));
        dialogs.queueText(QStringLiteral("127.0.0.1"));
        w.dire->trigger();
        QTRY_COMPARE(dialogs.shown.size(), 2);
        // The user reads the day first and the tablet is sent the month first: 5 January 2024 is
        // "05/01/2024" in the message and "01/05/2024" in the request. A swap would ask for the
        // trips of May.
        QCOMPARE(dialogs.lastText(), QStringLiteral("No existen datos en la tablet 127.0.0.1 entre las fechas 05/01/2024 y 20/01/2024"));
        QVERIFY(tableta.recibido().startsWith("Mandame los viajes entre: 01/05/2024 y 01/20/2024 a; 0.5"));
    }

    void unaRespuestaIlegibleNoListaNada()
    {
        // The lists are well formed but "ayer" is no date, so the failure comes from reading the
        // trip and not from the JSON.
        test::TabletaDePrueba tableta({R"([{"id_viaje":"9","fecha":"ayer"}][][])", "'fin'"});
        test::ScriptedDialogs dialogs;
        FrmSucesos& w = *w_;
        w.Puerto = quint16(tableta.port());
        dialogs.queueText(QStringLiteral("127.0.0.1"));
        w.dire->trigger();
        QTRY_COMPARE(dialogs.shown.size(), 2);
        QVERIFY(dialogs.lastText().endsWith(QStringLiteral(") en procedimiento Descargar de Formulario FrmSucesos")));
        QCOMPARE(w.Report->records().count(), 0);
        // With an empty list the press stores nothing, and the table keeps only trip 8.
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(filas(QStringLiteral("lectura_viajes")), 1);
    }

    void cancelarLaDireccionNoConecta()
    {
        test::ScriptedDialogs dialogs;
        // An empty optional stands for a cancelled prompt, which is not the same as an empty text
        // that was accepted.
        dialogs.queueText(std::nullopt);
        w_->dire->trigger();
        QCOMPARE(w_->Direccion_IP, QString());
        QVERIFY(!w_->receptor().recibiendo());
    }

    // F5 on "Descargar" shows what the last tablet sent; the panel's button hides it.
    void f5MuestraLoRecibido()
    {
        FrmSucesos& w = *w_;
        // Pressed before any download, so the panel opens with nothing in it.
        QTest::keyClick(w.CmdDescargar, Qt::Key_F5);
        QVERIFY(w.FrMuestra->isVisible());
        QVERIFY(w.TxtRec->toPlainText().isEmpty());
        QTest::mouseClick(w.PushButton2, Qt::LeftButton);
        QVERIFY(!w.FrMuestra->isVisible());

        test::ScriptedDialogs dialogs;
        descargarDeTableta(dialogs);
        // There is now a reply to show, so the panel staying hidden is due to the key: only F5
        // opens it.
        QTest::keyClick(w.CmdDescargar, Qt::Key_F4);
        QVERIFY(!w.FrMuestra->isVisible());
        QTest::keyClick(w.CmdDescargar, Qt::Key_F5);
        QVERIFY(w.FrMuestra->isVisible());
        // The text is the reply exactly as sent, operator number included, without the closing
        // 'fin'.
        QCOMPARE(w.TxtRec->toPlainText(), QString::fromLatin1(kRespuesta).arg(operario_));
    }

    // The GPS button of an unload opens the web map at its position; an unload
    // without one says so.
    void elBotonGpsAbreElMapa()
    {
        test::ScriptedDialogs dialogs;
        FrmSucesos& w = *w_;
        descargarDeTableta(dialogs);
        QList<QUrl> abiertas;
        // Takes the place of the browser and keeps the addresses, so no page is opened during the
        // test.
        util::abrirDireccion() = [&](const QUrl& url) { abiertas << url; };
        w.Report->row(1)->setExpanded(true);  // trip 9: its load, then its two unloads
        // With trip 9 expanded the rows are 0 for trip 8, 1 for trip 9, 2 for its load, and 3 and
        // 4 for its unloads. Row 4 is the one with a position.
        test::clicEnBoton(*w.Report, 4, col::Gps);
        QCOMPARE(abiertas.size(), 1);
        // The comma of the position has to be encoded as %2C in the query.
        QCOMPARE(abiertas[0].query(QUrl::FullyEncoded), QStringLiteral("q=-34.6%2C-58.4"));
        const int mensajes = int(dialogs.shown.size());
        // This unload came with "," as its position, two empty halves. It counts as none: a
        // message is shown and the list of opened addresses does not grow.
        test::clicEnBoton(*w.Report, 3, col::Gps);
        QCOMPARE(dialogs.shown.size(), mensajes + 1);
        QCOMPARE(dialogs.lastText(), QStringLiteral("No se registro la posicion satelital"));
        QCOMPARE(abiertas.size(), 1);
    }

    // "Imprimir" prints the list under its heading, with the program and the company
    // at the foot of the page.
    void imprimirLaLista()
    {
        test::ScriptedDialogs dialogs;
        FrmSucesos& w = *w_;
        descargarDeTableta(dialogs);
        core::globales().empresa.Empresa_Nombre = QStringLiteral("La Estancia");
        const QString pdf = datos_.filePath(QStringLiteral("sucesos.pdf"));
        // Has to come before the click, because the preview opens and is printed within it.
        test::imprimirVistaPreviaEn(pdf);
        QTest::mouseClick(w.CmdImprimir, Qt::LeftButton);
        const QString texto = test::textoPdf(pdf);
        for (const char* esperado : {"Listado de Sucesos", "Receta", "Kg Reales", "Engorde", "Recria", "Forrax Pleniter", "La Estancia"})
            QVERIFY2(texto.contains(QString::fromUtf8(esperado)), qPrintable(texto));
    }

    // "Nube" downloads by the way the company settings name: the new trips only, or
    // those of the dates of the second tab, each with its loads and unloads.
    void descargarDeLaNube_data()
    {
        QTest::addColumn<ModoNube>("modo");
        QTest::addColumn<int>("pestana");
        QTest::addColumn<QStringList>("viajes");
        QTest::addColumn<QString>("modoDescarga");
        // Two ways of reaching the cloud by two tabs make four rows. The trips expected depend on
        // the tab alone, and the download mode on the way alone.
        for (const auto& [nombre, modo] : {std::pair{"ODBC", ModoNube::Odbc}, std::pair{"web", ModoNube::Web}}) {
            const QString modoDescarga = modo == ModoNube::Odbc ? exchange::kModoOdbc : exchange::kModoNube;
            QTest::addRow("%s nuevos", nombre) << modo << 0 << QStringList{"9", "11"} << modoDescarga;
            QTest::addRow("%s entre fechas", nombre) << modo << 1 << QStringList{"8", "9"} << modoDescarga;
        }
    }
    void descargarDeLaNube()
    {
        SALTAR_SIN_NUBE();
        QFETCH(ModoNube, modo);
        QFETCH(int, pestana);
        QFETCH(QStringList, viajes);
        QFETCH(QString, modoDescarga);
        test::NubeDePrueba nube;
        // After this call the window's settings point at the test service, so it has to come
        // before the download.
        conNube(nube, modo);
        db::Conexion& c = nube.conexion();
        // Each trip tries one rule. 8 is stored already, 9 fits both tabs, 10 has no loads or
        // unloads and is listed by neither, 11 falls after the dates, and 12 belongs to another
        // client.
        c.execute(QStringLiteral("INSERT INTO lectura_viajes_feed (cliente, id_viaje, turno, id_receta, des_receta, fecha) VALUES "
                                 "(15, 8, 1, 4, 'Engorde', '2026-12-16'), (15, 9, 1, 5, 'Recria', '2026-12-17'), "
                                 "(15, 10, 1, 5, 'Vacio', '2026-12-17'), (15, 11, 1, 4, 'Terminacion', '2026-12-20'), "
                                 "(16, 12, 1, 4, 'Ajeno', '2026-12-17')"));
        // Only trip 9's load has a known operator, bound as a parameter because the number is
        // given by the database.
        c.execute(QStringLiteral("INSERT INTO lectura_carga_feed (id_viaje, id_alim, des_alim, kg_sug, kg_real, hora, operario) VALUES "
                                 "(8, 2, 'Maiz', 100, 100, '07:00', 0), (9, 2, 'Maiz', 100, 98, '07:05', ?), "
                                 "(11, 3, 'Heno', 50, 50, '07:10', 0)"),
                  {operario_});
        c.execute(QStringLiteral("INSERT INTO lectura_descarga_feed (id_viaje, id_rodeo, nom_rodeo, kg_sug, kg_real, hora, gps) "
                                 "VALUES (9, 4, 'Novillos', 100, 98, '08:00', '-34.6,-58.4')"));
        FrmSucesos& w = *w_;
        w.Tabb->setCurrentIndex(pestana);
        // The dates are set for both tabs, yet with the first one trip 11, of 20 December, is
        // still expected: there they do not limit the download.
        w.DTdesde->setDate(QDate(2026, 12, 16));
        w.DThasta->setDate(QDate(2026, 12, 17));
        test::ScriptedDialogs dialogs;
        test::VistaEspera espera;
        w.nube->trigger();

        // No wait is needed, as the action returns with the download done. Any message would mean
        // a failure, and its text is printed.
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(w.Modo_Descarga, modoDescarga);
        QCOMPARE(ids(*w.Report), viajes);
        QVERIFY(w.LblEstado->text().startsWith(QStringLiteral("se descargaron 2 viajes en ")));
        QVERIFY(espera.mensajes.contains(QStringLiteral("Descargando 17/12/2026 - Recria ... ESPERE")));
        // Found by its number because its place changes: first among the new trips, second between
        // the dates.
        ui::Registro* recria = w.Report->records().at(viajes.indexOf(QStringLiteral("9")));
        QCOMPARE(recria->children().count(), 2);
        QCOMPARE(recria->children().at(0)->item(col::Cabezas)->text(), QStringLiteral("Perez, Juan"));
        QCOMPARE(recria->children().at(1)->item(col::Gps)->text(), QStringLiteral("-34.6,-58.4"));
        // trip 8 is stored already: marked, and not stored again
        QCOMPARE(w.Report->records().at(0)->item(col::Id)->iconNumber(), viajes.first() == QLatin1String("8") ? 1 : 0);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        // With the new trips, 9 and 11 join trip 8 and make 3; between the dates only 9 is added,
        // which makes 2.
        QCOMPARE(filas(QStringLiteral("lectura_viajes")), pestana == 0 ? 3 : 2);
        QCOMPARE(filas(QStringLiteral("lectura_descarga")), 1);
    }

    // A download that fails says why and lists nothing, not even the trips read before
    // the failure.
    void unaDescargaQueFallaNoListaNada_data()
    {
        QTest::addColumn<ModoNube>("modo");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("respuesta");  // the data address's reply; none: the service's script
        QTest::addColumn<QString>("mensaje");
        // Only the end of the standard form is compared, since the reason before it depends on the
        // reader that failed.
        const QString ilegible = QStringLiteral(") en procedimiento Descargar de Formulario FrmSucesos");
        QTest::newRow("ODBC clave") << ModoNube::Odbc << "otra" << QByteArray() << exchange::kClienteInvalido;
        QTest::newRow("web clave") << ModoNube::Web << "otra" << QByteArray() << exchange::kClienteInvalido;
        // No trips are put in the service for these two rows, and each way has its own text for
        // it.
        QTest::newRow("ODBC sin viajes") << ModoNube::Odbc << "clave" << QByteArray() << "No hay registros a descargar";
        QTest::newRow("web sin viajes") << ModoNube::Web << "clave" << QByteArray() << "No existen datos a mostrar";
        QTest::newRow("web página") << ModoNube::Web << "clave" << QByteArray("<html><body>Error</body></html>") << ilegible;
        // The first trip can be read and the second cannot, so this row shows that the first is
        // not left in the list.
        QTest::newRow("web fecha") << ModoNube::Web << "clave"
                                   << QByteArray(R"([{"id_viaje":"9","fecha":"2026-12-17","des_receta":"Recria"},)"
                                                 R"({"id_viaje":"10","fecha":"ayer"}])")
                                   << ilegible;
    }
    void unaDescargaQueFallaNoListaNada()
    {
        SALTAR_SIN_NUBE();
        QFETCH(ModoNube, modo);
        QFETCH(QString, password);
        QFETCH(QByteArray, respuesta);
        QFETCH(QString, mensaje);
        test::NubeDePrueba nube;
        conNube(nube, modo);
        // Set after conNube, which writes the right password.
        core::globales().empresa.Pass_Cliente = password;
        // Started for each row but used only by those with a reply of their own, where the data
        // address is pointed at it in place of the service's script.
        test::ServidorHttp datos(respuesta);
        if (!respuesta.isEmpty())
            core::globales().empresa.Servidor_Remoto = QStringLiteral("127.0.0.1:%1/").arg(datos.port());
        FrmSucesos& w = *w_;
        test::ScriptedDialogs dialogs;
        w.nube->trigger();
        QCOMPARE(dialogs.shown.size(), 1);
        // Compared by its end so that one check serves both the full messages and the standard
        // form, whose beginning varies.
        QVERIFY2(dialogs.lastText().endsWith(mensaje), qPrintable(dialogs.lastText()));
        QVERIFY(!dialogs.shown.last().underWaitWindow);
        QCOMPARE(w.Report->records().count(), 0);
        // The label stays at the text of the start and does not announce a number of trips
        // downloaded.
        QVERIFY(w.LblEstado->text().startsWith(QStringLiteral("Inicio la descarga a: ")));
    }

private:
    // Trips 8 and 9 of the reply above, fetched through "Conexion Directa".
    void descargarDeTableta(test::ScriptedDialogs& dialogs)
    {
        // Kept in a member because the tablet has to live on after this function returns;
        // cleanup() lets it go after the window.
        tableta_ = std::make_unique<test::TabletaDePrueba>(
            QList<QByteArray>{QString::fromLatin1(kRespuesta).arg(operario_).toLatin1(), "'fin'"});
        w_->Puerto = quint16(tableta_->port());
        dialogs.queueText(QStringLiteral("127.0.0.1"));
        w_->dire->trigger();
        // Runs the event loop until both trips are listed, so callers can look at the grid
        // straight away.
        QTRY_COMPARE(w_->Report->records().count(), 2);
    }

    // The company reaches the test service the given way, as client 15.
    void conNube(test::NubeDePrueba& nube, ModoNube modo)
    {
        nube.agregarCliente(15, QStringLiteral("clave"));
        core::Globales& g = core::globales();
        g.empresa.Conexion_Nube = modo == ModoNube::Odbc ? QStringLiteral("ODBC") : QStringLiteral("WEB");
        g.empresa.Id_Cliente = QStringLiteral("15");
        g.empresa.Pass_Cliente = QStringLiteral("clave");
        // The address depends on the way: the web one needs the script's address, the ODBC one the
        // database host.
        g.empresa.Servidor_Remoto = modo == ModoNube::Web ? nube.script() : nube.base().host;
        // The remaining connection settings are not in the globals but saved in the program's
        // folder, so they are written there for the mode under test.
        core::guardarAjustesNube(g.carpeta, nube.ajustes(modo));
    }

    QTemporaryDir datos_;
    // Held by pointer so that init() can build a new window for each test and cleanup() can choose
    // when it goes.
    std::unique_ptr<FrmSucesos> w_;
    std::unique_ptr<test::TabletaDePrueba> tableta_;
    qint64 operario_ = 0;
};

QTEST_MAIN(TstFrmSucesos)
#include "tst_frmsucesos.moc"
