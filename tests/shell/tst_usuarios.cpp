/*
 * Checks saving, finding, listing and deleting users, and the rules for their passwords, against a
 * real database. Most tests write users through guardarUsuario, read them back with buscarUsuario
 * or a plain count, and compare. main runs the whole class once per database engine, and init
 * gives each test, and each data row, a new database with its schema, so no test sees another's
 * users. The proper-case test works on text alone.
 */
#include <QTest>

#include "core/Claves.h"
#include "shell/DatosUsuario.h"
#include "shell/Usuarios.h"
#include "support/Errores.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;

namespace {

// Builds an unsaved user of type 1 whose nick is the first name in lower case, so "Juan" gets
// "juan". Fields not set here, the id and password among them, keep the defaults of Usuario; the
// password goes to guardarUsuario as a separate argument.
shell::Usuario usuario(double dni, const char* nombre, const char* apellido, bool operario = false)
{
    shell::Usuario u;
    u.id_tipo_usuario = 1;
    u.dni = dni;
    u.nombre = QString::fromUtf8(nombre);
    u.apellido = QString::fromUtf8(apellido);
    u.nick = QString::fromUtf8(nombre).toLower();
    u.operario = operario;
    return u;
}

int contar(db::Conexion& c, const QString& sql)
{
    return c.scalar(sql).toInt();
}

}  // namespace

