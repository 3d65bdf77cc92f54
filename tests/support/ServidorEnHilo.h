#pragma once

#include <QThread>

#include <functional>

class QTcpSocket;

namespace forrax::test {

// A TCP server on 127.0.0.1 that runs on a thread of its own, so that a client
// blocking the test's thread still gets its answers. Every new connection is
// handed to the given function on that thread.
class ServidorEnHilo {
public:
    explicit ServidorEnHilo(std::function<void(QTcpSocket*)> alConectar);
    ~ServidorEnHilo();

    int port() const { return port_; }

private:
    QThread thread_;
    int port_ = 0;
};

}  // namespace forrax::test
