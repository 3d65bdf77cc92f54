#include "util/cRegistro.h"

#include <cmath>
#include <limits>
#include <optional>

#include <QSettings>
#include <QUrl>

#include "platform/base/AppError.h"
#include "platform/files/DataFolder.h"

namespace forrax::util {

namespace {

// Each key is a settings group holding the entry kMarca, so that a key without
// values still exists, and one entry per value: kPrefijoValor and the value's
// name, so that the unnamed value has a name too.
const QString kMarca = QStringLiteral("k");
const QString kPrefijoValor = QStringLiteral("v");

// Settings names may not hold "/" or "\"; "%" is escaped so that decoding is exact.
QString codificar(QString nombre)
{
    return nombre.replace(QLatin1Char('%'), QLatin1String("%25"))
        .replace(QLatin1Char('/'), QLatin1String("%2F"))
        .replace(QLatin1Char('\\'), QLatin1String("%5C"));
}

QString decodificar(const QString& guardado)
{
    return QUrl::fromPercentEncoding(guardado.toUtf8());
}

std::optional<QString> grupoRaiz(quint32 root)
{
    switch (root) {
    case cRegistro::HKEY_CLASSES_ROOT:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case cRegistro::HKEY_CURRENT_USER:
        return QStringLiteral("HKEY_CURRENT_USER");
    case cRegistro::HKEY_LOCAL_MACHINE:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case cRegistro::HKEY_USERS:
        return QStringLiteral("HKEY_USERS");
    default:
        return std::nullopt;
    }
}

// The stored name that matches a name without regard to case.
std::optional<QString> buscar(const QStringList& guardados, const QString& prefijo, const QString& nombre)
{
    for (const QString& g : guardados)
        if (g.startsWith(prefijo) && decodificar(g.mid(prefijo.size())).compare(nombre, Qt::CaseInsensitive) == 0)
            return g;
    return std::nullopt;
}

// The settings file opened at the group of one key.
class Clave {
public:
    // Opens the key of the path; with `crear`, creates it and the keys on its path.
    Clave(const QString& archivo, quint32 root, const QString& keyPath, bool crear)
        : settings_(archivo, QSettings::IniFormat)
    {
        const std::optional<QString> raiz = grupoRaiz(root);
        if (!raiz)
            return;
        settings_.beginGroup(*raiz);
        for (const QString& parte : keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
            const std::optional<QString> guardado = buscar(settings_.childGroups(), {}, parte);
            if (!guardado && !crear)
                return;
            settings_.beginGroup(guardado.value_or(codificar(parte)));
            if (crear)
                settings_.setValue(kMarca, QString());
            ++profundidad_;
        }
        abierta_ = true;
    }

    bool abierta() const { return abierta_; }
    bool esRaiz() const { return profundidad_ == 0; }
    QSettings& settings() { return settings_; }

    QStringList subclaves() { return decodificados(settings_.childGroups(), {}); }
    QStringList valores() { return decodificados(settings_.childKeys(), kPrefijoValor); }
    std::optional<QString> entradaValor(const QString& nombre)
    {
        return buscar(settings_.childKeys(), kPrefijoValor, nombre);
    }

    // Writes the file back; false when it could not be written.
    bool guardar()
    {
        settings_.sync();
        return settings_.status() == QSettings::NoError;
    }

private:
    static QStringList decodificados(const QStringList& guardados, const QString& prefijo)
    {
        QStringList nombres;
        for (const QString& g : guardados)
            if (g.startsWith(prefijo) && g != kMarca)
                nombres << decodificar(g.mid(prefijo.size()));
        return nombres;
    }

