/*
 * Runs the import of a folder of milking exports end to end and checks what it reports, how it
 * renames the files and which rows it stores. A test builds its own farm database and folder,
 * seeds herds with `rodeos` and, for the parlour cases, a ration with `racionDeFosa`, writes small
 * CSV files, and calls `Abrir_Sincro` with `ajustes` and the fixed time `kAhora`. The small
 * readers above the class then turn folder and tables into string lists that compare in one step.
 * Tests share no farm or folder, only the program locale set at the start, so they can run alone.
 * Many repeat for the engines `addEngineRows` supplies; the others use SQLite only.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "ArchivosOrdene.h"
#include "core/Formato.h"
#include "production/ImportacionCarpeta.h"
#include "support/Granja.h"
#include "support/TestDatabase.h"

using namespace forrax;
using namespace forrax::production;
using forrax::db::Engine;

namespace {

// The run's clock is passed in, so expected texts can hold it literally: "10:30:05" in the event
// log and "17-12-2026 10;30;05" in a marked file name.
const QDateTime kAhora(QDate(2026, 12, 17), QTime(10, 30, 5));
// Six fields, which is the count a data line is held to: a line with two is refused with "tiene 2
// campos y se esperaban 6".
const QString kCabecera = QStringLiteral("Grupo;Nombre;Cab;Lts;x;Kg");

// Herds 1 (code 12) and 2 (code 13) with 100 heads each.
void rodeos(db::Conexion& c)
{
    // `consumo` is the code an export line is matched by, not the herd's name:
    // "12;Vacas;10;100;x;0" lands on herd 1 although that herd is called "Ordeñe 1".
    test::Granja g(c);
    g.rodeo({ .id = QStringLiteral("1"),
        .descripcion = QStringLiteral("Ordeñe 1"),
        .categoria = 3,
        .actividad = 4,
        .corral = 5,
        .consumo = QStringLiteral("12") });
    // Category, activity and pen are left to the defaults here, and the unload rows expected
    // further down show them as 1, 1 and 1 against 3, 4 and 5 for herd 1.
    g.rodeo({ .id = QStringLiteral("2"), .descripcion = QStringLiteral("Ordeñe 2"), .consumo = QStringLiteral("13") });
}

// The parlour ration with its feed, sent by prescription 7 in its trip 2, shift "2" at 05:45;
// returns the feed.
qint64 racionDeFosa(db::Conexion& c)
{
    // Prescription 6 uses the same ration under older names, so a trip booked from it would read
    // "Fosa vieja" and "Balanceado viejo". Trip 1 of prescription 7 names no ration, so the right
    // trip has to be found by its ration and not by its position.
    test::Granja g(c);
    const qint64 balanceado = g.alimento({ .descripcion = QStringLiteral("Balanceado Fosa") });
    const qint64 fosa
        = g.racion({ .descripcion = QStringLiteral("Fosa"), .lineas = { { balanceado, 8 } }, .delpro = true });
    g.prescripcion({ .id = 6,
        .viajes = { { .numero = 1,
            .receta = QStringLiteral("Fosa vieja"),
            .racion = fosa,
            .alimentos = { { balanceado, QStringLiteral("Balanceado viejo"), 100, 0 } } } } });
    g.prescripcion({ .id = 7,
        .viajes = { { .numero = 1, .receta = QStringLiteral("Otra") },
            { .numero = 2,
                .receta = QStringLiteral("Fosa Mañana"),
                .turno = QStringLiteral("2"),
                .racion = fosa,
                .hora = QStringLiteral("05:45"),
                .alimentos = { { balanceado, QStringLiteral("Balanceado Fosa"), 100, 0 } } } } });
    return balanceado;
}

AjustesExportacion ajustes(const QString& carpeta, const QString& tipo = QStringLiteral("delpro"))
{
    // The values are positional and must follow the order in which `AjustesExportacion` declares
    // its fields. Fields after these keep their defaults, and tests that need another value set it
    // on the returned copy.
    return { tipo, carpeta, QStringLiteral("prod"), QStringLiteral(";"), QStringLiteral("."), false };
}

QStringList archivos(const QString& carpeta)
{
    // `QDir::Name` sorts with upper case before lower case, so "--leido--PROD_20261215.CSV" comes
    // ahead of "--leido--prod_20261214.csv" in the expected lists.
    return QDir(carpeta).entryList(QDir::Files, QDir::Name);
}

// The event log's lines of the files.
QStringList sucesos(db::Conexion& c)
{
    QStringList lineas;
    // The filter on "archivo" keeps other events out of the comparison. It matches successes and
    // failures alike, since both messages contain the word, and the order by id gives them as they
    // were logged.
    const db::Recordset rs
        = c.query(QStringLiteral("SELECT Descripcion FROM sucesos WHERE Descripcion LIKE '%archivo%' ORDER BY id"));
    for (int i = 0; i < rs.RecordCount(); ++i)
        lineas << rs.at(i, 0).toString();
    return lineas;
}

QString fecha(const QVariant& v)
{
    // Going through `comoFecha` first makes the text independent of the form in which the engine
    // returns a date.
    return core::formatoFecha(db::comoFecha(v));
}

QString hora(const QVariant& v)
{
    return db::comoHora(v).toString(QStringLiteral("HH:mm"));
}

// The rows of a query, each its columns joined by `separador`, the column `columna`
// written by `formato`.
QStringList filas(db::Conexion& c, const QString& sql, QChar separador, int columna, QString (*formato)(const QVariant&))
{
    // `columna` counts from 0 in the SELECT list, so adding or moving a column in a query means
    // moving the index its caller passes. Only that column goes through `formato`; the rest use
    // the plain text of the variant.
    QStringList l;
    const db::Recordset rs = c.query(sql);
    for (int i = 0; i < rs.RecordCount(); ++i) {
        QStringList campos;
        for (int j = 0; j < rs.fieldCount(); ++j)
            campos << (j == columna ? formato(rs.at(i, j)) : rs.at(i, j).toString());
        l << campos.join(separador);
    }
    return l;
}

// The recorded trips as "id turno receta descripcion fecha cabezas kg kg prescripto pres".
QStringList viajes(db::Conexion& c)
{
    // Trips booked by the import have negative ids that go down, so the descending order puts the
    // first one booked, -1, ahead of -2. Index 4 is `fecha`.
    return filas(c,
        QStringLiteral("SELECT id, turno, id_receta, des_receta, fecha, cab_tot, kg_tot_sug, kg_tot_real, id_prg, "
                       "id_pres FROM lectura_viajes ORDER BY id DESC"),
        QLatin1Char(' '), 4, fecha);
}

QStringList descargas(db::Conexion& c)
{
    // Sorted by `id_mod`, not by trip, so the expected list also fixes the order in which the
    // unloads were recorded. Index 9 is `hora`.
    return filas(c,
        QStringLiteral("SELECT id_viaje, id_rodeo, descripcion, cabezas, categoria, actividad, corral, kg_sug, kg_real, "
                       "hora, operario, id_tablet, nom_tablet FROM lectura_descarga ORDER BY id_mod"),
        QLatin1Char('|'), 9, hora);
}

QStringList cargas(db::Conexion& c)
{
    return filas(c,
        QStringLiteral("SELECT id_viaje, id_alim, descripcion, kg_sug, kg_real, hora, operario, id_tablet, nom_tablet "
                       "FROM lectura_carga"),
        QLatin1Char('|'), 5, hora);
}

} // namespace

class TestImportacionCarpeta : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this once before the first test. Fixing the locale keeps the outcome from
    // depending on the settings of the machine that runs the tests.
    void initTestCase() { core::fijarLocalePrograma(QLocale(QStringLiteral("es_AR"))); }

    void everyUnreadExportOfTheFolderIsStoredAndMarkedRead_data() { test::addEngineRows(); }
    void everyUnreadExportOfTheFolderIsStoredAndMarkedRead()
    {
        // The `_data` slot of the same name fills the `engine` column, and QtTest runs this body
        // once per row.
        QFETCH(Engine, engine);
        test::FincaConCarpeta f(engine, rodeos);
        db::Conexion& c = f.c;
        // Only the first two names should be read: the prefix and the extension match in any
        // letter case. The third is already marked, "prodleido_" is not "prod_", and "otro_" has
        // another prefix. The file of the 16th is written before that of the 15th, so the expected
        // import order is not the order of creation.
        for (const char* nombre : { "prod_20261216.csv", "PROD_20261215.CSV", "--leido--prod_20261214.csv",
                 "prodleido_20261213.csv", "otro_20261212.csv" })
            test::escribirExportacion(f.dir.path(), QLatin1String(nombre), { kCabecera, "12;Vacas;10;100;x;0" });

        const ResultadoCarpeta r = Abrir_Sincro(c, ajustes(f.dir.path()), kAhora);

        QVERIFY(r.aviso.isEmpty());
        QCOMPARE(r.importados, (QStringList { "PROD_20261215.CSV", "prod_20261216.csv" }));
        QVERIFY(r.fallas.isEmpty());
        QCOMPARE(archivos(f.dir.path()),
            (QStringList { "--leido--PROD_20261215.CSV", "--leido--prod_20261214.csv", "--leido--prod_20261216.csv",
                "otro_20261212.csv", "prodleido_20261213.csv" }));
        const QVector<test::OrdeneGuardado> ordenes = test::ordenesGuardados(c);
        QCOMPARE(ordenes.size(), 2);
        // The milking's date comes from the digits in the file name, 20261215, and not from the
        // run's day, the 17th.
        QCOMPARE(ordenes[0].fecha, QDate(2026, 12, 15));
        QCOMPARE(ordenes[1].fecha, QDate(2026, 12, 16));
        QCOMPARE(ordenes[0].usuario, QStringLiteral("Quinterm"));
        // The entries read herd:heads:litres. Herd 2 has no line in the file and is still stored,
        // with zeros.
        QCOMPARE(ordenes[0].lineas, (QStringList { "1:10:100", "2:0:0" }));
        QCOMPARE(sucesos(c),
            (QStringList { "La importacion del archivo PROD_20261215.CSV ha sido guardada correctamente - 10:30:05",
                "La importacion del archivo prod_20261216.csv ha sido guardada correctamente - 10:30:05" }));
        // Nothing is left to read.
        QCOMPARE(Abrir_Sincro(c, ajustes(f.dir.path()), kAhora).importados, QStringList());
        QCOMPARE(test::filasDe(c, QStringLiteral("Produccion_Lactea")), 2);
    }

    // A run killed at any commit of a three-file run, just before it or just after it:
    // the next run leaves each file's milking stored once and every file marked read.
    void aRunKilledAtAnyCommitLosesNoFileAndStoresNoneTwice_data()
    {
        QTest::addColumn<QString>("cuando");
        QTest::newRow("before the commit") << "antes";
        QTest::newRow("after the commit") << "despues";
    }
    void aRunKilledAtAnyCommitLosesNoFileAndStoresNoneTwice()
    {
        // "antes" and "despues" go unchanged to the child process, which dies on that side of the
        // chosen commit.
        QFETCH(QString, cuando);
        bool murio = true;
        // Nobody has to know how many commits a run makes: the number goes up until the child
        // finishes normally because it never reached that commit. That last pass is checked as
        // well, and there the second run finds nothing left to read.
        for (int commit = 1; murio; ++commit) {
            // A new farm for each commit number, so a half-done run cannot help or hide the next.
            // SQLite is used because the child opens the same database by its file path.
            test::FincaConCarpeta f(Engine::Sqlite, rodeos);
            // The day doubles as the head count, so the file of the 14th stores 14 heads. A lost
            // file then shows as a missing number and a file stored twice as a repeated one.
            for (int dia = 13; dia <= 15; ++dia)
                test::escribirExportacion(f.dir.path(), QStringLiteral("prod_202612%1.csv").arg(dia),
                    { kCabecera, QStringLiteral("12;Vacas;%1;100;x;0").arg(dia) });
            QProcess corrida;
            corrida.setProcessChannelMode(QProcess::ForwardedChannels);
            corrida.start(QStringLiteral(CARPETA_INTERRUMPIDA),
                { f.base.settings().path, f.dir.path(), QString::number(commit), cuando });
            QVERIFY(corrida.waitForFinished(60000));
            // A non-zero exit code is taken as a kill. The loop condition reads `murio` only after
            // the checks below, so they run for this commit number first.
            murio = corrida.exitCode() != 0;

            // This is the recovery run, made in the test's own process over whatever the child
            // left in the database and the folder.
            Abrir_Sincro(f.c, ajustes(f.dir.path()), kAhora);

            const QString caso = QStringLiteral("commit %1").arg(commit);
            QVERIFY2(archivos(f.dir.path())
                    == (QStringList { "--leido--prod_20261213.csv", "--leido--prod_20261214.csv",
                        "--leido--prod_20261215.csv" }),
                qPrintable(caso));
            const QVector<test::OrdeneGuardado> ordenes = test::ordenesGuardados(f.c);
            QStringList cabezas;
            for (const test::OrdeneGuardado& o : ordenes)
                cabezas << QString::number(o.cabezas);
            // The order in which the milkings come back is not under test here. Sorting as text is
            // enough because the numbers all have two digits.
            cabezas.sort();
            QVERIFY2(cabezas == (QStringList { "13", "14", "15" }), qPrintable(caso + QLatin1Char(' ') + cabezas.join(u',')));
        }
    }

    void aDairyCompExportIsMarkedWithTheTimeItWasRead_data() { test::addEngineRows(); }
    void aDairyCompExportIsMarkedWithTheTimeItWasRead()
    {
        QFETCH(Engine, engine);
        test::FincaConCarpeta f(engine, rodeos);
        db::Conexion& c = f.c;
        racionDeFosa(c);
        // A DairyComp export is dated by its file: both were written on the run's day.
        for (const QString& nombre : { QStringLiteral("produccion.csv"), QStringLiteral("produccion2.csv") }) {
            // `setFileTime` needs an open file, hence the `open` below. The object ends with each
            // turn of the loop, so neither file is still held open when the import renames it.
            QFile archivo(test::escribirExportacion(f.dir.path(), nombre, { "Pen;x;Cows;Milk", "12;a;40;25" }));
            QVERIFY(archivo.open(QIODevice::ReadWrite));
            // One hour before the run, 09:30:05 on the same day. The expected mark says 10;30;05,
            // which shows that it takes the time of reading and not that of the file.
            QVERIFY(archivo.setFileTime(kAhora.addSecs(-3600), QFileDevice::FileModificationTime));
        }
        AjustesExportacion a = ajustes(f.dir.path(), QStringLiteral("dairy"));
        // This type is looked up by its exact base name, so "produccion2.csv" stays unread
        // although it starts the same way. The semicolons in the new name stand where the time has
        // colons, which Windows does not allow in file names.
        a.archivo = QStringLiteral("produccion");

        const ResultadoCarpeta r = Abrir_Sincro(c, a, kAhora);

        QCOMPARE(r.importados, QStringList { "produccion.csv" });
        QCOMPARE(
            archivos(f.dir.path()), (QStringList { "--leido--17-12-2026 10;30;05 produccion.csv", "produccion2.csv" }));
        // The last field is litres per cow: 40 cows at 25 give the 1000 stored for herd 1.
        QCOMPARE(test::ordenesGuardados(c).first().lineas, (QStringList { "1:40:1000", "2:0:0" }));
        // Its lines carry no parlour ration, so no trip is booked for it.
        QCOMPARE(test::filasDe(c, QStringLiteral("lectura_viajes")), 0);
        QVERIFY(r.avisosFosa.isEmpty());
    }

    void aFileThatCannotBeImportedKeepsItsNameAndIsReported_data() { test::addEngineRows(); }
    void aFileThatCannotBeImportedKeepsItsNameAndIsReported()
    {
        QFETCH(Engine, engine);
        test::FincaConCarpeta f(engine, rodeos);
        db::Conexion& c = f.c;
        test::escribirExportacion(
            f.dir.path(), QStringLiteral("prod_20261215.csv"), { kCabecera, "12;Vacas;10;100;x;0", "13;Se" });
        test::escribirExportacion(
            f.dir.path(), QStringLiteral("prod_20261216.csv"), { kCabecera, "12;Vacas;10;100;x;0" });

        const ResultadoCarpeta r = Abrir_Sincro(c, ajustes(f.dir.path()), kAhora);

        const QString falla
            = QStringLiteral("El archivo prod_20261215.csv no se importo: la linea 3 tiene 2 campos y se esperaban 6");
        QCOMPARE(r.fallas, QStringList { falla });
        QCOMPARE(r.importados, QStringList { "prod_20261216.csv" });
        QCOMPARE(archivos(f.dir.path()), (QStringList { "--leido--prod_20261216.csv", "prod_20261215.csv" }));
        QCOMPARE(test::ordenesGuardados(c).size(), 1);
        // The failure is logged first because the file of the 15th is tried before that of the
        // 16th. The log wraps the same text that `fallas` returns.
        QCOMPARE(sucesos(c).first(),
            QStringLiteral("Error 380 (") + falla
                + QStringLiteral(") en procedimiento LeerDatos_Sincro de Formulario FrmCabProd 10:30:05"));
    }

    void aRunWithoutItsProgramOrFolderSaysSoAndReadsNothing_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("carpeta");
        QTest::addColumn<QString>("aviso");
        // The type is compared with its letter case, so "DelPro" is not "delpro" even though the
        // folder exists.
        QTest::newRow("another letter case")
            << "DelPro" << true << "No se encontro la definicion de lectura de archivos externos";
        QTest::newRow("no folder")
            << "delpro" << false
            << "no pudo encontrar la ruta de importacion de archivos de Delpro ''%1'', verificar la "
               "misma en Forrax Pleniter desde Tablero de Control - Datos Remotos";
    }
    void aRunWithoutItsProgramOrFolderSaysSoAndReadsNothing()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, carpeta);
        QFETCH(QString, aviso);
        test::FincaConCarpeta f(Engine::Sqlite, rodeos);
        db::Conexion& c = f.c;
        test::escribirExportacion(
            f.dir.path(), QStringLiteral("prod_20261215.csv"), { kCabecera, "12;Vacas;10;100;x;0" });
        const QString ruta = carpeta ? f.dir.path() : f.dir.filePath(QStringLiteral("no"));
        AjustesExportacion a = ajustes(ruta, tipo);
        // Switched on so that the check for no head counts means something: a run that stops at
        // the type or the folder must not touch the herds either.
        a.actualizarCabezas = true;

        const ResultadoCarpeta r = Abrir_Sincro(c, a, kAhora);

        // `arg` is called only when the text has a place for the path, since Qt prints a warning
        // when there is no marker to replace.
        QCOMPARE(r.aviso, aviso.contains(QLatin1String("%1")) ? aviso.arg(ruta) : aviso);
        QVERIFY(!r.cabezas);
        QCOMPARE(test::filasDe(c, QStringLiteral("Produccion_Lactea")), 0);
    }

    void theHeadCountsFollowTheRunWhenTheSettingsAskForIt_data() { test::addEngineRows(); }
    void theHeadCountsFollowTheRunWhenTheSettingsAskForIt()
    {
        QFETCH(Engine, engine);
        test::FincaConCarpeta f(engine, rodeos);
        db::Conexion& c = f.c;
        test::escribirExportacion(
            f.dir.path(), QStringLiteral("prod_20261215.csv"), { kCabecera, "12;Vacas;90;100;x;0" });
        AjustesExportacion a = ajustes(f.dir.path());
        a.actualizarCabezas = true;

        const ResultadoCarpeta r = Abrir_Sincro(c, a, kAhora);

        QVERIFY(r.cabezas);
        // A herd absent from the export is set to 0 and does not keep its earlier 100 heads.
        QCOMPARE(r.cabezas->rodeos, (QStringList { "Ordeñe 1: 90 Cabezas", "Ordeñe 2: 0 Cabezas" }));
        QCOMPARE(c.scalar(QStringLiteral("SELECT cabezas FROM rodeos WHERE id = '1'")).toInt(), 90);
        // An empty folder still takes them.
        a.actualizarCabezas = true;
        QVERIFY(Abrir_Sincro(c, a, kAhora).cabezas);
    }

    void theParlourRationIsBookedAsATripOfTheLatestPrescription_data() { test::addEngineRows(); }
    void theParlourRationIsBookedAsATripOfTheLatestPrescription()
    {
        QFETCH(Engine, engine);
        test::FincaConCarpeta f(engine, rodeos);
        db::Conexion& c = f.c;
        const qint64 alimento = racionDeFosa(c);
        // The flag written as `true` by the seeding is stored as -1, so a search for `delpro = 1`
        // would find nothing.
        const qint64 racion = c.scalar(QStringLiteral("SELECT id_dieta FROM dietas WHERE delpro = -1")).toLongLong();
        // "120,4" and "80.3" check that both decimal signs are read. The 2.5 values of the second
        // file fall on a half, where the two ways of rounding part.
        test::escribirExportacion(f.dir.path(), QStringLiteral("prod_20261215.csv"),
            { kCabecera, "12;Vacas;40;800;x;120,4", "13;Secas;10;50;x;80.3" });
        test::escribirExportacion(f.dir.path(), QStringLiteral("prod_20261216.csv"),
            { kCabecera, "12;Vacas;40;800;x;2.5", "13;Secas;10;50;x;2.5" });

        const ResultadoCarpeta r = Abrir_Sincro(c, ajustes(f.dir.path()), kAhora);

        QVERIFY(r.avisosFosa.isEmpty());
        // `arg` fills the lowest marker left: the ration id takes %1 here, then the kilos take
        // both %2 and the date takes %3. The 50 is the sum of 40 and 10 heads, and the 7 is the
        // latest prescription.
        const QString comun = QStringLiteral("2 %1 Fosa Mañana %3 50 %2 %2 2 7").arg(racion);
        QCOMPARE(viajes(c),
            (QStringList { "-1 " + comun.arg(200).arg(QStringLiteral("15/12/2026")),
                "-2 " + comun.arg(4).arg(QStringLiteral("16/12/2026")) }));
        // Each unload rounds on its own, halves away from zero; the total as it grows, halves to even.
        const QString fosa = QStringLiteral("|05:45|0|Fosa Delpro|Fosa Delpro");
        // In the second file each 2.5 is unloaded as 3. The total goes 0 + 2.5 = 2.5, rounded to
        // 2, then 2 + 2.5 = 4.5, rounded to 4. The trip and its load therefore say 4 while the
        // unloads add up to 6, and that difference is expected.
        QCOMPARE(descargas(c),
            (QStringList { "-1|1|Ordeñe 1|40|3|4|5|120|120" + fosa, "-1|2|Ordeñe 2|10|1|1|1|80|80" + fosa,
                "-2|1|Ordeñe 1|40|3|4|5|3|3" + fosa, "-2|2|Ordeñe 2|10|1|1|1|3|3" + fosa }));
        QCOMPARE(cargas(c),
            (QStringList { QStringLiteral("-1|%1|Balanceado Fosa|200|200").arg(alimento) + fosa,
                QStringLiteral("-2|%1|Balanceado Fosa|4|4").arg(alimento) + fosa }));
    }

    void aTripTakesTheIdBelowTheLowestOfTheComputer_data() { test::addEngineRows(); }
    void aTripTakesTheIdBelowTheLowestOfTheComputer()
    {
        QFETCH(Engine, engine);
        test::FincaConCarpeta f(engine, rodeos);
        db::Conexion& c = f.c;
        racionDeFosa(c);
        test::Granja g(c);
        // The lowest id is -4, so the new trip is -5. The gap at -2 and -3 is not filled, and the
        // positive 30 has no say. With no trips stored, numbering starts at -1.
        g.lecturaViaje({ .id = -1 });
        g.lecturaViaje({ .id = -4 });
        g.lecturaViaje({ .id = 30 });
        test::escribirExportacion(
            f.dir.path(), QStringLiteral("prod_20261215.csv"), { kCabecera, "12;Vacas;40;800;x;5" });

        Abrir_Sincro(c, ajustes(f.dir.path()), kAhora);

        QCOMPARE(c.scalar(QStringLiteral("SELECT MIN(id) FROM lectura_viajes")).toInt(), -5);
    }

    void aParlourRationThePrescriptionsLackIsSaidAndTheMilkingStays_data()
    {
        QTest::addColumn<QString>("falta");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("the ration")
            << "prescripcion_viajes"
            << "No se pudo importar la lectura de racion en fosa por no estar presente la receta en "
               "una prescripcion";
        QTest::newRow("the feed") << "prescripcion_detalle_alimentos"
                                  << "No se pudo importar la lectura de racion en fosa por no estar presente en una "
                                     "prescripcion el alimento de fosa";
        // Without a parlour ration there is nothing to book, so the kilos in the file are passed
        // over with no notice.
        QTest::newRow("no parlour ration") << "dietas"
                                           << "";
    }
    void aParlourRationThePrescriptionsLackIsSaidAndTheMilkingStays()
    {
        QFETCH(QString, falta);
        QFETCH(QString, aviso);
        test::FincaConCarpeta f(Engine::Sqlite, rodeos);
        db::Conexion& c = f.c;
        racionDeFosa(c);
        // The column holds a table name, and emptying that table after the seeding takes away
        // exactly one piece the trip needs.
        c.execute(QStringLiteral("DELETE FROM %1").arg(falta));
        test::escribirExportacion(
            f.dir.path(), QStringLiteral("prod_20261215.csv"), { kCabecera, "12;Vacas;40;800;x;5" });

        const ResultadoCarpeta r = Abrir_Sincro(c, ajustes(f.dir.path()), kAhora);

        // These notices are kept apart from `fallas`: the file still counts as imported and its
        // milking is stored, but no trip is.
        QCOMPARE(r.avisosFosa, aviso.isEmpty() ? QStringList() : QStringList { aviso });
        QCOMPARE(r.importados, QStringList { "prod_20261215.csv" });
        QCOMPARE(test::filasDe(c, QStringLiteral("Produccion_Lactea")), 1);
        QCOMPARE(test::filasDe(c, QStringLiteral("lectura_viajes")), 0);
    }

    void aFailureInTheTripLeavesNeitherTheMilkingNorTheTripAndTheFileUnread_data() { test::addEngineRows(); }
    void aFailureInTheTripLeavesNeitherTheMilkingNorTheTripAndTheFileUnread()
    {
        QFETCH(Engine, engine);
        test::FincaConCarpeta f(engine, rodeos);
        db::Conexion& c = f.c;
        racionDeFosa(c);
        test::escribirExportacion(f.dir.path(), QStringLiteral("prod_20261215.csv"),
            { kCabecera, "12;Vacas;40;800;x;5", "13;Secas;10;50;x;5" });
        // The insert of the feed load is made to fail, so anything already written for this file
        // has to be undone with it. This holds only while milking and trip share one transaction.
        test::fallarAlInsertar(c, QStringLiteral("lectura_carga"));

        const ResultadoCarpeta r = Abrir_Sincro(c, ajustes(f.dir.path()), kAhora);

        QCOMPARE(r.importados, QStringList());
        QCOMPARE(r.fallas.size(), 1);
        // The file keeps its name, so a later run can read it again. Had it been marked, its
        // milking would be lost, as no row was kept.
        QCOMPARE(archivos(f.dir.path()), QStringList { "prod_20261215.csv" });
        for (const char* tabla : { "Produccion_Lactea", "lectura_viajes", "lectura_descarga", "lectura_carga" })
            QCOMPARE(test::filasDe(c, QLatin1String(tabla)), 0);
    }
};

// Starts the tests with a `QCoreApplication`, so no display is needed. The moc include has to
// follow the class because `Q_OBJECT` is used in a source file and not in a header.
QTEST_GUILESS_MAIN(TestImportacionCarpeta)
#include "tst_importacion_carpeta.moc"
