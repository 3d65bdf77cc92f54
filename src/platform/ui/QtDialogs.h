#pragma once

#include "platform/base/Dialogs.h"

namespace forrax::ui {

// The dialogs service of the program: real Qt dialogs with Spanish button texts,
// owned by the active window.
class QtDialogs : public Dialogs {
public:
    MsgResult message(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText,
                                 bool secret) override;
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& title, const QString& suggestedPath, const QString& filter) override;
    QString chooseFolder(const QString& title, const QString& folder) override;
    std::optional<QDate> chooseDate(const QString& title, const QDate& initial) override;
};

}  // namespace forrax::ui
