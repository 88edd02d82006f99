#include "platform/message_endpoint.h"

#include "app/messages.h"
#include "platform/ipc_path.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>

MessageEndpoint::MessageEndpoint(QObject *receiver, QObject *parent)
    : QObject(parent), receiver_(receiver), server_(new QLocalServer(this))
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &MessageEndpoint::onNewConnection);
}

MessageEndpoint::~MessageEndpoint()
{
    server_->close();   // removes the socket file, so the next copy starts cleanly
}

bool MessageEndpoint::listen()
{
    const QString path = MessageEndpointPath();
    if (server_->listen(path))
        return true;
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(500))
        return false;   // a live copy owns the name
    QLocalServer::removeServer(path);
    return server_->listen(path);
}

void MessageEndpoint::onNewConnection()
{
    while (QLocalSocket *s = server_->nextPendingConnection()) {
        connect(s, &QLocalSocket::readyRead, this, [this, s] { onReadyRead(s); });
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        if (s->bytesAvailable() > 0)
            onReadyRead(s);
    }
}

// Each message is 12 bytes: message, wParam, lParam (32-bit little endian). It is
// handled at once, then answered with a 32-bit 0, so a sender that waits for the
// answer knows the widget has acted on it.
void MessageEndpoint::onReadyRead(QLocalSocket *socket)
{
    while (socket->bytesAvailable() >= 12) {
        const QByteArray m = socket->read(12);
        const auto *p = reinterpret_cast<const uchar *>(m.constData());
        const uint32_t msg = qFromLittleEndian<quint32>(p);
        const uint32_t wParam = qFromLittleEndian<quint32>(p + 4);
        const uint32_t lParam = qFromLittleEndian<quint32>(p + 8);
        if (receiver_ && msg >= QEvent::User && msg <= QEvent::MaxUser) {
            WindowMessageEvent ev(msg, wParam, lParam);
            QCoreApplication::sendEvent(receiver_, &ev);
        }
        const char reply[4] = {0, 0, 0, 0};
        if (socket->state() == QLocalSocket::ConnectedState)
            socket->write(reply, sizeof reply);
    }
}
