// The widget's message endpoint on whatever a local process sends it, in whatever
// pieces the bytes arrive. Input: one byte that cuts the rest into pieces (each piece
// 1 to 24 bytes, drawn from it), then the bytes the sender writes before it stops.
//
// Properties:
// - every whole 12-byte message is answered with a 32-bit 0, in order, and the
//   receiver gets exactly the messages whose number is a window message (the user
//   range of Qt events), with their parameters, in the order they were sent;
// - a trailing piece of a message is never delivered;
// - once the sender has stopped and read its answers, the endpoint lets the
//   connection go.
#include "fuzz_support.h"

#include "app/messages.h"
#include "platform/ipc_path.h"
#include "platform/message_endpoint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtEndian>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

using Message = std::array<uint32_t, 3>;

class Receiver : public QObject {
public:
    bool event(QEvent *e) override
    {
        if (e->type() < QEvent::User)
            return QObject::event(e);
        const auto *m = static_cast<WindowMessageEvent *>(e);
        got.push_back({uint32_t(e->type()), m->wParam, m->lParam});
        return true;
    }
    std::vector<Message> got;
};

Receiver *g_receiver = nullptr;
MessageEndpoint *g_endpoint = nullptr;

int Connect()
{
    const QByteArray path = QFile::encodeName(MessageEndpointPath());
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    fuzz::Require(path.size() > 0 && size_t(path.size()) < sizeof addr.sun_path, "the endpoint has a path");
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    fuzz::Require(fd >= 0, "a socket can be made");
    fuzz::Require(::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0,
                  "the endpoint takes a connection", QString::fromLocal8Bit(std::strerror(errno)));
    return fd;
}

}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("XDG_RUNTIME_DIR", fuzz::ScratchDir().toLocal8Bit());
    static QCoreApplication app(*argc, *argv);
    g_receiver = new Receiver;
    g_endpoint = new MessageEndpoint(g_receiver);
    fuzz::Require(g_endpoint->listen(), "the endpoint listens");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    uint32_t cut = data[0] * 2654435761u + 1;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    std::vector<Message> sent, expected;
    for (qsizetype at = 0; at + 12 <= bytes.size(); at += 12) {
        const auto *p = reinterpret_cast<const uchar *>(bytes.constData() + at);
        const Message m{qFromLittleEndian<quint32>(p), qFromLittleEndian<quint32>(p + 4),
                        qFromLittleEndian<quint32>(p + 8)};
        sent.push_back(m);
        if (m[0] >= QEvent::User && m[0] <= QEvent::MaxUser)
            expected.push_back(m);
    }

    g_receiver->got.clear();
    const int fd = Connect();
    QByteArray answers;
    qsizetype written = 0;
    bool stopped = false, closed = false;
    QElapsedTimer clock;
    clock.start();
    while (!closed) {
        fuzz::Require(clock.elapsed() < 10000, "the endpoint has answered within 10 s",
                      QStringLiteral("%1 of %2 bytes written, %3 answer bytes")
                          .arg(written).arg(bytes.size()).arg(answers.size()));
        if (written < bytes.size()) {
            cut = cut * 1103515245u + 12345u;
            const qsizetype piece = std::min<qsizetype>(1 + (cut >> 16) % 24, bytes.size() - written);
            const ssize_t n = ::send(fd, bytes.constData() + written, size_t(piece), MSG_NOSIGNAL);
            if (n > 0)
                written += n;
        } else if (!stopped) {
            ::shutdown(fd, SHUT_WR);
            stopped = true;
        }
        QCoreApplication::processEvents();
        char buf[256];
        for (;;) {
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n > 0) {
                answers.append(buf, n);
                continue;
            }
            if (n == 0 || (errno != EAGAIN && errno != EINTR))
                closed = true;
            break;
        }
        if (!closed && written < bytes.size())
            continue;
        if (!closed)
            ::usleep(200);
    }
    ::close(fd);

    fuzz::Require(answers == QByteArray(qsizetype(4 * sent.size()), '\0'),
                  "every whole message is answered with a 32-bit 0",
                  QStringLiteral("%1 answer bytes for %2 messages").arg(answers.size()).arg(sent.size()));
    fuzz::Require(g_receiver->got == expected, "the receiver gets exactly the window messages, in order",
                  QStringLiteral("%1 delivered, %2 expected").arg(g_receiver->got.size()).arg(expected.size()));
    for (int i = 0; i < 100 && g_endpoint->connectionCount() > 0; ++i)
        QCoreApplication::processEvents();
    fuzz::Require(g_endpoint->connectionCount() == 0, "the endpoint lets a finished connection go");
    return 0;
}
