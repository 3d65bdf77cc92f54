/*
 * Tests the database connection layer by running the same checks against the engines under test
 * and expecting the same answers from them. A test normally takes an engine from its data row,
 * makes a temporary database for it, creates one shared sample table and then works through the
 * connection that database lends out. Results are read back with plain SQL on the same connection,
 * and failures are caught as an AppError whose number, kind or text is compared. Some tests pick
 * their engine themselves, because they need server locks or the local engine's own settings, and
 * the last ones check value conversions with no database at all.
 */
#include <future>
#include <optional>
#include <thread>

#include <QTest>

#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/SqliteFunctions.h"
#include "platform/db/Transaccion.h"
#include "schema/Ddl.h"
#include "schema/tablas/Columnas.h"
#include "support/Errores.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;
using forrax::test::errorKind;
using forrax::test::errorNumber;

namespace {

// A table with one column of each kind the data layer must carry.
const schema::Tabla& tablaPrueba()
{
    using namespace schema::col;
    // Column order matters to the tests: id is position 0 and Nombre position 1, which is how rows
    // are filled and read by position, and the field count of 6 comes from this list. The table is
    // built once and handed out by reference.
    static const schema::Tabla t{QStringLiteral("Prueba"),
                                 {contador("id"), texto("Nombre"), doble("valor"), siNo("activo"), fecha("fecha"),
                                  fechaHora("momento")},
                                 {QStringLiteral("id")}, {}, {}, 0};
    return t;
}

// The DDL is produced for the engine of the connection passed in, so one definition serves
// whichever engine the test row names. The database must not hold the table yet, which is why each
// test starts from a fresh TestDatabase.
void crearTablaPrueba(db::Conexion& c)
{
    for (const QString& sql : schema::ddlTabla(tablaPrueba(), c.engine()))
        c.execute(sql);
}

// Counts through the connection it is given, so rows that connection has written but not yet
// committed are included. The table is declared as Prueba and named here in lower case; the tests
// rely on both spellings reaching the same table.
int contar(db::Conexion& c)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM prueba")).toInt();
}

}  // namespace

