#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace forrax::util {

// Keys holding text and 32-bit values, kept in an INI file of the program's
// folder ("Registro.ini") in place of the Windows registry. Every operation
// opens the file and writes it back before it returns. Key paths are separated
// by "\"; key and value names are matched without regard to case and keep the
// case they were created with. Failures show nothing: the operations answer
// false, an empty value or -1.
class cRegistro {
public:
    static constexpr quint32 HKEY_CLASSES_ROOT = 0x80000000;
    static constexpr quint32 HKEY_CURRENT_USER = 0x80000001;
    static constexpr quint32 HKEY_LOCAL_MACHINE = 0x80000002;
    static constexpr quint32 HKEY_USERS = 0x80000003;

    // Value types.
    static constexpr qint32 kTexto = 1;
    static constexpr qint32 kEntero32 = 4;

    // The store of the program's folder, or another file (tests).
    cRegistro();
    explicit cRegistro(QString archivo);

    // Creates the key and the keys on its path; true also when it existed.
    bool CreateNewKey(quint32 root, const QString& keyPath) const;
    // Writes a value of an existing key: type 1 as text, type 4 as a 32-bit
    // integer; false for any other type. A value that is not a 32-bit integer
    // raises error 13 (error 6 when it is beyond 32 bits).
    bool SetValue(quint32 root, const QString& keyPath, const QString& valueName, const QVariant& value,
                  qint32 valueType) const;
    // A QString, a qint32, or an invalid QVariant when the key or the value is missing.
    QVariant QueryValue(quint32 root, const QString& keyPath, const QString& valueName) const;
    // The names of the subkeys (values) of a key, an empty path meaning the root
    // itself; answers their count, or -1 when the key is missing.
    qint32 EnumKey(quint32 root, const QString& keyPath, QStringList& names) const;
    qint32 EnumValue(quint32 root, const QString& keyPath, QStringList& names) const;
    // Deletes a key without subkeys; false when it has some or is missing.
    bool DeleteKey(quint32 root, const QString& keyPath) const;
    bool DeleteValue(quint32 root, const QString& keyPath, const QString& valueName) const;

private:
    QString archivo_;
};

}  // namespace forrax::util
