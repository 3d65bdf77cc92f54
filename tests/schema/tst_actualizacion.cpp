/*
 * Runs the schema upgrade, Comprobar_Tablas, on databases in different starting states and checks
 * what it did. A test starts either from conEsquema, which gives a current schema with this
 * program's stamp, or from conexion, which it fills itself, mostly through baseAntigua. Since an
 * equal stamp skips the work, tests that need the steps to run on a current schema first stamp a
 * lower version. Outcomes are read from the returned result (ejecutada, aplicados, fallas) and
 * then from the tables themselves. The later tests also call the repair and reorder functions
 * directly.
 */
#include <QTest>

#include "ProgramVersion.h"
#include "platform/base/AppError.h"
#include "schema/Actualizacion.h"
#include "schema/Esquema.h"
#include "schema/PasosTablas.h"
#include "schema/Reparaciones.h"
#include "schema/VersionBase.h"
#include "support/Errores.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;

namespace {

// The stamp a finished upgrade must leave, compared as text with versionGuardada.
const QString kPrograma = QString::fromLatin1(kVersionText);

// Every table with its columns, as the database holds them.
QStringList esquemaActual(db::Conexion& c)
{
    // Sorted because two descriptions are compared as lists, where the order in which the engine
    // names its tables would otherwise count as a difference. Columns keep their own order, so a
    // moved column does show. A table T with columns A and B gives "t:a,b".
    QStringList tablas = c.database().tables();
    tablas.sort(Qt::CaseInsensitive);
    QStringList descripcion;
    // SQLite keeps internal tables under the sqlite_ prefix, such as the one behind AUTOINCREMENT,
    // and they are no part of the schema.
    for (const QString& t : tablas)
        if (!t.startsWith(QLatin1String("sqlite_")))
            descripcion << t.toLower() + QLatin1Char(':') + c.columns(t).join(QLatin1Char(',')).toLower();
    return descripcion;
}

// The table name goes into the SQL text as it is, because a name cannot be a bound parameter, so
// pass only fixed names.
int contar(db::Conexion& c, const QString& tabla)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).toInt();
}

// The older program stamps its own numbers, above this program's.
const QString kSelloAntiguo = QStringLiteral("5.2.11");

