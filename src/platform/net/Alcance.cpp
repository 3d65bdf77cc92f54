/*
 * Judges from local facts alone whether a host can be reached: nothing is sent and no name is
 * resolved. A host on this machine passes at once; for the rest, one usable network interface is
 * enough.
 */
#include "platform/net/Alcance.h"

#include <algorithm>

#include <QHostAddress>
#include <QNetworkInterface>

namespace forrax::net {

namespace {

bool enEsteEquipo(const QString& host)
{
    const QString h = host.trimmed().toLower();
    if (h.isEmpty() || h == QLatin1String("localhost"))
        return true;
    const QHostAddress direccion(h);
    return !direccion.isNull() && direccion.isLoopback();
}

QList<InterfazRed> interfacesDelEquipo()
{
    QList<InterfazRed> r;
    const auto todas = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& i : todas) {
        const auto f = i.flags();
        r.append({f.testFlag(QNetworkInterface::IsUp) && f.testFlag(QNetworkInterface::IsRunning),
                  f.testFlag(QNetworkInterface::IsLoopBack), !i.addressEntries().isEmpty()});
    }
    return r;
}

bool hayRed(const QList<InterfazRed>& interfaces)
{
    // One same interface must meet the three conditions; an empty list gives false.
    return std::any_of(interfaces.cbegin(), interfaces.cend(),
                       [](const InterfazRed& i) { return i.activa && !i.bucle && i.conDireccion; });
}

}  // namespace

bool alcanzable(const QString& host, const QList<InterfazRed>& interfaces)
{
    return enEsteEquipo(host) || hayRed(interfaces);
}

bool alcanzable(const QString& host)
{
    // The machine's interfaces are asked for only when the host is not this machine.
    return enEsteEquipo(host) || hayRed(interfacesDelEquipo());
}

}  // namespace forrax::net
