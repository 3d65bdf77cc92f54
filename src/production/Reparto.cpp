#include "production/Reparto.h"

#include <cmath>
#include <numeric>
#include <optional>

#include <QHash>
#include <QList>

#include "core/Formato.h"

namespace forrax::production {

namespace {

// A workbook code as a whole number: "5", "05" and "5.0" alike; none when it is no number.
std::optional<qint64> codigoNumerico(const QString& codigo)
{
    const std::optional<double> n = core::leerNumeroTecleado(codigo, core::MarcaTecleada::PuntoDecimal);
    if (!n)
        return std::nullopt;
    return qint64(std::trunc(*n));
}

bool coinciden(const QString& codigoRodeo, const QString& codigoGrupo, ReglaReparto regla)
{
    if (regla == ReglaReparto::Exportacion)
        return codigoRodeo == codigoGrupo;
    const std::optional<qint64> a = codigoNumerico(codigoRodeo);
    return a && a == codigoNumerico(codigoGrupo);
}

} // namespace

Reparto repartir(const QVector<RodeoConCodigos>& rodeos, const QVector<Grupo>& grupos, ReglaReparto regla)
{
    Reparto reparto;
    reparto.rodeoDeGrupo.resize(grupos.size());
    // Export codes meet by their text: the groups of each code in file order, so that a herd
    // finds its codes' lines at once.
    QHash<QString, QList<int>> porCodigo;
    if (regla == ReglaReparto::Exportacion)
        for (int g = 0; g < grupos.size(); ++g)
            porCodigo[grupos[g].codigo].append(g);
    QList<int> todos(grupos.size());
    std::iota(todos.begin(), todos.end(), 0);
    for (const RodeoConCodigos& rodeo : rodeos) {
        double cabezas = 0;
        double litros = 0;
        for (const QString& codigo : rodeo.codigos) {
            for (const int g : regla == ReglaReparto::Exportacion ? porCodigo.value(codigo) : todos) {
                if (!reparto.rodeoDeGrupo[g].isEmpty() || !coinciden(codigo, grupos[g].codigo, regla))
                    continue;
                reparto.rodeoDeGrupo[g] = rodeo.id;
                cabezas += grupos[g].cabezas;
                litros += grupos[g].litros;
                if (regla == ReglaReparto::Exportacion)
                    break;
            }
        }
        reparto.lineas.append({ rodeo.id, core::enteroBancario(cabezas), core::enteroBancario(litros) });
    }
    return reparto;
}

} // namespace forrax::production
