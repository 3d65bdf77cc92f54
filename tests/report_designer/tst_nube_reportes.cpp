#include <QTest>

#include "core/Empresa.h"
#include "core/Nube.h"
#include "exchange/NubeCanal.h"
#include "platform/base/AppError.h"
#include "report_designer/AlmacenReportes.h"
#include "report_designer/Definiciones.h"
#include "report_designer/NubeReportes.h"
#include "support/Errores.h"
#include "support/NubeDePrueba.h"
#include "support/TestDatabase.h"

using namespace forrax;
using namespace forrax::report_designer;
using db::Engine;
using exchange::ModoNube;

Q_DECLARE_METATYPE(ModoNube)

namespace {

Engine motorDelCaso()
{
    QFETCH(Engine, engine);
    return engine;
}

ModoNube caminoDelCaso()
{
    QFETCH(ModoNube, modo);
    return modo;
}

// A local database on the engine of the test's case, the test cloud, and the company
// (client 15, "Campo Norte") that reaches it the case's way. Client 16, "La Otra", also
// uses the store.
struct Escena {
    test::TestDatabase base;
    test::NubeDePrueba nube;
    core::Empresa empresa;
    core::AjustesNube ajustes;
    ModoNube modo = caminoDelCaso();

    Escena()
        : base(motorDelCaso())
    {
        nube.agregarCliente(15, QStringLiteral("clave"));
        nube.agregarCliente(16, QStringLiteral("otra"));
        nube.conexion().execute(QStringLiteral("UPDATE clientes SET Empresa = CASE id WHEN 15 THEN 'Campo Norte' "
                                               "ELSE 'La Otra' END"));
        empresa.Id_Cliente = QStringLiteral("15");
        empresa.Pass_Cliente = QStringLiteral("clave");
        empresa.Conexion_Nube = modo == ModoNube::Odbc ? QStringLiteral("ODBC") : QStringLiteral("WEB");
        // The company's own database or script is not the store: nothing may go there.
        empresa.Servidor_Remoto = QStringLiteral("127.0.0.1:1");
        ajustes = nube.ajustes(modo);
    }

    db::Conexion& local() { return base.conEsquema(); }
    db::Conexion& enNube() { return nube.conexion(); }

    // A statement run in the store as another client's program left it.
    void enNube(const QString& sql) { enNube().execute(sql); }
    QVariant deNube(const QString& sql) { return enNube().scalar(sql); }

    // The rows the store holds for one report of a client, in its five tables.
    int filasEnNube(qint64 cliente, qint64 id)
    {
        int filas = 0;
        for (const char* t : {"reportes", "detalle_reporte", "detalle_reporte_agrupa", "detalle_reporte_grafico",
                              "detalle_reporte_totaliza"})
            filas += deNube(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id_cli = '%2' AND id = '%3'")
                                .arg(QLatin1String(t))
                                .arg(cliente)
                                .arg(id))
                         .toInt();
        return filas;
    }

