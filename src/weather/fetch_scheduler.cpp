#include "weather/fetch_scheduler.h"

#include "weather/plugin_host_client.h"

FetchScheduler::FetchScheduler(QObject *notifyWindow, QObject *parent)
    : QObject(parent), notifyWindow_(notifyWindow), timeLimitMs_(kPluginTimeLimitMs)
{
}

FetchScheduler::~FetchScheduler()
{
    pending_.reset();
    worker_.reset();   // interrupts the fetch and waits for its thread
}

// One fetch at a time: two workers would race on save.ini, and the later one's
// record could be overtaken by the earlier one's. A fetch asked for while one runs
// is neither started beside it nor dropped: it runs once, right after the running
// one ends, so the settings or plug-in changed meanwhile are fetched for. Any number
// of such requests collapse into that one run, with the plug-in path asked for last.
bool FetchScheduler::RequestFetch(const QString &pluginPath)
{
    if (worker_) {
        pending_ = pluginPath;
        return false;
    }
    start(pluginPath);
    return true;
}

void FetchScheduler::start(const QString &pluginPath)
{
    worker_ = std::make_unique<TGetWeatherThread>();
    worker_->NotifyWindow = notifyWindow_;
    worker_->PluginPath = pluginPath;
    worker_->ShowMessageBox = hook_;
    worker_->TimeLimitMs = timeLimitMs_;
    if (!hostPath_.isEmpty())
        worker_->HostPath = hostPath_;
    // Queued: the worker's WM_WEATHERDONE was posted before this arrives, so the
    // widget has taken the record over by the time the next fetch copies it.
    connect(worker_.get(), &QThread::finished, this, &FetchScheduler::onWorkerFinished,
            Qt::QueuedConnection);
    worker_->start();
}

void FetchScheduler::onWorkerFinished()
{
    worker_.reset();
    emit FetchFinished();
    if (pending_) {
        const QString next = *pending_;
        pending_.reset();
        start(next);
    }
}
