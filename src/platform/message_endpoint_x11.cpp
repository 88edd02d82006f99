#include "platform/message_endpoint.h"

#include "app/messages.h"
#include "nubelo_plugin.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Each message is 12 bytes: message, wParam, lParam (32-bit little endian). It is
// answered with a 32-bit 0 once handled, so a sender that waits for the answer
// knows the widget has acted on it.
constexpr std::size_t kMessageBytes = 12;
constexpr std::size_t kReplyBytes = 4;
// Answers a sender may leave unread before its further messages wait.
constexpr std::size_t kMaxOwedReplyBytes = 64 * kReplyBytes;
constexpr char kZeros[kMaxOwedReplyBytes] = {};
// New connections taken per wake-up, so a stream of them cannot hold the loop.
constexpr int kAcceptsPerTurn = 16;
// A connection silent this long is surely not a sender about to write.
constexpr qint64 kQuietBeforeEvictionMs = 250;

// Stops a notifier and lets the event loop delete it: it may be the one whose signal
// is being handled right now. Whatever is left when the endpoint goes, goes with it
// (its parent).
void Retire(QSocketNotifier *n)
{
    if (!n)
        return;
    n->setEnabled(false);
    n->deleteLater();
}

}

struct MessageEndpoint::Connection {
    explicit Connection(int descriptor) : fd(descriptor) {}
    ~Connection()
    {
        Retire(readable);
        Retire(writable);
        ::close(fd);
    }
    bool hasMessage() const { return inputBytes >= kMessageBytes; }
    bool waitsForReader() const { return repliesOwed >= kMaxOwedReplyBytes; }
    // Something is under way: messages not handled yet (read or still in the socket)
    // or answers not written yet.
    bool busy() const
    {
        int waiting = 0;
        return hasMessage() || repliesOwed > 0 || (::ioctl(fd, FIONREAD, &waiting) == 0 && waiting > 0);
    }
    // Nothing more can come in and nothing more is owed: the connection has served.
    bool finished() const { return inputEnded && !hasMessage() && (repliesOwed == 0 || outputBroken); }

    const int fd;
    QSocketNotifier *readable = nullptr;   // children of the endpoint
    QSocketNotifier *writable = nullptr;
    std::array<unsigned char, 32 * kMessageBytes> input{};
    std::size_t inputBytes = 0;
    std::size_t repliesOwed = 0;     // bytes of answers not yet written
    qint64 lastTraffic = 0;
    std::uint64_t acceptRound = 0;   // the wake-up of the listener that took it in
    bool inputEnded = false;         // the sender closed its side (or the socket failed)
    bool outputBroken = false;       // answers can no longer be written
    bool queued = false;             // in ready_
};

MessageEndpoint::MessageEndpoint(QObject *receiver, QObject *parent, EndpointLimits limits)
    : QObject(parent), receiver_(receiver), limits_(limits)
{
    clock_.start();
    dispatch_.setSingleShot(true);
    dispatch_.setInterval(0);
    connect(&dispatch_, &QTimer::timeout, this, &MessageEndpoint::handleSomeMessages);
    housekeeping_.setInterval(std::clamp(limits_.idleMs / 2, 50, 500));
    connect(&housekeeping_, &QTimer::timeout, this, &MessageEndpoint::housekeeping);
}

MessageEndpoint::~MessageEndpoint()
{
    dispatch_.stop();
    housekeeping_.stop();
    connections_.clear();
    listener_.release();   // removes the socket file, so the next copy starts cleanly
}

bool MessageEndpoint::listen()
{
    claim();
    housekeeping_.start();
    return isListening();
}

void MessageEndpoint::claim()
{
    switch (listener_.claim()) {
    case EndpointListener::Claim::Listening:
        if (!acceptNotifier_) {
            acceptNotifier_ = new QSocketNotifier(listener_.fd(), QSocketNotifier::Read, this);
            connect(acceptNotifier_, &QSocketNotifier::activated, this, &MessageEndpoint::onAcceptable);
        }
        warnedUnusable_ = false;
        break;
    case EndpointListener::Claim::HeldByAnotherCopy:
        break;
    case EndpointListener::Claim::NameUnusable:
        if (!warnedUnusable_)
            std::fprintf(stderr, "Nubelo: \"%s\" is held by something other than this user's widget; "
                                 "no messages are received until it is gone\n",
                         listener_.path().constData());
        warnedUnusable_ = true;
        break;
    }
}

