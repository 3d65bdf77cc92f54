#include <algorithm>

#include <QThread>
#include <QTest>

#include "core/Empresa.h"
#include "core/Nube.h"
#include "platform/db/Conexion.h"
#include "platform/db/Recordset.h"
#include "production/Produccion.h"
#include "production/SincroProduccion.h"
#include "support/Granja.h"
#include "support/NubeDePrueba.h"
#include "support/TestDatabase.h"

using namespace forrax;
using exchange::ModoNube;
using production::ResultadoSincro;
using Estado = ResultadoSincro::Estado;
using Falla = test::NubeDePrueba::Falla;

Q_DECLARE_METATYPE(ModoNube)
Q_DECLARE_METATYPE(Falla)

namespace {

// A milking as both places hold it: its header and its lines, sorted.
struct Copia {
    QString fecha, usuario, turno;
    qint64 cabezas = 0, litros = 0;
    QStringList lineas;
    bool operator==(const Copia&) const = default;
};

QString texto(const Copia& c)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6").arg(c.fecha, c.usuario, c.turno).arg(c.cabezas).arg(c.litros).arg(c.lineas.join(u' '));
}

QString linea(const QVariant& rodeo, const QVariant& cabezas, const QVariant& litros)
{
    return QStringLiteral("%1:%2:%3").arg(rodeo.toString()).arg(qRound64(cabezas.toDouble())).arg(qRound64(litros.toDouble()));
}

// A value of the current test row, as QFETCH reads it.
template <typename T>
T dato(const char* nombre)
{
    return *static_cast<T*>(QTest::qData(nombre, qMetaTypeId<T>()));
}

// One installation with its database, its cloud and a farm of two milked herds.
class Sitio {
public:
    Sitio(db::Engine engine, ModoNube modo) : local_(engine), modo_(modo)
    {
        db::Conexion& c = conexion();
        c.execute(QStringLiteral("INSERT INTO actividad (id, descripcion) VALUES (1, 'Tambo')"));
        test::Granja g(c);
        g.rodeo({.id = QStringLiteral("7"), .descripcion = QStringLiteral("Punta"), .produceLeche = true});
        g.rodeo({.id = QStringLiteral("8"), .descripcion = QStringLiteral("Cola"), .produceLeche = true});
        nube_.agregarCliente(15, QStringLiteral("cla've"));
        empresa_.Id_Cliente = QStringLiteral("15");
        empresa_.Pass_Cliente = QStringLiteral("cla've");
        empresa_.Servidor_Remoto = modo == ModoNube::Web ? nube_.script() : nube_.base().host;
    }

    // The installation of the test row's "engine" and "modo".
    Sitio() : Sitio(dato<db::Engine>("engine"), dato<ModoNube>("modo")) {}

    db::Conexion& conexion() { return local_.conEsquema(); }
    test::NubeDePrueba& nube() { return nube_; }
    core::Empresa& empresa() { return empresa_; }

    ResultadoSincro enviar() { return enviarCon(conexion()); }
    ResultadoSincro enviarCon(db::Conexion& c) { return production::enviarProduccion(c, modo_, empresa_, nube_.ajustes(modo_)); }
    // Another workstation on this installation's database: a connection of its own, on a
    // thread of its own, running an upload while `mientras` runs here; how its run ended.
    template <typename Mientras>
    ResultadoSincro otroPuestoEnvia(Mientras&& mientras)
    {
        ResultadoSincro resultado;
        const db::ConnectionSettings base = local_.settings();
        std::unique_ptr<QThread> puesto(QThread::create([&] {
            db::Conexion c;
            c.open(base);
            resultado = enviarCon(c);
        }));
        puesto->start();
        mientras();
        puesto->wait();
        return resultado;
    }
    // The cloud takes a second to store each milking's header.
    void nubeLenta()
    {
        nube_.conexion().execute(QStringLiteral("CREATE TRIGGER nube_lenta BEFORE INSERT ON cabezas_produccion "
                                                "FOR EACH ROW SET @espera = SLEEP(1)"));
    }
    ResultadoSincro lecturas()
    {
        return production::sincronizarLecturas(conexion(), modo_, empresa_, nube_.ajustes(modo_));
    }

