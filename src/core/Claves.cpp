/*
 * Hashes and checks login passwords. hashClave packs prefix, iteration count, salt and derived key
 * into one text; verificarClave takes that text apart, derives a key from the typed password with
 * the same salt and count, and compares the two. esHashClave decides which path a stored text
 * takes: derivation or direct comparison.
 */
#include "core/Claves.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace forrax::core {

namespace {

// Written into each hash and read back from it, so changing this leaves older hashes verifiable.
constexpr int kIterations = 60000;
// Has to stay a multiple of 4: the salt is filled as 32-bit words, here four of them.
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
const QString kPrefix = QStringLiteral("pbkdf2-sha256");

QByteArray derive(const QString& clave, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, clave.toUtf8(), salt, iterations, kKeyBytes);
}

// Compares without stopping at the first difference, so timing tells nothing.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

QString hashClave(const QString& clave)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
    return QStringList{kPrefix, QString::number(kIterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(derive(clave, salt, kIterations).toBase64())}
        .join(QLatin1Char('$'));
}

bool esHashClave(const QString& guardada)
{
    // Checks the shape only; toInt gives 0 for text that is no number, so such a count is rejected
    // too.
    const QStringList parts = guardada.split(QLatin1Char('$'));
    return parts.size() == 4 && parts[0] == kPrefix && parts[1].toInt() > 0;
}

bool sinClaveParaTableta(const QString& claveTableta, const QString& clave)
{
    return claveTableta.isEmpty() && esHashClave(clave);
}

bool verificarClave(const QString& clave, const QString& guardada)
{
    if (!esHashClave(guardada))
        return sameBytes(clave.toUtf8(), guardada.toUtf8());
    const QStringList parts = guardada.split(QLatin1Char('$'));
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    return sameBytes(derive(clave, salt, parts[1].toInt()), expected);
}

}  // namespace forrax::core
