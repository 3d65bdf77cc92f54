#pragma once

#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QList>

#include "platform/net/EntradaFtp.h"

namespace forrax::net {

// The entries of a folder listing: the machine-readable MLSD form (RFC 3659),
// or the "ls -l" form of LIST from servers that lack MLSD. The folder itself and
// its parent are left out. Lines of neither form are skipped.
QList<EntradaFtp> leerListadoMlsd(const QByteArray& listado);
// Dates without a year are taken as the latest such date up to "ahora", as ls shows them.
QList<EntradaFtp> leerListadoList(const QByteArray& listado, const QDateTime& ahora);

}  // namespace forrax::net