    qint64 ordene(const QString& turno, qint64 litros7, qint64 litros8 = 0)
    {
        QVector<production::LineaOrdene> lineas{{QStringLiteral("7"), 80, litros7}};
        if (litros8)
            lineas.append({QStringLiteral("8"), 40, litros8});
        return production::guardarOrdene(
            conexion(), production::nuevoOrdene(QDate(2024, 3, 5), QStringLiteral("O'Brien, Ana"), turno, lineas));
    }

    // A milking another installation of the client put in the cloud; its cloud id.
    qint64 ajena(qint64 idPrg, const QString& turno, const QString& cliente = QStringLiteral("15"))
    {
        db::Conexion& n = nube_.conexion();
        n.execute(QStringLiteral("INSERT INTO cabezas_produccion (cliente, fecha, usuario, turno, total_cabezas, "
                                 "total_litros, id_prg) VALUES (?, '2024-03-07', 'Otro', ?, '50', '900', ?)"),
                  {cliente, turno, QString::number(idPrg)});
        n.execute(QStringLiteral("INSERT INTO detalle_cabezas_produccion VALUES (LAST_INSERT_ID(), '8', '50', '900')"));
        return n.scalar(QStringLiteral("SELECT MAX(id) FROM cabezas_produccion")).toLongLong();
    }

    // A milking another installation puts in the cloud while this one runs: numbered
    // now, it shows only when the first lines of this installation's upload arrive, so
    // the download of that run does not see it and the cloud ids of what goes up are
    // above its own. Its cloud id.
    qint64 ajenaDuranteElEnvio(const QString& turno)
    {
        const qint64 id = ajena(77, turno, QStringLiteral("0"));
        nube_.conexion().execute(QStringLiteral("CREATE TRIGGER ajena_durante_el_envio AFTER INSERT ON "
                                                "detalle_cabezas_produccion FOR EACH ROW "
                                                "UPDATE cabezas_produccion SET cliente = '15' WHERE cliente = '0'"));
        return id;
    }

    // The client's milkings in the cloud, by id.
    QMap<qint64, Copia> enNube()
    {
        QMap<qint64, Copia> copias;
        db::Conexion& n = nube_.conexion();
        const db::Recordset rs = n.query(QStringLiteral(
            "SELECT id, fecha, usuario, turno, total_cabezas, total_litros FROM cabezas_produccion WHERE cliente = '15'"));
        for (int i = 0; i < rs.RecordCount(); ++i) {
            Copia c{rs.at(i, 1).toString(), rs.at(i, 2).toString(), rs.at(i, 3).toString(),
                    rs.at(i, 4).toLongLong(), rs.at(i, 5).toLongLong(), {}};
            const db::Recordset l =
                n.query(QStringLiteral("SELECT rodeo, cabezas, litros FROM detalle_cabezas_produccion WHERE id = ?"),
                        {rs.at(i, 0)});
            for (int j = 0; j < l.RecordCount(); ++j)
                c.lineas << linea(l.at(j, 0), l.at(j, 1), l.at(j, 2));
            c.lineas.sort();
            copias.insert(rs.at(i, 0).toLongLong(), c);
        }
        return copias;
    }

    // This installation's milkings by cloud id (one without a cloud id by a negative key).
    QMap<qint64, Copia> enSitio()
    {
        QMap<qint64, Copia> copias;
        db::Conexion& c = conexion();
        const db::Recordset rs = c.query(QStringLiteral(
            "SELECT Id, Fecha, Usuario, Turno, Total_Cabezas, Total_Litros, Actualizado, Id_Remoto FROM Produccion_Lactea"));
        for (int i = 0; i < rs.RecordCount(); ++i) {
            Copia o{db::comoFecha(rs.at(i, 1)).toString(Qt::ISODate), rs.at(i, 2).toString(), rs.at(i, 3).toString(),
                    qRound64(db::comoNumero(rs.at(i, 4))), qRound64(db::comoNumero(rs.at(i, 5))), {}};
            const db::Recordset l = c.query(
                QStringLiteral("SELECT Rodeo, Cabezas, Litros FROM Detalle_Produccion_Lactea WHERE Id = ?"), {rs.at(i, 0)});
            for (int j = 0; j < l.RecordCount(); ++j)
                o.lineas << linea(l.at(j, 0), l.at(j, 1), l.at(j, 2));
            o.lineas.sort();
            copias.insert(rs.at(i, 7).isNull() ? -1 - i : rs.at(i, 7).toLongLong(), o);
        }
        return copias;
    }