// Qt Test runs the private slots as tests. A slot with a matching _data slot runs once per row
// added there, and one without it runs once.
class TestConexion : public QObject {
    Q_OBJECT
private slots:
    // The rows must supply a column called engine of type Engine, because QFETCH looks it up by
    // that name and type in the test body.
    void stateAndClosedConnection_data() { test::addEngineRows(); }
    // Takes one connection through closed, open and closed again. It uses its own Conexion rather
    // than the one in base, since that one is handed out ready for use and could not show the
    // state before the first open.
    void stateAndClosedConnection()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion c;
        QCOMPARE(c.State(), 0);
        QCOMPARE(errorNumber([&] { c.query(QStringLiteral("SELECT 1")); }), AppError::kObjectClosed);
        c.open(base.settings());
        QCOMPARE(c.State(), 1);
        QCOMPARE(c.scalar(QStringLiteral("SELECT 1")).toInt(), 1);
        c.close();
        QCOMPARE(c.State(), 0);
        QCOMPARE(errorNumber([&] { c.execute(QStringLiteral("SELECT 1")); }), AppError::kObjectClosed);
        QCOMPARE(errorNumber([&] { c.BeginTrans(); }), AppError::kObjectClosed);
        // No table x is ever created, so getting the closed error here means the state of the
        // connection is checked before the table is looked up.
        QCOMPARE(errorNumber([&] { c.newRow(QStringLiteral("x")); }), AppError::kObjectClosed);
    }

    void boundParametersAreNeverSql_data() { test::addEngineRows(); }
    // Stores a text full of SQL three times, then finds the rows again by that same text, so both
    // the written value and the search value travel as parameters.
    void boundParametersAreNeverSql()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        crearTablaPrueba(c);
        // Pasted into the statement, the quote after O would end the literal and the DROP would
        // run. The accented letters also show that text outside ASCII comes back unchanged.
        const QString hostil = QStringLiteral("O'Brien'); DROP TABLE prueba; -- ñandú");
        for (int i = 0; i < 3; ++i)  // the same statement again reuses its prepared form
            c.execute(QStringLiteral("INSERT INTO prueba (Nombre, valor) VALUES (?, ?)"), {hostil, 1.5 * i});
        const db::Recordset rs = c.query(QStringLiteral("SELECT Nombre, valor FROM prueba WHERE Nombre = ? ORDER BY id"), {hostil});
        QCOMPARE(rs.RecordCount(), 3);
        QCOMPARE(rs.at(2, 0).toString(), hostil);
        // Rows come in id order, so row 2 is the third insert, with i = 2 and valor 1.5 * 2 = 3.0.
        QCOMPARE(rs.at(2, 1).toDouble(), 3.0);
    }

    void nullAndEmptyTextsStayApart_data() { test::addEngineRows(); }
    void nullAndEmptyTextsStayApart()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        crearTablaPrueba(c);
        const QString insert = QStringLiteral("INSERT INTO prueba (id, Nombre) VALUES (?, ?)");
        // A default QString is null and must be stored as SQL NULL, while the empty Latin-1 text
        // of the next insert has length zero but is not null. The two queries below must each find
        // exactly one of these rows.
        c.execute(insert, {1, QString()});
        c.execute(insert, {2, QLatin1String("")});
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM prueba WHERE Nombre IS NULL")).toInt(), 1);
        QCOMPARE(c.scalar(QStringLiteral("SELECT id FROM prueba WHERE Nombre = ''")).toInt(), 2);
    }

    void fieldsByPositionAndName_data() { test::addEngineRows(); }
    // Reads one recordset by position and by name while moving through it. It starts on the first
    // row, and with two rows the second MoveNext leaves it past the end.
    void fieldsByPositionAndName()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        crearTablaPrueba(c);
        c.execute(QStringLiteral("INSERT INTO prueba (Nombre, valor) VALUES ('a', 1), ('b', 2)"));
        db::Recordset rs = c.query(QStringLiteral("SELECT * FROM prueba ORDER BY id"));
        QCOMPARE(rs.RecordCount(), 2);  // known before the first row is read
        QCOMPARE(rs.fieldCount(), 6);
        QCOMPARE(rs.fieldName(1).toLower(), QStringLiteral("nombre"));
        QCOMPARE(rs.value(1).toString(), QStringLiteral("a"));
        QCOMPARE(rs.value(QStringLiteral("NOMBRE")).toString(), QStringLiteral("a"));
        rs.MoveNext();
        QCOMPARE(rs[QStringLiteral("Valor")].toDouble(), 2.0);
        rs.MoveNext();
        QVERIFY(rs.eof());
        // Reading a value needs a current row, so past the end it raises an error instead of
        // giving an empty value. Looking up a column name does not depend on the row, so the next
        // check still gets its own error.
        QCOMPARE(errorNumber([&] { rs.value(0); }), 3021);
        QCOMPARE(errorNumber([&] { rs.fieldIndex(QStringLiteral("no_existe")); }), AppError::kItemNotFound);

        // Two names that differ only in case: the first is taken however the name is spelt.
        const db::Recordset dos = c.query(QStringLiteral("SELECT 1 AS Turno, 2 AS turno"));
        // The spelling turno matches the second column exactly, yet index 0 is expected: an exact
        // match gets no preference over the first one that differs only in case.
        for (const QString& nombre : {QStringLiteral("Turno"), QStringLiteral("turno"), QStringLiteral("TURNO")}) {
            QCOMPARE(dos.fieldIndex(nombre), 0);
            QVERIFY(dos.hasField(nombre));
        }
        // The whole name must match; one that merely begins like an existing column is not found.
        QVERIFY(!dos.hasField(QStringLiteral("turnos")));
    }

    void appendRowByName_data() { test::addEngineRows(); }
    // Fills new rows through NuevaFila, mixing position and name, and ties together the two ways
    // of learning the new id: the result of insert() and lastInsertId().
    void appendRowByName()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        crearTablaPrueba(c);
        QVariant first;
        for (int i = 0; i < 2; ++i) {
            db::NuevaFila fila = c.newRow(QStringLiteral("PRUEBA"));
            // Position 1 is Nombre, which the read by name two lines down confirms before anything
            // is inserted.
            fila.set(1, QStringLiteral("fila %1").arg(i));
            fila.set(QStringLiteral("VALOR"), 10 + i);
            QCOMPARE(fila.value(QStringLiteral("nombre")).toString(), QStringLiteral("fila %1").arg(i));
            const QVariant id = fila.insert();
            QVERIFY(id.toInt() > 0);
            QCOMPARE(c.lastInsertId().toInt(), id.toInt());
            // The table is new, so the counter has no gaps and the second id must be the first
            // plus one. The first id is kept for the query after the loop.
            if (i == 0)
                first = id;
            else
                QCOMPARE(id.toInt(), first.toInt() + 1);
        }
        const db::Recordset rs = c.query(QStringLiteral("SELECT activo, valor FROM prueba WHERE id = ?"), {first});
        QCOMPARE(rs.at(0, 0).toInt(), 0);  // a yes/no left unset takes its default
        QCOMPARE(rs.at(0, 1).toDouble(), 10.0);
        // The unknown column is refused when it is set, without waiting for insert().
        QCOMPARE(errorNumber([&] { c.newRow(QStringLiteral("prueba")).set(QStringLiteral("nada"), 1); }),
                 AppError::kItemNotFound);
    }

    void updateRowByKey_data() { test::addEngineRows(); }
    // Checks that updateRow changes the row with the given key and returns how many rows the key
    // matched, then that updateAllRows does the same with no key.
    void updateRowByKey()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        crearTablaPrueba(c);
        c.execute(QStringLiteral("INSERT INTO prueba (id, Nombre, valor) VALUES (1, 'a', 1), (2, 'b', 2)"));
        const QString hostil = QStringLiteral("x'; DELETE FROM prueba; --");
        const db::ColumnValues cambios{{QStringLiteral("NOMBRE"), hostil}, {QStringLiteral("valor"), 7.5},
                                       {QStringLiteral("activo"), true}};
        QCOMPARE(c.updateRow(QStringLiteral("prueba"), QStringLiteral("ID"), 2, cambios), 1);
        // Unchanged values still count the row, as they do on the local file.
        QCOMPARE(c.updateRow(QStringLiteral("prueba"), QStringLiteral("id"), 2, cambios), 1);
        // A key that matches nothing is not an error; the caller learns of it only from the 0
        // returned.
        QCOMPARE(c.updateRow(QStringLiteral("prueba"), QStringLiteral("id"), 99, cambios), 0);
        const db::Recordset rs = c.query(QStringLiteral("SELECT Nombre, valor, activo FROM prueba ORDER BY id"));
        QCOMPARE(rs.at(0, 0).toString(), QStringLiteral("a"));  // only the keyed row changes
        QCOMPARE(rs.at(1, 0).toString(), hostil);
        QCOMPARE(rs.at(1, 1).toDouble(), 7.5);
        // A true value is stored as -1, not 1, so SQL that compares with 1 would miss it.
        QCOMPARE(rs.at(1, 2).toInt(), -1);

        // A name the table lacks is refused before any SQL runs, whatever it holds.
        for (const QString& nombre : {QStringLiteral("nada"), QStringLiteral("valor = 0, Nombre")}) {
            // Pasted as it stands, the second name would give SET valor = 0, Nombre = ..., which
            // is valid SQL and would change an extra column. The next check tries the same names
            // as the key column.
            QCOMPARE(errorKind([&] { c.updateRow(QStringLiteral("prueba"), QStringLiteral("id"), 1, {{nombre, 0}}); }),
                     DbErrorKind::MissingColumn);
            QCOMPARE(errorKind([&] { c.updateRow(QStringLiteral("prueba"), nombre, 1, {{QStringLiteral("valor"), 0}}); }),
                     DbErrorKind::MissingColumn);
        }
        // Row 1 still has 1 and row 2 has 7.5, so the sum of 8.5 shows that none of the refused
        // updates touched the data.
        QCOMPARE(c.scalar(QStringLiteral("SELECT SUM(valor) FROM prueba")).toDouble(), 8.5);

        QCOMPARE(c.updateAllRows(QStringLiteral("prueba"), {{QStringLiteral("valor"), 3}}), 2);
        QCOMPARE(c.scalar(QStringLiteral("SELECT SUM(valor) FROM prueba")).toDouble(), 6.0);
    }

    void nestedTransactions_data() { test::addEngineRows(); }
    // BeginTrans returns the level it opened, and each commit or rollback ends only the innermost
    // one. Work in an inner level becomes final only when the outermost level commits.
    void nestedTransactions()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        crearTablaPrueba(c);
        const QString insert = QStringLiteral("INSERT INTO prueba (Nombre) VALUES (?)");

        QCOMPARE(c.BeginTrans(), 1);
        c.execute(insert, {QStringLiteral("a")});
        QCOMPARE(c.BeginTrans(), 2);
        c.execute(insert, {QStringLiteral("b")});
        c.RollbackTrans();  // only the inner level's work goes
        // The rollback brought the level back from 2 to 1, so the next begin opens level 2 again
        // while row a is still pending in level 1.
        QCOMPARE(c.BeginTrans(), 2);
        c.execute(insert, {QStringLiteral("c")});
        c.CommitTrans();
        c.CommitTrans();
        QCOMPARE(c.transactionLevel(), 0);
        // Rows a and c must be there, and the total of 2 in the next check shows that b is not.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM prueba WHERE Nombre IN ('a', 'c')")).toInt(), 2);
        QCOMPARE(contar(c), 2);

        c.BeginTrans();
        c.execute(insert, {QStringLiteral("d")});
        c.BeginTrans();
        c.execute(insert, {QStringLiteral("e")});
        c.CommitTrans();
        c.RollbackTrans();  // the outer level takes the committed inner work with it
        QCOMPARE(contar(c), 2);

        // Both levels were closed above, so there is nothing left to commit, and that is an error
        // rather than a call without effect.
        QCOMPARE(errorNumber([&] { c.CommitTrans(); }), 3034);
    }

    void guardRollsBackUnlessCommitted_data() { test::addEngineRows(); }
    void guardRollsBackUnlessCommitted()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        crearTablaPrueba(c);
        // The guard is destroyed while the exception leaves the try block, so its rollback has
        // already happened when the handler and the checks after it run.
        try {
            db::Transaccion t(c);
            c.execute(QStringLiteral("INSERT INTO prueba (Nombre) VALUES ('x')"));
            c.execute(QStringLiteral("INSERT INTO no_existe (a) VALUES (1)"));
            t.commit();
            QFAIL("the second insert must fail");
        } catch (const AppError& e) {
            QCOMPARE(e.kind(), DbErrorKind::MissingTable);
        }
        QCOMPARE(c.transactionLevel(), 0);
        // The first insert had succeeded on its own, so a count of 0 can only come from the
        // rollback.
        QCOMPARE(contar(c), 0);
        {
            // The same connection must take a new transaction after the failed one, and a
            // committed guard must not undo anything when it goes out of scope.
            db::Transaccion t(c);
            c.execute(QStringLiteral("INSERT INTO prueba (Nombre) VALUES ('y')"));
            t.commit();
        }
        QCOMPARE(contar(c), 1);
    }

    // A guard ends only the transaction it opened: once its level is gone, a transaction
    // begun after it is left alone, and committing the guard says nothing was saved.
    void guardEndsOnlyItsOwnLevel_data() { test::addEngineRows(); }
    void guardEndsOnlyItsOwnLevel()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        crearTablaPrueba(c);
        const QString insert = QStringLiteral("INSERT INTO prueba (Nombre) VALUES (?)");
        {
            db::Transaccion viejo(c);
            c.execute(insert, {QStringLiteral("viejo")});
            c.RollbackTrans();  // its level ends without it
            // The new transaction has level 1, the same number viejo had. The level number alone
            // therefore cannot tell the guard whether the open transaction is its own.
            QCOMPARE(c.BeginTrans(), 1);
            c.execute(insert, {QStringLiteral("nuevo")});
            QCOMPARE(errorNumber([&] { viejo.commit(); }), 3034);
            QCOMPARE(c.transactionLevel(), 1);
        }
        // The guard has just been destroyed without a commit, and it must not have rolled back the
        // newer transaction. That one has no guard, so the connection itself commits it.
        QCOMPARE(c.transactionLevel(), 1);
        c.CommitTrans();
        QCOMPARE(c.scalar(QStringLiteral("SELECT Nombre FROM prueba")).toString(), QStringLiteral("nuevo"));

        // A level begun inside the guard and left open goes with the guard's own.
        {
            db::Transaccion exterior(c);
            c.BeginTrans();
            c.execute(insert, {QStringLiteral("dentro")});
        }
        QCOMPARE(c.transactionLevel(), 0);
        // The row dentro was rolled back with both levels, leaving only nuevo from the block
        // above.
        QCOMPARE(contar(c), 1);
    }

    // Every insert gives its own id or none, never the previous insert's.
    void lastInsertIdOfEachInsert_data() { test::addEngineRows(); }
    void lastInsertIdOfEachInsert()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        crearTablaPrueba(c);
        // This table has no counter. The key spans two columns because in SQLite a lone INTEGER
        // PRIMARY KEY would itself act as the row id.
        c.execute(QStringLiteral("CREATE TABLE sin_contador (clave INTEGER NOT NULL, otra INTEGER NOT NULL, "
                                 "PRIMARY KEY (clave, otra))"));
        c.execute(QStringLiteral("INSERT INTO prueba (Nombre) VALUES ('a')"));
        const qint64 primero = c.lastInsertId().toLongLong();
        QVERIFY(primero > 0);
        // An id given by hand counts as the inserted id. If primero is 1, this row gets 41 and
        // lastInsertId must say 41.
        c.execute(QStringLiteral("INSERT INTO prueba (id, Nombre) VALUES (?, 'b')"), {primero + 40});
        QCOMPARE(c.lastInsertId().toLongLong(), primero + 40);
        c.execute(QStringLiteral("INSERT INTO sin_contador (clave, otra) VALUES (?, ?)"), {primero + 41, 1});
        // The engines may differ in what they report for a table without a counter, so the check
        // only demands that the 41 of the example is not repeated.
        QVERIFY(c.lastInsertId().toLongLong() != primero + 40);
        c.execute(QStringLiteral("UPDATE prueba SET valor = 1"));  // not an insert: the id stays
        c.execute(QStringLiteral("INSERT INTO prueba (Nombre) VALUES ('c')"));
        // The counter goes on from the highest id used, so after 1 and 41 this row gets 42, which
        // is primero + 41.
        QCOMPARE(c.lastInsertId().toLongLong(), primero + 41);
    }

    // The server ends one of two transactions that wait for each other. The one it ended
    // says so once, its levels are gone, and the next save on it works; the other commits.
    void deadlockEndsTheTransactionOnce()
    {
        // This test has no data rows and picks its engine itself. SQLite allows one writer at a
        // time for the whole file, so two transactions could not each hold one row there.
        if (!test::enginesUnderTest().contains(Engine::MariaDb))
            QSKIP("no MariaDB test server");
        test::TestDatabase base(Engine::MariaDb);
        db::Conexion& c = base.conexion();
        crearTablaPrueba(c);
        c.execute(QStringLiteral("INSERT INTO prueba (id, Nombre, valor) VALUES (1, 'a', 0), (2, 'b', 0)"));
        // The parameters are the value and then the id, so {2, 1} writes 2 into row 1.
        const QString poner = QStringLiteral("UPDATE prueba SET valor = ? WHERE id = ?");

        // The two promises make the deadlock certain: neither side asks for its second row until
        // both have written their first. Without them one transaction could finish before the
        // other began.
        std::promise<void> otraTiene2;
        std::promise<void> estaTiene1;
        std::optional<AppError> errorOtra;
        // Starts at -1 so that a level that was never read cannot pass for the expected 0.
        int nivelOtra = -1;
        std::thread otra([&] {
            db::Conexion o;
            o.open(base.settings());
            try {
                // Two nested guards on this side, so that if the server ends this transaction both
                // levels must disappear together, and neither guard may fail when it is destroyed.
                db::Transaccion exterior(o);
                db::Transaccion interior(o);
                o.execute(poner, {2, 2});
                otraTiene2.set_value();
                estaTiene1.get_future().wait();
                o.execute(poner, {2, 1});
                interior.commit();
                exterior.commit();
            } catch (const AppError& e) {
                // An exception that leaves a std::thread function terminates the program, so the
                // error is kept here and judged on the main thread after the join.
                errorOtra = e;
            }
            // Read after both guards are gone, whichever way the block ended.
            nivelOtra = o.transactionLevel();
        });
        std::optional<AppError> errorEsta = test::errorRaised([&] {
            db::Transaccion t(c);
            c.execute(poner, {1, 1});
            // This side already holds row 1 and waits until the other holds row 2, then lets it go
            // on. Each then asks for the row the other has.
            otraTiene2.get_future().wait();
            estaTiene1.set_value();
            c.execute(poner, {1, 2});
            t.commit();
        });
        // The thread writes errorOtra and nivelOtra without a lock, so they may be read only after
        // the join. It also has to come before the checks below, because a failed check returns
        // from the function and a thread still joinable would then end the program.
        otra.join();

        QVERIFY2(bool(errorEsta) != bool(errorOtra), "exactly one of the two transactions is ended");
        const AppError& error = errorEsta ? *errorEsta : *errorOtra;
        QCOMPARE(error.kind(), DbErrorKind::Conflict);
        QVERIFY2(error.description().contains(QStringLiteral("deshizo la operación")), qPrintable(error.description()));
        QCOMPARE(c.transactionLevel(), 0);
        QCOMPARE(nivelOtra, 0);
        // The one that went on holds both rows; the ended one's work is gone.
        const int ganador = errorEsta ? 2 : 1;
        // The winner writes its own number into both rows: 2 + 2 = 4 if the other thread went on,
        // 1 + 1 = 2 if this one did. Any other sum would mean work from both was mixed.
        QCOMPARE(c.scalar(QStringLiteral("SELECT SUM(valor) FROM prueba")).toInt(), 2 * ganador);
        {
            db::Transaccion t(c);
            c.execute(poner, {5, 1});
            t.commit();
        }
        QCOMPARE(c.scalar(QStringLiteral("SELECT valor FROM prueba WHERE id = 1")).toInt(), 5);
    }

    // A save that waited too long for a series says which server session holds it, so
    // that a lock left behind can be found; once it is let go the series is free again.
    void aBusySeriesNamesTheSessionThatHoldsIt()
    {
        if (!test::enginesUnderTest().contains(Engine::MariaDb))
            QSKIP("no MariaDB test server");
        test::TestDatabase base(Engine::MariaDb);
        db::Conexion& puesto = base.conexion();
        // The session number has to be read on the connection that takes the lock, since it
        // belongs to that connection and is compared with the one in the message.
        const qint64 sesion = puesto.scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
        puesto.BeginTrans();
        puesto.bloquearSerie(QStringLiteral("Movimientos_Stock"));

        db::ConnectionSettings ajustes = base.settings();
        // A wait of one second lets the refusal come quickly instead of holding up the test for
        // the usual time.
        ajustes.seriesWaitSeconds = 1;
        db::Conexion otro;
        otro.open(ajustes);
        otro.BeginTrans();
        const std::optional<AppError> error = test::errorRaised([&] { otro.bloquearSerie(QStringLiteral("Movimientos_Stock")); });
        QVERIFY(error);
        QCOMPARE(error->description(),
                 QStringLiteral("Otro puesto está guardando Movimientos_Stock desde hace demasiado tiempo; no se guardó nada. "
                                "Intente de nuevo en unos momentos. El bloqueo lo tiene la sesión %1 del servidor.")
                     .arg(sesion));
        // The refused lock did not give otro the series, and its transaction is ended here before
        // it begins another for the second attempt.
        otro.RollbackTrans();

        // The series is released by ending the transaction that locked it; no separate call
        // unlocks it. The same request that was refused above must now succeed.
        puesto.RollbackTrans();
        otro.BeginTrans();
        otro.bloquearSerie(QStringLiteral("Movimientos_Stock"));
        otro.RollbackTrans();
    }

    // A text that must stay one statement never runs a second one hidden behind it: the
    // server is sent it prepared and refuses it, as the local engine does.
    void aPreparedTextRunsOneStatement_data() { test::addEngineRows(); }
    void aPreparedTextRunsOneStatement()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        crearTablaPrueba(c);
        c.execute(QStringLiteral("INSERT INTO prueba (Nombre) VALUES ('a')"));
        // The refusal may come when the text is prepared or when rows are read, so both steps are
        // inside the lambda and the rows are read to the end.
        const std::optional<AppError> error = test::errorRaised([&] {
            db::Cursor filas = c.streamPrepared(QStringLiteral("SELECT 1 ;DELETE FROM prueba"));
            while (filas.next()) {
            }
        });
        QVERIFY(error);
        QCOMPARE(contar(c), 1);
        // A single statement sent the same way still gives its rows, and the refusal before it has
        // not spoilt the connection.
        db::Cursor una = c.streamPrepared(QStringLiteral("SELECT Nombre FROM prueba"));
        QVERIFY(una.next());
        QCOMPARE(una.value(0).toString(), QStringLiteral("a"));
    }

    void booleansAndDates_data() { test::addEngineRows(); }
    // Binds Qt values, reads them back raw and through the conversion helpers, and uses them in
    // SQL conditions. The second row is one day later, so a condition that is too wide would count
    // it.
    void booleansAndDates()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        crearTablaPrueba(c);
        const QDate dia(2026, 12, 16);
        const QDateTime momento(QDate(2026, 12, 16), QTime(18, 30, 5));
        const QString insert = QStringLiteral("INSERT INTO prueba (Nombre, activo, fecha, momento) VALUES (?, ?, ?, ?)");
        c.execute(insert, {QStringLiteral("si"), true, dia, momento});
        c.execute(insert, {QStringLiteral("no"), false, dia.addDays(1), momento.addDays(1)});

        QCOMPARE(c.scalar(QStringLiteral("SELECT activo FROM prueba WHERE Nombre = 'si'")).toInt(), -1);
        QCOMPARE(c.scalar(QStringLiteral("SELECT Nombre FROM prueba WHERE activo = -1")).toString(), QStringLiteral("si"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM prueba WHERE activo <> 0")).toInt(), 1);

        const db::Recordset rs = c.query(QStringLiteral("SELECT fecha, momento FROM prueba WHERE Nombre = 'si'"));
        QCOMPARE(db::comoFecha(rs.at(0, 0)), dia);
        // The raw value may be a text or a date depending on the engine; the helpers must give the
        // same Qt value from either.
        QCOMPARE(db::comoFechaHora(rs.at(0, 1)), momento);
        // Whatever the engine gave, a day and a moment as the server gives them.
        QCOMPARE(db::fechaComoEnServidor(rs.at(0, 0)), QVariant(dia));
        QCOMPARE(db::fechaComoEnServidor(rs.at(0, 1)), QVariant(momento));

        // A date literal of the engine's dialect, and a range that holds its last day whole.
        const db::Dialect& d = c.dialect();
        // The literal is joined into the SQL text instead of being bound, so d.fecha must return
        // it complete, in a form this engine can compare with the stored day.
        QCOMPARE(c.scalar(QStringLiteral("SELECT Nombre FROM prueba WHERE fecha = ") + d.fecha(dia)).toString(), QStringLiteral("si"));
        // The end of the range is the start of the next day and is left out. So 18:30:05 on the
        // 16th falls inside, and the same time on the 17th does not.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM prueba WHERE momento >= ? AND momento < ?"),
                          {dia.startOfDay(), dia.addDays(1).startOfDay()}).toInt(), 1);
        // The argument is a piece of SQL, here the quoted text '12', and d.numero wraps it in this
        // engine's conversion to a number.
        QCOMPARE(c.scalar(QStringLiteral("SELECT ") + d.numero(QStringLiteral("'12'"))).toDouble(), 12.0);
    }

    void errorsTellMissingTablesAndColumns_data() { test::addEngineRows(); }
    // Callers can tell a missing table from a missing column by the error's kind, on either
    // engine. A mere syntax error gets the general database error number.
    void errorsTellMissingTablesAndColumns()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        crearTablaPrueba(c);
        QCOMPARE(errorKind([&] { c.query(QStringLiteral("SELECT * FROM no_existe")); }), DbErrorKind::MissingTable);
        QCOMPARE(errorKind([&] { c.query(QStringLiteral("SELECT compra FROM prueba")); }), DbErrorKind::MissingColumn);
        QCOMPARE(errorNumber([&] { c.execute(QStringLiteral("SELEC mal")); }), AppError::kDatabaseError);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM prueba")).toInt(), 0);  // still usable afterwards
        QVERIFY(c.tableExists(QStringLiteral("PRUEBA")));
        QVERIFY(!c.tableExists(QStringLiteral("no_existe")));
    }

    void refusedConnections_data() { test::addEngineRows(); }
    // Each engine reaches the shared check at the end with settings that must fail: a file that is
    // not a database, or a server password that is wrong.
    void refusedConnections()
    {
        QFETCH(Engine, engine);
        db::Conexion c;
        QTemporaryDir dir;
        db::ConnectionSettings s;
        if (engine == Engine::Sqlite) {
            s.path = dir.filePath(QStringLiteral("falta.db"));
            // SQLite can create a file that is missing when asked to open it; here the missing
            // path has to be reported instead, with its own error number.
            QCOMPARE(errorNumber([&] { c.open(s); }), AppError::kFileNotFound);
            QFile notADatabase(dir.filePath(QStringLiteral("texto.db")));
            QVERIFY(notADatabase.open(QIODevice::WriteOnly));
            // SQLite normally looks at the file's contents only at the first read, so open() has
            // to read something to notice that these bytes are not a database.
            notADatabase.write(QByteArray(4096, 'x'));
            notADatabase.close();
            s.path = notADatabase.fileName();
        } else {
            s = test::serverSettings();
            s.password = QStringLiteral("no es la clave");
        }
        QCOMPARE(errorKind([&] { c.open(s); }), DbErrorKind::Connection);
        // A failed open leaves the connection closed, not half open.
        QCOMPARE(c.State(), 0);
    }

    // Checks what opening a local file sets up. Foreign keys are a per-connection setting in
    // SQLite, and VAL and NZ are not built into it, so each new connection needs them again.
    void sqliteConnectionSetup()
    {
        test::TestDatabase base(Engine::Sqlite);
        db::Conexion& c = base.conexion();
        QCOMPARE(c.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        QCOMPARE(c.scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);
        QCOMPARE(c.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
        // VAL stops at the comma, so 12,5 gives 12. A NULL stays NULL in the next check instead of
        // turning into 0.
        QCOMPARE(c.scalar(QStringLiteral("SELECT VAL('12,5 kg')")).toDouble(), 12.0);
        QVERIFY(c.scalar(QStringLiteral("SELECT VAL(NULL)")).isNull());
        QCOMPARE(c.scalar(QStringLiteral("SELECT NZ(NULL, 5)")).toInt(), 5);
        QCOMPARE(c.scalar(QStringLiteral("SELECT NZ(3, 5)")).toInt(), 3);
        QCOMPARE(c.scalar(QStringLiteral("SELECT NZ(NULL)")).toString(), QString());
    }

    // A time of day as either engine or any writer left it, each form read in one go.
    void comoHora_data()
    {
        // The columns must exist before the first row is added, and the test body fetches them by
        // these names.
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QTime>("hora");
        QTest::newRow("time") << QVariant(QTime(6, 5, 30)) << QTime(6, 5, 30);
        QTest::newRow("HH:mm as the tablets write it") << QVariant(QStringLiteral("06:05")) << QTime(6, 5);
        QTest::newRow("HH:mm:ss as a bound time") << QVariant(QStringLiteral("18:30:05")) << QTime(18, 30, 5);
        QTest::newRow("with milliseconds") << QVariant(QStringLiteral("18:30:05.250")) << QTime(18, 30, 5, 250);
        // When a date comes with the time, it is dropped and only the time of day is kept.
        QTest::newRow("date and time") << QVariant(QDateTime(QDate(2026, 3, 10), QTime(7, 45))) << QTime(7, 45);
        QTest::newRow("date and time text") << QVariant(QStringLiteral("2026-03-10 07:45:00")) << QTime(7, 45);
        QTest::newRow("null") << QVariant() << QTime();
        // A text that is no time gives a null QTime, the same as a null value, so callers cannot
        // tell the two apart by the result.
        QTest::newRow("not a time") << QVariant(QStringLiteral("temprano")) << QTime();
    }
    void comoHora()
    {
        QFETCH(QVariant, valor);
        QFETCH(QTime, hora);
        QCOMPARE(db::comoHora(valor), hora);
    }

    // Only a text in exactly the day form or the day and time form, naming a real date and time,
    // is converted. Anything else must come back with its type and value unchanged.
    void fechaComoEnServidor_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QVariant>("esperado");
        const QDate dia(2024, 1, 3);
        QTest::newRow("day text") << QVariant(QStringLiteral("2024-01-03")) << QVariant(dia);
        // The form of the text decides the type: midnight written out gives a date and time, while
        // the bare day above gives a date.
        QTest::newRow("midnight text") << QVariant(QStringLiteral("2024-01-03 00:00:00")) << QVariant(dia.startOfDay());
        QTest::newRow("moment text") << QVariant(QStringLiteral("2024-01-03 10:30:05"))
                                     << QVariant(QDateTime(dia, QTime(10, 30, 5)));
        QTest::newRow("a date stays") << QVariant(dia) << QVariant(dia);
        QTest::newRow("no such day") << QVariant(QStringLiteral("2024-02-30")) << QVariant(QStringLiteral("2024-02-30"));
        QTest::newRow("a code") << QVariant(QStringLiteral("2024-01-03A")) << QVariant(QStringLiteral("2024-01-03A"));
        // A lenient number parser would read +1 as 1 and accept the date, so every position that
        // needs a digit has to hold one. The blank in the next row tests the same rule.
        QTest::newRow("a sign for a digit") << QVariant(QStringLiteral("2024-+1-03")) << QVariant(QStringLiteral("2024-+1-03"));
        QTest::newRow("a blank for a digit") << QVariant(QStringLiteral("2024-01- 3")) << QVariant(QStringLiteral("2024-01- 3"));
        QTest::newRow("no such hour") << QVariant(QStringLiteral("2024-01-03 24:00:00"))
                                      << QVariant(QStringLiteral("2024-01-03 24:00:00"));
        QTest::newRow("a time of letters") << QVariant(QStringLiteral("2024-01-03 1a:00:00"))
                                           << QVariant(QStringLiteral("2024-01-03 1a:00:00"));
        QTest::newRow("a day and a time of the day") << QVariant(QStringLiteral("2024-01-03T10:30:05"))
                                                     << QVariant(QStringLiteral("2024-01-03T10:30:05"));
        QTest::newRow("day first") << QVariant(QStringLiteral("03/01/2024")) << QVariant(QStringLiteral("03/01/2024"));
        // A number is never taken for a date, even when its digits look like one.
        QTest::newRow("number") << QVariant(20240103) << QVariant(20240103);
        QTest::newRow("null") << QVariant() << QVariant();
    }
    void fechaComoEnServidor()
    {
        QFETCH(QVariant, valor);
        QFETCH(QVariant, esperado);
        const QVariant leido = db::fechaComoEnServidor(valor);
        // Types are compared first because QVariant equality can match numbers of different types,
        // which would hide a changed type.
        QCOMPARE(leido.typeId(), esperado.typeId());
        QCOMPARE(leido, esperado);
    }

    // The number is read from the start of the text up to the first character that cannot continue
    // it, and the rest is ignored. With nothing usable at the start the result is 0.
    void valorNumerico_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("plain") << "42" << 42.0;
        QTest::newRow("decimal point") << "3.25 kg" << 3.25;
        QTest::newRow("comma stops") << "3,25" << 3.0;
        // Blanks are skipped even between digits, so they do not end the number: 1, 2 and 3 join
        // into 123.
        QTest::newRow("blanks inside") << " 1 2 3" << 123.0;
        QTest::newRow("negative") << "-7.5" << -7.5;
        QTest::newRow("exponent") << "1.5e2x" << 150.0;
        // D marks an exponent just as e does: 2 times 10 to the third is 2000.
        QTest::newRow("old exponent") << "2D3" << 2000.0;
        // &H starts a hexadecimal number, so FF is 15 * 16 + 15 = 255. &O starts an octal one, so
        // 17 is 8 + 7 = 15.
        QTest::newRow("hex") << "&HFF" << 255.0;
        QTest::newRow("octal") << "&O17" << 15.0;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        // An exponent mark with no digits after it is dropped, and the number before it still
        // counts.
        QTest::newRow("lone exponent mark") << "5e" << 5.0;
    }
    void valorNumerico()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(db::valorNumerico(text), expected);
    }
};

// Supplies a main that needs no display. The moc file is included below because a class with
// Q_OBJECT defined in a .cpp file needs its generated code in the same file.
QTEST_GUILESS_MAIN(TestConexion)
#include "tst_conexion.moc"
