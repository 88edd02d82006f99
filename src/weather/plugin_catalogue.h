#pragma once
// PluginCatalogue: the plug-ins of the plugins folder under the captions they report.
//
// A plug-in is foreign code, so its caption is read by nubelo-plugin-host, never in
// the widget, and never while the user interface waits: ScanPlugins answers at once
// from what is known and reads what is new in the background.
//
//     PluginCatalogue catalogue;                        // user-interface thread
//     QObject::connect(&catalogue, &PluginCatalogue::captionsRead, rebuildMenu);
//     catalogue.ScanPlugins(ExeDir + "plugins/", PluginCaptions, PluginFiles);
//
// What a library answered is kept under its file name, size and modification time;
// a library that is replaced or touched is read again. A library that cannot be
// loaded, lacks GetPluginCaption, crashes or does not answer within the time limit
// is left out until it changes.
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <atomic>

// A caption is a constant text: a library that needs longer than this is not worth
// a place in the menu.
inline constexpr int kPluginCaptionTimeLimitMs = 1000;

class PluginCatalogue : public QObject {
    Q_OBJECT
public:
    explicit PluginCatalogue(QObject *parent = nullptr);
    // Stops the reads still running (their helpers are killed) and waits for them.
    ~PluginCatalogue() override;

    // Empties captions and files, then lists every plug-in library of folder
    // (ordinary files with the platform's library suffix, hidden ones left out, in
    // the file system's order) whose caption is known: captions[i] is the caption of
    // files[i] (name and suffix, no folder). Libraries not read before, or changed
    // since, are read in the background; captionsRead follows when the last of them
    // is done.
    void ScanPlugins(const QString &folder, QStringList &captions, QStringList &files);

    // True while captions are being read.
    bool IsReading() const { return reading_ > 0; }

    // Where nubelo-plugin-host is; empty (the default) means beside the executable.
    void SetHostPath(const QString &path) { hostPath_ = path; }
    void SetTimeLimit(int ms) { timeLimitMs_ = ms; }

signals:
    // Every caption asked for has been read: a scan now lists them.
    void captionsRead();

private:
    enum class State { Reading, Listed, Left };
    struct Known {
        qint64 size = -1;
        QDateTime modified;
        State state = State::Reading;
        QString caption;
    };
    void read(const QString &path, qint64 size, const QDateTime &modified);
    void onRead(const QString &path, qint64 size, const QDateTime &modified, int outcome, const QString &caption);

    QHash<QString, Known> known_;   // by full path
    QString hostPath_;
    int timeLimitMs_ = kPluginCaptionTimeLimitMs;
    int reading_ = 0;
    std::atomic<bool> stopping_{false};
    QThreadPool pool_;              // last: destroyed (and waited for) first
};
