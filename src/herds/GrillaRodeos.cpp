#include "herds/GrillaRodeos.h"

#include <algorithm>

namespace forrax::herds {

std::variant<QString, HoraRechazada> leerHora(const QString& tecleado)
{
    QString digitos = tecleado.trimmed();
    digitos.remove(QLatin1Char(':'));
    bool numero = false;
    digitos.toInt(&numero);
    if (!numero || digitos.size() < 2 || digitos.size() > 4 || digitos.startsWith(QLatin1Char('-')))
        return HoraRechazada{QStringLiteral("solo puede ingresar 4 digitos")};
    const int minutos = digitos.right(2).toInt();
    const int horas = digitos.size() > 2 ? digitos.left(digitos.size() - 2).toInt() : 0;
    if (minutos > 59 || horas > 23)
        return HoraRechazada{QStringLiteral("Ingrese una Hora Valida")};
    return QStringLiteral("%1:%2").arg(horas, 2, 10, QLatin1Char('0')).arg(minutos, 2, 10, QLatin1Char('0'));
}

QVector<ResumenEscenario> resumirPorEscenario(const QVector<ResumenEscenario>& filas)
{
    QVector<ResumenEscenario> resumen;
    for (const ResumenEscenario& f : filas) {
        auto it = std::find_if(resumen.begin(), resumen.end(),
                               [&](const ResumenEscenario& r) { return r.escenario == f.escenario; });
        if (it == resumen.end()) {
            resumen.push_back(f);
            continue;
        }
        it->porc += f.porc;
        it->kg += f.kg;
    }
    return resumen;
}

}  // namespace forrax::herds
