/*
 * Exercises logging in, creating the first administrator, password hashing and checking the schema
 * version, against real databases. The tests that take an engine row build their own TestDatabase,
 * have abrirNueva put the schema in it, insert users with plain SQL and then look at what the core
 * functions return and at what they left in the usuario table. No test relies on rows from
 * another, but inside a test the order counts: a login can rewrite the stored password, and later
 * checks read that result. Version comparison, hashing and the missing local file need no engine
 * row.
 */
#include <QTest>

#include "ProgramVersion.h"
#include "core/Acceso.h"
#include "core/Claves.h"
#include "platform/base/AppError.h"
#include "schema/CrearBase.h"
#include "schema/VersionBase.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;

namespace {

// The connection belongs to the TestDatabase passed in, so the reference returned is good only
// while that object lives; callers declare base first for that reason.
db::Conexion& abrirNueva(test::TestDatabase& base)
{
    db::Conexion& c = base.conexion();
    // A base without tables is closed and opened again through abrirBase, whose last argument
    // allows creation. One that already has tables is used as it is.
    if (c.database().tables().isEmpty()) {
        c.close();
        schema::abrirBase(c, base.settings(), true);
    }
    return c;
}

}  // namespace

class TestAcceso : public QObject {
    Q_OBJECT
private slots:
    void firstAdministratorOfANewDatabase_data() { test::addEngineRows(); }
    void firstAdministratorOfANewDatabase()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = abrirNueva(base);
        QVERIFY(core::usuariosParaIngreso(c).isEmpty());  // no built-in user

        // The nick goes in with a space on either side and is expected back as "admin", so it is
        // trimmed before being stored.
        core::crearPrimerAdministrador(c, QStringLiteral(" admin "), QStringLiteral("secreta"), QStringLiteral("Pérez"),
                                       QStringLiteral("Ana"));
        const QVector<core::UsuarioLista> users = core::usuariosParaIngreso(c);
        QCOMPARE(users.size(), 1);
        QCOMPARE(users[0].nick, QStringLiteral("admin"));
        // The only user there is must come marked as the default one in the login list.
        QVERIFY(users[0].porDefecto);

        // There is no WHERE because the table holds exactly one user at this point.
        const QString stored = c.scalar(QStringLiteral("SELECT clave FROM usuario")).toString();
        QVERIFY(core::esHashClave(stored));
        QVERIFY(!stored.contains(QStringLiteral("secreta")));

        const auto user = core::autenticar(c, QStringLiteral("admin"), QStringLiteral("secreta"));
        QVERIFY(user.has_value());
        QCOMPARE(user->tipo, 1);
        QCOMPARE(user->nombre, QStringLiteral("Pérez, Ana"));
        // The password is compared with its case, and an unknown nick gives the same empty result
        // as a wrong password instead of an exception.
        QVERIFY(!core::autenticar(c, QStringLiteral("admin"), QStringLiteral("Secreta")));
        QVERIFY(!core::autenticar(c, QStringLiteral("otro"), QStringLiteral("secreta")));