    // How many rows of the local tables `desde` ("table [WHERE ...]") names.
    int cuenta(const QString& desde, const QVariantList& valores = {})
    {
        return conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + desde, valores).toInt();
    }

    int pendientes() { return cuenta(QStringLiteral("Produccion_Lactea WHERE Actualizado = 0")); }

    // Every kind of pending milking, after a first upload: a changed one, one to delete
    // that the cloud holds, one to delete that it never got, a new one, a new one in the
    // cloud from elsewhere that bears the new one's local id, and one from elsewhere that
    // the cloud numbers while the next upload runs.
    void pendientesDeCadaClase()
    {
        const qint64 cambiado = ordene(QStringLiteral("Mañana"), 1500, 700);
        const qint64 borrado = ordene(QStringLiteral("Tarde"), 1400);
        ajena(1, QStringLiteral("Noche"));
        QCOMPARE(enviar().estado, Estado::Hecho);
        production::Ordene o = *production::leerOrdene(conexion(), cambiado);
        o.lineas = {{QStringLiteral("7"), 81, 1600}};
        o.totalCabezas = 81;
        o.totalLitros = 1600;
        production::guardarOrdene(conexion(), o);
        production::eliminarOrdenes(conexion(), {borrado}, true);
        production::eliminarOrdenes(conexion(), {ordene(QStringLiteral("Noche"), 10)}, true);
        const qint64 nuevo = ordene(QStringLiteral("Mañana"), 1300, 600);
        ajena(nuevo, QStringLiteral("Tarde"));
        ajenaDuranteElEnvio(QStringLiteral("Siesta"));
    }

    // After a clean run: every milking of each place is in the other exactly once.
    void enPaz()
    {
        QCOMPARE(enviar().estado, Estado::Hecho);
        QCOMPARE(pendientes(), 0);
        const QMap<qint64, Copia> nube = enNube();
        const QMap<qint64, Copia> sitio = enSitio();
        QCOMPARE(sitio.keys(), nube.keys());
        for (auto it = nube.cbegin(); it != nube.cend(); ++it)
            QCOMPARE(texto(sitio.value(it.key())), texto(it.value()));
        // Once each: no cloud id is held twice.
        QCOMPARE(cuenta(QStringLiteral("Produccion_Lactea")), nube.size());
    }

private:
    test::TestDatabase local_;
    test::NubeDePrueba nube_;
    core::Empresa empresa_;
    ModoNube modo_;
};

void filasDeMotorYModo()
{
    QTest::addColumn<db::Engine>("engine");
    QTest::addColumn<ModoNube>("modo");
    for (db::Engine engine : test::enginesUnderTest()) {
        const QString base = test::engineName(engine);
        QTest::addRow("%s, ODBC", qPrintable(base)) << engine << ModoNube::Odbc;
        QTest::addRow("%s, web", qPrintable(base)) << engine << ModoNube::Web;
    }
}

}  // namespace

class TstSincroProduccion : public QObject {
    Q_OBJECT
private slots:
    void everyKindOfPendingMilkingReachesTheCloudOnce_data() { filasDeMotorYModo(); }
    void everyKindOfPendingMilkingReachesTheCloudOnce()
    {
        SALTAR_SIN_NUBE();
        Sitio s;
        s.pendientesDeCadaClase();
        s.enPaz();
        // Five milkings: the changed one with its new lines, the new one, three from elsewhere.
        QCOMPARE(s.enNube().size(), 5);
        const QList<Copia> copias = s.enNube().values();
        QVERIFY(std::any_of(copias.cbegin(), copias.cend(), [](const Copia& c) {
            return c.lineas == QStringList{QStringLiteral("7:81:1600")} && c.usuario == QStringLiteral("O'Brien, Ana");
        }));
        // A milking downloaded keeps its day: the 7th of March, not the 3rd of July.
        QCOMPARE(s.cuenta(QStringLiteral("Produccion_Lactea WHERE Proceso = 'DESCARGADO' AND Fecha >= ? AND Fecha < ?"),
                          {QDate(2024, 3, 7), QDate(2024, 3, 8)}),
                 3);
        // Nothing pending: a further run sends nothing but its queries.
        const QMap<qint64, Copia> antes = s.enNube();
        s.enPaz();
        QCOMPARE(s.enNube().keys(), antes.keys());
    }

