#pragma once

#include <optional>

#include <QDate>
#include <QString>

namespace forrax {

enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

// Every message box, input box, file dialog, folder chooser and calendar of the
// program goes through this service, so that tests can read each text and answer it.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual MsgResult message(const QString& text, const QString& title, MsgIcon icon,
                              MsgButtons buttons = MsgButtons::Ok) = 0;
    // nullopt when the user cancels.
    virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                         const QString& defaultText = {}, bool secret = false) = 0;
    // Empty when the user cancels. A file dialog asked to start in the data folder or in
    // a folder holding an open database, in a folder that is not there, or nowhere,
    // starts in the user's documents folder instead, with the same suggested file name.
    QString openFile(const QString& title, const QString& folder, const QString& filter);
    QString saveFile(const QString& title, const QString& suggestedPath, const QString& filter);
    QString chooseFolder(const QString& title, const QString& folder);
    virtual std::optional<QDate> chooseDate(const QString& title, const QDate& initial) = 0;

    // Where a file dialog asked to start at `requested` (a folder, or a suggested file) starts.
    static QString startingPlace(const QString& requested);

    // Shorthands for the common forms.
    void info(const QString& text, const QString& title);
    void warning(const QString& text, const QString& title);
    void critical(const QString& text, const QString& title);
    bool askYesNo(const QString& text, const QString& title);

    // The service in force; the program installs the Qt one, tests a scripted one.
    static Dialogs& instance();
    static void install(Dialogs* dialogs);

protected:
    // The dialogs themselves, given a safe place to start.
    virtual QString showOpenFile(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString showSaveFile(const QString& title, const QString& suggestedPath, const QString& filter) = 0;
    virtual QString showChooseFolder(const QString& title, const QString& folder) = 0;
};

inline Dialogs& dialogs() { return Dialogs::instance(); }

}  // namespace forrax
