/*
 * Creates databases from the program's schema list and checks them against that same list, on each
 * engine the test run offers. Tests with a companion _data slot receive their Engine from it and
 * build a TestDatabase of their own, so no rows pass from one test to another. Some call crearBase
 * on the bare connection because creation is what they examine, while others take conEsquema and
 * start from tables already in place. The set of day columns handed to db outlives a connection,
 * so the test that fills it also has to empty it.
 */
#include <QScopeGuard>
#include <QTest>

#include "ProgramVersion.h"
#include "schema/CrearBase.h"
#include "schema/Ddl.h"
#include "schema/Esquema.h"
#include "schema/tablas/Columnas.h"
#include "platform/db/ConsultaUsuario.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;

class TestEsquema : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls the slot with the _data ending first and then runs the test once for each row,
    // so a failure is reported under the engine it happened on.
    void newDatabaseHasEveryTableInItsOrder_data() { test::addEngineRows(); }
    void newDatabaseHasEveryTableInItsOrder()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        schema::crearBase(c);
        for (const schema::Tabla& t : schema::tablas()) {
            // Compared as lists, not as sets: a column in another position fails just like a
            // missing one.
            QStringList expected;
            for (const schema::Columna& col : t.columnas)
                expected << col.nombre.toLower();
            QStringList actual;
            for (const QString& name : c.columns(t.nombre.toUpper()))  // names match without regard to case
                actual << name.toLower();
            QCOMPARE(actual, expected);
        }
        // Exactly the tables of the list: nothing missing, nothing left over.
        QStringList listed;
        for (const schema::Tabla& t : schema::tablas())
            listed << t.nombre.toLower();
        QStringList present;
        // SQLite reserves the sqlite_ prefix for itself. Its sqlite_sequence, which AUTOINCREMENT
        // brings in, would otherwise count as a table left over.
        for (const QString& name : c.database().tables())
            if (!name.startsWith(QLatin1String("sqlite_")))
                present << name.toLower();
        // The engine lists its tables in an order of its own, so both sides are sorted before
        // comparing.
        listed.sort();
        present.sort();
        QCOMPARE(present, listed);
    }

    void newDatabaseHasItsFirstRowsAndNoUser_data() { test::addEngineRows(); }
    void newDatabaseHasItsFirstRowsAndNoUser()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        schema::crearBase(c);
        QCOMPARE(c.scalar(QStringLiteral("SELECT version FROM version")).toString(), QString::fromLatin1(kVersionText));
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM usuario")).toInt(), 0);
        QCOMPARE(c.scalar(QStringLiteral("SELECT nombre_tipo FROM tipo_de_usuario WHERE id_tipo_usuario = 1")).toString(),
                 QStringLiteral("Administrador"));
        const db::Recordset empresa = c.query(QStringLiteral("SELECT * FROM mi_empresa"));
        QCOMPARE(empresa.RecordCount(), 1);
        for (int i = 0; i < empresa.fieldCount(); ++i) {
            // Field i of SELECT * is paired with column i of the list, which holds only while the
            // table's columns keep the list's order.
            const schema::Columna& col = schema::tabla(QStringLiteral("mi_empresa")).columnas[size_t(i)];
            const bool numberOrFlag = col.tipo == schema::Tipo::SiNo || col.tipo == schema::Tipo::Doble ||
                                      col.tipo == schema::Tipo::Entero;
            if (numberOrFlag)  // read as numbers and flags, which refuse a null
                QVERIFY2(!empresa.at(0, i).isNull(), qPrintable(col.nombre));
        }
        QCOMPARE(empresa.value(QStringLiteral("conexion")).toString(), QStringLiteral("WEB"));
        QCOMPARE(c.query(QStringLiteral("SELECT * FROM configuraciones")).RecordCount(), 1);
        // Water is feed 1, so that the first feed a user adds is not taken for it.
        QCOMPARE(c.scalar(QStringLiteral("SELECT descripcion FROM alimentos WHERE id = 1 AND alimento <> 0")).toString(),
                 QStringLiteral("Agua"));
        // The insert gives no id, so the engine assigns it: with Agua on 1, Maiz must get 2.
        c.execute(QStringLiteral("INSERT INTO alimentos (descripcion) VALUES ('Maiz')"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT id FROM alimentos WHERE descripcion = 'Maiz'")).toInt(), 2);
    }

    void ddlOfEachEngine()
    {
        const schema::Tabla& t = schema::tabla(QStringLiteral("SUCESOS"));
        const QStringList sqlite = schema::ddlTabla(t, Engine::Sqlite);
        // SQLite accepts AUTOINCREMENT only on a column declared INTEGER PRIMARY KEY in place. A
        // separate PRIMARY KEY clause would then be a second key and the statement would be
        // refused.
        QVERIFY(sqlite.first().contains(QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT")));
        QVERIFY(!sqlite.first().contains(QStringLiteral("PRIMARY KEY (")));
        const QStringList maria = schema::ddlTabla(t, Engine::MariaDb);
        // MariaDB takes the key as a clause of its own, and it needs one, since an AUTO_INCREMENT
        // column has to be a key.
        QVERIFY(maria.first().contains(QStringLiteral("id INT NOT NULL AUTO_INCREMENT")));
        QVERIFY(maria.first().contains(QStringLiteral("PRIMARY KEY (id)")));
        QVERIFY(maria.first().endsWith(QStringLiteral("ENGINE=InnoDB DEFAULT CHARSET=utf8mb4")));
        QCOMPARE(sqlite.size(), 2);  // the table and its index on the date
    }

    // The local file keeps days as texts: once the program has said which columns hold
    // days, a user's query sorts and compares them through their indexes, while names still
    // sort and group without regard to case.
    void aUsersQueryTakesTheDaysAsDays()
    {
        test::TestDatabase base(db::Engine::Sqlite);
        db::Conexion& c = base.conEsquema();
        c.execute(QStringLiteral("INSERT INTO lectura_viajes (id, des_receta, fecha) VALUES "
                                 "(1, 'maiz', '2024-05-01'), (2, 'Maiz', '2024-05-02'), (3, 'Alfalfa', '2024-05-03')"));
        const QSet<QString> dias = schema::columnasDeDias();
        QVERIFY(dias.contains(QStringLiteral("fecha")));
        QVERIFY(!dias.contains(QStringLiteral("des_receta")));
        db::columnasDeDias(dias);
        // The guard clears the set on every return, including the early one of a failed QVERIFY,
        // so later tests do not inherit it.
        const auto olvidar = qScopeGuard([] { db::columnasDeDias({}); });
        // EXPLAIN QUERY PLAN returns one row per step with its description in the last column; the
        // steps are joined into one searchable text.
        const auto plan = [&c](const QString& sql) {
            const db::Recordset pasos = c.query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
            QStringList texto;
            for (int i = 0; i < pasos.RecordCount(); ++i)
                texto << pasos.at(i, pasos.fieldCount() - 1).toString();
            return texto.join(u' ');
        };
        db::ConsultaUsuario consulta(c);
        const QString porDia = consulta.textoDelMotor(
            QStringLiteral("SELECT id FROM lectura_viajes WHERE fecha >= #05/01/2024# ORDER BY fecha"));
        // SQLite reports a TEMP B-TREE when it has to sort the rows itself. Its absence shows that
        // they already come out of the index in date order.
        QVERIFY2(!plan(porDia).contains(QLatin1String("TEMP B-TREE")), qPrintable(porDia + QStringLiteral(" → ") + plan(porDia)));
        const db::ResultadoConsulta grupos = db::ConsultaUsuario(c).leer(
            QStringLiteral("SELECT COUNT(*) FROM lectura_viajes GROUP BY des_receta ORDER BY des_receta DESC"));
        // 'maiz' and 'Maiz' form one group of 2 and 'Alfalfa' another of 1. Descending order puts
        // the pair first, so the first row's count is 2.
        QCOMPARE(grupos.filas.size(), 2);
        QCOMPARE(grupos.filas.front().last().toInt(), 2);
    }

    void appendingAColumn_data() { test::addEngineRows(); }
    void appendingAColumn()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        // This column exists only in the test's database; the schema list is not changed by it.
        const schema::Columna nueva = schema::col::fecha("ultimo_control").enPaso(1);
        c.execute(schema::ddlAgregarColumna(schema::tabla(QStringLiteral("mi_empresa")), nueva, engine));
        QCOMPARE(c.columns(QStringLiteral("mi_empresa")).last().toLower(), QStringLiteral("ultimo_control"));
    }
};

QTEST_GUILESS_MAIN(TestEsquema)
#include "tst_esquema.moc"
