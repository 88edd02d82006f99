#pragma once
// The widget's endpoint for messages from other processes: a second copy asking it to
// close, a plug-in reporting progress, another program hiding the tray icons. It
// stands where other programs expect a window of class "TfmWeather".
//
// Any process of the user can reach it, so it holds up against one that misbehaves:
// other users are refused, the number of connections is capped (the one quiet for
// longest makes room for a new one), idle connections are dropped, a sender that does not
// read its answers is not read from either, and messages are handled a few at a time
// through the event loop, so a flood never freezes the widget.
#include "platform/endpoint_listener.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>

class QSocketNotifier;

struct EndpointLimits {
    int maxConnections = 32;
    int idleMs = 3000;          // a connection without any traffic for this long is dropped
    int messagesPerTurn = 16;   // handled before the event loop gets its turn again
};

class MessageEndpoint : public QObject {
    Q_OBJECT
public:
    // Messages are delivered to receiver as WindowMessageEvents.
    explicit MessageEndpoint(QObject *receiver, QObject *parent = nullptr, EndpointLimits limits = {});
    ~MessageEndpoint() override;

    // Starts listening at the endpoint's path and returns true when this copy now
    // listens. When another running copy owns the name, or something that is not
    // this user's socket holds it, this copy goes on without an endpoint (messages
    // reach the first copy), returns false and takes the name over once it is free.
    bool listen();
    bool isListening() const { return listener_.fd() >= 0; }
    // Connections open right now.
    int connectionCount() const { return static_cast<int>(connections_.size()); }
    // The twice-a-second check of the socket file; it allocates nothing while all is well.
    const QObject *housekeepingTimer() const { return &housekeeping_; }

private:
    struct Connection;
    using Id = std::uint64_t;

    void claim();
    void stopListening();
    void onAcceptable();
    void addConnection(int fd);
    void dropConnection(Id id);
    bool makeRoom();
    void onReadable(Id id);
    void onWritable(Id id);
    void flushReplies(Connection &c);
    void settle(Id id, Connection &c);
    void markReady(Id id, Connection &c);
    void updateNotifiers(Connection &c);
    void handleSomeMessages();
    void housekeeping();

    QPointer<QObject> receiver_;
    const EndpointLimits limits_;
    EndpointListener listener_;
    QSocketNotifier *acceptNotifier_ = nullptr;   // a child, like every notifier here
    std::map<Id, std::unique_ptr<Connection>> connections_;
    std::deque<Id> ready_;          // connections holding a whole message, in turn
    Id nextId_ = 1;
    std::uint64_t acceptRound_ = 0;   // wake-ups of the listener so far
    QTimer dispatch_;               // zero-interval: the next few messages
    QTimer housekeeping_;           // idle connections, the socket file, taking the name over
    QElapsedTimer clock_;
    bool warnedUnusable_ = false;
};
