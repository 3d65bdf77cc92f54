/*
 * Runs data-driven Qt tests of the core routines that save feed and milk prices, check whether a
 * feed or concentrate may be deleted, number stock vouchers and tell which trips are saved. A
 * _data slot lists the cases per database engine, and the slot of the same name then runs once per
 * case. A test builds its own database with the schema, seeds rows, calls one routine, then
 * compares stored rows, return value, raised error or dialogs with the case. Seeding has to come
 * before the call, and snapshots of ids are taken between the two.
 */
#include <QTest>

#include "core/Comparar_Guardados.h"
#include "core/Guardar_Precio_Alimento.h"
#include "core/Guardar_Precio_Leche.h"
#include "core/NumerosStock.h"
#include "core/Verificar_Eliminacion.h"
#include "support/Errores.h"
#include "support/Granja.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;

namespace {

// The three days are in ascending order, and the expected price lists rely on it because rows are
// read back sorted by date.
const QDate kDia1(2024, 3, 1);
const QDate kDia2(2024, 3, 10);
const QDate kDia3(2024, 3, 20);

// One price row as the tests see it, used for feed and for milk alike. Milk rows carry no current
// flag, so those tests fill vigente with false on both sides.
struct Precio {
    QDate fecha;
    double precio;
    bool vigente;
    // QCOMPARE on a Precios list needs this. The tolerance only absorbs floating point noise: 10
    // and 10.0004 still count as different, so a case that expects 10 to stay stored would notice
    // 10.0004.
    bool operator==(const Precio& o) const
    {
        return fecha == o.fecha && qAbs(precio - o.precio) < 1e-9 && vigente == o.vigente;
    }
};
using Precios = QVector<Precio>;

// A voucher: its number, when, and its kind: 'c' purchase, 'r' count, 'p' production.
struct Comprobante {
    // A QVariant rather than a string, so that a voucher with a null number can be stored too.
    QVariant numero;
    QDateTime fecha;
    char clase;
};
using Comprobantes = QVector<Comprobante>;

// Seeds a price row directly, without the routine under test, so a case can start from states such
// as two current rows for one feed.
void agregarPrecio(db::Conexion& c, qint64 alimento, const Precio& p)
{
    test::Granja(c).precio({.alimento = alimento, .precio = p.precio, .fecha = p.fecha, .vigente = p.vigente});
}

Precios preciosDe(db::Conexion& c, qint64 alimento)
{
    // Sorted by date and then by id, so expected lists must be written in date order, whatever
    // order the rows were stored in.
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT fecha, precio, vigente FROM precio_x_alimento WHERE id_ali = ? ORDER BY fecha, id_pre"),
        {alimento});
    Precios v;
    for (int i = 0; i < rs.RecordCount(); ++i)
        v << Precio{db::comoFecha(rs.at(i, 0)), db::comoNumero(rs.at(i, 1)), db::comoBool(rs.at(i, 2))};
    return v;
}

// Ids of the prices of all feeds. Comparing two such lists shows whether a row was added or
// replaced, even when dates and prices look the same. An update in place would not show.
QVariantList idsDePrecios(db::Conexion& c)
{
    const db::Recordset rs = c.query(QStringLiteral("SELECT id_pre FROM precio_x_alimento ORDER BY id_pre"));
    QVariantList v;
    for (int i = 0; i < rs.RecordCount(); ++i)
        v << rs.at(i, 0).toLongLong();
    return v;
}

// Stores vouchers one by one in list order, which the case of two vouchers at the same moment
// depends on. The kind letter sets one of three flags to verdadero and leaves the others 0. True
// is stored as -1 unless the caller passes another value, such as 1.
void agregarComprobantes(db::Conexion& c, const Comprobantes& comprobantes, int verdadero = -1)
{
    for (const Comprobante& m : comprobantes)
        c.execute(QStringLiteral("INSERT INTO Movimientos_Stock (Descripcion, N_Operacion, Fecha, Ingreso, Egreso, Compra, "
                                 "Produccion, Recuento) VALUES ('', ?, ?, 0, 0, ?, ?, ?)"),
                  {m.numero, m.fecha, m.clase == 'c' ? verdadero : 0, m.clase == 'p' ? verdadero : 0,
                   m.clase == 'r' ? verdadero : 0});
}

