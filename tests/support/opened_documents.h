#pragma once
// Records what the program asks the desktop to open (files, pages) instead of
// starting a browser or an editor from a test.
#include <QObject>
#include <QStringList>
#include <QUrl>

class OpenedDocuments : public QObject {
    Q_OBJECT
public:
    // Takes over the "file", "http" and "https" schemes until destroyed.
    OpenedDocuments();
    ~OpenedDocuments() override;
    // Local files as paths, other addresses as they were asked for.
    QStringList opened;

public slots:
    void open(const QUrl &url);
};
