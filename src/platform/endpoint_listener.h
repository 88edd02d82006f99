#pragma once
// The listening socket of the message endpoint, owned by one copy of the program at
// a time. A copy owns the name while it holds an exclusive lock on a file beside
// the socket (the lock goes with the process, however it ends). Only the owner
// removes anything at the name, and only its own socket or one that a copy which
// died left behind (a socket of this user that nobody listens on); a plain file, a
// folder or another user's socket at the name is never touched.
#include <QByteArray>

#include <sys/types.h>

class EndpointListener {
public:
    enum class Claim {
        Listening,          // this copy owns the name and listens there
        HeldByAnotherCopy,  // a running copy listens there: leave it alone
        NameUnusable,       // no usable folder, or something foreign holds the name
    };

    EndpointListener() = default;
    ~EndpointListener();
    EndpointListener(const EndpointListener &) = delete;
    EndpointListener &operator=(const EndpointListener &) = delete;

    // Takes the name and listens there, unless that is already so.
    Claim claim();
    // Closes the socket and removes its file while it is still ours; the name stays
    // owned, so claim() can listen again without another copy slipping in.
    void closeSocket();
    // closeSocket(), then lets another copy have the name.
    void release();
    // The socket file at the name is still the one this copy bound.
    bool stillInPlace() const;
    // The listening socket (non-blocking), or -1.
    int fd() const { return fd_; }
    const QByteArray &path() const { return path_; }

private:
    // Holds the lock on the name (already held: true); otherwise says why not.
    bool takeLock(Claim &failure);
    void dropLock();

    QByteArray path_;
    int lockFd_ = -1;
    int fd_ = -1;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
};
