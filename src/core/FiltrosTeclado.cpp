/*
 * Decides key by key what an entry box accepts, seeing only the character code and not the text
 * already there. So "1-2,,3" passes Solo_Numeros one key at a time.
 */
#include "core/FiltrosTeclado.h"

#include <QString>

#include "platform/base/Dialogs.h"

namespace forrax::core {

namespace {

constexpr int kEnter = 13;
constexpr int kBackspace = 8;

bool oneOf(int keyCode, const QString& allowed)
{
    // The range check comes before the cast to 16 bits, which would otherwise wrap: 65584 would
    // turn into 48, the digit "0".
    return keyCode > 0 && keyCode <= 0xFFFF && allowed.contains(QChar(char16_t(keyCode)));
}

}  // namespace

int Solo_Numeros(int keyCode)
{
    if (keyCode == kEnter || keyCode == kBackspace || oneOf(keyCode, QStringLiteral("0123456789-/,.")))
        return keyCode;
    avisarSoloNumeros();
    return 0;
}

void avisarSoloNumeros()
{
    dialogs().info(QStringLiteral("Solo Puede Ingresar Numeros"), QStringLiteral("IMPORTANTE"));
}

int Solo_Numeros_Decimal(int keyCode, const QString& separadorDecimal)
{
    const int tecla = Solo_Numeros(keyCode);
    // A refused key stays 0, its message already shown.
    return tecla == '.' && separadorDecimal == QLatin1String(",") ? int(',') : tecla;
}

int Solo_Letras(int keyCode)
{
    static const QString letters =
        QStringLiteral("abcdefghijklmnñopqrstuvwxyz,ABCDEFGHIJKLMNÑOPQRSTUVWXYZ ");
    if (keyCode == kEnter || keyCode == kBackspace || oneOf(keyCode, letters))
        return keyCode;
    return 0;
}

}  // namespace forrax::core
