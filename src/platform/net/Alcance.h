#pragma once

#include <QList>
#include <QString>

namespace forrax::net {

// What the start-up's internet check needs to know of one network interface.
struct InterfazRed {
    bool activa = false;  // up and running
    bool bucle = false;   // the machine's own loopback
    bool conDireccion = false;
};

// Whether a host can be reached at all: one on this machine always can; any other needs
// an interface that is up, is not the loopback and has an address. It answers at once,
// so a start without network does not wait for a peer that cannot answer; a proxy or
// a slow peer is left to the exchange itself.
bool alcanzable(const QString& host, const QList<InterfazRed>& interfaces);
bool alcanzable(const QString& host);

}  // namespace forrax::net
