#include <memory>

#include <QTest>

#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"
#include "support/Errores.h"
#include "support/PrivateMariaDb.h"

using namespace forrax;
using forrax::test::errorRaised;

namespace {

const QString kInsert = QStringLiteral("INSERT INTO filas (id) VALUES (?)");

int contar(db::Conexion& c)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM filas")).toInt();
}

// The action fails because of the connection, with a message that says what happened.
void fallaPorLaConexion(const std::optional<AppError>& error, const QString& texto)
{
    QVERIFY(error);
    QCOMPARE(error->kind(), DbErrorKind::Connection);
    QVERIFY2(error->description().contains(texto), qPrintable(error->description()));
}

}  // namespace

// The connection to the server when the server goes away and comes back: the
// action that meets the drop fails, and the next one works on a new connection.
class TestReconexion : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        REQUIERE_MARIADB_PROPIO();
        server_ = std::make_unique<test::PrivateMariaDb>();
        QVERIFY2(server_->start(), qPrintable(server_->error()));
        db::Conexion admin;
        admin.open(server_->settings());
        admin.execute(QStringLiteral("CREATE DATABASE granja"));
    }

    // Every case starts with the server up and an empty table on a new connection.
    void init()
    {
        QVERIFY2(server_->start(), qPrintable(server_->error()));
        conexion_ = std::make_unique<db::Conexion>();
        conexion_->open(server_->settings(QStringLiteral("granja")));
        conexion_->execute(QStringLiteral("DROP TABLE IF EXISTS filas"));
        conexion_->execute(QStringLiteral("CREATE TABLE filas (id INT NOT NULL PRIMARY KEY)"));
    }

    void cleanup() { conexion_.reset(); }

    void dropOutsideATransaction()
    {
        db::Conexion& c = *conexion_;
        c.execute(kInsert, {1});
        restart();
        fallaPorLaConexion(errorRaised([&] { c.execute(kInsert, {2}); }), QStringLiteral("Se perdió la conexión"));
        QCOMPARE(c.State(), 0);
        c.execute(kInsert, {2});
        QCOMPARE(c.State(), 1);
        QCOMPARE(contar(c), 2);
        // The session is set up again as on opening.
        QVERIFY(c.scalar(QStringLiteral("SELECT @@SESSION.sql_mode")).toString().contains(QLatin1String("NO_AUTO_VALUE_ON_ZERO")));
    }

    void dropInsideATransaction()
    {
        db::Conexion& c = *conexion_;
        c.BeginTrans();
        c.BeginTrans();
        c.execute(kInsert, {1});
        restart();
        fallaPorLaConexion(errorRaised([&] { c.execute(kInsert, {2}); }),
                           QStringLiteral("La transacción en curso se deshizo"));
        QCOMPARE(c.transactionLevel(), 0);
        QCOMPARE(contar(c), 0);  // nothing of the cut transaction stays

        // Through the guard: the save fails whole, and the next one is whole.
        fallaPorLaConexion(errorRaised([&] {
                               db::Transaccion t(c);
                               c.execute(kInsert, {3});
                               restart();
                               c.execute(kInsert, {4});
                               t.commit();
                           }),
                           QStringLiteral("La transacción en curso se deshizo"));
        {
            db::Transaccion t(c);
            c.execute(kInsert, {5});
            c.execute(kInsert, {6});
            t.commit();
        }
        QCOMPARE(contar(c), 2);
        QCOMPARE(c.transactionLevel(), 0);
    }

    void serverStillDown()
    {
        db::Conexion& c = *conexion_;
        server_->stop();
        fallaPorLaConexion(errorRaised([&] { c.execute(kInsert, {1}); }), QStringLiteral("Se perdió la conexión"));
        for (int vez = 0; vez < 2; ++vez) {
            fallaPorLaConexion(errorRaised([&] { contar(c); }), QStringLiteral("No se pudo volver a conectar"));
            QCOMPARE(c.State(), 0);
        }
        QVERIFY2(server_->start(), qPrintable(server_->error()));
        c.execute(kInsert, {1});
        QCOMPARE(contar(c), 1);
        QCOMPARE(c.State(), 1);
    }

private:
    void restart()
    {
        server_->stop();
        QVERIFY2(server_->start(), qPrintable(server_->error()));
    }

    std::unique_ptr<test::PrivateMariaDb> server_;
    std::unique_ptr<db::Conexion> conexion_;
};

QTEST_GUILESS_MAIN(TestReconexion)
#include "tst_reconexion.moc"
