#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/Globales.h"
#include "exchange/DescargaGrilla.h"
#include "exchange/FrmSucesos.h"
#include "platform/db/Conexion.h"
#include "platform/ui/grid/Item.h"
#include "platform/ui/grid/Registro.h"
#include "platform/ui/grid/ReportGrid.h"
#include "support/Granja.h"
#include "support/ProgramaDePrueba.h"
#include "support/ScriptedDialogs.h"
#include "support/TabletaDePrueba.h"

using namespace forrax;
using exchange::FrmSucesos;
namespace col = exchange::col_sucesos;

namespace {

// Trip 8 was stored before; trip 9 is new, with a load by a known operator and an
// unload by one the farm does not know.
const QByteArray kRespuesta =
    R"([{"id_viaje":"8","fecha":"2026-12-16","des_receta":"Engorde","turno":"1","id_prg":"0","id_pres":"0"},)"
    R"({"id_viaje":"9","fecha":"2026-12-17","des_receta":"Recria","turno":"1","id_prg":"0","id_pres":"0"}])"
    R"([{"hora":"07:05:00","des_alim":"Maiz","operario":"%1","kg_sug":"100","kg_real":"98","id_alim":"2","suceso":"M","id_viaje":"9"}])"
    R"([{"hora":"08:00:00","nom_rodeo":"Novillos","operario":"77","kg_sug":"100","kg_real":"98","id_rodeo":"4",)"
    R"("gps":",","suceso":"M","id_viaje":"9"}])";

int filas(const QString& tabla)
{
    return core::conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt();
}

}  // namespace

class TstFrmSucesos : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        test::abrirProgramaNuevo(datos_.path());
        test::Granja g(core::conexion());
        g.rodeo({.id = QStringLiteral("4"), .descripcion = QStringLiteral("Novillos")});
        g.lecturaViaje({.id = 8});
        db::NuevaFila u = core::conexion().newRow(QStringLiteral("usuario"));
        u.set(QStringLiteral("apellido"), QStringLiteral("Perez"));
        u.set(QStringLiteral("nombre"), QStringLiteral("Juan"));
        operario_ = u.insert().toLongLong();
        w_ = std::make_unique<FrmSucesos>();
        w_->show();
        w_->Form_Load();
    }
    void cleanup()
    {
        w_.reset();
        core::globales().conexion.close();
    }

    // Fetched from a tablet, listed with the stored mark, stored once whatever the
    // number of presses.
    void descargarDeLaTabletaYGrabar()
    {
        test::TabletaDePrueba tableta({QString::fromLatin1(kRespuesta).arg(operario_).toLatin1(), "'fin'"});
        test::ScriptedDialogs dialogs;
        FrmSucesos& w = *w_;
        w.Puerto = quint16(tableta.port());
        dialogs.queueText(QStringLiteral("127.0.0.1"));
        w.dire->trigger();
        QTRY_COMPARE(w.Report->records().count(), 2);
        QVERIFY(w.LblEstado->text().startsWith(QStringLiteral("se descargaron 2 viajes en ")));
        QCOMPARE(dialogs.shown.at(0).title, QStringLiteral("Conexion Directa Via WIFI"));
        ui::Registro* guardado = w.Report->records().at(0);
        ui::Registro* nuevo = w.Report->records().at(1);
        QCOMPARE(guardado->item(col::Id)->iconNumber(), 1);
        QCOMPARE(nuevo->item(col::Id)->iconNumber(), 0);
        QCOMPARE(nuevo->children().count(), 2);
        QCOMPARE(nuevo->children().at(0)->item(col::Id)->text(), exchange::kCarga);
        QCOMPARE(nuevo->children().at(0)->item(col::Cabezas)->text(), QStringLiteral("Perez, Juan"));
        QCOMPARE(nuevo->children().at(1)->item(col::Cabezas)->text(), exchange::kAnonimo);

        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("Los Viajes se Guardaron correctamente"));
        QCOMPARE(filas(QStringLiteral("lectura_viajes")), 2);
        QCOMPARE(filas(QStringLiteral("lectura_carga")), 1);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(filas(QStringLiteral("lectura_viajes")), 2);
        QCOMPARE(filas(QStringLiteral("lectura_carga")), 1);
        QCOMPARE(filas(QStringLiteral("lectura_descarga")), 1);
    }

    void unaTabletaSinViajesLoDice()
    {
        test::TabletaDePrueba tableta({"'no'"});
        test::ScriptedDialogs dialogs;
        FrmSucesos& w = *w_;
        w.Puerto = quint16(tableta.port());
        w.DTdesde->setDate(QDate(2024, 1, 5));
        w.DThasta->setDate(QDate(2024, 1, 20));
        dialogs.queueText(QStringLiteral("127.0.0.1"));
        w.dire->trigger();
        QTRY_COMPARE(dialogs.shown.size(), 2);
        QCOMPARE(dialogs.lastText(), QStringLiteral("No existen datos en la tablet 127.0.0.1 entre las fechas 05/01/2024 y 20/01/2024"));
        QVERIFY(tableta.recibido().startsWith("Mandame los viajes entre: 01/05/2024 y 01/20/2024 a; 0.5"));
    }

    void unaRespuestaIlegibleNoListaNada()
    {
        test::TabletaDePrueba tableta({R"([{"id_viaje":"9","fecha":"ayer"}][][])", "'fin'"});
        test::ScriptedDialogs dialogs;
        FrmSucesos& w = *w_;
        w.Puerto = quint16(tableta.port());
        dialogs.queueText(QStringLiteral("127.0.0.1"));
        w.dire->trigger();
        QTRY_COMPARE(dialogs.shown.size(), 2);
        QVERIFY(dialogs.lastText().endsWith(QStringLiteral(") en procedimiento Descargar de Formulario FrmSucesos")));
        QCOMPARE(w.Report->records().count(), 0);
        QTest::mouseClick(w.cmdgrabar, Qt::LeftButton);
        QCOMPARE(filas(QStringLiteral("lectura_viajes")), 1);
    }

    void cancelarLaDireccionNoConecta()
    {
        test::ScriptedDialogs dialogs;
        dialogs.queueText(std::nullopt);
        w_->dire->trigger();
        QCOMPARE(w_->Direccion_IP, QString());
        QVERIFY(!w_->receptor().recibiendo());
    }

private:
    QTemporaryDir datos_;
    std::unique_ptr<FrmSucesos> w_;
    qint64 operario_ = 0;
};

QTEST_MAIN(TstFrmSucesos)
#include "tst_frmsucesos.moc"
