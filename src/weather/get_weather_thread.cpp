#include "weather/get_weather_thread.h"

#include "app/pub_var.h"
#include "platform/ansi_codec.h"
#include "weather/plugin_host_client.h"
#include "weather/weather_cache.h"
#include "weather/weather_outputs.h"
#include "weather/weather_token.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSemaphore>
#include <memory>

QString PluginLoadErrorText(const QString &pluginPath)
{
    return QStringLiteral("加载此插件") + u'"' + pluginPath + u'"' + QStringLiteral("时出错.");
}

QString PluginInvalidText(const QString &pluginPath)
{
    return u'"' + pluginPath + u'"' + QStringLiteral("不是一个有效的插件.");
}

TGetWeatherThread::TGetWeatherThread()
    : Settings(CurrentFetchSettings()), Record(pub_var::Weather), CacheFile(WeatherCacheFile()),
      HostPath(DefaultPluginHostPath()), TimeLimitMs(kPluginTimeLimitMs)
{
}

TGetWeatherThread::~TGetWeatherThread()
{
    requestInterruption();
    wait();
}

void TGetWeatherThread::run()
{
    // Steps 1-7: whatever goes wrong in them, the fetch counts as "no usable plug-in"
    // and the rest still runs.
    try {
        fetch();
    } catch (...) {
        Record.WeatherResult = -2;
    }

    // Step 8: keep the good forecast, or bring the last good one back.
    QString cacheError;
    try {
        if (Record.WeatherResult == 0) {
            SaveWeatherCache(CacheFile, Record, &cacheError);
        } else if (!LoadWeatherCache(CacheFile, Record)) {
            cacheError = QStringLiteral("cannot read %1").arg(CacheFile);
        }
    } catch (...) {
        cacheError = QStringLiteral("cannot use %1").arg(CacheFile);
    }

    // Step 9, in every case. The event queue owns the event once posted.
    if (QObject *target = NotifyWindow.data()) {
        auto done = std::make_unique<WeatherDoneEvent>(std::move(Record), cacheError);
        QCoreApplication::postEvent(target, done.release());
    }
}

void TGetWeatherThread::fetch()
{
    const PluginFetchInputs inputs{
        Ansi::encode(WeatherToken(Settings.AREACODE)), Ansi::encode(Settings.AREA),
        Ansi::encode(Settings.AREACODE), Ansi::encode(Settings.PROXYIP),
        Ansi::encode(Settings.PROXYUSERNAME), Ansi::encode(Settings.PROXYPWD),
        Settings.PROXYPORT, Settings.BPROXY};
    const PluginFetchAnswer answer = RunPluginFetch(
        HostPath, PluginPath, inputs, TimeLimitMs, [this] { return isInterruptionRequested(); });

    switch (answer.outcome) {
    case HostOutcome::Called: {
        Record.LastWeatherDate = FormatLastWeatherDate(QDateTime::currentDateTime());
        Record.WeatherResult = answer.result;
        std::array<QString, kPluginOutputCount> texts;
        for (int i = 0; i < kPluginOutputCount; ++i)
            texts[i] = Ansi::decode(answer.texts[i]);
        CopyPluginOutputs(Record, texts);
        return;
    }
    // Without the helper no plug-in can be loaded at all: the user hears about it the
    // same way as about a library that does not load.
    case HostOutcome::NotLoadable:
    case HostOutcome::HostNotStarted:
        showMessageBox(MessageBoxKind::Error, PluginLoadErrorText(PluginPath));
        break;
    case HostOutcome::NoEntryPoint:
        showMessageBox(MessageBoxKind::Information, PluginInvalidText(PluginPath));
        break;
    // A plug-in that is still working at the time limit is almost always waiting on
    // a server or a proxy that does not answer: that is a failed connection, and the
    // user is told so (and shown the last good forecast) rather than that the
    // plug-in is missing.
    case HostOutcome::TimedOut:
        qWarning("plug-in %s: %s", qPrintable(PluginPath), qPrintable(answer.detail));
        Record.WeatherResult = NUBELO_RESULT_NO_CONNECTION;
        return;
    case HostOutcome::Crashed:
    case HostOutcome::BadAnswer:
        qWarning("plug-in %s failed: %s", qPrintable(PluginPath), qPrintable(answer.detail));
        break;
    case HostOutcome::Interrupted:
        break;
    }
    Record.WeatherResult = -2;
}

// Runs the hook on NotifyWindow's thread and waits until it has returned. The
// semaphore is released when the queued call is destroyed, run or not (its target
// may be gone), so the wait always ends; an interruption (shutdown) ends it too.
void TGetWeatherThread::showMessageBox(MessageBoxKind kind, const QString &text)
{
    QObject *target = NotifyWindow.data();
    if (!ShowMessageBox || !target)
        return;
    auto closed = std::make_shared<QSemaphore>();
    {
        std::shared_ptr<void> releaseWhenGone(nullptr, [closed](void *) { closed->release(); });
        QMetaObject::invokeMethod(
            target,
            [hook = ShowMessageBox, kind, text, releaseWhenGone] { hook(kind, text); },
            Qt::QueuedConnection);
    }
    while (!closed->tryAcquire(1, 50))
        if (isInterruptionRequested())
            return;
}