        try {
            core::crearPrimerAdministrador(c, QStringLiteral("intruso"), QStringLiteral("x"), {}, {});
            // QFAIL leaves the test function at once, so the catch block is reached only through
            // the refusal itself.
            QFAIL("a second first administrator must be refused");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), 5);
        }
        // The refused call must not leave a half-made user behind.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM usuario")).toInt(), 1);
    }

    void anonymousOperatorCannotLogIn_data() { test::addEngineRows(); }
    void anonymousOperatorCannotLogIn()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = abrirNueva(base);
        // The same row starts the next test. Its clave is an empty string, the form in which a
        // user without a password is stored.
        c.execute(QStringLiteral("INSERT INTO usuario (id, id_tipo_usuario, apellido, nombre, clave, nick, operario) "
                                 "VALUES (0, 2, 'ANONIMO', 'ANONIMO', '', 'Anonimo', -1)"));
        QVERIFY(core::usuariosParaIngreso(c).isEmpty());
        QVERIFY(core::soloOperarioAnonimo(c));
        // An empty password would match the stored one, as it does for "sinclave" in the next
        // test. The refusal therefore has to come from the user being the anonymous one.
        QVERIFY(!core::autenticar(c, QStringLiteral("Anonimo"), QString()));
        QVERIFY(!core::autenticar(c, QStringLiteral("Anonimo"), QStringLiteral("x")));
    }

    void userWithoutPasswordLogsInWithAnEmptyOne_data() { test::addEngineRows(); }
    void userWithoutPasswordLogsInWithAnEmptyOne()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = abrirNueva(base);
        c.execute(QStringLiteral("INSERT INTO usuario (id, id_tipo_usuario, apellido, nombre, clave, nick, operario) "
                                 "VALUES (0, 2, 'ANONIMO', 'ANONIMO', '', 'Anonimo', -1)"));
        // No id is given, so the database assigns one; the row differs from the anonymous operator
        // in id and names, and that is enough for it to appear in the login list and log in.
        c.execute(QStringLiteral("INSERT INTO usuario (id_tipo_usuario, apellido, nombre, clave, nick, operario) "
                                 "VALUES (2, 'Sin', 'Clave', '', 'sinclave', -1)"));
        const QVector<core::UsuarioLista> users = core::usuariosParaIngreso(c);
        QCOMPARE(users.size(), 1);
        QCOMPARE(users[0].nick, QStringLiteral("sinclave"));
        QVERIFY(!core::autenticar(c, QStringLiteral("sinclave"), QStringLiteral("x")));
        const auto user = core::autenticar(c, QStringLiteral("sinclave"), QString());
        QVERIFY(user.has_value());
        QCOMPARE(user->nombre, QStringLiteral("Sin, Clave"));
        // An empty password is not turned into a hash at login, unlike one kept in clear. A null
        // and an empty QString compare equal, so NULL in the column would pass as well.
        QCOMPARE(c.scalar(QStringLiteral("SELECT clave FROM usuario WHERE nick = 'sinclave'")).toString(), QString());
        QVERIFY(!core::autenticar(c, QStringLiteral("Anonimo"), QString()));

        // Anyone at the machine may not make an administrator beside such a user.
        QVERIFY(!core::soloOperarioAnonimo(c));
        try {
            core::crearPrimerAdministrador(c, QStringLiteral("intruso"), QStringLiteral("x"), {}, {});
            QFAIL("a first administrator beside an existing user must be refused");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), 5);
        }
        // With "sinclave" gone only the anonymous operator is left, and the first administrator
        // can be created again: the rule looks at the users present now, not at whether there ever
        // was one.
        c.execute(QStringLiteral("DELETE FROM usuario WHERE nick = 'sinclave'"));
        core::crearPrimerAdministrador(c, QStringLiteral("admin"), QStringLiteral("x"), {}, {});
        QVERIFY(core::autenticar(c, QStringLiteral("admin"), QStringLiteral("x")));
    }

    void passwordKeptInClearIsHashedAtFirstLogin_data() { test::addEngineRows(); }
    void passwordKeptInClearIsHashedAtFirstLogin()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = abrirNueva(base);
        // The clear password goes straight into clave, and operario is not set, which is what
        // separates this user from the operator of the next test.
        c.execute(QStringLiteral("INSERT INTO usuario (id_tipo_usuario, apellido, nombre, clave, nick) VALUES (1, 'A', 'B', ?, ?)"),
                  {QStringLiteral("vieja"), QStringLiteral("jefe")});
        // The wrong-case attempt comes first, while the stored value is still clear text, to show
        // that this comparison is exact too. The next login succeeds and replaces the value; the
        // one after it is checked against the hash.
        QVERIFY(!core::autenticar(c, QStringLiteral("jefe"), QStringLiteral("VIEJA")));
        QVERIFY(core::autenticar(c, QStringLiteral("jefe"), QStringLiteral("vieja")));
        QVERIFY(core::esHashClave(c.scalar(QStringLiteral("SELECT clave FROM usuario WHERE nick = 'jefe'")).toString()));
        QVERIFY(core::autenticar(c, QStringLiteral("jefe"), QStringLiteral("vieja")));
        // This user is not an operator, so no clear copy is kept for the tablets.
        QVERIFY(c.scalar(QStringLiteral("SELECT clave_tableta FROM usuario WHERE nick = 'jefe'")).isNull());
    }

    // An operator's password in clear is what the tablets compare: hashed for the login,
    // it stays for them.
    void anOperatorsPasswordInClearStaysForTheTablets_data() { test::addEngineRows(); }
    void anOperatorsPasswordInClearStaysForTheTablets()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = abrirNueva(base);
        // Same type and password as in the previous test; operario = -1 is what makes the login
        // move the clear text to clave_tableta before clave becomes a hash.
        c.execute(QStringLiteral("INSERT INTO usuario (id_tipo_usuario, apellido, nombre, clave, nick, operario) "
                                 "VALUES (1, 'A', 'B', ?, ?, ?)"),
                  {QStringLiteral("vieja"), QStringLiteral("juan"), -1});
        QVERIFY(core::autenticar(c, QStringLiteral("juan"), QStringLiteral("vieja")));
        QVERIFY(core::esHashClave(c.scalar(QStringLiteral("SELECT clave FROM usuario WHERE nick = 'juan'")).toString()));
        QCOMPARE(c.scalar(QStringLiteral("SELECT clave_tableta FROM usuario WHERE nick = 'juan'")).toString(),
                 QStringLiteral("vieja"));
    }

    void versionOfTheDatabase_data() { test::addEngineRows(); }
    void versionOfTheDatabase()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = abrirNueva(base);
        // A base just created carries the program's own version. The stamp is then pushed above it
        // and below it on the same table.
        QCOMPARE(schema::verificarVersion(c), schema::EstadoVersion::Igual);
        c.execute(QStringLiteral("UPDATE Version SET version = '99.0.0'"));
        QString stored;
        QCOMPARE(schema::verificarVersion(c, &stored), schema::EstadoVersion::Posterior);
        QCOMPARE(stored, QStringLiteral("99.0.0"));
        c.execute(QStringLiteral("UPDATE Version SET version = '0.9.12'"));
        QCOMPARE(schema::verificarVersion(c), schema::EstadoVersion::Anterior);
        c.execute(QStringLiteral("DROP TABLE Version"));
        QCOMPARE(schema::verificarVersion(c), schema::EstadoVersion::Anterior);  // the upgrade will make it
        // The older program's table and stamp: its numbers are its own, whatever they are.
        c.execute(QStringLiteral("CREATE TABLE Version (version VARCHAR(20))"));
        // The same text gave Posterior a few lines above. Here it gives Anterior, because the
        // table has the older shape with a single column, so the number alone does not decide. The
        // stored text is still handed back.
        c.execute(QStringLiteral("INSERT INTO Version (version) VALUES ('99.0.0')"));
        QCOMPARE(schema::verificarVersion(c, &stored), schema::EstadoVersion::Anterior);
        QCOMPARE(stored, QStringLiteral("99.0.0"));
    }

    // The expected value is the exact result, -1, 0 or 1, not just its sign.
    void comparingVersions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("equal") << "1.2.3" << "1.2.3" << 0;
        // As text "1.10.0" sorts before "1.9.3"; as numbers 10 is above 9, so the result is 1.
        QTest::newRow("numeric, not text") << "1.10.0" << "1.9.3" << 1;
        QTest::newRow("revision") << "1.2.3" << "1.2.4" << -1;
        QTest::newRow("missing part is zero") << "1.2" << "1.2.0" << 0;
    }
    void comparingVersions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(schema::compararVersiones(a, b), order);
    }

    // Two hashes of one password differ, so a password can be checked only through verificarClave,
    // never by hashing it again and comparing strings.
    void hashesAreSalted()
    {
        const QString one = core::hashClave(QStringLiteral("clave"));
        const QString two = core::hashClave(QStringLiteral("clave"));
        QVERIFY(one != two);
        QVERIFY(core::verificarClave(QStringLiteral("clave"), one));
        QVERIFY(core::verificarClave(QStringLiteral("clave"), two));
        // The trailing space makes it another password: unlike the nick, passwords are not
        // trimmed.
        QVERIFY(!core::verificarClave(QStringLiteral("clave "), one));
    }

    void missingLocalFileIsNotCreatedUnasked()
    {
        QTemporaryDir dir;
        db::ConnectionSettings s;
        s.path = dir.filePath(QStringLiteral("no.db"));
        db::Conexion c;
        try {
            // With false as the last argument a missing file is an error. The check after the
            // catch makes sure that the attempt did not leave an empty file at that path.
            schema::abrirBase(c, s, false);
            QFAIL("expected error 53");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), AppError::kFileNotFound);
        }
        QVERIFY(!QFile::exists(s.path));
    }

    void testingAConnection_data() { test::addEngineRows(); }
    void testingAConnection()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        // Called only to get the schema in place; the test works from the settings, not from the
        // connection.
        abrirNueva(base);
        QCOMPARE(core::probarConexion(base.settings()), QString());
        db::ConnectionSettings wrong = base.settings();
        // Both the path and the password are spoiled, so the settings are wrong for an engine that
        // opens a file and for one that logs in to a server.
        wrong.path += QStringLiteral(".falta");
        wrong.password = QStringLiteral("mala");
        // Failure comes back as a non-empty text, success as an empty one; probarConexion is not
        // expected to throw. Testing a path must not create the file either.
        QVERIFY(!core::probarConexion(wrong).isEmpty());
        QVERIFY(!QFile::exists(wrong.path));
    }
};

// Runs without a GUI application. The .moc include after it is needed because the Q_OBJECT class
// is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestAcceso)
#include "tst_acceso.moc"
