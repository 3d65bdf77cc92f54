/*
 * Keeps key and value pairs in order in memory, starting from the defaults and overlaid with the
 * file's lines. Lookups and changes touch that list alone; the file is written by save(), which
 * the constructor calls just when the file does not exist.
 */
#include "platform/files/SettingsFile.h"

#include <QFileInfo>

#include "platform/files/TextFile.h"

namespace forrax::files {

SettingsFile::SettingsFile(QString path, Entries defaults, QString separator, bool privado)
    : path_(std::move(path)), separator_(std::move(separator)), privado_(privado), entries_(std::move(defaults))
{
    if (!QFileInfo::exists(path_)) {
        save();
        return;
    }
    for (const QString& line : leerLineas(path_)) {
        // The first colon splits the line, so "Ruta: C:\datos" gives the value "C:\datos". Lines
        // without a colon (-1) or with nothing before it (0) are skipped.
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            continue;
        const QString key = line.left(colon).trimmed();
        const QString value = line.mid(colon + 1).trimmed();
        bool known = false;
        for (auto& entry : entries_)
            if (entry.first.compare(key, Qt::CaseInsensitive) == 0) {
                entry.second = value;
                known = true;
                break;
            }
        // A key without a default is kept too, so that save() writes it back.
        if (!known)
            entries_.append({key, value});
    }
}

QString SettingsFile::value(const QString& key) const
{
    for (const auto& entry : entries_)
        if (entry.first.compare(key, Qt::CaseInsensitive) == 0)
            return entry.second;
    return {};
}

int SettingsFile::positiveInt(const QString& key, int fallback) const
{
    bool ok = false;
    const int number = value(key).toInt(&ok);
    // A missing key, text that is no number, one too big for an int, "0" and "-5" all give the
    // fallback.
    return ok && number > 0 ? number : fallback;
}

void SettingsFile::setValue(const QString& key, const QString& value)
{
    for (auto& entry : entries_)
        if (entry.first.compare(key, Qt::CaseInsensitive) == 0) {
            entry.second = value;
            return;
        }
    entries_.append({key, value});
}

void SettingsFile::save() const
{
    QStringList lines;
    for (const auto& entry : entries_)
        lines << entry.first + separator_ + entry.second;
    escribirLineas(path_, lines, privado_);
}

}  // namespace forrax::files