    std::vector<ReporteEnNube> listar() { return listarReportesNube(empresa, ajustes); }
    void subir(qint64 id) { subirReporte(local(), empresa, ajustes, id); }
    DescargaNube descargar(const std::vector<ClaveNube>& claves) { return descargarReportes(local(), empresa, ajustes, claves); }
    void borrar(qint64 cliente, qint64 id) { borrarReporteNube(empresa, ajustes, {cliente, id}); }
};

DefinicionReporte subreporte(const QString& nombre, const QString& sql)
{
    DefinicionReporte d;
    d.nombre = nombre;
    d.icono = 3;
    d.opciones[1].guardada = true;
    d.opciones[1].nombre = QStringLiteral("Detalle");
    d.opciones[1].sql = sql;
    d.opciones[1].subSql = QStringLiteral("SELECT * FROM rodeos WHERE nombre = 'columna1'");
    d.opciones[1].grafico = {{QStringLiteral("Torta"), QStringLiteral("Y"), QStringLiteral("Kilos'")}};
    return d;
}

// A query longer than 32,767 characters, with braces of its own: a reply holds it whole.
QString textoLargo()
{
    return QStringLiteral("SELECT '{%1}' AS Letra").arg(QString(40000, u'x'));
}

// A report with two sub-reports.
struct Arbol {
    qint64 id = 0;
    qint64 subA = 0;
    qint64 subB = 0;
};

Arbol guardarArbol(db::Conexion& local)
{
    Arbol a;
    a.id = guardarComoNuevo(local, test::reporteCompleto(),
                            {subreporte(QStringLiteral("Detalle B"), textoLargo()),
                             subreporte(QStringLiteral("Detalle A"), QStringLiteral("SELECT 'A' AS Letra"))});
    const std::vector<EntradaReporte> subs = subreportes(local, a.id);
    a.subA = subs.at(0).id;
    a.subB = subs.at(1).id;
    return a;
}

// Report 40 of client 16, stored as the old program uploads: quotes as "!", an icon
// that is no number, and one sub-report, with one below it that no list shows.
void reporteDeOtroCliente(Escena& e)
{
    e.enNube(QStringLiteral("INSERT INTO reportes VALUES ('16', '40', 'Stock', 'x', ''), ('16', '41', 'Lotes', '2', '40'), "
                            "('16', '42', 'Nieto', '2', '41'), ('15', '43', 'Ajeno', '2', '40')"));
    e.enNube(QStringLiteral("INSERT INTO detalle_reporte (id_cli, id, opcion, Nombre, SQLdb, Filtro1, Tipo1, reemplazo1, "
                            "SQL1, subsqldb) VALUES ('16', '40', '0', 'Kilos', 'SELECT * FROM rodeos WHERE nombre = !A!', "
                            "'Rodeo', 'Texto', 'nombre = !A!', NULL, NULL), ('16', '41', '2', 'Uno', 'SELECT 1', "
                            "'', '', '', '', '')"));
    e.enNube(QStringLiteral("INSERT INTO detalle_reporte_agrupa VALUES ('16', '40', '0', 'b', 'agrupa'), "
                            "('16', '40', '0', 'a', 'Suma')"));
    e.enNube(QStringLiteral("INSERT INTO detalle_reporte_totaliza VALUES ('16', '40', '0', '1', 'a', 'Suma')"));
}

template <typename Lista>
QStringList nombres(const Lista& lista)
{
    QStringList n;
    for (const auto& r : lista)
        n << r.nombre;
    return n;
}

// The definition as it should come back from the store under a new id and name.
DefinicionReporte comoBajado(DefinicionReporte d, const DefinicionReporte& bajado)
{
    d.id = bajado.id;
    d.nombre = bajado.nombre;
    d.hijo = bajado.hijo;
    return d;
}

void porMotorYCamino()
{
    QTest::addColumn<Engine>("engine");
    QTest::addColumn<ModoNube>("modo");
    for (Engine engine : test::enginesUnderTest()) {
        const QByteArray base = test::engineName(engine).toUtf8();
        QTest::addRow("%s, ODBC", base.constData()) << engine << ModoNube::Odbc;
        QTest::addRow("%s, web", base.constData()) << engine << ModoNube::Web;
    }
}

}  // namespace

