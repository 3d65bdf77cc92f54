/*
 * Evaluates scripts written as JSON with cJSONScript and compares the text they produce. Three
 * kinds of outcome are kept apart: output text, a parser error shown in a dialog, and a raised
 * error with number 13 for a script that reads well but is wrongly built. ScriptedDialogs takes
 * the place of real dialogs, so it is created before Eval in the tests that check them; it answers
 * from a queue and records what was shown. Variables live in the cJSONScript object, so each test
 * or row starts with a new one.
 */
#include <clocale>

#include <QLocale>
#include <QTest>

#include "core/Formato.h"
#include "support/Errores.h"
#include "support/ScriptedDialogs.h"
#include "util/cJSONScript.h"

using namespace forrax;
using namespace forrax::util;

namespace {

// A script of lists nested `niveles` deep around the text "x".
QString anidado(int niveles)
{
    // For example, 2 gives [['x']].
    return QString(niveles, QLatin1Char('[')) + QStringLiteral("'x'") + QString(niveles, QLatin1Char(']'));
}

}  // namespace

class TestJsonScript : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Numbers must come out with a point also where the regional decimal mark is ",".
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        std::setlocale(LC_ALL, "es_AR.UTF-8");
        // The same Argentine locale is given to Qt, the C library and core, so a number formatted
        // by way of any of them would show a comma and fail the rows that expect 1.5 or 2.5.
        core::fijarLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
    }

    // Each row is a script and its whole output; the pieces are joined with nothing between them.
    void output_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("salida");

        QTest::newRow("texts and return") << "[ 'Hello ', {'return':'world'} ]" << "Hello world";
        // A null prints its name even at the top, while an empty list or object adds nothing.
        QTest::newRow("null and an empty list") << "[ null, [], {} ]" << "null";
        // The numbers are rewritten from their values, so 1e3 appears as 1000. They are allowed
        // here because they sit in an inner list; directly at the top they raise an error.
        QTest::newRow("plain values inside a list") << "[ [1.5, -2, 1e3, true, false, null] ]"
                                                    << "1.5-21000truefalsenull";
        // An object is accepted at the top when it is empty; one with members raises an error.
        QTest::newRow("an empty object script") << "{}" << "";
        // RETURN works like return, so command names ignore case. A name that is not a command
        // becomes a template call, written in its place between the other outputs.
        QTest::newRow("commands of one object in order")
            << "[ {'return':'a', 'other':'b', 'RETURN':'c'} ]" << "a<%other(b)%>c";
        QTest::newRow("set then get") << "[ {'set':{'name':'x','value':'5'}}, {'get':{'name':'x','default':'0'}} ]"
                                      << "5";
        QTest::newRow("get of an unknown name gives its default") << "[ {'get':{'name':'y','default':'0'}} ]"
                                                                  << "0";
        // An empty value counts as not set, so get falls back to its default.
        QTest::newRow("a variable set to empty gives the default")
            << "[ {'set':{'name':'x','value':''}}, {'get':{'name':'x','default':'d'}} ]" << "d";
        // The list is evaluated when set runs, and the joined text "ab" is what get finds.
        QTest::newRow("set evaluates its value") << "[ {'set':{'name':'x','value':[{'return':'a'},'b']}},"
                                                    " {'get':{'name':'x'}} ]"
                                                 << "ab";
        // The variable X is not found as x, and without a default the output is empty.
        QTest::newRow("variable names are exact") << "[ {'set':{'name':'X','value':'1'}}, {'get':{'name':'x'}} ]"
                                                  << "";
        QTest::newRow("switch picks the case without regard to case")
            << "[ {'switch':{'case':'B','default':'none','items':[{'case':'a','return':'1'},{'case':'b','return':'2'}]}} ]"
            << "2";
        QTest::newRow("switch without a match gives the default")
            << "[ {'switch':{'case':'z','default':'none','items':[{'case':'a','return':'1'}]}} ]" << "none";
        // Both items match when case is ignored, so their order decides.
        QTest::newRow("switch takes the first match")
            << "[ {'switch':{'case':'a','items':[{'case':'A','return':'1'},{'case':'a','return':'2'}]}} ]" << "1";
        // Both sides are evaluated: the case reads v and gives b, and the return of the matching
        // item is itself a command that gives bee.
        QTest::newRow("switch case from a variable")
            << "[ {'set':{'name':'v','value':'b'}}, {'switch':{'case':{'get':{'name':'v'}},"
               "'items':[{'case':'b','return':{'return':'bee'}}]}} ]"
            << "bee";
        // The argument values are joined with commas in order, and their names a and b do not
        // appear.
        QTest::newRow("template call with arguments") << "[ {'fmt':{'a':'1','b':'2'}} ]" << "<%fmt(1,2)%>";
        QTest::newRow("template call with a text") << "[ {'fmt':'x'} ]" << "<%fmt(x)%>";
        // Markup passes through unchanged, and the number is written with a point.
        QTest::newRow("template arguments are not evaluated") << "[ {'fmt':{'a':'<b>','n':2.5}} ]"
                                                              << "<%fmt(<b>,2.5)%>";
        // The deepest script that still evaluates: kMaxDepth + 1 lists, counting the outermost.
        QTest::newRow("nested lists within the limit") << anidado(cJSONScript::kMaxDepth + 1) << "x";
        // With one list more, the innermost is replaced by the nesting text. It is ordinary
        // output, not a raised error.
        QTest::newRow("the evaluation past the limit gives the nesting error")
            << anidado(cJSONScript::kMaxDepth + 2) << cJSONScript::kNestingError;
        // The added outer list brings the depth to kMaxDepth + 2. The nesting text takes the place
        // of the innermost list, and the elements after it still run.
        QTest::newRow("the rest goes on after the nesting error")
            << "[" + anidado(cJSONScript::kMaxDepth + 1) + ", 'after']" << cJSONScript::kNestingError + "after";
    }

    void output()
    {
        QFETCH(QString, script);
        QFETCH(QString, salida);
        test::ScriptedDialogs dialogos;
        cJSONScript s;
        QCOMPARE(s.Eval(script), salida);
        // The scripts in the table must finish without a parser error dialog.
        QVERIFY(dialogos.shown.isEmpty());
    }

    // Two values that both read as numbers are compared by value; otherwise they are compared as
    // texts. Equality of texts ignores case, but their order follows character codes.
    void conditions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("cumple");

        QTest::newRow("eq without regard to case") << "Abc" << "aBC" << "eq" << true;
        QTest::newRow("eq of different texts") << "abc" << "abd" << "EQ" << false;
        // As texts the result would be the opposite, since "1" comes before "9".
        QTest::newRow("gt of numbers compares values") << "10" << "9" << "gt" << true;
        QTest::newRow("lt of numbers compares values") << "10" << "9" << "lt" << false;
        QTest::newRow("numbers with a decimal point") << "1.5" << "1.25" << "gt" << true;
        QTest::newRow("eq of equal numbers written apart") << "2.50" << "2.5" << "eq" << true;
        QTest::newRow("gte of equal values") << "7" << "7" << "gte" << true;
        QTest::newRow("lte of a greater value") << "8" << "7" << "lte" << false;
        QTest::newRow("texts compare by character codes") << "b" << "a" << "gt" << true;
        // B is 66 and a is 97. If case were ignored, b would come after a and the result would be
        // false.
        QTest::newRow("upper case comes first") << "B" << "a" << "lt" << true;
        // 9a is not a number, so the texts decide: "1" comes before "9", and 10 is not greater.
        QTest::newRow("a number and a text compare as texts") << "10" << "9a" << "gt" << false;
        QTest::newRow("an unknown type is false") << "1" << "1" << "ne" << false;
        QTest::newRow("a missing type is false") << "1" << "1" << "" << false;
    }

    void conditions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, tipo);
        QFETCH(bool, cumple);
        cJSONScript s;
        // The second value is a command and the false branch is a list, so the row also needs both
        // to be evaluated. The values stand inside single quotes and therefore must not contain
        // one.
        const QString script = QStringLiteral("[ {'if':{'value1':'%1','value2':{'return':'%2'},'type':'%3',"
                                              "'true':'yes','false':['n','o']}} ]")
                                   .arg(a, b, tipo);
        QCOMPARE(s.Eval(script), cumple ? QStringLiteral("yes") : QStringLiteral("no"));
    }

    void variablesLastAsLongAsTheObject()
    {
        // set gives no output of its own. The variable survives from one Eval to the next on this
        // object, and the new object in the last line does not see it.
        cJSONScript s;
        QCOMPARE(s.Eval("[ {'set':{'name':'n','value':'1'}} ]"), QString());
        QCOMPARE(s.Eval("[ {'get':{'name':'n'}} ]"), QStringLiteral("1"));
        QCOMPARE(cJSONScript().Eval("[ {'get':{'name':'n'}} ]"), QString());
    }

    void alertAndInputGoThroughTheDialogs()
    {
        test::ScriptedDialogs dialogos;
        // Answers are used in the order they are queued: Juan for the first input, no answer for
        // the second.
        dialogos.queueText(QStringLiteral("Juan"));
        dialogos.queueText(std::nullopt);
        cJSONScript s;
        const QString salida = s.Eval(
            "[ {'alert':{'message':['Hola ', {'return':'mundo'}],'title':'Aviso'}},"
            "  {'input':{'prompt':'Nombre?','title':'Datos','default':'x'}}, '|',"
            "  {'input':{'prompt':'Otro?','title':'Datos'}}, '.' ]");
        // The alert adds no text and the unanswered input adds an empty one, which leaves Juan,
        // the bar and the point.
        QCOMPARE(salida, QStringLiteral("Juan|."));
        // The alert and both inputs are recorded in the order they ran, so index 0 is the alert.
        QCOMPARE(dialogos.shown.size(), 3);
        QCOMPARE(dialogos.shown[0].text, QStringLiteral("Hola mundo"));
        QCOMPARE(dialogos.shown[0].title, QStringLiteral("Aviso"));
        QCOMPARE(dialogos.shown[0].icon, MsgIcon::Information);
        QCOMPARE(dialogos.shown[1].kind, QStringLiteral("input"));
        QCOMPARE(dialogos.shown[1].text, QStringLiteral("Nombre?"));
        QCOMPARE(dialogos.shown[1].title, QStringLiteral("Datos"));
    }

    void unreadableScriptShowsParserError_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("empty text") << "" << "Invalid JSON";
        QTest::newRow("a text at the top") << "'hello'" << "Invalid JSON";
        // The text has exactly 20 characters, so the error line shows it whole. Lines with a
        // detail end in CR LF; "Invalid JSON" does not.
        QTest::newRow("unclosed list") << "['a', {'return':'b'}" << "Missing ']': ['a', {'return':'b'}\r\n";
        QTest::newRow("malformed boolean") << "[tru]" << "Invalid Boolean at position 2 : tru]\r\n";
    }

    void unreadableScriptShowsParserError()
    {
        QFETCH(QString, script);
        QFETCH(QString, mensaje);
        test::ScriptedDialogs dialogos;
        cJSONScript s;
        // The reader returns a partial tree for the unclosed list, but a reading with errors is
        // not evaluated, so 'a' does not appear in the output.
        QCOMPARE(s.Eval(script), QString());
        QCOMPARE(dialogos.shown.size(), 1);
        QCOMPARE(dialogos.lastTitle(), QStringLiteral("Parser Error"));
        QCOMPARE(dialogos.lastText(), mensaje);
        QCOMPARE(dialogos.shown[0].icon, MsgIcon::Warning);
    }

    void malformedScriptRaisesAClearError_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("descripcion");
        QTest::newRow("a number as an argument") << "[ {'return':1.5} ]"
                                                 << "El argumento del comando \"return\" no es un texto ni un objeto";
        QTest::newRow("a boolean as an argument") << "[ {'fmt':true} ]"
                                                  << "El argumento del comando \"fmt\" no es un texto ni un objeto";
        // As a command, return takes a text and nothing else. The return of a switch item is a
        // different case, as it is evaluated and may hold a command.
        QTest::newRow("an object given to return") << "[ {'return':{'a':'b'}} ]"
                                                   << "El argumento del comando \"return\" no es un texto";
        QTest::newRow("a text given to a command of arguments") << "[ {'set':'x'} ]"
                                                                << "El comando \"set\" espera un objeto de argumentos";
        // The list is required even when a default is given.
        QTest::newRow("switch without items") << "[ {'switch':{'case':'a','default':'b'}} ]"
                                              << "El comando \"switch\" no tiene la lista \"items\"";
        QTest::newRow("a switch item that is not an object") << "[ {'switch':{'case':'a','items':['a']}} ]"
                                                             << "Un elemento de \"items\" del comando \"switch\" no es un objeto";
        // Template arguments are not evaluated, so a list has no text to offer.
        QTest::newRow("a list among template arguments") << "[ {'fmt':{'a':['x']}} ]"
                                                         << "Un argumento de \"fmt\" no es un valor simple";
        // The error ends the whole evaluation, and the 'a' before it is not returned.
        QTest::newRow("a number at the top") << "[ 'a', 5 ]"
                                             << "El guion tiene un número o un valor lógico fuera de un comando: 5";
        QTest::newRow("a boolean at the top") << "[ true ]"
                                              << "El guion tiene un número o un valor lógico fuera de un comando: true";
        QTest::newRow("an object with members at the top") << "{'return':'a'}"
                                                           << "El guion es un objeto; debe ser una lista de textos y comandos";
        // The error comes up through the if and the three lists with its description unchanged.
        QTest::newRow("a fault deep inside") << "[[[ {'if':{'value1':'1','value2':'1','type':'eq','true':{'return':2}}} ]]]"
                                             << "El argumento del comando \"return\" no es un texto ni un objeto";
    }

    // After the error, the same object evaluates the deepest allowed script. If the nesting count
    // kept levels from the interrupted evaluation, that script would pass the limit and give the
    // nesting text instead of x.
    void malformedScriptRaisesAClearError()
    {
        QFETCH(QString, script);
        QFETCH(QString, descripcion);
        test::ScriptedDialogs dialogos;
        cJSONScript s;
        const auto error = test::errorRaised([&] { s.Eval(script); });
        // Must come before error is dereferenced, since it is empty when Eval raises nothing.
        QVERIFY(error);
        QCOMPARE(error->number(), 13);
        QCOMPARE(error->description(), descripcion);
        // A failed evaluation leaves the object ready for the next one.
        QCOMPARE(s.Eval(anidado(cJSONScript::kMaxDepth + 1)), QStringLiteral("x"));
    }
};

QTEST_GUILESS_MAIN(TestJsonScript)
#include "tst_jsonscript.moc"
