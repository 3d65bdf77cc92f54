#pragma once

#include <optional>

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include "platform/base/Dialogs.h"

namespace forrax::test {

// The dialogs service of the tests: records every text shown and gives back the
// answers the test queued, in order. A question without a queued answer fails the test.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        QString kind;  // "message", "input", "openFile", "saveFile", "chooseFolder", "chooseDate"
        QString text;
        QString title;
        MsgIcon icon = MsgIcon::None;
        bool underWaitCursor = false;  // a message box shown while the wait cursor was still set
        bool underWaitWindow = false;  // a message box shown while the wait window was still up
        bool secret = false;           // an input box that hides what is typed
        QString start = {};            // where a file dialog started: a folder, or a suggested file
        QString filter = {};           // the kinds of file a file dialog offered
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    void queue(MsgResult answer) { answers_.append(QVariant::fromValue(int(answer))); }
    void queueText(const std::optional<QString>& answer);
    void queuePath(const QString& path) { answers_.append(path); }
    void queueDate(const std::optional<QDate>& date);

    QList<Shown> shown;
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    QString lastTitle() const { return shown.isEmpty() ? QString() : shown.last().title; }
    int pending() const { return int(answers_.size()); }

    MsgResult message(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText,
                                 bool secret) override;
    std::optional<QDate> chooseDate(const QString& title, const QDate& initial) override;

protected:
    QString showOpenFile(const QString& title, const QString& folder, const QString& filter) override;
    QString showSaveFile(const QString& title, const QString& suggestedPath, const QString& filter) override;
    QString showChooseFolder(const QString& title, const QString& folder) override;

private:
    QString fileDialog(const QString& kind, const QString& title, const QString& start, const QString& filter);
    QVariant next(const QString& what);
    QList<QVariant> answers_;
};

}  // namespace forrax::test
