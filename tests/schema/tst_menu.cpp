/*
 * Checks the rows of the ribbon menu in the database, both those of a new database and those the
 * seven upgrade steps leave behind. Each test opens its own database for one engine, creates the
 * four menu tables and fills them with the new menu, the old one or a small hand-made one. It then
 * runs the steps through their two halves, hecho to ask whether a step is done and aplicar to do
 * it. Results are read back as sorted lists of text, so no check depends on the order in which an
 * engine returns rows.
 */
#include <algorithm>
#include <set>

#include <QTest>

#include "platform/db/Conexion.h"
#include "schema/Ddl.h"
#include "schema/Esquema.h"
#include "schema/FilasMenu.h"
#include "schema/PasosMenu.h"
#include "support/TestDatabase.h"

using namespace forrax;
using forrax::db::Engine;

namespace {

// Every command key the dispatcher knows, in its order, and where a new database
// gets the row that carries it: its own menu, the upgrade, or (for "reportes") the
// ribbon itself, which gives that key to the user-defined reports.
enum class Origen { Menu, Actualizacion, Reportes };
// The key is written in lower case because comandos() lowers what it reads from the tables before
// the two lists are compared.
struct Comando {
    const char* clave;
    Origen origen;
};
// The five keys marked Actualizacion are the ones that steps 1 to 5 add; stepsAddTheFiveEntries
// names the same five in step order. A key added to the new menu or to a step needs its row here,
// or newMenuHoldsEveryCommandOnce fails.
constexpr Comando kComandos[] = {
    { "bonop", Origen::Actualizacion },
    { "egxali", Origen::Menu },
    { "grafhor", Origen::Actualizacion },
    { "comppres", Origen::Actualizacion },
    { "cabprod", Origen::Menu },
    { "vifal", Origen::Actualizacion },
    { "coxcor", Origen::Menu },
    { "consmov", Origen::Menu },
    { "merma", Origen::Menu },
    { "compra", Origen::Menu },
    { "recuento", Origen::Menu },
    { "produccion", Origen::Menu },
    { "proy", Origen::Menu },
    { "reportd", Origen::Menu },
    { "reportes", Origen::Reportes },
    { "lec", Origen::Actualizacion },
    { "suce", Origen::Menu },
    { "nota", Origen::Menu },
    { "prelec", Origen::Menu },
    { "consprop", Origen::Menu },
    { "cu", Origen::Menu },
    { "cc", Origen::Menu },
    { "sal", Origen::Menu },
    { "creper", Origen::Menu },
    { "creus", Origen::Menu },
    { "cont", Origen::Menu },
    { "caralicon", Origen::Menu },
    { "carali", Origen::Menu },
    { "hac", Origen::Menu },
    { "diet", Origen::Menu },
    { "hispre", Origen::Menu },
    { "pres", Origen::Menu },
    { "creback", Origen::Menu },
    { "recback", Origen::Menu },
    { "ayu", Origen::Menu },
    { "mixers", Origen::Menu },
    { "sobrantes", Origen::Menu },
    { "turnos", Origen::Menu },
    { "escenarios", Origen::Menu },
    { "categorias", Origen::Menu },
    { "actividades", Origen::Menu },
    { "corrales", Origen::Menu },
    { "prescripciones", Origen::Menu },
};

// Gives the keys the tables should hold, before the upgrade (false) or after it (true). "reportes"
// is left out in both cases, since no row of the menu tables carries it. The list is sorted to
// match the sorted result of comandos().
QStringList comandosEsperados(bool conActualizacion)
{
    QStringList lista;
    for (const Comando& c : kComandos)
        if (c.origen == Origen::Menu || (conActualizacion && c.origen == Origen::Actualizacion))
            lista << QString::fromLatin1(c.clave);
    lista.sort();
    return lista;
}

// Ids the dispatcher acts on before it looks at the key, and ids of the fixed
// items of the ribbon; a button from the tables must have none of them.
bool idFijo(int id)
{
    // The number tested is the button's id, not the icon stored in the table: an id_ico of 2 gives
    // id 3, which is taken, while an id_ico of 3 gives 4, which is free.
    return id == 0 || id == 2 || id == 3 || id == 5 || id == 36 || id == 58 || id == 65 || (id >= 500 && id <= 510);
}

// The four menu tables as the schema list defines them, and nothing else, so that
// each test writes the menu it needs.
void crearTablasMenu(db::Conexion& c)
{
    // ddlTabla gives a list of statements for each table in the dialect of the connection's
    // engine, and they are run one by one in that order.
    for (const char* nombre : { "menue", "detalle_menue", "submenu", "DetallePerfil" })
        for (const QString& sql : schema::ddlTabla(schema::tabla(QString::fromLatin1(nombre)), c.engine()))
            c.execute(sql);
}

// The key is a QVariant and not a QString so that a tab can be written with no key at all (NULL)
// as well as with an empty one; menuAntiguo uses both.
void pestana(db::Conexion& c, int id, const QString& titulo, const QVariant& clave)
{
    c.execute(QStringLiteral("INSERT INTO menue (id_menu, Descripción_Menue, clave) VALUES (?, ?, ?)"),
        { id, titulo, clave });
}

// A submenu of 0 marks a plain entry with its own command, and -1 one that opens a list and has an
// empty command. The icon is derived from clave, so entry 5 gets icon 15 and two entries of one
// test differ as long as their claves do.
void entrada(db::Conexion& c, int menue, int clave, const QString& nombre, const QString& comando, int submenu = 0)
{
    c.execute(QStringLiteral("INSERT INTO detalle_menue (menue, clave, nombre, descripcion, id_ico, submenu, comando) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        { menue, clave, nombre, QStringLiteral(""), clave + 10, submenu, comando });
}

// The pair menue and clave points to the entry that holds the sub-entry, while id is the
// sub-entry's own number. With 3, 5, 2 the row hangs from entry 5 of tab 3 as sub-entry 2 and gets
// icon 42.
void subentrada(db::Conexion& c, int menue, int clave, int id, const QString& nombre, const QString& comando)
{
    c.execute(QStringLiteral("INSERT INTO submenu (menue, clave, nombre, descripcion, id_ico, id_submenu, comando) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        { menue, clave, nombre, QStringLiteral(""), id + 40, id, comando });
}

// Takes an entry away from a user type. An idSub of 0 means the entry itself; another value is the
// id_submenu of one of its sub-entries, so 2, 5, 2 restricts "Turnos" under entry 5 for type 2.
void restriccion(db::Conexion& c, int tipo, int clave, int idSub)
{
    c.execute(QStringLiteral("INSERT INTO DetallePerfil (Id_Tipo_Usuario, id_Detalle_menu, id_sub) VALUES (?, ?, ?)"),
        { tipo, clave, idSub });
}

// The menu of a database from before the last changes: queries tab found only by
// its caption, a table list without "Mixers" (with one list the program dropped),
// the retired entries, one of them with sub-entries, and restrictions on all of it.
void menuAntiguo(db::Conexion& c)
{
    // Some keys below are in capitals (CARALI, CATEGORIAS) and one caption ends in a space, so the
    // steps meet the uneven data of an old menu. The numbers matter: the tests of steps six and
    // seven list the surviving claves and sub-entry ids literally.
    pestana(c, 1, QStringLiteral("&Archivo"), QStringLiteral(""));
    pestana(c, 2, schema::kTituloConsultas, QVariant());
    pestana(c, 3, QStringLiteral("&Herramientas"), QStringLiteral(""));
    entrada(c, 1, 1, QStringLiteral("Alimentos"), QStringLiteral("CARALI"));
    entrada(c, 2, 2, QStringLiteral("comparativo"), QStringLiteral("comp"));
    entrada(c, 2, 3, QStringLiteral("Consumo por Rodeo"), QStringLiteral("coxcor"));
    // Step seven is expected to delete this row, yet a new menu still has a row with the key
    // "reportd" after all steps have been applied again. The key by itself therefore does not mark
    // an entry as retired.
    entrada(c, 2, 4, QStringLiteral("Reporte Dinamico"), QStringLiteral("reportd"));
    entrada(c, 3, 5, schema::kMantenimientoDeTablas, QStringLiteral(""), -1);
    entrada(c, 3, 6, QStringLiteral("Monitor tambo "), QStringLiteral("mt"));
    entrada(c, 3, 7, QStringLiteral("Valorizacion de Insumos"), QStringLiteral("val"));
    entrada(c, 2, 8, QStringLiteral("Perfil Técnico Económico"), QStringLiteral(""), -1);
    // This entry already carries "comppres", one of the five keys the upgrade adds. It also has a
    // caption close to that of retired entry 2, and must outlive step seven.
    entrada(c, 2, 9, QStringLiteral("Comparativo Prescripto Vs Real"), QStringLiteral("comppres"));
    subentrada(c, 3, 5, 1, QStringLiteral("Sobrantes"), QStringLiteral("sobrantes"));
    subentrada(c, 3, 5, 2, QStringLiteral("Turnos"), QStringLiteral("turnos"));
    subentrada(c, 3, 5, 3, QStringLiteral("Categorias"), QStringLiteral("CATEGORIAS"));
    subentrada(c, 3, 5, 4, QStringLiteral("Corrales"), QStringLiteral("corrales"));
    subentrada(c, 3, 5, 5, QStringLiteral("Tabla Vieja"), QStringLiteral("vieja"));
    subentrada(c, 2, 8, 6, QStringLiteral("Perfil A"), QStringLiteral("pa"));
    subentrada(c, 2, 8, 7, QStringLiteral("Perfil B"), QStringLiteral("pb"));
    restriccion(c, 2, 1, 0);
    restriccion(c, 2, 2, 0);
    restriccion(c, 2, 5, 2);
    restriccion(c, 2, 5, 5);
    restriccion(c, 2, 8, 7);
    restriccion(c, 3, 6, 0);
    restriccion(c, 3, 9, 0);
}

// Turns each row of a query into one text with its fields joined by a bar, such as "2|5|2". The
// sort is by text and not by number, so a row beginning with 10 comes before one beginning with 2;
// expected lists must be written in that order.
QStringList filas(db::Conexion& c, const QString& sql, const QVariantList& parametros = {})
{
    QStringList lista;
    for (db::Recordset rs = c.query(sql, parametros); !rs.eof(); rs.MoveNext()) {
        QStringList campos;
        for (int i = 0; i < rs.fieldCount(); ++i)
            campos << rs[i].toString();
        lista << campos.join(QLatin1Char('|'));
    }
    lista.sort();
    return lista;
}

// Everything the menu tables hold, as comparable text.
QStringList contenido(db::Conexion& c)
{
    // Each row is prefixed with its table, so equal rows of two tables stay distinct and a row
    // that moved between them shows up as a change. The tables come in a fixed order and filas
    // sorts within each, so two snapshots can be compared directly.
    QStringList todo;
    for (const char* t : { "menue", "detalle_menue", "submenu", "DetallePerfil" })
        for (const QString& fila : filas(c, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t))))
            todo << QLatin1String(t) + QLatin1Char(':') + fila;
    return todo;
}

// Collects the keys of entries and sub-entries in one list. Separators and entries that open a
// list have an empty command and are skipped. Duplicates are kept on purpose: a key held by two
// rows makes the list longer than the expected one and the comparison fails.
QStringList comandos(db::Conexion& c)
{
    QStringList lista;
    for (const char* t : { "detalle_menue", "submenu" })
        for (db::Recordset rs = c.query(QStringLiteral("SELECT comando FROM %1").arg(QLatin1String(t))); !rs.eof();
             rs.MoveNext())
            if (!rs[0].toString().trimmed().isEmpty())
                lista << rs[0].toString().trimmed().toLower();
    lista.sort();
    return lista;
}

// Upgrades step by step, in list order, and skips a step that already reports itself done. A step
// that still reports itself not done after being applied fails the test; QVERIFY2 then leaves this
// helper only, and the calling test goes on with its failure recorded.
void actualizar(db::Conexion& c)
{
    for (const schema::Paso& paso : schema::pasosMenu()) {
        if (!paso.hecho(c))
            paso.aplicar(c);
        QVERIFY2(paso.hecho(c), qPrintable(paso.descripcion));
    }
}

// Finds a step by its number and not by its position. The reference points into the caller's
// vector, so that vector must live as long as the step is used, which is why the tests keep it in
// a local. The number must be one of the list, 1 to 7.
const schema::Paso& paso(const std::vector<schema::Paso>& pasos, int numero)
{
    return *std::find_if(pasos.begin(), pasos.end(), [&](const schema::Paso& p) { return p.numero == numero; });
}

// Crosses each engine with the two starting menus, giving rows named by engine and "nuevo" or
// "antiguo", so a failure tells which combination broke.
void agregarFilasMotorYMenu()
{
    QTest::addColumn<Engine>("engine");
    QTest::addColumn<bool>("antiguo");
    for (Engine engine : test::enginesUnderTest()) {
        const QByteArray motor = test::engineName(engine).toLatin1();
        QTest::newRow((motor + "/nuevo").constData()) << engine << false;
        QTest::newRow((motor + "/antiguo").constData()) << engine << true;
    }
}

} // namespace

// Each slot pairs with a _data function that supplies at least the engine, so every test runs once
// per engine under test. No state is kept between tests.
class TestMenu : public QObject {
    Q_OBJECT
private slots:
    void newMenuHoldsEveryCommandOnce_data() { test::addEngineRows(); }
    void newMenuHoldsEveryCommandOnce()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        crearTablasMenu(c);
        schema::filasMenu(c);
        // Before the upgrade the new rows must lack the five keys the steps add. If filasMenu
        // wrote one of them too, this comparison would fail.
        QCOMPARE(comandos(c), comandosEsperados(false));
        actualizar(c);
        QCOMPARE(comandos(c), comandosEsperados(true));
        // The queries tab of a new menu must have both its key and its caption, as the steps look
        // for the tab by the one and then by the other.
        QCOMPARE(c.scalar(QStringLiteral("SELECT Descripción_Menue FROM menue WHERE clave = ?"),
                      { QStringLiteral("Conlis") })
                     .toString(),
            schema::kTituloConsultas);
        // An entry and its sub-entries are joined by tab and clave together. Exactly one "Mixers"
        // row must hang from the table maintenance entry.
        QCOMPARE(filas(c,
                     QStringLiteral("SELECT s.nombre FROM submenu s, detalle_menue d WHERE s.menue = d.menue AND "
                                    "s.clave = d.clave AND d.nombre = ? AND s.comando = ?"),
                     { schema::kMantenimientoDeTablas, QStringLiteral("mixers") }),
            QStringList { QStringLiteral("Mixers") });
    }

    // The ribbon gives each button the id id_ico + 1 and dispatches by that id
    // first; a clash with a fixed id runs the wrong command.
    void newMenuRowsAreWellFormed_data() { test::addEngineRows(); }
    void newMenuRowsAreWellFormed()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        crearTablasMenu(c);
        schema::filasMenu(c);
        actualizar(c);

        // The sets detect duplicates: insert returns false in second when the number is already
        // there. The set ids is shared by the loops over entries and sub-entries, since buttons of
        // both kinds are dispatched by the same numbers.
        std::set<int> ids, claves, pestanas;
        for (db::Recordset rs = c.query(QStringLiteral("SELECT id_menu FROM menue")); !rs.eof(); rs.MoveNext())
            pestanas.insert(rs[0].toInt());
        for (db::Recordset rs = c.query(QStringLiteral("SELECT menue, clave, nombre, id_ico, submenu, comando FROM "
                                                       "detalle_menue"));
             !rs.eof(); rs.MoveNext()) {
            const QString nombre = rs[2].toString();
            QVERIFY2(pestanas.count(rs[0].toInt()), qPrintable(nombre));
            // The clave must be unique over all tabs and not just within one, because a
            // restriction row names an entry by clave without saying its tab.
            QVERIFY2(claves.insert(rs[1].toInt()).second, qPrintable(nombre));
            const int subentradas
                = c.scalar(
                       QStringLiteral("SELECT COUNT(*) FROM submenu WHERE menue = ? AND clave = ?"), { rs[0], rs[1] })
                      .toInt();
            // The submenu column has to agree with the rows that really exist: -1 if at least one
            // sub-entry points to this entry, 0 if none does.
            QCOMPARE(rs[4].toInt(), subentradas > 0 ? -1 : 0);
            if (nombre == QLatin1String("-") || subentradas > 0) {
                QVERIFY2(rs[5].toString().isEmpty(), qPrintable(nombre));
                // A separator is no button to dispatch, so its icon is not checked. An entry that
                // opens a list goes on to the id check, although it has no command.
                if (nombre == QLatin1String("-"))
                    continue;
            } else {
                QVERIFY2(!rs[5].toString().isEmpty(), qPrintable(nombre));
            }
            const int id = rs[3].toInt() + 1;
            // An id_ico of 80 gives 81, the highest id accepted; 81 gives 82 and fails.
            QVERIFY2(!idFijo(id) && id <= 81 && ids.insert(id).second, qPrintable(nombre));
        }
        std::set<int> idsSub;
        for (db::Recordset rs = c.query(QStringLiteral("SELECT nombre, id_ico, id_submenu FROM submenu")); !rs.eof();
             rs.MoveNext()) {
            const int id = rs[1].toInt() + 1;
            QVERIFY2(!idFijo(id) && id <= 81 && ids.insert(id).second, qPrintable(rs[0].toString()));
            // A sub-entry id must be above 0 because 0 in the id_sub of a restriction stands for
            // the entry itself. It must be unique over the whole table, as a restriction can also
            // name a sub-entry by this id alone.
            QVERIFY2(rs[2].toInt() > 0 && idsSub.insert(rs[2].toInt()).second, qPrintable(rs[0].toString()));
        }
    }

