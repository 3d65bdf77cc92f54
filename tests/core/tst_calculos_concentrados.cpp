#include <QTest>

#include "core/Modificar_Concentrados.h"
#include "platform/db/Transaccion.h"
#include "support/Errores.h"
#include "support/Granja.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;

namespace {

using Granja = test::Granja;

Granja::Alimento alimento(qint64 id, double ms, Granja::Clase clase = Granja::Clase::Alimento)
{
    return {.id = id, .descripcion = QStringLiteral("Alimento %1").arg(id), .ms = ms, .clase = clase};
}

struct Fila {
    qint64 componente;
    double proporcion;
    double kgMs;
    int orden;
};

QVector<Fila> composicion(db::Conexion& c, qint64 concentrado)
{
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT id_ali, prop, prop_ms, orden FROM detalle_concentrado WHERE id_con = ? ORDER BY orden"),
        {concentrado});
    QVector<Fila> filas;
    for (int i = 0; i < rs.RecordCount(); ++i)
        filas << Fila{qint64(db::comoNumero(rs.at(i, 0))), db::comoNumero(rs.at(i, 1)), db::comoNumero(rs.at(i, 2)),
                      int(db::comoNumero(rs.at(i, 3)))};
    return filas;
}

QVector<double> proporciones(db::Conexion& c, qint64 concentrado)
{
    QVector<double> v;
    for (const Fila& f : composicion(c, concentrado))
        v << f.proporcion;
    return v;
}

double ms(db::Conexion& c, qint64 id)
{
    return db::comoNumero(c.scalar(QStringLiteral("SELECT ms FROM alimentos WHERE id = ?"), {id}));
}

bool cerca(double a, double b)
{
    return qAbs(a - b) < 1e-9;
}

// Feeds 2 (0.5), 3 (0.9) and 4 (0.8), and concentrates of every kind; then feed 2 goes to 0.6.
db::Conexion& farmacia(test::TestDatabase& base)
{
    db::Conexion& c = base.conEsquema();
    Granja granja(c);
    for (const auto& [id, ms] : {std::pair{2, 0.5}, std::pair{3, 0.9}, std::pair{4, 0.8}})
        granja.alimento(alimento(id, ms));
    // Made from kilograms of dry matter: 30 kg at 0.5 and 45 kg at 0.9 weigh 60 and 50 kg.
    granja.concentrado(alimento(10, 0.6818), {{2, 54.55, 30}, {3, 45.45, 45}});
    // Typed as-fed parts: they stay, the dry matter follows the feed.
    granja.concentrado(alimento(11, 0.6), {{2, 3}, {3, 1}});
    // Contains concentrate 10, so it follows 10's new dry matter (its lower id must not
    // get it done first).
    granja.concentrado(alimento(9, 0.7), {{10, 40, 30}, {4, 60, 40}});
    // A site mix without the feed, with out-of-date proportions.
    granja.concentrado(alimento(13, 0.1, Granja::Clase::Mezcla), {{3, 70, 9}, {4, 30, 8}});
    // A concentrate without the feed: not touched.
    granja.concentrado(alimento(14, 0.123), {{3, 70, 9}, {4, 30, 8}});
    // Contains itself.
    granja.concentrado(alimento(15, 0.5), {{2, 50, 6}, {15, 50}});
    // Contain each other.
    granja.concentrado(alimento(16, 0.5), {{2, 1}, {17, 1}});
    granja.concentrado(alimento(17, 0.7), {{16, 1}, {3, 1}});
    c.execute(QStringLiteral("UPDATE alimentos SET ms = 0.6 WHERE id = 2"));
    return c;
}

}  // namespace

