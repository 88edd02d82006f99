/*
 * Serves the endpoint on a Unix-domain stream socket. claim() takes a flock on "<path>.lock",
 * checks what lies at the socket path and removes a dead socket. It then binds, listens and
 * records the file's device and inode, which stillInPlace() and closeSocket() compare before
 * unlinking. The socket and lock descriptors are kept apart, so closeSocket() can drop the socket
 * while the lock keeps the name.
 */
#include "platform/endpoint_listener.h"

#include "platform/ipc_path.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

bool fillAddress(const QByteArray &path, sockaddr_un &addr)
{
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    // sun_path needs room for the terminating zero that the memset supplies, so a path that would
    // fill it is refused rather than truncated.
    if (path.size() >= static_cast<qsizetype>(sizeof addr.sun_path))
        return false;
    std::memcpy(addr.sun_path, path.constData(), path.size());
    return true;
}

// Somebody accepts connections at path (a full backlog counts: its owner is alive).
bool someoneListens(const QByteArray &path)
{
    sockaddr_un addr;
    if (!fillAddress(path, addr))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const int rc = ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
    const int err = errno;
    ::close(fd);
    // A non-blocking connect to a listener whose backlog is full fails with EAGAIN rather than
    // ECONNREFUSED, so that also counts as alive. A refused or missing socket means nobody
    // listens.
    return rc == 0 || err == EAGAIN || err == EINPROGRESS;
}

}

EndpointListener::~EndpointListener()
{
    release();
}

bool EndpointListener::takeLock(Claim &failure)
{
    if (lockFd_ >= 0)
        return true;
    failure = Claim::NameUnusable;
    const QByteArray lockPath = path_ + ".lock";
    // O_NOFOLLOW refuses a symbolic link at the lock path, and the fstat check below refuses
    // anything but this user's regular file.
    const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        return false;
    }
    // Only EWOULDBLOCK means another copy holds the lock; any other flock failure stays
    // NameUnusable.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            failure = Claim::HeldByAnotherCopy;
        ::close(fd);
        return false;
    }
    lockFd_ = fd;
    return true;
}

void EndpointListener::dropLock()
{
    if (lockFd_ >= 0)
        ::close(lockFd_);   // closing the only descriptor releases the lock
    lockFd_ = -1;
}

EndpointListener::Claim EndpointListener::claim()
{
    if (fd_ >= 0)
        return Claim::Listening;
    const QByteArray path = QFile::encodeName(PrepareMessageEndpointPath());
    if (path.isEmpty())
        return Claim::NameUnusable;
    // The lock guards only the path it was taken for, so a new path drops it before locking again.
    if (path != path_)
        dropLock();
    path_ = path;
    if (Claim failure; !takeLock(failure))
        return failure;

    struct stat st;
    if (::lstat(path_.constData(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode) || st.st_uid != ::geteuid()) {
            dropLock();
            return Claim::NameUnusable;
        }
        // A copy that does not take the lock (an older one) may still serve it.
        if (someoneListens(path_)) {
            dropLock();
            return Claim::HeldByAnotherCopy;
        }
        ::unlink(path_.constData());   // left behind by a copy that died
    } else if (errno != ENOENT) {
        dropLock();
        return Claim::NameUnusable;
    }

    sockaddr_un addr;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0 || !fillAddress(path_, addr)) {
        if (fd >= 0)
            ::close(fd);
        dropLock();
        return Claim::NameUnusable;
    }
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        const int err = errno;
        ::close(fd);
        dropLock();
        // EADDRINUSE here means another process bound the name between the check above and this
        // bind.
        return err == EADDRINUSE ? Claim::HeldByAnotherCopy : Claim::NameUnusable;
    }
    // Connecting needs write permission on the socket file: only this user.
    ::chmod(path_.constData(), 0600);
    // The lstat after listen records the inode this copy created. On failure the socket is closed
    // and its file removed, so no half-made endpoint stays at the name.
    if (::listen(fd, 64) != 0 || ::lstat(path_.constData(), &st) != 0) {
        ::close(fd);
        ::unlink(path_.constData());
        dropLock();
        return Claim::NameUnusable;
    }
    fd_ = fd;
    dev_ = st.st_dev;
    ino_ = st.st_ino;
    return Claim::Listening;
}

bool EndpointListener::stillInPlace() const
{
    struct stat st;
    return fd_ >= 0 && ::lstat(path_.constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_dev == dev_
           && st.st_ino == ino_;
}

void EndpointListener::closeSocket()
{
    if (fd_ < 0)
        return;
    if (stillInPlace())
        ::unlink(path_.constData());
    ::close(fd_);
    fd_ = -1;
}

void EndpointListener::release()
{
    closeSocket();
    dropLock();
}