void MessageEndpoint::stopListening()
{
    Retire(acceptNotifier_);
    acceptNotifier_ = nullptr;
    listener_.closeSocket();
}

void MessageEndpoint::onAcceptable()
{
    ++acceptRound_;
    for (int i = 0; i < kAcceptsPerTurn && isListening(); ++i) {
        const int fd = ::accept4(listener_.fd(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            switch (errno) {
            case EAGAIN:
                return;
            case EINTR:
            case ECONNABORTED:
            case EPROTO:
                continue;
            case EMFILE:
            case ENFILE:
            case ENOBUFS:
            case ENOMEM:
                // Out of descriptors or memory: the waiting sender stays queued and
                // housekeeping listens again once something is freed.
                makeRoom();
                acceptNotifier_->setEnabled(false);
                return;
            default:
                // The listening socket itself failed: make a new one.
                stopListening();
                claim();
                return;
            }
        }
        if (!nubelo_peer_is_same_user(fd)) {
            ::close(fd);
            continue;
        }
        // Full of connections that are all in use: the newcomer is turned away.
        if (connectionCount() >= limits_.maxConnections && !makeRoom()) {
            ::close(fd);
            continue;
        }
        addConnection(fd);
    }
}

void MessageEndpoint::addConnection(int fd)
{
    const Id id = nextId_++;
    auto c = std::make_unique<Connection>(fd);
    c->lastTraffic = clock_.elapsed();
    c->acceptRound = acceptRound_;
    c->readable = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    c->writable = new QSocketNotifier(fd, QSocketNotifier::Write, this);
    c->writable->setEnabled(false);
    connect(c->readable, &QSocketNotifier::activated, this, [this, id] { onReadable(id); });
    connect(c->writable, &QSocketNotifier::activated, this, [this, id] { onWritable(id); });
    connections_.emplace(id, std::move(c));
}

void MessageEndpoint::dropConnection(Id id)
{
    connections_.erase(id);   // ready_ skips ids that are gone
}

// Makes room for a new connection by dropping one that has nothing under way (a
// connection whose messages wait for their turn is busy, not idle) and that came
// before this wake-up of the listener (a sender connects, then writes: it gets one
// turn of the loop to do so): the one quiet for longest once it has been quiet for a
// while; otherwise, when they all came a moment ago (a stream of new connections),
// the newest, so those that were there first keep their place. False when there is
// no such connection.
bool MessageEndpoint::makeRoom()
{
    const qint64 now = clock_.elapsed();
    auto longQuiet = connections_.end(), newest = connections_.end();
    for (auto it = connections_.begin(); it != connections_.end(); ++it) {
        const Connection &c = *it->second;
        if (c.acceptRound == acceptRound_ || c.busy())
            continue;
        if (now - c.lastTraffic >= kQuietBeforeEvictionMs
            && (longQuiet == connections_.end() || c.lastTraffic < longQuiet->second->lastTraffic))
            longQuiet = it;
        if (newest == connections_.end() || c.lastTraffic >= newest->second->lastTraffic)
            newest = it;
    }
    const auto victim = longQuiet != connections_.end() ? longQuiet : newest;
    if (victim == connections_.end())
        return false;
    dropConnection(victim->first);
    return true;
}

void MessageEndpoint::onReadable(Id id)
{
    const auto it = connections_.find(id);
    if (it == connections_.end())
        return;
    Connection &c = *it->second;
    const ssize_t n = ::read(c.fd, c.input.data() + c.inputBytes, c.input.size() - c.inputBytes);
    if (n > 0) {
        c.inputBytes += static_cast<std::size_t>(n);
        c.lastTraffic = clock_.elapsed();
    } else if (n == 0) {
        c.inputEnded = true;
    } else if (errno != EAGAIN && errno != EINTR) {
        c.inputEnded = c.outputBroken = true;
        c.repliesOwed = 0;
    }
    settle(id, c);
}

void MessageEndpoint::onWritable(Id id)
{
    const auto it = connections_.find(id);
    if (it == connections_.end())
        return;
    Connection &c = *it->second;
    flushReplies(c);
    settle(id, c);
}

void MessageEndpoint::flushReplies(Connection &c)
{
    while (c.repliesOwed > 0 && !c.outputBroken) {
        const ssize_t n = ::send(c.fd, kZeros, std::min(c.repliesOwed, sizeof kZeros), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            c.repliesOwed -= static_cast<std::size_t>(n);
            c.lastTraffic = clock_.elapsed();
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            return;
        } else {
            c.outputBroken = true;   // the sender went away; what it sent is still handled
            c.repliesOwed = 0;
        }
    }
}

// After anything happened on a connection: one that has served goes; otherwise it
// listens for what it can do next and waits for its turn when it holds a message.
void MessageEndpoint::settle(Id id, Connection &c)
{
    if (c.finished()) {
        dropConnection(id);
        return;
    }
    updateNotifiers(c);
    markReady(id, c);
}

void MessageEndpoint::updateNotifiers(Connection &c)
{
    c.readable->setEnabled(!c.inputEnded && c.inputBytes < c.input.size() && !c.waitsForReader());
    c.writable->setEnabled(c.repliesOwed > 0 && !c.outputBroken);
}

void MessageEndpoint::markReady(Id id, Connection &c)
{
    if (c.queued || !c.hasMessage() || c.waitsForReader())
        return;
    c.queued = true;
    ready_.push_back(id);
    if (!dispatch_.isActive())
        dispatch_.start();
}

// A few messages, one per connection in turn, then the event loop runs again.
void MessageEndpoint::handleSomeMessages()
{
    const QPointer<MessageEndpoint> alive(this);
    for (int handled = 0; handled < limits_.messagesPerTurn && !ready_.empty();) {
        const Id id = ready_.front();
        ready_.pop_front();
        auto it = connections_.find(id);
        if (it == connections_.end())
            continue;
        Connection &c = *it->second;
        c.queued = false;
        if (!c.hasMessage() || c.waitsForReader())
            continue;
        const uchar *p = c.input.data();
        const uint32_t msg = qFromLittleEndian<quint32>(p);
        const uint32_t wParam = qFromLittleEndian<quint32>(p + 4);
        const uint32_t lParam = qFromLittleEndian<quint32>(p + 8);
        c.inputBytes -= kMessageBytes;
        std::memmove(c.input.data(), c.input.data() + kMessageBytes, c.inputBytes);
        ++handled;

        if (receiver_ && msg >= QEvent::User && msg <= QEvent::MaxUser) {
            WindowMessageEvent ev(msg, wParam, lParam);
            QCoreApplication::sendEvent(receiver_, &ev);
            if (!alive)
                return;
            // The receiver may have run an event loop, in which the connection went.
            it = connections_.find(id);
            if (it == connections_.end())
                continue;
        }
        Connection &after = *it->second;
        if (!after.outputBroken) {
            after.repliesOwed += kReplyBytes;
            flushReplies(after);
        }
        settle(id, after);
    }
    if (!ready_.empty())
        dispatch_.start();
}

void MessageEndpoint::housekeeping()
{
    const qint64 now = clock_.elapsed();
    for (auto it = connections_.begin(); it != connections_.end();) {
        if (now - it->second->lastTraffic > limits_.idleMs)
            it = connections_.erase(it);
        else
            ++it;
    }
    if (isListening()) {
        // Someone removed or replaced the socket file: put ours back.
        if (!listener_.stillInPlace()) {
            stopListening();
            claim();
        } else if (acceptNotifier_ && !acceptNotifier_->isEnabled()) {
            acceptNotifier_->setEnabled(true);
        }
    } else {
        claim();   // the copy that owned the name has ended, or the foreign file is gone
    }
}
