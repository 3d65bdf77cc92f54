#pragma once

#include "platform/base/Dialogs.h"

namespace forrax::ui {

// The dialogs service of the program: real Qt dialogs with Spanish button texts,
// owned by the active window. The file dialogs are Qt's own, never the desktop's, and tell
// a file's kind by its name alone: reading a file to tell it would open, in this process,
// the database file or its -wal and -shm in a folder the user browses.
class QtDialogs : public Dialogs {
public:
    MsgResult message(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText,
                                 bool secret) override;
    std::optional<QDate> chooseDate(const QString& title, const QDate& initial) override;

protected:
    QString showOpenFile(const QString& title, const QString& folder, const QString& filter) override;
    QString showSaveFile(const QString& title, const QString& suggestedPath, const QString& filter) override;
    QString showChooseFolder(const QString& title, const QString& folder) override;
};

}  // namespace forrax::ui