    QSettings settings_;
    bool abierta_ = false;
    int profundidad_ = 0;
};

// A value as a 32-bit integer, as the old registry wrapper converted it:
// error 13 for what is not a number, error 6 beyond 32 bits.
qint32 entero32(const QVariant& valor)
{
    bool ok = false;
    const double numero = std::nearbyint(valor.toDouble(&ok));
    if (!ok)
        throw AppError(13, QStringLiteral("No coinciden los tipos"));
    if (numero < std::numeric_limits<qint32>::min() || numero > std::numeric_limits<qint32>::max())
        throw AppError(6, QStringLiteral("Desbordamiento"));
    return qint32(numero);
}

// Values are stored as their type and their text: "1:text", "4:123".
QString guardado(const QVariant& valor, qint32 tipo)
{
    if (tipo == cRegistro::kEntero32)
        return QStringLiteral("4:") + QString::number(entero32(valor));
    if (!valor.canConvert<QString>())
        throw AppError(13, QStringLiteral("No coinciden los tipos"));
    return QStringLiteral("1:") + valor.toString();
}

QVariant leido(const QString& guardado)
{
    const QString dato = guardado.mid(2);
    if (guardado.startsWith(QLatin1String("1:")))
        return dato;
    bool ok = false;
    const qint32 numero = dato.toInt(&ok);
    if (guardado.startsWith(QLatin1String("4:")) && ok)
        return numero;
    return {};
}

// The names a key lists: its count, or -1 when the key is missing.
qint32 enumerar(Clave& clave, QStringList (Clave::*nombres)(), QStringList& names)
{
    names = clave.abierta() ? (clave.*nombres)() : QStringList();
    return clave.abierta() ? qint32(names.size()) : -1;
}

}  // namespace

cRegistro::cRegistro() : cRegistro(files::rutaDatos(QStringLiteral("Registro.ini"))) {}

cRegistro::cRegistro(QString archivo) : archivo_(std::move(archivo)) {}

bool cRegistro::CreateNewKey(quint32 root, const QString& keyPath) const
{
    Clave clave(archivo_, root, keyPath, true);
    return clave.abierta() && clave.guardar();
}

bool cRegistro::SetValue(quint32 root, const QString& keyPath, const QString& valueName, const QVariant& value,
                         qint32 valueType) const
{
    Clave clave(archivo_, root, keyPath, false);
    if (!clave.abierta() || (valueType != kTexto && valueType != kEntero32))
        return false;
    const QString texto = guardado(value, valueType);
    clave.settings().setValue(clave.entradaValor(valueName).value_or(kPrefijoValor + codificar(valueName)), texto);
    return clave.guardar();
}

QVariant cRegistro::QueryValue(quint32 root, const QString& keyPath, const QString& valueName) const
{
    Clave clave(archivo_, root, keyPath, false);
    const std::optional<QString> entrada = clave.abierta() ? clave.entradaValor(valueName) : std::nullopt;
    return entrada ? leido(clave.settings().value(*entrada).toString()) : QVariant();
}

qint32 cRegistro::EnumKey(quint32 root, const QString& keyPath, QStringList& names) const
{
    Clave clave(archivo_, root, keyPath, false);
    return enumerar(clave, &Clave::subclaves, names);
}

qint32 cRegistro::EnumValue(quint32 root, const QString& keyPath, QStringList& names) const
{
    Clave clave(archivo_, root, keyPath, false);
    return enumerar(clave, &Clave::valores, names);
}

bool cRegistro::DeleteKey(quint32 root, const QString& keyPath) const
{
    Clave clave(archivo_, root, keyPath, false);
    if (!clave.abierta() || clave.esRaiz() || !clave.subclaves().isEmpty())
        return false;
    clave.settings().remove(QString());
    return clave.guardar();
}

bool cRegistro::DeleteValue(quint32 root, const QString& keyPath, const QString& valueName) const
{
    Clave clave(archivo_, root, keyPath, false);
    const std::optional<QString> entrada = clave.abierta() ? clave.entradaValor(valueName) : std::nullopt;
    if (!entrada)
        return false;
    clave.settings().remove(*entrada);
    return clave.guardar();
}

}  // namespace forrax::util
