#include <QTest>

#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"
#include "support/Errores.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;
using forrax::test::errorNumber;

namespace {

constexpr int kFilas = 1000;

// numeros(n, texto) with n from 1 to kFilas.
void llenar(db::Conexion& c)
{
    c.execute(QStringLiteral("CREATE TABLE numeros (n INTEGER NOT NULL, texto VARCHAR(40))"));
    db::Transaccion t(c);
    for (int n = 1; n <= kFilas; ++n)
        c.execute(QStringLiteral("INSERT INTO numeros (n, texto) VALUES (?, ?)"), {n, QStringLiteral("fila ñ %1").arg(n)});
    t.commit();
}

// A query whose fifth row fails on the engine while the first four are fine.
QString fallaEnLaQuintaFila(Engine engine)
{
    // In the order the rows were stored: a sort would compute every row before the first.
    if (engine == Engine::Sqlite)
        return QStringLiteral("SELECT n, json(CASE WHEN n < 5 THEN '1' ELSE '{' END) FROM numeros");
    // A scalar subquery that finds two rows from the fifth row on.
    return QStringLiteral("SELECT n, (SELECT m.n FROM numeros m WHERE m.n = numeros.n OR (numeros.n = 5 AND m.n > 5)) "
                          "FROM numeros ORDER BY n");
}

}  // namespace

class TestCursor : public QObject {
    Q_OBJECT
private slots:
    void readsEveryRowForward_data() { test::addEngineRows(); }
    void readsEveryRowForward()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        llenar(c);
        db::Cursor cursor = c.stream(QStringLiteral("SELECT n, texto AS Nombre FROM numeros WHERE n > ? ORDER BY n"), {10});
        QCOMPARE(cursor.fieldCount(), 2);
        QCOMPARE(cursor.fieldName(1), QStringLiteral("Nombre"));
        QCOMPARE(errorNumber([&] { cursor.value(0); }), 3021);  // before the first row
        int filas = 0;
        while (cursor.next()) {
            ++filas;
            QCOMPARE(cursor.value(0).toInt(), 10 + filas);
            QCOMPARE(cursor.value(QStringLiteral("NOMBRE")).toString(), QStringLiteral("fila ñ %1").arg(10 + filas));
        }
        QCOMPARE(filas, kFilas - 10);
        QVERIFY(!cursor.next());
        QCOMPARE(errorNumber([&] { cursor.value(0); }), 3021);
        QCOMPARE(errorNumber([&] { cursor.fieldIndex(QStringLiteral("no_existe")); }), AppError::kItemNotFound);
        QVERIFY(!c.stream(QStringLiteral("SELECT n FROM numeros WHERE n < 0")).next());
    }

    void errorWhileReading_data() { test::addEngineRows(); }
    void errorWhileReading()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        llenar(c);
        int leidas = 0;
        // The server sends every row at once, so its refusal comes before the first; the file's after the fourth.
        const int numero = errorNumber([&] {
            db::Cursor cursor = c.stream(fallaEnLaQuintaFila(engine));
            while (cursor.next())
                QCOMPARE(cursor.value(0).toInt(), ++leidas);
        });
        QCOMPARE(numero, AppError::kDatabaseError);
        QCOMPARE(leidas, engine == Engine::Sqlite ? 4 : 0);

        // The connection goes on: a write in a transaction and another read.
        db::Transaccion t(c);
        c.execute(QStringLiteral("DELETE FROM numeros WHERE n > ?"), {5});
        t.commit();
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM numeros")).toInt(), 5);
    }

    void cursorLeftBeforeTheEnd_data() { test::addEngineRows(); }
    void cursorLeftBeforeTheEnd()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        llenar(c);
        const QString sql = QStringLiteral("SELECT n FROM numeros WHERE n <= ? ORDER BY n");
        {
            db::Cursor primero = c.stream(sql, {kFilas});
            QVERIFY(primero.next());
            // Meanwhile the same text reads again, and the connection writes and commits.
            db::Cursor segundo = c.stream(sql, {3});
            for (int n = 1; n <= 3; ++n) {
                QVERIFY(segundo.next());
                QCOMPARE(segundo.value(0).toInt(), n);
            }
            QVERIFY(!segundo.next());
            db::Transaccion t(c);
            c.execute(QStringLiteral("UPDATE numeros SET texto = ? WHERE n = ?"), {QStringLiteral("cambiada"), 1});
            t.commit();
            QVERIFY(primero.next());
            QCOMPARE(primero.value(0).toInt(), 2);
        }
        // Left after two rows: nothing of it stays in the way.
        c.execute(QStringLiteral("DELETE FROM numeros WHERE n > ?"), {2});
        db::Cursor otra = c.stream(sql, {kFilas});
        int filas = 0;
        while (otra.next())
            ++filas;
        QCOMPARE(filas, 2);
        QCOMPARE(c.scalar(QStringLiteral("SELECT texto FROM numeros WHERE n = 1")).toString(), QStringLiteral("cambiada"));
    }

    void closingTheConnectionEndsItsCursors_data() { test::addEngineRows(); }
    void closingTheConnectionEndsItsCursors()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        llenar(c);
        db::Cursor cursor = c.stream(QStringLiteral("SELECT n FROM numeros ORDER BY n"));
        QVERIFY(cursor.next());
        c.close();
        QCOMPARE(errorNumber([&] { cursor.value(0); }), AppError::kObjectClosed);
        QCOMPARE(errorNumber([&] { cursor.next(); }), AppError::kObjectClosed);
        QCOMPARE(errorNumber([&] { c.stream(QStringLiteral("SELECT 1")); }), AppError::kObjectClosed);
        c.open(base.settings());
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM numeros")).toInt(), kFilas);
    }
};

QTEST_GUILESS_MAIN(TestCursor)
#include "tst_cursor.moc"
