#pragma once

#include <QString>

namespace forrax {

// The folders no file dialog starts in: the program's data folder and every folder
// holding a database file this process has open. The engine's locks on a file belong to
// the process and are dropped as soon as the process closes any descriptor of that file;
// a file dialog that opens the files of the folder it shows to tell their kind, and
// closes them, would leave the database unguarded against another copy of the program.

// Marks the folder for as long as the object lives; a folder marked by several
// connections stays marked until the last of them lets it go.
class HeldDatabaseFolder {
public:
    explicit HeldDatabaseFolder(const QString& folder);
    ~HeldDatabaseFolder();
    HeldDatabaseFolder(const HeldDatabaseFolder&) = delete;
    HeldDatabaseFolder& operator=(const HeldDatabaseFolder&) = delete;

private:
    QString key_;
};

// The data folder stays marked for the life of the process.
void markDataFolder(const QString& folder);

bool isDatabaseFolder(const QString& folder);

}  // namespace forrax