    // The web script refuses, or runs and cuts its reply short, at each request of a run
    // in turn; the next run leaves both places holding each milking once.
    void aFaultAtAnyRequestLosesNothingAndDoublesNothing_data()
    {
        QTest::addColumn<db::Engine>("engine");
        QTest::addColumn<Falla>("falla");
        for (db::Engine engine : test::enginesUnderTest()) {
            const QString base = test::engineName(engine);
            QTest::addRow("%s, refused", qPrintable(base)) << engine << Falla::Rechazo;
            QTest::addRow("%s, cut short", qPrintable(base)) << engine << Falla::Corte;
        }
    }
    void aFaultAtAnyRequestLosesNothingAndDoublesNothing()
    {
        SALTAR_SIN_NUBE();
        QFETCH(db::Engine, engine);
        QFETCH(Falla, falla);
        int pedidos = 0;
        {
            Sitio s(engine, ModoNube::Web);
            s.pendientesDeCadaClase();
            const auto antes = s.nube().cuerpos().size();
            QCOMPARE(s.enviar().estado, Estado::Hecho);
            pedidos = int(s.nube().cuerpos().size() - antes);
        }
        QVERIFY(pedidos >= 8);
        for (int pedido = 1; pedido <= pedidos; ++pedido) {
            Sitio s(engine, ModoNube::Web);
            s.pendientesDeCadaClase();
            s.nube().fallar(int(s.nube().cuerpos().size()) + pedido, falla);
            const ResultadoSincro r = s.enviar();
            QVERIFY2(r.estado != Estado::Hecho, qPrintable(QString::number(pedido)));
            if (falla == Falla::Corte && pedido > 1)
                QCOMPARE(r.estado, Estado::SinConexion);
            s.enPaz();
            QCOMPARE(s.enNube().size(), 5);
        }
    }

    // A statement refused by the cloud's database or by the local one, on either road,
    // also after the cloud took what came before it.
    void aStatementThatFailsLosesNothingAndDoublesNothing_data()
    {
        QTest::addColumn<db::Engine>("engine");
        QTest::addColumn<ModoNube>("modo");
        QTest::addColumn<bool>("enNube");
        QTest::addColumn<QString>("sentencia");
        QTest::addColumn<QString>("tabla");
        struct Caso {
            const char* nombre;
            bool nube;
            const char* sentencia;
            const char* tabla;
        };
        const Caso casos[] = {
            {"cloud header insert", true, "INSERT", "cabezas_produccion"},
            {"cloud lines insert", true, "INSERT", "detalle_cabezas_produccion"},
            {"cloud header update", true, "UPDATE", "cabezas_produccion"},
            {"cloud lines delete", true, "DELETE", "detalle_cabezas_produccion"},
            {"cloud header delete", true, "DELETE", "cabezas_produccion"},
            {"local marks", false, "UPDATE", "Produccion_Lactea"},
            {"local download", false, "INSERT", "Produccion_Lactea"},
            {"local delete", false, "DELETE", "Produccion_Lactea"},
        };
        for (db::Engine engine : test::enginesUnderTest())
            for (ModoNube modo : {ModoNube::Odbc, ModoNube::Web})
                for (const Caso& c : casos)
                    QTest::addRow("%s, %s, %s", qPrintable(test::engineName(engine)),
                                  modo == ModoNube::Odbc ? "ODBC" : "web", c.nombre)
                        << engine << modo << c.nube << QString::fromLatin1(c.sentencia) << QString::fromLatin1(c.tabla);
    }
    void aStatementThatFailsLosesNothingAndDoublesNothing()
    {
        SALTAR_SIN_NUBE();
        QFETCH(bool, enNube);
        QFETCH(QString, sentencia);
        QFETCH(QString, tabla);
        Sitio s;
        s.pendientesDeCadaClase();
        db::Conexion& donde = enNube ? s.nube().conexion() : s.conexion();
        test::fallarAl(donde, sentencia, tabla);
        const ResultadoSincro r = s.enviar();
        QVERIFY(r.estado != Estado::Hecho);
        QVERIFY(s.pendientes() > 0);
        donde.execute(QStringLiteral("DROP TRIGGER falla_") + tabla);
        s.enPaz();
        QCOMPARE(s.enNube().size(), 5);
    }

