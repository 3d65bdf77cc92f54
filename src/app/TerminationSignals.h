#pragma once

#include <QObject>

class QSocketNotifier;

namespace forrax::app {

// A logout or a shutdown ends the program with SIGTERM (a terminal with SIGHUP or
// SIGINT). While this object lives, such a signal closes the program as the user closing
// its windows does: each window asks about its unsaved edits (one that stays keeps the
// program open), the main window makes its closing backup, and the database is closed,
// its -wal, -shm and -uso files with it. The handler only writes a byte to a socket, the
// one thing a signal handler may safely do; the event loop reads it and closes the windows.
class TerminationSignals : public QObject {
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace forrax::app
