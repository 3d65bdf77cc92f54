#include <QTest>

#include "core/Modificar_Concentrados.h"
#include "platform/db/Transaccion.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;

namespace {

enum Clase { Alimento, Concentrado, Mezcla };

void agregarAlimento(db::Conexion& c, qint64 id, double ms, Clase clase = Alimento)
{
    c.execute(QStringLiteral("INSERT INTO alimentos (id, descripcion, ms, alimento, concentrado, mezcla, sobrante) "
                             "VALUES (?, ?, ?, ?, ?, ?, 0)"),
              {id, QStringLiteral("Alimento %1").arg(id), ms, clase == Alimento ? -1 : 0, clase == Alimento ? 0 : -1,
               clase == Mezcla ? -1 : 0});
}

// One component per call, in order: {component, as-fed proportion, kg of dry matter}.
void componer(db::Conexion& c, qint64 concentrado, const QList<QList<double>>& filas)
{
    int orden = 0;
    for (const QList<double>& f : filas)
        c.execute(QStringLiteral("INSERT INTO detalle_concentrado (id_con, id_ali, prop, orden, prop_ms) VALUES (?, ?, ?, ?, ?)"),
                  {concentrado, qint64(f[0]), f[1], ++orden, f[2]});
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
    agregarAlimento(c, 2, 0.5);
    agregarAlimento(c, 3, 0.9);
    agregarAlimento(c, 4, 0.8);
    // Made from kilograms of dry matter: 30 kg at 0.5 and 45 kg at 0.9 weigh 60 and 50 kg.
    agregarAlimento(c, 10, 0.6818, Concentrado);
    componer(c, 10, {{2, 54.55, 30}, {3, 45.45, 45}});
    // Typed as-fed parts: they stay, the dry matter follows the feed.
    agregarAlimento(c, 11, 0.6, Concentrado);
    componer(c, 11, {{2, 3, 0}, {3, 1, 0}});
    // Contains concentrate 10, so it follows 10's new dry matter (its lower id must not
    // get it done first).
    agregarAlimento(c, 9, 0.7, Concentrado);
    componer(c, 9, {{10, 40, 30}, {4, 60, 40}});
    // A site mix without the feed, with out-of-date proportions.
    agregarAlimento(c, 13, 0.1, Mezcla);
    componer(c, 13, {{3, 70, 9}, {4, 30, 8}});
    // A concentrate without the feed: not touched.
    agregarAlimento(c, 14, 0.123, Concentrado);
    componer(c, 14, {{3, 70, 9}, {4, 30, 8}});
    // Contains itself.
    agregarAlimento(c, 15, 0.5, Concentrado);
    componer(c, 15, {{2, 50, 6}, {15, 50, 0}});
    // Contain each other.
    agregarAlimento(c, 16, 0.5, Concentrado);
    componer(c, 16, {{2, 1, 0}, {17, 1, 0}});
    agregarAlimento(c, 17, 0.7, Concentrado);
    componer(c, 17, {{16, 1, 0}, {3, 1, 0}});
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

    void unFalloLoDeshaceTodo_data() { test::addEngineRows(); }
    void unFalloLoDeshaceTodo()
    {
        QFETCH(Engine, engine);
        test::ScriptedDialogs dialogs;
        test::TestDatabase base(engine);
        db::Conexion& c = farmacia(base);
        // The compositions are rewritten before the first concentrate's dry matter is stored.
        c.execute(engine == Engine::Sqlite
                      ? QStringLiteral("CREATE TRIGGER sin_cambios BEFORE UPDATE ON alimentos "
                                       "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END")
                      : QStringLiteral("CREATE TRIGGER sin_cambios BEFORE UPDATE ON alimentos FOR EACH ROW "
                                       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'bloqueado'"));

        db::Transaccion guardado(c);
        core::Modificar_Concentrados(c, 2);
        QCOMPARE(c.transactionLevel(), 1);  // the caller goes on with its own save
        guardado.commit();

        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.lastText().contains(QStringLiteral("bloqueado")));
        QVERIFY(dialogs.lastText().endsWith(QStringLiteral(" en Procedimiento Modificar_Concentrados")));
        QVERIFY(dialogs.lastTitle().startsWith(QStringLiteral(" Error ")));
        QCOMPARE(dialogs.shown[0].icon, MsgIcon::Critical);
        QCOMPARE(proporciones(c, 10), (QVector<double>{54.55, 45.45}));
        QCOMPARE(proporciones(c, 13), (QVector<double>{70, 30}));
        QCOMPARE(ms(c, 10), 0.6818);
    }
};

QTEST_GUILESS_MAIN(TestCalculosConcentrados)
#include "tst_calculos_concentrados.moc"