    // A milking another site adds to the cloud between this site's download and its
    // upload has a cloud id below the ones this site gets: it still comes down, once.
    void aMilkingAddedElsewhereDuringAnUploadComesDownOnce_data() { filasDeMotorYModo(); }
    void aMilkingAddedElsewhereDuringAnUploadComesDownOnce()
    {
        SALTAR_SIN_NUBE();
        Sitio s;
        db::Conexion& c = s.conexion();
        s.ordene(QStringLiteral("Mañana"), 1500);
        QCOMPARE(s.enviar().estado, Estado::Hecho);
        const qint64 tarde = s.ordene(QStringLiteral("Tarde"), 1400, 700);
        const qint64 ajena = s.ajenaDuranteElEnvio(QStringLiteral("Noche"));
        QCOMPARE(s.enviar().estado, Estado::Hecho);
        QVERIFY(ajena < c.scalar(QStringLiteral("SELECT Id_Remoto FROM Produccion_Lactea WHERE Id = ?"), {tarde}).toLongLong());
        for (int vez = 0; vez < 2; ++vez) {
            QCOMPARE(s.cuenta(QStringLiteral("Produccion_Lactea WHERE Id_Remoto = ? AND Turno = 'Noche'"), {ajena}), 1);
            QCOMPARE(s.cuenta(QStringLiteral("Detalle_Produccion_Lactea d JOIN Produccion_Lactea p "
                                             "ON p.Id = d.Id WHERE p.Id_Remoto = ?"),
                              {ajena}),
                     1);
            s.enPaz();
            QCOMPARE(s.enNube().size(), 3);
        }
        // Deleted here while the cloud is not kept in step, the milking with the highest
        // cloud id leaves its mark: neither it nor the other site's milking comes down again.
        production::eliminarOrdenes(c, {tarde}, false);
        for (int vez = 0; vez < 2; ++vez) {
            QCOMPARE(s.enviar().estado, Estado::Hecho);
            QCOMPARE(production::turnosGuardados(c).size(), 2);
            QCOMPARE(s.cuenta(QStringLiteral("Produccion_Lactea WHERE Turno = 'Noche'")), 1);
            QCOMPARE(s.cuenta(QStringLiteral("Detalle_Produccion_Lactea")), 2);
        }
    }

    // Two workstations of one installation upload at the same time, the cloud slow to
    // store: each milking reaches the cloud once, and comes down to neither a second time.
    void twoWorkstationsUploadingAtOnceSendEachMilkingOnce_data() { filasDeMotorYModo(); }
    void twoWorkstationsUploadingAtOnceSendEachMilkingOnce()
    {
        SALTAR_SIN_NUBE();
        Sitio s;
        s.ordene(QStringLiteral("Mañana"), 1500, 700);
        s.ordene(QStringLiteral("Tarde"), 1400);
        s.ajena(1, QStringLiteral("Noche"));
        s.nubeLenta();
        ResultadoSincro aqui;
        const ResultadoSincro alla = s.otroPuestoEnvia([&] { aqui = s.enviar(); });
        QCOMPARE(aqui.estado, Estado::Hecho);
        QCOMPARE(alla.estado, Estado::Hecho);
        s.enPaz();
        QCOMPARE(s.enNube().size(), 3);
    }

    // The cloud took a new milking but its answer never came; the user then swaps two
    // herds' values, the totals unchanged: the next run leaves the cloud with the new lines.
    void aCorrectionAfterALostReplyReachesTheCloud_data() { filasDeMotorYModo(); }
    void aCorrectionAfterALostReplyReachesTheCloud()
    {
        SALTAR_SIN_NUBE();
        Sitio s;
        const qint64 id = s.ordene(QStringLiteral("Mañana"), 1500, 700);
        // What the cloud did is not taken here, as when its reply is lost.
        test::fallarAl(s.conexion(), QStringLiteral("UPDATE"), QStringLiteral("Produccion_Lactea"));
        QVERIFY(s.enviar().estado != Estado::Hecho);
        s.conexion().execute(QStringLiteral("DROP TRIGGER falla_Produccion_Lactea"));
        QCOMPARE(s.enNube().size(), 1);
        production::Ordene o = *production::leerOrdene(s.conexion(), id);
        o.lineas = {{QStringLiteral("7"), 40, 700}, {QStringLiteral("8"), 80, 1500}};
        production::guardarOrdene(s.conexion(), o);
        s.enPaz();
        QCOMPARE(s.enNube().first().lineas, (QStringList{QStringLiteral("7:40:700"), QStringLiteral("8:80:1500")}));
    }

