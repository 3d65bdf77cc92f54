#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>

#include "support/ServidorEnHilo.h"

class QTcpSocket;

namespace forrax::test {

// The tablet of a mixer wagon as the desktop meets it on the link: it listens on
// 127.0.0.1, keeps every byte it receives, and, when asked for trips ("Mandame los
// viajes entre: ..."), writes the reply in the pieces given, one write per piece with a
// pause between them, so that they reach the desktop in separate reads. It stops
// writing when the desktop drops the connection.
class TabletaDePrueba {
public:
    // `cortar`: close the connection after the last piece instead of waiting.
    // `pausaMs`: the pause after each piece; a long one with small pieces trickles.
    explicit TabletaDePrueba(QList<QByteArray> respuesta = {}, bool cortar = false, int pausaMs = 30);

    // A text cut into pieces of `tamano` bytes.
    static QList<QByteArray> enPiezas(const QByteArray& texto, qsizetype tamano);

    int port() const { return servidor_.port(); }
    // Everything received so far, on every connection, in order.
    QByteArray recibido() const;
    // Waits, letting events run, until the received bytes end with `final`.
    bool esperarRecibido(const QByteArray& final, int ms = 10000) const;

private:
    void atender(QTcpSocket* socket);

    QList<QByteArray> respuesta_;
    bool cortar_;
    int pausaMs_;
    mutable QMutex mutex_;
    QByteArray recibido_;
    ServidorEnHilo servidor_;  // last: its thread stops before the members it uses go
};

}  // namespace forrax::test
