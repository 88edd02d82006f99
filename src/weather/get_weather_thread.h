#pragma once
// TGetWeatherThread: one fetch. Runs the plug-in at PluginPath in the plug-in host,
// fills its own copy of the weather record, keeps or restores save.ini, and posts
// WM_WEATHERDONE to NotifyWindow carrying that record.
//
// Hand-over: the worker never touches pub_var::Weather. The event posted at the end
// is a WeatherDoneEvent; its Record is the whole record the widget shows from now on.
// The handler of WM_WEATHERDONE takes it over on the user-interface thread:
//
//     if (auto *done = dynamic_cast<WeatherDoneEvent *>(e))
//         pub_var::Weather = std::move(done->Record);
//
// (A plain WindowMessageEvent(WM_WEATHERDONE) posted by the missing-plug-in path
// carries no record: the record shown stays as it is.)
//
// Message boxes: a worker cannot show one, so the two boxes of a bad plug-in are
// handed to ShowMessageBox, which runs on NotifyWindow's thread; the worker waits
// until it returns (i.e. until the user closed the box).
#include "app/messages.h"
#include "weather/fetch_settings.h"
#include "weather/weather_record.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <functional>

enum class MessageBoxKind { Error, Information };
using MessageBoxHook = std::function<void(MessageBoxKind, const QString &text)>;

// The two texts, for a plug-in path.
QString PluginLoadErrorText(const QString &pluginPath);     // error box
QString PluginInvalidText(const QString &pluginPath);       // information box

class WeatherDoneEvent : public WindowMessageEvent {
public:
    explicit WeatherDoneEvent(WeatherRecord record, QString cacheError = {})
        : WindowMessageEvent(WM_WEATHERDONE), Record(std::move(record)),
          CacheError(std::move(cacheError)) {}
    WeatherRecord Record;
    // Why save.ini could not be written or read after this fetch; empty when it was
    // fine. The record is complete either way.
    QString CacheError;
};

class TGetWeatherThread : public QThread {
public:
    // Takes, on the creating (user-interface) thread, everything the fetch needs:
    // the settings, the record shown now (the starting point of this fetch's
    // record), the cache file and the plug-in host beside the executable.
    TGetWeatherThread();
    ~TGetWeatherThread() override;

    QPointer<QObject> NotifyWindow;
    QString PluginPath;

    FetchSettings Settings;
    WeatherRecord Record;
    QString CacheFile;
    QString HostPath;
    int TimeLimitMs;
    MessageBoxHook ShowMessageBox;

protected:
    void run() override;

private:
    void fetch();
    void showMessageBox(MessageBoxKind kind, const QString &text);
};