    // A long backlog goes to the web script in bounded requests, each taken whole: new
    // milkings and then the same milkings changed.
    void aLongBacklogGoesInBoundedRequests()
    {
        SALTAR_SIN_NUBE();
        Sitio s(test::enginesUnderTest().last(), ModoNube::Web);
        constexpr int kOrdenes = 300;
        constexpr int kRodeos = 50;
        QList<qint64> ids;
        for (int i = 0; i < kOrdenes; ++i) {
            QVector<production::LineaOrdene> lineas;
            for (int r = 1; r <= kRodeos; ++r)
                lineas.append({QString::number(100 + r), 80 + r, 1500 + i});
            ids << production::guardarOrdene(s.conexion(), production::nuevoOrdene(QDate(2024, 3, 5).addDays(i),
                                                                                     QStringLiteral("Ana"),
                                                                                     QStringLiteral("Mañana"), lineas));
        }
        const auto mayorPedido = [&s](qsizetype desde) {
            qsizetype mayor = 0;
            const QList<QByteArray> cuerpos = s.nube().cuerpos();
            for (qsizetype i = desde; i < cuerpos.size(); ++i)
                mayor = std::max(mayor, cuerpos.at(i).size());
            return mayor;
        };
        qsizetype desde = s.nube().cuerpos().size();
        s.enPaz();
        QCOMPARE(s.enNube().size(), kOrdenes);
        QVERIFY(mayorPedido(desde) <= production::kBytesPorPedidoNube);
        for (qint64 id : ids) {
            production::Ordene o = *production::leerOrdene(s.conexion(), id);
            o.lineas.first().litros = 1;
            production::guardarOrdene(s.conexion(), o);
        }
        desde = s.nube().cuerpos().size();
        s.enPaz();
        QVERIFY(mayorPedido(desde) <= production::kBytesPorPedidoNube);
    }

    void aClientTheServiceDoesNotKnowChangesNothing_data() { filasDeMotorYModo(); }
    void aClientTheServiceDoesNotKnowChangesNothing()
    {
        SALTAR_SIN_NUBE();
        Sitio s;
        s.ordene(QStringLiteral("Mañana"), 1500);
        s.ajena(1, QStringLiteral("Noche"));
        s.empresa().Pass_Cliente = QStringLiteral("clave");
        QCOMPARE(s.enviar().estado, Estado::ClienteRechazado);
        QCOMPARE(s.lecturas().estado, Estado::ClienteRechazado);
        QCOMPARE(s.pendientes(), 1);
        QCOMPARE(s.cuenta(QStringLiteral("Produccion_Lactea")), 1);
        QCOMPARE(s.enNube().size(), 1);
    }

    // What comes down is what lies above the highest cloud id held here: each header with
    // its own lines, a header without lines as a milking without lines.
    void theDownloadTakesWhatIsAboveTheHighestCloudIdHere_data() { filasDeMotorYModo(); }
    void theDownloadTakesWhatIsAboveTheHighestCloudIdHere()
    {
        SALTAR_SIN_NUBE();
        Sitio s;
        s.ajena(1, QStringLiteral("Mañana"));
        s.ajena(2, QStringLiteral("Tarde"));
        db::Conexion& c = s.conexion();
        c.execute(QStringLiteral("INSERT INTO Produccion_Lactea (Fecha, Usuario, Turno, Total_Cabezas, Total_Litros, "
                                 "Actualizado, Proceso, Id_Remoto) VALUES (?, 'Otro', 'Mañana', 50, 900, ?, 'DESCARGADO', 1)"),
                  {QDate(2024, 3, 7), true});
        s.nube().conexion().execute(QStringLiteral(
            "INSERT INTO cabezas_produccion (cliente, fecha, usuario, turno, total_cabezas, total_litros, id_prg) "
            "VALUES ('15', '2024-03-08', 'Otro', 'Noche', '0', '0', '9'), ('16', '2024-03-08', 'Ajeno', 'Noche', '1', '1', '1')"));
        QCOMPARE(s.enviar().estado, Estado::Hecho);
        QCOMPARE(s.cuenta(QStringLiteral("Produccion_Lactea")), 3);
        QCOMPARE(c.scalar(QStringLiteral("SELECT Turno FROM Produccion_Lactea WHERE Id_Remoto = 2")).toString(),
                 QStringLiteral("Tarde"));
        QCOMPARE(s.cuenta(QStringLiteral("Detalle_Produccion_Lactea d JOIN Produccion_Lactea p "
                                         "ON p.Id = d.Id WHERE p.Id_Remoto = 2 AND d.Rodeo = '8' AND d.Litros = 900")),
                 1);
        QCOMPARE(s.cuenta(QStringLiteral("Detalle_Produccion_Lactea")), 1);
        QCOMPARE(s.pendientes(), 0);
    }

