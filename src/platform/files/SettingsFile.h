#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace forrax::files {

// A settings file of "key: value" lines ("Conexion: Acces", "Forzar:Si").
// Keys are matched without regard to case; a blank after the colon is optional.
class SettingsFile {
public:
    using Entries = QList<QPair<QString, QString>>;

    // Reads the file; when it is missing, creates it with the defaults.
    // Keys missing from an existing file take their defaults without rewriting it.
    SettingsFile(QString path, Entries defaults, QString separator = QStringLiteral(": "), bool privado = false);

    QString value(const QString& key) const;
    // The key's value as a whole number above zero (a port, a count); otherwise the fallback.
    int positiveInt(const QString& key, int fallback) const;
    void setValue(const QString& key, const QString& value);
    void save() const;
    const QString& path() const { return path_; }

private:
    QString path_;
    QString separator_;
    bool privado_;
    Entries entries_;
};

}  // namespace forrax::files