// A database as the older program left it: the base tables only, in their base form,
// and its version as it stamps it, with no marker of ours.
void baseAntigua(db::Conexion& c)
{
    schema::crearTablasBase(c);
    c.execute(QStringLiteral("INSERT INTO mi_empresa (nombre) VALUES ('Campo Viejo')"));
    // Inserted by hand and not through estamparVersion, which would also mark the database as this
    // program's and make 5.2.11 count as a newer release.
    c.execute(QStringLiteral("INSERT INTO Version (version) VALUES (?)"), {kSelloAntiguo});
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, and a slot called x_data supplies
// the rows for x. Here the rows are the engines, so each test runs once per engine on a
// TestDatabase of its own.
class TestActualizacion : public QObject {
    Q_OBJECT
private slots:
    void runningTheUpgradeAgainChangesNothing_data() { test::addEngineRows(); }
    void runningTheUpgradeAgainChangesNothing()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        // The first call below has nothing to do only because conEsquema already leaves the
        // program's stamp.
        QCOMPARE(schema::versionGuardada(c), kPrograma);
        const QStringList antes = esquemaActual(c);
        // Menu entries are rows, which esquemaActual does not see. A step that inserted them a
        // second time would show only in this sum.
        const int menu = contar(c, QStringLiteral("detalle_menue")) + contar(c, QStringLiteral("submenu"));

        QStringList anunciadas;
        const schema::Fase anotar = [&anunciadas](const QString& mensaje) { anunciadas << mensaje; };
        QVERIFY(!schema::Comprobar_Tablas(c, anotar).ejecutada);  // same version: nothing to do, nor to wait for
        QVERIFY(anunciadas.isEmpty());
        // Any stamp below the program's own makes the steps run again, here over a schema that
        // already has everything.
        schema::estamparVersion(c, QStringLiteral("0.1.0"));
        const schema::ResultadoActualizacion r = schema::Comprobar_Tablas(c, anotar);
        QVERIFY(r.ejecutada);
        // The wait message comes once for the whole upgrade, not once per step.
        QCOMPARE(anunciadas, QStringList {QStringLiteral("Actualizando Base de Datos... Por Favor Espere")});
        QVERIFY2(r.ok(), qPrintable(r.fallas.join('\n')));
        // A step enters aplicados only when it found something to do, so on a current schema every
        // step but 61 and 62 must stay out of it.
        for (int paso : r.aplicados)  // only the repairs, which look for work each time
            QVERIFY2(paso == 61 || paso == 62, qPrintable(QString::number(paso)));
        QCOMPARE(esquemaActual(c), antes);
        QCOMPARE(contar(c, QStringLiteral("detalle_menue")) + contar(c, QStringLiteral("submenu")), menu);
        QCOMPARE(schema::versionGuardada(c), kPrograma);
    }

    void oldDatabaseGainsTheLaterColumnsAndKeepsItsRows_data() { test::addEngineRows(); }
    void oldDatabaseGainsTheLaterColumnsAndKeepsItsRows()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        baseAntigua(c);
        // The column has to be missing now, or finding it after the upgrade would prove nothing.
        QVERIFY(!schema::tieneColumna(c, QStringLiteral("alimentos"), QStringLiteral("Total")));
        // The older program made its tables without our indexes.
        c.execute(engine == Engine::Sqlite ? QStringLiteral("DROP INDEX ix_prescripcion_fecha")
                                           : QStringLiteral("DROP INDEX ix_prescripcion_fecha ON prescripcion"));
        // The base tables come with their indexes, so only the one just dropped is missing.
        QCOMPARE(schema::indicesFaltantes(c).size(), 1);
        // Stored without Total, so the upgrade has to give these rows a value for the new column.
        c.execute(QStringLiteral("INSERT INTO alimentos (descripcion, ms) VALUES ('Maiz', 0.88), ('Silo', 0.35)"));
        // Three loads of the same trip with 100, 200 and 300 kg, stored while the table has no
        // id_mod key yet. Text and weight let each row be recognised afterwards.
        for (int i = 1; i <= 3; ++i)
            c.execute(QStringLiteral("INSERT INTO lectura_carga (id_viaje, id_alim, descripcion, kg_real) VALUES (?, ?, ?, ?)"),
                      {10, i, QStringLiteral("Carga %1").arg(i), 100.0 * i});

        const schema::ResultadoActualizacion r = schema::Comprobar_Tablas(c);
        QVERIFY2(r.ok(), qPrintable(r.fallas.join('\n')));
        QCOMPARE(schema::versionGuardada(c), kPrograma);

        QCOMPARE(contar(c, QStringLiteral("alimentos")), 2);
        // A column added as NULL would fail here, as NULL never matches Total = 0.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM alimentos WHERE Total = 0")).toInt(), 2);
        // Reading by the new key makes the loop below check that the keys follow the order of
        // storing: key order must give back Carga 1, 2, 3.
        const db::Recordset cargas = c.query(QStringLiteral("SELECT id_mod, descripcion, kg_real FROM lectura_carga ORDER BY id_mod"));
        QCOMPARE(cargas.RecordCount(), 3);
        for (int i = 0; i < 3; ++i) {  // every load got its own key, in the order they were stored
            QCOMPARE(cargas.at(i, 1).toString(), QStringLiteral("Carga %1").arg(i + 1));
            QCOMPARE(cargas.at(i, 2).toDouble(), 100.0 * (i + 1));
            QVERIFY(!cargas.at(i, 0).isNull());
        }
        // ORDER BY would also accept equal keys, so the strict comparison is what shows that they
        // differ.
        QVERIFY(cargas.at(0, 0).toLongLong() < cargas.at(1, 0).toLongLong());

        // The columns stand where a new database has them.
        for (const schema::Tabla& t : schema::tablas()) {
            QStringList esperadas;
            for (const schema::Columna& col : t.columnas)
                esperadas << col.nombre.toLower();
            // Joined into one text, so the position of each column counts and not just its
            // presence. Lower case evens out how each engine reports names.
            QCOMPARE(c.columns(t.nombre).join(QLatin1Char(',')).toLower(), esperadas.join(QLatin1Char(',')));
        }
        QVERIFY(schema::indicesFaltantes(c).isEmpty());
        // The new key numbers the loads added later too.
        c.execute(QStringLiteral("INSERT INTO lectura_carga (id_viaje, id_alim) VALUES (11, 1)"));
        // Numbering goes on from the highest key given to the old rows: if the third load got 3,
        // this one gets 4.
        QCOMPARE(c.lastInsertId().toLongLong(), cargas.at(2, 0).toLongLong() + 1);
    }

    // A farm moves over from the older program: its stamp is not refused as newer, and
    // once upgraded the database carries this program's stamp.
    void anOldInstallationIsUpgradedWhateverItsNumber_data() { test::addEngineRows(); }
    void anOldInstallationIsUpgradedWhateverItsNumber()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        baseAntigua(c);
        // By number alone the old stamp, 5.2.11, is above the program's. The test is worth
        // something only while that holds, so a program version past it needs a higher
        // kSelloAntiguo.
        QVERIFY(schema::compararVersiones(kSelloAntiguo, kPrograma) > 0);
        QString guardada;
        // The missing marker decides here, not the number: a stamp that is not ours counts as
        // earlier. The second argument receives the stamp as stored.
        QCOMPARE(schema::verificarVersion(c, &guardada), schema::EstadoVersion::Anterior);
        QCOMPARE(guardada, kSelloAntiguo);
        QVERIFY(!schema::versionPropia(c));

        const schema::ResultadoActualizacion r = schema::Comprobar_Tablas(c);
        QVERIFY(r.ejecutada);
        QVERIFY2(r.ok(), qPrintable(r.fallas.join('\n')));
        // Step 66 must find work in a database of the old form, while on a current schema it stays
        // out of aplicados, as the first test checks.
        QVERIFY(r.aplicados.contains(66));
        QVERIFY(schema::tieneColumna(c, QStringLiteral("alimentos"), QStringLiteral("Total")));
        QCOMPARE(c.scalar(QStringLiteral("SELECT nombre FROM mi_empresa")).toString(), QStringLiteral("Campo Viejo"));
        // The new stamp takes the place of the old one. A second row would leave it open which
        // version the database has.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Version")).toInt(), 1);
        QVERIFY(schema::versionPropia(c));
        QCOMPARE(schema::verificarVersion(c), schema::EstadoVersion::Igual);
        // With the program's own stamp and marker in place, the next start skips the steps.
        QVERIFY(!schema::Comprobar_Tablas(c).ejecutada);
    }

    // The same number stamped by this program is a newer release's database: nothing
    // of it is touched, nor is it stamped as ours.
    void aNewerReleasesDatabaseIsRefusedUntouched_data() { test::addEngineRows(); }
    void aNewerReleasesDatabaseIsRefusedUntouched()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        // The same 5.2.11 as in baseAntigua, but written by estamparVersion, which adds the
        // marker. That alone turns Anterior into Posterior.
        schema::estamparVersion(c, kSelloAntiguo);
        // Emptied so that any step that refills the menu would be noticed at the end.
        c.execute(QStringLiteral("DELETE FROM detalle_menue"));
        QCOMPARE(schema::verificarVersion(c), schema::EstadoVersion::Posterior);
        QStringList anunciadas;
        try {
            schema::Comprobar_Tablas(c, [&anunciadas](const QString& mensaje) { anunciadas << mensaje; });
            QFAIL("a newer release's database must be refused");
        } catch (const schema::VersionPosterior& e) {
            // The message names the stored version, so the user can tell which release the
            // database belongs to.
            QVERIFY(e.description().contains(kSelloAntiguo));
        }
        // The refusal comes before the wait message, so no phase is announced for work that is not
        // done.
        QVERIFY(anunciadas.isEmpty());
        QCOMPARE(schema::versionGuardada(c), kSelloAntiguo);
        QCOMPARE(contar(c, QStringLiteral("detalle_menue")), 0);
    }

    void aFailedStepIsReportedAndRunsAgain_data() { test::addEngineRows(); }
    void aFailedStepIsReportedAndRunsAgain()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        baseAntigua(c);
        // Something in the way of a table the upgrade creates.
        c.execute(QStringLiteral("CREATE VIEW Mixers AS SELECT 1 AS x"));
        const schema::ResultadoActualizacion r = schema::Comprobar_Tablas(c);
        // One blocked step gives one failure and does not throw. The steps after it still run, as
        // the check on Total below shows.
        QCOMPARE(r.fallas.size(), 1);
        QVERIFY(r.fallas.first().contains(QStringLiteral("Mixers")));
        // The stamp stays at the old one while a step has failed. That is what makes the next
        // start try again.
        QCOMPARE(schema::versionGuardada(c), kSelloAntiguo);
        QCOMPARE(schema::verificarVersion(c), schema::EstadoVersion::Anterior);
        // The failure is also written to the event table sucesos, so it outlives the returned
        // result.
        QVERIFY(c.scalar(QStringLiteral("SELECT Descripcion FROM sucesos WHERE Descripcion LIKE '%Mixers%'")).isValid());
        QVERIFY(schema::tieneColumna(c, QStringLiteral("alimentos"), QStringLiteral("Total")));  // the others went on

        c.execute(QStringLiteral("DROP VIEW Mixers"));
        const schema::ResultadoActualizacion again = schema::Comprobar_Tablas(c);
        QVERIFY2(again.ok(), qPrintable(again.fallas.join('\n')));
        // Step 43 is the one the view was blocking. With the name free it runs, and only then is
        // the database stamped.
        QVERIFY(again.aplicados.contains(43));
        QCOMPARE(schema::versionGuardada(c), kPrograma);
    }

    // A database of the release before the trip reports lacks only their indexes: the
    // upgrade adds them in their own step, and the general index step has nothing to do.
    void theTripReportsIndexesComeInTheirOwnStep_data() { test::addEngineRows(); }
    void theTripReportsIndexesComeInTheirOwnStep()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        // The connection has no tables yet, so the upgrade builds the whole schema here and stamps
        // it.
        QVERIFY(schema::Comprobar_Tablas(c).ok());
        QVERIFY(schema::indicesFaltantes(c).isEmpty());
        // Each index goes with its table because MariaDB's DROP INDEX needs the table named, while
        // SQLite's takes the index alone.
        const QList<std::pair<QString, QString>> nuevos {
            {QStringLiteral("ix_lectura_viajes_fecha_pres"), QStringLiteral("lectura_viajes")},
            {QStringLiteral("ix_lectura_carga_operario"), QStringLiteral("lectura_carga")}};
        for (const auto& [indice, tabla] : nuevos)
            c.execute(engine == Engine::Sqlite ? QStringLiteral("DROP INDEX %1").arg(indice)
                                               : QStringLiteral("DROP INDEX %1 ON %2").arg(indice, tabla));
        QCOMPARE(schema::indicesFaltantes(c).size(), 2);
        // Asked with 0, the list leaves these two out, although the default call counts both. This
        // agrees with step 64 staying out of aplicados below.
        QVERIFY(schema::indicesFaltantes(c, 0).isEmpty());
        schema::estamparVersion(c, QStringLiteral("0.1.0"));

        const schema::ResultadoActualizacion r = schema::Comprobar_Tablas(c);
        QVERIFY2(r.ok(), qPrintable(r.fallas.join('\n')));
        QVERIFY(r.aplicados.contains(schema::kPasoIndicesInformes));
        QVERIFY(!r.aplicados.contains(64));
        QVERIFY(schema::indicesFaltantes(c).isEmpty());
    }

    void stockTablesOfAnOlderFormKeepTheirVouchers_data() { test::addEngineRows(); }
    void stockTablesOfAnOlderFormKeepTheirVouchers()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        baseAntigua(c);
        // A stock table with only four columns and no Compra, so step 48 finds an older form that
        // already holds rows.
        c.execute(QStringLiteral("CREATE TABLE Movimientos_Stock (id INT NOT NULL PRIMARY KEY, Descripcion VARCHAR(255), "
                                 "N_Operacion VARCHAR(255), Fecha DATE)"));
        c.execute(QStringLiteral("INSERT INTO Movimientos_Stock (id, Descripcion) VALUES (1, 'Compra de maiz'), (2, 'Recuento')"));
        const schema::ResultadoActualizacion r = schema::Comprobar_Tablas(c);
        QVERIFY2(r.ok(), qPrintable(r.fallas.join('\n')));
        QVERIFY(r.aplicados.contains(48));
        // Both vouchers must survive the change of form, so replacing the table with an empty one
        // would fail here.
        QCOMPARE(contar(c, QStringLiteral("Movimientos_Stock")), 2);
        QVERIFY(schema::tieneColumna(c, QStringLiteral("Movimientos_Stock"), QStringLiteral("Compra")));
        QVERIFY(c.tableExists(QStringLiteral("detalle_Movimiento_Stock")));

        // Tables of the current form are left alone.
        schema::estamparVersion(c, QStringLiteral("0.9.0"));
        // The stamp must stay below the program's version, or the steps would be skipped and this
        // check would pass without testing anything.
        QVERIFY(!schema::Comprobar_Tablas(c).aplicados.contains(48));
        QCOMPARE(contar(c, QStringLiteral("Movimientos_Stock")), 2);
    }

    void repairsFillWhatOlderDownloadsLeftOut_data() { test::addEngineRows(); }
    void repairsFillWhatOlderDownloadsLeftOut()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        // Prescription 5 asks for trip 7 with 1000 kg: 600 kg of food 3 go in, and 400 kg for herd
        // 12 and 600 kg for herd 14 come out. The repairs below take their figures from these
        // rows.
        c.execute(QStringLiteral("INSERT INTO prescripcion (id, fecha) VALUES (5, ?)"), {QDate(2026, 5, 1)});
        c.execute(QStringLiteral("INSERT INTO prescripcion_viajes (id_prescripcion, id_viaje, kilos) VALUES (5, 7, 1000)"));
        c.execute(QStringLiteral("INSERT INTO prescripcion_detalle_alimentos (id_prescripcion, id_viaje, id_alimento, kilos) "
                                 "VALUES (5, 7, 3, 600)"));
        c.execute(QStringLiteral("INSERT INTO prescripcion_descarga (id_prescripcion, id_viaje, id_corral, nom_corral, kilos) "
                                 "VALUES (5, 7, '12', 'Vaquillonas', 400), (5, 7, '14', 'Toros', 600)"));
        c.execute(QStringLiteral("INSERT INTO Prescripcion_Rodeos (Id_Prescripcion, Id, Id_Cat, cabezas, actividad, corral) "
                                 "VALUES (5, '12', 2, 80, 1, 3), (5, '14', 4, 20, 1, 4)"));
        // Trip 1 was made from prescription 5 and has a total of 0 to be filled. Trip 2 has no
        // prescription and a NULL total, so there is nothing to look up for it.
        c.execute(QStringLiteral("INSERT INTO lectura_viajes (id, turno, fecha, id_prg, id_pres, Kg_Tot_Pres) VALUES "
                                 "(1, 1, ?, 7, 5, 0), (2, 99, ?, 0, 0, NULL)"),
                  {QDate(2026, 5, 1), QDate(2026, 5, 1)});
        c.execute(QStringLiteral("INSERT INTO lectura_carga (id_viaje, id_alim, kg_real, Kg_Prescriptos) VALUES (1, 3, 590, 0)"));
        // Only herd 14 has an unload recorded. The one for herd 12 is what the rebuild has to add.
        c.execute(QStringLiteral("INSERT INTO lectura_descarga (id_viaje, id_rodeo, kg_real, Kg_Prescriptos) VALUES (1, 14, 580, 0)"));

        // The arguments are the recorded trip 1, the prescribed trip 7 and the prescription 5,
        // matching id, id_prg and id_pres in lectura_viajes.
        schema::Reconstruir_Descargas(c, 1, 7, 5);
        schema::Reconstruir_Descargas(c, 1, 7, 5);  // adds only what is missing
        const db::Recordset e = c.query(QStringLiteral(
            "SELECT id_rodeo, cabezas, categoria, corral, Kg_Prescriptos, estado FROM lectura_descarga WHERE estado = 'E'"));
        // One row marked E after two calls: herd 12 was added once, and herd 14, already recorded,
        // was not added again.
        QCOMPARE(e.RecordCount(), 1);
        QCOMPARE(e.at(0, 0).toInt(), 12);
        QCOMPARE(e.at(0, 1).toDouble(), 80.0);
        QCOMPARE(e.at(0, 2).toInt(), 2);
        QCOMPARE(e.at(0, 3).toInt(), 3);
        // The kilos come from prescripcion_descarga, while head count, category and corral come
        // from Prescripcion_Rodeos.
        QCOMPARE(e.at(0, 4).toDouble(), 400.0);

        schema::Completar_Kg_Prescriptos(c);
        QCOMPARE(c.scalar(QStringLiteral("SELECT Kg_Tot_Pres FROM lectura_viajes WHERE id = 1")).toDouble(), 1000.0);
        QCOMPARE(c.scalar(QStringLiteral("SELECT Kg_Tot_Pres FROM lectura_viajes WHERE id = 2")).toDouble(), 0.0);
        QVERIFY(!c.scalar(QStringLiteral("SELECT Kg_Tot_Pres FROM lectura_viajes WHERE id = 2")).isNull());
        QCOMPARE(c.scalar(QStringLiteral("SELECT Kg_Prescriptos FROM lectura_carga WHERE id_viaje = 1")).toDouble(), 600.0);
        // The row that was already there gets its 600 kg from the prescription, and its zero is
        // replaced.
        QCOMPARE(c.scalar(QStringLiteral("SELECT Kg_Prescriptos FROM lectura_descarga WHERE id_rodeo = 14")).toDouble(), 600.0);
    }

    void unloadsFollowTheHerdsPriority_data() { test::addEngineRows(); }
    void unloadsFollowTheHerdsPriority()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        c.execute(QStringLiteral("INSERT INTO viajes (id, descripcion) VALUES (1, 'Recria')"));
        // Herd 1 has a priority that differs from its unload order, and herd 2 has none, to cover
        // both cases.
        c.execute(QStringLiteral("INSERT INTO rodeos (id, descripcion, prioridad) VALUES ('1', 'A', 3), ('2', 'B', NULL)"));
        c.execute(QStringLiteral("INSERT INTO viajes_descarga (id_via, id_corral, porc, orden) VALUES (1, '1', 50, 1), (1, '2', 50, 2)"));
        schema::estamparVersion(c, QStringLiteral("0.1.0"));
        const schema::ResultadoActualizacion r = schema::Comprobar_Tablas(c);
        QVERIFY(r.aplicados.contains(12));
        // Step 12 copies the priority into the order, so herd 1 goes from 1 to 3. Herd 2 has a
        // NULL priority and keeps its 2.
        QCOMPARE(c.scalar(QStringLiteral("SELECT orden FROM viajes_descarga WHERE id_corral = '1'")).toInt(), 3);
        QCOMPARE(c.scalar(QStringLiteral("SELECT orden FROM viajes_descarga WHERE id_corral = '2'")).toInt(), 2);
        // A direct call changes the order at once, from 2 to 5, without an upgrade.
        schema::Reordena_Rodeos(c, QStringLiteral("2"), 5);
        QCOMPARE(c.scalar(QStringLiteral("SELECT orden FROM viajes_descarga WHERE id_corral = '2'")).toInt(), 5);
    }

    // The herd window that asked tells the failure; nothing is shown here.
    void aFailedReorderGoesUpOfItsKind_data() { test::addEngineRows(); }
    void aFailedReorderGoesUpOfItsKind()
    {
        QFETCH(Engine, engine);
        // Stands in for the dialogs and notes those shown, so it has to exist before the call that
        // fails.
        test::ScriptedDialogs dialogs;
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        c.execute(QStringLiteral("DROP TABLE viajes_descarga"));
        // The error must arrive as MissingTable and not as a general failure, so the caller can
        // tell the cause.
        QCOMPARE(test::errorKind([&] { schema::Reordena_Rodeos(c, QStringLiteral("2"), 5); }), DbErrorKind::MissingTable);
        QVERIFY(dialogs.shown.isEmpty());
    }
};

// Runs without a GUI application. The moc include after it is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_GUILESS_MAIN(TestActualizacion)
#include "tst_actualizacion.moc"
