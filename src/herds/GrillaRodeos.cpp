/*
 * Checks what is typed into the herd grids and sums up their rows, without touching a grid or the
 * database. Typed text yields a variant with either the accepted value or a Rechazo, so callers
 * must test which it holds. The summaries group plain rows by scenario.
 */
#include "herds/GrillaRodeos.h"

#include <algorithm>
#include <cmath>

#include "core/Formato.h"
#include "herds/GuardadoRodeo.h"

namespace forrax::herds {

std::variant<QString, Rechazo> leerHora(const QString& tecleado)
{
    QString digitos = tecleado.trimmed();
    if (digitos.isEmpty())
        return QString();  // an hour cleared stays empty: the row has no time yet
    digitos.remove(QLatin1Char(':'));
    bool numero = false;
    digitos.toInt(&numero);
    // toInt also accepts a sign, so "-12" would pass as a number of valid length without the last
    // test.
    if (!numero || digitos.size() < 2 || digitos.size() > 4 || digitos.startsWith(QLatin1Char('-')))
        return Rechazo{QStringLiteral("solo puede ingresar 4 digitos")};
    // The last two digits are minutes and the rest hours: "1275" splits into 12 and 75 and is
    // refused.
    const int minutos = digitos.right(2).toInt();
    const int horas = digitos.size() > 2 ? digitos.left(digitos.size() - 2).toInt() : 0;
    if (minutos > 59 || horas > 23)
        return Rechazo{QStringLiteral("Ingrese una Hora Valida")};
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

std::variant<qint64, Rechazo> valorDeLista(int columna, const QString& tecleado)
{
    const std::optional<double> valor = core::leerNumeroTecleado(tecleado, core::MarcaTecleada::PuntoDecimal);
    // An empty Rechazo marks text that is no number, as opposed to a number out of range.
    if (!valor)
        return Rechazo{};
    const bool prioridad = columna == col_rodeos::Prioridad;
    const double minimo = prioridad ? 1 : 0;
    // This limit lies below 2^53, so a double holds whole numbers up to it exactly.
    const double maximo = prioridad ? 32767 : 9e15;
    // A fraction is refused rather than cut: "1.500" heads are never read as 1.
    if (*valor != std::trunc(*valor) || *valor < minimo || *valor > maximo)
        return Rechazo{QString::fromUtf8(prioridad ? kPrioridadFueraDeRango : kCabezasFueraDeRango)};
    return qint64(*valor);
}

std::variant<qint64, Rechazo> cabezasDelRegistro(const QString& tecleado)
{
    if (tecleado.trimmed().isEmpty())
        return qint64(0);
    return valorDeLista(col_rodeos::Cabezas, tecleado);
}

QHash<qint64, double> kgCabezaPorEscenario(const QVector<RacionEnEscenario>& filas,
                                           const QHash<qint64, double>& kgPorRacion)
{
    QHash<qint64, std::pair<double, int>> sumas;
    for (const RacionEnEscenario& f : filas) {
        auto& [suma, cuantas] = sumas[f.escenario];
        // A ration without kilograms adds 0 but still counts: 8 and a missing one average 4. A
        // scenario enters the hash with its first row, so the division below never meets a zero
        // count.
        suma += kgPorRacion.value(f.receta);
        ++cuantas;
    }
    QHash<qint64, double> medias;
    for (auto it = sumas.cbegin(); it != sumas.cend(); ++it)
        medias.insert(it.key(), it->first / it->second);
    return medias;
}

}  // namespace forrax::herds