class TestCalculosConcentrados : public QObject {
    Q_OBJECT
private slots:
    void concentradosQueSiguenAUnAlimento_data() { test::addEngineRows(); }
    void concentradosQueSiguenAUnAlimento()
    {
        QFETCH(Engine, engine);
        test::ScriptedDialogs dialogs;
        test::TestDatabase base(engine);
        db::Conexion& c = farmacia(base);

        db::Transaccion guardado(c);  // the feed save's own transaction
        core::Modificar_Concentrados(c, 2);
        guardado.commit();
        QVERIFY(dialogs.shown.isEmpty());

        // 30 kg at 0.6 weigh 50 kg, as much as 45 kg at 0.9.
        QCOMPARE(proporciones(c, 10), (QVector<double>{50, 50}));
        QVERIFY(cerca(ms(c, 10), 0.75));
        const QVector<Fila> filas = composicion(c, 10);
        QCOMPARE(filas[0].componente, qint64(2));
        QCOMPARE(filas[0].kgMs, 30.0);
        QCOMPARE(filas[0].orden, 1);
        QCOMPARE(filas[1].componente, qint64(3));
        QCOMPARE(filas[1].kgMs, 45.0);
        QCOMPARE(filas[1].orden, 2);

        QCOMPARE(proporciones(c, 11), (QVector<double>{3, 1}));
        QVERIFY(cerca(ms(c, 11), (3 * 0.6 + 1 * 0.9) / 4));

        // 30 kg of 10 at its new 0.75 weigh 40 kg; 40 kg at 0.8 weigh 50 kg.
        QCOMPARE(proporciones(c, 9), (QVector<double>{44.44, 55.56}));
        QVERIFY(cerca(ms(c, 9), (44.44 * 0.75 + 55.56 * 0.8) / 100));

        QCOMPARE(proporciones(c, 13), (QVector<double>{50, 50}));
        QVERIFY(cerca(ms(c, 13), 0.85));

        QCOMPARE(proporciones(c, 14), (QVector<double>{70, 30}));
        QCOMPARE(ms(c, 14), 0.123);

        QCOMPARE(proporciones(c, 15), (QVector<double>{100, 50}));
        QVERIFY(cerca(ms(c, 15), (100 * 0.6 + 50 * 0.5) / 150));

        // The later of the two is worked out from the other's new value.
        const double ms16 = ms(c, 16);
        const double ms17 = ms(c, 17);
        QVERIFY(cerca(ms16, (0.6 + ms17) / 2) || cerca(ms17, (ms16 + 0.9) / 2));
    }

    // A failure undoes every concentrate and goes up, kind kept, showing nothing: on its
    // own or inside a caller's save, whose window then reports it.
    void unFalloLoDeshaceTodo_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("dentroDeUnGuardado");
        for (const Engine engine : test::enginesUnderTest()) {
            const QByteArray motor = test::engineName(engine).toUtf8();
            QTest::newRow(motor + " sola") << engine << false;
            QTest::newRow(motor + " dentro de un guardado") << engine << true;
        }
    }
    void unFalloLoDeshaceTodo()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, dentroDeUnGuardado);
        test::ScriptedDialogs dialogs;
        test::TestDatabase base(engine);
        db::Conexion& c = farmacia(base);
        dialogs.vigilar(c);
        // The compositions are rewritten before the first concentrate's dry matter is stored.
        c.execute(engine == Engine::Sqlite
                      ? QStringLiteral("CREATE TRIGGER sin_cambios BEFORE UPDATE ON alimentos "
                                       "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END")
                      : QStringLiteral("CREATE TRIGGER sin_cambios BEFORE UPDATE ON alimentos FOR EACH ROW "
                                       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'bloqueado'"));

        const std::optional<AppError> error = test::errorRaised([&] {
            if (!dentroDeUnGuardado) {
                core::Modificar_Concentrados(c, 2);
                return;
            }
            db::Transaccion guardado(c);
            core::Modificar_Concentrados(c, 2);
            guardado.commit();
        });
        QVERIFY(error);
        QVERIFY(error->description().contains(QStringLiteral("bloqueado")));
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(c.transactionLevel(), 0);
        QCOMPARE(proporciones(c, 10), (QVector<double>{54.55, 45.45}));
        QCOMPARE(proporciones(c, 13), (QVector<double>{70, 30}));
        QCOMPARE(ms(c, 10), 0.6818);
    }
};

QTEST_GUILESS_MAIN(TestCalculosConcentrados)
#include "tst_calculos_concentrados.moc"
