#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

namespace forrax::test {

// Watches the wait window while an operation runs: each time the operation lets
// the event loop run (the wait window does once for every message it shows), it
// notes the message the window shows then, and whether the window is kept above
// the others.
class VistaEspera : public QObject {
public:
    VistaEspera();

    QStringList mensajes;        // the messages seen, each once in a row
    bool siempreArriba = true;   // every time it was seen, the window was kept on top

private:
    void mirar();

    QTimer timer_;
};

}  // namespace forrax::test
