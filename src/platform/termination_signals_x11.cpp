/*
 * Routes three termination signals to the Qt event loop. The handlers do nothing but write the
 * signal number as one byte to the write end of a non-blocking socket pair. Its read end is
 * watched by a QSocketNotifier, which calls onWake on the loop's thread. The global wakeFd is the
 * only state shared with the handler.
 */
#include "platform/termination_signals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The one thing a signal handler can reach: the write end of the socket pair.
volatile sig_atomic_t wakeFd = -1;

void onSignal(int signalNumber)
{
    // The write can change errno. Restoring it keeps the interrupted code from seeing a changed
    // value.
    const int saved = errno;
    const unsigned char b = static_cast<unsigned char>(signalNumber);
    if (wakeFd >= 0)
        (void)!::write(wakeFd, &b, 1);
    errno = saved;
}

void setHandler(void (*handler)(int))
{
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    // System calls interrupted by these signals resume instead of failing with EINTR.
    sa.sa_flags = SA_RESTART;
    for (const int s : kSignals)
        ::sigaction(s, &sa, nullptr);
}

}

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds_) != 0)
        return;   // without the pair the signals keep their default action
    // wakeFd is set before the handlers are installed, so a signal that arrives at once finds the
    // write end.
    wakeFd = fds_[1];
    notifier_ = std::make_unique<QSocketNotifier>(fds_[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationSignals::onWake);
    setHandler(onSignal);
}

TerminationSignals::~TerminationSignals()
{
    if (fds_[0] < 0)
        return;
    // Restoring the default handlers and clearing wakeFd before the descriptors are closed means
    // no handler writes into a descriptor being closed.
    setHandler(SIG_DFL);
    wakeFd = -1;
    notifier_.reset();
    ::close(fds_[0]);
    ::close(fds_[1]);
}

void TerminationSignals::onWake()
{
    unsigned char b = 0;
    if (::read(fds_[0], &b, 1) != 1)
        return;
    setHandler(SIG_DFL);
    emit requested(b);
}
