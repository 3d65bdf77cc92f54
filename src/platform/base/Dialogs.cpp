/*
 * Decides where each file dialog starts and forwards the shorthand message calls to whichever
 * service is installed. The public file dialog methods pass the requested place through
 * startingPlace() and then call the virtual show method, so an implementation receives only the
 * corrected place. install() must run before instance() is first used, or instance() throws.
 */
#include "platform/base/Dialogs.h"

#include <stdexcept>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/base/DatabaseFolders.h"

namespace forrax {

namespace {

// Not owned: whoever installs the service must keep it alive while it is in use.
Dialogs* installed = nullptr;

bool safeFolder(const QString& folder)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir() && !isDatabaseFolder(folder);
}

// The user's documents folder, or home when there is none.
QString usersFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The first folder that passes safeFolder() wins, so a documents folder holding an open
    // database gives way to home, then to the temporary folder. The root is returned unchecked.
    for (const QString& folder : {documents, QDir::homePath(), QDir::tempPath()})
        if (safeFolder(folder))
            return folder;
    return QDir::rootPath();
}

}  // namespace

QString Dialogs::startingPlace(const QString& requested)
{
    // Told apart by their names and kinds alone: nothing in the folder is opened.
    const QFileInfo place(requested);
    // A path that does not exist is not a folder, so it is treated as a suggested file: its parent
    // is checked and, if refused, its last part is kept as the file name.
    const bool folder = requested.isEmpty() || place.isDir();
    if (!requested.isEmpty() && safeFolder(folder ? place.absoluteFilePath() : place.absolutePath()))
        return requested;
    return folder ? usersFolder() : QDir(usersFolder()).filePath(place.fileName());
}

QString Dialogs::openFile(const QString& title, const QString& folder, const QString& filter)
{
    return showOpenFile(title, startingPlace(folder), filter);
}

QString Dialogs::saveFile(const QString& title, const QString& suggestedPath, const QString& filter)
{
    return showSaveFile(title, startingPlace(suggestedPath), filter);
}

QString Dialogs::chooseFolder(const QString& title, const QString& folder)
{
    return showChooseFolder(title, startingPlace(folder));
}

void Dialogs::info(const QString& text, const QString& title)
{
    message(text, title, MsgIcon::Information);
}

void Dialogs::warning(const QString& text, const QString& title)
{
    message(text, title, MsgIcon::Warning);
}

void Dialogs::critical(const QString& text, const QString& title)
{
    message(text, title, MsgIcon::Critical);
}

bool Dialogs::askYesNo(const QString& text, const QString& title)
{
    return message(text, title, MsgIcon::Question, MsgButtons::YesNo) == MsgResult::Yes;
}

Dialogs& Dialogs::instance()
{
    if (!installed)
        throw std::logic_error("no dialogs service installed");
    return *installed;
}

void Dialogs::install(Dialogs* dialogs)
{
    installed = dialogs;
}

}  // namespace forrax
