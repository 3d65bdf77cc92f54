#pragma once

#include <QString>

namespace forrax {

// The folders no file dialog starts in: the program's data folder and every folder
// holding a database file this process has open. The engine's locks on a file belong to
// the process and are dropped as soon as the process closes any descriptor of that file;
// a file dialog that opens the files of the folder it shows to tell their kind, and
// closes them, would leave the database unguarded against another copy of the program.

// Marks the folder of a database file for as long as the object lives; a folder marked
// by several connections stays marked until the last of them lets it go.
class HeldDatabaseFile {
public:
    explicit HeldDatabaseFile(const QString& databaseFile);
    ~HeldDatabaseFile();
    HeldDatabaseFile(const HeldDatabaseFile&) = delete;
    HeldDatabaseFile& operator=(const HeldDatabaseFile&) = delete;

private:
    QString folder_;
    QString file_;
};

// The data folder stays marked for the life of the process.
void markDataFolder(const QString& folder);

bool isDatabaseFolder(const QString& folder);
// Whether the file is a database file open in this process, or its -wal, -shm or -uso:
// a file that nothing but the engine may open.
bool isOpenDatabaseFile(const QString& file);

}  // namespace forrax
