#include <memory>

#include <QTest>

#include "platform/base/AppError.h"
#include "platform/db/Conexion.h"
#include "support/Errores.h"
#include "support/PrivateMariaDb.h"

using namespace forrax;

// A server set up the default way on Linux keeps table names as given, where the
// program's SQL names a table in varying case: it is refused at connection, with what to
// change, before the program reads or writes anything on it.
class TestServidorPorDefecto : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        REQUIERE_MARIADB_PROPIO();
        server_ = std::make_unique<test::PrivateMariaDb>(test::PrivateMariaDb::TableNames::AsGiven);
        QVERIFY2(server_->start(), qPrintable(server_->error()));
        QVERIFY2(server_->execute(QStringLiteral("CREATE DATABASE granja")), qPrintable(server_->error()));
    }

    void refusedBeforeAnythingIsWritten()
    {
        db::Conexion conexion;
        const auto error = test::errorRaised([&] { conexion.open(server_->settings(QStringLiteral("granja"))); });
        QVERIFY(error);
        QCOMPARE(error->kind(), DbErrorKind::Connection);
        QVERIFY2(error->description().contains(QLatin1String("lower_case_table_names=1")),
                 qPrintable(error->description()));
        QVERIFY2(error->description().contains(QLatin1String("[mysqld]")), qPrintable(error->description()));
        QCOMPARE(conexion.State(), 0);
        // Nothing was made on the server: the database is as it was created.
        QVariant tablas;
        QVERIFY(server_->execute(
            QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = 'granja'"), &tablas));
        QCOMPARE(tablas.toInt(), 0);
    }

private:
    std::unique_ptr<test::PrivateMariaDb> server_;
};

QTEST_GUILESS_MAIN(TestServidorPorDefecto)
#include "tst_servidor_por_defecto.moc"
