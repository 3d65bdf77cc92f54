/*
 * Runs a JSON script and gathers its output text. Eval reads the tree and passes the elements of
 * the top list to ExecCommand, which joins lists, turns plain values into text and sends objects
 * through ejecutarComandos to ejecutarComando, one command per member. Built-in commands evaluate
 * arguments with evaluarMiembro, which leads back into ExecCommand, so commands nest. variables_
 * carries values from set to get, and depth_ bounds the recursion.
 */
#include "util/cJSONScript.h"

#include <QStringList>

#include "core/Formato.h"
#include "platform/base/AppError.h"
#include "platform/base/Dialogs.h"
#include "util/Json.h"
#include "util/JsonLista.h"
#include "util/JsonObjeto.h"
#include "util/cStringBuilder.h"

namespace forrax::util {

namespace {

[[noreturn]] void scriptMalformado(const QString& descripcion)
{
    throw AppError(13, descripcion);
}

// Numbers are written with a point whatever the regional settings, so that a
// script's output reads alike on every computer.
QString textoNumero(double numero)
{
    // At most 15 significant digits: 0.1 stays "0.1", while 1000000000000000 comes out as "1e+15".
    return QString::number(numero, 'g', 15);
}

// The text of a plain value: null, a number, a text, a boolean, or the empty value.
QString textoSimple(const JsonValor& valor)
{
    switch (valor.tipo()) {
    case JsonValor::Tipo::Nulo:
        return QStringLiteral("null");
    case JsonValor::Tipo::Numero:
        return textoNumero(valor.numero());
    case JsonValor::Tipo::Booleano:
        return valor.booleano() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return valor.texto();
    }
}

// -1, 0 or 1. Two numbers compare as numbers, so that "10" is greater than "9";
// anything else compares as texts by character codes.
int comparar(const QString& a, const QString& b)
{
    const std::optional<double> x = core::leerNumeroTecleado(a);
    const std::optional<double> y = core::leerNumeroTecleado(b);
    if (x && y)
        return *x < *y ? -1 : (*x > *y ? 1 : 0);
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool condicion(const QString& tipo, const QString& a, const QString& b)
{
    // Equality ignores case but the order does not: "a" and "A" are eq, yet "a" is also gt "A",
    // since 97 is above 65.
    if (tipo == u"eq")
        return comparar(a.toLower(), b.toLower()) == 0;
    const int c = comparar(a, b);
    if (tipo == u"gt")
        return c > 0;
    if (tipo == u"lt")
        return c < 0;
    if (tipo == u"gte")
        return c >= 0;
    if (tipo == u"lte")
        return c <= 0;
    // An unknown or missing type counts as not met, so ifComando takes its "false" member.
    return false;
}

// Keeps the count of evaluations in progress right when an evaluation fails.
class Profundidad {
public:
    explicit Profundidad(int& depth) : depth_(++depth) {}
    ~Profundidad() { --depth_; }
    // A copy would lower the counter a second time.
    Profundidad(const Profundidad&) = delete;
    Profundidad& operator=(const Profundidad&) = delete;

private:
    int& depth_;
};

}  // namespace

QString cJSONScript::Eval(const QString& script)
{
    const JsonValor arbol = Leer_JSON(script);
    const QString errores = Errores_JSON();
    if (!errores.isEmpty() || arbol.esVacio()) {
        dialogs().message(errores, QStringLiteral("Parser Error"), MsgIcon::Warning);
        return {};
    }
    if (arbol.esObjeto()) {
        // An empty object is let through and gives an empty output.
        if (arbol.Count() > 0)
            scriptMalformado(QStringLiteral("El guion es un objeto; debe ser una lista de textos y comandos"));
        return {};
    }
    cStringBuilder salida;
    for (const JsonValor& elemento : arbol.lista()) {
        // This check holds for the top list alone; in a nested list ExecCommand writes the number
        // 5 as "5".
        const JsonValor::Tipo tipo = elemento.tipo();
        if (tipo == JsonValor::Tipo::Numero || tipo == JsonValor::Tipo::Booleano)
            scriptMalformado(QStringLiteral("El guion tiene un número o un valor lógico fuera de un comando: ")
                             + textoSimple(elemento));
        // Elements run in order, so when a later one raises, messages already shown and variables
        // already set stay.
        salida.Append(ExecCommand(elemento));
    }
    return salida.toString();
}

QString cJSONScript::ExecCommand(const JsonValor& valor)
{
    // depth_ counts the evaluations already open: with 0 to 40 open this one runs, with 41 it
    // gives the error text and goes no deeper. Nothing is raised; the text joins the output.
    if (depth_ > kMaxDepth)
        return kNestingError;
    const Profundidad profundidad(depth_);
    if (valor.esObjeto())
        return ejecutarComandos(valor.objeto());
    if (valor.esLista()) {
        cStringBuilder salida;
        for (const JsonValor& elemento : valor.lista())
            salida.Append(ExecCommand(elemento));
        return salida.toString();
    }
    return textoSimple(valor);
}

QString cJSONScript::ejecutarComandos(const JsonObjeto& comandos)
{
    cStringBuilder salida;
    for (const auto& [nombre, argumento] : comandos) {
        // Checked member by member, so the commands before a faulty one have already run.
        if (argumento.tipo() != JsonValor::Tipo::Texto && !argumento.esObjeto() && !argumento.esLista())
            scriptMalformado(QStringLiteral("El argumento del comando \"%1\" no es un texto ni un objeto").arg(nombre));
        salida.Append(ejecutarComando(nombre, argumento));
    }
    return salida.toString();
}

QString cJSONScript::ejecutarComando(const QString& nombre, const JsonValor& argumento)
{
    const QString comando = nombre.toLower();
    if (comando == u"return") {
        if (argumento.tipo() != JsonValor::Tipo::Texto)
            scriptMalformado(QStringLiteral("El argumento del comando \"%1\" no es un texto").arg(nombre));
        return argumento.texto();
    }
    using Comando = QString (cJSONScript::*)(const JsonValor&);
    // Keys must be lower case because comando is; nombre keeps its own case for the template call
    // and the messages.
    static const QHash<QString, Comando> comandos{
        {QStringLiteral("alert"), &cJSONScript::alert}, {QStringLiteral("input"), &cJSONScript::input},
        {QStringLiteral("switch"), &cJSONScript::switchComando}, {QStringLiteral("set"), &cJSONScript::set},
        {QStringLiteral("get"), &cJSONScript::get}, {QStringLiteral("if"), &cJSONScript::ifComando}};
    if (const auto c = comandos.constFind(comando); c != comandos.constEnd()) {
        if (!argumento.esObjeto())
            scriptMalformado(QStringLiteral("El comando \"%1\" espera un objeto de argumentos").arg(nombre));
        return (this->*c.value())(argumento);
    }
    // Any other command is a template call; its arguments are not evaluated.
    QString argumentos = argumento.texto();
    if (argumento.esObjeto() || argumento.esLista()) {
        QStringList textos;
        const auto agregar = [&](const JsonValor& valor) {
            if (valor.esObjeto() || valor.esLista())
                scriptMalformado(QStringLiteral("Un argumento de \"%1\" no es un valor simple").arg(nombre));
            textos << textoSimple(valor);
        };
        // One of the two loops has nothing to do, since objeto() or lista() is empty for the other
        // kind. Member names are dropped: a command Foo with members a = "x" and b = 2 gets the
        // arguments x,2.
        for (const auto& miembro : argumento.objeto())
            agregar(miembro.second);
        for (const JsonValor& valor : argumento.lista())
            agregar(valor);
        argumentos = textos.join(QLatin1Char(','));
    }
    return QStringLiteral("<%") + nombre + QLatin1Char('(') + argumentos + QStringLiteral(")%>");
}

QString cJSONScript::evaluarMiembro(const JsonValor& argumentos, const QString& clave)
{
    // A member the object lacks is the empty value, which evaluates to an empty text.
    return ExecCommand(argumentos.Item(clave));
}

QString cJSONScript::alert(const JsonValor& a)
{
    const QString mensaje = evaluarMiembro(a, QStringLiteral("message"));
    const QString titulo = evaluarMiembro(a, QStringLiteral("title"));
    dialogs().message(mensaje, titulo, MsgIcon::Information);
    return {};
}

QString cJSONScript::input(const JsonValor& a)
{
    const QString pregunta = evaluarMiembro(a, QStringLiteral("prompt"));
    const QString titulo = evaluarMiembro(a, QStringLiteral("title"));
    const QString inicial = evaluarMiembro(a, QStringLiteral("default"));
    // No answer from the dialog counts as an empty text.
    return dialogs().input(pregunta, titulo, inicial).value_or(QString());
}

QString cJSONScript::switchComando(const JsonValor& a)
{
    // Evaluated before the search, so a "set" or "alert" inside "default" takes effect even when a
    // case matches.
    QString resultado = evaluarMiembro(a, QStringLiteral("default"));
    const QString caso = evaluarMiembro(a, QStringLiteral("case")).toLower();
    const JsonValor& items = a.Item(QStringLiteral("items"));
    if (!items.esLista())
        scriptMalformado(QStringLiteral("El comando \"switch\" no tiene la lista \"items\""));
    for (const JsonValor& item : items.lista()) {
        if (!item.esObjeto())
            scriptMalformado(QStringLiteral("Un elemento de \"items\" del comando \"switch\" no es un objeto"));
        // The item's own "case" is taken as plain text, not run as a command. The first match wins
        // and only its "return" is evaluated; an item without "case" matches an empty case.
        if (textoSimple(item.Item(QStringLiteral("case"))).toLower() == caso)
            return evaluarMiembro(item, QStringLiteral("return"));
    }
    return resultado;
}

QString cJSONScript::set(const JsonValor& a)
{
    // The name is not evaluated, and letter case counts in it; a second "set" replaces the value.
    variables_.insert(textoSimple(a.Item(QStringLiteral("name"))), evaluarMiembro(a, QStringLiteral("value")));
    return {};
}

QString cJSONScript::get(const JsonValor& a)
{
    // An unknown name becomes known with the empty text.
    const QString resultado = variables_[textoSimple(a.Item(QStringLiteral("name")))];
    // A variable holding an empty text gives the default too, and the default is evaluated only
    // then.
    return resultado.isEmpty() ? evaluarMiembro(a, QStringLiteral("default")) : resultado;
}

QString cJSONScript::ifComando(const JsonValor& a)
{
    const QString x = evaluarMiembro(a, QStringLiteral("value1"));
    const QString y = evaluarMiembro(a, QStringLiteral("value2"));
    const QString tipo = textoSimple(a.Item(QStringLiteral("type"))).toLower();
    // Both values are evaluated by now, but just the chosen branch runs, so commands in the other
    // have no effect.
    return evaluarMiembro(a, condicion(tipo, x, y) ? QStringLiteral("true") : QStringLiteral("false"));
}

}  // namespace forrax::util
