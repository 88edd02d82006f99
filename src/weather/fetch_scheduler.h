#pragma once
// FetchScheduler: starts the fetches of the widget, one at a time.
//
// Usage (user-interface thread):
//     FetchScheduler fetches(&widget);            // widget receives WM_WEATHERDONE
//     fetches.SetMessageBoxHook(showBox);         // shows the bad-plug-in boxes
//     fetches.RequestFetch(pub_var::ExeDir + "plugins/" + pub_var::currentPlugin);
//
// Each fetch snapshots the settings and the shown record when it starts, and ends
// with a WeatherDoneEvent (see get_weather_thread.h) posted to the notify window;
// FetchFinished follows once its thread has ended.
//
// The notify window must outlive the scheduler; destroying the scheduler stops a
// running fetch (its host process is killed) and waits for its thread.
#include "weather/get_weather_thread.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class FetchScheduler : public QObject {
    Q_OBJECT
public:
    explicit FetchScheduler(QObject *notifyWindow, QObject *parent = nullptr);
    ~FetchScheduler() override;

    // Starts a fetch with the plug-in at pluginPath and returns true; while another
    // fetch runs, queues it instead and returns false.
    bool RequestFetch(const QString &pluginPath);
    bool IsFetching() const { return worker_ != nullptr; }

    void SetMessageBoxHook(MessageBoxHook hook) { hook_ = std::move(hook); }
    // Where nubelo-plugin-host is; empty (the default) means beside the executable.
    void SetHostPath(const QString &path) { hostPath_ = path; }
    void SetTimeLimit(int ms) { timeLimitMs_ = ms; }

signals:
    // A fetch has ended and its WM_WEATHERDONE was posted before this.
    void FetchFinished();

private:
    void start(const QString &pluginPath);
    void onWorkerFinished();

    QPointer<QObject> notifyWindow_;
    std::unique_ptr<TGetWeatherThread> worker_;
    std::optional<QString> pending_;
    MessageBoxHook hook_;
    QString hostPath_;
    int timeLimitMs_;
};
