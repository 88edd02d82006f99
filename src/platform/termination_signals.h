#pragma once
// The requests to end the process that arrive as signals (SIGTERM from a logout or
// "kill", SIGINT from a terminal, SIGHUP when the terminal or session goes away),
// delivered as a Qt signal through the event loop. The signal handler only writes
// one byte into a socket pair; everything else happens on the loop's thread.
//
// After the first request the default action is back in place, so a second one ends
// the process at once should the orderly end ever hang.
#include <QObject>

#include <memory>

class QSocketNotifier;

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // One instance at a time: it owns the process's handlers for the three signals.
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;   // puts the default actions back

signals:
    void requested(int signalNumber);

private:
    void onWake();

    int fds_[2] = {-1, -1};   // [0] read by the loop, [1] written by the handler
    std::unique_ptr<QSocketNotifier> notifier_;
};