// A moment in March 2024, at 8:00 unless an hour is given, so two calls with the same day alone
// give equal times.
QDateTime momento(int dia, int hora = 8)
{
    return QDateTime(QDate(2024, 3, dia), QTime(hora, 0));
}

}  // namespace

// Qt Test keeps column values in QVariant, so both list types must be known to the meta-type
// system. The macro has to stand outside the namespace.
Q_DECLARE_METATYPE(Precios)
Q_DECLARE_METATYPE(Comprobantes)

class TestCalculosRegistros : public QObject {
    Q_OBJECT
private slots:
    // Here antes holds the rows of feed 7 before the call and despues those after it, while
    // escribe tells whether the set of price ids must change. Values in a row must follow the
    // order of the columns.
    void precioDeAlimento_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<Precios>("antes");
        QTest::addColumn<double>("precio");
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<Precios>("despues");
        QTest::addColumn<bool>("escribe");
        for (Engine engine : test::enginesUnderTest()) {
            // Kept in a variable because m.data() points into it and is used for every row name
            // below.
            const QByteArray m = test::engineName(engine).toUtf8();
            QTest::addRow("%s: first price", m.data())
                << engine << Precios{} << 12.5 << kDia1 << Precios{{kDia1, 12.5, true}} << true;
            // 10.0004 is taken as equal to the stored 10, so the row keeps both its price and its
            // id.
            QTest::addRow("%s: same day and price writes nothing", m.data())
                << engine << Precios{{kDia1, 10, true}} << 10.0004 << kDia1 << Precios{{kDia1, 10, true}} << false;
            // One row remains for the day, now with 11, and its id differs from the old one since
            // the case expects a write.
            QTest::addRow("%s: same day, new price replaces the row", m.data())
                << engine << Precios{{kDia1, 10, true}} << 11.0 << kDia1 << Precios{{kDia1, 11, true}} << true;
            QTest::addRow("%s: new day", m.data()) << engine << Precios{{kDia1, 10, true}} << 11.0 << kDia2
                                                   << Precios{{kDia1, 10, false}, {kDia2, 11, true}} << true;
            // An equal price is skipped only on the same day. On a new day it gets its own row and
            // the earlier one stops being current.
            QTest::addRow("%s: same price from a new day", m.data())
                << engine << Precios{{kDia1, 10, true}} << 10.0 << kDia2
                << Precios{{kDia1, 10, false}, {kDia2, 10, true}} << true;
            // The current price is 12 from day 2, and 10 is saved for day 1. The day 1 row already
            // holds 10, so a comparison with that row would write nothing. The expected result
            // makes day 1 current again and takes the flag from day 2.
            QTest::addRow("%s: compared with the current row, not the oldest", m.data())
                << engine << Precios{{kDia1, 10, false}, {kDia2, 12, true}} << 10.0 << kDia1
                << Precios{{kDia1, 10, true}, {kDia2, 12, false}} << true;
            // Starts with two current rows for one feed. Clearing just one of them would leave two
            // current prices after day 3 is added.
            QTest::addRow("%s: every current row stops being current", m.data())
                << engine << Precios{{kDia1, 10, true}, {kDia2, 12, true}} << 13.0 << kDia3
                << Precios{{kDia1, 10, false}, {kDia2, 12, false}, {kDia3, 13, true}} << true;
        }
    }
    void precioDeAlimento()
    {
        QFETCH(Engine, engine);
        QFETCH(Precios, antes);
        QFETCH(double, precio);
        QFETCH(QDate, fecha);
        QFETCH(Precios, despues);
        QFETCH(bool, escribe);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        for (const Precio& p : antes)
            agregarPrecio(c, 7, p);
        // Its row must come through unchanged, which shows that clearing the current flag is
        // limited to feed 7.
        agregarPrecio(c, 8, {kDia1, 5, true});  // another feed
        // Taken after seeding and before the call, so that a difference can come only from the
        // routine.
        const QVariantList ids = idsDePrecios(c);

        core::Guardar_Precio_Alimento(c, 7, precio, fecha);

        QCOMPARE(preciosDe(c, 7), despues);
        QCOMPARE(preciosDe(c, 8), (Precios{{kDia1, 5, true}}));
        // Equal lists mean nothing was written, so the comparison must give the opposite of
        // escribe.
        QCOMPARE(idsDePrecios(c) == ids, !escribe);
        // The current row must carry measure 3. In the first price case nothing is seeded for feed
        // 7, so there the value has to come from the routine.
        QCOMPARE(c.scalar(QStringLiteral("SELECT id_medida FROM precio_x_alimento WHERE id_ali = 7 AND vigente <> 0")).toInt(), 3);
    }

    void precioDeAlimentoQueFalla_data() { test::addEngineRows(); }
    void precioDeAlimentoQueFalla()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        // With the table gone the save cannot succeed. The test asks only that an error reaches
        // the caller, not which one.
        c.execute(QStringLiteral("DROP TABLE precio_x_alimento"));
        QVERIFY(test::errorNumber([&] { core::Guardar_Precio_Alimento(c, 7, 1, kDia1); }) != 0);
    }

    // Milk has one price per day and no current flag, so saving for a day either adds a row or
    // changes the price of that day.
    void precioDeLeche_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<Precios>("antes");
        QTest::addColumn<double>("precio");
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<Precios>("despues");  // `vigente` unused
        for (Engine engine : test::enginesUnderTest()) {
            const QByteArray m = test::engineName(engine).toUtf8();
            QTest::addRow("%s: first price", m.data()) << engine << Precios{} << 25.5 << kDia1 << Precios{{kDia1, 25.5, false}};
            QTest::addRow("%s: new day", m.data())
                << engine << Precios{{kDia1, 25.5, false}} << 26.0 << kDia2 << Precios{{kDia1, 25.5, false}, {kDia2, 26, false}};
            // An earlier day is corrected from 25.5 to 27 while the later day keeps its 26.
            QTest::addRow("%s: same day replaces", m.data())
                << engine << Precios{{kDia1, 25.5, false}, {kDia2, 26, false}} << 27.0 << kDia1
                << Precios{{kDia1, 27, false}, {kDia2, 26, false}};
            // Only dates and prices are compared here, so rewriting the row and leaving it alone
            // would both pass.
            QTest::addRow("%s: same day, same price", m.data())
                << engine << Precios{{kDia1, 25.5, false}} << 25.5 << kDia1 << Precios{{kDia1, 25.5, false}};
        }
    }
    void precioDeLeche()
    {
        QFETCH(Engine, engine);
        QFETCH(Precios, antes);
        QFETCH(double, precio);
        QFETCH(QDate, dia);
        QFETCH(Precios, despues);
        // Created before the call so that any message would be recorded in shown, which must stay
        // empty.
        test::ScriptedDialogs dialogs;
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        for (const Precio& p : antes)
            c.execute(QStringLiteral("INSERT INTO Precio_Leche (Fecha, Precio) VALUES (?, ?)"), {p.fecha, p.precio});

        core::Guardar_Precio_Leche(c, precio, dia);

        const db::Recordset rs = c.query(QStringLiteral("SELECT Fecha, Precio FROM Precio_Leche ORDER BY Fecha"));
        // Filled with vigente false to match the expected rows, since the comparison includes that
        // field.
        Precios obtenidos;
        for (int i = 0; i < rs.RecordCount(); ++i)
            obtenidos << Precio{db::comoFecha(rs.at(i, 0)), db::comoNumero(rs.at(i, 1)), false};
        QCOMPARE(obtenidos, despues);
        QVERIFY(dialogs.shown.isEmpty());
    }

    void precioDeLecheQueFalla_data() { test::addEngineRows(); }
    void precioDeLecheQueFalla()
    {
        QFETCH(Engine, engine);
        test::ScriptedDialogs dialogs;
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        c.execute(QStringLiteral("DROP TABLE Precio_Leche"));
        // The routine shows nothing: the window tells the error.
        QCOMPARE(test::errorKind([&] { core::Guardar_Precio_Leche(c, 25.5, kDia1); }), DbErrorKind::MissingTable);
        QVERIFY(dialogs.shown.isEmpty());
    }

    // The ids refer to the feeds, concentrates and rations built in eliminacion(). An empty motivo
    // means that nothing prevents the deletion.
    void eliminacion_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<bool>("concentrado");
        QTest::addColumn<QString>("motivo");
        for (Engine engine : test::enginesUnderTest()) {
            const QByteArray m = test::engineName(engine).toUtf8();
            // Feed 2 is in ration 20 and in concentrate 10. The ration is the reason given, so it
            // takes precedence over the concentrate.
            QTest::addRow("%s: feed in a ration and a concentrate", m.data())
                << engine << qint64(2) << false
                << QStringLiteral("No se puede eliminar el alimento por que pertenece a la Receta: Recria");
            // Feed 3 is in concentrates 10 and 13 but in no ration. The text names only one of
            // them, Balanceado, which is 10.
            QTest::addRow("%s: feed in a concentrate", m.data())
                << engine << qint64(3) << false
                << QStringLiteral("No se puede eliminar el alimento por que pertenece al Concentrado: Balanceado");
            QTest::addRow("%s: feed nobody uses", m.data()) << engine << qint64(4) << false << QString();
            // Lines for feeds 5 and 6 still exist, but their ration or concentrate does not, so
            // they must not block the deletion.
            QTest::addRow("%s: feed of a deleted ration", m.data()) << engine << qint64(5) << false << QString();
            QTest::addRow("%s: feed of a deleted concentrate", m.data()) << engine << qint64(6) << false << QString();
            QTest::addRow("%s: concentrate in a ration", m.data())
                << engine << qint64(10) << true
                << QStringLiteral("No se puede eliminar el Concentrado por que pertenece a la Receta: Recria");
            // Concentrate 11 is in no ration, but 12, Premezcla, contains it.
            QTest::addRow("%s: concentrate in a concentrate", m.data())
                << engine << qint64(11) << true
                << QStringLiteral("No se puede eliminar el Concentrado por que pertenece a otro Concentrado: Premezcla");
            // Concentrate 13 lists itself among its own lines. That must not count as being used
            // by another one, or it could never be deleted.
            QTest::addRow("%s: concentrate that contains itself", m.data()) << engine << qint64(13) << true << QString();
        }
    }
    void eliminacion()
    {
        QFETCH(Engine, engine);
        QFETCH(qint64, id);
        QFETCH(bool, concentrado);
        QFETCH(QString, motivo);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        test::Granja granja(c);
        const QList<QPair<int, const char*>> sueltos{
            {2, "Maiz"}, {3, "Soja"}, {4, "Sal"}, {5, "Afrechillo"}, {6, "Urea"}};
        for (const auto& [a, nombre] : sueltos)
            granja.alimento({.id = a, .descripcion = QString::fromUtf8(nombre)});
        // The first value of each pair is the id of the contained feed or concentrate, so 10 holds
        // feeds 2 and 3.
        granja.concentrado({.id = 10, .descripcion = QStringLiteral("Balanceado")}, {{2, 1}, {3, 1}});
        granja.concentrado({.id = 11, .descripcion = QStringLiteral("Nucleo")}, {});
        granja.concentrado({.id = 12, .descripcion = QStringLiteral("Premezcla")}, {{11, 1}});
        granja.concentrado({.id = 13, .descripcion = QStringLiteral("Solo")}, {{13, 1}, {3, 1}});
        granja.racion({.id = 20, .descripcion = QStringLiteral("Recria"), .lineas = {{2, 1}, {10, 1}}});
        // Lines a ration and a concentrate left behind when they were deleted.
        granja.racion({.id = 99, .lineas = {{5, 1}}});
        // Removes only the heading of the ration, so its line for feed 5 stays behind.
        c.execute(QStringLiteral("DELETE FROM dietas WHERE id_dieta = 99"));
        granja.concentrado({.id = 98}, {{6, 1}});
        c.execute(QStringLiteral("DELETE FROM alimentos WHERE id = 98"));
        // Five loose feeds plus concentrates 10 to 13. Number 98 was deleted again and the rations
        // are kept in dietas. Id 1, which this test does not add, is left out of the count below.
        const int alimentos = 9;

        const auto tipo = concentrado ? core::TipoEliminacion::Concentrado : core::TipoEliminacion::Alimento;
        QCOMPARE(core::Verificar_Eliminacion(c, id, tipo), motivo);
        // The check only answers a question: no feed may be gone afterwards, even when deletion is
        // allowed.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM alimentos WHERE id <> 1")).toInt(), alimentos);
    }

    void eliminacionQueFalla_data() { test::addEngineRows(); }
    void eliminacionQueFalla()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        // The check of a feed needs the ration lines. Without them it must raise an error, not
        // return an empty text, which would read as permission to delete.
        c.execute(QStringLiteral("DROP TABLE detalle_dieta"));
        QVERIFY(test::errorNumber([&] { core::Verificar_Eliminacion(c, 2, core::TipoEliminacion::Alimento); }) != 0);
    }

    // The expected number is the one after the chosen voucher, as text without leading zeros:
    // 00000003 gives 4.
    void proximoNumero_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<Comprobantes>("comprobantes");
        QTest::addColumn<bool>("recuento");
        QTest::addColumn<bool>("produccion");
        QTest::addColumn<QString>("numero");
        // Numbers and dates run out of step, so the latest voucher and the highest number of a
        // kind can be told apart.
        const Comprobantes varios{{QStringLiteral("00000007"), momento(1), 'r'},
                                  {QStringLiteral("00000003"), momento(5), 'r'},
                                  {QStringLiteral("00000020"), momento(2), 'p'},
                                  {QStringLiteral("00000050"), momento(6), 'c'}};
        for (Engine engine : test::enginesUnderTest()) {
            const QByteArray m = test::engineName(engine).toUtf8();
            // Among the counts, 7 is from day 1 and 3 from day 5. The later one decides, so the
            // result is 4 and not 8.
            QTest::addRow("%s: latest count, not the highest", m.data()) << engine << varios << true << false << "4";
            QTest::addRow("%s: productions", m.data()) << engine << varios << false << true << "21";
            // With both flags set the count wins: 4, not the 21 that the production would give.
            QTest::addRow("%s: counts before productions", m.data()) << engine << varios << true << true << "4";
            // With neither flag set the kind is ignored, and the purchase 50 of day 6 is the
            // latest of the four.
            QTest::addRow("%s: any voucher", m.data()) << engine << varios << false << false << "51";
            // A purchase exists, but no production, so numbering starts at 1 instead of going on
            // to 51.
            QTest::addRow("%s: none of the kind", m.data())
                << engine << Comprobantes{{QStringLiteral("00000050"), momento(6), 'c'}} << false << true << "1";
            // The hour counts as well: 9 at 17:00 is later than 30 at 9:00, so 10 follows.
            QTest::addRow("%s: later time of the same day", m.data())
                << engine
                << Comprobantes{{QStringLiteral("00000009"), momento(6, 17), 'r'}, {QStringLiteral("00000030"), momento(6, 9), 'r'}}
                << true << false << "10";
            // With equal times the row stored last decides: 12 was inserted after 30, so 13
            // follows.
            QTest::addRow("%s: same moment, stored last", m.data())
                << engine << Comprobantes{{QStringLiteral("00000030"), momento(6), 'r'}, {QStringLiteral("00000012"), momento(6), 'r'}}
                << true << false << "13";
        }
    }
    void proximoNumero()
    {
        QFETCH(Engine, engine);
        QFETCH(Comprobantes, comprobantes);
        QFETCH(bool, recuento);
        QFETCH(bool, produccion);
        QFETCH(QString, numero);
        test::ScriptedDialogs dialogs;
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        agregarComprobantes(c, comprobantes);
        QCOMPARE(core::Buscar_Numeros_Stock(c, recuento, produccion), numero);
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Cases where the latest voucher has a number that cannot be turned into the next one. Both
    // the error number and its text are checked.
    void proximoNumeroQueNoSeLee_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QVariant>("guardado");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("descripcion");
        for (Engine engine : test::enginesUnderTest()) {
            const QByteArray m = test::engineName(engine).toUtf8();
            QTest::addRow("%s: not a number", m.data()) << engine << QVariant(QStringLiteral("A-12")) << 13
                                                        << QStringLiteral("Tipos no coinciden");
            // An empty QVariant is stored as a null number, which is told apart from text that is
            // not numeric.
            QTest::addRow("%s: no number", m.data()) << engine << QVariant() << 94 << QStringLiteral("Uso no válido de Null");
        }
    }
    void proximoNumeroQueNoSeLee()
    {
        QFETCH(Engine, engine);
        QFETCH(QVariant, guardado);
        QFETCH(int, numero);
        QFETCH(QString, descripcion);
        test::ScriptedDialogs dialogs;
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        // The unreadable number belongs to the later voucher. The routine must fail on it and not
        // fall back to the earlier 4, which would give 5.
        agregarComprobantes(c, {{QStringLiteral("00000004"), momento(1), 'r'}, {guardado, momento(2), 'r'}});
        // The window that asked for the number tells the failure; nothing is shown here.
        const std::optional<AppError> error = test::errorRaised([&] { core::Buscar_Numeros_Stock(c, true, false); });
        // Leaves the test when no error was raised, so the optional is not read while empty below.
        QVERIFY(error);
        QCOMPARE(error->number(), numero);
        QCOMPARE(error->description(), descripcion);
        QVERIFY(dialogs.shown.isEmpty());
    }

    // The three flags say which kind of voucher is about to be saved, and the number is looked for
    // among vouchers of that kind.
    void numeroRepetido_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("compra");
        QTest::addColumn<bool>("recuento");
        QTest::addColumn<bool>("produccion");
        QTest::addColumn<QString>("aviso");  // empty: not repeated
        for (Engine engine : test::enginesUnderTest()) {
            const QByteArray m = test::engineName(engine).toUtf8();
            QTest::addRow("%s: purchase", m.data()) << engine << "00000005" << true << false << false
                                                    << "Ya existe una compra con el mismo numero";
            QTest::addRow("%s: count", m.data()) << engine << "00000006" << false << true << false
                                                 << "Ya existe un recuento con el mismo numero";
            QTest::addRow("%s: production", m.data()) << engine << "00000007" << false << false << true
                                                      << "Ya existe una produccion con el mismo numero";
            // Number 5 is taken by a purchase, so a count may still use it.
            QTest::addRow("%s: other kind", m.data()) << engine << "00000005" << false << true << false << "";
            // Number 6 belongs to a count, yet compra is also set and comes first. The search is
            // among purchases, where 6 does not exist.
            QTest::addRow("%s: first kind set decides", m.data()) << engine << "00000006" << true << true << false << "";
            QTest::addRow("%s: no kind", m.data()) << engine << "00000006" << false << false << false << "";
            // Numbers are compared as text, so 6 does not match the stored 00000006.
            QTest::addRow("%s: same text only", m.data()) << engine << "6" << false << true << false << "";
            // Voucher 8 has its flag stored as 1 while the others use -1, so the search must
            // accept both forms of true.
            QTest::addRow("%s: flag stored as 1", m.data()) << engine << "00000008" << false << true << false
                                                            << "Ya existe un recuento con el mismo numero";
        }
    }
    void numeroRepetido()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, numero);
        QFETCH(bool, compra);
        QFETCH(bool, recuento);
        QFETCH(bool, produccion);
        QFETCH(QString, aviso);
        test::ScriptedDialogs dialogs;
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        agregarComprobantes(c, {{QStringLiteral("00000005"), momento(1), 'c'},
                                {QStringLiteral("00000006"), momento(2), 'r'},
                                {QStringLiteral("00000007"), momento(3), 'p'}});
        agregarComprobantes(c, {{QStringLiteral("00000008"), momento(4), 'r'}}, 1);

        // The routine returns true when the number is repeated, and that is also the only case in
        // which it may warn.
        QCOMPARE(core::Comprobar_Numeros_Stock(c, numero, compra, recuento, produccion), !aviso.isEmpty());
        if (aviso.isEmpty()) {
            QVERIFY(dialogs.shown.isEmpty());
        } else {
            // Exactly one warning is expected. If there is none the test ends here, before
            // shown[0] is read.
            QCOMPARE(dialogs.shown.size(), 1);
            QCOMPARE(dialogs.lastText(), aviso);
            QCOMPARE(dialogs.lastTitle(), QStringLiteral("ya existe esta numeracion"));
            QCOMPARE(dialogs.shown[0].icon, MsgIcon::Warning);
        }
    }

    void numeroRepetidoQueFalla_data() { test::addEngineRows(); }
    void numeroRepetidoQueFalla()
    {
        QFETCH(Engine, engine);
        test::ScriptedDialogs dialogs;
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        // The detail table goes first, so that no reference from it could hold back dropping the
        // vouchers.
        c.execute(QStringLiteral("DROP TABLE detalle_Movimiento_Stock"));
        c.execute(QStringLiteral("DROP TABLE Movimientos_Stock"));
        QCOMPARE(test::errorKind([&] { core::Comprobar_Numeros_Stock(c, QStringLiteral("00000001"), true, false, false); }),
                 DbErrorKind::MissingTable);
        QVERIFY(dialogs.shown.isEmpty());
    }

    void viajesGuardados_data() { test::addEngineRows(); }
    // Looks up several trips at once, then repeats the call without its table. The order matters
    // because both halves share one database.
    void viajesGuardados()
    {
        QFETCH(Engine, engine);
        test::ScriptedDialogs dialogs;
        test::TestDatabase base(engine);
        db::Conexion& c = base.conEsquema();
        for (int id : {5, 7})
            test::Granja(c).lecturaViaje({.id = id, .fecha = kDia1});
        // The answer has one flag per requested id, in the order asked. Trips 5 and 7 are saved,
        // so they give true, 6 and 8 give false, and the repeated 5 gets its own true.
        QCOMPARE(core::Comparar_Guardados(c, {5, 6, 7, 8, 5}), (QVector<bool>{true, false, true, false, true}));
        // An empty request gives an empty answer and not an error.
        QCOMPARE(core::Comparar_Guardados(c, {}), QVector<bool>{});
        QVERIFY(dialogs.shown.isEmpty());

        // From here on the table is gone, so checks that need saved trips belong above this line.
        c.execute(QStringLiteral("DROP TABLE lectura_viajes"));
        QCOMPARE(test::errorKind([&] { core::Comparar_Guardados(c, {5, 6}); }), DbErrorKind::MissingTable);
        QVERIFY(dialogs.shown.isEmpty());
    }
};

// Starts the tests with a core application and no graphical one. The moc file is included below
// because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestCalculosRegistros)
#include "tst_calculos_registros.moc"
