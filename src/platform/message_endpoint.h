#pragma once
// The widget's endpoint for messages from other processes: a second copy asking it to
// close, a plug-in reporting progress, another program hiding the tray icons. It
// stands where other programs expect a window of class "TfmWeather".
#include <QObject>
#include <QPointer>

class QLocalServer;
class QLocalSocket;

class MessageEndpoint : public QObject {
    Q_OBJECT
public:
    // Messages are delivered to receiver as WindowMessageEvents.
    explicit MessageEndpoint(QObject *receiver, QObject *parent = nullptr);
    ~MessageEndpoint() override;

    // Starts listening at MessageEndpointPath(). A socket left by a copy that died is
    // replaced; when another running copy already listens there, this copy goes on
    // without an endpoint (messages reach the first copy) and false is returned.
    bool listen();

private:
    void onNewConnection();
    void onReadyRead(QLocalSocket *socket);

    QPointer<QObject> receiver_;
    QLocalServer *server_;   // owned through the QObject tree
};