    void everyStepTwiceChangesNothing_data() { agregarFilasMotorYMenu(); }
    void everyStepTwiceChangesNothing()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, antiguo);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        crearTablasMenu(c);
        if (antiguo)
            menuAntiguo(c);
        else
            schema::filasMenu(c);

        const std::vector<schema::Paso> pasos = schema::pasosMenu();
        // Fixes the number of steps and their order from 1 to 7. A new step needs both sevens
        // changed here.
        QCOMPARE(int(pasos.size()), 7);
        for (int i = 0; i < 7; ++i)
            QCOMPARE(pasos[size_t(i)].numero, i + 1);
        actualizar(c);
        const QStringList despues = contenido(c);
        // The steps are applied although they report themselves done, which actualizar would not
        // do. This proves that aplicar itself leaves a finished menu as it is, with no second copy
        // of an entry and no renumbered sub-entry.
        for (const schema::Paso& p : pasos) {
            QVERIFY2(p.hecho(c), qPrintable(p.descripcion));
            p.aplicar(c);
        }
        QCOMPARE(contenido(c), despues);
    }

    // The five entries go to the tab keyed 'Conlis', else to the one captioned
    // "C&onsultas y Listados", else to the last tab, each with the next clave.
    void stepsAddTheFiveEntries_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QStringList>("titulos");
        QTest::addColumn<QStringList>("claves");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("esperada");
        const QString consultas = schema::kTituloConsultas;
        for (Engine engine : test::enginesUnderTest()) {
            const QByteArray motor = test::engineName(engine).toLatin1();
            // The first tab has the caption and the second the key 'Conlis'; tab 2 is expected, so
            // the key wins over the caption.
            QTest::newRow((motor + "/por clave").constData())
                << engine << QStringList { consultas, QStringLiteral("Informes"), QStringLiteral("Otra") }
                << QStringList { QString(), QStringLiteral("Conlis"), QStringLiteral("x") } << QList<int> { 1, 2, 3 }
                << 2;
            QTest::newRow((motor + "/por titulo").constData())
                << engine << QStringList { QStringLiteral("&Alimentos"), consultas, QStringLiteral("Otra") }
                << QStringList { QStringLiteral("a"), QString(), QStringLiteral("c") } << QList<int> { 1, 2, 3 } << 2;
            // Neither key nor caption matches here. The tab with id 4 is written second of three,
            // so "last" means the highest id and not the row inserted last.
            QTest::newRow((motor + "/la ultima").constData())
                << engine << QStringList { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") }
                << QStringList { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }
                << QList<int> { 1, 4, 3 } << 4;
        }
    }
    void stepsAddTheFiveEntries()
    {
        QFETCH(Engine, engine);
        QFETCH(QStringList, titulos);
        QFETCH(QStringList, claves);
        QFETCH(QList<int>, ids);
        QFETCH(int, esperada);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        crearTablasMenu(c);
        // A null QString in the data becomes a NULL key in the table.
        for (int i = 0; i < titulos.size(); ++i)
            pestana(c, ids[i], titulos[i], claves[i].isNull() ? QVariant() : QVariant(claves[i]));
        // The highest clave, 17, sits in the second tab, which is the expected one in each data
        // row. The claves are out of order, so taking the clave of the row written last (9) would
        // give 10 and not 18.
        entrada(c, ids[0], 3, QStringLiteral("Alimentos"), QStringLiteral("carali"));
        entrada(c, ids[1], 17, QStringLiteral("Rodeos"), QStringLiteral("hac"));
        entrada(c, ids[2], 9, QStringLiteral("Dietas"), QStringLiteral("diet"));

        const std::vector<schema::Paso> pasos = schema::pasosMenu();
        // Listed in step order: step n adds the key at position n - 1.
        const char* agregadas[] = { "lec", "vifal", "grafhor", "comppres", "bonop" };
        for (int n = 1; n <= 5; ++n) {
            const schema::Paso& p = paso(pasos, n);
            // Checked right before each step, so a step may not count as done because an earlier
            // one added its own entry.
            QVERIFY(!p.hecho(c));
            p.aplicar(c);
            QVERIFY(p.hecho(c));
            const db::Recordset rs
                = c.query(QStringLiteral("SELECT menue, clave, submenu FROM detalle_menue WHERE LOWER(comando) = ?"),
                    { QString::fromLatin1(agregadas[n - 1]) });
            QCOMPARE(rs.RecordCount(), 1);
            QCOMPARE(rs[0].toInt(), esperada);
            // Step 1 must give 18 and step 5 must give 22, which shows that each step counts the
            // entry added before it.
            QCOMPARE(rs[1].toInt(), 17 + n);
            QCOMPARE(rs[2].toInt(), 0);
        }
    }

    void stepSixRewritesTheTableListKeepingRestrictions_data() { test::addEngineRows(); }
    void stepSixRewritesTheTableListKeepingRestrictions()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        crearTablasMenu(c);
        menuAntiguo(c);
        // The placeholder takes the columns to read; the two parameters are always the tab and the
        // clave of the entry that owns the list.
        const QString deLaEntrada = QStringLiteral("SELECT %1 FROM submenu WHERE menue = ? AND clave = ?");
        // A copy of the sub-entries of entry 8, in another tab, taken before the step runs.
        // Comparing it afterwards shows that only the list of entry 5 was rewritten.
        const QStringList otrasSubentradas = filas(c, deLaEntrada.arg(QLatin1Char('*')), { 2, 8 });

        const std::vector<schema::Paso> pasos = schema::pasosMenu();
        const schema::Paso& p = paso(pasos, 6);
        QVERIFY(!p.hecho(c));
        p.aplicar(c);
        QVERIFY(p.hecho(c));

        // The full list, with the ids of the sub-entries that stayed; new ones after
        // the highest id of the table.
        QStringList esperadas;
        for (const schema::EntradaMenu& s : schema::subentradasMantenimiento())
            esperadas << s.nombre + QLatin1Char('|') + s.comando + QLatin1Char('|') + QString::number(s.icono);
        esperadas.sort();
        QCOMPARE(filas(c, deLaEntrada.arg(QStringLiteral("nombre, comando, id_ico")), { 3, 5 }), esperadas);
        // The highest id before the step is 7, of "Perfil B" under another entry, so the three new
        // rows get 8, 9 and 10. The id 5 of the dropped list is not given to a new one, and
        // "CATEGORIAS" keeps its id 3 though its key is now in lower case.
        QCOMPARE(filas(c, deLaEntrada.arg(QStringLiteral("comando, id_submenu")), { 3, 5 }),
            (QStringList { QStringLiteral("actividades|9"), QStringLiteral("categorias|3"),
                QStringLiteral("corrales|4"), QStringLiteral("escenarios|8"), QStringLiteral("mixers|10"),
                QStringLiteral("sobrantes|1"), QStringLiteral("turnos|2") }));
        QCOMPARE(c.scalar(QStringLiteral("SELECT submenu FROM detalle_menue WHERE clave = ?"), { 5 }).toInt(), -1);
        QCOMPARE(filas(c, deLaEntrada.arg(QLatin1Char('*')), { 2, 8 }), otrasSubentradas);
        // The restriction of "Turnos" stays; that of the dropped list goes.
        QCOMPARE(filas(c, QStringLiteral("SELECT Id_Tipo_Usuario, id_Detalle_menu, id_sub FROM DetallePerfil")),
            (QStringList { QStringLiteral("2|1|0"), QStringLiteral("2|2|0"), QStringLiteral("2|5|2"),
                QStringLiteral("2|8|7"), QStringLiteral("3|6|0"), QStringLiteral("3|9|0") }));
    }

    void stepSevenDeletesRetiredEntries_data() { test::addEngineRows(); }
    void stepSevenDeletesRetiredEntries()
    {
        QFETCH(Engine, engine);
        test::TestDatabase base(engine);
        db::Conexion& c = base.conexion();
        crearTablasMenu(c);
        menuAntiguo(c);

        const std::vector<schema::Paso> pasos = schema::pasosMenu();
        const schema::Paso& p = paso(pasos, 7);
        QVERIFY(!p.hecho(c));
        p.aplicar(c);
        QVERIFY(p.hecho(c));

        // Entries 2, 4, 6, 7 and 8 are gone. The claves of the others stay as they were, gaps
        // included, because restrictions refer to them.
        QCOMPARE(filas(c, QStringLiteral("SELECT clave, nombre FROM detalle_menue")),
            (QStringList { QStringLiteral("1|Alimentos"), QStringLiteral("3|Consumo por Rodeo"),
                QStringLiteral("5|Mantenimiento de Tablas"), QStringLiteral("9|Comparativo Prescripto Vs Real") }));
        // The sub-entries of entry 8 must go with it, leaving those of entry 5 alone.
        QCOMPARE(filas(c, QStringLiteral("SELECT DISTINCT clave FROM submenu")), QStringList { QStringLiteral("5") });
        // Restrictions on the deleted entries 2, 6 and 8 go too. The row "2|5|5" stays because
        // step six, which drops that sub-entry, is not run in this test.
        QCOMPARE(filas(c, QStringLiteral("SELECT Id_Tipo_Usuario, id_Detalle_menu, id_sub FROM DetallePerfil")),
            (QStringList {
                QStringLiteral("2|1|0"), QStringLiteral("2|5|2"), QStringLiteral("2|5|5"), QStringLiteral("3|9|0") }));
    }
};

// Runs without a GUI application, as these tests touch only tables. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestMenu)
#include "tst_menu.moc"