// Holds one engine for its whole life and one database per test. The slots can run in any order
// because each one seeds what it needs.
class TestUsuarios : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and before each data row. The schema has to be
    // in place before a test asks for conexion().
    void init()
    {
        base_ = std::make_unique<test::TestDatabase>(engine_);
        base_->conEsquema();
    }
    // Runs even when a check has failed and left the test early, so the database is released
    // before the next one is made.
    void cleanup() { base_.reset(); }

    void aNewOperatorJoinsEveryPlannedTrip()
    {
        db::Conexion& c = base_->conexion();
        c.execute(QStringLiteral("INSERT INTO viajes (id, descripcion) VALUES (1, 'a'), (2, 'b'), (3, 'c')"));
        // The three trips must exist before this save, since it is the creation of the operator
        // that assigns them: 3 trips give 3 rows for his id.
        const int operario = shell::guardarUsuario(c, usuario(100, "Juan", "Perez", true), QStringLiteral("x"));
        QCOMPARE(contar(c, QStringLiteral("SELECT COUNT(*) FROM viajes_operarios WHERE id_ope = %1").arg(operario)), 3);
        // Ana is no operator, so the total over all users must stay at 3 as well.
        shell::guardarUsuario(c, usuario(101, "Ana", "Diaz"), QStringLiteral("y"));
        QCOMPARE(contar(c, QStringLiteral("SELECT COUNT(*) FROM viajes_operarios")), 3);

        shell::Usuario ana = *shell::buscarUsuario(c, 101);
        ana.operario = true;  // made an operator later: no trips
        // Handing back the stored password means "unchanged", so this save alters the operator
        // mark alone.
        shell::guardarUsuario(c, ana, ana.clave);
        QCOMPARE(contar(c, QStringLiteral("SELECT COUNT(*) FROM viajes_operarios")), 3);
    }

    void deletingAnOperatorTakesOnlyHisAssignments()
    {
        db::Conexion& c = base_->conexion();
        c.execute(QStringLiteral("INSERT INTO viajes (id, descripcion) VALUES (1, 'a'), (2, 'b')"));
        // The ids are kept because viajes_operarios refers to the user's id, not the DNI, and
        // after the deletion Juan can no longer be looked up.
        const int juan = shell::guardarUsuario(c, usuario(100, "Juan", "Perez", true), QStringLiteral("x"));
        const int pedro = shell::guardarUsuario(c, usuario(200, "Pedro", "Gil", true), QStringLiteral("x"));
        shell::eliminarUsuario(c, 100, true);
        QVERIFY(!shell::buscarUsuario(c, 100));
        QCOMPARE(contar(c, QStringLiteral("SELECT COUNT(*) FROM viajes_operarios WHERE id_ope = %1").arg(juan)), 0);
        QCOMPARE(contar(c, QStringLiteral("SELECT COUNT(*) FROM viajes_operarios WHERE id_ope = %1").arg(pedro)), 2);
        // The flag passed by the caller decides, not the stored row: Pedro was saved as an
        // operator, yet with false his 2 assignments remain.
        shell::eliminarUsuario(c, 200, false);  // not marked as operator: his rows stay
        QCOMPARE(contar(c, QStringLiteral("SELECT COUNT(*) FROM viajes_operarios WHERE id_ope = %1").arg(pedro)), 2);
    }

    void passwordsAreKeptAsHashes()
    {
        db::Conexion& c = base_->conexion();
        shell::guardarUsuario(c, usuario(100, "Juan", "Perez"), QStringLiteral("campo1"));
        shell::Usuario juan = *shell::buscarUsuario(c, 100);
        QVERIFY(core::esHashClave(juan.clave));
        QVERIFY(core::verificarClave(QStringLiteral("campo1"), juan.clave));
        juan.direccion = QStringLiteral("Ruta 5");
        // A password equal to the stored hash must be left as it is. Hashing it again would give a
        // hash of the hash, and "campo1" would no longer open the account.
        shell::guardarUsuario(c, juan, juan.clave);  // the boxes still show what is stored
        QCOMPARE(shell::buscarUsuario(c, 100)->clave, juan.clave);
        shell::guardarUsuario(c, juan, QStringLiteral("nueva"));
        QVERIFY(core::verificarClave(QStringLiteral("nueva"), shell::buscarUsuario(c, 100)->clave));
    }

    // The tablets compare an operator's password with what he types there: it is kept
    // apart, as typed, while it stays his; no one else's is kept in clear.
    void anOperatorsPasswordIsKeptForTheTablets()
    {
        db::Conexion& c = base_->conexion();
        // Returns the raw value rather than text, so that a null column can be told from an empty
        // password.
        const auto paraTableta = [&c](double dni) {
            return c.scalar(QStringLiteral("SELECT clave_tableta FROM usuario WHERE dni = ?"), {dni});
        };
        shell::guardarUsuario(c, usuario(100, "Juan", "Perez", true), QStringLiteral("campo1"));
        shell::guardarUsuario(c, usuario(101, "Ana", "Diaz"), QStringLiteral("oficina"));
        QCOMPARE(paraTableta(100).toString(), QStringLiteral("campo1"));
        QVERIFY(paraTableta(101).isNull());
        shell::Usuario juan = *shell::buscarUsuario(c, 100);
        QVERIFY(core::verificarClave(QStringLiteral("campo1"), juan.clave));
        juan.direccion = QStringLiteral("Ruta 5");
        // The hash comes in as the password here too, and must not overwrite the clear "campo1"
        // the tablets need.
        shell::guardarUsuario(c, juan, juan.clave);  // unchanged
        QCOMPARE(paraTableta(100).toString(), QStringLiteral("campo1"));
        shell::guardarUsuario(c, juan, QStringLiteral("tambo"));
        QCOMPARE(paraTableta(100).toString(), QStringLiteral("tambo"));
        // Read again because the password has just changed: the old copy still holds the hash of
        // "campo1", which no longer matches the stored one and so would not count as unchanged.
        juan = *shell::buscarUsuario(c, 100);
        juan.operario = false;
        shell::guardarUsuario(c, juan, juan.clave);
        // Losing the operator mark clears the tablet copy, even though the password itself did not
        // change.
        QVERIFY(paraTableta(100).isNull());
    }

    // Saving a second default user takes the mark from the first instead of failing: after users 1
    // and 2, only 2 has it.
    void onlyOneDefaultUser()
    {
        db::Conexion& c = base_->conexion();
        shell::Usuario a = usuario(1, "A", "A");
        a.defa = true;
        shell::guardarUsuario(c, a, QStringLiteral("x"));
        shell::Usuario b = usuario(2, "B", "B");
        b.defa = true;
        shell::guardarUsuario(c, b, QStringLiteral("x"));
        QCOMPARE(contar(c, QStringLiteral("SELECT COUNT(*) FROM usuario WHERE defa <> 0")), 1);
        QVERIFY(shell::buscarUsuario(c, 2)->defa);
    }

    void theListAndTheAnonymousOperator()
    {
        db::Conexion& c = base_->conexion();
        shell::guardarUsuario(c, usuario(99, "Ana", "Perez"), QStringLiteral("x"));
        // Done before the anonymous operator is created, so only Ana gets type 77. A type with no
        // row of its own must leave her in the list with a blank type, not drop her.
        c.execute(QStringLiteral("UPDATE usuario SET id_tipo_usuario = 77"));
        shell::crearOperarioAnonimo(c);
        QCOMPARE(contar(c, QStringLiteral("SELECT COUNT(*) FROM usuario WHERE id = 0 AND nick = 'Anonimo'")), 1);
        QVERIFY(test::errorNumber([&] { shell::crearOperarioAnonimo(c); }) != 0);  // only one
        const QVector<shell::LineaUsuario> lista = shell::Listar_Usuarios(c);
        QCOMPARE(lista.size(), 2);
        // The order of the list is not assumed: with two rows, the one whose id is not 0 is Ana.
        // Her DNI 99 is shown padded to three digits, "099".
        const shell::LineaUsuario& ana = lista[lista[0].id == 0 ? 1 : 0];
        QCOMPARE(ana.dni, QStringLiteral("099"));
        QCOMPARE(ana.nombre, QStringLiteral("Ana, Perez"));
        QCOMPARE(ana.tipo, QString());  // no such type
    }

    // One's own data: his own DNI is his, another's is refused, and nothing is
    // written without his password.
    void savingOnesOwnData_data()
    {
        // Qt Test checks that each value has exactly its column's type, hence 100.0 and not 100,
        // and the outcome cast to int here and again in the comparison.
        QTest::addColumn<double>("dni");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<int>("resultado");
        QTest::newRow("own dni") << 100.0 << "campo1" << int(shell::GuardadoDatos::Guardado);
        QTest::newRow("new dni") << 300.0 << "campo1" << int(shell::GuardadoDatos::Guardado);
        QTest::newRow("another's dni") << 200.0 << "campo1" << int(shell::GuardadoDatos::DniExistente);
        QTest::newRow("wrong password") << 100.0 << "campo2" << int(shell::GuardadoDatos::ClaveIncorrecta);
        QTest::newRow("no password") << 100.0 << "" << int(shell::GuardadoDatos::ClaveIncorrecta);
    }
    void savingOnesOwnData()
    {
        QFETCH(double, dni);
        QFETCH(QString, clave);
        QFETCH(int, resultado);
        db::Conexion& c = base_->conexion();
        // Starts with type 2 so that the attempt to set type 1 below would show if it got through.
        shell::Usuario perez = usuario(100, "Ana", "Perez");
        perez.id_tipo_usuario = 2;
        perez.telefono = QStringLiteral("(02322) - 12345678");
        const int yo = shell::guardarUsuario(c, perez, QStringLiteral("campo1"));
        shell::guardarUsuario(c, usuario(200, "Luis", "Gil"), QStringLiteral("otra"));
        const shell::Usuario antes = *shell::buscarUsuario(c, 100);

        shell::Usuario datos = antes;
        datos.apellido = QStringLiteral("Perez Diaz");
        datos.dni = dni;
        datos.telefono = QStringLiteral("(00351) - 44445555");
        datos.id_tipo_usuario = 1;  // not the own data's to change
        QCOMPARE(int(shell::guardarDatosPropios(c, datos, clave)), resultado);
        // A refusal has to close its transaction just as a save does; one left open would swallow
        // later writes on this connection.
        QCOMPARE(c.transactionLevel(), 0);

        const bool guardado = resultado == int(shell::GuardadoDatos::Guardado);
        // After a save the user is found under the new DNI, 300 in the "new dni" row; after a
        // refusal he must still be under 100. The id check then proves it is the same row, updated
        // and not inserted.
        const std::optional<shell::Usuario> ahora = shell::buscarUsuario(c, guardado ? dni : 100);
        QVERIFY(ahora);
        QCOMPARE(ahora->id, yo);
        QCOMPARE(ahora->apellido, guardado ? datos.apellido : antes.apellido);
        QCOMPARE(ahora->telefono, guardado ? datos.telefono : antes.telefono);
        QCOMPARE(ahora->id_tipo_usuario, 2);
        QCOMPARE(ahora->clave, antes.clave);
        QCOMPARE(shell::buscarUsuario(c, 200)->apellido, QStringLiteral("Gil"));
    }

    void aPasswordKeptInClearStillConfirmsOnesOwnData()
    {
        db::Conexion& c = base_->conexion();
        const int yo = shell::guardarUsuario(c, usuario(100, "Ana", "Perez"), QString());
        // Written straight to the table because guardarUsuario would store a hash. It stands for a
        // row whose password is still plain text.
        c.execute(QStringLiteral("UPDATE usuario SET clave = 'vieja' WHERE id = ?"), {yo});
        shell::Usuario datos = *shell::buscarUsuario(c, 100);
        datos.nick = QStringLiteral("anita");
        QCOMPARE(shell::guardarDatosPropios(c, datos, QStringLiteral("vieja")), shell::GuardadoDatos::Guardado);
        QCOMPARE(shell::buscarUsuario(c, 100)->nick, QStringLiteral("anita"));
        // No user has this id, so the save must raise an error instead of returning one of the
        // GuardadoDatos results.
        datos.id = yo + 100;  // gone meanwhile
        QCOMPARE(test::errorNumber([&] { shell::guardarDatosPropios(c, datos, QStringLiteral("vieja")); }), 3265);
    }

    void properCase_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("words") << "ana maria PEREZ" << "Ana Maria Perez";
        // Letters outside ASCII must change case in both directions: the inner "L" to "l" after
        // "Á", and "ú" kept while "n" becomes "N".
        QTest::newRow("accents") << "ÁLVAREZ núñez" << "Álvarez Núñez";
        // Blanks at either end are kept; only the letters change.
        QTest::newRow("blanks") << "  juan  " << "  Juan  ";
    }
    void properCase()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(shell::nombrePropio(texto), esperado);
    }

public:
    explicit TestUsuarios(Engine engine) : engine_(engine) {}

private:
    Engine engine_;
    std::unique_ptr<test::TestDatabase> base_;
};

// Replaces QTEST_MAIN because the engine is a constructor argument. qExec returns the number of
// failed tests, so the sum is 0 only when no engine had a failure.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int fallas = 0;
    for (Engine engine : test::enginesUnderTest()) {
        TestUsuarios prueba(engine);
        fallas += QTest::qExec(&prueba, argc, argv);
    }
    return fallas;
}

#include "tst_usuarios.moc"
