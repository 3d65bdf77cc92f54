#pragma once

#include <QString>

namespace forrax::core {

// Login passwords are kept as salted PBKDF2-SHA256 hashes:
// "pbkdf2-sha256$<iterations>$<salt>$<hash>", salt and hash in base64.
QString hashClave(const QString& clave);
// True when the typed password matches what is stored. A stored text that is not
// a hash is a password kept in clear by an older database and is compared as such.
bool verificarClave(const QString& clave, const QString& guardada);
bool esHashClave(const QString& guardada);
// An operator whose login password is kept only as its hash, with none kept apart for
// the tablets (saved before they were kept apart): the tablets have no password of his
// to compare until it is typed again.
bool sinClaveParaTableta(const QString& claveTableta, const QString& clave);

}  // namespace forrax::core
