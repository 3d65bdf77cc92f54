/*
 * Exercises backup and purge directly, without windows: a backup is packed into a cabinet,
 * extracted and read as a database of its own, and a purge moves the rows up to a cut-off day into
 * an archive file. The purge tests load the same dated rows around kCorte and compare row counts
 * and folder contents afterwards. Failures are provoked by making one kind of statement on one
 * table fail, which shows whether database and folder both return to where they were. The last
 * tests cover the .part names that files carry while work is in progress, and who may remove them.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "platform/base/AppError.h"
#include "platform/files/Cabinet.h"
#include "platform/files/DataFolder.h"
#include "schema/Backup.h"
#include "schema/CrearBase.h"
#include "schema/Depuracion.h"
#include "schema/TrabajoEnCarpeta.h"
#include "support/Errores.h"
#include "support/Granja.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;
using forrax::test::errorKind;
using forrax::test::errorNumber;

namespace {

// The default condition is true for every row, so the WHERE stays valid when the whole table is
// counted. Both arguments are pasted into the statement as they are, so they have to be SQL text
// written in the tests.
int contar(db::Conexion& c, const QString& tabla, const QString& donde = QStringLiteral("1 = 1"))
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabla, donde)).toInt();
}

// The last day purged, itself included: rows of 30 June 2025 go and those of 1 July stay.
const QDate kCorte(2025, 6, 30);

// Rows dated before and after the cut-off day (and on it, late in the day), in every dated table.
void datosFechados(db::Conexion& c)
{
    // Gives 20 June and 1 July, so one date is well inside the purge and the other is the first
    // day that must survive it.
    const QDate antes = kCorte.addDays(-10);
    const QDate despues = kCorte.addDays(1);
    c.execute(QStringLiteral("INSERT INTO H_dietas (Id, Id_Dieta, Descripcion, Fecha) VALUES (1, 1, 'Vieja', ?), (2, 1, 'Nueva', ?)"),
              {antes.startOfDay(), despues.startOfDay()});
    // Lines belong to their header through ID: two to the old one, one to the new. Both headers
    // share Id_Dieta 1, so following that column instead would take all three.
    c.execute(QStringLiteral("INSERT INTO Detalle_H_dieta (ID, Id_Dieta, DesAli, Cantidad) VALUES (1, 1, 'Maiz', 3), (1, 1, 'Silo', 9), (2, 1, 'Maiz', 4)"));
    // 23:30 on the cut-off day is the edge case: a comparison with that day's midnight would leave
    // this movement behind.
    c.execute(QStringLiteral("INSERT INTO Movimientos_Stock (id, Descripcion, Fecha) VALUES (1, 'Compra', ?), (2, 'Recuento', ?)"),
              {QDateTime(kCorte, QTime(23, 30)), despues.startOfDay()});
    c.execute(QStringLiteral("INSERT INTO detalle_Movimiento_Stock (id, Id_Alim, Cantidad) VALUES (1, 3, 1000), (2, 3, 50)"));
    c.execute(QStringLiteral("INSERT INTO prescripcion (id, fecha) VALUES (1, ?), (2, ?)"), {antes, despues});
    c.execute(QStringLiteral("INSERT INTO prescripcion_viajes (id_prescripcion, id_viaje, kilos) VALUES (1, 1, 900), (2, 1, 950)"));
    // The text holds a real tab and also a backslash followed by an n, two things that a text
    // archive could confuse with its own marks.
    c.execute(QStringLiteral("INSERT INTO Prescripcion_Rodeos (Id_Prescripcion, Id, Descripcion) VALUES (1, '4', ?)"),
              {QStringLiteral("Toros\ty\\nmas")});
    // Trips on 20 June, 30 June and 1 July: the first two are purged and the third stays.
    c.execute(QStringLiteral("INSERT INTO lectura_viajes (id, turno, fecha) VALUES (1, 1, ?), (2, 1, ?), (3, 1, ?)"),
              {antes, kCorte, despues});
    c.execute(QStringLiteral("INSERT INTO lectura_carga (id_viaje, id_alim, kg_real) VALUES (1, 3, 100), (2, 3, 200), (3, 3, 300)"));
    // Copies id_mod from the loads just inserted, because the engine assigned those numbers. It
    // has to follow that insert, and it gives one detail row per load, three in all.
    c.execute(QStringLiteral("INSERT INTO lectura_carga_detalle_conc (Id_Mod, Id_Viaje, Nom_Alim) "
                             "SELECT id_mod, id_viaje, 'Nucleo' FROM lectura_carga"));
    // Trip 2 has no unloading, so the purge also meets a trip without rows in this table; only
    // trip 3's row is left at the end.
    c.execute(QStringLiteral("INSERT INTO lectura_descarga (id_viaje, id_rodeo, kg_real) VALUES (1, 4, 100), (3, 4, 300)"));
}

// The last table a purge empties refuses its deletes, after the others went.
void negarBorrado(db::Conexion& c)
{
    test::fallarAl(c, QStringLiteral("DELETE"), QStringLiteral("lectura_viajes"));
}

// A purge of a database without stock to carry over.
schema::ResultadoDepuracion depurar(db::Conexion& c, const QString& carpeta)
{
    return schema::depurarHasta(c, kCorte, carpeta, [](db::Conexion&, const QDate&) {});
}

// Hidden files are included so that a leftover working file cannot go unnoticed, and sorting by
// name lets the result be compared with a fixed list.
QStringList archivos(const QString& carpeta)
{
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace

class TestMantenimiento : public QObject {
    Q_OBJECT
private slots:
    void backupThenOpenGivesBackEveryRow()
    {
        test::TestDatabase base(Engine::Sqlite);
        db::Conexion& c = base.conEsquema();
        c.execute(QStringLiteral("UPDATE mi_empresa SET backup = -1, dias_backup = 7, proximo_bk = NULL"));
        test::Granja granja(c);
        for (int i = 0; i < 50; ++i)
            granja.alimento({.descripcion = QStringLiteral("Alimento %1").arg(i)});
        // With automatic backups switched on and no next date stored, one is due at once.
        QVERIFY(schema::backupAutomaticoVencido(c, QDate(2026, 1, 10)));

        QTemporaryDir datos;
        // A fixed day is passed in, so the dates checked below do not depend on when the test
        // runs.
        const QDate hoy(2026, 1, 10);
        const QString cab = schema::Realizar_Backup(c, datos.filePath(QStringLiteral("Backups")), true, 7, {}, hoy);
        QVERIFY(QFile::exists(cab));
        QVERIFY(cab.endsWith(QLatin1String(".cab")));
        QCOMPARE(db::comoFecha(c.scalar(QStringLiteral("SELECT proximo_bk FROM mi_empresa"))), hoy.addDays(7));
        // The next date is 17 January: on the 16th nothing is due yet, and on the 17th itself it
        // is.
        QVERIFY(!schema::backupAutomaticoVencido(c, hoy.addDays(6)));
        QVERIFY(schema::backupAutomaticoVencido(c, hoy.addDays(7)));
        QCOMPARE(contar(c, QStringLiteral("sucesos"), QStringLiteral("Descripcion LIKE 'Backup realizado%'")), 1);
        const int sucesos = contar(c, QStringLiteral("sucesos"));
        // Added after the backup, this food must appear in the live count of 52 and be absent from
        // the copy's 51.
        granja.alimento({.descripcion = QStringLiteral("Despues del backup")});

        const QString copia = schema::extraerBackup(cab, datos.path());
        QVERIFY(copia.contains(QStringLiteral("/BD_TMP/")));
        QVERIFY(copia != base.settings().path);
        {
            // A separate connection reads the copy while the live one stays open. The block ends
            // it before the file is deleted further down.
            db::Conexion restaurada;
            db::ConnectionSettings s;
            s.path = copia;
            restaurada.open(s);
            QCOMPARE(contar(restaurada, QStringLiteral("alimentos")), 51);  // water and the 50
            QCOMPARE(contar(restaurada, QStringLiteral("sucesos")), sucesos - 1);  // taken before its own event
        }
        QCOMPARE(contar(c, QStringLiteral("alimentos")), 52);  // the live database is untouched

        // Only the extracted copy may be deleted on leaving it.
        QVERIFY(!schema::borrarBackupExtraido(base.settings().path, base.settings().path, datos.path()));
        QVERIFY(QFile::exists(base.settings().path));
        // The cabinet is inside the data folder as well, but in Backups and not in BD_TMP, so
        // lying under the data folder is not enough to be deleted.
        QVERIFY(!schema::borrarBackupExtraido(cab, base.settings().path, datos.path()));
        QVERIFY(QFile::exists(cab));
        QVERIFY(schema::borrarBackupExtraido(copia, base.settings().path, datos.path()));
        QVERIFY(!QFile::exists(copia));
    }

    // The database holds password hashes and the cloud password.
    void theFilesTheProgramMakesAreItsOwnersAlone()
    {
        QTemporaryDir dir;
        // The variable points the data folder at the temporary one for this single call and is
        // unset right after, so the other tests do not see it.
        qputenv("FORRAX_HOME", dir.filePath(QStringLiteral("forrax")).toUtf8());
        const QString carpeta = files::carpetaDatos();
        qunsetenv("FORRAX_HOME");
        db::Conexion c;
        db::ConnectionSettings s;
        s.path = QDir(carpeta).filePath(QStringLiteral("forrax.db"));
        schema::abrirBase(c, s, true);
        const QString cab = schema::Realizar_Backup(c, QDir(carpeta).filePath(QStringLiteral("Backups")), false, 7);

        // Every permission bit of group and others; a single one of them set on a file or on the
        // folder fails the check.
        const auto ajenos = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        // SQLite keeps the -wal and -shm files beside a database in WAL mode, and recent rows may
        // still be only in the first. They are checked while the connection is open because SQLite
        // normally removes them when the last one closes.
        for (const QString& ruta : {carpeta, s.path, s.path + QStringLiteral("-wal"), s.path + QStringLiteral("-shm"),
                                   s.path + QStringLiteral("-uso"), cab}) {
            QVERIFY2(QFileInfo::exists(ruta), qPrintable(ruta));
            QVERIFY2(!(QFile::permissions(ruta) & ajenos), qPrintable(ruta));
            // The owner must still be able to write, so a file stripped of all its permissions
            // does not pass either.
            QVERIFY2(QFile::permissions(ruta) & QFileDevice::WriteOwner, qPrintable(ruta));
        }
    }

    void backupsThatAreNotOursAreRefused()
    {
        QTemporaryDir dir;
        const QString texto = dir.filePath(QStringLiteral("nota.txt"));
        QFile f(texto);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("no soy un backup");
        f.close();
        QVERIFY(errorNumber([&] { schema::extraerBackup(texto, dir.path()); }) != 0);

        // A name inside the cabinet that climbs out of its folder is refused before anything is written.
        const QString malo = dir.filePath(QStringLiteral("malo.cab"));
        // The content does not matter here, so the text file is reused; only the name stored
        // inside the cabinet is under test.
        files::empaquetarCab(malo, texto, QStringLiteral("../fuera.db"));
        QVERIFY(errorNumber([&] { schema::extraerBackup(malo, dir.filePath(QStringLiteral("datos"))); }) != 0);
        // Covers both places the name could reach: one step up from datos/BD_TMP is datos, and one
        // step up from datos is the temporary folder itself.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("datos/fuera.db"))));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("fuera.db"))));
    }

    void theServerIsNotBackedUpFromHere()
    {
        if (!test::enginesUnderTest().contains(Engine::MariaDb))
            QSKIP("no MariaDB test server");
        test::TestDatabase base(Engine::MariaDb);
        base.conEsquema();
        QTemporaryDir dir;
        QVERIFY(errorNumber([&] { schema::Realizar_Backup(base.conexion(), dir.path(), false, 7); }) != 0);
        // An automatic backup must not count as due on MariaDB either, since making it would only
        // raise the error above.
        QVERIFY(!schema::backupAutomaticoVencido(base.conexion()));
    }

    // The stock adjustment is written in the purge's own transaction, for the day after
    // the last one purged: a purge that fails after it leaves no adjustment behind.
    void aFailedPurgeTakesItsAdjustmentBack_data() { test::addEngineRows(); }
    void aFailedPurgeTakesItsAdjustmentBack()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        datosFechados(c);
        negarBorrado(c);
        // Stays an invalid date unless the callback runs, so the later comparison with 1 July also
        // proves that the adjustment was written before the purge failed.
        QDate diaAjuste;
        const auto ajuste = [&diaAjuste](db::Conexion& conexion, const QDate& dia) {
            diaAjuste = dia;
            conexion.execute(QStringLiteral("INSERT INTO Movimientos_Stock (Descripcion, Fecha, Ingreso, Recuento) "
                                            "VALUES ('Ajuste', ?, -1, -1)"),
                             {dia});
        };
        QTemporaryDir dir;
        QVERIFY(errorNumber([&] { schema::depurarHasta(c, kCorte, dir.path(), ajuste); }) != 0);
        QCOMPARE(diaAjuste, kCorte.addDays(1));
        // The two movements loaded at the start; a third would be the adjustment surviving the
        // rollback.
        QCOMPARE(contar(c, QStringLiteral("Movimientos_Stock")), 2);
        QCOMPARE(contar(c, QStringLiteral("lectura_viajes")), 3);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 0);
        // Level 0 shows that the failed purge closed its transaction and the connection can be
        // used again.
        QCOMPARE(c.transactionLevel(), 0);
    }

    void purgeArchivesExactlyWhatItDeletes_data() { test::addEngineRows(); }
    void purgeArchivesExactlyWhatItDeletes()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        datosFechados(c);
        QTemporaryDir dir;

        const schema::ResultadoDepuracion r = depurar(c, dir.path());
        QVERIFY(QFile::exists(r.archivo));
        // The archive must be the only file in the folder, which also shows that no working file
        // was left beside it.
        QCOMPARE(archivos(dir.path()), QStringList {QFileInfo(r.archivo).fileName()});
        QCOMPARE(r.filas.value(QStringLiteral("H_dietas")), 1);
        QCOMPARE(r.filas.value(QStringLiteral("Detalle_H_dieta")), 2);
        QCOMPARE(r.filas.value(QStringLiteral("Movimientos_Stock")), 1);  // late on the last day counts
        QCOMPARE(r.filas.value(QStringLiteral("prescripcion")), 1);
        QCOMPARE(r.filas.value(QStringLiteral("Prescripcion_Rodeos")), 1);
        // The trips of 20 and 30 June. Their loads and load details follow them, two of each,
        // although those rows were inserted without a date.
        QCOMPARE(r.filas.value(QStringLiteral("lectura_viajes")), 2);
        QCOMPARE(r.filas.value(QStringLiteral("lectura_carga")), 2);
        QCOMPARE(r.filas.value(QStringLiteral("lectura_carga_detalle_conc")), 2);

        // What is left is exactly what came after the cut-off day.
        QCOMPARE(contar(c, QStringLiteral("H_dietas")), 1);
        QCOMPARE(contar(c, QStringLiteral("Detalle_H_dieta")), 1);
        QCOMPARE(contar(c, QStringLiteral("Movimientos_Stock")), 1);
        QCOMPARE(contar(c, QStringLiteral("detalle_Movimiento_Stock")), 1);
        QCOMPARE(contar(c, QStringLiteral("prescripcion_viajes")), 1);
        QCOMPARE(contar(c, QStringLiteral("lectura_viajes")), 1);
        QCOMPARE(contar(c, QStringLiteral("lectura_carga")), 1);
        QCOMPARE(contar(c, QStringLiteral("lectura_carga_detalle_conc")), 1);
        QCOMPARE(contar(c, QStringLiteral("lectura_descarga")), 1);

        const auto archivo = schema::leerArchivoDepuracion(r.archivo);
        // Ties the report to the file: for each table the number of rows said to be purged must
        // equal the rows that can be read back from the archive.
        for (auto it = r.filas.cbegin(); it != r.filas.cend(); ++it)
            QCOMPARE(archivo.value(it.key()).size(), it.value());
        // The tab and the backslash must come back character for character, not turned into a
        // column break or a line break.
        QCOMPARE(archivo.value(QStringLiteral("Prescripcion_Rodeos")).first().at(3), QStringLiteral("Toros\ty\\nmas"));
        QVERIFY(contar(c, QStringLiteral("sucesos"), QStringLiteral("Descripcion LIKE 'Depuración%'")) == 1);
    }

    // The deletes refused, or the last statement before the commit, the event naming
    // the archive, which is written by then.
    void aPurgeThatFailsChangesNothing_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("sentencia");
        QTest::addColumn<QString>("tabla");
        for (const Engine engine : test::enginesUnderTest()) {
            // Each engine gets two rows, one per point of failure, and its name goes into the
            // row's label so that the labels stay distinct.
            const QByteArray motor = test::engineName(engine).toUtf8();
            QTest::newRow(motor + " delete") << engine << QStringLiteral("DELETE") << QStringLiteral("lectura_viajes");
            QTest::newRow(motor + " event") << engine << QStringLiteral("INSERT") << QStringLiteral("sucesos");
        }
    }
    void aPurgeThatFailsChangesNothing()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, sentencia);
        QFETCH(QString, tabla);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        datosFechados(c);
        test::fallarAl(c, sentencia, tabla);
        QTemporaryDir dir;
        QVERIFY(errorNumber([&] { depurar(c, dir.path()); }) != 0);
        // The counts are those loaded by datosFechados. Other tables are emptied before the
        // refused statement is reached, so finding them full again shows that the rollback covers
        // them all.
        QCOMPARE(contar(c, QStringLiteral("H_dietas")), 2);
        QCOMPARE(contar(c, QStringLiteral("Detalle_H_dieta")), 3);
        QCOMPARE(contar(c, QStringLiteral("Movimientos_Stock")), 2);
        QCOMPARE(contar(c, QStringLiteral("prescripcion")), 2);
        QCOMPARE(contar(c, QStringLiteral("lectura_carga")), 3);
        QCOMPARE(contar(c, QStringLiteral("lectura_viajes")), 3);
        QCOMPARE(archivos(dir.path()), QStringList());  // no archive of a purge that did not happen
        QCOMPARE(c.transactionLevel(), 0);
    }

    // A purge killed before its commit leaves its archive under the working name; one
    // killed between the commit and the naming leaves it there too, its rows gone. The
    // next start removes the first and names the second.
    void theNextStartSettlesTheArchivesOfKilledPurges_data() { test::addEngineRows(); }
    void theNextStartSettlesTheArchivesOfKilledPurges()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        datosFechados(c);
        QTemporaryDir dir;
        const schema::ResultadoDepuracion r = depurar(c, dir.path());
        const QString hecha = QFileInfo(r.archivo).fileName();
        // A name that no event in sucesos mentions, unlike that of the finished archive. The file
        // is an exact copy, so its content cannot tell the two apart.
        const QString deshecha = QStringLiteral("Depuracion_20250630_20250701_080000.ZL");
        QVERIFY(QFile::copy(r.archivo, dir.filePath(deshecha + QStringLiteral(".part"))));
        QVERIFY(QFile::rename(r.archivo, r.archivo + QStringLiteral(".part")));
        // Listed by name: both share the cut-off day, and the invented stamp of 1 July 2025 sorts
        // before the one of the purge just made.
        QCOMPARE(archivos(dir.path()), QStringList({deshecha + QStringLiteral(".part"), hecha + QStringLiteral(".part")}));

        schema::limpiarTrabajosInterrumpidos(c, dir.path());
        QCOMPARE(archivos(dir.path()), QStringList {hecha});
        // The settled archive is back under its final name and still holds the two trips, which by
        // now exist nowhere else.
        QCOMPARE(schema::leerArchivoDepuracion(r.archivo).value(QStringLiteral("lectura_viajes")).size(), 2);

        // The next purge starts from a settled folder too, and finds nothing more to archive.
        QVERIFY(QFile::copy(r.archivo, dir.filePath(deshecha + QStringLiteral(".part"))));
        // Same cut-off day as before, so no rows are left for it. Only the disappearance of the
        // working file is checked in the folder.
        const schema::ResultadoDepuracion otra = depurar(c, dir.path());
        QCOMPARE(otra.total(), 0);
        QVERIFY(!archivos(dir.path()).contains(deshecha + QStringLiteral(".part")));
    }

    // While another copy of the program backs up or purges in the folder, its working
    // files are its own: a start leaves them, and a second backup or purge waits its turn.
    void workInProgressInTheFolderIsLeftAlone()
    {
        test::TestDatabase base(Engine::Sqlite);
        db::Conexion& c = base.conEsquema();
        QTemporaryDir dir;
        const QString parcial = dir.filePath(QStringLiteral("forrax_20260101_101010.cab.part"));
        {
            // Plays the part of the other copy of the program: the folder counts as busy for as
            // long as this object lives, which is until the block ends.
            const schema::TrabajoEnCarpeta trabajo(c, dir.path());
            // Opening for writing creates the empty file, and the temporary QFile closes it again
            // at once.
            QVERIFY(QFile(parcial).open(QIODevice::WriteOnly));
            schema::limpiarTrabajosInterrumpidos(c, dir.path());
            QVERIFY(QFile::exists(parcial));
            // Both a backup and a purge raise error 75 while the folder is held, and neither may
            // touch the other copy's working file on the way.
            QCOMPARE(errorNumber([&] { schema::Realizar_Backup(c, dir.path(), false, 7); }), 75);
            QCOMPARE(errorNumber([&] { depurar(c, dir.path()); }), 75);
            QVERIFY(QFile::exists(parcial));
        }
        // With the folder released, the same call that left the file alone now removes it. The
        // empty list also shows that holding the folder left nothing behind, hidden files
        // included.
        schema::limpiarTrabajosInterrumpidos(c, dir.path());
        QCOMPARE(archivos(dir.path()), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestMantenimiento)
#include "tst_mantenimiento.moc"
