#include "weather/plugin_catalogue.h"

#include "platform/ansi_codec.h"
#include "platform/process.h"
#include "weather/plugin_host_client.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

PluginCatalogue::PluginCatalogue(QObject *parent)
    : QObject(parent)
{
    // A few at a time: each read is a short helper process, and a hanging library
    // must not hold up the others.
    pool_.setMaxThreadCount(4);
    // The captions are read once soon after start and then rarely: a thread ends as
    // soon as nothing is queued, instead of idling for half a minute with its stack.
    pool_.setExpiryTimeout(0);
}

PluginCatalogue::~PluginCatalogue()
{
    stopping_ = true;
    pool_.waitForDone();
}

void PluginCatalogue::ScanPlugins(const QString &folder, QStringList &captions, QStringList &files)
{
    captions.clear();
    files.clear();
    // The suffix is compared by hand: a name filter would compile a regular
    // expression, and with it load the expression engine, in every idle widget.
    const QString suffix = LibrarySuffix();
    QDirIterator it(folder, QDir::Files);
    QSet<QString> seen;
    while (it.hasNext()) {
        const QFileInfo fi = it.nextFileInfo();
        if (!fi.fileName().endsWith(suffix, Qt::CaseInsensitive))
            continue;
        const QString path = fi.absoluteFilePath();
        seen.insert(path);
        const qint64 size = fi.size();
        const QDateTime modified = fi.lastModified();
        const auto k = known_.constFind(path);
        if (k == known_.cend() || k->size != size || k->modified != modified) {
            read(path, size, modified);
            continue;
        }
        if (k->state == State::Listed) {
            captions.append(k->caption);
            files.append(fi.fileName());
        }
    }
    // Libraries that went away are forgotten (those being read finish first).
    known_.removeIf([&seen](const auto &k) { return k.value().state != State::Reading && !seen.contains(k.key()); });
}

void PluginCatalogue::read(const QString &path, qint64 size, const QDateTime &modified)
{
    known_.insert(path, Known{size, modified, State::Reading, {}});
    ++reading_;
    const QString host = hostPath_.isEmpty() ? DefaultPluginHostPath() : hostPath_;
    const int limit = timeLimitMs_;
    pool_.start([this, host, path, size, modified, limit] {
        const PluginCaptionAnswer a = ReadPluginCaption(host, path, limit, [this] { return stopping_.load(); });
        const QString caption = a.outcome == HostOutcome::Called ? Ansi::decode(a.caption) : QString();
        const int outcome = static_cast<int>(a.outcome);
        // Queued to the catalogue's thread; dropped if the catalogue is gone by then.
        QMetaObject::invokeMethod(
            this, [this, path, size, modified, outcome, caption] { onRead(path, size, modified, outcome, caption); },
            Qt::QueuedConnection);
    });
}

void PluginCatalogue::onRead(const QString &path, qint64 size, const QDateTime &modified, int outcome,
                             const QString &caption)
{
    --reading_;
    const auto o = static_cast<HostOutcome>(outcome);
    auto k = known_.find(path);
    // A newer read of a changed file owns the entry now.
    if (k != known_.end() && k->size == size && k->modified == modified) {
        if (o == HostOutcome::Interrupted || o == HostOutcome::HostNotStarted) {
            // Says nothing about the library: ask again at the next scan.
            known_.erase(k);
        } else {
            k->state = o == HostOutcome::Called ? State::Listed : State::Left;
            k->caption = caption;
        }
    }
    if (reading_ == 0)
        emit captionsRead();
}
