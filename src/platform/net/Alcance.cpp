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

}  // namespace

bool alcanzable(const QString& host, const QList<InterfazRed>& interfaces)
{
    return enEsteEquipo(host) || std::any_of(interfaces.cbegin(), interfaces.cend(), [](const InterfazRed& i) {
               return i.activa && !i.bucle && i.conDireccion;
           });
}

bool alcanzable(const QString& host)
{
    return enEsteEquipo(host) || alcanzable(host, interfacesDelEquipo());
}

}  // namespace forrax::net
