#pragma once

#include <QString>
#include <QStringList>

#include "platform/base/Dialogs.h"

namespace forrax::test {

class ScriptedDialogs;

// Keeps the lines the program's one error reporter writes to the event log while it
// lives, and leaves the reporter without a log again when it goes.
class LineasDeSucesos {
public:
    LineasDeSucesos();
    ~LineasDeSucesos();
    LineasDeSucesos(const LineasDeSucesos&) = delete;
    LineasDeSucesos& operator=(const LineasDeSucesos&) = delete;

    QStringList lineas;
};

// What is wrong with the error the window told, empty when nothing is: exactly one
// critical box, in the standard form "Error N (…) en procedimiento <rutina> de Formulario
// <ventana>" (or "… en Formulario <ventana>" without a routine), its Spanish sentence
// before any English words of the engine, not under the wait cursor or the wait window,
// and its text written to the event log. Use it as QVERIFY2(f.isEmpty(), qPrintable(f)).
// With `icono` Warning: exactly one warning box (in the program's own words, which the
// test checks), not under the wait, and the standard text above in the event log.
QString faltaEnInforme(const ScriptedDialogs& dialogs, const LineasDeSucesos& sucesos, const QString& ventana,
                       const QString& rutina = {}, MsgIcon icono = MsgIcon::Critical);

}  // namespace forrax::test
