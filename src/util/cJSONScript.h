#pragma once

#include <QHash>
#include <QString>

#include "util/JsonValor.h"

namespace forrax::util {

// Evaluates small scripts written as a JSON list: texts are copied to the output,
// command objects show a message, ask for a text, choose between cases, keep
// named variables, compare two values, or become template calls
// "<%name(arguments)%>" for a later stage to fill in.
//
// A script the JSON reader cannot read shows "Parser Error" and gives the empty
// output. A script that reads but is malformed (a command argument of the wrong
// kind, a "switch" without "items", a number or a boolean outside a command)
// raises error 13 with a description of the fault, and gives no output.
class cJSONScript {
public:
    QString Eval(const QString& script);
    // The output of one value of a script.
    QString ExecCommand(const JsonValor& valor);

    // Deeper evaluations give kNestingError in place of their output.
    static constexpr int kMaxDepth = 40;
    static inline const QString kNestingError = QStringLiteral("ERROR: Nesting level exceeded.");

private:
    QString ejecutarComandos(const JsonObjeto& comandos);
    QString ejecutarComando(const QString& nombre, const JsonValor& argumento);
    QString evaluarMiembro(const JsonValor& argumentos, const QString& clave);
    QString alert(const JsonValor& a);
    QString input(const JsonValor& a);
    QString switchComando(const JsonValor& a);
    QString set(const JsonValor& a);
    QString get(const JsonValor& a);
    QString ifComando(const JsonValor& a);

    // Variables live as long as the script object and are shared by all its evaluations.
    QHash<QString, QString> variables_;
    int depth_ = 0;
};

}  // namespace forrax::util
