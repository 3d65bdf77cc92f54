/*
 * Stands in for the dialogs a user would answer. A test queues answers first; each dialog the
 * program opens is then recorded in shown and, if it asks something, takes the oldest answer from
 * answers_. An invalid QVariant in that queue means the user cancelled. A dialog opened inside a
 * transaction, or a question with nothing queued, throws std::logic_error.
 */
#include "support/ScriptedDialogs.h"

#include <stdexcept>

#include <QGuiApplication>

#include "core/Globales.h"
#include "platform/db/Conexion.h"
#include "util/frmBack.h"

namespace forrax::test {

ScriptedDialogs::ScriptedDialogs()
{
    Dialogs::install(this);
    // Every window saves on the program's connection.
    vigilar(core::conexion());
}

ScriptedDialogs::~ScriptedDialogs()
{
    // Leaves no pointer to this object behind in Dialogs.
    Dialogs::install(nullptr);
}

void ScriptedDialogs::queueText(const std::optional<QString>& answer)
{
    // No answer is stored as an invalid QVariant, which input() turns back into nullopt.
    answers_.append(answer ? QVariant(*answer) : QVariant());
}

void ScriptedDialogs::queueDate(const std::optional<QDate>& date)
{
    answers_.append(date ? QVariant(*date) : QVariant());
}

namespace {

bool waitCursorSet()
{
    // Tests without a GUI application have no cursor to ask about.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && QGuiApplication::overrideCursor();
}

bool waitWindowUp()
{
    // The window is asked for only once cargada() says that it is loaded.
    return util::frmBack::cargada() && util::frmBack::instancia().isVisible();
}

}  // namespace

void ScriptedDialogs::record(const Shown& dialog)
{
    // A dialog waits for the user, and an open transaction would hold its locks all that time. The
    // check comes before the append, so the offending dialog is not in shown.
    for (const db::Conexion* conexion : vigiladas_)
        if (conexion->transactionLevel() > 0)
            throw std::logic_error("a dialog inside a transaction: " + (dialog.title + QLatin1Char(' ') + dialog.text).toStdString());
    shown.append(dialog);
}

QVariant ScriptedDialogs::next(const QString& what)
{
    if (answers_.isEmpty())
        throw std::logic_error("no answer queued for " + what.toStdString());
    // Answers leave in the order they were queued, and their kind is not checked: a test must
    // queue them in the order the questions come.
    return answers_.takeFirst();
}

MsgResult ScriptedDialogs::message(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons)
{
    // The wait cursor and wait window are noted at the moment of showing; the other dialogs leave
    // both flags false.
    record({QStringLiteral("message"), text, title, icon, waitCursorSet(), waitWindowUp()});
    // A box with only an Ok button takes nothing from the queue, so a test must not queue an
    // answer for it.
    if (buttons == MsgButtons::Ok)
        return MsgResult::Ok;
    return MsgResult(next(text).toInt());
}

std::optional<QString> ScriptedDialogs::input(const QString& prompt, const QString& title, const QString&, bool secret)
{
    // The default text is ignored: the answer is exactly what the test queued.
    record({.kind = QStringLiteral("input"), .text = prompt, .title = title, .secret = secret});
    const QVariant answer = next(prompt);
    if (answer.isNull())
        return std::nullopt;
    return answer.toString();
}

QString ScriptedDialogs::fileDialog(const QString& kind, const QString& title, const QString& start, const QString& filter)
{
    // Recorded before the answer is taken, so a dialog without a queued answer still shows up in
    // shown.
    record({.kind = kind, .text = {}, .title = title, .start = start, .filter = filter});
    return next(title).toString();
}

QString ScriptedDialogs::showOpenFile(const QString& title, const QString& folder, const QString& filter)
{
    return fileDialog(QStringLiteral("openFile"), title, folder, filter);
}

QString ScriptedDialogs::showSaveFile(const QString& title, const QString& suggestedPath, const QString& filter)
{
    return fileDialog(QStringLiteral("saveFile"), title, suggestedPath, filter);
}

QString ScriptedDialogs::showChooseFolder(const QString& title, const QString& folder)
{
    return fileDialog(QStringLiteral("chooseFolder"), title, folder, {});
}

std::optional<QDate> ScriptedDialogs::chooseDate(const QString& title, const QDate&)
{
    record({QStringLiteral("chooseDate"), {}, title, MsgIcon::None});
    const QVariant answer = next(title);
    // Cancelled, as queued by queueDate(nullopt).
    if (answer.isNull())
        return std::nullopt;
    return answer.toDate();
}

}  // namespace forrax::test
