/*
 * Feeds JSON texts to Leer_JSON and checks both the tree that comes back and the error text left
 * in Errores_JSON. The table rows go through volcar, which turns a tree into one line, so
 * structure, member order and value types are compared as plain text. The error text belongs to
 * the latest reading, so each test must look at it before it reads again. The remaining tests walk
 * trees by name and position and try large and deeply nested texts.
 */
#include <clocale>

#include <QLocale>
#include <QStringList>
#include <QTest>

#include "support/Errores.h"
#include "util/Json.h"

using namespace forrax::util;

namespace {

// A tree in a short notation: {name:value,...}, [value,...], "text", numbers,
// true, false, null, and ~ for the empty value (also the result "nothing").
QString volcar(const JsonValor& v)
{
    // Shared by the object and list branches, which fill it with the dumped children and join them
    // with commas.
    QStringList partes;
    switch (v.tipo()) {
    case JsonValor::Tipo::Vacio:
        return QStringLiteral("~");
    case JsonValor::Tipo::Nulo:
        return QStringLiteral("null");
    case JsonValor::Tipo::Booleano:
        return v.booleano() ? QStringLiteral("true") : QStringLiteral("false");
    case JsonValor::Tipo::Numero:
        // 17 significant digits tell any two doubles apart, and QString::number writes a point
        // whatever the default locale is. The 'g' form drops trailing zeros, so 1.5e2 comes out as
        // 150 and 0.0 as 0.
        return QString::number(v.numero(), 'g', 17);
    case JsonValor::Tipo::Texto:
        // Nothing is escaped: a text a"b comes out as "a"b", and the expected trees must be
        // written the same way.
        return QLatin1Char('"') + v.texto() + QLatin1Char('"');
    case JsonValor::Tipo::Objeto:
        // Members come out in the order the object holds them, so a row also checks that order.
        for (const auto& [clave, valor] : v.objeto())
            partes << clave + QLatin1Char(':') + volcar(valor);
        return QLatin1Char('{') + partes.join(QLatin1Char(',')) + QLatin1Char('}');
    case JsonValor::Tipo::Lista:
        for (const JsonValor& valor : v.lista())
            partes << volcar(valor);
        return QLatin1Char('[') + partes.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return {};
}

// Error lines as the reader writes them, each ending in CR LF.
QString lineas(const QStringList& l)
{
    // An empty list gives an empty text, the same as a reading without errors.
    QString texto;
    for (const QString& linea : l)
        texto += linea + QStringLiteral("\r\n");
    return texto;
}

// Beginnings of error lines. The rows append ": " and a detail: the name for a member, or the text
// still to be read for a list element.
const QString kClaveRepetida = QStringLiteral("Esta clave ya está asociada a un elemento de esta colección");
const QString kTipos = QStringLiteral("No coinciden los tipos");

}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the slot
// of the same name.
class TestJson : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Numbers must read with "." also where the regional decimal mark is ",".
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        // The C library keeps its own locale apart from QLocale, and functions such as strtod
        // follow this one. If the system does not have it, setlocale returns null and changes
        // nothing.
        std::setlocale(LC_ALL, "es_AR.UTF-8");
    }

    // Column names and types must match the QFETCH lines in reading(), which look them up by name
    // at run time.
    void reading_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("arbol");
        QTest::addColumn<QString>("errores");

        // Stands without CR LF, unlike the lines built by lineas(). It is the outcome when no
        // object or list is found at the top, and the tree is then the empty value.
        const QString invalido = QStringLiteral("Invalid JSON");
        QTest::newRow("empty text") << QString() << "~" << invalido;
        QTest::newRow("blanks only") << QStringLiteral(" \r\n\t ") << "~" << invalido;
        QTest::newRow("a number at the top") << QStringLiteral("12") << "~" << invalido;
        QTest::newRow("a string at the top") << QStringLiteral("'abc'") << "~" << invalido;
        QTest::newRow("empty object") << QStringLiteral("{}") << "{}" << QString();
        QTest::newRow("empty list") << QStringLiteral("[]") << "[]" << QString();
        // The broken list after the closing brace leaves no error, because reading stops at that
        // brace.
        QTest::newRow("what follows the first value is not read") << QStringLiteral("{ } [1, 'x") << "{}" << QString();
        QTest::newRow("the other quote is an ordinary character")
            << QStringLiteral("['a\"b', \"c'd\"]") << "[\"a\"b\",\"c'd\"]" << QString();
        QTest::newRow("name without quotes") << QStringLiteral("{a : 1}") << "{a:1}" << QString();
        // Blanks are dropped inside quoted names too: 'su<tab>nombre' becomes sunombre.
        QTest::newRow("blanks never enter a name") << QStringLiteral("{ my key : 1, 'su\tnombre' : 2 }")
                                                   << "{mykey:1,sunombre:2}" << QString();
        QTest::newRow("names are exact") << QStringLiteral("{'Id':1,'id':2}") << "{Id:1,id:2}" << QString();
        QTest::newRow("missing comma") << QStringLiteral("{'a':1 'b':2}") << "{a:1,b:2}" << QString();
        QTest::newRow("leading comma") << QStringLiteral("{,'a':1}") << "{a:1}" << QString();
        // After the comma another name is expected, so "}" is taken as the start of one. The text
        // runs out there, which leaves a member named "}" with the empty value and no closing
        // brace.
        QTest::newRow("trailing comma in an object") << QStringLiteral("{'a':1,}") << "{a:1,}:~}"
                                                     << lineas({"Missing '}': {'a':1,}"});
        QTest::newRow("repeated name keeps the first and stops")
            << QStringLiteral("{'a':1,'a':2,'b':3}") << "{a:1}" << lineas({kClaveRepetida + ": a"});
        // The "]" after the comma is tried as an element and fails, so the error shows "]" and the
        // 1 is kept.
        QTest::newRow("trailing comma in a list") << QStringLiteral("[1,]") << "[1]" << lineas({kTipos + ": ]"});
        QTest::newRow("a failed element shows the next 20 characters")
            << QStringLiteral("[1, x2345678901234567890123]") << "[1]" << lineas({kTipos + ": x2345678901234567890"});
        QTest::newRow("numbers read with a point") << QStringLiteral("[1.5e2, -3, +4, .5, 5., 1E+2, 0.0]")
                                                   << "[150,-3,4,0.5,5,100,0]" << QString();
        // The characters 1-2 are taken together as one number and refused. The member is not
        // stored, and the error gives its name instead of the following text.
        QTest::newRow("a number that is not one") << QStringLiteral("{'n':1-2}") << "{}" << lineas({kTipos + ": n"});
        // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it rounds to ...992. 1e-400
        // is too small for a double and becomes 0 without an error.
        QTest::newRow("big numbers") << QStringLiteral("[1.7976931348623157e308, 12345678901234567890, 9007199254740993, 1e-400]")
                                     << "[1.7976931348623157e+308,1.2345678901234567e+19,9007199254740992,0]" << QString();
        // The largest double is about 1.8e308, so 1e309 overflows. The member read before it
        // stays.
        QTest::newRow("a number beyond a double") << QStringLiteral("{'a':2, 'b':1e309}") << "{a:2}"
                                                  << lineas({QStringLiteral("Desbordamiento: b")});
        QTest::newRow("booleans and null") << QStringLiteral("[true,false,null]") << "[true,false,null]" << QString();
        // The element is stored as false in spite of the error. Positions count from 1, so the "t"
        // after the bracket is at 2.
        QTest::newRow("malformed true ends the reading") << QStringLiteral("[tru]") << "[false]"
                                                         << lineas({"Invalid Boolean at position 2 : tru]"});
        // The inner list ends without moving past "tru", so the outer list reads it again as its
        // second element. That gives the same error twice and a second false, and 5 is not
        // reached.
        QTest::newRow("the parent reads on and ends on the same token")
            << QStringLiteral("[[tru], 5]") << "[[false],false]"
            << lineas({"Invalid Boolean at position 3 : tru], 5]", "Invalid Boolean at position 3 : tru], 5]"});
        QTest::newRow("null") << QStringLiteral("{'a':null}") << "{a:null}" << QString();
        // The member is kept with the empty value, whereas a malformed boolean leaves false.
        QTest::newRow("malformed null stores the empty value") << QStringLiteral("{'a':nul}") << "{a:~}"
                                                               << lineas({"Invalid null value at position 6 : nul}"});
        QTest::newRow("unicode escape and line feed") << QStringLiteral("['\\u00e9\\n']") << "[\"é\n\"]" << QString();
        // d83d and de00 are a surrogate pair: 0x10000 + 0x3d * 0x400 + 0x200 = 0x1F600.
        // Hexadecimal digits are accepted in either case.
        QTest::newRow("a pair of escapes beyond the first plane")
            << QStringLiteral("['\\ud83d\\ude00 \\u00C1']") << QStringLiteral("[\"😀 Á\"]") << QString();
        QTest::newRow("characters beyond the first plane as they are")
            << QStringLiteral("{'ñandú':'🐄 vaca'}") << QStringLiteral("{ñandú:\"🐄 vaca\"}") << QString();
        QTest::newRow("every escape") << QStringLiteral("[\"\\\"\\\\\\/\\'\\b\\f\\r\\t\"]")
                                      << QStringLiteral("[\"\"\\/'\b\f\r\t\"]") << QString();
        QTest::newRow("an unknown escape drops the backslash") << QStringLiteral("['a\\qb']") << "[\"aqb\"]"
                                                               << QString();
        // "g" is not a hexadecimal digit, so member a is not stored and b is not read.
        QTest::newRow("a bad unicode escape fails the member")
            << QStringLiteral("{'a':'x\\u00g1', 'b':2}") << "{}" << lineas({kTipos + ": a"});
        // The string takes everything up to the end of the text and is kept. The error concerns
        // the list, which has no "]".
        QTest::newRow("an unclosed string at the end") << QStringLiteral("['abc") << "[\"abc\"]"
                                                       << lineas({"Missing ']': ['abc"});
        // A number that touches the end of the text is stored as the empty value, not as 12.
        QTest::newRow("a number cut by the end of the text") << QStringLiteral("[12") << "[~]"
                                                             << lineas({"Missing ']': [12"});
        QTest::newRow("missing brace shows the last 20 characters")
            << QStringLiteral("{'nombre':'Silo de maíz picado'") << "{nombre:\"Silo de maíz picado\"}"
            << lineas({"Missing '}': Silo de maíz picado'"});
        QTest::newRow("block comment") << QStringLiteral("/* note */ {'a':1}") << "{a:1}" << QString();
        QTest::newRow("line comment") << QStringLiteral("// note\r\n{'a':1}") << "{a:1}" << QString();
        QTest::newRow("a slash inside a line comment") << QStringLiteral("// ver http://campo/x\n{'a':1}") << "{a:1}"
                                                       << QString();
        QTest::newRow("a star inside a block comment") << QStringLiteral("/** a*b **/ {'a': /*2*/ 1}") << "{a:1}"
                                                       << QString();
        QTest::newRow("parentheses are white space") << QStringLiteral("({'a':(1)})") << "{a:1}" << QString();
        // The error is recorded but the value is still read and stored under the name.
        QTest::newRow("missing colon") << QStringLiteral("{'a' 1}") << "{a:1}"
                                       << lineas({"Invalid Key at position 6 : a"});
        // The inner object stops at the repeated name and is kept with its first member. The outer
        // list continues from "}, 3]", cannot read that as an element and ends, so 3 is missing.
        QTest::newRow("a nested object that fails is kept and the parent reads on")
            << QStringLiteral("[{'a':1,'a':2}, 3]") << "[{a:1}]" << lineas({kClaveRepetida + ": a", kTipos + ": }, 3]"});
    }

    void reading()
    {
        QFETCH(QString, texto);
        QFETCH(QString, arbol);
        QFETCH(QString, errores);
        // The reading must come first, since it replaces the error text compared on the next line.
        QCOMPARE(volcar(Leer_JSON(texto)), arbol);
        QCOMPARE(Errores_JSON(), errores);
    }

    void aNewReadingClearsTheErrors()
    {
        Leer_JSON(u"[tru]");
        QVERIFY(!Errores_JSON().isEmpty());
        Leer_JSON(u"[true]");
        QCOMPARE(Errores_JSON(), QString());
        Leer_JSON(u"x");
        QCOMPARE(Errores_JSON(), QStringLiteral("Invalid JSON"));
    }

    // A download walks rows by name; absent names read as the empty value.
    void walkingATree()
    {
        const JsonValor filas = Leer_JSON(u"[{'id_viaje':7,'fecha':'2026-01-12','kg_real':1520.5,'gps':null},"
                                          u" {'id_viaje':8,'suceso':''}]");
        QVERIFY(filas.esLista());
        QCOMPARE(filas.Count(), 2);
        // Positions start at 1. Item returns a reference into the tree, so filas must outlive
        // primera and segunda.
        const JsonValor& primera = filas.Item(1);
        QVERIFY(primera.esObjeto());
        QCOMPARE(primera.Item(QStringLiteral("id_viaje")).numero(), 7.0);
        QCOMPARE(primera.Item(QStringLiteral("fecha")).texto(), QStringLiteral("2026-01-12"));
        QCOMPARE(primera.Item(QStringLiteral("kg_real")).numero(), 1520.5);
        // A null that was written and a name that is absent are different results: esNulo for the
        // first, esVacio for the second. Names also differ by case, so GPS is absent.
        QVERIFY(primera.Item(QStringLiteral("gps")).esNulo());
        QVERIFY(primera.Item(QStringLiteral("GPS")).esVacio());
        QVERIFY(primera.objeto().Exists(QStringLiteral("gps")));
        QVERIFY(!primera.objeto().Exists(QStringLiteral("suceso")));
        const JsonValor& segunda = filas.Item(2);
        // An empty text that was written keeps the text type and is not confused with an absent
        // name.
        QCOMPARE(segunda.Item(QStringLiteral("suceso")).tipo(), JsonValor::Tipo::Texto);
        QVERIFY(segunda.Item(QStringLiteral("fecha")).esVacio());
        // With two rows the valid positions are 1 and 2; one step outside on either side raises
        // error 5.
        QCOMPARE(forrax::test::errorNumber([&] { filas.Item(0); }), 5);
        QCOMPARE(forrax::test::errorNumber([&] { filas.Item(3); }), 5);
        // A plain value has no members.
        QVERIFY(primera.Item(QStringLiteral("fecha")).Item(QStringLiteral("x")).esVacio());
        QCOMPARE(primera.Item(QStringLiteral("fecha")).Count(), 0);
    }

    // Large objects find their names through an index; order and the refusal of a
    // repeated name must stay the same past the point where it is built.
    void aLargeObject()
    {
        QString texto = QStringLiteral("{");
        for (int i = 1; i <= 40; ++i)
            texto += QStringLiteral("'c%1':%1,").arg(i);
        // The second c25 ends the reading, so its 0 is discarded, c41 does not enter and the count
        // stays at 40.
        texto += QStringLiteral("'c25':0, 'c41':41}");
        const JsonValor v = Leer_JSON(texto);
        QCOMPARE(v.Count(), 40);
        QCOMPARE(v.Item(QStringLiteral("c33")).numero(), 33.0);
        // begin() indexes from 0, so 39 is the fortieth member in reading order.
        QCOMPARE(v.objeto().begin()[39].first, QStringLiteral("c40"));
        QVERIFY(v.Item(QStringLiteral("c41")).esVacio());
        QCOMPARE(Errores_JSON(), lineas({kClaveRepetida + ": c25"}));
    }

    // 500 levels stay under the 512 that tooDeepNesting finds, so the whole text must be read
    // without an error.
    void deepNesting()
    {
        const int niveles = 500;
        const JsonValor hondo = Leer_JSON(QString(niveles, u'[') + QStringLiteral("'fondo'") + QString(niveles, u']'));
        QCOMPARE(Errores_JSON(), QString());
        const JsonValor* v = &hondo;
        for (int i = 0; i < niveles; ++i) {
            // Checked before each step down, because Item(1) on an empty list would raise an
            // error.
            QCOMPARE(v->Count(), 1);
            v = &v->Item(1);
        }
        QCOMPARE(v->texto(), QStringLiteral("fondo"));
    }

    // A text nested deeper than any reply ends the reading with one line
    // instead of exhausting the stack.
    void tooDeepNesting()
    {
        const JsonValor v = Leer_JSON(QString(100000, u'[') + QString(100000, u']'));
        QCOMPARE(Errores_JSON(), lineas({QStringLiteral("Espacio de pila insuficiente: ") + QString(20, u'[')}));
        // Starts at 1 for the outermost list. The loop goes down while a list holds exactly one
        // element, so it ends at the innermost list that was kept, and the count shows that 512
        // levels survive.
        int niveles = 1;
        const JsonValor* x = &v;
        for (; x->Count() == 1; ++niveles)
            x = &x->Item(1);
        QVERIFY(x->esLista());
        QCOMPARE(niveles, 512);
    }
};

// Runs the tests under QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestJson)
#include "tst_json.moc"