class TstNubeReportes : public QObject {
    Q_OBJECT
private slots:
    // Uploaded, listed and downloaded, a report comes back whole under new ids, with its
    // sub-reports; the quotes travel as "!" and come back as quotes.
    void aReportGoesUpAndComesBackWhole_data() { porMotorYCamino(); }
    void aReportGoesUpAndComesBackWhole()
    {
        SALTAR_SIN_NUBE();
        Escena e;
        const Arbol arbol = guardarArbol(e.local());
        reporteDeOtroCliente(e);
        e.subir(arbol.id);

        QCOMPARE(e.deNube(QStringLiteral("SELECT Nombre FROM reportes WHERE id = '%1'").arg(arbol.id)).toString(),
                 QStringLiteral("Consumo d'Engorde: por día"));
        QCOMPARE(e.deNube(QStringLiteral("SELECT reemplazo1 FROM detalle_reporte WHERE id = '%1'").arg(arbol.id)).toString(),
                 QStringLiteral("r.nombre LIKE !A*!"));
        QCOMPARE(e.deNube(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id, ':', Hijo) ORDER BY Nombre) FROM reportes "
                                         "WHERE id_cli = '15' AND id <> '43'"))
                     .toString(),
                 QStringLiteral("%1:,%2:%1,%3:%1").arg(arbol.id).arg(arbol.subA).arg(arbol.subB));

        const std::vector<ReporteEnNube> lista = e.listar();
        QCOMPARE(nombres(lista), (QStringList{"Consumo d'Engorde: por día", "Stock"}));
        QCOMPARE(lista.at(0).empresa, QStringLiteral("Campo Norte"));
        QCOMPARE(lista.at(0).icono, 7);
        QCOMPARE(nombres(lista.at(0).subreportes), (QStringList{"Detalle A", "Detalle B"}));
        // An icon that is no number is shown without one; a sub-report of another client
        // under the same id, and the level below the sub-reports, are not listed.
        QCOMPARE(lista.at(1).icono, 0);
        QCOMPARE(lista.at(1).empresa, QStringLiteral("La Otra"));
        QCOMPARE(nombres(lista.at(1).subreportes), QStringList{"Lotes"});
        QCOMPARE(lista.at(1).subreportes.at(0).empresa, QString());

        const int antes = test::reportesGuardados(e.local());
        const DescargaNube d = e.descargar({{15, arbol.id}, {16, 40}, {16, 99}});
        QCOMPARE(d.nuevos.size(), std::size_t(2));
        QCOMPARE(d.ausentes, 1);
        QCOMPARE(test::reportesGuardados(e.local()), antes + 5);

        const DefinicionReporte propio = *leerReporte(e.local(), d.nuevos.at(0));
        QCOMPARE(propio.nombre, QStringLiteral("Consumo d'Engorde: por día (Campo Norte)"));
        QVERIFY(!propio.hijo);
        QVERIFY(propio == comoBajado(*leerReporte(e.local(), arbol.id), propio));
        const std::vector<EntradaReporte> subs = subreportes(e.local(), propio.id);
        QCOMPARE(nombres(subs), (QStringList{"Detalle A", "Detalle B"}));
        for (const auto& [bajado, original] : {std::pair{subs.at(0).id, arbol.subA}, std::pair{subs.at(1).id, arbol.subB}}) {
            const DefinicionReporte s = *leerReporte(e.local(), bajado);
            QCOMPARE(s.hijo, std::optional(propio.id));
            QVERIFY(s == comoBajado(*leerReporte(e.local(), original), s));
            QVERIFY(subreportes(e.local(), bajado).empty());
        }

        const DefinicionReporte ajeno = *leerReporte(e.local(), d.nuevos.at(1));
        QCOMPARE(ajeno.nombre, QStringLiteral("Stock (La Otra)"));
        QCOMPARE(ajeno.icono, 0);
        const OpcionReporte& o = ajeno.opciones[0];
        QCOMPARE(o.sql, QStringLiteral("SELECT * FROM rodeos WHERE nombre = 'A'"));
        QCOMPARE(o.filtros[0], (FiltroOpcion{"Rodeo", "Texto", "nombre = 'A'", ""}));
        QCOMPARE(o.subSql, QString());
        QVERIFY(o.agrupa == (std::vector<FilaAgrupa>{{"b", "agrupa"}, {"a", "Suma"}}));
        QVERIFY(o.totaliza == (std::vector<FilaTotaliza>{{1, "a", "Suma"}}));
        const std::vector<EntradaReporte> lotes = subreportes(e.local(), ajeno.id);
        QCOMPARE(nombres(lotes), QStringList{"Lotes"});
        QVERIFY(subreportes(e.local(), lotes.at(0).id).empty());

        // Downloaded again, the report is stored again, under new ids.
        const DescargaNube otra = e.descargar({{15, arbol.id}});
        QVERIFY(otra.nuevos.at(0) != d.nuevos.at(0));
        QCOMPARE(test::reportesGuardados(e.local()), antes + 8);
    }

    // Uploaded again, the report and its sub-reports replace their former copies: a
    // sub-report deleted since is gone from the store, a new one is there, once.
    void anUploadReplacesTheFormerCopy_data() { porMotorYCamino(); }
    void anUploadReplacesTheFormerCopy()
    {
        SALTAR_SIN_NUBE();
        Escena e;
        const Arbol arbol = guardarArbol(e.local());
        e.subir(arbol.id);
        e.subir(arbol.id);
        QCOMPARE(e.filasEnNube(15, arbol.id), 1 + 2 + 2 + 2 + 2);
        QCOMPARE(e.filasEnNube(15, arbol.subB), 1 + 1 + 1);

        eliminarReporte(e.local(), arbol.subB);
        DefinicionReporte nuevo = subreporte(QStringLiteral("Detalle C"), QStringLiteral("SELECT 'C'"));
        nuevo.hijo = arbol.id;
        const qint64 subC = guardarComoNuevo(e.local(), nuevo);
        DefinicionReporte cambiado = *leerReporte(e.local(), arbol.id);
        cambiado.opciones[0].agrupa = {{"Kilos'", "Suma"}, {"Rodeo", "agrupa"}, {"Otro", "agrupa"}};
        actualizarReporte(e.local(), cambiado);
        e.subir(arbol.id);

        QCOMPARE(e.filasEnNube(15, arbol.subB), 0);
        QCOMPARE(e.filasEnNube(15, subC), 3);
        QCOMPARE(e.filasEnNube(15, arbol.id), 1 + 2 + 3 + 2 + 2);
        QCOMPARE(e.deNube(QStringLiteral("SELECT COUNT(*) FROM reportes WHERE id_cli = '15'")).toInt(), 3);
        // The grouping keeps its order, which is the order of the query's columns.
        const DescargaNube d = e.descargar({{15, arbol.id}});
        QVERIFY(leerReporte(e.local(), d.nuevos.at(0))->opciones[0].agrupa == cambiado.opciones[0].agrupa);
    }

    // A "!" of a text would come back from the store as a quote: nothing is sent.
    void aTextHoldingAnExclamationMarkIsNotSent_data() { porMotorYCamino(); }
    void aTextHoldingAnExclamationMarkIsNotSent()
    {
        SALTAR_SIN_NUBE();
        Escena e;
        DefinicionReporte d = test::reporteCompleto();
        d.opciones[2].sql = QStringLiteral("SELECT 1 AS Uno WHERE 1 != 2");
        const qint64 id = guardarComoNuevo(e.local(), d);
        const QString mensaje = test::errorDe([&] { e.subir(id); });
        QVERIFY2(mensaje.contains(QStringLiteral("opción 3")) && mensaje.contains(QStringLiteral("no se envió nada")),
                 qPrintable(mensaje));
        QVERIFY(e.nube.cuerpos().isEmpty());
        QCOMPARE(e.filasEnNube(15, id), 0);
    }

    // A refusal or a reply cut short at any step of a download writes nothing, and says so.
    void aDownloadThatFailsOnTheWayWritesNothing_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<ModoNube>("modo");
        QTest::addColumn<QString>("corte");     // the request whose reply is cut short
        QTest::addColumn<QString>("rechazo");   // or a statement that makes the store refuse
        const std::pair<const char*, const char*> pasos[] = {
            {"r.id_cli = 16", "ALTER TABLE reportes DROP COLUMN Icono"},
            {"from detalle_reporte where id_cli = 16", "ALTER TABLE detalle_reporte DROP COLUMN subsqldb"},
            {"from detalle_reporte_agrupa where id_cli = 16", "ALTER TABLE detalle_reporte_agrupa DROP COLUMN operacion"},
            {"from detalle_reporte_grafico where id_cli = 16", "ALTER TABLE detalle_reporte_grafico DROP COLUMN eje"},
            {"from detalle_reporte_totaliza where id_cli = 16", "ALTER TABLE detalle_reporte_totaliza DROP COLUMN campo"},
            {"from reportes where id_cli = 16 and Hijo", "UPDATE detalle_reporte SET opcion = '5' WHERE id = '41'"},
        };
        for (Engine engine : test::enginesUnderTest()) {
            const QByteArray base = test::engineName(engine).toUtf8();
            for (const auto& [corte, rechazo] : pasos) {
                QTest::addRow("%s, ODBC, %s", base.constData(), rechazo) << engine << ModoNube::Odbc << QString() << rechazo;
                QTest::addRow("%s, web, %s", base.constData(), rechazo) << engine << ModoNube::Web << QString() << rechazo;
                QTest::addRow("%s, web, cut %s", base.constData(), corte) << engine << ModoNube::Web << corte << QString();
            }
        }
    }
    void aDownloadThatFailsOnTheWayWritesNothing()
    {
        SALTAR_SIN_NUBE();
        QFETCH(QString, corte);
        QFETCH(QString, rechazo);
        Escena e;
        const Arbol arbol = guardarArbol(e.local());
        e.subir(arbol.id);
        reporteDeOtroCliente(e);
        if (!rechazo.isEmpty())
            e.enNube(rechazo);
        e.nube.cortarRespuestas(corte);
        const int antes = test::reportesGuardados(e.local());
        const QString mensaje = test::errorDe([&] { e.descargar({{15, arbol.id}, {16, 40}}); });
        QVERIFY2(mensaje.endsWith(QStringLiteral("No se descargó ningún reporte.")), qPrintable(mensaje));
        QCOMPARE(test::reportesGuardados(e.local()), antes);
    }

    // A failure of the local database halfway through leaves no report half-copied.
    void aDownloadTheLocalDatabaseRefusesWritesNothing_data() { porMotorYCamino(); }
    void aDownloadTheLocalDatabaseRefusesWritesNothing()
    {
        SALTAR_SIN_NUBE();
        Escena e;
        reporteDeOtroCliente(e);
        e.enNube(QStringLiteral("INSERT INTO reportes VALUES ('16', '50', 'Sin totales', '1', '')"));
        test::fallarAlInsertar(e.local(), QStringLiteral("detalle_reporte_totaliza"));
        const int antes = test::reportesGuardados(e.local());
        QVERIFY(test::errorDe([&] { e.descargar({{16, 50}, {16, 40}}); }).endsWith(QStringLiteral("No se descargó ningún reporte.")));
        QCOMPARE(test::reportesGuardados(e.local()), antes);
        QCOMPARE(e.local().scalar(QStringLiteral("SELECT COUNT(*) FROM detalle_reporte")).toInt(), 0);
    }

    // A refused upload leaves the store's former copy whole; a reply cut short is reported.
    void anUploadTheStoreRefusesLeavesTheFormerCopy_data() { porMotorYCamino(); }
    void anUploadTheStoreRefusesLeavesTheFormerCopy()
    {
        SALTAR_SIN_NUBE();
        Escena e;
        const Arbol arbol = guardarArbol(e.local());
        e.subir(arbol.id);
        const int antes = e.filasEnNube(15, arbol.id);
        e.enNube(QStringLiteral("ALTER TABLE detalle_reporte_totaliza DROP COLUMN campo"));
        const QString mensaje = test::errorDe([&] { e.subir(arbol.id); });
        // The script answers its refusal; the database raises it, and the upload says what to do.
        QVERIFY2(mensaje.contains(e.modo == ModoNube::Web ? QStringLiteral("ERROR en subir Reportes")
                                                         : QStringLiteral("Súbalo de nuevo")),
                 qPrintable(mensaje));
        QCOMPARE(e.filasEnNube(15, arbol.id), antes);
        QCOMPARE(e.filasEnNube(15, arbol.subA), 3);

        if (e.modo == ModoNube::Web) {
            e.enNube(QStringLiteral("ALTER TABLE detalle_reporte_totaliza ADD COLUMN campo VARCHAR(255)"));
            e.nube.cortarRespuestas(QStringLiteral("INSERT INTO reportes"));
            QVERIFY(test::errorDe([&] { e.subir(arbol.id); }).contains(QStringLiteral("Súbalo de nuevo")));
        }
    }

    // The company deletes its own report with its sub-reports, in one step; another
    // client's reports are not its to delete.
    void aReportIsDeletedWithItsSubReports_data() { porMotorYCamino(); }
    void aReportIsDeletedWithItsSubReports()
    {
        SALTAR_SIN_NUBE();
        Escena e;
        const Arbol arbol = guardarArbol(e.local());
        e.subir(arbol.id);
        reporteDeOtroCliente(e);

        const int cuerpos = int(e.nube.cuerpos().size());
        QVERIFY(test::errorDe([&] { e.borrar(16, 40); }).contains(QStringLiteral("otra empresa")));
        QCOMPARE(e.nube.cuerpos().size(), cuerpos);
        QCOMPARE(e.filasEnNube(16, 40), 5);

        e.enNube(QStringLiteral("ALTER TABLE detalle_reporte_grafico DROP COLUMN id"));
        QVERIFY(test::errorRaised([&] { e.borrar(15, arbol.id); }));
        QCOMPARE(e.deNube(QStringLiteral("SELECT COUNT(*) FROM reportes WHERE id_cli = '15' AND id = '%1'").arg(arbol.id))
                     .toInt(),
                 1);
        e.enNube(QStringLiteral("ALTER TABLE detalle_reporte_grafico ADD COLUMN id VARCHAR(20)"));

        e.borrar(15, arbol.id);
        for (qint64 id : {arbol.id, arbol.subA, arbol.subB})
            QCOMPARE(e.filasEnNube(15, id), 0);
        QCOMPARE(e.filasEnNube(16, 40), 5);
        QCOMPARE(nombres(e.listar()), QStringList{"Stock"});
    }

    // The list is read only for a client the service knows; a failure on the way says so.
    void theListNeedsAKnownClientAndAWholeReply_data() { porMotorYCamino(); }
    void theListNeedsAKnownClientAndAWholeReply()
    {
        SALTAR_SIN_NUBE();
        Escena e;
        reporteDeOtroCliente(e);
        e.empresa.Pass_Cliente = QStringLiteral("' or '1'='1");
        QVERIFY_THROWS_EXCEPTION(exchange::ClienteRechazado, e.listar());
        if (e.modo == ModoNube::Web)
            QCOMPARE(e.nube.cuerpos().size(), 1);
        e.empresa.Pass_Cliente = QStringLiteral("clave");
        QCOMPARE(e.listar().size(), std::size_t(1));

        if (e.modo == ModoNube::Web) {
            e.nube.cortarRespuestas(QStringLiteral("Hijo <> ''"));
            QVERIFY(test::errorRaised([&] { e.listar(); }));
            e.nube.cortarRespuestas({});
        }
        e.enNube(QStringLiteral("ALTER TABLE clientes DROP COLUMN Empresa"));
        QVERIFY(test::errorRaised([&] { e.listar(); }));
    }
};

QTEST_GUILESS_MAIN(TstNubeReportes)
#include "tst_nube_reportes.moc"
