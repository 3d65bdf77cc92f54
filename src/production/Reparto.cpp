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
    QVector<double> cabezas(rodeos.size());
    QVector<double> litros(rodeos.size());
    const auto tomar = [&](int r, int g) {
        reparto.rodeoDeGrupo[g] = rodeos[r].id;
        cabezas[r] += grupos[g].cabezas;
        litros[r] += grupos[g].litros;
    };
    // The last herd listing each export code, which takes the lines of its code left over.
    QHash<QString, int> ultimoRodeo;
    for (int r = 0; r < rodeos.size(); ++r) {
        for (const QString& codigo : rodeos[r].codigos) {
            for (const int g : regla == ReglaReparto::Exportacion ? porCodigo.value(codigo) : todos) {
                if (!reparto.rodeoDeGrupo[g].isEmpty() || !coinciden(codigo, grupos[g].codigo, regla))
                    continue;
                tomar(r, g);
                if (regla == ReglaReparto::Exportacion)
                    break;
            }
            ultimoRodeo.insert(codigo, r);
        }
    }
    // A code on more lines than herds list it: its herd sums them.
    if (regla == ReglaReparto::Exportacion)
        for (int g = 0; g < grupos.size(); ++g)
            if (const auto r = ultimoRodeo.constFind(grupos[g].codigo);
                reparto.rodeoDeGrupo[g].isEmpty() && r != ultimoRodeo.cend())
                tomar(*r, g);
    for (int r = 0; r < rodeos.size(); ++r)
        reparto.lineas.append({ rodeos[r].id, core::enteroBancario(cabezas[r]), core::enteroBancario(litros[r]) });
    return reparto;
}

QVector<Grupo> sumarPorCodigo(const QVector<Grupo>& grupos)
{
    QVector<Grupo> suma;
    QHash<QString, qsizetype> lugar;
    for (const Grupo& g : grupos) {
        const auto it = lugar.constFind(g.codigo);
        if (it == lugar.cend()) {
            lugar.insert(g.codigo, suma.size());
            suma.append(g);
            continue;
        }
        suma[*it].cabezas += g.cabezas;
        suma[*it].litros += g.litros;
    }
    return suma;
}

QVector<Grupo> gruposSinRodeo(const QVector<Grupo>& grupos, const Reparto& reparto)
{
    QVector<Grupo> sinRodeo;
    for (int g = 0; g < grupos.size(); ++g)
        if (reparto.rodeoDeGrupo[g].isEmpty())
            sinRodeo.append(grupos[g]);
    return sumarPorCodigo(sinRodeo);
}

} // namespace forrax::production