    // A milking deleted here while the cloud is not kept in step goes from here alone: its
    // copy stays in the cloud and does not come down again, also when it held the highest
    // cloud id; what others put in the cloud afterwards still comes down.
    void aMilkingDeletedWithoutSyncDoesNotComeBack_data() { filasDeMotorYModo(); }
    void aMilkingDeletedWithoutSyncDoesNotComeBack()
    {
        SALTAR_SIN_NUBE();
        Sitio s;
        db::Conexion& c = s.conexion();
        s.ordene(QStringLiteral("Mañana"), 1500);
        const qint64 ultimo = s.ordene(QStringLiteral("Tarde"), 1400, 700);
        QCOMPARE(s.enviar().estado, Estado::Hecho);
        production::eliminarOrdenes(c, {ultimo}, false);
        const auto turnos = [&c] {
            QStringList t = production::turnosGuardados(c);
            t.sort();
            return t;
        };
        for (int vez = 0; vez < 2; ++vez) {
            QCOMPARE(s.enviar().estado, Estado::Hecho);
            QCOMPARE(turnos(), QStringList{QStringLiteral("Mañana")});
            QCOMPARE(s.cuenta(QStringLiteral("Detalle_Produccion_Lactea")), 1);
            QCOMPARE(s.enNube().size(), 2);
        }
        s.ajena(99, QStringLiteral("Noche"));
        QCOMPARE(s.enviar().estado, Estado::Hecho);
        QCOMPARE(turnos(), (QStringList{QStringLiteral("Mañana"), QStringLiteral("Noche")}));
        QCOMPARE(s.cuenta(QStringLiteral("Detalle_Produccion_Lactea")), 2);
        QCOMPARE(s.pendientes(), 0);
    }

    void theFeederReadingsAreTheCloudsOrStay_data() { filasDeMotorYModo(); }
    void theFeederReadingsAreTheCloudsOrStay()
    {
        SALTAR_SIN_NUBE();
        Sitio s;
        db::Conexion& c = s.conexion();
        c.execute(QStringLiteral("INSERT INTO Lectura_Comederos (id_cor, escenario, kgcab, porc) VALUES ('8', 2, 9.5, 80)"));
        const auto leidas = [&c] {
            QStringList filas;
            const db::Recordset rs = c.query(QStringLiteral("SELECT id_cor, escenario, kgcab, porc FROM Lectura_Comederos"));
            for (int i = 0; i < rs.RecordCount(); ++i)
                filas << QStringLiteral("%1/%2/%3/%4")
                             .arg(rs.at(i, 0).toString())
                             .arg(db::comoNumero(rs.at(i, 1)))
                             .arg(db::comoNumero(rs.at(i, 2)))
                             .arg(db::comoNumero(rs.at(i, 3)));
            return filas;
        };
        // None in the cloud: the local readings stay.
        QCOMPARE(s.lecturas().estado, Estado::Hecho);
        QCOMPARE(leidas(), QStringList{QStringLiteral("8/2/9.5/80")});
        db::Conexion& n = s.nube().conexion();
        n.execute(QStringLiteral("INSERT INTO lectura_comederos VALUES ('15', '7', '1', '12.5', '95.25'), "
                                 "('16', '9', '1', '3', '3')"));
        QCOMPARE(s.lecturas().estado, Estado::Hecho);
        QCOMPARE(leidas(), QStringList{QStringLiteral("7/1/12.5/95.25")});
        // A reading that is no number stores none of them.
        n.execute(QStringLiteral("INSERT INTO lectura_comederos VALUES ('15', '8', '1', '', 'x')"));
        QCOMPARE(s.lecturas().estado, Estado::Falla);
        QCOMPARE(leidas(), QStringList{QStringLiteral("7/1/12.5/95.25")});
    }
};

QTEST_GUILESS_MAIN(TstSincroProduccion)
#include "tst_sincro_produccion.moc"
